'use strict';
// "PJProjectSignService": confirmations of memos by the members their sign
// list names (SignState 1 confirmed, 2 not), and the reminder flag.
const { Codes, ServiceError } = require('../lib/envelope');
const { templates } = require('../lib/conditions');
const { method, rows, memberProject } = require('../lib/methods');
const { recordOf, addLog, now } = require('../lib/projectrecords');

const SIGN_ACTION = 5;
const UNSIGN_ACTION = 6;
const remind = templates([["SourceType = 1 and SourceId = '%1'", (s, [id]) => s.SourceType === 1 && s.SourceId === id]]);

// The caller's own entry; another user's is refused.
function ownEntry(ctx, test) {
  memberProject(ctx, ctx.body.projectId);
  const entry = rows(ctx.state, 'projectSigns').find((s) => s.ProjectId === ctx.body.projectId && test(s));
  if (!entry) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such sign entry');
  if (entry.UserId !== ctx.user.Id) throw new ServiceError(Codes.PARAM_INVALID, 'not your sign entry');
  return entry;
}

function setState(ctx, entry, signState, action, text) {
  const memo = recordOf(ctx, ctx.body.projectId, 1, entry.SourceId);
  entry.SignState = signState;
  entry.SignDate = signState === 1 ? now() : '';
  addLog(ctx, memo, 1, action, text);
  return { Rows: [entry] };
}

module.exports = {
  createProjectSign: method('token userId projectId row:o', (ctx) => {
    const row = ctx.body.row;
    if (typeof row.Id !== 'string' || row.UserId !== ctx.user.Id) {
      throw new ServiceError(Codes.PARAM_INVALID, 'the row must be your own sign entry');
    }
    const entry = ownEntry(ctx, (s) => s.Id === row.Id);
    return setState(ctx, entry, 1, SIGN_ACTION, 'Confirmed');
  }),
  cancelProjectSign: method('token userId projectId id', (ctx) => {
    const entry = ownEntry(ctx, (s) => s.Id === ctx.body.id);
    return setState(ctx, entry, 2, UNSIGN_ACTION, 'Confirmation withdrawn');
  }),
  setProjectSignRemind: method('token userId projectId conditions isRemind:i', (ctx) => {
    const p = memberProject(ctx, ctx.body.projectId);
    const hit = remind.filter(rows(ctx.state, 'projectSigns').filter((s) => s.ProjectId === p.Id), ctx.body.conditions);
    for (const s of hit) s.IsRemind = ctx.body.isRemind;
    return hit.length;
  }),
};
