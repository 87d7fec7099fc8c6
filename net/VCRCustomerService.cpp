#include "VCRCustomerService.h"

#include "VServiceReply.h"

VCRCustomerService::VCRCustomerService(QObject* parent) : VBaseService(parent) {}

QJsonObject VCRCustomerService::updateCustomer(const QString& token, const QString& userId,
                                               const QString& companyId, const QJsonObject& row,
                                               IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("companyId"), companyId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("updateCustomer"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
