'use strict';
// The cloud model: storages, their folder trees, files with real bytes and
// share entries, kept in the data set's collections "cloudStorages",
// "cloudFolders", "cloudFiles" and "cloudShares". A file row may name its
// bytes with "Content" (a path under the data set's "files" folder); its
// "FileSize" and "FileHash" (SHA-1, hex) are then taken from those bytes.
const crypto = require('crypto');
const fs = require('fs');
const { Codes, ServiceError } = require('./envelope');
const { rows } = require('./methods');
const { resolveUnder } = require('./downloads');
const { templates } = require('./conditions');

// Folder types and states the model reads.
const FolderType = Object.freeze({ STORAGE_ROOT: 2, PERSONAL: 3, PROJECT_ROOT: 4, COMPANY: 5, DEPARTMENT_ROOT: 6,
  FRIEND_SHARE_ROOT: 7, PROJECT_TOP: 21, DEPARTMENT: 22, COMMON: 99 });
const FolderState = Object.freeze({ NONE: 0, SHARED: 1, SHARED_ROOT: 3, SHARED_CHILD: 4 });

const storages = (state) => rows(state, 'cloudStorages');
const folders = (state) => rows(state, 'cloudFolders');
const files = (state) => rows(state, 'cloudFiles');
const shares = (state) => rows(state, 'cloudShares');

function storageById(state, id) {
  return storages(state).find((s) => s.Id === id) || null;
}

// The personal storage of a user (StorageType 1).
function personalStorage(state, userId) {
  return storages(state).find((s) => s.UserId === userId && Number(s.StorageType) === 1) || null;
}

function folderById(state, id) {
  return folders(state).find((f) => f.Id === id) || null;
}

// The local path of a file row's bytes, or null.
function contentPath(state, file) {
  return typeof file.Content === 'string' ? resolveUnder(state.filesRoot, file.Content) : null;
}

const digestCache = new Map(); // path + mtime -> { size, sha1 }

// Size and SHA-1 of a file row's bytes (null when it names none).
function fileDigest(state, file) {
  const p = contentPath(state, file);
  if (!p) return null;
  let st;
  try {
    st = fs.statSync(p);
  } catch (e) {
    return null;
  }
  const key = `${p}:${st.mtimeMs}:${st.size}`;
  if (!digestCache.has(key)) {
    const sha1 = crypto.createHash('sha1').update(fs.readFileSync(p)).digest('hex');
    digestCache.set(key, { size: st.size, sha1 });
  }
  return digestCache.get(key);
}

// A file row as the server hands it out: sizes and digests from the bytes.
function publicFile(state, file) {
  const { Content, ...row } = file;
  const d = fileDigest(state, file);
  if (d) {
    row.FileSize = d.size;
    row.FileHash = d.sha1;
  }
  row.ItemType = 2;
  return row;
}

function publicFolder(folder) {
  return { ...folder, ItemType: 1 };
}

// Whether the user is an employee of the company.
function isEmployee(state, userId, companyId) {
  return rows(state, 'employees').some((e) => e.CompanyId === companyId && e.UserId === userId);
}

function isProjectMember(state, userId, projectId) {
  const p = rows(state, 'projects').find((x) => x.Id === projectId);
  return !!p && (p.Members || []).includes(userId);
}

// The folder and its ancestors, nearest first.
function ancestors(state, folder) {
  const out = [];
  const seen = new Set();
  for (let f = folder; f && !seen.has(f.Id); f = folderById(state, f.ParentId)) {
    seen.add(f.Id);
    out.push(f);
  }
  return out;
}

// A share entry that gives the user the folder or one of its ancestors.
function shareFor(state, userId, folder) {
  const chain = new Set(ancestors(state, folder).map((f) => f.Id));
  return shares(state).find((s) => chain.has(s.FolderId) && Number(s.ShareTargetType) === 1 && s.ShareTargetId === userId)
    || null;
}

