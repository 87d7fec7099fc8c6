// Inner messages: the control messages the service pushes when something the
// user has changed. Each code refreshes or removes what it concerns and may
// write a notice into the room concerned; records about people or groups not
// known yet wait in a side queue until their list or member list arrives.
#include <QDebug>
#include <QJsonArray>

#include "VAccountFlows.h"
#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VCompanyInfo.h"
#include "VDeleteGroupFlow.h"
#include "VFriendInfo.h"
#include "VGetUserInfoFlow.h"
#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {
// Outside text put into a rich-text notice.
QString esc(const QString& s)
{
    // Angle brackets, ampersands and double quotes become entities, so a nickname holding them is
    // shown as typed instead of being read as markup.
    return s.toHtmlEscaped();
}

// A missing key or a value that is not a string gives an empty string, which the callers take as
// "not given".
QString text(const QJsonObject& json, const char* key)
{
    return json.value(QLatin1String(key)).toString();
}

// "RemoveUserIds" is a ";" list; the user is removed only when one entry is his id.
bool listsId(const QString& ids, const QString& id)
{
    // Whole entries are compared: in "12;123" the id "12" is found, while "3" is not. The empty id
    // is refused first because a list ending in ";" splits into an empty last entry, which would
    // otherwise match when no user is set.
    return !id.isEmpty() && ids.split(QLatin1Char(';')).contains(id);
}
}  // namespace

bool VTolVaneService::isMe(const QString& id) const
{
    // Without a user, or with an empty id, the answer is false, so a record lacking an id is not
    // taken for the user's own.
    return mUser && !id.isEmpty() && id == mUser->id();
}

VChatRoom* VTolVaneService::noticeRoom(const QString& peerId, int peerType)
{
    // Null means there is no room to write into. The notice methods turn it into a false result,
    // and the live handlers of G004, G005, P004 and P005 use that to decide whether the record has
    // to wait.
    if (peerId.isEmpty())
        return nullptr;
    return getChatRoom(peerId, peerType, false, true);
}

// The result is already escaped and must not go through esc() again, or an ampersand would show as
// its entity. An unknown or nameless peer is shown by its id.
QString VTolVaneService::displayNameOf(const QString& id)
{
    VPeerInfo* peer = id.isEmpty() ? nullptr : getPeerInfo(id, true);
    const QString name = peer ? peer->name() : QString();
    return (name.isEmpty() ? id : name).toHtmlEscaped();
}

void VTolVaneService::showNotice(VChatRoom* room, VPeerInfo* sender, const QString& senderId,
                                 const QString& senderName, const QString& notice,
                                 const QString& code)
{
    // With a known sender, senderId and senderName are ignored, which is why such callers pass
    // empty strings. They count only when sender is null.
    VChatMessageInfo* info = sender ? createNoticeMessage(room, sender, notice, code)
                                    : createNoticeMessage(room, senderId, senderName, notice, code);
    emit newMessage(info);
}

