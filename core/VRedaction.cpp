/*
 * Masks the values of secret keys before text or JSON is logged. redacted() walks a JSON tree by
 * key and passes the strings it meets to redactText(), which searches with patterns, so JSON or a
 * URL held inside a string is covered too. Both ways take their keys from KeyPattern. summary()
 * describes a body by its size and top level without quoting values.
 */
#include "VRedaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>

#include "VNetworkJson.h"

namespace VRedaction {

namespace {

const QString Mask = QStringLiteral("***");

// Declared ahead because arrays and values call each other for nested data.
QJsonValue redactValue(const QJsonValue& value);

QJsonArray redactArray(const QJsonArray& array)
{
    QJsonArray out;
    for (const QJsonValue& v : array)
        out.append(redactValue(v));
    return out;
}

QJsonValue redactValue(const QJsonValue& value)
{
    if (value.isObject())
        return redacted(value.toObject());
    if (value.isArray())
        return redactArray(value.toArray());
    if (value.isString())
        return redactText(value.toString());
    return value;
}

// Used in two ways: split at the bars for exact key comparison, and inserted into the regular
// expressions as alternatives. Entries must therefore be lower case, as isSecretKey() lowers the
// key it looks up, and free of characters special to a regular expression.
const char* const KeyPattern =
    "token|password|sig|temptoken|sign|previewsign|newpassword|oldpassword|usersig|txsig";

}  // namespace

bool isSecretKey(const QString& key)
{
    // Never destroyed: threads still log while the process exits.
    static const QStringList* secrets =
        new QStringList(QString::fromLatin1(KeyPattern).split(QLatin1Char('|')));
    // The whole key has to match: "Password" is secret, "passwords" is not.
    return secrets->contains(key.toLower());
}

QJsonObject redacted(const QJsonObject& object)
{
    QJsonObject out;
    // A secret key's value is replaced whatever its type, so an object or array below it is not
    // walked.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        out.insert(it.key(), isSecretKey(it.key()) ? QJsonValue(Mask) : redactValue(it.value()));
    return out;
}

namespace {

// Compiled at their first match; never destroyed: threads still log while the
// process exits.
struct Patterns
{
    QRegularExpression plain;
    QRegularExpression escaped;
    QRegularExpression query;
};

const Patterns& patterns()
{
    // The static's initialisation runs once even when several threads log first at the same time.
    static const Patterns* compiled = [] {
        const QString keys = QString::fromLatin1(KeyPattern);
        return new Patterns{
            // "Key":"value" and, inside a JSON string or a quoted debug text, \"Key\":\"value\".
            QRegularExpression(
                QStringLiteral("(\"(?:%1)\"\\s*:\\s*)\"(?:[^\"\\\\]|\\\\.)*\"").arg(keys),
                QRegularExpression::CaseInsensitiveOption),
            QRegularExpression(QStringLiteral("(\\\\\"(?:%1)\\\\\"\\s*:\\s*)\\\\\""
                                              "(?:[^\"\\\\]|\\\\\\\\(?:\\\\\\\\|\\\\\"|[^\"\\\\]))*\\\\\"")
                                   .arg(keys),
                               QRegularExpression::CaseInsensitiveOption),
            // In a URL's query and in form texts ("a=1&password=x").
            QRegularExpression(
                QStringLiteral("((?:^|[?&;\\s])(?:%1)=)[^&#;\\s\"'\\\\]*").arg(keys),
                QRegularExpression::CaseInsensitiveOption)};
    }();
    return *compiled;
}

}  // namespace

// Compiles the patterns ahead of time so that the first logged text does not pay for it;
// redactText() works without this call.
void prepare()
{
    const Patterns& p = patterns();
    p.plain.optimize();
    p.escaped.optimize();
    p.query.optimize();
}

QString redactText(const QString& text)
{
    const Patterns& p = patterns();
    QString out = text;
    // Group 1 of each pattern holds the key and its separator and is put back, so "sign":"ab"
    // becomes "sign":"***".
    out.replace(p.plain, QStringLiteral("\\1\"***\""));
    // Writes the quotes back with their backslashes, or the JSON string around them would end
    // early.
    out.replace(p.escaped, QStringLiteral("\\1\\\"***\\\""));
    // The value stops at a separator, quote or backslash: a=1&password=x&b=2 becomes
    // a=1&password=***&b=2, and an enclosing JSON string keeps its end.
    out.replace(p.query, QStringLiteral("\\1***"));
    return out;
}

QByteArray redactBytes(const QByteArray& bytes)
{
    return redactText(QString::fromUtf8(bytes)).toUtf8();
}

QString summary(const QByteArray& body)
{
    const QString length = QStringLiteral("%1 bytes").arg(body.size());
    // Without this an empty body would be reported as not JSON.
    if (body.isEmpty())
        return length;
    // Read without building the document: a log line costs no tree of a large body.
    const VNetworkJson::Outline outline = VNetworkJson::outline(body, 20);
    if (outline.result == VNetworkJson::Invalid)
        return length + QStringLiteral(", not JSON");
    // Depth is the only limit the outline applies, so no other refusal can arrive here.
    if (outline.result != VNetworkJson::Ok)
        return length + QStringLiteral(", JSON nested too deep");
    if (outline.isArray)
        return length + QStringLiteral(", an array of %1").arg(outline.count);
    QString keys = outline.keys.join(QLatin1Char(','));
    // With 25 keys the first 20 are listed, followed by ",... (25 keys)".
    if (outline.count > outline.keys.size())
        keys += QStringLiteral(",... (%1 keys)").arg(outline.count);
    return length + QStringLiteral(", keys ") + keys;
}

}  // namespace VRedaction
