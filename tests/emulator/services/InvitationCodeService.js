'use strict';
// "InvitationCodeService": invitation codes, used once.
const { Codes, ServiceError } = require('../lib/envelope');
const { method, rows } = require('../lib/methods');

// The service's codes for an unknown and for a used invitation code.
const NOT_EXIST = 1012;
const USED = 1026;

// Marks a code used by userId (any code type when codeType is undefined).
function use(state, code, codeType, userId) {
  const c = rows(state, 'invitationCodes').find((x) => x.Code === code && (codeType === undefined || x.CodeType === codeType));
  if (!c) throw new ServiceError(NOT_EXIST, 'invitation code does not exist');
  if (c.UsedBy) throw new ServiceError(USED, 'invitation code already used');
  c.UsedBy = userId;
  return c;
}

module.exports = {
  // Asked before a sign-in can succeed: "userId" is the account's id or,
  // from a client without it, the account's sign-in name.
  useInvitationCode: method('codeType:i code userId', ({ body, state }) => {
    const user = state.findUser(body.userId) || state.findUserByLogin(body.userId);
    if (!user) throw new ServiceError(Codes.PARAM_INVALID, 'invalid invitation code');
    // An unknown code gets the service's plain failure, which the client words.
    let used;
    try {
      used = use(state, body.code, body.codeType, user.Id);
    } catch (e) {
      if (e instanceof ServiceError && e.code === NOT_EXIST) throw new ServiceError(Codes.ERROR, 'invitation code does not exist');
      throw e;
    }
    delete user.NoDesignerRight;
    return { Code: used.Code };
  }, { open: true }),
};

module.exports.use = use;
