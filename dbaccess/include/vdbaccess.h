#pragma once

// Exports of the local database library, resolved by name at run time.
// Every text is NUL-terminated UTF-8; a null pointer reads as the empty text.
// A returned text is compact JSON owned by the library and stays valid until
// the calling thread's next call into the library: copy it at once.

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The rows of a read handed as values, each column as loadEntites encodes it:
// Integer an int, Floating a double, Date the milliseconds since the epoch of
// a date (0 when there is none; JSON "@Date@<ms>"), Text a text never null.
// Columns loadEntites leaves out (blobs, booleans, untyped NULLs) are absent.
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

    int rowCount() const { return columns.isEmpty() ? 0 : values.size() / columns.size(); }
    const QVariant& value(int row, int column) const
    {
        return values.at(row * columns.size() + column);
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
