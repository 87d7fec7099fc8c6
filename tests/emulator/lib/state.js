'use strict';
// The emulator's in-memory state: the data set, sessions, issued
// instant-messaging signatures, faults and the request log.
const crypto = require('crypto');
const path = require('path');
const fs = require('fs');

const COLLECTIONS = ['users', 'friends', 'companies', 'departments', 'employees', 'groups', 'projects'];

function randomText(bytes = 16) {
  return crypto.randomBytes(bytes).toString('hex');
}

function sameText(a, b) {
  if (typeof a !== 'string' || typeof b !== 'string') return false;
  const x = Buffer.from(a);
  const y = Buffer.from(b);
  return x.length === y.length && crypto.timingSafeEqual(x, y);
}

class State {
  constructor() {
    this.port = 0;
    this.data = {};
    this.filesRoot = null;
    this.sessions = new Map(); // token -> user id
    this.tempTokens = new Map(); // temporary token -> user id
    this.imSignatures = new Map(); // instant-messaging identifier -> signature
    this.faults = []; // { service, method, ... }
    this.requestLog = [];
    this.pushAck = true;
    this.pushLog = [];
    this.seed({});
  }

  // Replaces the data set. baseDir resolves a relative "files" folder.
  seed(data, baseDir) {
    const next = {};
    for (const c of COLLECTIONS) next[c] = [];
    Object.assign(next, JSON.parse(JSON.stringify(data || {})));
    this.data = next;
    this.setFilesRoot(next.files, baseDir);
  }

  // Replaces only the collections present in data.
  merge(data, baseDir) {
    const copy = JSON.parse(JSON.stringify(data || {}));
    Object.assign(this.data, copy);
    if (copy.files !== undefined) this.setFilesRoot(copy.files, baseDir);
  }

  setFilesRoot(folder, baseDir) {
    if (typeof folder !== 'string' || folder === '') {
      this.filesRoot = null;
      return;
    }
    this.filesRoot = path.resolve(baseDir || process.cwd(), folder);
  }

  loadFixture(file) {
    const text = fs.readFileSync(file, 'utf8');
    this.seed(JSON.parse(text), path.dirname(path.resolve(file)));
  }

  // --- users and sessions

  findUser(id) {
    return this.data.users.find((u) => u.Id === id) || null;
  }

  findUserByLogin(account) {
    if (typeof account !== 'string' || account === '') return null;
    return this.data.users.find((u) => u.Account === account || u.MobilePhone === account) || null;
  }

  // A user row as the server hands it out: everything but the password.
  publicUser(user) {
    if (!user) return null;
    const { Password, ...row } = user;
    return row;
  }

  openSession(userId) {
    const token = randomText();
    this.sessions.set(token, userId);
    return token;
  }

  closeSession(token) {
    return this.sessions.delete(token);
  }

  sessionUser(token) {
    if (typeof token !== 'string') return null;
    const id = this.sessions.get(token);
    return id === undefined ? null : this.findUser(id);
  }

  // The instant-messaging identity of a user and a fresh signature for it.
  issueImSignature(user) {
    const identifier = user.TXUserId || user.Id;
    const sig = randomText(24);
    this.imSignatures.set(identifier, sig);
    return { identifier, sig };
  }

  verifyImSignature(identifier, sig) {
    return sameText(this.imSignatures.get(identifier), sig);
  }

  issueTempToken(userId) {
    const t = randomText();
    this.tempTokens.set(t, userId);
    return t;
  }

  // --- faults

  addFault(f) {
    this.faults = this.faults.filter((x) => !(x.service === f.service && x.method === f.method));
    this.faults.push({ ...f });
  }

  // The fault for a call, counting down a limited one.
  takeFault(service, method) {
    const i = this.faults.findIndex(
      (f) => (f.service === service || f.service === '*') && (f.method === method || f.method === '*'));
    if (i < 0) return null;
    const f = this.faults[i];
    // "skip": that many matching calls pass untouched first.
    if (typeof f.skip === 'number' && f.skip > 0) {
      f.skip -= 1;
      return null;
    }
    if (typeof f.times === 'number') {
      f.times -= 1;
      if (f.times <= 0) this.faults.splice(i, 1);
    }
    return f;
  }

  // --- request log

  logRequest(req, rawBody) {
    this.requestLog.push({
      time: new Date().toISOString(),
      method: req.method,
      path: req.url,
      headers: { ...req.headers },
      body: rawBody,
    });
  }
}

module.exports = { State, COLLECTIONS, randomText, sameText };
