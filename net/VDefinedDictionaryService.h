#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "DefinedDictionaryService": Dictionaries defined by a company.
class VDefinedDictionaryService : public VBaseService
{
    Q_OBJECT
public:
    explicit VDefinedDictionaryService(QObject* parent = nullptr);

    QJsonObject createDefinedDictionary(const QString& token, const QString& userId,
                                        const QString& companyId, const QJsonObject& row,
                                        IHttpListener* listener);
    QJsonObject getDefinedDictionaryByConditions(const QString& token, const QString& userId,
                                                 const QString& companyId,
                                                 const QString& conditions,
                                                 IHttpListener* listener);
};
