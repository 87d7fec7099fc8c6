#!/usr/bin/env node
'use strict';
// node tests/emulator/main.js --port-file FILE [--data FIXTURE.json] [--port N] [--exit-with-parent]
const fs = require('fs');
const path = require('path');
const { start } = require('./lib/emulator');

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--exit-with-parent') {
      args['exit-with-parent'] = true;
    } else if (a === '--port-file' || a === '--data' || a === '--port') {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      args[a.slice(2)] = argv[++i];
    } else {
      throw new Error(`unknown argument ${a}`);
    }
  }
  if (!args['port-file']) throw new Error('--port-file is needed');
  return args;
}

async function main() {
  let args;
  try {
    args = parseArgs(process.argv.slice(2));
  } catch (e) {
    console.error(e.message);
    console.error('usage: main.js --port-file FILE [--data FIXTURE.json] [--port N] [--exit-with-parent]');
    process.exit(2);
  }
  const emu = await start({ data: args.data, port: Number(args.port || 0) });
  const portFile = path.resolve(args['port-file']);
  // Written whole at once, so a reader never sees half a number.
  const tmp = `${portFile}.${process.pid}.tmp`;
  fs.writeFileSync(tmp, `${emu.port}\n`);
  fs.renameSync(tmp, portFile);
  console.log(`emulator listening on ${emu.url}`);

  let stopping = false;
  const shutdown = async () => {
    if (stopping) return;
    stopping = true;
    try {
      if (fs.readFileSync(portFile, 'utf8').trim() === String(emu.port)) fs.unlinkSync(portFile);
    } catch (e) {
      // already gone
    }
    await emu.stop();
    process.exit(0);
  };
  emu.control.onShutdown = shutdown;
  process.on('SIGTERM', shutdown);
  process.on('SIGINT', shutdown);
  if (args['exit-with-parent']) {
    // A test that died without stopping us: nobody else would, and our
    // inherited stderr would keep CTest waiting for its output.
    const parent = process.ppid;
    setInterval(() => {
      if (process.ppid !== parent) shutdown();
    }, 500).unref();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
