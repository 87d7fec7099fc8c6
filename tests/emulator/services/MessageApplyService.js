'use strict';
// "MessageApplyService": desktop-sharing applications inside a chat room.
const { Codes, ServiceError } = require('../lib/envelope');
const { templates } = require('../lib/conditions');
const { method, rows, find, insert } = require('../lib/methods');

const applyConditions = templates([['', () => true], ["ChatRoomId = '%1'", (a, [id]) => a.ChatRoomId === id]]);

function ownRoom(ctx, id) {
  const r = find(ctx.state, 'chatRooms', id);
  // A one-to-one room is shared by both users.
  const mine = r && (r.UserId === ctx.user.Id || (r.PeerType === 1 && r.PeerId === ctx.user.Id));
  if (!mine) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such chat room');
  return r;
}

const list = (ctx) => ({
  Rows: applyConditions.filter(rows(ctx.state, 'messageApplies').filter((a) => a.SenderId === ctx.user.Id ||
    a.ReceiverId === ctx.user.Id), ctx.body.conditions),
});

module.exports = {
  closeChatAV_1: method('token userId chatAVId params:o', (ctx) => {
    if (ctx.body.params.CloseChatAvUserId !== ctx.user.Id) throw new ServiceError(Codes.PARAM_INVALID, 'bad "CloseChatAvUserId"');
    const a = find(ctx.state, 'messageApplies', ctx.body.chatAVId);
    if (!a) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such application');
    a.State = 9;
    return true;
  }),
  closeMessageApplyAll: method('token userId chatRoomId', (ctx) => {
    ownRoom(ctx, ctx.body.chatRoomId);
    for (const a of rows(ctx.state, 'messageApplies')) if (a.ChatRoomId === ctx.body.chatRoomId) a.State = 9;
    return true;
  }),
  getMessageApply: method('token userId conditions', list),
  getMessageApply_1: method('token userId conditions', list),
  receiveMessageApply: method('token userId applyId state:i', (ctx) => {
    const a = find(ctx.state, 'messageApplies', ctx.body.applyId);
    if (!a || a.ReceiverId !== ctx.user.Id) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such application');
    a.State = ctx.body.state;
    return { Rows: [a] };
  }),
  sendMessageApplyNotice: method('token userId chatRoomId applyType:i', (ctx) => {
    ownRoom(ctx, ctx.body.chatRoomId);
    return true;
  }),
  sendMessageApply_1: method('token userId txUserId chatRoomId applyType:i entities:o', (ctx) => {
    const room = ownRoom(ctx, ctx.body.chatRoomId);
    insert(ctx.state, 'messageApplies', {
      ChatRoomId: room.Id, SenderId: ctx.user.Id, SenderTXUserId: ctx.body.txUserId, ReceiverId: room.PeerId,
      ApplyType: ctx.body.applyType, Entities: ctx.body.entities, State: 0,
    }, 'ma');
    return true;
  }),
};
