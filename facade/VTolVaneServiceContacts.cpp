// Friends, chat groups, members of group-like peers, verification requests
// and the blacklist: the requests QML starts and the answers of their flows.
#include <QDebug>
#include <QJsonArray>
#include <QMap>
#include <QSet>

#include "VAddBlackContactFlow.h"
#include "VAddMembersFlow.h"
#include "VAdjustMembersFlow.h"
#include "VChatRoom.h"
#include "VCompanyInfo.h"
#include "VCreateGroupFlow.h"
#include "VDeleteFriendFlow.h"
#include "VDeleteGroupFlow.h"
#include "VFriendInfo.h"
#include "VGetVerifyApplyFlow.h"
#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VModifyGroupNameFlow.h"
#include "VModifyVerifyApplyFlow.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VQuitGroupFlow.h"
#include "VReceiveVerifyApplyFlow.h"
#include "VRemoveBlackContactFlow.h"
#include "VRemoveMembersFlow.h"
#include "VSaveMemberInfoFlow.h"
#include "VSavePeerInfoFlow.h"
#include "VSearchPeersFlow.h"
#include "VSendVerifyApplyFlow.h"
#include "VSpaceInfo.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {
// Compared with the result of VUtils::getLocal8BitLength, not with the QString length: createGroup
// keeps a name that measures 30 and passes one that measures 31 to truncateText.
constexpr int kGroupNameLimit = 30;
// For this code the error handlers below still report the failure but skip the reload that follows
// other codes.
constexpr int kCodeSkipRepair = 2032;

// The numbers leave the program: they are passed to the flows as plain ints and written into the
// filter text of getFriendApplies and getCompanyApplies, so renumbering them changes what is
// requested. No entry is 0, which lets sendApply use 0 for "no matching type".
enum ApplyType
{
    ApplyUserToUser = 1,
    ApplyCompanyToUser = 2,
    ApplyProjectToUser = 3,
    ApplyGroupToUser = 4,
    ApplyUserToCompany = 5,
    ApplyUserToProject = 6
};

// The member's person id, the member id when the person is gone.
QString memberPeerId(VGroupMember* member)
{
    const QString id = member->peerId();
    return id.isEmpty() ? member->memberId() : id;
}
}  // namespace

