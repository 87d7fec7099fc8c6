#pragma once
// The WebSocket connection to the gateway on its own network thread.
// Requests carry an id; the gateway answers each with a "reply" of that id.

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Sdk.h"

namespace tim {

class Net
{
public:
    explicit Net(Sdk* sdk);
    ~Net();
    void start();
    void stop();

    // Runs the request; the reply handler runs on the network thread. Only a
    // "login" opens a connection (wss:// verified, ws:// on loopback only):
    // any other request goes on the connection a login signed in, waits for a
    // login under way, or fails at once with kTIMErrNetwork.
    void call(const std::string& url, const char* op, Fields fields, Reply reply,
              uint32_t timeoutMs);
    // Runs fn on the network thread after ms.
    void after(uint32_t ms, std::function<void()> fn);
    // Drops the connection; pending requests fail.
    void disconnect();
    // True while a connection is open and signed in.
    bool connected();
    bool onNetworkThread() const;

private:
    using Client = websocketpp::client<websocketpp::config::asio_client>;
    using SecureClient = websocketpp::client<websocketpp::config::asio_tls_client>;
    struct Pending
    {
        Reply reply;
        bool login = false;
        std::shared_ptr<boost::asio::steady_timer> timer;
    };

    void connectThen(const std::string& url, std::function<void(int, const std::string&)> ready);
    template <class Endpoint>
    void setUp(Endpoint& endpoint);
    template <class Endpoint>
    bool open(Endpoint& endpoint, const std::string& url);
    void closeConnection();
    bool sendText(const std::string& text);
    void onOpen(websocketpp::connection_hdl hdl);
    void onMessage(websocketpp::connection_hdl hdl, const std::string& payload);
    void onClosed(websocketpp::connection_hdl hdl, bool failed);
    void failAll(int code, const std::string& text);
    // Requests that wait for the connection get code and text.
    void answerWaiting(int code, const std::string& text);
    // Requests that wait for a login under way: sent (code 0) or failed.
    void answerSessionWaiting(int code, const std::string& text);
    // The connection is gone: neither open nor opening.
    void forgetConnection();
    void setConnected(bool connected);
    void finish(uint64_t id, int code, const std::string& text, const rapidjson::Document& d);

    Sdk* m_sdk;
    boost::asio::io_context m_io;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> m_work;
    Client m_client;
    SecureClient m_secure;
    std::thread m_thread;
    std::thread::id m_threadId;
    bool m_started = false;
    // network thread only:
    websocketpp::connection_hdl m_hdl;
    bool m_open = false;
    bool m_connecting = false;
    bool m_secureActive = false;
    std::string m_url;
    std::string m_tlsHost;  // the host the next TLS connection must prove
    std::vector<std::function<void(int, const std::string&)>> m_waiting;
    // The open connection carries a signed-in identity.
    bool m_authed = false;
    int m_loginsInFlight = 0;
    std::vector<std::function<void(int, const std::string&)>> m_sessionWaiting;
    std::vector<std::weak_ptr<boost::asio::steady_timer>> m_timers;
    std::map<uint64_t, Pending> m_pending;
    uint64_t m_nextId = 1;
    std::mutex m_stateLock;
    bool m_connectedFlag = false;
};

}  // namespace tim
