#include "sio/Packet.h"

#include "JsonCodec.h"

namespace sio {

namespace eio {

std::optional<Packet> decode(const std::string& frame, bool binaryFrame, Protocol protocol)
{
    Packet packet;
    if (binaryFrame) {
        packet.type = Type::Message;
        packet.binary = true;
        if (protocol == Protocol::EngineIO3) {
            if (frame.empty() || frame[0] != '\x04')
                return std::nullopt;
            packet.data = frame.substr(1);
        } else {
            packet.data = frame;
        }
        return packet;
    }
    if (frame.empty() || frame[0] < '0' || frame[0] > '6')
        return std::nullopt;
    packet.type = static_cast<Type>(frame[0] - '0');
    packet.data = frame.substr(1);
    return packet;
}

std::string encode(const Packet& packet, Protocol protocol)
{
    if (packet.binary)
        return protocol == Protocol::EngineIO3 ? std::string(1, '\x04') + packet.data : packet.data;
    return std::string(1, static_cast<char>('0' + static_cast<int>(packet.type))) + packet.data;
}

}  // namespace eio

namespace proto {

namespace {

// Bounds on what a peer may announce.
constexpr std::size_t kMaxAttachments = 256;
constexpr std::size_t kMaxIdDigits = 15;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

Encoded encode(const Packet& packet)
{
    Encoded out;
    std::string payload;
    if (!packet.data.isNull())
        payload = json::write(packet.data, &out.attachments);
    Type type = packet.type;
    if (!out.attachments.empty()) {
        if (type == Type::Event)
            type = Type::BinaryEvent;
        else if (type == Type::Ack)
            type = Type::BinaryAck;
    }
    out.text = std::to_string(static_cast<int>(type));
    if (type == Type::BinaryEvent || type == Type::BinaryAck)
        out.text += std::to_string(out.attachments.size()) + "-";
    if (!packet.nsp.empty() && packet.nsp != "/")
        out.text += packet.nsp + ",";
    if (packet.id >= 0)
        out.text += std::to_string(packet.id);
    out.text += payload;
    return out;
}

void Decoder::reset()
{
    m_packet = Packet();
    m_expected = 0;
    m_attachments.clear();
}

Decoder::Result Decoder::feedText(const std::string& text)
{
    // A text packet while attachments are due: the unfinished one is given up.
    reset();
    std::size_t i = 0;
    if (text.empty() || text[0] < '0' || text[0] > '6')
        return Result::Malformed;
    m_packet.type = static_cast<Type>(text[i++] - '0');

    std::size_t attachments = 0;
    if (m_packet.type == Type::BinaryEvent || m_packet.type == Type::BinaryAck) {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i]) && i - start < 4)
            ++i;
        if (i == start || i >= text.size() || text[i] != '-')
            return Result::Malformed;
        attachments = std::stoul(text.substr(start, i - start));
        ++i;
        if (attachments > kMaxAttachments)
            return Result::Malformed;
    }

    if (i < text.size() && text[i] == '/') {
        const std::size_t comma = text.find(',', i);
        if (comma == std::string::npos) {
            m_packet.nsp = text.substr(i);
            i = text.size();
        } else {
            m_packet.nsp = text.substr(i, comma - i);
            i = comma + 1;
        }
    }

    const std::size_t idStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i > idStart) {
        if (i - idStart > kMaxIdDigits)
            return Result::Malformed;
        m_packet.id = std::stoll(text.substr(idStart, i - idStart));
    }

    if (i < text.size()) {
        auto data = json::parse(text.data() + i, text.size() - i);
        if (!data)
            return Result::Malformed;
        m_packet.data = std::move(*data);
    }

    switch (m_packet.type) {
        case Type::Connect:
            if (!m_packet.data.isNull() && !m_packet.data.isObject())
                return Result::Malformed;
            break;
        case Type::Disconnect:
            break;
        case Type::Event:
        case Type::BinaryEvent:
            if (!m_packet.data.isArray() || m_packet.data.items().empty() ||
                !m_packet.data.items().front().isString())
                return Result::Malformed;
            break;
        case Type::Ack:
        case Type::BinaryAck:
            if (!m_packet.data.isArray() || m_packet.id < 0)
                return Result::Malformed;
            break;
        case Type::Error:
            break;
    }

    if (attachments > 0) {
        m_expected = attachments;
        return Result::Pending;
    }
    return finish();
}

Decoder::Result Decoder::feedBinary(const std::string& bytes)
{
    if (m_expected == 0)
        return Result::Malformed;
    m_attachments.push_back(bytes);
    if (m_attachments.size() < m_expected)
        return Result::Pending;
    return finish();
}

Decoder::Result Decoder::finish()
{
    if (!m_attachments.empty() && !json::fillPlaceholders(m_packet.data, m_attachments)) {
        reset();
        return Result::Malformed;
    }
    m_expected = 0;
    m_attachments.clear();
    return Result::Packet;
}

}  // namespace proto
}  // namespace sio
