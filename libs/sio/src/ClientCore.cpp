#include "ClientCore.h"

#include <future>

#include <boost/asio/post.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>

#include "JsonCodec.h"

namespace sio {

namespace {

constexpr std::size_t kEarlyPackets = 1000;
constexpr std::size_t kEarlyBytes = 16 * 1024 * 1024;

// "http://host:port/..." to the Engine.IO WebSocket address ("https" to a
// TLS one); empty when the address is not one this client can reach.
std::string engineUrl(const std::string& uri, Protocol protocol, bool& secure)
{
    const std::size_t sep = uri.find("://");
    if (sep == std::string::npos)
        return {};
    const std::string scheme = uri.substr(0, sep);
    if (scheme == "http" || scheme == "ws")
        secure = false;
    else if (scheme == "https" || scheme == "wss")
        secure = true;
    else
        return {};
    std::string authority = uri.substr(sep + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (authority.empty() || authority.find_first_of(" @\\") != std::string::npos)
        return {};
    return (secure ? "wss://" : "ws://") + authority +
           "/socket.io/?EIO=" + std::to_string(static_cast<int>(protocol)) + "&transport=websocket";
}

}  // namespace

ClientCore::ClientCore()
    : m_reconnectTimer(m_io), m_connectTimer(m_io), m_pingTimer(m_io), m_heartbeatTimer(m_io)
{
    m_plain.clear_access_channels(websocketpp::log::alevel::all);
    m_plain.clear_error_channels(websocketpp::log::elevel::all);
    m_plain.init_asio(&m_io);
    m_secure.clear_access_channels(websocketpp::log::alevel::all);
    m_secure.clear_error_channels(websocketpp::log::elevel::all);
    m_secure.init_asio(&m_io);
    // Runs inside get_connection, before the connection knows its address.
    m_secure.set_tls_init_handler([this](websocketpp::connection_hdl) {
        // The server's certificate must chain to a trusted root and name the host.
        namespace ssl = boost::asio::ssl;
        auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
        context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                             ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                             ssl::context::no_tlsv1_1);
        boost::system::error_code ignored;
        context->set_default_verify_paths(ignored);
        context->set_verify_mode(ssl::verify_peer);
        context->set_verify_callback(ssl::host_name_verification(m_tlsHost));
        return context;
    });
    m_work.emplace(m_io.get_executor());
    std::promise<void> ranOut;
    m_ranOut = ranOut.get_future();
    m_thread = std::thread([this, ranOut = std::move(ranOut)]() mutable {
        m_io.run();
        ranOut.set_value();
    });
}

ClientCore::~ClientCore()
{
    shutdown();
}

void ClientCore::shutdown()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_shutDown)
            return;
        m_shutDown = true;
        m_openListener = nullptr;
        m_closeListener = nullptr;
        m_failListener = nullptr;
        m_handlers.clear();
        m_errorHandler = nullptr;
    }
    std::promise<void> closed;
    boost::asio::post(m_io, [this, &closed] {
        closeNow();
        closed.set_value();
    });
    closed.get_future().wait();
    m_work.reset();
    // run() returns once the closing handshake is over; cut it short after a second.
    if (m_ranOut.wait_for(std::chrono::milliseconds(1000)) != std::future_status::ready)
        m_io.stop();
    if (m_thread.joinable())
        m_thread.join();
}

void ClientCore::connect(const std::string& uri)
{
    boost::asio::post(m_io, [this, uri] {
        if (m_state == State::Waiting) {
            m_uri = uri;
        } else if (m_state == State::Idle) {
            m_uri = uri;
            m_attempt = 0;
            startAttempt();
        }
    });
}

void ClientCore::close()
{
    boost::asio::post(m_io, [this] { closeNow(); });
}

void ClientCore::send(const std::string& event, std::vector<Message> args, Socket::AckHandler ack)
{
    args.insert(args.begin(), Message::string(event));
    boost::asio::post(m_io, [this, args = std::move(args), ack = std::move(ack)]() mutable {
        if (m_state != State::Open)
            return;
        proto::Packet packet;
        packet.type = proto::Type::Event;
        packet.data = Message::array(std::move(args));
        if (ack) {
            packet.id = m_nextAckId++;
            m_acks.emplace(packet.id, std::move(ack));
        }
        sendPacket(packet);
    });
}

