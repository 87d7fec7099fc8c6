'use strict';
// Multipart uploads: POST /tolvane/services/FileService/uploadFaceImage and
// /tolvane/services/PJProjectFileService/uploadFile. Each upload is recorded
// with its parts (name, file name, type, bytes) for the tests to read. What
// they store is served back by GET /images/uploads/<user id>/<n>/<file name>,
// the picture address of the service-URL list; "<name>_ka.<suffix>" (the
// client's thumbnail address) gives the same picture. Any other picture address
// is the data set's file under "images/" (application icons). Project files are
// also kept for GET /files/<their FilePath>; "<name>_la.<suffix>" (the record
// views' thumbnail address) gives the same file.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Codes, envelope } = require('./envelope');
const { sendJson, sleep } = require('./http');
const { randomText } = require('./state');
const { resolveUnder } = require('./downloads');

const PREFIX = '/tolvane/services/';
const ENDPOINTS = new Set(['FileService/uploadFaceImage', 'PJProjectFileService/uploadFile']);
const PICTURES = '/images/';
const MAX_UPLOAD = 32 * 1024 * 1024;

function readRaw(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on('data', (c) => {
      size += c.length;
      if (size > MAX_UPLOAD) {
        reject(new Error('upload too large'));
        req.destroy();
        return;
      }
      chunks.push(c);
    });
    req.on('end', () => resolve(Buffer.concat(chunks)));
    req.on('error', reject);
  });
}

function boundaryOf(contentType) {
  const m = /^multipart\/form-data\s*;.*boundary=(?:"([^"]+)"|([^;\s]+))/i.exec(contentType || '');
  return m ? m[1] || m[2] : null;
}

// One header value's parameters: 'form-data; name="a"; filename="b"' -> {name, filename}.
function dispositionOf(value) {
  const out = {};
  const re = /;\s*([A-Za-z*]+)="((?:[^"\\]|\\.)*)"/g;
  let m;
  while ((m = re.exec(value || '')) !== null) out[m[1].toLowerCase()] = m[2];
  return out;
}

// The parts of a multipart body, or null when it is not one.
function parseMultipart(buf, boundary) {
  const delim = Buffer.from(`--${boundary}`);
  const parts = [];
  let pos = buf.indexOf(delim);
  if (pos < 0) return null;
  for (;;) {
    pos += delim.length;
    if (buf.slice(pos, pos + 2).toString() === '--') return parts;
    if (buf.slice(pos, pos + 2).toString() !== '\r\n') return null;
    pos += 2;
    const headEnd = buf.indexOf('\r\n\r\n', pos);
    if (headEnd < 0) return null;
    const headers = {};
    for (const line of buf.slice(pos, headEnd).toString('utf8').split('\r\n')) {
      const i = line.indexOf(':');
      if (i > 0) headers[line.slice(0, i).trim().toLowerCase()] = line.slice(i + 1).trim();
    }
    const next = buf.indexOf(Buffer.concat([Buffer.from('\r\n'), delim]), headEnd + 4);
    if (next < 0) return null;
    const bytes = buf.slice(headEnd + 4, next);
    const d = dispositionOf(headers['content-disposition']);
    parts.push({ headers, name: d.name, filename: d.filename, contentType: headers['content-type'] || '', bytes });
    pos = next + 2;
  }
}

class Uploads {
  constructor(state, rest) {
    this.state = state;
    this.rest = rest;
    this.entries = [];
    // Uploaded pictures by their path under /images/.
    this.pictures = new Map();
    this.serial = 0;
    // Project files kept for /files/: "project/uploads/<id>/<name>" -> local path.
    this.projectFiles = new Map();
    this.dir = null;
  }

  // The local copy of an uploaded project file by its path under /files/, or null.
  localFile(urlPath) {
    return this.projectFiles.get(urlPath) || this.projectFiles.get(urlPath.replace(/_la(\.[^./]*)?$/, '$1')) || null;
  }

  // Keeps the bytes and answers the project-file row the record's file fills from.
  keepProjectFile(fileParams, file) {
    if (!this.dir) this.dir = fs.mkdtempSync(path.join(os.tmpdir(), 'emulator-project-files-'));
    const id = randomText(8);
    fs.mkdirSync(path.join(this.dir, id));
    const local = path.join(this.dir, id, file.filename);
    fs.writeFileSync(local, file.bytes);
    const filePath = `project/uploads/${id}/${file.filename}`;
    this.projectFiles.set(filePath, local);
    const ext = path.extname(file.filename).replace(/^\./, '').toLowerCase();
    return {
      Id: `pf-${id}`, FileId: typeof fileParams.FileIds === 'string' ? fileParams.FileIds : '',
      FilePath: filePath, FileName: file.filename, FileExt: ext, FileSize: file.bytes.length,
      FileType: ['png', 'jpg', 'jpeg', 'gif', 'bmp'].includes(ext) ? 1 : 2,
    };
  }

