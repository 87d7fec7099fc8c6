'use strict';
// "VerifyApplyService": verification requests between users.
const { Codes, ServiceError } = require('../lib/envelope');
const { templates } = require('../lib/conditions');
const { method, rows, find, insert } = require('../lib/methods');
const { notify, nickName } = require('../lib/notify');

const applyConditions = templates([
  ['', () => true],
  ['ApplyType = %1 order by v.CreateDate desc', (a, [t]) => a.ApplyType === t],
  ['ApplyType in (%1,%2) order by v.CreateDate desc', (a, [t, u]) => a.ApplyType === t || a.ApplyType === u],
]);

// The peer a user answers for: the user, a company of theirs, a project of theirs.
function answersFor(state, user, peerId) {
  if (peerId === user.Id) return true;
  if (rows(state, 'employees').some((e) => e.CompanyId === peerId && e.UserId === user.Id)) return true;
  const p = find(state, 'projects', peerId);
  return !!p && (p.Members || []).includes(user.Id);
}

function mine(ctx, id) {
  const a = find(ctx.state, 'verifyApplies', id);
  if (!a || (!answersFor(ctx.state, ctx.user, a.ReceivePeerId) && a.SenderPeerId !== ctx.user.Id)) {
    throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such request');
  }
  return a;
}

// A list row: the request with the sender's account and name.
function applyRow(state, a) {
  const sender = state.findUser(a.SenderPeerId);
  const peer = find(state, 'companies', a.SenderPeerId) || find(state, 'projects', a.SenderPeerId)
    || find(state, 'groups', a.SenderPeerId);
  return {
    ...a,
    // An invitation from a project names the project as sender peer and the
    // inviting user as sender.
    SenderId: a.SenderId || a.SenderPeerId,
    CreateDate: typeof a.CreateDate === 'number' ? `@Date@${a.CreateDate}` : a.CreateDate,
    Account: sender ? sender.Account : '',
    NickName: sender ? sender.NickName : (peer ? peer.Name : ''),
    Params: typeof a.Params === 'string' ? a.Params : '{}',
  };
}

const friends = (state, a, b) => rows(state, 'friends').some((f) => f.UserId === a && f.FriendId === b);

// An accepted join request puts the applicant where he asked to be: into the
// company's top department, or into the project and its first group (whose
// members hear of him, and he of the group).
function admit(ctx, a) {
  const userId = a.SenderPeerId;
  if (!ctx.state.findUser(userId)) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such applicant');
  if (a.ApplyType === 5) {
    if (rows(ctx.state, 'employees').some((e) => e.CompanyId === a.ReceivePeerId && e.UserId === userId)) return;
    const top = rows(ctx.state, 'departments').find((d) => d.CompanyId === a.ReceivePeerId && d.ParentId === '-1');
    insert(ctx.state, 'employees', {
      CompanyId: a.ReceivePeerId, DepartmentId: top ? top.Id : '', UserId: userId, Name: nickName(ctx.state, userId),
      Position: '', Post: '', State: 1, ItemIndex: rows(ctx.state, 'employees').length + 1,
    }, 'e');
    return;
  }
  const p = find(ctx.state, 'projects', a.ReceivePeerId);
  if (!p) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such project');
  const group = rows(ctx.state, 'projectGroups').filter((g) => g.ProjectId === p.Id && g.State !== 99)
    .sort((x, y) => (x.ItemIndex || 0) - (y.ItemIndex || 0))[0];
  if (!group) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'the project has no group');
  if (!(p.Members || []).includes(userId)) p.Members = [...(p.Members || []), userId];
  if ((group.Members || []).includes(userId)) return;
  group.Members = [...(group.Members || []), userId];
  notify(ctx.state, group.Members.filter((id) => id !== userId), userId, group.Id, 'P104',
    { ProjectId: p.Id, SenderId: ctx.user.Id });
  notify(ctx.state, [userId], ctx.user.Id, group.Id, 'P102', { ProjectId: p.Id });
}