// Ties the answers of the contact flows to the slots further down. The connections are not made
// unique, so a second call would make each slot run twice per answer. Passing this as the receiver
// lets Qt drop them when the service is destroyed.
void VTolVaneService::connectContactFlows()
{
    VTolVaneFlow* f = mFlows;
    connect(f->getCreateGroupFlow(), &VCreateGroupFlow::createGroupSuccess, this,
            &VTolVaneService::onCreateGroupSuccess);
    connect(f->getCreateGroupFlow(), &VCreateGroupFlow::createGroupError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getAddMembersFlow(), &VAddMembersFlow::addMembersSuccess, this,
            &VTolVaneService::onAddMembersSuccess);
    // qOverload picks the slot's four-argument signature, which a bare member pointer could not do
    // for an overloaded name. Adding, removing, adjusting and saving members share this error slot
    // because a failure of each is followed by the same reload of the group's member list.
    connect(f->getAddMembersFlow(), &VAddMembersFlow::addMembersError, this,
            qOverload<int, QString, QString, VGroupInfo*>(&VTolVaneService::onGroupMemebersError));
    connect(f->getRemoveMembersFlow(), &VRemoveMembersFlow::removeMembersSuccess, this,
            &VTolVaneService::onRemoveMembersSuccess);
    connect(f->getRemoveMembersFlow(), &VRemoveMembersFlow::removeMembersError, this,
            qOverload<int, QString, QString, VGroupInfo*>(&VTolVaneService::onGroupMemebersError));
    connect(f->getAdjustMembersFlow(), &VAdjustMembersFlow::adjustMembersSuccess, this,
            &VTolVaneService::onAdjustMembersSuccess);
    connect(f->getAdjustMembersFlow(), &VAdjustMembersFlow::adjustMembersError, this,
            qOverload<int, QString, QString, VGroupInfo*>(&VTolVaneService::onGroupMemebersError));
    connect(f->getSaveMemberInfoFlow(), &VSaveMemberInfoFlow::saveMemberInfoSuccess, this,
            &VTolVaneService::onSaveMemberInfoSuccess);
    connect(f->getSaveMemberInfoFlow(), &VSaveMemberInfoFlow::saveMemberInfoError, this,
            qOverload<int, QString, QString, VGroupInfo*>(&VTolVaneService::onGroupMemebersError));
    connect(f->getModifyGroupNameFlow(), &VModifyGroupNameFlow::modifyGroupNameSuccess, this,
            &VTolVaneService::onModifyGroupNameSuccess);
    connect(f->getModifyGroupNameFlow(), &VModifyGroupNameFlow::modifyGroupNameError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getQuitGroupFlow(), &VQuitGroupFlow::quitGroupSuccess, this,
            &VTolVaneService::onQuitGroupSuccess);
    connect(f->getQuitGroupFlow(), &VQuitGroupFlow::quitGroupError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getDeleteGroupFlow(), &VDeleteGroupFlow::deleteGroupSuccess, this,
            &VTolVaneService::onDeleteGroupSuccess);
    connect(f->getDeleteGroupFlow(), &VDeleteGroupFlow::deleteGroupError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getDeleteFriendFlow(), &VDeleteFriendFlow::deleteFriendSuccess, this,
            &VTolVaneService::onDeleteFriendSuccess);
    connect(f->getDeleteFriendFlow(), &VDeleteFriendFlow::deleteFriendError, this,
            &VTolVaneService::onDeleteFriendError);
    connect(f->getAddBlackContactFlow(), &VAddBlackContactFlow::addBlackContactSuccess, this,
            &VTolVaneService::onAddBlackContactSuccess);
    connect(f->getAddBlackContactFlow(), &VAddBlackContactFlow::addBlackContactError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getRemoveBlackContactFlow(), &VRemoveBlackContactFlow::removeBlackContactSuccess,
            this, &VTolVaneService::onRemoveBlackContactSuccess);
    connect(f->getRemoveBlackContactFlow(), &VRemoveBlackContactFlow::removeBlackContactError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getVerifyApplyFlow(), &VGetVerifyApplyFlow::getVerifyApplySuccess, this,
            &VTolVaneService::onGetVerifyApplySuccess);
    connect(f->getVerifyApplyFlow(), &VGetVerifyApplyFlow::getVerifyApplyError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getSearchPeersFlow(), &VSearchPeersFlow::searchPeersSuccess, this,
            &VTolVaneService::onSearchPeersSuccess);
    connect(f->getSearchPeersFlow(), &VSearchPeersFlow::searchPeersError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getReceiveVerifyApplyFlow(), &VReceiveVerifyApplyFlow::receiveVerifyApplySuccess,
            this, &VTolVaneService::onReceiveVerifyApplySuccess);
    connect(f->getReceiveVerifyApplyFlow(), &VReceiveVerifyApplyFlow::receiveVerifyApplyError, this,
            &VTolVaneService::onReceiveVerifyApplyError);
    // For this flow and the next one just the failure is connected here; the success of marking a
    // request or saving a peer triggers nothing in this function.
    connect(f->getModifyVerifyApplyFlow(), &VModifyVerifyApplyFlow::modifyVerifyApplyError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getSavePeerInfoFlow(), &VSavePeerInfoFlow::savePeerInfoError, this,
            &VTolVaneService::onSavePeerInfoError);
}

// Also covers a missing user, so a request that has passed this check may use mUser without
// testing it again.
bool VTolVaneService::isOnlineNow() const
{
    return mUser && mUser->isOnline();
}

// ---- requests

