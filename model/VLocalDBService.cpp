#include "VLocalDBService.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <initializer_list>

#include "VLibraryPath.h"
#include "vdbaccess.h"
#include "VSafePath.h"
#include "VSqlConditions.h"
#include "VUtils.h"

namespace {
const QString kRecordState = QStringLiteral("RecordState");
const QString kRows = QStringLiteral("Rows");
const QString kData = QStringLiteral("Data");
const QString kEntityName = QStringLiteral("EntityName");
const QString kDataset = QStringLiteral("VDataset");
const QString kChatRoom = QStringLiteral("VChatRoom");
const QString kChatMessage = QStringLiteral("VChatMessage");
const QString kMessageIndex = QStringLiteral("VChatMessageIndex");
const QString kMessageCache = QStringLiteral("VChatMessageCache");

// Fills a template whose %N become quoted SQLite literals, in one pass.
QString fill(const QString& templateText, std::initializer_list<QString> values, bool* ok)
{
    VSqlConditions conditions(templateText, VSqlConditions::SQLite);
    for (const QString& value : values)
        conditions.arg(value);
    const QString text = conditions.toString(ok);
    if (!*ok)
        qWarning().noquote() << "VLocalDBService refused a value:" << conditions.errorString();
    return text;
}

// The rows whose SendTime falls on a day, exactly as strftime('%Y-%m-%d',
// SendTime) = day picks them, as a range the (ChatRoomId, SendTime) index
// serves: such a text begins with the day followed by nothing, blanks or 'T',
// so it sorts from the day up to the day + "U".
QString onDay(const QString& day, bool* ok)
{
    return fill(QStringLiteral(" SendTime >= %1 and SendTime < %2 and "
                               "strftime('%Y-%m-%d', SendTime) = %1 "),
                {day, day + QLatin1Char('U')}, ok);
}

QString limit(int from, int count)
{
    return count > 0 ? QStringLiteral(" limit %1, %2").arg(from).arg(count) : QString();
}

QJsonObject dataOf(const QJsonObject& reply)
{
    return reply.value(kData).toObject();
}

int firstCount(const QJsonObject& reply)
{
    const QJsonArray rows = dataOf(reply).value(kRows).toArray();
    if (rows.isEmpty())
        return 0;
    return rows.first().toObject().value(QStringLiteral("RecordCount")).toInt();
}

// The library can answer a failed statement with "Code" 0 and an "Error".
bool succeeded(const QJsonObject& reply)
{
    return VUtils::isSuccess(reply) && !reply.contains(QStringLiteral("Error"));
}

QString replyText(const QJsonObject& reply)
{
    return reply.isEmpty() ? QStringLiteral("(no reply)") : VUtils::toJsonString(reply);
}

// Whether the reply succeeded; a failed one is logged as "<step> error: <reply>".
bool check(const QJsonObject& reply, const char* step)
{
    if (succeeded(reply))
        return true;
    qWarning().noquote() << step << "error:" << replyText(reply);
    return false;
}
}  // namespace

VLocalDBService::VLocalDBService()
    : VLocalDBService(VLibraryPath::libraryFile(QStringLiteral("vdbaccess")))
{
}

VLocalDBService::VLocalDBService(const QString& libraryFile) : QObject(nullptr)
{
    if (!m_proxy.load(libraryFile))
        qWarning().noquote() << "加载本地数据库代理dll失败！" << libraryFile
                             << m_proxy.errorString();
}

VLocalDBService::~VLocalDBService()
{
    if (!m_connectionName.isEmpty())
        m_proxy.disConnect(m_connectionName);
}

void VLocalDBService::setup(const QString& connectionName, const QString& entitySchema,
                            const QString& upgradeFolder)
{
    m_connectionName = connectionName;
    loadSchema(entitySchema);
    for (int source : {1, 2}) {
        QString* reads = m_pageDayReads[source - 1];
        reads[0] = dayReadSql(source, QString(), DaySlice);
        reads[1] = dayReadSql(source, QString(), DayAfter);
        reads[2] = dayReadSql(source, QString(), DayTies);
    }
    m_proxy.init(connectionName, entitySchema, upgradeFolder);
}

QString VLocalDBService::connectionName() const
{
    return m_connectionName;
}

bool VLocalDBService::isLoaded() const
{
    return m_proxy.isLoaded();
}

