'use strict';
// "PJProjectLogService": the log of a project.
const { templates } = require('../lib/conditions');
const { method, rows, memberProject } = require('../lib/methods');

const logConditions = templates([['', () => true], ['LogType = %1', (l, [t]) => l.LogType === t]]);

module.exports = {
  getProjectLogList: method('token userId projectId conditions', (ctx) => {
    memberProject(ctx, ctx.body.projectId);
    const logs = rows(ctx.state, 'projectLogs').filter((l) => l.ProjectId === ctx.body.projectId);
    return { Rows: logConditions.filter(logs, ctx.body.conditions) };
  }),
};
