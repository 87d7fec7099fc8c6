'use strict';
const test = require('node:test');
const assert = require('node:assert');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { withEmulator, LOGIN } = require('./helpers');
const cloud = require('../lib/cloud');

test('cloud model: storages, folder conditions, rights and file digests', async (t) => {
  const { call, emu } = await withEmulator(t);
  const login = async (a, p) => (await call('UserService', 'loginByAccount_2', LOGIN(a, p))).Data.Token;
  const alice = { token: await login('alice', 'alice123'), userId: 'u-1001' };
  const dave = { token: await login('dave', 'dave123'), userId: 'u-1004' };
  const storage = (me) => call('StorageService', 'getStorage', me);
  assert.strictEqual((await storage(alice)).Data.Rows[0].Id, 's-1001');
  assert.strictEqual((await storage(dave)).Data.Rows[0].State, 0);

  const list = async (me, conditions) => call('StorageService', 'getFolderList', { ...me, conditions });
  const ids = (reply) => reply.Data.Rows.map((r) => r.Id);
  // Fixed folders, parents first.
  assert.deepStrictEqual(ids(await list(alice, "StorageId = 's-1001' and FolderType <= 20")),
    ['s-1001-top', 's-1001-root', 's-1001-mine', 's-1001-projects', 's-1001-friends']);
  assert.deepStrictEqual(ids(await list(alice, "FolderType = 21 and SourceId = 'p-5002'")), ['cf-p-5002']);
  assert.deepStrictEqual(ids(await list(alice, "Id = 'cf-1002-specs'")), ['cf-1002-specs']);
  // Another user's folder that is not shared with dave stays hidden.
  assert.deepStrictEqual(ids(await list(dave, "Id = 'cf-1002-specs'")), []);
  assert.deepStrictEqual(ids(await list(dave, "FolderType = 22 and SourceId = 'd-3001'")), []);
  assert.deepStrictEqual(ids(await list(alice, "FolderType = 22 and SourceId = 'd-3001'")), ['cf-d-3001']);
  // A quote stays inside the literal; anything else is refused, never run.
  assert.deepStrictEqual(ids(await list(alice, "Id = 'x'' or ''1''=''1'")), []);
  assert.strictEqual((await list(alice, "Id = 'x' or 1=1")).Code, 1003);
  assert.strictEqual((await list(alice, "FolderType = 3 and SourceId = 'p-5001'")).Data.Rows.length, 0);

  // Exact keys and types for every method, served or not.
  assert.strictEqual((await call('StorageService', 'getFolderList', { ...alice })).Code, 1003);
  assert.strictEqual((await call('StorageService', 'getChildFileList', { ...alice, storageId: 's', parentId: 'p',
    orderField: '1', orderMode: 0, conditions: '', offset: 0, limitCount: 0 })).Code, 1003);
  assert.strictEqual((await call('StorageService', 'getChildFileList', { ...alice, storageId: 's', parentId: 'p',
    orderField: 1, orderMode: 0, conditions: '', offset: 0, limitCount: 0 })).Code, 1009);

  // getStorageStates carries no token and answers only for storages it knows.
  const states = await call('StorageService', 'getStorageStates',
    { entities: { Rows: [{ UserId: 'u-1002' }, { UserId: 'u-1004' }, { UserId: 'u-9999' }] } });
  assert.deepStrictEqual(states.Data.Rows.map((r) => [r.UserId, r.State]), [['u-1002', 1], ['u-1004', 0]]);
  assert.strictEqual((await call('StorageService', 'getStorageStates', { ...alice, entities: { Rows: [] } })).Code, 1003);

  // File rows carry the size and SHA-1 of their bytes.
  const row = cloud.files(emu.state).find((f) => f.Id === 'cfile-1001-plan');
  const bytes = fs.readFileSync(path.join(__dirname, '..', 'fixtures', 'files', 'cloud', 'plan.txt'));
  const pub = cloud.publicFile(emu.state, row);
  assert.strictEqual(pub.FileSize, bytes.length);
  assert.strictEqual(pub.FileHash, crypto.createHash('sha1').update(bytes).digest('hex'));
  assert.strictEqual(pub.Content, undefined);
});
