'use strict';
// The instant-messaging gateway for libtim and VChatService: one WebSocket
// endpoint "/im" speaking the JSON protocol of libs/tim/PROTOCOL.md, and
// "GET /im/media/<id>" for uploaded media.
const crypto = require('crypto');
const https = require('https');
const { WebSocketServer } = require('ws');
const shareApplies = require('../lib/shareapplies');
const { departmentEmployees } = require('../lib/departments');
const { addOutageRoutes } = require('./outage');

const WS_PATH = '/im';
const MEDIA_PREFIX = '/im/media/';

// Error codes of the gateway, each a row of the client's error-text table
// with the same meaning (core/VTXErrorText.cpp).
const ERR = {
  badRequest: 60003,
  notLoggedIn: 6014,
  signature: 70005,
  notMember: 10007,
  noSuchMedia: 114000,
  unknownOp: 60009,
};

function sameText(a, b) {
  if (typeof a !== 'string' || typeof b !== 'string') return false;
  const x = Buffer.from(a);
  const y = Buffer.from(b);
  return x.length === y.length && crypto.timingSafeEqual(x, y);
}

function attach({ server, state, control }) {
  const wss = new WebSocketServer({ noServer: true, maxPayload: 64 * 1024 * 1024 });
  const online = new Map(); // identifier -> ws (role "im")
  const pending = new Map(); // identifier -> [message pushes waiting for a login]
  const history = new Map(); // conversation key -> { seq, msgs: [] }
  const media = new Map(); // id -> { name, data }
  const ownGroups = new Map(); // group id -> [identifiers], set by the control API
  const rooms = new Map(); // share room -> Map(identifier -> ws)
  const nicks = new Map();
  let faults = [];

  const verify = (id, sig) => {
    if (typeof state.verifyImSignature === 'function') return state.verifyImSignature(id, sig);
    return state.imSignatures instanceof Map && sameText(state.imSignatures.get(id), sig);
  };

  // ---- groups from the data set, by their instant-messaging group ids
  function imIdOfUser(userId) {
    const users = (state.data && state.data.users) || [];
    const u = users.find((x) => x.Id === userId);
    return u ? (u.TXUserId || u.Id) : userId;
  }

  function groupMembers(gid) {
    if (ownGroups.has(gid)) return ownGroups.get(gid);
    const d = state.data || {};
    const idOf = (x) => x.TXGroupId || x.IMGroupId || x.GroupId || x.Id;
    for (const kind of ['groups', 'projects', 'projectGroups']) {
      const g = (d[kind] || []).find((x) => idOf(x) === gid);
      if (g) return (g.Members || []).map((m) => imIdOfUser(typeof m === 'object' ? m.UserId : m));
    }
    const company = (d.companies || []).find((x) => idOf(x) === gid);
    if (company) {
      return (d.employees || []).filter((e) => e.CompanyId === company.Id).map((e) => imIdOfUser(e.UserId));
    }
    const dep = (d.departments || []).find((x) => idOf(x) === gid);
    if (dep) {
      return departmentEmployees(d, dep.Id).map((e) => imIdOfUser(e.UserId));
    }
    return null;
  }

  // ---- history
  function convKey(type, me, peer) {
    if (type === 2) return `g:${peer}`;
    return `c:${[me, peer].sort().join('\u0000')}`;
  }

  function historyOf(key) {
    if (!history.has(key)) history.set(key, { seq: 0, msgs: [] });
    return history.get(key);
  }

  // The message as one member of its conversation sees it.
  function viewFor(msg, who) {
    const peer = msg.conv.type === 2 ? msg.conv.peer : (msg.sender === who ? msg.to : msg.sender);
    const { to, ...rest } = msg;
    return { ...rest, conv: { type: msg.conv.type, peer } };
  }

  function deliver(who, msg) {
    const push = { op: 'message', msg: viewFor(msg, who) };
    const ws = online.get(who);
    if (ws && ws.readyState === ws.OPEN) {
      ws.send(JSON.stringify(push));
    } else {
      if (!pending.has(who)) pending.set(who, []);
      pending.get(who).push(push);
    }
  }

  function store(key, msg) {
    const h = historyOf(key);
    h.seq += 1;
    msg.seq = String(h.seq);
    h.msgs.push(msg);
    return msg;
  }

  // Instant messages of the data set ("imWaiting": {from, to | group, text, minutesAgo}),
  // queued for each recipient at its first sign-in.
  function queueWaiting(identifier) {
    const list = (state.data && state.data.imWaiting) || [];
    for (const w of list) {
      if (!Array.isArray(w.deliveredTo)) w.deliveredTo = [];
      if (w.deliveredTo.includes(identifier)) continue;
      const group = typeof w.group === 'string' ? w.group : '';
      const members = group ? groupMembers(group) || [] : [String(w.to || '')];
      if (!members.includes(identifier) || w.from === identifier) continue;
      w.deliveredTo.push(identifier);
      const type = group ? 2 : 1;
      const peer = group || identifier;
      const msg = store(convKey(type, String(w.from), peer), {
        conv: { type, peer }, to: type === 1 ? identifier : undefined, sender: String(w.from),
        uid: String(BigInt('0x' + crypto.randomBytes(7).toString('hex'))), rand: '0', priority: 0,
        time: Math.floor(Date.now() / 1000) - 60 * (Number(w.minutesAgo) || 0),
        elems: [{ type: 1, text: String(w.text || '') }],
      });
      if (!pending.has(identifier)) pending.set(identifier, []);
      pending.get(identifier).push({ op: 'message', msg: viewFor(msg, identifier) });
    }
  }

  // ---- faults: { op, action: "drop"|"delay"|"fail"|"close", delayMs, code, error, times }
  function takeFault(op) {
    const i = faults.findIndex((f) => f.op === op || f.op === '*');
    if (i < 0) return null;
    const f = faults[i];
    if (typeof f.times === 'number') {
      f.times -= 1;
      if (f.times <= 0) faults.splice(i, 1);
    }
    return f;
  }

  function mediaUrl(id) {
    const port = state.port || (server.address() && server.address().port);
    return `http://127.0.0.1:${port}${MEDIA_PREFIX}${id}`;
  }

  function mediaIdOf(url) {
    try {
      const u = new URL(String(url), 'http://127.0.0.1');
      if (!u.pathname.startsWith(MEDIA_PREFIX)) return null;
      return decodeURIComponent(u.pathname.slice(MEDIA_PREFIX.length));
    } catch (e) {
      return null;
    }
  }

  function roomUpdate(room) {
    const members = rooms.get(room);
    const list = members ? [...members.keys()] : [];
    const text = JSON.stringify({ op: 'roomMembers', room, members: list, count: list.length });
    if (members) for (const ws of members.values()) if (ws.readyState === ws.OPEN) ws.send(text);
  }

  function leaveRooms(ws, only) {
    for (const [room, members] of rooms) {
      if (only && room !== only) continue;
      if (members.get(ws.im.identifier) === ws) {
        members.delete(ws.im.identifier);
        shareApplies.left(state, room, ws.im.identifier);
        if (members.size === 0) rooms.delete(room);
        else roomUpdate(room);
      }
    }
  }

  // ---- operations: each returns the reply's fields or throws { code, error }
  const fail = (code, error) => {
    const e = new Error(error);
    e.code = code;
    throw e;
  };

  const ops = {
    login(ws, m) {
      const identifier = typeof m.identifier === 'string' ? m.identifier : '';
      if (!identifier || !verify(identifier, m.sig)) fail(ERR.signature, 'the signature is not valid for this identifier');
      const role = m.role === 'share' ? 'share' : 'im';
      ws.im = { identifier, role };
      if (role === 'im') {
        const old = online.get(identifier);
        if (old && old !== ws) {
          // Signed in elsewhere: the older connection is told and dropped.
          online.delete(identifier);
          if (old.readyState === old.OPEN) {
            old.send(JSON.stringify({ op: 'kick' }));
            setImmediate(() => old.close(4001, 'signed in elsewhere'));
          }
        }
        online.set(identifier, ws);
        queueWaiting(identifier);
        ws.afterReply = () => {
          const queue = pending.get(identifier) || [];
          pending.delete(identifier);
          for (const p of queue) ws.send(JSON.stringify(p));
        };
      }
      return {};
    },
    logout(ws) {
      if (ws.im && online.get(ws.im.identifier) === ws) online.delete(ws.im.identifier);
      if (ws.im) leaveRooms(ws);
      ws.im = null;
      return {};
    },
    nick(ws, m) {
      nicks.set(ws.im.identifier, String(m.nick || ''));
      return {};
    },
    send(ws, m) {
      const conv = m.conv || {};
      const type = Number(conv.type);
      const peer = typeof conv.peer === 'string' ? conv.peer : '';
      const body = m.msg || {};
      if ((type !== 1 && type !== 2) || !peer || !Array.isArray(body.elems) || body.elems.length === 0) {
        fail(ERR.badRequest, 'conversation and elements are needed');
      }
      const me = ws.im.identifier;
      let members = null;
      if (type === 2) {
        members = groupMembers(peer);
        if (!members || !members.includes(me)) fail(ERR.notMember, 'not a member of this group');
      }
      const msg = store(convKey(type, me, peer), {
        conv: { type, peer }, to: type === 1 ? peer : undefined, sender: me,
        uid: String(body.uid || ''), rand: String(body.rand || '0'), priority: Number(body.priority) || 0,
        time: Math.floor(Date.now() / 1000), elems: body.elems,
      });
      const targets = type === 1 ? [peer] : members;
      for (const who of targets) if (who !== me) deliver(who, msg);
      return { seq: msg.seq, time: msg.time };
    },
    history(ws, m) {
      const conv = m.conv || {};
      const type = Number(conv.type);
      const me = ws.im.identifier;
      if (type === 2) {
        const members = groupMembers(conv.peer);
        if (!members || !members.includes(me)) fail(ERR.notMember, 'not a member of this group');
      }
      const h = history.get(convKey(type, me, String(conv.peer || '')));
      const before = Number(m.before) || 0;
      const count = Math.max(0, Number(m.count) || 0);
      const list = h ? h.msgs.filter((x) => before <= 0 || Number(x.seq) < before) : [];
      return { msgs: list.slice(-count).reverse().map((x) => viewFor(x, me)) };
    },
    upload(ws, m) {
      if (typeof m.data !== 'string') fail(ERR.badRequest, 'data is needed');
      const id = crypto.randomBytes(12).toString('hex');
      media.set(id, { name: String(m.name || ''), data: Buffer.from(m.data, 'base64') });
      return { url: mediaUrl(id), uuid: id };
    },
    download(ws, m) {
      const item = media.get(mediaIdOf(m.url));
      if (!item) fail(ERR.noSuchMedia, 'no such media');
      return { data: item.data.toString('base64') };
    },
    shareJoin(ws, m) {
      const room = String(m.room || '');
      if (!room) fail(ERR.badRequest, 'a room is needed');
      if (!rooms.has(room)) rooms.set(room, new Map());
      rooms.get(room).set(ws.im.identifier, ws);
      ws.afterReply = () => {
        roomUpdate(room);
        shareApplies.joined(state, room, ws.im.identifier);
      };
      return {};
    },
    shareLeave(ws, m) {
      leaveRooms(ws, m.room ? String(m.room) : null);
      return {};
    },
  };

  function answer(ws, id, fields) {
    if (ws.readyState === ws.OPEN) ws.send(JSON.stringify({ op: 'reply', id, code: 0, error: '', ...fields }));
    if (ws.afterReply) {
      const after = ws.afterReply;
      ws.afterReply = null;
      after();
    }
  }

  function handle(ws, text) {
    let m;
    try {
      m = JSON.parse(text);
    } catch (e) {
      return;
    }
    if (!m || typeof m !== 'object') return;
    const id = m.id;
    const reply = (fields) => answer(ws, id, fields);
    const refuse = (code, error) => {
      if (ws.readyState === ws.OPEN) ws.send(JSON.stringify({ op: 'reply', id, code, error }));
    };
    const run = () => {
      const op = ops[m.op];
      if (!op) return refuse(ERR.unknownOp, 'unknown operation');
      if (m.op !== 'login' && !ws.im) return refuse(ERR.notLoggedIn, 'not logged in');
      try {
        reply(op(ws, m));
      } catch (e) {
        ws.afterReply = null;
        refuse(e.code || ERR.badRequest, e.message);
      }
    };
    const f = takeFault(m.op);
    if (!f) return run();
    const later = (fn) => (f.delayMs ? setTimeout(fn, Number(f.delayMs)) : fn());
    if (f.action === 'drop') return undefined; // never answered
    if (f.action === 'close') return later(() => ws.terminate());
    if (f.action === 'fail') return later(() => refuse(Number(f.code) || ERR.badRequest, String(f.error || 'injected failure')));
    return later(run);
  }

  wss.on('connection', (ws) => {
    ws.im = null;
    ws.on('message', (data, isBinary) => {
      if (!isBinary) handle(ws, data.toString('utf8'));
    });
    ws.on('close', () => {
      if (!ws.im) return;
      if (online.get(ws.im.identifier) === ws) online.delete(ws.im.identifier);
      leaveRooms(ws);
    });
  });

  let stopped = false; // an outage of the control API: no connection is taken
  const onUpgrade = (req, socket, head) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname !== WS_PATH) return;
    if (stopped) {
      socket.destroy();
      return;
    }
    wss.handleUpgrade(req, socket, head, (ws) => wss.emit('connection', ws, req));
  };
  server.on('upgrade', onUpgrade);

  // Media by address, ahead of the server's own request handling.
  const others = server.listeners('request');
  server.removeAllListeners('request');
  server.on('request', (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (req.method === 'GET' && url.pathname.startsWith(MEDIA_PREFIX)) {
      const item = media.get(mediaIdOf(req.url));
      if (!item) {
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        res.end('not found');
        return;
      }
      res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': item.data.length });
      res.end(item.data);
      return;
    }
    for (const l of others) l.call(server, req, res);
  });

  // TLS listeners of the same gateway, each with the certificate a test made.
  const tlsServers = [];
  const listenTls = (cert, key) => new Promise((resolve, reject) => {
    const tlsServer = https.createServer({ cert, key }, (req, res) => {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
    });
    tlsServer.on('upgrade', onUpgrade);
    tlsServer.on('tlsClientError', () => {}); // a client that refused the certificate
    tlsServer.once('error', reject);
    tlsServer.listen(0, '127.0.0.1', () => {
      tlsServers.push(tlsServer);
      resolve({ port: tlsServer.address().port });
    });
  });

  // ---- control API
  // {cert, key} (PEM texts) -> {port}: "wss://127.0.0.1:<port>/im".
  control.addRoute('POST', '/gateway/tls', ({ body }) => {
    if (typeof body.cert !== 'string' || typeof body.key !== 'string') throw new Error('cert and key are needed');
    return listenTls(body.cert, body.key);
  });
  control.addRoute('POST', '/gateway/faults', ({ body }) => {
    if (typeof body.op !== 'string') throw new Error('op is needed');
    if (!['drop', 'delay', 'fail', 'close'].includes(body.action)) throw new Error('unknown action');
    faults = faults.filter((f) => f.op !== body.op);
    faults.push({ ...body });
  });
  control.addRoute('DELETE', '/gateway/faults', () => {
    faults = [];
  });
  control.addRoute('GET', '/gateway/faults', () => ({ faults }));
  // A signature for an identifier without a sign-in through the REST login.
  control.addRoute('POST', '/gateway/sign', ({ body }) => {
    if (typeof body.identifier !== 'string' || !body.identifier) throw new Error('identifier is needed');
    const sig = crypto.randomBytes(24).toString('hex');
    state.imSignatures.set(body.identifier, sig);
    return { sig };
  });
  control.addRoute('POST', '/gateway/groups', ({ body }) => {
    if (typeof body.id !== 'string' || !Array.isArray(body.members)) throw new Error('id and members are needed');
    ownGroups.set(body.id, body.members.map(String));
  });
  // Group tips to every member: {group, tipsType, operator, users}.
  control.addRoute('POST', '/gateway/tips', ({ body }) => {
    const members = groupMembers(String(body.group || ''));
    if (!members) throw new Error('no such group');
    const msg = store(convKey(2, '', body.group), {
      conv: { type: 2, peer: body.group }, sender: String(body.operator || ''),
      uid: String(BigInt('0x' + crypto.randomBytes(7).toString('hex'))), rand: '0', priority: 0,
      time: Math.floor(Date.now() / 1000),
      elems: [{ type: 8, tipsType: Number(body.tipsType) || 0, operator: String(body.operator || ''),
        users: (body.users || []).map(String) }],
    });
    for (const who of members) deliver(who, msg);
    return { seq: msg.seq };
  });
  // A frame of any text to every connection of an identifier, as a hostile
  // gateway would send it: {identifier, text}.
  control.addRoute('POST', '/gateway/raw', ({ body }) => {
    if (typeof body.identifier !== 'string' || typeof body.text !== 'string') throw new Error('identifier and text are needed');
    let sent = 0;
    for (const ws of wss.clients) {
      if (ws.im && ws.im.identifier === body.identifier && ws.readyState === ws.OPEN) {
        ws.send(body.text);
        sent += 1;
      }
    }
    return { sent };
  });
  // count text messages from one user to another, as fast as the socket takes
  // them: {from, to, count, text}.
  control.addRoute('POST', '/gateway/flood', ({ body }) => {
    const from = String(body.from || '');
    const to = String(body.to || '');
    const count = Math.max(0, Math.min(Number(body.count) || 0, 1000000));
    if (!from || !to) throw new Error('from and to are needed');
    const key = convKey(1, from, to);
    const base = BigInt('0x' + crypto.randomBytes(4).toString('hex')) * 1000000n;
    for (let i = 0; i < count; ++i) {
      const msg = store(key, {
        conv: { type: 1, peer: to }, to, sender: from, uid: String(base + BigInt(i + 1)),
        rand: String(i + 1), priority: 0, time: Math.floor(Date.now() / 1000),
        elems: [{ type: 1, text: `${body.text || 'flood'} ${i + 1}` }],
      });
      deliver(to, msg);
    }
    return { count };
  });
  // count text messages to one user from the given senders in turn:
  // {to, senders: [...], count, text}.
  control.addRoute('POST', '/gateway/burst', ({ body }) => {
    const to = String(body.to || '');
    const senders = Array.isArray(body.senders) ? body.senders.map(String).filter(Boolean) : [];
    const count = Math.max(0, Math.min(Number(body.count) || 0, 1000000));
    if (!to || senders.length === 0) throw new Error('to and senders are needed');
    const base = BigInt('0x' + crypto.randomBytes(4).toString('hex')) * 1000000n;
    for (let i = 0; i < count; ++i) {
      const from = senders[i % senders.length];
      const msg = store(convKey(1, from, to), {
        conv: { type: 1, peer: to }, to, sender: from, uid: String(base + BigInt(i + 1)),
        rand: String(i + 1), priority: 0, time: Math.floor(Date.now() / 1000),
        elems: [{ type: 1, text: `${body.text || 'burst'} ${i + 1}` }],
      });
      deliver(to, msg);
    }
    return { count };
  });
  control.addRoute('GET', '/gateway/online', () => ({ identifiers: [...online.keys()] }));
  control.addRoute('GET', '/gateway/rooms', () => {
    const out = {};
    for (const [room, members] of rooms) out[room] = [...members.keys()];
    return { rooms: out };
  });
  control.addRoute('GET', '/gateway/nicks', () => Object.fromEntries(nicks));
  control.addRoute('GET', '/gateway/codes', () => ({ codes: ERR }));
  addOutageRoutes(control, state, {
    stop() {
      stopped = true;
      for (const ws of wss.clients) ws.terminate();
    },
    start() {
      stopped = false;
    },
    stopped: () => stopped,
    // Connections stay; what they signed in with counts no more.
    forgetSignIns() {
      for (const ws of wss.clients) ws.im = null;
      online.clear();
    },
  });

  return {
    close() {
      server.off('upgrade', onUpgrade);
      for (const ws of wss.clients) ws.terminate();
      for (const t of tlsServers) t.close();
      return new Promise((resolve) => wss.close(() => resolve()));
    },
  };
}

module.exports = { attach, WS_PATH, MEDIA_PREFIX, ERR };
