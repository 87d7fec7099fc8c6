'use strict';
// "ProjectGroupService": groups inside a project and their members. A group's
// "Members" holds user ids; a member record's Id is "<group id>:<user id>".
const { Codes, ServiceError } = require('../lib/envelope');
const { templates, splitLimit } = require('../lib/conditions');
const { method, rows, find, insert, memberProject } = require('../lib/methods');
const { notify, nickName } = require('../lib/notify');

const groupConditions = templates([
  ["Id='%1'", (g, [id]) => g.Id === id],
  [' pg.State <> 99 order by pg.ItemIndex', (g) => g.State !== 99],
  ['', () => true],
]);
const MEMBER = "(pgm.ProjectGroupId = '%1' and pgm.State <> 99)";
const ORDER = " order by pgm.MemberType desc,IF(pgm.RemarkName='' || ISNULL(pgm.RemarkName), u.NickName, pgm.RemarkName)";
const memberConditions = templates([
  [MEMBER + ORDER, (m, [id]) => m.ProjectGroupId === id && m.State !== 99],
  [MEMBER + ' and (pgm.MemberType = %2)' + ORDER, (m, [id, t]) => m.ProjectGroupId === id && m.State !== 99 && m.MemberType === t],
  [MEMBER + " and (u.Id = '%2')" + ORDER, (m, [id, u]) => m.ProjectGroupId === id && m.State !== 99 && m.UserId === u],
  [MEMBER + " and (g.UserId = '%2')" + ORDER, (m, [id, u]) => m.ProjectGroupId === id && m.State !== 99 && m.UserId === u],
]);

function sorted(list) {
  return [...list].sort((a, b) => (a.ItemIndex || 0) - (b.ItemIndex || 0));
}

function groupRow(g) {
  const { Members, MemberTypes, ...row } = g;
  return row;
}

function memberRow(state, g, userId) {
  const u = state.publicUser(state.findUser(userId)) || {};
  const kept = (g.MemberRows && g.MemberRows[userId]) || {};
  return {
    Id: `${g.Id}:${userId}`, ProjectGroupId: g.Id, UserId: userId, NickName: u.NickName || '', RemarkName: '', ...kept,
    MemberType: (g.MemberTypes && g.MemberTypes[userId]) || 1, State: 0,
  };
}

// The project group, when the user is a member of its project.
function group(ctx, id) {
  const g = find(ctx.state, 'projectGroups', id);
  if (!g) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such project group');
  memberProject(ctx, g.ProjectId);
  return g;
}

function groupOf(ctx, projectId, id) {
  const g = group(ctx, id);
  if (g.ProjectId !== projectId) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'not a group of the project');
  return g;
}

function memberRef(ctx, id) {
  const [groupId, userId] = String(id).split(':');
  const g = group(ctx, groupId);
  if (!(g.Members || []).includes(userId)) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such member');
  return [g, userId];
}