void ClientCore::startAttempt()
{
    int connectTimeout;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_active = m_protocol;
        connectTimeout = m_connectTimeout;
    }
    m_state = State::Connecting;
    bool secure = false;
    const std::string url = engineUrl(m_uri, m_active, secure);
    const std::uint64_t generation = ++m_generation;
    const bool started = !url.empty() && (secure ? openWith(m_secure, url, generation)
                                                 : openWith(m_plain, url, generation));
    if (!started) {
        // Retrying an address that cannot work is pointless.
        m_state = State::Idle;
        fireFail();
        return;
    }
    m_secureActive = secure;
    m_engineOpen = false;
    m_decoder.reset();
    armTimer(m_connectTimer, connectTimeout, &ClientCore::connectTimedOut);
}

template <class Endpoint>
bool ClientCore::openWith(Endpoint& endpoint, const std::string& url, std::uint64_t generation)
{
    const auto uri = std::make_shared<websocketpp::uri>(url);
    if (!uri->get_valid())
        return false;
    m_tlsHost = uri->get_host();
    websocketpp::lib::error_code ec;
    auto con = endpoint.get_connection(uri, ec);
    if (!con || ec)
        return false;
    con->set_close_handshake_timeout(1000);
    con->set_message_handler([this, generation](websocketpp::connection_hdl, MessagePtr msg) {
        onFrame(generation, msg);
    });
    con->set_fail_handler(
        [this, generation](websocketpp::connection_hdl) { onTransportGone(generation); });
    con->set_close_handler(
        [this, generation](websocketpp::connection_hdl) { onTransportGone(generation); });
    m_hdl = con->get_handle();
    endpoint.connect(con);
    return true;
}

template <class Endpoint>
void ClientCore::closeWith(Endpoint& endpoint)
{
    websocketpp::lib::error_code ec;
    if (auto con = endpoint.get_con_from_hdl(m_hdl, ec)) {
        if (con->get_state() == websocketpp::session::state::open)
            con->close(websocketpp::close::status::normal, "", ec);
        else if (con->get_state() == websocketpp::session::state::connecting)
            con->terminate(ec);
    }
}

void ClientCore::sendFrame(const std::string& payload, bool binary)
{
    const auto opcode =
        binary ? websocketpp::frame::opcode::binary : websocketpp::frame::opcode::text;
    websocketpp::lib::error_code ec;
    if (m_secureActive)
        m_secure.send(m_hdl, payload, opcode, ec);
    else
        m_plain.send(m_hdl, payload, opcode, ec);
}

void ClientCore::teardown()
{
    ++m_generation;
    disarm(m_connectTimer);
    disarm(m_pingTimer);
    disarm(m_heartbeatTimer);
    disarm(m_reconnectTimer);
    if (m_secureActive)
        closeWith(m_secure);
    else
        closeWith(m_plain);
    m_hdl.reset();
    m_engineOpen = false;
    m_decoder.reset();
    m_acks.clear();
    m_early.clear();
    m_earlyBytes = 0;
    m_packetBytes = 0;
    m_opened = false;
}

void ClientCore::attemptFailed()
{
    teardown();
    m_state = State::Waiting;
    fireFail();
    scheduleReconnect();
}

void ClientCore::connectionLost()
{
    teardown();
    m_state = State::Waiting;
    fireClose(CloseReason::Drop);
    scheduleReconnect();
}

void ClientCore::closeNow()
{
    const State was = m_state;
    if (was == State::Open) {
        proto::Packet bye;
        bye.type = proto::Type::Disconnect;
        sendPacket(bye);
    }
    teardown();
    m_state = State::Idle;
    if (was == State::Open)
        fireClose(CloseReason::Normal);
}

