'use strict';
// The storage service's folder creation, activation, company storages,
// department folders, locations and share paths.
const { Codes, ServiceError } = require('./envelope');
const { rows } = require('./methods');
const cloud = require('./cloud');
const { newId, stamp, levelUnder } = require('./cloudstamp');

function storageFolder(ctx, id) {
  const f = cloud.folderById(ctx.state, id);
  return f && f.StorageId === ctx.body.storageId ? f : null;
}

// A new folder row under parent.
function makeFolder(ctx, parent, fields) {
  const date = cloud.nowText();
  const row = { Id: newId('cf'), StorageId: parent.StorageId, ParentId: parent.Id, FolderName: '', FolderType: 99,
    FolderState: 0, RootType: parent.RootType, VersionNo: 1, LevelCode: levelUnder(ctx.state, parent), SourceId: '',
    CreatePersonId: ctx.user.Id, CreateDate: date, LastModifyDate: date, LastModifyPersonId: ctx.user.Id, ...fields };
  cloud.folders(ctx.state).push(row);
  return row;
}

// A new child folder named folderName, checked for the right and a free name.
function addChild(ctx, parent, extra = {}) {
  const { folderName } = ctx.body;
  cloud.requireWrite(ctx.state, ctx.user.Id, parent);
  if (folderName.trim() === '') throw new ServiceError(Codes.PARAM_INVALID, 'an empty name');
  if (cloud.folders(ctx.state).some((f) => f.ParentId === parent.Id && f.FolderName === folderName)) {
    throw new ServiceError(Codes.PARAM_INVALID, 'name taken');
  }
  const folder = makeFolder(ctx, parent, { FolderName: folderName });
  return { ...cloud.publicFolder(folder), ...stamp(ctx, parent), ...extra };
}

function isEmployee(state, userId, companyId) {
  return rows(state, 'employees').some((e) => e.CompanyId === companyId && e.UserId === userId);
}

function companyStorage(ctx, companyId) {
  if (!isEmployee(ctx.state, ctx.user.Id, companyId)) {
    throw new ServiceError(Codes.PARAM_INVALID, 'not an employee of the company');
  }
  return cloud.storages(ctx.state).find((s) => s.UserId === companyId && Number(s.StorageType) === 2) || null;
}

// The folders from the storage root down to folder (the absolute root left out).
function chain(state, folder) {
  return cloud.ancestors(state, folder).filter((f) => Number(f.FolderType) !== 1).reverse();
}

// The path a receiver sees of a project file: from the project's folder down, "\"-separated.
function projectPath(ctx) {
  const file = cloud.files(ctx.state).find((x) => x.Id === ctx.body.fileId && x.StorageId === ctx.body.storageId);
  if (!file) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'the file is gone');
  const folders = chain(ctx.state, cloud.folderById(ctx.state, file.FolderId));
  const top = folders.findIndex((f) => Number(f.FolderType) === cloud.FolderType.PROJECT_TOP);
  const names = (top < 0 ? folders.slice(-1) : folders.slice(top)).map((f) => f.FolderName);
  return { path: [...names, file.FileName].join('\\'), projectId: top < 0 ? '' : folders[top].SourceId };
}

// Leaders: employees of the company marked as such or holding a managing position.
function isLeader(e) {
  return !!e.IsLeader || /manager|director/i.test(String(e.Position || ''));
}

