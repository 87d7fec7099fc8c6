#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class VCloudAPIService;
class VCloudFolder;
class VCloudUser;
class VHttpJsonListener;

// The share settings of a department folder: the request the share-setting flow sends for
// one. The department is the folder's sourceId, or its id when it has none.
class VSetDepartmentFolderShareInfoFlow : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void init(VCloudUser* user, VCloudAPIService* api);
    static void send(VCloudAPIService* service, VCloudFolder* folder, int shareState,
                     const QJsonObject& entities, VHttpJsonListener* listener);

private:
    VCloudUser* cloudUser = nullptr;
    VCloudAPIService* api = nullptr;
};
