'use strict';
// Stand-in web pages of the service. The to-do page reaches the client's
// web channel object "content" and opens its links through it.

function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }[c]));
}

function simplePage(name) {
  return `<!DOCTYPE html><html><head><title>${name}</title></head><body><h1>${name}</h1></body></html>`;
}

// The company's to-do list for the user of a temporary token.
function allocationPage(url, state) {
  const userId = state.tempTokens.get(url.searchParams.get('tempToken') || '');
  const user = userId === undefined ? null : state.findUser(userId);
  const companyId = url.searchParams.get('companyId') || '';
  const employee = user ? (state.data.employees || []).find((e) => e.UserId === user.Id && e.CompanyId === companyId) : null;
  const company = employee ? (state.data.companies || []).find((c) => c.Id === companyId) : null;
  const base = `http://127.0.0.1:${state.port}`;
  let body;
  if (!company) {
    body = '<p id="state">未登录</p>';
  } else {
    const items = ['审核项目变更', '确认本周施工计划', '回复客户留言'];
    body = `<p id="state">${escapeHtml(company.Name)} · ${escapeHtml(employee.Name)}</p>`
      + `<ul>${items.map((t) => `<li>${escapeHtml(t)}</li>`).join('')}</ul>`
      + `<p><a id="more" href="#" onclick="openInBrowser('${base}/web/appcenter'); return false;">在浏览器中查看全部</a></p>`;
  }
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><title>待办事项</title>
<script src="qrc:///qtwebchannel/qwebchannel.js"></script>
<script>
var content = null;
function openInBrowser(address) { if (content) content.openUrl(address); }
window.addEventListener('load', function () {
  if (typeof QWebChannel === 'undefined' || typeof qt === 'undefined') return;
  new QWebChannel(qt.webChannelTransport, function (channel) {
    content = channel.objects.content;
    document.title = content ? '待办事项 已连接' : '待办事项';
  });
});
</script></head><body style="font-family: sans-serif; font-size: 13px">${body}</body></html>`;
}

function webPage(req, url, state) {
  const name = url.pathname.slice(5).replace(/[^A-Za-z0-9_-]/g, '');
  return name === 'allocation' ? allocationPage(url, state) : simplePage(name);
}

module.exports = { webPage };