module.exports = {
  addFolder(ctx) {
    const parent = storageFolder(ctx, ctx.body.parentId);
    if (!parent) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such folder');
    return addChild(ctx, parent);
  },
  // The parent is a folder of the project, or the project's own folder, which is made on the
  // fly when the storage has none yet (and then answered as "Parent").
  addProjectFolder(ctx) {
    const { projectId, storageId } = ctx.body;
    const project = cloud.projectById(ctx.state, projectId);
    if (!project) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such project');
    let parent = storageFolder(ctx, ctx.body.parentId);
    let made = null;
    if (!parent) {
      parent = cloud.folders(ctx.state).find((f) => f.StorageId === storageId
        && Number(f.FolderType) === cloud.FolderType.PROJECT_TOP && f.SourceId === projectId) || null;
    }
    if (!parent) {
      if (project.SuperAdminId !== ctx.user.Id) throw new ServiceError(Codes.PARAM_INVALID, 'not the project owner');
      const root = cloud.folders(ctx.state).find((f) => f.StorageId === storageId
        && Number(f.FolderType) === cloud.FolderType.PROJECT_ROOT);
      if (!root) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no project root');
      made = makeFolder(ctx, root, { Id: `cf-${projectId}-${storageId}`, FolderName: ctx.body.projectName,
        FolderType: cloud.FolderType.PROJECT_TOP, RootType: 4, SourceId: projectId });
      parent = made;
    }
    return addChild(ctx, parent, made ? { Parent: cloud.publicFolder(made) } : {});
  },
  addDepartmentFolder(ctx) {
    const { departmentId, storageId } = ctx.body;
    let parent = storageFolder(ctx, ctx.body.parentId);
    let made = null;
    if (!parent) {
      parent = cloud.folders(ctx.state).find((f) => f.StorageId === storageId
        && Number(f.FolderType) === cloud.FolderType.DEPARTMENT && f.SourceId === departmentId) || null;
    }
    if (!parent) {
      const department = rows(ctx.state, 'departments').find((d) => d.Id === departmentId);
      const root = cloud.folders(ctx.state).find((f) => f.StorageId === storageId
        && Number(f.FolderType) === cloud.FolderType.DEPARTMENT_ROOT);
      if (!department || !root) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such department');
      made = makeFolder(ctx, root, { FolderName: department.Name, FolderType: cloud.FolderType.DEPARTMENT,
        RootType: 6, SourceId: departmentId });
      parent = made;
    }
    return addChild(ctx, parent, made ? { Parent: cloud.publicFolder(made) } : {});
  },
  activeStorage(ctx) {
    const s = cloud.personalStorage(ctx.state, ctx.user.Id);
    if (!s) return { Rows: [] };
    s.State = 1;
    return { Rows: [s] };
  },
  getCompanyStorage(ctx) {
    const s = companyStorage(ctx, ctx.body.companyId);
    return { Rows: s ? [s] : [] };
  },
  getFolderLocation(ctx) {
    const f = storageFolder(ctx, ctx.body.folderId);
    if (!f) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such folder');
    if (!cloud.canRead(ctx.state, ctx.user.Id, f)) throw new ServiceError(Codes.PARAM_INVALID, 'no read right');
    return { Rows: chain(ctx.state, f).map(cloud.publicFolder) };
  },
  getFileLocation(ctx) {
    const file = cloud.files(ctx.state).find((x) => x.Id === ctx.body.fileId && x.StorageId === ctx.body.storageId);
    if (!file) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such file');
    const folder = cloud.folderById(ctx.state, file.FolderId);
    if (!folder || !cloud.canRead(ctx.state, ctx.user.Id, folder)) {
      throw new ServiceError(Codes.PARAM_INVALID, 'no read right');
    }
    return { Rows: [...chain(ctx.state, folder).map(cloud.publicFolder), cloud.publicFile(ctx.state, file)] };
  },
  getFileSharePathByUserId(ctx) {
    const { path, projectId } = projectPath(ctx);
    if (projectId && !(cloud.projectById(ctx.state, projectId).Members || []).includes(ctx.body.targetUserId)) {
      throw new ServiceError(Codes.PARAM_INVALID, 'not a member of the project');
    }
    return path;
  },
  getFileSharePathByGroupId(ctx) {
    if (!rows(ctx.state, 'projectGroups').some((g) => g.Id === ctx.body.targetGroupId)) {
      throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such group');
    }
    return projectPath(ctx).path;
  },
  modifyFolderByDepartment(ctx) {
    const { row } = ctx.body;
    const f = cloud.folderById(ctx.state, row.Id);
    if (!f || Number(f.FolderType) !== cloud.FolderType.DEPARTMENT) {
      throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such department folder');
    }
    const storage = cloud.storageById(ctx.state, f.StorageId);
    if (!storage || !isEmployee(ctx.state, ctx.user.Id, storage.UserId)) {
      throw new ServiceError(Codes.PARAM_INVALID, 'not an employee of the company');
    }
    if (typeof row.Name !== 'string' || row.Name.trim() === '') throw new ServiceError(Codes.PARAM_INVALID, 'no name');
    f.FolderName = row.Name;
    f.VersionNo = (Number(f.VersionNo) || 0) + 1;
    return cloud.publicFolder(f);
  },
  // The leaders of the folder's department (and its parent departments), or of the whole
  // company for a folder outside the departments, as "id1,id2".
  getAllLeaderByFolderId(ctx) {
    const { companyId, folderId } = ctx.body;
    if (!isEmployee(ctx.state, ctx.user.Id, companyId)) throw new ServiceError(Codes.PARAM_INVALID, 'not an employee');
    const f = cloud.folderById(ctx.state, folderId);
    if (!f) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such folder');
    const department = cloud.ancestors(ctx.state, f).find((x) => Number(x.FolderType) === cloud.FolderType.DEPARTMENT);
    const departments = new Set();
    for (let d = department && rows(ctx.state, 'departments').find((x) => x.Id === department.SourceId); d;
      d = rows(ctx.state, 'departments').find((x) => x.Id === d.ParentId)) {
      if (departments.has(d.Id)) break;
      departments.add(d.Id);
    }
    return rows(ctx.state, 'employees').filter((e) => e.CompanyId === companyId && isLeader(e)
      && (!department || departments.has(e.DepartmentId))).map((e) => e.UserId).join(',');
  },
};