bool VTolVaneService::createGroup(QString groupInfo)
{
    // False tells the caller that there is no online user. Input that cannot make a group, such as
    // an empty text or an empty name, returns true although nothing is sent.
    if (!isOnlineNow())
        return false;
    if (groupInfo.isEmpty())
        return true;
    const QJsonObject json = VUtils::toJsonObject(groupInfo);
    QString name = json.value(QStringLiteral("Name")).toString();
    // Shortening comes before the empty check, so a name that truncation leaves empty is dropped
    // as well.
    if (VUtils::getLocal8BitLength(name) > kGroupNameLimit)
        name = VUtils::truncateText(name, kGroupNameLimit);
    if (name.isEmpty())
        return true;
    // Maps each chosen person's Id to the TXUserId. Two rows with the same Id become one entry
    // holding the later TXUserId, so the size compared below counts distinct people.
    QMap<QString, QString> members;
    for (const QJsonValue& value : json.value(QStringLiteral("Rows")).toArray()) {
        const QJsonObject row = value.toObject();
        members.insert(row.value(QStringLiteral("Id")).toString(),
                       row.value(QStringLiteral("TXUserId")).toString());
    }
    const QString userId = mUser->id();
    // Looks for a group that already has exactly these people and opens its room instead of
    // creating a second one. The wanted name plays no part in the match, and the first matching
    // group wins.
    for (VGroupInfo* group : qAsConst(mGroupList)) {
        const QList<VGroupMember*> present = group->members();
        // The rows are taken to leave out the user, hence the extra one: rows A and B can match a
        // group of three, namely the user, A and B. With equal sizes, finding each present member
        // among the rows is enough to prove the sets equal. A group whose members() is empty
        // cannot match, since at least 1 is required.
        if (present.size() != members.size() + 1)
            continue;
        bool same = true;
        for (VGroupMember* member : present) {
            const QString id = memberPeerId(member);
            if (id != userId && !members.contains(id)) {
                same = false;
                break;
            }
        }
        if (!same)
            continue;
        VChatRoom* room = getChatRoom(group->id(), group->peerType(), false, true);
        emit showChatRoom(room);
        return true;
    }
    // The room for a new group is not opened here but in onCreateGroupSuccess, once the flow has
    // delivered the group.
    mFlows->getCreateGroupFlow()->execute(name, members);
    return true;
}

// Treats newMembers as the complete wanted list, not as a change, and works out the difference.
// Example: the group holds owner O, the user, A and B, and the rows name A and C. A stays, B is
// left over for removal by member id, and C counts as new. O and the user stay although no row
// names them.
bool VTolVaneService::adjustMembers(VGroupInfo* info, QString newMembers)
{
    if (!isOnlineNow())
        return false;
    if (!info || newMembers.isEmpty())
        return true;
    // The difference needs the real member list. Against an unloaded one, people already in the
    // group would look new and nobody would be found for removal.
    if (!info->memberLoaded()) {
        qInfo().noquote() << QStringLiteral("群成员尚未加载，无法调整成员") << info->name()
                          << info->id();
        return true;
    }
    const QString userId = mUser->id();
    // Person id to member id: the rows are matched by person, while the remove and adjust flows
    // are given member ids. Starts with everyone who may be removed and shrinks as the rows
    // confirm who stays.
    QMap<QString, QString> removable;
    for (VGroupMember* member : info->members()) {
        // Type 3 marks the owner, as in isGroupOwner. Skipping the owner here, and the user just
        // below, keeps both out of the removal list even when the rows omit them.
        if (member->memberType() == 3)
            continue;
        const QString peerId = memberPeerId(member);
        if (!peerId.isEmpty() && peerId == userId)
            continue;
        removable.insert(peerId, member->memberId());
    }
    // Unlike the map above, this set includes the owner and the user and does not shrink in the
    // loop. It therefore also catches a repeated row for a current member, whose map entry the
    // first row has already taken out.
    QSet<QString> present;
    for (VGroupMember* member : info->members())
        present.insert(memberPeerId(member));
    const int type = info->peerType();
    QStringList addIds;
    const QJsonArray rows =
        VUtils::toJsonObject(newMembers).value(QStringLiteral("Rows")).toArray();
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        const QString id = row.value(QStringLiteral("Id")).toString();
        // A successful removal from the map means that the person is a member and remains one, so
        // the row needs no request.
        if (removable.remove(id) > 0)
            continue;
        // The owner and the user are kept out of the map, yet are no new people.
        if (id == userId || present.contains(id))
            continue;
        // New people of a chat group are collected for one joint request after the loop. For the
        // other types an invitation goes out per person right here, before any removal is
        // requested.
        if (type == VPeerInfo::Group) {
            addIds << id;
        } else if (type == VPeerInfo::ProjectGroup) {
            if (auto* group = qobject_cast<VProjectGroup*>(info))
                sendProjectInvite(group, id, row.value(QStringLiteral("TXUserId")).toString(), 0);
        } else {
            sendInvite(info,
                       doGetPeerInfo(id, row.value(QStringLiteral("PeerType")).toInt(), false));
        }
    }
    // What is left in the map are the members no row mentioned; its values are their member ids.
    const QStringList removeIds = removable.values();
    if (removeIds.isEmpty() && addIds.isEmpty())
        return true;
    // A chat group sends removals and additions together in one request. For the other types the
    // additions have already gone out as invitations, so at most a removal remains, and its answer
    // arrives in onRemoveMembersSuccess rather than onAdjustMembersSuccess.
    if (type == VPeerInfo::Group)
        mFlows->getAdjustMembersFlow()->execute(info, removeIds, addIds);
    else if (!removeIds.isEmpty())
        mFlows->getRemoveMembersFlow()->execute(info, removeIds);
    return true;
}