void VLocalDBService::loadSchema(const QString& entitySchema)
{
    m_tables.clear();
    QFile file(entitySchema);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "VLocalDBService::setup cannot read the entity schema"
                             << entitySchema;
        return;
    }
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QJsonObject config = QJsonDocument::fromJson(bytes).object();
    for (auto it = config.constBegin(); it != config.constEnd(); ++it) {
        if (!it.value().isObject())
            continue;
        QString table = it.value().toObject().value(QStringLiteral("TableName")).toString();
        if (table.isEmpty())
            table = QStringLiteral("tb_") + it.key().mid(1);
        m_tables.insert(it.key(), table);
    }
}

QString VLocalDBService::tableOf(const QString& entityName) const
{
    return m_tables.value(entityName);
}

// ---- connection

bool VLocalDBService::openSqlDatabase(const QString& account)
{
    QString error;
    const QString folder =
        VSafePath::resolve(QDir::homePath() + QStringLiteral("/.tolvane"), account, &error);
    if (folder.isEmpty()) {
        qWarning().noquote() << "VLocalDBService::openSqlDatabase refused the account:" << error;
        return false;
    }
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        qWarning().noquote() << "VLocalDBService::openSqlDatabase cannot create" << folder;
        return false;
    }
    if (!m_proxy.connect(m_connectionName, folder + QStringLiteral("/.UserData.db")))
        return false;
    ensureIndexes();
    return true;
}

// The day index's key and the indexes the day and room pages read through.
// A new file is created at the current version without running the upgrade
// steps, and an existing one keeps its version: both gain them here. The
// descending columns give rows of equal times in the order they were stored.
void VLocalDBService::ensureIndexes()
{
    struct Index
    {
        const QString& entity;
        const char* create;
    };
    const Index indexes[] = {
        {kMessageIndex, "CREATE UNIQUE INDEX IF NOT EXISTS ix_ChatMessageIndex_PeerId_SendDay "
                        "ON %1 (PeerId ASC, SendDay ASC)"},
        {kChatMessage, "CREATE INDEX IF NOT EXISTS ix_ChatMessage_ChatRoomId_SendTime "
                       "ON %1 (ChatRoomId ASC, SendTime DESC)"},
        {kChatMessage, "CREATE INDEX IF NOT EXISTS ix_ChatMessage_ChatRoomId_ReceiveTime "
                       "ON %1 (ChatRoomId ASC, ReceiveTime DESC, SendTime DESC)"},
        {kMessageCache, "CREATE INDEX IF NOT EXISTS ix_ChatMessageCache_ChatRoomId_SendTime "
                        "ON %1 (ChatRoomId ASC, SendTime DESC)"},
        // A day's rows by their day text, newest first, without the table.
        {kChatMessage, "CREATE INDEX IF NOT EXISTS ix_ChatMessage_ChatRoomId_SendDay "
                       "ON %1 (ChatRoomId ASC, strftime('%Y-%m-%d', SendTime) ASC, SendTime DESC)"},
        {kMessageCache, "CREATE INDEX IF NOT EXISTS ix_ChatMessageCache_ChatRoomId_SendDay "
                        "ON %1 (ChatRoomId ASC, strftime('%Y-%m-%d', SendTime) ASC, "
                        "SendTime DESC)"},
    };
    for (const Index& index : indexes) {
        const QString table = tableOf(index.entity);
        if (table.isEmpty())
            continue;
        const QJsonObject reply = exec(QString::fromLatin1(index.create).arg(table));
        if (!succeeded(reply))
            qWarning().noquote() << "ensureIndexes error:" << replyText(reply);
    }
}

void VLocalDBService::closeSqlDatabase()
{
    m_proxy.disConnect(m_connectionName);
}

QJsonObject VLocalDBService::load(const QString& entityName, const QString& condition)
{
    return VUtils::toJsonObject(m_proxy.loadEntites(m_connectionName, entityName, condition));
}

QJsonObject VLocalDBService::exec(const QString& sql)
{
    return VUtils::toJsonObject(m_proxy.execSql(m_connectionName, sql));
}

QJsonObject VLocalDBService::save(const QString& entityName, const QJsonArray& rows)
{
    const QJsonObject suite{{kEntityName, entityName}, {kRows, rows}};
    return VUtils::toJsonObject(m_proxy.saveEntites(m_connectionName, VUtils::toJsonString(suite)));
}

// ---- chat rooms

