// Projects, their groups, members, supplies and construction nodes on the
// REST services.
#include "VNetworkDBService.h"

#include "IHttpListener.h"
#include "VCRProjectLibService.h"
#include "VGroupInfo.h"
#include "VHttpJsonListener.h"
#include "VPJSysConstructionNodeLibService.h"
#include "VPeerInfo.h"
#include "VProjectGroup.h"
#include "VProjectGroupRoleGroupService.h"
#include "VProjectGroupService.h"
#include "VProjectInfo.h"
#include "VProjectService.h"
#include "VProjectSupplyService.h"
#include "VSqlConditions.h"
#include "VStorageService.h"
#include "VUploadFileService.h"

QJsonObject VNetworkDBService::checkProjectByCondition(const QString& projectId,
                                                       const QString& name,
                                                       const QString& companyId,
                                                       VHttpJsonListener* listener)
{
    QJsonObject condition{{QStringLiteral("ProjectId"), projectId}, {QStringLiteral("Name"), name}};
    if (!companyId.isEmpty())
        condition.insert(QStringLiteral("CompanyId"), companyId);
    return m_projectService->checkProjectByCondition(token(), userId(), condition, listener);
}

QJsonObject VNetworkDBService::getProjectInfo(const QString& projectId, VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    QString conditions;
    if (!fill(
            VSqlConditions(QStringLiteral("p.Id=%1 and p.CustomerRegistration<>-1")).arg(projectId),
            listener, &conditions))
        return QJsonObject();
    return firstRowOf(m_projectService->getProjects_2(token(), userId(), conditions, listener));
}

QJsonObject VNetworkDBService::searchProjects(const QString& text, VHttpJsonListener* listener)
{
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("IDNumber = %1")).arg(text), listener, &conditions))
        return QJsonObject();
    return m_projectService->getProjectsByConditions_1(token(), userId(), conditions, listener);
}

int VNetworkDBService::modifyProject(VProjectInfo* project, bool stateOnly,
                                     VHttpJsonListener* listener)
{
    if (!project)
        return -1;
    if (stateOnly)
        m_projectService->modifyProject(token(), userId(), project->getJson(true, true), listener);
    else
        m_projectService->modifyProject_1(token(), userId(), project->id(), project->getEntities(),
                                          listener);
    return listener ? 0 : lastReplyCode(m_projectService);
}

QJsonObject VNetworkDBService::modifyProjectGroupInfo(VPeerInfo* projectGroup,
                                                      IHttpListener* listener)
{
    auto* group = qobject_cast<VGroupInfo*>(projectGroup);
    if (!group || !group->owner()) {
        if (listener)
            listener->onError(-1, QStringLiteral("参数不合法"),
                              QStringLiteral("操作失败").toUtf8());
        return QJsonObject();
    }
    // No type check beyond the parent: a plain group has no brief name.
    auto* typed = qobject_cast<VProjectGroup*>(group);
    const QJsonObject row{{QStringLiteral("Id"), group->id()},
                          {QStringLiteral("Name"), group->name()},
                          {QStringLiteral("BriefName"), typed ? typed->briefName() : QString()}};
    return m_projectGroupService->modifyProjectGroup(token(), userId(), group->owner()->id(), row,
                                                     listener);
}

QJsonObject VNetworkDBService::getConstructionNodeLibByCondition(int libType,
                                                                 const QString& companyId,
                                                                 VHttpJsonListener* listener)
{
    QJsonObject condition{{QStringLiteral("LibType"), libType}};
    if (!companyId.isEmpty())
        condition.insert(QStringLiteral("CompanyId"), companyId);
    return m_constructionNodeLibService->getSysConstructionNodeLibByCondition(token(), userId(),
                                                                              condition, listener);
}

QJsonObject VNetworkDBService::commitProject(const QString& companyId, const QString& departmentId,
                                             const QString& projectId, const QString& remark,
                                             IHttpListener* listener)
{
    const QJsonObject row{{QStringLiteral("ProjectId"), projectId},
                          {QStringLiteral("Remark"), remark},
                          {QStringLiteral("DepartmentId"), departmentId}};
    return m_projectLibService->commitProject_1(token(), userId(), companyId, row, listener);
}

QJsonObject VNetworkDBService::addProjectGroup(const QString& projectId, const QString& name,
                                               const QString& briefName, int itemIndex,
                                               IHttpListener* listener)
{
    const QJsonObject row{{QStringLiteral("ProjectId"), projectId},
                          {QStringLiteral("InnerCode"), QString()},
                          {QStringLiteral("Name"), name},
                          {QStringLiteral("BriefName"), briefName},
                          {QStringLiteral("ItemIndex"), itemIndex}};
    return m_projectGroupService->addProjectGroup(token(), userId(), projectId, row, listener);
}

