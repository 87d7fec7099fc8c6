'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { withEmulator, LOGIN } = require('./helpers');
const { like } = require('../lib/methods');

test('request keys, membership and LIKE patterns', async (t) => {
  const { call } = await withEmulator(t);
  const { Token: token } = (await call('UserService', 'loginByAccount_2', LOGIN('alice', 'alice123'))).Data;
  const me = { token, userId: 'u-1001' };

  // Exactly the keys of the method, each of its type.
  const members = (body) => call('GroupService', 'getMembers', { ...me, ...body });
  const order = " order by IF(g.RemarkName='' || ISNULL(g.RemarkName), u.NickName, g.RemarkName) ";
  assert.strictEqual((await members({ groupId: 'g-4001', conditions: order })).Code, 0);
  assert.strictEqual((await members({ groupId: 'g-4001' })).Code, 1003);
  assert.strictEqual((await members({ groupId: 'g-4001', conditions: order, extra: 1 })).Code, 1003);
  assert.strictEqual((await members({ groupId: 4001, conditions: order })).Code, 1003);
  assert.strictEqual((await call('VerifyApplyService', 'receiveVerifyApply', { ...me, verifyApplyId: 'v-1', state: '1' })).Code, 1003);

  // Members only: bob is not in project p-5002.
  const bob = (await call('UserService', 'loginByAccount_2', LOGIN('bob', 'bob123'))).Data;
  const memo = { projectId: 'p-5002', conditions: ' pm.State <> 99 order by pm.CreateDate desc' };
  assert.strictEqual((await call('PJProjectMemoService', 'getProjectMemoList', { token: bob.Token, userId: 'u-1002', ...memo })).Code, 1003);
  assert.strictEqual((await call('PJProjectMemoService', 'getProjectMemoList', { ...me, ...memo })).Code, 0);

  // The chat text arrives percent-encoded and is kept as it was sent.
  const sent = await call('ChatMessageService', 'sendMessage',
    { ...me, nickName: 'Alice', chatRoomId: 'r-8001', messageType: 1, message: 'a%20b%E4%BD%A0' });
  assert.strictEqual(decodeURIComponent(sent.Data.Rows[0].Message), 'a b你');
  assert.strictEqual((await call('ChatMessageService', 'sendMessage',
    { ...me, nickName: 'Alice', chatRoomId: 'r-8001', messageType: 1, message: 'a b' })).Code, 1003);
});

test('chat rooms are shared and the history is served by day', async (t) => {
  const { call } = await withEmulator(t);
  const login = async (a, p) => (await call('UserService', 'loginByAccount_2', LOGIN(a, p))).Data;
  const alice = await login('alice', 'alice123');
  const bob = await login('bob', 'bob123');
  const dave = await login('dave', 'dave123');
  const as = (who, id) => ({ token: who.Token, userId: id });
  const roomOf = async (who, id, peerId, peerType) =>
    (await call('ChatMessageService', 'getChatRoom', { ...as(who, id), peerId, peerType })).Data.Rows[0].Id;
  // One row for both sides of a one-to-one room, one per group.
  assert.strictEqual(await roomOf(bob, 'u-1002', 'u-1001', 1), 'r-8001');
  assert.strictEqual(await roomOf(alice, 'u-1001', 'u-1002', 1), 'r-8001');
  assert.strictEqual(await roomOf(bob, 'u-1002', 'g-4001', 4), 'r-8002');
  assert.strictEqual((await call('ChatMessageService', 'getChatRoom', { ...as(dave, 'u-1004'), peerId: 'g-4001', peerType: 4 })).Code, 1009);

  const index = await call('ChatMessageService', 'getChatMessageIndex',
    { ...as(bob, 'u-1002'), peerType: 1, peerId: 'u-1001', beginDate: '2026-12-15' });
  assert.deepStrictEqual(index.Data.Rows.map((r) => [r.SendDay, r.MessageCount, r.ChatRoomId]),
    [['2026-12-15', 3, 'r-8001'], ['2026-12-18', 4, 'r-8001']]);
  assert.strictEqual((await call('ChatMessageService', 'getChatMessageIndex',
    { ...as(bob, 'u-1002'), peerType: 3, peerId: 'u-1001', beginDate: '' })).Code, 1003);

  const day = await call('ChatMessageService', 'getMessages', { ...as(bob, 'u-1002'), chatRoomId: 'r-8001',
    conditions: "DATE_FORMAT(SendTime, '%Y-%m-%d') = '2026-12-18' order by SendTime desc " });
  const rows = day.Data.Rows;
  assert.strictEqual(rows.length, 4);
  assert.ok(rows.every((r, i) => i === 0 || r.SendTime < rows[i - 1].SendTime));
  assert.ok(/^@Date@\d+$/.test(rows[0].SendTime));
  assert.strictEqual(decodeURIComponent(rows[0].Message), 'Great work, thanks to the whole crew.');
  assert.strictEqual((await call('ChatMessageService', 'getMessages', { ...as(dave, 'u-1004'), chatRoomId: 'r-8001', conditions: '' })).Code, 1009);
});