QJsonObject VLocalDBService::getLocalChatRooms()
{
    const QJsonObject reply =
        load(kDataset,
             QStringLiteral("select * from tb_ChatRoom order by IsTop desc, LastModifyDate desc"));
    if (!check(reply, "getLocalChatRooms"))
        return QJsonObject();
    return dataOf(reply);
}

QJsonObject VLocalDBService::getLocalChatRoomByRoomId(const QString& roomId)
{
    bool ok = false;
    const QString condition = fill(QStringLiteral(" Id = %1"), {roomId}, &ok);
    if (!ok)
        return QJsonObject();
    const QJsonObject reply = load(kChatRoom, condition);
    if (!check(reply, "getLocalChatRooms"))
        return QJsonObject();
    const QJsonArray rows = dataOf(reply).value(kRows).toArray();
    return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
}

int VLocalDBService::saveChatRoom(const QJsonObject& roomRow)
{
    if (roomRow.isEmpty())
        return -1;
    const int state = roomRow.value(kRecordState).toInt();
    if (state == 0)
        return 0;
    QJsonObject row = roomRow;
    if (state == 1)
        row.insert(kRecordState, 4);
    const QJsonObject reply = save(kChatRoom, QJsonArray{row});
    if (!succeeded(reply)) {
        qWarning().noquote() << "doSaveChatRoom error:" << replyText(reply)
                             << VUtils::toJsonString(row);
        return -1;
    }
    return 0;
}

int VLocalDBService::deleteRoom(const QString& roomId, bool withMessages)
{
    bool ok = false;
    const QString roomSql =
        fill(QStringLiteral("delete from tb_ChatRoom where Id =%1"), {roomId}, &ok);
    if (!ok)
        return -1;
    const QString messageSql =
        fill(QStringLiteral("delete from tb_ChatMessage where ChatRoomId =%1"), {roomId}, &ok);
    const QJsonObject reply = exec(roomSql);
    if (!check(reply, "deleteRoom"))
        return -1;
    if (!withMessages)
        return 0;
    const QJsonObject messages = exec(messageSql);
    return check(messages, "deleteChatMessage") ? 0 : -1;
}

int VLocalDBService::deleteRooms(const QStringList& idList)
{
    if (idList.isEmpty())
        return 0;
    QStringList literals;
    for (const QString& id : idList) {
        bool ok = false;
        literals << VSqlConditions::quoteSqlite(id, &ok);
        if (!ok) {
            qWarning().noquote() << "deleteRooms refused a room id holding NUL";
            return -1;
        }
    }
    const QString list = QLatin1Char('(') + literals.join(QLatin1Char(',')) + QLatin1Char(')');
    const QString roomSql = QStringLiteral("delete from tb_ChatRoom where Id in ") + list;
    qDebug().noquote() << "deleteRooms" << roomSql;
    const QJsonObject reply = exec(roomSql);
    if (!check(reply, "deleteRoom"))
        return -1;
    const QJsonObject messages =
        exec(QStringLiteral("delete from tb_ChatMessage where ChatRoomId in ") + list);
    return check(messages, "deleteChatMessage") ? 0 : -1;
}

// ---- chat messages

QJsonObject VLocalDBService::loadChatMessages(const QString& roomId, int from, int count,
                                              const QString& condition)
{
    bool ok = false;
    QString where = fill(QStringLiteral(" ChatRoomId = %1 "), {roomId}, &ok);
    if (!ok)
        return QJsonObject();
    // Rows of equal times newest stored first, so that pages keep the order
    // of a burst.
    where += condition +
             QStringLiteral(" order by ReceiveTime desc, SendTime desc, rowid desc ") +
             limit(from, count);
    const QJsonObject reply = load(kChatMessage, where);
    if (!check(reply, "loadChatMessages"))
        return QJsonObject();
    QJsonObject data = dataOf(reply);
    if (from == 0)
        data.insert(QStringLiteral("RecordCount"), getChatMessageCount(roomId));
    return data;
}

int VLocalDBService::getChatMessageCount(const QString& roomId, const QString& condition)
{
    bool ok = false;
    const QString sql = fill(QStringLiteral("select count(*) as RecordCount from tb_ChatMessage "
                                            "where ChatRoomId = %1 "),
                             {roomId}, &ok);
    if (!ok)
        return -1;
    const QJsonObject reply = load(kDataset, sql + condition);
    if (!succeeded(reply)) {
        qWarning().noquote() << "getChatMessageCount error:" << replyText(reply) << roomId;
        return -1;
    }
    return firstCount(reply);
}