// Dispatches on the exact code; a code with no branch does nothing. Many branches only ask for a
// re-read, and records put in a queue get their notice later, when the matching replay method
// runs.
void VTolVaneService::processInnerMessage(const VIncomingMessage& record)
{
    // These are references into the record, so it must outlive the call; the queues hold their own
    // copies. Which id matters depends on the code: F002 names the changed friend in peer, F003 in
    // target.
    const QString& code = record.code;
    const QString& peer = record.peer;
    const QString& target = record.conversationPeer;
    const QJsonObject json = VUtils::toJsonObject(record.message);
    // An empty id gives null without a lookup, so branches can pass a missing JSON field straight
    // in and land in their "not cached" case.
    const auto cached = [this](const QString& id, int type) {
        return id.isEmpty() ? nullptr : doGetPeerInfo(id, type, false);
    };
    const auto relation = [this](int type, const QString& id) {
        refreshMyPeerInfo(VPeerInfo::VPeerType(type), id);
    };
    // Stricter than cached(): a project can be found in the cache and still not be in
    // mProjectList. The cast holds because the callers pass what they looked up as
    // VPeerInfo::Project.
    const auto listed = [this](VPeerInfo* project) {
        return project && mProjectList.contains(static_cast<VProjectInfo*>(project));
    };
    // An uncached project: its id waits for the project list, and it is re-read.
    const auto deferProject = [&](const QString& projectId) {
        // A cached project needs no waiting: its group list is re-read at once and its id is not
        // queued.
        if (VPeerInfo* project = cached(projectId, VPeerInfo::Project))
            return refreshProjectGroupList(static_cast<VProjectInfo*>(project));
        if (projectId.isEmpty())
            return;
        // The id is queued before the read is requested, so it is already waiting when the answer
        // releases the queue. processProjectDeferredIds then reads the project's groups.
        mProjectDeferredIds.append(projectId);
        relation(VPeerInfo::Project, projectId);
    };
    const auto friendChanged = [&](const QString& id) {
        // Three cases: the user's own record is fetched by the account flow, a cached friend is
        // updated in place, and an unknown id is requested as a friend.
        if (isMe(id)) {
            accountFlows()->getUserInfo->execute();
        } else if (VPeerInfo* f = cached(id, VPeerInfo::Friend)) {
            updatePeerInfo(f);
        } else {
            relation(VPeerInfo::Friend, id);
        }
    };

    if (code == QLatin1String("F001")) {
        emit friendRemoved(target);
    } else if (code == QLatin1String("F002")) {
        friendChanged(peer);
    } else if (code == QLatin1String("F003")) {
        friendChanged(target);
    } else if (code == QLatin1String("F004")) {
        // A face sent with the message is applied directly and saves a round trip; without one the
        // whole record is read again.
        const QString face = text(json, "FaceImage");
        if (isMe(peer)) {
            if (!face.isEmpty())
                mUser->setFaceImage(face);
            else
                accountFlows()->getUserInfo->execute();
        } else if (VPeerInfo* f = cached(peer, VPeerInfo::Friend)) {
            if (!face.isEmpty())
                f->setFaceImage(face);
            else
                updatePeerInfo(f);
        } else {
            relation(VPeerInfo::Friend, peer);
        }
    } else if (code == QLatin1String("F101")) {
        // Requests from a blocked contact raise no signal, so the list of pending requests is not
        // refreshed on their account. P101, P103, C101 and C103 follow the same rule.
        if (!isBlackContact(peer))
            emit refreshFriendVerifyInfo();
    } else if (code == QLatin1String("F102")) {
        // If the user is the peer, the new friend is in target and is just re-read. Otherwise the
        // record waits for the friend list, and processInnerMessage_FriendAdded writes the
        // greeting and emits friendAdded.
        if (isMe(peer)) {
            relation(VPeerInfo::Friend, target);
        } else {
            mFriendDeferredMessages.append(record);
            relation(VPeerInfo::Friend, peer);
        }
    } else if (code == QLatin1String("F201")) {
        if (isFriend(target) && !isMe(target)) {
            // The signal goes out first and the friend is looked up afterwards, so a listener that
            // drops the friend leaves a null here rather than a stale pointer.
            emit friendRemoved(target);
            auto* f = qobject_cast<VFriendInfo*>(cached(target, VPeerInfo::Friend));
            if (isOnlineNow() && f)
                deleteFriend(f, false);
        }
        // The blocked contact is re-read whether or not the id was a friend.
        relation(VPeerInfo::BlackContact, target);
    } else if (code == QLatin1String("F202")) {
        relation(VPeerInfo::BlackContact, target);
    } else if (code == QLatin1String("G001")) {
        refreshGroupList();
    } else if (code == QLatin1String("G002")) {
        emit groupDeleted(target);
    } else if (code == QLatin1String("G003")) {
        if (auto* group = qobject_cast<VGroupInfo*>(cached(target, VPeerInfo::Group))) {
            updatePeerInfo(group);
            const QString name = text(json, "ModifyName");
            if (!name.isEmpty()) {
                // The new name must be set before the rename notice, because
                // processInnerMessage_Rename takes the name it prints from the peer and not from
                // the record.
                group->setName(name);
                processInnerMessage_Rename(group, record);
            }
        } else {
            // An unknown group has no object to rename. The record waits in the rename queue, from
            // which processRenameDeferredMessages picks it by group id.
            mRenameDeferredMessages.append(record);
            refreshGroupList();
        }
    } else if (code == QLatin1String("G004")) {
        // With no user the id is empty and listsId gives false, so the record is handled as the
        // removal of somebody else.
        if (!listsId(text(json, "RemoveUserIds"), mUser ? mUser->id() : QString())) {
            // False means that no room was found, so the record waits for the group list. True
            // means it was dealt with or already parked, and queueing it here would show the
            // notice twice.
            if (!noticeGroupMembersRemoved(record)) {
                mGroupDeferredMessages.append(record);
                refreshGroupList();
            }
        } else {
            emit groupKicked(target);
        }
    } else if (code == QLatin1String("G005")) {
        // Somebody else leaving becomes a notice or a waiting record. The user's own leaving
        // deletes the group locally, and only while online with a group id given.
        if (!isMe(peer)) {
            if (!noticeGroupMemberQuit(record)) {
                mGroupDeferredMessages.append(record);
                refreshGroupList();
            }
        } else if (isOnlineNow() && !target.isEmpty()) {
            deleteGroup(qobject_cast<VGroupInfo*>(cached(target, VPeerInfo::Group)), false, false);
        }
    } else if (code == QLatin1String("G006")) {
        if (auto* group = qobject_cast<VGroupInfo*>(cached(target, VPeerInfo::Group))) {
            // With a user id one member is read; without it the whole member list is.
            const QString userId = text(json, "ModifyUserId");
            if (!userId.isEmpty())
                refreshMemberInfo(group, userId);
            else
                refreshMemberList(group);
        } else {
            refreshGroupList();
        }
    } else if (code == QLatin1String("G101")) {
        // The record is queued even for a cached group, so the invitation notice comes from the
        // replay, once the refreshed data may contain the new members. It is queued before the
        // refresh so that the release finds it.
        mGroupDeferredMessages.append(record);
        if (auto* group = qobject_cast<VGroupInfo*>(cached(target, VPeerInfo::Group)))
            refreshMemberList(group);
        else
            refreshGroupList();
    } else if (code == QLatin1String("P001")) {
        if (!isMe(peer))
            emit projectDeleted(target);
    } else if (code == QLatin1String("P002") || code == QLatin1String("P015")) {
        if (VPeerInfo* project = cached(target, VPeerInfo::Project))
            updatePeerInfo(project);
        else
            relation(VPeerInfo::Project, target);
    } else if (code == QLatin1String("P003001")) {
        if (json.isEmpty())
            return;
        // The group itself is preferred, then its project, then a request for the project by id:
        // each step is a wider read, used when the narrower object is not cached.
        if (auto* pg = qobject_cast<VProjectGroup*>(cached(target, VPeerInfo::ProjectGroup))) {
            refreshMemberInfo(pg, text(json, "ModifyUserId"));
        } else if (VPeerInfo* project = cached(text(json, "ProjectId"), VPeerInfo::Project)) {
            refreshProjectGroupList(static_cast<VProjectInfo*>(project));
        } else {
            relation(VPeerInfo::Project, text(json, "ProjectId"));
        }
    } else if (code == QLatin1String("P003")) {
        auto* project = qobject_cast<VProjectInfo*>(cached(target, VPeerInfo::Project));
        if (target.isEmpty() || peer.isEmpty() || !project)
            return;
        // The groups are held in a list of their own because the loop below takes them out of the
        // project, which would disturb a walk over the project's own list.
        const QList<VProjectGroup*> groups = project->projectGroups();
        if (isMe(peer)) {
            for (VProjectGroup* pg : groups) {
                // The room is found by the group's id, so it goes before the group leaves the
                // cache. In the same way the project's room is deleted before the project is.
                if (VChatRoom* room = getChatRoom(pg->id(), VPeerInfo::ProjectGroup, false, false))
                    deleteChatRoom(room, true);
                removeProjectGroupFromCache(project, pg);
            }
            if (VChatRoom* room = cachedChatRoom(project->id(), VPeerInfo::Project))
                deleteChatRoom(room, true);
            // The removal tells QML with projectDeleted.
            removeProjectFromList(project, false);
            return;
        }
        // The sender may be unknown. The member is still removed from each group then, but no
        // notice is written.
        VPeerInfo* sender = getPeerInfo(peer, false);
        for (VProjectGroup* pg : groups) {
            pg->removeMemberById(peer);
            VChatRoom* room = getChatRoom(pg->id(), VPeerInfo::ProjectGroup, false, true);
            if (room && sender)
                showNotice(room, sender, QString(), QString(),
                           QStringLiteral("%1退出项目群").arg(esc(sender->name())), code);
        }
        updatePeerInfo(project);
    } else if (code == QLatin1String("P004")) {
        const QString ids = text(json, "RemoveUserIds");
        if (ids.isEmpty())
            return;
        const QString projectId = text(json, "ProjectId");
        // The user's id in the list means he was removed himself and the group goes; otherwise
        // others were removed and a notice is due.
        if (!listsId(ids, mUser ? mUser->id() : QString())) {
            if (!noticeProjectGroupMembersRemoved(record)) {
                mProjectGroupDeferredMessages.append(record);
                deferProject(projectId);
            }
        } else if (auto* pg =
                       qobject_cast<VProjectGroup*>(cached(target, VPeerInfo::ProjectGroup))) {
            // Id and name are copied before the delete because the signal needs them afterwards,
            // when pg must no longer be read.
            const QString id = pg->id();
            const QString name = pg->showName();
            deleteProjectGroup(pg, false);
            emit projectGroupKicked(id, name);
        } else {
            relation(VPeerInfo::Project, projectId);
        }
    } else if (code == QLatin1String("P005")) {
        if (json.isEmpty())
            return;
        const QString projectId = text(json, "ProjectId");
        // The user's own leaving writes no notice; the project is read again, or its id waits if
        // it is not cached.
        if (isMe(peer)) {
            deferProject(projectId);
        } else if (!noticeProjectGroupMemberQuit(record) && !projectId.isEmpty()) {
            // Without a project id there is nothing to request that could release the record, so
            // it is queued only when one is given.
            mProjectGroupDeferredMessages.append(record);
            deferProject(projectId);
        }
    } else if (code == QLatin1String("P006")) {
        const QString projectId = text(json, "ProjectId");
        const QString userId = text(json, "ModifyUserId");
        if (projectId.isEmpty() || userId.isEmpty())
            return;
        auto* project = qobject_cast<VProjectInfo*>(cached(projectId, VPeerInfo::Project));
        if (!project) {
            relation(VPeerInfo::Project, projectId);
        } else if (project->groupLoaded()) {
            // With a target, that group's whole member list is read. Without one, the user is
            // looked for in each group and re-read where found; with three groups and the user in
            // two, two reads are made.
            if (!target.isEmpty()) {
                if (VProjectGroup* pg = project->getProjectGroupById(target))
                    refreshMemberList(pg);
            } else {
                for (VProjectGroup* pg : project->projectGroups())
                    if (pg->getMemberById(userId))
                        refreshMemberInfo(pg, userId);
            }
        }
    } else if (code == QLatin1String("P007")) {
        // Differs from deferProject in the cached case: the project's own record is re-read here,
        // not its group list.
        if (VPeerInfo* project = cached(target, VPeerInfo::Project)) {
            updatePeerInfo(project);
        } else if (!target.isEmpty()) {
            mProjectDeferredIds.append(target);
            relation(VPeerInfo::Project, target);
        }
    } else if (code == QLatin1String("P010")) {
        if (auto* pg = qobject_cast<VProjectGroup*>(cached(target, VPeerInfo::ProjectGroup))) {
            // Copied before the delete for the signal that follows it, as in P004.
            const QString id = pg->id();
            const QString name = pg->showName();
            deleteProjectGroup(pg, false);
            emit projectGroupDeleted(id, name);
        } else if (!text(json, "ProjectId").isEmpty()) {
            if (VPeerInfo* project = cached(text(json, "ProjectId"), VPeerInfo::Project))
                refreshProjectGroupList(static_cast<VProjectInfo*>(project));
            else
                relation(VPeerInfo::Project, text(json, "ProjectId"));
        }
    } else if (code == QLatin1String("P011")) {
        if (json.isEmpty())
            return;
        if (auto* pg = qobject_cast<VProjectGroup*>(cached(target, VPeerInfo::ProjectGroup))) {
            updatePeerInfo(pg);
            const QString name = text(json, "ModifyName");
            if (!name.isEmpty()) {
                // Set before the notice, which prints the peer's current name.
                pg->setName(name);
                processInnerMessage_Rename(pg, record);
            }
        } else if (!text(json, "ProjectId").isEmpty()) {
            // Two ids are in play: the record will be matched by the project group's id in
            // conversationPeer, while the read that brings the group in is requested by project
            // id.
            mRenameDeferredMessages.append(record);
            deferProject(text(json, "ProjectId"));
        }
    } else if (code == QLatin1String("P012")) {
        const QString projectId = text(json, "ProjectId");
        if (projectId.isEmpty())
            return;
        VPeerInfo* project = cached(projectId, VPeerInfo::Project);
        // Being cached is not enough here: a project outside mProjectList is requested by id
        // instead of having its groups refreshed.
        if (listed(project))
            refreshProjectGroupList(static_cast<VProjectInfo*>(project));
        else
            relation(VPeerInfo::Project, projectId);
    } else if (code == QLatin1String("P013")) {
        VPeerInfo* project = cached(target, VPeerInfo::Project);
        if (listed(project)) {
            updatePeerInfo(project);
            refreshProjectGroupList(static_cast<VProjectInfo*>(project));
            // The signal is sent only for a listed project; any other is just requested.
            emit projectTransfered_toCloud(target, QString());
        } else {
            relation(VPeerInfo::Project, target);
        }
    } else if (code == QLatin1String("P101") || code == QLatin1String("P103")) {
        if (!isBlackContact(peer))
            emit refreshProjectVerifyInfo();
    } else if (code == QLatin1String("P102") || code == QLatin1String("P104")) {
        const QString projectId = text(json, "ProjectId");
        // P102 can find its group only through the project, so it is dropped without a project id.
        // P104 may go on, since target can lead to a cached group.
        if (code == QLatin1String("P102") && projectId.isEmpty())
            return;
        // Queued before any refresh, so whichever read completes finds the record. Its notice is
        // written by processProjectGroupDeferredMessages once the group's members are loaded.
        mProjectGroupDeferredMessages.append(record);
        auto* pg = code == QLatin1String("P104")
                       ? qobject_cast<VProjectGroup*>(cached(target, VPeerInfo::ProjectGroup))
                       : nullptr;
        if (pg) {
            refreshMemberList(pg);
        } else if (!projectId.isEmpty()) {
            VPeerInfo* project = cached(projectId, VPeerInfo::Project);
            if (listed(project)) {
                refreshProjectGroupList(static_cast<VProjectInfo*>(project));
            } else {
                // The id is queued as well as the record: the id gets the project's groups read
                // when the project arrives, and the record then waits for the member list.
                mProjectDeferredIds.append(projectId);
                relation(VPeerInfo::Project, projectId);
            }
        }
    } else if (code == QLatin1String("C001")) {
        emit companyDeleted(target);
    } else if (code == QLatin1String("C002")) {
        if (VPeerInfo* company = cached(target, VPeerInfo::Company))
            updatePeerInfo(company);
        else
            relation(VPeerInfo::Company, target);
    } else if (code == QLatin1String("C004")) {
        // C004 and C005 mirror each other: C004 is ignored when the user is the peer, C005 acts
        // only when he is.
        if (!isMe(peer))
            emit companyDeleted(target);
    } else if (code == QLatin1String("C005")) {
        if (isMe(peer))
            emit companyDeleted(target);
    } else if (code == QLatin1String("C006")) {
        refreshCompanyList();
    } else if (code == QLatin1String("C101") || code == QLatin1String("C103")) {
        if (!isBlackContact(peer))
            emit refreshCompanyVerifyInfo();
    } else if (code == QLatin1String("C102")) {
        mCompanyDeferredMessages.append(record);
        relation(VPeerInfo::Company, target);
    } else if (code == QLatin1String("C104")) {
        if (isMe(peer))
            return;
        if (cached(target, VPeerInfo::Company))
            mCompanyDeferredMessages.append(record);
        else
            relation(VPeerInfo::Company, target);
    } else if (code == QLatin1String("R001")) {
        processInnerMessage_DesktopShareApply(record);
    } else if (code == QLatin1String("R002")) {
        processInnerMessage_DesktopShareAppyAccept(record);
    } else if (code == QLatin1String("R003")) {
        processInnerMessage_DesktopShareAppyReject(record);
    } else if (code == QLatin1String("R005")) {
        processInnerMessage_DesktopShareFinish(record);
    } else if (code == QLatin1String("R013")) {
        processInnerMessage_EnterRoom(record);
    } else if (code == QLatin1String("S001")) {
        relation(VPeerInfo::Space, target);
    }
}

