#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "StorageService": the cloud storage's server methods. With a listener each
// posts its body and answers an empty object; without one it waits and
// answers the reply's "Data" object, or an empty object with the reply's
// "Code" and "Error" kept as the last error.
class VStorageService : public VBaseService
{
    Q_OBJECT
public:
    explicit VStorageService(QObject* parent = nullptr);

    QJsonObject activeStorage(const QString& token, const QString& userId, IHttpListener* listener);
    QJsonObject addDepartmentFolder(const QString& token, const QString& userId,
                                    const QString& storageId, const QString& departmentId,
                                    const QString& parentId, const QString& folderName,
                                    IHttpListener* listener);
    QJsonObject addFolder(const QString& token, const QString& userId, const QString& storageId,
                          const QString& parentId, const QString& folderName,
                          IHttpListener* listener);
    QJsonObject addProjectFolder(const QString& token, const QString& userId,
                                 const QString& storageId, const QString& parentId,
                                 const QString& folderName, const QString& projectId,
                                 const QString& projectName, const QString& projectOwner,
                                 IHttpListener* listener);
    QJsonObject copyChildTo(const QString& token, const QString& userId, const QString& storageId,
                            const QString& destFolderId, const QJsonObject& entities,
                            IHttpListener* listener);
    QJsonObject copyChildToProject(const QString& token, const QString& userId,
                                   const QString& storageId, const QString& projectId,
                                   const QJsonObject& entities, IHttpListener* listener);
    QJsonObject deleteChildFolderAndFileList(const QString& token, const QString& userId,
                                             const QString& storageId, const QString& parentId,
                                             const QJsonObject& entities, IHttpListener* listener);
    QJsonObject deleteFile(const QString& token, const QString& userId, const QString& storageId,
                           const QString& fileId, IHttpListener* listener);
    QJsonObject deleteFileOnly(const QString& token, const QString& userId,
                               const QString& storageId, const QString& fileId,
                               IHttpListener* listener);
    QJsonObject deleteFolder(const QString& token, const QString& userId, const QString& storageId,
                             const QString& folderId, IHttpListener* listener);
    QJsonObject getAllLeaderByFolderId(const QString& token, const QString& userId,
                                       const QString& companyId, const QString& folderId,
                                       IHttpListener* listener);
    QJsonObject getChildAll(const QString& token, const QString& userId, const QString& storageId,
                            const QString& folderId, IHttpListener* listener);
    QJsonObject getChildFileList(const QString& token, const QString& userId,
                                 const QString& storageId, const QString& parentId, int orderField,
                                 int orderMode, const QString& conditions, int offset,
                                 int limitCount, IHttpListener* listener);
    QJsonObject getChildFolderAndFileList(const QString& token, const QString& userId,
                                          const QString& storageId, const QString& parentId,
                                          int orderField, int orderMode, int offset, int limitCount,
                                          IHttpListener* listener);
    QJsonObject getChildFolderList(const QString& token, const QString& userId,
                                   const QString& storageId, const QString& parentId,
                                   int orderField, int orderMode, const QString& conditions,
                                   int offset, int limitCount, IHttpListener* listener);
    QJsonObject getCompanyFolderAll(const QString& token, const QString& userId,
                                    const QString& companyId, IHttpListener* listener);
    QJsonObject getCompanyStorage(const QString& token, const QString& userId,
                                  const QString& companyId, const QString& companyName,
                                  IHttpListener* listener);
    QJsonObject getDepartmentChildList(const QString& token, const QString& userId,
                                       const QString& storageId, const QString& departmentId,
                                       const QString& companyId, IHttpListener* listener);
    QJsonObject getFileLocation(const QString& token, const QString& userId,
                                const QString& storageId, const QString& fileId,
                                IHttpListener* listener);
    QJsonObject getFileSharePathByGroupId(const QString& token, const QString& userId,
                                          const QString& storageId, const QString& fileId,
                                          const QString& targetGroupId, IHttpListener* listener);
    QJsonObject getFileSharePathByUserId(const QString& token, const QString& userId,
                                         const QString& storageId, const QString& fileId,
                                         const QString& targetUserId,
                                         const QString& targetUserGroupIds,
                                         IHttpListener* listener);
    QJsonObject getFolderList(const QString& token, const QString& userId,
                              const QString& conditions, IHttpListener* listener);
    QJsonObject getFolderLocation(const QString& token, const QString& userId,
                                  const QString& storageId, const QString& folderId,
                                  IHttpListener* listener);
    QJsonObject getFolderShareInfo(const QString& token, const QString& userId,
                                   const QString& storageId, const QString& folderId,
                                   IHttpListener* listener);
    QJsonObject getFolderShareMode(const QString& token, const QString& userId,
                                   const QString& storageId, const QString& projectId,
                                   const QString& folderId, const QString& groupIds,
                                   IHttpListener* listener);
    QJsonObject getProjectShareFolderList(const QString& token, const QString& userId,
                                          const QString& projectId, const QString& groupIds,
                                          IHttpListener* listener);
    QJsonObject getShareItemAuth(const QString& token, const QString& userId,
                                 const QString& storageId, const QString& parentId, int itemType,
                                 const QString& itemId, IHttpListener* listener);
    QJsonObject getStorage(const QString& token, const QString& userId, IHttpListener* listener);
    QJsonObject getStorageStates(const QJsonObject& entities, IHttpListener* listener);
    QJsonObject modifyFileName(const QString& token, const QString& userId,
                               const QString& storageId, const QString& fileId,
                               const QString& fileName, IHttpListener* listener);
    QJsonObject modifyFolder(const QString& token, const QString& userId, const QString& storageId,
                             const QString& folderId, const QString& folderName,
                             IHttpListener* listener);
    QJsonObject modifyFolderByDepartment(const QString& token, const QString& userId,
                                         const QJsonObject& row, const QString& oldName,
                                         IHttpListener* listener);
    QJsonObject moveChildList(const QString& token, const QString& userId, const QString& storageId,
                              const QString& destFolderId, const QJsonObject& entities,
                              IHttpListener* listener);
    QJsonObject prepareDownloadFileList(const QString& token, const QString& userId,
                                        const QString& storageId, const QJsonObject& entities,
                                        IHttpListener* listener);
    QJsonObject prepareUploadDepartmentFileList(const QString& token, const QString& userId,
                                                const QString& storageId,
                                                const QString& departmentId,
                                                const QJsonObject& entities,
                                                IHttpListener* listener);
    QJsonObject prepareUploadFileList(const QString& token, const QString& userId,
                                      const QString& storageId, const QString& parentId,
                                      const QJsonObject& entities, IHttpListener* listener);
    QJsonObject prepareUploadProjectFileList(const QString& token, const QString& userId,
                                             const QString& storageId, const QString& projectId,
                                             const QString& projectName,
                                             const QString& projectOwner,
                                             const QJsonObject& entities, IHttpListener* listener);
    QJsonObject recoverProject(const QString& token, const QString& userId,
                               const QString& projectId, IHttpListener* listener);
    QJsonObject setDepartmentFolderShareInfo(const QString& token, const QString& userId,
                                             const QString& storageId, const QString& departmentId,
                                             int shareState, const QJsonObject& entities,
                                             IHttpListener* listener);
    QJsonObject setFolderShareInfo(const QString& token, const QString& userId,
                                   const QString& storageId, const QString& folderId,
                                   int shareState, const QJsonObject& entities,
                                   IHttpListener* listener);
    QJsonObject setProjectFolderShareInfo(const QString& token, const QString& userId,
                                          const QString& storageId, const QString& projectId,
                                          const QString& projectName, const QString& projectOwner,
                                          int shareState, const QJsonObject& entities,
                                          IHttpListener* listener);
    QJsonObject transferProject(const QString& token, const QString& userId,
                                const QString& projectId, const QString& destUserId,
                                IHttpListener* listener);
    QJsonObject updateFilePreview(const QString& token, const QString& userId,
                                  const QString& storageId, const QString& fileId,
                                  int operationType, const QString& previewExt,
                                  IHttpListener* listener);

private:
    QJsonObject send(const char* method, const QString& token, const QString& userId,
                     QJsonObject body, IHttpListener* listener);
    QJsonObject send(const char* method, const QJsonObject& body, IHttpListener* listener);
};
