'use strict';
// "PJProjectPostService": posts of a project.
const { templates } = require('../lib/conditions');
const { method, projectRecords } = require('../lib/methods');

const r = projectRecords('projectPosts', 'post', templates([['', () => true]]));

module.exports = {
  createProjectPost: method('token userId projectId row:o', r.create),
  deleteProjectPost: method('token userId projectId id', r.remove),
  getProjectPostList: method('token userId projectId conditions', r.list),
};
