#include "VPJSysConstructionNodeLibService.h"

#include "VServiceReply.h"

VPJSysConstructionNodeLibService::VPJSysConstructionNodeLibService(QObject* parent)
    : VBaseService(parent)
{
}

QJsonObject VPJSysConstructionNodeLibService::getSysConstructionNodeLibByCondition(
    const QString& token, const QString& userId, const QJsonObject& condition,
    IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("condition"), condition}};
    return VServiceReply::data(this, QStringLiteral("getSysConstructionNodeLibByCondition"), body,
                               listener, VServiceReply::Exact, VServiceReply::WholeReply);
}
