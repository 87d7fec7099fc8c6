'use strict';
const test = require('node:test');
const assert = require('node:assert');
const WebSocket = require('ws');
const { withEmulator, LOGIN } = require('./helpers');

// A gateway connection that collects pushes and answers requests by id.
async function connect(emu) {
  const ws = new WebSocket(`ws://127.0.0.1:${emu.port}/im`);
  const pushes = [];
  const waiting = new Map();
  let nextId = 1;
  ws.on('message', (d) => {
    const m = JSON.parse(d.toString());
    if (m.op === 'reply' && waiting.has(m.id)) {
      waiting.get(m.id)(m);
      waiting.delete(m.id);
    } else {
      pushes.push(m);
    }
  });
  const closed = new Promise((resolve) => ws.on('close', (code) => resolve(code)));
  await new Promise((resolve, reject) => {
    ws.on('open', resolve);
    ws.on('error', reject);
  });
  const request = (op, fields = {}, timeoutMs = 2000) => new Promise((resolve) => {
    const id = nextId++;
    waiting.set(id, resolve);
    setTimeout(() => {
      if (waiting.delete(id)) resolve(null);
    }, timeoutMs);
    ws.send(JSON.stringify({ op, id, ...fields }));
  });
  const until = async (test) => {
    for (let i = 0; i < 100 && !test(); ++i) await new Promise((r) => setTimeout(r, 10));
    return test();
  };
  return { ws, pushes, request, closed, until };
}

async function signIn(call, emu, account, password) {
  const r = await call('UserService', 'loginByAccount_2', LOGIN(account, password));
  const c = await connect(emu);
  const reply = await c.request('login', { identifier: r.Data.TXUserId, sig: r.Data.SIG, role: 'im' });
  assert.strictEqual(reply.code, 0);
  return { ...c, id: r.Data.TXUserId, sig: r.Data.SIG };
}

test('sign-in with the service signature, kick-offline, media by address', async (t) => {
  const { emu, call } = await withEmulator(t);
  const alice = await signIn(call, emu, 'alice', 'alice123');

  const forged = await connect(emu);
  assert.strictEqual((await forged.request('login', { identifier: alice.id, sig: 'forged' })).code, 70005);
  assert.strictEqual((await forged.request('send', { conv: { type: 1, peer: 'x' } })).code, 6014);

  const up = await alice.request('upload', { name: 'a.bin', data: Buffer.from('bytes!').toString('base64') });
  const got = await fetch(up.url);
  assert.strictEqual(got.status, 200);
  assert.strictEqual(await got.text(), 'bytes!');
  assert.strictEqual((await fetch(`${emu.url}/im/media/nothing`)).status, 404);
  // The rest of the emulator still answers.
  assert.strictEqual((await call('UserService', 'noSuchMethod', {})).Code, 1001);

  // The same identifier again: the first connection is told and closed.
  const again = await connect(emu);
  assert.strictEqual((await again.request('login', { identifier: alice.id, sig: alice.sig })).code, 0);
  assert.ok(await alice.until(() => alice.pushes.some((p) => p.op === 'kick')));
  assert.strictEqual(await alice.closed, 4001);
  // A share connection of the same user pushes nobody out.
  const share = await connect(emu);
  assert.strictEqual((await share.request('login', { identifier: alice.id, sig: alice.sig, role: 'share' })).code, 0);
  assert.strictEqual((await share.request('shareJoin', { room: 'r1' })).code, 0);
  assert.ok(await share.until(() => share.pushes.some((p) => p.op === 'roomMembers' && p.count === 1)));
  assert.ok(!again.pushes.some((p) => p.op === 'kick'));
  for (const c of [forged, again, share]) c.ws.close();
});

test('groups from the data set and messages kept for users without a connection', async (t) => {
  const { emu, call } = await withEmulator(t);
  const alice = await signIn(call, emu, 'alice', 'alice123');
  const text = (s) => ({ uid: String(Date.now()) + s, rand: '1', elems: [{ type: 1, text: s }] });

  for (const [gid, ok] of [['g-4001', true], ['p-5002', true], ['c-2001', true], ['d-3004', false], ['none', false]]) {
    const r = await alice.request('send', { conv: { type: 2, peer: gid }, msg: text(gid) });
    assert.strictEqual(r.code, ok ? 0 : 10007, gid);
  }
  // Bob signs in later and gets what reached him meanwhile: his group and his company.
  const bob = await signIn(call, emu, 'bob', 'bob123');
  assert.ok(await bob.until(() => bob.pushes.length === 2));
  assert.deepStrictEqual(bob.pushes.map((p) => p.msg.conv.peer), ['g-4001', 'c-2001']);
  assert.strictEqual(bob.pushes[0].msg.sender, alice.id);

  const one = await alice.request('send', { conv: { type: 1, peer: bob.id }, msg: text('hi') });
  // After the demo's waiting message of the same conversation.
  assert.strictEqual(one.seq, '2');
  assert.ok(await bob.until(() => bob.pushes.length === 3));
  assert.deepStrictEqual(bob.pushes[2].msg.conv, { type: 1, peer: alice.id });
  const h = await bob.request('history', { conv: { type: 1, peer: alice.id }, count: 5, before: '0' });
  assert.deepStrictEqual(h.msgs.map((m) => m.elems[0].text)[0], 'hi');
  assert.deepStrictEqual(h.msgs[0].conv, { type: 1, peer: alice.id });
  bob.ws.close();
  alice.ws.close();
});

