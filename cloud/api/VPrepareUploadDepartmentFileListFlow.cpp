#include "VPrepareUploadDepartmentFileListFlow.h"

#include "VCloudAPIService.h"
#include "VCloudFolder.h"

void VPrepareUploadDepartmentFileListFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    cloudUser = user;
    api = service;
}

void VPrepareUploadDepartmentFileListFlow::send(VCloudAPIService* service, VCloudFolder* folder,
                                                const QJsonObject& entities,
                                                VHttpJsonListener* listener)
{
    service->prepareUploadDepartmentFileList(folder->storageId(), folder->sourceId(), entities,
                                             listener);
}
