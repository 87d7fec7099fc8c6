/*
 * Reads and writes a user's SQLite cache of storages, folders and files through a database library
 * loaded at run time. setup() names the connection and must come first, then open(), then the
 * loads, saves and deletes, and close() at the end. open() also checks the file and moves a
 * damaged one aside so that a new one can take its place. The library answers in JSON text, which
 * is parsed and tested for success. Loads by storage, folder or user give an empty object on
 * failure, while saves and deletes return 0 or -1.
 */
#include "VCloudLocalDBService.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include "VLibraryPath.h"
#include "VSafePath.h"
#include "VSqlConditions.h"
#include "VUtils.h"

namespace {
// A condition of the library's form (pasted after "where", so it begins with a blank);
// every value is an SQL string literal.
QString condition(const QString& templateText, const QStringList& values, bool* ok)
{
    // The values are added in list order and must fit the template's placeholders. Callers test ok
    // before they use the text.
    VSqlConditions conditions(templateText, VSqlConditions::SQLite);
    for (const QString& value : values)
        conditions.arg(value);
    return conditions.toString(ok);
}
}  // namespace

VCloudLocalDBService::VCloudLocalDBService(QObject* parent)
    : VCloudLocalDBService(VLibraryPath::libraryFile(QStringLiteral("vdbaccess")), parent)
{
}

VCloudLocalDBService::VCloudLocalDBService(const QString& libraryFile, QObject* parent)
    : QObject(parent)
{
    // A failed load is only logged: the object is still created, and errors then show up in the
    // results of later calls.
    if (!m_proxy.load(libraryFile))
        qDebug().noquote() << QStringLiteral("加载本地数据库代理dll失败！") << libraryFile;
}

void VCloudLocalDBService::setup(const QString& connectionName, const QString& entityConfigPath,
                                 const QString& upgradeFolder)
{
    // Kept because the calls below name the connection each time, so setup() has to run before
    // open().
    m_connectionName = connectionName;
    m_proxy.init(connectionName, entityConfigPath, upgradeFolder);
}

bool VCloudLocalDBService::open(const QString& userFolder)
{
    QString error;
    // Resolved under .cloud in the home folder: "u1" gives .cloud/u1 there. An empty result means
    // the name was refused, and then nothing is created or connected.
    const QString folder =
        VSafePath::resolve(QDir::homePath() + QStringLiteral("/.cloud"), userFolder, &error);
    if (folder.isEmpty()) {
        qDebug().noquote() << "VCloudLocalDBService::open refused the user folder:" << error;
        return false;
    }
    // mkpath() also makes missing parent folders, so .cloud need not exist on the first run.
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        qDebug().noquote() << "VCloudLocalDBService::open cannot create" << folder;
        return false;
    }
    const QString path = folder + QStringLiteral("/.CloudData.db");
    // Cleared so that a file moved by an earlier open is not taken for one moved now.
    m_setAside.clear();
    // The connection comes before the check because health() sends its query over it.
    const bool connected = m_proxy.connect(m_connectionName, path);
    const Health found = health(path);
    // Unknown counts as not damaged: without evidence the file stays where it is, and the result
    // of the connect decides.
    if (found != Health::Damaged)
        return connected;
    if (!QFileInfo(path).isFile())
        return false;
    // The connection must let go of the file before the rename, as some systems refuse to rename
    // an open file.
    m_proxy.disConnect(m_connectionName);
    m_setAside = setAside(path);
    if (m_setAside.isEmpty())
        return false;
    qDebug().noquote() << "VCloudLocalDBService::open damaged cache moved to" << m_setAside;
    // Stricter than the first try: for the new file, Unknown is a failure as well.
    return m_proxy.connect(m_connectionName, path) && health(path) == Health::Sound;
}

