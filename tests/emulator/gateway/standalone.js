#!/usr/bin/env node
'use strict';
// Runs the gateway for tests: inside the whole emulator when it is there,
// else on a bare HTTP server with just the state and control routes it needs.
//   node standalone.js --port-file FILE [--data FIXTURE.json]
const fs = require('fs');
const http = require('http');
const path = require('path');

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) args[argv[i].replace(/^--/, '')] = argv[i + 1];
  if (!args['port-file']) throw new Error('--port-file is needed');
  return args;
}

async function bare(args) {
  const state = {
    port: 0,
    data: args.data ? JSON.parse(fs.readFileSync(args.data, 'utf8')) : {},
    imSignatures: new Map(),
  };
  const routes = new Map();
  const control = { addRoute: (method, p, h) => routes.set(`${method.toUpperCase()} ${p}`, h) };
  let stop = null;
  control.addRoute('POST', '/shutdown', () => {
    setImmediate(() => stop());
  });
  control.addRoute('GET', '/health', () => ({ ok: true, port: state.port }));
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const route = url.pathname.startsWith('/__control/') &&
      routes.get(`${req.method} ${url.pathname.slice('/__control'.length)}`);
    if (!route) {
      res.writeHead(404);
      res.end();
      return;
    }
    let raw = '';
    req.on('data', (c) => { raw += c; });
    req.on('end', async () => {
      try {
        const value = await route({ body: raw.trim() ? JSON.parse(raw) : {}, query: url.searchParams, state, req });
        res.writeHead(200, { 'Content-Type': 'application/json' });
        res.end(JSON.stringify(value === undefined ? { ok: true } : value));
      } catch (e) {
        res.writeHead(400, { 'Content-Type': 'application/json' });
        res.end(JSON.stringify({ error: e.message }));
      }
    });
  });
  const gateway = require('./index').attach({ server, state, control });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  state.port = server.address().port;
  stop = async () => {
    await gateway.close();
    server.close();
    process.exit(0);
  };
  return { port: state.port, stop };
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const full = path.join(__dirname, '..', 'lib', 'emulator.js');
  let running;
  if (fs.existsSync(full)) {
    const emu = await require(full).start({ data: args.data });
    running = { port: emu.port, stop: async () => { await emu.stop(); process.exit(0); } };
    emu.control.onShutdown = running.stop;
  } else {
    running = await bare(args);
  }
  const portFile = path.resolve(args['port-file']);
  fs.writeFileSync(`${portFile}.tmp`, `${running.port}\n`);
  fs.renameSync(`${portFile}.tmp`, portFile);
  process.on('SIGTERM', running.stop);
  process.on('SIGINT', running.stop);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
