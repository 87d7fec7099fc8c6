#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "vdbaccess.h"

struct sqlite3;

struct VUpgradeConfig
{
    qint32 From = 0;
    qint32 To = 0;
    qint32 UpgradeMode = 0;
    QString Script;
};

// Named SQLite connections described by entity configurations, with JSON in
// and out. One process-wide instance; every export holds the library lock
// while it uses it. Qt lets a connection be used only by the thread that
// opened it, so each (name, thread) pair has its own connection on the file
// that `connect` gave for the name.
class VDBAccess
{
public:
    VDBAccess();
    VDBAccess(const VDBAccess& other);
    ~VDBAccess();
    VDBAccess& operator=(const VDBAccess& other);

    static VDBAccess* getInstance();

    void init(const QString& name, const QString& configFile, const QString& upgradeFolder);
    bool connect(const QString& name, const QString& path);
    void disConnect(const QString& name);
    void close(const QString& name);
    QSqlDatabase open(const QString& name);

    // The operations run on the connection `open` gave for `name`.
    QJsonObject execSql(QSqlDatabase& db, const QString& sql);
    QJsonObject loadEntities(QSqlDatabase& db, const QString& name, const QString& entityName,
                             const QString& condition);
    QJsonObject saveEntities(QSqlDatabase& db, const QString& name, const QJsonObject& entityRows);
    QJsonObject saveEntitySuite(QSqlDatabase& db, const QString& name, const QJsonObject& suite);
    // The file's state the page was read in is given where asked for.
    QJsonObject getChatMessagePage(QSqlDatabase& db, const QString& name,
                                   const QJsonObject& query, qint64* version = nullptr,
                                   qint64* changes = nullptr);
    bool loadRows(QSqlDatabase& db, const QString& name, const QString& sql,
                  const QVariantList& params, VDBRows* rows);
    bool loadChatPage(QSqlDatabase& db, const QString& name, const VDBChatPageQuery& query,
                      VDBChatPage* page);

    // Drops the connections a finished thread opened (run on that thread).
    void releaseThread(quint64 threadSerial);
    // Finalizes every prepared statement, so that a close by Qt succeeds.
    void forgetStatements();
    // Run by the application object's end before Qt's SQL module closes every
    // connection (set by the library's owner before the first connection).
    static void (*atApplicationEnd)();

    static QString normalName(const QString& name);

private:
    struct PeerDays;
    struct Prepared;
    struct DayAnchor;
    struct ThreadConnection
    {
        QString registryName;
        quint64 generation = 0;
        // The SQLite handle the statements were prepared on.
        sqlite3* handle = nullptr;
        // Prepared reads by SQL text; finalized before the connection closes.
        QHash<QString, QSharedPointer<Prepared>> statements;
        // The day index of the peers paged last, by peer id.
        QHash<QString, QSharedPointer<PeerDays>> peerDays;
        // Where the day slices read last ended, by read, room and day.
        QHash<QString, QSharedPointer<DayAnchor>> anchors;
        // Before the connection closes or changes its file.
        void forget()
        {
            statements.clear();
            peerDays.clear();
            anchors.clear();
            handle = nullptr;
        }
    };
    struct Statement;
    struct IndexRows;
    struct LocalDays;
    struct Snapshot;

    // The statement prepared for sql on this thread's connection of name,
    // prepared now when it is not kept yet; null, with error set, when it
    // cannot be prepared.
    QSharedPointer<Prepared> prepared(const QString& name, const QSqlDatabase& db,
                                      const QString& sql, QSqlError* error);
    struct RowKey;
    // Runs a prepared read with positional parameters into rows.
    static bool readRows(Prepared& statement, const QVariantList& params, VDBRows* rows,
                         QSqlError* error);
    // Reads the rows of a statement already bound, as values or as cells
    // (room made for expectedRows); keyColumns trailing columns are left
    // out, and the last row's key is kept in last.
    static bool readBound(Prepared& statement, VDBRows* rows, QSqlError* error, int keyColumns = 0,
                          RowKey* last = nullptr, bool cells = false, int expectedRows = 0);
    // data_version (commits of other connections) and total_changes() (this
    // connection's writes): what was read stays true while neither moves.
    bool fileState(const QString& name, const QSqlDatabase& db, qint64* version, qint64* changes);
    // A slice of a day of a page into rows; false when it fails.
    bool readDay(QSqlDatabase& db, const QString& name, const VDBDayRead& read, const QString& room,
                 const QString& day, int offset, int count, qint64 version, qint64 changes,
                 bool cells, VDBRows* rows);

