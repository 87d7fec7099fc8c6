'use strict';
// "SpaceMemberService": members of a space; asked without a session.
const { Codes, ServiceError } = require('../lib/envelope');
const { templates, splitLimit } = require('../lib/conditions');
const { method, find } = require('../lib/methods');

const ORDER = ' order by MemberType desc, createdate ';
const memberConditions = templates([
  [ORDER, () => true],
  ['MemberType = %1' + ORDER, (m, [t]) => m.MemberType === t],
  ["u.Id = '%1'" + ORDER, (m, [id]) => m.UserId === id],
]);

module.exports = {
  getSpaceMembers: method('spaceId conditions', ({ body, state }) => {
    const s = find(state, 'spaces', body.spaceId);
    if (!s) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such space');
    const list = (s.Members || []).map((id) => ({
      ...state.publicUser(state.findUser(id)), UserId: id, SpaceId: s.Id, MemberType: id === s.OwnerId ? 3 : 1,
    }));
    const { text, page } = splitLimit(body.conditions);
    return { Rows: page(memberConditions.filter(list, text)) };
  }, { open: true }),
};
