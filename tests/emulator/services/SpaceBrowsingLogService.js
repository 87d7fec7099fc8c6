'use strict';
// "SpaceBrowsingLogService": who browsed a space.
const { Codes, ServiceError } = require('../lib/envelope');
const { dateMs, templates } = require('../lib/conditions');
const { method, rows, find, like } = require('../lib/methods');

const logConditions = templates([
  ['', () => true],
  [' order by l.CreateDate desc', () => true, (a, b) => dateMs(b.CreateDate) - dateMs(a.CreateDate)],
]);
const userConditions = templates([['', () => true], ["u.NickName like '%1'", (l, [p]) => like(p)(l.NickName)]]);

module.exports = {
  getSpaceBrowsingLogs: method('token userId spaceId conditions userConditions', (ctx) => {
    const s = find(ctx.state, 'spaces', ctx.body.spaceId);
    if (!s || !(s.Members || []).includes(ctx.user.Id)) throw new ServiceError(Codes.PARAM_INVALID, 'not a member of the space');
    const logs = rows(ctx.state, 'spaceBrowsingLogs').filter((l) => l.SpaceId === s.Id)
      .map((l) => ({ ...l, NickName: (ctx.state.findUser(l.UserId) || {}).NickName || '' }));
    return { Rows: userConditions.filter(logConditions.select(logs, ctx.body.conditions), ctx.body.userConditions) };
  }),
};
