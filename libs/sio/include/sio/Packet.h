#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sio/Message.h"

namespace sio {

// Engine.IO protocol revision: 3 (socket.io 2) or 4 (socket.io 3 and 4).
enum class Protocol
{
    EngineIO3 = 3,
    EngineIO4 = 4
};

namespace eio {

enum class Type
{
    Open = 0,
    Close = 1,
    Ping = 2,
    Pong = 3,
    Message = 4,
    Upgrade = 5,
    Noop = 6
};

struct Packet
{
    Type type = Type::Noop;
    std::string data;
    bool binary = false;
};

// One WebSocket message to one Engine.IO packet; nullopt for a malformed one.
// Text messages start with the type digit. Binary messages are Message packets:
// revision 3 prefixes the bytes with the type byte 4, revision 4 sends them bare.
std::optional<Packet> decode(const std::string& frame, bool binaryFrame, Protocol protocol);
// The WebSocket payload of one packet (binary packets only of type Message).
std::string encode(const Packet& packet, Protocol protocol);

}  // namespace eio

namespace proto {

enum class Type
{
    Connect = 0,
    Disconnect = 1,
    Event = 2,
    Ack = 3,
    Error = 4,  // CONNECT_ERROR since socket.io 3
    BinaryEvent = 5,
    BinaryAck = 6
};

struct Packet
{
    Type type = Type::Event;
    std::string nsp = "/";
    std::int64_t id = -1;  // -1: no acknowledgement id
    // Event and Ack: an Array of the arguments (an Event's first item is its name).
    // Connect, Error: the payload object or text, Null when absent.
    Message data;
};

// The text message followed by one binary message per attachment. Binary values
// in data turn into placeholders; Event/Ack become BinaryEvent/BinaryAck then.
struct Encoded
{
    std::string text;
    std::vector<std::string> attachments;
};
Encoded encode(const Packet& packet);

// Reassembles packets from Engine.IO message payloads. A packet with
// attachments completes once its last binary message has arrived.
class Decoder
{
public:
    enum class Result
    {
        Packet,
        Pending,
        Malformed
    };

    Result feedText(const std::string& text);
    Result feedBinary(const std::string& bytes);
    // The packet completed by the last feed that returned Result::Packet.
    const Packet& packet() const { return m_packet; }
    bool waitingForAttachments() const { return m_expected > 0; }
    void reset();

private:
    Result finish();

    Packet m_packet;
    std::size_t m_expected = 0;
    std::vector<std::string> m_attachments;
};

}  // namespace proto
}  // namespace sio
