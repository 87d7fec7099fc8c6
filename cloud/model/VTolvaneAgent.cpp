/*
 * Answers questions from the cloud code by asking VCloudHost::instance() at each call, with a
 * default when the host, the id or the object is missing. The project lookups go through
 * getProject, while the company and peer lookups make the same host and empty-id test themselves.
 * Defaults differ by kind: a name comes back empty, an account comes back as the id that was asked
 * for, and the member type is 4. The emit methods pass viewer events on to the host and do nothing
 * without one.
 */
#include "VTolvaneAgent.h"

#include <QStringList>

#include "VCloudHost.h"
#include "VCompanyInfo.h"
#include "VGroupMember.h"
#include "VPeerInfo.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"

VTolvaneAgent::VTolvaneAgent(QObject* parent) : QObject(parent) {}

VProjectInfo* VTolvaneAgent::getProject(QString projectId)
{
    VCloudHost* host = VCloudHost::instance();
    return host && !projectId.isEmpty() ? host->cloudProject(projectId) : nullptr;
}

QString VTolvaneAgent::getProjectName(QString projectId)
{
    VProjectInfo* project = getProject(projectId);
    return project ? project->name() : QString();
}

QString VTolvaneAgent::getCompanyName(QString companyId)
{
    VCloudHost* host = VCloudHost::instance();
    VCompanyInfo* company = host && !companyId.isEmpty() ? host->cloudCompany(companyId) : nullptr;
    return company ? company->name() : QString();
}

QString VTolvaneAgent::getProjectAccount(QString projectId)
{
    VProjectInfo* project = getProject(projectId);
    // A missing project gives back its id, so a caller has something to show but cannot tell from
    // the result that the lookup failed.
    return project ? project->account() : projectId;
}

QString VTolvaneAgent::getCompanyAccount(QString companyId)
{
    VCloudHost* host = VCloudHost::instance();
    VCompanyInfo* company = host && !companyId.isEmpty() ? host->cloudCompany(companyId) : nullptr;
    return company ? company->account() : companyId;
}

QString VTolvaneAgent::getAccount(QString id)
{
    VCloudHost* host = VCloudHost::instance();
    VPeerInfo* peer = host && !id.isEmpty() ? host->cloudPeer(id) : nullptr;
    return peer ? peer->account() : id;
}

int VTolvaneAgent::getProjectMemberType(QString projectId)
{
    VProjectInfo* project = getProject(projectId);
    // The same 4 that getProjectGroupIds reads as belonging to every group; that method returns
    // before its test when the project is missing, so this default does not reach it.
    return project ? project->memberType() : 4;
}

QString VTolvaneAgent::getProjectGroupName(QString projectId, QString groupId)
{
    VProjectInfo* project = getProject(projectId);
    VProjectGroup* group = project ? project->getProjectGroupById(groupId) : nullptr;
    return group ? group->name() : QString();
}

QString VTolvaneAgent::getMemberName(QString projectId, QString userId)
{
    VProjectInfo* project = getProject(projectId);
    return project ? project->getMemberName(userId) : QString();
}

QString VTolvaneAgent::getProjectGroupIds(QString projectId, QString userId)
{
    // Empty is returned for a missing project, for groups not loaded yet and for a user in no
    // group; the result alone does not tell them apart.
    VProjectInfo* project = getProject(projectId);
    if (!project)
        return QString();
    if (!project->groupLoaded()) {
        // The caller asks again once the groups have arrived.
        if (VCloudHost* host = VCloudHost::instance())
            host->refreshProjectGroups(project);
        return QString();
    }
    // The type comes from the project and not from userId, so with type 4 the membership test is
    // skipped and userId has no effect.
    const bool everyGroup = project->memberType() == 4;
    QStringList ids;
    for (VProjectGroup* group : project->projectGroups()) {
        if (group && (everyGroup || group->getMemberById(userId)))
            ids << group->id();
    }
    // A user in g1 and g3 but not g2 gives "g1;g3", and a single group gives its id with no
    // separator.
    return ids.join(QLatin1Char(';'));
}

QJsonObject VTolvaneAgent::getProjectListData()
{
    VCloudHost* host = VCloudHost::instance();
    return host ? host->projectListData() : QJsonObject();
}

QJsonObject VTolvaneAgent::getProjectData(QString projectId)
{
    VProjectInfo* project = getProject(projectId);
    if (!project)
        return QJsonObject();
    return QJsonObject{{QStringLiteral("Id"), project->id()},
                       {QStringLiteral("Attention"), !project->isHidden()},
                       {QStringLiteral("Name"), project->name()},
                       {QStringLiteral("CreatePersonId"), project->managerUserId()}};
}

QString VTolvaneAgent::getTolvaneCloudFileUrl()
{
    VCloudHost* host = VCloudHost::instance();
    return host ? host->tolvaneCloudFileUrl() : QString();
}

void VTolvaneAgent::emitCloseImage()
{
    if (VCloudHost* host = VCloudHost::instance())
        host->closeImage();
}

void VTolvaneAgent::emitGetPrePicError()
{
    if (VCloudHost* host = VCloudHost::instance())
        host->prePicError();
}

void VTolvaneAgent::emitGetNextPicError()
{
    if (VCloudHost* host = VCloudHost::instance())
        host->nextPicError();
}

// The viewer always gets no chat-room peer type (-1) and no project id from the cloud.
void VTolvaneAgent::emitGetPrePicSuccess(int from, QString fromId, QString picId, QString picPath,
                                         QString previewCache, bool bShowDelete, int, QString)
{
    if (VCloudHost* host = VCloudHost::instance())
        host->prePicSuccess(from, fromId, picId, picPath, previewCache, bShowDelete);
}

// Takes eight arguments like its counterpart and passes on six; the two unnamed ones are dropped.
void VTolvaneAgent::emitGetNextPicSuccess(int from, QString fromId, QString picId, QString picPath,
                                          QString previewCache, bool bShowDelete, int, QString)
{
    if (VCloudHost* host = VCloudHost::instance())
        host->nextPicSuccess(from, fromId, picId, picPath, previewCache, bShowDelete);
}
