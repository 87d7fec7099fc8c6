#pragma once
// JSON that comes from the network: parsed without recursion and refused when
// it nests deeper than any frame of the protocol, so no frame can exhaust the
// stack of the thread that reads it. Header only: the agent library uses it too.

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstddef>

namespace boundedjson {

// The deepest frame of the protocol nests six levels (a history reply's image).
constexpr unsigned kMaxDepth = 32;

enum class Result
{
    Ok,
    Invalid,
    TooDeep
};

// Forwards every event to the document and counts the open containers.
template <typename Document>
class DepthGuard
{
public:
    DepthGuard(Document& d, unsigned maxDepth) : m_d(d), m_max(maxDepth) {}
    bool tooDeep() const { return m_tooDeep; }

    bool Null() { return m_d.Null(); }
    bool Bool(bool b) { return m_d.Bool(b); }
    bool Int(int i) { return m_d.Int(i); }
    bool Uint(unsigned i) { return m_d.Uint(i); }
    bool Int64(int64_t i) { return m_d.Int64(i); }
    bool Uint64(uint64_t i) { return m_d.Uint64(i); }
    bool Double(double v) { return m_d.Double(v); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy)
    {
        return m_d.RawNumber(s, n, copy);
    }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return m_d.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return m_d.Key(s, n, copy); }
    bool StartObject() { return open() && m_d.StartObject(); }
    bool EndObject(rapidjson::SizeType n)
    {
        --m_depth;
        return m_d.EndObject(n);
    }
    bool StartArray() { return open() && m_d.StartArray(); }
    bool EndArray(rapidjson::SizeType n)
    {
        --m_depth;
        return m_d.EndArray(n);
    }

private:
    bool open()
    {
        if (++m_depth <= m_max)
            return true;
        m_tooDeep = true;
        return false;
    }

    Document& m_d;
    unsigned m_max;
    unsigned m_depth = 0;
    bool m_tooDeep = false;
};

// Fills d from text; on any failure d is left null. The reader's stack comes
// from readerStack when given.
template <typename Document, typename StackAllocator = rapidjson::CrtAllocator>
Result parse(Document& d, const char* text, std::size_t length, unsigned maxDepth = kMaxDepth,
             StackAllocator* readerStack = nullptr)
{
    bool tooDeep = false;
    bool ok = false;
    auto generate = [&](Document& doc) {
        rapidjson::MemoryStream ms(text, length);
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> is(ms);
        rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, StackAllocator> reader(
            readerStack);
        DepthGuard<Document> guard(doc, maxDepth);
        ok = !reader.template Parse<rapidjson::kParseIterativeFlag>(is, guard).IsError();
        tooDeep = guard.tooDeep();
        return ok;
    };
    d.SetNull();
    d.Populate(generate);
    if (ok)
        return Result::Ok;
    d.SetNull();
    return tooDeep ? Result::TooDeep : Result::Invalid;
}

}  // namespace boundedjson
