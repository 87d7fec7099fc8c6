'use strict';
// "ProjectService": projects, checks before creating one, hand-over and the
// member's own settings. A project's "Members" holds user ids.
const { Codes, ServiceError } = require('../lib/envelope');
const { templates, dateMs } = require('../lib/conditions');
const { method, rows, find, newId } = require('../lib/methods');

const listConditions = templates([
  ['', () => true],
  ["Id='%1'", (p, [id]) => p.Id === id],
  ["IDNumber = '%1'", (p, [n]) => p.IDNumber === n],
  ["p.Id='%1' and p.CustomerRegistration<>-1", (p, [id]) => p.Id === id && p.CustomerRegistration !== -1],
  ["p.Id = '%1'", (p, [id]) => p.Id === id],
  ['p.Id in (%L1)', (p, [ids]) => ids.includes(p.Id)],
]);

// The project list of a member: the project row with the member's own
// settings (pms: Attention, IsTop; absent when never set), pinned first,
// then by state, newest first.
const LIST_ORDER = ' order  by IFNULL(pms.IsTop,0) desc, p.State asc, p.CreateDate desc';
const listOrder = (a, b) => (b.IsTop || 0) - (a.IsTop || 0) || (a.State || 0) - (b.State || 0) ||
  dateMs(b.CreateDate) - dateMs(a.CreateDate);
const followed = (r) => (r.Attention === undefined || r.Attention === null || r.Attention === 1) && !r.SignMode;
const memberListConditions = templates([
  ['', () => true],
  ['p.CustomerRegistration =%1' + LIST_ORDER, (r, [kind]) => r.CustomerRegistration === kind, listOrder],
  [' (pms.Attention = 1 or pms.Attention is NULL)  and (p.SignMode = 0 or p.SignMode is NULL) and ' +
    'p.CustomerRegistration =%1' + LIST_ORDER, (r, [kind]) => followed(r) && r.CustomerRegistration === kind, listOrder],
]);

function memberRow(p, userId) {
  const own = (p.Settings || {})[userId] || {};
  const row = projectRow(p);
  for (const key of ['Attention', 'IsTop']) if (own[key] !== undefined) row[key] = own[key];
  return row;
}

function members(p) {
  if (!Array.isArray(p.Members)) p.Members = [];
  return p.Members;
}

function projectRow(p) {
  const { Members, Settings, ...row } = p;
  return row;
}

function memberProject(ctx, id) {
  const p = find(ctx.state, 'projects', id);
  if (!p) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such project');
  if (!members(p).includes(ctx.user.Id)) throw new ServiceError(Codes.PARAM_INVALID, 'not a member of the project');
  return p;
}

// The project rows of an entity suite {"Entities": [{"EntityName", "Rows"}]}.
function suiteRows(suite, entityName) {
  if (!Array.isArray(suite.Entities)) throw new ServiceError(Codes.PARAM_INVALID, 'suite needs "Entities"');
  const entity = suite.Entities.find((e) => e && e.EntityName === entityName);
  return entity && Array.isArray(entity.Rows) ? entity.Rows : [];
}

const list = (ctx) => ({ Rows: listConditions.filter(rows(ctx.state, 'projects'), ctx.body.conditions).map(projectRow) });
const ownProjects = (ctx) => rows(ctx.state, 'projects').filter((p) => members(p).includes(ctx.user.Id));
const mine = (ctx) => ({ Rows: listConditions.filter(ownProjects(ctx), ctx.body.conditions).map(projectRow) });
const memberList = (ctx) => ({
  Rows: memberListConditions.select(ownProjects(ctx).map((p) => memberRow(p, ctx.user.Id)), ctx.body.conditions),
});

