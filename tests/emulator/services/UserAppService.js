'use strict';
// "UserAppService": the applications of a company and those a user may see.
const { templates } = require('../lib/conditions');
const { method, rows, memberCompany } = require('../lib/methods');

const appConditions = templates([['', () => true], ["Code = '%1'", (a, [code]) => a.Code === code]]);

// A "VApp" row: one per application, with its code, name, section ("GroupName") and
// icon paths under the application-centre picture address.
const appRow = (a) => ({ EntityName: 'VApp', ...a });
const byIndex = (a, b) => (a.ItemIndex || 0) - (b.ItemIndex || 0);

module.exports = {
  getCompanieAppsOfDeviceType: method('token userId companyId deviceType:i conditions', (ctx) => {
    const company = memberCompany(ctx, ctx.body.companyId);
    const apps = rows(ctx.state, 'companyApps')
      .filter((a) => a.CompanyId === company.Id && Number(a.DeviceType) === ctx.body.deviceType);
    return { Rows: appConditions.filter(apps, ctx.body.conditions).sort(byIndex).map(appRow), SolutionCode: company.SolutionCode || '' };
  }),

  // Source type 2 is a company; the user sees its applications of every device type.
  getUserApps: method('token userId sourceType:i sourceId conditions', (ctx) => {
    if (ctx.body.sourceType !== 2) return { Rows: [] };
    const company = memberCompany(ctx, ctx.body.sourceId);
    const apps = rows(ctx.state, 'companyApps').filter((a) => a.CompanyId === company.Id);
    return { Rows: appConditions.filter(apps, ctx.body.conditions).sort(byIndex).map(appRow) };
  }),
};
