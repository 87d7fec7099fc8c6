#include "VProjectGroupService.h"

#include "VServiceReply.h"

VProjectGroupService::VProjectGroupService(QObject* parent) : VBaseService(parent) {}

QJsonObject VProjectGroupService::addProjectGroup(const QString& token, const QString& userId,
                                                  const QString& projectId, const QJsonObject& row,
                                                  IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("addProjectGroup"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectGroupService::getProjectGroupMembers(const QString& token,
                                                         const QString& userId,
                                                         const QString& projectId,
                                                         const QString& conditions,
                                                         IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getProjectGroupMembers"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectGroupService::getProjectGroups(const QString& token, const QString& userId,
                                                   const QString& projectId,
                                                   const QString& conditions,
                                                   IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getProjectGroups"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectGroupService::getProjectGroupsByConditions(const QString& token,
                                                               const QString& userId,
                                                               const QString& conditions,
                                                               IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getProjectGroupsByConditions"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectGroupService::modifyProjectGroup(const QString& token, const QString& userId,
                                                     const QString& projectId,
                                                     const QJsonObject& row,
                                                     IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("modifyProjectGroup"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectGroupService::modifyProjectGroupItemIndex(const QString& token,
                                                              const QString& userId,
                                                              const QJsonObject& projectGroupRow1,
                                                              const QJsonObject& projectGroupRow2,
                                                              IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectGroupRow1"), projectGroupRow1},
                           {QStringLiteral("projectGroupRow2"), projectGroupRow2}};
    return VServiceReply::data(this, QStringLiteral("modifyProjectGroupItemIndex"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectGroupService::modifyProjectGroupMember(const QString& token,
                                                           const QString& userId,
                                                           const QJsonObject& row,
                                                           IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("modifyProjectGroupMember"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectGroupService::removeProjectGroup(const QString& token, const QString& userId,
                                                     const QString& projectId,
                                                     const QString& projectGroupId,
                                                     const QString& projectGroupTXId,
                                                     IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("projectGroupId"), projectGroupId},
                           {QStringLiteral("projectGroupTXId"), projectGroupTXId}};
    return VServiceReply::data(this, QStringLiteral("removeProjectGroup"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

int VProjectGroupService::removeProjectGroupMembers(const QString& token, const QString& userId,
                                                    const QJsonObject& entities,
                                                    IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("entities"), entities}};
    return VServiceReply::status(this, QStringLiteral("removeProjectGroupMembers"), body, listener,
                                 VServiceReply::Exact, VServiceReply::WholeReply);
}
