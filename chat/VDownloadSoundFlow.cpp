#include "VDownloadSoundFlow.h"

#include <QDebug>

#include "ReceiveMsgGetSoundCallBack.h"
#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VChatSdk.h"

VDownloadSoundFlow::VDownloadSoundFlow(QObject* parent) : VChatMediaFlow(parent) {}

void VDownloadSoundFlow::init(VChatSdk* chatSdk)
{
    setChatSdk(chatSdk);
}

void VDownloadSoundFlow::execute(VChatMessageInfo* message)
{
    if (!message)
        return;
    enqueue(Request{message, message->getParent(), QString(), QString()});
}

VSdkReadCallBack* VDownloadSoundFlow::makeAdapter()
{
    auto* adapter = new ReceiveMsgGetSoundCallBack(this);
    connect(adapter, &ReceiveMsgGetSoundCallBack::getSoundSuccess, this,
            &VDownloadSoundFlow::onGetSoundSuccess);
    connect(adapter, &ReceiveMsgGetSoundCallBack::getSoundError, this,
            &VDownloadSoundFlow::onGetSoundError);
    return adapter;
}

bool VDownloadSoundFlow::fetch(VChatRoom* room, const Request& request, QObject* adapter)
{
    return m_chatSdk && m_chatSdk->getSound(room->chatRoomType(), room->chatRoomTxUserId(),
                                            request.message->getMsgLocator(),
                                            static_cast<ReceiveMsgGetSoundCallBack*>(adapter));
}

void VDownloadSoundFlow::onGetSoundSuccess(QString filepath, uint duration)
{
    Request request;
    if (!takeAnswer(sender(), &request))
        return;
    if (VChatMessageInfo* message = request.message) {
        message->setFilePath(filepath);
        message->setMessage(filepath + QLatin1Char('|') + QString::number(duration));
        emit getSoundSuccess();
    }
    doExecute();
}

void VDownloadSoundFlow::onGetSoundError(int errorCode, QString errorMessage)
{
    Request request;
    if (!takeAnswer(sender(), &request))
        return;
    qDebug() << "VDownloadSoundFlow::onGetSoundError" << errorCode << errorMessage;
    if (request.message)
        emit getSoundError();
    doExecute();
}

void VDownloadSoundFlow::unanswered(const Request& request, bool timedOut)
{
    qDebug() << "VDownloadSoundFlow::onGetSoundError" << (timedOut ? TimeoutCode : -1);
    if (request.message)
        emit getSoundError();
}
