'use strict';
// "CityService": cities and the hot ones.
const { templates } = require('../lib/conditions');
const { method, rows } = require('../lib/methods');

const cityConditions = templates([['', () => true], ["ParentCode = '%1'", (c, [p]) => c.ParentCode === p]]);

module.exports = {
  getCitiesAndHotCities: method('token userId conditions', (ctx) => {
    const cities = cityConditions.filter(rows(ctx.state, 'cities'), ctx.body.conditions);
    return { Rows: cities, HotRows: cities.filter((c) => c.IsHot === 1) };
  }),
  getCitiesByConditions: method('token userId conditions', (ctx) => ({
    Rows: cityConditions.filter(rows(ctx.state, 'cities'), ctx.body.conditions),
  })),
};
