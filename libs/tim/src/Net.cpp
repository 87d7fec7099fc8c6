/*
 * Carries JSON requests over one WebSocket connection and matches replies to them by id. Work from
 * other threads is posted to m_io, whose single thread owns the connection state; only
 * m_connectedFlag is shared, under m_stateLock. A login opens the connection through connectThen,
 * and its success sets m_authed and releases the requests parked in m_sessionWaiting. A sent
 * request stays in m_pending until a reply, its timer, a failed send or a lost connection ends it
 * through finish or failAll. Posted work runs only once start has launched the thread.
 */
#include "Net.h"

#include <algorithm>

#include "BoundedJson.h"
#include "GatewayTls.h"

namespace tim {

namespace {

// Handles are weak pointers without ==, so ownership is compared, which still works after a
// connection has died. The handlers use it to ignore events of a connection that m_hdl no longer
// names.
bool same(const websocketpp::connection_hdl& a, const websocketpp::connection_hdl& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

Net::Net(Sdk* sdk) : m_sdk(sdk)
{
    setUp(m_client);
    setUp(m_secure);
    // Runs inside get_connection, before the connection knows its address.
    m_secure.set_tls_init_handler([this](websocketpp::connection_hdl) {
        return gatewaytls::clientContext(m_tlsHost, m_sdk->caFile());
    });
}

template <class Endpoint>
void Net::setUp(Endpoint& endpoint)
{
    endpoint.clear_access_channels(websocketpp::log::alevel::all);
    endpoint.clear_error_channels(websocketpp::log::elevel::all);
    endpoint.init_asio(&m_io);
    endpoint.set_max_message_size(64 * 1024 * 1024);
    endpoint.set_message_handler(
        [this](websocketpp::connection_hdl h, typename Endpoint::message_ptr m) {
            onMessage(h, m->get_payload());
        });
    endpoint.set_close_handler([this](websocketpp::connection_hdl h) { onClosed(h, false); });
    endpoint.set_fail_handler([this, &endpoint](websocketpp::connection_hdl h) {
        websocketpp::lib::error_code ec;
        auto con = endpoint.get_con_from_hdl(h, ec);
        if (con && same(h, m_hdl))
            m_sdk->log("cannot reach the gateway: " + con->get_ec().message());
        onClosed(h, true);
    });
    endpoint.set_open_handler([this](websocketpp::connection_hdl h) { onOpen(h); });
}

// m_authed stays false here: the waiting logins are only now sent, and other requests need one of
// them to succeed.
void Net::onOpen(websocketpp::connection_hdl hdl)
{
    if (!same(hdl, m_hdl))
        return;
    m_open = true;
    m_connecting = false;
    answerWaiting(0, std::string());
}

Net::~Net()
{
    stop();
}

void Net::start()
{
    if (m_started)
        return;
    m_started = true;
    // A stopped io_context returns from run at once until it is restarted, so this is what permits
    // a start after a stop.
    m_io.restart();
    // Without this guard run would return as soon as no handler was left, and the thread would end
    // between requests.
    m_work.emplace(m_io.get_executor());
    m_thread = std::thread([this] { m_io.run(); });
    m_threadId = m_thread.get_id();
}

// The cleanup is posted because timers and pending requests belong to the network thread.
// Resetting m_work last lets run return once the remaining handlers are done, and makes a later
// after() do nothing.
void Net::stop()
{
    if (!m_started)
        return;
    m_started = false;
    boost::asio::post(m_io, [this] {
        for (auto& t : m_timers)
            if (auto timer = t.lock())
                timer->cancel();
        m_timers.clear();
        failAll(kTIMErrNetwork, "the SDK was released");
        answerSessionWaiting(kTIMErrNetwork, "the SDK was released");
        if (m_open || m_connecting)
            closeConnection();
        m_work.reset();
    });
    // A thread cannot join itself, and the wait below would block the very loop it waits for.
    if (m_thread.get_id() == std::this_thread::get_id()) {
        m_thread.detach();
        return;
    }
    // Give the close a moment, then end the loop whatever the peer does.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (!m_io.stopped() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    m_io.stop();
    if (m_thread.joinable())
        m_thread.join();
}

bool Net::onNetworkThread() const
{
    return std::this_thread::get_id() == m_threadId;
}

bool Net::connected()
{
    std::lock_guard<std::mutex> g(m_stateLock);
    return m_connectedFlag;
}

// Network thread only. An open connection to the same url answers at once, one still opening
// queues the caller, and another url closes the current connection before opening its own.
void Net::connectThen(const std::string& url, std::function<void(int, const std::string&)> ready)
{
    if (m_open && url == m_url) {
        ready(0, std::string());
        return;
    }
    // Queued before the attempt, so that a refused address or a failed open reaches this caller
    // too, through answerWaiting.
    m_waiting.push_back(std::move(ready));
    if (m_connecting && url == m_url)
        return;
    if (m_open || m_connecting) {
        closeConnection();
        m_open = false;
        m_authed = false;
        setConnected(false);
    }
    m_url = url;
    const websocketpp::uri uri(url);
    const gatewaytls::Transport transport =
        url.empty() ? gatewaytls::Transport::Refused : gatewaytls::transportOf(uri);
    if (transport == gatewaytls::Transport::Refused) {
        m_sdk->log("gateway address refused: only wss://, or ws:// on this machine");
        answerWaiting(kTIMErrNetwork, "the gateway address is not usable");
        return;
    }
    // Changed only after closeConnection above, which picks the endpoint of the old connection by
    // the previous value.
    m_secureActive = transport == gatewaytls::Transport::Secure;
    // Must be set before open, since get_connection runs the TLS handler that reads it.
    m_tlsHost = uri.get_host();
    const bool started = m_secureActive ? open(m_secure, url) : open(m_client, url);
    if (!started) {
        answerWaiting(kTIMErrNetwork, "the gateway address is not usable");
        return;
    }
    m_connecting = true;
}

template <class Endpoint>
bool Net::open(Endpoint& endpoint, const std::string& url)
{
    websocketpp::lib::error_code ec;
    auto con = endpoint.get_connection(url, ec);
    if (!con || ec)
        return false;
    // Stored before connecting, because the open, fail and message handlers drop events whose
    // handle does not match.
    m_hdl = con->get_handle();
    endpoint.connect(con);
    return true;
}

void Net::closeConnection()
{
    websocketpp::lib::error_code ec;
    if (m_secureActive)
        m_secure.close(m_hdl, websocketpp::close::status::normal, "", ec);
    else
        m_client.close(m_hdl, websocketpp::close::status::normal, "", ec);
}

// True means the endpoint accepted the message for sending, not that the gateway received it.
bool Net::sendText(const std::string& text)
{
    websocketpp::lib::error_code ec;
    if (m_secureActive)
        m_secure.send(m_hdl, text, websocketpp::frame::opcode::text, ec);
    else
        m_client.send(m_hdl, text, websocketpp::frame::opcode::text, ec);
    return !ec;
}

void Net::call(const std::string& url, const char* op, Fields fields, Reply reply,
               uint32_t timeoutMs)
{
    // Copied, as the caller's pointer may be gone when the posted handler runs.
    std::string opName = op;
    boost::asio::post(m_io, [=]() {
        const bool isLogin = opName == "login";
        Reply done = reply;
        if (isLogin) {
            // Only a signed-in connection carries the other requests.
            done = [this, reply](int code, const std::string& text, const rapidjson::Document& d) {
                // Each path through run ends in done once, which keeps this count balanced. The
                // state is updated before the caller's reply, so that its handler already sees
                // connected() true.
                --m_loginsInFlight;
                if (code == 0 && m_open) {
                    m_authed = true;
                    setConnected(true);
                }
                reply(code, text, d);
                // Parked requests wait for the last login: with two under way and the first
                // refused, the count drops from 2 to 1 and they stay. If an earlier one succeeded
                // and the last fails, m_authed still holds and they are sent.
                if (m_loginsInFlight > 0)
                    return;
                if (m_open && m_authed)
                    answerSessionWaiting(0, std::string());
                else if (code == kTIMErrNetwork || code == kTIMErrTimeout)
                    answerSessionWaiting(code, text);
                else
                    answerSessionWaiting(kTIMErrNotLoggedIn, "not logged in");
            };
        }
        auto run = [=](int code, const std::string& text) {
            rapidjson::Document empty;
            empty.SetObject();
            if (code != 0) {
                done(code, text, empty);
                return;
            }
            // A login needs no m_authed, since it is what sets it; other requests need both flags.
            if (!isLogin && (!m_open || !m_authed)) {
                done(kTIMErrNetwork, "not connected to the gateway", empty);
                return;
            }
            const uint64_t id = m_nextId++;
            rapidjson::StringBuffer sb;
            Writer w(sb);
            w.StartObject();
            w.Key("op");
            w.String(opName.c_str());
            w.Key("id");
            w.Uint64(id);
            // Adds the request's own members to the open object, so it has to run before
            // EndObject.
            if (fields)
                fields(w);
            w.EndObject();
            Pending p;
            p.reply = done;
            p.login = isLogin;
            p.timer = std::make_shared<boost::asio::steady_timer>(m_io);
            p.timer->expires_after(std::chrono::milliseconds(timeoutMs));
            // Cancelling the timer arrives here as an error and ends nothing. If it had already
            // expired with its handler queued, finish no longer finds the id and returns.
            p.timer->async_wait([this, id](const boost::system::error_code& ec) {
                if (ec)
                    return;
                rapidjson::Document d;
                d.SetObject();
                finish(id, kTIMErrTimeout, "the gateway did not answer in time", d);
            });
            // Registered before sending, so that finish can find the request and answer it when
            // the send fails.
            m_pending.emplace(id, p);
            if (!sendText(std::string(sb.GetString(), sb.GetSize())))
                finish(id, kTIMErrNetwork, "the request could not be sent", empty);
        };
        if (isLogin) {
            // Counted first, because connectThen may answer at once: a refused address takes the
            // count to 1 and done brings it back to 0.
            ++m_loginsInFlight;
            connectThen(url, run);
            return;
        }
        if (m_open && m_authed && url == m_url) {
            run(0, std::string());
            return;
        }
        // Never on a connection without a login: the one under way, or none.
        if (m_loginsInFlight > 0) {
            m_sessionWaiting.push_back(run);
            return;
        }
        run(kTIMErrNetwork, "not connected to the gateway");
    });
}

void Net::after(uint32_t ms, std::function<void()> fn)
{
    boost::asio::post(m_io, [this, ms, fn = std::move(fn)]() {
        if (!m_work)
            return;  // released
        auto timer = std::make_shared<boost::asio::steady_timer>(m_io);
        timer->expires_after(std::chrono::milliseconds(ms));
        // The list holds weak pointers only so that stop can cancel the timers. Fired ones are
        // dropped on each call, which keeps it from growing.
        m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                      [](const std::weak_ptr<boost::asio::steady_timer>& t) {
                                          return t.expired();
                                      }),
                       m_timers.end());
        m_timers.push_back(timer);
        // The handler's copy of the pointer keeps the timer alive until it fires or is cancelled;
        // a cancelled one never runs fn.
        timer->async_wait([timer, fn](const boost::system::error_code& ec) {
            if (!ec)
                fn();
        });
    });
}

// Ends one request. An unknown id is ignored, as when a reply arrives after its timeout was
// reported. The entry is erased before the reply runs, so no request is answered twice.
void Net::finish(uint64_t id, int code, const std::string& text, const rapidjson::Document& d)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    Pending p = it->second;
    m_pending.erase(it);
    p.timer->cancel();
    p.reply(code, text, d);
    // The gateway no longer knows this connection's login (its sessions were
    // dropped): the session is signed in again, on this connection.
    if (code == kTIMErrNotLoggedIn && !p.login && m_open && m_authed) {
        m_authed = false;
        setConnected(false);
        m_sdk->onConnectionLost(false);
    }
}

