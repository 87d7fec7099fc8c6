'use strict';
// "PJSysConstructionNodeLibService": construction-node libraries, built in or of a company.
const { Codes, ServiceError } = require('../lib/envelope');
const { method, rows, memberCompany } = require('../lib/methods');

module.exports = {
  getSysConstructionNodeLibByCondition: method('token userId condition:o', (ctx) => {
    const c = ctx.body.condition;
    const keys = Object.keys(c);
    if (typeof c.LibType !== 'number' || keys.some((k) => k !== 'LibType' && k !== 'CompanyId') ||
        (c.CompanyId !== undefined && typeof c.CompanyId !== 'string')) {
      throw new ServiceError(Codes.PARAM_INVALID, 'condition takes "LibType" and an optional "CompanyId"');
    }
    if (c.CompanyId !== undefined) memberCompany(ctx, c.CompanyId);
    return {
      Rows: rows(ctx.state, 'constructionNodes').filter((n) => n.LibType === c.LibType &&
        (c.CompanyId === undefined ? !n.CompanyId : n.CompanyId === c.CompanyId)),
    };
  }),
};
