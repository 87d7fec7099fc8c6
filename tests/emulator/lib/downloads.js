'use strict';
// File downloads from the folder the data set names ("files"):
//   GET /files/<path>                              the file, with Range support
//   GET /redirect/<status>/<rel|abs>/<n>/<target>  n redirects, then <target>
//   GET /redirect/loop/<target>                    a redirect loop
//   GET /redirect/away/<n>?location=URL            n redirects, then one to URL (any scheme)
//   GET /stall/<bytes>/<path>                      sends <bytes> bytes, then stalls
const fs = require('fs');
const path = require('path');
const { sendText } = require('./http');

const REDIRECT_STATUS = new Set([301, 302, 307]);

// The file under root named by a URL path, or null for anything that leaves it.
function resolveUnder(root, urlPath) {
  if (!root) return null;
  let rel;
  try {
    rel = decodeURIComponent(urlPath);
  } catch (e) {
    return null;
  }
  if (rel === '' || rel.includes('\0') || rel.includes('\\')) return null;
  const segments = rel.split('/');
  if (segments.some((s) => s === '' || s === '.' || s === '..')) return null;
  const full = path.resolve(root, ...segments);
  return full.startsWith(path.resolve(root) + path.sep) ? full : null;
}

// Parses one "bytes=" range against a size: {start, end}, 'unsatisfiable' or null (ignored).
function parseRange(header, size) {
  if (!header) return null;
  const m = /^\s*bytes\s*=\s*(\d*)\s*-\s*(\d*)\s*$/.exec(header);
  if (!m || (m[1] === '' && m[2] === '')) return null; // multiple or malformed ranges: whole file
  let start;
  let end;
  if (m[1] === '') {
    const suffix = Number(m[2]);
    if (suffix === 0) return 'unsatisfiable';
    start = Math.max(0, size - suffix);
    end = size - 1;
  } else {
    start = Number(m[1]);
    end = m[2] === '' ? size - 1 : Math.min(Number(m[2]), size - 1);
    if (m[2] !== '' && Number(m[2]) < start) return null;
  }
  if (start >= size) return 'unsatisfiable';
  return { start, end };
}

function decodeURIComponentSafe(text) {
  try {
    return decodeURIComponent(text);
  } catch (e) {
    return text;
  }
}

class Downloads {
  constructor(state) {
    this.state = state;
  }

  matches(req) {
    return /^\/(files|redirect|stall)\//.test(req.url);
  }

  handle(req, res) {
    if (req.method === 'GET' || req.method === 'HEAD') {
      this.state.logRequest(req, '');
      this.route(req, res);
      return;
    }
    // A body is logged, so that tests see what a client repeats after a redirect.
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      this.state.logRequest(req, Buffer.concat(chunks).toString('utf8'));
      this.route(req, res);
    });
  }

  route(req, res) {
    // Redirects answer every method, so that clients can be checked for what they repeat.
    if (req.method !== 'GET' && req.method !== 'HEAD' && !req.url.startsWith('/redirect/')) {
      sendText(res, 405, 'method not allowed');
      return;
    }
    const url = new URL(req.url, 'http://127.0.0.1');
    const p = url.pathname;
    let m;
    if ((m = /^\/files\/(.+)$/.exec(p))) {
      // A fault {service: "files", method: "<path under files/>"} fails that download.
      const fault = this.state.takeFault('files', decodeURIComponentSafe(m[1]));
      if (fault && fault.action === 'close') return req.socket.destroy();
      if (fault && fault.action === 'http500') return sendText(res, 500, 'server error');
      return this.serveFile(req, res, m[1], null);
    }
    if ((m = /^\/stall\/(\d+)\/(.+)$/.exec(p))) return this.serveFile(req, res, m[2], Number(m[1]));
    if ((m = /^\/redirect\/loop\/(.+)$/.exec(p))) return this.redirect(res, 302, p);
    if ((m = /^\/redirect\/away\/(\d+)$/.exec(p))) {
      const left = Number(m[1]);
      const away = url.searchParams.get('location') || '';
      return this.redirect(res, 302, left > 0 ? `/redirect/away/${left - 1}${url.search}` : away);
    }
    if ((m = /^\/redirect\/(\d{3})\/(rel|abs)\/(\d+)\/(.+)$/.exec(p))) {
      const status = Number(m[1]);
      if (!REDIRECT_STATUS.has(status)) return sendText(res, 400, 'unsupported redirect status');
      const left = Number(m[3]);
      const target = left > 0 ? `/redirect/${status}/${m[2]}/${left - 1}/${m[4]}` : `/${m[4]}`;
      const location = m[2] === 'abs' ? `http://127.0.0.1:${this.state.port}${target}` : target;
      return this.redirect(res, status, location + url.search);
    }
    sendText(res, 404, 'not found');
  }

  redirect(res, status, location) {
    res.writeHead(status, { Location: location, 'Content-Length': 0 });
    res.end();
  }

  serveFile(req, res, urlPath, stallAfter) {
    let file = resolveUnder(this.state.filesRoot, urlPath);
    // A preview uploaded to the object store is served at its cloud address.
    if (this.storedObject && !(file && fs.existsSync(file))) file = this.storedObject(decodeURIComponentSafe(urlPath)) || file;
    return this.serveLocal(req, res, file, stallAfter);
  }

  // Serves a file by its local path (null: 404).
  serveLocal(req, res, file, stallAfter) {
    let st = null;
    try {
      st = file ? fs.statSync(file) : null;
    } catch (e) {
      st = null;
    }
    if (!st || !st.isFile()) return sendText(res, 404, 'not found');
    const size = st.size;
    const range = parseRange(req.headers.range, size);
    if (range === 'unsatisfiable') {
      res.writeHead(416, { 'Content-Range': `bytes */${size}`, 'Content-Length': 0 });
      res.end();
      return;
    }
    const start = range ? range.start : 0;
    const end = range ? range.end : size - 1;
    const headers = {
      'Content-Type': 'application/octet-stream',
      'Accept-Ranges': 'bytes',
      'Content-Length': Math.max(0, end - start + 1),
      'Last-Modified': st.mtime.toUTCString(),
    };
    if (range) headers['Content-Range'] = `bytes ${start}-${end}/${size}`;
    res.writeHead(range ? 206 : 200, headers);
    if (req.method === 'HEAD' || size === 0) {
      res.end();
      return;
    }
    if (stallAfter === null) {
      fs.createReadStream(file, { start, end }).pipe(res);
      return;
    }
    // Stall: send the first bytes, then keep the connection open without more data.
    res.socket.setTimeout(0);
    const stop = Math.min(end, start + stallAfter - 1);
    if (stop >= start) fs.createReadStream(file, { start, end: stop }).on('data', (c) => res.write(c));
  }
}

module.exports = { Downloads, resolveUnder, parseRange };
