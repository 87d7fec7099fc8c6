#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// Masks secrets (tokens, passwords, signatures) before a reply, URL or body
// reaches a log line or an error's data. One rule for every writer.
namespace VRedaction {

// Keys whose values are secret, compared without case ("token", "Sign", ...).
bool isSecretKey(const QString& key);
// The object with every secret value (at any depth, and inside JSON held as
// text) replaced by "***".
QJsonObject redacted(const QJsonObject& object);
// Any text: JSON (also escaped once inside a string), a URL's "sign=" and
// "token=" values, a qDebug rendering.
QString redactText(const QString& text);
// Compiles the patterns redactText matches with, which it does otherwise at
// its first call; safe on any thread.
void prepare();
QByteArray redactBytes(const QByteArray& bytes);
// What a log line may say about a reply body, which can hold account data:
// its length and its keys ("123 bytes, keys Code,Data,Error"), never values.
QString summary(const QByteArray& body);

}  // namespace VRedaction
