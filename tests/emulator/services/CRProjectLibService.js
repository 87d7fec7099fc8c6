'use strict';
// "CRProjectLibService": the project library of a company.
const { Codes, ServiceError } = require('../lib/envelope');
const { method, rows, find, insert, memberCompany, memberProject } = require('../lib/methods');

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
    let list = rows(ctx.state, 'projects').filter((p) => (p.Members || []).includes(ctx.user.Id));
    if (c.Id !== undefined) list = list.filter((p) => p.Id === c.Id);
    if (c.OrderBy === 'Name') list = [...list].sort((a, b) => a.Name.localeCompare(b.Name));
    return { Rows: list.map(({ Members, ...p }) => p) };
  }),
};
