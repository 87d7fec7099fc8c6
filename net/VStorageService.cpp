#include "VStorageService.h"

#include "VServiceReply.h"

VStorageService::VStorageService(QObject* parent) : VBaseService(parent) {}

QJsonObject VStorageService::send(const char* method, const QString& token, const QString& userId,
                                  QJsonObject body, IHttpListener* listener)
{
    body.insert(QStringLiteral("token"), token);
    body.insert(QStringLiteral("userId"), userId);
    return send(method, body, listener);
}

QJsonObject VStorageService::send(const char* method, const QJsonObject& body,
                                  IHttpListener* listener)
{
    return VServiceReply::data(this, QLatin1String(method), body, listener, VServiceReply::Exact,
                               VServiceReply::ErrorText);
}

QJsonObject VStorageService::activeStorage(const QString& token, const QString& userId,
                                           IHttpListener* listener)
{
    return send("activeStorage", token, userId, QJsonObject{}, listener);
}

QJsonObject VStorageService::addDepartmentFolder(const QString& token, const QString& userId,
                                                 const QString& storageId,
                                                 const QString& departmentId,
                                                 const QString& parentId, const QString& folderName,
                                                 IHttpListener* listener)
{
    return send("addDepartmentFolder", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("departmentId"), departmentId},
                            {QStringLiteral("parentId"), parentId},
                            {QStringLiteral("folderName"), folderName}},
                listener);
}

QJsonObject VStorageService::addFolder(const QString& token, const QString& userId,
                                       const QString& storageId, const QString& parentId,
                                       const QString& folderName, IHttpListener* listener)
{
    return send("addFolder", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("parentId"), parentId},
                            {QStringLiteral("folderName"), folderName}},
                listener);
}

QJsonObject VStorageService::addProjectFolder(const QString& token, const QString& userId,
                                              const QString& storageId, const QString& parentId,
                                              const QString& folderName, const QString& projectId,
                                              const QString& projectName,
                                              const QString& projectOwner, IHttpListener* listener)
{
    return send("addProjectFolder", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("parentId"), parentId},
                            {QStringLiteral("folderName"), folderName},
                            {QStringLiteral("projectId"), projectId},
                            {QStringLiteral("projectName"), projectName},
                            {QStringLiteral("projectOwner"), projectOwner}},
                listener);
}

QJsonObject VStorageService::copyChildTo(const QString& token, const QString& userId,
                                         const QString& storageId, const QString& destFolderId,
                                         const QJsonObject& entities, IHttpListener* listener)
{
    return send("copyChildTo", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("destFolderId"), destFolderId},
                            {QStringLiteral("entities"), entities}},
                listener);
}

QJsonObject VStorageService::copyChildToProject(const QString& token, const QString& userId,
                                                const QString& storageId, const QString& projectId,
                                                const QJsonObject& entities,
                                                IHttpListener* listener)
{
    return send("copyChildToProject", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("projectId"), projectId},
                            {QStringLiteral("entities"), entities}},
                listener);
}

QJsonObject VStorageService::deleteChildFolderAndFileList(
    const QString& token, const QString& userId, const QString& storageId, const QString& parentId,
    const QJsonObject& entities, IHttpListener* listener)
{
    return send("deleteChildFolderAndFileList", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("parentId"), parentId},
                            {QStringLiteral("entities"), entities}},
                listener);
}

QJsonObject VStorageService::deleteFile(const QString& token, const QString& userId,
                                        const QString& storageId, const QString& fileId,
                                        IHttpListener* listener)
{
    return send(
        "deleteFile", token, userId,
        QJsonObject{{QStringLiteral("storageId"), storageId}, {QStringLiteral("fileId"), fileId}},
        listener);
}

QJsonObject VStorageService::deleteFileOnly(const QString& token, const QString& userId,
                                            const QString& storageId, const QString& fileId,
                                            IHttpListener* listener)
{
    return send(
        "deleteFileOnly", token, userId,
        QJsonObject{{QStringLiteral("storageId"), storageId}, {QStringLiteral("fileId"), fileId}},
        listener);
}

QJsonObject VStorageService::deleteFolder(const QString& token, const QString& userId,
                                          const QString& storageId, const QString& folderId,
                                          IHttpListener* listener)
{
    return send("deleteFolder", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("folderId"), folderId}},
                listener);
}