module.exports = {
  getVerifyApply: method('token userId conditions', (ctx) => {
    const own = rows(ctx.state, 'verifyApplies').filter(
      (a) => answersFor(ctx.state, ctx.user, a.ReceivePeerId) || a.SenderPeerId === ctx.user.Id);
    return {
      Rows: applyConditions.filter(own, ctx.body.conditions).sort((a, b) => b.CreateDate - a.CreateDate)
        .map((a) => applyRow(ctx.state, a)),
    };
  }),

  modifyVerifyApply: method('token userId row:o', (ctx) => {
    const a = mine(ctx, ctx.body.row.Id);
    if (typeof ctx.body.row.IsRead !== 'number') throw new ServiceError(Codes.PARAM_INVALID, '"IsRead" must be a number');
    a.IsRead = ctx.body.row.IsRead;
    return true;
  }),

  receiveVerifyApply: method('token userId verifyApplyId state:i', (ctx) => {
    const a = mine(ctx, ctx.body.verifyApplyId);
    if (!answersFor(ctx.state, ctx.user, a.ReceivePeerId)) throw new ServiceError(Codes.PARAM_INVALID, 'only the receiver answers');
    if (a.ApplyType === 1 && ctx.body.state === 1) {
      if (friends(ctx.state, a.SenderPeerId, a.ReceivePeerId)) throw new ServiceError(1, 'already friends');
      rows(ctx.state, 'friends').push({ UserId: a.SenderPeerId, FriendId: a.ReceivePeerId, RemarkName: '' },
        { UserId: a.ReceivePeerId, FriendId: a.SenderPeerId, RemarkName: '' });
      // The requester hears that the receiver accepted; the receiver's own devices too.
      notify(ctx.state, [a.SenderPeerId], a.ReceivePeerId, a.ReceivePeerId, 'F102', {});
      notify(ctx.state, [a.ReceivePeerId], a.ReceivePeerId, a.SenderPeerId, 'F102', {});
    }
    if ((a.ApplyType === 5 || a.ApplyType === 6) && ctx.body.state === 1) admit(ctx, a);
    a.State = ctx.body.state;
    return true;
  }),

  sendProjectVerifyApply: method('token userId projectId projectTXGroupId projectGroupIds projectGroupTXGroupIds ' +
    'projectGroupNames userIds userTXUserIds message', (ctx) => {
    const p = find(ctx.state, 'projects', ctx.body.projectId);
    if (!p || !(p.Members || []).includes(ctx.user.Id)) throw new ServiceError(Codes.PARAM_INVALID, 'not a member of the project');
    for (const id of ctx.body.userIds.split(',').filter(Boolean)) {
      insert(ctx.state, 'verifyApplies', {
        ApplyType: 3, SenderPeerId: p.Id, SenderId: ctx.user.Id, ReceivePeerId: id, ProjectId: p.Id, ProjectGroupIds: ctx.body.projectGroupIds,
        Message: ctx.body.message, State: 0, IsRead: 0, CreateDate: Date.now(),
      }, 'v');
    }
    return true;
  }),

  sendVerifyApply: method('token userId applyType:i senderPeerId senderPeerTXId receivePeerId receivePeerTXId message', (ctx) => {
    const b = ctx.body;
    if (b.senderPeerId !== ctx.user.Id && !find(ctx.state, 'companies', b.senderPeerId)) {
      throw new ServiceError(Codes.PARAM_INVALID, 'unknown sender');
    }
    insert(ctx.state, 'verifyApplies', {
      ApplyType: b.applyType, SenderPeerId: b.senderPeerId, SenderPeerTXId: b.senderPeerTXId, ReceivePeerId: b.receivePeerId,
      ReceivePeerTXId: b.receivePeerTXId, Message: b.message, State: 0, IsRead: 0, CreateDate: Date.now(),
    }, 'v');
    if (b.applyType === 1) notify(ctx.state, [b.receivePeerId], b.senderPeerId, b.senderPeerId, 'F101', {});
    return true;
  }),
};
