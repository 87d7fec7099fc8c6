#pragma once
// JSON from the network, parsed into Qt's tree only after a bounded pass:
// RapidJSON's iterative reader (no recursion) validates the text and counts
// what Qt's tree would take; a document nesting too deep, holding too long a
// string or costing more memory than any real answer is refused unparsed.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace VNetworkJson {

enum Result
{
    Ok,
    Invalid,
    TooDeep,
    TooLong,  // one string longer than MaxString
    TooLarge  // Qt's tree would cost more than MaxTreeBytes
};

// Deeper than any answer of the service (an envelope, its rows and their records).
constexpr int MaxDepth = 64;
// One string: a sign-in answer's 1 MB nickname, with a wide margin.
constexpr qint64 MaxString = 16 * 1024 * 1024;
// Qt's tree of a cloud listing of 250,000 entries costs 260 MiB (280 MiB by the
// estimate below); the budget leaves a fifth more, and with a body at the
// transport's limit still keeps the program under 600 MB.
constexpr qint64 MaxTreeBytes = 330 * 1024 * 1024;

// Estimated bytes of Qt 5.15's tree (measured on Qt 5.15.8, 64-bit):
// every value, key and container is one 16-byte element in its parent, with
// its vector's growth (17 B a value, 53 B a short key and its value at the peak);
constexpr qint64 ElementCost = 20;
// a container adds its private part, its element vector and its byte array
// (112-128 B measured; empty ones cost nothing but are charged alike);
constexpr qint64 ContainerCost = 128;
// a string or key adds its bytes and a header (4-8 B measured);
constexpr qint64 StringCost = 8;
// and the largest container's vector, while it grows, holds its old block
// beside the new one (a flat array of 11 million zeros: 174 MiB, 256 at the peak).
constexpr qint64 GrowthCost = 16;

// The document, or a null one with *result saying why.
QJsonDocument parse(const QByteArray& bytes, Result* result = nullptr);
// The document's object; an empty one where it is refused or not an object.
QJsonObject parseObject(const QByteArray& bytes, Result* result = nullptr);
// A document's top level read without building its tree (for log lines): an
// array's length, or an object's first maxKeys keys (each cut at 64 bytes).
struct Outline
{
    Result result = Invalid;
    bool isArray = false;
    qint64 count = 0;  // elements of an array, keys of an object
    QStringList keys;
};
Outline outline(const QByteArray& bytes, int maxKeys);

// What the user is told about an answer refused for result (empty for Ok).
QString refusalText(Result result);

}  // namespace VNetworkJson
