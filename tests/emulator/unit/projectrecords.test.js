'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { withEmulator, LOGIN } = require('./helpers');

test('memo records: suite children stored and composed, deletion hides, members only', async (t) => {
  const { call, control } = await withEmulator(t);
  const { Token: token } = (await call('UserService', 'loginByAccount_2', LOGIN('alice', 'alice123'))).Data;
  const me = { token, userId: 'u-1001', projectId: 'p-5001' };
  const memo = (m, body) => call('PJProjectMemoService', m, { ...me, ...body });
  const page = ' pm.State <> 99 order by pm.CreateDate desc limit 10';

  const suite = { Entities: [
    { EntityName: 'VProjectFile', Rows: [{ Id: 'pf-new', FileName: 'a.png', FilePath: 'project/a.png', FileType: 1, RecordState: 1 }] },
    { EntityName: 'VProjectSign', Rows: [{ Id: 'sg-new', UserId: 'u-1002', SignState: 0, RecordState: 1 }] },
  ] };
  const created = await memo('createProjectMemo', { row: { Title: 'Cores', RecordState: 1 }, suite });
  assert.strictEqual(created.Code, 0);
  const row = created.Data.Rows[0];
  assert.strictEqual(row.CreatePersonId, 'u-1001');
  assert.deepStrictEqual(row.VProjectFile.Rows.map((f) => f.Id), ['pf-new']);
  assert.deepStrictEqual(row.VProjectSign.Rows.map((s) => s.UserId), ['u-1002']);
  assert.strictEqual(row.RecordState, undefined);
  assert.strictEqual((await memo('getProjectMemoList', { conditions: page })).Data.Rows[0].Id, row.Id);

  // A modify removes a child at RecordState 3 and keeps the others.
  const removed = { Entities: [{ EntityName: 'VProjectFile', Rows: [{ Id: 'pf-new', RecordState: 3 }] }] };
  const modified = await memo('modifyProjectMemo', { id: row.Id, row: { Title: 'Cores 2' }, suite: removed });
  assert.strictEqual(modified.Data.Rows[0].Title, 'Cores 2');
  assert.deepStrictEqual(modified.Data.Rows[0].VProjectFile.Rows, []);
  assert.strictEqual(modified.Data.Rows[0].VProjectSign.Rows.length, 1);
  // Site-live records carry no sign rows.
  const live = await call('PJProjectSupervisionService', 'createProjectSupervision', { ...me, row: {}, suite });
  assert.strictEqual(live.Code, 1003);

  assert.strictEqual((await memo('deleteProjectMemo', { id: row.Id })).Code, 0);
  const after = await memo('getProjectMemoList', { conditions: page });
  assert.ok(!after.Data.Rows.some((r) => r.Id === row.Id));
  assert.strictEqual((await memo('getProjectMemoInfo', { id: row.Id })).Code, 1009);
  const data = await control('GET', '/data');
  assert.strictEqual(data.projectMemos.find((m) => m.Id === row.Id).State, 99);

  // Only the pieces the list page builds; a quote in a value stays in it.
  const quoted = " pm.State <> 99 and pm.CreatePersonId = 'u''1001' order by pm.CreateDate desc";
  assert.strictEqual((await memo('getProjectMemoList', { conditions: quoted })).Code, 0);
  assert.strictEqual((await memo('getProjectMemoList', { conditions: ' 1=1 order by pm.CreateDate desc' })).Code, 1003);
  assert.strictEqual((await memo('getProjectMemoListCount', { conditions: ' pm.State <> 99 order by pm.CreateDate desc' })).Data, 12);

  const bob = (await call('UserService', 'loginByAccount_2', LOGIN('bob', 'bob123'))).Data;
  const foreign = { token: bob.Token, userId: 'u-1002', projectId: 'p-5002', conditions: page };
  assert.strictEqual((await call('PJProjectMemoService', 'getProjectMemoList', foreign)).Code, 1003);
});

test('posts, signs and logs: own rows only, exact post keys, read actions left out', async (t) => {
  const { call } = await withEmulator(t);
  const { Token: token } = (await call('UserService', 'loginByAccount_2', LOGIN('alice', 'alice123'))).Data;
  const me = { token, userId: 'u-1001', projectId: 'p-5001' };
  const post = (m, body) => call('PJProjectPostService', m, { ...me, ...body });
  const sign = (m, body) => call('PJProjectSignService', m, { ...me, ...body });
  const row = { ProjectId: 'p-5001', SourceType: 1, SourceId: 'memo-2', PostType: 2, Content: 'Ok', ReplyId: '' };

  const made = await post('createProjectPost', { row });
  assert.strictEqual(made.Code, 0);
  assert.deepStrictEqual(Object.keys(made.Data.Rows[0]).sort(), ['Content', 'CreateDate', 'CreatePersonId', 'Id', 'PostType', 'ReplyId']);
  const { ReplyId: _r, ...short } = row;
  assert.strictEqual((await post('createProjectPost', { row: short })).Code, 1003);
  assert.strictEqual((await post('createProjectPost', { row: { ...row, SourceId: 'sv-1' } })).Code, 1009);
  assert.strictEqual((await post('deleteProjectPost', { id: 'post-1' })).Code, 1003); // bob's
  assert.strictEqual((await post('deleteProjectPost', { id: made.Data.Rows[0].Id })).Code, 0);

  assert.strictEqual((await sign('createProjectSign', { row: { Id: 'sign-1', UserId: 'u-1002' } })).Code, 1003);
  const confirmed = await sign('createProjectSign', { row: { Id: 'sign-2', UserId: 'u-1001', SignState: 2 } });
  assert.strictEqual(confirmed.Data.Rows[0].SignState, 1);
  assert.strictEqual((await sign('cancelProjectSign', { id: 'sign-1' })).Code, 1003);
  assert.strictEqual((await sign('cancelProjectSign', { id: 'sign-2' })).Data.Rows[0].SignState, 2);

  const logs = await call('PJProjectLogService', 'getProjectLogList',
    { ...me, conditions: "SourceType = 1 and SourceId = 'memo-1' and ActionType != 7 order by CreateDate asc" });
  const actions = logs.Data.Rows.map((l) => l.ActionType);
  assert.deepStrictEqual(actions, [1, 2, 5, 6]);
});