int VLocalDBService::getChatMessageUnreadCount(const QString& roomId)
{
    bool ok = false;
    const QString sql = fill(QStringLiteral("select count(*) as RecordCount from tb_ChatMessage "
                                            "where ChatRoomId = %1 and MessageState = 0"),
                             {roomId}, &ok);
    if (!ok)
        return -1;
    const QJsonObject reply = load(kDataset, sql);
    if (!succeeded(reply)) {
        qWarning().noquote() << "getChatMessageUnreadCount error:" << replyText(reply) << roomId;
        return -1;
    }
    return firstCount(reply);
}

QJsonObject VLocalDBService::loadChatMessagesByType(const QString& roomId, int messageType,
                                                    const QString& conditions)
{
    bool ok = false;
    QString where = fill(QStringLiteral(" ChatRoomId = %1 and MessageType = "), {roomId}, &ok);
    if (!ok)
        return QJsonObject();
    // Rows of equal times in the order they were stored, which the index read
    // backwards would turn round.
    where += QString::number(messageType) + QLatin1Char(' ') + conditions +
             QStringLiteral(" order by ReceiveTime asc, SendTime asc, rowid asc");
    const QJsonObject reply = load(kChatMessage, where);
    if (!succeeded(reply))
        return reply;
    return dataOf(reply);
}

int VLocalDBService::saveChatMessages(const QJsonObject& roomRow, const QJsonObject& messageSuite)
{
    if (roomRow.isEmpty())
        return -1;
    // Nothing changed: not even the room is written.
    if (messageSuite.value(kRows).toArray().isEmpty())
        return -1;
    if (saveChatRoom(roomRow) == -1) {
        qWarning().noquote() << "VLocalDBService::saveChatMessages"
                             << QStringLiteral("保存对话失败：") +
                                    roomRow.value(QStringLiteral("Id")).toString();
        return -1;
    }
    if (doSaveChatMessages(messageSuite) == 0)
        return 0;
    // Never the rows: they hold message texts.
    qWarning().noquote() << "VLocalDBService::saveChatMessages"
                         << QStringLiteral("保存对话消息失败：") +
                                roomRow.value(QStringLiteral("Id")).toString()
                         << messageSuite.value(kRows).toArray().size() << "rows";
    return -1;
}

int VLocalDBService::doSaveChatMessages(const QJsonObject& suite)
{
    if (!suite.contains(kRows))
        return -1;
    const QString entity = suite.value(kEntityName).toString(kChatMessage);
    if (entity != kChatMessage) {
        qWarning().noquote() << "doSaveChatMessages error: not a message suite:" << entity;
        return -1;
    }
    const QJsonObject reply = save(kChatMessage, suite.value(kRows).toArray());
    return check(reply, "doSaveChatMessages") ? 0 : -1;
}

int VLocalDBService::setAllMessageRead(const QString& roomId)
{
    bool ok = false;
    const QString sql =
        fill(QStringLiteral("update tb_ChatMessage set MessageState= 1 where ChatRoomId = %1"),
             {roomId}, &ok);
    if (!ok)
        return -1;
    const QJsonObject reply = exec(sql);
    return check(reply, "setAllMessageRead") ? 0 : -1;
}

int VLocalDBService::setMessageUnread(const QString& messageId)
{
    const QJsonObject row{
        {QStringLiteral("Id"), messageId}, {QStringLiteral("MessageState"), 0}, {kRecordState, 2}};
    const QJsonObject reply = save(kChatMessage, QJsonArray{row});
    return check(reply, "setMessageUnread") ? 0 : -1;
}

// ---- cached lists

QString VLocalDBService::getEntityNameByDataType(int dataType)
{
    switch (dataType) {
        case 1:
            return QStringLiteral("VFriend");
        case 2:
            return QStringLiteral("VCompany");
        case 3:
            return QStringLiteral("VProject");
        case 4:
            return QStringLiteral("VGroup");
        case 5:
            return QStringLiteral("VSpace");
        case 6:
            return QStringLiteral("VBlackContact");
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return QStringLiteral("VVerifyApply");
        default:
            return QString();
    }
}

