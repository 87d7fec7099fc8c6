#include "VGroupService.h"

#include "VServiceReply.h"

VGroupService::VGroupService(QObject* parent) : VBaseService(parent) {}

QJsonObject VGroupService::addMembers(const QString& token, const QString& userId,
                                      const QString& groupId, const QJsonObject& entities,
                                      IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("groupId"), groupId},
                           {QStringLiteral("entities"), entities}};
    return VServiceReply::data(this, QStringLiteral("addMembers"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VGroupService::createGroup(const QString& token, const QString& userId,
                                       const QJsonObject& row, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("createGroup"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VGroupService::deleteGroup(const QString& token, const QString& userId,
                                       const QString& groupId, const QString& txGroupId,
                                       IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("groupId"), groupId},
                           {QStringLiteral("txGroupId"), txGroupId}};
    return VServiceReply::data(this, QStringLiteral("deleteGroup"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VGroupService::getGroups(const QString& token, const QString& userId,
                                     IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token}, {QStringLiteral("userId"), userId}};
    return VServiceReply::data(this, QStringLiteral("getGroups"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VGroupService::getGroupsByConditions(const QString& token, const QString& userId,
                                                 const QString& conditions, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getGroupsByConditions"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VGroupService::getMembers(const QString& token, const QString& userId,
                                      const QString& groupId, const QString& conditions,
                                      IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("groupId"), groupId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getMembers"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VGroupService::modifyGroup(const QString& token, const QString& userId,
                                       const QJsonObject& row, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("modifyGroup"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VGroupService::modifyMember(const QString& token, const QString& userId,
                                        const QJsonObject& row, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("modifyMember"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

int VGroupService::removeMember(const QString& token, const QString& userId,
                                const QString& groupMemberId, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("groupMemberId"), groupMemberId}};
    return VServiceReply::status(this, QStringLiteral("removeMember"), body, listener,
                                 VServiceReply::Exact, VServiceReply::WholeReply);
}

int VGroupService::removeMembers(const QString& token, const QString& userId,
                                 const QJsonObject& entities, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("entities"), entities}};
    return VServiceReply::status(this, QStringLiteral("removeMembers"), body, listener,
                                 VServiceReply::Exact, VServiceReply::WholeReply);
}
