'use strict';
// "PJProjectMemoService": memos of a project.
const { templates } = require('../lib/conditions');
const { method, projectRecords } = require('../lib/methods');

const r = projectRecords('projectMemos', 'memo', templates([['', () => true], ['State = %1', (m, [s]) => m.State === s]]));

module.exports = {
  createProjectMemo: method('token userId projectId row:o suite:o', r.create),
  deleteProjectMemo: method('token userId projectId id', r.remove),
  getProjectMemoInfo: method('token userId projectId id', r.info),
  getProjectMemoList: method('token userId projectId conditions', r.list),
  getProjectMemoListCount: method('token userId projectId conditions', r.count),
  modifyProjectMemo: method('token userId projectId id row:o suite:o', r.modify),
};
