// A socket.io 4 peer for the client tests: accepts Engine.IO 3 and 4, echoes
// and acknowledges events.
// Usage: node sio-server.js PORT_FILE [PING_INTERVAL PING_TIMEOUT [refuse|early]]
// "early": 24 events of 1 MB each go out on every new Engine.IO connection,
// ahead of the namespace's answer.
// With SIO_TLS_CERT and SIO_TLS_KEY (PEM files) it serves https.
'use strict';
const http = require('http');
const https = require('https');
const fs = require('fs');
const { Server } = require('socket.io');

const [portFile, pingInterval, pingTimeout, mode] = process.argv.slice(2);
const tls = process.env.SIO_TLS_CERT && {
  cert: fs.readFileSync(process.env.SIO_TLS_CERT),
  key: fs.readFileSync(process.env.SIO_TLS_KEY),
};
const httpServer = tls ? https.createServer(tls) : http.createServer();
const io = new Server(httpServer, {
  allowEIO3: true,
  pingInterval: Number(pingInterval) || 25000,
  pingTimeout: Number(pingTimeout) || 20000,
});

if (mode === 'refuse') {
  io.use((socket, next) => next(new Error('refused')));
}

if (mode === 'early') {
  const pad = 'x'.repeat(1024 * 1024);
  io.engine.on('connection', (conn) => {
    for (let i = 0; i < 24; ++i) conn.send(`2["early",{"i":${i},"pad":"${pad}"}]`);
  });
}

let connections = 0;
io.on('connection', (socket) => {
  connections += 1;
  socket.emit('welcome', { protocol: socket.conn.protocol, connections });
  socket.on('echo', (...args) => {
    if (typeof args[args.length - 1] === 'function') args.pop();
    socket.emit('echo', ...args);
  });
  socket.on('ackme', (arg, ack) => ack({ ok: true, got: arg }, 'second'));
  socket.on('askClient', () => {
    socket.emit('question', 'why', (...reply) => socket.emit('answer', ...reply));
  });
  socket.on('dropMe', () => socket.disconnect(true));
  socket.on('malformed', () => {
    const ws = socket.conn.transport.socket;
    ws.send('');                                   // empty Engine.IO packet
    ws.send('x-not-a-packet');                     // unknown Engine.IO type
    ws.send(Buffer.from([9, 1, 2]));               // binary that is no message
    socket.conn.send('2["unterminated",');         // broken JSON
    socket.conn.send('9["bad type"]');             // unknown socket.io type
    socket.conn.send('2{"not":"an array"}');       // event without a name
    socket.conn.send('2[42]');                     // name that is no text
    socket.conn.send('3[1]');                      // ack without an id
    socket.conn.send('5x-["bin"]');                // attachment count missing
    socket.conn.send('51-["bin",{"_placeholder":true,"num":3}]');
    ws.send(socket.conn.protocol === 3 ? Buffer.from([4, 1]) : Buffer.from([1]));
    socket.conn.send('2/other,["elsewhere"]');     // another namespace
    socket.emit('afterMalformed', 'still here');
  });
});

httpServer.listen(0, '127.0.0.1', () => {
  const tmp = portFile + '.tmp';
  fs.writeFileSync(tmp, String(httpServer.address().port));
  fs.renameSync(tmp, portFile);
});
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