test('faults of the gateway: fail, drop, delay, close', async (t) => {
  const { emu, call, control } = await withEmulator(t);
  const alice = await signIn(call, emu, 'alice', 'alice123');
  const send = () => alice.request('send', { conv: { type: 1, peer: 'tx-1002' }, msg: { uid: '1', elems: [{ type: 1, text: 'x' }] } }, 400);

  await control('POST', '/gateway/faults', { op: 'send', action: 'fail', code: 4242, error: 'no', times: 1 });
  assert.deepStrictEqual([(await send()).code, (await send()).code], [4242, 0]);
  await control('POST', '/gateway/faults', { op: 'send', action: 'drop', times: 1 });
  assert.strictEqual(await send(), null);
  await control('POST', '/gateway/faults', { op: 'send', action: 'delay', delayMs: 600, times: 1 });
  assert.strictEqual(await send(), null);
  await control('POST', '/gateway/faults', { op: '*', action: 'close' });
  send();
  assert.strictEqual(typeof await alice.closed, 'number');
  await control('DELETE', '/gateway/faults');
  assert.deepStrictEqual((await control('GET', '/gateway/faults')).faults, []);
});

test('instant messages of the data set wait for their recipient', async (t) => {
  const { emu, call } = await withEmulator(t);
  const alice = await signIn(call, emu, 'alice', 'alice123');
  assert.ok(await alice.until(() => alice.pushes.length === 3));
  assert.deepStrictEqual(alice.pushes.map((p) => [p.msg.sender, p.msg.conv.type, p.msg.conv.peer]),
    [['tx-1002', 1, 'tx-1002'], ['tx-1003', 1, 'tx-1003'], ['tx-1002', 2, 'g-4001']]);
  alice.ws.close();
  // Delivered once: the next sign-in has nothing waiting.
  const again = await signIn(call, emu, 'alice', 'alice123');
  await new Promise((r) => setTimeout(r, 100));
  assert.strictEqual(again.pushes.length, 0);
  again.ws.close();
});

test('a burst from several senders', async (t) => {
  const { emu, call, control } = await withEmulator(t);
  const alice = await signIn(call, emu, 'alice', 'alice123');
  await alice.until(() => alice.pushes.length === 3);
  alice.pushes.length = 0;
  const r = await control('POST', '/gateway/burst', { to: 'tx-1001', senders: ['tx-a', 'tx-b'], count: 5 });
  assert.strictEqual(r.count, 5);
  assert.ok(await alice.until(() => alice.pushes.length === 5));
  assert.deepStrictEqual(alice.pushes.map((p) => p.msg.sender), ['tx-a', 'tx-b', 'tx-a', 'tx-b', 'tx-a']);
  alice.ws.close();
});

test('an outage: the gateway stopped and started, sessions dropped', async (t) => {
  const { emu, call, control } = await withEmulator(t);
  const alice = await signIn(call, emu, 'alice', 'alice123');

  await control('POST', '/gateway/stop');
  assert.strictEqual(typeof (await alice.closed), 'number');
  await assert.rejects(connect(emu));
  assert.deepStrictEqual(await control('GET', '/gateway/outage'), { stopped: true });
  await control('POST', '/gateway/start');
  // Sessions kept: the same signature signs in again.
  const again = await connect(emu);
  assert.strictEqual((await again.request('login', { identifier: alice.id, sig: alice.sig, role: 'im' })).code, 0);

  // Dropped: the token and the signature count no more, and a live
  // connection is no longer signed in.
  const bob = await signIn(call, emu, 'bob', 'bob123');
  const rest = await call('UserService', 'loginByAccount_2', LOGIN('bob', 'bob123'));
  const dropped = await control('POST', '/sessions/drop');
  assert.ok(dropped.tokens >= 1 && dropped.signatures >= 2);
  const guarded = await call('UserService', 'getUserInfo', { token: rest.Data.Token, userId: rest.Data.Id });
  assert.strictEqual(guarded.Code, 1025);
  assert.strictEqual((await bob.request('send', { conv: { type: 1, peer: alice.id }, msg: { uid: '1', elems: [{ type: 1, text: 'x' }] } })).code, 6014);
  const stale = await connect(emu);
  assert.strictEqual((await stale.request('login', { identifier: alice.id, sig: alice.sig, role: 'im' })).code, 70005);
  const codes = (await control('GET', '/gateway/codes')).codes;
  assert.strictEqual(codes.notLoggedIn, 6014);
});
