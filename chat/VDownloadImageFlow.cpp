#include "VDownloadImageFlow.h"

#include <QDebug>

#include "ReceiveMsgGetImageCallBack.h"
#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VChatSdk.h"
#include "VUtils.h"

VDownloadImageFlow::VDownloadImageFlow(QObject* parent) : VChatMediaFlow(parent) {}

void VDownloadImageFlow::init(VChatSdk* chatSdk)
{
    setChatSdk(chatSdk);
}

void VDownloadImageFlow::execute(VChatMessageInfo* message)
{
    if (!message || message->imageState() == 1)
        return;
    message->setImageState(1);
    // Holds back the room's message save until the picture is in.
    message->setCachingImage(true);
    enqueue(Request{message, message->getParent(), QString(), QString()});
}

QString VDownloadImageFlow::imageSnippet(const QString& filepath, unsigned width, unsigned height)
{
    unsigned widthScale = 1;
    unsigned heightScale = 1;
    VUtils::fitImageSize(&width, &height, &widthScale, &heightScale);
    const QChar q('"');
    return QStringLiteral("<html><body><img src = ") + q + VUtils::pathToFileUrl(filepath) + q +
           QStringLiteral(" width = ") + q + QString::number(width) + q +
           QStringLiteral(" height = ") + q + QString::number(height) + q +
           QStringLiteral(" widthScale = ") + q + QString::number(widthScale) + q +
           QStringLiteral(" heightScale = ") + q + QString::number(heightScale) + q +
           QStringLiteral("></body></html>");
}

VSdkReadCallBack* VDownloadImageFlow::makeAdapter()
{
    auto* adapter = new ReceiveMsgGetImageCallBack(this);
    connect(adapter, &ReceiveMsgGetImageCallBack::getImageSuccess, this,
            &VDownloadImageFlow::onGetImageSuccess);
    connect(adapter, &ReceiveMsgGetImageCallBack::getImageError, this,
            &VDownloadImageFlow::onGetImageError);
    return adapter;
}

bool VDownloadImageFlow::fetch(VChatRoom* room, const Request& request, QObject* adapter)
{
    return m_chatSdk && m_chatSdk->getImage(room->chatRoomType(), room->chatRoomTxUserId(),
                                            request.message->getMsgLocator(),
                                            static_cast<ReceiveMsgGetImageCallBack*>(adapter));
}

void VDownloadImageFlow::onGetImageSuccess(QString filepath, uint64_t msgId,
                                           ImageMetaData imageMetaData, VMsgLocator msgLocator)
{
    Q_UNUSED(msgId)
    Q_UNUSED(msgLocator)
    Request request;
    if (!takeAnswer(sender(), &request))
        return;
    if (VChatMessageInfo* message = request.message) {
        message->setFilePath(filepath);
        message->setMessage(imageSnippet(filepath, imageMetaData.width, imageMetaData.height));
        message->setImageState(2);
    }
    ended(request);
    if (request.message)
        emit getImageSuccess();
    doExecute();
}

void VDownloadImageFlow::onGetImageError(int errorCode, QString errorMessage)
{
    Request request;
    if (!takeAnswer(sender(), &request))
        return;
    qDebug() << "VDownloadImageFlow::onGetImageError" << errorCode << errorMessage;
    if (request.message)
        request.message->setImageState(-1);
    ended(request);
    if (request.message)
        emit getImageError();
    doExecute();
}

void VDownloadImageFlow::unanswered(const Request& request, bool timedOut)
{
    qDebug() << "VDownloadImageFlow::onGetImageError" << (timedOut ? TimeoutCode : -1);
    if (request.message)
        request.message->setImageState(-1);
    ended(request);
    if (request.message)
        emit getImageError();
}

void VDownloadImageFlow::dropped(const Request& request)
{
    if (request.message)
        request.message->setImageState(-1);
    ended(request);
}

void VDownloadImageFlow::ended(const Request& request)
{
    if (request.message && request.message->isCachingImage()) {
        request.message->setCachingImage(false);
        return;
    }
    // A message gone meanwhile no longer counts for its room.
    if (!request.message && request.room)
        request.room->countImageFetch(-1);
}
