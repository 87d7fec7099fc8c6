'use strict';
// The outside object store the client uploads file contents and previews to,
// on the emulator's port under its own prefix:
//   POST /objectstore/files/v1/<appId>/<path>    the file service
//   POST /objectstore/photos/v2/<appId>/<path>   the image service
//   GET  the same paths                          the stored object
// A request is a multipart form: "op" "upload" (with "sha", "fileContent",
// "insertOnly") or "upload_slice" (first step: "sha", "slice_size",
// "filesize", "insertOnly"; follow step: "session", "offset", "filecontent",
// "insertOnly"). Bodies are streamed to disk. Checked: exactly one host header
// naming the configured host, "Authorization" equal to the signature issued
// for the path (control call), and "sha" against the bytes received.
// Replies: {"code": 0, "data": {...}} or {"code": n, "message": ...}.
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { sendJson, sendText } = require('./http');
const { randomText } = require('./state');

const PREFIX = '/objectstore';
const SERVICE = /^\/objectstore\/(files\/v1|photos\/v2)\/[^/]+\/.+$/;
const MAX_TEXT_PART = 4096;

function dispositionOf(value) {
  const out = {};
  const re = /;\s*([A-Za-z*]+)="((?:[^"\\]|\\.)*)"/g;
  let m;
  while ((m = re.exec(value || '')) !== null) out[m[1].toLowerCase()] = m[2];
  return out;
}

// Streams a multipart body: text parts into fields, file parts to disk with
// their SHA-1. Resolves {fields, files: {name: {path, size, sha1, headers, disposition}}, parts}.
// sinkFor(name, fieldsSoFar) may name where a file part goes instead:
// {path, start, hash}: written into path from start, fed to hash (the file's
// sha1 is then null and the part marked sunk).
function parseMultipartStream(req, boundary, dir, sinkFor) {
  return new Promise((resolve, reject) => {
    const delim = Buffer.from(`\r\n--${boundary}`);
    let pending = Buffer.from('\r\n');
    let state = 'preamble';
    let part = null;
    const fields = {};
    const files = {};
    const parts = [];
    const fail = (e) => {
      state = 'failed';
      if (part && part.stream) {
        // Writes still queued fail once the stream is gone.
        part.stream.on('error', () => {});
        part.stream.destroy();
      }
      reject(e);
    };
    const startPart = (headerText) => {
      const headers = {};
      for (const line of headerText.split('\r\n')) {
        const i = line.indexOf(':');
        if (i > 0) headers[line.slice(0, i).trim().toLowerCase()] = line.slice(i + 1).trim();
      }
      const disp = dispositionOf(headers['content-disposition']);
      part = { name: disp.name, filename: disp.filename, headers, disposition: headers['content-disposition'] || '',
        size: 0, chunks: [], isFile: headers['content-type'] === 'application/octet-stream' };
      parts.push({ name: part.name, filename: part.filename, headers, disposition: part.disposition });
      if (part.isFile) {
        const sink = sinkFor ? sinkFor(part.name, fields) : null;
        if (sink) {
          part.sunk = true;
          part.path = sink.path;
          part.stream = fs.createWriteStream(sink.path, { flags: 'r+', start: sink.start });
          part.hash = sink.hash;
        } else {
          part.path = path.join(dir, randomText(8));
          part.stream = fs.createWriteStream(part.path);
          part.hash = crypto.createHash('sha1');
        }
      }
    };
    const data = (buf) => {
      if (buf.length === 0) return;
      part.size += buf.length;
      if (part.isFile) {
        part.hash.update(buf);
        part.stream.write(buf);
      } else {
        if (part.size > MAX_TEXT_PART) throw new Error('text part too long');
        part.chunks.push(buf);
      }
    };
    const endPart = () => {
      if (part.isFile) {
        part.stream.end();
        files[part.name] = { path: part.path, size: part.size, sha1: part.sunk ? null : part.hash.digest('hex'),
          hash: part.sunk ? part.hash : null, sunk: !!part.sunk, headers: part.headers,
          disposition: part.disposition, done: new Promise((r) => part.stream.on('close', r)) };
      } else {
        fields[part.name] = Buffer.concat(part.chunks).toString('utf8');
      }
      part = null;
    };
    const pump = () => {
      for (;;) {
        if (state === 'preamble' || state === 'boundary') {
          const i = pending.indexOf(delim);
          if (i < 0) return;
          const after = i + delim.length;
          if (pending.length < after + 2) return;
          if (state === 'boundary' && part) {
            data(pending.slice(0, i));
            endPart();
          }
          const tail = pending.slice(after, after + 2).toString();
          if (tail === '--') {
            state = 'done';
            return;
          }
          pending = pending.slice(after + 2);
          state = 'headers';
        } else if (state === 'headers') {
          const i = pending.indexOf('\r\n\r\n');
          if (i < 0) {
            if (pending.length > 16384) throw new Error('part headers too long');
            return;
          }
          startPart(pending.slice(0, i).toString('utf8'));
          // The body runs up to the next delimiter, which begins with CRLF.
          pending = pending.slice(i + 4);
          state = 'body';
        } else if (state === 'body') {
          const i = pending.indexOf(delim);
          if (i < 0) {
            const keep = delim.length + 2;
            if (pending.length > keep) {
              data(pending.slice(0, pending.length - keep));
              pending = pending.slice(pending.length - keep);
            }
            return;
          }
          state = 'boundary';
        } else {
          return;
        }
      }
    };
    req.on('data', (c) => {
      if (state === 'failed' || state === 'done') return;
      pending = Buffer.concat([pending, c]);
      try {
        pump();
      } catch (e) {
        fail(e);
      }
    });
    req.on('end', async () => {
      if (state === 'failed') return;
      if (state !== 'done') return fail(new Error('truncated multipart body'));
      await Promise.all(Object.values(files).map((f) => f.done));
      resolve({ fields, files, parts });
    });
    req.on('error', (e) => fail(e));
    req.on('close', () => {
      if (state !== 'failed' && state !== 'done') fail(new Error('connection closed'));
    });
  });
}

