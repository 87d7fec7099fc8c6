'use strict';
// "DefinedDictionaryService": dictionary entries a company defines
// ({"Id", "SourceType", "SourceId": the company, "Name"}), for its members only.
const { templates } = require('../lib/conditions');
const { method, rows, insert, memberCompany } = require('../lib/methods');

const dictionaryConditions = templates([
  ['', () => true],
  ['dd.SourceType = %1', (d, [t]) => d.SourceType === t],
]);

module.exports = {
  createDefinedDictionary: method('token userId companyId row:o', (ctx) => {
    memberCompany(ctx, ctx.body.companyId);
    const entry = insert(ctx.state, 'definedDictionaries', { ...ctx.body.row, SourceId: ctx.body.companyId }, 'dd');
    return { Rows: [entry] };
  }),
  getDefinedDictionaryByConditions: method('token userId companyId conditions', (ctx) => {
    memberCompany(ctx, ctx.body.companyId);
    const list = rows(ctx.state, 'definedDictionaries').filter((d) => d.SourceId === ctx.body.companyId);
    return { Rows: dictionaryConditions.filter(list, ctx.body.conditions) };
  }),
};
