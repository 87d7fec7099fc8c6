'use strict';
// "PJProjectMemoService": memos of a project.
const { method } = require('../lib/methods');
const { recordService } = require('../lib/projectrecords');

const r = recordService('projectMemos', 'memo', 'pm', 1);

module.exports = {
  createProjectMemo: method('token userId projectId row:o suite:o', r.create),
  deleteProjectMemo: method('token userId projectId id', r.remove),
  getProjectMemoInfo: method('token userId projectId id', r.info),
  getProjectMemoList: method('token userId projectId conditions', r.list),
  getProjectMemoListCount: method('token userId projectId conditions', r.count),
  modifyProjectMemo: method('token userId projectId id row:o suite:o', r.modify),
};
