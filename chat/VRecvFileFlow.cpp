/*
 * Downloads the files of received messages through the chat SDK, using the request queue of
 * VChatMediaFlow. execute() queues a request, fetch() hands it to the SDK, and the answer comes
 * back through an adapter made by makeAdapter(). The answer handlers take the request back with
 * takeAnswer(), report it by signal and call doExecute() to move the queue on.
 */
#include "VRecvFileFlow.h"

#include "ReceiveMsgGetFileCallBack.h"
#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VChatSdk.h"

VRecvFileFlow::VRecvFileFlow(QObject* parent) : VChatMediaFlow(parent) {}

void VRecvFileFlow::init(VTolVaneUser* user, VChatSdk* chatSdk, VNetworkDBService* service)
{
    m_user = user;
    m_service = service;
    setChatSdk(chatSdk);
}

void VRecvFileFlow::execute(VChatMessageInfo* message, QString downloadPath, QString saveAsPath)
{
    if (!message)
        return;
    enqueue(Request{message, message->getParent(), downloadPath, saveAsPath});
}

VSdkReadCallBack* VRecvFileFlow::makeAdapter()
{
    auto* adapter = new ReceiveMsgGetFileCallBack(this);
    // The handlers identify the answer by sender(), so they must be reached through these
    // connections and not by a plain call.
    connect(adapter, &ReceiveMsgGetFileCallBack::getFileSuccess, this,
            &VRecvFileFlow::onGetFileSuccess);
    connect(adapter, &ReceiveMsgGetFileCallBack::getFileError, this,
            &VRecvFileFlow::onGetFileError);
    return adapter;
}

bool VRecvFileFlow::fetch(VChatRoom* room, const Request& request, QObject* adapter)
{
    // Without an SDK this returns false. The cast relies on the adapter being one made by
    // makeAdapter().
    return m_chatSdk && m_chatSdk->getFile(room->chatRoomType(), room->chatRoomTxUserId(),
                                           request.message->getMsgLocator(),
                                           static_cast<ReceiveMsgGetFileCallBack*>(adapter),
                                           request.downloadPath);
}

void VRecvFileFlow::onGetFileSuccess(QString filepath)
{
    Request request;
    // An answer that matches no request is dropped without touching the message or the queue.
    if (!takeAnswer(sender(), &request))
        return;
    if (VChatMessageInfo* message = request.message) {
        // The message is updated before the signal, so its receivers already see the new path and
        // the read mark.
        message->setFilePath(filepath);
        message->setMessage(filepath);
        message->setIsRead(true);
        message->setMessageState(1);
        emit getFileSuccess(message, request.saveAsPath, filepath);
    }
    doExecute();
}

void VRecvFileFlow::onGetFileError(int errorCode, QString errorMessage)
{
    Request request;
    if (!takeAnswer(sender(), &request))
        return;
    // The message may be gone by now; then nothing is reported, but the queue still moves on.
    if (request.message)
        emit getFileError(errorCode, errorMessage, request.message);
    doExecute();
}

void VRecvFileFlow::unanswered(const Request& request, bool timedOut)
{
    if (!request.message)
        return;
    if (timedOut)
        emit getFileError(TimeoutCode, QStringLiteral("接收文件超时"), request.message);
    else
        emit getFileError(-1, QStringLiteral("接收文件失败"), request.message);
}