module.exports = {
  addProjectGroup: method('token userId projectId row:o', (ctx) => {
    memberProject(ctx, ctx.body.projectId);
    const r = ctx.body.row;
    if (r.ProjectId !== ctx.body.projectId || typeof r.Name !== 'string' || typeof r.ItemIndex !== 'number') {
      throw new ServiceError(Codes.PARAM_INVALID, 'row needs the project, "Name" and "ItemIndex"');
    }
    const g = insert(ctx.state, 'projectGroups', { ...r, State: 0, Members: [ctx.user.Id] }, 'pg');
    g.TXGroupId = `txg-${g.Id}`;
    return { Rows: [groupRow(g)] };
  }),

  getProjectGroupMembers: method('token userId projectId conditions', (ctx) => {
    memberProject(ctx, ctx.body.projectId);
    const all = [];
    for (const g of rows(ctx.state, 'projectGroups').filter((x) => x.ProjectId === ctx.body.projectId)) {
      for (const id of g.Members || []) all.push(memberRow(ctx.state, g, id));
    }
    const { text, page } = splitLimit(ctx.body.conditions);
    return { Rows: page(memberConditions.filter(all, text)) };
  }),

  getProjectGroups: method('token userId projectId conditions', (ctx) => {
    memberProject(ctx, ctx.body.projectId);
    const list = rows(ctx.state, 'projectGroups').filter((g) => g.ProjectId === ctx.body.projectId);
    // Each group with its members.
    return {
      Rows: sorted(groupConditions.filter(list, ctx.body.conditions)).map((g) => ({
        ...groupRow(g),
        VProjectGroupMember: { Rows: (g.Members || []).map((id) => memberRow(ctx.state, g, id)) },
      })),
    };
  }),

  getProjectGroupsByConditions: method('token userId conditions', (ctx) => {
    const visible = rows(ctx.state, 'projectGroups').filter((g) => {
      const p = find(ctx.state, 'projects', g.ProjectId);
      return p && (p.Members || []).includes(ctx.user.Id);
    });
    return { Rows: groupConditions.filter(visible, ctx.body.conditions).map(groupRow) };
  }),

  modifyProjectGroup: method('token userId projectId row:o', (ctx) => {
    const g = groupOf(ctx, ctx.body.projectId, ctx.body.row.Id);
    const oldName = g.Name;
    for (const k of ['Name', 'BriefName', 'InnerCode', 'ItemIndex']) if (ctx.body.row[k] !== undefined) g[k] = ctx.body.row[k];
    if (g.Name !== oldName) {
      notify(ctx.state, g.Members || [], ctx.user.Id, g.Id, 'P011', { ModifyName: g.Name, ProjectId: g.ProjectId });
    }
    return { Rows: [groupRow(g)] };
  }),

  modifyProjectGroupItemIndex: method('token userId projectGroupRow1:o projectGroupRow2:o', (ctx) => {
    // The two groups exchange the places they were sent with.
    const [a, b] = [ctx.body.projectGroupRow1, ctx.body.projectGroupRow2].map((r) => {
      if (typeof r.ItemIndex !== 'number') throw new ServiceError(Codes.PARAM_INVALID, '"ItemIndex" must be a number');
      return [group(ctx, r.Id), r.ItemIndex];
    });
    if (a[0].ProjectId !== b[0].ProjectId) throw new ServiceError(Codes.PARAM_INVALID, 'groups of two projects');
    a[0].ItemIndex = b[1];
    b[0].ItemIndex = a[1];
    return { Rows: [groupRow(a[0]), groupRow(b[0])] };
  }),

  modifyProjectGroupMember: method('token userId row:o', (ctx) => {
    const [g, userId] = memberRef(ctx, ctx.body.row.Id);
    if (typeof ctx.body.row.MemberType === 'number') g.MemberTypes = { ...(g.MemberTypes || {}), [userId]: ctx.body.row.MemberType };
    // The saved member fields are kept; the ids stay the server's.
    const { Id, GroupId, ProjectGroupId, UserId, MemberType, ...fields } = ctx.body.row;
    g.MemberRows = { ...(g.MemberRows || {}), [userId]: { ...((g.MemberRows || {})[userId] || {}), ...fields } };
    return { Rows: [memberRow(ctx.state, g, userId)] };
  }),

  removeProjectGroup: method('token userId projectId projectGroupId projectGroupTXId', (ctx) => {
    const g = groupOf(ctx, ctx.body.projectId, ctx.body.projectGroupId);
    if (g.TXGroupId !== ctx.body.projectGroupTXId) throw new ServiceError(Codes.PARAM_INVALID, 'wrong instant-messaging group');
    // A project keeps at least one group.
    const live = rows(ctx.state, 'projectGroups').filter((x) => x.ProjectId === g.ProjectId && x.State !== 99);
    if (g.State !== 99 && live.length <= 1) throw new ServiceError(Codes.ERROR, '最后一个项目群不允许解散！');
    g.State = 99;
    notify(ctx.state, g.Members || [], ctx.user.Id, g.Id, 'P010', { ProjectId: g.ProjectId });
    return true;
  }),

  removeProjectGroupMembers: method('token userId entities:o', (ctx) => {
    const list = ctx.body.entities.Rows;
    if (!Array.isArray(list) || list.length === 0) throw new ServiceError(Codes.PARAM_INVALID, '"entities" needs "Rows"');
    const byGroup = new Map();
    for (const r of list) {
      const [g, userId] = memberRef(ctx, r.Id);
      if (!byGroup.has(g)) byGroup.set(g, { before: [...g.Members], gone: [] });
      if (g.Members.includes(userId)) byGroup.get(g).gone.push(userId);
      g.Members = g.Members.filter((m) => m !== userId);
    }
    for (const [g, { before, gone }] of byGroup) {
      if (gone.length === 0) continue;
      notify(ctx.state, before, ctx.user.Id, g.Id, 'P004', {
        RemoveUserIds: gone.join(';'), RemoveNickNames: gone.map((u) => nickName(ctx.state, u)).join(','), ProjectId: g.ProjectId,
      });
    }
    return true;
  }),
};
