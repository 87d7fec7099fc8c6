'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { withEmulator } = require('./helpers');
const { parseMultipart } = require('../lib/uploads');

function multipart(boundary, parts) {
  const chunks = [];
  for (const p of parts) {
    chunks.push(Buffer.from(`--${boundary}\r\n${p.head}\r\n\r\n`), p.bytes, Buffer.from('\r\n'));
  }
  chunks.push(Buffer.from(`--${boundary}--\r\n`));
  return Buffer.concat(chunks);
}

test('multipart parts keep their names and exact bytes', () => {
  const bytes = Buffer.from([0, 13, 10, 45, 45, 98, 255]);
  const body = multipart('b1', [
    { head: 'Content-Disposition: form-data; name="fileParams"', bytes: Buffer.from('{}') },
    { head: 'Content-Type: application/octet-stream\r\nContent-Disposition: form-data; name="uploadedFile"; filename="a b.png"', bytes },
  ]);
  const parts = parseMultipart(body, 'b1');
  assert.strictEqual(parts.length, 2);
  assert.strictEqual(parts[1].filename, 'a b.png');
  assert.deepStrictEqual(parts[1].bytes, bytes);
  assert.strictEqual(parseMultipart(Buffer.from('no parts'), 'b1'), null);
});

test('upload endpoints check the session and record the upload', async (t) => {
  const { emu, control } = await withEmulator(t);
  const token = emu.state.openSession('u-1001');
  const send = async (filename, params) => {
    const body = multipart('xyz', [
      { head: 'Content-Type: text/plain\r\nContent-Disposition: form-data; name="fileParams"', bytes: Buffer.from(JSON.stringify(params)) },
      { head: `Content-Type: application/octet-stream\r\nContent-Disposition: form-data; name="uploadedFile"; filename="${filename}"`, bytes: Buffer.from('abc') },
    ]);
    const res = await fetch(`${emu.url}/tolvane/services/FileService/uploadFaceImage`, {
      method: 'POST', headers: { 'Content-Type': 'multipart/form-data; boundary="xyz"' }, body,
    });
    return res.json();
  };
  assert.strictEqual((await send('f.png', { Token: 'nope', UserId: 'u-1001' })).Code, 1025);
  assert.strictEqual((await send('../f.png', { Token: token, UserId: 'u-1001' })).Code, 1003);
  const ok = await send('f.png', { Token: token, UserId: 'u-1001' });
  assert.strictEqual(ok.Code, 0);
  assert.strictEqual(ok.Data.Rows[0].Size, 3);
  const entries = (await control('GET', '/uploads')).entries;
  assert.strictEqual(entries.length, 3);
  assert.strictEqual(Buffer.from(entries[2].parts[1].bytes, 'base64').toString(), 'abc');
  await control('DELETE', '/uploads');
  assert.strictEqual((await control('GET', '/uploads')).entries.length, 0);
});

test('pictures of the data set are served under /images/, nothing outside it', async (t) => {
  const { emu } = await withEmulator(t);
  const get = (route) => fetch(emu.url + route);
  const icon = await get('/images/apps/wdgl.png');
  assert.strictEqual(icon.status, 200);
  assert.strictEqual(icon.headers.get('content-type'), 'image/png');
  assert.deepStrictEqual(Buffer.from(await icon.arrayBuffer()).subarray(1, 4).toString(), 'PNG');
  for (const route of ['/images/apps/none.png', '/images/..%2F..%2Fdemo.json', '/images/%2E%2E/hello.txt', '/images/apps']) {
    assert.strictEqual((await get(route)).status, 404, route);
  }
});
