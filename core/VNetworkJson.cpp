/*
 * Runs RapidJSON's event reader over the bytes with one of two handlers. parse() uses Counter to
 * add up the estimated cost and hands the bytes to Qt only when no bound was passed; outline()
 * uses Outliner to note the top level and never builds a tree. A handler that returns false stops
 * the reader, which then reports an error just as it does for bad syntax, so each handler records
 * its own reason first.
 */
#include "VNetworkJson.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace {

// Counts what Qt's tree would hold; stops the reader at the first bound passed.
class Counter : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Counter>
{
public:
    // Still Ok after a syntax error, which is how parse() tells malformed text from a passed
    // limit.
    VNetworkJson::Result refusal = VNetworkJson::Ok;

    // The base class sends null, booleans and numbers here, as they have no handler of their own.
    bool Default() { return add(VNetworkJson::ElementCost); }
    bool String(const char*, rapidjson::SizeType length, bool) { return string(length); }
    bool Key(const char*, rapidjson::SizeType length, bool) { return string(length); }
    bool StartObject() { return open(); }
    // The reader counts pairs, but a key and its value are two elements in Qt's tree, hence the
    // doubling; array elements count once.
    bool EndObject(rapidjson::SizeType members) { return close(2 * qint64(members)); }
    bool StartArray() { return open(); }
    bool EndArray(rapidjson::SizeType elements) { return close(elements); }

private:
    // For [1,2] the array costs 20 + 128 and the numbers 20 each, 188 in all; closing it adds a
    // growth of 2 * 16, so 220 is compared with the budget.
    bool add(qint64 bytes)
    {
        m_cost += bytes;
        if (m_cost + m_growth <= VNetworkJson::MaxTreeBytes)
            return true;
        refusal = VNetworkJson::TooLarge;
        return false;
    }
    bool string(rapidjson::SizeType length)
    {
        // Tested before the cost, so one oversized string is reported as TooLong and not as
        // TooLarge. The length is in bytes of UTF-8.
        if (length > VNetworkJson::MaxString) {
            refusal = VNetworkJson::TooLong;
            return false;
        }
        return add(VNetworkJson::ElementCost + VNetworkJson::StringCost + length);
    }
    bool open()
    {
        // The 64th nested container is still accepted, the 65th is refused.
        if (++m_depth > VNetworkJson::MaxDepth) {
            refusal = VNetworkJson::TooDeep;
            return false;
        }
        return add(VNetworkJson::ElementCost + VNetworkJson::ContainerCost);
    }
    bool close(qint64 elements)
    {
        --m_depth;
        m_growth = qMax(m_growth, elements * VNetworkJson::GrowthCost);
        // Adds no cost but tests the budget again, since m_growth may just have risen.
        return add(0);
    }

    qint64 m_cost = 0;
    qint64 m_growth = 0;  // the largest container's vector growing: one at a time
    int m_depth = 0;
};

// Counts the top level's members and keeps its first keys.
class Outliner : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Outliner>
{
public:
    Outliner(VNetworkJson::Outline& outline, int maxKeys) : m_outline(outline), m_maxKeys(maxKeys)
    {
    }

    bool Default() { return member(); }
    bool String(const char*, rapidjson::SizeType, bool) { return member(); }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        // Depth 1 is inside the outermost container. Keys are not counted here: their values are,
        // so a pair counts once.
        if (m_depth == 1 && m_outline.keys.size() < m_maxKeys)
            m_outline.keys << QString::fromUtf8(text, int(qMin<rapidjson::SizeType>(length, 64)));
        return true;
    }
    bool StartObject() { return open(false); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(true); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    // In {"a":1,"b":[2,3]} the 1 and the array count, giving 2; the 2 and 3 lie at depth 2 and do
    // not.
    bool member()
    {
        if (m_depth == 1)
            ++m_outline.count;
        return true;
    }
    bool open(bool array)
    {
        if (m_depth == 0)
            m_outline.isArray = array;
        else
            member();
        // A nested container has to be counted as a member above, before the depth rises past its
        // parent's level.
        if (++m_depth <= VNetworkJson::MaxDepth)
            return true;
        m_outline.result = VNetworkJson::TooDeep;
        return false;
    }
    bool close()
    {
        --m_depth;
        return true;
    }

    VNetworkJson::Outline& m_outline;
    int m_maxKeys;
    int m_depth = 0;
};

constexpr unsigned kReadFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

}  // namespace

QJsonDocument VNetworkJson::parse(const QByteArray& bytes, Result* result)
{
    Counter counter;
    rapidjson::MemoryStream stream(bytes.constData(), size_t(bytes.size()));
    rapidjson::Reader reader;
    const bool valid = !reader.Parse<kReadFlags>(stream, counter).IsError();
    Result outcome = valid ? Ok : counter.refusal == Ok ? Invalid : counter.refusal;
    QJsonDocument doc;
    if (outcome == Ok) {
        QJsonParseError error;
        // Qt can still refuse what RapidJSON accepts: a bare number is valid JSON, but Qt 5 wants
        // an object or array at the root, so it ends as Invalid.
        doc = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError) {
            doc = QJsonDocument();
            outcome = Invalid;
        }
    }
    if (result)
        *result = outcome;
    return doc;
}

QJsonObject VNetworkJson::parseObject(const QByteArray& bytes, Result* result)
{
    const QJsonDocument doc = parse(bytes, result);
    // An array gives an empty object while *result stays Ok, so Ok alone does not prove that an
    // object came.
    return doc.isObject() ? doc.object() : QJsonObject();
}

VNetworkJson::Outline VNetworkJson::outline(const QByteArray& bytes, int maxKeys)
{
    Outline outline;
    Outliner outliner(outline, maxKeys);
    rapidjson::MemoryStream stream(bytes.constData(), size_t(bytes.size()));
    rapidjson::Reader reader;
    // Count and keys gathered before an error stay in the outline; they are complete only when the
    // result is Ok.
    if (!reader.Parse<kReadFlags>(stream, outliner).IsError())
        outline.result = Ok;
    else if (outline.result != TooDeep)
        outline.result = Invalid;
    return outline;
}

QString VNetworkJson::refusalText(Result result)
{
    switch (result) {
        case Ok:
            return QString();
        case Invalid:
            return QStringLiteral("JSON格式错误");
        case TooDeep:
        case TooLong:
        case TooLarge:
            break;
    }
    return QStringLiteral("服务器的应答过大或过于复杂,无法读取");
}