// Share modes: 0 none, 1 read, 2 write.
const ShareMode = Object.freeze({ NONE: 0, READ: 1, WRITE: 2 });
const TargetType = Object.freeze({ MEMBER: 1, GROUP: 2, PROJECT: 3 });

function projectById(state, id) {
  return rows(state, 'projects').find((p) => p.Id === id) || null;
}

// Whether a share entry names the user: as a member, through a project group or a whole project.
function entryNames(state, userId, entry) {
  switch (Number(entry.ShareTargetType)) {
    case TargetType.MEMBER: return entry.ShareTargetId === userId;
    case TargetType.GROUP: return rows(state, 'projectGroups')
      .some((g) => g.Id === entry.ShareTargetId && (g.Members || []).includes(userId));
    case TargetType.PROJECT: return isProjectMember(state, userId, entry.ShareTargetId);
    default: return false;
  }
}

// The user's mode on a folder: the owner of the storage holds every right
// (answered as write); a project's owner writes in its top folder; in a
// company storage the employees of a department write in its folder and read
// the rest; otherwise the nearest folder with entries naming the user decides
// (the highest of them).
function shareModeFor(state, userId, folder) {
  const storage = storageById(state, folder.StorageId);
  if (!storage) return ShareMode.NONE;
  if (storage.UserId === userId) return ShareMode.WRITE;
  const chain = ancestors(state, folder);
  let mode = ShareMode.NONE;
  for (const f of chain) {
    if (Number(f.FolderType) === FolderType.PROJECT_TOP) {
      const p = projectById(state, f.SourceId);
      if (p && p.SuperAdminId === userId) return ShareMode.WRITE;
    }
  }
  if (Number(storage.StorageType) === 2 && isEmployee(state, userId, storage.UserId)) {
    const department = chain.find((f) => Number(f.FolderType) === FolderType.DEPARTMENT);
    const mine = department && rows(state, 'employees').some((e) => e.CompanyId === storage.UserId
      && e.UserId === userId && e.DepartmentId === department.SourceId);
    if (mine) return ShareMode.WRITE;
    mode = ShareMode.READ;
  }
  for (const f of chain) {
    const named = shares(state).filter((s) => s.FolderId === f.Id && entryNames(state, userId, s));
    if (named.length) return Math.max(mode, ...named.map((s) => Number(s.ShareMode) || 0));
  }
  return mode;
}

function canWrite(state, userId, folder) {
  return shareModeFor(state, userId, folder) === ShareMode.WRITE;
}

// Refuses a change by a user without the write right on the folder.
function requireWrite(state, userId, folder) {
  if (!folder) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such folder');
  if (!canWrite(state, userId, folder)) throw new ServiceError(Codes.PARAM_INVALID, 'no write right on the folder');
}

// Whether the user may read a folder: it is in a storage of theirs, of a
// company they work for, a project top folder of a project they belong to
// (or below one), or shared with them.
function canRead(state, userId, folder) {
  const storage = storageById(state, folder.StorageId);
  if (!storage) return false;
  if (storage.UserId === userId) return true;
  if (Number(storage.StorageType) === 2 && isEmployee(state, userId, storage.UserId)) return true;
  if (ancestors(state, folder).some((f) => Number(f.FolderType) === FolderType.PROJECT_TOP
    && isProjectMember(state, userId, f.SourceId))) return true;
  return shareModeFor(state, userId, folder) >= ShareMode.READ;
}

// Everything below a folder, depth first: each folder, its files, then its sub-folders in level order.
function subtree(state, top) {
  const out = [];
  const walk = (folder) => {
    for (const file of files(state).filter((x) => x.FolderId === folder.Id)) {
      out.push({ ...publicFile(state, file), ParentId: file.FolderId });
    }
    for (const child of byLevel(folders(state).filter((x) => x.ParentId === folder.Id))) {
      out.push(publicFolder(child));
      walk(child);
    }
  };
  walk(top);
  return out;
}