// ---- notices

bool VTolVaneService::parkForMembers(VGroupInfo* group, QList<VIncomingMessage>& queue,
                                     const VIncomingMessage& record)
{
    // False means that waiting would not help: there is no group, or its members are loaded and
    // the sender is still unknown. Refusing in that case keeps a record from being parked and
    // replayed for ever.
    if (!group || group->memberLoaded())
        return false;
    // Queued before the refresh is requested, so the arriving member list finds it.
    queue.append(record);
    refreshMemberList(group);
    return true;
}

QString VTolVaneService::removeNamedMembers(VGroupInfo* group, const QJsonObject& json)
{
    // Names sent with the message win and are used as they are, apart from escaping. The returned
    // text is therefore ready for a notice and must not be escaped again.
    const QString given = esc(text(json, "RemoveNickNames"));
    QString names = given;
    if (group) {
        // With no names given they are built from the ids: for "7;9", where 7 is Ann and 9 is
        // unknown, names grows to "Ann," and then "Ann,9,", and the chop leaves "Ann,9". The name
        // is read before the member is removed.
        for (const QString& id : text(json, "RemoveUserIds").split(QLatin1Char(';'))) {
            if (given.isEmpty())
                names += displayNameOf(id) + ',';
            group->removeMemberById(id);
        }
        // Splitting yields at least one entry, even for an empty string, so there is a trailing
        // comma to cut.
        if (given.isEmpty())
            names.chop(1);
    }
    return names;
}

