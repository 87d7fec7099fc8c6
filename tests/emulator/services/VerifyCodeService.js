'use strict';
// "VerifyCodeService": verification codes for a mobile number. The issued code
// is kept in the "verifyCodes" collection, where tests read it.
const { Codes, ServiceError } = require('../lib/envelope');
const { method, rows } = require('../lib/methods');

// The service's code for a number it cannot send to.
const BAD_MOBILE = 1024;

module.exports = {
  getVerifyCode_1: method('mobilePhone codeType:i areaCode', ({ body, state }) => {
    if (!/^\d{5,15}$/.test(body.mobilePhone)) throw new ServiceError(BAD_MOBILE, 'bad mobile number');
    // Four digits: the dialogs take at most four characters.
    const code = String(1000 + Math.floor(Math.random() * 9000));
    const list = rows(state, 'verifyCodes');
    list.push({ MobilePhone: body.mobilePhone, AreaCode: body.areaCode, CodeType: body.codeType, Code: code });
    return {};
  }, { open: true }),

  checkVerifyCode_1: method('mobilePhone codeType:i verifyCode areaCode', ({ body, state }) =>
    rows(state, 'verifyCodes').some((c) => c.MobilePhone === body.mobilePhone && c.AreaCode === body.areaCode &&
      c.CodeType === body.codeType && c.Code === body.verifyCode), { open: true }),
};
