#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sio/Message.h"
#include "sio/Packet.h"

namespace sio {

class ClientCore;

enum class CloseReason
{
    Normal,  // closed by this client
    Drop     // lost, or closed by the server
};
const char* toString(CloseReason reason);

// The default namespace of a client. Handlers run on the client's network thread.
class Socket
{
public:
    // data: the event's only argument, an Array of its arguments when it has
    // several, Null when it has none. When the server asked for an
    // acknowledgement (wantsAck), the items of ackArgs are sent back with it
    // after the handler returns.
    using EventHandler = std::function<void(const std::string& event, const Message& data,
                                            bool wantsAck, std::vector<Message>& ackArgs)>;
    using AckHandler = std::function<void(const std::vector<Message>& args)>;
    using ErrorHandler = std::function<void(const Message& data)>;

    // One handler per event name; a second call replaces the first.
    void on(const std::string& event, EventHandler handler);
    void off(const std::string& event);
    void clearHandlers();
    // The server refused or reported an error on the namespace.
    void onError(ErrorHandler handler);
    void clearErrorHandler();

    // Sends the event with the given arguments from any thread. While the
    // namespace is not open the event is dropped. ack, when given, runs once
    // the server acknowledges; it is forgotten when the connection closes.
    void send(const std::string& event, std::vector<Message> args = {}, AckHandler ack = {});

private:
    friend class Client;
    explicit Socket(std::shared_ptr<ClientCore> core) : m_core(std::move(core)) {}
    std::shared_ptr<ClientCore> m_core;
};

// A socket.io client over WebSocket with its own network thread. Listeners
// and handlers run on that thread; every call may come from any thread except
// the destructor, which must not run on the network thread.
class Client
{
public:
    using OpenListener = std::function<void()>;
    using CloseListener = std::function<void(CloseReason reason)>;
    using FailListener = std::function<void()>;

    Client();
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Engine.IO 3 unless set otherwise; applies from the next connection attempt.
    void setProtocol(Protocol protocol);
    Protocol protocol() const;

    // Connects to "http://host:port" or "https://host:port" (ws://, wss://); the
    // server's certificate must chain to a system-trusted root and name the
    // host. Path and query of the address are not used. While connecting or open the
    // call does nothing; while waiting to reconnect it replaces the address of
    // the next attempt. Lost connections and failed attempts are retried
    // without limit, after the first delay, doubled each time up to the longest.
    void connect(const std::string& uri);
    // Closes the connection and stops reconnecting.
    void close();
    // The default namespace is open.
    bool opened() const;

    void setReconnectDelay(int milliseconds);
    void setReconnectDelayMax(int milliseconds);
    // Time an attempt may take up to the namespace opening; 20000 ms by default.
    void setConnectTimeout(int milliseconds);

    // The default namespace opened.
    void setOpenListener(OpenListener listener);
    // An open namespace closed.
    void setCloseListener(CloseListener listener);
    // A connection attempt failed; reconnection goes on.
    void setFailListener(FailListener listener);
    void clearListeners();

    Socket& socket();

private:
    std::shared_ptr<ClientCore> m_core;
    Socket m_socket;
};

}  // namespace sio
