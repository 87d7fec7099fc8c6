'use strict';
// Inner messages a server sends when a service changes what other users
// see: one push per user concerned, {Code, Message: JSON text}, with the
// acting user as sender and the object concerned as peer.
function notify(state, userIds, senderId, peerId, code, message) {
  if (!state.push) return;
  const text = JSON.stringify(message || {});
  for (const userId of new Set(userIds)) {
    if (!userId) continue;
    state.push.send({ userId, senderId, peerId, message: { Code: code, Message: text } });
  }
}

function nickName(state, userId) {
  const u = state.findUser(userId);
  return (u && u.NickName) || '';
}

module.exports = { notify, nickName };
