'use strict';
// "QRCodeService": keys for the QR codes of a person or a company.
const { Codes, ServiceError } = require('../lib/envelope');
const { method, insert } = require('../lib/methods');

module.exports = {
  getQRCode: method('token userId type:i value', (ctx) => {
    if (ctx.body.value === '') throw new ServiceError(Codes.PARAM_INVALID, 'empty value');
    const row = insert(ctx.state, 'qrCodes', { Type: ctx.body.type, Value: ctx.body.value, UserId: ctx.user.Id }, 'qr');
    row.QRKey = row.Id;
    return { Rows: [row] };
  }),
};