bool VTolVaneService::noticeGroupMembersInvited(const VIncomingMessage& record)
{
    VChatRoom* room = noticeRoom(record.conversationPeer, VPeerInfo::Group);
    if (!room)
        return false;
    VPeerInfo* sender = getPeerInfo(record.peer, false);
    // The sender is the inviter and the notice needs his name, so without him the record is parked
    // until the members are loaded.
    if (!sender)
        return parkForMembers(room->peerToGroup(), mGroupDeferredMessages, record);
    const QJsonObject json = VUtils::toJsonObject(record.message);
    // The space belongs to a name and not to the word for "you", as the format has none after its
    // first placeholder.
    const QString inviter = isMe(record.peer) ? QStringLiteral("你") : esc(sender->name()) + ' ';
    QString invitees = esc(text(json, "NickNames"));
    // When the message names nobody, a general "new members" stands in.
    if (invitees.isEmpty())
        invitees = QStringLiteral("新成员");
    // Both values go into one arg() call on purpose: a nickname containing "%2" stays as text,
    // while two chained calls would replace it.
    showNotice(room, sender, QString(), QString(),
               QStringLiteral("%1邀请 %2 加入了本群").arg(inviter, invitees), record.code);
    return true;
}

bool VTolVaneService::noticeGroupMembersRemoved(const VIncomingMessage& record)
{
    VChatRoom* room = noticeRoom(record.conversationPeer, VPeerInfo::Group);
    if (!room)
        return false;
    VPeerInfo* sender = getPeerInfo(record.peer, false);
    VGroupInfo* group = room->peerToGroup();
    if (!sender) {
        // The result is ignored and true returned, because the record may now be in the queue and
        // a false would make the G004 branch add it again.
        parkForMembers(group, mGroupDeferredMessages, record);
        return true;
    }
    // Members are taken out only of a loaded list. Otherwise null is passed, and the helper just
    // returns the names the message carries.
    const QString names = removeNamedMembers(group && group->memberLoaded() ? group : nullptr,
                                             VUtils::toJsonObject(record.message));
    const QString remover = isMe(record.peer) ? QStringLiteral("您") : esc(sender->name());
    showNotice(room, sender, QString(), QString(),
               QStringLiteral("%1已被%2移出群").arg(names, remover), record.code);
    return true;
}

