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
  PROJECT_TOP: 21, DEPARTMENT: 22, COMMON: 99 });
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
  return !!shareFor(state, userId, folder);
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
};