// Stored objects live as long as the emulator process.
const storeDirs = new Set();
process.on('exit', () => {
  for (const dir of storeDirs) fs.rmSync(dir, { recursive: true, force: true });
});

class ObjectStore {
  constructor(state, control) {
    this.state = state;
    this.dir = fs.mkdtempSync(path.join(os.tmpdir(), 'emulator-objects-'));
    storeDirs.add(this.dir);
    this.reset();
    control.addRoute('POST', '/objectstore/sign', ({ body }) => this.sign(body));
    control.addRoute('POST', '/objectstore/config', ({ body }) => {
      if (typeof body.host === 'string') this.host = body.host;
      if (typeof body.fileAppId === 'string') this.fileAppId = body.fileAppId;
      return { host: this.hostName() };
    });
    control.addRoute('POST', '/objectstore/faults', ({ body }) => {
      this.faults.push({ ...body, times: typeof body.times === 'number' ? body.times : 1 });
      return { faults: this.faults.length };
    });
    control.addRoute('GET', '/objectstore/log', () => ({ entries: this.log }));
    control.addRoute('DELETE', '/objectstore', () => {
      this.reset();
      return { ok: true };
    });
  }

  reset() {
    this.host = null; // null: 127.0.0.1:<port>
    this.fileAppId = '125'; // the file service's application id the cloud server signs paths for
    this.signs = new Map(); // path -> signature
    this.sessions = new Map(); // session -> {path, sha, size, slice, file, received}
    this.objects = new Map(); // path -> {file, size, sha1}
    this.bySha = new Map(); // sha -> path
    this.faults = [];
    this.log = [];
  }

  hostName() {
    return this.host || `127.0.0.1:${this.state.port}`;
  }

  // A signature for one object path, as the cloud server would issue it.
  sign(body) {
    if (typeof body.path !== 'string' || !SERVICE.test(body.path)) throw new Error('path must be an object-store path');
    const s = typeof body.sign === 'string' ? body.sign : `q-sign-${randomText(12)}`;
    this.signs.set(body.path, s);
    return { sign: s };
  }

  matches(req) {
    return req.url.startsWith(`${PREFIX}/`);
  }

  takeFault(step) {
    const i = this.faults.findIndex((f) => f.step === step || f.step === '*');
    if (i < 0) return null;
    const f = this.faults[i];
    f.times -= 1;
    if (f.times <= 0) this.faults.splice(i, 1);
    return f;
  }

