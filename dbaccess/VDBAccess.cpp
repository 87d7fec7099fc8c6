#include "VDBAccess.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSharedPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QUuid>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "VDBThread.h"
#include "VDBUpgrade.h"

namespace {
const QString kCommonName = QStringLiteral("database_common");
const QString kDataset = QStringLiteral("VDataset");
const QString kDBInfo = QStringLiteral("VDBInfo");
const QString kRecordState = QStringLiteral("RecordState");
const QString kDatePrefix = QStringLiteral("@Date@");
const QString kBlobPrefix = QStringLiteral("@Blob@");

QJsonObject sqlFailure(const QSqlError& error, const QJsonValue& data)
{
    // A failure is never answered with Code 0, whatever the driver says.
    const int code = error.type() == QSqlError::NoError ? int(QSqlError::UnknownError)
                                                        : int(error.type());
    return QJsonObject{{QStringLiteral("Code"), code},
                       {QStringLiteral("Data"), data},
                       {QStringLiteral("Error"), error.text()}};
}

QJsonObject success()
{
    return QJsonObject{{QStringLiteral("Code"), 0}, {QStringLiteral("Data"), 0}};
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A whole decimal number with an optional sign, nothing else.
bool parseMilliseconds(const QStringRef& text, qint64* ms)
{
    int i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    if (i == text.size())
        return false;
    for (int k = i; k < text.size(); ++k) {
        if (text.at(k) < QLatin1Char('0') || text.at(k) > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    *ms = text.toLongLong(&ok, 10);
    return ok;
}

// Default table names are built from outside input: only plain identifiers pass.
bool isPlainIdentifier(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool ok =
            (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

QString defaultTableName(const QString& entityName)
{
    return QStringLiteral("tb_") + entityName.mid(1);
}

// ---- the connection's SQLite handle, read as the Qt driver reads it

sqlite3* handleOf(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QSqlError sqliteError(sqlite3* handle, const QString& what, QSqlError::ErrorType type)
{
    const QString message = QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(handle)));
    return QSqlError(what, message, type, QString::number(sqlite3_errcode(handle)));
}

QString text16(sqlite3_stmt* st, int column)
{
    const void* text = sqlite3_column_text16(st, column);
    return QString(static_cast<const QChar*>(text),
                   sqlite3_column_bytes16(st, column) / int(sizeof(QChar)));
}

bool isAscii(const unsigned char* p, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, sizeof word);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i) {
        if (p[i] & 0x80)
            return false;
    }
    return true;
}

// Decodes well-formed UTF-8 holding no noncharacter, which SQLite's own
// UTF-16 form reads alike; false for any other text.
bool plainUtf8(const unsigned char* p, int n, QString* out)
{
    QString text(n, Qt::Uninitialized);
    ushort* d = reinterpret_cast<ushort*>(text.data());
    int i = 0;
    int k = 0;
    const auto follows = [p, n](int at, int count) {
        for (int j = at; j < at + count; ++j) {
            if (j >= n || (p[j] & 0xC0) != 0x80)
                return false;
        }
        return true;
    };
    while (i < n) {
        quint64 word;
        while (i + 8 <= n &&
               (std::memcpy(&word, p + i, sizeof word), (word & 0x8080808080808080ULL) == 0)) {
            for (int j = 0; j < 8; ++j)
                d[k++] = p[i++];
        }
        if (i == n)
            break;
        const uint c = p[i];
        if (c < 0x80) {
            d[k++] = ushort(c);
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF && follows(i + 1, 1)) {
            d[k++] = ushort(((c & 0x1F) << 6) | (p[i + 1] & 0x3F));
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF && follows(i + 1, 2)) {
            const uint u = ((c & 0x0F) << 12) | ((p[i + 1] & 0x3Fu) << 6) | (p[i + 2] & 0x3Fu);
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF) || (u >= 0xFDD0 && u <= 0xFDEF) ||
                (u & 0xFFFE) == 0xFFFE)
                return false;
            d[k++] = ushort(u);
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4 && follows(i + 1, 3)) {
            const uint u = ((c & 0x07) << 18) | ((p[i + 1] & 0x3Fu) << 12) |
                           ((p[i + 2] & 0x3Fu) << 6) | (p[i + 3] & 0x3Fu);
            if (u < 0x10000 || u > 0x10FFFF || (u & 0xFFFE) == 0xFFFE)
                return false;
            d[k++] = QChar::highSurrogate(u);
            d[k++] = QChar::lowSurrogate(u);
            i += 4;
        } else {
            return false;
        }
    }
    text.resize(k);
    *out = text;
    return true;
}

// A text value as the driver reads it through SQLite's UTF-16 form, decoded
// here where that reads alike.
QString textOf(sqlite3_stmt* st, int column)
{
    const unsigned char* p = sqlite3_column_text(st, column);
    const int n = sqlite3_column_bytes(st, column);
    if (p && isAscii(p, n))
        return QString::fromLatin1(reinterpret_cast<const char*>(p), n);
    QString text;
    if (p && plainUtf8(p, n, &text))
        return text;
    return text16(st, column);
}

// The value the Qt driver gives a column of the current row.
QVariant driverValue(sqlite3_stmt* st, int column)
{
    switch (sqlite3_column_type(st, column)) {
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(st, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st, column);
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, column)),
                              sqlite3_column_bytes(st, column));
        case SQLITE_NULL:
            return QVariant(QVariant::String);
        default:
            return textOf(st, column);
    }
}

// QVariant::toString() and toInt() of driverValue, without the variant where
// the value is plain.
QString stringOf(sqlite3_stmt* st, int column)
{
    switch (sqlite3_column_type(st, column)) {
        case SQLITE_TEXT:
            return textOf(st, column);
        case SQLITE_NULL:
            return QString();
        default:
            return driverValue(st, column).toString();
    }
}

int intOf(sqlite3_stmt* st, int column)
{
    if (sqlite3_column_type(st, column) == SQLITE_INTEGER) {
        const qint64 v = sqlite3_column_int64(st, column);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return int(v);
    }
    return driverValue(st, column).toInt();
}

