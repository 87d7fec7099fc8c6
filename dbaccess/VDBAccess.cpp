// VDBAccess: the named connections of each thread and the statements
// prepared on them.
#include "VDBAccess.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSharedPointer>
#include <QSqlError>

#include "VDBAccessParts.h"
#include "VDBThread.h"

using namespace VDBAccessParts;

namespace {
const QString kCommonName = QStringLiteral("database_common");

// The type the driver gives a column by its declared type.
int declaredType(const QString& declared)
{
    // The declared type is matched whole and without regard to case; only numeric is matched by
    // its beginning, so NUMERIC(10,2) is a Double. Anything unlisted, such as VARCHAR(20), is a
    // String.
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
}  // namespace

VDBAccess::VDBAccess() = default;
VDBAccess::VDBAccess(const VDBAccess& other) = default;
VDBAccess& VDBAccess::operator=(const VDBAccess& other) = default;

VDBAccess::~VDBAccess()
{
    closeAll();
}

// An empty name stands for the common connection. Names must pass through here before they are
// used as a key, or the same connection would be kept under two keys.
QString VDBAccess::normalName(const QString& name)
{
    return name.isEmpty() ? kCommonName : name;
}

void VDBAccess::init(const QString& name, const QString& configFile, const QString& upgradeFolder)
{
    m_upgradeFolder = upgradeFolder;
    loadJsonFile(normalName(name), configFile);
}

// Gives the calling thread its own connection for the name, because a Qt SQL connection may be
// used only by the thread that created it. An unconfigured name gives an invalid QSqlDatabase.
// With openIt false, the connection is returned in whatever state it is in.
QSqlDatabase VDBAccess::getDatabase(const QString& rawName, bool openIt)
{
    const QString name = normalName(rawName);
    if (!m_connectionNames.contains(name))
        return QSqlDatabase();

    const quint64 serial = vdbThreadSerial();
    QHash<QString, ThreadConnection>& connections = m_threadConnections[serial];
    // The generation goes up with each connect or close of the name. If two threads are at 1 and
    // one connects again, the shared value is 2; the other still holds 1, and on its next call
    // drops its statements, closes and moves to the recorded file.
    const quint64 generation = m_generations.value(name);
    const auto file = m_databaseFiles.constFind(name);
    auto it = connections.find(name);
    if (it != connections.end()) {
        QSqlDatabase db = QSqlDatabase::database(it->registryName, false);
        if (it->generation != generation) {
            // Another thread connected or closed the name since this one used it.
            it->forget();
            // The statements had to be forgotten first, because SQLite does not close a handle
            // cleanly while statements are prepared on it.
            db.close();
            if (file != m_databaseFiles.constEnd())
                db.setDatabaseName(*file);
            it->generation = generation;
        }
        if (openIt && !db.isOpen())
            db.open();
        return db;
    }

    // Qt's connection registry is shared by the whole process, so the thread serial makes the name
    // unique: database_common on thread 3 becomes "database_common@3".
    const QString registryName = name + QLatin1Char('@') + QString::number(serial);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), registryName);
    // Qt's SQL module closes every connection from a routine of the application
    // object's end, added with its first connection; a close with statements
    // still prepared fails and the connection is lost. Routines added later run
    // first.
    static const bool cleanupFirst = atApplicationEnd && (qAddPostRoutine(atApplicationEnd), true);
    Q_UNUSED(cleanupFirst);
    // Stored with the current generation, so the next call does not take the new connection for an
    // outdated one.
    connections.insert(name, ThreadConnection{registryName, generation});
    if (file != m_databaseFiles.constEnd()) {
        // The name is connected on another thread: this thread joins that file.
        db.setDatabaseName(*file);
        if (openIt)
            db.open();
    }
    return db;
}

// A failure is only logged. The caller must check the returned connection, which may be invalid or
// closed.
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
    // File and generation are recorded before opening, so other threads move to this path on their
    // next getDatabase. They stay recorded when opening fails, and a later getDatabase with openIt
    // then tries the same path again.
    m_databaseFiles.insert(name, path);
    const quint64 generation = ++m_generations[name];
    ThreadConnection& connection = m_threadConnections[vdbThreadSerial()][name];
    // This thread takes over the new generation at once; otherwise its next getDatabase would
    // close the connection opened below.
    connection.generation = generation;
    connection.forget();

    db.setDatabaseName(path);
    if (!db.open()) {
        qDebug().noquote() << "连接数据库失败：" << name << path;
        return false;
    }
    // A failure here returns false but leaves the connection open.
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