    void closeAll();
    QSqlDatabase getDatabase(const QString& name, bool openIt);

    void loadJsonFile(const QString& name, const QString& path);
    bool createTable(QSqlDatabase& db, const QString& name);
    bool updateDBInfo(QSqlDatabase& db, const QString& name, bool isNew, int version,
                      const QList<VUpgradeConfig>& upgrades);
    bool doUpdateDBVersion(QSqlDatabase& db, const QString& name, const QString& id, int version);

    QJsonObject execSaveEntites(QSqlDatabase& db, const QString& name,
                                const QJsonObject& entityRows);
    int prepareQuerySql(Statement& st, const QString& tableName, const QString& keyField,
                        const QStringList& fieldList, const QJsonObject& row, int recordState);
    int doPrepareInsertRow(Statement& st, const QString& tableName, const QString& keyField,
                           const QStringList& fieldList, const QJsonObject& row);
    int doPrepareUpdateRow(Statement& st, const QString& tableName, const QString& keyField,
                           const QStringList& fieldList, const QJsonObject& row);
    int doPrepareDeleteRow(Statement& st, const QString& tableName, const QString& keyField,
                           const QJsonObject& row);
    int doPrepareReplaceRow(Statement& st, const QString& tableName, const QString& keyField,
                            const QStringList& fieldList, const QJsonObject& row);
    static QString trimEnd(const QString& text, const QString& suffix);
    // What a column's declared type lets a tagged text stand for: "@Blob@"
    // only in blob columns, "@Date@" only in date-time columns.
    enum ValueKind
    {
        PlainValue = 0,
        BlobValue = 1,
        DateTimeValue = 2
    };
    static int valueKindOf(const QString& dataType);
    // ok is false for a tagged text its column cannot decode.
    static QVariant jsonValuToQVariant(const QJsonValue& value, int kind, bool* ok);
    struct ColumnCodec;
    static ColumnCodec codecOf(const QString& name, int type);
    static QVector<ColumnCodec> columnCodecs(const QSqlQuery& query);
    // The codecs of a prepared read's current row (none when hasRow is false).
    static QVector<ColumnCodec> rowCodecs(const Prepared& statement, bool hasRow);
    // A column's value as VDBRows hands it.
    static QVariant cellValue(const ColumnCodec& codec, const QVariant& value, LocalDays& days);
    static QJsonObject recordToJson(const QVector<ColumnCodec>& codecs,
                                    const QVector<QVariant>& values, LocalDays& days);

    QJsonObject pageOfMode(const IndexRows& rows, const QJsonObject& query);
    QJsonObject doGetFirstPage(const IndexRows& rows, const QJsonObject& query);
    QJsonObject doGetLastPage(const IndexRows& rows, const QJsonObject& query);
    QJsonObject doGetDatePage(const IndexRows& rows, const QJsonObject& query);
    QJsonObject doGetPrevPage(const IndexRows& rows, const QJsonObject& query);
    QJsonObject doGetNextPage(const IndexRows& rows, const QJsonObject& query);
    int locateQueryDay(const IndexRows& rows, const QJsonObject& query);
    bool doLocateDay(const IndexRows& rows, const QString& day, int hint, int* position);
    bool doSeekByField(const IndexRows& rows, const QString& field, const QVariant& value,
                       int* position);

    QString m_upgradeFolder;
    QStringList m_connectionNames;
    QMap<QString, QJsonObject> m_entityConfigs;
    QMap<QString, QMap<QString, QString>> m_keyFields;
    QMap<QString, QMap<QString, QString>> m_tableNames;
    QMap<QString, QMap<QString, QStringList>> m_fieldLists;
    QMap<QString, QMap<QString, QHash<QString, int>>> m_valueKinds;

    // Database file of each connected name; a change of file or a close bumps
    // the name's generation so that other threads reopen their connection.
    QMap<QString, QString> m_databaseFiles;
    QMap<QString, quint64> m_generations;
    QHash<quint64, QHash<QString, ThreadConnection>> m_threadConnections;
};
