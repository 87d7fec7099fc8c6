'use strict';
// "PJReadingReminderService": reading reminders of the signed-in user about
// records of his projects (State 0 unread, 1 read). The conditions come as a
// JSON object of named values; unknown keys are refused.
const { Codes, ServiceError } = require('../lib/envelope');
const { dateMs } = require('../lib/conditions');
const { method, rows, find, memberProject } = require('../lib/methods');

const INT = (v) => Number.isInteger(v);
const TEXT = (v) => typeof v === 'string';
const KEYS = {
  ProjectId: TEXT, Attention: INT, State: INT, StartLimit: INT, EndLimit: INT, CustomerRegistration: INT,
};

function read(conditions, allowed) {
  for (const [key, value] of Object.entries(conditions)) {
    if (!allowed.includes(key)) throw new ServiceError(Codes.PARAM_INVALID, `unknown condition "${key}"`);
    if (!KEYS[key](value)) throw new ServiceError(Codes.PARAM_INVALID, `bad condition "${key}"`);
  }
  return conditions;
}

// The caller's reminders that pass the conditions (projects he shows or hides, their kind).
function select(ctx, c) {
  if (c.ProjectId !== undefined && c.ProjectId !== '-1') memberProject(ctx, c.ProjectId);
  return rows(ctx.state, 'readingReminders').filter((r) => {
    if (r.UserId !== ctx.user.Id) return false;
    if (c.ProjectId !== undefined && c.ProjectId !== '-1' && r.ProjectId !== c.ProjectId) return false;
    if (c.State !== undefined && r.State !== c.State) return false;
    const p = find(ctx.state, 'projects', r.ProjectId);
    if (!p || !(p.Members || []).includes(ctx.user.Id)) return false;
    if (c.CustomerRegistration !== undefined && p.CustomerRegistration !== c.CustomerRegistration) return false;
    const attention = ((p.Settings || {})[ctx.user.Id] || {}).Attention;
    return c.Attention === undefined || (attention === undefined ? 1 : attention) === c.Attention;
  });
}

module.exports = {
  getReadingReminderCountGroupByProject: method('token userId conditions:o', (ctx) => {
    const c = read(ctx.body.conditions, ['Attention', 'State', 'CustomerRegistration']);
    const counts = new Map();
    for (const r of select(ctx, c)) counts.set(r.ProjectId, (counts.get(r.ProjectId) || 0) + 1);
    return { Rows: [...counts].map(([ProjectId, ReadingReminderCount]) => ({ ProjectId, ReadingReminderCount })) };
  }),
  getReadingReminderList: method('token userId conditions:o', (ctx) => {
    const c = read(ctx.body.conditions, ['ProjectId', 'Attention', 'State', 'StartLimit', 'EndLimit']);
    if (c.ProjectId === undefined) throw new ServiceError(Codes.PARAM_INVALID, 'the list needs "ProjectId"');
    const list = select(ctx, c).sort((a, b) => dateMs(b.CreateDate) - dateMs(a.CreateDate));
    const start = c.StartLimit === undefined ? 0 : c.StartLimit;
    return { Rows: c.EndLimit === undefined ? list.slice(start) : list.slice(start, start + c.EndLimit) };
  }),
  setReadingReminders: method('token userId projectId state:i', (ctx) => {
    memberProject(ctx, ctx.body.projectId);
    const hit = rows(ctx.state, 'readingReminders').filter((r) => r.UserId === ctx.user.Id && r.ProjectId === ctx.body.projectId);
    for (const r of hit) r.State = ctx.body.state;
    return hit.length;
  }),
  getReadingReminderCount: method('token userId conditions:o', (ctx) => {
    const c = read(ctx.body.conditions, ['ProjectId', 'Attention', 'State', 'CustomerRegistration']);
    return { ReadingReminderCount: select(ctx, c).length };
  }),
};
