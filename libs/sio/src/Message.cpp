#include "sio/Message.h"

#include "JsonCodec.h"

namespace sio {

namespace {
const std::string kEmptyText;
const Message kNull;
}  // namespace

Message Message::boolean(bool value)
{
    Message m;
    m.m_kind = Kind::Boolean;
    m.m_bool = value;
    return m;
}

Message Message::integer(std::int64_t value)
{
    Message m;
    m.m_kind = Kind::Integer;
    m.m_int = value;
    return m;
}

Message Message::number(double value)
{
    Message m;
    m.m_kind = Kind::Double;
    m.m_double = value;
    return m;
}

Message Message::string(std::string text)
{
    Message m;
    m.m_kind = Kind::String;
    m.m_text = std::move(text);
    return m;
}

Message Message::binary(std::string bytes)
{
    Message m;
    m.m_kind = Kind::Binary;
    m.m_text = std::move(bytes);
    return m;
}

Message Message::array(std::vector<Message> items)
{
    Message m;
    m.m_kind = Kind::Array;
    m.m_items = std::move(items);
    return m;
}

Message Message::object(Members members)
{
    Message m;
    m.m_kind = Kind::Object;
    m.m_members = std::move(members);
    return m;
}

std::int64_t Message::toInt() const
{
    if (m_kind == Kind::Integer)
        return m_int;
    if (m_kind == Kind::Double)
        return static_cast<std::int64_t>(m_double);
    return 0;
}

double Message::toDouble() const
{
    if (m_kind == Kind::Double)
        return m_double;
    if (m_kind == Kind::Integer)
        return static_cast<double>(m_int);
    return 0;
}

const std::string& Message::text() const
{
    return (m_kind == Kind::String || m_kind == Kind::Binary) ? m_text : kEmptyText;
}

bool Message::has(const std::string& key) const
{
    for (const auto& member : m_members) {
        if (member.first == key)
            return true;
    }
    return false;
}

const Message& Message::member(const std::string& key) const
{
    for (const auto& member : m_members) {
        if (member.first == key)
            return member.second;
    }
    return kNull;
}

Message& Message::append(Message item)
{
    if (m_kind == Kind::Null)
        m_kind = Kind::Array;
    if (m_kind == Kind::Array)
        m_items.push_back(std::move(item));
    return *this;
}

Message& Message::set(const std::string& key, Message value)
{
    if (m_kind == Kind::Null)
        m_kind = Kind::Object;
    if (m_kind != Kind::Object)
        return *this;
    for (auto& member : m_members) {
        if (member.first == key) {
            member.second = std::move(value);
            return *this;
        }
    }
    m_members.emplace_back(key, std::move(value));
    return *this;
}

std::string Message::toJson() const
{
    return json::write(*this, nullptr);
}

bool Message::operator==(const Message& other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
        case Kind::Null:
            return true;
        case Kind::Boolean:
            return m_bool == other.m_bool;
        case Kind::Integer:
            return m_int == other.m_int;
        case Kind::Double:
            return m_double == other.m_double;
        case Kind::String:
        case Kind::Binary:
            return m_text == other.m_text;
        case Kind::Array:
            return m_items == other.m_items;
        case Kind::Object:
            return m_members == other.m_members;
    }
    return false;
}

}  // namespace sio
