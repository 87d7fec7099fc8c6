#include "VGetDepartmentChildListFlow.h"

#include "VCloudAPIService.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"

void VGetDepartmentChildListFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    cloudUser = user;
    api = service;
}

void VGetDepartmentChildListFlow::send(VCloudAPIService* service, VCloudFolder* folder,
                                       VHttpJsonListener* listener)
{
    const QString companyId = folder->storage() ? folder->storage()->userId() : QString();
    service->getDepartmentChildList(folder->storageId(), folder->sourceId(), companyId, listener);
}
