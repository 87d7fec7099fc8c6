'use strict';
// Upload preparation and preview updates of cloud files:
//   StorageService/prepareUploadFileList            into a folder of the storage (parentId)
//   StorageService/prepareUploadProjectFileList     into a project's top folder (made on the fly: AutoCreate)
//   StorageService/prepareUploadDepartmentFileList  into a department's folder (made on the fly: AutoCreate)
//   StorageService/updateFilePreview                a preview set (1, with PreviewSign) or cleared (0)
// A prepared upload answers {Bucket, Sign, PreviewSign?, LastModifyDate, LastModifyPersonId,
// Rows: [file row + FilePath + Result]}; Sign is the object store's signature for exactly
// that object, PreviewSign for the preview's object. A known file whose VersionNo is newer
// than the one sent fails with Code 6 and Data {Rows: [{Result: 5}]} unless ForceUpdate.
// A user without the write right gets Result 1.
const crypto = require('crypto');
const { Codes, ServiceError } = require('./envelope');
const cloud = require('./cloud');

const BUCKET = 'cloud';
const VERSION_CONFLICT = 6;

function stamp() {
  return `@Date@${Date.now()}`;
}

class CloudUploads {
  constructor(state, objectStore) {
    this.state = state;
    this.objectStore = objectStore;
  }

  register(service) {
    service.serve('prepareUploadFileList', (ctx) => this.prepare(ctx, this.plainFolder(ctx)));
    service.serve('prepareUploadProjectFileList', (ctx) => this.prepare(ctx, this.projectFolder(ctx)));
    service.serve('prepareUploadDepartmentFileList', (ctx) => this.prepare(ctx, this.departmentFolder(ctx)));
    service.serve('updateFilePreview', (ctx) => this.updatePreview(ctx));
  }

  plainFolder(ctx) {
    const f = cloud.folderById(ctx.state, ctx.body.parentId);
    if (!f || f.StorageId !== ctx.body.storageId) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such folder');
    return { folder: f };
  }

  // The folder of a project or department, made under its root when it is not there yet.
  madeFolder(ctx, type, rootType, sourceId, name) {
    const { storageId } = ctx.body;
    let f = cloud.folders(ctx.state).find((x) => x.StorageId === storageId && Number(x.FolderType) === type
      && (x.SourceId === sourceId || x.Id === sourceId));
    if (f) return { folder: f, autoCreate: false };
    const root = cloud.folders(ctx.state).find((x) => x.StorageId === storageId && Number(x.FolderType) === rootType);
    if (!root) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no root for the folder');
    const siblings = cloud.folders(ctx.state).filter((x) => x.ParentId === root.Id).length;
    const now = cloud.nowText();
    f = { Id: `cf-${sourceId}-${storageId}`, StorageId: storageId, ParentId: root.Id, FolderName: name || sourceId,
      FolderType: type, FolderState: 0, RootType: root.RootType, VersionNo: 1,
      LevelCode: `${root.LevelCode}${String(siblings + 1).padStart(3, '0')}`, SourceId: sourceId,
      CreatePersonId: ctx.user.Id, CreateDate: now, LastModifyDate: now, LastModifyPersonId: ctx.user.Id };
    cloud.folders(ctx.state).push(f);
    return { folder: f, autoCreate: true };
  }

  projectFolder(ctx) {
    const project = cloud.projectById(ctx.state, ctx.body.projectId);
    if (!project) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such project');
    return this.madeFolder(ctx, cloud.FolderType.PROJECT_TOP, cloud.FolderType.PROJECT_ROOT, ctx.body.projectId,
      ctx.body.projectName);
  }

  departmentFolder(ctx) {
    return this.madeFolder(ctx, cloud.FolderType.DEPARTMENT, cloud.FolderType.DEPARTMENT_ROOT, ctx.body.departmentId,
      '');
  }

  sign(objectPath) {
    return this.objectStore.sign({ path: objectPath }).sign;
  }

