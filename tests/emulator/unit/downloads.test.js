'use strict';
const test = require('node:test');
const assert = require('node:assert');
const http = require('http');
const { withEmulator } = require('./helpers');
const { parseRange } = require('../lib/downloads');

const CONTENT = '0123456789abcdefghijklmnopqrstuvwxyz\n';

function get(port, route, headers = {}, waitMs = 0) {
  return new Promise((resolve) => {
    const req = http.get({ host: '127.0.0.1', port, path: route, headers }, (res) => {
      let text = '';
      res.on('data', (c) => (text += c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, text }));
      if (waitMs) setTimeout(() => { req.destroy(); resolve({ status: res.statusCode, headers: res.headers, text, stalled: true }); }, waitMs);
    });
    req.on('error', (e) => resolve({ error: e.message }));
  });
}

test('range requests', () => {
  const size = 37;
  const cases = [
    ['bytes=0-9', { start: 0, end: 9 }],
    ['bytes=30-', { start: 30, end: 36 }],
    ['bytes=30-100', { start: 30, end: 36 }],
    ['bytes=-5', { start: 32, end: 36 }],
    ['bytes=-100', { start: 0, end: 36 }],
    ['bytes=37-', 'unsatisfiable'],
    ['bytes=-0', 'unsatisfiable'],
    ['bytes=5-2', null],
    ['bytes=0-1,4-5', null],
    ['items=0-1', null],
  ];
  for (const [h, want] of cases) assert.deepStrictEqual(parseRange(h, size), want, h);
});

test('downloads: ranges, redirects, stall, confinement', async (t) => {
  const { emu } = await withEmulator(t);
  const p = emu.port;

  let r = await get(p, '/files/hello.txt');
  assert.deepStrictEqual([r.status, r.text, r.headers['accept-ranges']], [200, CONTENT, 'bytes']);
  r = await get(p, '/files/hello.txt', { Range: 'bytes=10-15' });
  assert.deepStrictEqual([r.status, r.text, r.headers['content-range']], [206, 'abcdef', 'bytes 10-15/37']);
  r = await get(p, '/files/hello.txt', { Range: 'bytes=37-' });
  assert.deepStrictEqual([r.status, r.headers['content-range']], [416, 'bytes */37']);

  for (const bad of ['/files/../demo.json', '/files/%2e%2e/demo.json', '/files/a/..%2F..%2Fdemo.json', '/files/nothere.txt', '/files/%00']) {
    assert.strictEqual((await get(p, bad)).status, 404, bad);
  }

  // Redirect chains, relative and absolute, end at the file.
  for (const [status, kind] of [[301, 'rel'], [302, 'abs'], [307, 'rel']]) {
    let route = `/redirect/${status}/${kind}/2/files/hello.txt`;
    const seen = [];
    for (let hop = 0; hop < 5; ++hop) {
      r = await get(p, route);
      if (r.status !== status) break;
      seen.push(r.headers.location);
      route = r.headers.location.replace(emu.url, '');
    }
    assert.strictEqual(r.text, CONTENT);
    assert.strictEqual(seen.length, 3);
    assert.ok(seen.every((l) => (kind === 'abs' ? l.startsWith(emu.url + '/') : l.startsWith('/'))), seen.join());
  }
  r = await get(p, '/redirect/loop/files/hello.txt');
  assert.deepStrictEqual([r.status, r.headers.location], [302, '/redirect/loop/files/hello.txt']);

  // Stall: headers and the first bytes, then nothing.
  r = await get(p, '/stall/4/hello.txt', { Range: 'bytes=10-' }, 300);
  assert.deepStrictEqual([r.status, r.text, r.stalled], [206, 'abcd', true]);
});

test('service pictures: the memo reminder card names one the data set has', async (t) => {
  const { emu } = await withEmulator(t);
  const memo = await get(emu.port, '/images/mobile_memo.png');
  assert.strictEqual(memo.status, 200);
  assert.strictEqual(memo.headers['content-type'], 'image/png');
  assert.ok(memo.text.includes('PNG'));
  assert.strictEqual((await get(emu.port, '/images/none.png')).status, 404);
});
