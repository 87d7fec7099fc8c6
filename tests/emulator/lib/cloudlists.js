'use strict';
// The child lists a folder refresh reads: a folder's children, a
// department's folder, a company's department root and a project's share
// list; and the folder and file version numbers, which rise with every
// change of a folder's child folders or files, whichever handler made it.
const { Codes, ServiceError } = require('./envelope');
const { rows } = require('./methods');
const cloud = require('./cloud');

// Folder id -> { folderSig, folderNo, fileSig, fileNo }; kept across seeds so numbers never fall.
function versionTable(state) {
  if (!state.cloudVersions) state.cloudVersions = new Map();
  return state.cloudVersions;
}

const byId = (a, b) => String(a.Id).localeCompare(String(b.Id));

// The folder row with its current FolderVersionNo and FileVersionNo.
function versioned(state, row) {
  const folderSig = JSON.stringify(cloud.folders(state).filter((f) => f.ParentId === row.Id).sort(byId));
  const fileSig = JSON.stringify(cloud.files(state).filter((f) => f.FolderId === row.Id).sort(byId));
  const table = versionTable(state);
  let v = table.get(row.Id);
  if (!v) {
    v = { folderSig, folderNo: Number(row.FolderVersionNo) || 1, fileSig, fileNo: Number(row.FileVersionNo) || 1 };
    table.set(row.Id, v);
  }
  if (v.folderSig !== folderSig) {
    v.folderSig = folderSig;
    v.folderNo += 1;
  }
  if (v.fileSig !== fileSig) {
    v.fileSig = fileSig;
    v.fileNo += 1;
  }
  return { ...row, FolderVersionNo: v.folderNo, FileVersionNo: v.fileNo };
}

// A folder row as a user sees it: in somebody else's personal storage it
// carries the user's share mode and the owner.
function folderFor(state, user, folder) {
  const row = versioned(state, cloud.publicFolder(folder));
  const storage = cloud.storageById(state, folder.StorageId);
  if (storage && Number(storage.StorageType) === 1 && storage.UserId !== user.Id) {
    row.ShareMode = cloud.shareModeFor(state, user.Id, folder);
    row.UserId = storage.UserId;
  }
  return row;
}

// The user's group ids in a project, or departments in a company, separated by ";".
function myGroupIds(state, user, folder) {
  const type = Number(folder.FolderType);
  if (type === cloud.FolderType.PROJECT_TOP) {
    return rows(state, 'projectGroups').filter((g) => g.ProjectId === folder.SourceId
      && (g.Members || []).includes(user.Id)).map((g) => g.Id).join(';');
  }
  if (type === cloud.FolderType.DEPARTMENT_ROOT) {
    const storage = cloud.storageById(state, folder.StorageId);
    return rows(state, 'employees').filter((e) => storage && e.CompanyId === storage.UserId && e.UserId === user.Id)
      .map((e) => e.DepartmentId).join(';');
  }
  return undefined;
}

// The folders other users shared with the user by name, listed under the
// user's own friends' shares root.
function friendShares(state, user, root) {
  const own = cloud.storageById(state, root.StorageId);
  if (!own || own.UserId !== user.Id) return [];
  const ids = new Set(cloud.shares(state).filter((s) => Number(s.ShareTargetType) === cloud.TargetType.MEMBER
    && s.ShareTargetId === user.Id).map((s) => s.FolderId));
  return cloud.folders(state).filter((f) => ids.has(f.Id) && f.StorageId !== root.StorageId).sort(byId)
    .map((f) => folderFor(state, user, f)).filter((row) => Number(row.ShareMode) >= cloud.ShareMode.READ);
}

// The children of a folder: its folders in level order, then its files.
function childRows(state, user, folder, { folders = true, files = true } = {}) {
  const out = [];
  if (folders) {
    const list = cloud.folders(state).filter((f) => f.ParentId === folder.Id && f.StorageId === folder.StorageId);
    const ordered = [...list].sort((a, b) => String(a.LevelCode || '').localeCompare(String(b.LevelCode || '')));
    for (const f of ordered) out.push(folderFor(state, user, f));
    if (Number(folder.FolderType) === cloud.FolderType.FRIEND_SHARE_ROOT) out.push(...friendShares(state, user, folder));
  }
  if (files) {
    for (const f of cloud.files(state).filter((x) => x.FolderId === folder.Id)) out.push(cloud.publicFile(state, f));
  }
  return out;
}

function page(list, offset, limitCount) {
  return limitCount > 0 ? list.slice(offset, offset + limitCount) : list;
}

function readableFolder(ctx, folderId) {
  const f = cloud.folderById(ctx.state, folderId);
  if (!f || f.StorageId !== ctx.body.storageId) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such folder');
  if (!cloud.canRead(ctx.state, ctx.user.Id, f)) throw new ServiceError(Codes.PARAM_INVALID, 'no read right');
  return f;
}

