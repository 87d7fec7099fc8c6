#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "DictionaryService": Data dictionaries.
class VDictionaryService : public VBaseService
{
    Q_OBJECT
public:
    explicit VDictionaryService(QObject* parent = nullptr);

    QJsonObject getDictionariesByConditions(const QString& token, const QString& userId,
                                            const QString& conditions, IHttpListener* listener);
};
