'use strict';
// A small object store for bench_upload: the sliced protocol only, each slice
// streamed into the object with a running SHA-1, no signature checks.
// Usage: node slicestore.js DIR PORT_FILE
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { parseMultipartStream } = require('../../tests/emulator/lib/objectstore');

const [dir, portFile] = process.argv.slice(2);
const sessions = new Map();
let next = 0;

function answer(res, body) {
  const text = JSON.stringify(body);
  res.writeHead(200, { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(text) });
  res.end(text);
}

const server = http.createServer(async (req, res) => {
  if (req.method === 'POST' && req.url === '/shutdown') {
    res.end('bye');
    server.close();
    return process.exit(0);
  }
  const m = /boundary=(?:"([^"]+)"|([^;\s]+))/i.exec(req.headers['content-type'] || '');
  if (req.method !== 'POST' || !m) return answer(res, { code: 1, message: 'not a form' });
  const sinkFor = (name, fields) => {
    const s = sessions.get(fields.session);
    if (name !== 'filecontent' || !s || Number(fields.offset) !== s.received) return null;
    return { path: s.file, start: s.received, hash: s.hash.copy() };
  };
  let form;
  try {
    form = await parseMultipartStream(req, m[1] || m[2], dir, sinkFor);
  } catch (e) {
    return answer(res, { code: 1, message: e.message });
  }
  const f = form.fields;
  if (f.op !== 'upload_slice') return answer(res, { code: 2, message: 'sliced uploads only' });
  if (f.session === undefined) {
    const session = String(++next);
    const file = path.join(dir, `object-${session}`);
    fs.writeFileSync(file, Buffer.alloc(0));
    sessions.set(session, { sha: f.sha, size: Number(f.filesize), slice: Number(f.slice_size), file, received: 0,
      hash: crypto.createHash('sha1') });
    return answer(res, { code: 0, data: { session, offset: 0, slice_size: Number(f.slice_size) } });
  }
  const s = sessions.get(f.session);
  const part = form.files.filecontent;
  if (!s || !part || !part.sunk) return answer(res, { code: 6, message: 'not the next slice' });
  s.hash = part.hash;
  s.received += part.size;
  if (s.received < s.size) return answer(res, { code: 0, data: { session: f.session, offset: Number(f.offset), slice_size: s.slice } });
  sessions.delete(f.session);
  const sha1 = s.hash.digest('hex');
  fs.rmSync(s.file, { force: true });
  if (sha1 !== s.sha) return answer(res, { code: 3, message: 'sha does not match the content' });
  const url = `http://127.0.0.1:${server.address().port}${req.url}`;
  return answer(res, { code: 0, data: { source_url: url, access_url: url, resource_path: req.url, url } });
});
server.keepAliveTimeout = 60000;
server.listen(0, '127.0.0.1', () => fs.writeFileSync(portFile, String(server.address().port)));
