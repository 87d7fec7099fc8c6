'use strict';
// "DataStateService": data states of records, per source type.
const { Codes, ServiceError } = require('../lib/envelope');
const { method, insert } = require('../lib/methods');

module.exports = {
  createDataState: method('token userId sourceType:i entities:o', (ctx) => {
    const list = ctx.body.entities.Rows;
    if (!Array.isArray(list)) throw new ServiceError(Codes.PARAM_INVALID, '"entities" needs "Rows"');
    return {
      Rows: list.map((r) => insert(ctx.state, 'dataStates', { ...r, SourceType: ctx.body.sourceType, UserId: ctx.user.Id }, 'ds')),
    };
  }),
};
