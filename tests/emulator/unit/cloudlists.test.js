'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { withEmulator, LOGIN } = require('./helpers');
const cloud = require('../lib/cloud');

test('cloud child lists: rights, department and share lists, rising version numbers', async (t) => {
  const { call, emu } = await withEmulator(t);
  const login = async (a, p) => (await call('UserService', 'loginByAccount_2', LOGIN(a, p))).Data.Token;
  const alice = { token: await login('alice', 'alice123'), userId: 'u-1001' };
  const dave = { token: await login('dave', 'dave123'), userId: 'u-1004' };
  const page = { orderField: 1, orderMode: 0, offset: 0, limitCount: 0 };
  const children = (me, method, storageId, parentId, extra = { conditions: '' }) =>
    call('StorageService', method, { ...me, storageId, parentId, ...page, ...extra });
  const ids = (reply) => reply.Data.Rows.map((r) => r.Id);

  assert.deepStrictEqual(ids(await children(alice, 'getChildFolderAndFileList', 's-1001', 's-1001-mine', {})),
    ['cf-1001-drawings', 'cf-1001-reports']);
  assert.deepStrictEqual(ids(await children(alice, 'getChildFileList', 's-1001', 'cf-1001-drawings')),
    ['cfile-1001-plan']);
  assert.deepStrictEqual(ids(await children(alice, 'getChildFolderList', 's-1001', 'cf-1001-drawings')), []);
  assert.strictEqual((await children(dave, 'getChildFolderList', 's-1001', 's-1001-mine')).Code, 1003);
  assert.strictEqual((await children(alice, 'getChildFolderList', 's-1001', 's-1001-mine', { conditions: 'x' })).Code,
    1003);
  // The friends' shares root lists what other users shared with the user, with mode and owner.
  const friends = await children(alice, 'getChildFolderAndFileList', 's-1001', 's-1001-friends', {});
  assert.deepStrictEqual(friends.Data.Rows.map((r) => [r.Id, r.StorageId, r.UserId, r.ShareMode, r.FolderState]),
    [['cf-1002-specs', 's-1002', 'u-1002', 1, 1]]);
  assert.deepStrictEqual(ids(await children(dave, 'getChildFolderAndFileList', 's-1004', 's-1004-friends', {})), []);
  assert.deepStrictEqual(ids(await children(alice, 'getChildFolderAndFileList', 's-1002', 'cf-1002-specs', {})),
    ['cfile-1002-specs']);
  // A project member reads the owner's project folder with its share mode and owner; MyGroupIds comes along.
  const project = await children(alice, 'getChildFolderAndFileList', 's-1003', 'cf-p-5002', {});
  assert.deepStrictEqual(ids(project), ['cfile-p-5002-survey']);
  assert.strictEqual(project.Data.MyGroupIds, 'pg-6003');

  const all = await call('StorageService', 'getCompanyFolderAll', { ...alice, companyId: 'c-2001' });
  assert.deepStrictEqual(all.Data.Rows.map((r) => [r.Id, r.ItemType]),
    [['cf-d-3001', 1], ['cf-d-3003', 1], ['d-3002', 3]]);
  assert.strictEqual(all.Data.MyGroupIds, 'd-3003');
  assert.strictEqual((await call('StorageService', 'getCompanyFolderAll', { ...dave, companyId: 'c-2001' })).Code, 1003);
  const dept = { ...alice, storageId: 's-c-2001', companyId: 'c-2001' };
  assert.deepStrictEqual(ids(await call('StorageService', 'getDepartmentChildList', { ...dept, departmentId: 'd-3003' })),
    []);

  // The owner shares the project's folder into the project: members see it in the share list.
  cloud.shares(emu.state).push({ Id: 'csh-p', StorageId: 's-1003', ProjectId: 'p-5002', FolderId: 'cf-p-5002',
    ShareTargetType: 3, ShareTargetId: 'p-5002', ShareMode: 1 });
  const shared = await call('StorageService', 'getProjectShareFolderList', { ...alice, projectId: 'p-5002', groupIds: '' });
  assert.deepStrictEqual(shared.Data.Rows.map((r) => [r.Id, r.FolderType, r.ShareMode, r.UserId]),
    [['cf-p-5002', 21, 1, 'u-1003']]);
  assert.strictEqual((await call('StorageService', 'getProjectShareFolderList',
    { ...alice, projectId: 'p-9999', groupIds: '' })).Code, 1009);

  // Versions rise with a change of the children, whoever made it, and only then.
  const record = async () => (await call('StorageService', 'getFolderList', { ...alice, conditions: "Id = 's-1001-mine'" }))
    .Data.Rows[0];
  const first = await record();
  assert.deepStrictEqual([(await record()).FolderVersionNo, (await record()).FileVersionNo],
    [first.FolderVersionNo, first.FileVersionNo]);
  cloud.folders(emu.state).push({ ...cloud.folderById(emu.state, 'cf-1001-reports'), Id: 'cf-new', FolderName: 'New' });
  const second = await record();
  assert.deepStrictEqual([second.FolderVersionNo, second.FileVersionNo], [first.FolderVersionNo + 1, first.FileVersionNo]);
  cloud.files(emu.state).push({ Id: 'cfile-new', StorageId: 's-1001', FolderId: 's-1001-mine', FileName: 'n.txt' });
  const third = await record();
  assert.deepStrictEqual([third.FolderVersionNo, third.FileVersionNo], [second.FolderVersionNo, first.FileVersionNo + 1]);
});
