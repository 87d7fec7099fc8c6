/*
 * Builds pages of chat messages from locally stored days and from days fetched from the server,
 * and hands each page to a script callback as one JSON text. The last page is loaded only after
 * the message index was refreshed; the other pages go straight to the page plan. The plan lists
 * the days: stored ones come with it, the rest are asked from m_messagesFlow, and m_pendingCount
 * holds the reply back until each has answered. m_request numbers the requests, so answers to an
 * abandoned one are dropped.
 */
#include "VMessageManage.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVector>
#include <algorithm>
#include <cstring>

#include "VChatMessageInfo.h"
#include "VGetMessagesFlow.h"
#include "VLocalDBService.h"
#include "VPeerInfo.h"
#include "VUpdateMessageIndexFlow.h"
#include "VUtils.h"
#include "vdbaccess.h"

// The page's text, written into a buffer of UTF-16 units that grows as needed.
class VPageText
{
public:
    // At least 16 units, so that doubling in grow starts from a useful size. The buffer is not
    // filled: what lies beyond m_at is undefined until written.
    explicit VPageText(int capacity) : m_text(qMax(capacity, 16), Qt::Uninitialized) { reset(0); }
    void append(QLatin1Char c)
    {
        room(1);
        *m_at++ = uchar(c.toLatin1());
    }
    void append(QLatin1String s)
    {
        room(s.size());
        const uchar* p = reinterpret_cast<const uchar*>(s.data());
        // Latin-1 codes equal the first 256 Unicode values, so widening each byte is the whole
        // conversion. Reading through uchar keeps 0xE9 at 0x00E9 instead of a sign-extended value.
        for (int i = 0; i < s.size(); ++i)
            m_at[i] = p[i];
        m_at += s.size();
    }
    void append(const QChar* p, int n)
    {
        room(n);
        std::memcpy(m_at, p, size_t(n) * sizeof(ushort));
        m_at += n;
    }
    void append(const QString& s) { append(s.constData(), s.size()); }
    QString take()
    {
        // Cuts off the unused tail and moves the text out. The write pointers no longer fit the
        // object afterwards, so this has to be the last call on it.
        m_text.resize(int(m_at - m_begin));
        return std::move(m_text);
    }

private:
    void room(int n)
    {
        if (m_end - m_at < n)
            grow(n);
    }
    void grow(int n)
    {
        const int size = int(m_at - m_begin);
        // Doubling keeps the number of reallocations low, while size + n covers one long piece.
        // With 10 of 16 units used, 10 more give max(20, 32) = 32, and 40 more give max(50, 32) =
        // 50.
        m_text.resize(qMax(size + n, 2 * m_text.size()));
        // The resize may have moved the buffer, so all three pointers are set anew.
        reset(size);
    }
    void reset(int size)
    {
        m_begin = reinterpret_cast<ushort*>(m_text.data());
        m_at = m_begin + size;
        m_end = m_begin + m_text.size();
    }
    QString m_text;
    ushort* m_begin = nullptr;
    ushort* m_at = nullptr;
    ushort* m_end = nullptr;
};

namespace {
// Not empty, and no failing "Code" (local results carry none).
bool usable(const QJsonObject& result)
{
    return !result.isEmpty() &&
           (!result.contains(QLatin1String("Code")) || VUtils::isSuccess(result));
}
}  // namespace

VMessageManage::VMessageManage(QObject* parent) : QObject(parent) {}

void VMessageManage::init(VTolVaneUser* user, VUpdateMessageIndexFlow* indexFlow,
                          VGetMessagesFlow* messagesFlow, VLocalDBService* localStore)
{
    m_user = user;
    m_indexFlow = indexFlow;
    m_messagesFlow = messagesFlow;
    m_localStore = localStore;
}

// Several local types share one server type, as Project and ProjectGroup share 5. For -1
// updateIndex asks the server nothing and replies with an error.
int VMessageManage::serverPeerType(int peerType)
{
    switch (peerType) {
        case VPeerInfo::Common:
        case VPeerInfo::Friend:
        case VPeerInfo::Member:
        case VPeerInfo::BlackContact:
            return 1;
        case VPeerInfo::Company:
            return 2;
        case VPeerInfo::Group:
            return 4;
        case VPeerInfo::Project:
        case VPeerInfo::ProjectGroup:
            return 5;
        case VPeerInfo::Department:
            return 6;
        default:
            return -1;
    }
}

