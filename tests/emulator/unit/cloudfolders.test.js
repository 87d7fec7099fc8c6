'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { withEmulator, LOGIN } = require('./helpers');
const cloud = require('../lib/cloud');

test('cloud folders: creation, activation, company storage, locations, paths and leaders', async (t) => {
  const { call, emu } = await withEmulator(t);
  const login = async (a, p) => (await call('UserService', 'loginByAccount_2', LOGIN(a, p))).Data.Token;
  const alice = { token: await login('alice', 'alice123'), userId: 'u-1001' };
  const dave = { token: await login('dave', 'dave123'), userId: 'u-1004' };
  const S = (method, body) => call('StorageService', method, body);

  const added = await S('addFolder', { ...alice, storageId: 's-1001', parentId: 'cf-1001-drawings', folderName: 'New' });
  assert.strictEqual(added.Data.ParentId, 'cf-1001-drawings');
  assert.strictEqual(added.Data.Parent, undefined);
  assert.strictEqual((await S('addFolder', { ...alice, storageId: 's-1001', parentId: 'cf-1001-drawings',
    folderName: 'New' })).Code, 1003);
  // A project without a folder in the storage gets one on the fly, answered as "Parent".
  const project = await S('addProjectFolder', { ...alice, storageId: 's-1001', parentId: 'p-5003', folderName: 'Site',
    projectId: 'p-5003', projectName: 'Riverside Villa', projectOwner: 'u-1001' });
  assert.strictEqual(project.Data.Parent.SourceId, 'p-5003');
  assert.strictEqual(project.Data.ParentId, project.Data.Parent.Id);
  const again = await S('addProjectFolder', { ...alice, storageId: 's-1001', parentId: 'p-5003', folderName: 'Site 2',
    projectId: 'p-5003', projectName: 'Riverside Villa', projectOwner: 'u-1001' });
  assert.strictEqual(again.Data.Parent, undefined);

  assert.strictEqual((await S('activeStorage', dave)).Data.Rows[0].State, 1);
  assert.strictEqual((await S('getCompanyStorage', { ...alice, companyId: 'c-2001', companyName: 'N' })).Data.Rows[0].Id,
    's-c-2001');
  assert.strictEqual((await S('getCompanyStorage', { ...dave, companyId: 'c-2001', companyName: 'N' })).Code, 1003);
  const fixed = await S('getFolderList', { ...alice, conditions: "StorageId = 's-c-2001' and FolderType <= 20" });
  assert.deepStrictEqual(fixed.Data.Rows.map((r) => r.FolderType), [1, 2, 5, 6]);

  const location = await S('getFileLocation', { ...alice, storageId: 's-1001', fileId: 'cfile-1001-plan' });
  assert.deepStrictEqual(location.Data.Rows.map((r) => [r.Id, r.ItemType]),
    [['s-1001-root', 1], ['s-1001-mine', 1], ['cf-1001-drawings', 1], ['cfile-1001-plan', 2]]);

  const path = await S('getFileSharePathByUserId', { ...alice, storageId: 's-1003', fileId: 'cfile-p-5002-survey',
    targetUserId: 'u-1001', targetUserGroupIds: '' });
  assert.strictEqual(path.Data, 'Harbour Bridge Repair\\survey.csv');
  assert.strictEqual((await S('getFileSharePathByGroupId', { ...alice, storageId: 's-1003', fileId: 'gone',
    targetGroupId: 'pg-6003' })).Code, 1009);

  assert.strictEqual((await S('modifyFolderByDepartment', { ...alice, row: { Id: 'cf-d-3003', Name: 'Site Ops' },
    oldName: 'Site Operations' })).Data.FolderName, 'Site Ops');
  assert.strictEqual(cloud.folderById(emu.state, 'cf-d-3003').FolderName, 'Site Ops');
  const leaders = await S('getAllLeaderByFolderId', { ...alice, companyId: 'c-2001', folderId: 'cf-d-3003' });
  assert.strictEqual(leaders.Data, 'u-1001');
});
