#include "VCloudAPIService.h"

#include "VCloudUser.h"
#include "VHttpJsonListener.h"
#include "VSqlConditions.h"
#include "VStorageService.h"

VCloudAPIService::VCloudAPIService(QObject* parent)
    : QObject(parent), storageService(new VStorageService(nullptr))
{
}

VCloudAPIService::~VCloudAPIService()
{
    delete storageService;
}

void VCloudAPIService::setUser(VCloudUser* user, const QString& baseUrl)
{
    m_user = user;
    storageService->setBaseUrl(baseUrl);
}

VCloudUser* VCloudAPIService::user() const
{
    return m_user;
}
VStorageService* VCloudAPIService::storage() const
{
    return storageService;
}

void VCloudAPIService::abort()
{
    storageService->abort();
}

QString VCloudAPIService::token() const
{
    return m_user ? m_user->token() : QString();
}

QString VCloudAPIService::userId() const
{
    return m_user ? m_user->id() : QString();
}

QString VCloudAPIService::storageFolderConditions(const QString& storageId)
{
    return VSqlConditions(QStringLiteral("StorageId = %1 and FolderType <= 20"))
        .arg(storageId)
        .toString();
}

QJsonObject VCloudAPIService::getStorageFolderList(const QString& storageId,
                                                   VHttpJsonListener* listener)
{
    const QString conditions = storageFolderConditions(storageId);
    if (!conditions.isEmpty())
        return getFolderList(conditions, listener);
    // An id the conditions builder refuses (NUL) is never sent.
    const QString error = QStringLiteral("参数不合法");
    if (listener)
        listener->onSuccess(QByteArray("{\"Code\":-1,\"Error\":\"") + error.toUtf8() + "\"}");
    storageService->setLastErrorCode(-1);
    storageService->setLastError(error);
    return QJsonObject();
}

QJsonObject VCloudAPIService::activeStorage(VHttpJsonListener* listener)
{
    return storageService->activeStorage(token(), userId(), listener);
}

QJsonObject VCloudAPIService::addDepartmentFolder(const QString& storageId,
                                                  const QString& departmentId,
                                                  const QString& parentId,
                                                  const QString& folderName,
                                                  VHttpJsonListener* listener)
{
    return storageService->addDepartmentFolder(token(), userId(), storageId, departmentId, parentId,
                                               folderName, listener);
}

QJsonObject VCloudAPIService::addFolder(const QString& storageId, const QString& parentId,
                                        const QString& folderName, VHttpJsonListener* listener)
{
    return storageService->addFolder(token(), userId(), storageId, parentId, folderName, listener);
}

QJsonObject VCloudAPIService::addProjectFolder(const QString& storageId, const QString& parentId,
                                               const QString& folderName, const QString& projectId,
                                               const QString& projectName,
                                               const QString& projectOwner,
                                               VHttpJsonListener* listener)
{
    return storageService->addProjectFolder(token(), userId(), storageId, parentId, folderName,
                                            projectId, projectName, projectOwner, listener);
}

QJsonObject VCloudAPIService::copyChildTo(const QString& storageId, const QString& destFolderId,
                                          const QJsonObject& entities, VHttpJsonListener* listener)
{
    return storageService->copyChildTo(token(), userId(), storageId, destFolderId, entities,
                                       listener);
}

QJsonObject VCloudAPIService::copyChildToProject(const QString& storageId, const QString& projectId,
                                                 const QJsonObject& entities,
                                                 VHttpJsonListener* listener)
{
    return storageService->copyChildToProject(token(), userId(), storageId, projectId, entities,
                                              listener);
}

QJsonObject VCloudAPIService::deleteChildFolderAndFileList(const QString& storageId,
                                                           const QString& parentId,
                                                           const QJsonObject& entities,
                                                           VHttpJsonListener* listener)
{
    return storageService->deleteChildFolderAndFileList(token(), userId(), storageId, parentId,
                                                        entities, listener);
}

QJsonObject VCloudAPIService::deleteFile(const QString& storageId, const QString& fileId,
                                         VHttpJsonListener* listener)
{
    return storageService->deleteFile(token(), userId(), storageId, fileId, listener);
}

QJsonObject VCloudAPIService::deleteFileOnly(const QString& storageId, const QString& fileId,
                                             VHttpJsonListener* listener)
{
    return storageService->deleteFileOnly(token(), userId(), storageId, fileId, listener);
}

QJsonObject VCloudAPIService::deleteFolder(const QString& storageId, const QString& folderId,
                                           VHttpJsonListener* listener)
{
    return storageService->deleteFolder(token(), userId(), storageId, folderId, listener);
}

