/*
 * Declares the storage requests that the cloud flows can make, each as one method whose arguments
 * describe the request. A caller gives the user with setUser first and then calls a method; the
 * answer goes to the listener, or comes back as the returned object when the listener is null. The
 * account part comes from token and userId, so callers pass only their own ids, names and
 * entities. The methods share one user and one storage service, and abort works across all
 * requests, not on a single one.
 */
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class VCloudUser;
class VHttpJsonListener;
class VStorageService;

// The one way of the cloud flows to the server's "StorageService": adds the
// cloud user's token and id to each request and passes the caller's listener
// through (none: the call waits and answers the reply's "Data").
class VCloudAPIService : public QObject
{
    Q_OBJECT
public:
    explicit VCloudAPIService(QObject* parent = nullptr);
    ~VCloudAPIService() override;

    // Must come before the first request, since m_user starts null and the token and id sent are
    // the user's. User and baseUrl change in one call, so an account is not left paired with the
    // address of another one.
    void setUser(VCloudUser* user, const QString& baseUrl);
    // Null as long as setUser has given no user, so a caller has to test it.
    VCloudUser* user() const;
    // Requests made directly on this object bypass the methods below, and with them the adding of
    // token and user id.
    VStorageService* storage() const;
    // Every request of the storage service, waiting or running.
    void abort();

