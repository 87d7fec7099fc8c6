'use strict';
// "UserService": sign-in and sign-out, the signed-in user's record, the
// service-URL list and temporary tokens.
const { Codes, ServiceError } = require('../lib/envelope');
const { templates } = require('../lib/conditions');

const userConditions = templates([
  ["Id='%1'", (row, [id]) => row.Id === id],
  ["Account = '%1' or MobilePhone = '%1'", (row, [t]) => row.Account === t || row.MobilePhone === t],
]);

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
  loginByAccount_2: {
    open: true,
    handle({ body, state }) {
      const account = text(body.account, 'account');
      const password = text(body.password, 'password');
      const user = state.findUserByLogin(account);
      // One answer for an unknown account and a wrong password.
      if (!user || typeof user.Password !== 'string' || user.Password !== password) {
        throw new ServiceError(Codes.USER_NOT_EXIST, 'wrong account or password');
      }
      const token = state.openSession(user.Id);
      const im = state.issueImSignature(user);
      return { ...state.publicUser(user), Id: user.Id, Token: token, TXUserId: im.identifier, SIG: im.sig };
    },
  },

  logout: {
    handle({ body, state }) {
      state.closeSession(body.token);
      return true;
    },
  },

  getServiceURL: {
    open: true,
    handle({ state }) {
      return serviceUrls(`http://127.0.0.1:${state.port}`);
    },
  },

  getUserInfo: {
    handle({ state, user }) {
      return { Rows: [state.publicUser(user)] };
    },
  },

  getUserInfoByConditions: {
    handle({ body, state }) {
      const rows = userConditions.filter(state.data.users, body.conditions).map((u) => state.publicUser(u));
      return { Rows: rows };
    },
  },

  getTempToken: {
    handle({ state, user }) {
      return state.issueTempToken(user.Id);
    },
  },
};

module.exports.serviceUrls = serviceUrls;
