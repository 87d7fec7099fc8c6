'use strict';
const test = require('node:test');
const assert = require('node:assert');
const WebSocket = require('ws');
const { withEmulator } = require('./helpers');

// A bare socket.io client over one WebSocket: Engine.IO packets as text.
function connect(port, eio) {
  const ws = new WebSocket(`ws://127.0.0.1:${port}/socket.io/?EIO=${eio}&transport=websocket`);
  const events = [];
  const waiters = [];
  ws.on('message', (m) => {
    const s = m.toString();
    if (s === '2') ws.send('3'); // ping
    if (s.startsWith('0') && eio === 4) ws.send('40');
    if (s.startsWith('42')) {
      events.push(JSON.parse(s.slice(2)));
      waiters.splice(0).forEach((w) => w());
    }
    if (s.startsWith('40')) waiters.splice(0).forEach((w) => w());
  });
  const next = () => new Promise((resolve) => waiters.push(resolve));
  return {
    ws, events,
    opened: next(),
    emit: (...args) => ws.send('42' + JSON.stringify(args)),
    next,
    close: () => ws.close(),
  };
}

test('push channel: acknowledgement and sendMessage, Engine.IO 3 and 4', async (t) => {
  const { emu, control } = await withEmulator(t);
  for (const eio of [3, 4]) {
    const c = connect(emu.port, eio);
    await c.opened;
    let got = c.next();
    c.emit('connectService', 'u-1002Desktop');
    await got;
    assert.deepStrictEqual(c.events.at(-1), ['connectService', 'u-1002Desktop']);

    got = c.next();
    const inner = { Code: 101, Message: 'x' };
    const sent = await control('POST', '/push', { userId: 'u-1002', senderId: 'u-1001', message: inner });
    assert.strictEqual(sent.delivered, 1);
    await got;
    const [name, payload] = c.events.at(-1);
    assert.strictEqual(name, 'sendMessage');
    assert.deepStrictEqual({ ...payload, Message: JSON.parse(payload.Message) }, { SenderId: 'u-1001', PeerId: 'u-1002', Message: inner });

    // Withdrawn: nobody is reached any more.
    c.emit('disConnectService', 'u-1002Desktop');
    await new Promise((r) => setTimeout(r, 50));
    assert.strictEqual((await control('POST', '/push', { userId: 'u-1002', message: inner })).delivered, 0);
    c.close();
  }
  const log = await control('GET', '/push/log');
  assert.deepStrictEqual(log.entries.filter((e) => e.event === 'connectService').length, 2);
});
