#include "VPJProjectSignService.h"

#include "VServiceReply.h"

VPJProjectSignService::VPJProjectSignService(QObject* parent) : VBaseService(parent) {}

QJsonObject VPJProjectSignService::cancelProjectSign(const QString& token, const QString& userId,
                                                     const QString& projectId, const QString& id,
                                                     IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("id"), id}};
    return VServiceReply::data(this, QStringLiteral("cancelProjectSign"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VPJProjectSignService::createProjectSign(const QString& token, const QString& userId,
                                                     const QString& projectId,
                                                     const QJsonObject& row,
                                                     IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("createProjectSign"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VPJProjectSignService::setProjectSignRemind(const QString& token, const QString& userId,
                                                        const QString& projectId,
                                                        const QString& conditions, int isRemind,
                                                        IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("conditions"), conditions},
                           {QStringLiteral("isRemind"), isRemind}};
    return VServiceReply::data(this, QStringLiteral("setProjectSignRemind"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
