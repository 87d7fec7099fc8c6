#pragma once
// One desktop-share session: a WebSocket connection of its own to the
// gateway, signed in with the user's identity, in one share room.

#include <websocketpp/client.hpp>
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
    // Outcome through callback (on the session's thread); members through listener.
    void start(const std::string& url, const std::string& identifier, const std::string& sig,
               const std::string& room, IChatServiceCallBack* callback,
               IAVServiceListener* listener);
    void stop();

private:
    using Client = websocketpp::client<websocketpp::config::asio_client>;
    void send(const std::string& text);
    void onMessage(const std::string& payload);
    void report(int code, const char* text);

    Client m_client;
    std::thread m_thread;
    websocketpp::connection_hdl m_hdl;
    std::string m_identifier;
    std::string m_sig;
    std::string m_room;
    IChatServiceCallBack* m_callback = nullptr;
    IAVServiceListener* m_listener = nullptr;
    bool m_reported = false;
    bool m_joined = false;
};
