#pragma once

#include <QJSValue>
#include <QJsonObject>
#include <QString>

// One request of the defined-dictionary flows; an empty company id is
// dropped unsent and unanswered.
struct VDefinedDictionaryRequest
{
    QString companyId;
    QJsonObject row;     // the new entry (creation)
    int sourceType = 0;  // the list asked for (query)
    QJSValue finished;
};
