#include "VPJProjectMemoService.h"

#include "VServiceReply.h"

VPJProjectMemoService::VPJProjectMemoService(QObject* parent) : VBaseService(parent) {}

QJsonObject VPJProjectMemoService::createProjectMemo(const QString& token, const QString& userId,
                                                     const QString& projectId,
                                                     const QJsonObject& row,
                                                     const QJsonObject& suite,
                                                     IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("row"), row},
                           {QStringLiteral("suite"), suite}};
    return VServiceReply::data(this, QStringLiteral("createProjectMemo"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VPJProjectMemoService::deleteProjectMemo(const QString& token, const QString& userId,
                                                     const QString& projectId, const QString& id,
                                                     IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("id"), id}};
    return VServiceReply::data(this, QStringLiteral("deleteProjectMemo"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VPJProjectMemoService::getProjectMemoInfo(const QString& token, const QString& userId,
                                                      const QString& projectId, const QString& id,
                                                      IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("id"), id}};
    return VServiceReply::data(this, QStringLiteral("getProjectMemoInfo"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VPJProjectMemoService::getProjectMemoList(const QString& token, const QString& userId,
                                                      const QString& projectId,
                                                      const QString& conditions,
                                                      IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getProjectMemoList"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VPJProjectMemoService::getProjectMemoListCount(const QString& token,
                                                           const QString& userId,
                                                           const QString& projectId,
                                                           const QString& conditions,
                                                           IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getProjectMemoListCount"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VPJProjectMemoService::modifyProjectMemo(const QString& token, const QString& userId,
                                                     const QString& projectId, const QString& id,
                                                     const QJsonObject& row,
                                                     const QJsonObject& suite,
                                                     IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("id"), id},
                           {QStringLiteral("row"), row},
                           {QStringLiteral("suite"), suite}};
    return VServiceReply::data(this, QStringLiteral("modifyProjectMemo"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
