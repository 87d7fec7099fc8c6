#include "VProjectGroupRoleGroupService.h"

#include "VServiceReply.h"

VProjectGroupRoleGroupService::VProjectGroupRoleGroupService(QObject* parent) : VBaseService(parent)
{
}

QJsonObject VProjectGroupRoleGroupService::getProjectMemberTypeByUser(const QString& token,
                                                                      const QString& userId,
                                                                      const QString& projectId,
                                                                      IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId}};
    return VServiceReply::reply(this, QStringLiteral("getProjectMemberTypeByUser"), body, listener,
                                VServiceReply::Exact, VServiceReply::WholeReply);
}
