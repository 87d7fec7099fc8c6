#include "VReceiveVerifyApplyFlow.h"

#include "VNetworkDBService.h"

VReceiveVerifyApplyFlow::VReceiveVerifyApplyFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VReceiveVerifyApplyFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    Texts texts{"VReceiveVerifyApplyFlow",   "onReceiveVerifyApplySuccess",
                "onReceiveVerifyApplyError", 2024,
                "处理验证申请失败",          "处理验证申请超时",
                "处理验证申请失败",          " --> 尝试重新处理验证申请, 剩余次数:"};
    texts.cancelRule = CancelReportsQueue;
    setup(user, service, texts, SLOT(onReceiveVerifyApplySuccess(QJsonObject)),
          SLOT(onReceiveVerifyApplyError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VReceiveVerifyApplyFlow::execute(int applyType, QString applyId, int state)
{
    enqueue(Request{applyType, applyId, state});
}

void VReceiveVerifyApplyFlow::sendHead()
{
    m_network->receiveVerifyApply(head().applyId, head().state, &m_listener);
}

void VReceiveVerifyApplyFlow::onReceiveVerifyApplySuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    emit receiveVerifyApplySuccess(request.applyType);
    doExecute();
}

void VReceiveVerifyApplyFlow::onReceiveVerifyApplyError(int errorSource, int code, QString error,
                                                        QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VReceiveVerifyApplyFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VReceiveVerifyApplyFlow::reportError(const Request& request, int code, const QString& error,
                                          const QString& data)
{
    // The server's 1: the two are friends already.
    if (code == 1 && failureSource() == VHttpJsonListener::ServerSource) {
        emit receiveVerifyApplyError(code, QStringLiteral("对方已经是好友了，不需要重复同意"), data,
                                     request.applyType);
        return;
    }
    emit receiveVerifyApplyError(code, error, data, request.applyType);
}
