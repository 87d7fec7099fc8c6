'use strict';
// "PJProjectPostService": likes (PostType 1) and comments (2) on memos and
// site-live records; the records carry them as their child rows.
const { Codes, ServiceError } = require('../lib/envelope');
const { templates } = require('../lib/conditions');
const { method, rows, memberProject, newId, checkKeys, parseKeys } = require('../lib/methods');
const { recordOf, now } = require('../lib/projectrecords');

const ROW = parseKeys('ProjectId SourceType:i SourceId PostType:i Content ReplyId');
const list = templates([['', () => true]]);

module.exports = {
  createProjectPost: method('token userId projectId row:o', (ctx) => {
    const row = ctx.body.row;
    checkKeys(row, ROW);
    if (row.ProjectId !== ctx.body.projectId) throw new ServiceError(Codes.PARAM_INVALID, 'the row is of another project');
    if (row.PostType !== 1 && row.PostType !== 2) throw new ServiceError(Codes.PARAM_INVALID, 'unknown PostType');
    const record = recordOf(ctx, ctx.body.projectId, row.SourceType, row.SourceId);
    const post = { ...row, Id: newId('post'), CreatePersonId: ctx.user.Id, CreateDate: now(), State: 0, SourceId: record.Id };
    rows(ctx.state, 'projectPosts').push(post);
    const { Id, CreatePersonId, CreateDate, PostType, Content, ReplyId } = post;
    return { Rows: [{ Id, CreatePersonId, CreateDate, PostType, Content, ReplyId }] };
  }),
  deleteProjectPost: method('token userId projectId id', (ctx) => {
    memberProject(ctx, ctx.body.projectId);
    const all = rows(ctx.state, 'projectPosts');
    const at = all.findIndex((x) => x.Id === ctx.body.id && x.ProjectId === ctx.body.projectId);
    if (at < 0) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such post');
    if (all[at].CreatePersonId !== ctx.user.Id) throw new ServiceError(Codes.PARAM_INVALID, 'not your post');
    all.splice(at, 1);
    return true;
  }),
  getProjectPostList: method('token userId projectId conditions', (ctx) => {
    memberProject(ctx, ctx.body.projectId);
    return { Rows: list.filter(rows(ctx.state, 'projectPosts').filter((x) => x.ProjectId === ctx.body.projectId), ctx.body.conditions) };
  }),
};
