'use strict';
// "PJProjectSupervisionService": site-live (supervision) records of a project.
const { method } = require('../lib/methods');
const { recordService } = require('../lib/projectrecords');

const r = recordService('projectSupervisions', 'sv', 'psv', 2);

module.exports = {
  createProjectSupervision: method('token userId projectId row:o suite:o', r.create),
  deleteProjectSupervision: method('token userId projectId id', r.remove),
  getProjectSupervisionInfo: method('token userId projectId id', r.info),
  getProjectSupervisionList: method('token userId projectId conditions', r.list),
  getProjectSupervisionListCount: method('token userId projectId conditions', r.count),
  modifyProjectSupervision: method('token userId projectId id row:o suite:o', r.modify),
};
