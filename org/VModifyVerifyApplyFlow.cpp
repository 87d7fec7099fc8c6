#include "VModifyVerifyApplyFlow.h"

#include "VNetworkDBService.h"

VModifyVerifyApplyFlow::VModifyVerifyApplyFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VModifyVerifyApplyFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{
        "VModifyVerifyApplyFlow",        "onInnerModifyVerifyApplySuccess",
        "onInnerModifyVerifyApplyError", 2099,
        "标记验证消息已读失败",          "标记验证消息已读超时",
        "标记验证消息已读失败",          " --> 重试尝试修改验证消息是否已读, 剩余次数:"};
    setup(user, service, texts, SLOT(onInnerModifyVerifyApplySuccess(QJsonObject)),
          SLOT(onInnerModifyVerifyApplyError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeout()));
}

void VModifyVerifyApplyFlow::execute(QString applyId, uint isRead)
{
    enqueue(Request{applyId, int(isRead)});
}

void VModifyVerifyApplyFlow::sendHead()
{
    m_network->modifyVerifyApply(head().applyId, head().isRead, &m_listener);
}

void VModifyVerifyApplyFlow::onInnerModifyVerifyApplySuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    emit modifyVerifyApplySuccess();
    doExecute();
}

void VModifyVerifyApplyFlow::onInnerModifyVerifyApplyError(int errorSource, int code, QString error,
                                                           QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VModifyVerifyApplyFlow::onInnerConnectionTimeout()
{
    handleTimeout();
}

void VModifyVerifyApplyFlow::reportError(const Request& request, int code, const QString& error,
                                         const QString& data)
{
    Q_UNUSED(request)
    emit modifyVerifyApplyError(code, error, data);
}
