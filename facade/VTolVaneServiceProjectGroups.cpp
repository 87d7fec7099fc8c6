// The facade's project groups: loads and the group-list merge, look-ups,
// add, rename, moves, deletion, members and invitations.
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

#include "VAddProjectGroupFlow.h"
#include "VChatRoom.h"
#include "VGetProjectGroupsFlow.h"
#include "VGroupMember.h"
#include "VModifyProjectGroupFlow.h"
#include "VModifyProjectGroupItemIndexFlow.h"
#include "VPeerInfo.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VRemoveMembersFlow.h"
#include "VRemoveProjectGroupFlow.h"
#include "VSendVerifyApplyFlow.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

namespace {
// Used as both the error and the data text when an add or modify call arrives without its objects;
// code -1 goes with it.
const char kNoData[] = "数据为空";

// Goes through QVariant, so an id sent as the number 12 and one sent as text both come out as
// "12". A missing key gives an empty string.
QString textOf(const QJsonObject& row, const char* key)
{
    return row.value(QLatin1String(key)).toVariant().toString();
}

// Text that is no JSON, no object or has no "Rows" array ends as an empty array through Qt's own
// fallbacks, so callers just loop over the result.
QJsonArray rowsOf(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object().value(QLatin1String("Rows")).toArray();
}
}  // namespace

// Needs mFlows to be set and must run once: these are plain connections, and a second run would
// make each slot answer twice. Loads and moves have error slots of their own because they leave
// something to settle, a list lock or an announced move; the other failures go straight to
// onErrorOccurred.
void VTolVaneService::connectProjectGroupFlows()
{
    VGetProjectGroupsFlow* load = mFlows->getProjectGroupsFlow();
    connect(load, &VGetProjectGroupsFlow::getProjectGroupsSuccess, this,
            &VTolVaneService::onGetProjectGroupsSuccess);
    connect(load, &VGetProjectGroupsFlow::getProjectGroupsError, this,
            &VTolVaneService::onGetProjectGroupsError);
    connect(mFlows->getAddProjectGroupFlow(), &VAddProjectGroupFlow::addProjectGroupSuccess, this,
            &VTolVaneService::onAddProjectGroupSuccess);
    connect(mFlows->getAddProjectGroupFlow(), &VAddProjectGroupFlow::addProjectGroupError, this,
            &VTolVaneService::onErrorOccurred);
    connect(mFlows->getModifyProjectGroupFlow(),
            &VModifyProjectGroupFlow::modifyProjectGroupSuccess, this,
            &VTolVaneService::onModifyProjectGroupSuccess);
    connect(mFlows->getModifyProjectGroupFlow(), &VModifyProjectGroupFlow::modifyProjectGroupError,
            this, &VTolVaneService::onErrorOccurred);
    connect(mFlows->getRemoveProjectGroupFlow(),
            &VRemoveProjectGroupFlow::removeProjectGroupSuccess, this,
            &VTolVaneService::onDeleteProjectGroupSuccess);
    connect(mFlows->getRemoveProjectGroupFlow(), &VRemoveProjectGroupFlow::removeProjectGroupError,
            this, &VTolVaneService::onErrorOccurred);
    VModifyProjectGroupItemIndexFlow* move = mFlows->getModifyProjectGroupItemIndexFlow();
    connect(move, &VModifyProjectGroupItemIndexFlow::modifyProjectGroupItemIndexSuccess, this,
            &VTolVaneService::onModifyProjectGroupItemIndexSuccess);
    connect(move, &VModifyProjectGroupItemIndexFlow::modifyProjectGroupItemIndexError, this,
            &VTolVaneService::onModifyProjectGroupItemIndexError);
    VSendVerifyApplyFlow* invite = mFlows->getSendVerifyApplyFlow();
    connect(invite, &VSendVerifyApplyFlow::sendVerifyApplySuccess, this,
            &VTolVaneService::onSendVerifyApplySuccess);
    connect(invite, &VSendVerifyApplyFlow::sendVerifyApplyError, this,
            &VTolVaneService::onErrorOccurred);
}

void VTolVaneService::onSendVerifyApplySuccess(int code)
{
    emit sendVerifyApplySuccess(code);
}

