#pragma once

#include <QJSValue>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include "VCloudDownloadHost.h"

class VCloudStorage;

// The cloud operation facade used by QML.
class VCloudSystem : public QObject, public VCloudDownloadHost
{
    Q_OBJECT
public:
    explicit VCloudSystem(QObject* parent = nullptr);
    ~VCloudSystem() override;

    // The signed-in user's own storage.
    void setStorage(VCloudStorage* storage);

public slots:
    void onProjectAttentionChanged(int attention, QString projectId);
    void onProjectNameChanged(QString projectId, QString projectName);
    void onProjectRemoved(int attention, QString projectId);
    void onCreateProjectSuccess(QJsonObject json);
    void onProjectTransfered(QString projectId, QString destUserId);
    void onProjectGroupLoaded(QString projectId);
    void onLogout();
    void onConnectServerState(bool isOnline);
    void onNickNameChanged(QString userId, QString nickName);
    void abort();

    // Running transfers.
    int uploadingFileCount();
    int uploadingFileCountByProjectId(QString projectId);
    QJsonObject uploadingFilenames();
    int downloadingFileCount();
    int downloadingFileCountByProjectId(QString projectId);
    QJsonObject downloadingFileNames();

    bool isLoadedStorage();
    void activeStorage(QJSValue activeFinished);
    void tearDownStorage(bool isQuit = false);

    // Cache root.
    QString getCacheRootPath(QString path);
    bool setCacheRoot(QString path);

    void onErrorOccurred(int code, QString error, QString data);

    // The empty target file of a download, at the file's size.
    bool createFileOnDisk(const QString& path, VCloudFile* file) override;
    // The folder download step (comes with folder downloads).
    void folderFileDone(VCloudFolder* root) override;

signals:
    void errorOccurred(QString title, int code, QString error, QString data);
    void transfeMessageSuccess(QString title, QString message);
    void storageLoaded();

private:
    QString cacheRoot() const;
    void useCacheRoot(const QString& root);
    void reportCacheRootError(const QString& text);

    QPointer<VCloudStorage> m_storage;
    bool m_storageLoaded = false;
};
