'use strict';
// "InvitationCodeService": invitation codes, used once.
const { Codes, ServiceError } = require('../lib/envelope');
const { method, rows } = require('../lib/methods');

module.exports = {
  useInvitationCode: method('codeType:i code userId', ({ body, state }) => {
    const c = rows(state, 'invitationCodes').find((x) => x.Code === body.code && x.CodeType === body.codeType);
    if (!c || c.UsedBy || !state.findUser(body.userId)) throw new ServiceError(Codes.PARAM_INVALID, 'invalid invitation code');
    c.UsedBy = body.userId;
    return { Code: c.Code };
  }, { open: true }),
};
