#include "VChatMessageInfo.h"

#include "VChatRoom.h"
#include "VEntityList.h"

VChatMessageInfo::VChatMessageInfo(QObject* parent) : QObject(parent)
{
    if (VChatRoom* room = getParent())
        m_roomId = room->getId();
}

VChatMessageInfo::VChatMessageInfo(const QString& messageId, QObject* parent)
    : QObject(parent), m_messageId(messageId)
{
    if (VChatRoom* room = getParent())
        m_roomId = room->getId();
}

VChatRoom* VChatMessageInfo::getParent() const
{
    return qobject_cast<VChatRoom*>(parent());
}

void VChatMessageInfo::setCachingImage(bool caching)
{
    m_cachingImage = caching;
    if (VChatRoom* room = getParent())
        room->countImageFetch(caching ? 1 : -1);
}

void VChatMessageInfo::setMessageState(int arg)
{
    if (m_messageState == arg)
        return;
    setIsRead(arg != 0);
    m_messageState = arg;
    emit messageStateChanged(arg);
}

void VChatMessageInfo::setRecordState(int arg)
{
    if (m_recordState == arg ||
        (arg == VRecordState::Update && m_recordState != VRecordState::Loaded))
        return;
    m_recordState = arg;
    emit recordStateChanged(arg);
}

void VChatMessageInfo::setRoomId(QString arg)
{
    VEntityList::set(this, m_roomId, arg, &VChatMessageInfo::roomIdChanged);
}

void VChatMessageInfo::setIsTop(int arg)
{
    VEntityList::set(this, m_isTop, arg, &VChatMessageInfo::isTopChanged);
}

void VChatMessageInfo::setMessageId(QString arg)
{
    VEntityList::set(this, m_messageId, arg, &VChatMessageInfo::messageIdChanged);
}

void VChatMessageInfo::setConversationType(int arg)
{
    VEntityList::set(this, m_conversationType, arg, &VChatMessageInfo::conversationTypeChanged);
}

void VChatMessageInfo::setMessageType(int arg)
{
    VEntityList::set(this, m_messageType, arg, &VChatMessageInfo::messageTypeChanged);
}

void VChatMessageInfo::setMessage(QString arg)
{
    VEntityList::set(this, m_message, arg, &VChatMessageInfo::messageChanged);
}

void VChatMessageInfo::setOrigMessage(QString arg)
{
    VEntityList::set(this, m_origMessage, arg, &VChatMessageInfo::origMessageChanged);
}

void VChatMessageInfo::setFilePath(QString arg)
{
    VEntityList::set(this, m_filePath, arg, &VChatMessageInfo::filePathChanged);
}

void VChatMessageInfo::setSenderId(QString arg)
{
    VEntityList::set(this, m_senderId, arg, &VChatMessageInfo::senderIdChanged);
}

void VChatMessageInfo::setSenderType(int arg)
{
    VEntityList::set(this, m_senderType, arg, &VChatMessageInfo::senderTypeChanged);
}

void VChatMessageInfo::setSenderNickName(QString arg)
{
    VEntityList::set(this, m_senderNickName, arg, &VChatMessageInfo::senderNickNameChanged);
}

void VChatMessageInfo::setSendTime(QDateTime arg)
{
    VEntityList::set(this, m_sendTime, arg, &VChatMessageInfo::sendTimeChanged);
}

void VChatMessageInfo::setReceiveTime(QDateTime arg)
{
    VEntityList::set(this, m_receiveTime, arg, &VChatMessageInfo::receiveTimeChanged);
}

void VChatMessageInfo::setMessageData(QString arg)
{
    VEntityList::set(this, m_messageData, arg, &VChatMessageInfo::messageDataChanged);
}

void VChatMessageInfo::setIsSendingFile(bool isSending)
{
    VEntityList::set(this, m_isSendingFile, isSending, &VChatMessageInfo::isSendingFileChanged);
}

void VChatMessageInfo::setIsRecvingFile(bool isRecving)
{
    VEntityList::set(this, m_isRecvingFile, isRecving, &VChatMessageInfo::isRecvingFileChanged);
}

void VChatMessageInfo::setImageState(int arg)
{
    VEntityList::set(this, m_imageState, arg, &VChatMessageInfo::imageStateChanged);
}

void VChatMessageInfo::setIsRemindMsgAdded(bool arg)
{
    VEntityList::set(this, m_isRemindMsgAdded, arg, &VChatMessageInfo::isRemindMsgAddedChanged);
}

void VChatMessageInfo::setIsRead(bool arg)
{
    VEntityList::set(this, m_isRead, arg, &VChatMessageInfo::isReadChanged);
}
