'use strict';
// "CRDepartmentService": departments of a company and their members.
const { Codes, ServiceError } = require('../lib/envelope');
const { templates } = require('../lib/conditions');
const { method, rows, find, memberCompany } = require('../lib/methods');
const { departmentEmployees } = require('../lib/departments');

const live = (d) => Number(d.State === undefined ? 1 : d.State) !== 99;
const byLevelCode = (a, b) => String(a.LevelCode || '').localeCompare(String(b.LevelCode || ''));
const byItemIndex = (a, b) => Number(a.ItemIndex || 0) - Number(b.ItemIndex || 0);
const departmentConditions = templates([
  ['', () => true],
  [" d.Id='%1'", (d, [id]) => d.Id === id],
  ["d.ParentId = '%1'", (d, [id]) => d.ParentId === id],
  [' d.State <> 99 order by d.LevelCode', live, byLevelCode],
  ["d.ParentId = '%1' and d.State <> 99 order by ItemIndex", (d, [id]) => d.ParentId === id && live(d), byItemIndex],
  ["d.ParentId = '%1' and d.State <> 99 order by d.ItemIndex", (d, [id]) => d.ParentId === id && live(d), byItemIndex],
]);
const memberConditions = templates([['', () => true], ["e.Position = '%1'", (m, [p]) => m.Position === p]]);

// A department member: the membership's own Id and the employee it links.
function memberRow(state, e) {
  return {
    ...state.publicUser(state.findUser(e.UserId)),
    ...e,
    Id: `dm-${e.Id || e.UserId}`,
    EmployeeId: e.Id || e.UserId,
  };
}

// Departments of the company, or of every company the user works for when the id is empty.
function departmentsFor(ctx, companyId) {
  if (companyId !== '') {
    memberCompany(ctx, companyId);
    return rows(ctx.state, 'departments').filter((d) => d.CompanyId === companyId);
  }
  const mine = new Set(rows(ctx.state, 'employees').filter((e) => e.UserId === ctx.user.Id).map((e) => e.CompanyId));
  return rows(ctx.state, 'departments').filter((d) => mine.has(d.CompanyId));
}

function department(ctx) {
  memberCompany(ctx, ctx.body.companyId);
  const d = find(ctx.state, 'departments', ctx.body.departmentId);
  if (!d || d.CompanyId !== ctx.body.companyId) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such department');
  return d;
}

module.exports = {
  getDepartments: method('token userId companyId conditions', (ctx) => ({
    Rows: departmentConditions.select(departmentsFor(ctx, ctx.body.companyId), ctx.body.conditions),
  })),

  getDepartmentMembers: method('token userId companyId departmentId conditions', (ctx) => {
    const d = department(ctx);
    const list = rows(ctx.state, 'employees').filter((e) => e.DepartmentId === d.Id).map((e) => memberRow(ctx.state, e));
    return { Rows: memberConditions.filter(list, ctx.body.conditions) };
  }),

  getDepartmentMembersAndChildMembers: method('token userId companyId departmentId', (ctx) => {
    return { Rows: departmentEmployees(ctx.state.data, department(ctx).Id).map((e) => memberRow(ctx.state, e)) };
  }),

  getMyDepartmentByConditions: method('token userId companyId conditions', (ctx) => {
    memberCompany(ctx, ctx.body.companyId);
    const mine = new Set(rows(ctx.state, 'employees')
      .filter((e) => e.UserId === ctx.user.Id && e.CompanyId === ctx.body.companyId).map((e) => e.DepartmentId));
    const list = rows(ctx.state, 'departments').filter((d) => mine.has(d.Id));
    return { Rows: departmentConditions.select(list, ctx.body.conditions) };
  }),
};
