#pragma once

// Exports of the local database library, resolved by name at run time.
// Every text is NUL-terminated UTF-8; a null pointer reads as the empty text.
// A returned text is compact JSON owned by the library and stays valid until
// the calling thread's next call into the library: copy it at once.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A value of VDBRows without a variant: an Integer (in int's range) or a
// Date as number, a Floating as real, a Text as size units at byte offset at
// of VDBRows::bytes, Latin-1 bytes or UTF-16 units (at even).
struct VDBCell
{
    enum Form : quint8
    {
        Number,
        Real,
        Latin1,
        Utf16
    };
    Form form = Number;
    int size = 0;
    union {
        qint64 number = 0;
        double real;
        int at;
    };
};

// The rows of a read handed as values, each column as loadEntites encodes it:
// Integer an int, Floating a double, Date the milliseconds since the epoch of
// a date (0 when there is none; JSON "@Date@<ms>"), Text a text never null.
// Columns loadEntites leaves out (blobs, booleans, untyped NULLs) are absent.
// A read that asks for cells gives the same values as cells, values empty.
struct VDBRows
{
    enum Kind
    {
        Integer,
        Floating,
        Date,
        Text
    };
    int code = 0;  // 0, or the failure's QSqlError type
    QString error;
    QStringList columns;
    QVector<int> kinds;
    QVector<QVariant> values;  // row after row
    QVector<VDBCell> cells;    // row after row, when the read asked for them
    QByteArray bytes;          // the cells' texts

    int rowCount() const
    {
        return columns.isEmpty() ? 0 : qMax(values.size(), cells.size()) / columns.size();
    }
    const QVariant& value(int row, int column) const
    {
        return values.at(row * columns.size() + column);
    }
    const VDBCell& cell(int row, int column) const
    {
        return cells.at(row * columns.size() + column);
    }
    const char* latin1(const VDBCell& cell) const { return bytes.constData() + cell.at; }
    const QChar* utf16(const VDBCell& cell) const
    {
        return reinterpret_cast<const QChar*>(bytes.constData() + cell.at);
    }
    // The JSON value loadEntites gives for a value of a kind.
    static QJsonValue json(int kind, const QVariant& value)
    {
        switch (kind) {
            case Integer:
                return value.toInt();
            case Floating:
                return value.toDouble();
            case Date:
                return QString(QStringLiteral("@Date@") + QString::number(value.toLongLong()));
            default:
                return value.toString();
        }
    }
};

// The part of a day of `total` messages that a page plan shows: the page
// runs from offset beginReadCount of beginDay to offset endReadCount of
// endDay, offsets counted from the day's first message. offset and count
// are counted from the day's newest message, as a day is read; count 0 is
// the whole day. False when the page shows none of the day.
inline bool vdbPageSlice(const QString& beginDay, int beginReadCount, const QString& endDay,
                         int endReadCount, const QString& day, int total, int* offset, int* count)
{
    const int begin = day == beginDay ? qBound(0, beginReadCount, total) : 0;
    const int end = day == endDay ? qBound(0, endReadCount, total) : total;
    if (end <= begin && total > 0)
        return false;
    const bool whole = begin == 0 && end == total;
    *offset = whole ? 0 : total - end;
    *count = whole ? 0 : end - begin;
    return true;
}

// The reads of one kind of day. slice takes room, day, offset and limit (-1
// for the whole day); its last two columns, the row's time and rowid, are
// the day's order key and are not handed out. after reads on from a time:
// room, day, time, offset, limit, with the same columns. ties counts the
// rows of a time up to a rowid: room, day, time, rowid.
struct VDBDayRead
{
    QString slice;
    QString after;
    QString ties;
};

// A page of the history window read in one snapshot of the file: the plan
// getChatMessagePage gives for `plan`, and the rows of the plan's days held
// locally (CacheState not 0), each read by the day reads of its CacheSource
// (1 the first, any other the second).
struct VDBChatPageQuery
{
    QJsonObject plan;
    VDBDayRead dayReads[2];
    bool cells = false;  // the days' rows as cells rather than values
};

struct VDBChatPage
{
    QJsonObject plan;       // the "Data" of getChatMessagePage; empty when it has none
    QVector<bool> read;     // per row of the plan: whether its day was read here
    QVector<VDBRows> days;  // per row of the plan: the day's part of the page
};

extern "C" {
using VDBInitFunc = void (*)(const char* connectionName, const char* configFile,
                             const char* upgradeFolder);
using VDBConnectFunc = bool (*)(const char* connectionName, const char* databaseFile);
using VDBDisConnectFunc = void (*)(const char* connectionName);
using VDBExecSqlFunc = const char* (*)(const char* connectionName, const char* sql);
using VDBLoadEntitesFunc = const char* (*)(const char* connectionName, const char* entityName,
                                           const char* condition);
using VDBSaveEntitesFunc = const char* (*)(const char* connectionName, const char* entityRows);
using VDBSaveEntitySuiteFunc = const char* (*)(const char* connectionName, const char* entitySuite);
using VDBGetChatMessagePageFunc = const char* (*)(const char* connectionName,
                                                  const char* pageQuery);
// A read with positional parameters (?), its statement kept prepared per
// connection and thread; false with code and error set when it fails.
using VDBLoadRowsFunc = bool (*)(const char* connectionName, const QString* sql,
                                 const QVariantList* params, VDBRows* rows);
// False when the plan is empty; a day whose read failed has read true and
// its code set.
using VDBLoadChatPageFunc = bool (*)(const char* connectionName, const VDBChatPageQuery* query,
                                     VDBChatPage* page);
}

// Export names, as resolved with QLibrary::resolve.
#define VDB_INIT "init"
#define VDB_CONNECT "connect"
#define VDB_DISCONNECT "disConnect"
#define VDB_EXECSQL "execSql"
#define VDB_LOADENTITES "loadEntites"
#define VDB_SAVEENTITES "saveEntites"
#define VDB_SAVEENTITYSUITE "saveEntitySuite"
#define VDB_GETCHATMESSAGEPAGE "getChatMessagePage"
#define VDB_LOADROWS "loadRows"
#define VDB_LOADCHATPAGE "loadChatPage"
