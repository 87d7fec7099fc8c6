'use strict';
// "GroupService": group chats and their members. A group's "Members" holds
// user ids; a member record's Id is "<group id>:<user id>".
const { Codes, ServiceError } = require('../lib/envelope');
const { templates, splitLimit } = require('../lib/conditions');
const { method, rows, find, newId, like } = require('../lib/methods');
const { notify, nickName } = require('../lib/notify');

const groupConditions = templates([
  ["Id='%1'", (g, [id]) => g.Id === id],
  ['Id in (%L1)', (g, [ids]) => ids.includes(g.Id)],
  ["Name like '%1'", (g, [pattern]) => like(pattern)(g.Name)],
  ['', () => true],
]);
const ORDER = " order by IF(g.RemarkName='' || ISNULL(g.RemarkName), u.NickName, g.RemarkName) ";
const memberConditions = templates([
  [ORDER, () => true],
  ["MemberType = %1" + ORDER, (m, [t]) => m.MemberType === t],
  ["g.UserId = '%1'" + ORDER, (m, [id]) => m.UserId === id],
  ["u.Id = '%1'" + ORDER, (m, [id]) => m.UserId === id],
]);

// The member fields a saved row changes; the ids stay the server's.
function keepMemberRow(g, userId, row) {
  const { Id, GroupId, ProjectGroupId, UserId, MemberType, ...fields } = row;
  g.MemberRows = { ...(g.MemberRows || {}), [userId]: { ...((g.MemberRows || {})[userId] || {}), ...fields } };
}

function members(g) {
  if (!Array.isArray(g.Members)) g.Members = [];
  return g.Members;
}

function groupRow(g) {
  const { Members, MemberTypes, ...row } = g;
  return { ...row, MemberCount: members(g).length };
}

function memberRow(state, g, userId) {
  const u = state.publicUser(state.findUser(userId)) || {};
  const type = (g.MemberTypes && g.MemberTypes[userId]) || (userId === g.OwnerId ? 3 : 1);
  const kept = (g.MemberRows && g.MemberRows[userId]) || {};
  return { Id: `${g.Id}:${userId}`, GroupId: g.Id, UserId: userId, NickName: u.NickName || '', RemarkName: '', ...kept, MemberType: type };
}

// The group, when the signed-in user is one of its members.
function memberGroup(ctx, id) {
  const g = find(ctx.state, 'groups', id);
  if (!g) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such group');
  if (!members(g).includes(ctx.user.Id)) throw new ServiceError(Codes.PARAM_INVALID, 'not a member of the group');
  return g;
}

function ownedGroup(ctx, id) {
  const g = memberGroup(ctx, id);
  if (g.OwnerId !== ctx.user.Id) throw new ServiceError(Codes.PARAM_INVALID, 'not the owner of the group');
  return g;
}

function entityRows(entities, name) {
  if (!Array.isArray(entities.Rows) || entities.Rows.some((r) => !r || typeof r !== 'object')) {
    throw new ServiceError(Codes.PARAM_INVALID, '"entities" needs "Rows"');
  }
  if (name !== undefined && entities.EntityName !== name) {
    throw new ServiceError(Codes.PARAM_INVALID, `"EntityName" must be ${name}`);
  }
  return entities.Rows;
}

// Removes member records "<group>:<user>" of groups the signed-in user owns,
// or the user's own record (leaving); gives how many. Members and the removed
// hear of it: G005 for one who left, G004 for those removed.
function removeMemberIds(ctx, ids) {
  let removed = 0;
  const byGroup = new Map();
  for (const id of ids) {
    const [groupId, userId] = String(id).split(':');
    const g = userId === ctx.user.Id ? memberGroup(ctx, groupId) : ownedGroup(ctx, groupId);
    const before = members(g).length;
    if (!byGroup.has(g)) byGroup.set(g, { before: [...members(g)], gone: [] });
    g.Members = members(g).filter((m) => m !== userId);
    if (before !== g.Members.length) byGroup.get(g).gone.push(userId);
    removed += before - g.Members.length;
  }
  if (removed === 0) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such member');
  for (const [g, { before, gone }] of byGroup) {
    const others = gone.filter((u) => u !== ctx.user.Id);
    if (gone.includes(ctx.user.Id)) {
      notify(ctx.state, before, ctx.user.Id, g.Id, 'G005', { RemoveNickNames: nickName(ctx.state, ctx.user.Id) });
    }
    if (others.length > 0) {
      notify(ctx.state, before, ctx.user.Id, g.Id, 'G004', {
        RemoveUserIds: others.join(';'), RemoveNickNames: others.map((u) => nickName(ctx.state, u)).join(','),
      });
    }
  }
  return removed;
}

