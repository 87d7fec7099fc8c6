'use strict';
// "CRProjectLibService": the project library of a company.
const { Codes, ServiceError } = require('../lib/envelope');
const { dateMs } = require('../lib/conditions');
const { method, rows, find, insert, memberCompany, memberProject } = require('../lib/methods');

// The orderings of the customer list the client asks for.
const ORDERS = {
  'pl.State asc, pl.CreateDate desc': (a, b) => (a.State || 0) - (b.State || 0) || dateMs(b.CreateDate) - dateMs(a.CreateDate),
  'pl.CreateDate desc': (a, b) => dateMs(b.CreateDate) - dateMs(a.CreateDate),
  Name: (a, b) => a.Name.localeCompare(b.Name),
};

module.exports = {
  commitProject_1: method('token userId companyId row:o', (ctx) => {
    memberCompany(ctx, ctx.body.companyId);
    const { ProjectId, Remark, DepartmentId } = ctx.body.row;
    if (typeof ProjectId !== 'string' || typeof Remark !== 'string' || typeof DepartmentId !== 'string') {
      throw new ServiceError(Codes.PARAM_INVALID, 'row needs "ProjectId", "Remark" and "DepartmentId"');
    }
    memberProject(ctx, ProjectId);
    const d = find(ctx.state, 'departments', DepartmentId);
    if (DepartmentId !== '' && (!d || d.CompanyId !== ctx.body.companyId)) {
      throw new ServiceError(Codes.PARAM_INVALID, 'no such department');
    }
    return { Rows: [insert(ctx.state, 'projectLib', { ProjectId, Remark, DepartmentId, CompanyId: ctx.body.companyId }, 'pl')] };
  }),

  getProjectsByConditionsOfMobile: method('token userId conditions:o', (ctx) => {
    const c = ctx.body.conditions;
    if (Object.keys(c).some((k) => k !== 'OrderBy' && k !== 'Id')) throw new ServiceError(Codes.PARAM_INVALID, 'unknown condition');
    if (c.OrderBy !== undefined && !ORDERS[c.OrderBy]) throw new ServiceError(Codes.PARAM_INVALID, 'unknown ordering');
    // The member's customers (register kind 20).
    let list = rows(ctx.state, 'projects').filter((p) => (p.Members || []).includes(ctx.user.Id) &&
      p.CustomerRegistration === 20);
    if (c.Id !== undefined) list = list.filter((p) => p.Id === c.Id);
    if (c.OrderBy !== undefined) list = [...list].sort(ORDERS[c.OrderBy]);
    return { Rows: list.map(({ Members, Settings, ...p }) => p) };
  }),
};
