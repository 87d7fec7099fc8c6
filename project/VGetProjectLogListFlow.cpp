/*
 * Reloads the action logs of records, one queued request at a time. The queue holds guarded
 * pointers, and headGone tells whether the record at the head can still be served. sendHead builds
 * the condition text from the record and sends it, or fails at once if the text cannot be built.
 * An accepted reply is written into the record before the success signal goes out, and then the
 * next request gets its turn.
 */
#include "VGetProjectLogListFlow.h"

#include <QDebug>

#include "VHttpJsonListener.h"
#include "VNetworkDBService.h"
#include "VProjectInfo.h"
#include "VRedaction.h"
#include "VSqlConditions.h"

VGetProjectLogListFlow::VGetProjectLogListFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetProjectLogListFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetProjectLogListFlow",
                             "onGetProjectLogListSuccess",
                             "onGetProjectLogListError",
                             GetProjectLogListErrorCode,
                             "获取日志失败",
                             "获取日志超时",
                             "获取日志失败",
                             " --> 尝试重新获取日志, 剩余次数:"};
    setup(user, network, texts, SLOT(onGetProjectLogListSuccess(QJsonObject)),
          SLOT(onGetProjectLogListError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeOut()));
}

void VGetProjectLogListFlow::execute(VMemoInfo* memo)
{
    // The memo is stored as a guarded pointer to its base type and not owned, so it may be
    // destroyed while the request waits.
    enqueue(VGetProjectLogListRequest{memo});
}

QString VGetProjectLogListFlow::conditions(int baseType, const QString& recordId, bool* ok)
{
    // The type is a number and is joined in directly, while the record id goes through
    // VSqlConditions. For type 3 the template reads "SourceType = 3 and SourceId = %1 and
    // ActionType != 7", followed by the ordering; ok tells the caller whether the result may be
    // used.
    return VSqlConditions(QStringLiteral("SourceType = ") + QString::number(baseType) +
                          QStringLiteral(" and SourceId = %1 and ActionType != 7 order by "
                                         "CreateDate asc"))
        .arg(recordId)
        .toString(ok);
}

bool VGetProjectLogListFlow::headGone() const
{
    // The order matters: the second part dereferences target, so it may run only after the base
    // check has returned false. The isEmpty test guards first() in the same way.
    return VQueuedRequestFlow::headGone() ||
           (!m_queue.isEmpty() && !m_queue.first().target->projectInfo());
}

void VGetProjectLogListFlow::sendHead()
{
    // Dereferenced without a null check, so this relies on headGone having ruled out a vanished
    // record before sending.
    VProjectBaseInfo* record = head().target.data();
    bool ok = false;
    const QString where = conditions(record->baseType(), record->id(), &ok);
    if (!ok) {
        // Nothing was sent, so no reply would end this request. It is failed on the spot as a
        // server error with code -1, and the return keeps the unusable text from going out.
        failNow(VHttpJsonListener::ServerSource, -1, QString(), QByteArray());
        return;
    }
    m_network->getProjectLogList(record->projectId(), where, &m_listener);
}

void VGetProjectLogListFlow::onGetProjectLogListSuccess(QJsonObject json)
{
    VGetProjectLogListRequest request;
    if (!takeHead(json, &request, true))
        return;
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    // Filled before the signal, so directly connected receivers already find the new log in the
    // record.
    request.target->fillProjectLog(data);
    emit getProjectLogListSuccess(data);
    // Comes last, so the record is filled and announced before the next request starts.
    doExecute();
}

void VGetProjectLogListFlow::onGetProjectLogListError(int errorSource, int code, QString error,
                                                      QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetProjectLogListFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VGetProjectLogListFlow::reportError(const VGetProjectLogListRequest& request, int code,
                                         const QString& error, const QString& data)
{
    // The log gets only a summary of data, which is converted to UTF-8 bytes for it; the signal
    // passes the text on in full.
    Q_UNUSED(request)
    qDebug() << "VGetProjectLogListFlow::onGetProjectLogListError"
             << "code" << code << ",error:" << error
             << ",data:" << VRedaction::summary(data.toUtf8());
    emit getProjectLogListError(code, error, data);
}
