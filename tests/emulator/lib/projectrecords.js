'use strict';
// Memos and site-live records of a project with their child rows: the list
// conditions the client builds, records composed with their files, posts,
// likes, signs and logs, and the children a create or modify carries in its
// suite. Deleted records keep State 99 and are never listed.
const { Codes, ServiceError } = require('./envelope');
const { templates, dateMs } = require('./conditions');
const { rows, memberProject, newId } = require('./methods');

const DELETED = 99;

const seconds = (r) => Math.floor(dateMs(r.CreateDate) / 1000);
const newestFirst = (a, b) => dateMs(b.CreateDate) - dateMs(a.CreateDate);

// Every text the list page builds: " <p>.State <> 99", optionally the
// creator, the project group, a creation-time range and the paging cursor,
// in that order, then the order clause; a " limit n" tail is taken off first.
function listConditions(p) {
  const pieces = [
    [` and ${p}.CreatePersonId = '%1'`, (r, v) => r.CreatePersonId === v[0]],
    [` and ${p}.ProjectGroupId = '%2'`, (r, v) => (r.ProjectGroupId || '') === v[1]],
    [` and UNIX_TIMESTAMP(${p}.CreateDate) between %3 and %4`, (r, v) => seconds(r) >= v[2] && seconds(r) <= v[3]],
    [` and UNIX_TIMESTAMP(${p}.CreateDate) < %5 `, (r, v) => seconds(r) < v[4]],
  ];
  const entries = [];
  for (let mask = 0; mask < 1 << pieces.length; ++mask) {
    const used = pieces.filter((_, i) => mask & (1 << i));
    const template = ` ${p}.State <> 99${used.map(([t]) => t).join('')} order by ${p}.CreateDate desc`;
    entries.push([template, (r, v) => r.State !== DELETED && used.every(([, test]) => test(r, v)), newestFirst]);
  }
  const known = templates(entries);
  return {
    select(list, text) {
      if (typeof text !== 'string') throw new ServiceError(Codes.PARAM_INVALID, 'conditions must be a text');
      const m = /^([\s\S]*?)\s+limit\s+(\d+)\s*$/i.exec(text);
      const out = known.select(list, m ? m[1] : text);
      return m ? out.slice(0, Number(m[2])) : out;
    },
  };
}

// Child collections, the key a record carries them under and which rows belong there.
const CHILDREN = [
  ['VProjectFile', 'projectFiles', () => true],
  ['VProjectPost', 'projectPosts', (x) => x.PostType === 2],
  ['VProjectPostThumb', 'projectPosts', (x) => x.PostType === 1],
  ['VProjectSign', 'projectSigns', () => true, 1],
  ['VProjectLog', 'projectLogs', (x) => (x.LogType || 1) === 1],
  ['VProjectLogBrowse', 'projectLogs', (x) => x.LogType === 2],
];
// Suite entities a create or modify may carry, with what marks their rows.
const SUITE = {
  VProjectFile: ['projectFiles', {}],
  VProjectPost: ['projectPosts', { PostType: 2 }],
  VProjectPostThumb: ['projectPosts', { PostType: 1 }],
  VProjectSign: ['projectSigns', {}, 1],
};

// Copies of the records with their child rows, each collection read once.
function compose(state, records, sourceType) {
  const ids = new Set(records.map((r) => r.Id));
  const byCollection = {};
  for (const name of new Set(CHILDREN.map(([, c]) => c))) {
    const map = new Map();
    for (const x of rows(state, name)) {
      if (!ids.has(x.SourceId)) continue;
      if (!map.has(x.SourceId)) map.set(x.SourceId, []);
      map.get(x.SourceId).push(x);
    }
    byCollection[name] = map;
  }
  return records.map((r) => {
    const out = { ...r };
    for (const [key, name, test, onlyFor] of CHILDREN) {
      if (onlyFor !== undefined && onlyFor !== sourceType) continue;
      out[key] = { Rows: (byCollection[name].get(r.Id) || []).filter(test) };
    }
    return out;
  });
}

const now = () => `@Date@${Date.now()}`;

