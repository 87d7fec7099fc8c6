#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include "VBaseFlow.h"
#include "VHttpJsonListener.h"

class VCloudAPIService;
class VCloudFolder;
class VCloudLocalDBService;
class VCloudStorage;
class VCloudUser;
class VTolvaneAgent;

// Loads the user's personal storage: the storage record from the server, then
// the tree from the cache when its record still matches, else the fixed
// folders from the server; the project folders from the bridge's project list.
class VLoadStorageFlow : public VBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        StorageInfoError = 2058,
        FixFoldersError = 2059,
        CachedFilesError = 2060
    };

    explicit VLoadStorageFlow(QObject* parent = nullptr);
    ~VLoadStorageFlow() override;

    void init(VCloudUser* user, VCloudAPIService* api, VCloudLocalDBService* cloudDatabase,
              VTolvaneAgent* agent);
    void execute(VCloudStorage* storage);
    // Merges a project list ("Rows") into the storage's project root.
    void doLoadProjectList(VCloudStorage* storage, QJsonObject projectList);
    // The project folders under a project root by project id; caller names the log lines.
    static void doFillProjects(VCloudFolder* folder, QMap<QString, VCloudFolder*>& map,
                               const char* caller = "VLoadStorageFlow::doFillProjects");

signals:
    void loadStorageSuccess();
    void loadStorageError(int code, QString error, QString data);

public slots:
    void onGetStorageInfoSuccess(QJsonObject json);
    void onGetStorageFixFoldersSuccess(QJsonObject json);
    void onGetStorageError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

private:
    void requestStorage();
    void loadFromServer(QJsonObject row);
    void loadFromCache();
    void discardCache();
    void loadCachedFiles(VCloudFolder* folder);
    void finish();
    // Whether the answer belongs to the request in flight; a late one is logged.
    bool currentAnswer(const char* slot, const QByteArray& data);

    VCloudUser* cloudUser = nullptr;
    VCloudAPIService* api = nullptr;
    VCloudLocalDBService* cloudDatabase = nullptr;
    VTolvaneAgent* agent = nullptr;
    QPointer<VCloudStorage> storage;
    VHttpJsonListener storageListener;
    VHttpJsonListener folderListener;
    QJsonObject m_serverRow;
    bool m_catalogueAskedAgain = false;
};
