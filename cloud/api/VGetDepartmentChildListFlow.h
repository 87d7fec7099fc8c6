#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class VCloudAPIService;
class VCloudFolder;
class VCloudUser;
class VHttpJsonListener;

// The children of a department folder: the request a folder refresh sends for one.
// The department is the folder's sourceId, the company the owner of its storage.
class VGetDepartmentChildListFlow : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void init(VCloudUser* user, VCloudAPIService* api);
    static void send(VCloudAPIService* service, VCloudFolder* folder, VHttpJsonListener* listener);

private:
    VCloudUser* cloudUser = nullptr;
    VCloudAPIService* api = nullptr;
};