  prepare(ctx, { folder, autoCreate }) {
    const entities = ctx.body.entities;
    const list = Array.isArray(entities.Rows) ? entities.Rows : null;
    if (!list || list.length !== 1 || typeof list[0] !== 'object') {
      throw new ServiceError(Codes.PARAM_INVALID, 'entities must hold one row in "Rows"');
    }
    const r = list[0];
    for (const [key, type] of [['FileName', 'string'], ['FileSize', 'number'], ['FileExt', 'string'],
      ['FileHash', 'string'], ['Id', 'string'], ['VersionNo', 'number']]) {
      if (typeof r[key] !== type) throw new ServiceError(Codes.PARAM_INVALID, `row key ${key} must be a ${type}`);
    }
    if (entities.ForceUpdate !== undefined && typeof entities.ForceUpdate !== 'boolean') {
      throw new ServiceError(Codes.PARAM_INVALID, 'ForceUpdate must be a boolean');
    }
    const folderPart = autoCreate === undefined ? {} : { ...cloud.publicFolder(folder), AutoCreate: autoCreate };
    let file = null;
    if (r.Id !== '') {
      file = cloud.files(ctx.state).find((x) => x.Id === r.Id);
      if (!file) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such file');
    }
    if (!cloud.canWrite(ctx.state, ctx.user.Id, folder)) return { ...folderPart, Rows: [{ Result: 1 }] };
    if (file && entities.ForceUpdate !== true && Number(file.VersionNo) > r.VersionNo) {
      throw new ServiceError(VERSION_CONFLICT, 'the file has a newer version', { Rows: [{ Id: file.Id, Result: 5 }] });
    }
    const when = stamp();
    if (!file) {
      file = { Id: `cfu-${crypto.randomBytes(6).toString('hex')}`, StorageId: folder.StorageId, FolderId: folder.Id,
        RootType: folder.RootType, VersionNo: 0, CreatePersonId: ctx.user.Id, CreateDate: cloud.nowText() };
      cloud.files(ctx.state).push(file);
    }
    delete file.Content;
    Object.assign(file, { FileName: r.FileName, FileExt: r.FileExt, FileSize: r.FileSize, FileHash: r.FileHash,
      VersionNo: (Number(file.VersionNo) || 0) + 1, LastModifyDate: when, LastModifyPersonId: ctx.user.Id });
    const filePath = `/${folder.StorageId}/${file.Id}`;
    file.ObjectPath = this.objectStore.filePath(`${BUCKET}${filePath}`);
    const out = { ...folderPart, Bucket: BUCKET, Sign: this.sign(file.ObjectPath), LastModifyDate: when,
      LastModifyPersonId: ctx.user.Id };
    if (r.NeedPreview === true) {
      file.FilePreview = `preview/${file.Id}.${typeof r.PreviewExt === 'string' ? r.PreviewExt : 'jpg'}`;
      out.PreviewSign = this.sign(this.objectStore.filePath(`tolvane/${file.FilePreview}`));
    }
    folder.LastModifyDate = when;
    folder.LastModifyPersonId = ctx.user.Id;
    const { ObjectPath, ...row } = cloud.publicFile(ctx.state, file);
    out.Rows = [{ ...row, FilePath: filePath, Result: 0 }];
    return out;
  }

  updatePreview(ctx) {
    const { storageId, fileId, operationType } = ctx.body;
    const file = cloud.files(ctx.state).find((x) => x.Id === fileId);
    const folder = file ? cloud.folderById(ctx.state, file.FolderId) : null;
    if (!file || !folder || folder.StorageId !== storageId) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such file');
    cloud.requireWrite(ctx.state, ctx.user.Id, folder);
    const when = stamp();
    file.FilePreview = operationType === 1 ? `preview/${file.Id}.jpg` : '';
    file.VersionNo = (Number(file.VersionNo) || 0) + 1;
    file.LastModifyDate = when;
    file.LastModifyPersonId = ctx.user.Id;
    const { ObjectPath, ...row } = cloud.publicFile(ctx.state, file);
    const out = { ...row, LastModifyDate: when, LastModifyPersonId: ctx.user.Id };
    if (operationType === 1) out.PreviewSign = this.sign(this.objectStore.filePath(`tolvane/${file.FilePreview}`));
    return out;
  }
}

module.exports = { CloudUploads, BUCKET };
