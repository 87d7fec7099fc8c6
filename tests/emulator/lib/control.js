'use strict';
// The control API for tests under /__control/. Later channels add routes with
// control.addRoute(method, path, handler(ctx) -> value | Promise).
const { readBody, parseJson, sendJson } = require('./http');

const PREFIX = '/__control/';

class Control {
  constructor(state) {
    this.state = state;
    this.routes = new Map();
    this.push = null;
    this.onShutdown = null;
    this.addDefaultRoutes();
  }

  addRoute(method, path, handler) {
    this.routes.set(`${method.toUpperCase()} ${path}`, handler);
  }

  matches(req) {
    return req.url.startsWith(PREFIX);
  }

  async handle(req, res) {
    const url = new URL(req.url, 'http://127.0.0.1');
    const route = this.routes.get(`${req.method} ${url.pathname.slice(PREFIX.length - 1)}`);
    if (!route) return sendJson(res, 404, { error: 'unknown control route' });
    const raw = await readBody(req);
    const body = raw.trim() === '' ? {} : parseJson(raw);
    if (body === undefined) return sendJson(res, 400, { error: 'the body is not JSON' });
    try {
      const value = await route({ body, query: url.searchParams, state: this.state, req });
      sendJson(res, 200, value === undefined ? { ok: true } : value);
    } catch (e) {
      sendJson(res, 400, { error: e.message });
    }
  }

  addDefaultRoutes() {
    const st = this.state;
    this.addRoute('GET', '/health', () => ({ ok: true, port: st.port }));
    // Body: the data set; ?merge=1 replaces only the collections it names.
    this.addRoute('POST', '/seed', ({ body, query }) => {
      if (body === null || typeof body !== 'object' || Array.isArray(body)) throw new Error('the data set must be an object');
      if (query.get('merge') === '1') st.merge(body);
      else st.seed(body);
    });
    this.addRoute('GET', '/data', () => st.data);
    this.addRoute('GET', '/log', () => ({ entries: st.requestLog }));
    this.addRoute('DELETE', '/log', () => {
      st.requestLog = [];
    });
    // Body: {service, method, delayMs, action, code, error, data, body, reply, times};
    // service or method "*" matches every one.
    this.addRoute('POST', '/faults', ({ body }) => {
      if (typeof body.service !== 'string' || typeof body.method !== 'string') throw new Error('service and method are needed');
      const actions = ['delay', 'silence', 'close', 'http500', 'http500Envelope', 'code', 'notJson', 'reply', 'widen', 'stall', undefined];
      if (!actions.includes(body.action)) throw new Error('unknown action');
      st.addFault(body);
    });
    this.addRoute('GET', '/faults', () => ({ faults: st.faults }));
    this.addRoute('DELETE', '/faults', () => {
      st.faults = [];
    });
    // A session for a user without a sign-in.
    this.addRoute('POST', '/session', ({ body }) => {
      if (!st.findUser(body.userId)) throw new Error('no such user');
      return { token: st.openSession(body.userId) };
    });
    // Body: {userId, senderId, peerId, message}.
    this.addRoute('POST', '/push', ({ body }) => {
      if (body.userId === undefined) throw new Error('userId is needed');
      return { delivered: this.push ? this.push.send(body) : 0 };
    });
    this.addRoute('POST', '/push/ack', ({ body }) => {
      st.pushAck = body.enabled !== false;
    });
    this.addRoute('GET', '/push/log', () => ({
      entries: st.pushLog, registered: this.push ? this.push.registeredUsers() : [],
    }));
    this.addRoute('DELETE', '/push/log', () => {
      st.pushLog = [];
    });
    this.addRoute('POST', '/shutdown', () => {
      if (this.onShutdown) setImmediate(this.onShutdown);
    });
  }
}

module.exports = { Control };