// The suite's rows: inserted or changed under the record, removed at RecordState 3.
function storeSuite(ctx, record, suite, sourceType) {
  const entities = suite && Array.isArray(suite.Entities) ? suite.Entities : [];
  for (const entity of entities) {
    const known = entity && SUITE[entity.EntityName];
    if (!known || !Array.isArray(entity.Rows)) {
      throw new ServiceError(Codes.PARAM_INVALID, `unknown suite entity "${entity && entity.EntityName}"`);
    }
    const [name, marks, onlyFor] = known;
    if (onlyFor !== undefined && onlyFor !== sourceType) {
      throw new ServiceError(Codes.PARAM_INVALID, `"${entity.EntityName}" does not belong to this record`);
    }
    const list = rows(ctx.state, name);
    for (const row of entity.Rows) {
      if (!row || typeof row !== 'object') throw new ServiceError(Codes.PARAM_INVALID, 'suite rows must be objects');
      const { RecordState: recordState, ...fields } = row;
      const at = list.findIndex((x) => x.Id === fields.Id && x.SourceId === record.Id);
      if (recordState === 3) {
        if (at >= 0) list.splice(at, 1);
        continue;
      }
      const owned = { SourceId: record.Id, SourceType: sourceType, ProjectId: record.ProjectId, ...marks };
      if (at >= 0) {
        Object.assign(list[at], fields, owned);
        continue;
      }
      list.push({ CreatePersonId: ctx.user.Id, CreateDate: now(), ...fields, Id: fields.Id || newId(name), ...owned });
    }
  }
}

// A new or changed record leaves the kind unread for the project's other members.
function markUnread(ctx, projectId, sourceType) {
  const project = memberProject(ctx, projectId);
  const states = rows(ctx.state, 'dataStates');
  for (const member of project.Members || []) {
    if (member === ctx.user.Id) continue;
    const row = states.find((d) => d.UserId === member && d.SourceType === sourceType && d.SourceId === projectId);
    if (row) row.State = 0;
    else states.push({ Id: newId('ds'), UserId: member, SourceType: sourceType, SourceId: projectId, State: 0 });
  }
}

// The six methods of a record service over one collection.
// sourceType: 1 memos, 2 site-live records; p: the table prefix of its conditions.
function recordService(collection, idPrefix, p, sourceType) {
  const conditions = listConditions(p);
  const ofProject = (ctx) => {
    memberProject(ctx, ctx.body.projectId);
    return rows(ctx.state, collection).filter((r) => r.ProjectId === ctx.body.projectId);
  };
  const one = (ctx) => {
    const r = ofProject(ctx).find((x) => x.Id === ctx.body.id && x.State !== DELETED);
    if (!r) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such record');
    return r;
  };
  const reply = (ctx, list) => ({ Rows: compose(ctx.state, list, sourceType) });
  return {
    create(ctx) {
      memberProject(ctx, ctx.body.projectId);
      const { RecordState: _r, ...fields } = ctx.body.row;
      const list = rows(ctx.state, collection);
      if (fields.Id && list.some((x) => x.Id === fields.Id)) {
        throw new ServiceError(Codes.PARAM_INVALID, 'a record with this Id exists');
      }
      const r = {
        State: 0, ...fields, Id: fields.Id || newId(idPrefix), ProjectId: ctx.body.projectId,
        CreatePersonId: ctx.user.Id, CreateDate: now(),
      };
      storeSuite(ctx, r, ctx.body.suite, sourceType);
      list.push(r);
      markUnread(ctx, r.ProjectId, sourceType);
      return reply(ctx, [r]);
    },
    modify(ctx) {
      const r = one(ctx);
      const { RecordState: _r, ...fields } = ctx.body.row;
      storeSuite(ctx, r, ctx.body.suite, sourceType);
      Object.assign(r, fields, { Id: r.Id, ProjectId: r.ProjectId, CreatePersonId: r.CreatePersonId, CreateDate: r.CreateDate });
      markUnread(ctx, r.ProjectId, sourceType);
      return reply(ctx, [r]);
    },
    remove(ctx) {
      one(ctx).State = DELETED;
      return true;
    },
    info(ctx) {
      return reply(ctx, [one(ctx)]);
    },
    list(ctx) {
      return reply(ctx, conditions.select(ofProject(ctx), ctx.body.conditions));
    },
    count(ctx) {
      return conditions.select(ofProject(ctx), ctx.body.conditions).length;
    },
  };
}

// The live memo (sourceType 1) or site-live record (2) of the caller's project.
function recordOf(ctx, projectId, sourceType, sourceId) {
  memberProject(ctx, projectId);
  const name = { 1: 'projectMemos', 2: 'projectSupervisions' }[sourceType];
  const r = name && rows(ctx.state, name).find((x) => x.Id === sourceId && x.ProjectId === projectId);
  if (!r || r.State === DELETED) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such record in the project');
  return r;
}

// An entry of a record's action log.
function addLog(ctx, record, sourceType, actionType, content) {
  rows(ctx.state, 'projectLogs').push({
    Id: newId('log'), ProjectId: record.ProjectId, SourceId: record.Id, SourceType: sourceType, LogType: 1,
    ActionType: actionType, Content: content, UserId: ctx.user.Id, CreatePersonId: ctx.user.Id, CreateDate: now(), State: 0,
  });
}

module.exports = { recordService, listConditions, compose, recordOf, addLog, now };
