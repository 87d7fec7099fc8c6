'use strict';
// "CRCompanyService": companies and the user's membership in them.
const { dateMs, templates } = require('../lib/conditions');
const { method, rows, memberCompany, removeWhere } = require('../lib/methods');
const { notify } = require('../lib/notify');

const companyConditions = templates([
  ['', () => true],
  ["Id='%1'", (c, [id]) => c.Id === id],
  ["e.CompanyId = '%1'", (c, [id]) => c.Id === id],
  ["IDNumber = '%1'", (c, [n]) => c.IDNumber === n],
  ['order by e.BindDate desc', () => true, (a, b) => dateMs(b.BindDate) - dateMs(a.BindDate)],
]);

const employment = (state, company, userId) =>
  rows(state, 'employees').find((e) => e.CompanyId === company.Id && e.UserId === userId);

module.exports = {
  getCompaniesByConditions: method('token userId conditions', (ctx) => ({
    Rows: companyConditions.filter(rows(ctx.state, 'companies'), ctx.body.conditions),
  })),

  // The user's companies, each with the date the user joined it.
  getMyCompaniesOfQt: method('token userId conditions', (ctx) => {
    const mine = [];
    for (const c of rows(ctx.state, 'companies')) {
      const e = employment(ctx.state, c, ctx.user.Id);
      if (e) mine.push({ ...c, BindDate: e.BindDate || '' });
    }
    return { Rows: companyConditions.select(mine, ctx.body.conditions) };
  }),

  signOutCompany: method('token userId companyId', (ctx) => {
    memberCompany(ctx, ctx.body.companyId);
    removeWhere(ctx.state, 'employees', (e) => e.CompanyId === ctx.body.companyId && e.UserId === ctx.user.Id);
    // The user's other devices drop the company.
    notify(ctx.state, [ctx.user.Id], ctx.user.Id, ctx.body.companyId, 'C005', {});
    return true;
  }),
};
