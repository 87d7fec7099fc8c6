'use strict';
// "PJProjectLogService": the action log of memos and site-live records.
const { templates, dateMs } = require('../lib/conditions');
const { method, rows, memberProject } = require('../lib/methods');

const oldestFirst = (a, b) => dateMs(a.CreateDate) - dateMs(b.CreateDate);
const logConditions = templates([
  ["SourceType = %1 and SourceId = '%2' and ActionType != 7 order by CreateDate asc",
    (l, [type, id]) => l.SourceType === type && l.SourceId === id && l.ActionType !== 7, oldestFirst],
]);

module.exports = {
  getProjectLogList: method('token userId projectId conditions', (ctx) => {
    memberProject(ctx, ctx.body.projectId);
    const logs = rows(ctx.state, 'projectLogs').filter((l) => l.ProjectId === ctx.body.projectId);
    return { Rows: logConditions.select(logs, ctx.body.conditions) };
  }),
};
