'use strict';
// Signed downloads of cloud files:
//   StorageService/prepareDownloadFileList  {Sign, Rows: [file row + FilePath + Result]}
//   GET /clouddl/<fileId>?sign=<Sign>       the file's bytes with Range support; a missing,
//                                           wrong or other file's sign answers 403; a fault
//                                           {service: "clouddl", method: <fileId>, action:
//                                           "stall", after: bytes} holds the answer there
// A file the user may not read answers Result 1; an unknown file 1009.
const crypto = require('crypto');
const { Codes, ServiceError } = require('./envelope');
const cloud = require('./cloud');
const { sendText } = require('./http');

const SECRET = crypto.randomBytes(32);

function signFor(fileId) {
  return crypto.createHmac('sha256', SECRET).update(String(fileId)).digest('hex');
}

function sameSign(given, fileId) {
  const want = Buffer.from(signFor(fileId));
  const got = Buffer.from(String(given || ''));
  return got.length === want.length && crypto.timingSafeEqual(got, want);
}

class CloudDownloads {
  constructor(state, downloads, objectStore) {
    this.state = state;
    this.downloads = downloads;
    this.objectStore = objectStore;
  }

  matches(req) {
    return req.url.startsWith('/clouddl/');
  }

  // The StorageService method; registered by the emulator at start.
  prepare(ctx) {
    const list = ctx.body.entities && Array.isArray(ctx.body.entities.Rows) ? ctx.body.entities.Rows : null;
    if (!list || list.length === 0) throw new ServiceError(Codes.PARAM_INVALID, 'entities must hold "Rows"');
    const out = [];
    for (const r of list) {
      const file = cloud.files(ctx.state).find((f) => r && f.Id === r.Id);
      if (!file) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such file');
      const folder = cloud.folderById(ctx.state, file.FolderId);
      const row = cloud.publicFile(ctx.state, file);
      row.FilePath = `http://127.0.0.1:${this.state.port}/clouddl/${encodeURIComponent(file.Id)}`;
      row.Result = folder && cloud.canRead(ctx.state, ctx.user.Id, folder) ? 0 : 1;
      out.push(row);
    }
    return { Sign: signFor(list[0].Id), Rows: out };
  }

  handle(req, res) {
    this.state.logRequest(req, '');
    if (req.method !== 'GET' && req.method !== 'HEAD') return sendText(res, 405, 'method not allowed');
    const url = new URL(req.url, 'http://127.0.0.1');
    const m = /^\/clouddl\/([^/]+)$/.exec(url.pathname);
    let id = null;
    try {
      id = m ? decodeURIComponent(m[1]) : null;
    } catch (e) {
      id = null;
    }
    const file = id === null ? null : cloud.files(this.state).find((f) => f.Id === id);
    // Uploaded bytes live in the object store.
    const stored = file && file.ObjectPath && this.objectStore ? this.objectStore.localFile(file.ObjectPath) : null;
    if (!file || (!stored && typeof file.Content !== 'string')) return sendText(res, 404, 'not found');
    if (!sameSign(url.searchParams.get('sign'), id)) return sendText(res, 403, 'bad sign');
    // A fault {service: "clouddl", method: <file id>, action: "stall", after: bytes} holds
    // that file's answers after so many bytes.
    const fault = this.state.takeFault('clouddl', id);
    const stallAfter = fault && fault.action === 'stall' ? Number(fault.after) || 1 : null;
    if (stored) return this.downloads.serveLocal(req, res, stored, stallAfter);
    return this.downloads.serveFile(req, res, file.Content, stallAfter);
  }
}

module.exports = { CloudDownloads, signFor };