// A new request abandons the one before: its days are no longer fetched and
// its late answers are ignored.
void VMessageManage::beginRequest(const QString& peerId, const QJSValue& callback)
{
    // The index flow is not aborted here, so an older index answer can still arrive; this number
    // is how updateIndexFinished tells it apart.
    ++m_request;
    m_peerId = peerId;
    m_callback = callback;
    if (m_messagesFlow)
        m_messagesFlow->abortAll();
}

void VMessageManage::abortAll()
{
    ++m_request;
    m_callback = QJSValue();
    // The waits are matched to index answers purely by order, so they are cleared together with
    // the index flow's queue.
    m_indexWaits.clear();
    if (m_indexFlow)
        m_indexFlow->abortAll();
    if (m_messagesFlow)
        m_messagesFlow->abortAll();
}

void VMessageManage::getCacheMessageLastPage(int peerType, QString peerId, QJSValue callback)
{
    // A callback that cannot be called is accepted here, unlike for the first page: the index is
    // still refreshed, and loadCachePage stops afterwards.
    beginRequest(peerId, callback);
    updateIndex(peerType, peerId);
}

void VMessageManage::getCacheMessageFirstPage(int peerType, QString peerId, QJSValue callback)
{
    Q_UNUSED(peerType)
    if (!callback.isCallable())
        return;
    beginRequest(peerId, callback);
    loadCachePage(2, QString(), -1, 0);
}

void VMessageManage::getCacheMessagePageByDate(int peerType, QString peerId, QString sendDate,
                                               QJSValue callback)
{
    Q_UNUSED(peerType)
    if (!callback.isCallable())
        return;
    beginRequest(peerId, callback);
    loadCachePage(3, sendDate, -1, 0);
}

void VMessageManage::getCacheMessagePrevPage(int peerType, QString peerId, QJSValue callback)
{
    // Paging back starts from the first day of the page shown. With another peer, or with no
    // position kept yet, the last page is opened instead.
    if (peerId != m_peerId || m_beginDay.isEmpty()) {
        getCacheMessageLastPage(peerType, peerId, callback);
        return;
    }
    beginRequest(m_peerId, callback);
    // The start is a day, its index and the count already read from it, because a page may begin
    // in the middle of a day.
    loadCachePage(4, m_beginDay, m_beginDayIndex, m_beginReadCount);
}

void VMessageManage::getCacheMessageNextPage(int peerType, QString peerId, QJSValue callback)
{
    if (peerId != m_peerId || m_endDay.isEmpty()) {
        getCacheMessageLastPage(peerType, peerId, callback);
        return;
    }
    beginRequest(m_peerId, callback);
    loadCachePage(5, m_endDay, m_endDayIndex, m_endReadCount);
}

void VMessageManage::updateIndex(int peerType, const QString& peerId)
{
    const int serverType = serverPeerType(peerType);
    if (serverType < 0 || !m_indexFlow) {
        reply(2037, QStringLiteral("获取内部消息失败"));
        return;
    }
    // Noted before the call, so that an answer given at once already finds its entry.
    m_indexWaits.append(m_request);
    // The leading 1 is what Qt's SLOT() macro puts before a signature; the text must match the
    // slot's name and parameter types.
    m_indexFlow->execute(serverType, peerId, this, "1updateIndexFinished(int, QString)");
}

void VMessageManage::updateIndexFinished(int code, QString data)
{
    // Each answer takes the oldest wait. With waits 3 and 4 and request 4 current, the first
    // answer takes 3 and is ignored, and the second takes 4 and loads the page.
    const int request = m_indexWaits.isEmpty() ? -1 : m_indexWaits.takeFirst();
    if (request != m_request)
        return;
    if (code != 0) {
        qDebug() << "更新消息索引失败" << data;
        reply(code, data);
        return;
    }
    loadCachePage(1, QString(), -1, 0);
}