bool VTolVaneService::getMemberList(VGroupInfo* group)
{
    if (!isOnlineNow())
        return false;
    // Loads on demand: a refresh starts only from load state 0, so asking again after the state
    // has changed sends no further request. Code that needs a forced reload calls
    // refreshMemberList directly, as the error slots do.
    if (group && group->memberLoadState() == 0)
        refreshMemberList(group);
    return true;
}

bool VTolVaneService::removeMember(VGroupInfo* info, VPeerInfo* peer)
{
    if (!isOnlineNow())
        return false;
    if (!info || !peer)
        return true;
    // Only the owner may dissolve a group; anyone else removes the member.
    if (info->peerType() == VPeerInfo::Group && info->memberCount() == 2 && isGroupOwner(info))
        mFlows->getDeleteGroupFlow()->execute(info, true);
    else
        mFlows->getRemoveMembersFlow()->executeByPeer(info, peer);
    return true;
}

// The first member of type 3 decides. A null group, a missing user or a list without such a member
// gives false, so the answer depends on the members having been loaded.
bool VTolVaneService::isGroupOwner(VGroupInfo* group) const
{
    if (!group || !mUser)
        return false;
    for (VGroupMember* member : group->members()) {
        if (member->memberType() == 3)
            return memberPeerId(member) == mUser->id();
    }
    return false;
}

// Changes nothing locally; the chat room and the cached group are cleared in onQuitGroupSuccess,
// after the flow has succeeded.
bool VTolVaneService::quitGroup(VGroupInfo* info)
{
    if (!isOnlineNow())
        return false;
    if (info)
        mFlows->getQuitGroupFlow()->execute(info);
    return true;
}

bool VTolVaneService::modifyGroupName(VGroupInfo* group, QString groupName)
{
    if (!isOnlineNow())
        return false;
    mFlows->getModifyGroupNameFlow()->execute(group, groupName);
    return true;
}

// Shared by saveGroupInfo and saveFriendInfo. The result says whether the user was online, not
// whether the save worked; a failed save arrives in onSavePeerInfoError, which reads the peer
// again.
bool VTolVaneService::savePeer(VPeerInfo* peer)
{
    if (!isOnlineNow())
        return false;
    if (peer)
        mFlows->getSavePeerInfoFlow()->execute(peer, false);
    return true;
}

bool VTolVaneService::saveGroupInfo(VGroupInfo* group)
{
    return savePeer(group);
}

bool VTolVaneService::saveFriendInfo(VFriendInfo* peer)
{
    return savePeer(peer);
}

bool VTolVaneService::saveMemberInfo(VGroupMember* groupMember)
{
    if (!isOnlineNow())
        return false;
    if (groupMember)
        mFlows->getSaveMemberInfoFlow()->execute(groupMember);
    return true;
}

bool VTolVaneService::searchFrinds(QString key)
{
    if (!isOnlineNow())
        return false;
    // Results come back as JSON through onSearchPeersSuccess, which emits searchFriendsSuccess for
    // the Friend type.
    mFlows->getSearchPeersFlow()->execute(VPeerInfo::Friend, key);
    return true;
}

