'use strict';
// "ProjectGroupRoleGroupService": the signed-in user's member type in a project.
const { method, memberProject } = require('../lib/methods');

module.exports = {
  getProjectMemberTypeByUser: method('token userId projectId', (ctx) => {
    const p = memberProject(ctx, ctx.body.projectId);
    return { ProjectId: p.Id, MemberType: p.SuperAdminId === ctx.user.Id ? 3 : 1 };
  }),
};