// Starts one load and takes one list lock for it. The lock's ticket waits in mProjectGroupTickets
// until onGetProjectGroupsSuccess or onGetProjectGroupsError takes it out, so each call of execute
// needs exactly one ticket.
void VTolVaneService::refreshProjectGroupList(VProjectInfo* project)
{
    VGetProjectGroupsFlow* flow = mFlows->getProjectGroupsFlow();
    // After a cancelled login nothing new is loaded. The calls still queued are cancelled and one
    // lock is released for each, newest ticket first; the isEmpty test guards against more
    // cancelled calls than tickets.
    if (mAppState.loadAcquire() == AppLoginCancelled) {
        const int dropped = flow->cancelAll();
        for (int i = 0; i < dropped && !mProjectGroupTickets.isEmpty(); ++i)
            getListUnlock(mProjectGroupTickets.takeLast(),
                          "VTolVaneService::refreshProjectGroupList");
        return;
    }
    if (!project)
        return;
    emit projectGroupListRequested(project);
    // The ticket is stored before the flow starts, so an answer can't arrive and find the list
    // without it.
    mProjectGroupTickets.append(getListLock("VTolVaneService::refreshProjectGroupList"));
    flow->execute(project);
}

// False means only that the user is offline. True is no promise of a load: that starts only in
// state 0, so a project whose groups are loading or loaded is not asked for again.
bool VTolVaneService::getProjectGroupList(VProjectInfo* project)
{
    if (!mUser || !mUser->isOnline())
        return false;
    if (project && project->groupLoadState() == 0)
        refreshProjectGroupList(project);
    return true;
}

// Brings a group's members in line with the reply: known ones are updated and moved, unknown ones
// added, and those no row names removed. An empty object changes nothing, but an object whose
// "Rows" is an empty array removes every member collected below. The load state is 2 during the
// merge and 3 after it.
void VTolVaneService::mergeGroupMembers(VGroupInfo* group, const QJsonObject& json)
{
    if (!group || json.isEmpty())
        return;
    group->setMemberLoadState(2);
    // Starts with all present members and shrinks as rows match; what is left at the end is
    // removed. A member without a peer, or whose peer has no id, is listed by its member id.
    QStringList unmatched;
    for (VGroupMember* member : group->members()) {
        VPeerInfo* peer = member->peer();
        const QString peerId = peer ? peer->id() : QString();
        unmatched.append(peerId.isEmpty() ? member->memberId() : peerId);
    }
    const QJsonArray rows = json.value(QLatin1String("Rows")).toArray();
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        // MemberType 0 selects the lookup by member id under "Id"; any other number selects the
        // lookup by user id under "UserId". A missing or non-numeric MemberType counts as 0.
        const bool informal = row.value(QLatin1String("MemberType")).toInt() == 0;
        const QString key = informal ? textOf(row, "Id") : textOf(row, "UserId");
        VGroupMember* member =
            informal ? group->getMemberByMemberId(key) : group->getMemberById(key);
        if (member) {
            member->fillInfo(row);
            // The row's index is handed on as the position, so that the members follow the order
            // of the reply.
            group->moveMember(member, i);
            unmatched.removeAll(key);
        } else {
            group->addMember(row, i);
        }
    }
    for (const QString& id : qAsConst(unmatched))
        group->removeMemberById(id);
    group->setMemberLoadState(3);
}

