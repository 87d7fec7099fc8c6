#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// One request of the cache-saving flow. It crosses into the worker's thread
// by value, so the worker never shares JSON with the GUI thread's callers.
struct VSaveCacheData
{
    enum Operation
    {
        SaveRow = 1,         // json: the row to write
        SaveEntities = 2,    // json: the entity set {"EntityName", "Rows"}; needClear
        DeleteRows = 3,      // conditions: the WHERE condition
        RemoveEntry = 4,     // json: {"Id"} of the entries to drop from the cached list
        RemoveLastEntry = 5  // json: {"Id"}; only the last entry with it is dropped
    };

    int operation = 0;
    int dataType = 0;
    QJsonObject json;
    QString conditions;
    bool needClear = false;
};

Q_DECLARE_METATYPE(VSaveCacheData)
