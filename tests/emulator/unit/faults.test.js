'use strict';
const test = require('node:test');
const assert = require('node:assert');
const http = require('http');
const { withEmulator } = require('./helpers');

// A raw POST that reports what came back, or how the connection ended.
function rawPost(port, route, body, waitMs) {
  return new Promise((resolve) => {
    const req = http.request({ host: '127.0.0.1', port, method: 'POST', path: route }, (res) => {
      let text = '';
      res.on('data', (c) => (text += c));
      res.on('end', () => resolve({ status: res.statusCode, text }));
    });
    req.on('error', (e) => resolve({ error: e.code || e.message }));
    if (waitMs) req.setTimeout(waitMs, () => { req.destroy(); resolve({ error: 'silent' }); });
    req.end(body);
  });
}

test('fault modes of the REST calls', async (t) => {
  const { emu, control } = await withEmulator(t);
  const route = '/tolvane/services/UserService/getServiceURL';
  const fault = (f) => control('POST', '/faults', { service: 'UserService', method: 'getServiceURL', ...f });
  const cases = [
    [{ action: 'code', code: 1003, error: 'bad' }, (r) => assert.deepStrictEqual(JSON.parse(r.text), { Code: 1003, Data: null, Error: 'bad' })],
    [{ action: 'http500' }, (r) => assert.deepStrictEqual([r.status, r.text], [500, ''])],
    [{ action: 'http500Envelope', code: 500, error: 'T' }, (r) => {
      assert.strictEqual(r.status, 500);
      assert.deepStrictEqual(JSON.parse(r.text), { Code: 500, Data: null, Error: 'T' });
    }],
    [{ action: 'notJson', body: 'oops' }, (r) => assert.deepStrictEqual([r.status, r.text], [200, 'oops'])],
    [{ action: 'close' }, (r) => assert.ok(r.error === 'ECONNRESET' || r.error === 'socket hang up', r.error)],
    [{ action: 'silence' }, (r) => assert.strictEqual(r.error, 'silent'), 300],
  ];
  for (const [f, check, waitMs] of cases) {
    await fault(f);
    check(await rawPost(emu.port, route, '{}', waitMs));
  }

  // A delay answers normally, late; "times" limits a fault; other methods are untouched.
  await fault({ action: 'delay', delayMs: 150, times: 1 });
  await control('POST', '/faults', { service: 'UserService', method: 'logout', action: 'code', code: 9 });
  const t0 = Date.now();
  assert.strictEqual(JSON.parse((await rawPost(emu.port, route, '{}')).text).Code, 0);
  assert.ok(Date.now() - t0 >= 140);
  const t1 = Date.now();
  assert.strictEqual(JSON.parse((await rawPost(emu.port, route, '{}')).text).Code, 0);
  assert.ok(Date.now() - t1 < 140);
  assert.strictEqual(JSON.parse((await rawPost(emu.port, '/tolvane/services/UserService/logout', '{}')).text).Code, 9);

  // Cleared faults, and the log kept every request with its headers and body.
  await control('DELETE', '/faults');
  assert.strictEqual(JSON.parse((await rawPost(emu.port, '/tolvane/services/UserService/logout', '{"token":"x"}')).text).Code, 1025);
  const log = (await control('GET', '/log')).entries;
  assert.strictEqual(log.length, cases.length + 4);
  assert.strictEqual(log.at(-1).body, '{"token":"x"}');
  assert.strictEqual(log.at(-1).headers.host, `127.0.0.1:${emu.port}`);
  await control('DELETE', '/log');
  assert.strictEqual((await control('GET', '/log')).entries.length, 0);
  assert.strictEqual((await control('POST', '/faults', { service: 'UserService', method: 'x', action: 'bogus' })).error, 'unknown action');
});
