'use strict';
// The storage service's tree changes: deleting, renaming, moving and
// copying folders and files. Each refuses a user without the write right on
// the folder it changes (1003) and answers the change's modification stamp.
const { Codes, ServiceError } = require('./envelope');
const cloud = require('./cloud');
const { newId, stamp, levelUnder } = require('./cloudstamp');

function fileOf(ctx, fileId, missingCode = Codes.DATA_NOT_EXISTS) {
  const f = cloud.files(ctx.state).find((x) => x.Id === fileId && x.StorageId === ctx.body.storageId);
  if (!f) throw new ServiceError(missingCode, 'no such file');
  return f;
}

function folderOf(ctx, folderId) {
  const f = cloud.folderById(ctx.state, folderId);
  if (!f || f.StorageId !== ctx.body.storageId) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such folder');
  return f;
}

// Only ordinary folders (and department and project folders) change; fixed ones never.
function requireChangeable(folder) {
  if (Number(folder.FolderType) <= 20) throw new ServiceError(Codes.PARAM_INVALID, 'a fixed folder');
}

function parentOf(ctx, item) {
  return cloud.folderById(ctx.state, item.ParentId !== undefined ? item.ParentId : item.FolderId);
}

// The folder with everything below it.
function subtreeIds(state, top) {
  const ids = new Set([top.Id]);
  for (let grew = true; grew;) {
    grew = false;
    for (const f of cloud.folders(state)) {
      if (!ids.has(f.Id) && ids.has(f.ParentId)) {
        ids.add(f.Id);
        grew = true;
      }
    }
  }
  return ids;
}

function removeFolder(state, folder) {
  const ids = subtreeIds(state, folder);
  const keep = (list, test) => {
    for (let i = list.length - 1; i >= 0; --i) if (test(list[i])) list.splice(i, 1);
  };
  keep(cloud.files(state), (x) => ids.has(x.FolderId));
  keep(cloud.shares(state), (x) => ids.has(x.FolderId));
  keep(cloud.folders(state), (x) => ids.has(x.Id));
}

function removeFile(state, file) {
  const list = cloud.files(state);
  list.splice(list.indexOf(file), 1);
}

function suffix(name) {
  const i = name.lastIndexOf('.');
  return i > 0 ? name.slice(i + 1) : '';
}

function nameTaken(state, parentId, name, exceptId) {
  return cloud.folders(state).some((f) => f.ParentId === parentId && f.FolderName === name && f.Id !== exceptId)
    || cloud.files(state).some((f) => f.FolderId === parentId && f.FileName === name && f.Id !== exceptId);
}

// The same-named item of the other kind is no conflict: a folder and a file may share a name.
function sameNamed(state, parentId, isFolder, name) {
  if (isFolder) return cloud.folders(state).find((f) => f.ParentId === parentId && f.FolderName === name) || null;
  return cloud.files(state).find((f) => f.FolderId === parentId && f.FileName === name) || null;
}

// The smallest free "name (n)" from 2 upwards, the suffix of a file kept.
function freeName(state, parentId, isFolder, name) {
  const dot = isFolder ? -1 : name.lastIndexOf('.');
  const stem = dot > 0 ? name.slice(0, dot) : name;
  const tail = dot > 0 ? name.slice(dot) : '';
  for (let n = 2; ; n += 1) {
    const candidate = `${stem} (${n})${tail}`;
    if (!sameNamed(state, parentId, isFolder, candidate)) return candidate;
  }
}

function rowsOf(entities) {
  if (!Array.isArray(entities.Rows)) throw new ServiceError(Codes.PARAM_INVALID, 'entities must hold "Rows"');
  return entities.Rows;
}

// The items a move or copy names: each found, and for a move still as the client saw it.
function listedItems(ctx, entities, { checkNames }) {
  const out = [];
  for (const r of rowsOf(entities)) {
    const isFolder = Number(r && r.ItemType) === 1;
    const item = isFolder ? cloud.folderById(ctx.state, r.Id) : cloud.files(ctx.state).find((x) => x.Id === r.Id);
    // The source changed meanwhile: 9 for an item gone, 10 for one renamed.
    if (!item) {
      if (checkNames) throw new ServiceError(9, 'an item was removed meanwhile');
      throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such item');
    }
    const name = isFolder ? item.FolderName : item.FileName;
    if (checkNames && typeof r.Name === 'string' && r.Name !== name) {
      throw new ServiceError(10, 'an item was renamed meanwhile');
    }
    out.push({ isFolder, item, option: Number(r.Option) || 0 });
  }
  return out;
}

