'use strict';
// "StorageService": project operations of the cloud storage.
const { Codes, ServiceError } = require('../lib/envelope');
const { method, find } = require('../lib/methods');

function ownProject(ctx) {
  const p = find(ctx.state, 'projects', ctx.body.projectId);
  if (!p) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such project');
  if ((p.SuperAdminId || (p.Members || [])[0]) !== ctx.user.Id) throw new ServiceError(Codes.PARAM_INVALID, 'not the owner');
  return p;
}

module.exports = {
  recoverProject: method('token userId projectId', (ctx) => {
    const p = ownProject(ctx);
    p.State = 0;
    return { Id: p.Id, State: p.State };
  }),
  transferProject: method('token userId projectId destUserId', (ctx) => {
    const p = ownProject(ctx);
    if (!ctx.state.findUser(ctx.body.destUserId)) throw new ServiceError(Codes.PARAM_INVALID, 'unknown user');
    p.SuperAdminId = ctx.body.destUserId;
    if (!p.Members.includes(ctx.body.destUserId)) p.Members.push(ctx.body.destUserId);
    return { Id: p.Id, SuperAdminId: p.SuperAdminId };
  }),
};