QJsonObject VLocalDBService::loadCacheFromLocalDB(int dataType)
{
    const QString entity = getEntityNameByDataType(dataType);
    if (entity.isEmpty())
        return QJsonObject();
    const QString number = QString::number(dataType);
    const QJsonObject reply =
        load(entity, QStringLiteral("Id = '%1' and DataType = %1").arg(number));
    if (!succeeded(reply))
        return QJsonObject();
    return dataOf(reply);
}

QJsonObject VLocalDBService::loadEntitiesFromLocalDB(int dataType, const QString& conditions)
{
    const QString entity = getEntityNameByDataType(dataType);
    if (entity.isEmpty())
        return QJsonObject();
    const QJsonObject reply = load(entity, conditions);
    if (!check(reply, "loadEntitiesFromLocalDB"))
        return QJsonObject();
    return dataOf(reply);
}

int VLocalDBService::saveRowToLocalDB(int dataType, const QJsonObject& row)
{
    const QString entity = getEntityNameByDataType(dataType);
    if (entity.isEmpty())
        return -1;
    const QJsonObject reply = save(entity, QJsonArray{row});
    return check(reply, "doSaveRowToLocalDB") ? 0 : -1;
}

int VLocalDBService::saveEntitiesToLocalDB(const QJsonObject& entities, bool needClear)
{
    const QString entity = entities.value(kEntityName).toString();
    const QString table = tableOf(entity);
    // The table name goes into SQL text: only the schema's entities pass.
    if (table.isEmpty()) {
        qWarning().noquote() << "doSaveEntitiesToLocalDB error: unknown entity" << entity;
        return -1;
    }
    if (needClear)
        exec(QStringLiteral("delete from ") + table);
    const QJsonObject reply = save(entity, entities.value(kRows).toArray());
    return check(reply, "doSaveEntitiesToLocalDB") ? 0 : -1;
}

int VLocalDBService::deleteFromLocalDB(int dataType, const QString& conditions)
{
    const QString table = tableOf(getEntityNameByDataType(dataType));
    if (table.isEmpty())
        return -1;
    QString sql = QStringLiteral("delete from %1 ").arg(table);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions;
    return succeeded(exec(sql)) ? 0 : -1;
}

// ---- message-history caches

QJsonObject VLocalDBService::getCacheMessageLastDay(const QString& peerId)
{
    bool ok = false;
    const QString sql = fill(QStringLiteral("select * from tb_ChatMessageIndex where PeerId=%1 "
                                            "order by SendDay desc limit 1"),
                             {peerId}, &ok);
    if (!ok)
        return QJsonObject();
    const QJsonObject reply = load(kDataset, sql);
    if (!check(reply, "getLastMessageIndexDate"))
        return QJsonObject();
    const QJsonArray rows = dataOf(reply).value(kRows).toArray();
    return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
}

QJsonObject VLocalDBService::getCacheMessageIndex(const QString& peerId, const QString& beginDate)
{
    bool ok = false;
    QString filter = fill(QStringLiteral(" and cr.PeerId = %1 "), {peerId}, &ok);
    if (!ok)
        return QJsonObject();
    if (!beginDate.isEmpty()) {
        // The range lets the (ChatRoomId, SendTime) index skip the earlier days.
        filter += fill(QStringLiteral(" and cm.SendTime >= %1 and "
                                      "strftime('%Y-%m-%d', cm.SendTime) >= %1"),
                       {beginDate}, &ok);
        if (!ok)
            return QJsonObject();
    }
    const QString sql =
        QStringLiteral(
            "SELECT strftime('%Y-%m-%d', cm.SendTime) AS SendDay, count(*) AS "
            "MessageCount, cm.ChatRoomId FROM tb_chatmessage AS cm, tb_chatroom AS cr "
            "WHERE cm.ChatRoomId = cr.Id ") +
        filter + QStringLiteral(" GROUP BY SendDay, ChatRoomId");
    const QJsonObject reply = load(kDataset, sql);
    if (!check(reply, "getChatMessageIndex"))
        return QJsonObject();
    return dataOf(reply);
}