module.exports = {
  addMembers: method('token userId groupId entities:o', (ctx) => {
    const g = memberGroup(ctx, ctx.body.groupId);
    const added = [];
    for (const row of entityRows(ctx.body.entities, 'VGroupMember')) {
      if (typeof row.UserId !== 'string' || !ctx.state.findUser(row.UserId)) {
        throw new ServiceError(Codes.PARAM_INVALID, 'unknown user');
      }
      if (!members(g).includes(row.UserId)) members(g).push(row.UserId);
      added.push(memberRow(ctx.state, g, row.UserId));
    }
    notify(ctx.state, members(g), ctx.user.Id, g.Id, 'G101',
      { NickNames: added.map((m) => m.NickName).join(',') });
    return { Rows: added };
  }),

  createGroup: method('token userId row:o', (ctx) => {
    const { TXGroupId, Name } = ctx.body.row;
    if (typeof TXGroupId !== 'string' || typeof Name !== 'string') {
      throw new ServiceError(Codes.PARAM_INVALID, 'row needs "TXGroupId" and "Name"');
    }
    const g = { Id: newId('g'), TXGroupId, Name, OwnerId: ctx.user.Id, Members: [ctx.user.Id] };
    rows(ctx.state, 'groups').push(g);
    return { Rows: [groupRow(g)] };
  }),

  // By its owner, or by the one member left (the others quit).
  deleteGroup: method('token userId groupId txGroupId', (ctx) => {
    const left = memberGroup(ctx, ctx.body.groupId);
    const g = members(left).length === 1 ? left : ownedGroup(ctx, ctx.body.groupId);
    ctx.state.data.groups = ctx.state.data.groups.filter((x) => x !== g);
    notify(ctx.state, members(g), ctx.user.Id, g.Id, 'G002', {});
    return true;
  }),

  getGroups: method('token userId', (ctx) => ({
    Rows: rows(ctx.state, 'groups').filter((g) => members(g).includes(ctx.user.Id)).map(groupRow),
  })),

  getGroupsByConditions: method('token userId conditions', (ctx) => ({
    Rows: groupConditions.filter(rows(ctx.state, 'groups'), ctx.body.conditions).map(groupRow),
  })),

  getMembers: method('token userId groupId conditions', (ctx) => {
    const g = memberGroup(ctx, ctx.body.groupId);
    const all = members(g).map((id) => memberRow(ctx.state, g, id));
    const { text, page } = splitLimit(ctx.body.conditions);
    return { Rows: page(memberConditions.filter(all, text)) };
  }),

  // Any member may rename a chat group.
  modifyGroup: method('token userId row:o', (ctx) => {
    const g = memberGroup(ctx, ctx.body.row.Id);
    if (typeof ctx.body.row.Name === 'string' && ctx.body.row.Name !== g.Name) {
      g.Name = ctx.body.row.Name;
      notify(ctx.state, members(g), ctx.user.Id, g.Id, 'G003', { ModifyName: g.Name });
    }
    return { Rows: [groupRow(g)] };
  }),

  modifyMember: method('token userId row:o', (ctx) => {
    const [groupId, userId] = String(ctx.body.row.Id).split(':');
    const g = ownedGroup(ctx, groupId);
    if (!members(g).includes(userId)) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such member');
    if (typeof ctx.body.row.MemberType === 'number') {
      g.MemberTypes = { ...(g.MemberTypes || {}), [userId]: ctx.body.row.MemberType };
    }
    keepMemberRow(g, userId, ctx.body.row);
    return { Rows: [memberRow(ctx.state, g, userId)] };
  }),

  removeMember: method('token userId groupMemberId', (ctx) => removeMemberIds(ctx, [ctx.body.groupMemberId]) > 0),

  removeMembers: method('token userId entities:o', (ctx) =>
    removeMemberIds(ctx, entityRows(ctx.body.entities, 'VGroupMember').map((r) => r.Id)) > 0),
};
