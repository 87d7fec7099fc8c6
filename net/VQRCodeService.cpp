#include "VQRCodeService.h"

#include "VServiceReply.h"

VQRCodeService::VQRCodeService(QObject* parent) : VBaseService(parent) {}

QJsonObject VQRCodeService::getQRCode(const QString& token, const QString& userId, int type,
                                      const QString& value, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("type"), type},
                           {QStringLiteral("value"), value}};
    return VServiceReply::data(this, QStringLiteral("getQRCode"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}
