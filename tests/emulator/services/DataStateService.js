'use strict';
// "DataStateService": read marks of a user on one kind of a project's
// records (SourceType 1 memos, 2 site-live records; SourceId the project;
// State 0 unread, 1 read).
const { Codes, ServiceError } = require('../lib/envelope');
const { templates } = require('../lib/conditions');
const { method, insert, rows } = require('../lib/methods');

const unread = templates([[
  "UserId = '%1' and (SourceType = 1 or SourceType = 2) and SourceId = '%2' and State = 0",
  (d, [user, project]) => d.UserId === user && (d.SourceType === 1 || d.SourceType === 2) && d.SourceId === project && d.State === 0,
]]);
const KINDS = [1, 2];

module.exports = {
  createDataState: method('token userId sourceType:i entities:o', (ctx) => {
    const list = ctx.body.entities.Rows;
    if (!Array.isArray(list)) throw new ServiceError(Codes.PARAM_INVALID, '"entities" needs "Rows"');
    return {
      Rows: list.map((r) => insert(ctx.state, 'dataStates', { ...r, SourceType: ctx.body.sourceType, UserId: ctx.user.Id }, 'ds')),
    };
  }),
  getDataStateList: method('token userId conditions', (ctx) => {
    const test = unread.predicate(ctx.body.conditions);
    // Only the caller's own marks.
    const m = /UserId = '((?:[^']|'')*)'/.exec(ctx.body.conditions);
    if (!m || m[1].replace(/''/g, "'") !== ctx.user.Id) throw new ServiceError(Codes.PARAM_INVALID, 'not your data states');
    return { Rows: rows(ctx.state, 'dataStates').filter(test) };
  }),
  modifyDataState: method('token userId sourceType:i sourceId', (ctx) => {
    if (!KINDS.includes(ctx.body.sourceType)) throw new ServiceError(Codes.PARAM_INVALID, 'unknown sourceType');
    const hit = rows(ctx.state, 'dataStates').filter((d) => d.UserId === ctx.user.Id &&
      d.SourceType === ctx.body.sourceType && d.SourceId === ctx.body.sourceId);
    for (const d of hit) d.State = 1;
    return hit.length;
  }),
  getMyProjectUnReadDataState: method('token userId', (ctx) => ({
    Rows: rows(ctx.state, 'dataStates').filter((d) => d.UserId === ctx.user.Id && d.State === 0)
      .map(({ SourceType, SourceId, State }) => ({ SourceType, SourceId, State })),
  })),
};
