#include "JsonCodec.h"

#include <cmath>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace sio::json {

namespace {

// Messages from the network are converted recursively; bound the depth.
constexpr int kMaxDepth = 64;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeValue(JsonWriter& w, const Message& m, std::vector<std::string>* attachments)
{
    switch (m.kind()) {
        case Message::Kind::Null:
            w.Null();
            break;
        case Message::Kind::Boolean:
            w.Bool(m.toBool());
            break;
        case Message::Kind::Integer:
            w.Int64(m.toInt());
            break;
        case Message::Kind::Double:
            // JSON has no NaN or infinity.
            if (std::isfinite(m.toDouble()))
                w.Double(m.toDouble());
            else
                w.Null();
            break;
        case Message::Kind::String:
            w.String(m.text().data(), static_cast<rapidjson::SizeType>(m.text().size()));
            break;
        case Message::Kind::Binary:
            w.StartObject();
            if (attachments) {
                w.Key("_placeholder");
                w.Bool(true);
                w.Key("num");
                w.Uint64(attachments->size());
                attachments->push_back(m.text());
            } else {
                w.Key("_binary");
                w.Uint64(m.text().size());
            }
            w.EndObject();
            break;
        case Message::Kind::Array:
            w.StartArray();
            for (const auto& item : m.items())
                writeValue(w, item, attachments);
            w.EndArray();
            break;
        case Message::Kind::Object:
            w.StartObject();
            for (const auto& member : m.members()) {
                w.Key(member.first.data(), static_cast<rapidjson::SizeType>(member.first.size()));
                writeValue(w, member.second, attachments);
            }
            w.EndObject();
            break;
    }
}

bool toMessage(const rapidjson::Value& v, Message& out, int depth)
{
    if (depth > kMaxDepth)
        return false;
    if (v.IsNull()) {
        out = Message();
    } else if (v.IsBool()) {
        out = Message::boolean(v.GetBool());
    } else if (v.IsInt64()) {
        out = Message::integer(v.GetInt64());
    } else if (v.IsNumber()) {
        out = Message::number(v.GetDouble());
    } else if (v.IsString()) {
        out = Message::string(std::string(v.GetString(), v.GetStringLength()));
    } else if (v.IsArray()) {
        std::vector<Message> items;
        items.reserve(v.Size());
        for (const auto& item : v.GetArray()) {
            Message m;
            if (!toMessage(item, m, depth + 1))
                return false;
            items.push_back(std::move(m));
        }
        out = Message::array(std::move(items));
    } else if (v.IsObject()) {
        Message::Members members;
        members.reserve(v.MemberCount());
        for (const auto& member : v.GetObject()) {
            Message m;
            if (!toMessage(member.value, m, depth + 1))
                return false;
            members.emplace_back(
                std::string(member.name.GetString(), member.name.GetStringLength()), std::move(m));
        }
        out = Message::object(std::move(members));
    } else {
        return false;
    }
    return true;
}

bool isPlaceholder(const Message& m)
{
    return m.isObject() && m.members().size() == 2 && m.member("_placeholder").toBool() &&
           m.member("num").isInteger();
}

}  // namespace

std::string write(const Message& message, std::vector<std::string>* attachments)
{
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writeValue(writer, message, attachments);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::optional<Message> parse(const char* text, std::size_t length)
{
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text, length);
    if (doc.HasParseError())
        return std::nullopt;
    Message out;
    if (!toMessage(doc, out, 0))
        return std::nullopt;
    return out;
}

bool fillPlaceholders(Message& message, const std::vector<std::string>& attachments)
{
    if (isPlaceholder(message)) {
        const std::int64_t num = message.member("num").toInt();
        if (num < 0 || num >= static_cast<std::int64_t>(attachments.size()))
            return false;
        message = Message::binary(attachments[static_cast<std::size_t>(num)]);
        return true;
    }
    if (message.isArray()) {
        std::vector<Message> items = message.items();
        for (auto& item : items) {
            if (!fillPlaceholders(item, attachments))
                return false;
        }
        message = Message::array(std::move(items));
    } else if (message.isObject()) {
        Message::Members members = message.members();
        for (auto& member : members) {
            if (!fillPlaceholders(member.second, attachments))
                return false;
        }
        message = Message::object(std::move(members));
    }
    return true;
}

}  // namespace sio::json
