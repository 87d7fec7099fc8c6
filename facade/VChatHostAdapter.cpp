#include "VChatHostAdapter.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QRegExp>

#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VGetChatRoomFlow.h"
#include "VSaveChatRoomFlow.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

VChatHostAdapter::VChatHostAdapter(VTolVaneService* service, QObject* parent)
    : QObject(parent), m_service(service)
{
    VChatHost::setInstance(this);
}

VChatHostAdapter::~VChatHostAdapter()
{
    if (VChatHost::instance() == this)
        VChatHost::setInstance(nullptr);
}

QString VChatHostAdapter::signedInUserId() const
{
    VTolVaneUser* user = m_service ? m_service->signedInUser() : nullptr;
    return user ? user->id() : QString();
}

bool VChatHostAdapter::getChatRoomId(VChatRoom* room)
{
    VTolVaneUser* user = m_service ? m_service->signedInUser() : nullptr;
    if (!room || !user || !user->isLogined() || !room->getId().isEmpty() || !m_service->flows())
        return false;
    m_service->flows()->getChatRoomFlow()->execute(room);
    return true;
}

void VChatHostAdapter::addChatRoom(VChatRoom*) {}

bool VChatHostAdapter::saveChatRoomTop(VChatRoom* room)
{
    VTolVaneUser* user = m_service ? m_service->signedInUser() : nullptr;
    if (!room || !user || !user->isOnline() || !m_service->flows())
        return false;
    m_service->flows()->getSaveChatRoomFlow()->saveChatRoomTop(room);
    return true;
}

void VChatHostAdapter::refreshChatRoomUnreadCount() {}

QString VChatHostAdapter::getShowChatRoomMessage(int messageType, const QString& message)
{
    switch (messageType) {
        case 1:
        case 4: {
            QString text = message;
            text.replace(QRegExp(QStringLiteral(
                             "<img width=\"25\" height=\"25\" src=\"qrc:/resources/faces/classic/"
                             "\\d+.png\">")),
                         QStringLiteral("[表情]"));
            return text;
        }
        case 2:
            return QStringLiteral("[语音消息]");
        case 3:
            return QStringLiteral("[图片]");
        case 5:
            return QStringLiteral("[文件]");
        case 8: {
            const QJsonObject data =
                VUtils::toJsonObject(message).value(QStringLiteral("Data")).toObject();
            return QStringLiteral("[分享]") + data.value(QStringLiteral("Title")).toString();
        }
        default:
            return message;
    }
}

QString VChatHostAdapter::displayMessage(VChatMessageInfo* message, const QString& origMessage,
                                         const QString& filePath, int height, int width)
{
    const QString html = QStringLiteral("<html><body>%1</body></html>");
    switch (message ? message->messageType() : 0) {
        case 2:
            return filePath + QLatin1Char('|') + origMessage;
        case 3: {
            unsigned w = unsigned(qMax(width, 0)), h = unsigned(qMax(height, 0)), wf = 1, hf = 1;
            VUtils::fitImageSize(&w, &h, &wf, &hf);
            const bool present = !filePath.isEmpty() && QFileInfo(filePath).isFile();
            if (present)
                message->setImageState(2);
            const QString src =
                present ? QStringLiteral("file:///") +
                              QString(filePath).replace(QLatin1Char('#'), QStringLiteral("%23"))
                        : QStringLiteral("qrc:/resources/images/duz.png");
            return html.arg(QStringLiteral("<img src = \"%1\" width = \"%2\" height = \"%3\" "
                                           "widthScale = \"%4\" heightScale = \"%5\">")
                                .arg(src.toHtmlEscaped())
                                .arg(w)
                                .arg(h)
                                .arg(wf)
                                .arg(hf));
        }
        case 4:
            return html.arg(QString());
        case 5:
            return filePath;
        case 8:
            return origMessage;
        default:
            return html.arg(origMessage.toHtmlEscaped());
    }
}

bool VChatHostAdapter::getIdByTXUserId(const QString& txUserId, QPair<int, QString>* peer) const
{
    return m_service && m_service->getIdByTXUserId(txUserId, peer);
}

VPeerInfo* VChatHostAdapter::getPeerInfo(const QString& id, bool autoCreate)
{
    return m_service ? m_service->getPeerInfo(id, autoCreate) : nullptr;
}

QJsonObject VChatHostAdapter::loadChatMessages(const QString& roomId, int from, int count)
{
    return m_service ? m_service->loadChatMessages(roomId, from, count) : QJsonObject();
}

QJsonObject VChatHostAdapter::loadChatImageMessages(const QString& roomId, int messageType,
                                                    const QString& condition)
{
    return m_service ? m_service->loadChatImageMessages(roomId, messageType, condition)
                     : QJsonObject();
}

void VChatHostAdapter::onErrorOccurred(int code, const QString& error, const QString& data)
{
    if (m_service)
        m_service->onErrorOccurred(code, error, data);
}

void VChatHostAdapter::pictureStepFailed(bool forward)
{
    if (!m_service)
        return;
    if (forward)
        m_service->emitGetNextPicError();
    else
        m_service->emitGetPrePicError();
}

void VChatHostAdapter::pictureStepFound(bool forward, const QString& fromId, const QString& picId,
                                        const QString& picPath, int chatRoomPeerType)
{
    if (!m_service)
        return;
    // From 2: a chat room.
    if (forward)
        emit m_service->getNextPicSuccess(2, fromId, picId, picPath, QString(), false,
                                          chatRoomPeerType, QString());
    else
        m_service->emitGetPrePicSuccess(2, fromId, picId, picPath, QString(), false,
                                        chatRoomPeerType, QString());
}