// The server decides whether a group left with one member goes; the client
// only shows who left.
bool VTolVaneService::noticeGroupMemberQuit(const VIncomingMessage& record)
{
    VChatRoom* room = noticeRoom(record.conversationPeer, VPeerInfo::Group);
    if (!room)
        return false;
    VGroupInfo* group = room->peerToGroup();
    if (!group)
        return false;
    // The member goes first so that the count below is of those who remain: from three members one
    // quit leaves two and is shown at once, while from two it leaves one and starts the check.
    group->removeMemberById(record.peer);
    // Left with the user alone, the group is dissolved, but only on the member
    // list the server gives now: a stale count would delete a live group for
    // everyone.
    if (group->memberCount() == 1) {
        // The record waits for the fresh member list, and settleQuitChecks later shows the notice
        // or dissolves the group. True keeps the G005 branch from queueing it a second time.
        mQuitChecks.append(record);
        refreshMemberList(group);
        return true;
    }
    showQuitNotice(room, record);
    return true;
}

void VTolVaneService::showQuitNotice(VChatRoom* room, const VIncomingMessage& record)
{
    VPeerInfo* sender = getPeerInfo(record.peer, false);
    // The name in the message is preferred and the sender's is the fallback. It is passed raw as
    // the sender name and escaped only inside the notice text.
    QString names = text(VUtils::toJsonObject(record.message), "RemoveNickNames");
    if (names.isEmpty() && sender)
        names = sender->name();
    showNotice(room, sender, record.peer, names, QStringLiteral("%1退出群").arg(esc(names)),
               record.code);
}