function childList(kind) {
  return (ctx) => {
    const { parentId, offset, limitCount } = ctx.body;
    if (kind !== 'all' && ctx.body.conditions !== '') throw new ServiceError(Codes.PARAM_INVALID, 'unknown conditions');
    const f = readableFolder(ctx, parentId);
    const list = childRows(ctx.state, ctx.user, f, { folders: kind !== 'files', files: kind !== 'folders' });
    const data = { Rows: page(list, offset, limitCount) };
    const groups = myGroupIds(ctx.state, ctx.user, f);
    if (groups !== undefined) data.MyGroupIds = groups;
    return data;
  };
}

function companyStorage(ctx, companyId) {
  if (!rows(ctx.state, 'employees').some((e) => e.CompanyId === companyId && e.UserId === ctx.user.Id)) {
    throw new ServiceError(Codes.PARAM_INVALID, 'not an employee of the company');
  }
  const s = cloud.storages(ctx.state).find((x) => x.UserId === companyId && Number(x.StorageType) === 2);
  if (!s) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no storage of the company');
  return s;
}

module.exports = {
  versioned,
  handlers: {
    getChildFolderAndFileList: childList('all'),
    getChildFolderList: childList('folders'),
    getChildFileList: childList('files'),
    getDepartmentChildList(ctx) {
      const s = companyStorage(ctx, ctx.body.companyId);
      if (s.Id !== ctx.body.storageId) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such storage');
      const f = cloud.folders(ctx.state).find((x) => x.StorageId === s.Id
        && Number(x.FolderType) === cloud.FolderType.DEPARTMENT && x.SourceId === ctx.body.departmentId);
      return { Rows: f ? childRows(ctx.state, ctx.user, f) : [] };
    },
    // The department root's folders, then every department without a folder as an item of type 3.
    getCompanyFolderAll(ctx) {
      const { companyId } = ctx.body;
      const s = companyStorage(ctx, companyId);
      const root = cloud.folders(ctx.state).find((x) => x.StorageId === s.Id
        && Number(x.FolderType) === cloud.FolderType.DEPARTMENT_ROOT);
      if (!root) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no department root');
      const out = childRows(ctx.state, ctx.user, root, { files: false });
      const withFolder = new Set(cloud.folders(ctx.state).filter((x) => x.StorageId === s.Id
        && Number(x.FolderType) === cloud.FolderType.DEPARTMENT).map((x) => x.SourceId));
      // The company's own node (type 0, no parent) is not a department.
      const isCompanyNode = (x) => x.ParentId === '-1' || (x.Type !== undefined && Number(x.Type) === 0);
      const departments = rows(ctx.state, 'departments')
        .filter((x) => x.CompanyId === companyId && !isCompanyNode(x) && !withFolder.has(x.Id));
      for (const d of departments) {
        out.push({ Id: d.Id, ItemType: 3, Name: d.Name, CompanyId: companyId, ParentId: root.Id,
          CreatePersonId: d.CreatePersonId || '', CreateDate: d.CreateDate || '' });
      }
      return { Rows: out, MyGroupIds: myGroupIds(ctx.state, ctx.user, root) };
    },
    // Folders of other users shared into the project with the user: through an entry of the
    // project, of one of its groups or naming the user for it.
    getProjectShareFolderList(ctx) {
      const { projectId } = ctx.body;
      const project = cloud.projectById(ctx.state, projectId);
      if (!project) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such project');
      if (!(project.Members || []).includes(ctx.user.Id)) throw new ServiceError(Codes.PARAM_INVALID, 'not a member');
      const groups = new Set(rows(ctx.state, 'projectGroups').filter((g) => g.ProjectId === projectId).map((g) => g.Id));
      const seen = new Set();
      const out = [];
      for (const e of cloud.shares(ctx.state)) {
        const type = Number(e.ShareTargetType);
        const ofProject = e.ProjectId === projectId || (type === cloud.TargetType.PROJECT && e.ShareTargetId === projectId)
          || (type === cloud.TargetType.GROUP && groups.has(e.ShareTargetId));
        const f = cloud.folderById(ctx.state, e.FolderId);
        const storage = f && cloud.storageById(ctx.state, f.StorageId);
        if (!ofProject || !f || !storage || storage.UserId === ctx.user.Id || seen.has(f.Id)) continue;
        if (cloud.shareModeFor(ctx.state, ctx.user.Id, f) < cloud.ShareMode.READ) continue;
        seen.add(f.Id);
        out.push(folderFor(ctx.state, ctx.user, f));
      }
      return { Rows: out };
    },
  },
};