// Merges a project's group list and, nested in each row, the members of each group. The order is:
// take the ticket, merge, drop what is left over, mark as loaded, unlock, signal, then release
// what was waiting.
void VTolVaneService::onGetProjectGroupsSuccess(QString projectId, QJsonObject json)
{
    // Taken before any check, because each early return below still has to release the lock of
    // this load.
    const quint64 ticket =
        takeListTicket(mProjectGroupTickets, mFlows->getProjectGroupsFlow()->queueSize());
    VProjectInfo* project = getProjectInfo(projectId, false);
    if (!project) {
        getListUnlock(ticket, "VTolVaneService::onGetProjectGroupsSuccess");
        return;
    }
    // An unusable answer leaves the present groups alone and sets the state back to 0, so the next
    // getProjectGroupList asks again.
    if (mAppState.loadAcquire() == AppLoginCancelled ||
        !json.value(QLatin1String("Rows")).isArray()) {
        project->setGroupLoadState(0);
        getListUnlock(ticket, "VTolVaneService::onGetProjectGroupsSuccess");
        return;
    }
    // Holds the ids of the groups the project has now; each one found in the reply is struck out,
    // and the rest is dropped after the loop.
    QStringList drop;
    for (VProjectGroup* group : project->projectGroups())
        drop.append(group->id());
    const QJsonArray rows = json.value(QLatin1String("Rows")).toArray();
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        const QString id = textOf(row, "Id");
        // The lookup goes to the peer cache, not to the project's own list, so a group that is
        // already known is updated instead of being created a second time.
        auto* group =
            qobject_cast<VProjectGroup*>(doGetPeerInfo(id, VPeerInfo::ProjectGroup, false));
        if (group) {
            group->fillInfo(row);
            // A cached group may belong elsewhere or be absent from this project's list. Only one
            // that is both owned and listed can be moved; otherwise it has to be added at the
            // row's index.
            if (group->owner() == project && project->projectGroups().contains(group))
                project->moveProjectGroup(group, i);
            else
                project->addProjectGroup(group, i);
            drop.removeAll(id);
        } else {
            // This overload builds the group from the row and can return null, hence the tests
            // before caching it and before merging its members.
            group = project->addProjectGroup(row, i);
            if (group)
                addPeerToCache(group);
        }
        // A row without this object yields an empty one, and the members the group already has are
        // then kept.
        const QJsonObject members = row.value(QLatin1String("VProjectGroupMember")).toObject();
        if (group && !members.isEmpty())
            mergeGroupMembers(group, members);
    }
    // A group the reply leaves out is taken out of the project here with its
    // memo and site-live records; its stored history stays (only a
    // dissolution or a pushed removal deletes it).
    for (const QString& id : qAsConst(drop)) {
        if (id.isEmpty())
            continue;
        if (auto* group =
                qobject_cast<VProjectGroup*>(doGetPeerInfo(id, VPeerInfo::ProjectGroup, false)))
            dropProjectGroup(group);
    }
    // State and lock are settled before the signals: a slot that calls getProjectGroupList from
    // within them finds state 3 and starts no second load.
    project->setGroupLoadState(3);
    getListUnlock(ticket, "VTolVaneService::onGetProjectGroupsSuccess");
    emit projectGroupLoaded_toCloud(projectId);
    emit projectGroupLoaded(projectId);
    // What waited for these groups or their members.
    for (VProjectGroup* group : project->projectGroups())
        processRenameDeferredMessages(group);
    releaseDeferred(VPeerInfo::ProjectGroup);
}

// Closes the room instead of deleting it as deleteProjectGroup does. Owner and id are read before
// the group leaves the project, because the memo and live records are cleared afterwards by that
// id and the group is no longer touched then.
void VTolVaneService::dropProjectGroup(VProjectGroup* group)
{
    if (VChatRoom* room = cachedChatRoom(group->id(), VPeerInfo::ProjectGroup))
        closeChatRoom(room);
    VProjectInfo* project = qobject_cast<VProjectInfo*>(group->owner());
    const QString groupId = group->id();
    removeProjectGroupFromCache(project, group);
    if (project)
        project->deleteMemosAndLivesByProjectGroup(groupId);
}

// Releases the lock just as a success does, and also lets go of what was deferred for groups,
// which would otherwise stay held back after a failed load.
void VTolVaneService::onGetProjectGroupsError(int code, QString error, QString data)
{
    const quint64 ticket =
        takeListTicket(mProjectGroupTickets, mFlows->getProjectGroupsFlow()->queueSize());
    onGetListError(code, error, data);
    getListUnlock(ticket, "VTolVaneService::onGetListError");
    releaseDeferred(VPeerInfo::ProjectGroup);
}

// False means offline. A missing project is reported through onErrorOccurred and still gives true,
// so true does not prove that a request was sent.
bool VTolVaneService::addProjectGroup(VProjectInfo* projectInfo, QString name, QString briefName)
{
    if (!mUser || !mUser->isOnline())
        return false;
    if (!projectInfo) {
        onErrorOccurred(-1, QString::fromUtf8(kNoData), QString::fromUtf8(kNoData));
        return true;
    }
    mFlows->getAddProjectGroupFlow()->execute(projectInfo, name, briefName);
    return true;
}

// The answer carries the project and not the new group, so the group comes in through a fresh
// load. The signal does not wait for that load to finish.
void VTolVaneService::onAddProjectGroupSuccess(VProjectInfo* project)
{
    refreshProjectGroupList(project);
    emit addProjectGroupSuccess(project);
}

// Follows the same return rule as addProjectGroup. Nothing is changed locally here; the flow's
// answer is passed on by onModifyProjectGroupSuccess.
bool VTolVaneService::modifyProjectGroup(VProjectInfo* projectInfo, VProjectGroup* projectGroup,
                                         QString name, QString briefName)
{
    if (!mUser || !mUser->isOnline())
        return false;
    if (!projectInfo || !projectGroup) {
        onErrorOccurred(-1, QString::fromUtf8(kNoData), QString::fromUtf8(kNoData));
        return true;
    }
    mFlows->getModifyProjectGroupFlow()->execute(projectInfo, projectGroup, name, briefName);
    return true;
}