// The share entries of a folder as the server hands them out.
function folderShares(state, folderId) {
  return shares(state).filter((s) => s.FolderId === folderId).map((s) => ({
    Id: s.Id, StorageId: s.StorageId, ProjectId: s.ProjectId || '', FolderId: s.FolderId,
    ShareTargetType: Number(s.ShareTargetType), ShareTargetId: s.ShareTargetId, ShareMode: Number(s.ShareMode),
  }));
}

// Replaces a folder's entries with the rows of a share request (modes 1 and 2
// only); an entry for the same target keeps its id.
function replaceShares(state, folder, entities, userId, projectId) {
  const list = Array.isArray(entities.Rows) ? entities.Rows : null;
  if (!list) throw new ServiceError(Codes.PARAM_INVALID, 'entities must hold "Rows"');
  const all = shares(state);
  const old = all.filter((s) => s.FolderId === folder.Id);
  const kept = [];
  for (const r of list) {
    const mode = Number(r && r.ShareMode);
    if (mode !== ShareMode.READ && mode !== ShareMode.WRITE) continue;
    const type = Number(r.ShareTargetType);
    const prior = old.find((s) => Number(s.ShareTargetType) === type && s.ShareTargetId === r.ShareTargetId);
    kept.push({ Id: prior ? prior.Id : `csh-${crypto.randomBytes(6).toString('hex')}`, StorageId: folder.StorageId,
      ProjectId: projectId || '', FolderId: folder.Id, ShareTargetType: type, ShareTargetId: String(r.ShareTargetId),
      ShareMode: mode, CreatePersonId: userId, CreateDate: nowText() });
  }
  for (let i = all.length - 1; i >= 0; --i) if (all[i].FolderId === folder.Id) all.splice(i, 1);
  all.push(...kept);
  return kept;
}

// The current time in the service's date form, "@Date@<ms>".
function nowText() {
  return `@Date@${Date.now()}`;
}

// The conditions the client sends to getFolderList.
const folderConditions = templates([
  ["StorageId = '%1' and FolderType <= 20",
    (f, [storageId]) => f.StorageId === storageId && Number(f.FolderType) <= 20],
  ["FolderType = %1 and SourceId = '%2'",
    (f, [type, sourceId]) => (type === FolderType.PROJECT_TOP || type === FolderType.DEPARTMENT)
      && Number(f.FolderType) === type && f.SourceId === sourceId],
  ["Id = '%1'", (f, [id]) => f.Id === id],
]);

// Folders in level order (parents before children), as the client builds its tree.
function byLevel(list) {
  return [...list].sort((a, b) => String(a.LevelCode || '').length - String(b.LevelCode || '').length
    || String(a.LevelCode || '').localeCompare(String(b.LevelCode || '')));
}

function folderList(state, user, conditions) {
  const test = folderConditions.predicate(conditions);
  return byLevel(folders(state).filter((f) => test(f) && canRead(state, user.Id, f))).map(publicFolder);
}

// The answer of getStorageStates: one row per known storage of the users
// named in entities.Rows[].UserId.
function storageStates(state, entities) {
  const list = Array.isArray(entities.Rows) ? entities.Rows : null;
  if (!list) throw new ServiceError(Codes.PARAM_INVALID, 'entities must hold "Rows"');
  const out = [];
  for (const r of list) {
    const s = r && typeof r.UserId === 'string' ? personalStorage(state, r.UserId) : null;
    if (s) out.push({ UserId: s.UserId, StorageId: s.Id, State: s.State });
  }
  return out;
}

module.exports = {
  FolderType, FolderState, storages, folders, files, shares, storageById, personalStorage, folderById,
  fileDigest, contentPath, publicFile, publicFolder, canRead, shareFor, folderConditions, folderList, storageStates,
  ShareMode, TargetType, projectById, shareModeFor, canWrite, requireWrite, folderShares, replaceShares, nowText,
  ancestors, subtree,
};
