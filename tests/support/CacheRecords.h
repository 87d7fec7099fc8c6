#pragma once
// Cached-list records of the local store, as the tests write and read them.

#include <QJsonObject>
#include <QString>
#include <QStringList>

class VLocalDBService;

// The record of a data type as the store keeps it; content is written as given.
QJsonObject cacheRecord(int dataType, const QString& content);
// The entries of the list cached for a data type, each as its fields joined by
// '/', joined by ','; "-" when no record exists.
QString cachedEntries(VLocalDBService& store, int dataType, const QStringList& fields);