  matches(req) {
    if (req.method === 'GET' && req.url.startsWith(PICTURES)) return true;
    if (req.method !== 'POST' || !req.url.startsWith(PREFIX)) return false;
    return ENDPOINTS.has(new URL(req.url, 'http://127.0.0.1').pathname.slice(PREFIX.length));
  }

  // What an upload stored, at the picture address of the service-URL list.
  servePicture(req, res) {
    this.state.logRequest(req, '');
    let key = null;
    try {
      key = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname.slice(PICTURES.length));
    } catch (e) {
      key = null;
    }
    let picture = key === null ? undefined : this.pictures.get(key);
    if (!picture && key !== null) picture = this.pictures.get(key.replace(/_ka(\.[^./]*)?$/, '$1'));
    if (!picture && key !== null) picture = this.dataSetPicture(key);
    if (!picture) {
      res.writeHead(404, { 'Content-Length': 0 });
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': picture.contentType, 'Content-Length': picture.bytes.length });
    res.end(picture.bytes);
  }

  // A picture of the data set's "images" folder, or undefined.
  dataSetPicture(key) {
    const root = this.state.filesRoot ? path.join(this.state.filesRoot, 'images') : null;
    const file = resolveUnder(root, key.split('/').map(encodeURIComponent).join('/'));
    if (!file || path.extname(file).toLowerCase() !== '.png' || !fs.existsSync(file) || !fs.statSync(file).isFile()) return undefined;
    return { bytes: fs.readFileSync(file), contentType: 'image/png' };
  }

  async handle(req, res) {
    if (req.method === 'GET') return this.servePicture(req, res);
    const raw = await readRaw(req);
    this.state.logRequest(req, raw.toString('utf8'));
    const [service, method] = new URL(req.url, 'http://127.0.0.1').pathname.slice(PREFIX.length).split('/');
    const fault = this.state.takeFault(service, method);
    if (fault && fault.delayMs) await sleep(fault.delayMs);
    if (fault && (await this.rest.applyFault(fault, res))) return;
    sendJson(res, 200, this.accept(service, method, req.headers['content-type'], raw));
  }

  accept(service, method, contentType, raw) {
    const boundary = boundaryOf(contentType);
    const parts = boundary ? parseMultipart(raw, boundary) : null;
    const entry = {
      service, method, contentType: contentType || '',
      parts: (parts || []).map((p) => ({
        name: p.name, filename: p.filename === undefined ? null : p.filename, contentType: p.contentType,
        disposition: p.headers['content-disposition'] || '', size: p.bytes.length, bytes: p.bytes.toString('base64'),
      })),
    };
    this.entries.push(entry);
    if (!parts) return envelope(Codes.PARAM_INVALID, null, 'not a multipart/form-data body');
    const params = parts.find((p) => p.name === 'fileParams');
    const file = parts.find((p) => p.name === 'uploadedFile');
    let fileParams = null;
    try {
      fileParams = params ? JSON.parse(params.bytes.toString('utf8')) : null;
    } catch (e) {
      fileParams = null;
    }
    const user = fileParams && this.state.sessionUser(fileParams.Token);
    if (!user || fileParams.UserId !== user.Id) return envelope(Codes.TOKEN_NOT_EXIST, null, 'token does not exist');
    if (!file || !file.filename || /[\\/]/.test(file.filename)) {
      return envelope(Codes.PARAM_INVALID, null, 'no file part with a plain file name');
    }
    // Each upload its own address, so that a new face is never an old cached one.
    const key = `uploads/${user.Id}/${++this.serial}/${file.filename}`;
    this.pictures.set(key, { bytes: file.bytes, contentType: file.contentType || 'application/octet-stream' });
    const url = `http://127.0.0.1:${this.state.port}${PICTURES}${key.split('/').map(encodeURIComponent).join('/')}`;
    if (method === 'uploadFaceImage') user.FaceImage = url;
    else return envelope(Codes.SUCCESS, { Rows: [this.keepProjectFile(fileParams, file)] }, '');
    return envelope(Codes.SUCCESS, { Rows: [{ FileName: file.filename, Size: file.bytes.length, Url: url }] }, '');
  }
}

module.exports = { Uploads, parseMultipart, boundaryOf };
