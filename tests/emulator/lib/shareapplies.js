'use strict';
// Desktop-share applications seen from the gateway's share rooms: a receiver
// joining the room of an accepted application is announced to its sender;
// leaving it ends the application (state 4).
const { rows } = require('./methods');

function userByTx(state, identifier) {
  const users = (state.data && state.data.users) || [];
  return users.find((u) => (u.TXUserId || u.Id) === identifier) || null;
}

function push(state, userId, senderId, code, message) {
  if (!state.push || !userId) return;
  state.push.send({ userId, senderId, message: { Code: code, Message: JSON.stringify(message) } });
}

function joined(state, room, identifier) {
  const u = userByTx(state, identifier);
  if (!u) return;
  for (const a of rows(state, 'messageApplies')) {
    if (String(a.TXRoomId) !== room || a.ReceiverId !== u.Id || a.State !== 1) continue;
    push(state, a.SenderId, u.Id, 'R013', { TXRoomId: a.TXRoomId, ReceivePeerId: u.Id });
  }
}

function left(state, room, identifier) {
  const u = userByTx(state, identifier);
  if (!u) return;
  for (const a of rows(state, 'messageApplies')) {
    if (String(a.TXRoomId) === room && a.ReceiverId === u.Id && a.State === 1) a.State = 4;
  }
}

module.exports = { joined, left, push };