void ClientCore::scheduleReconnect()
{
    // A listener may have closed the client meanwhile.
    if (m_state != State::Waiting)
        return;
    int first, longest;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        first = m_reconnectDelay;
        longest = m_reconnectDelayMax;
    }
    long long delay = std::max(first, 0);
    for (int i = 0; i < m_attempt && delay < longest; ++i)
        delay *= 2;
    delay = std::min<long long>(delay, std::max(longest, first));
    ++m_attempt;
    const std::uint64_t generation = m_generation;
    m_reconnectTimer.expires_after(std::chrono::milliseconds(delay));
    const auto at = m_reconnectTimer.expiry();
    m_reconnectTimer.async_wait([this, generation, at](const boost::system::error_code& ec) {
        if (!ec && generation == m_generation && m_reconnectTimer.expiry() == at &&
            m_state == State::Waiting)
            startAttempt();
    });
}

void ClientCore::armTimer(boost::asio::steady_timer& timer, int milliseconds,
                          void (ClientCore::*fire)())
{
    const std::uint64_t generation = m_generation;
    timer.expires_after(std::chrono::milliseconds(std::max(milliseconds, 0)));
    const auto at = timer.expiry();
    // A completion already queued when the timer was re-armed or disarmed is stale.
    timer.async_wait([this, generation, fire, &timer, at](const boost::system::error_code& ec) {
        if (!ec && generation == m_generation && timer.expiry() == at)
            (this->*fire)();
    });
}

void ClientCore::disarm(boost::asio::steady_timer& timer)
{
    timer.expires_at(boost::asio::steady_timer::time_point::max());
}

void ClientCore::connectTimedOut()
{
    if (m_state == State::Connecting)
        attemptFailed();
}

void ClientCore::pingDue()
{
    // Revision 3: the client pings and expects a pong within pingTimeout; the
    // next ping follows pingInterval after the pong.
    sendEngine(eio::Type::Ping);
    armTimer(m_heartbeatTimer, m_pingTimeout, &ClientCore::heartbeatMissed);
}

void ClientCore::heartbeatMissed()
{
    if (m_state == State::Open)
        connectionLost();
    else if (m_state == State::Connecting)
        attemptFailed();
}

void ClientCore::onTransportGone(std::uint64_t generation)
{
    if (generation != m_generation)
        return;
    if (m_state == State::Open)
        connectionLost();
    else if (m_state == State::Connecting)
        attemptFailed();
}

void ClientCore::onFrame(std::uint64_t generation, MessagePtr msg)
{
    if (generation != m_generation)
        return;
    const bool binary = msg->get_opcode() == websocketpp::frame::opcode::binary;
    auto packet = eio::decode(msg->get_payload(), binary, m_active);
    if (!packet)
        return;
    switch (packet->type) {
        case eio::Type::Open:
            onEngineOpen(packet->data);
            break;
        case eio::Type::Close:
            onTransportGone(generation);
            break;
        case eio::Type::Ping:
            if (m_active == Protocol::EngineIO4 && m_engineOpen) {
                sendEngine(eio::Type::Pong, packet->data);
                armTimer(m_heartbeatTimer, m_pingInterval + m_pingTimeout,
                         &ClientCore::heartbeatMissed);
            }
            break;
        case eio::Type::Pong:
            if (m_active == Protocol::EngineIO3 && m_engineOpen) {
                disarm(m_heartbeatTimer);
                armTimer(m_pingTimer, m_pingInterval, &ClientCore::pingDue);
            }
            break;
        case eio::Type::Message: {
            if (!m_engineOpen)
                break;
            const auto result = packet->binary ? m_decoder.feedBinary(packet->data)
                                               : m_decoder.feedText(packet->data);
            m_packetBytes += packet->data.size();
            if (result == proto::Decoder::Result::Pending)
                break;
            const std::size_t bytes = m_packetBytes;
            m_packetBytes = 0;
            if (result == proto::Decoder::Result::Packet)
                onPacket(m_decoder.packet(), bytes);
            break;
        }
        case eio::Type::Upgrade:
        case eio::Type::Noop:
            break;
    }
}

