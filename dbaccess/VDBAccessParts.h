#pragma once
// What the parts of VDBAccess share (connections and statements, JSON calls,
// row and page readers, upgrades): the connection's SQLite handle, read as
// the Qt driver reads it, and the nested types more than one part uses.

#include <sqlite3.h>
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstdlib>
#include <cstring>
#include <limits>

#include "VDBAccess.h"

namespace VDBAccessParts {

const QString kRecordState = QStringLiteral("RecordState");

inline QString defaultTableName(const QString& entityName)
{
    return QStringLiteral("tb_") + entityName.mid(1);
}

// ---- the connection's SQLite handle, read as the Qt driver reads it

inline sqlite3* handleOf(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

inline QSqlError sqliteError(sqlite3* handle, const QString& what, QSqlError::ErrorType type)
{
    const QString message = QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(handle)));
    return QSqlError(what, message, type, QString::number(sqlite3_errcode(handle)));
}

inline QString text16(sqlite3_stmt* st, int column)
{
    const void* text = sqlite3_column_text16(st, column);
    return QString(static_cast<const QChar*>(text),
                   sqlite3_column_bytes16(st, column) / int(sizeof(QChar)));
}

inline bool isAscii(const unsigned char* p, int n)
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
// UTF-16 form reads alike, into d (room for n units): the units written, or
// -1 for any other text.
inline int plainUtf8Units(const unsigned char* p, int n, ushort* d)
{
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
                return -1;
            d[k++] = ushort(u);
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4 && follows(i + 1, 3)) {
            const uint u = ((c & 0x07) << 18) | ((p[i + 1] & 0x3Fu) << 12) |
                           ((p[i + 2] & 0x3Fu) << 6) | (p[i + 3] & 0x3Fu);
            if (u < 0x10000 || u > 0x10FFFF || (u & 0xFFFE) == 0xFFFE)
                return -1;
            d[k++] = QChar::highSurrogate(u);
            d[k++] = QChar::lowSurrogate(u);
            i += 4;
        } else {
            return -1;
        }
    }
    return k;
}

// Decodes UTF-8 of code points up to U+00FF into Latin-1 bytes, into d (room
// for n bytes): the bytes written, or -1 for any other text.
inline int latin1Units(const unsigned char* p, int n, char* d)
{
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const uint c = p[i];
        if (c < 0x80) {
            d[k++] = char(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            d[k++] = char(((c & 3) << 6) | (p[++i] & 0x3Fu));
        } else {
            return -1;
        }
    }
    return k;
}

// plainUtf8Units as a text; false for a text it does not decode.
inline bool plainUtf8(const unsigned char* p, int n, QString* out)
{
    QString text(n, Qt::Uninitialized);
    const int k = plainUtf8Units(p, n, reinterpret_cast<ushort*>(text.data()));
    if (k < 0)
        return false;
    text.resize(k);
    *out = text;
    return true;
}

// A text value as the driver reads it through SQLite's UTF-16 form, decoded
// here where that reads alike.
inline QString textOf(sqlite3_stmt* st, int column)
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
inline QVariant driverValue(sqlite3_stmt* st, int column)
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
inline QString stringOf(sqlite3_stmt* st, int column)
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

inline int intOf(sqlite3_stmt* st, int column)
{
    if (sqlite3_column_type(st, column) == SQLITE_INTEGER) {
        const qint64 v = sqlite3_column_int64(st, column);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return int(v);
    }
    return driverValue(st, column).toInt();
}

// Binds a parameter as the Qt driver does.
inline int bindValue(sqlite3_stmt* st, int index, const QVariant& value)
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

}  // namespace VDBAccessParts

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
    // read's value appended to rows' cells.
    void put(sqlite3_stmt* st, int column, LocalDays& days, VDBRows* rows) const;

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

// A statement prepared on a connection's handle and the columns it reads.
struct VDBAccess::Prepared
{
    sqlite3_stmt* st = nullptr;
    QStringList names;
    // The driver's type of each column by its declaration; Invalid where the
    // column has none and the first row's value decides.
    QVector<int> declared;
    // Made once by rowCodecs: the codec of each column by its declaration,
    // and for each column without one its codec by storage class.
    mutable bool codecsMade = false;
    mutable QVector<ColumnCodec> codecs;
    mutable QVector<int> undeclared;
    mutable QVector<ColumnCodec> storedCodecs;  // 5 a column of undeclared
    Prepared() = default;
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    ~Prepared() { sqlite3_finalize(st); }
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
