'use strict';
// "DictionaryService": the data dictionaries.
const { templates } = require('../lib/conditions');
const { method, rows } = require('../lib/methods');

const dictionaryConditions = templates([['', () => true], ["DictType = '%1'", (d, [t]) => d.DictType === t]]);

module.exports = {
  getDictionariesByConditions: method('token userId conditions', (ctx) => ({
    Rows: dictionaryConditions.filter(rows(ctx.state, 'dictionaries'), ctx.body.conditions),
  })),
};