QJsonObject VNetworkDBService::getProjectGroupByConditions(const QString& projectGroupId,
                                                           VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("Id=%1")).arg(projectGroupId), listener, &conditions))
        return QJsonObject();
    return firstRowOf(m_projectGroupService->getProjectGroupsByConditions(token(), userId(),
                                                                          conditions, listener));
}

QJsonObject VNetworkDBService::getProjectGroups(const QString& projectId, IHttpListener* listener)
{
    return m_projectGroupService->getProjectGroups(
        token(), userId(), projectId, QStringLiteral(" pg.State <> 99 order by pg.ItemIndex"),
        listener);
}

QJsonObject VNetworkDBService::modifyProjectGroup(const QString& projectId, const QString& id,
                                                  const QString& name, const QString& briefName,
                                                  IHttpListener* listener)
{
    const QJsonObject row{{QStringLiteral("Id"), id},
                          {QStringLiteral("Name"), name},
                          {QStringLiteral("BriefName"), briefName}};
    return m_projectGroupService->modifyProjectGroup(token(), userId(), projectId, row, listener);
}

QJsonObject VNetworkDBService::modifyProjectGroupItemIndex(const QString& id1, int itemIndex1,
                                                           const QString& id2, int itemIndex2,
                                                           IHttpListener* listener)
{
    const QJsonObject row1{{QStringLiteral("Id"), id1}, {QStringLiteral("ItemIndex"), itemIndex1}};
    const QJsonObject row2{{QStringLiteral("Id"), id2}, {QStringLiteral("ItemIndex"), itemIndex2}};
    return m_projectGroupService->modifyProjectGroupItemIndex(token(), userId(), row1, row2,
                                                              listener);
}

QJsonObject VNetworkDBService::checkProjectData(const QString& projectId, IHttpListener* listener)
{
    return m_projectService->checkProjectData(token(), userId(), projectId, listener);
}

QJsonObject VNetworkDBService::createProject(const QJsonObject& suite, VHttpJsonListener* listener)
{
    return m_projectService->createProject(token(), userId(), suite, listener);
}

QJsonObject VNetworkDBService::getMyProjectInfo(const QString& projectId, IHttpListener* listener)
{
    return m_projectService->getMyProjectInfo(token(), userId(), projectId, listener);
}

QJsonObject VNetworkDBService::getProjectList(const QString& conditions,
                                              VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_projectService->getProjects_3(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::getProjectsByConditions(const QString& conditions,
                                                       VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_projectService->getProjectsByConditions_1(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::modifyProjectMemberSetting(const QString& projectId,
                                                          const QJsonObject& row,
                                                          IHttpListener* listener)
{
    return m_projectService->modifyProjectMemberSetting(token(), userId(), projectId, row,
                                                        listener);
}

QJsonObject VNetworkDBService::modifyProjectSuperAdmin(const QString& projectId,
                                                       const QString& superAdminId,
                                                       IHttpListener* listener)
{
    return m_projectService->modifyProjectSuperAdmin(token(), userId(), projectId, superAdminId,
                                                     listener);
}

QJsonObject VNetworkDBService::removeProject(const QString& projectId, IHttpListener* listener)
{
    return m_projectService->removeProject(token(), userId(), projectId, listener);
}

QJsonObject VNetworkDBService::uploadProjectFile(const QString& filePath,
                                                 const QByteArray& fileParams,
                                                 IHttpListener* listener)
{
    return m_uploadProjectFileService->upload(filePath, fileParams, listener);
}

QJsonObject VNetworkDBService::getProjectsByConditionsOfMobile(const QString& id,
                                                               const QString& orderBy,
                                                               IHttpListener* listener)
{
    return m_projectLibService->getProjectsByConditionsOfMobile(token(), userId(), id, orderBy,
                                                                listener);
}

QJsonObject VNetworkDBService::updateProjectSupply(const QString& projectId, const QJsonObject& row,
                                                   VHttpJsonListener* listener)
{
    return m_projectSupplyService->updateProjectSupply(token(), userId(), projectId, row, listener);
}

QJsonObject VNetworkDBService::removeProjectGroup(const QString& projectId,
                                                  const QString& projectGroupId,
                                                  const QString& projectGroupTXId,
                                                  IHttpListener* listener)
{
    return m_projectGroupService->removeProjectGroup(token(), userId(), projectId, projectGroupId,
                                                     projectGroupTXId, listener);
}

QJsonObject VNetworkDBService::getProjectMemberTypeByUser(const QString& projectId,
                                                          IHttpListener* listener)
{
    return m_projectGroupRoleGroupService->getProjectMemberTypeByUser(token(), userId(), projectId,
                                                                      listener);
}

QJsonObject VNetworkDBService::recoverProject(const QString& projectId, IHttpListener* listener)
{
    return m_storageService->recoverProject(token(), userId(), projectId, listener);
}

QJsonObject VNetworkDBService::transferProject(const QString& projectId, const QString& destUserId,
                                               IHttpListener* listener)
{
    return m_storageService->transferProject(token(), userId(), projectId, destUserId, listener);
}
