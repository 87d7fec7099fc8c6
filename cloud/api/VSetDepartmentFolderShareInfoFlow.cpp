#include "VSetDepartmentFolderShareInfoFlow.h"

#include "VCloudAPIService.h"
#include "VCloudFolder.h"

void VSetDepartmentFolderShareInfoFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    cloudUser = user;
    api = service;
}

void VSetDepartmentFolderShareInfoFlow::send(VCloudAPIService* service, VCloudFolder* folder,
                                             int shareState, const QJsonObject& entities,
                                             VHttpJsonListener* listener)
{
    service->setDepartmentFolderShareInfo(
        folder->storageId(), folder->sourceId().isEmpty() ? folder->id() : folder->sourceId(),
        shareState, entities, listener);
}
