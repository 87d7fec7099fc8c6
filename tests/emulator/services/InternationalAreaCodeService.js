'use strict';
// "InternationalAreaCodeService": dialling codes; asked before sign-in.
const { templates } = require('../lib/conditions');
const { method, rows } = require('../lib/methods');

const codeConditions = templates([['', () => true], ["AreaCode = '%1'", (c, [a]) => c.AreaCode === a]]);

module.exports = {
  getInternationalAreaCodeByConditions: method('conditions', ({ body, state }) => ({
    Rows: codeConditions.filter(rows(state, 'areaCodes'), body.conditions),
  }), { open: true }),
};
