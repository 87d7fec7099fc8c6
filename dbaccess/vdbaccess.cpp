// The exported plain functions of the local database library.

#include <QAtomicInteger>
#include <QByteArray>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include "VDBAccess.h"
#include "VDBThread.h"

// Puts a plain C interface over one shared VDBAccess. An export fetches the instance, takes the
// library lock, converts its UTF-8 arguments and, for reads and saves, opens the named connection
// before handing over the work. JSON answers are kept in a slot of the calling thread, so the
// pointer returned lives until that thread's next JSON answer; the row reads fill a struct of the
// caller instead. Thread exit, application end and library unload release their share of the state
// under the same lock.
#define VDB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// Serialises every export: connections, caches and the instance are shared.
QBasicMutex g_lock;

// Moves only forward, from 0 through 1 to 2. A thread may read g_instance through callOnce only
// after it has seen 2.
QAtomicInt g_onceState(0);  // 0 not started, 1 creating, 2 done
VDBAccess* g_instance = nullptr;
QAtomicInteger<quint64> g_nextSerial(0);

// Per calling thread: its serial and the text handed out by its last call.
// On thread exit it drops the connections that thread opened.
struct ThreadSlot
{
    // The pre-increment makes the first serial 1, and two threads cannot draw the same one because
    // the counter is atomic.
    quint64 serial = ++g_nextSerial;
    QByteArray result;
    ~ThreadSlot()
    {
        QMutexLocker locker(&g_lock);
        // Null when the thread used the slot without an instance being made, or when the library's
        // owner object has already deleted it.
        if (g_instance)
            g_instance->releaseThread(serial);
    }
};
thread_local ThreadSlot t_slot;

void forgetStatementsAtEnd()
{
    QMutexLocker locker(&g_lock);
    if (g_instance)
        g_instance->forgetStatements();
}

// Deletes the instance when the library is unloaded.
struct InstanceOwner
{
    ~InstanceOwner()
    {
        // Unhooked before the instance goes, so that the application's end cannot call a function
        // of a library no longer loaded.
        qRemovePostRoutine(forgetStatementsAtEnd);
        QMutexLocker locker(&g_lock);
        delete g_instance;
        // Threads that end later test this pointer in their slot's destructor and then have
        // nothing to release.
        g_instance = nullptr;
    }
} g_owner;

void callOnce()
{
    if (g_onceState.loadAcquire() == 2)
        return;
    // Exactly one thread wins the change from 0 to 1 and builds the instance; the others fall
    // through to the wait below.
    if (g_onceState.testAndSetOrdered(0, 1)) {
        // Set before the state becomes 2, so no caller gets an instance while the hook is still
        // missing.
        VDBAccess::atApplicationEnd = forgetStatementsAtEnd;
        g_instance = new VDBAccess;
        // Pairs with the acquiring loads: a thread that reads 2 also sees the finished instance
        // behind g_instance.
        g_onceState.storeRelease(2);
        return;
    }
    while (g_onceState.loadAcquire() != 2)
        QThread::yieldCurrentThread();
}

QString text(const char* utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// Null, malformed text and JSON that is not an object all become an empty object; "[1]", for
// instance, parses but is an array and so gives an empty object.
QJsonObject jsonArgument(const char* utf8)
{
    if (!utf8)
        return QJsonObject();
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(utf8));
    return doc.isObject() ? doc.object() : QJsonObject();
}

// Overwriting the slot ends the life of the text this thread was given before; other threads'
// texts are untouched.
const char* answer(const QJsonObject& result)
{
    t_slot.result = QJsonDocument(result).toJson(QJsonDocument::Compact);
    return t_slot.result.constData();
}

const char* connectFailed()
{
    t_slot.result = QByteArrayLiteral(
        "{\"Code\":1,\"Data\":\"connect database failed\",\"Error\":\"connect database failed\"}");
    return t_slot.result.constData();
}
}  // namespace

// The same number goes to releaseThread when the thread ends, so whatever is filed under it can be
// found again then.
quint64 vdbThreadSerial()
{
    return t_slot.serial;
}

// Does not take the library lock itself, which is why the exports can call it before locking.
VDBAccess* VDBAccess::getInstance()
{
    callOnce();
    return g_instance;
}

