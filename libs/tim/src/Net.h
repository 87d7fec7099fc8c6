#pragma once
// The WebSocket connection to the gateway on its own network thread.
// Requests carry an id; the gateway answers each with a "reply" of that id.

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>

#include <map>
#include <memory>
#include <mutex>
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

    // Opens the connection when needed, then runs the request. The reply
    // handler runs on the network thread.
    void call(const std::string& url, const char* op, Fields fields, Reply reply,
              uint32_t timeoutMs);
    // Drops the connection; pending requests fail.
    void disconnect();
    bool connected();
    bool onNetworkThread() const;

private:
    using Client = websocketpp::client<websocketpp::config::asio_client>;
    struct Pending
    {
        Reply reply;
        std::shared_ptr<boost::asio::steady_timer> timer;
    };

    void connectThen(const std::string& url, std::function<void(int, const std::string&)> ready);
    void onMessage(websocketpp::connection_hdl hdl, Client::message_ptr msg);
    void onClosed(websocketpp::connection_hdl hdl, bool failed);
    void failAll(int code, const std::string& text);
    // Requests that wait for the connection get code and text.
    void answerWaiting(int code, const std::string& text);
    // The connection is gone: neither open nor opening.
    void forgetConnection();
    void setConnected(bool connected);
    void finish(uint64_t id, int code, const std::string& text, const rapidjson::Document& d);

    Sdk* m_sdk;
    Client m_client;
    std::thread m_thread;
    std::thread::id m_threadId;
    bool m_started = false;
    // network thread only:
    websocketpp::connection_hdl m_hdl;
    bool m_open = false;
    bool m_connecting = false;
    std::string m_url;
    std::vector<std::function<void(int, const std::string&)>> m_waiting;
    std::map<uint64_t, Pending> m_pending;
    uint64_t m_nextId = 1;
    std::mutex m_stateLock;
    bool m_connectedFlag = false;
};

}  // namespace tim
