#include "VPJProjectPostService.h"

#include "VServiceReply.h"

VPJProjectPostService::VPJProjectPostService(QObject* parent) : VBaseService(parent) {}

QJsonObject VPJProjectPostService::createProjectPost(const QString& token, const QString& userId,
                                                     const QString& projectId,
                                                     const QJsonObject& row,
                                                     IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("createProjectPost"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VPJProjectPostService::deleteProjectPost(const QString& token, const QString& userId,
                                                     const QString& projectId, const QString& id,
                                                     IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("id"), id}};
    return VServiceReply::data(this, QStringLiteral("deleteProjectPost"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VPJProjectPostService::getProjectPostList(const QString& token, const QString& userId,
                                                      const QString& projectId,
                                                      const QString& conditions,
                                                      IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getProjectPostList"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