// Query modes as the callers use them: 1 last page, 2 first page, 3 by date, 4 previous, 5 next.
// Only 4 and 5 pass a day index and a read count; the others pass -1 and 0.
void VMessageManage::loadCachePage(int queryMode, const QString& sendDay, int sendDayIndex,
                                   int readCount)
{
    if (!m_callback.isCallable())
        return;
    // The plan and its local days come in one read.
    VDBChatPage page;
    // No store, a failed read and an empty plan all give an empty page with code 0, not an error.
    // The kept page position stays as it was.
    if (!m_localStore ||
        !m_localStore->getCacheMessagePageRows(m_peerId, queryMode, sendDay, sendDayIndex,
                                               readCount, &page) ||
        page.plan.isEmpty()) {
        replyEmptyPage();
        return;
    }
    // Must come before loadPageRows, which cuts the first and last day by the position kept here.
    keepPagePosition(page.plan);
    loadPageRows(page);
}

void VMessageManage::keepPagePosition(const QJsonObject& plan)
{
    m_hasPrev = plan.value(QLatin1String("HasPrev")).toBool(false);
    m_beginDay = plan.value(QLatin1String("BeginDay")).toString();
    m_beginDayIndex = plan.value(QLatin1String("BeginDayIndex")).toInt(-1);
    m_beginReadCount = plan.value(QLatin1String("BeginReadCount")).toInt(0);
    m_hasNext = plan.value(QLatin1String("HasNext")).toBool(false);
    m_endDay = plan.value(QLatin1String("EndDay")).toString();
    m_endDayIndex = plan.value(QLatin1String("EndDayIndex")).toInt(-1);
    m_endReadCount = plan.value(QLatin1String("EndReadCount")).toInt(0);
}

void VMessageManage::loadPageRows(VDBChatPage& plan)
{
    if (m_messagesFlow)
        m_messagesFlow->abortAll();
    // Travels with each fetch and comes back in getMessageFinished, which compares it with
    // m_request.
    const int page = m_request;
    m_pendingCount = 0;
    m_dayRows.clear();
    m_localDays.clear();
    m_dayParts.clear();
    // Held for the loop, so that no early answer completes the page.
    ++m_pendingCount;
    const QJsonArray rows = plan.plan.value(QLatin1String("Rows")).toArray();
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        const QString day = row.value(QLatin1String("SendDay")).toString();
        const QString roomId = row.value(QLatin1String("ChatRoomId")).toString();
        const int total = row.value(QLatin1String("MessageCount")).toInt();
        int offset = 0;
        int count = 0;
        // Works out which rows of the day belong to this page; a day for which it returns false
        // adds nothing.
        if (!vdbPageSlice(m_beginDay, m_beginReadCount, m_endDay, m_endReadCount, day, total,
                          &offset, &count))
            continue;
        if (row.value(QLatin1String("CacheState")).toInt() != 0) {
            // Read with the plan; a day that failed is left out.
            if (i < plan.read.size() && plan.read.at(i)) {
                const int source = row.value(QLatin1String("CacheSource")).toInt();
                QSharedPointer<VDBRows> dayRows(new VDBRows);
                // Swapping takes the rows over without copying them and leaves an empty set in the
                // plan.
                std::swap(*dayRows, plan.days[i]);
                m_localDays.insert(day, LocalDay{source, dayRows});
            }
        } else if (m_messagesFlow) {
            ++m_pendingCount;
            // Stored before the fetch starts, because an answer may come inside execute and needs
            // the part.
            m_dayParts.insert(day, {offset, count});
            m_messagesFlow->execute(row.value(QLatin1String("Id")).toString(), roomId, day, offset,
                                    count, this, "1getMessageFinished(int, QString, int)", page);
        }
    }
    // Gives up the hold taken before the loop. If no day had to be fetched, finishPage replies
    // right here.
    --m_pendingCount;
    finishPage();
}