// Binds a parameter as the Qt driver does.
int bindValue(sqlite3_stmt* st, int index, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(st, index);
    const auto text = [st, index](const QString& s) {
        return sqlite3_bind_text16(st, index, s.utf16(), s.size() * int(sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    };
    switch (value.userType()) {
        case QMetaType::QString: {
            // The parameters outlive the read, and the bindings are cleared after it.
            const QString* s = static_cast<const QString*>(value.constData());
            return sqlite3_bind_text16(st, index, s->utf16(), s->size() * int(sizeof(QChar)),
                                       SQLITE_STATIC);
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            return sqlite3_bind_int(st, index, value.toInt());
        case QMetaType::Double:
            return sqlite3_bind_double(st, index, value.toDouble());
        case QMetaType::UInt:
        case QMetaType::LongLong:
            return sqlite3_bind_int64(st, index, value.toLongLong());
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return sqlite3_bind_blob(st, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        }
        case QMetaType::QDateTime:
            return text(value.toDateTime().toString(Qt::ISODateWithMs));
        case QMetaType::QTime:
            return text(value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
        default:
            return text(value.toString());
    }
}

// The type the driver gives a column by its declared type.
int declaredType(const QString& declared)
{
    const QString type = declared.toLower();
    if (type == QLatin1String("integer") || type == QLatin1String("int"))
        return QVariant::Int;
    if (type == QLatin1String("double") || type == QLatin1String("float") ||
        type == QLatin1String("real") || type.startsWith(QLatin1String("numeric")))
        return QVariant::Double;
    if (type == QLatin1String("blob"))
        return QVariant::ByteArray;
    if (type == QLatin1String("boolean") || type == QLatin1String("bool"))
        return QVariant::Bool;
    return QVariant::String;
}

// The type the driver gives an undeclared column by the first row's value.
int storedType(int storage)
{
    switch (storage) {
        case SQLITE_INTEGER:
            return QVariant::Int;
        case SQLITE_FLOAT:
            return QVariant::Double;
        case SQLITE_BLOB:
            return QVariant::ByteArray;
        case SQLITE_TEXT:
            return QVariant::String;
        default:
            return QVariant::Invalid;
    }
}

// Resets a statement and drops its parameters when a read ends, which also
// ends the read's lock of the file outside a snapshot.
struct ResetAfter
{
    sqlite3_stmt* st;
    ~ResetAfter()
    {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};
}  // namespace

// A statement prepared on a connection's handle and the columns it reads.
struct VDBAccess::Prepared
{
    sqlite3_stmt* st = nullptr;
    QStringList names;
    // The driver's type of each column by its declaration; Invalid where the
    // column has none and the first row's value decides.
    QVector<int> declared;
    Prepared() = default;
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    ~Prepared() { sqlite3_finalize(st); }
};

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

// A row's place in a day's order: its time as stored, and its rowid.
struct VDBAccess::RowKey
{
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes;
    qint64 rowId = 0;

    void take(sqlite3_stmt* st, int timeColumn, int rowIdColumn)
    {
        type = sqlite3_column_type(st, timeColumn);
        if (type == SQLITE_INTEGER) {
            integer = sqlite3_column_int64(st, timeColumn);
        } else if (type == SQLITE_FLOAT) {
            real = sqlite3_column_double(st, timeColumn);
        } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            const void* p = type == SQLITE_TEXT
                                ? static_cast<const void*>(sqlite3_column_text(st, timeColumn))
                                : sqlite3_column_blob(st, timeColumn);
            bytes.resize(sqlite3_column_bytes(st, timeColumn));
            if (p && !bytes.isEmpty())
                std::memcpy(bytes.data(), p, size_t(bytes.size()));
        }
        rowId = sqlite3_column_int64(st, rowIdColumn);
    }

    // Binds the time as it was stored.
    int bind(sqlite3_stmt* st, int index) const
    {
        switch (type) {
            case SQLITE_INTEGER:
                return sqlite3_bind_int64(st, index, integer);
            case SQLITE_FLOAT:
                return sqlite3_bind_double(st, index, real);
            case SQLITE_TEXT:
                return sqlite3_bind_text(st, index, bytes.constData(), bytes.size(),
                                         SQLITE_TRANSIENT);
            case SQLITE_BLOB:
                return sqlite3_bind_blob(st, index, bytes.constData(), bytes.size(),
                                         SQLITE_TRANSIENT);
            default:
                return sqlite3_bind_null(st, index);
        }
    }
};

// Where the last read of a day slice ended while the file stayed as it was:
// the read of the rows after it starts from the last row's key, not by
// stepping over the rows before it.
struct VDBAccess::DayAnchor
{
    qint64 version = -1;
    qint64 changes = -1;
    int next = 0;  // the offset of the row after the last one read
    RowKey last;
};

struct VDBAccess::Statement
{
    explicit Statement(const QSqlDatabase& db) : query(db) {}
    QSqlQuery query;
    QString sql;
    bool prepared = false;
    const QHash<QString, int>* kinds = nullptr;  // value kind of each field
    QString undecodable;                          // the first field that failed

    // Consecutive rows of one shape reuse the prepared statement.
    void prepare(const QString& text)
    {
        if (prepared && text == sql)
            return;
        sql = text;
        prepared = query.prepare(text);
    }

    // Binds ":field" of each field to the row's value.
    void bindFields(const QStringList& fields, const QJsonObject& row)
    {
        for (const QString& field : fields) {
            bool ok = true;
            const int kind = kinds ? kinds->value(field, PlainValue) : PlainValue;
            query.bindValue(QLatin1Char(':') + field,
                            jsonValuToQVariant(row.value(field), kind, &ok));
            if (!ok && undecodable.isEmpty())
                undecodable = field;
        }
    }
};

struct VDBAccess::ColumnCodec
{
    enum Kind
    {
        Integer,
        Floating,
        DateText,
        Text,
        DateValue,
        Skip
    };
    QString name;
    Kind kind = Skip;

    // The column of the current row as cellValue gives the driver's value.
    QVariant read(sqlite3_stmt* st, int column, LocalDays& days) const;

    int rowsKind() const
    {
        switch (kind) {
            case Integer:
                return VDBRows::Integer;
            case Floating:
                return VDBRows::Floating;
            case DateText:
            case DateValue:
                return VDBRows::Date;
            default:
                return VDBRows::Text;
        }
    }
};

// Date texts of one read turned into milliseconds since the epoch, as
// QDateTime::fromString(text, Qt::ISODate) reads them (0 when that gives no
// date). The plain forms "yyyy-MM-dd", "yyyy-MM-ddThh:mm:ss" and
// "yyyy-MM-ddThh:mm:ss.zzz" (or with a blank for the T) are read here with
// the local UTC offset of their day; a day whose clock changes, and any other
// text, goes through QDateTime.
struct VDBAccess::LocalDays
{
    qint64 day = std::numeric_limits<qint64>::min();
    qint64 offset = 0;  // local minus UTC, in ms
    bool steady = false;

    static ushort unit(QChar c) { return c.unicode(); }
    static ushort unit(unsigned char c) { return c; }

    template <typename Char>
    static int digits(const Char* p, int n, bool* ok)
    {
        int v = 0;
        for (int i = 0; i < n; ++i) {
            const ushort c = unit(p[i]);
            if (c < '0' || c > '9')
                *ok = false;
            v = v * 10 + (c - '0');
        }
        return v;
    }

    // Whether the day keeps one UTC offset from its first to its last millisecond.
    bool steadyDay(const QDate& date)
    {
        const qint64 jd = date.toJulianDay();
        if (jd != day) {
            day = jd;
            const Known known = knownDay(date);
            steady = known.steady;
            offset = known.offset;
        }
        return steady;
    }

    struct Known
    {
        qint64 offset = 0;
        bool steady = false;
    };

    // Days asked lately, kept a second and while TZ stays (every read holds
    // the library lock): a changed zone shows within that second.
    static Known knownDay(const QDate& date)
    {
        static QHash<qint64, Known> known;
        static qint64 since = 0;
        static QByteArray zone;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const char* tz = std::getenv("TZ");
        const QByteArray currentZone = tz ? QByteArray(tz) : QByteArray("\1");
        if (now - since > 1000 || now < since || currentZone != zone) {
            known.clear();
            since = now;
            zone = currentZone;
        }
        const qint64 jd = date.toJulianDay();
        const auto found = known.constFind(jd);
        if (found != known.constEnd())
            return *found;
        const QTime midnight(0, 0);
        const QTime end(23, 59, 59, 999);
        const qint64 first = QDateTime(date, midnight).toMSecsSinceEpoch();
        const qint64 last = QDateTime(date, end).toMSecsSinceEpoch();
        // Both ends exist (a skipped midnight reads back as another time)
        // and no change lies between them.
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(first);
        Known k;
        k.steady = last - first == 86399999 && start.date() == date && start.time() == midnight &&
                   QDateTime::fromMSecsSinceEpoch(last).time() == end;
        k.offset = (jd - kEpochDay) * 86400000 - first;
        if (known.size() >= 1024)
            known.clear();
        known.insert(jd, k);
        return k;
    }

    // A text of a plain form on a day of one offset; false for any other.
    template <typename Char>
    bool plain(const Char* p, int n, qint64* result)
    {
        if (n != 10 && n != 19 && n != 23)
            return false;
        const auto is = [p](int i, char c) { return unit(p[i]) == ushort(c); };
        bool ok = is(4, '-') && is(7, '-');
        const int year = digits(p, 4, &ok);
        const int month = digits(p + 5, 2, &ok);
        const int dayOfMonth = digits(p + 8, 2, &ok);
        qint64 ms = 0;
        if (n > 10) {
            ok = ok && (is(10, 'T') || is(10, ' ')) && is(13, ':') && is(16, ':') &&
                 (n == 19 || is(19, '.'));
            const int hour = digits(p + 11, 2, &ok);
            const int minute = digits(p + 14, 2, &ok);
            const int second = digits(p + 17, 2, &ok);
            const int milli = n == 23 ? digits(p + 20, 3, &ok) : 0;
            ok = ok && hour < 24 && minute < 60 && second < 60;
            ms = ((hour * 60 + minute) * 60 + second) * 1000 + milli;
        }
        // Outside these years QDateTime stands in other years' rules.
        const QDate date =
            ok && year >= 1971 && year <= 2037 ? QDate(year, month, dayOfMonth) : QDate();
        if (!date.isValid() || !steadyDay(date))
            return false;
        *result = (date.toJulianDay() - kEpochDay) * 86400000 + ms - offset;
        return true;
    }

    qint64 msecs(const QString& text)
    {
        qint64 ms = 0;
        if (plain(text.constData(), text.size(), &ms))
            return ms;
        const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
        return time.isValid() ? time.toMSecsSinceEpoch() : 0;
    }

    static const qint64 kEpochDay = 2440588;  // 1970-01-01
};

QVariant VDBAccess::ColumnCodec::read(sqlite3_stmt* st, int column, LocalDays& days) const
{
    const int storage = sqlite3_column_type(st, column);
    switch (kind) {
        case Integer:
            if (storage == SQLITE_INTEGER)
                return intOf(st, column);
            break;
        case Floating:
            if (storage == SQLITE_FLOAT)
                return sqlite3_column_double(st, column);
            break;
        case DateText:
            if (storage == SQLITE_TEXT) {
                qint64 ms = 0;
                if (days.plain(sqlite3_column_text(st, column), sqlite3_column_bytes(st, column),
                               &ms))
                    return ms;
                return days.msecs(text16(st, column));
            }
            break;
        case Text:
            if (storage == SQLITE_TEXT)
                return textOf(st, column);
            break;
        default:
            break;
    }
    return cellValue(*this, driverValue(st, column), days);
}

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

VDBAccess::VDBAccess() = default;
VDBAccess::VDBAccess(const VDBAccess& other) = default;
VDBAccess& VDBAccess::operator=(const VDBAccess& other) = default;

VDBAccess::~VDBAccess()
{
    closeAll();
}

QString VDBAccess::normalName(const QString& name)
{
    return name.isEmpty() ? kCommonName : name;
}

void VDBAccess::init(const QString& name, const QString& configFile, const QString& upgradeFolder)
{
    m_upgradeFolder = upgradeFolder;
    loadJsonFile(normalName(name), configFile);
}

QSqlDatabase VDBAccess::getDatabase(const QString& rawName, bool openIt)
{
    const QString name = normalName(rawName);
    if (!m_connectionNames.contains(name))
        return QSqlDatabase();

    const quint64 serial = vdbThreadSerial();
    QHash<QString, ThreadConnection>& connections = m_threadConnections[serial];
    const quint64 generation = m_generations.value(name);
    const auto file = m_databaseFiles.constFind(name);
    auto it = connections.find(name);
    if (it != connections.end()) {
        QSqlDatabase db = QSqlDatabase::database(it->registryName, false);
        if (it->generation != generation) {
            // Another thread connected or closed the name since this one used it.
            it->forget();
            db.close();
            if (file != m_databaseFiles.constEnd())
                db.setDatabaseName(*file);
            it->generation = generation;
        }
        if (openIt && !db.isOpen())
            db.open();
        return db;
    }

    const QString registryName = name + QLatin1Char('@') + QString::number(serial);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), registryName);
    // Qt's SQL module closes every connection from a routine of the application
    // object's end, added with its first connection; a close with statements
    // still prepared fails and the connection is lost. Routines added later run
    // first.
    static const bool cleanupFirst = atApplicationEnd && (qAddPostRoutine(atApplicationEnd), true);
    Q_UNUSED(cleanupFirst);
    connections.insert(name, ThreadConnection{registryName, generation});
    if (file != m_databaseFiles.constEnd()) {
        // The name is connected on another thread: this thread joins that file.
        db.setDatabaseName(*file);
        if (openIt)
            db.open();
    }
    return db;
}

QSqlDatabase VDBAccess::open(const QString& name)
{
    QSqlDatabase db = getDatabase(name, true);
    if (!db.isValid() || !db.isOpen())
        qDebug().noquote() << "数据库连接打开失败：" << normalName(name);
    return db;
}

bool VDBAccess::connect(const QString& rawName, const QString& path)
{
    const QString name = normalName(rawName);
    QSqlDatabase db = getDatabase(name, false);
    if (!db.isValid()) {
        qDebug().noquote() << "数据库连接获取失败：" << name << path;
        return false;
    }
    m_databaseFiles.insert(name, path);
    const quint64 generation = ++m_generations[name];
    ThreadConnection& connection = m_threadConnections[vdbThreadSerial()][name];
    connection.generation = generation;
    connection.forget();

    db.setDatabaseName(path);
    if (!db.open()) {
        qDebug().noquote() << "连接数据库失败：" << name << path;
        return false;
    }
    if (!createTable(db, name)) {
        qDebug().noquote() << "创建数据库失败：" << name << path;
        return false;
    }
    return true;
}

void VDBAccess::disConnect(const QString& name)
{
    close(name);
}

void VDBAccess::close(const QString& rawName)
{
    const QString name = normalName(rawName);
    m_keyFields.remove(name);
    m_tableNames.remove(name);
    m_fieldLists.remove(name);
    m_valueKinds.remove(name);
    if (!m_connectionNames.contains(name))
        return;
    const quint64 generation = ++m_generations[name];
    auto& connections = m_threadConnections[vdbThreadSerial()];
    auto it = connections.find(name);
    if (it == connections.end())
        return;
    it->generation = generation;
    it->forget();
    QSqlDatabase db = QSqlDatabase::database(it->registryName, false);
    if (db.isValid() && db.isOpen())
        db.close();
}

void VDBAccess::closeAll()
{
    for (auto& connections : m_threadConnections) {
        for (ThreadConnection& c : connections) {
            c.forget();
            QSqlDatabase::removeDatabase(c.registryName);
        }
    }
    m_threadConnections.clear();
    m_connectionNames.clear();
    m_entityConfigs.clear();
    m_keyFields.clear();
    m_tableNames.clear();
    m_fieldLists.clear();
    m_valueKinds.clear();
    m_databaseFiles.clear();
    m_generations.clear();
}

void (*VDBAccess::atApplicationEnd)() = nullptr;

void VDBAccess::forgetStatements()
{
    for (auto& connections : m_threadConnections) {
        for (ThreadConnection& c : connections)
            c.forget();
    }
}

void VDBAccess::releaseThread(quint64 threadSerial)
{
    QHash<QString, ThreadConnection> connections = m_threadConnections.take(threadSerial);
    for (ThreadConnection& c : connections) {
        c.forget();
        QSqlDatabase::removeDatabase(c.registryName);
    }
}

// ---- entity configuration and tables

void VDBAccess::loadJsonFile(const QString& name, const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.exists()) {
        qDebug().noquote() << "VDBAccess::loadJsonFile"
                           << "配置文件不存在：" << path;
        return;
    }
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    text.remove(QLatin1Char('\n'));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    const QJsonObject config = doc.isObject() ? doc.object() : QJsonObject();

    m_entityConfigs.insert(name, config);
    if (!m_connectionNames.contains(name))
        m_connectionNames.append(name);
    if (config.isEmpty())
        qDebug().noquote() << "VDBAccess::loadJsonFile"
                           << "配置文件内容为空：" << path;
}