// Closes only the calling thread's connection; the others notice the raised generation on their
// next getDatabase. The file path is kept, so asking for an open connection later opens the same
// file again.
void VDBAccess::close(const QString& rawName)
{
    const QString name = normalName(rawName);
    // What is cached about the name's tables goes first, even when the name is not configured or
    // this thread has no connection.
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

// Ends the connections of all threads, not just the caller's. The configured names go too, so
// getDatabase gives invalid connections until names are loaded again.
void VDBAccess::closeAll()
{
    for (auto& connections : m_threadConnections) {
        for (ThreadConnection& c : connections) {
            // Statements must go before removeDatabase, which destroys the driver and with it the
            // handle they were prepared on.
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

// Must be set before the first connection is created: getDatabase looks at it once, and a null
// value then means the routine is never registered.
void (*VDBAccess::atApplicationEnd)() = nullptr;

// Drops the statements of every thread but leaves the connections open; prepared() compiles them
// again when needed.
void VDBAccess::forgetStatements()
{
    for (auto& connections : m_threadConnections) {
        for (ThreadConnection& c : connections)
            c.forget();
    }
}

// take() removes the thread's entry from the map as it is read. An unknown serial gives an empty
// hash, and nothing happens.
void VDBAccess::releaseThread(quint64 threadSerial)
{
    QHash<QString, ThreadConnection> connections = m_threadConnections.take(threadSerial);
    for (ThreadConnection& c : connections) {
        c.forget();
        QSqlDatabase::removeDatabase(c.registryName);
    }
}

// ---- prepared statements

QSharedPointer<VDBAccess::Prepared> VDBAccess::prepared(const QString& name, const QSqlDatabase& db,
                                                        const QString& sql, QSqlError* error)
{
    // Free SQL with literals would only churn the cache: it is emptied when full.
    static const int kKept = 64;
    *error = QSqlError();
    // A failure gives a null pointer with error filled in; on success error is left cleared.
    sqlite3* handle = handleOf(db);
    if (!handle) {
        *error = QSqlError(QStringLiteral("the connection is not open"), QString(),
                           QSqlError::ConnectionError);
        return {};
    }
    // The name is used as the key as it stands, so it must already be normalised, and db must be
    // the calling thread's connection of that name.
    ThreadConnection& connection = m_threadConnections[vdbThreadSerial()][name];
    if (connection.handle != handle) {
        // Opened again: what was kept belongs to the handle before.
        connection.forget();
        connection.handle = handle;
    }
    // The key is the exact SQL text; a difference in spacing alone compiles a second statement.
    const auto found = connection.statements.constFind(sql);
    if (found != connection.statements.constEnd())
        return *found;

    QSharedPointer<Prepared> statement(new Prepared);
    const void* tail = nullptr;
    // The length is in bytes and includes the closing zero: "SELECT 1" has 8 characters and passes
    // 18.
    if (sqlite3_prepare16_v2(handle, sql.utf16(), (sql.size() + 1) * int(sizeof(QChar)),
                             &statement->st, &tail) != SQLITE_OK) {
        *error = sqliteError(handle, QStringLiteral("Unable to execute statement"),
                             QSqlError::StatementError);
        return {};
    }
    // SQLite reports success with no statement for empty or comment-only SQL, and compiles only
    // the first of several. White space after the first is accepted, any other text is refused.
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
        // SQLite gives a declared type only for plain table columns. An expression such as
        // count(*) has none and is marked Invalid.
        const int type = declared.isEmpty() ? int(QVariant::Invalid) : declaredType(declared);
        statement->declared.append(type);
    }
    // Done only after a successful compile, so faulty SQL never empties the cache. Callers still
    // holding a statement keep it alive through their shared pointer.
    if (connection.statements.size() >= kKept)
        connection.statements.clear();
    connection.statements.insert(sql, statement);
    return statement;
}
