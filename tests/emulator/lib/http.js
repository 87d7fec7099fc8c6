'use strict';
// Small HTTP helpers shared by the REST router, the control API and downloads.

const MAX_BODY = 8 * 1024 * 1024;

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on('data', (c) => {
      size += c.length;
      if (size > MAX_BODY) {
        reject(new Error('body too large'));
        req.destroy();
        return;
      }
      chunks.push(c);
    });
    req.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    req.on('error', reject);
  });
}

// The body parsed as JSON whatever the content type says (the client posts
// JSON as application/x-www-form-urlencoded). undefined when it is not JSON.
function parseJson(text) {
  if (text.trim() === '') return undefined;
  try {
    return JSON.parse(text);
  } catch (e) {
    return undefined;
  }
}

function sendJson(res, status, value, extraHeaders) {
  const body = Buffer.from(JSON.stringify(value));
  res.writeHead(status, {
    'Content-Type': 'application/json; charset=utf-8',
    'Content-Length': body.length,
    ...(extraHeaders || {}),
  });
  res.end(body);
}

function sendText(res, status, text, type) {
  const body = Buffer.from(text);
  res.writeHead(status, { 'Content-Type': type || 'text/plain; charset=utf-8', 'Content-Length': body.length });
  res.end(body);
}

function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

module.exports = { readBody, parseJson, sendJson, sendText, sleep };
