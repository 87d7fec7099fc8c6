#include "VLocalDBProxy.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>

#include "vdbaccess.h"

namespace {
// Shared by every binding instance: all of them reach the same library.
QMutex& libraryLock()
{
    static QMutex lock;
    return lock;
}

QString copyReply(const char* reply)
{
    return reply ? QString::fromUtf8(reply) : QString();
}
}  // namespace

void VLocalDBProxy::init(const QString& connectionName, const QString& configFile,
                         const QString& upgradeFolder)
{
    QMutexLocker locker(&libraryLock());
    auto func = reinterpret_cast<VDBInitFunc>(resolve(VDB_INIT));
    if (!func)
        return;
    const QByteArray name = connectionName.toUtf8();
    const QByteArray config = configFile.toUtf8();
    const QByteArray folder = upgradeFolder.toUtf8();
    func(name.constData(), config.constData(), folder.constData());
}

bool VLocalDBProxy::connect(const QString& connectionName, const QString& databaseFile)
{
    QMutexLocker locker(&libraryLock());
    auto func = reinterpret_cast<VDBConnectFunc>(resolve(VDB_CONNECT));
    if (!func)
        return false;
    const QByteArray name = connectionName.toUtf8();
    const QByteArray file = databaseFile.toUtf8();
    return func(name.constData(), file.constData());
}

void VLocalDBProxy::disConnect(const QString& connectionName)
{
    QMutexLocker locker(&libraryLock());
    auto func = reinterpret_cast<VDBDisConnectFunc>(resolve(VDB_DISCONNECT));
    if (!func)
        return;
    const QByteArray name = connectionName.toUtf8();
    func(name.constData());
}

QString VLocalDBProxy::execSql(const QString& connectionName, const QString& sql)
{
    QMutexLocker locker(&libraryLock());
    auto func = reinterpret_cast<VDBExecSqlFunc>(resolve(VDB_EXECSQL));
    if (!func)
        return QString();
    const QByteArray name = connectionName.toUtf8();
    const QByteArray text = sql.toUtf8();
    return copyReply(func(name.constData(), text.constData()));
}

QString VLocalDBProxy::loadEntites(const QString& connectionName, const QString& entityName,
                                   const QString& condition)
{
    QMutexLocker locker(&libraryLock());
    auto func = reinterpret_cast<VDBLoadEntitesFunc>(resolve(VDB_LOADENTITES));
    if (!func)
        return QString();
    const QByteArray name = connectionName.toUtf8();
    const QByteArray entity = entityName.toUtf8();
    const QByteArray where = condition.toUtf8();
    return copyReply(func(name.constData(), entity.constData(), where.constData()));
}

QString VLocalDBProxy::saveEntites(const QString& connectionName, const QString& entityRows)
{
    QMutexLocker locker(&libraryLock());
    auto func = reinterpret_cast<VDBSaveEntitesFunc>(resolve(VDB_SAVEENTITES));
    if (!func)
        return QString();
    const QByteArray name = connectionName.toUtf8();
    const QByteArray rows = entityRows.toUtf8();
    return copyReply(func(name.constData(), rows.constData()));
}

QString VLocalDBProxy::saveEntitySuite(const QString& connectionName, const QString& entitySuite)
{
    QMutexLocker locker(&libraryLock());
    auto func = reinterpret_cast<VDBSaveEntitySuiteFunc>(resolve(VDB_SAVEENTITYSUITE));
    if (!func)
        return QString();
    const QByteArray name = connectionName.toUtf8();
    const QByteArray suite = entitySuite.toUtf8();
    return copyReply(func(name.constData(), suite.constData()));
}

QString VLocalDBProxy::getChatMessagePage(const QString& connectionName, const QString& pageQuery)
{
    QMutexLocker locker(&libraryLock());
    auto func = reinterpret_cast<VDBGetChatMessagePageFunc>(resolve(VDB_GETCHATMESSAGEPAGE));
    if (!func)
        return QString();
    const QByteArray name = connectionName.toUtf8();
    const QByteArray query = pageQuery.toUtf8();
    return copyReply(func(name.constData(), query.constData()));
}

bool VLocalDBProxy::loadRows(const QString& connectionName, const QString& sql,
                             const QVariantList& params, VDBRows* rows)
{
    QMutexLocker locker(&libraryLock());
    auto func = reinterpret_cast<VDBLoadRowsFunc>(resolve(VDB_LOADROWS));
    if (!func) {
        *rows = VDBRows();
        rows->code = 1;
        rows->error = QStringLiteral("the library is not loaded");
        return false;
    }
    const QByteArray name = connectionName.toUtf8();
    return func(name.constData(), &sql, &params, rows);
}

bool VLocalDBProxy::loadChatPage(const QString& connectionName, const VDBChatPageQuery& query,
                                 VDBChatPage* page)
{
    QMutexLocker locker(&libraryLock());
    auto func = reinterpret_cast<VDBLoadChatPageFunc>(resolve(VDB_LOADCHATPAGE));
    if (!func) {
        *page = VDBChatPage();
        return false;
    }
    const QByteArray name = connectionName.toUtf8();
    return func(name.constData(), &query, page);
}