  async handle(req, res) {
    const p = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    if (!SERVICE.test(p) || p.split('/').some((s) => s === '..' || s === '.')) return sendText(res, 404, 'not found');
    if (req.method === 'GET') return this.serve(res, p);
    if (req.method !== 'POST') return sendText(res, 405, 'method not allowed');
    const hosts = [];
    for (let i = 0; i < req.rawHeaders.length; i += 2) {
      if (req.rawHeaders[i].toLowerCase() === 'host') hosts.push({ name: req.rawHeaders[i], value: req.rawHeaders[i + 1] });
    }
    const entry = { path: p, hosts, authorization: req.headers.authorization || '', contentType: req.headers['content-type'] || '' };
    this.log.push(entry);
    const stall = this.faults.find((f) => f.action === 'stall' && f.step === 'body');
    if (stall) {
      // Stops reading the body, so the client's progress stops.
      this.takeFault('body');
      entry.fault = 'stall';
      req.pause();
      res.socket.setTimeout(0);
      return undefined;
    }
    const drop = this.faults.find((f) => f.action === 'drop' && f.step === 'body');
    if (drop) {
      // Closes the connection once this much of a body has come.
      let seen = 0;
      req.on('data', (c) => {
        seen += c.length;
        if (seen >= (drop.after || 1048576) && this.faults.includes(drop)) {
          this.takeFault('body');
          entry.fault = 'drop';
          req.socket.destroy();
        }
      });
    }
    const m = /^multipart\/form-data;\s*boundary=(?:"([^"]+)"|([^;\s]+))/i.exec(entry.contentType);
    if (!m) return this.reply(res, entry, 400, { code: 1, message: 'not a multipart form' });
    let form;
    try {
      form = await parseMultipartStream(req, m[1] || m[2], this.dir, (name, fields) => this.sinkFor(p, name, fields));
    } catch (e) {
      return this.reply(res, entry, 400, { code: 1, message: e.message });
    }
    entry.fields = form.fields;
    entry.parts = form.parts;
    const fileParts = Object.entries(form.files).map(([name, f]) => ({ name, size: f.size, sha1: f.sha1 }));
    entry.files = fileParts;
    const step = this.stepOf(form.fields);
    entry.step = step;
    const cleanup = () => Object.values(form.files).forEach((f) => f && !f.sunk && fs.rm(f.path, { force: true }, () => {}));
    const fault = this.takeFault(step);
    if (fault && (await this.applyFault(fault, req, res, entry))) return cleanup();
    if (hosts.length !== 1 || hosts[0].value !== this.hostName()) {
      cleanup();
      return this.reply(res, entry, 400, { code: 4001, message: 'exactly one host header naming the file service' });
    }
    const expected = this.signs.get(p);
    if (!expected || entry.authorization !== expected) {
      cleanup();
      return this.reply(res, entry, 403, { code: 4003, message: 'signature does not match' });
    }
    try {
      const data = await this.run(step, p, form, fault);
      cleanup();
      return this.reply(res, entry, 200, { code: 0, data });
    } catch (e) {
      cleanup();
      return this.reply(res, entry, 200, { code: e.code || 1, message: e.message, data: {} });
    }
  }

  // A follow step's slice at the session's next offset streams straight into
  // the object, fed to a copy of the running digest (kept once accepted).
  sinkFor(p, name, fields) {
    if (name !== 'filecontent' || fields.op !== 'upload_slice') return null;
    const s = this.sessions.get(fields.session);
    if (!s || s.path !== p || Number(fields.offset) !== s.received) return null;
    return { path: s.file, start: s.received, hash: s.hash.copy() };
  }

  stepOf(fields) {
    if (fields.op === 'upload') return 'single';
    if (fields.op === 'upload_slice') return fields.session === undefined ? 'first' : 'follow';
    return 'unknown';
  }

  reply(res, entry, status, body) {
    entry.status = status;
    entry.reply = body;
    if (body.data && body.data.offsetText) {
      // A fractional JSON number, which JSON.stringify never writes.
      const { offsetText, ...data } = body.data;
      const text = JSON.stringify({ ...body, data }).replace(/"offset":(\d+)/, '"offset":$1.0');
      res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': Buffer.byteLength(text) });
      res.end(text);
      return;
    }
    sendJson(res, status, body);
  }

  addresses(p) {
    const base = `http://127.0.0.1:${this.state.port}`;
    return { source_url: base + p, access_url: base + p, resource_path: p, url: base + p };
  }

  store(p, file, size, sha1) {
    const target = path.join(this.dir, `obj-${randomText(8)}`);
    fs.renameSync(file, target);
    const old = this.objects.get(p);
    if (old) fs.rm(old.file, { force: true }, () => {});
    this.objects.set(p, { file: target, size, sha1 });
    this.bySha.set(sha1, p);
  }

  async run(step, p, form, fault) {
    const f = form.fields;
    const error = (code, message) => Object.assign(new Error(message), { code });
    if (step === 'single') {
      const part = form.files.fileContent;
      if (!part) throw error(2, 'no fileContent part');
      if (f.sha !== part.sha1) throw error(3, 'sha does not match the content');
      this.store(p, part.path, part.size, part.sha1);
      form.files.fileContent = undefined;
      return this.addresses(p);
    }
    if (step === 'first') {
      const size = Number(f.filesize);
      const slice = Number(f.slice_size);
      if (!/^[0-9a-f]{40}$/.test(f.sha || '') || !Number.isInteger(size) || size < 0 || !Number.isInteger(slice) || slice <= 0) {
        throw error(2, 'bad first step');
      }
      const held = this.bySha.get(f.sha);
      if (held) {
        const obj = this.objects.get(held);
        this.objects.set(p, { ...obj });
        return this.addresses(p);
      }
      const granted = fault && fault.action === 'smallerSlice' ? fault.sliceSize || 1048576 : slice;
      const session = randomText(10);
      const file = path.join(this.dir, `session-${session}`);
      fs.writeFileSync(file, Buffer.alloc(0));
      this.sessions.set(session, { path: p, sha: f.sha, size, slice: granted, file, received: 0, hash: crypto.createHash('sha1') });
      return { session, offset: 0, slice_size: granted };
    }
    if (step === 'follow') {
      const s = this.sessions.get(f.session);
      if (!s || s.path !== p) throw error(5, 'no such session');
      const offset = Number(f.offset);
      const part = form.files.filecontent;
      if (!part) throw error(2, 'no filecontent part');
      if (offset !== s.received) throw error(6, `offset ${offset} where ${s.received} was expected`);
      if (part.size === 0 || offset + part.size > s.size) throw error(7, 'slice outside the file');
      if (part.sunk) {
        s.hash = part.hash;
      } else {
        fs.appendFileSync(s.file, fs.readFileSync(part.path));
        s.hash.update(fs.readFileSync(part.path));
      }
      s.received += part.size;
      if (s.received < s.size) {
        if (fault && fault.action === 'fractionalOffset') return { session: f.session, offset: offset + 0.0, slice_size: s.slice, offsetText: true };
        if (fault && fault.action === 'offsetPastEnd') return { session: f.session, offset: s.size, slice_size: s.slice };
        return { session: f.session, offset, slice_size: s.slice };
      }
      // A longer slice refused earlier may have written past the end.
      fs.truncateSync(s.file, s.size);
      const sha1 = s.hash.digest('hex');
      this.sessions.delete(f.session);
      if (sha1 !== s.sha) throw error(3, 'sha does not match the content');
      this.store(p, s.file, s.size, sha1);
      return this.addresses(p);
    }
    throw error(2, 'unknown op');
  }

  // A follow step taken at whatever offset it names and answered with a grant one byte
  // further on; nothing is stored.
  creep(res, entry) {
    const f = entry.fields || {};
    const s = this.sessions.get(f.session);
    if (!s) return false;
    this.reply(res, entry, 200, { code: 0, data: { session: f.session, offset: Number(f.offset) + 1 - s.slice, slice_size: s.slice } });
    return true;
  }

  // True when the fault answered (or withheld) the reply itself.
  async applyFault(fault, req, res, entry) {
    entry.fault = fault.action;
    switch (fault.action) {
      case 'code':
        this.reply(res, entry, 200, { code: fault.code === undefined ? 1 : fault.code, message: 'refused', data: {} });
        return true;
      case 'notJson':
        entry.status = 200;
        sendText(res, 200, '<html>busy</html>', 'text/html');
        return true;
      case 'noData':
        this.reply(res, entry, 200, { code: fault.code === undefined ? 0 : fault.code });
        return true;
      case 'close':
        res.socket.destroy();
        return true;
      case 'stall':
        res.socket.setTimeout(0);
        return true;
      case 'creepOffset':
        return this.creep(res, entry);
      default:
        return false; // shapes the normal answer
    }
  }

  // The object store path of a file-service object, and the local file of a stored object.
  filePath(rest) {
    return `${PREFIX}/files/v1/${this.fileAppId}/${rest}`;
  }

  localFile(p) {
    const obj = this.objects.get(p);
    return obj ? obj.file : null;
  }

  serve(res, p) {
    const obj = this.objects.get(p);
    if (!obj) return sendText(res, 404, 'not found');
    res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': obj.size });
    fs.createReadStream(obj.file).pipe(res);
  }

  close() {
    fs.rmSync(this.dir, { recursive: true, force: true });
  }
}

module.exports = { ObjectStore, parseMultipartStream };