int VLocalDBService::updateCacheMessageIndex(QJsonObject row)
{
    if (row.isEmpty())
        return 0;
    bool ok = false;
    const QString condition = fill(QStringLiteral(" PeerId = %1 and SendDay = %2"),
                                   {row.value(QStringLiteral("PeerId")).toString(),
                                    row.value(QStringLiteral("SendDay")).toString()},
                                   &ok);
    if (!ok)
        return -1;
    const QJsonObject reply = load(kMessageIndex, condition);
    // A failed look-up writes nothing: an insert could add a second row for the day.
    if (!check(reply, "updateCacheMessageIndex"))
        return -1;
    const QJsonArray found = dataOf(reply).value(kRows).toArray();
    if (!found.isEmpty()) {
        row.insert(QStringLiteral("Id"), found.first().toObject().value(QStringLiteral("Id")));
        row.insert(kRecordState, 2);
    } else {
        row.insert(QStringLiteral("Id"), VUtils::createUuid());
        row.insert(kRecordState, 1);
    }
    const QJsonObject saved = save(kMessageIndex, QJsonArray{row});
    return check(saved, "updateCacheMessageIndex") ? 0 : -1;
}

namespace {
QJsonObject pageQuery(const QString& peerId, int queryMode, const QString& sendDay,
                      int sendDateIndex, int readCount)
{
    return QJsonObject{
        {QStringLiteral("PeerId"), peerId},       {QStringLiteral("QueryMode"), queryMode},
        {QStringLiteral("SendDay"), sendDay},     {QStringLiteral("SendDayIndex"), sendDateIndex},
        {QStringLiteral("ReadCount"), readCount}, {QStringLiteral("PageCount"), 20}};
}

bool holdsNul(const QString& roomId, const QString& sendDay)
{
    if (!roomId.contains(QChar(0)) && !sendDay.contains(QChar(0)))
        return false;
    qWarning().noquote() << "VLocalDBService refused a value holding a NUL character";
    return true;
}
}  // namespace

QJsonObject VLocalDBService::getCacheMessagePage(const QString& peerId, int queryMode,
                                                 const QString& sendDay, int sendDateIndex,
                                                 int readCount)
{
    const QJsonObject query = pageQuery(peerId, queryMode, sendDay, sendDateIndex, readCount);
    const QJsonObject reply = VUtils::toJsonObject(
        m_proxy.getChatMessagePage(m_connectionName, VUtils::toJsonString(query)));
    if (!succeeded(reply))
        return QJsonObject();
    return dataOf(reply);
}

bool VLocalDBService::getCacheMessagePageRows(const QString& peerId, int queryMode,
                                              const QString& sendDay, int sendDateIndex,
                                              int readCount, VDBChatPage* page)
{
    VDBChatPageQuery query;
    query.plan = pageQuery(peerId, queryMode, sendDay, sendDateIndex, readCount);
    query.cells = true;
    for (int source : {1, 2}) {
        VDBDayRead& read = query.dayReads[source - 1];
        // Made by setup; without it, as the tables are now.
        const QString* reads = m_pageDayReads[source - 1];
        const bool made = !reads[0].isEmpty();
        read.slice = made ? reads[0] : dayReadSql(source, QString(), DaySlice);
        read.after = made ? reads[1] : dayReadSql(source, QString(), DayAfter);
        read.ties = made ? reads[2] : dayReadSql(source, QString(), DayTies);
    }
    if (!m_proxy.loadChatPage(m_connectionName, query, page))
        return false;
    const QJsonArray rows = page->plan.value(kRows).toArray();
    for (int i = 0; i < page->read.size() && i < rows.size(); ++i) {
        if (!page->read.at(i))
            continue;
        const QJsonObject row = rows.at(i).toObject();
        const VDBRows& day = page->days.at(i);
        if (holdsNul(row.value(QStringLiteral("ChatRoomId")).toString(),
                     row.value(QStringLiteral("SendDay")).toString())) {
            page->read[i] = false;
            page->days[i] = VDBRows();
        } else if (day.code != 0) {
            qWarning().noquote() << "loadChatMessages error:" << day.code << day.error;
            page->read[i] = false;
        }
    }
    return true;
}