bool VTolVaneService::getFriendApplies()
{
    if (!isOnlineNow())
        return false;
    // The text becomes "ApplyType = 1 order by v.CreateDate desc", newest request first. It
    // carries condition and sort order in one string, so anything added to the condition has to
    // stand before "order by".
    mFlows->getVerifyApplyFlow()->execute(
        VPeerInfo::Friend,
        QStringLiteral("ApplyType = %1 order by v.CreateDate desc").arg(ApplyUserToUser));
    return true;
}

bool VTolVaneService::getCompanyApplies()
{
    if (!isOnlineNow())
        return false;
    // Asks for both directions at once, "ApplyType in (2,5)": companies inviting people and people
    // asking to join a company.
    mFlows->getVerifyApplyFlow()->execute(
        VPeerInfo::Company, QStringLiteral("ApplyType in (%1,%2) order by v.CreateDate desc")
                                .arg(ApplyCompanyToUser)
                                .arg(ApplyUserToCompany));
    return true;
}

bool VTolVaneService::sendApply(VPeerInfo* peer, QString verifyInfo, QString remarkName)
{
    if (!isOnlineNow())
        return false;
    if (!peer)
        return true;
    // Stays 0 until a case finds a matching type, and 0 at the end means that no request is sent.
    int applyType = 0;
    switch (peer->peerType()) {
        case VPeerInfo::Common:
        case VPeerInfo::Friend:
        case VPeerInfo::Member:
        case VPeerInfo::BlackContact:
            applyType = ApplyUserToUser;
            // The remark is written to the local peer object before the request is sent and is not
            // taken back here if the request fails. An empty remark leaves the current nickname
            // alone.
            if (!remarkName.isEmpty())
                peer->setValue(QStringLiteral("nickname"), remarkName);
            break;
        case VPeerInfo::Company:
            applyType = ApplyUserToCompany;
            break;
        // A chat group can be applied to only through its owner, and the request then has the
        // project type. A group without an owner keeps 0 and makes the call return false.
        case VPeerInfo::Group: {
            auto* group = qobject_cast<VGroupInfo*>(peer);
            if (group && group->owner())
                applyType = ApplyUserToProject;
            break;
        }
        default:
            break;
    }
    // Nothing is sent for this kind of peer: the page must be able to tell.
    if (applyType == 0)
        return false;
    mFlows->getSendVerifyApplyFlow()->execute(applyType, mUser, peer, verifyInfo);
    return true;
}

// Returns 0 when a request was started and -1 when none was, be it for being offline, a null
// argument or an unsupported group type. 0 says nothing about the outcome, which the flows report
// later.
int VTolVaneService::sendInvite(VGroupInfo* group, VPeerInfo* peer)
{
    if (!isOnlineNow() || !group || !peer)
        return -1;
    switch (group->peerType()) {
        case VPeerInfo::Group:
            // Members of a chat group are added directly. For a project group or a company the
            // person gets a verification request instead, with the group as its sender, whereas
            // sendApply names the user as sender.
            mFlows->getAddMembersFlow()->execute(group, QStringList{peer->id()});
            return 0;
        case VPeerInfo::ProjectGroup:
            mFlows->getSendVerifyApplyFlow()->execute(ApplyProjectToUser, group, peer, QString());
            return 0;
        case VPeerInfo::Company:
            mFlows->getSendVerifyApplyFlow()->execute(ApplyCompanyToUser, group, peer, QString());
            return 0;
        default:
            return -1;
    }
}

bool VTolVaneService::acceptApply(int applyType, QString applyId, VPeerInfo* peer,
                                  VGroupInfo* group)
{
    if (!isOnlineNow())
        return false;
    switch (applyType) {
        case ApplyUserToUser:
        case ApplyCompanyToUser:
        case ApplyProjectToUser:
            // The last argument is the verdict: 1 accepts here, and rejectApply passes 2 through
            // the same flow. Both verdicts therefore end in the same success and error slots.
            mFlows->getReceiveVerifyApplyFlow()->execute(applyType, applyId, 1);
            break;
        case ApplyUserToCompany:
        case ApplyUserToProject:
            // The member request serves chat groups only; the server's accept
            // answer itself admits the applicant to a company or project.
            if (group && peer && group->peerType() == VPeerInfo::Group)
                mFlows->getAddMembersFlow()->execute(group, QStringList{peer->id()});
            mFlows->getReceiveVerifyApplyFlow()->execute(applyType, applyId, 1);
            break;
        // Other types, ApplyGroupToUser among them, send nothing, and the call still returns true.
        default:
            break;
    }
    return true;
}

