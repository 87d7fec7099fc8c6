#include "VAddDepartmentFolderFlow.h"

#include "VCloudAPIService.h"
#include "VCloudFolder.h"

void VAddDepartmentFolderFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    cloudUser = user;
    api = service;
}

void VAddDepartmentFolderFlow::send(VCloudAPIService* service, VCloudFolder* parent,
                                    const QString& name, VHttpJsonListener* listener)
{
    service->addDepartmentFolder(parent->storageId(), parent->sourceId(), parent->id(), name,
                                 listener);
}
