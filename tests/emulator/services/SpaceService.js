'use strict';
// "SpaceService": spaces the signed-in user is a member of.
const { templates } = require('../lib/conditions');
const { method, rows } = require('../lib/methods');

const spaceConditions = templates([['', () => true], ["Id='%1'", (s, [id]) => s.Id === id], ["sm.SpaceId = '%1'", (s, [id]) => s.Id === id]]);

module.exports = {
  getMemberSpaces: method('token userId conditions', (ctx) => {
    const mine = rows(ctx.state, 'spaces').filter((s) => (s.Members || []).includes(ctx.user.Id));
    return { Rows: spaceConditions.filter(mine, ctx.body.conditions).map(({ Members, ...s }) => s) };
  }),
};
