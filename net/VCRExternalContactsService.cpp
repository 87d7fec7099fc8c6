#include "VCRExternalContactsService.h"

#include "VServiceReply.h"

VCRExternalContactsService::VCRExternalContactsService(QObject* parent) : VBaseService(parent) {}

QJsonObject VCRExternalContactsService::getExternalContacts(const QString& token,
                                                            const QString& userId,
                                                            const QString& companyId,
                                                            const QString& conditions,
                                                            IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("companyId"), companyId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getExternalContacts"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
