#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// Readers of the cloud tree's JSON rows: a missing key, or a value of another
// kind, gives an empty text, 0 or a null time.
namespace VCloudRow {
QString text(const QJsonObject& row, const char* key);
int number(const QJsonObject& row, const char* key);
qint64 number64(const QJsonObject& row, const char* key);
double real(const QJsonObject& row, const char* key);
QDateTime date(const QJsonObject& row, const char* key);
bool has(const QJsonObject& row, const char* key);
}  // namespace VCloudRow
