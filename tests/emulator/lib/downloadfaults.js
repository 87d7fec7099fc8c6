'use strict';
// Download routes that misbehave on purpose, beside lib/downloads.js:
//   GET /norange/<path>         the whole file with 200, whatever Range asks
//   GET /drop/<bytes>/<path>    honours Range; the answer from byte 0 drops the connection
//                               after <bytes> bytes, answers of other ranges stall there
//   GET /nolocation             a 302 without a Location header
const fs = require('fs');
const { sendText } = require('./http');
const { resolveUnder, parseRange } = require('./downloads');

class DownloadFaults {
  constructor(state) {
    this.state = state;
  }

  matches(req) {
    return /^\/(norange|drop)\//.test(req.url) || req.url.split('?')[0] === '/nolocation';
  }

  handle(req, res) {
    this.state.logRequest(req, '');
    const p = new URL(req.url, 'http://127.0.0.1').pathname;
    if (p === '/nolocation') {
      res.writeHead(302, { 'Content-Length': 0 });
      res.end();
      return;
    }
    let m;
    if ((m = /^\/norange\/(.+)$/.exec(p))) return this.serve(req, res, m[1], false, null);
    if ((m = /^\/drop\/(\d+)\/(.+)$/.exec(p))) return this.serve(req, res, m[2], true, Number(m[1]));
    sendText(res, 404, 'not found');
  }

  serve(req, res, urlPath, ranges, dropAfter) {
    const file = resolveUnder(this.state.filesRoot, urlPath);
    let st = null;
    try {
      st = file ? fs.statSync(file) : null;
    } catch (e) {
      st = null;
    }
    if (!st || !st.isFile()) return sendText(res, 404, 'not found');
    const range = ranges ? parseRange(req.headers.range, st.size) : null;
    if (range === 'unsatisfiable') return sendText(res, 416, 'unsatisfiable');
    const start = range ? range.start : 0;
    const end = range ? range.end : st.size - 1;
    const headers = { 'Content-Type': 'application/octet-stream', 'Content-Length': Math.max(0, end - start + 1) };
    if (range) headers['Content-Range'] = `bytes ${start}-${end}/${st.size}`;
    res.writeHead(range ? 206 : 200, headers);
    if (st.size === 0 || end < start) return res.end();
    if (dropAfter === null) {
      fs.createReadStream(file, { start, end }).pipe(res);
      return;
    }
    const stop = Math.min(end, start + dropAfter - 1);
    const stream = fs.createReadStream(file, { start, end: stop });
    stream.on('data', (c) => res.write(c));
    if (start !== 0) {
      res.socket.setTimeout(0);
      return;
    }
    stream.on('end', () => setTimeout(() => res.socket && res.socket.destroy(), 20));
  }
}

module.exports = { DownloadFaults };
