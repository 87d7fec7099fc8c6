'use strict';
// "StorageService": the cloud storage. Every method is declared with the
// exact keys and types the client sends (a wrong body answers 1003); the
// cloud model is in lib/cloud.js. Methods not served yet answer 1001 after
// their body has passed.
const { Codes, ServiceError } = require('../lib/envelope');
const { method } = require('../lib/methods');
const cloud = require('../lib/cloud');
const lists = require('../lib/cloudlists');

const KEYS = {
  activeStorage: 'token userId',
  addDepartmentFolder: 'token userId storageId departmentId parentId folderName',
  addFolder: 'token userId storageId parentId folderName',
  addProjectFolder: 'token userId storageId parentId folderName projectId projectName projectOwner',
  copyChildTo: 'token userId storageId destFolderId entities:o',
  copyChildToProject: 'token userId storageId projectId entities:o',
  deleteChildFolderAndFileList: 'token userId storageId parentId entities:o',
  deleteFile: 'token userId storageId fileId',
  deleteFileOnly: 'token userId storageId fileId',
  deleteFolder: 'token userId storageId folderId',
  getAllLeaderByFolderId: 'token userId companyId folderId',
  getChildAll: 'token userId storageId folderId',
  getChildFileList: 'token userId storageId parentId orderField:i orderMode:i conditions offset:i limitCount:i',
  getChildFolderAndFileList: 'token userId storageId parentId orderField:i orderMode:i offset:i limitCount:i',
  getChildFolderList: 'token userId storageId parentId orderField:i orderMode:i conditions offset:i limitCount:i',
  getCompanyFolderAll: 'token userId companyId',
  getCompanyStorage: 'token userId companyId companyName',
  getDepartmentChildList: 'token userId storageId departmentId companyId',
  getFileLocation: 'token userId storageId fileId',
  getFileSharePathByGroupId: 'token userId storageId fileId targetGroupId',
  getFileSharePathByUserId: 'token userId storageId fileId targetUserId targetUserGroupIds',
  getFolderList: 'token userId conditions',
  getFolderLocation: 'token userId storageId folderId',
  getFolderShareInfo: 'token userId storageId folderId',
  getFolderShareMode: 'token userId storageId projectId folderId groupIds',
  getProjectShareFolderList: 'token userId projectId groupIds',
  getShareItemAuth: 'token userId storageId parentId itemType:i itemId',
  getStorage: 'token userId',
  getStorageStates: 'entities:o',
  modifyFileName: 'token userId storageId fileId fileName',
  modifyFolder: 'token userId storageId folderId folderName',
  modifyFolderByDepartment: 'token userId row:o oldName',
  moveChildList: 'token userId storageId destFolderId entities:o',
  prepareDownloadFileList: 'token userId storageId entities:o',
  prepareUploadDepartmentFileList: 'token userId storageId departmentId entities:o',
  prepareUploadFileList: 'token userId storageId parentId entities:o',
  prepareUploadProjectFileList: 'token userId storageId projectId projectName projectOwner entities:o',
  recoverProject: 'token userId projectId',
  setDepartmentFolderShareInfo: 'token userId storageId departmentId shareState:i entities:o',
  setFolderShareInfo: 'token userId storageId folderId shareState:i entities:o',
  setProjectFolderShareInfo: 'token userId storageId projectId projectName projectOwner shareState:i entities:o',
  transferProject: 'token userId projectId destUserId',
  updateFilePreview: 'token userId storageId fileId operationType:i previewExt',
};

function notServed(ctx) {
  throw new ServiceError(Codes.SERVICE_NOT_EXIST, `StorageService/${ctx.method} is not served yet`);
}

function folderOfStorage(ctx, folderId) {
  const f = cloud.folderById(ctx.state, folderId);
  if (!f || f.StorageId !== ctx.body.storageId) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such folder');
  return f;
}

// A folder of the given type in the storage found by its SourceId (or, for
// a department, by its own id).
function sourceFolder(ctx, type, sourceId) {
  return cloud.folders(ctx.state).find((f) => f.StorageId === ctx.body.storageId && Number(f.FolderType) === type
    && (f.SourceId === sourceId || (type === cloud.FolderType.DEPARTMENT && f.Id === sourceId))) || null;
}

// The answer of a share change: the folder's entries, its parent's new modification stamp.
function storeShares(ctx, folder, projectId) {
  const list = cloud.replaceShares(ctx.state, folder, ctx.body.entities, ctx.user.Id, projectId);
  const state = ctx.body.shareState === 1 && list.length > 0 ? 1 : 0;
  folder.FolderState = state;
  folder.VersionNo = (Number(folder.VersionNo) || 0) + 1;
  const stamp = `@Date@${Date.now()}`;
  const parent = cloud.folderById(ctx.state, folder.ParentId);
  if (parent) {
    parent.LastModifyDate = stamp;
    parent.LastModifyPersonId = ctx.user.Id;
  }
  return { Result: 0, Rows: cloud.folderShares(ctx.state, folder.Id), LastModifyDate: stamp,
    LastModifyPersonId: ctx.user.Id };
}

