#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace sio {

// One value carried by an event: the JSON kinds plus raw bytes, which travel
// as binary attachments. A plain value type; copies are deep.
class Message
{
public:
    enum class Kind
    {
        Null,
        Boolean,
        Integer,
        Double,
        String,
        Binary,
        Array,
        Object
    };
    using Members = std::vector<std::pair<std::string, Message>>;

    Message() = default;

    static Message boolean(bool value);
    static Message integer(std::int64_t value);
    static Message number(double value);
    static Message string(std::string text);
    static Message binary(std::string bytes);
    static Message array(std::vector<Message> items = {});
    // Members as given; member() finds the first of a key.
    static Message object(Members members = {});

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isBoolean() const { return m_kind == Kind::Boolean; }
    bool isInteger() const { return m_kind == Kind::Integer; }
    bool isDouble() const { return m_kind == Kind::Double; }
    bool isString() const { return m_kind == Kind::String; }
    bool isBinary() const { return m_kind == Kind::Binary; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isObject() const { return m_kind == Kind::Object; }

    bool toBool() const { return m_kind == Kind::Boolean && m_bool; }
    // Integer and Double convert to each other; every other kind gives 0.
    std::int64_t toInt() const;
    double toDouble() const;
    // The text of a String, the bytes of a Binary, empty otherwise.
    const std::string& text() const;

    // Array items; empty for other kinds.
    const std::vector<Message>& items() const { return m_items; }
    // Object members in insertion order; empty for other kinds.
    const Members& members() const { return m_members; }
    bool has(const std::string& key) const;
    // The member's value, or Null when there is none (or this is no object).
    const Message& member(const std::string& key) const;

    // Appends to an Array (a Null turns into one).
    Message& append(Message item);
    // Sets a member of an Object, replacing one of the same key (a Null turns into one).
    Message& set(const std::string& key, Message value);

    // Compact JSON text; binary values are written as {"_binary":<byte count>}.
    std::string toJson() const;

    bool operator==(const Message& other) const;
    bool operator!=(const Message& other) const { return !(*this == other); }

private:
    Kind m_kind = Kind::Null;
    bool m_bool = false;
    std::int64_t m_int = 0;
    double m_double = 0;
    std::string m_text;
    std::vector<Message> m_items;
    Members m_members;
};

}  // namespace sio
