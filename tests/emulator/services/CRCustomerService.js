'use strict';
// "CRCustomerService": a project's customer record. The client sends the
// project's id under "companyId"; the caller must be a member of that project.
const { method, insert, find, memberProject } = require('../lib/methods');

module.exports = {
  updateCustomer: method('token userId companyId row:o', (ctx) => {
    const p = memberProject(ctx, ctx.body.companyId);
    const row = { ...ctx.body.row, ProjectId: p.Id };
    const existing = row.Id ? find(ctx.state, 'customers', row.Id) : null;
    return { Rows: [existing ? Object.assign(existing, row) : insert(ctx.state, 'customers', row, 'cu')] };
  }),
};
