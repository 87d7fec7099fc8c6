#include "VGetUserAttentionSpacesFlow.h"

#include "VNetworkDBService.h"

VGetUserAttentionSpacesFlow::VGetUserAttentionSpacesFlow(QObject* parent)
    : VQueuedRequestFlow(parent)
{
}

void VGetUserAttentionSpacesFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VGetUserAttentionSpacesFlow",
                             "onInnerGetUserAttentionSpacesSuccess",
                             "onInnerGetUserAttentionSpacesError",
                             2041,
                             "获取关注空间失败",
                             "获取关注空间超时",
                             "获取关注空间失败",
                             " --> 尝试重新获取关注空间, 剩余次数:"};
    setup(user, service, texts, SLOT(onInnerGetUserAttentionSpacesSuccess(QJsonObject)),
          SLOT(onInnerGetUserAttentionSpacesError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VGetUserAttentionSpacesFlow::execute(QString conditions)
{
    Request request;
    request.conditions = conditions;
    enqueue(request);
}

void VGetUserAttentionSpacesFlow::sendHead()
{
    Request& request = m_queue.first();
    request.sourceType = request.secondPending ? 2 : 1;
    request.secondPending = false;
    m_network->getUserAttentionSpaces(request.sourceType, request.conditions, &m_listener);
}

void VGetUserAttentionSpacesFlow::onInnerGetUserAttentionSpacesSuccess(QJsonObject json)
{
    if (!takeStepReply(json, true))
        return;
    Request& request = m_queue.first();
    QJsonObject data = json.value(QLatin1String("Data")).toObject();
    const QJsonArray rows = data.value(QLatin1String("Rows")).toArray();
    if (request.sourceType == 1) {
        request.rows = rows;
        request.secondPending = true;
        // The same head again, under a fresh timer.
        doExecute();
        return;
    }
    QJsonArray all = rows;
    for (const QJsonValue& row : qAsConst(request.rows))
        all.append(row);
    data.insert(QStringLiteral("Rows"), all);
    m_queue.removeFirst();
    emit getUserAttentionSpacesSuccess(data);
    doExecute();
}

void VGetUserAttentionSpacesFlow::onInnerGetUserAttentionSpacesError(int errorSource, int code,
                                                                     QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetUserAttentionSpacesFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetUserAttentionSpacesFlow::reportError(const Request& request, int code,
                                              const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit getUserAttentionSpacesError(code, error, data);
}