bool VTolVaneService::rejectApply(int applyType, QString applyId)
{
    if (!isOnlineNow())
        return false;
    mFlows->getReceiveVerifyApplyFlow()->execute(applyType, applyId, 2);
    return true;
}

bool VTolVaneService::modifyVerifyApply(QString applyId, uint isRead)
{
    if (!isOnlineNow())
        return false;
    mFlows->getModifyVerifyApplyFlow()->execute(applyId, isRead);
    return true;
}

bool VTolVaneService::addBlackContact(QString blackContactId)
{
    if (!isOnlineNow())
        return false;
    // The local friend list is left as it is until onAddBlackContactSuccess confirms the entry.
    mFlows->getAddBlackContactFlow()->execute(blackContactId);
    return true;
}

// ---- local look-ups

bool VTolVaneService::isGroupPeer(VPeerInfo* peer)
{
    return peer && isGroupPeer(peer->peerType());
}

bool VTolVaneService::isGroupPeer(VPeerInfo::VPeerType peerType)
{
    // The cast selects the int overload. Without it the call would resolve to this same function
    // and recurse without end.
    return isGroupPeer(static_cast<int>(peerType));
}

// The two other overloads end here, so a new group-like type needs adding in this one switch.
// Types not listed, Friend and Space among them, give false.
bool VTolVaneService::isGroupPeer(int peerType)
{
    switch (peerType) {
        case VPeerInfo::Company:
        case VPeerInfo::Project:
        case VPeerInfo::Group:
        case VPeerInfo::ProjectGroup:
        case VPeerInfo::Department:
            return true;
        default:
            return false;
    }
}

void VTolVaneService::clickedFriendApply(uint unReadCount)
{
    emit hasClickedFriendApply(unReadCount);
}

// ---- results

void VTolVaneService::onCreateGroupSuccess(VGroupInfo* group)
{
    if (!group)
        return;
    // The list is updated before the signals go out, so that a slot run directly by
    // createGroupSuccess already finds the group there. The room is shown last.
    addGroupToList(group, 0);
    emit createGroupSuccess(group, 0);
    emit showChatRoom(getChatRoom(group->id(), group->peerType(), false, true));
}

void VTolVaneService::onAddMembersSuccess(VGroupInfo* group)
{
    if (!group)
        return;
    // The flow reports just the group, so its member list is read again before the listeners are
    // told. A general signal goes out first, then one specific to the peer type; types without a
    // case get the general one alone.
    refreshMemberList(group);
    emit addMembersSuccess(group);
    switch (group->peerType()) {
        case VPeerInfo::Company:
            emit addCompanyMembersSuccess(qobject_cast<VCompanyInfo*>(group));
            break;
        case VPeerInfo::Project:
            emit addProjectMembersSuccess(qobject_cast<VProjectInfo*>(group));
            break;
        case VPeerInfo::Group:
            emit addGroupMembersSuccess(group);
            break;
        case VPeerInfo::Space:
            emit addSpaceMembersSuccess(qobject_cast<VSpaceInfo*>(group));
            break;
        default:
            break;
    }
}

void VTolVaneService::onRemoveMembersSuccess(VGroupInfo* group)
{
    // Emitted before the null check, so listeners of this signal must cope with a null group. The
    // typed signals below are sent for a real group only.
    emit removeMembersSuccess(group);
    if (!group)
        return;
    switch (group->peerType()) {
        case VPeerInfo::Company:
            emit removeCompanyMembersSuccess(qobject_cast<VCompanyInfo*>(group));
            break;
        case VPeerInfo::Project:
            emit removeProjectMembersSuccess(qobject_cast<VProjectInfo*>(group));
            break;
        case VPeerInfo::Group:
            emit removeGroupMembersSuccess(group);
            break;
        case VPeerInfo::Space:
            emit removeSpaceMembersSuccess(qobject_cast<VSpaceInfo*>(group));
            break;
        default:
            break;
    }
}