bool VDBAccess::createTable(QSqlDatabase& db, const QString& name)
{
    if (!db.isOpen()) {
        qDebug().noquote() << "database not open";
        return false;
    }
    const QJsonObject config = m_entityConfigs.value(name);
    if (config.isEmpty()) {
        qDebug().noquote() << "no data in the configuration file";
        return false;
    }
    if (!m_tableNames.value(name).isEmpty()) {
        qDebug().noquote() << "数据库表结构已经初始化：" << name << m_tableNames.value(name);
        return true;
    }

    bool isNew = true;
    {
        QSqlQuery count(db);
        if (count.exec(QStringLiteral("select count(*) from sqlite_master where type = 'table'")) &&
            count.next())
            isNew = count.value(0).toInt() == 0;
    }

    int version = 0;
    QList<VUpgradeConfig> upgrades;
    QMap<QString, QString> keyFields;
    QMap<QString, QString> tableNames;
    QMap<QString, QStringList> fieldLists;
    QMap<QString, QHash<QString, int>> kinds;

    for (auto it = config.constBegin(); it != config.constEnd(); ++it) {
        if (!it.value().isObject())
            continue;
        const QString entity = it.key();
        const QJsonObject def = it.value().toObject();
        QString tableName = def.value(QStringLiteral("TableName")).toString();
        if (tableName.isEmpty())
            tableName = defaultTableName(entity);
        const QString keyField = def.value(QStringLiteral("KeyField")).toString();

        if (entity == kDBInfo && def.contains(QStringLiteral("Version"))) {
            version = def.value(QStringLiteral("Version")).toInt();
            const QJsonArray history = def.value(QStringLiteral("UpgradeHistory")).toArray();
            for (const QJsonValue& v : history) {
                if (!v.isObject())
                    continue;
                const QJsonObject step = v.toObject();
                VUpgradeConfig upgrade;
                upgrade.From = step.value(QStringLiteral("From")).toInt();
                upgrade.To = step.value(QStringLiteral("To")).toInt();
                upgrade.UpgradeMode = step.value(QStringLiteral("UpgradeMode")).toInt();
                const QString script = step.value(QStringLiteral("Script")).toString();
                if (!script.isEmpty())
                    upgrade.Script = m_upgradeFolder + script;
                upgrades.append(upgrade);
            }
        }
        keyFields.insert(entity, keyField);
        tableNames.insert(entity, tableName);

        QString sql = QStringLiteral("create table if not exists ") + tableName + QLatin1Char('(');
        QStringList fields;
        const QJsonArray columns = def.value(QStringLiteral("Rows")).toArray();
        for (const QJsonValue& v : columns) {
            if (!v.isObject())
                continue;
            const QJsonObject column = v.toObject();
            const QString field = column.value(QStringLiteral("FieldName")).toString();
            sql += field + QLatin1Char(' ') + column.value(QStringLiteral("DataType")).toString();
            sql += field == keyField ? QStringLiteral(" PRIMARY KEY ,") : QStringLiteral(",");
            fields.append(field);
            kinds[entity].insert(
                field, valueKindOf(column.value(QStringLiteral("DataType")).toString()));
        }
        sql = trimEnd(sql, QStringLiteral(","));
        if (!columns.isEmpty())
            fieldLists.insert(entity, fields);
        sql += QLatin1Char(')');

        QSqlQuery create(db);
        if (!create.exec(sql)) {
            qDebug().noquote() << "execute " << sql << " has error, error info："
                               << create.lastError().text();
            return false;
        }
    }

    m_keyFields.insert(name, keyFields);
    m_tableNames.insert(name, tableNames);
    m_fieldLists.insert(name, fieldLists);
    m_valueKinds.insert(name, kinds);

    if (!updateDBInfo(db, name, isNew, version, upgrades)) {
        qDebug().noquote() << "VDBAccess::createTable"
                           << QStringLiteral("数据库升级失败：%1,%2").arg(name).arg(version);
    }
    return true;
}

