#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include "VLocalDBProxy.h"

// The signed-in user's local store: chat rooms, chat messages, cached lists and
// the message-history caches, in one SQLite file per account reached through the
// run-time loaded local database library.
//
// Rooms and messages travel as their row JSON: a room row ("Id", "RecordState"
// and its columns) and a message suite {"EntityName": "VChatMessage", "Rows"}.
// Values from outside reach SQL only as quoted literals; a condition argument is
// an SQL fragment the caller composed and goes in unchanged.
//
// Failures give neutral results: {} for queries, -1 for counts and writes, false
// for opening; every library call is serialised by the binding's lock, so the save
// workers may call the store while the GUI thread does.
class VLocalDBService : public QObject
{
    Q_OBJECT
public:
    VLocalDBService();
    // Loads the library from this absolute path instead of the program's folder.
    explicit VLocalDBService(const QString& libraryFile);
    ~VLocalDBService() override;

    void setup(const QString& connectionName, const QString& entitySchema,
               const QString& upgradeFolder);
    QString connectionName() const;
    bool isLoaded() const;

    bool openSqlDatabase(const QString& account);
    void closeSqlDatabase();

    // The rows of getCacheMessages as values (no "RecordState"); false, logged,
    // on failure.
    bool getCacheMessageRows(int cacheSource, const QString& roomId, const QString& sendDay,
                             int from, int count, const QString& condition, VDBRows* rows);
    // getCacheMessagePage's plan and, for its days held here, what
    // getCacheMessageRows gives for the day's part of the page, read in one
    // snapshot of the file, as cells (VDBRows::cells). A day whose read
    // failed is logged and not read.
    bool getCacheMessagePageRows(const QString& peerId, int queryMode, const QString& sendDay,
                                 int sendDateIndex, int readCount, VDBChatPage* page);

public slots:
    // ---- chat rooms and messages
    QJsonObject getLocalChatRooms();
    QJsonObject getLocalChatRoomByRoomId(const QString& roomId);
    // 0 saved or unchanged (RecordState 0), -1 failure; a new room (1) is written
    // as a replace. The caller marks its room unchanged on 0.
    int saveChatRoom(const QJsonObject& roomRow);
    // withMessages false: the room's row only; its messages come back with the room.
    int deleteRoom(const QString& roomId, bool withMessages = true);
    int deleteRooms(const QStringList& idList);
    QJsonObject loadChatMessages(const QString& roomId, int from = 0, int count = 0,
                                 const QString& condition = QString());
    int getChatMessageCount(const QString& roomId, const QString& condition = QString());
    int getChatMessageUnreadCount(const QString& roomId);
    QJsonObject loadChatMessagesByType(const QString& roomId, int messageType,
                                       const QString& conditions = QString());
    // 0 when the room and the changed messages were written, -1 otherwise; the
    // caller then marks the saved messages unchanged.
    int saveChatMessages(const QJsonObject& roomRow, const QJsonObject& messageSuite);
    int setAllMessageRead(const QString& roomId);
    int setMessageUnread(const QString& messageId);

    // ---- cached lists
    QString getEntityNameByDataType(int dataType);
    QJsonObject loadCacheFromLocalDB(int dataType);
    QJsonObject loadEntitiesFromLocalDB(int dataType, const QString& conditions);
    int saveRowToLocalDB(int dataType, const QJsonObject& row);
    int saveEntitiesToLocalDB(const QJsonObject& entities, bool needClear);
    int deleteFromLocalDB(int dataType, const QString& conditions);

    // ---- message-history caches
    QJsonObject getCacheMessageLastDay(const QString& peerId);
    QJsonObject getCacheMessageIndex(const QString& peerId, const QString& beginDate);
    int updateCacheMessageIndex(QJsonObject row);
    QJsonObject getCacheMessagePage(const QString& peerId, int queryMode, const QString& sendDay,
                                    int sendDateIndex, int readCount);
    QJsonObject getCacheMessages(int cacheSource, const QString& roomId, const QString& sendDay,
                                 int from = 0, int count = 0, const QString& condition = QString());
    int saveCacheMessages(const QString& roomId, const QString& sendDay, const QJsonObject& json);

private:
    int doSaveChatMessages(const QJsonObject& suite);

    void loadSchema(const QString& entitySchema);
    QString tableOf(const QString& entityName) const;
    // The reads of a day's rows from the table of cacheSource: the rows, the
    // rows with their order key, those from a time on, and the ties of a time.
    enum DayReadForm
    {
        DayRows,
        DaySlice,
        DayAfter,
        DayTies
    };
    QString dayReadSql(int cacheSource, const QString& condition, DayReadForm form) const;
    void ensureIndexes();

    QJsonObject load(const QString& entityName, const QString& condition);
    QJsonObject exec(const QString& sql);
    QJsonObject save(const QString& entityName, const QJsonArray& rows);

    QString m_connectionName;
    // Entity name to table, read from the entity configuration by setup.
    QHash<QString, QString> m_tables;
    // The history page's day reads (slice, after, ties) of each cache source,
    // made with the tables.
    QString m_pageDayReads[2][3];
    VLocalDBProxy m_proxy;
};
