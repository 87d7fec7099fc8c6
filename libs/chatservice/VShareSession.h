#pragma once
// One desktop-share session: a WebSocket connection of its own to the
// gateway, signed in with the user's identity, in one share room.

#include <boost/asio/io_context.hpp>
#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>

#include <mutex>
#include <string>
#include <thread>

#include "VChatInterfaces.h"

class VShareSession
{
public:
    VShareSession();
    ~VShareSession();
    // Outcome through callback (on the session's thread); members through
    // listener. wss:// is verified against the system's roots and caFile.
    void start(const std::string& url, const std::string& caFile, const std::string& identifier,
               const std::string& sig, const std::string& room, IChatServiceCallBack* callback,
               IAVServiceListener* listener);
    void stop();

private:
    using Client = websocketpp::client<websocketpp::config::asio_client>;
    using SecureClient = websocketpp::client<websocketpp::config::asio_tls_client>;
    template <class Endpoint>
    void setUp(Endpoint& endpoint);
    template <class Endpoint>
    bool open(Endpoint& endpoint, const std::string& url);
    void close();
    void send(const std::string& text);
    void onOpen();
    void onMessage(const std::string& payload);
    void report(int code, const char* text);

    boost::asio::io_context m_io;
    Client m_client;
    SecureClient m_secure;
    bool m_secureActive = false;
    std::string m_tlsHost;
    std::string m_caFile;
    std::thread m_thread;
    websocketpp::connection_hdl m_hdl;
    std::string m_identifier;
    std::string m_sig;
    std::string m_room;
    IChatServiceCallBack* m_callback = nullptr;
    IAVServiceListener* m_listener = nullptr;
    bool m_succeeded = false;
    bool m_failed = false;
    bool m_stopping = false;
    bool m_joined = false;
};