bool VDBAccess::updateDBInfo(QSqlDatabase& db, const QString& name, bool isNew, int version,
                             const QList<VUpgradeConfig>& upgrades)
{
    if (!db.isOpen())
        return false;
    if (isNew) {
        doUpdateDBVersion(db, name, newId(), version);
        return true;
    }

    QString id;
    int current = 0;
    {
        QSqlQuery info(db);
        if (info.exec(QStringLiteral("select * from tb_DBInfo")) && info.next()) {
            id = info.value(QStringLiteral("Id")).toString();
            current = info.value(QStringLiteral("Version")).toInt();
        }
    }
    if (id.isEmpty())
        id = newId();
    if (current >= version)
        return true;

    qDebug().noquote() << "VDBAccess::updateDBInfo"
                       << "数据库需要升级，版本号：" << current << version;
    // Each step writes the version it reached with its own changes, so the
    // record never claims a version whose changes are missing.
    VDBUpgrade upgrade(db, name, current, version, upgrades,
                       [this, name, id](QSqlDatabase& d, int reached) {
                           return doUpdateDBVersion(d, name, id, reached);
                       });
    upgrade.registerCodeSteps();
    if (!upgrade.execute())
        return false;
    qDebug().noquote() << "VDBAccess::updateDBInfo"
                       << "数据库升级完毕，版本号：" << version;
    return true;
}

