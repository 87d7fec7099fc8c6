'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { withEmulator, LOGIN } = require('./helpers');
const cloud = require('../lib/cloud');

test('cloud tree changes: rights, codes and the model', async (t) => {
  const { call, emu } = await withEmulator(t);
  const login = async (a, p) => (await call('UserService', 'loginByAccount_2', LOGIN(a, p))).Data.Token;
  const alice = { token: await login('alice', 'alice123'), userId: 'u-1001', storageId: 's-1001' };
  const bob = { token: await login('bob', 'bob123'), userId: 'u-1002', storageId: 's-1001' };
  const S = (method, body) => call('StorageService', method, body);
  const file = (id) => cloud.files(emu.state).find((f) => f.Id === id);

  // Another user's storage is refused; an unknown file answers 1.
  assert.strictEqual((await S('deleteFile', { ...bob, fileId: 'cfile-1001-plan' })).Code, 1003);
  assert.strictEqual((await S('deleteFile', { ...alice, fileId: 'nope' })).Code, 1);
  assert.strictEqual((await S('getShareItemAuth', { ...alice, parentId: 'cf-1001-drawings', itemType: 2,
    itemId: 'nope' })).Data, -99);

  // A rename keeping the extension keeps the id; a new extension gives a new one.
  const same = await S('modifyFileName', { ...alice, fileId: 'cfile-1001-plan', fileName: 'plan2.txt' });
  assert.strictEqual(same.Data.Id, 'cfile-1001-plan');
  assert.ok(same.Data.LastModifyDate.startsWith('@Date@'));
  const changed = await S('modifyFileName', { ...alice, fileId: 'cfile-1001-plan', fileName: 'plan2.md' });
  assert.notStrictEqual(changed.Data.Id, 'cfile-1001-plan');
  assert.strictEqual(file(changed.Data.Id).FileName, 'plan2.md');
  assert.strictEqual((await S('modifyFolder', { ...alice, folderId: 'cf-1001-drawings', folderName: 'Reports' })).Code,
    1003);
  assert.strictEqual((await S('modifyFolder', { ...alice, folderId: 'cf-1001-drawings', folderName: 'Plans' })).Data
    .FolderName, 'Plans');

  // A move names what the client saw: 10 for a renamed item, 9 for one gone.
  const move = (rows) => S('moveChildList', { ...alice, destFolderId: 'cf-1001-reports', entities: { Rows: rows } });
  assert.strictEqual((await move([{ Id: changed.Data.Id, Name: 'plan.txt', ItemType: 2, Option: 0 }])).Code, 10);
  assert.strictEqual((await move([{ Id: 'gone', Name: 'x', ItemType: 2, Option: 0 }])).Code, 9);
  assert.strictEqual((await move([{ Id: changed.Data.Id, Name: 'plan2.md', ItemType: 2, Option: 0 }])).Code, 0);
  assert.strictEqual(file(changed.Data.Id).FolderId, 'cf-1001-reports');

  // Copies into an own folder, into the own project folder; bob may not write into alice's.
  const copy = await S('copyChildTo', { ...alice, destFolderId: 'cf-1001-drawings',
    entities: { Rows: [{ Id: 'cf-1001-reports', ItemType: 1 }] } });
  assert.strictEqual(copy.Code, 0);
  const copied = cloud.folders(emu.state).find((f) => f.ParentId === 'cf-1001-drawings');
  assert.strictEqual(cloud.files(emu.state).filter((f) => f.FolderId === copied.Id).length, 2);
  assert.strictEqual((await S('copyChildToProject', { ...alice, projectId: 'p-5001',
    entities: { Rows: [{ Id: 'cfile-1001-report', ItemType: 2 }] } })).Code, 0);
  assert.strictEqual((await S('copyChildTo', { ...bob, destFolderId: 'cf-1001-drawings',
    entities: { Rows: [{ Id: 'cfile-1001-report', ItemType: 2 }] } })).Code, 1003);

  // Deleting a folder takes its subtree; a fixed folder is refused.
  assert.strictEqual((await S('deleteFolder', { ...alice, folderId: 'cf-1001-drawings' })).Code, 0);
  assert.strictEqual(cloud.folderById(emu.state, copied.Id), null);
  assert.strictEqual((await S('deleteFolder', { ...alice, folderId: 's-1001-friends' })).Code, 1003);
  const list = await S('deleteChildFolderAndFileList', { ...alice, parentId: 'cf-1001-reports',
    entities: { Rows: [{ Id: 'cfile-1001-report', ItemType: 2 }] } });
  assert.deepStrictEqual(list.Data.Rows, ['cfile-1001-report']);
});