    // The returned object is the answer only when listener is null. With a listener the reply is
    // still to come on return, so its data must be read there; the same holds for the methods
    // below.
    QJsonObject activeStorage(VHttpJsonListener* listener);
    // Three ids and a name follow each other, all QString, so a swapped departmentId and parentId
    // still compiles and shows only at run time. The other methods with several ids need the same
    // care.
    QJsonObject addDepartmentFolder(const QString& storageId, const QString& departmentId,
                                    const QString& parentId, const QString& folderName,
                                    VHttpJsonListener* listener);
    QJsonObject addFolder(const QString& storageId, const QString& parentId,
                          const QString& folderName, VHttpJsonListener* listener);
    // folderName stands before the project's id, name and owner, so the new folder's name is the
    // third argument and projectName the fifth.
    QJsonObject addProjectFolder(const QString& storageId, const QString& parentId,
                                 const QString& folderName, const QString& projectId,
                                 const QString& projectName, const QString& projectOwner,
                                 VHttpJsonListener* listener);
    // destFolderId names where the entities go. Where they come from has no parameter of its own.
    QJsonObject copyChildTo(const QString& storageId, const QString& destFolderId,
                            const QJsonObject& entities, VHttpJsonListener* listener);
    // Same parameter types as copyChildTo, so the compiler cannot tell a project id from a folder
    // id passed by mistake.
    QJsonObject copyChildToProject(const QString& storageId, const QString& projectId,
                                   const QJsonObject& entities, VHttpJsonListener* listener);
    QJsonObject deleteChildFolderAndFileList(const QString& storageId, const QString& parentId,
                                             const QJsonObject& entities,
                                             VHttpJsonListener* listener);
    // Has the same parameter list as deleteFileOnly, so nothing warns when one is called for the
    // other. VCloudFlow keeps a separate flow for each.
    QJsonObject deleteFile(const QString& storageId, const QString& fileId,
                           VHttpJsonListener* listener);
    QJsonObject deleteFileOnly(const QString& storageId, const QString& fileId,
                               VHttpJsonListener* listener);
    QJsonObject deleteFolder(const QString& storageId, const QString& folderId,
                             VHttpJsonListener* listener);
    // The first id is a company's, not a storage's as in the neighbouring methods.
    QJsonObject getAllLeaderByFolderId(const QString& companyId, const QString& folderId,
                                       VHttpJsonListener* listener);
    QJsonObject getChildAll(const QString& storageId, const QString& folderId,
                            VHttpJsonListener* listener);
    // conditions stands between the sort and the paging numbers: 1, 0, a text, 0, 50 means
    // orderField 1, orderMode 0, offset 0 and limitCount 50.
    QJsonObject getChildFileList(const QString& storageId, const QString& parentId, int orderField,
                                 int orderMode, const QString& conditions, int offset,
                                 int limitCount, VHttpJsonListener* listener);
    // Without conditions four ints follow each other: 1, 0, 0, 50 means orderField 1, orderMode 0,
    // offset 0 and limitCount 50. A swapped pair compiles unnoticed.
    QJsonObject getChildFolderAndFileList(const QString& storageId, const QString& parentId,
                                          int orderField, int orderMode, int offset, int limitCount,
                                          VHttpJsonListener* listener);
    QJsonObject getChildFolderList(const QString& storageId, const QString& parentId,
                                   int orderField, int orderMode, const QString& conditions,
                                   int offset, int limitCount, VHttpJsonListener* listener);
    QJsonObject getCompanyFolderAll(const QString& companyId, VHttpJsonListener* listener);
    QJsonObject getCompanyStorage(const QString& companyId, const QString& companyName,
                                  VHttpJsonListener* listener);
    // companyId comes last here, while getCompanyStorage starts with it.
    QJsonObject getDepartmentChildList(const QString& storageId, const QString& departmentId,
                                       const QString& companyId, VHttpJsonListener* listener);
    QJsonObject getFileLocation(const QString& storageId, const QString& fileId,
                                VHttpJsonListener* listener);
    QJsonObject getFileSharePathByGroupId(const QString& storageId, const QString& fileId,
                                          const QString& targetGroupId,
                                          VHttpJsonListener* listener);
    // targetUserGroupIds is a single string, so a caller with several group ids has to put them
    // into one text first.
    QJsonObject getFileSharePathByUserId(const QString& storageId, const QString& fileId,
                                         const QString& targetUserId,
                                         const QString& targetUserGroupIds,
                                         VHttpJsonListener* listener);
    // Passes the caller's conditions text through unchanged.
    QJsonObject getFolderList(const QString& conditions, VHttpJsonListener* listener);
    // The fixed folders of a storage: its folders with FolderType at most 20.
    QJsonObject getStorageFolderList(const QString& storageId, VHttpJsonListener* listener);
    QJsonObject getFolderLocation(const QString& storageId, const QString& folderId,
                                  VHttpJsonListener* listener);
    QJsonObject getFolderShareInfo(const QString& storageId, const QString& folderId,
                                   VHttpJsonListener* listener);
    // projectId stands before folderId, and groupIds is again one text for all groups.
    QJsonObject getFolderShareMode(const QString& storageId, const QString& projectId,
                                   const QString& folderId, const QString& groupIds,
                                   VHttpJsonListener* listener);
    // "groupIds" always goes out empty.
    QJsonObject getProjectShareFolderList(const QString& projectId, VHttpJsonListener* listener);
    QJsonObject getShareItemAuth(const QString& storageId, const QString& parentId, int itemType,
                                 const QString& itemId, VHttpJsonListener* listener);
    QJsonObject getStorage(VHttpJsonListener* listener);
    // The one request without token and user id.
    QJsonObject getStorageStates(const QJsonObject& entities, VHttpJsonListener* listener);
    QJsonObject modifyFileName(const QString& storageId, const QString& fileId,
                               const QString& fileName, VHttpJsonListener* listener);
    QJsonObject modifyFolder(const QString& storageId, const QString& folderId,
                             const QString& folderName, VHttpJsonListener* listener);
    // The folder comes as a row instead of separate ids, so whatever ids the request needs must
    // already be in that row.
    QJsonObject modifyFolderByDepartment(const QJsonObject& row, const QString& oldName,
                                         VHttpJsonListener* listener);
    QJsonObject moveChildList(const QString& storageId, const QString& destFolderId,
                              const QJsonObject& entities, VHttpJsonListener* listener);
    QJsonObject prepareDownloadFileList(const QString& storageId, const QJsonObject& entities,
                                        VHttpJsonListener* listener);
    QJsonObject prepareUploadDepartmentFileList(const QString& storageId,
                                                const QString& departmentId,
                                                const QJsonObject& entities,
                                                VHttpJsonListener* listener);
    // The three upload preparations differ in the target they name: a department, a parent folder,
    // or a project with its name and owner. In each, entities follows the target.
    QJsonObject prepareUploadFileList(const QString& storageId, const QString& parentId,
                                      const QJsonObject& entities, VHttpJsonListener* listener);
    QJsonObject prepareUploadProjectFileList(const QString& storageId, const QString& projectId,
                                             const QString& projectName,
                                             const QString& projectOwner,
                                             const QJsonObject& entities,
                                             VHttpJsonListener* listener);
    QJsonObject setDepartmentFolderShareInfo(const QString& storageId, const QString& departmentId,
                                             int shareState, const QJsonObject& entities,
                                             VHttpJsonListener* listener);
    // As in the department and project variants, shareState comes right before entities, after
    // everything that names the folder.
    QJsonObject setFolderShareInfo(const QString& storageId, const QString& folderId,
                                   int shareState, const QJsonObject& entities,
                                   VHttpJsonListener* listener);
    QJsonObject setProjectFolderShareInfo(const QString& storageId, const QString& projectId,
                                          const QString& projectName, const QString& projectOwner,
                                          int shareState, const QJsonObject& entities,
                                          VHttpJsonListener* listener);
    QJsonObject updateFilePreview(const QString& storageId, const QString& fileId,
                                  int operationType, const QString& previewExt,
                                  VHttpJsonListener* listener);

    // The storage-id condition of getStorageFolderList; empty when the id is refused.
    static QString storageFolderConditions(const QString& storageId);

private:
    QString token() const;
    QString userId() const;

    // A plain pointer that does not turn null when the user object is destroyed, so setUser has to
    // replace it before that happens.
    VCloudUser* m_user = nullptr;
    // Unlike m_user it has no default value, so the constructor has to set it before anything
    // reads it.
    VStorageService* storageService;
};
