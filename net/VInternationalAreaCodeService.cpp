#include "VInternationalAreaCodeService.h"

#include "VServiceReply.h"

VInternationalAreaCodeService::VInternationalAreaCodeService(QObject* parent) : VBaseService(parent)
{
}

QJsonObject VInternationalAreaCodeService::getInternationalAreaCodeByConditions(
    const QString& conditions, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getInternationalAreaCodeByConditions"), body,
                               listener, VServiceReply::Integer, VServiceReply::WholeReply);
}