void VTolVaneService::onAdjustMembersSuccess(VGroupInfo* group)
{
    // As with removal, a null group still reaches the listeners of the general signal.
    emit adjustMembersSuccess(group);
    if (!group)
        return;
    switch (group->peerType()) {
        case VPeerInfo::Company:
            emit adjustCompanyMembersSuccess(qobject_cast<VCompanyInfo*>(group));
            break;
        case VPeerInfo::Project:
            emit adjustProjectMembersSuccess(qobject_cast<VProjectInfo*>(group));
            break;
        case VPeerInfo::Group:
            emit adjustGroupMembersSuccess(group);
            break;
        case VPeerInfo::Space:
            emit adjustSpaceMembersSuccess(qobject_cast<VSpaceInfo*>(group));
            break;
        default:
            break;
    }
}

// Reports the error first, then reloads the members, so that the list shown matches the server
// again after a change that did not go through. Code 2032 or a null group ends with the report.
void VTolVaneService::onGroupMemebersError(int code, QString error, QString data, VGroupInfo* group)
{
    onErrorOccurred(code, error, data);
    if (code != kCodeSkipRepair && group)
        refreshMemberList(group);
}

void VTolVaneService::onSaveMemberInfoSuccess(VGroupMember* member)
{
    emit saveMemberInfoSuccess(member);
}

void VTolVaneService::onModifyGroupNameSuccess(VGroupInfo* group)
{
    emit modifyGroupSuccess(group);
}

void VTolVaneService::onQuitGroupSuccess(VPeerInfo::VPeerType groupType, QString groupId)
{
    // The last argument is false here and the result is tested for null, while the callers that
    // pass true use the room at once. A group without a room has nothing to delete.
    if (VChatRoom* room = getChatRoom(groupId, groupType, false, false))
        deleteChatRoom(room, true);
    if (groupType == VPeerInfo::ProjectGroup) {
        auto* group =
            qobject_cast<VProjectGroup*>(doGetPeerInfo(groupId, VPeerInfo::ProjectGroup, false));
        if (!group)
            return;
        // The project is fetched before the group is taken from the cache, since the steps after
        // the removal still need it.
        VProjectInfo* project = qobject_cast<VProjectInfo*>(group->owner());
        removeProjectGroupFromCache(project, group);
        if (!project)
            return;
        // The count has to be read after the removal. Leaving one of two project groups gives 1,
        // and just that group's memos and lives are deleted; leaving the last one gives 0, and the
        // whole project goes from the list.
        if (project->projectGroupCount() > 0)
            project->deleteMemosAndLivesByProjectGroup(groupId);
        else
            removeProjectFromList(project, false);
        return;
    }
    auto* group = qobject_cast<VGroupInfo*>(doGetPeerInfo(groupId, VPeerInfo::Group, false));
    if (!group)
        return;
    // The pointer is still sent out in the next line, so removeGroupFromList must leave the object
    // alive when called this way. The delete slots for groups and friends rely on the same.
    removeGroupFromList(group, false);
    emit quitGroupSuccess(group);
}

void VTolVaneService::onDeleteGroupSuccess(VGroupInfo* info, bool prompt)
{
    if (info) {
        if (VChatRoom* room = getChatRoom(info->id(), info->peerType(), false, false))
            deleteChatRoom(room, true);
        removeGroupFromList(info, false);
    }
    // Sent for a null group too, with prompt handed on unchanged for the listeners to act on.
    emit deleteGroupSuccess(info, prompt);
}

void VTolVaneService::onDeleteFriendSuccess(VFriendInfo* info)
{
    if (info) {
        // The id is copied first because the room look-up below happens after the friend has been
        // taken from the list.
        const QString id = info->id();
        removeFriendFromList(info, false);
        // The conversation stays, now with the person instead of the friend.
        if (VChatRoom* room = getChatRoom(id, VPeerInfo::Friend, false, false))
            room->refreshPeer(id, VPeerInfo::Common);
    }
    emit deleteFriendSuccess(info);
}

void VTolVaneService::onDeleteFriendError(int code, QString error, QString data)
{
    onErrorOccurred(code, error, data);
    // The friend list is loaded again so that it shows what the server holds after the failed
    // deletion.
    if (code != kCodeSkipRepair)
        refreshFriendList();
}

