'use strict';
// "SystemSettingService": settings of the service.
const { templates } = require('../lib/conditions');
const { method, rows } = require('../lib/methods');

const settingConditions = templates([
  ['', () => true],
  ["SettingKey = '%1'", (s, [k]) => s.SettingKey === k],
  ["IndustryCode = '%1' and TolvaneKey = '%2'", (s, [i, k]) => s.IndustryCode === i && s.TolvaneKey === k],
]);

module.exports = {
  getSystemSetting: method('conditions', ({ body, state }) => ({
    Rows: settingConditions.filter(rows(state, 'systemSettings'), body.conditions),
  }), { open: true }),
};
