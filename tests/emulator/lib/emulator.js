'use strict';
// Builds and starts the whole emulator on one HTTP server.
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { State } = require('./state');
const { RestRouter } = require('./rest');
const { Downloads } = require('./downloads');
const { DownloadFaults } = require('./downloadfaults');
const { VersionedFiles } = require('./versionedfiles');
const { ObjectStore } = require('./objectstore');
const { CloudDownloads } = require('./clouddownloads');
const { CloudUploads } = require('./clouduploads');
const { Uploads } = require('./uploads');
const { Control } = require('./control');
const { Push } = require('./push');
const { sendText } = require('./http');
const webPages = require('./webpages');

const GATEWAY = path.join(__dirname, '..', 'gateway', 'index.js');

// options: { port (0 = free port), data (fixture file), services }
async function start(options = {}) {
  const state = new State();
  if (options.data) state.loadFixture(options.data);
  const rest = new RestRouter(state, options.services);
  const downloads = new Downloads(state);
  const control = new Control(state);
  const uploads = new Uploads(state, rest);
  control.addRoute('GET', '/uploads', () => ({ entries: uploads.entries }));
  control.addRoute('DELETE', '/uploads', () => {
    uploads.entries = [];
    return { ok: true };
  });
  // Body: {folderId, count}: that many files more in a cloud folder, named,
  // sized and dated as real ones, for listings as large as the service sends.
  control.addRoute('POST', '/cloud/manyFiles', ({ body }) => {
    const folder = (state.data.cloudFolders || []).find((f) => f.Id === body.folderId);
    if (!folder) throw new Error('no such folder');
    const count = Number(body.count);
    if (!Number.isInteger(count) || count < 0 || count > 1000000) throw new Error('count out of range');
    if (!state.data.cloudFiles) state.data.cloudFiles = [];
    const files = state.data.cloudFiles;
    const date = `@Date@${Date.now()}`;
    for (let i = 0; i < count; i += 1) {
      files.push({
        Id: `bulk-${folder.Id}-${i}`, StorageId: folder.StorageId, FolderId: folder.Id,
        FileName: `施工图-${i}-结构平面布置.dwg`, FileExt: 'dwg', VersionNo: 1, FileSize: 1048576 + i,
        FileHash: crypto.createHash('sha1').update(String(i)).digest('hex'),
        CreatePersonId: folder.CreatePersonId, CreateDate: date,
        LastModifyDate: date, LastModifyPersonId: folder.CreatePersonId,
      });
    }
    return { files: files.length };
  });
  const objectStore = new ObjectStore(state, control);
  const cloudDownloads = new CloudDownloads(state, downloads, objectStore);
  if (rest.services.StorageService) rest.services.StorageService.serve('prepareDownloadFileList', (ctx) => cloudDownloads.prepare(ctx));
  const cloudUploads = new CloudUploads(state, objectStore);
  if (rest.services.StorageService) cloudUploads.register(rest.services.StorageService);
  downloads.storedObject = (p) => uploads.localFile(p) || objectStore.localFile(objectStore.filePath(`tolvane/${p}`));
  const handlers = [control, uploads, rest, downloads, new DownloadFaults(state), new VersionedFiles(state, control), objectStore, cloudDownloads];

  const server = http.createServer((req, res) => {
    const h = handlers.find((x) => x.matches(req));
    const done = h ? h.handle(req, res) : webPage(req, res, state);
    Promise.resolve(done).catch((e) => {
      console.error(req.method, req.url, e);
      if (!res.headersSent) sendText(res, 500, 'internal error');
      else res.destroy();
    });
  });
  // Tests may keep connections silent on purpose.
  server.requestTimeout = 0;
  server.headersTimeout = 60000;
  // Idle kept-alive connections stay open: a close at the 5 s default can cross the
  // client's next request on a loaded machine, which then fails.
  server.keepAliveTimeout = 0;

  const push = new Push(server, state);
  control.push = push;
  state.push = push;

  let gateway = null;
  if (fs.existsSync(GATEWAY)) gateway = require(GATEWAY).attach({ server, state, control }) || null;

  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port || 0, '127.0.0.1', resolve);
  });
  state.port = server.address().port;

  const sockets = new Set();
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });

  async function stop() {
    if (gateway && typeof gateway.close === 'function') await gateway.close();
    await push.close().catch(() => {});
    for (const s of sockets) s.destroy();
    await new Promise((resolve) => server.close(() => resolve()));
    objectStore.close();
  }

  return { server, state, control, push, port: state.port, url: `http://127.0.0.1:${state.port}`, stop };
}

// Stand-in web pages of the service (lib/webpages.js).
function webPage(req, res, state) {
  const url = new URL(req.url, 'http://127.0.0.1');
  if (req.method === 'GET' && url.pathname.startsWith('/web/')) {
    state.logRequest(req, '');
    sendText(res, 200, webPages.webPage(req, url, state), 'text/html; charset=utf-8');
    return;
  }
  sendText(res, 404, 'not found');
}

module.exports = { start };
