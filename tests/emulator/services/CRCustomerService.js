'use strict';
// "CRCustomerService": customers of a company.
const { method, insert, find, memberCompany } = require('../lib/methods');

module.exports = {
  updateCustomer: method('token userId companyId row:o', (ctx) => {
    memberCompany(ctx, ctx.body.companyId);
    const row = { ...ctx.body.row, CompanyId: ctx.body.companyId };
    const existing = row.Id ? find(ctx.state, 'customers', row.Id) : null;
    return { Rows: [existing ? Object.assign(existing, row) : insert(ctx.state, 'customers', row, 'cu')] };
  }),
};
