#include "VNetworkJson.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace {

// Counts what Qt's tree would hold; stops the reader at the first bound passed.
class Counter : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Counter>
{
public:
    VNetworkJson::Result refusal = VNetworkJson::Ok;

    bool Default() { return add(VNetworkJson::ElementCost); }
    bool String(const char*, rapidjson::SizeType length, bool) { return string(length); }
    bool Key(const char*, rapidjson::SizeType length, bool) { return string(length); }
    bool StartObject() { return open(); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    bool add(qint64 bytes)
    {
        m_cost += bytes;
        if (m_cost <= VNetworkJson::MaxTreeBytes)
            return true;
        refusal = VNetworkJson::TooLarge;
        return false;
    }
    bool string(rapidjson::SizeType length)
    {
        if (length > VNetworkJson::MaxString) {
            refusal = VNetworkJson::TooLong;
            return false;
        }
        return add(VNetworkJson::ElementCost + VNetworkJson::StringCost + length);
    }
    bool open()
    {
        if (++m_depth > VNetworkJson::MaxDepth) {
            refusal = VNetworkJson::TooDeep;
            return false;
        }
        return add(VNetworkJson::ElementCost + VNetworkJson::ContainerCost);
    }
    bool close()
    {
        --m_depth;
        return true;
    }

    qint64 m_cost = 0;
    int m_depth = 0;
};

}  // namespace

QJsonDocument VNetworkJson::parse(const QByteArray& bytes, Result* result)
{
    Counter counter;
    rapidjson::MemoryStream stream(bytes.constData(), size_t(bytes.size()));
    rapidjson::Reader reader;
    const bool valid =
        !reader
             .Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(stream,
                                                                                            counter)
             .IsError();
    Result outcome = valid ? Ok : counter.refusal == Ok ? Invalid : counter.refusal;
    QJsonDocument doc;
    if (outcome == Ok) {
        QJsonParseError error;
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
    return doc.isObject() ? doc.object() : QJsonObject();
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