// A move or copy into a folder holding an item of the same name: "Option" 0 skips,
// 1 replaces, 2 keeps both under a free name; an item of the other kind is no conflict.
for (const method of ['moveChildList', 'copyChildTo']) {
  for (const [option, names, arrived] of [
    [0, ['plan.txt', 'report.txt'], false],
    [1, ['plan.txt', 'report.txt'], true],
    [2, ['plan (2).txt', 'plan.txt', 'report.txt'], true],
  ]) {
    test(`${method} with Option ${option}`, async (t) => {
      const { call, emu } = await withEmulator(t);
      const token = (await call('UserService', 'loginByAccount_2', LOGIN('alice', 'alice123'))).Data.Token;
      const files = cloud.files(emu.state);
      const there = { ...files.find((f) => f.Id === 'cfile-1001-report'), Id: 'cfile-there', FileName: 'plan.txt' };
      files.push(there);
      cloud.folders(emu.state).push({ ...cloud.folderById(emu.state, 'cf-1001-drawings'), Id: 'cf-same',
        ParentId: 'cf-1001-reports', FolderName: 'plan.txt' });
      const reply = await call('StorageService', method, { token, userId: 'u-1001', storageId: 's-1001',
        destFolderId: 'cf-1001-reports', entities: { Rows: [{ Id: 'cfile-1001-plan', Name: 'plan.txt', ItemType: 2,
          Option: option }] } });
      assert.strictEqual(reply.Code, 0);
      const inReports = cloud.files(emu.state).filter((f) => f.FolderId === 'cf-1001-reports');
      assert.deepStrictEqual(inReports.map((f) => f.FileName).sort(), names);
      const came = inReports.filter((f) => f.Id !== 'cfile-there' && f.Id !== 'cfile-1001-report');
      assert.strictEqual(came.length, arrived ? 1 : 0);
      if (arrived) assert.strictEqual(came[0].Id === 'cfile-1001-plan', method === 'moveChildList');
      assert.strictEqual(inReports.some((f) => f.Id === 'cfile-there'), option !== 1);
      // A copy leaves its source where it was.
      const source = cloud.files(emu.state).find((f) => f.Id === 'cfile-1001-plan');
      assert.strictEqual(source.FolderId === 'cf-1001-reports', method === 'moveChildList' && arrived);
      assert.ok(cloud.folderById(emu.state, 'cf-same'));
    });
  }
}

// A copy into the folder it comes from (pasted there without asking) keeps both, whatever "Option".
for (const option of [0, 1, 2]) {
  test(`copyChildTo in place with Option ${option}`, async (t) => {
    const { call, emu } = await withEmulator(t);
    const token = (await call('UserService', 'loginByAccount_2', LOGIN('alice', 'alice123'))).Data.Token;
    const reply = await call('StorageService', 'copyChildTo', { token, userId: 'u-1001', storageId: 's-1001',
      destFolderId: 'cf-1001-drawings', entities: { Rows: [{ Id: 'cfile-1001-plan', Name: 'plan.txt', ItemType: 2,
        Option: option }] } });
    assert.strictEqual(reply.Code, 0);
    const inDrawings = cloud.files(emu.state).filter((f) => f.FolderId === 'cf-1001-drawings');
    assert.deepStrictEqual(inDrawings.map((f) => f.FileName).sort(), ['plan (2).txt', 'plan.txt']);
    assert.ok(inDrawings.some((f) => f.Id === 'cfile-1001-plan' && f.FileName === 'plan.txt'));
  });
}
