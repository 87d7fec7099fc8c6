'use strict';
// "PJProjectSignService": sign-ins on a project and their reminder.
const { templates } = require('../lib/conditions');
const { method, projectRecords, memberProject } = require('../lib/methods');

const signConditions = templates([['', () => true], ["Id='%1'", (s, [id]) => s.Id === id]]);
const r = projectRecords('projectSigns', 'sign', signConditions);

module.exports = {
  cancelProjectSign: method('token userId projectId id', r.remove),
  createProjectSign: method('token userId projectId row:o', r.create),
  setProjectSignRemind: method('token userId projectId conditions isRemind:i', (ctx) => {
    const p = memberProject(ctx, ctx.body.projectId);
    const signs = (ctx.state.data.projectSigns || []).filter((s) => s.ProjectId === p.Id);
    const hit = signConditions.filter(signs, ctx.body.conditions);
    for (const s of hit) s.IsRemind = ctx.body.isRemind;
    return hit.length;
  }),
};