// "Option" settles a same-named item in the target: 0 skip, 1 replace, 2 keep both. Answers
// the name the item takes there, or null when it is skipped.
function settleSameName(ctx, dest, { isFolder, item, option }, { moving }) {
  const name = isFolder ? item.FolderName : item.FileName;
  if (moving && (isFolder ? item.ParentId : item.FolderId) === dest.Id) return name;
  const other = sameNamed(ctx.state, dest.Id, isFolder, name);
  if (!other) return name;
  // A copy onto its own source keeps both: the views paste into the source folder without asking.
  if (option === 2 || other === item) return freeName(ctx.state, dest.Id, isFolder, name);
  if (option !== 1) return null;
  if (isFolder && subtreeIds(ctx.state, other).has(item.Id)) {
    throw new ServiceError(Codes.PARAM_INVALID, 'replacing a folder that holds the item');
  }
  if (isFolder) removeFolder(ctx.state, other);
  else removeFile(ctx.state, other);
  return name;
}

function copyInto(ctx, dest, { isFolder, item }, name) {
  // A copy is made now: it is created and last modified at once, by the user.
  const now = cloud.nowText();
  if (!isFolder) {
    cloud.files(ctx.state).push({ ...item, Id: newId('cfile'), FolderId: dest.Id, StorageId: dest.StorageId,
      FileName: name || item.FileName, CreatePersonId: ctx.user.Id, CreateDate: now,
      LastModifyPersonId: ctx.user.Id, LastModifyDate: now });
    return;
  }
  const copy = { ...item, Id: newId('cf'), ParentId: dest.Id, StorageId: dest.StorageId, FolderState: 0,
    FolderType: cloud.FolderType.COMMON, RootType: dest.RootType, LevelCode: levelUnder(ctx.state, dest),
    FolderName: name || item.FolderName, CreatePersonId: ctx.user.Id, CreateDate: now,
    LastModifyPersonId: ctx.user.Id, LastModifyDate: now };
  cloud.folders(ctx.state).push(copy);
  for (const f of cloud.files(ctx.state).filter((x) => x.FolderId === item.Id)) copyInto(ctx, copy, { isFolder: false, item: f });
  for (const f of cloud.folders(ctx.state).filter((x) => x.ParentId === item.Id && x.Id !== copy.Id)) {
    copyInto(ctx, copy, { isFolder: true, item: f });
  }
}

function copyAll(ctx, dest) {
  cloud.requireWrite(ctx.state, ctx.user.Id, dest);
  const items = listedItems(ctx, ctx.body.entities, { checkNames: false });
  for (const x of items) {
    if (x.isFolder && subtreeIds(ctx.state, x.item).has(dest.Id)) {
      throw new ServiceError(Codes.PARAM_INVALID, 'a folder into itself');
    }
    if (!cloud.canRead(ctx.state, ctx.user.Id, x.isFolder ? x.item : parentOf(ctx, x.item))) {
      throw new ServiceError(Codes.PARAM_INVALID, 'no read right on an item');
    }
  }
  for (const x of items) {
    const name = settleSameName(ctx, dest, x, { moving: false });
    if (name !== null) copyInto(ctx, dest, x, name);
  }
  return stamp(ctx, dest);
}