// Given a group, settles that group's waiting records. Given null, which stands for a failed
// re-read, it settles the whole queue, with notices only.
void VTolVaneService::settleQuitChecks(VGroupInfo* group)
{
    bool dissolving = false;
    for (int i = 0; i < mQuitChecks.size();) {
        // The index moves on only past entries that stay, because takeAt shifts the next one into
        // place. For groups A, B, A and a call for A, both A entries are taken and B remains.
        if (group && mQuitChecks.at(i).conversationPeer != group->id()) {
            ++i;
            continue;
        }
        // Taken out as a copy before any signal or flow starts, so the entry cannot be handled
        // twice. If its room or group is gone, it is simply dropped.
        const VIncomingMessage record = mQuitChecks.takeAt(i);
        VChatRoom* room = noticeRoom(record.conversationPeer, VPeerInfo::Group);
        VGroupInfo* read = room ? room->peerToGroup() : nullptr;
        if (!read)
            continue;
        // Without a group the re-read failed: the count is not known, the notice shows.
        if (group && read->memberCount() == 1 && mFlows) {
            // Several records may wait for the same group. The flag lets the first start the
            // delete flow and makes the later ones pass without a second request or a quit notice.
            if (!dissolving)
                mFlows->getDeleteGroupFlow()->execute(read, false);
            dissolving = true;
            continue;
        }
        showQuitNotice(room, record);
    }
}

bool VTolVaneService::noticeProjectGroupJoined(const VIncomingMessage& record)
{
    VChatRoom* room = noticeRoom(record.conversationPeer, VPeerInfo::ProjectGroup);
    if (!room)
        return false;
    VPeerInfo* sender = getPeerInfo(record.peer, false);
    if (!sender)
        return parkForMembers(room->peerToProjectGroup(), mProjectGroupDeferredMessages, record);
    // The text is fixed and speaks to the user himself: he is now a member and may greet the
    // others. The sender only gives the message its author.
    showNotice(room, sender, QString(), QString(),
               QStringLiteral("你已经是项目群成员了,和大家打个招呼吧"), record.code);
    return true;
}

bool VTolVaneService::noticeProjectGroupMemberInvited(const VIncomingMessage& record)
{
    VChatRoom* room = noticeRoom(record.conversationPeer, VPeerInfo::ProjectGroup);
    if (!room)
        return false;
    VPeerInfo* sender = getPeerInfo(record.peer, false);
    if (!sender)
        return parkForMembers(room->peerToProjectGroup(), mProjectGroupDeferredMessages, record);
    // Roles differ from the group invitation: here record.peer is the person who joined, and the
    // inviter comes from the JSON. If he is missing or unknown, "administrator" is shown in his
    // place.
    const QString inviterId = text(VUtils::toJsonObject(record.message), "SenderId");
    QString inviter;
    if (isMe(inviterId)) {
        inviter = QStringLiteral("你");
    } else {
        VPeerInfo* peer = inviterId.isEmpty() ? nullptr : getPeerInfo(inviterId, true);
        inviter = peer ? esc(peer->name()) + ' ' : QStringLiteral("管理员 ");
    }
    showNotice(room, sender, QString(), QString(),
               QStringLiteral("%1邀请 %2 加入了本项目群").arg(inviter, esc(sender->name())),
               record.code);
    return true;
}

bool VTolVaneService::noticeProjectGroupMembersRemoved(const VIncomingMessage& record)
{
    VChatRoom* room = noticeRoom(record.conversationPeer, VPeerInfo::ProjectGroup);
    if (!room)
        return false;
    VPeerInfo* sender = getPeerInfo(record.peer, false);
    VProjectGroup* pg = room->peerToProjectGroup();
    // Unlike the group version, this neither waits for a sender nor asks whether the members are
    // loaded. With an unknown sender the notice goes out under record.peer, with "administrator"
    // as the name.
    const QString names = removeNamedMembers(pg, VUtils::toJsonObject(record.message));
    showNotice(room, sender, record.peer, QStringLiteral("管理员"),
               QStringLiteral("%1已被管理员移出项目群").arg(names), record.code);
    // The project is updated too, as its membership may have changed along with the group's.
    if (pg)
        updatePeerInfo(pg->getProject());
    return true;
}

bool VTolVaneService::noticeProjectGroupMemberQuit(const VIncomingMessage& record)
{
    VChatRoom* room = noticeRoom(record.conversationPeer, VPeerInfo::ProjectGroup);
    if (!room)
        return false;
    // There is no last-member check as in noticeGroupMemberQuit: a project group left with one
    // member just gets the notice.
    VProjectGroup* pg = room->peerToProjectGroup();
    if (pg)
        pg->removeMemberById(record.peer);
    VPeerInfo* sender = getPeerInfo(record.peer, false);
    QString names = text(VUtils::toJsonObject(record.message), "RemoveNickNames");
    if (names.isEmpty() && sender)
        names = sender->name();
    showNotice(room, sender, record.peer, names, QStringLiteral("%1退出项目群").arg(esc(names)),
               record.code);
    if (pg)
        updatePeerInfo(pg->getProject());
    return true;
}

