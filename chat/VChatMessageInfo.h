#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include "VChatRecords.h"

class VChatRoom;

// Chat texts as stored: scrambled with the setting "chatTextKey".
QString encryptChatText(const QString& text);
QString decryptChatText(const QString& text);

// Deciphers stored chat texts with the key read and expanded once, at
// construction: for a page of rows. The same text as decryptChatText.
class VChatTextDecipher
{
public:
    VChatTextDecipher();
    explicit VChatTextDecipher(const QString& key);
    QString operator()(const QString& stored) const;
    // The plaintext's UTF-8 bytes of stored units (Latin-1 bytes or UTF-16)
    // into plain, as operator() gives them; false, plain untouched, where
    // operator() gives the stored text back (empty, or no key).
    bool plainUtf8(const char* latin1, int n, QByteArray* plain) const;
    bool plainUtf8(const QChar* units, int n, QByteArray* plain) const;

private:
    QByteArray m_key;
};
// n in decimal digits, as QString::number(n) gives it.
QString decimalText(quint64 n);
// A record's UTF-8 text; an empty one is null and takes no allocation.
QString utf8Text(const std::string& s);

// One chat message as the chat pages see it. Its parent is its room.
// Setters change and signal only on a change.
class VChatMessageInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString roomId READ roomId WRITE setRoomId NOTIFY roomIdChanged)
    Q_PROPERTY(int isTop READ isTop WRITE setIsTop NOTIFY isTopChanged)
    Q_PROPERTY(QString messageId READ messageId WRITE setMessageId NOTIFY messageIdChanged)
    Q_PROPERTY(int conversationType READ conversationType WRITE setConversationType NOTIFY
                   conversationTypeChanged)
    Q_PROPERTY(int messageType READ messageType WRITE setMessageType NOTIFY messageTypeChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(QString origMessage READ origMessage WRITE setOrigMessage NOTIFY origMessageChanged)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY filePathChanged)
    Q_PROPERTY(QString senderId READ senderId WRITE setSenderId NOTIFY senderIdChanged)
    Q_PROPERTY(int senderType READ senderType WRITE setSenderType NOTIFY senderTypeChanged)
    Q_PROPERTY(QString senderNickName READ senderNickName WRITE setSenderNickName NOTIFY
                   senderNickNameChanged)
    Q_PROPERTY(QDateTime sendTime READ sendTime WRITE setSendTime NOTIFY sendTimeChanged)
    Q_PROPERTY(
        QDateTime receiveTime READ receiveTime WRITE setReceiveTime NOTIFY receiveTimeChanged)
    Q_PROPERTY(int messageState READ messageState WRITE setMessageState NOTIFY messageStateChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
    Q_PROPERTY(QString messageData READ messageData WRITE setMessageData NOTIFY messageDataChanged)
    Q_PROPERTY(
        bool isSendingFile READ isSendingFile WRITE setIsSendingFile NOTIFY isSendingFileChanged)
    Q_PROPERTY(
        bool isRecvingFile READ isRecvingFile WRITE setIsRecvingFile NOTIFY isRecvingFileChanged)
    Q_PROPERTY(QString id READ messageId WRITE setMessageId NOTIFY messageIdChanged)
    Q_PROPERTY(int imageState READ imageState WRITE setImageState NOTIFY imageStateChanged)
    Q_PROPERTY(bool isRemindMsgAdded READ isRemindMsgAdded WRITE setIsRemindMsgAdded NOTIFY
                   isRemindMsgAddedChanged)
    Q_PROPERTY(bool isRead READ isRead WRITE setIsRead NOTIFY isReadChanged)

public:
    explicit VChatMessageInfo(QObject* parent = nullptr);
    VChatMessageInfo(const QString& messageId, QObject* parent);
    // A message read from the SDK's history, as loaded (record state 0): its
    // id, type, original text, locator, file path, read state and both times
    // from the record; the sender as its room knows it; the text shown is the
    // original text when showOriginal, else null. Nothing is signalled while
    // it is made.
    VChatMessageInfo(const LocalMessage& record, const QString& roomId, int senderType,
                     QString senderId, QString senderNickName, bool showOriginal,
                     QObject* parent);

    QString roomId() const { return m_roomId; }
    int isTop() const { return m_isTop; }
    QString messageId() const { return m_messageId; }
    int conversationType() const { return m_conversationType; }
    int messageType() const { return m_messageType; }
    QString message() const { return m_message; }
    QString origMessage() const { return m_origMessage; }
    QString filePath() const { return m_filePath; }
    QString senderId() const { return m_senderId; }
    int senderType() const { return m_senderType; }
    QString senderNickName() const { return m_senderNickName; }
    QDateTime sendTime() const { return m_sendTime; }
    QDateTime receiveTime() const { return m_receiveTime; }
    int messageState() const { return m_messageState; }
    int recordState() const { return m_recordState; }
    QString messageData() const { return m_messageData; }
    bool isSendingFile() const { return m_isSendingFile; }
    bool isRecvingFile() const { return m_isRecvingFile; }
    int imageState() const { return m_imageState; }
    bool isRemindMsgAdded() const { return m_isRemindMsgAdded; }
    bool isRead() const { return m_isRead; }

    // The row of tb_ChatMessage; texts enciphered.
    QJsonObject getJson() const;
    // Reads a stored row: the message is saved afterwards (record state 0).
    // decipher: one made for a page of rows, so the key is read once.
    void setInfo(const QJsonObject& row, const VChatTextDecipher& decipher = VChatTextDecipher());

    VMsgLocator getMsgLocator() const { return m_locator; }
    void setMsgLocator(const VMsgLocator& locator) { m_locator = locator; }
    bool isCachingImage() const { return m_cachingImage; }
    // Counts the room's image fetches up (true) or down (false) on every call.
    void setCachingImage(bool caching);

public slots:
    VChatRoom* getParent() const;

    void setRoomId(QString arg);
    void setIsTop(int arg);
    void setMessageId(QString arg);
    void setConversationType(int arg);
    void setMessageType(int arg);
    void setMessage(QString arg);
    void setOrigMessage(QString arg);
    void setFilePath(QString arg);
    void setSenderId(QString arg);
    void setSenderType(int arg);
    void setSenderNickName(QString arg);
    void setSendTime(QDateTime arg);
    void setReceiveTime(QDateTime arg);
    // isRead follows first, with its own signal.
    void setMessageState(int arg);
    // A pending insert or delete is never turned into an update.
    void setRecordState(int arg);
    void setMessageData(QString arg);
    void setIsSendingFile(bool isSending);
    void setIsRecvingFile(bool isRecving);
    void setImageState(int arg);
    void setIsRemindMsgAdded(bool arg);
    void setIsRead(bool arg);

signals:
    void roomIdChanged(QString roomId);
    void isTopChanged(int isTop);
    void messageIdChanged(QString messageId);
    void conversationTypeChanged(int conversationType);
    void messageTypeChanged(int messageType);
    void messageChanged(QString message);
    void origMessageChanged(QString origMessage);
    void filePathChanged(QString filePath);
    void senderIdChanged(QString senderId);
    void senderTypeChanged(int senderType);
    void senderNickNameChanged(QString senderNickName);
    void sendTimeChanged(QDateTime sendTime);
    void receiveTimeChanged(QDateTime receiveTime);
    void messageStateChanged(int messageState);
    void recordStateChanged(int recordState);
    void messageDataChanged(QString messageData);
    void isSendingFileChanged(bool isSending);
    void isRecvingFileChanged(bool isRecving);
    void imageStateChanged(int imageState);
    void isRemindMsgAddedChanged(bool isRemindMsgAdded);
    void isReadChanged(bool isRead);

private:
    // Texts first, then times and numbers, flags last: no padding between them.
    QString m_roomId;
    QString m_messageId;
    QString m_message;
    QString m_origMessage;
    QString m_filePath;
    QString m_senderId;
    QString m_senderNickName;
    QString m_messageData;
    QDateTime m_sendTime;
    QDateTime m_receiveTime;
    VMsgLocator m_locator;
    int m_isTop = 0;
    int m_conversationType = 0;
    int m_messageType = 0;
    int m_senderType = 0;
    int m_messageState = 0;
    int m_recordState = 0;
    int m_imageState = 0;
    bool m_isSendingFile = false;
    bool m_isRecvingFile = false;
    bool m_isRemindMsgAdded = false;
    bool m_isRead = false;
    bool m_cachingImage = false;
};