QJsonObject VCloudAPIService::getAllLeaderByFolderId(const QString& companyId,
                                                     const QString& folderId,
                                                     VHttpJsonListener* listener)
{
    return storageService->getAllLeaderByFolderId(token(), userId(), companyId, folderId, listener);
}

QJsonObject VCloudAPIService::getChildAll(const QString& storageId, const QString& folderId,
                                          VHttpJsonListener* listener)
{
    return storageService->getChildAll(token(), userId(), storageId, folderId, listener);
}

QJsonObject VCloudAPIService::getChildFileList(const QString& storageId, const QString& parentId,
                                               int orderField, int orderMode,
                                               const QString& conditions, int offset,
                                               int limitCount, VHttpJsonListener* listener)
{
    return storageService->getChildFileList(token(), userId(), storageId, parentId, orderField,
                                            orderMode, conditions, offset, limitCount, listener);
}

QJsonObject VCloudAPIService::getChildFolderAndFileList(const QString& storageId,
                                                        const QString& parentId, int orderField,
                                                        int orderMode, int offset, int limitCount,
                                                        VHttpJsonListener* listener)
{
    return storageService->getChildFolderAndFileList(token(), userId(), storageId, parentId,
                                                     orderField, orderMode, offset, limitCount,
                                                     listener);
}

QJsonObject VCloudAPIService::getChildFolderList(const QString& storageId, const QString& parentId,
                                                 int orderField, int orderMode,
                                                 const QString& conditions, int offset,
                                                 int limitCount, VHttpJsonListener* listener)
{
    return storageService->getChildFolderList(token(), userId(), storageId, parentId, orderField,
                                              orderMode, conditions, offset, limitCount, listener);
}

QJsonObject VCloudAPIService::getCompanyFolderAll(const QString& companyId,
                                                  VHttpJsonListener* listener)
{
    return storageService->getCompanyFolderAll(token(), userId(), companyId, listener);
}

QJsonObject VCloudAPIService::getCompanyStorage(const QString& companyId,
                                                const QString& companyName,
                                                VHttpJsonListener* listener)
{
    return storageService->getCompanyStorage(token(), userId(), companyId, companyName, listener);
}

QJsonObject VCloudAPIService::getDepartmentChildList(const QString& storageId,
                                                     const QString& departmentId,
                                                     const QString& companyId,
                                                     VHttpJsonListener* listener)
{
    return storageService->getDepartmentChildList(token(), userId(), storageId, departmentId,
                                                  companyId, listener);
}

QJsonObject VCloudAPIService::getFileLocation(const QString& storageId, const QString& fileId,
                                              VHttpJsonListener* listener)
{
    return storageService->getFileLocation(token(), userId(), storageId, fileId, listener);
}

QJsonObject VCloudAPIService::getFileSharePathByGroupId(const QString& storageId,
                                                        const QString& fileId,
                                                        const QString& targetGroupId,
                                                        VHttpJsonListener* listener)
{
    return storageService->getFileSharePathByGroupId(token(), userId(), storageId, fileId,
                                                     targetGroupId, listener);
}

QJsonObject VCloudAPIService::getFileSharePathByUserId(const QString& storageId,
                                                       const QString& fileId,
                                                       const QString& targetUserId,
                                                       const QString& targetUserGroupIds,
                                                       VHttpJsonListener* listener)
{
    return storageService->getFileSharePathByUserId(token(), userId(), storageId, fileId,
                                                    targetUserId, targetUserGroupIds, listener);
}

QJsonObject VCloudAPIService::getFolderList(const QString& conditions, VHttpJsonListener* listener)
{
    return storageService->getFolderList(token(), userId(), conditions, listener);
}

QJsonObject VCloudAPIService::getFolderLocation(const QString& storageId, const QString& folderId,
                                                VHttpJsonListener* listener)
{
    return storageService->getFolderLocation(token(), userId(), storageId, folderId, listener);
}

QJsonObject VCloudAPIService::getFolderShareInfo(const QString& storageId, const QString& folderId,
                                                 VHttpJsonListener* listener)
{
    return storageService->getFolderShareInfo(token(), userId(), storageId, folderId, listener);
}

QJsonObject VCloudAPIService::getFolderShareMode(const QString& storageId, const QString& projectId,
                                                 const QString& folderId, const QString& groupIds,
                                                 VHttpJsonListener* listener)
{
    return storageService->getFolderShareMode(token(), userId(), storageId, projectId, folderId,
                                              groupIds, listener);
}

QJsonObject VCloudAPIService::getProjectShareFolderList(const QString& projectId,
                                                        VHttpJsonListener* listener)
{
    return storageService->getProjectShareFolderList(token(), userId(), projectId, QString(),
                                                     listener);
}

