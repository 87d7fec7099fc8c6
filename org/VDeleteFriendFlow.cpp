#include "VDeleteFriendFlow.h"

#include "VFriendInfo.h"
#include "VNetworkDBService.h"

VDeleteFriendFlow::VDeleteFriendFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VDeleteFriendFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VDeleteFriendFlow",
                             "onInnerDeleteFriendSuccess",
                             "onInnerDeleteFriendError",
                             2012,
                             "删除好友失败",
                             "删除好友超时",
                             "删除好友失败",
                             " --> 尝试重新删除好友, 剩余次数:"};
    setup(user, service, texts, SLOT(onInnerDeleteFriendSuccess(QJsonObject)),
          SLOT(onInnerDeleteFriendError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VDeleteFriendFlow::execute(VFriendInfo* info)
{
    if (info)
        enqueue(Request{info});
}

void VDeleteFriendFlow::sendHead()
{
    m_network->deleteFriend(head().target->id(), &m_listener);
}

void VDeleteFriendFlow::onInnerDeleteFriendSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    emit deleteFriendSuccess(request.target);
    doExecute();
}

void VDeleteFriendFlow::onInnerDeleteFriendError(int errorSource, int code, QString error,
                                                 QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VDeleteFriendFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VDeleteFriendFlow::reportError(const Request& request, int code, const QString& error,
                                    const QString& data)
{
    Q_UNUSED(request)
    emit deleteFriendError(code, error, data);
}
