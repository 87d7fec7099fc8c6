#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "CRProjectLibService": The project library of a company.
class VCRProjectLibService : public VBaseService
{
    Q_OBJECT
public:
    explicit VCRProjectLibService(QObject* parent = nullptr);

    QJsonObject commitProject_1(const QString& token, const QString& userId,
                                const QString& companyId, const QJsonObject& row,
                                IHttpListener* listener);
    QJsonObject getProjectsByConditionsOfMobile(const QString& token, const QString& userId,
                                                const QString& id, const QString& orderBy,
                                                IHttpListener* listener);
};
