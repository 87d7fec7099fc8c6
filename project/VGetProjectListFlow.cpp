/*
 * Queues project list requests and chooses the query by register kind when a request reaches the
 * head: one call serves 10, 30 and 40, another serves 20, and other kinds fail without being sent.
 * A success emits the reply's data, extended with the request's own parameters, and passes the
 * script callback along with the signal. A failure emits the error signal and calls the callback,
 * while a cancellation calls only the callback.
 */
#include "VGetProjectListFlow.h"

#include <QDebug>

#include "VFlowCallback.h"
#include "VNetworkDBService.h"

namespace {
const char kFailureText[] = "获取项目列表失败";

bool isListKind(int kind)
{
    // Kind 20 is left out because sendHead serves it with a different call.
    return kind == 10 || kind == 30 || kind == 40;
}
}  // namespace

VGetProjectListFlow::VGetProjectListFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetProjectListFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetProjectListFlow",
                             "onInnerGetProjectListSuccess",
                             "onInnerGetProjectListError",
                             GetProjectListErrorCode,
                             kFailureText,
                             "获取项目列表超时",
                             kFailureText,
                             " --> 尝试重新获取项目列表 , 剩余次数:",
                             true,
                             false,
                             CancelReportsQueue};
    setup(user, network, texts, SLOT(onInnerGetProjectListSuccess(QJsonObject)),
          SLOT(onInnerGetProjectListError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VGetProjectListFlow::execute(int customerRegistration, bool refreshAll, bool emitSignal,
                                  QJSValue finished)
{
    // The kind is not checked yet. sendHead rejects a wrong one when its turn comes, so its
    // failure is reported in queue order.
    enqueue(VProjectListRequest{customerRegistration, refreshAll, emitSignal, finished});
}

QString VGetProjectListFlow::conditions(int customerRegistration, bool refreshAll)
{
    QString text;
    // The extra filter applies only when refreshAll is false, and its trailing "and" joins it to
    // the clause below. With true, the text starts directly at "p.CustomerRegistration".
    if (!refreshAll)
        text = QStringLiteral(
            " (pms.Attention = 1 or pms.Attention is NULL)  and (p.SignMode = 0 "
            "or p.SignMode is NULL) and ");
    // arg() binds to this second literal only, so kind 30 gives "p.CustomerRegistration =30".
    // IFNULL sorts rows without an IsTop value together with those where it is 0, after the pinned
    // ones.
    return text + QStringLiteral(
                      "p.CustomerRegistration =%1 order  by IFNULL(pms.IsTop,0) desc, "
                      "p.State asc, p.CreateDate desc")
                      .arg(customerRegistration);
}

void VGetProjectListFlow::sendHead()
{
    // A reference into the queue, valid only while the entry stays at the head.
    const VProjectListRequest& request = head();
    const int kind = request.customerRegistration;
    if (isListKind(kind)) {
        m_network->getProjectList(conditions(kind, request.refreshAll), &m_listener);
        return;
    }
    // refreshAll has no influence on this query; it is only returned with the result.
    if (kind == 20) {
        m_network->getProjectsByConditionsOfMobile(
            QString(), QStringLiteral("pl.State asc, pl.CreateDate desc"), &m_listener);
        return;
    }
    // Nothing is sent for another kind.
    stopTimeout();
    qDebug() << "VGetProjectListFlow::doExecute"
             << "customerRegistration值不合法：" << kind;
    // Copied because dropHead removes the entry that request refers to, and the report still needs
    // its callback.
    const VProjectListRequest dropped = request;
    // Removed before reporting, so that a callback which calls execute() does not find the
    // rejected entry still at the head.
    dropHead();
    reportError(dropped, GetProjectListErrorCode, QString::fromUtf8(kFailureText),
                QStringLiteral("操作失败"));
    // Goes on to the next entry, as no reply will arrive to do so. With kinds 50 and 10 queued, 50
    // is reported as failed and 10 is next in line.
    doExecute();
}

void VGetProjectListFlow::onInnerGetProjectListSuccess(QJsonObject json)
{
    VProjectListRequest request;
    if (!takeHead(json, &request, true))
        return;
    // If "Data" is absent or not an object, the result holds just the three keys added below. Each
    // insert replaces a key of the same name in the reply.
    QJsonObject result = json.value(QLatin1String("Data")).toObject();
    result.insert(QStringLiteral("CustomerRegistration"), request.customerRegistration);
    result.insert(QStringLiteral("RefreshAll"), request.refreshAll);
    result.insert(QStringLiteral("emitSignal"), request.emitSignal);
    // The signal takes json by non-const reference, so it needs this named object, and a directly
    // connected receiver can change it. The callback is not called here; the receiver gets it.
    emit getProjectListSuccess(result, request.finished);
    doExecute();
}

void VGetProjectListFlow::onInnerGetProjectListError(int errorSource, int code, QString error,
                                                     QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetProjectListFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetProjectListFlow::reportError(const VProjectListRequest& request, int code,
                                      const QString& error, const QString& data)
{
    emit getProjectListError(code, error, data);
    // Scripts hear the same pair for every failure, whatever code and text the signal carried, and
    // they hear it after the signal's direct receivers.
    VFlowCallback::call(request.finished, -1, QString::fromUtf8(kFailureText));
}

void VGetProjectListFlow::reportCancelled(const VProjectListRequest& request)
{
    // No signal here: a cancelled request still answers its script, but is not announced as an
    // error.
    VFlowCallback::call(request.finished, -1, QString::fromUtf8(kFailureText));
}
