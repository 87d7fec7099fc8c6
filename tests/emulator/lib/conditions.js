'use strict';
// Server "conditions" texts: matched against the templates the client sends
// and evaluated here in JavaScript; never handed to a database.
const { Codes, ServiceError } = require('./envelope');

const QUOTED = "'((?:[^'\\\\]|''|\\\\\\\\)*)'";
const NUMBER = '(-?\\d+(?:\\.\\d+)?)';
// A list marker "(%L1)": one or more literals separated by commas.
const LIST = '\\(\\s*(' + QUOTED.replace('(', '(?:') + '(?:\\s*,\\s*' + QUOTED.replace('(', '(?:') + ')*)\\s*\\)';

function escapeRegex(s) {
  return s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// Turns a template such as "Account = '%1' or MobilePhone = '%1'" into a
// regular expression with one group per marker occurrence.
function compile(template) {
  const markers = [];
  let re = '';
  const token = /\(%L(\d+)\)|'%(\d+)'|%(\d+)|\s+|[=<>!(),]+|[^\s'%=<>!(),]+|./g;
  let m;
  while ((m = token.exec(template)) !== null) {
    const t = m[0];
    if (m[1] !== undefined) {
      markers.push({ n: Number(m[1]), list: true });
      re += LIST;
    } else if (m[2] !== undefined) {
      markers.push({ n: Number(m[2]), quoted: true });
      re += QUOTED;
    } else if (m[3] !== undefined) {
      markers.push({ n: Number(m[3]), quoted: false });
      re += NUMBER;
    } else if (/^\s+$/.test(t)) {
      re += '\\s+';
    } else if (/^[=<>!(),]+$/.test(t)) {
      re += '\\s*' + escapeRegex(t) + '\\s*';
    } else {
      re += escapeRegex(t);
    }
  }
  re = re.replace(/(\\s[*+])+/g, (s) => (s.includes('+') && !s.includes('*') ? '\\s+' : '\\s*'));
  return { regex: new RegExp('^\\s*' + re + '\\s*$', 'i'), markers };
}

function unquote(text) {
  return text.replace(/''/g, "'").replace(/\\\\/g, '\\');
}

// Values of the markers when text fits the template, otherwise null.
function match(compiled, text) {
  const m = compiled.regex.exec(text);
  if (!m) return null;
  const values = [];
  for (let i = 0; i < compiled.markers.length; ++i) {
    const { n, quoted, list } = compiled.markers[i];
    const v = list ? [...m[i + 1].matchAll(new RegExp(QUOTED, 'g'))].map((q) => unquote(q[1]))
      : quoted ? unquote(m[i + 1]) : Number(m[i + 1]);
    if (values[n - 1] === undefined) values[n - 1] = v;
    else if (String(values[n - 1]) !== String(v)) return null;
  }
  return values;
}

// A set of known templates, each with its own row test and, for texts with
// an ORDER BY tail, the row order it asks for.
// entries: [[template, (row, values) => bool, (a, b) => number?], ...]
function templates(entries) {
  const list = entries.map(([template, test, order]) => ({ template, test, order, compiled: compile(template) }));
  const find = (text) => {
    if (typeof text !== 'string') throw new ServiceError(Codes.PARAM_INVALID, 'conditions must be a text');
    for (const t of list) {
      const values = match(t.compiled, text);
      if (values) return { t, values };
    }
    throw new ServiceError(Codes.PARAM_INVALID, 'unknown conditions: ' + text);
  };
  return {
    // The row test for a conditions text; unknown texts throw.
    predicate(text) {
      const { t, values } = find(text);
      return (row) => t.test(row, values);
    },
    filter(rows, text) {
      return rows.filter(this.predicate(text));
    },
    // The rows that pass, in the order of the text's tail.
    select(rows, text) {
      const { t, values } = find(text);
      const out = rows.filter((row) => t.test(row, values));
      return t.order ? out.sort(t.order) : out;
    },
  };
}

// Milliseconds of a server date text ("@Date@<ms>"); 0 for anything else.
function dateMs(text) {
  const m = /^@Date@(-?\d+)$/.exec(typeof text === 'string' ? text : '');
  return m ? Number(m[1]) : 0;
}

// A trailing page clause " limit o,n": the text before it and the page.
function splitLimit(text) {
  const m = /^([\s\S]*\s)limit\s+(\d+)\s*,\s*(\d+)\s*$/i.exec(typeof text === 'string' ? text : '');
  if (!m) return { text, page: (list) => list };
  const offset = Number(m[2]);
  const count = Number(m[3]);
  return { text: m[1], offset, count, page: (list) => list.slice(offset, offset + count) };
}

module.exports = { compile, match, templates, dateMs, splitLimit };