// The peer must already carry its new name. Null is accepted because a replay may look up a group
// that is no longer cached, and peers other than groups and project groups are ignored.
void VTolVaneService::processInnerMessage_Rename(VPeerInfo* peer, const VIncomingMessage& record)
{
    if (!peer)
        return;
    QString format;
    if (peer->peerType() == VPeerInfo::Group)
        format = QStringLiteral("%1修改群名称为\"%2\"");
    else if (peer->peerType() == VPeerInfo::ProjectGroup)
        format = QStringLiteral("%1修改项目群名称为\"%2\"");
    else
        return;
    VChatRoom* room = noticeRoom(peer->id(), peer->peerType());
    if (!room)
        return;
    VPeerInfo* sender = getPeerInfo(record.peer, false);
    if (sender) {
        const QString renamer = isMe(record.peer) ? QStringLiteral("你") : esc(sender->name());
        showNotice(room, sender, QString(), QString(), format.arg(renamer, esc(peer->name())),
                   record.code);
        return;
    }
    // Reached when the renamer is unknown. The cast to VGroupInfo covers project groups as well,
    // so both kinds can wait for their member list; if that is already loaded, no notice is
    // written and the record is not parked again.
    auto* group = qobject_cast<VGroupInfo*>(peer);
    if (!group || group->memberLoaded())
        return;
    // The queue must fit the peer type, since only the group replay handles G003 and only the
    // project group replay handles P011.
    if (peer->peerType() == VPeerInfo::Group)
        mGroupDeferredMessages.append(record);
    else
        mProjectGroupDeferredMessages.append(record);
    refreshMemberList(group);
}

// ---- replays

void VTolVaneService::processInnerMessage_FriendAdded(const VIncomingMessage& record)
{
    const QString& id = record.peer;
    // Checked again at replay time: the person may have stopped being a friend while the record
    // waited.
    if (isMe(id) || !isFriend(id))
        return;
    auto* added = qobject_cast<VFriendInfo*>(doGetPeerInfo(id, VPeerInfo::Friend, false));
    refreshPeerInLists(id, added);
    VChatRoom* room = noticeRoom(id, VPeerInfo::Friend);
    VFriendInfo* f = room ? room->peerToFriend() : nullptr;
    if (room && f) {
        const QString nickname = f->value(QStringLiteral("nickname"), QString()).toString();
        // The nickname becomes the alias only when none is set, so an alias already chosen is
        // kept. It is saved at once.
        if (!nickname.isEmpty() && f->alias().isEmpty()) {
            f->setAlias(nickname);
            saveFriendInfo(f);
        }
        showNotice(room, room->getPeer(), QString(), QString(),
                   QStringLiteral("我们已经是好友了,现在开始对话吧"), record.code);
    }
    // The signal does not depend on the room: without one, the cached friend is announced. It
    // comes last, so listeners see the alias filled in above.
    if (f || added)
        emit friendAdded(f ? f : added);
}

void VTolVaneService::processGroupDeferredMessage(const VIncomingMessage& record)
{
    // The results are not used: a record that finds no room is finished here. It waits again only
    // if the notice method parks it itself.
    if (record.code == QLatin1String("G004"))
        noticeGroupMembersRemoved(record);
    else if (record.code == QLatin1String("G005"))
        noticeGroupMemberQuit(record);
    else if (record.code == QLatin1String("G101"))
        noticeGroupMembersInvited(record);
    else if (record.code == QLatin1String("G003"))
        processInnerMessage_Rename(doGetPeerInfo(record.conversationPeer, VPeerInfo::Group, false),
                                   record);
}

void VTolVaneService::processProjectGroupDeferredMessage(const VIncomingMessage& record)
{
    // Runs once the group's members are loaded. For P011 the group is looked up again, since the
    // record holds its id and not a pointer.
    if (record.code == QLatin1String("P004"))
        noticeProjectGroupMembersRemoved(record);
    else if (record.code == QLatin1String("P005"))
        noticeProjectGroupMemberQuit(record);
    else if (record.code == QLatin1String("P102"))
        noticeProjectGroupJoined(record);
    else if (record.code == QLatin1String("P104"))
        noticeProjectGroupMemberInvited(record);
    else if (record.code == QLatin1String("P011"))
        processInnerMessage_Rename(
            doGetPeerInfo(record.conversationPeer, VPeerInfo::ProjectGroup, false), record);
}

// ---- side queues (released through drainDeferred)

int VTolVaneService::deferredReleaseState(int peerType) const
{
    // Common and Project keep their list state in members of their own; the other types are asked
    // through listState.
    switch (peerType) {
        case VPeerInfo::Common:
            return mPeerListState;
        case VPeerInfo::Project:
            return mProjectListState;
        default:
            return listState(peerType);
    }
}

void VTolVaneService::processFriendDeferredMessages()
{
    // Each queue has its own draining flag, so working through one does not hold up another.
    drainDeferred(
        mFriendQueueDraining, mFriendDeferredMessages, VPeerInfo::Friend,
        [this](const VIncomingMessage& record) { processInnerMessage_FriendAdded(record); });
}

