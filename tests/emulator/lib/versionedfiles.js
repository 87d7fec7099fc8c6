'use strict';
// Files whose content the tests change while they are being downloaded:
//   GET /versioned/<name>    the current version of the file, with Range and If-Range
// Control:
//   POST /__control/versioned        {name, size, validators: "etag" | "lastModified" | "none",
//                                     changeAfter: n (the version changes after the n-th ranged
//                                     answer; 0 never), stallAfter: bytes (each ranged answer
//                                     stops there and keeps the connection), ignoreIfRange}
//                                    sets up (or replaces) a file at version 1
//   POST /__control/versioned/change {name, stallAfter?} the next version
//   POST /__control/versioned/release {name}  held answers send the rest of their bytes
//   GET  /__control/versioned?name=  {version, etag, lastModified, sha1}
// A version's bytes repeat one generated MiB. ETag and Last-Modified name the version.
const crypto = require('crypto');
const { sendText } = require('./http');
const { parseRange } = require('./downloads');

const BLOCK = 1 << 20;

function blockOf(version) {
  const b = Buffer.alloc(BLOCK);
  let x = (version * 2654435761) >>> 0 || 1;
  for (let i = 0; i < BLOCK; i += 1) {
    x ^= x << 13;
    x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5;
    x >>>= 0;
    b[i] = x & 0xff;
  }
  return b;
}

class VersionedFiles {
  constructor(state, control) {
    this.state = state;
    this.files = new Map();
    this.held = [];
    control.addRoute('POST', '/versioned', ({ body }) => this.setUp(body));
    control.addRoute('POST', '/versioned/change', ({ body }) => this.change(body));
    control.addRoute('GET', '/versioned', ({ query }) => this.describe(query.get('name')));
    control.addRoute('POST', '/versioned/release', ({ body }) => {
      const held = this.held.filter((h) => h.name === body.name);
      this.held = this.held.filter((h) => h.name !== body.name);
      held.forEach((h) => h.more());
      return { released: held.length };
    });
  }

  setUp(body) {
    if (typeof body.name !== 'string' || !/^[\w.-]+$/.test(body.name)) throw new Error('name must be a plain file name');
    const size = Number(body.size);
    if (!Number.isInteger(size) || size < 0 || size > 512 * BLOCK) throw new Error('size out of range');
    const f = {
      size,
      version: 1,
      block: blockOf(1),
      validators: ['etag', 'lastModified', 'none'].includes(body.validators) ? body.validators : 'etag',
      changeAfter: Number(body.changeAfter) || 0,
      stallAfter: Number(body.stallAfter) || 0,
      ignoreIfRange: !!body.ignoreIfRange,
      ranged: 0,
    };
    this.files.set(body.name, f);
    return this.describe(body.name);
  }

  change(body) {
    const f = this.files.get(body.name);
    if (!f) throw new Error('no such file');
    f.version += 1;
    f.block = blockOf(f.version);
    if (body.stallAfter !== undefined) f.stallAfter = Number(body.stallAfter) || 0;
    return this.describe(body.name);
  }

  etag(f) {
    return `"v${f.version}-${f.size}"`;
  }

  lastModified(f) {
    return new Date(Date.UTC(2026, 0, 1) + f.version * 1000).toUTCString();
  }

  bytes(f, start, end) {
    const out = Buffer.alloc(Math.max(0, end - start + 1));
    for (let p = start, o = 0; p <= end; ) {
      const at = p % BLOCK;
      const n = Math.min(BLOCK - at, end - p + 1);
      f.block.copy(out, o, at, at + n);
      p += n;
      o += n;
    }
    return out;
  }

  describe(name) {
    const f = this.files.get(name);
    if (!f) throw new Error('no such file');
    const hash = crypto.createHash('sha1');
    for (let p = 0; p < f.size; p += BLOCK) hash.update(this.bytes(f, p, Math.min(f.size, p + BLOCK) - 1));
    return { version: f.version, etag: this.etag(f), lastModified: this.lastModified(f), sha1: hash.digest('hex') };
  }

  matches(req) {
    return req.url.startsWith('/versioned/');
  }

  handle(req, res) {
    this.state.logRequest(req, '');
    const name = new URL(req.url, 'http://127.0.0.1').pathname.slice('/versioned/'.length);
    const f = this.files.get(name);
    if (!f || req.method !== 'GET') return sendText(res, 404, 'not found');
    let range = parseRange(req.headers.range, f.size);
    if (range === 'unsatisfiable') return sendText(res, 416, 'unsatisfiable');
    const validator = f.validators === 'etag' ? this.etag(f) : f.validators === 'lastModified' ? this.lastModified(f) : null;
    const ifRange = req.headers['if-range'];
    if (range && ifRange !== undefined && !f.ignoreIfRange && ifRange !== validator) range = null;
    const headers = { 'Content-Type': 'application/octet-stream', 'Accept-Ranges': 'bytes' };
    if (f.validators === 'etag') headers.ETag = this.etag(f);
    if (f.validators === 'lastModified') headers['Last-Modified'] = this.lastModified(f);
    const start = range ? range.start : 0;
    const end = range ? range.end : f.size - 1;
    headers['Content-Length'] = Math.max(0, end - start + 1);
    if (range) headers['Content-Range'] = `bytes ${start}-${end}/${f.size}`;
    // The answer keeps the version it began with; the next one may see another.
    const snapshot = { ...f };
    if (range) {
      f.ranged += 1;
      if (f.changeAfter > 0 && f.ranged === f.changeAfter) {
        f.version += 1;
        f.block = blockOf(f.version);
      }
    }
    res.writeHead(range ? 206 : 200, headers);
    if (end < start) return res.end();
    // Written in pieces as the socket takes them.
    let at = start;
    const more = () => {
      while (at <= end) {
        const stop = Math.min(end, at + BLOCK - 1);
        const ok = res.write(this.bytes(snapshot, at, stop));
        at = stop + 1;
        if (!ok) return res.once('drain', more);
      }
      return res.end();
    };
    if (range && snapshot.stallAfter > 0) {
      res.socket.setTimeout(0);
      const stop = Math.min(end, start + snapshot.stallAfter - 1);
      res.write(this.bytes(snapshot, start, stop));
      at = stop + 1;
      this.held.push({ name, more });
      return undefined;
    }
    more();
    return undefined;
  }
}

module.exports = { VersionedFiles };
