'use strict';
// "CityService": provinces (ItemType 1), cities (2) and districts (3), each
// with "Code" (a child's code begins with its parent's) and "NameC".
const { templates } = require('../lib/conditions');
const { method, rows, like } = require('../lib/methods');

const cityConditions = templates([
  ['', () => true],
  ['ItemType = %1', (c, [type]) => c.ItemType === type],
  ["ItemType = %1 and Code like '%2'", (c, [type, pattern]) => c.ItemType === type && like(pattern)(c.Code)],
  ['IsHot = %1', (c, [hot]) => c.IsHot === hot],
]);

module.exports = {
  getCitiesAndHotCities: method('token userId conditions', (ctx) => {
    const cities = cityConditions.filter(rows(ctx.state, 'cities'), ctx.body.conditions);
    return { Rows: cities, HotRows: cities.filter((c) => c.IsHot === 1) };
  }),
  getCitiesByConditions: method('token userId conditions', (ctx) => ({
    Rows: cityConditions.filter(rows(ctx.state, 'cities'), ctx.body.conditions),
  })),
};
