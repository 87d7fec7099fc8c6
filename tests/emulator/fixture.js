#!/usr/bin/env node
'use strict';
// The shared emulator of the CTest fixture.
//   fixture.js start --port-file FILE [--data FIXTURE] [--log FILE]
//     reuses a running instance named by FILE, or starts one in the background
//   fixture.js stop --port-file FILE
//     asks that instance to shut down
const fs = require('fs');
const path = require('path');
const http = require('http');
const { spawn } = require('child_process');

function args() {
  const [cmd, ...rest] = process.argv.slice(2);
  const a = { cmd };
  for (let i = 0; i < rest.length; i += 2) a[rest[i].replace(/^--/, '')] = rest[i + 1];
  if (!a['port-file'] || !['start', 'stop'].includes(cmd)) {
    console.error('usage: fixture.js start|stop --port-file FILE [--data FIXTURE] [--log FILE]');
    process.exit(2);
  }
  return a;
}

function readPort(file) {
  try {
    const p = Number(fs.readFileSync(file, 'utf8').trim());
    return p > 0 ? p : 0;
  } catch (e) {
    return 0;
  }
}

function control(port, method, route) {
  return new Promise((resolve) => {
    const req = http.request({ host: '127.0.0.1', port, method, path: `/__control${route}`, timeout: 2000 }, (res) => {
      let body = '';
      res.on('data', (c) => (body += c));
      res.on('end', () => resolve(res.statusCode === 200 ? body : null));
    });
    req.on('error', () => resolve(null));
    req.on('timeout', () => req.destroy());
    req.end();
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function start(a) {
  const old = readPort(a['port-file']);
  if (old && (await control(old, 'GET', '/health'))) {
    console.log(`emulator already running on port ${old}`);
    return 0;
  }
  try {
    fs.unlinkSync(a['port-file']);
  } catch (e) {
    // none
  }
  const argv = [path.join(__dirname, 'main.js'), '--port-file', a['port-file']];
  if (a.data) argv.push('--data', a.data);
  const out = a.log ? fs.openSync(a.log, 'a') : 'ignore';
  const child = spawn(process.execPath, argv, { detached: true, stdio: ['ignore', out, out] });
  child.unref();
  for (let i = 0; i < 300; ++i) {
    const port = readPort(a['port-file']);
    if (port && (await control(port, 'GET', '/health'))) {
      console.log(`emulator started on port ${port} (pid ${child.pid})`);
      return 0;
    }
    if (child.exitCode !== null) break;
    await sleep(50);
  }
  console.error('the emulator did not start' + (a.log ? `; see ${a.log}` : ''));
  return 1;
}

async function stop(a) {
  const port = readPort(a['port-file']);
  if (!port) return 0;
  await control(port, 'POST', '/shutdown');
  for (let i = 0; i < 100 && fs.existsSync(a['port-file']); ++i) await sleep(50);
  return 0;
}

const a = args();
(a.cmd === 'start' ? start(a) : stop(a)).then((rc) => process.exit(rc));
