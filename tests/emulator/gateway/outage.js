'use strict';
// Outages of the gateway and of the service for tests, as the control API:
//   POST /gateway/stop           every gateway connection dropped, new ones refused
//   POST /gateway/start          connections taken again
//   POST /sessions/drop          sign-ins forgotten (REST tokens and gateway
//                                signatures), as a restarted service forgets them
//   GET  /gateway/outage         {stopped}
// The gateway keeps its messages meanwhile: what was sent to a user who had no
// connection is pushed after the user's next sign-in.

function addOutageRoutes(control, state, gateway) {
  control.addRoute('POST', '/gateway/stop', () => {
    gateway.stop();
  });
  control.addRoute('POST', '/gateway/start', () => {
    gateway.start();
  });
  control.addRoute('GET', '/gateway/outage', () => ({ stopped: gateway.stopped() }));
  control.addRoute('POST', '/sessions/drop', () => {
    const tokens = state.sessions.size;
    const signatures = state.imSignatures.size;
    state.sessions.clear();
    state.imSignatures.clear();
    gateway.forgetSignIns();
    return { tokens, signatures };
  });
}

module.exports = { addOutageRoutes };
