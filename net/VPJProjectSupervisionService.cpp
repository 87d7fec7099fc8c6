#include "VPJProjectSupervisionService.h"

#include "VServiceReply.h"

VPJProjectSupervisionService::VPJProjectSupervisionService(QObject* parent) : VBaseService(parent)
{
}

QJsonObject VPJProjectSupervisionService::createProjectSupervision(
    const QString& token, const QString& userId, const QString& projectId, const QJsonObject& row,
    const QJsonObject& suite, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("row"), row},
                           {QStringLiteral("suite"), suite}};
    return VServiceReply::data(this, QStringLiteral("createProjectSupervision"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VPJProjectSupervisionService::deleteProjectSupervision(const QString& token,
                                                                   const QString& userId,
                                                                   const QString& projectId,
                                                                   const QString& id,
                                                                   IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("id"), id}};
    return VServiceReply::data(this, QStringLiteral("deleteProjectSupervision"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VPJProjectSupervisionService::getProjectSupervisionInfo(const QString& token,
                                                                    const QString& userId,
                                                                    const QString& projectId,
                                                                    const QString& id,
                                                                    IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("id"), id}};
    return VServiceReply::data(this, QStringLiteral("getProjectSupervisionInfo"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VPJProjectSupervisionService::getProjectSupervisionList(const QString& token,
                                                                    const QString& userId,
                                                                    const QString& projectId,
                                                                    const QString& conditions,
                                                                    IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getProjectSupervisionList"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VPJProjectSupervisionService::getProjectSupervisionListCount(const QString& token,
                                                                         const QString& userId,
                                                                         const QString& projectId,
                                                                         const QString& conditions,
                                                                         IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getProjectSupervisionListCount"), body,
                               listener, VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VPJProjectSupervisionService::modifyProjectSupervision(
    const QString& token, const QString& userId, const QString& projectId, const QString& id,
    const QJsonObject& row, const QJsonObject& suite, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("id"), id},
                           {QStringLiteral("row"), row},
                           {QStringLiteral("suite"), suite}};
    return VServiceReply::data(this, QStringLiteral("modifyProjectSupervision"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
