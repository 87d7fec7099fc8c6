'use strict';
// Small helpers of the storage service's changes: new ids, the change stamp
// and the level code of a new child folder.
const crypto = require('crypto');
const cloud = require('./cloud');

const newId = (prefix) => `${prefix}-${crypto.randomBytes(6).toString('hex')}`;

// Stamps the folder a change happened in; gives the stamp fields of the answer.
function stamp(ctx, folder) {
  const date = `@Date@${Date.now()}`;
  if (folder) {
    folder.LastModifyDate = date;
    folder.LastModifyPersonId = ctx.user.Id;
  }
  return { LastModifyDate: date, LastModifyPersonId: ctx.user.Id };
}

function levelUnder(state, parent) {
  const n = cloud.folders(state).filter((f) => f.ParentId === parent.Id).length + 1;
  return `${parent.LevelCode || ''}${String(n).padStart(3, '0')}`;
}

module.exports = { newId, stamp, levelUnder };
