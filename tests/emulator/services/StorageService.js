'use strict';
// "StorageService": the cloud storage. Every method is declared with the
// exact keys and types the client sends (a wrong body answers 1003); the
// cloud model is in lib/cloud.js. Methods not served yet answer 1001 after
// their body has passed.
const { Codes, ServiceError } = require('../lib/envelope');
const { method } = require('../lib/methods');
const cloud = require('../lib/cloud');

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

const HANDLERS = {
  getStorage(ctx) {
    const s = cloud.personalStorage(ctx.state, ctx.user.Id);
    return { Rows: s ? [s] : [] };
  },
  getFolderList(ctx) {
    return { Rows: cloud.folderList(ctx.state, ctx.user, ctx.body.conditions) };
  },
  getStorageStates(ctx) {
    return { Rows: cloud.storageStates(ctx.state, ctx.body.entities) };
  },
  ...require('../lib/projecttransfer'),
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
