'use strict';
// The push channel: a socket.io 4 server that also speaks Engine.IO 3.
//   client "connectService" (user id + "Desktop") -> answered with "connectService"
//   client "disConnectService"                    -> registration withdrawn
//   server "sendMessage" {SenderId, PeerId, Message} to a registered user
const { Server } = require('socket.io');

const SUFFIX = 'Desktop';

function userOf(arg) {
  const s = typeof arg === 'string' ? arg : '';
  return s.endsWith(SUFFIX) ? s.slice(0, -SUFFIX.length) : s;
}

class Push {
  constructor(server, state) {
    this.state = state;
    this.registered = new Map(); // user id -> Set of sockets
    // destroyUpgrade off: other WebSocket endpoints share this HTTP server.
    this.io = new Server(server, { allowEIO3: true, destroyUpgrade: false, serveClient: false });
    this.io.on('connection', (socket) => this.onConnection(socket));
  }

  log(event, userId) {
    this.state.pushLog.push({ time: new Date().toISOString(), event, userId });
  }

  onConnection(socket) {
    socket.on('connectService', (arg) => {
      const userId = userOf(arg);
      if (userId === '') return;
      if (!this.registered.has(userId)) this.registered.set(userId, new Set());
      this.registered.get(userId).add(socket);
      socket.data.users = socket.data.users || new Set();
      socket.data.users.add(userId);
      this.log('connectService', userId);
      if (this.state.pushAck) socket.emit('connectService', arg);
    });
    socket.on('disConnectService', (arg) => {
      const userId = userOf(arg);
      this.unregister(socket, userId);
      this.log('disConnectService', userId);
    });
    socket.on('disconnect', () => {
      for (const id of socket.data.users || []) this.unregister(socket, id);
    });
  }

  unregister(socket, userId) {
    const set = this.registered.get(userId);
    if (!set) return;
    set.delete(socket);
    if (set.size === 0) this.registered.delete(userId);
  }

  // Sends "sendMessage" to every socket of a user; gives the number reached.
  // message: the inner object {Code, Message} or its JSON text.
  send({ userId, senderId, peerId, message }) {
    const payload = {
      SenderId: senderId === undefined ? '' : String(senderId),
      PeerId: peerId === undefined ? String(userId) : String(peerId),
      Message: typeof message === 'string' ? message : JSON.stringify(message === undefined ? {} : message),
    };
    const sockets = this.registered.get(String(userId)) || new Set();
    for (const s of sockets) s.emit('sendMessage', payload);
    this.log('sendMessage', String(userId));
    return sockets.size;
  }

  registeredUsers() {
    return [...this.registered.keys()];
  }

  close() {
    return new Promise((resolve) => this.io.close(() => resolve()));
  }
}

module.exports = { Push };