bool VDBAccess::doUpdateDBVersion(QSqlDatabase& db, const QString& name, const QString& id,
                                  int version)
{
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("replace into tb_DBInfo (Id, Code, Name, Version, LastModifyDate) values "
                       "(:Id, :Code, :Name, :Version, :LastModifyDate)"));
    query.bindValue(QStringLiteral(":Id"), id);
    query.bindValue(QStringLiteral(":Code"), name);
    query.bindValue(QStringLiteral(":Name"), name);
    query.bindValue(QStringLiteral(":Version"), version);
    query.bindValue(QStringLiteral(":LastModifyDate"),
                    QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    return query.exec();
}

// ---- free SQL, loads and saves

QJsonObject VDBAccess::execSql(QSqlDatabase& db, const QString& sql)
{
    if (sql.trimmed().isEmpty())
        return QJsonObject{{QStringLiteral("Code"), int(QSqlError::StatementError)},
                           {QStringLiteral("Data"), sql},
                           {QStringLiteral("Error"), QStringLiteral("the SQL text is empty")}};
    QSqlQuery query(db);
    if (!query.exec(sql))
        return sqlFailure(query.lastError(), sql);
    return success();
}

QJsonObject VDBAccess::loadEntities(QSqlDatabase& db, const QString& name,
                                    const QString& entityName, const QString& condition)
{
    QString sql;
    if (entityName == kDataset) {
        sql = condition;
    } else {
        QString tableName = m_tableNames.value(name).value(entityName);
        const bool configured = !tableName.isEmpty();
        if (!configured)
            tableName = defaultTableName(entityName);
        sql = QStringLiteral("select * from %1 where %2")
                  .arg(tableName, condition.isEmpty() ? QStringLiteral(" 1 = 1 ") : condition);
        if (!configured && !isPlainIdentifier(entityName.mid(1))) {
            return QJsonObject{
                {QStringLiteral("Code"), 1},
                {QStringLiteral("Data"), sql},
                {QStringLiteral("Error"), QStringLiteral("invalid entity name: ") + entityName}};
        }
    }

    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        return sqlFailure(query.lastError(), sql);

    const QVector<ColumnCodec> codecs = columnCodecs(query);
    QVector<QVariant> values(codecs.size());
    LocalDays days;
    QJsonArray rows;
    while (query.next()) {
        for (int i = 0; i < codecs.size(); ++i)
            values[i] = query.value(i);
        rows.append(recordToJson(codecs, values, days));
    }
    QJsonObject data{{QStringLiteral("Total"), rows.size()}, {QStringLiteral("Rows"), rows}};
    return QJsonObject{{QStringLiteral("Code"), 0}, {QStringLiteral("Data"), data}};
}

QJsonObject VDBAccess::saveEntities(QSqlDatabase& db, const QString& name,
                                    const QJsonObject& entityRows)
{
    const QJsonObject suite{{QStringLiteral("Entities"), QJsonArray{entityRows}}};
    return saveEntitySuite(db, name, suite);
}

QJsonObject VDBAccess::saveEntitySuite(QSqlDatabase& db, const QString& name,
                                       const QJsonObject& suite)
{
    // A connection that is not open fails row by row below and writes nothing;
    // an open one that cannot begin must not write rows one by one.
    const bool began = db.transaction();
    if (!began && db.isOpen()) {
        const QSqlError error = db.lastError();
        return QJsonObject{{QStringLiteral("Code"), int(error.type())},
                           {QStringLiteral("Error"), error.text()}};
    }
    QJsonObject failure;
    const QJsonArray entities = suite.value(QStringLiteral("Entities")).toArray();
    for (const QJsonValue& set : entities) {
        failure = execSaveEntites(db, name, set.toObject());
        if (!failure.isEmpty())
            break;
    }
    if (!failure.isEmpty()) {
        if (began)
            db.rollback();
        return failure;
    }
    if (began && !db.commit()) {
        // A commit that did not happen is a failure, not a success.
        const QSqlError error = db.lastError();
        db.rollback();
        return QJsonObject{{QStringLiteral("Code"), int(error.type())},
                           {QStringLiteral("Error"), error.text()}};
    }
    return success();
}

