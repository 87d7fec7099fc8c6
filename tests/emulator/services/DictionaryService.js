'use strict';
// "DictionaryService": the data dictionary, rows {GroupTitle, Value, Name}
// kept per industry and system key.
const { templates } = require('../lib/conditions');
const { method, rows } = require('../lib/methods');

const byTitleAndValue = (a, b) =>
  a.GroupTitle < b.GroupTitle ? -1 : a.GroupTitle > b.GroupTitle ? 1 : (a.Value || 0) - (b.Value || 0);

const dictionaryConditions = templates([
  ['', () => true],
  [
    "(IndustryCode='%1' or IndustryCode='Public') and (SystemKey = 'Tolvane' or SystemKey = 'Project') order by GroupTitle, Value",
    (d, [industry]) =>
      (d.IndustryCode === industry || d.IndustryCode === 'Public') && (d.SystemKey === 'Tolvane' || d.SystemKey === 'Project'),
  ],
]);

module.exports = {
  getDictionariesByConditions: method('token userId conditions', (ctx) => ({
    Rows: dictionaryConditions.filter(rows(ctx.state, 'dictionaries'), ctx.body.conditions).sort(byTitleAndValue),
  })),
};
