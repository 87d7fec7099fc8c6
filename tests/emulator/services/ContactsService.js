'use strict';
// "ContactsService": the friend list of the signed-in user.
const { Codes, ServiceError } = require('../lib/envelope');
const { templates } = require('../lib/conditions');
const { method, rows } = require('../lib/methods');
const { notify } = require('../lib/notify');

const contactConditions = templates([
  ["ContactId='%1'", (c, [id]) => c.ContactId === id],
  ["c.ContactId = '%1'", (c, [id]) => c.ContactId === id],
  ['', () => true],
  ['order by CONVERT( u.NickName USING gbk ) COLLATE gbk_chinese_ci ASC', () => true,
    (a, b) => String(a.NickName || '').localeCompare(String(b.NickName || ''))],
]);

function contactRow(state, f) {
  const u = state.publicUser(state.findUser(f.FriendId)) || {};
  return { ...u, ContactId: f.FriendId, RemarkName: f.RemarkName || '', RemarkInfo: f.RemarkInfo || '' };
}

function friendOf(ctx, contactId) {
  const f = rows(ctx.state, 'friends').find((x) => x.UserId === ctx.user.Id && x.FriendId === contactId);
  if (!f) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'not a contact');
  return f;
}

module.exports = {
  getContacts: method('token userId conditions', (ctx) => {
    const mine = rows(ctx.state, 'friends').filter((f) => f.UserId === ctx.user.Id).map((f) => contactRow(ctx.state, f));
    return { Rows: contactConditions.select(mine, ctx.body.conditions) };
  }),

  modifyContact: method('token userId row:o', (ctx) => {
    const row = ctx.body.row;
    const f = friendOf(ctx, row.ContactId);
    for (const k of ['RemarkName', 'RemarkInfo', 'MobilePhone']) if (typeof row[k] === 'string') f[k] = row[k];
    return { Rows: [contactRow(ctx.state, f)] };
  }),

  removeContact: method('token userId contactId', (ctx) => {
    friendOf(ctx, ctx.body.contactId);
    const me = ctx.user.Id;
    const other = ctx.body.contactId;
    ctx.state.data.friends = rows(ctx.state, 'friends').filter(
      (f) => !((f.UserId === me && f.FriendId === other) || (f.UserId === other && f.FriendId === me)));
    notify(ctx.state, [other], me, me, 'F001', {});
    return true;
  }),
};
