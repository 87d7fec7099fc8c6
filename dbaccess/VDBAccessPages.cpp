// VDBAccess: the page readers: chat history pages over the day index of a
// peer, and a page with its days read in one state of the file.
#include <QJsonArray>
#include <QSharedPointer>
#include <QSqlError>

#include <algorithm>

#include "VDBAccess.h"
#include "VDBAccessParts.h"
#include "VDBThread.h"

using namespace VDBAccessParts;

// The reads made while it lives see one state of the file, which is locked
// once for all of them. Inside a transaction already open it does nothing.
struct VDBAccess::Snapshot
{
    QSharedPointer<Prepared> end;
    Snapshot(VDBAccess* access, const QString& name, const QSqlDatabase& db)
    {
        sqlite3* handle = handleOf(db);
        if (!handle || !sqlite3_get_autocommit(handle))
            return;
        QSqlError error;
        const QSharedPointer<Prepared> begin =
            access->prepared(name, db, QStringLiteral("BEGIN"), &error);
        end = access->prepared(name, db, QStringLiteral("COMMIT"), &error);
        if (!begin || !end) {
            end.reset();
            return;
        }
        const bool began = sqlite3_step(begin->st) == SQLITE_DONE;
        sqlite3_reset(begin->st);
        if (!began)
            end.reset();
    }
    ~Snapshot()
    {
        if (!end)
            return;
        const bool ended = sqlite3_step(end->st) == SQLITE_DONE;
        sqlite3_reset(end->st);
        if (!ended)
            sqlite3_exec(sqlite3_db_handle(end->st), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
};

// What a connection knows of a peer's day index while the file is unchanged:
// the number of rows, the blocks read and the rows read whole.
struct VDBAccess::PeerDays
{
    struct Row
    {
        QString sendDay;
        int messageCount = 0;
        qint64 rowId = 0;
    };
    // The file's state it was read in: data_version (commits of other
    // connections) and total_changes() (this connection's writes).
    qint64 dataVersion = -1;
    qint64 changes = -1;
    int count = 0;
    QHash<int, QVector<Row>> blocks;
    QHash<qint64, QJsonObject> wholeRows;
};

// The peer's day index in SendDay order. The walk needs only day and count of
// the rows it visits, read in blocks around them from whichever end of the
// index is nearer; the whole row is read by rowid for the few days a page holds.
struct VDBAccess::IndexRows
{
    using Row = PeerDays::Row;
    static const int kBlock = 64;
    QString peerId;
    QSharedPointer<PeerDays> known;
    QSharedPointer<Prepared> ascending;
    QSharedPointer<Prepared> descending;
    QSharedPointer<Prepared> byRowId;
    mutable LocalDays days;
    mutable bool failed = false;
    int size() const { return known->count; }

    Row at(int i) const
    {
        const int block = i / kBlock;
        auto found = known->blocks.constFind(block);
        if (found == known->blocks.constEnd())
            found = known->blocks.insert(
                block, load(block * kBlock, qMin(known->count, (block + 1) * kBlock)));
        const int k = i - block * kBlock;
        return k < found->size() ? found->at(k) : Row();
    }

    // Rows [from, to) of the index.
    QVector<Row> load(int from, int to) const
    {
        const int count = known->count;
        const bool fromEnd = from > count - to;
        sqlite3_stmt* st = (fromEnd ? descending : ascending)->st;
        const ResetAfter reset{st};
        QVector<Row> out;
        if (bindValue(st, 1, peerId) != SQLITE_OK ||
            sqlite3_bind_int(st, 2, to - from) != SQLITE_OK ||
            sqlite3_bind_int(st, 3, fromEnd ? count - to : from) != SQLITE_OK) {
            failed = true;
            return out;
        }
        int step = sqlite3_step(st);
        for (; step == SQLITE_ROW; step = sqlite3_step(st))
            out.append({stringOf(st, 1), intOf(st, 2), sqlite3_column_int64(st, 0)});
        if (step != SQLITE_DONE)
            failed = true;
        if (fromEnd)
            std::reverse(out.begin(), out.end());
        if (out.size() != to - from)
            failed = true;
        return out;
    }

    QJsonObject json(int i) const
    {
        const qint64 rowId = at(i).rowId;
        const auto kept = known->wholeRows.constFind(rowId);
        if (kept != known->wholeRows.constEnd())
            return *kept;
        sqlite3_stmt* st = byRowId->st;
        const ResetAfter reset{st};
        sqlite3_bind_int64(st, 1, rowId);
        if (sqlite3_step(st) != SQLITE_ROW)
            return QJsonObject();
        const QVector<ColumnCodec> codecs = rowCodecs(*byRowId, true);
        QVector<QVariant> values(codecs.size());
        for (int c = 0; c < codecs.size(); ++c)
            values[c] = driverValue(st, c);
        const QJsonObject row = recordToJson(codecs, values, days);
        known->wholeRows.insert(rowId, row);
        return row;
    }
};

bool VDBAccess::loadChatPage(QSqlDatabase& db, const QString& name, const VDBChatPageQuery& query,
                             VDBChatPage* page)
{
    *page = VDBChatPage();
    const Snapshot snapshot(this, name, db);
    // The plan and the days are read in one state of the file, read once.
    qint64 version = -1;
    qint64 changes = -1;
    const QJsonObject answer = getChatMessagePage(db, name, query.plan, &version, &changes);
    if (answer.value(QStringLiteral("Code")).toInt(-1) != 0)
        return false;
    page->plan = answer.value(QStringLiteral("Data")).toObject();
    const QJsonArray rows = page->plan.value(QStringLiteral("Rows")).toArray();
    const QString beginDay = page->plan.value(QStringLiteral("BeginDay")).toString();
    const int beginReadCount = page->plan.value(QStringLiteral("BeginReadCount")).toInt(0);
    const QString endDay = page->plan.value(QStringLiteral("EndDay")).toString();
    const int endReadCount = page->plan.value(QStringLiteral("EndReadCount")).toInt(0);
    page->read.fill(false, rows.size());
    page->days.resize(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        if (row.value(QStringLiteral("CacheState")).toInt() == 0)
            continue;
        const QString day = row.value(QStringLiteral("SendDay")).toString();
        int offset = 0;
        int count = 0;
        if (!vdbPageSlice(beginDay, beginReadCount, endDay, endReadCount, day,
                          row.value(QStringLiteral("MessageCount")).toInt(), &offset, &count))
            continue;
        const QString room = row.value(QStringLiteral("ChatRoomId")).toString();
        const bool cache = row.value(QStringLiteral("CacheSource")).toInt() == 1;
        page->read[i] = true;
        readDay(db, name, query.dayReads[cache ? 0 : 1],
                room.isNull() ? QString(QLatin1String("")) : room,
                day.isNull() ? QString(QLatin1String("")) : day, offset, count, version, changes,
                query.cells, &page->days[i]);
    }
    return !page->plan.isEmpty();
}

// ---- chat pages over the day index

namespace {
struct WalkResult
{
    int last = -1;
    qint64 sum = 0;
    bool filled = false;
    QVector<int> visited;
    qint64 overshoot(int pageCount) const { return filled ? sum - pageCount : 0; }
};

// Visits rows from `start` in direction `step` until the counted messages
// reach the page size; the start row may count a part of its messages.
template <typename Rows>
WalkResult walk(const Rows& rows, int start, int step, bool partialStart, qint64 startCount,
                int pageCount)
{
    WalkResult w;
    for (int i = start; i >= 0 && i < rows.size(); i += step) {
        w.sum += (i == start && partialStart) ? startCount : rows.at(i).messageCount;
        w.visited.append(i);
        w.last = i;
        if (w.sum >= pageCount) {
            w.filled = true;
            break;
        }
    }
    return w;
}

template <typename Rows>
QJsonArray pageRows(const Rows& rows, const QVector<int>& visited, bool reversed)
{
    QJsonArray array;
    if (reversed) {
        for (int k = visited.size() - 1; k >= 0; --k)
            array.append(rows.json(visited.at(k)));
    } else {
        for (int i : visited)
            array.append(rows.json(i));
    }
    return array;
}

QJsonObject page(const QJsonArray& rows, bool hasPrev, bool hasNext, const QString& beginDay,
                 int beginIndex, qint64 beginReadCount, const QString& endDay, int endIndex,
                 qint64 endReadCount)
{
    const QJsonObject data{{QStringLiteral("Rows"), rows},
                           {QStringLiteral("HasPrev"), hasPrev},
                           {QStringLiteral("HasNext"), hasNext},
                           {QStringLiteral("BeginDay"), beginDay},
                           {QStringLiteral("BeginDayIndex"), beginIndex},
                           {QStringLiteral("BeginReadCount"), double(beginReadCount)},
                           {QStringLiteral("EndDay"), endDay},
                           {QStringLiteral("EndDayIndex"), endIndex},
                           {QStringLiteral("EndReadCount"), double(endReadCount)}};
    return QJsonObject{{QStringLiteral("Code"), 0}, {QStringLiteral("Data"), data}};
}

const QString kEmpty = QLatin1String("");
}  // namespace

QJsonObject VDBAccess::getChatMessagePage(QSqlDatabase& db, const QString& name,
                                          const QJsonObject& params, qint64* version,
                                          qint64* changesOut)
{
    if (version)
        *version = -1;
    if (changesOut)
        *changesOut = -1;
    if (params.isEmpty())
        return QJsonObject();
    QString peerId = params.value(QStringLiteral("PeerId")).toString();
    if (peerId.isNull())
        peerId = kEmpty;

    // Every read sees one state of the file.
    const Snapshot snapshot(this, name, db);

    static const QString countSql =
        QStringLiteral("select count(*) from tb_ChatMessageIndex where PeerId = ?");
    static const QString ascendingSql =
        QStringLiteral("select rowid, SendDay, MessageCount from tb_ChatMessageIndex where "
                       "PeerId = ? order by SendDay asc, rowid asc limit ? offset ?");
    static const QString descendingSql =
        QStringLiteral("select rowid, SendDay, MessageCount from tb_ChatMessageIndex where "
                       "PeerId = ? order by SendDay desc, rowid desc limit ? offset ?");
    static const QString rowSql =
        QStringLiteral("select * from tb_ChatMessageIndex where rowid = ?");
    QSqlError error;
    IndexRows rows;
    rows.peerId = peerId;
    qint64 dataVersion = -1;
    qint64 changes = -1;
    // The first read of the snapshot: what the peer's days were read in still
    // holds while the file's state is the same.
    fileState(name, db, &dataVersion, &changes);
    if (version)
        *version = dataVersion;
    if (changesOut)
        *changesOut = changes;
    QHash<QString, QSharedPointer<PeerDays>>& peers =
        m_threadConnections[vdbThreadSerial()][name].peerDays;
    rows.known = peers.value(peerId);
    if (!rows.known || dataVersion < 0 || rows.known->dataVersion != dataVersion ||
        rows.known->changes != changes) {
        peers.remove(peerId);
        const QSharedPointer<Prepared> count = prepared(name, db, countSql, &error);
        if (!count)
            return QJsonObject();
        const ResetAfter reset{count->st};
        const bool counted =
            bindValue(count->st, 1, peerId) == SQLITE_OK && sqlite3_step(count->st) == SQLITE_ROW;
        rows.known.reset(new PeerDays);
        rows.known->count = counted ? intOf(count->st, 0) : 0;
        if (!counted)
            return QJsonObject();
        if (dataVersion >= 0) {
            rows.known->dataVersion = dataVersion;
            rows.known->changes = changes;
            // A few peers are kept; the history window shows one at a time.
            if (peers.size() >= 8)
                peers.clear();
            peers.insert(peerId, rows.known);
        }
    }
    rows.ascending = prepared(name, db, ascendingSql, &error);
    rows.descending = prepared(name, db, descendingSql, &error);
    rows.byRowId = prepared(name, db, rowSql, &error);
    if (!rows.ascending || !rows.descending || !rows.byRowId || rows.size() == 0)
        return QJsonObject();

    const QJsonObject answer = pageOfMode(rows, params);
    // A block that could not be read leaves no page to trust.
    if (rows.failed) {
        peers.remove(peerId);
        return QJsonObject();
    }
    return answer;
}

QJsonObject VDBAccess::pageOfMode(const IndexRows& rows, const QJsonObject& params)
{
    switch (params.value(QStringLiteral("QueryMode")).toInt()) {
        case 1:
            return doGetLastPage(rows, params);
        case 2:
            return doGetFirstPage(rows, params);
        case 3:
            return doGetDatePage(rows, params);
        case 4:
            return doGetPrevPage(rows, params);
        case 5:
            return doGetNextPage(rows, params);
        default:
            return QJsonObject();
    }
}

QJsonObject VDBAccess::doGetLastPage(const IndexRows& rows, const QJsonObject& params)
{
    const int pageCount = params.value(QStringLiteral("PageCount")).toInt();
    const int n = rows.size();
    const WalkResult w = walk(rows, n - 1, -1, false, 0, pageCount);
    const qint64 overshoot = w.overshoot(pageCount);
    const bool hasPrev = overshoot > 0 || (w.filled && w.last != 0);
    return page(pageRows(rows, w.visited, true), hasPrev, false, rows.at(w.last).sendDay,
                w.last, overshoot, kEmpty, -1, 0);
}

QJsonObject VDBAccess::doGetFirstPage(const IndexRows& rows, const QJsonObject& params)
{
    const int pageCount = params.value(QStringLiteral("PageCount")).toInt();
    const int n = rows.size();
    const WalkResult w = walk(rows, 0, 1, false, 0, pageCount);
    const qint64 overshoot = w.overshoot(pageCount);
    const bool hasNext = overshoot > 0 || (w.filled && w.last != n - 1);
    return page(pageRows(rows, w.visited, false), false, hasNext, kEmpty, -1, 0,
                rows.at(w.last).sendDay, w.last,
                rows.at(w.last).messageCount - overshoot);
}

QJsonObject VDBAccess::doGetDatePage(const IndexRows& rows, const QJsonObject& params)
{
    const QString day = params.value(QStringLiteral("SendDay")).toString();
    const int located = locateQueryDay(rows, params);
    if (located < 0)
        return doGetLastPage(rows, params);
    const int pageCount = params.value(QStringLiteral("PageCount")).toInt();
    const int n = rows.size();
    const WalkResult w = walk(rows, located, 1, false, 0, pageCount);
    const qint64 overshoot = w.overshoot(pageCount);
    const bool hasNext = overshoot > 0 || (w.filled && w.last != n - 1);
    return page(pageRows(rows, w.visited, false), located > 0, hasNext, day, located, 0,
                rows.at(w.last).sendDay, w.last,
                rows.at(w.last).messageCount - overshoot);
}

QJsonObject VDBAccess::doGetPrevPage(const IndexRows& rows, const QJsonObject& params)
{
    const QString day = params.value(QStringLiteral("SendDay")).toString();
    const int located = locateQueryDay(rows, params);
    if (located < 0)
        return doGetLastPage(rows, params);
    const int pageCount = params.value(QStringLiteral("PageCount")).toInt();
    const int readCount = params.value(QStringLiteral("ReadCount")).toInt();
    const int n = rows.size();
    const int dayCount = rows.at(located).messageCount;
    const WalkResult w = walk(rows, located, -1, true, qMin(dayCount, readCount), pageCount);
    const qint64 beginReadCount = w.overshoot(pageCount);
    const bool hasPrev = beginReadCount > 0 || (w.filled && w.last != 0);
    // Newer messages follow the page when its end day goes on or later days exist.
    const bool hasNext = readCount < dayCount || located < n - 1;
    return page(pageRows(rows, w.visited, true), hasPrev, hasNext, rows.at(w.last).sendDay,
                w.last, beginReadCount, day, located, readCount);
}

QJsonObject VDBAccess::doGetNextPage(const IndexRows& rows, const QJsonObject& params)
{
    const QString day = params.value(QStringLiteral("SendDay")).toString();
    const int located = locateQueryDay(rows, params);
    if (located < 0)
        return doGetLastPage(rows, params);
    const int pageCount = params.value(QStringLiteral("PageCount")).toInt();
    const int readCount = params.value(QStringLiteral("ReadCount")).toInt();
    const int n = rows.size();
    const qint64 dayCount = rows.at(located).messageCount;
    const WalkResult w = walk(rows, located, 1, true, dayCount - readCount, pageCount);
    const qint64 overshoot = w.overshoot(pageCount);
    // Older messages precede the page when it starts inside its day or later than the first.
    const bool hasPrev = readCount > 0 || located > 0;
    const bool hasNext = overshoot > 0 || (w.filled && w.last != n - 1);
    return page(pageRows(rows, w.visited, true), hasPrev, hasNext, day, located, readCount,
                rows.at(w.last).sendDay, w.last,
                rows.at(w.last).messageCount - overshoot);
}

// The row of the query's SendDay (SendDayIndex is where the search starts); -1
// when it names no row, and the caller answers the last page instead.
int VDBAccess::locateQueryDay(const IndexRows& rows, const QJsonObject& params)
{
    int located = -1;
    const bool found = doLocateDay(rows, params.value(QStringLiteral("SendDay")).toString(),
                                   params.value(QStringLiteral("SendDayIndex")).toInt(-1), &located);
    return found ? located : -1;
}

bool VDBAccess::doLocateDay(const IndexRows& rows, const QString& day, int hint, int* position)
{
    if (day.isEmpty())
        return false;
    if (hint < 0 || hint >= rows.size())
        return doSeekByField(rows, QStringLiteral("SendDay"), day, position);
    int i = hint;
    int direction = 0;
    for (;;) {
        const int order = QString::compare(day, rows.at(i).sendDay);
        if (order == 0) {
            *position = i;
            return true;
        }
        const int wanted = order < 0 ? -1 : 1;
        if (direction == 0)
            direction = wanted;
        else if (wanted != direction)
            return false;
        i += direction;
        if (i < 0 || i >= rows.size())
            return false;
    }
}

// The rows are in SendDay order: a binary search finds the day's row.
bool VDBAccess::doSeekByField(const IndexRows& rows, const QString& field, const QVariant& value,
                              int* position)
{
    if (field != QLatin1String("SendDay"))
        return false;
    const QString day = value.toString();
    int low = 0;
    int high = rows.size() - 1;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const int order = QString::compare(day, rows.at(mid).sendDay);
        if (order == 0) {
            *position = mid;
            return true;
        }
        if (order < 0)
            high = mid - 1;
        else
            low = mid + 1;
    }
    return false;
}
