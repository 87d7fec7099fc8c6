'use strict';
// "CREmployeeService": employees of a company.
const { templates } = require('../lib/conditions');
const { method, rows, memberCompany } = require('../lib/methods');

const stateOf = (e) => (e.State === undefined ? 1 : Number(e.State));
const employeeConditions = templates([
  ['', () => true],
  ["e.DepartmentId = '%1'", (e, [id]) => e.DepartmentId === id],
  [' e.State = 1', (e) => stateOf(e) === 1],
]);

module.exports = {
  getEmployees: method('token userId companyId conditions', (ctx) => {
    memberCompany(ctx, ctx.body.companyId);
    const list = rows(ctx.state, 'employees').filter((e) => e.CompanyId === ctx.body.companyId)
      .map((e) => ({ ...ctx.state.publicUser(ctx.state.findUser(e.UserId)), ...e }));
    return { Rows: employeeConditions.filter(list, ctx.body.conditions) };
  }),
};