void VTolVaneService::onModifyProjectGroupSuccess(VProjectGroup* pProjectGroup)
{
    emit modifyProjectGroupSuccess(pProjectGroup);
}

// Moves a group one place by naming its neighbour to the server: nonzero upOrDown is towards the
// front, 0 towards the end. With groups A, B, C and B to move, index is 1, so nonzero picks A at 0
// and zero picks C at 2. The project's own list is not reordered here.
void VTolVaneService::modifyProjectGroupItemIndex(VProjectInfo* pProjectInfo,
                                                  VProjectGroup* pProjectGroupToMove, int upOrDown,
                                                  int curIndexInListModel)
{
    if (!pProjectInfo || !pProjectGroupToMove) {
        qDebug() << "VTolVaneService::modifyProjectGroupItemIndex"
                 << " ,pProjectInfo: " << pProjectInfo
                 << " ,pProjectGroupToMove: " << pProjectGroupToMove;
        return;
    }
    const QList<VProjectGroup*>& groups = pProjectInfo->projectGroups();
    if (groups.isEmpty())
        return;
    const int index = groups.indexOf(pProjectGroupToMove);
    int neighbour = -1;
    if (upOrDown != 0) {
        // Covers both a group that is already first (0) and one not in this project (-1).
        if (index < 1)
            return;
        neighbour = index - 1;
    } else {
        if (index < 0 || index == groups.size() - 1)
            return;
        neighbour = index + 1;
    }
    // Sent before the server has answered, so listeners hear of the move at once;
    // curIndexInListModel is only passed through to them. A refusal follows later as
    // modifyProjectGroupItemIndexError.
    emit tellProjectGroupToMove(pProjectInfo->id(), upOrDown, curIndexInListModel);
    mFlows->getModifyProjectGroupItemIndexFlow()->execute(pProjectInfo, pProjectGroupToMove,
                                                          groups.at(neighbour));
}

void VTolVaneService::onModifyProjectGroupItemIndexSuccess(VProjectGroup* src, VProjectGroup* to)
{
    emit modifyProjectGroupItemIndexSuccess(src, to);
}

// Listeners were told of the move before the request went out, so they get a signal of their own
// besides the general error report.
void VTolVaneService::onModifyProjectGroupItemIndexError(int code, QString error, QString data)
{
    emit modifyProjectGroupItemIndexError();
    onErrorOccurred(code, error, data);
}

// Works in two passes. With isActive it only sends the request; the server's answer reaches
// onDeleteProjectGroupSuccess, which calls again with isActive false, and only that pass removes
// anything locally. A group without a project as owner is left alone, with true returned.
bool VTolVaneService::deleteProjectGroup(VProjectGroup* info, bool isActive)
{
    if (!mUser || !mUser->isOnline())
        return false;
    VProjectInfo* project = info ? qobject_cast<VProjectInfo*>(info->owner()) : nullptr;
    if (!info || !project)
        return true;
    if (isActive) {
        mFlows->getRemoveProjectGroupFlow()->execute(project, info);
        return true;
    }
    // Only the group goes: its room with its history, its cache entries and
    // its records. The project, its room and its other groups stay; only the
    // server's project list takes a project away.
    if (VChatRoom* room = getChatRoom(info->id(), VPeerInfo::ProjectGroup, false, false))
        deleteChatRoom(room, true);
    // Copied first, since the records are deleted by id after the group has left the project.
    const QString groupId = info->id();
    removeProjectGroupFromCache(project, info);
    project->deleteMemosAndLivesByProjectGroup(groupId);
    // Without a group left, the next view of the groups asks the server again.
    if (project->projectGroupCount() == 0)
        project->setGroupLoadState(0);
    return true;
}
// An id that matches no cached group becomes a null pointer, which the other overload answers with
// true.
bool VTolVaneService::deleteProjectGroup(QString id, bool isActive)
{
    if (!mUser || !mUser->isOnline())
        return false;
    if (id.isEmpty())
        return true;
    return deleteProjectGroup(
        qobject_cast<VProjectGroup*>(doGetPeerInfo(id, VPeerInfo::ProjectGroup, false)), isActive);
}

