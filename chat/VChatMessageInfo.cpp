#include "VChatMessageInfo.h"

#include "VChatRoom.h"
#include "VEntityList.h"
#include "VUtility.h"
#include "VUtils.h"

#include <QVarLengthArray>
#include <limits>

namespace {

QString chatTextKey()
{
    return VUtility::instance()->scramblerKey(QStringLiteral("chatTextKey"),
                                              QStringLiteral("tavemorqu7351"));
}

// Locator columns hold decimal text; a number is taken as well.
quint64 unsignedOf(const QJsonValue& v)
{
    return v.isString() ? v.toString().toULongLong() : quint64(v.toVariant().toULongLong());
}

}  // namespace

QString encryptChatText(const QString& text)
{
    return VUtility::instance()->stringEncrypt(text, chatTextKey());
}

QString decryptChatText(const QString& text)
{
    return VChatTextDecipher()(text);
}

namespace {

// The key's bytes as the scrambler expands them; the last key's expansion
// is kept, as the key seldom changes.
QByteArray expandedKey(const QString& key)
{
    if (key.isEmpty())
        return QByteArray();
    thread_local QString lastKey;
    thread_local QByteArray lastBytes;
    if (key != lastKey) {
        lastBytes = VUtility::expandBytes(key.left(256).toLatin1().toHex()).toLatin1();
        lastKey = key;
    }
    return lastBytes;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The padding count at the head: up to three bytes read as
// QByteArray::toInt reads them (up to a NUL; spaces around, a sign), 0 when
// they are no number.
int paddingCount(const char* p, int n)
{
    n = qMin(n, 3);
    for (int i = 0; i < n; ++i) {
        if (p[i] == '\0') {
            n = i;
            break;
        }
    }
    int i = 0;
    while (i < n && isSpace(p[i]))
        ++i;
    bool negative = false;
    if (i < n && (p[i] == '+' || p[i] == '-'))
        negative = p[i++] == '-';
    int v = 0;
    while (i < n && isDigit(p[i]))
        v = v * 10 + (p[i++] - '0');
    while (i < n && isSpace(p[i]))
        ++i;
    if (i < n)
        return 0;
    return negative ? -v : v;
}

// Base64 as QByteArray::fromBase64 reads it: a byte of no digit is skipped.
void appendBase64(const char* p, int n, QByteArray* out)
{
    const int from = out->size();
    out->resize(from + n * 3 / 4 + 1);
    char* d = out->data() + from;
    uint buf = 0;
    int bits = 0;
    for (int i = 0; i < n; ++i) {
        const char c = p[i];
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else
            continue;
        buf = (buf << 6) | uint(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            *d++ = char(buf >> bits);
            buf &= (1u << bits) - 1;
        }
    }
    out->resize(int(d - out->constData()));
}

inline uchar latin1Of(uchar u)
{
    return u;
}

// A unit beyond Latin-1 reads as '?'.
inline uchar latin1Of(QChar c)
{
    const ushort u = c.unicode();
    return u > 0xff ? uchar('?') : uchar(u);
}

template <typename Unit>
void decipherUnits(const Unit* in, int n, const QByteArray& keyBytes, QByteArray* plain)
{
    plain->resize(0);
    // Each unit less its key byte (a unit below its key byte is dropped),
    // contracted as it comes: a digit stays; a letter, digits and a letter
    // stand for the byte the digits give; a letter without its closing one
    // is dropped, and its digits stay.
    QVarLengthArray<char, 1024> raw(n);
    char* b = raw.data();
    const char* key = keyBytes.constData();
    const int keySize = keyBytes.size();
    int out = 0;
    bool open = false;
    int digits = 0;  // the open letter's digits, kept at b + out
    qint64 value = 0;
    for (int i = 0, k = 0; i < n; ++i) {
        const uchar x = latin1Of(in[i]);
        const uchar y = uchar(key[k]);
        if (++k == keySize)
            k = 0;
        if (x < y)
            continue;
        const char c = char(x - y);
        if (!isDigit(c)) {
            if (open)
                b[out++] = char(value > std::numeric_limits<int>::max() ? 0 : int(value));
            open = !open;
            digits = 0;
            value = 0;
        } else if (!open) {
            b[out++] = c;
        } else {
            b[out + digits++] = c;
            // Past int's range the number reads as 0.
            if (value <= std::numeric_limits<int>::max())
                value = value * 10 + (c - '0');
        }
    }
    if (open)
        out += digits;
    // A three-digit padding count, that many padding bytes, then Base64.
    const int from = qMax(0, 3 + paddingCount(b, out));
    if (from < out)
        appendBase64(b + from, out - from, plain);
    // The text ends at a NUL, as QString::fromUtf8 of the bytes reads them.
    plain->resize(int(qstrnlen(plain->constData(), uint(plain->size()))));
}

}  // namespace

VChatTextDecipher::VChatTextDecipher() : m_key(expandedKey(chatTextKey())) {}

VChatTextDecipher::VChatTextDecipher(const QString& key) : m_key(expandedKey(key)) {}

QString VChatTextDecipher::operator()(const QString& stored) const
{
    if (stored.isEmpty() || m_key.isEmpty())
        return stored;
    QByteArray plain;
    decipherUnits(stored.constData(), stored.size(), m_key, &plain);
    return QString::fromUtf8(plain.constData(), plain.size());
}

bool VChatTextDecipher::plainUtf8(const char* latin1, int n, QByteArray* plain) const
{
    if (n <= 0 || m_key.isEmpty())
        return false;
    decipherUnits(reinterpret_cast<const uchar*>(latin1), n, m_key, plain);
    return true;
}

bool VChatTextDecipher::plainUtf8(const QChar* units, int n, QByteArray* plain) const
{
    if (n <= 0 || m_key.isEmpty())
        return false;
    decipherUnits(units, n, m_key, plain);
    return true;
}

QJsonObject VChatMessageInfo::getJson() const
{
    return QJsonObject{{QStringLiteral("Id"), m_messageId},
                       {QStringLiteral("ChatRoomId"), m_roomId},
                       {QStringLiteral("MessageType"), m_messageType},
                       {QStringLiteral("Message"), encryptChatText(m_message)},
                       {QStringLiteral("OrigMessage"), encryptChatText(m_origMessage)},
                       {QStringLiteral("SenderId"), m_senderId},
                       {QStringLiteral("SenderType"), m_senderType},
                       {QStringLiteral("SenderNickName"), m_senderNickName},
                       {QStringLiteral("SendTime"), VUtils::dateTimeToJson(m_sendTime)},
                       {QStringLiteral("ReceiveTime"), VUtils::dateTimeToJson(m_receiveTime)},
                       {QStringLiteral("MessageState"), m_messageState},
                       {QStringLiteral("MsgStamp"), QString::number(m_locator.msgStamp)},
                       {QStringLiteral("MsgIsSelf"), m_locator.msgIsSelf},
                       {QStringLiteral("MsgSeq"), QString::number(m_locator.msgSeq)},
                       {QStringLiteral("MsgRand"), QString::number(m_locator.msgRand)},
                       {QStringLiteral("RecordState"), m_recordState}};
}

void VChatMessageInfo::setInfo(const QJsonObject& row, const VChatTextDecipher& decipher)
{
    setMessageId(row.value(QStringLiteral("Id")).toString());
    setRoomId(row.value(QStringLiteral("ChatRoomId")).toString());
    setMessageType(row.value(QStringLiteral("MessageType")).toInt());
    setMessage(decipher(row.value(QStringLiteral("Message")).toString()));
    if (row.contains(QStringLiteral("OrigMessage")))
        setOrigMessage(decipher(row.value(QStringLiteral("OrigMessage")).toString()));
    setSenderId(row.value(QStringLiteral("SenderId")).toString());
    setSenderType(row.value(QStringLiteral("SenderType")).toInt());
    setSenderNickName(row.value(QStringLiteral("SenderNickName")).toString());
    setSendTime(VUtils::jsonToDateTime(row.value(QStringLiteral("SendTime")).toString()));
    setReceiveTime(row.contains(QStringLiteral("ReceiveTime"))
                       ? VUtils::jsonToDateTime(row.value(QStringLiteral("ReceiveTime")).toString())
                       : QDateTime::currentDateTime());
    setMessageState(row.value(QStringLiteral("MessageState")).toInt());
    setRecordState(0);
    const QStringList keys{QStringLiteral("MsgStamp"), QStringLiteral("MsgIsSelf"),
                           QStringLiteral("MsgRand"), QStringLiteral("MsgSeq")};
    for (const QString& k : keys)
        if (!row.contains(k))
            return;
    VMsgLocator l;
    l.msgStamp = uint32_t(unsignedOf(row.value(keys[0])));
    l.msgIsSelf = row.value(keys[1]).isString() ? row.value(keys[1]).toString().toInt()
                                                : row.value(keys[1]).toInt();
    l.msgRand = unsignedOf(row.value(keys[2]));
    l.msgSeq = unsignedOf(row.value(keys[3]));
    m_locator = l;
}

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

VChatMessageInfo::VChatMessageInfo(const LocalMessage& record, const QString& roomId,
                                   int senderType, QString senderId, QString senderNickName,
                                   bool showOriginal, QObject* parent)
    : QObject(parent),
      m_roomId(roomId),
      m_messageId(decimalText(record.msgId)),
      m_origMessage(utf8Text(record.message)),
      m_filePath(utf8Text(record.filepath)),
      m_senderId(std::move(senderId)),
      m_senderNickName(std::move(senderNickName)),
      m_sendTime(QDateTime::fromSecsSinceEpoch(qint64(record.messagetime), Qt::UTC)),
      m_receiveTime(m_sendTime),
      m_locator(record.locator),
      m_messageType(record.messageType),
      m_senderType(senderType),
      m_messageState(record.isRead ? 1 : 0),
      m_isRead(record.isRead)
{
    if (showOriginal)
        m_message = m_origMessage;
}

QString utf8Text(const std::string& s)
{
    return s.empty() ? QString() : QString::fromUtf8(s.data(), int(s.size()));
}

QString decimalText(quint64 n)
{
    QChar digits[20];
    int i = 20;
    do {
        digits[--i] = QLatin1Char(char('0' + n % 10));
        n /= 10;
    } while (n != 0);
    return QString(digits + i, 20 - i);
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