const HANDLERS = {
  getChildAll(ctx) {
    const top = folderOfStorage(ctx, ctx.body.folderId);
    if (!cloud.canRead(ctx.state, ctx.user.Id, top)) throw new ServiceError(Codes.PARAM_INVALID, 'no read right');
    return { Rows: cloud.subtree(ctx.state, top) };
  },
  getFolderShareMode(ctx) {
    const f = cloud.folderById(ctx.state, ctx.body.folderId);
    if (!f) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such folder');
    return cloud.shareModeFor(ctx.state, ctx.user.Id, f);
  },
  getShareItemAuth(ctx) {
    const { itemType, itemId, parentId } = ctx.body;
    let f = null;
    if (itemType === 1) f = cloud.folderById(ctx.state, itemId);
    else {
      const file = cloud.files(ctx.state).find((x) => x.Id === itemId);
      f = cloud.folderById(ctx.state, file ? file.FolderId : parentId);
    }
    // An item that no longer exists answers -99.
    if (!f || (itemType !== 1 && !cloud.files(ctx.state).some((x) => x.Id === itemId))) return -99;
    return cloud.shareModeFor(ctx.state, ctx.user.Id, f);
  },
  // Readers get the entries too: a share's receiver works out its own mode from them.
  getFolderShareInfo(ctx) {
    const f = folderOfStorage(ctx, ctx.body.folderId);
    if (!cloud.canRead(ctx.state, ctx.user.Id, f)) throw new ServiceError(Codes.PARAM_INVALID, 'no read right');
    return { Rows: cloud.folderShares(ctx.state, f.Id) };
  },
  setFolderShareInfo(ctx) {
    const f = folderOfStorage(ctx, ctx.body.folderId);
    cloud.requireWrite(ctx.state, ctx.user.Id, f);
    return storeShares(ctx, f, '');
  },
  setDepartmentFolderShareInfo(ctx) {
    const f = sourceFolder(ctx, cloud.FolderType.DEPARTMENT, ctx.body.departmentId);
    cloud.requireWrite(ctx.state, ctx.user.Id, f);
    return storeShares(ctx, f, '');
  },
  setProjectFolderShareInfo(ctx) {
    const { projectId, projectName, storageId } = ctx.body;
    const project = cloud.projectById(ctx.state, projectId);
    if (!project) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such project');
    let f = sourceFolder(ctx, cloud.FolderType.PROJECT_TOP, projectId);
    const created = !f;
    if (created) {
      // The project's folder is made on the fly, under the owner's project root.
      if (project.SuperAdminId !== ctx.user.Id) throw new ServiceError(Codes.PARAM_INVALID, 'not the project owner');
      const root = cloud.folders(ctx.state).find((x) => x.StorageId === storageId
        && Number(x.FolderType) === cloud.FolderType.PROJECT_ROOT);
      if (!root) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no project root');
      const siblings = cloud.folders(ctx.state).filter((x) => x.ParentId === root.Id).length;
      const stamp = cloud.nowText();
      f = { Id: `cf-${projectId}-${storageId}`, StorageId: storageId, ParentId: root.Id, FolderName: projectName,
        FolderType: cloud.FolderType.PROJECT_TOP, FolderState: 0, RootType: 4, VersionNo: 1,
        LevelCode: `${root.LevelCode}${String(siblings + 1).padStart(3, '0')}`, SourceId: projectId,
        CreatePersonId: ctx.user.Id, CreateDate: stamp, LastModifyDate: stamp, LastModifyPersonId: ctx.user.Id };
      cloud.folders(ctx.state).push(f);
    }
    cloud.requireWrite(ctx.state, ctx.user.Id, f);
    const answer = storeShares(ctx, f, projectId);
    const { LastModifyDate, LastModifyPersonId, ...rest } = answer;
    return { ...cloud.publicFolder(f), ...rest, AutoCreate: created };
  },
  getStorage(ctx) {
    const s = cloud.personalStorage(ctx.state, ctx.user.Id);
    return { Rows: s ? [s] : [] };
  },
  getFolderList(ctx) {
    const list = cloud.folderList(ctx.state, ctx.user, ctx.body.conditions);
    return { Rows: list.map((f) => lists.versioned(ctx.state, f)) };
  },
  getStorageStates(ctx) {
    return { Rows: cloud.storageStates(ctx.state, ctx.body.entities) };
  },
  ...require('../lib/projecttransfer'),
  ...lists.handlers,
  ...require('../lib/cloudchanges'),
  ...require('../lib/cloudfolders'),
};

// getStorageStates carries no token: it is open.
const OPEN = new Set(['getStorageStates']);

const service = {};
for (const [name, keys] of Object.entries(KEYS)) {
  service[name] = method(keys, HANDLERS[name] || notServed, { open: OPEN.has(name) });
}

// Later modules complete methods with StorageService.serve(name, handle).
Object.defineProperty(service, 'serve', {
  enumerable: false,
  value(name, handle) {
    if (!KEYS[name]) throw new Error(`StorageService has no method ${name}`);
    service[name] = method(KEYS[name], handle, { open: OPEN.has(name) });
  },
});

module.exports = service;
