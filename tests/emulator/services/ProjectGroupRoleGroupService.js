'use strict';
// "ProjectGroupRoleGroupService": the signed-in user's member type in a
// project, as an integer: 3 its super administrator, else the highest type
// the user has in the project's groups (1 when none is set).
const { method, rows, memberProject } = require('../lib/methods');

module.exports = {
  getProjectMemberTypeByUser: method('token userId projectId', (ctx) => {
    const p = memberProject(ctx, ctx.body.projectId);
    if (p.SuperAdminId === ctx.user.Id) return 3;
    const types = rows(ctx.state, 'projectGroups').filter((g) => g.ProjectId === p.Id)
      .map((g) => (g.MemberTypes && g.MemberTypes[ctx.user.Id]) || 0);
    return Math.max(1, ...types);
  }),
};
