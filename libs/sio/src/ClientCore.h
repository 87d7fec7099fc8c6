#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>

#include "sio/Client.h"

namespace sio {

// Everything below the public classes. Connection state lives on the network
// thread only; handlers, listeners and settings are shared under m_lock.
class ClientCore
{
public:
    ClientCore();
    ~ClientCore();

    // Stops reconnecting, closes and joins the network thread; no handler or
    // listener runs after it returns.
    void shutdown();

    void connect(const std::string& uri);
    void close();
    bool opened() const { return m_opened.load(); }
    void send(const std::string& event, std::vector<Message> args, Socket::AckHandler ack);

    std::mutex m_lock;
    Protocol m_protocol = Protocol::EngineIO3;
    int m_reconnectDelay = 1000;
    int m_reconnectDelayMax = 5000;
    int m_connectTimeout = 20000;
    Client::OpenListener m_openListener;
    Client::CloseListener m_closeListener;
    Client::FailListener m_failListener;
    std::map<std::string, Socket::EventHandler> m_handlers;
    Socket::ErrorHandler m_errorHandler;

private:
    using Plain = websocketpp::client<websocketpp::config::asio_client>;
    using Secure = websocketpp::client<websocketpp::config::asio_tls_client>;
    using MessagePtr = Plain::message_ptr;
    using Clock = std::chrono::steady_clock;
    enum class State
    {
        Idle,
        Connecting,
        Open,
        Waiting
    };

    void startAttempt();
    void attemptFailed();
    void connectionLost();
    void closeNow();
    void teardown();
    void scheduleReconnect();

    template <class Endpoint>
    bool openWith(Endpoint& endpoint, const std::string& url, std::uint64_t generation);
    template <class Endpoint>
    void closeWith(Endpoint& endpoint);
    void sendFrame(const std::string& payload, bool binary);
    void onFrame(std::uint64_t generation, MessagePtr msg);
    void onTransportGone(std::uint64_t generation);
    void onEngineOpen(const std::string& data);
    // bytes: the frames the packet came in, attachments included.
    void onPacket(const proto::Packet& packet, std::size_t bytes);
    void onEvent(const proto::Packet& packet);

    void sendEngine(eio::Type type, const std::string& data = {});
    void sendPacket(const proto::Packet& packet);
    void armTimer(boost::asio::steady_timer& timer, int milliseconds, void (ClientCore::*fire)());
    void disarm(boost::asio::steady_timer& timer);
    void pingDue();
    void heartbeatMissed();
    void connectTimedOut();

    void fireOpen();
    void fireClose(CloseReason reason);
    void fireFail();
    void fireError(const Message& data);
    // Calls the shared callback in member with a copy taken under m_lock, so
    // that the callback may set callbacks itself.
    template <typename Callback, typename... Args>
    void callShared(Callback ClientCore::*member, Args&&... args)
    {
        Callback callback;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            callback = this->*member;
        }
        if (callback)
            callback(std::forward<Args>(args)...);
    }

    boost::asio::io_context m_io;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> m_work;
    Plain m_plain;
    Secure m_secure;
    std::thread m_thread;
    std::future<void> m_ranOut;
    std::atomic<bool> m_opened{false};
    bool m_shutDown = false;

    // Network thread only.
    State m_state = State::Idle;
    std::string m_uri;
    Protocol m_active = Protocol::EngineIO3;
    websocketpp::connection_hdl m_hdl;
    bool m_secureActive = false;
    std::string m_tlsHost;  // the host the next TLS connection must prove
    std::uint64_t m_generation = 0;
    int m_attempt = 0;
    int m_pingInterval = 25000;
    int m_pingTimeout = 20000;
    bool m_engineOpen = false;
    proto::Decoder m_decoder;
    std::int64_t m_nextAckId = 0;
    std::map<std::int64_t, Socket::AckHandler> m_acks;
    std::size_t m_packetBytes = 0;  // frames of the packet being decoded
    // Events ahead of the namespace's answer, bounded in packets and bytes.
    std::vector<proto::Packet> m_early;
    std::size_t m_earlyBytes = 0;
    boost::asio::steady_timer m_reconnectTimer;
    boost::asio::steady_timer m_connectTimer;
    boost::asio::steady_timer m_pingTimer;
    boost::asio::steady_timer m_heartbeatTimer;
};

}  // namespace sio
