'use strict';
// "UserService": sign-in and sign-out, the signed-in user's record, the
// service-URL list and temporary tokens.
const { Codes, ServiceError } = require('../lib/envelope');
const { templates } = require('../lib/conditions');
const { method, rows } = require('../lib/methods');
const invitationCodes = require('./InvitationCodeService');

const userConditions = templates([
  ["Id='%1'", (row, [id]) => row.Id === id],
  ["Account = '%1' or MobilePhone = '%1'", (row, [t]) => row.Account === t || row.MobilePhone === t],
  ['TXUserId in (%L1)', (row, [ids]) => ids.includes(row.TXUserId)],
  ['', () => true],
]);

// Fields of the user's own record that "modifyUserInfo" may change.
const EDITABLE = ['NickName', 'RoleIds', 'WorkingLife', 'Address', 'Sex', 'SignText', 'Email', 'CityCode',
  'CityName', 'Params'];

function own(ctx) {
  return ctx.state.findUser(ctx.user.Id);
}

function taken(state, account, exceptId) {
  return state.data.users.some((u) => u.Id !== exceptId && (u.Account === account || u.MobilePhone === account));
}

// A verification code issued by "getVerifyCode_1", used up by a successful check.
function takeVerifyCode(state, mobilePhone, areaCode, verifyCode) {
  const list = rows(state, 'verifyCodes');
  const i = list.findIndex((c) => c.MobilePhone === mobilePhone && c.AreaCode === areaCode && c.Code === verifyCode);
  if (i < 0) return false;
  list.splice(i, 1);
  return true;
}

function text(value, name) {
  if (typeof value !== 'string') throw new ServiceError(Codes.PARAM_INVALID, `"${name}" must be a text`);
  return value;
}

// Every address points back at the emulator.
function serviceUrls(base) {
  const rest = `${base}/tolvane/services/`;
  const web = (name) => `${base}/web/${name}`;
  return {
    Space: {
      ServiceUrl: rest, Index: web('space'), Designer: web('space-designer'), AdminIndex: web('space-admin'),
      CloudFileUrl: `${base}/files/`, WebsiteUrl: web('designer-site'), AppDesigner: web('app-designer'),
    },
    Appcenter: { Index: web('appcenter'), ServiceUrl: rest, ImageUrl: `${base}/images/` },
    Tolvane: {
      ServiceUrl: rest, ImageUrl: `${base}/images/`, CloudFileUrl: `${base}/files/`,
      AppDownloadUrl: web('download'), ProblemFeedback: web('feedback'), HelpManual: web('help'),
      AllocationUrl: web('allocation'),
    },
    Message: { ServiceUrl: base },
    Dovrel: { ServiceUrl: rest },
    Cloud: { ServiceUrl: rest, CapacityUpgrade: web('cloud-capacity'), FeedbackSuggestion: web('cloud-feedback') },
    Project: {
      Calendar: web('calendar'), FileUrl: `${base}/files/`, Index: web('project'), ServiceUrl: rest,
      BlackboardUrl: web('blackboard'), CloudFileUrl: `${base}/files/`,
    },
    Corporation: { ServiceUrl: rest, CloudFileUrl: `${base}/files/` },
  };
}