QJsonObject VCloudAPIService::getShareItemAuth(const QString& storageId, const QString& parentId,
                                               int itemType, const QString& itemId,
                                               VHttpJsonListener* listener)
{
    return storageService->getShareItemAuth(token(), userId(), storageId, parentId, itemType,
                                            itemId, listener);
}

QJsonObject VCloudAPIService::getStorage(VHttpJsonListener* listener)
{
    return storageService->getStorage(token(), userId(), listener);
}

QJsonObject VCloudAPIService::getStorageStates(const QJsonObject& entities,
                                               VHttpJsonListener* listener)
{
    return storageService->getStorageStates(entities, listener);
}

QJsonObject VCloudAPIService::modifyFileName(const QString& storageId, const QString& fileId,
                                             const QString& fileName, VHttpJsonListener* listener)
{
    return storageService->modifyFileName(token(), userId(), storageId, fileId, fileName, listener);
}

QJsonObject VCloudAPIService::modifyFolder(const QString& storageId, const QString& folderId,
                                           const QString& folderName, VHttpJsonListener* listener)
{
    return storageService->modifyFolder(token(), userId(), storageId, folderId, folderName,
                                        listener);
}

QJsonObject VCloudAPIService::modifyFolderByDepartment(const QJsonObject& row,
                                                       const QString& oldName,
                                                       VHttpJsonListener* listener)
{
    return storageService->modifyFolderByDepartment(token(), userId(), row, oldName, listener);
}

QJsonObject VCloudAPIService::moveChildList(const QString& storageId, const QString& destFolderId,
                                            const QJsonObject& entities,
                                            VHttpJsonListener* listener)
{
    return storageService->moveChildList(token(), userId(), storageId, destFolderId, entities,
                                         listener);
}

QJsonObject VCloudAPIService::prepareDownloadFileList(const QString& storageId,
                                                      const QJsonObject& entities,
                                                      VHttpJsonListener* listener)
{
    return storageService->prepareDownloadFileList(token(), userId(), storageId, entities,
                                                   listener);
}

QJsonObject VCloudAPIService::prepareUploadDepartmentFileList(const QString& storageId,
                                                              const QString& departmentId,
                                                              const QJsonObject& entities,
                                                              VHttpJsonListener* listener)
{
    return storageService->prepareUploadDepartmentFileList(token(), userId(), storageId,
                                                           departmentId, entities, listener);
}

QJsonObject VCloudAPIService::prepareUploadFileList(const QString& storageId,
                                                    const QString& parentId,
                                                    const QJsonObject& entities,
                                                    VHttpJsonListener* listener)
{
    return storageService->prepareUploadFileList(token(), userId(), storageId, parentId, entities,
                                                 listener);
}

QJsonObject VCloudAPIService::prepareUploadProjectFileList(
    const QString& storageId, const QString& projectId, const QString& projectName,
    const QString& projectOwner, const QJsonObject& entities, VHttpJsonListener* listener)
{
    return storageService->prepareUploadProjectFileList(
        token(), userId(), storageId, projectId, projectName, projectOwner, entities, listener);
}

QJsonObject VCloudAPIService::setDepartmentFolderShareInfo(const QString& storageId,
                                                           const QString& departmentId,
                                                           int shareState,
                                                           const QJsonObject& entities,
                                                           VHttpJsonListener* listener)
{
    return storageService->setDepartmentFolderShareInfo(token(), userId(), storageId, departmentId,
                                                        shareState, entities, listener);
}

QJsonObject VCloudAPIService::setFolderShareInfo(const QString& storageId, const QString& folderId,
                                                 int shareState, const QJsonObject& entities,
                                                 VHttpJsonListener* listener)
{
    return storageService->setFolderShareInfo(token(), userId(), storageId, folderId, shareState,
                                              entities, listener);
}

QJsonObject VCloudAPIService::setProjectFolderShareInfo(const QString& storageId,
                                                        const QString& projectId,
                                                        const QString& projectName,
                                                        const QString& projectOwner, int shareState,
                                                        const QJsonObject& entities,
                                                        VHttpJsonListener* listener)
{
    return storageService->setProjectFolderShareInfo(token(), userId(), storageId, projectId,
                                                     projectName, projectOwner, shareState,
                                                     entities, listener);
}

QJsonObject VCloudAPIService::updateFilePreview(const QString& storageId, const QString& fileId,
                                                int operationType, const QString& previewExt,
                                                VHttpJsonListener* listener)
{
    return storageService->updateFilePreview(token(), userId(), storageId, fileId, operationType,
                                             previewExt, listener);
}
