'use strict';
// Reply envelope and the server's result codes used by the emulator.

const Codes = Object.freeze({
  SUCCESS: 0,
  ERROR: -1,
  SERVICE_NOT_EXIST: 1001,
  PARAM_NOT_JSON: 1002,
  PARAM_INVALID: 1003,
  USER_NOT_EXIST: 1005,
  DATA_NOT_EXISTS: 1009,
  TOKEN_NOT_EXIST: 1025,
  NO_DESIGNER_RIGHT: 2033,
});

class ServiceError extends Error {
  // data: the reply's "Data" when the failure carries one.
  constructor(code, text, data) {
    super(text);
    this.code = code;
    this.data = data;
  }
}

function envelope(code, data, error) {
  return { Code: code, Data: data === undefined ? null : data, Error: error || '' };
}

module.exports = { Codes, ServiceError, envelope };