QJsonObject VStorageService::getAllLeaderByFolderId(const QString& token, const QString& userId,
                                                    const QString& companyId,
                                                    const QString& folderId,
                                                    IHttpListener* listener)
{
    return send("getAllLeaderByFolderId", token, userId,
                QJsonObject{{QStringLiteral("companyId"), companyId},
                            {QStringLiteral("folderId"), folderId}},
                listener);
}

QJsonObject VStorageService::getChildAll(const QString& token, const QString& userId,
                                         const QString& storageId, const QString& folderId,
                                         IHttpListener* listener)
{
    return send("getChildAll", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("folderId"), folderId}},
                listener);
}

QJsonObject VStorageService::getChildFileList(const QString& token, const QString& userId,
                                              const QString& storageId, const QString& parentId,
                                              int orderField, int orderMode,
                                              const QString& conditions, int offset, int limitCount,
                                              IHttpListener* listener)
{
    return send("getChildFileList", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("parentId"), parentId},
                            {QStringLiteral("orderField"), orderField},
                            {QStringLiteral("orderMode"), orderMode},
                            {QStringLiteral("conditions"), conditions},
                            {QStringLiteral("offset"), offset},
                            {QStringLiteral("limitCount"), limitCount}},
                listener);
}

QJsonObject VStorageService::getChildFolderAndFileList(const QString& token, const QString& userId,
                                                       const QString& storageId,
                                                       const QString& parentId, int orderField,
                                                       int orderMode, int offset, int limitCount,
                                                       IHttpListener* listener)
{
    return send("getChildFolderAndFileList", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("parentId"), parentId},
                            {QStringLiteral("orderField"), orderField},
                            {QStringLiteral("orderMode"), orderMode},
                            {QStringLiteral("offset"), offset},
                            {QStringLiteral("limitCount"), limitCount}},
                listener);
}

QJsonObject VStorageService::getChildFolderList(const QString& token, const QString& userId,
                                                const QString& storageId, const QString& parentId,
                                                int orderField, int orderMode,
                                                const QString& conditions, int offset,
                                                int limitCount, IHttpListener* listener)
{
    return send("getChildFolderList", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("parentId"), parentId},
                            {QStringLiteral("orderField"), orderField},
                            {QStringLiteral("orderMode"), orderMode},
                            {QStringLiteral("conditions"), conditions},
                            {QStringLiteral("offset"), offset},
                            {QStringLiteral("limitCount"), limitCount}},
                listener);
}

QJsonObject VStorageService::getCompanyFolderAll(const QString& token, const QString& userId,
                                                 const QString& companyId, IHttpListener* listener)
{
    return send("getCompanyFolderAll", token, userId,
                QJsonObject{{QStringLiteral("companyId"), companyId}}, listener);
}

QJsonObject VStorageService::getCompanyStorage(const QString& token, const QString& userId,
                                               const QString& companyId, const QString& companyName,
                                               IHttpListener* listener)
{
    return send("getCompanyStorage", token, userId,
                QJsonObject{{QStringLiteral("companyId"), companyId},
                            {QStringLiteral("companyName"), companyName}},
                listener);
}

QJsonObject VStorageService::getDepartmentChildList(const QString& token, const QString& userId,
                                                    const QString& storageId,
                                                    const QString& departmentId,
                                                    const QString& companyId,
                                                    IHttpListener* listener)
{
    return send("getDepartmentChildList", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("departmentId"), departmentId},
                            {QStringLiteral("companyId"), companyId}},
                listener);
}

QJsonObject VStorageService::getFileLocation(const QString& token, const QString& userId,
                                             const QString& storageId, const QString& fileId,
                                             IHttpListener* listener)
{
    return send(
        "getFileLocation", token, userId,
        QJsonObject{{QStringLiteral("storageId"), storageId}, {QStringLiteral("fileId"), fileId}},
        listener);
}

QJsonObject VStorageService::getFileSharePathByGroupId(const QString& token, const QString& userId,
                                                       const QString& storageId,
                                                       const QString& fileId,
                                                       const QString& targetGroupId,
                                                       IHttpListener* listener)
{
    return send("getFileSharePathByGroupId", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("fileId"), fileId},
                            {QStringLiteral("targetGroupId"), targetGroupId}},
                listener);
}

