#include "VProjectService.h"

#include "VServiceReply.h"

VProjectService::VProjectService(QObject* parent) : VBaseService(parent) {}

QJsonObject VProjectService::checkProjectByCondition(const QString& token, const QString& userId,
                                                     const QJsonObject& condition,
                                                     IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("condition"), condition}};
    return VServiceReply::data(this, QStringLiteral("checkProjectByCondition"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectService::checkProjectData(const QString& token, const QString& userId,
                                              const QString& projectId, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId}};
    return VServiceReply::data(this, QStringLiteral("checkProjectData"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectService::createProject(const QString& token, const QString& userId,
                                           const QJsonObject& suite, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("suite"), suite}};
    return VServiceReply::data(this, QStringLiteral("createProject_1"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectService::getMyProjectInfo(const QString& token, const QString& userId,
                                              const QString& projectId, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId}};
    return VServiceReply::data(this, QStringLiteral("getMyProjectInfo"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectService::getProjectsByConditions(const QString& token, const QString& userId,
                                                     const QString& conditions,
                                                     IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getProjectsByConditions"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectService::getProjectsByConditions_1(const QString& token, const QString& userId,
                                                       const QString& conditions,
                                                       IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getProjectsByConditions_1"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectService::getProjects_2(const QString& token, const QString& userId,
                                           const QString& conditions, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getProjects_2"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectService::getProjects_3(const QString& token, const QString& userId,
                                           const QString& conditions, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getProjects_3"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectService::modifyProject(const QString& token, const QString& userId,
                                           const QJsonObject& row, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("modifyProject"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectService::modifyProjectMemberSetting(const QString& token, const QString& userId,
                                                        const QString& projectId,
                                                        const QJsonObject& row,
                                                        IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("modifyProjectMemberSetting"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectService::modifyProjectSuperAdmin(const QString& token, const QString& userId,
                                                     const QString& projectId,
                                                     const QString& superAdminId,
                                                     IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("superAdminId"), superAdminId}};
    return VServiceReply::reply(this, QStringLiteral("modifyProjectSuperAdmin"), body, listener,
                                VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectService::modifyProject_1(const QString& token, const QString& userId,
                                             const QString& projectId, const QJsonObject& suite,
                                             IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("suite"), suite}};
    return VServiceReply::data(this, QStringLiteral("modifyProject_1"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VProjectService::removeProject(const QString& token, const QString& userId,
                                           const QString& projectId, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId}};
    return VServiceReply::data(this, QStringLiteral("removeProject"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
