#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class VCloudAPIService;
class VCloudFolder;
class VCloudUser;
class VHttpJsonListener;

// Uploads into a department folder: the preparation request the upload-preparation flow
// sends for one.
class VPrepareUploadDepartmentFileListFlow : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void init(VCloudUser* user, VCloudAPIService* api);
    static void send(VCloudAPIService* service, VCloudFolder* folder, const QJsonObject& entities,
                     VHttpJsonListener* listener);

private:
    VCloudUser* cloudUser = nullptr;
    VCloudAPIService* api = nullptr;
};
