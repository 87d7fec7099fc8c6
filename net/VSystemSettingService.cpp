#include "VSystemSettingService.h"

#include "VServiceReply.h"

VSystemSettingService::VSystemSettingService(QObject* parent) : VBaseService(parent) {}

QJsonObject VSystemSettingService::getSystemSetting(const QString& conditions,
                                                    IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getSystemSetting"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}