QJsonObject VStorageService::getFileSharePathByUserId(
    const QString& token, const QString& userId, const QString& storageId, const QString& fileId,
    const QString& targetUserId, const QString& targetUserGroupIds, IHttpListener* listener)
{
    return send("getFileSharePathByUserId", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("fileId"), fileId},
                            {QStringLiteral("targetUserId"), targetUserId},
                            {QStringLiteral("targetUserGroupIds"), targetUserGroupIds}},
                listener);
}

QJsonObject VStorageService::getFolderList(const QString& token, const QString& userId,
                                           const QString& conditions, IHttpListener* listener)
{
    return send("getFolderList", token, userId,
                QJsonObject{{QStringLiteral("conditions"), conditions}}, listener);
}

QJsonObject VStorageService::getFolderLocation(const QString& token, const QString& userId,
                                               const QString& storageId, const QString& folderId,
                                               IHttpListener* listener)
{
    return send("getFolderLocation", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("folderId"), folderId}},
                listener);
}

QJsonObject VStorageService::getFolderShareInfo(const QString& token, const QString& userId,
                                                const QString& storageId, const QString& folderId,
                                                IHttpListener* listener)
{
    return send("getFolderShareInfo", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("folderId"), folderId}},
                listener);
}

QJsonObject VStorageService::getFolderShareMode(const QString& token, const QString& userId,
                                                const QString& storageId, const QString& projectId,
                                                const QString& folderId, const QString& groupIds,
                                                IHttpListener* listener)
{
    return send("getFolderShareMode", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("projectId"), projectId},
                            {QStringLiteral("folderId"), folderId},
                            {QStringLiteral("groupIds"), groupIds}},
                listener);
}

QJsonObject VStorageService::getProjectShareFolderList(const QString& token, const QString& userId,
                                                       const QString& projectId,
                                                       const QString& groupIds,
                                                       IHttpListener* listener)
{
    return send("getProjectShareFolderList", token, userId,
                QJsonObject{{QStringLiteral("projectId"), projectId},
                            {QStringLiteral("groupIds"), groupIds}},
                listener);
}

QJsonObject VStorageService::getShareItemAuth(const QString& token, const QString& userId,
                                              const QString& storageId, const QString& parentId,
                                              int itemType, const QString& itemId,
                                              IHttpListener* listener)
{
    return send("getShareItemAuth", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("parentId"), parentId},
                            {QStringLiteral("itemType"), itemType},
                            {QStringLiteral("itemId"), itemId}},
                listener);
}

QJsonObject VStorageService::getStorage(const QString& token, const QString& userId,
                                        IHttpListener* listener)
{
    return send("getStorage", token, userId, QJsonObject{}, listener);
}

QJsonObject VStorageService::getStorageStates(const QJsonObject& entities, IHttpListener* listener)
{
    return send("getStorageStates", QJsonObject{{QStringLiteral("entities"), entities}}, listener);
}

QJsonObject VStorageService::modifyFileName(const QString& token, const QString& userId,
                                            const QString& storageId, const QString& fileId,
                                            const QString& fileName, IHttpListener* listener)
{
    return send("modifyFileName", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("fileId"), fileId},
                            {QStringLiteral("fileName"), fileName}},
                listener);
}

QJsonObject VStorageService::modifyFolder(const QString& token, const QString& userId,
                                          const QString& storageId, const QString& folderId,
                                          const QString& folderName, IHttpListener* listener)
{
    return send("modifyFolder", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("folderId"), folderId},
                            {QStringLiteral("folderName"), folderName}},
                listener);
}

QJsonObject VStorageService::modifyFolderByDepartment(const QString& token, const QString& userId,
                                                      const QJsonObject& row,
                                                      const QString& oldName,
                                                      IHttpListener* listener)
{
    return send("modifyFolderByDepartment", token, userId,
                QJsonObject{{QStringLiteral("row"), row}, {QStringLiteral("oldName"), oldName}},
                listener);
}

QJsonObject VStorageService::moveChildList(const QString& token, const QString& userId,
                                           const QString& storageId, const QString& destFolderId,
                                           const QJsonObject& entities, IHttpListener* listener)
{
    return send("moveChildList", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("destFolderId"), destFolderId},
                            {QStringLiteral("entities"), entities}},
                listener);
}

