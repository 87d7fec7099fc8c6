'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { withEmulator, LOGIN } = require('./helpers');
const { compile, match } = require('../lib/conditions');

test('router, body parsing and the user service', async (t) => {
  const { emu, post, call } = await withEmulator(t);

  // Unknown service or method, and bodies that are not a JSON object.
  assert.strictEqual((await call('NoService', 'x', {})).Code, 1001);
  assert.strictEqual((await call('UserService', 'noMethod', {})).Code, 1001);
  assert.strictEqual((await call('UserService', 'constructor', {})).Code, 1001);
  for (const raw of ['account=alice&password=x', '', '[1,2]', 'null']) {
    const r = JSON.parse((await post('/tolvane/services/UserService/loginByAccount_2', raw)).text);
    assert.strictEqual(r.Code, 1002, raw);
  }

  // Sign-in: wrong password and unknown account fail alike.
  assert.strictEqual((await call('UserService', 'loginByAccount_2', LOGIN('alice', 'nope'))).Code, 1005);
  assert.strictEqual((await call('UserService', 'loginByAccount_2', LOGIN('nobody', 'alice123'))).Code, 1005);
  const login = await call('UserService', 'loginByAccount_2', LOGIN('alice', 'alice123'));
  assert.strictEqual(login.Code, 0);
  const d = login.Data;
  assert.strictEqual(d.Id, 'u-1001');
  assert.strictEqual(d.Password, undefined);
  assert.ok(d.Token && d.SIG);
  assert.strictEqual(d.TXUserId, 'tx-1001');
  assert.ok(emu.state.verifyImSignature('tx-1001', d.SIG));
  assert.ok(!emu.state.verifyImSignature('tx-1001', d.SIG + 'x'));
  assert.ok(!emu.state.verifyImSignature('tx-1002', d.SIG));

  // Guarded methods want a valid token that belongs to the given user.
  assert.strictEqual((await call('UserService', 'getUserInfo', { userId: 'u-1001' })).Code, 1025);
  assert.strictEqual((await call('UserService', 'getUserInfo', { token: d.Token, userId: 'u-1002' })).Code, 1025);
  const info = await call('UserService', 'getUserInfo', { token: d.Token, userId: 'u-1001' });
  assert.strictEqual(info.Code, 0);
  assert.strictEqual(info.Data.Rows[0].NickName, 'Alice Berg');
  const temp = await call('UserService', 'getTempToken', { token: d.Token, userId: 'u-1001' });
  assert.strictEqual(typeof temp.Data, 'string');

  // Conditions: known templates are evaluated, anything else is refused.
  const byText = (c) => call('UserService', 'getUserInfoByConditions', { token: d.Token, userId: 'u-1001', conditions: c });
  assert.deepStrictEqual((await byText("Account = 'bob' or MobilePhone = 'bob'")).Data.Rows.map((r) => r.Id), ['u-1002']);
  assert.strictEqual((await byText("Id='u-1001' or 1=1")).Code, 1003);
  assert.strictEqual((await byText("Account = 'bob' or MobilePhone = '13800000003'")).Code, 1003);

  // Every address of the service-URL list points back here.
  const urls = (await call('UserService', 'getServiceURL', { deviceKind: 3, serviceId: '', urlKey: '' })).Data;
  for (const [group, values] of Object.entries(urls)) {
    for (const [key, value] of Object.entries(values)) {
      assert.ok(value.startsWith(emu.url), `${group}.${key}`);
      if (key === 'ServiceUrl' && group !== 'Message') assert.ok(value.endsWith('/tolvane/services/'), `${group}.${key}`);
    }
  }

  // Sign-out ends the session.
  assert.strictEqual((await call('UserService', 'logout', { token: d.Token })).Data, true);
  assert.strictEqual((await call('UserService', 'getUserInfo', { token: d.Token, userId: 'u-1001' })).Code, 1025);
});

test('conditions texts: a list marker takes one or more literals', () => {
  const t = compile('TXUserId in (%L1)');
  assert.deepStrictEqual(match(t, "TXUserId in ('a','b''c', 'd')"), [['a', "b'c", 'd']]);
  assert.deepStrictEqual(match(t, "txuserid IN ('x')"), [['x']]);
  assert.strictEqual(match(t, 'TXUserId in ()'), null);
  assert.strictEqual(match(t, "TXUserId in ('a') or 1=1"), null);
});

test('conditions texts: quoting and repeated markers', () => {
  const t = compile("Account = '%1' or MobilePhone = '%1'");
  assert.deepStrictEqual(match(t, "Account='o''neil' or MobilePhone='o''neil'"), ["o'neil"]);
  assert.deepStrictEqual(match(t, "account = 'a\\\\b' OR mobilephone = 'a\\\\b'"), ['a\\b']);
  assert.strictEqual(match(t, "Account = 'a' or MobilePhone = 'b'"), null);
  // An unescaped quote or a lone backslash does not fit.
  assert.strictEqual(match(t, "Account = 'a'' or MobilePhone = 'a'"), null);
  assert.strictEqual(match(compile("Id='%1'"), "Id='a\\'"), null);
  assert.strictEqual(match(compile("Id='%1'"), "Id='x'; drop table users"), null);
});