// Second pass of the deletion; isActive must be false here, or the request would be sent again.
void VTolVaneService::onDeleteProjectGroupSuccess(VProjectGroup* info)
{
    deleteProjectGroup(info, false);
}

// Makes the given users members of just the given groups: one invitation covers all the listed
// groups, then they are removed from the project's other groups. Both texts are JSON objects with
// a "Rows" array.
bool VTolVaneService::adjustProjectMembers(VProjectInfo* info, QString members, QString groups)
{
    if (!mUser || !mUser->isOnline())
        return false;
    if (!info || members.isEmpty() || groups.isEmpty())
        return true;
    QStringList userIds;
    QStringList userTXIds;
    for (const QJsonValue& value : rowsOf(members)) {
        const QJsonObject row = value.toObject();
        userIds.append(textOf(row, "Id"));
        userTXIds.append(textOf(row, "TXUserId"));
    }
    // These three lists run in parallel and are joined with commas, as are the two user lists. A
    // missing field still appends an empty entry, so place n means the same group in each. Rows
    // with Id 5 and 7 give "5,7".
    QStringList groupIds;
    QStringList groupTXIds;
    QStringList groupNames;
    for (const QJsonValue& value : rowsOf(groups)) {
        const QJsonObject row = value.toObject();
        groupIds.append(textOf(row, "Id"));
        groupTXIds.append(textOf(row, "TXUserId"));
        groupNames.append(textOf(row, "Name"));
    }
    const QString comma = QStringLiteral(",");
    sendProjectInvite(info, groupIds.join(comma), groupTXIds.join(comma), groupNames.join(comma),
                      userIds.join(comma), userTXIds.join(comma), 0);
    // Loops over a copy, so a change to the project's list during the calls can't disturb the
    // loop.
    for (VProjectGroup* group : QList<VProjectGroup*>(info->projectGroups())) {
        if (!groupIds.contains(group->id()))
            removeMembersFromOtherGroups(group, userIds);
    }
    return true;
}

// Gathers the members first and sends one request per group. Each id is tried as a user id and, if
// no member with a peer is found, as a member id.
void VTolVaneService::removeMembersFromOtherGroups(VProjectGroup* group, const QStringList& userIds)
{
    if (!group)
        return;
    QStringList memberIds;
    for (const QString& userId : userIds) {
        VGroupMember* member = group->getMemberById(userId);
        if (member && member->peer()) {
            // Members of type 3 and the user himself are kept in the group even when they are
            // among the chosen ones.
            if (member->memberType() == 3 || (mUser && member->peer()->id() == mUser->id()))
                continue;
            memberIds.append(member->memberId());
            continue;
        }
        if (VGroupMember* byMemberId = group->getMemberByMemberId(userId))
            memberIds.append(byMemberId->memberId());
    }
    if (!memberIds.isEmpty())
        mFlows->getRemoveMembersFlow()->execute(group, memberIds);
}

// A null member sends nothing and still gives true; false is kept for being offline.
bool VTolVaneService::removeProjectGroupMember(VGroupMember* member)
{
    if (!mUser || !mUser->isOnline())
        return false;
    if (member)
        mFlows->getRemoveMembersFlow()->executeMember(member);
    return true;
}

// The id, TX id and name arguments are comma-joined lists whose places must match, as
// adjustProjectMembers builds them. Without a project nothing is sent and the result is still
// true.
bool VTolVaneService::sendProjectInvite(VProjectInfo* project, QString groupIds, QString groupTXIds,
                                        QString groupNames, QString userIds, QString userTXIds,
                                        int code)
{
    if (!mUser || !mUser->isOnline())
        return false;
    if (project)
        mFlows->getSendVerifyApplyFlow()->executeProject(project->id(), project->txUserId(),
                                                         groupIds, groupTXIds, groupNames, userIds,
                                                         userTXIds, QString(), code);
    return true;
}
// The case of one user and one group: the project is taken from the group's owner, and a single id
// serves as a list of one. A group without such an owner sends nothing.
bool VTolVaneService::sendProjectInvite(VProjectGroup* projectGroup, QString userId,
                                        QString userTXId, int code)
{
    if (!mUser || !mUser->isOnline())
        return false;
    VProjectInfo* project =
        projectGroup ? qobject_cast<VProjectInfo*>(projectGroup->owner()) : nullptr;
    if (!project)
        return true;
    return sendProjectInvite(project, projectGroup->id(), projectGroup->txUserId(),
                             projectGroup->name(), userId, userTXId, code);
}