QJsonObject VStorageService::prepareDownloadFileList(const QString& token, const QString& userId,
                                                     const QString& storageId,
                                                     const QJsonObject& entities,
                                                     IHttpListener* listener)
{
    return send("prepareDownloadFileList", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("entities"), entities}},
                listener);
}

QJsonObject VStorageService::prepareUploadDepartmentFileList(
    const QString& token, const QString& userId, const QString& storageId,
    const QString& departmentId, const QJsonObject& entities, IHttpListener* listener)
{
    return send("prepareUploadDepartmentFileList", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("departmentId"), departmentId},
                            {QStringLiteral("entities"), entities}},
                listener);
}

QJsonObject VStorageService::prepareUploadFileList(const QString& token, const QString& userId,
                                                   const QString& storageId,
                                                   const QString& parentId,
                                                   const QJsonObject& entities,
                                                   IHttpListener* listener)
{
    return send("prepareUploadFileList", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("parentId"), parentId},
                            {QStringLiteral("entities"), entities}},
                listener);
}

QJsonObject VStorageService::prepareUploadProjectFileList(
    const QString& token, const QString& userId, const QString& storageId, const QString& projectId,
    const QString& projectName, const QString& projectOwner, const QJsonObject& entities,
    IHttpListener* listener)
{
    return send("prepareUploadProjectFileList", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("projectId"), projectId},
                            {QStringLiteral("projectName"), projectName},
                            {QStringLiteral("projectOwner"), projectOwner},
                            {QStringLiteral("entities"), entities}},
                listener);
}

QJsonObject VStorageService::recoverProject(const QString& token, const QString& userId,
                                            const QString& projectId, IHttpListener* listener)
{
    return send("recoverProject", token, userId,
                QJsonObject{{QStringLiteral("projectId"), projectId}}, listener);
}

QJsonObject VStorageService::setDepartmentFolderShareInfo(
    const QString& token, const QString& userId, const QString& storageId,
    const QString& departmentId, int shareState, const QJsonObject& entities,
    IHttpListener* listener)
{
    return send("setDepartmentFolderShareInfo", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("departmentId"), departmentId},
                            {QStringLiteral("shareState"), shareState},
                            {QStringLiteral("entities"), entities}},
                listener);
}

QJsonObject VStorageService::setFolderShareInfo(const QString& token, const QString& userId,
                                                const QString& storageId, const QString& folderId,
                                                int shareState, const QJsonObject& entities,
                                                IHttpListener* listener)
{
    return send("setFolderShareInfo", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("folderId"), folderId},
                            {QStringLiteral("shareState"), shareState},
                            {QStringLiteral("entities"), entities}},
                listener);
}

QJsonObject VStorageService::setProjectFolderShareInfo(
    const QString& token, const QString& userId, const QString& storageId, const QString& projectId,
    const QString& projectName, const QString& projectOwner, int shareState,
    const QJsonObject& entities, IHttpListener* listener)
{
    return send("setProjectFolderShareInfo", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("projectId"), projectId},
                            {QStringLiteral("projectName"), projectName},
                            {QStringLiteral("projectOwner"), projectOwner},
                            {QStringLiteral("shareState"), shareState},
                            {QStringLiteral("entities"), entities}},
                listener);
}

QJsonObject VStorageService::transferProject(const QString& token, const QString& userId,
                                             const QString& projectId, const QString& destUserId,
                                             IHttpListener* listener)
{
    return send("transferProject", token, userId,
                QJsonObject{{QStringLiteral("projectId"), projectId},
                            {QStringLiteral("destUserId"), destUserId}},
                listener);
}

QJsonObject VStorageService::updateFilePreview(const QString& token, const QString& userId,
                                               const QString& storageId, const QString& fileId,
                                               int operationType, const QString& previewExt,
                                               IHttpListener* listener)
{
    return send("updateFilePreview", token, userId,
                QJsonObject{{QStringLiteral("storageId"), storageId},
                            {QStringLiteral("fileId"), fileId},
                            {QStringLiteral("operationType"), operationType},
                            {QStringLiteral("previewExt"), previewExt}},
                listener);
}
