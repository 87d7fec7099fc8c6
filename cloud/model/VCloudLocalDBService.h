#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include "VLocalDBProxy.h"

// The per-user cloud cache database, through the local database library only.
// Loads run on the GUI thread, saves and deletes on the save thread; the proxy
// serialises every library call.
class VCloudLocalDBService : public QObject
{
    Q_OBJECT
public:
    explicit VCloudLocalDBService(QObject* parent = nullptr);
    VCloudLocalDBService(const QString& libraryFile, QObject* parent);

    void setup(const QString& connectionName, const QString& entityConfigPath,
               const QString& upgradeFolder);
    QString connectionName() const { return m_connectionName; }
    // home + "/.cloud/" + userFolder + "/.CloudData.db"; false for a refused folder name or a
    // cache that cannot be used. A file that is no sound database is moved aside (its name
    // followed by ".damaged-" and the time) and an empty cache is made in its place.
    bool open(const QString& userFolder);
    // Where the last open put a damaged file; empty when it found none.
    QString setAsidePath() const { return m_setAside; }
    void close();

    QJsonObject loadStorage(const QString& userId, int storageType);
    QJsonObject loadCatalogs(const QString& storageId);
    QJsonObject loadFiles(const QString& folderId);
    // At most limit of the folder's files from offset on, in the table's order
    // (a row written again goes last).
    QJsonObject loadFilePage(const QString& folderId, int offset, int limit);

    // 0 on success, -1 for an empty row or a failed write.
    int saveStorage(const QJsonObject& row);
    int saveFolder(const QJsonObject& row);
    int saveFile(const QJsonObject& row);
    // Many rows in one transaction: all written (0) or none (-1).
    int saveFolders(const QJsonArray& rows);
    int saveFiles(const QJsonArray& rows);
    // 0 on success, -1 for an empty id, an unknown folder or a failed statement.
    int deleteStorage(const QString& storageId);
    int deleteFolder(const QString& folderId);
    int deleteFile(const QString& fileId);

private:
    QJsonObject load(const QString& entityName, const QString& condition);
    // The reply's "Data" of a load whose condition takes one value; empty on failure.
    QJsonObject loadData(const QString& entityName, const QString& templateText,
                         const QString& value, const char* caller);
    int save(const char* entityName, const QJsonObject& row, const char* caller);
    int saveRows(const char* entityName, const QJsonArray& rows, const char* caller);
    // Runs statements in order; false at the first one that fails (logged with caller).
    bool exec(const QStringList& statements, const char* caller);
    enum class Health
    {
        Sound,
        Damaged,
        Unknown
    };
    // The integrity check of the open file, through the library.
    Health health(const QString& path);
    QString setAside(const QString& path);

    VLocalDBProxy m_proxy;
    QString m_connectionName;
    QString m_setAside;
};