module.exports = {
  deleteFile(ctx) {
    const file = fileOf(ctx, ctx.body.fileId, 1);
    const parent = parentOf(ctx, file);
    cloud.requireWrite(ctx.state, ctx.user.Id, parent);
    removeFile(ctx.state, file);
    return stamp(ctx, parent);
  },
  deleteFileOnly(ctx) {
    const file = fileOf(ctx, ctx.body.fileId);
    const parent = parentOf(ctx, file);
    cloud.requireWrite(ctx.state, ctx.user.Id, parent);
    removeFile(ctx.state, file);
    return stamp(ctx, parent);
  },
  deleteFolder(ctx) {
    const folder = folderOf(ctx, ctx.body.folderId);
    requireChangeable(folder);
    const parent = parentOf(ctx, folder);
    cloud.requireWrite(ctx.state, ctx.user.Id, parent || folder);
    removeFolder(ctx.state, folder);
    return stamp(ctx, parent);
  },
  deleteChildFolderAndFileList(ctx) {
    const parent = folderOf(ctx, ctx.body.parentId);
    cloud.requireWrite(ctx.state, ctx.user.Id, parent);
    const removed = [];
    for (const r of rowsOf(ctx.body.entities)) {
      if (Number(r && r.ItemType) === 1) {
        const f = cloud.folderById(ctx.state, r.Id);
        if (f && f.ParentId === parent.Id && Number(f.FolderType) > 20) {
          removeFolder(ctx.state, f);
          removed.push(r.Id);
        }
      } else {
        const f = cloud.files(ctx.state).find((x) => x.Id === (r && r.Id) && x.FolderId === parent.Id);
        if (f) {
          removeFile(ctx.state, f);
          removed.push(r.Id);
        }
      }
    }
    return { ...stamp(ctx, parent), Rows: removed };
  },
  // A new extension makes a new file record, with a new id.
  modifyFileName(ctx) {
    const { fileName } = ctx.body;
    const file = fileOf(ctx, ctx.body.fileId);
    const parent = parentOf(ctx, file);
    cloud.requireWrite(ctx.state, ctx.user.Id, parent);
    if (fileName.trim() === '') throw new ServiceError(Codes.PARAM_INVALID, 'an empty name');
    if (nameTaken(ctx.state, file.FolderId, fileName, file.Id)) throw new ServiceError(Codes.PARAM_INVALID, 'name taken');
    const ext = suffix(fileName);
    if (ext !== suffix(file.FileName)) file.Id = newId('cfile');
    file.FileName = fileName;
    file.FileExt = ext;
    file.VersionNo = (Number(file.VersionNo) || 0) + 1;
    return { ...cloud.publicFile(ctx.state, file), ...stamp(ctx, parent) };
  },
  modifyFolder(ctx) {
    const { folderName } = ctx.body;
    const folder = folderOf(ctx, ctx.body.folderId);
    requireChangeable(folder);
    const parent = parentOf(ctx, folder);
    cloud.requireWrite(ctx.state, ctx.user.Id, parent || folder);
    if (folderName.trim() === '') throw new ServiceError(Codes.PARAM_INVALID, 'an empty name');
    if (nameTaken(ctx.state, folder.ParentId, folderName, folder.Id)) throw new ServiceError(Codes.PARAM_INVALID, 'name taken');
    folder.FolderName = folderName;
    folder.VersionNo = (Number(folder.VersionNo) || 0) + 1;
    return { ...cloud.publicFolder(folder), ...stamp(ctx, parent) };
  },
  moveChildList(ctx) {
    const dest = folderOf(ctx, ctx.body.destFolderId);
    cloud.requireWrite(ctx.state, ctx.user.Id, dest);
    const items = listedItems(ctx, ctx.body.entities, { checkNames: true });
    const below = subtreeIds(ctx.state, dest);
    for (const { isFolder, item } of items) {
      if (item.StorageId !== dest.StorageId) throw new ServiceError(Codes.PARAM_INVALID, 'another storage');
      if (isFolder && (below.has(item.Id) || subtreeIds(ctx.state, item).has(dest.Id))) {
        throw new ServiceError(Codes.PARAM_INVALID, 'a folder into itself');
      }
      cloud.requireWrite(ctx.state, ctx.user.Id, parentOf(ctx, item));
    }
    for (const x of items) {
      const { isFolder, item } = x;
      const name = settleSameName(ctx, dest, x, { moving: true });
      if (name === null) continue;
      stamp(ctx, parentOf(ctx, item));
      if (isFolder) {
        item.FolderName = name;
        item.LevelCode = levelUnder(ctx.state, dest);
        item.ParentId = dest.Id;
      } else {
        item.FileName = name;
        item.FolderId = dest.Id;
      }
    }
    return stamp(ctx, dest);
  },
  copyChildTo(ctx) {
    return copyAll(ctx, folderOf(ctx, ctx.body.destFolderId));
  },
  copyChildToProject(ctx) {
    const dest = cloud.folders(ctx.state).find((f) => f.StorageId === ctx.body.storageId
      && Number(f.FolderType) === cloud.FolderType.PROJECT_TOP && f.SourceId === ctx.body.projectId);
    if (!dest) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no folder of the project');
    return copyAll(ctx, dest);
  },
};
