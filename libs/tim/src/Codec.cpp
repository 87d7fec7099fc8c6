#include "Codec.h"

#include <websocketpp/base64/base64.hpp>

#include "BoundedJson.h"

#include <cstdlib>
#include <cstring>

namespace tim {

std::string str(const rapidjson::Value& v, const char* key)
{
    if (!v.IsObject())
        return {};
    auto it = v.FindMember(key);
    if (it == v.MemberEnd() || !it->value.IsString())
        return {};
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

int64_t num(const rapidjson::Value& v, const char* key)
{
    if (!v.IsObject())
        return 0;
    auto it = v.FindMember(key);
    if (it == v.MemberEnd())
        return 0;
    if (it->value.IsInt64())
        return it->value.GetInt64();
    if (it->value.IsNumber())
        return static_cast<int64_t>(it->value.GetDouble());
    if (it->value.IsString())
        return std::strtoll(it->value.GetString(), nullptr, 10);
    return 0;
}

uint64_t u64(const rapidjson::Value& v, const char* key)
{
    if (!v.IsObject())
        return 0;
    auto it = v.FindMember(key);
    if (it == v.MemberEnd())
        return 0;
    if (it->value.IsString())
        return std::strtoull(it->value.GetString(), nullptr, 10);
    if (it->value.IsUint64())
        return it->value.GetUint64();
    return 0;
}

std::string base64Encode(const std::string& bytes)
{
    return websocketpp::base64_encode(bytes);
}

std::string base64Decode(const std::string& text)
{
    return websocketpp::base64_decode(text);
}

void writeText(Writer& w, const char* k, const std::string& v)
{
    w.Key(k);
    w.String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
}

void writeElem(Writer& w, const Elem& e, bool local)
{
    w.StartObject();
    w.Key("type");
    w.Int(e.type);
    switch (e.type) {
        case 1:
            writeText(w, "text", e.text);
            break;
        case 2:
            writeText(w, "uuid", e.uuid);
            w.Key("format");
            w.Int(e.format);
            w.Key("images");
            w.StartArray();
            for (const Image& i : e.images) {
                w.StartObject();
                w.Key("type");
                w.Int(i.type);
                w.Key("size");
                w.Uint(i.size);
                w.Key("width");
                w.Uint(i.width);
                w.Key("height");
                w.Uint(i.height);
                writeText(w, "url", i.url);
                w.EndObject();
            }
            w.EndArray();
            break;
        case 3:
            writeText(w, "url", e.url);
            w.Key("duration");
            w.Uint(e.duration);
            w.Key("size");
            w.Uint(e.size);
            break;
        case 4:
            writeText(w, "url", e.url);
            writeText(w, "name", e.text);
            w.Key("size");
            w.Uint(e.size);
            break;
        case 5:
            // Custom data may be any bytes.
            writeText(w, "data", base64Encode(e.text));
            writeText(w, "desc", base64Encode(e.desc));
            break;
        case 6:
            w.Key("index");
            w.Int(e.faceIndex);
            break;
        case 8:
            w.Key("tipsType");
            w.Int(e.tipsType);
            writeText(w, "operator", e.tipsOperator);
            w.Key("users");
            w.StartArray();
            for (const std::string& u : e.tipsUsers)
                w.String(u.data(), static_cast<rapidjson::SizeType>(u.size()));
            w.EndArray();
            break;
        default:
            break;
    }
    if (local && !e.path.empty())
        writeText(w, "path", e.path);
    w.EndObject();
}

void writeElems(Writer& w, const std::vector<ElemPtr>& elems, bool local)
{
    w.StartArray();
    for (const ElemPtr& e : elems)
        writeElem(w, *e, local);
    w.EndArray();
}

std::vector<ElemPtr> readElems(const rapidjson::Value& v, bool local)
{
    std::vector<ElemPtr> out;
    if (!v.IsArray())
        return out;
    out.reserve(v.Size());
    for (const auto& j : v.GetArray()) {
        if (!j.IsObject())
            continue;
        auto e = std::make_shared<Elem>();
        e->type = static_cast<int>(num(j, "type"));
        if (local)
            e->path = str(j, "path");
        switch (e->type) {
            case 1:
                e->text = str(j, "text");
                break;
            case 2: {
                e->uuid = str(j, "uuid");
                e->format = static_cast<int>(num(j, "format"));
                auto it = j.FindMember("images");
                if (it != j.MemberEnd() && it->value.IsArray()) {
                    for (const auto& i : it->value.GetArray()) {
                        Image img;
                        img.type = static_cast<int>(num(i, "type"));
                        img.size = static_cast<uint32_t>(num(i, "size"));
                        img.width = static_cast<uint32_t>(num(i, "width"));
                        img.height = static_cast<uint32_t>(num(i, "height"));
                        img.url = str(i, "url");
                        e->images.push_back(img);
                    }
                }
                break;
            }
            case 3:
                e->url = str(j, "url");
                e->duration = static_cast<uint32_t>(num(j, "duration"));
                e->size = static_cast<uint32_t>(num(j, "size"));
                break;
            case 4:
                e->url = str(j, "url");
                e->text = str(j, "name");
                e->size = static_cast<uint32_t>(num(j, "size"));
                break;
            case 5:
                e->text = base64Decode(str(j, "data"));
                e->desc = base64Decode(str(j, "desc"));
                break;
            case 6:
                e->faceIndex = static_cast<int>(num(j, "index"));
                break;
            case 8: {
                e->tipsType = static_cast<int>(num(j, "tipsType"));
                e->tipsOperator = str(j, "operator");
                auto it = j.FindMember("users");
                if (it != j.MemberEnd() && it->value.IsArray()) {
                    for (const auto& u : it->value.GetArray())
                        if (u.IsString())
                            e->tipsUsers.emplace_back(u.GetString(), u.GetStringLength());
                }
                break;
            }
            default:
                break;
        }
        out.push_back(e);
    }
    return out;
}

std::string elemsToJson(const std::vector<ElemPtr>& elems, bool local)
{
    rapidjson::StringBuffer sb;
    Writer w(sb);
    writeElems(w, elems, local);
    return std::string(sb.GetString(), sb.GetSize());
}

namespace {

// The form the store writes for one text element, [{"type":1,"text":"..."}],
// with nothing escaped in the text: read without a parser. Anything else is
// left to the parser.
bool plainText(const char* json, size_t size, RowArena* arena, std::vector<ElemPtr>* out)
{
    static const char head[] = "[{\"type\":1,\"text\":\"";
    static const char tail[] = "\"}]";
    const size_t h = sizeof head - 1;
    const size_t t = sizeof tail - 1;
    if (size < h + t || std::memcmp(json, head, h) != 0 ||
        std::memcmp(json + size - t, tail, t) != 0)
        return false;
    const char* begin = json + h;
    const char* end = json + size - t;
    for (const char* c = begin; c != end; ++c) {
        if (*c == '"' || *c == '\\' || static_cast<unsigned char>(*c) < 0x20)
            return false;
    }
    auto e = arena ? std::allocate_shared<Elem>(RowAllocator<Elem>(arena))
                   : std::make_shared<Elem>();
    e->type = 1;
    e->text = std::string(begin, end);
    out->resize(1);
    out->front() = std::move(e);
    return true;
}

}  // namespace

std::vector<ElemPtr> elemsFromJson(const char* text, size_t size, bool local, RowArena* arena)
{
    std::vector<ElemPtr> out;
    if (plainText(text, size, arena, &out))
        return out;
    // The document, its stack and the reader's stack use memory the thread
    // keeps between reads; a stored message needs no allocation to parse.
    using Pool = rapidjson::MemoryPoolAllocator<>;
    using Doc = rapidjson::GenericDocument<rapidjson::UTF8<>, Pool, Pool>;
    struct Scratch
    {
        char bytes[16384];
        Pool pool{bytes, sizeof bytes};
    };
    thread_local Scratch scratch;
    {
        Doc d(&scratch.pool, 256, &scratch.pool);
        if (boundedjson::parse(d, text, size, boundedjson::kMaxDepth,
                               &scratch.pool) == boundedjson::Result::Ok)
            out = readElems(d, local);
    }
    scratch.pool.Clear();
    return out;
}

}  // namespace tim
