#include "VGetChatRoomFlow.h"

#include "VChatRoom.h"
#include "VNetworkDBService.h"
#include "VUtils.h"

VGetChatRoomFlow::VGetChatRoomFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetChatRoomFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VGetChatRoomFlow",     "onGetChatRoomSuccess",
                             "onGetChatRoomError",   2015,
                             "获取聊天室ID信息失败", "获取房间号超时",
                             "获取聊天室ID信息失败", "--> 尝试重新获取 剩余次数: "};
    setup(user, service, texts, SLOT(onGetChatRoomSuccess(QJsonObject)),
          SLOT(onGetChatRoomError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VGetChatRoomFlow::execute(VChatRoom* room)
{
    if (room)
        enqueue(Request{room});
}

void VGetChatRoomFlow::sendHead()
{
    VChatRoom* room = head().target;
    m_network->getChatRoom(room->getPeerId(), room->getPeerType(), &m_listener);
}

void VGetChatRoomFlow::onGetChatRoomSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    request.target->setId(VUtils::getFirstRow(json).value(QLatin1String("Id")).toString());
    if (request.target)
        emit getChatRoomSuccess(request.target);
    doExecute();
}

void VGetChatRoomFlow::onGetChatRoomError(int errorSource, int code, QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetChatRoomFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetChatRoomFlow::reportError(const Request& request, int code, const QString& error,
                                   const QString& data)
{
    Q_UNUSED(request)
    emit getChatRoomError(code, error, data);
}
