'use strict';
// Handing a project's cloud files over to another user ("transferProject")
// and undoing it ("recoverProject"), for the storage service. Only the
// project's super administrator may do either.
const { Codes, ServiceError } = require('./envelope');
const { find } = require('./methods');
const cloud = require('./cloud');

function superAdminProject(ctx) {
  const p = find(ctx.state, 'projects', ctx.body.projectId);
  if (!p) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such project');
  if (p.SuperAdminId !== ctx.user.Id) throw new ServiceError(Codes.PARAM_INVALID, 'not the super administrator');
  return p;
}

// The cloud files below a folder of the project (its "SourceId").
function projectFiles(state, projectId) {
  const inProject = (folderId) => {
    const seen = new Set();
    for (let f = cloud.folderById(state, folderId); f && !seen.has(f.Id); f = cloud.folderById(state, f.ParentId)) {
      seen.add(f.Id);
      if (f.SourceId === projectId) return true;
    }
    return false;
  };
  return cloud.files(state).filter((file) => inProject(file.FolderId));
}

module.exports = {
  // 0 handed over, 1 the owner has no cloud storage, 2 nobody uploaded files to the project.
  transferProject(ctx) {
    const p = superAdminProject(ctx);
    const dest = ctx.body.destUserId;
    if (!ctx.state.findUser(dest) || !(p.Members || []).includes(dest)) {
      throw new ServiceError(Codes.PARAM_INVALID, 'the user is not a member of the project');
    }
    if (!cloud.personalStorage(ctx.state, ctx.user.Id)) return 1;
    const list = projectFiles(ctx.state, p.Id);
    if (list.length === 0) return 2;
    p.FileTransfer = { from: ctx.user.Id, to: dest, files: list.map((f) => [f.Id, f.CreatePersonId]) };
    for (const f of list) f.CreatePersonId = dest;
    return 0;
  },

  recoverProject(ctx) {
    const p = superAdminProject(ctx);
    const t = p.FileTransfer;
    if (!t) return 0;
    for (const [id, owner] of t.files) {
      const f = cloud.files(ctx.state).find((x) => x.Id === id);
      if (f) f.CreatePersonId = owner;
    }
    delete p.FileTransfer;
    return 0;
  },
};