VCloudLocalDBService::Health VCloudLocalDBService::health(const QString& path)
{
    QFile file(path);
    // A SQLite file begins with these 15 characters and a zero byte, so a length of 16 takes in
    // the literal's terminator. An empty file passes, since SQLite treats it as a new database,
    // and a file that cannot be opened is left to the query below.
    if (file.open(QIODevice::ReadOnly) && file.size() > 0 &&
        file.read(16) != QByteArray("SQLite format 3", 16))
        return Health::Damaged;
    file.close();
    const QString replyText = m_proxy.loadEntites(m_connectionName, QStringLiteral("VDataset"),
                                                  QStringLiteral("PRAGMA quick_check"));
    const QJsonObject reply = VUtils::toJsonObject(replyText);
    if (VUtils::isSuccess(reply)) {
        const QJsonObject row = VUtils::getFirstRow(reply);
        return row.value(QStringLiteral("quick_check")).toString() == QLatin1String("ok")
                   ? Health::Sound
                   : Health::Damaged;
    }
    // No answer from the library, or no connection to ask: nothing is known of the file.
    const QString error = reply.value(QStringLiteral("Error")).toString();
    // Every other error text counts as damage and makes open() move the file, so an error that
    // says nothing about the file has to be listed in this test.
    if (reply.isEmpty() || error.isEmpty() || error == QLatin1String("connect database failed"))
        return Health::Unknown;
    qDebug().noquote() << "VCloudLocalDBService::open integrity check:" << error;
    return Health::Damaged;
}

QString VCloudLocalDBService::setAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    // Two moves within the same second share a stamp, so a number is added, first -2, then -3,
    // until the name is free. QFile::rename() does not overwrite an existing file.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, aside)) {
        qDebug().noquote() << "VCloudLocalDBService::open cannot move the damaged cache" << path;
        return QString();
    }
    // The journal files belong to the damaged file, not to the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        // Left behind, a journal could be applied to the new database of the same name. The suffix
        // goes after the new name, so the moved files still belong together.
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            QFile::rename(path + QLatin1String(suffix), aside + QLatin1String(suffix));
    }
    return aside;
}

void VCloudLocalDBService::close()
{
    m_proxy.disConnect(m_connectionName);
}

QJsonObject VCloudLocalDBService::load(const QString& entityName, const QString& where)
{
    return VUtils::toJsonObject(m_proxy.loadEntites(m_connectionName, entityName, where));
}

QJsonObject VCloudLocalDBService::loadStorage(const QString& userId, int storageType)
{
    bool ok = false;
    // The type is a number and is appended as digits; only the user id has to become a literal.
    const QString where =
        condition(QStringLiteral(" UserId = %1 and StorageType = ") + QString::number(storageType),
                  {userId}, &ok);
    // If the condition cannot be built, no query is sent and an empty reply stands in for the
    // answer.
    const QJsonObject reply = ok ? load(QStringLiteral("VStorage"), where) : QJsonObject();
    if (!VUtils::isSuccess(reply)) {
        qDebug().noquote() << "loadStorage error:" << VUtils::toJsonString(reply);
        return QJsonObject();
    }
    return VUtils::getFirstRow(reply);
}

// Shared by the loads that filter on one id. It returns the whole Data object, where loadStorage()
// picks the first row, and uses caller only as a label in the log.
QJsonObject VCloudLocalDBService::loadData(const QString& entityName, const QString& templateText,
                                           const QString& value, const char* caller)
{
    bool ok = false;
    const QString where = condition(templateText, {value}, &ok);
    const QJsonObject reply = ok ? load(entityName, where) : QJsonObject();
    if (!VUtils::isSuccess(reply)) {
        qDebug().noquote() << caller << "error:" << VUtils::toJsonString(reply);
        return QJsonObject();
    }
    return reply.value(QStringLiteral("Data")).toObject();
}

QJsonObject VCloudLocalDBService::loadCatalogs(const QString& storageId)
{
    // A folder's level code begins with its parent's, so this order lists parents before their
    // subfolders: "01" comes before "0102".
    return loadData(QStringLiteral("VFolder"), QStringLiteral(" StorageId = %1 order by LevelCode"),
                    storageId, "loadCatalogs");
}