module.exports = {
  checkProjectByCondition: method('token userId condition:o', (ctx) => {
    const c = ctx.body.condition;
    if (typeof c.ProjectId !== 'string' || typeof c.Name !== 'string') {
      throw new ServiceError(Codes.PARAM_INVALID, 'condition needs "ProjectId" and "Name"');
    }
    if (c.CompanyId !== undefined && typeof c.CompanyId !== 'string') {
      throw new ServiceError(Codes.PARAM_INVALID, '"CompanyId" must be a text');
    }
    // How many other projects (of the company, when one is given) carry the name.
    return rows(ctx.state, 'projects').filter((p) => p.Id !== c.ProjectId && p.Name === c.Name &&
      (c.CompanyId === undefined || p.CompanyId === c.CompanyId)).length;
  }),

  // What a deletion would lose: memos, stored files and site-live records.
  checkProjectData: method('token userId projectId', (ctx) => {
    const p = memberProject(ctx, ctx.body.projectId);
    const live = (name) => rows(ctx.state, name).filter((r) => r.ProjectId === p.Id && r.State !== 99).length;
    const storage = rows(ctx.state, 'cloudFolders').filter((f) => f.SourceId === p.Id).map((f) => f.Id);
    return {
      ProjectMemo: live('projectMemos'),
      ProjectStorage: rows(ctx.state, 'cloudFiles').filter((f) => storage.includes(f.FolderId)).length,
      ProjectSupervistion: live('projectSupervisions'),
    };
  }),

  createProject_1: method('token userId suite:o', (ctx) => {
    const [row] = suiteRows(ctx.body.suite, 'VProject');
    if (!row || typeof row.Name !== 'string') throw new ServiceError(Codes.PARAM_INVALID, 'suite needs a VProject row');
    const p = {
      State: 0, CustomerRegistration: 10, CreateDate: `@Date@${Date.now()}`, ...row,
      Id: row.Id || newId('p'), CreatePersonId: ctx.user.Id, SuperAdminId: ctx.user.Id, Members: [ctx.user.Id],
    };
    rows(ctx.state, 'projects').push(p);
    return { Rows: [projectRow(p)] };
  }),

  getMyProjectInfo: method('token userId projectId', (ctx) => {
    const p = memberProject(ctx, ctx.body.projectId);
    return { Rows: [{ ...projectRow(p), ...((p.Settings || {})[ctx.user.Id] || {}) }] };
  }),

  getProjectsByConditions: method('token userId conditions', list),
  getProjectsByConditions_1: method('token userId conditions', list),
  getProjects_2: method('token userId conditions', mine),
  getProjects_3: method('token userId conditions', memberList),

  modifyProject: method('token userId row:o', (ctx) => {
    const p = memberProject(ctx, ctx.body.row.Id);
    Object.assign(p, ctx.body.row);
    return { Rows: [projectRow(p)] };
  }),

  modifyProject_1: method('token userId projectId suite:o', (ctx) => {
    const p = memberProject(ctx, ctx.body.projectId);
    for (const row of suiteRows(ctx.body.suite, 'VProject')) Object.assign(p, row, { Id: p.Id });
    return { Rows: [projectRow(p)] };
  }),

  modifyProjectMemberSetting: method('token userId projectId row:o', (ctx) => {
    const p = memberProject(ctx, ctx.body.projectId);
    for (const [k, v] of Object.entries(ctx.body.row)) {
      if ((k !== 'Attention' && k !== 'IsTop') || !Number.isInteger(v)) {
        throw new ServiceError(Codes.PARAM_INVALID, 'row takes the integers "Attention" and "IsTop"');
      }
    }
    p.Settings = { ...(p.Settings || {}), [ctx.user.Id]: { ...((p.Settings || {})[ctx.user.Id] || {}), ...ctx.body.row } };
    return { Rows: [p.Settings[ctx.user.Id]] };
  }),

  modifyProjectSuperAdmin: method('token userId projectId superAdminId', (ctx) => {
    const p = memberProject(ctx, ctx.body.projectId);
    if (p.SuperAdminId !== ctx.user.Id) throw new ServiceError(Codes.PARAM_INVALID, 'not the super administrator');
    if (!members(p).includes(ctx.body.superAdminId)) throw new ServiceError(Codes.PARAM_INVALID, 'not a member');
    p.SuperAdminId = ctx.body.superAdminId;
    return { Rows: [projectRow(p)] };
  }),

  removeProject: method('token userId projectId', (ctx) => {
    const p = memberProject(ctx, ctx.body.projectId);
    if (p.SuperAdminId !== ctx.user.Id) throw new ServiceError(Codes.PARAM_INVALID, 'not the super administrator');
    ctx.state.data.projects = ctx.state.data.projects.filter((x) => x !== p);
    return true;
  }),
};
