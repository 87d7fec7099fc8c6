#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "CRCompanyService": Companies.
class VCRCompanyService : public VBaseService
{
    Q_OBJECT
public:
    explicit VCRCompanyService(QObject* parent = nullptr);

    QJsonObject getCompaniesByConditions(const QString& token, const QString& userId,
                                         const QString& conditions, IHttpListener* listener);
    QJsonObject getMyCompaniesOfQt(const QString& token, const QString& userId,
                                   const QString& conditions, IHttpListener* listener);
    QJsonObject signOutCompany(const QString& token, const QString& userId,
                               const QString& companyId, IHttpListener* listener);
};
