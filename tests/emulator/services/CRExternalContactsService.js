'use strict';
// "CRExternalContactsService": external contacts of a company.
const { templates } = require('../lib/conditions');
const { method, rows, memberCompany, like } = require('../lib/methods');

const contactConditions = templates([['', () => true], ["Name like '%1'", (c, [p]) => like(p)(c.Name)]]);

module.exports = {
  getExternalContacts: method('token userId companyId conditions', (ctx) => {
    memberCompany(ctx, ctx.body.companyId);
    const list = rows(ctx.state, 'externalContacts').filter((c) => c.CompanyId === ctx.body.companyId);
    return { Rows: contactConditions.filter(list, ctx.body.conditions) };
  }),
};