void VMessageManage::getMessageFinished(int code, QString data, int page)
{
    // An answer for an abandoned page never completes the current one.
    if (page != m_request)
        return;
    // A day that failed is still counted as answered below, so the page goes out without it
    // instead of waiting forever.
    if (code == 0) {
        QJsonObject day = VUtils::toJsonObject(data);
        const QString sendDay = day.value(QLatin1String("SendDay")).toString();
        if (usable(day) && !sendDay.isEmpty()) {
            // The server sends the whole day: keep the part this page shows.
            const QPair<int, int> part = m_dayParts.value(sendDay, {0, 0});
            // With part {4, 3} rows 4, 5 and 6 are kept; with {8, 5} and ten rows only 8 and 9, as
            // the loop also stops at the end. A count of 0 leaves the day whole.
            if (part.second > 0) {
                const QJsonArray rows = day.value(QLatin1String("Rows")).toArray();
                QJsonArray kept;
                for (int i = part.first; i < rows.size() && i < part.first + part.second; ++i)
                    kept.append(rows.at(i));
                day.insert(QStringLiteral("Rows"), kept);
            }
            // Marks the rows as fetched from the server. Only source 2 has its "Message"
            // deciphered, so these go out as they came.
            day.insert(QStringLiteral("CacheSource"), 1);
            m_dayRows.insert(sendDay, day);
        }
    }
    --m_pendingCount;
    finishPage();
}

void VMessageManage::finishPage()
{
    if (m_pendingCount > 0)
        return;
    // The page's compact JSON text, written straight from the rows' values.
    int rows = 0;
    for (const LocalDay& day : qAsConst(m_localDays))
        rows += day.rows->rowCount();
    // A first guess of 512 units a row, so 20 local rows start with 10304. Server rows are not
    // counted; the buffer grows for them.
    VPageText text(64 + rows * 512);
    // The keys are written in alphabetical order, as a QJsonObject would put them out.
    text.append(QLatin1String("{\"HasNext\":"));
    text.append(m_hasNext ? QLatin1String("true") : QLatin1String("false"));
    text.append(QLatin1String(",\"HasPrev\":"));
    text.append(m_hasPrev ? QLatin1String("true") : QLatin1String("false"));
    text.append(QLatin1String(",\"Rows\":["));
    bool first = true;
    auto server = m_dayRows.constBegin();
    auto local = m_localDays.constBegin();
    // Merges both maps by day, smallest key first; a year-first day text sorts in time order. With
    // server days B and D and local days A and D, the output is A, B, then the local D, and the
    // server's D is skipped.
    while (server != m_dayRows.constEnd() || local != m_localDays.constEnd()) {
        const bool takeLocal = server == m_dayRows.constEnd() ||
                               (local != m_localDays.constEnd() && local.key() <= server.key());
        if (takeLocal) {
            appendLocalRows(*local->rows, local->source, &text, &first);
            if (server != m_dayRows.constEnd() && server.key() == local.key())
                ++server;
            ++local;
        } else {
            appendDayRows(server.value(), &text, &first);
            ++server;
        }
    }
    text.append(QLatin1String("]}"));
    reply(0, text.take());
}