QJsonObject VCloudLocalDBService::loadFiles(const QString& folderId)
{
    return loadData(QStringLiteral("VFile"), QStringLiteral(" FolderId = %1 order by FileName"),
                    folderId, "loadFiles");
}

// A limit below 1 becomes 1, because SQLite reads a negative limit as no limit, and a negative
// offset becomes 0. Offset 200 with limit 100 skips 200 rows and returns up to 100. Rows deleted
// between two calls shift the pages that follow.
QJsonObject VCloudLocalDBService::loadFilePage(const QString& folderId, int offset, int limit)
{
    // In the table's own order: each page reads on from the last, where a sort
    // by name would sort the whole folder again for every page.
    return loadData(QStringLiteral("VFile"),
                    QStringLiteral(" FolderId = %1 order by rowid limit ") +
                        QString::number(qMax(1, limit)) + QStringLiteral(" offset ") +
                        QString::number(qMax(0, offset)),
                    folderId, "loadFiles");
}

int VCloudLocalDBService::save(const char* entityName, const QJsonObject& row, const char* caller)
{
    if (row.isEmpty())
        return -1;
    return saveRows(entityName, QJsonArray{row}, caller);
}

int VCloudLocalDBService::saveRows(const char* entityName, const QJsonArray& rows,
                                   const char* caller)
{
    // An empty list counts as a failure, so a caller that may have nothing to save should test for
    // that first.
    if (rows.isEmpty())
        return -1;
    // The batch goes out as one request and gets one reply, so the result covers the rows together
    // and does not tell which one failed.
    const QJsonObject entityRows{{QStringLiteral("EntityName"), QString::fromLatin1(entityName)},
                                 {QStringLiteral("Rows"), rows}};
    const QString replyText = m_proxy.saveEntites(m_connectionName, VUtils::toJsonString(entityRows));
    if (VUtils::isSuccess(VUtils::toJsonObject(replyText)))
        return 0;
    qDebug().noquote() << caller << "error:" << replyText;
    // A single row is logged in full, a batch only by its size, which keeps a large save from
    // flooding the log.
    if (rows.size() == 1)
        qDebug().noquote() << caller << "row:" << VUtils::toJsonString(rows.first().toObject());
    else
        qDebug().noquote() << caller << rows.size() << "rows";
    return -1;
}

int VCloudLocalDBService::saveStorage(const QJsonObject& row)
{
    return save("VStorage", row, "saveStorage");
}

int VCloudLocalDBService::saveFolder(const QJsonObject& row)
{
    return save("VFolder", row, "saveFolder");
}

int VCloudLocalDBService::saveFile(const QJsonObject& row)
{
    return save("VFile", row, "saveFile");
}

int VCloudLocalDBService::saveFolders(const QJsonArray& rows)
{
    return saveRows("VFolder", rows, "saveFolders");
}

int VCloudLocalDBService::saveFiles(const QJsonArray& rows)
{
    return saveRows("VFile", rows, "saveFiles");
}

bool VCloudLocalDBService::exec(const QStringList& statements, const char* caller)
{
    // Stops at the first failure, so the order of the list matters: a statement runs only when
    // those before it succeeded.
    for (const QString& sql : statements) {
        const QString replyText = m_proxy.execSql(m_connectionName, sql);
        if (!VUtils::isSuccess(VUtils::toJsonObject(replyText))) {
            qDebug().noquote() << caller << "error:" << replyText;
            return false;
        }
    }
    return true;
}