void VTolVaneService::onAddBlackContactSuccess(QJsonObject json)
{
    const QString id = json.value(QStringLiteral("BlackUserId")).toString();
    // Someone who was a friend also leaves the friend list when blacklisted, and peerRemoved
    // announces it. For an empty id, a person who is no friend, or an offline user, the local list
    // is left alone and just the success is passed on.
    if (!id.isEmpty() && isFriend(id) && isOnlineNow()) {
        auto* info = qobject_cast<VFriendInfo*>(doGetPeerInfo(id, VPeerInfo::Friend, false));
        if (info && isOnlineNow()) {
            removeFriendFromList(info, false);
            emit peerRemoved(id, VPeerInfo::Friend);
        }
    }
    emit addBlackContactSuccess(VUtils::toJsonBytes(json));
}

void VTolVaneService::onRemoveBlackContactSuccess(VPeerInfo* info)
{
    // The list is changed before the signal, so direct listeners see it without the contact. A
    // null contact skips the change but is still announced.
    if (info)
        removeBlackContactFromList(info, false);
    emit removeBlackContactSuccess(info);
}

void VTolVaneService::onGetVerifyApplySuccess(VPeerInfo::VPeerType peerType, QJsonObject json)
{
    const QByteArray data = VUtils::toJsonBytes(json);
    // One flow serves several request lists, and the peer type decides which signal carries the
    // JSON bytes. A type without a case is dropped silently.
    switch (peerType) {
        case VPeerInfo::Friend:
            emit getFriendAppliesSuccess(data);
            break;
        case VPeerInfo::Company:
            emit getCompanyAppliesSuccess(data);
            break;
        case VPeerInfo::Project:
            emit getProjectAppliesSuccess(data);
            break;
        default:
            break;
    }
}

void VTolVaneService::onSearchPeersSuccess(VPeerInfo::VPeerType peerType, QJsonObject json)
{
    const QByteArray data = VUtils::toJsonBytes(json);
    switch (peerType) {
        case VPeerInfo::Friend:
            emit searchFriendsSuccess(data);
            break;
        case VPeerInfo::Company:
            emit searchCompaniesSuccess(data);
            break;
        case VPeerInfo::Project:
            emit searchProjectsSuccess(data);
            break;
        default:
            break;
    }
}

// Runs after a rejection as well as an acceptance, since both use the same flow. The request list
// is fetched again for each handled type. The first three types concern the user's own friends,
// companies or projects, so that list is reloaded too; for the two join requests it is someone
// else's membership that changes.
void VTolVaneService::onReceiveVerifyApplySuccess(int applyType)
{
    switch (applyType) {
        case ApplyUserToUser:
            getFriendApplies();
            refreshFriendList();
            break;
        case ApplyCompanyToUser:
            getCompanyApplies();
            refreshCompanyList();
            break;
        case ApplyProjectToUser:
            getProjectApplies();
            refreshProjectList(mCurrentProjectCategory, false, true, QJSValue());
            break;
        case ApplyUserToCompany:
            getCompanyApplies();
            break;
        case ApplyUserToProject:
            getProjectApplies();
            break;
        default:
            break;
    }
}

void VTolVaneService::onReceiveVerifyApplyError(int code, QString error, QString data,
                                                int applyType)
{
    onErrorOccurred(code, error, data);
    // After a failure just the user's own friend, company or project list is reloaded, not the
    // request lists. Failed join requests to a company or project end with the error report.
    if (code == kCodeSkipRepair)
        return;
    switch (applyType) {
        case ApplyUserToUser:
            refreshFriendList();
            break;
        case ApplyCompanyToUser:
            refreshCompanyList();
            break;
        case ApplyProjectToUser:
            refreshProjectList(mCurrentProjectCategory, false, true, QJSValue());
            break;
        default:
            break;
    }
}

// Every failed save is reported, and the peer is read again so that the
// server's values replace the edit that was not saved.
void VTolVaneService::onSavePeerInfoError(VPeerInfo* peer, int code, QString error, QString data)
{
    onErrorOccurred(code, error, data);
    // Code 2032 and a null peer are the exceptions to the reading again: for them the report above
    // is all that happens.
    if (code != kCodeSkipRepair && peer)
        updatePeerInfo(peer);
}
