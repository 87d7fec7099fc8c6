#pragma once
// How a gateway address may be reached: wss:// with a verified certificate,
// ws:// only on this machine (the signature and every message would travel in
// clear). Header only: the agent library uses it too.

#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <websocketpp/uri.hpp>

#include <memory>
#include <string>

namespace gatewaytls {

enum class Transport
{
    Plain,
    Secure,
    Refused
};

inline bool isLoopback(const std::string& host)
{
    return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

inline Transport transportOf(const websocketpp::uri& uri)
{
    if (!uri.get_valid())
        return Transport::Refused;
    if (uri.get_scheme() == "wss")
        return Transport::Secure;
    if (uri.get_scheme() == "ws" && isLoopback(uri.get_host()))
        return Transport::Plain;
    return Transport::Refused;
}

// The certificate must chain to a system root or to one in caFile (PEM, may
// be empty) and name host.
inline std::shared_ptr<boost::asio::ssl::context> clientContext(const std::string& host,
                                                                const std::string& caFile)
{
    namespace ssl = boost::asio::ssl;
    auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
    context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                         ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                         ssl::context::no_tlsv1_1);
    boost::system::error_code ignored;
    context->set_default_verify_paths(ignored);
    if (!caFile.empty())
        context->load_verify_file(caFile, ignored);
    context->set_verify_mode(ssl::verify_peer);
    context->set_verify_callback(ssl::host_name_verification(host));
    return context;
}

}  // namespace gatewaytls