QJsonObject VDBAccess::execSaveEntites(QSqlDatabase& db, const QString& name,
                                       const QJsonObject& entityRows)
{
    const QString entityName = entityRows.value(QStringLiteral("EntityName")).toString();
    const QString tableName = m_tableNames.value(name).value(entityName);
    const QString keyField = m_keyFields.value(name).value(entityName);
    const QStringList fieldList = m_fieldLists.value(name).value(entityName);
    if (tableName.isEmpty())
        return QJsonObject{
            {QStringLiteral("Code"), 1},
            {QStringLiteral("Error"), QStringLiteral("the entityName is empty: ") + entityName}};
    if (keyField.isEmpty())
        return QJsonObject{
            {QStringLiteral("Code"), 1},
            {QStringLiteral("Error"), QStringLiteral("the tableKey is empty: ") + entityName}};
    if (fieldList.isEmpty())
        return QJsonObject{{QStringLiteral("Code"), 1},
                           {QStringLiteral("Error"), QStringLiteral("the fieldList is empty")}};

    Statement st(db);
    const QHash<QString, int> kinds = m_valueKinds.value(name).value(entityName);
    st.kinds = &kinds;
    const QJsonArray rows = entityRows.value(QStringLiteral("Rows")).toArray();
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        if (!row.contains(keyField))
            return QJsonObject{{QStringLiteral("Code"), 1},
                               {QStringLiteral("Data"), row},
                               {QStringLiteral("Error"), QStringLiteral("key field not exist")}};
        const int recordState = row.value(kRecordState).toInt();
        if (recordState == 0)
            continue;

        bool ok = false;
        QSqlError error;
        QString sql;
        if (prepareQuerySql(st, tableName, keyField, fieldList, row, recordState) == 0) {
            if (!st.undecodable.isEmpty())
                return QJsonObject{{QStringLiteral("Code"), 1},
                                   {QStringLiteral("Data"), row},
                                   {QStringLiteral("Error"),
                                    QStringLiteral("the value of %1 cannot be decoded")
                                        .arg(st.undecodable)}};
            sql = st.sql;
            ok = st.prepared && st.query.exec();
            error = st.query.lastError();
        } else {
            // Nothing was prepared for this state: the SQL layer refuses to run it.
            QSqlQuery unprepared(db);
            ok = unprepared.exec();
            error = unprepared.lastError();
            if (error.type() == QSqlError::NoError)
                error = QSqlError(
                    QString(), QStringLiteral("no statement for RecordState %1").arg(recordState),
                    QSqlError::StatementError);
        }
        if (!ok) {
            return QJsonObject{{QStringLiteral("Code"), int(error.type())},
                               {QStringLiteral("Data"), row},
                               {QStringLiteral("Error"), error.text()},
                               {QStringLiteral("Sql"), sql}};
        }
    }
    return QJsonObject();
}

int VDBAccess::prepareQuerySql(Statement& st, const QString& tableName, const QString& keyField,
                               const QStringList& fieldList, const QJsonObject& row,
                               int recordState)
{
    switch (recordState) {
        case 1:
            return doPrepareInsertRow(st, tableName, keyField, fieldList, row);
        case 2:
            return doPrepareUpdateRow(st, tableName, keyField, fieldList, row);
        case 3:
            return doPrepareDeleteRow(st, tableName, keyField, row);
        case 4:
            return doPrepareReplaceRow(st, tableName, keyField, fieldList, row);
        default:
            return 1;
    }
}

namespace {
QString insertText(const QString& verb, const QString& tableName, const QStringList& fieldList,
                   const QJsonObject& row, QStringList* present)
{
    QString columns;
    QString holders;
    for (const QString& field : fieldList) {
        if (!row.contains(field))
            continue;
        present->append(field);
        columns += field + QLatin1Char(',');
        holders += QLatin1Char(':') + field + QLatin1Char(',');
    }
    if (columns.endsWith(QLatin1Char(',')))
        columns.chop(1);
    if (holders.endsWith(QLatin1Char(',')))
        holders.chop(1);
    return QStringLiteral("%1 into %2 (%3) values (%4)").arg(verb, tableName, columns, holders);
}
}  // namespace

int VDBAccess::doPrepareInsertRow(Statement& st, const QString& tableName, const QString&,
                                  const QStringList& fieldList, const QJsonObject& row)
{
    QStringList present;
    st.prepare(insertText(QStringLiteral("insert"), tableName, fieldList, row, &present));
    st.bindFields(present, row);
    return 0;
}

int VDBAccess::doPrepareReplaceRow(Statement& st, const QString& tableName, const QString&,
                                   const QStringList& fieldList, const QJsonObject& row)
{
    QStringList present;
    st.prepare(insertText(QStringLiteral("replace"), tableName, fieldList, row, &present));
    st.bindFields(present, row);
    return 0;
}

int VDBAccess::doPrepareUpdateRow(Statement& st, const QString& tableName, const QString& keyField,
                                  const QStringList& fieldList, const QJsonObject& row)
{
    QStringList present;
    QString items;
    for (const QString& field : fieldList) {
        if (!row.contains(field))
            continue;
        present.append(field);
        items += QStringLiteral(" %1 = :%1,").arg(field);
    }
    items = trimEnd(items, QStringLiteral(","));
    st.prepare(QStringLiteral("Update %1 set %2 where %3= :%3").arg(tableName, items, keyField));
    st.bindFields(present, row);
    return 0;
}

int VDBAccess::doPrepareDeleteRow(Statement& st, const QString& tableName, const QString& keyField,
                                  const QJsonObject& row)
{
    st.prepare(QStringLiteral("Delete from %1 where %2 = :%2").arg(tableName, keyField));
    st.bindFields({keyField}, row);
    return 0;
}

QString VDBAccess::trimEnd(const QString& text, const QString& suffix)
{
    if (!suffix.isEmpty() && text.endsWith(suffix))
        return text.left(text.size() - suffix.size());
    return text;
}

int VDBAccess::valueKindOf(const QString& dataType)
{
    const QString upper = dataType.trimmed().toUpper();
    if (upper.startsWith(QLatin1String("BLOB")))
        return BlobValue;
    if (upper.contains(QLatin1String("DATE")) || upper.contains(QLatin1String("TIME")))
        return DateTimeValue;
    return PlainValue;
}

