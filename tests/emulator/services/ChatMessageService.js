'use strict';
// "ChatMessageService": chat rooms, the server's copy of the messages, their
// count and the per-day index. A one-to-one room is one row shared by both
// users; a group, company, project or department room one row per peer.
const { Codes, ServiceError } = require('../lib/envelope');
const { templates, dateMs } = require('../lib/conditions');
const { method, rows, find, insert } = require('../lib/methods');
const { departmentEmployees } = require('../lib/departments');

const newestFirst = (a, b) => sendMs(b) - sendMs(a);

const messageConditions = templates([
  ['', () => true],
  ['SenderId = %1', (m, [id]) => m.SenderId === id],
  ["DATE_FORMAT(SendTime, '%Y-%m-%d') = '%1' order by SendTime desc", (m, [day]) => sendDay(m) === day, newestFirst],
]);

// Room peer types (1 person, 2 company, 3 project, 4 group, 5 project group,
// 6 department) the index's server peer types stand for.
const INDEX_TYPES = { 1: [1], 2: [2], 4: [4], 5: [3, 5], 6: [6] };

function sendMs(m) {
  return dateMs(m.SendTime);
}

function sendDay(m) {
  if (typeof m.SendTime === 'string' && m.SendTime) return new Date(sendMs(m)).toISOString().slice(0, 10);
  return m.SendDay || '';
}

function members(state, peerType, peerId) {
  const d = state.data;
  const listed = (name) => {
    const g = (d[name] || []).find((x) => x.Id === peerId);
    return g ? (g.Members || []).map((m) => (typeof m === 'object' ? m.UserId : m)) : null;
  };
  if (peerType === 4) return listed('groups');
  if (peerType === 3) return listed('projects');
  if (peerType === 5) return listed('projectGroups');
  if (peerType === 2) return (d.employees || []).filter((e) => e.CompanyId === peerId).map((e) => e.UserId);
  if (peerType === 6) return departmentEmployees(d, peerId).map((e) => e.UserId);
  return null;
}

function canSee(state, r, userId) {
  if (r.PeerType === 1) return r.UserId === userId || r.PeerId === userId;
  const list = members(state, r.PeerType, r.PeerId);
  return list ? list.includes(userId) : r.UserId === userId;
}

function room(ctx, id) {
  const r = find(ctx.state, 'chatRooms', id);
  if (!r || !canSee(ctx.state, r, ctx.user.Id)) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such chat room');
  return r;
}

function roomOf(state, userId, peerType, peerId) {
  return rows(state, 'chatRooms').find((x) => x.PeerType === peerType && (peerType === 1
    ? (x.UserId === userId && x.PeerId === peerId) || (x.UserId === peerId && x.PeerId === userId)
    : x.PeerId === peerId));
}

function messagesOf(state, roomId) {
  return rows(state, 'chatMessages').filter((m) => m.ChatRoomId === roomId);
}

module.exports = {
  getChatRoom: method('token userId peerId peerType:i', (ctx) => {
    const { peerId, peerType } = ctx.body;
    let r = roomOf(ctx.state, ctx.user.Id, peerType, peerId);
    if (r && !canSee(ctx.state, r, ctx.user.Id)) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such chat room');
    if (!r) {
      const list = members(ctx.state, peerType, peerId);
      if (list && !list.includes(ctx.user.Id)) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'not a member');
      r = insert(ctx.state, 'chatRooms', { UserId: ctx.user.Id, PeerId: peerId, PeerType: peerType }, 'r');
    }
    return { Rows: [r] };
  }),

  getMessages: method('token userId chatRoomId conditions', (ctx) => {
    room(ctx, ctx.body.chatRoomId);
    return { Rows: messageConditions.select(messagesOf(ctx.state, ctx.body.chatRoomId), ctx.body.conditions) };
  }),

  getChatMessageCount: method('token userId chatRoomId conditions', (ctx) => {
    room(ctx, ctx.body.chatRoomId);
    return messageConditions.filter(messagesOf(ctx.state, ctx.body.chatRoomId), ctx.body.conditions).length;
  }),

  getChatMessageIndex: method('token userId peerType:i peerId beginDate', (ctx) => {
    const types = INDEX_TYPES[ctx.body.peerType];
    if (!types) throw new ServiceError(Codes.PARAM_INVALID, 'unknown peer type');
    const days = new Map();
    for (const type of types) {
      const r = roomOf(ctx.state, ctx.user.Id, type, ctx.body.peerId);
      if (!r || !canSee(ctx.state, r, ctx.user.Id)) continue;
      for (const m of messagesOf(ctx.state, r.Id)) {
        const day = sendDay(m);
        if (day < ctx.body.beginDate) continue;
        const entry = days.get(day) || { SendDay: day, MessageCount: 0, ChatRoomId: r.Id };
        entry.MessageCount += 1;
        days.set(day, entry);
      }
    }
    return { Rows: [...days.values()].sort((a, b) => (a.SendDay < b.SendDay ? -1 : a.SendDay > b.SendDay ? 1 : 0)) };
  }),

  sendMessage: method('token userId nickName chatRoomId messageType:i message', (ctx) => {
    room(ctx, ctx.body.chatRoomId);
    // The text arrives percent-encoded; only the unreserved characters go as they are.
    if (/[^A-Za-z0-9\-._~%]/.test(ctx.body.message)) throw new ServiceError(Codes.PARAM_INVALID, 'message not encoded');
    try {
      decodeURIComponent(ctx.body.message);
    } catch (e) {
      throw new ServiceError(Codes.PARAM_INVALID, 'bad percent-encoding');
    }
    // Kept as it was sent: the history hands it back encoded.
    const now = Date.now();
    const m = insert(ctx.state, 'chatMessages', {
      ChatRoomId: ctx.body.chatRoomId, MessageType: ctx.body.messageType, Message: ctx.body.message,
      SenderId: ctx.user.Id, SenderNickName: ctx.body.nickName, SendTime: `@Date@${now}`,
    }, 'm');
    return { Rows: [m] };
  }),
};
