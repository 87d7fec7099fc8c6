'use strict';
// "PJProjectSupervisionService": supervision records of a project.
const { templates } = require('../lib/conditions');
const { method, projectRecords } = require('../lib/methods');

const r = projectRecords('projectSupervisions', 'sv', templates([['', () => true], ['State = %1', (m, [s]) => m.State === s]]));

module.exports = {
  createProjectSupervision: method('token userId projectId row:o suite:o', r.create),
  deleteProjectSupervision: method('token userId projectId id', r.remove),
  getProjectSupervisionInfo: method('token userId projectId id', r.info),
  getProjectSupervisionList: method('token userId projectId conditions', r.list),
  getProjectSupervisionListCount: method('token userId projectId conditions', r.count),
  modifyProjectSupervision: method('token userId projectId id row:o suite:o', r.modify),
};
