'use strict';
// "ChatMessageService": chat rooms of a user and a peer, the server's copy of
// the messages, their count and the per-day index.
const { Codes, ServiceError } = require('../lib/envelope');
const { templates } = require('../lib/conditions');
const { method, rows, find, insert } = require('../lib/methods');

const messageConditions = templates([
  ['', () => true],
  ['SenderId = %1', (m, [id]) => m.SenderId === id],
]);

function room(ctx, id) {
  const r = find(ctx.state, 'chatRooms', id);
  if (!r || r.UserId !== ctx.user.Id) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such chat room');
  return r;
}

function messagesOf(state, roomId) {
  return rows(state, 'chatMessages').filter((m) => m.ChatRoomId === roomId);
}

module.exports = {
  getChatRoom: method('token userId peerId peerType:i', (ctx) => {
    const { peerId, peerType } = ctx.body;
    let r = rows(ctx.state, 'chatRooms').find((x) => x.UserId === ctx.user.Id && x.PeerId === peerId && x.PeerType === peerType);
    if (!r) r = insert(ctx.state, 'chatRooms', { UserId: ctx.user.Id, PeerId: peerId, PeerType: peerType }, 'r');
    return { Rows: [r] };
  }),

  getMessages: method('token userId chatRoomId conditions', (ctx) => {
    room(ctx, ctx.body.chatRoomId);
    return { Rows: messageConditions.filter(messagesOf(ctx.state, ctx.body.chatRoomId), ctx.body.conditions) };
  }),

  getChatMessageCount: method('token userId chatRoomId conditions', (ctx) => {
    room(ctx, ctx.body.chatRoomId);
    return messageConditions.filter(messagesOf(ctx.state, ctx.body.chatRoomId), ctx.body.conditions).length;
  }),

  getChatMessageIndex: method('token userId peerType:i peerId beginDate', (ctx) => {
    const r = rows(ctx.state, 'chatRooms').find(
      (x) => x.UserId === ctx.user.Id && x.PeerId === ctx.body.peerId && x.PeerType === ctx.body.peerType);
    const days = new Map();
    for (const m of r ? messagesOf(ctx.state, r.Id) : []) {
      const day = m.SendDay;
      if (day >= ctx.body.beginDate) days.set(day, (days.get(day) || 0) + 1);
    }
    return { Rows: [...days].sort().map(([SendDay, MessageCount]) => ({ SendDay, MessageCount })) };
  }),

  sendMessage: method('token userId nickName chatRoomId messageType:i message', (ctx) => {
    room(ctx, ctx.body.chatRoomId);
    // The text arrives percent-encoded; only the unreserved characters go as they are.
    if (/[^A-Za-z0-9\-._~%]/.test(ctx.body.message)) throw new ServiceError(Codes.PARAM_INVALID, 'message not encoded');
    let text;
    try {
      text = decodeURIComponent(ctx.body.message);
    } catch (e) {
      throw new ServiceError(Codes.PARAM_INVALID, 'bad percent-encoding');
    }
    const m = insert(ctx.state, 'chatMessages', {
      ChatRoomId: ctx.body.chatRoomId, MessageType: ctx.body.messageType, Message: text, SenderId: ctx.user.Id,
      SenderNickName: ctx.body.nickName, SendDay: new Date().toISOString().slice(0, 10),
    }, 'm');
    return { Rows: [m] };
  }),
};