int VCloudLocalDBService::deleteStorage(const QString& storageId)
{
    if (storageId.isEmpty())
        return -1;
    bool ok = false;
    // The quoted text brings its own quote marks, so the statements below put none around %1.
    const QString id = VSqlConditions::quoteSqlite(storageId, &ok);
    if (!ok)
        return -1;
    // Dependent rows go first and the storage row last. If a statement fails, the storage is still
    // listed and the delete can be repeated.
    return exec({QStringLiteral("delete from tb_File where StorageId = %1").arg(id),
                 QStringLiteral("delete from tb_FolderShare where StorageId = %1").arg(id),
                 QStringLiteral("delete from tb_Folder where StorageId = %1").arg(id),
                 QStringLiteral("delete from tb_Storage where Id = %1").arg(id)},
                "deleteStorage")
               ? 0
               : -1;
}

int VCloudLocalDBService::deleteFile(const QString& fileId)
{
    if (fileId.isEmpty())
        return -1;
    bool ok = false;
    const QString id = VSqlConditions::quoteSqlite(fileId, &ok);
    if (!ok)
        return -1;
    return exec({QStringLiteral("delete from tb_File where Id = %1").arg(id)}, "deleteFile") ? 0
                                                                                             : -1;
}

int VCloudLocalDBService::deleteFolder(const QString& folderId)
{
    if (folderId.isEmpty())
        return -1;
    bool ok = false;
    const QString id = VSqlConditions::quoteSqlite(folderId, &ok);
    // The row is read first because its storage id and level code define the subtree. A folder
    // that is not in the cache ends in -1 with nothing deleted.
    const QJsonObject folder =
        ok ? VUtils::getFirstRow(load(QStringLiteral("VFolder"), QStringLiteral(" Id = ") + id))
           : QJsonObject();
    if (folder.isEmpty()) {
        qDebug().noquote() << "deleteFolder error:"
                           << "Folder not exists" << folderId;
        return -1;
    }
    // ok is reused and now tells whether the storage id could be quoted; it is tested before that
    // text is used.
    const QString storage =
        VSqlConditions::quoteSqlite(folder.value(QStringLiteral("StorageId")).toString(), &ok);
    const QString levelCode = folder.value(QStringLiteral("LevelCode")).toString();
    // An empty code must not reach the subtree delete: a prefix of length 0 matches any level
    // code, so the folders of the whole storage would go.
    if (!ok || levelCode.isEmpty()) {
        // Without a level code only the folder itself is known.
        return exec({QStringLiteral("delete from tb_File where FolderId = %1").arg(id),
                     QStringLiteral("delete from tb_FolderShare where FolderId = %1").arg(id),
                     QStringLiteral("delete from tb_Folder where Id = %1").arg(id)},
                    "deleteFolder")
                   ? 0
                   : -1;
    }
    // The subtree: folders of the storage whose level code begins with this one's,
    // chosen inside each statement, so no id list is ever pasted into SQL.
    const QString level = VSqlConditions::quoteSqlite(levelCode, &ok);
    if (!ok)
        return -1;
    // Code "0102" has length 4, so "010203" belongs to the subtree and "0103" does not; the folder
    // itself matches too. Unlike LIKE, this comparison gives % and _ no special meaning. The
    // storage test keeps out folders of other storages with the same code.
    const QString subtree =
        QStringLiteral("StorageId = %1 and substr(LevelCode, 1, length(%2)) = %2")
            .arg(storage, level);
    const QString ids = QStringLiteral("select Id from tb_Folder where ") + subtree;
    // The folders go last because the inner select of the first two statements reads tb_Folder and
    // would find nothing without them. Both values are filled in by one arg() call, so a %1 or %2
    // inside an id or level code is not replaced again.
    return exec({QStringLiteral("delete from tb_File where StorageId = %1 and FolderId in (%2)")
                     .arg(storage, ids),
                 QStringLiteral(
                     "delete from tb_FolderShare where StorageId = %1 and FolderId in (%2)")
                     .arg(storage, ids),
                 QStringLiteral("delete from tb_Folder where ") + subtree},
                "deleteFolder")
               ? 0
               : -1;
}