module.exports = {
  loginByAccount_2: method('account password deviceType:i appKind:i params:o', ({ body, state }) => {
    const account = text(body.account, 'account');
    const password = text(body.password, 'password');
    text(body.params.Version, 'params.Version');
    text(body.params.AreaCode, 'params.AreaCode');
    const user = state.findUserByLogin(account);
    // One answer for an unknown account and a wrong password.
    if (!user || typeof user.Password !== 'string' || user.Password !== password) {
      throw new ServiceError(Codes.USER_NOT_EXIST, '帐号或密码错误');
    }
    // Refused until an invitation code grants the designer right; the reply
    // names the account, whose password was right.
    if (user.NoDesignerRight) {
      throw new ServiceError(Codes.NO_DESIGNER_RIGHT, '此账号未开通设计师权限', { Id: user.Id, Account: user.Account || '' });
    }
    const token = state.openSession(user.Id);
    const im = state.issueImSignature(user);
    return { ...state.publicUser(user), Id: user.Id, Token: token, TXUserId: im.identifier, SIG: im.sig };
  }, { open: true }),

  logout: method('token', ({ body, state }) => {
    state.closeSession(body.token);
    return true;
  }),

  // Left without a key check: the transport tests post it with an empty body.
  getServiceURL: {
    open: true,
    handle({ state }) {
      return serviceUrls(`http://127.0.0.1:${state.port}`);
    },
  },

  getUserInfo: method('token userId', ({ state, user }) => ({ Rows: [state.publicUser(user)] })),

  getUserInfoByConditions: method('token userId conditions', ({ body, state }) => {
    const found = userConditions.filter(state.data.users, body.conditions).map((u) => state.publicUser(u));
    return { Rows: found, Total: found.length };
  }),

  getPeerInfoByTXId: method('token userId txId', ({ body, state }) => {
    // The server's own numbering: 1 user, 2 company, 3 project, 4 group, 5 project group, 6 department.
    const tx = body.txId;
    const found = state.data.users.filter((u) => (u.TXUserId || u.Id) === tx).map((u) => ({ ...state.publicUser(u), PeerType: 1 }));
    const kinds = [['companies', 2], ['projects', 3], ['groups', 4], ['projectGroups', 5], ['departments', 6]];
    for (const [name, type] of kinds) {
      for (const r of state.data[name] || []) {
        if (r.TXGroupId !== tx) continue;
        const { Members, Settings, ...row } = r;
        found.push({ ...row, PeerType: type });
      }
    }
    return { Rows: found };
  }),

  getTempToken: method('token userId', ({ state, user }) => state.issueTempToken(user.Id)),

  hasAccount: method('token userId account', ({ body, state }) => state.findUserByLogin(body.account) !== null),

  isRegistered_1: method('mobilePhone areaCode', ({ body, state }) =>
    state.data.users.some((u) => u.MobilePhone === body.mobilePhone && (u.AreaCode || '86') === body.areaCode),
  { open: true }),

  modifyAccount: method('token userId newAccount', (ctx) => {
    const account = ctx.body.newAccount;
    if (account === '' || taken(ctx.state, account, ctx.user.Id)) {
      throw new ServiceError(Codes.PARAM_INVALID, '帐号已被使用');
    }
    own(ctx).Account = account;
    own(ctx).AccountSeted = 1;
    return { Rows: [ctx.state.publicUser(own(ctx))] };
  }),

  modifyPassword: method('token userId newPassword', (ctx) => {
    if (ctx.body.newPassword === '') throw new ServiceError(Codes.PARAM_INVALID, '密码不能为空');
    own(ctx).Password = ctx.body.newPassword;
    return {};
  }),

  modifyUserInfo: method('token userId row:o', (ctx) => {
    const row = ctx.body.row;
    if (row.Id !== ctx.user.Id) throw new ServiceError(Codes.PARAM_INVALID, 'not the own record');
    const user = own(ctx);
    for (const k of EDITABLE) if (row[k] !== undefined) user[k] = row[k];
    return { Rows: [ctx.state.publicUser(user)] };
  }),

  registerUserByRow: method('row:o', ({ body, state }) => {
    const row = body.row;
    const p = row.Params;
    for (const k of ['MobilePhone', 'MobilePhoneId', 'Account', 'RegisterType', 'Password', 'NickName']) text(row[k], k);
    if (!p || typeof p !== 'object' || typeof p.Version !== 'string' || typeof p.DeviceType !== 'number' ||
        typeof p.AppKind !== 'number' || typeof p.AreaCode !== 'string') {
      throw new ServiceError(Codes.PARAM_INVALID, 'bad "Params"');
    }
    if (row.MobilePhone === '' || row.Password === '' || taken(state, row.MobilePhone, null)) {
      throw new ServiceError(Codes.PARAM_INVALID, '手机号已被注册');
    }
    const id = `u-${state.data.users.length + 1001}-${Date.now() % 100000}`;
    if (p.InvitationCode !== undefined) invitationCodes.use(state, text(p.InvitationCode, 'InvitationCode'), undefined, id);
    const user = {
      Id: id, Account: row.Account, Password: row.Password, NickName: row.NickName, MobilePhone: row.MobilePhone,
      AreaCode: p.AreaCode, TXUserId: `tx-${id}`, AccountSeted: row.Account === '' ? 0 : 1,
    };
    state.data.users.push(user);
    // The service answers the new account's row with its password.
    return { Rows: [{ ...state.publicUser(user), Password: user.Password }] };
  }, { open: true }),

  resetPasswordSetPassword_1: method('mobilePhone areaCode verifyCode password', ({ body, state }) => {
    const user = state.data.users.find((u) => u.MobilePhone === body.mobilePhone);
    if (!user || body.password === '' || !takeVerifyCode(state, body.mobilePhone, body.areaCode, body.verifyCode)) {
      throw new ServiceError(Codes.PARAM_INVALID, '验证码错误');
    }
    user.Password = body.password;
    return { Rows: [{ MobilePhone: user.MobilePhone, Password: user.Password }] };
  }, { open: true }),
};

module.exports.serviceUrls = serviceUrls;