void ClientCore::onEngineOpen(const std::string& data)
{
    if (m_engineOpen || m_state != State::Connecting)
        return;
    auto handshake = json::parse(data.data(), data.size());
    if (!handshake || !handshake->isObject()) {
        attemptFailed();
        return;
    }
    const Message& interval = handshake->member("pingInterval");
    const Message& timeout = handshake->member("pingTimeout");
    if (interval.isInteger() && interval.toInt() > 0 && interval.toInt() < 3600000)
        m_pingInterval = static_cast<int>(interval.toInt());
    if (timeout.isInteger() && timeout.toInt() > 0 && timeout.toInt() < 3600000)
        m_pingTimeout = static_cast<int>(timeout.toInt());
    m_engineOpen = true;
    if (m_active == Protocol::EngineIO4) {
        // The server pings; the default namespace is joined explicitly.
        armTimer(m_heartbeatTimer, m_pingInterval + m_pingTimeout, &ClientCore::heartbeatMissed);
        proto::Packet join;
        join.type = proto::Type::Connect;
        sendPacket(join);
    } else {
        // The server joins the default namespace by itself.
        armTimer(m_pingTimer, m_pingInterval, &ClientCore::pingDue);
    }
}

void ClientCore::onPacket(const proto::Packet& packet, std::size_t bytes)
{
    if (packet.nsp != "/")
        return;
    switch (packet.type) {
        case proto::Type::Connect:
            if (m_state == State::Connecting) {
                disarm(m_connectTimer);
                m_state = State::Open;
                m_attempt = 0;
                m_opened = true;
                fireOpen();
                // Events that arrived ahead of the namespace's answer.
                std::vector<proto::Packet> early;
                early.swap(m_early);
                m_earlyBytes = 0;
                for (const auto& event : early) {
                    if (m_state == State::Open)
                        onEvent(event);
                }
            }
            break;
        case proto::Type::Disconnect:
            if (m_state == State::Open)
                connectionLost();
            break;
        case proto::Type::Event:
        case proto::Type::BinaryEvent:
            if (m_state == State::Open)
                onEvent(packet);
            else if (m_state == State::Connecting && m_early.size() < kEarlyPackets &&
                     bytes <= kEarlyBytes - m_earlyBytes) {
                m_early.push_back(packet);
                m_earlyBytes += bytes;
            }
            break;
        case proto::Type::Ack:
        case proto::Type::BinaryAck: {
            auto it = m_acks.find(packet.id);
            if (it == m_acks.end())
                break;
            Socket::AckHandler ack = std::move(it->second);
            m_acks.erase(it);
            ack(packet.data.items());
            break;
        }
        case proto::Type::Error:
            fireError(packet.data);
            if (m_state == State::Connecting)
                attemptFailed();
            break;
    }
}

void ClientCore::onEvent(const proto::Packet& packet)
{
    const auto& items = packet.data.items();
    const std::string& name = items.front().text();
    Socket::EventHandler handler;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_handlers.find(name);
        if (it != m_handlers.end())
            handler = it->second;
    }
    if (!handler)
        return;
    Message data;
    if (items.size() == 2)
        data = items[1];
    else if (items.size() > 2)
        data = Message::array(std::vector<Message>(items.begin() + 1, items.end()));
    std::vector<Message> ackArgs;
    const std::uint64_t generation = m_generation;
    handler(name, data, packet.id >= 0, ackArgs);
    if (packet.id >= 0 && generation == m_generation && m_state == State::Open) {
        proto::Packet reply;
        reply.type = proto::Type::Ack;
        reply.id = packet.id;
        reply.data = Message::array(std::move(ackArgs));
        sendPacket(reply);
    }
}

void ClientCore::sendEngine(eio::Type type, const std::string& data)
{
    eio::Packet packet;
    packet.type = type;
    packet.data = data;
    sendFrame(eio::encode(packet, m_active), false);
}

void ClientCore::sendPacket(const proto::Packet& packet)
{
    const proto::Encoded encoded = proto::encode(packet);
    sendEngine(eio::Type::Message, encoded.text);
    for (const auto& attachment : encoded.attachments) {
        eio::Packet bin;
        bin.type = eio::Type::Message;
        bin.binary = true;
        bin.data = attachment;
        sendFrame(eio::encode(bin, m_active), true);
    }
}

void ClientCore::fireOpen()
{
    callShared(&ClientCore::m_openListener);
}

void ClientCore::fireClose(CloseReason reason)
{
    callShared(&ClientCore::m_closeListener, reason);
}

void ClientCore::fireFail()
{
    callShared(&ClientCore::m_failListener);
}

void ClientCore::fireError(const Message& data)
{
    callShared(&ClientCore::m_errorHandler, data);
}

}  // namespace sio
