#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "CRCustomerService": Customers of a company.
class VCRCustomerService : public VBaseService
{
    Q_OBJECT
public:
    explicit VCRCustomerService(QObject* parent = nullptr);

    QJsonObject updateCustomer(const QString& token, const QString& userId,
                               const QString& companyId, const QJsonObject& row,
                               IHttpListener* listener);
};
