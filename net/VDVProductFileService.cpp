#include "VDVProductFileService.h"

#include "VServiceReply.h"

VDVProductFileService::VDVProductFileService(QObject* parent) : VBaseService(parent) {}

QJsonObject VDVProductFileService::getLastProductFile(const QString& productCode, int osType,
                                                      int versionKind, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("productCode"), productCode},
                           {QStringLiteral("osType"), osType},
                           {QStringLiteral("versionKind"), versionKind}};
    return VServiceReply::data(this, QStringLiteral("getLastProductFile"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}