void VTolVaneService::processGroupDeferredMessages()
{
    drainDeferred(mGroupQueueDraining, mGroupDeferredMessages, VPeerInfo::Group,
                  [this](const VIncomingMessage& record) { processGroupDeferredMessage(record); });
}

// Company notices wait only for the list; nothing is left to do with them.
void VTolVaneService::processCompanyDeferredMessages()
{
    drainDeferred(mCompanyQueueDraining, mCompanyDeferredMessages, VPeerInfo::Company,
                  [](const VIncomingMessage&) {});
}

void VTolVaneService::processProjectDeferredIds()
{
    drainDeferred(
        mProjectIdsDraining, mProjectDeferredIds, VPeerInfo::Project, [this](const QString& id) {
            // An id that still does not lead to a cached project is passed over.
            if (auto* project =
                    qobject_cast<VProjectInfo*>(doGetPeerInfo(id, VPeerInfo::Project, false)))
                refreshProjectGroupList(project);
        });
}

void VTolVaneService::processCompanyDeferredIds()
{
    drainDeferred(
        mCompanyIdsDraining, mCompanyDeferredIds, VPeerInfo::Company, [this](const QString& id) {
            if (auto* company =
                    qobject_cast<VCompanyInfo*>(doGetPeerInfo(id, VPeerInfo::Company, false)))
                refreshCompanyOrganization(company);
        });
}

void VTolVaneService::processProjectGroupDeferredMessages()
{
    // Not done through drainDeferred, because readiness is decided per group here and not by one
    // list state. The flag stops a nested call, started by a notice or refresh, from running
    // through the queue again.
    if (mProjectGroupQueueDraining)
        return;
    mProjectGroupQueueDraining = true;
    QList<VIncomingMessage> waiting;
    // The swap empties the live queue before the loop, so records appended on the way, by the loop
    // or by a notice method, wait for the next run and do not disturb this walk.
    waiting.swap(mProjectGroupDeferredMessages);
    for (const VIncomingMessage& record : waiting) {
        auto* pg = qobject_cast<VProjectGroup*>(
            doGetPeerInfo(record.conversationPeer, VPeerInfo::ProjectGroup, false));
        // Ready means that the group is cached and its members are loaded. With records for a
        // loaded group A and an unloaded B, A's is shown and B's goes back.
        if (pg && pg->memberLoaded())
            processProjectGroupDeferredMessage(record);
        else
            mProjectGroupDeferredMessages.append(record);
    }
    // Must be reached on every path: a return between setting and clearing the flag would leave
    // the queue blocked.
    mProjectGroupQueueDraining = false;
}

void VTolVaneService::processRenameDeferredMessages(VPeerInfo* peer)
{
    if (!peer || mRenameDeferredMessages.isEmpty())
        return;
    // Matches are taken out first, in their order, and replayed after the search, so nothing a
    // notice triggers can shift the queue under the index.
    QList<VIncomingMessage> matched;
    for (int i = 0; i < mRenameDeferredMessages.size();) {
        if (mRenameDeferredMessages.at(i).conversationPeer == peer->id())
            matched.append(mRenameDeferredMessages.takeAt(i));
        else
            ++i;
    }
    for (const VIncomingMessage& record : matched)
        processInnerMessage_Rename(peer, record);
}

void VTolVaneService::releaseDeferred(int peerType)
{
    // The rename queue has no case here, because it is released per peer through
    // processRenameDeferredMessages and not per type.
    switch (peerType) {
        case VPeerInfo::Friend:
            processFriendDeferredMessages();
            break;
        case VPeerInfo::Group:
            processGroupDeferredMessages();
            break;
        case VPeerInfo::Company:
            // Companies have two queues under one type: the records, and the ids whose
            // organization is still to be read.
            processCompanyDeferredMessages();
            processCompanyDeferredIds();
            break;
        case VPeerInfo::Project:
            processProjectDeferredIds();
            break;
        case VPeerInfo::ProjectGroup:
            processProjectGroupDeferredMessages();
            break;
        default:
            break;
    }
}

int VTolVaneService::deferredQueueSize(int peerType) const
{
    // Department stands for the company ids, as Company is taken by the company records. Any type
    // not named gives the size of the rename queue; waiting quit checks are not reported.
    switch (peerType) {
        case VPeerInfo::Friend:
            return mFriendDeferredMessages.size();
        case VPeerInfo::Group:
            return mGroupDeferredMessages.size();
        case VPeerInfo::Company:
            return mCompanyDeferredMessages.size();
        case VPeerInfo::Project:
            return mProjectDeferredIds.size();
        case VPeerInfo::ProjectGroup:
            return mProjectGroupDeferredMessages.size();
        case VPeerInfo::Department:
            return mCompanyDeferredIds.size();
        default:
            return mRenameDeferredMessages.size();
    }
}

void VTolVaneService::clearDeferredQueues()
{
    // The rename queue stays: its entries are matched by id in the next sign-in.
    mFriendDeferredMessages.clear();
    mGroupDeferredMessages.clear();
    // Quit checks go too, so that one left from this session cannot start a delete flow in the
    // next.
    mQuitChecks.clear();
    mCompanyDeferredMessages.clear();
    mProjectGroupDeferredMessages.clear();
    mProjectDeferredIds.clear();
    mCompanyDeferredIds.clear();
}
