'use strict';
// "MessageApplyService": desktop-sharing applications inside a chat room.
// One application per invitee; the invitations of one send share one
// chat-AV id and one share room, given at the first acceptance.
const { Codes, ServiceError } = require('../lib/envelope');
const { templates } = require('../lib/conditions');
const { method, rows, find, insert } = require('../lib/methods');
const { push } = require('../lib/shareapplies');

const applyConditions = templates([
  ['', () => true],
  ["ChatRoomId = '%1'", (a, [id]) => a.ChatRoomId === id],
  ["m.Id = '%1'", (a, [id]) => a.Id === id],
  ["ChatRoomId = '%1' and State = 4 and TXRoomId = '%2'",
    (a, [id, room]) => a.ChatRoomId === id && a.State === 4 && String(a.TXRoomId) === room],
]);

let nextRoom = 100001;
let nextAv = 1;

function ownRoom(ctx, id) {
  const r = find(ctx.state, 'chatRooms', id);
  // A one-to-one room is shared by both users.
  const mine = r && (r.UserId === ctx.user.Id || (r.PeerType === 1 && r.PeerId === ctx.user.Id));
  if (!mine) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such chat room');
  return r;
}

function groupMembers(state, groupId) {
  const d = state.data || {};
  for (const kind of ['groups', 'projectGroups', 'projects']) {
    const g = (d[kind] || []).find((x) => x.Id === groupId);
    if (g) return (g.Members || []).map((m) => (typeof m === 'object' ? m.UserId : m));
  }
  return null;
}

const list = (ctx) => ({
  Rows: applyConditions.filter(rows(ctx.state, 'messageApplies').filter((a) => a.SenderId === ctx.user.Id ||
    a.ReceiverId === ctx.user.Id), ctx.body.conditions),
});

const batchOf = (state, a) => rows(state, 'messageApplies').filter((x) => (a.Batch ? x.Batch === a.Batch : x === a));

// R005 to every other side of the applications still open.
function announceClose(ctx, applies) {
  const told = new Set([ctx.user.Id]);
  for (const a of applies) {
    for (const who of [a.SenderId, a.ReceiverId]) {
      if (told.has(who)) continue;
      told.add(who);
      push(ctx.state, who, ctx.user.Id, 'R005', { ChatRoomId: a.ChatRoomId });
    }
  }
}

module.exports = {
  closeChatAV_1: method('token userId chatAVId params:o', (ctx) => {
    if (ctx.body.params.CloseChatAvUserId !== ctx.user.Id) throw new ServiceError(Codes.PARAM_INVALID, 'bad "CloseChatAvUserId"');
    const id = ctx.body.chatAVId;
    const hits = rows(ctx.state, 'messageApplies').filter((a) => (a.ChatAVId === id || a.Id === id) &&
      (a.SenderId === ctx.user.Id || a.ReceiverId === ctx.user.Id || a.ChatAVId === id));
    if (hits.length === 0) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such application');
    const open = hits.filter((a) => a.State !== 9);
    for (const a of hits) a.State = 9;
    announceClose(ctx, open);
    return true;
  }),
  closeMessageApplyAll: method('token userId chatRoomId', (ctx) => {
    ownRoom(ctx, ctx.body.chatRoomId);
    const open = rows(ctx.state, 'messageApplies').filter((a) => a.ChatRoomId === ctx.body.chatRoomId && a.State !== 9);
    for (const a of open) a.State = 9;
    announceClose(ctx, open);
    return true;
  }),
  getMessageApply: method('token userId conditions', list),
  getMessageApply_1: method('token userId conditions', list),
  receiveMessageApply: method('token userId applyId state:i', (ctx) => {
    const a = find(ctx.state, 'messageApplies', ctx.body.applyId);
    if (!a || a.ReceiverId !== ctx.user.Id) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such application');
    a.State = ctx.body.state;
    if (a.State === 1) {
      const batch = batchOf(ctx.state, a);
      const given = batch.find((x) => x.ChatAVId);
      for (const x of batch) {
        if (!x.ChatAVId) {
          x.ChatAVId = given ? given.ChatAVId : `av-${nextAv}`;
          x.TXRoomId = given ? given.TXRoomId : nextRoom;
        }
      }
      if (!given) {
        nextAv += 1;
        nextRoom += 1;
      }
      push(ctx.state, a.SenderId, ctx.user.Id, 'R002', { MessageApplyId: a.Id });
    } else if (a.State === 2) {
      push(ctx.state, a.SenderId, ctx.user.Id, 'R003', { MessageApplyId: a.Id });
    }
    return { Rows: [a] };
  }),
  sendMessageApplyNotice: method('token userId chatRoomId applyType:i', (ctx) => {
    ownRoom(ctx, ctx.body.chatRoomId);
    return true;
  }),
  sendMessageApply_1: method('token userId txUserId chatRoomId applyType:i entities:o', (ctx) => {
    const room = ownRoom(ctx, ctx.body.chatRoomId);
    const wanted = Array.isArray(ctx.body.entities.Rows) ? ctx.body.entities.Rows : [];
    const members = room.PeerType === 1 ? null : groupMembers(ctx.state, room.PeerId);
    const partner = room.UserId === ctx.user.Id ? room.PeerId : room.UserId;
    const batch = `mb-${Date.now()}-${Math.random().toString(36).slice(2, 8)}`;
    for (const r of wanted) {
      const to = r && typeof r.ReceivePeerId === 'string' ? r.ReceivePeerId : '';
      const allowed = room.PeerType === 1 ? to === partner : !members || members.includes(to);
      if (!to || to === ctx.user.Id || !allowed) throw new ServiceError(Codes.PARAM_INVALID, 'not a member of the room');
    }
    for (const r of wanted) {
      const a = insert(ctx.state, 'messageApplies', {
        ChatRoomId: room.Id, SenderId: ctx.user.Id, SenderTXUserId: ctx.body.txUserId, ReceiverId: r.ReceivePeerId,
        ReceivePeerId: r.ReceivePeerId, ReceivePeerTXId: String(r.ReceivePeerTXId || ''),
        ApplyType: ctx.body.applyType, Entities: ctx.body.entities, State: 0, Batch: batch,
      }, 'ma');
      push(ctx.state, r.ReceivePeerId, ctx.user.Id, 'R001', { MessageApplyId: a.Id, PeerType: room.PeerType });
    }
    return true;
  }),
};
