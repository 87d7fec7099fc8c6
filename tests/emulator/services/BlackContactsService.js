'use strict';
// "BlackContactsService": the signed-in user's black list.
const { Codes, ServiceError } = require('../lib/envelope');
const { templates } = require('../lib/conditions');
const { method, rows, removeWhere } = require('../lib/methods');

const blackConditions = templates([['', () => true], ["BlackUserId='%1'", (b, [id]) => b.BlackUserId === id],
  ["b.BlackUserId = '%1'", (b, [id]) => b.BlackUserId === id],
  [' order by createDate desc', () => true, (a, b) => (b.CreateDate || 0) - (a.CreateDate || 0)]]);

function blackRow(state, b) {
  return { ...state.publicUser(state.findUser(b.BlackUserId)), BlackUserId: b.BlackUserId };
}

module.exports = {
  addBlackContact: method('token userId row:o', (ctx) => {
    const id = ctx.body.row.BlackUserId;
    if (typeof id !== 'string' || !ctx.state.findUser(id) || id === ctx.user.Id) {
      throw new ServiceError(Codes.PARAM_INVALID, 'unknown user');
    }
    const list = rows(ctx.state, 'blackContacts');
    if (!list.some((b) => b.UserId === ctx.user.Id && b.BlackUserId === id)) list.push({ UserId: ctx.user.Id, BlackUserId: id, CreateDate: Date.now() });
    return { Rows: [blackRow(ctx.state, { BlackUserId: id })] };
  }),

  getBlackContacts: method('token userId conditions', (ctx) => {
    const mine = rows(ctx.state, 'blackContacts').filter((b) => b.UserId === ctx.user.Id);
    return { Rows: blackConditions.select(mine, ctx.body.conditions).map((b) => blackRow(ctx.state, b)) };
  }),

  removeBlackContact: method('token userId blackUserId', (ctx) => {
    const n = removeWhere(ctx.state, 'blackContacts', (b) => b.UserId === ctx.user.Id && b.BlackUserId === ctx.body.blackUserId);
    if (n === 0) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'not on the black list');
    return true;
  }),
};
