'use strict';
// "SpaceAttentionMemberService": spaces the user follows, per source type.
const { Codes, ServiceError } = require('../lib/envelope');
const { templates } = require('../lib/conditions');
const { method, rows, find, removeWhere } = require('../lib/methods');

const attentionConditions = templates([['', () => true], ["sm.SpaceId = '%1'", (s, [id]) => s.Id === id]]);

module.exports = {
  getUserAttentionSpaces_1: method('token userId sourceType:i conditions', (ctx) => {
    // Source type 10 (a relation re-read) asks across the source types.
    const mine = rows(ctx.state, 'spaceAttentions').filter((a) => a.UserId === ctx.user.Id
      && (ctx.body.sourceType === 10 || a.SourceType === ctx.body.sourceType));
    const spaces = mine.map((a) => find(ctx.state, 'spaces', a.SpaceId)).filter(Boolean).map(({ Members, ...s }) => ({ ...s, SpaceId: s.Id }));
    return { Rows: attentionConditions.filter(spaces, ctx.body.conditions) };
  }),

  removeSpaceAttention_1: method('token userId sourceType:i spaceId', (ctx) => {
    const n = removeWhere(ctx.state, 'spaceAttentions',
      (a) => a.UserId === ctx.user.Id && a.SourceType === ctx.body.sourceType && a.SpaceId === ctx.body.spaceId);
    if (n === 0) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'not followed');
    return true;
  }),
};
