'use strict';
// REST router: POST /tolvane/services/<Service>/<method>. Each service is one
// module in services/ exporting { <method>: { open?: bool, handle(ctx) } };
// methods are guarded (need a valid token) unless marked open.
const fs = require('fs');
const path = require('path');
const { Codes, ServiceError, envelope } = require('./envelope');
const { readBody, parseJson, sendJson, sendText, sleep } = require('./http');

const PREFIX = '/tolvane/services/';

function loadServices(dir) {
  const services = {};
  for (const f of fs.readdirSync(dir).sort()) {
    if (f.endsWith('.js')) services[path.basename(f, '.js')] = require(path.join(dir, f));
  }
  return services;
}

class RestRouter {
  constructor(state, services) {
    this.state = state;
    this.services = services || loadServices(path.join(__dirname, '..', 'services'));
  }

  matches(req) {
    return req.url.startsWith(PREFIX);
  }

  async handle(req, res) {
    const raw = await readBody(req);
    this.state.logRequest(req, raw);
    const url = new URL(req.url, 'http://127.0.0.1');
    const parts = url.pathname.slice(PREFIX.length).split('/');
    if (req.method !== 'POST' || parts.length !== 2) {
      sendJson(res, 404, envelope(Codes.SERVICE_NOT_EXIST, null, 'no such service'));
      return;
    }
    const [service, method] = parts.map(decodeURIComponent);
    const fault = this.state.takeFault(service, method);
    if (fault && fault.delayMs) await sleep(fault.delayMs);
    if (fault && (await this.applyFault(fault, res))) return;

    const reply = await this.call(service, method, raw);
    if (fault && fault.action === 'widen' && reply.Data && typeof reply.Data === 'object') {
      // The real answer with one of its fields made `length` characters long.
      const unit = typeof fault.unit === 'string' && fault.unit ? fault.unit : 'x';
      reply.Data[fault.field] = unit.repeat(Math.ceil(Number(fault.length) / unit.length)).slice(0, Number(fault.length));
    }
    sendJson(res, 200, reply);
  }

  // Runs one call and gives its envelope.
  async call(service, method, raw) {
    const svc = Object.prototype.hasOwnProperty.call(this.services, service) ? this.services[service] : null;
    const entry = svc && Object.prototype.hasOwnProperty.call(svc, method) ? svc[method] : null;
    if (!entry || typeof entry.handle !== 'function') {
      return envelope(Codes.SERVICE_NOT_EXIST, null, `unknown method ${service}/${method}`);
    }
    const body = parseJson(raw);
    if (body === null || typeof body !== 'object' || Array.isArray(body)) {
      return envelope(Codes.PARAM_NOT_JSON, null, 'the body is not a JSON object');
    }
    const ctx = { body, state: this.state, user: null, service, method };
    if (!entry.open) {
      const user = this.state.sessionUser(body.token);
      if (!user || (body.userId !== undefined && body.userId !== user.Id)) {
        return envelope(Codes.TOKEN_NOT_EXIST, null, 'token does not exist');
      }
      ctx.user = user;
    }
    try {
      const data = await entry.handle(ctx);
      return envelope(Codes.SUCCESS, data, '');
    } catch (e) {
      if (e instanceof ServiceError) return envelope(e.code, e.data === undefined ? null : e.data, e.message);
      console.error(`${service}/${method}:`, e);
      return envelope(Codes.ERROR, null, 'internal error');
    }
  }

  // True when the fault answered (or withheld) the reply itself.
  async applyFault(fault, res) {
    switch (fault.action) {
      case 'silence':
        // Keep the connection open and never answer.
        res.socket.setTimeout(0);
        return true;
      case 'close':
        res.socket.destroy();
        return true;
      case 'http500':
        res.writeHead(500, { 'Content-Length': 0 });
        res.end();
        return true;
      case 'http500Envelope':
        sendJson(res, 500, envelope(fault.code === undefined ? 500 : fault.code, null, fault.error || 'server error'));
        return true;
      case 'code':
        sendJson(res, 200, envelope(fault.code === undefined ? Codes.ERROR : fault.code, fault.data, fault.error || ''));
        return true;
      case 'notJson':
        sendText(res, 200, fault.body === undefined ? '<html>not json</html>' : String(fault.body), 'text/html');
        return true;
      case 'reply':
        sendJson(res, Number(fault.status) || 200, fault.reply);
        return true;
      default:
        return false; // a plain delay
    }
  }
}

module.exports = { RestRouter, loadServices, PREFIX };