void Net::failAll(int code, const std::string& text)
{
    // Moved out because a failing login's reply can release parked requests, which may add to
    // m_pending during the loop.
    auto pending = std::move(m_pending);
    m_pending.clear();
    rapidjson::Document d;
    d.SetObject();
    for (auto& p : pending) {
        p.second.timer->cancel();
        p.second.reply(code, text, d);
    }
}

// Mirrors the signed-in state for connected(), which other threads may call; the flags it follows
// are read on the network thread alone.
void Net::setConnected(bool connected)
{
    std::lock_guard<std::mutex> g(m_stateLock);
    m_connectedFlag = connected;
}

void Net::forgetConnection()
{
    m_authed = false;
    m_open = false;
    m_connecting = false;
    // With the handle cleared, late events of the old connection match nothing and are ignored.
    m_hdl.reset();
    setConnected(false);
}

// Answers every waiting call once; one may queue a new wait meanwhile.
static void answerAll(std::vector<std::function<void(int, const std::string&)>>& list, int code,
                      const std::string& text)
{
    auto waiting = std::move(list);
    list.clear();
    for (auto& w : waiting)
        w(code, text);
}

void Net::answerSessionWaiting(int code, const std::string& text)
{
    answerAll(m_sessionWaiting, code, text);
}

void Net::answerWaiting(int code, const std::string& text)
{
    answerAll(m_waiting, code, text);
}

