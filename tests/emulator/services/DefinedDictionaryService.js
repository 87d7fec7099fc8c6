'use strict';
// "DefinedDictionaryService": dictionary entries a company defines.
const { templates } = require('../lib/conditions');
const { method, rows, insert, memberCompany } = require('../lib/methods');

const dictionaryConditions = templates([['', () => true], ["DictType = '%1'", (d, [t]) => d.DictType === t]]);

module.exports = {
  createDefinedDictionary: method('token userId companyId row:o', (ctx) => {
    memberCompany(ctx, ctx.body.companyId);
    return { Rows: [insert(ctx.state, 'definedDictionaries', { ...ctx.body.row, CompanyId: ctx.body.companyId }, 'dd')] };
  }),
  getDefinedDictionaryByConditions: method('token userId companyId conditions', (ctx) => {
    memberCompany(ctx, ctx.body.companyId);
    const list = rows(ctx.state, 'definedDictionaries').filter((d) => d.CompanyId === ctx.body.companyId);
    return { Rows: dictionaryConditions.filter(list, ctx.body.conditions) };
  }),
};