QVariant VDBAccess::jsonValuToQVariant(const QJsonValue& value, int kind, bool* ok)
{
    *ok = true;
    switch (value.type()) {
        case QJsonValue::String: {
            const QString text = value.toString();
            if (kind == DateTimeValue && text.startsWith(kDatePrefix)) {
                qint64 ms = 0;
                // The driver writes ISO 8601 text, which has no form beyond year 9999.
                const QDateTime time = parseMilliseconds(text.midRef(kDatePrefix.size()), &ms)
                                           ? QDateTime::fromMSecsSinceEpoch(ms)
                                           : QDateTime();
                const int year = time.date().year();
                if (time.isValid() && year >= 0 && year <= 9999)
                    return QVariant(time);
                *ok = false;
                return QVariant();
            }
            if (kind == BlobValue && text.startsWith(kBlobPrefix)) {
                const QString rest = text.mid(kBlobPrefix.size());
                bool latin1 = true;
                for (const QChar c : rest)
                    latin1 = latin1 && c.unicode() < 0x80;
                const auto decoded = QByteArray::fromBase64Encoding(
                    rest.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
                if (latin1 && decoded)
                    return QVariant(*decoded);
                *ok = false;
                return QVariant();
            }
            // Any other text is stored as it is: a message may well start with a tag.
            // An empty JSON text is an empty SQL text, not NULL.
            return QVariant(text.isNull() ? QString(QLatin1String("")) : text);
        }
        case QJsonValue::Double:
            return QVariant(value.toDouble());
        case QJsonValue::Bool:
            return QVariant(value.toBool());
        case QJsonValue::Array:
        case QJsonValue::Object:
            return QVariant(QString(QLatin1String("")));
        default:
            return QVariant();
    }
}

VDBAccess::ColumnCodec VDBAccess::codecOf(const QString& name, int type)
{
    ColumnCodec codec;
    codec.name = name;
    switch (type) {
        case QVariant::Int:
        case QVariant::UInt:
        case QVariant::LongLong:
        case QVariant::ULongLong:
            codec.kind = ColumnCodec::Integer;
            break;
        case QVariant::Double:
            codec.kind = ColumnCodec::Floating;
            break;
        case QVariant::String: {
            const QString upper = name.toUpper();
            codec.kind =
                upper.contains(QLatin1String("DATE")) || upper.contains(QLatin1String("TIME"))
                    ? ColumnCodec::DateText
                    : ColumnCodec::Text;
            break;
        }
        case QVariant::Date:
        case QVariant::DateTime:
            codec.kind = ColumnCodec::DateValue;
            break;
        default:
            codec.kind = ColumnCodec::Skip;
            break;
    }
    return codec;
}

QVector<VDBAccess::ColumnCodec> VDBAccess::columnCodecs(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    QVector<ColumnCodec> codecs(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        codecs[i] = codecOf(field.name(), int(field.type()));
    }
    return codecs;
}

QVector<VDBAccess::ColumnCodec> VDBAccess::rowCodecs(const Prepared& statement, bool hasRow)
{
    QVector<ColumnCodec> codecs(statement.names.size());
    for (int i = 0; i < codecs.size(); ++i) {
        int type = statement.declared.at(i);
        if (type == QVariant::Invalid && hasRow)
            type = storedType(sqlite3_column_type(statement.st, i));
        codecs[i] = codecOf(statement.names.at(i), type);
    }
    return codecs;
}

QVariant VDBAccess::cellValue(const ColumnCodec& codec, const QVariant& value, LocalDays& days)
{
    switch (codec.kind) {
        case ColumnCodec::Integer:
            return value.toInt();
        case ColumnCodec::Floating:
            return value.toDouble();
        case ColumnCodec::DateText:
            // A missing or unreadable date is 0, which readers take as no date.
            return days.msecs(value.toString());
        case ColumnCodec::DateValue: {
            const QDateTime time = value.toDateTime();
            return time.isValid() ? time.toMSecsSinceEpoch() : qint64(0);
        }
        default: {
            const QString text = value.toString();
            return text.isNull() ? QString(QLatin1String("")) : text;
        }
    }
}


QJsonObject VDBAccess::recordToJson(const QVector<ColumnCodec>& codecs,
                                    const QVector<QVariant>& values, LocalDays& days)
{
    QJsonObject object;
    for (int i = 0; i < codecs.size(); ++i) {
        const ColumnCodec& codec = codecs.at(i);
        if (codec.kind == ColumnCodec::Skip)
            continue;
        object.insert(codec.name,
                      VDBRows::json(codec.rowsKind(), cellValue(codec, values.at(i), days)));
    }
    object.insert(kRecordState, 0);
    return object;
}

// ---- prepared reads

QSharedPointer<VDBAccess::Prepared> VDBAccess::prepared(const QString& name, const QSqlDatabase& db,
                                                        const QString& sql, QSqlError* error)
{
    // Free SQL with literals would only churn the cache: it is emptied when full.
    static const int kKept = 64;
    *error = QSqlError();
    sqlite3* handle = handleOf(db);
    if (!handle) {
        *error = QSqlError(QStringLiteral("the connection is not open"), QString(),
                           QSqlError::ConnectionError);
        return {};
    }
    ThreadConnection& connection = m_threadConnections[vdbThreadSerial()][name];
    if (connection.handle != handle) {
        // Opened again: what was kept belongs to the handle before.
        connection.forget();
        connection.handle = handle;
    }
    const auto found = connection.statements.constFind(sql);
    if (found != connection.statements.constEnd())
        return *found;

    QSharedPointer<Prepared> statement(new Prepared);
    const void* tail = nullptr;
    if (sqlite3_prepare16_v2(handle, sql.utf16(), (sql.size() + 1) * int(sizeof(QChar)),
                             &statement->st, &tail) != SQLITE_OK) {
        *error = sqliteError(handle, QStringLiteral("Unable to execute statement"),
                             QSqlError::StatementError);
        return {};
    }
    if (!statement->st || (tail && !QString(static_cast<const QChar*>(tail)).trimmed().isEmpty())) {
        *error = QSqlError(QStringLiteral("Unable to execute statement"),
                           statement->st ? QStringLiteral("more than one statement")
                                         : QStringLiteral("no statement"),
                           QSqlError::StatementError);
        return {};
    }
    const int columns = sqlite3_column_count(statement->st);
    for (int i = 0; i < columns; ++i) {
        statement->names.append(
            QString(static_cast<const QChar*>(sqlite3_column_name16(statement->st, i)))
                .remove(QLatin1Char('"')));
        const QString declared =
            QString(static_cast<const QChar*>(sqlite3_column_decltype16(statement->st, i)));
        const int type = declared.isEmpty() ? int(QVariant::Invalid) : declaredType(declared);
        statement->declared.append(type);
    }
    if (connection.statements.size() >= kKept)
        connection.statements.clear();
    connection.statements.insert(sql, statement);
    return statement;
}

bool VDBAccess::readRows(Prepared& statement, const QVariantList& params, VDBRows* rows,
                         QSqlError* error)
{
    sqlite3_stmt* st = statement.st;
    const ResetAfter reset{st};
    sqlite3_reset(st);
    if (params.size() != sqlite3_bind_parameter_count(st)) {
        *error = QSqlError(QStringLiteral("Parameter count mismatch"), QString(),
                           QSqlError::StatementError);
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        if (bindValue(st, i + 1, params.at(i)) != SQLITE_OK) {
            *error = sqliteError(sqlite3_db_handle(st), QStringLiteral("Unable to bind parameters"),
                                 QSqlError::StatementError);
            return false;
        }
    }
    return readBound(statement, rows, error);
}

bool VDBAccess::readBound(Prepared& statement, VDBRows* rows, QSqlError* error, int keyColumns,
                          RowKey* last)
{
    sqlite3_stmt* st = statement.st;
    const ResetAfter reset{st};
    int step = sqlite3_step(st);
    const QVector<ColumnCodec> codecs = rowCodecs(statement, step == SQLITE_ROW);
    const int shown = qMax(0, codecs.size() - keyColumns);
    QVarLengthArray<int, 32> kept;
    for (int i = 0; i < shown; ++i) {
        if (codecs.at(i).kind == ColumnCodec::Skip)
            continue;
        kept.append(i);
        rows->columns.append(codecs.at(i).name);
        rows->kinds.append(codecs.at(i).rowsKind());
    }
    LocalDays days;
    while (step == SQLITE_ROW) {
        for (int i : kept)
            rows->values.append(codecs.at(i).read(st, i, days));
        if (last && keyColumns == 2 && codecs.size() >= 2)
            last->take(st, codecs.size() - 2, codecs.size() - 1);
        step = sqlite3_step(st);
    }
    if (step != SQLITE_DONE) {
        *error = sqliteError(sqlite3_db_handle(st), QStringLiteral("Unable to fetch row"),
                             QSqlError::ConnectionError);
        return false;
    }
    return true;
}

bool VDBAccess::loadRows(QSqlDatabase& db, const QString& name, const QString& sql,
                         const QVariantList& params, VDBRows* rows)
{
    *rows = VDBRows();
    QSqlError error;
    const QSharedPointer<Prepared> statement = prepared(name, db, sql, &error);
    if (statement && readRows(*statement, params, rows, &error))
        return true;
    rows->code =
        error.type() == QSqlError::NoError ? int(QSqlError::UnknownError) : int(error.type());
    rows->error = error.text();
    rows->columns.clear();
    rows->kinds.clear();
    rows->values.clear();
    return false;
}

bool VDBAccess::fileState(const QString& name, const QSqlDatabase& db, qint64* version,
                          qint64* changes)
{
    *version = -1;
    *changes = -1;
    QSqlError error;
    const QSharedPointer<Prepared> state =
        prepared(name, db, QStringLiteral("PRAGMA data_version"), &error);
    if (!state)
        return false;
    const ResetAfter reset{state->st};
    if (sqlite3_step(state->st) != SQLITE_ROW)
        return false;
    *version = sqlite3_column_int64(state->st, 0);
    *changes = sqlite3_total_changes(sqlite3_db_handle(state->st));
    return true;
}

bool VDBAccess::readDay(QSqlDatabase& db, const QString& name, const VDBDayRead& read,
                        const QString& room, const QString& day, int offset, int count,
                        qint64 version, qint64 changes, VDBRows* rows)
{
    *rows = VDBRows();
    QSqlError error;
    QHash<QString, QSharedPointer<DayAnchor>>& anchors =
        m_threadConnections[vdbThreadSerial()][name].anchors;
    const QString key = read.slice + QChar(0x1f) + room + QChar(0x1f) + day;
    QSharedPointer<DayAnchor> anchor = anchors.take(key);
    const bool known = version >= 0;
    const bool goesOn = known && count > 0 && anchor && anchor->version == version &&
                        anchor->changes == changes && anchor->next == offset;
    if (!anchor)
        anchor.reset(new DayAnchor);
    bool ok = false;
    if (goesOn) {
        // The rows after the last one read: those of its time up to its rowid
        // come first in the read from its time on, and are skipped.
        qint64 ties = -1;
        if (const QSharedPointer<Prepared> counting = prepared(name, db, read.ties, &error)) {
            sqlite3_stmt* st = counting->st;
            const ResetAfter reset{st};
            if (bindValue(st, 1, room) == SQLITE_OK && bindValue(st, 2, day) == SQLITE_OK &&
                anchor->last.bind(st, 3) == SQLITE_OK &&
                sqlite3_bind_int64(st, 4, anchor->last.rowId) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                ties = sqlite3_column_int64(st, 0);
        }
        const QSharedPointer<Prepared> after =
            ties >= 0 ? prepared(name, db, read.after, &error) : QSharedPointer<Prepared>();
        if (after) {
            sqlite3_stmt* st = after->st;
            sqlite3_reset(st);
            if (bindValue(st, 1, room) == SQLITE_OK && bindValue(st, 2, day) == SQLITE_OK &&
                anchor->last.bind(st, 3) == SQLITE_OK &&
                sqlite3_bind_int64(st, 4, ties) == SQLITE_OK &&
                sqlite3_bind_int(st, 5, count) == SQLITE_OK)
                ok = readBound(*after, rows, &error, 2, &anchor->last);
            else
                sqlite3_clear_bindings(st);
        }
    } else if (const QSharedPointer<Prepared> slice = prepared(name, db, read.slice, &error)) {
        sqlite3_stmt* st = slice->st;
        sqlite3_reset(st);
        if (bindValue(st, 1, room) == SQLITE_OK && bindValue(st, 2, day) == SQLITE_OK &&
            sqlite3_bind_int(st, 3, count > 0 ? offset : 0) == SQLITE_OK &&
            sqlite3_bind_int(st, 4, count > 0 ? count : -1) == SQLITE_OK)
            ok = readBound(*slice, rows, &error, 2, &anchor->last);
        else
            sqlite3_clear_bindings(st);
    }
    if (!ok) {
        if (error.type() == QSqlError::NoError)
            error = QSqlError(QStringLiteral("Unable to read the day"), QString(),
                              QSqlError::StatementError);
        *rows = VDBRows();
        rows->code = int(error.type());
        rows->error = error.text();
        return false;
    }
    if (known && count > 0 && rows->rowCount() > 0) {
        anchor->version = version;
        anchor->changes = changes;
        anchor->next = offset + rows->rowCount();
        // A few days are kept; the history window pages one peer at a time.
        if (anchors.size() >= 16)
            anchors.clear();
        anchors.insert(key, anchor);
    }
    return true;
}

bool VDBAccess::loadChatPage(QSqlDatabase& db, const QString& name, const VDBChatPageQuery& query,
                             VDBChatPage* page)
{
    *page = VDBChatPage();
    const Snapshot snapshot(this, name, db);
    const QJsonObject answer = getChatMessagePage(db, name, query.plan);
    if (answer.value(QStringLiteral("Code")).toInt(-1) != 0)
        return false;
    qint64 version = -1;
    qint64 changes = -1;
    fileState(name, db, &version, &changes);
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
                &page->days[i]);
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
                                          const QJsonObject& params)
{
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
