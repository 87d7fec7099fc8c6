'use strict';
// Declaring service methods with the request keys a real server reads: the
// body must hold exactly those keys, each of its type, or the call is refused
// with 1003. Also the small row helpers the service modules share.
const { Codes, ServiceError } = require('./envelope');
const { randomText } = require('./state');

const TYPES = {
  s: (v) => typeof v === 'string',
  i: (v) => typeof v === 'number' && Number.isInteger(v),
  o: (v) => v !== null && typeof v === 'object' && !Array.isArray(v),
};
const TYPE_NAMES = { s: 'a text', i: 'an integer', o: 'an object' };

// "token userId row:o state:i" -> [['token','s'], ['userId','s'], ['row','o'], ['state','i']]
function parseKeys(spec) {
  return spec.split(/\s+/).filter(Boolean).map((k) => {
    const [name, type = 's'] = k.split(':');
    if (!TYPES[type]) throw new Error(`unknown key type ${k}`);
    return [name, type];
  });
}

function checkKeys(body, keys) {
  const wanted = new Set(keys.map(([n]) => n));
  for (const name of Object.keys(body)) {
    if (!wanted.has(name)) throw new ServiceError(Codes.PARAM_INVALID, `unexpected key "${name}"`);
  }
  for (const [name, type] of keys) {
    if (!Object.prototype.hasOwnProperty.call(body, name)) {
      throw new ServiceError(Codes.PARAM_INVALID, `missing key "${name}"`);
    }
    if (!TYPES[type](body[name])) throw new ServiceError(Codes.PARAM_INVALID, `"${name}" must be ${TYPE_NAMES[type]}`);
  }
}

// A method entry for a service module: keys checked before handle runs.
function method(spec, handle, options = {}) {
  const keys = parseKeys(spec);
  return {
    open: !!options.open,
    keys,
    handle(ctx) {
      checkKeys(ctx.body, keys);
      return handle(ctx);
    },
  };
}

// A collection of the data set, created empty when the fixture has none.
function rows(state, name) {
  if (!Array.isArray(state.data[name])) state.data[name] = [];
  return state.data[name];
}

function newId(prefix) {
  return `${prefix}-${randomText(6)}`;
}

// Inserts a copy of row with a fresh Id (unless it has one); gives the copy.
function insert(state, name, row, prefix) {
  const copy = { ...row };
  if (typeof copy.Id !== 'string' || copy.Id === '') copy.Id = newId(prefix || name);
  rows(state, name).push(copy);
  return copy;
}

function find(state, name, id) {
  return rows(state, name).find((r) => r.Id === id) || null;
}

// Merges row into the record with its Id; 1009 when there is none.
function update(state, name, row) {
  const target = find(state, name, row && row.Id);
  if (!target) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such record');
  Object.assign(target, row);
  return target;
}

// Removes the records that pass test; gives how many went.
function removeWhere(state, name, test) {
  const list = rows(state, name);
  const before = list.length;
  state.data[name] = list.filter((r) => !test(r));
  return before - state.data[name].length;
}

function removeById(state, name, id) {
  if (removeWhere(state, name, (r) => r.Id === id) === 0) {
    throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such record');
  }
  return true;
}

// A LIKE pattern with backslash as its escape character, as a test on a text.
function like(pattern) {
  let re = '';
  for (let i = 0; i < pattern.length; ++i) {
    const c = pattern[i];
    if (c === '\\' && i + 1 < pattern.length) re += pattern[++i].replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    else if (c === '%') re += '.*';
    else if (c === '_') re += '.';
    else re += c.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  }
  const regex = new RegExp(`^${re}$`, 'is');
  return (text) => typeof text === 'string' && regex.test(text);
}

module.exports = { method, parseKeys, checkKeys, rows, insert, find, update, removeWhere, removeById, like, newId };

// The project, when the signed-in user is one of its members.
function memberProject(ctx, id) {
  const p = find(ctx.state, 'projects', id);
  if (!p) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such project');
  if (!(p.Members || []).includes(ctx.user.Id)) throw new ServiceError(Codes.PARAM_INVALID, 'not a member of the project');
  return p;
}

// The company, when the signed-in user is one of its employees.
function memberCompany(ctx, id) {
  const c = find(ctx.state, 'companies', id);
  if (!c) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such company');
  if (!rows(ctx.state, 'employees').some((e) => e.CompanyId === id && e.UserId === ctx.user.Id)) {
    throw new ServiceError(Codes.PARAM_INVALID, 'not an employee of the company');
  }
  return c;
}

// Records of one project kept in one collection (memos, supervision records,
// posts, sign-ins): create, delete, read, list and count for project members.
function projectRecords(collection, prefix, conditions) {
  const ofProject = (ctx) => {
    memberProject(ctx, ctx.body.projectId);
    return rows(ctx.state, collection).filter((r) => r.ProjectId === ctx.body.projectId);
  };
  const one = (ctx) => {
    const r = ofProject(ctx).find((x) => x.Id === ctx.body.id);
    if (!r) throw new ServiceError(Codes.DATA_NOT_EXISTS, 'no such record');
    return r;
  };
  return {
    create(ctx) {
      memberProject(ctx, ctx.body.projectId);
      const extra = ctx.body.suite === undefined ? {} : { Suite: ctx.body.suite };
      const r = insert(ctx.state, collection, { ...ctx.body.row, ...extra, ProjectId: ctx.body.projectId,
        CreatePersonId: ctx.user.Id }, prefix);
      return { Rows: [r] };
    },
    remove(ctx) {
      const r = one(ctx);
      removeWhere(ctx.state, collection, (x) => x === r);
      return true;
    },
    info(ctx) {
      return { Rows: [one(ctx)] };
    },
    list(ctx) {
      return { Rows: conditions.filter(ofProject(ctx), ctx.body.conditions) };
    },
    count(ctx) {
      return conditions.filter(ofProject(ctx), ctx.body.conditions).length;
    },
    modify(ctx) {
      const r = one(ctx);
      Object.assign(r, ctx.body.row, { Id: r.Id, ProjectId: r.ProjectId });
      if (ctx.body.suite !== undefined) r.Suite = ctx.body.suite;
      return { Rows: [r] };
    },
  };
}

module.exports.memberProject = memberProject;
module.exports.memberCompany = memberCompany;
module.exports.projectRecords = projectRecords;