VDB_EXPORT void init(const char* name, const char* configFile, const char* upgradeFolder)
{
    VDBAccess* access = VDBAccess::getInstance();
    QMutexLocker locker(&g_lock);
    access->init(text(name), text(configFile), text(upgradeFolder));
}

VDB_EXPORT bool connect(const char* name, const char* databaseFile)
{
    VDBAccess* access = VDBAccess::getInstance();
    QMutexLocker locker(&g_lock);
    return access->connect(text(name), text(databaseFile));
}

VDB_EXPORT void disConnect(const char* name)
{
    VDBAccess* access = VDBAccess::getInstance();
    QMutexLocker locker(&g_lock);
    access->disConnect(text(name));
}

namespace {
// Runs work on the named connection under the library lock; failed answers
// for a connection that cannot be opened.
template <typename Work, typename Failed>
auto withConnection(const char* name, Work work, Failed failed)
{
    VDBAccess* access = VDBAccess::getInstance();
    QMutexLocker locker(&g_lock);
    // Opening and the work both get the normalised name, so they cannot disagree on which
    // connection is meant.
    const QString connection = VDBAccess::normalName(text(name));
    QSqlDatabase db = access->open(connection);
    if (!db.isValid())
        return failed();
    // The lock is held until work returns. Both callables must return the same type, since auto is
    // deduced from both: const char* for JSON answers, bool for the row reads.
    return work(access, db, connection);
}

// As withConnection, answering work's JSON or the connect failure.
template <typename Work>
const char* onConnection(const char* name, Work work)
{
    return withConnection(
        name,
        [&](VDBAccess* access, QSqlDatabase& db, const QString& connection) {
            return answer(work(access, db, connection));
        },
        connectFailed);
}
}  // namespace

VDB_EXPORT const char* execSql(const char* name, const char* sql)
{
    return onConnection(name, [&](VDBAccess* access, QSqlDatabase& db, const QString&) {
        return access->execSql(db, text(sql));
    });
}

VDB_EXPORT const char* loadEntites(const char* name, const char* entityName, const char* condition)
{
    return onConnection(name, [&](VDBAccess* access, QSqlDatabase& db, const QString& connection) {
        return access->loadEntities(db, connection, text(entityName), text(condition));
    });
}

VDB_EXPORT const char* saveEntites(const char* name, const char* entityRows)
{
    // The argument is parsed only once the connection is open; unusable JSON reaches saveEntities
    // as an empty object.
    return onConnection(name, [&](VDBAccess* access, QSqlDatabase& db, const QString& connection) {
        return access->saveEntities(db, connection, jsonArgument(entityRows));
    });
}

VDB_EXPORT const char* saveEntitySuite(const char* name, const char* entitySuite)
{
    return onConnection(name, [&](VDBAccess* access, QSqlDatabase& db, const QString& connection) {
        return access->saveEntitySuite(db, connection, jsonArgument(entitySuite));
    });
}

VDB_EXPORT const char* getChatMessagePage(const char* name, const char* pageQuery)
{
    return onConnection(name, [&](VDBAccess* access, QSqlDatabase& db, const QString& connection) {
        return access->getChatMessagePage(db, connection, jsonArgument(pageQuery));
    });
}

VDB_EXPORT bool loadRows(const char* name, const QString* sql, const QVariantList* params,
                         VDBRows* rows)
{
    if (!rows)
        return false;
    return withConnection(
        name,
        [&](VDBAccess* access, QSqlDatabase& db, const QString& connection) {
            // A null sql or params is passed on as an empty text or an empty list.
            return access->loadRows(db, connection, sql ? *sql : QString(),
                                    params ? *params : QVariantList(), rows);
        },
        [rows] {
            *rows = VDBRows();
            // 1 is QSqlError's connection error, and also the Code of the JSON connect failure.
            rows->code = 1;
            rows->error = QStringLiteral("connect database failed");
            return false;
        });
}

VDB_EXPORT bool loadChatPage(const char* name, const VDBChatPageQuery* query, VDBChatPage* page)
{
    if (!page)
        return false;
    *page = VDBChatPage();
    // The page has been reset by now, so a caller never finds rows of an earlier read in it after
    // a false answer.
    if (!query)
        return false;
    return withConnection(
        name,
        [&](VDBAccess* access, QSqlDatabase& db, const QString& connection) {
            return access->loadChatPage(db, connection, *query, page);
        },
        [] { return false; });
}
