'use strict';
// "ProjectSupplyService": supply records of a project.
const { method, insert, find, memberProject } = require('../lib/methods');

module.exports = {
  updateProjectSupply: method('token userId projectId row:o', (ctx) => {
    memberProject(ctx, ctx.body.projectId);
    const row = { ...ctx.body.row, ProjectId: ctx.body.projectId };
    const existing = row.Id ? find(ctx.state, 'projectSupplies', row.Id) : null;
    return { Rows: [existing ? Object.assign(existing, row) : insert(ctx.state, 'projectSupplies', row, 'su')] };
  }),
};