test('LIKE patterns with backslash escapes', () => {
  assert.ok(like('%50\\%\\_a%')('Lot 50%_a yard'));
  assert.ok(!like('%50\\%\\_a%')('Lot 50xya yard'));
  assert.ok(like('%a_c%')('abc'));
  assert.ok(like('%a\\\\c%')('a\\c'));
  assert.ok(!like('abc')('xabc'));
});

test('dictionary and city conditions are matched, never run', async (t) => {
  const { call } = await withEmulator(t);
  const { Token: token } = (await call('UserService', 'loginByAccount_2', LOGIN('alice', 'alice123'))).Data;
  const cities = (conditions) => call('CityService', 'getCitiesByConditions', { token, userId: 'u-1001', conditions });
  const codes = (reply) => reply.Data.Rows.map((r) => r.Code);
  assert.deepStrictEqual(codes(await cities('ItemType = 1')), ['11', '31', '44']);
  assert.deepStrictEqual(codes(await cities("ItemType = 3 and Code like '1101%%'")), ['110101', '110105']);
  // Anything past the template is refused, not evaluated.
  assert.strictEqual((await cities("ItemType = 1 or 1=1")).Code, 1003);
  assert.strictEqual((await cities("ItemType = 2 and Code like '11%%' or 'a'='a'")).Code, 1003);

  const dictionaries = await call('DictionaryService', 'getDictionariesByConditions', {
    token, userId: 'u-1001',
    conditions: "(IndustryCode='JZHY' or IndustryCode='Public') and (SystemKey = 'Tolvane' or SystemKey = 'Project') order by GroupTitle, Value",
  });
  const rows = dictionaries.Data.Rows;
  assert.ok(rows.every((r) => r.IndustryCode !== 'XSHY' && r.SystemKey !== 'Admin'));
  const sorted = [...rows].sort((a, b) => (a.GroupTitle < b.GroupTitle ? -1 : a.GroupTitle > b.GroupTitle ? 1 : a.Value - b.Value));
  assert.deepStrictEqual(rows, sorted);
});

test('an account without the designer right is refused until an invitation code grants it', async (t) => {
  const { call } = await withEmulator(t);
  const refused = await call('UserService', 'loginByAccount_2', LOGIN('erin', 'erin123'));
  assert.strictEqual(refused.Code, 2033);
  assert.deepStrictEqual(refused.Data, { Id: 'u-3001', Account: 'erin' });
  // A wrong password is not told apart from an unknown account.
  const wrong = await call('UserService', 'loginByAccount_2', LOGIN('erin', 'nope'));
  assert.strictEqual(wrong.Code, 1005);
  assert.strictEqual(wrong.Data, null);

  const use = (code, userId) => call('InvitationCodeService', 'useInvitationCode', { codeType: 1, code, userId });
  assert.strictEqual((await use('WRONG1', 'u-3001')).Code, -1);
  assert.strictEqual((await call('UserService', 'loginByAccount_2', LOGIN('erin', 'erin123'))).Code, 2033);
  // The sign-in name stands for the id.
  assert.strictEqual((await use('KESTO1', 'erin')).Code, 0);
  assert.strictEqual((await use('KESTO1', 'u-3001')).Code, 1026);
  assert.strictEqual((await call('UserService', 'loginByAccount_2', LOGIN('erin', 'erin123'))).Code, 0);
});
