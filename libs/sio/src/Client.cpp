#include "sio/Client.h"

#include "ClientCore.h"

namespace sio {

const char* toString(CloseReason reason)
{
    return reason == CloseReason::Normal ? "normal" : "drop";
}

void Socket::on(const std::string& event, EventHandler handler)
{
    std::lock_guard<std::mutex> guard(m_core->m_lock);
    if (handler)
        m_core->m_handlers[event] = std::move(handler);
    else
        m_core->m_handlers.erase(event);
}

void Socket::off(const std::string& event)
{
    std::lock_guard<std::mutex> guard(m_core->m_lock);
    m_core->m_handlers.erase(event);
}

void Socket::clearHandlers()
{
    std::lock_guard<std::mutex> guard(m_core->m_lock);
    m_core->m_handlers.clear();
}

void Socket::onError(ErrorHandler handler)
{
    std::lock_guard<std::mutex> guard(m_core->m_lock);
    m_core->m_errorHandler = std::move(handler);
}

void Socket::clearErrorHandler()
{
    onError(nullptr);
}

void Socket::send(const std::string& event, std::vector<Message> args, AckHandler ack)
{
    m_core->send(event, std::move(args), std::move(ack));
}

Client::Client() : m_core(std::make_shared<ClientCore>()), m_socket(m_core) {}

Client::~Client()
{
    m_core->shutdown();
}

void Client::setProtocol(Protocol protocol)
{
    std::lock_guard<std::mutex> guard(m_core->m_lock);
    m_core->m_protocol = protocol;
}

Protocol Client::protocol() const
{
    std::lock_guard<std::mutex> guard(m_core->m_lock);
    return m_core->m_protocol;
}

void Client::connect(const std::string& uri)
{
    m_core->connect(uri);
}

void Client::close()
{
    m_core->close();
}

bool Client::opened() const
{
    return m_core->opened();
}

void Client::setReconnectDelay(int milliseconds)
{
    std::lock_guard<std::mutex> guard(m_core->m_lock);
    m_core->m_reconnectDelay = milliseconds;
}

void Client::setReconnectDelayMax(int milliseconds)
{
    std::lock_guard<std::mutex> guard(m_core->m_lock);
    m_core->m_reconnectDelayMax = milliseconds;
}

void Client::setConnectTimeout(int milliseconds)
{
    std::lock_guard<std::mutex> guard(m_core->m_lock);
    m_core->m_connectTimeout = milliseconds;
}

void Client::setOpenListener(OpenListener listener)
{
    std::lock_guard<std::mutex> guard(m_core->m_lock);
    m_core->m_openListener = std::move(listener);
}

void Client::setCloseListener(CloseListener listener)
{
    std::lock_guard<std::mutex> guard(m_core->m_lock);
    m_core->m_closeListener = std::move(listener);
}

void Client::setFailListener(FailListener listener)
{
    std::lock_guard<std::mutex> guard(m_core->m_lock);
    m_core->m_failListener = std::move(listener);
}

void Client::clearListeners()
{
    std::lock_guard<std::mutex> guard(m_core->m_lock);
    m_core->m_openListener = nullptr;
    m_core->m_closeListener = nullptr;
    m_core->m_failListener = nullptr;
}

Socket& Client::socket()
{
    return m_socket;
}

}  // namespace sio