// A day's rows are found and skipped in the (ChatRoomId, day text, SendTime)
// index alone, which also orders them: only the rows read are taken from the
// table. Equal times keep the index's order. The values are bound (room, day,
// then offset and limit), so that the statements stay prepared. The page's
// reads add the order key and go on from a time in the same index.
QString VLocalDBService::dayReadSql(int cacheSource, const QString& condition,
                                    DayReadForm form) const
{
    const QString entity = cacheSource == 1 ? kMessageCache : kChatMessage;
    QString table = tableOf(entity);
    if (table.isEmpty())
        table = QStringLiteral("tb_") + entity.mid(1);
    const QString day =
        QStringLiteral(" where ChatRoomId = ? and strftime('%Y-%m-%d', SendTime) = ? ");
    const QString order = QStringLiteral(" order by SendTime desc, rowid asc limit ?, ?");
    switch (form) {
        case DayRows:
            return QStringLiteral("select * from ") + table + day + condition + order;
        case DaySlice:
            return QStringLiteral("select *, SendTime, rowid from ") + table + day + condition +
                   order;
        case DayAfter:
            return QStringLiteral("select *, SendTime, rowid from ") + table + day +
                   QStringLiteral("and SendTime <= ? ") + condition + order;
        case DayTies:
            return QStringLiteral("select count(*) from ") + table + day +
                   QStringLiteral("and SendTime = ? and rowid <= ? ") + condition;
    }
    return QString();
}

QJsonObject VLocalDBService::getCacheMessages(int cacheSource, const QString& roomId,
                                              const QString& sendDay, int from, int count,
                                              const QString& condition)
{
    VDBRows rows;
    if (!getCacheMessageRows(cacheSource, roomId, sendDay, from, count, condition, &rows))
        return QJsonObject();
    QJsonArray list;
    const int n = rows.rowCount();
    for (int r = 0; r < n; ++r) {
        QJsonObject row;
        for (int c = 0; c < rows.columns.size(); ++c)
            row.insert(rows.columns.at(c), VDBRows::json(rows.kinds.at(c), rows.value(r, c)));
        row.insert(kRecordState, 0);
        list.append(row);
    }
    return QJsonObject{{QStringLiteral("Total"), n},
                       {kRows, list},
                       {QStringLiteral("CacheSource"), cacheSource}};
}

bool VLocalDBService::getCacheMessageRows(int cacheSource, const QString& roomId,
                                          const QString& sendDay, int from, int count,
                                          const QString& condition, VDBRows* rows)
{
    *rows = VDBRows();
    if (holdsNul(roomId, sendDay))
        return false;
    const QString room = roomId.isNull() ? QString(QLatin1String("")) : roomId;
    const QString day = sendDay.isNull() ? QString(QLatin1String("")) : sendDay;
    // A count of 0 reads the whole day.
    const QVariantList params{room, day, count > 0 ? from : 0, count > 0 ? count : -1};
    if (!m_proxy.loadRows(m_connectionName, dayReadSql(cacheSource, condition, DayRows), params,
                          rows)) {
        qWarning().noquote() << "loadChatMessages error:" << rows->code << rows->error;
        return false;
    }
    return true;
}

// The day's old rows are deleted, the new ones inserted and the index row marked
// in one transaction, so a failed write keeps the old cache.
int VLocalDBService::saveCacheMessages(const QString& roomId, const QString& sendDay,
                                       const QJsonObject& json)
{
    bool ok = false;
    QString sql = fill(QStringLiteral("select Id from tb_ChatMessageCache where ChatRoomId =%1 and"),
                       {roomId}, &ok);
    if (ok)
        sql += onDay(sendDay, &ok);
    if (!ok)
        return -1;
    const QJsonObject old = load(kDataset, sql);
    if (!check(old, "saveCacheMessages"))
        return -1;
    QJsonArray rows;
    for (const QJsonValue& value : dataOf(old).value(kRows).toArray())
        rows.append(
            QJsonObject{{QStringLiteral("Id"), value.toObject().value(QStringLiteral("Id"))},
                        {kRecordState, 3}});
    for (const QJsonValue& value : json.value(kRows).toArray()) {
        QJsonObject row = value.toObject();
        row.insert(kRecordState, 1);
        rows.append(row);
    }
    QJsonArray entities{QJsonObject{{kEntityName, kMessageCache}, {kRows, rows}}};
    const QString indexId = json.value(QStringLiteral("Id")).toString();
    if (!indexId.isEmpty()) {
        const QJsonObject mark{
            {QStringLiteral("Id"), indexId}, {QStringLiteral("CacheState"), 1}, {kRecordState, 2}};
        entities.append(QJsonObject{{kEntityName, kMessageIndex}, {kRows, QJsonArray{mark}}});
    }
    const QJsonObject suite{{QStringLiteral("Entities"), entities}};
    const QJsonObject reply = VUtils::toJsonObject(
        m_proxy.saveEntitySuite(m_connectionName, VUtils::toJsonString(suite)));
    return check(reply, "saveCacheMessages") ? 0 : -1;
}