void Net::disconnect()
{
    boost::asio::post(m_io, [this] {
        if (m_open || m_connecting)
            closeConnection();
        // Forgetting before the close event arrives makes onClosed skip it, so a requested
        // disconnect is not reported through onConnectionLost.
        forgetConnection();
        failAll(kTIMErrNetwork, "the connection was closed");
    });
}

void Net::onMessage(websocketpp::connection_hdl hdl, const std::string& payload)
{
    if (!same(hdl, m_hdl))
        return;
    rapidjson::Document d;
    const boundedjson::Result parsed = boundedjson::parse(d, payload.data(), payload.size());
    if (parsed != boundedjson::Result::Ok || !d.IsObject()) {
        m_sdk->log(
            "gateway frame refused (" + std::to_string(payload.size()) + " bytes): " +
            (parsed == boundedjson::Result::TooDeep ? "nested too deeply" : "not a JSON object"));
        return;
    }
    const std::string op = str(d, "op");
    if (op == "reply") {
        const uint64_t id = static_cast<uint64_t>(num(d, "id"));
        finish(id, static_cast<int>(num(d, "code")), str(d, "error"), d);
        return;
    }
    m_sdk->onPush(d);
}

// Serves both a failed attempt and a closed connection.
void Net::onClosed(websocketpp::connection_hdl hdl, bool failed)
{
    if (!same(hdl, m_hdl))
        return;
    // Read before forgetConnection clears both flags. A connection that never signed in is
    // reported only through the replies of its requests.
    const bool wasSignedIn = m_open && m_authed;
    forgetConnection();
    answerWaiting(kTIMErrNetwork,
                  failed ? "cannot reach the gateway" : "the gateway closed the connection");
    // Runs after the flags are cleared, so a pending login's wrapper sees no connection and passes
    // the network error on to the parked requests.
    failAll(kTIMErrNetwork, "the connection to the gateway was lost");
    if (wasSignedIn)
        m_sdk->onConnectionLost(false);
}

}  // namespace tim