namespace {
// A run of units, Latin-1 bytes or UTF-16, as they are.
template <typename Char>
void appendRun(const Char* p, int n, VPageText* text);

template <>
void appendRun(const uchar* p, int n, VPageText* text)
{
    text->append(QLatin1String(reinterpret_cast<const char*>(p), n));
}

template <>
void appendRun(const QChar* p, int n, VPageText* text)
{
    text->append(p, n);
}

// The two overloads let one escaping loop compare Latin-1 bytes and UTF-16 characters as the same
// kind of unit.
inline ushort unitOf(uchar c)
{
    return c;
}

inline ushort unitOf(QChar c)
{
    return c.unicode();
}

// A JSON string of units, escaped as QJsonDocument writes them.
template <typename Char>
void appendJsonChars(const Char* p, int n, VPageText* text)
{
    static const char hex[] = "0123456789abcdef";
    text->append(QLatin1Char('"'));
    int plain = 0;  // start of the run not yet copied
    for (int i = 0; i < n; ++i) {
        const ushort u = unitOf(p[i]);
        if (u >= 0x20 && u != '"' && u != '\\')
            continue;
        // Plain characters are copied in runs, not one by one. For ab"c the quote at index 2 sends
        // out ab, the next run starts at 3, and c is copied after the loop.
        appendRun(p + plain, i - plain, text);
        plain = i + 1;
        switch (u) {
            case '"':
                text->append(QLatin1String("\\\""));
                break;
            case '\\':
                text->append(QLatin1String("\\\\"));
                break;
            case '\b':
                text->append(QLatin1String("\\b"));
                break;
            case '\f':
                text->append(QLatin1String("\\f"));
                break;
            case '\n':
                text->append(QLatin1String("\\n"));
                break;
            case '\r':
                text->append(QLatin1String("\\r"));
                break;
            case '\t':
                text->append(QLatin1String("\\t"));
                break;
            default:
                text->append(QLatin1String("\\u00"));
                text->append(QLatin1Char(hex[u >> 4]));
                text->append(QLatin1Char(hex[u & 15]));
                break;
        }
    }
    appendRun(p + plain, n - plain, text);
    text->append(QLatin1Char('"'));
}

void appendJsonText(const QString& value, VPageText* text)
{
    appendJsonChars(value.constData(), value.size(), text);
}

// Such bytes mean the same in UTF-8 and Latin-1, which lets appendDeciphered write them without
// decoding first.
bool isAscii(const QByteArray& bytes)
{
    for (const char c : bytes) {
        if (uchar(c) >= 0x80)
            return false;
    }
    return true;
}

void appendNumber(qint64 value, VPageText* text)
{
    // Filled from the end. A qint64 needs at most 19 digits and a sign, so 24 is enough; -42 puts
    // 2, 4 and the sign at the end and leaves n at 21, a length of 3.
    char digits[24];
    int n = sizeof digits;
    // Negated as an unsigned value, since the smallest qint64 has no positive counterpart of its
    // own type.
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        digits[--n] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        digits[--n] = '-';
    text->append(QLatin1String(digits + n, int(sizeof digits) - n));
}

QString realText(double d)
{
    // The shortest text that reads back as the same double.
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

void appendCell(int kind, const VDBRows& day, const VDBCell& cell, VPageText* text)
{
    switch (kind) {
        case VDBRows::Integer:
            appendNumber(cell.number, text);
            break;
        case VDBRows::Floating:
            // JSON has no form for infinity or NaN, so both become null.
            if (qIsFinite(cell.real))
                text->append(realText(cell.real));
            else
                text->append(QLatin1String("null"));
            break;
        case VDBRows::Date:
            // A date goes out as a marked string, not a number: a cell holding 5 is written as
            // "@Date@5", quotes included.
            text->append(QLatin1String("\"@Date@"));
            appendNumber(cell.number, text);
            text->append(QLatin1Char('"'));
            break;
        default:
            // Text cells are held as Latin-1 bytes or as UTF-16, and each form is escaped in place
            // without building a QString.
            if (cell.form == VDBCell::Latin1)
                appendJsonChars(reinterpret_cast<const uchar*>(day.latin1(cell)), cell.size, text);
            else
                appendJsonChars(day.utf16(cell), cell.size, text);
            break;
    }
}

// A cell as its value's text reads.
QString cellText(int kind, const VDBRows& day, const VDBCell& cell)
{
    switch (kind) {
        case VDBRows::Integer:
        case VDBRows::Date:
            return QString::number(cell.number);
        case VDBRows::Floating:
            return realText(cell.real);
        default:
            return cell.form == VDBCell::Latin1 ? QString::fromLatin1(day.latin1(cell), cell.size)
                                                : QString(day.utf16(cell), cell.size);
    }
}
}  // namespace

void VMessageManage::appendDeciphered(const VChatTextDecipher& decipher, int kind,
                                      const VDBRows& day, const VDBCell& cell, VPageText* text)
{
    // Stays true for cells that are not text, as those are deciphered from their printed value.
    // When plainUtf8 returns false, the cell is written as it is stored.
    bool plain = true;
    if (kind != VDBRows::Text)
        m_plain = decipher(cellText(kind, day, cell)).toUtf8();
    else if (cell.form == VDBCell::Latin1)
        plain = decipher.plainUtf8(day.latin1(cell), cell.size, &m_plain);
    else
        plain = decipher.plainUtf8(day.utf16(cell), cell.size, &m_plain);
    if (!plain)
        appendCell(kind, day, cell, text);
    else if (isAscii(m_plain))
        appendJsonChars(reinterpret_cast<const uchar*>(m_plain.constData()), m_plain.size(), text);
    else
        appendJsonText(QString::fromUtf8(m_plain.constData(), m_plain.size()), text);
}

// Each row as the day's JSON rows would be: its columns, "CacheSource" and
// "RecordState" 0, keys in QJsonObject's order.
void VMessageManage::appendLocalRows(const VDBRows& day, int source, VPageText* text, bool* first)
{
    // The sorted keys are kept between days and built again only when the columns or the source
    // differ.
    if (day.columns != m_rowKeys.columns || source != m_rowKeys.source) {
        const QString cacheSource = QStringLiteral("CacheSource");
        const QString recordState = QStringLiteral("RecordState");
        const QString message = QStringLiteral("Message");
        QVector<QPair<QString, RowKey>> keys;
        for (int c = 0; c < day.columns.size(); ++c) {
            const QString& name = day.columns.at(c);
            // Columns with these two names are left out, since both are added below and would
            // otherwise appear twice in a row.
            if (name != cacheSource && name != recordState)
                keys.append({name, {c, day.kinds.at(c), source == 2 && name == message, {}}});
        }
        // Source and State take the place of a column number and mark values that are not read
        // from a cell.
        keys.append({cacheSource, {RowKey::Source, 0, false, {}}});
        keys.append({recordState, {RowKey::State, 0, false, {}}});
        std::sort(keys.begin(), keys.end(),
                  [](const QPair<QString, RowKey>& a, const QPair<QString, RowKey>& b) {
                      return a.first < b.first;
                  });
        m_rowKeys.columns = day.columns;
        m_rowKeys.source = source;
        m_rowKeys.keys.clear();
        for (int k = 0; k < keys.size(); ++k) {
            RowKey key = keys.at(k).second;
            // The lead is all that stands before a value: the first key gives "A": and the next
            // ,"B": with its comma, so the row loop only copies it.
            VPageText lead(32);
            if (k > 0)
                lead.append(QLatin1Char(','));
            appendJsonText(keys.at(k).first, &lead);
            lead.append(QLatin1Char(':'));
            key.lead = lead.take();
            m_rowKeys.keys.append(key);
        }
    }
    const VChatTextDecipher decipher;
    // Rows are written from last to first, the same direction as in appendDayRows, so both kinds
    // of day read alike.
    for (int r = day.rowCount() - 1; r >= 0; --r) {
        // The flag belongs to the whole page and not to this day, so the comma is right across
        // days from either source.
        text->append(*first ? QLatin1String("{") : QLatin1String(",{"));
        *first = false;
        for (const RowKey& key : qAsConst(m_rowKeys.keys)) {
            text->append(key.lead);
            if (key.column == RowKey::Source)
                appendNumber(source, text);
            else if (key.column == RowKey::State)
                text->append(QLatin1Char('0'));
            else if (key.deciphered)
                appendDeciphered(decipher, key.kind, day, day.cell(r, key.column), text);
            else
                appendCell(key.kind, day, day.cell(r, key.column), text);
        }
        text->append(QLatin1Char('}'));
    }
}

void VMessageManage::appendDayRows(const QJsonObject& day, VPageText* text, bool* first) const
{
    const int source = day.value(QLatin1String("CacheSource")).toInt();
    const QJsonArray dayRows = day.value(QLatin1String("Rows")).toArray();
    const VChatTextDecipher decipher;
    // The server sorts a day newest first; going backwards puts the oldest message first on the
    // page.
    for (int i = dayRows.size() - 1; i >= 0; --i) {
        QJsonObject row = dayRows.at(i).toObject();
        row.insert(QStringLiteral("CacheSource"), source);
        if (source == 2)
            row.insert(QStringLiteral("Message"),
                       decipher(row.value(QLatin1String("Message")).toString()));
        if (!*first)
            text->append(QLatin1Char(','));
        *first = false;
        text->append(QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact)));
    }
}

// Carries the same three keys as a full page, so the callback can read both in the same way.
void VMessageManage::replyEmptyPage()
{
    const QJsonObject page{{QStringLiteral("Rows"), QJsonArray()},
                           {QStringLiteral("HasPrev"), false},
                           {QStringLiteral("HasNext"), false}};
    reply(0, VUtils::toJsonString(page));
}

void VMessageManage::reply(int code, const QString& data)
{
    if (!m_callback.isCallable())
        return;
    // The script may start a new request during the call, which replaces m_callback; the copy
    // keeps the function being run.
    QJSValue callback = m_callback;
    callback.call({QJSValue(code), QJSValue(data)});
}
