'use strict';
// "CRCompanyService": companies and the user's membership in them.
const { templates } = require('../lib/conditions');
const { method, rows, memberCompany, removeWhere } = require('../lib/methods');

const companyConditions = templates([
  ['', () => true],
  ["Id='%1'", (c, [id]) => c.Id === id],
  ["e.CompanyId = '%1'", (c, [id]) => c.Id === id],
  ["IDNumber = '%1'", (c, [n]) => c.IDNumber === n],
]);

const employs = (state, company, userId) => rows(state, 'employees').some((e) => e.CompanyId === company.Id && e.UserId === userId);

module.exports = {
  getCompaniesByConditions: method('token userId conditions', (ctx) => ({
    Rows: companyConditions.filter(rows(ctx.state, 'companies'), ctx.body.conditions),
  })),

  getMyCompaniesOfQt: method('token userId conditions', (ctx) => {
    const mine = rows(ctx.state, 'companies').filter((c) => employs(ctx.state, c, ctx.user.Id));
    return { Rows: companyConditions.filter(mine, ctx.body.conditions) };
  }),

  signOutCompany: method('token userId companyId', (ctx) => {
    memberCompany(ctx, ctx.body.companyId);
    removeWhere(ctx.state, 'employees', (e) => e.CompanyId === ctx.body.companyId && e.UserId === ctx.user.Id);
    return true;
  }),
};
