#!/usr/bin/env node
'use strict';
// write-settings.js FILE key=value...: sets keys in the [General] section of a
// Qt INI settings file, keeping every other line.
const fs = require('fs');
const path = require('path');

const [file, ...pairs] = process.argv.slice(2);
if (!file || pairs.length === 0 || pairs.some((p) => !p.includes('='))) {
  console.error('usage: write-settings.js FILE key=value...');
  process.exit(2);
}
const values = new Map(pairs.map((p) => [p.slice(0, p.indexOf('=')), p.slice(p.indexOf('=') + 1)]));
let lines = [];
try {
  lines = fs.readFileSync(file, 'utf8').split('\n');
  if (lines.at(-1) === '') lines.pop();
} catch (e) {
  // a new file
}

let section = '';
let general = -1;
const out = [];
for (const line of lines) {
  const m = /^\s*\[(.*)\]\s*$/.exec(line);
  if (m) {
    section = m[1];
    if (section === 'General') general = out.length;
    out.push(line);
    continue;
  }
  const key = line.split('=')[0].trim();
  if (section === 'General' && values.has(key)) continue;
  out.push(line);
}
const entries = [...values].map(([k, v]) => `${k}=${v}`);
if (general < 0) out.unshift('[General]', ...entries, ...(out.length ? [''] : []));
else out.splice(general + 1, 0, ...entries);
fs.mkdirSync(path.dirname(path.resolve(file)), { recursive: true });
fs.writeFileSync(file, out.join('\n') + '\n');
