'use strict';
const path = require('path');
const { start } = require('../lib/emulator');

const DEMO = path.join(__dirname, '..', 'fixtures', 'demo.json');

async function withEmulator(t, options = { data: DEMO }) {
  const emu = await start(options);
  t.after(() => emu.stop());
  const post = async (route, body, type = 'application/x-www-form-urlencoded') => {
    const res = await fetch(emu.url + route, {
      method: 'POST', headers: { 'Content-Type': type },
      body: typeof body === 'string' ? body : JSON.stringify(body),
    });
    return { status: res.status, text: await res.text(), headers: res.headers };
  };
  const call = async (service, method, body) => JSON.parse((await post(`/tolvane/services/${service}/${method}`, body)).text);
  const control = async (method, route, body) => {
    const res = await fetch(`${emu.url}/__control${route}`, {
      method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    return res.json();
  };
  return { emu, post, call, control };
}

const LOGIN = (account, password) => ({
  account, password, deviceType: 3, appKind: 6, params: { Version: '1.3.9.342', AreaCode: '86' },
});

module.exports = { withEmulator, LOGIN, DEMO };
