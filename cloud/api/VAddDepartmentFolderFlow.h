#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class VCloudAPIService;
class VCloudFolder;
class VCloudUser;
class VHttpJsonListener;

// A new folder in a department folder: the request the add-folder flow sends for one.
class VAddDepartmentFolderFlow : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void init(VCloudUser* user, VCloudAPIService* api);
    static void send(VCloudAPIService* service, VCloudFolder* parent, const QString& name,
                     VHttpJsonListener* listener);

private:
    VCloudUser* cloudUser = nullptr;
    VCloudAPIService* api = nullptr;
};
