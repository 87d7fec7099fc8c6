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

#include "Sdk.h"

namespace tim {

class Net
{
public:
    explicit Net(Sdk* sdk);
    ~Net();
    void start();
    void stop();

    // Opens the connection when needed (wss:// verified, ws:// on loopback
    // only), then runs the request. The reply handler runs on the network thread.
    void call(const std::string& url, const char* op, Fields fields, Reply reply,
              uint32_t timeoutMs);
    // Drops the connection; pending requests fail.
    void disconnect();
    bool connected();
    bool onNetworkThread() const;

private:
    using Client = websocketpp::client<websocketpp::config::asio_client>;
    using SecureClient = websocketpp::client<websocketpp::config::asio_tls_client>;
    struct Pending
    {
        Reply reply;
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
    std::map<uint64_t, Pending> m_pending;
    uint64_t m_nextId = 1;
    std::mutex m_stateLock;
    bool m_connectedFlag = false;
};

}  // namespace tim
