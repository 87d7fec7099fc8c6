/*
 * Runs one desktop share as an exchange of JSON texts over a WebSocket. start picks the plain or
 * the TLS endpoint and launches a thread for the io_context both share; from then on the handlers
 * drive the exchange: login on open, shareJoin on the reply to id 1, success on the reply to id 2.
 * Outcomes pass through report, which filters repeats, and member lists go straight to the
 * listener. stop posts the farewell to the same context, so that the connection and the state
 * flags stay with one thread, and then waits for that thread to end.
 */
#include "VShareSession.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>

#include "BoundedJson.h"
#include "GatewayTls.h"

namespace {

// A missing member or one of another type reads as empty, so an odd frame does not trip
// rapidjson's type assertions. The value must be an object, which onMessage checks first.
std::string field(const rapidjson::Value& v, const char* key)
{
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsString() ? it->value.GetString() : std::string();
}

// Missing, non-integer and out-of-range values read as 0. For "code" that means success, so a
// reply without a code counts as accepted.
int number(const rapidjson::Value& v, const char* key)
{
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

}  // namespace

VShareSession::VShareSession()
{
    // The address is known only in start, so both endpoints are prepared and one of them is used.
    setUp(m_client);
    setUp(m_secure);
    // Reads the host and CA file when a connection is set up, so start must fill both fields
    // before it calls open.
    m_secure.set_tls_init_handler([this](websocketpp::connection_hdl) {
        return gatewaytls::clientContext(m_tlsHost, m_caFile);
    });
}

template <class Endpoint>
void VShareSession::setUp(Endpoint& endpoint)
{
    endpoint.clear_access_channels(websocketpp::log::alevel::all);
    endpoint.clear_error_channels(websocketpp::log::elevel::all);
    // The context is the session's own, so one thread serves whichever endpoint is used. m_io is
    // declared before the endpoints and is therefore destroyed after them.
    endpoint.init_asio(&m_io);
    endpoint.set_open_handler([this](websocketpp::connection_hdl) { onOpen(); });
    endpoint.set_message_handler(
        [this](websocketpp::connection_hdl, typename Endpoint::message_ptr msg) {
            onMessage(msg->get_payload());
        });
    endpoint.set_fail_handler(
        [this](websocketpp::connection_hdl) { report(-1, "cannot reach the gateway"); });
    endpoint.set_close_handler(
        [this](websocketpp::connection_hdl) { report(-1, "the gateway closed the connection"); });
}

VShareSession::~VShareSession()
{
    // Destroying a joinable std::thread ends the program. After an earlier stop the thread is no
    // longer joinable and this call returns at once.
    stop();
}

// One success at most, and one failure at most: a connection lost after the
// join is reported once; nothing is reported once the session is stopping.
void VShareSession::report(int code, const char* text)
{
    // A failure also silences a later success, so the callback can hear OnSuccess and then
    // OnError, but not the reverse.
    if (m_failed || m_stopping || !m_callback)
        return;
    if (code == 0) {
        if (m_succeeded)
            return;
        m_succeeded = true;
        m_callback->OnSuccess();
        return;
    }
    m_failed = true;
    m_callback->OnError(code, text);
}

void VShareSession::send(const std::string& text)
{
    // The error_code overload keeps a failed send from throwing out of m_io.run, which would end
    // the program. A lost connection is heard through the close handler instead.
    websocketpp::lib::error_code ec;
    if (m_secureActive)
        m_secure.send(m_hdl, text, websocketpp::frame::opcode::text, ec);
    else
        m_client.send(m_hdl, text, websocketpp::frame::opcode::text, ec);
}

void VShareSession::close()
{
    websocketpp::lib::error_code ec;
    if (m_secureActive)
        m_secure.close(m_hdl, websocketpp::close::status::normal, "", ec);
    else
        m_client.close(m_hdl, websocketpp::close::status::normal, "", ec);
}

void VShareSession::onOpen()
{
    rapidjson::StringBuffer sb;
    rapidjson::Writer<rapidjson::StringBuffer> w(sb);
    w.StartObject();
    w.Key("op");
    w.String("login");
    // onMessage tells the replies apart by id: 1 answers the login, 2 the join.
    w.Key("id");
    w.Int(1);
    w.Key("identifier");
    w.String(m_identifier.c_str());
    w.Key("sig");
    w.String(m_sig.c_str());
    w.Key("role");
    w.String("share");
    w.EndObject();
    send(sb.GetString());
}

template <class Endpoint>
bool VShareSession::open(Endpoint& endpoint, const std::string& url)
{
    websocketpp::lib::error_code ec;
    auto con = endpoint.get_connection(url, ec);
    if (ec || !con)
        return false;
    m_hdl = con->get_handle();
    // Only queues the attempt. Nothing happens until the context runs, so m_hdl is set before a
    // handler can use it.
    endpoint.connect(con);
    return true;
}

void VShareSession::start(const std::string& url, const std::string& caFile,
                          const std::string& identifier, const std::string& sig,
                          const std::string& room, IChatServiceCallBack* callback,
                          IAVServiceListener* listener)
{
    // The fields are filled before the thread exists, so its handlers can read them without a
    // lock.
    m_identifier = identifier;
    m_sig = sig;
    m_room = room;
    m_callback = callback;
    m_listener = listener;
    m_caFile = caFile;
    const websocketpp::uri uri(url);
    const gatewaytls::Transport transport = gatewaytls::transportOf(uri);
    m_secureActive = transport == gatewaytls::Transport::Secure;
    m_tlsHost = uri.get_valid() ? uri.get_host() : std::string();
    if (transport == gatewaytls::Transport::Refused ||
        !(m_secureActive ? open(m_secure, url) : open(m_client, url))) {
        // Reported on the caller's own thread. No session thread was started, so a later stop has
        // nothing to do.
        report(-1, "the gateway address is not usable");
        return;
    }
    // One start per session: assigning to a joinable std::thread ends the program, and the outcome
    // flags are not reset.
    m_thread = std::thread([this] { m_io.run(); });
}

void VShareSession::onMessage(const std::string& payload)
{
    rapidjson::Document d;
    const boundedjson::Result parsed = boundedjson::parse(d, payload.data(), payload.size());
    // A refused frame is logged and dropped; the connection stays open and the share goes on.
    if (parsed != boundedjson::Result::Ok || !d.IsObject()) {
        std::fprintf(
            stderr, "VChatService: gateway frame refused (%zu bytes): %s\n", payload.size(),
            parsed == boundedjson::Result::TooDeep ? "nested too deeply" : "not a JSON object");
        return;
    }
    const std::string op = field(d, "op");
    if (op == "reply") {
        const int id = number(d, "id");
        const int code = number(d, "code");
        // An error in any reply ends the share. report comes before close so that the callback
        // gets the server's code and text; the close event that follows finds m_failed set and is
        // dropped.
        if (code != 0) {
            report(code, field(d, "error").c_str());
            close();
            return;
        }
        if (id == 1) {
            rapidjson::StringBuffer sb;
            rapidjson::Writer<rapidjson::StringBuffer> w(sb);
            w.StartObject();
            w.Key("op");
            w.String("shareJoin");
            w.Key("id");
            w.Int(2);
            w.Key("room");
            w.String(m_room.c_str());
            w.EndObject();
            send(sb.GetString());
        } else if (id == 2) {
            // Tells stop that there is a room to leave.
            m_joined = true;
            report(0, "");
        }
        return;
    }
    if (op == "roomMembers" && m_listener) {
        // Members as a JSON object: {"members": [identifiers]}.
        rapidjson::StringBuffer sb;
        rapidjson::Writer<rapidjson::StringBuffer> w(sb);
        w.StartObject();
        w.Key("members");
        // Without an array under "members" the listener still gets a well-formed object,
        // {"members":[]}.
        auto it = d.FindMember("members");
        if (it != d.MemberEnd() && it->value.IsArray())
            it->value.Accept(w);
        else
            w.StartArray(), w.EndArray();
        w.EndObject();
        m_listener->onRoomMemberUpdate(field(d, "room").c_str(), sb.GetString(),
                                       number(d, "count"));
    }
}

void VShareSession::stop()
{
    // False before a successful start and after an earlier stop.
    if (!m_thread.joinable())
        return;
    boost::asio::post(m_io, [this] {
        m_stopping = true;  // a close now is not a failed share
        if (m_joined) {
            rapidjson::StringBuffer sb;
            rapidjson::Writer<rapidjson::StringBuffer> w(sb);
            w.StartObject();
            w.Key("op");
            w.String("shareLeave");
            w.Key("id");
            w.Int(3);
            w.Key("room");
            w.String(m_room.c_str());
            w.EndObject();
            send(sb.GetString());
        }
        close();
    });
    // run returns once no work is left, normally when the closing handshake is over, and m_io then
    // counts as stopped. A gateway that does not answer costs at most about 1000 ms, checked every
    // 5 ms, before the context is stopped by force.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    while (!m_io.stopped() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    m_io.stop();
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}
