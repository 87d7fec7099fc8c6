// The peer cache of the facade: one object per (peer type, id), the typed
// look-ups, the instant-messaging id index, the adders of the user's lists
// and the peer refresh.
#include <QDebug>
#include <QJsonArray>

#include "VChatRoom.h"
#include "VCompanyInfo.h"
#include "VCompareUtils.h"
#include "VDepartment.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VLocalDBService.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VRefreshMyPeerInfoFlow.h"
#include "VRefreshPeerInfoFlow.h"
#include "VSpaceInfo.h"
#include "VSqlConditions.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {
// The official account; its index entries are never moved to another peer.
const char kOfficialAccountId[] = "11111111-1111-1111-1111-11111111";
// Upper bound for creating peers on demand: doGetPeerInfo finds higher types only if they are
// already cached.
const int kLastPeerType = VPeerInfo::Department;

// Reads the id through QVariant, so a numeric 42 and a string "42" both give "42". An empty
// idField means "Id", and a missing field gives an empty string.
QString idOf(const QJsonObject& json, const QString& idField)
{
    return json.value(idField.isEmpty() ? QStringLiteral("Id") : idField).toVariant().toString();
}

// Any index outside the list appends. With three entries, 1 inserts before the second one, while
// -1 and 3 both add at the end.
template <typename T>
void insertAt(QList<T*>& list, T* peer, int index)
{
    if (index < 0 || index >= list.size())
        list.append(peer);
    else
        list.insert(index, peer);
}

// Resolves the special index -2 to a place found with compare. Other values pass through
// unchanged, so -1 still means "append" once it reaches insertAt. The search halves the list, so
// the list has to be in compare's order already.
template <typename T, typename Compare>
int placeOf(const QList<T*>& list, T* peer, int index, Compare compare)
{
    return index == -2 ? VUtils::binarySearchIndex(list, peer, compare) : index;
}
}  // namespace

// The type is part of the key, so one id can have several objects, for instance one as Space and
// one as AttentionSpace. Type 3 with id "ab" gives "3_ab". The id is filled in last because a %1
// inside it would otherwise be taken for a place marker by the next arg().
QString VTolVaneService::peerCacheKey(const QString& id, int type)
{
    return QStringLiteral("%1_%2").arg(type).arg(id);
}

VPeerInfo* VTolVaneService::makePeer(int type)
{
    // The user is the parent when there is one, otherwise the service. The cast gives both
    // branches of the conditional a common type.
    QObject* parent = mUser ? static_cast<QObject*>(mUser) : this;
    // Several types share a class, so the class alone does not tell under which type a peer is
    // cached. An unlisted type gives null, which newPeer passes on.
    switch (type) {
        case VPeerInfo::Common:
        case VPeerInfo::Member:
        case VPeerInfo::BlackContact:
            return new VPeerInfo(parent);
        case VPeerInfo::Friend:
            return new VFriendInfo(parent);
        case VPeerInfo::Company:
            return new VCompanyInfo(parent);
        case VPeerInfo::Project:
            return new VProjectInfo(parent);
        case VPeerInfo::Group:
            return new VGroupInfo(parent);
        case VPeerInfo::Space:
        case VPeerInfo::AttentionSpace:
            return new VSpaceInfo(parent);
        case VPeerInfo::ProjectGroup:
            return new VProjectGroup(parent);
        case VPeerInfo::Department:
            return new VDepartment(parent);
        default:
            return nullptr;
    }
}

// Gives the new peer its login account and id but does not cache it. The caller has to insert it
// or delete it.
VPeerInfo* VTolVaneService::newPeer(int type, const QString& id)
{
    VPeerInfo* peer = makePeer(type);
    if (!peer)
        return nullptr;
    if (mUser)
        peer->setLoginAccount(mUser->account());
    peer->setId(id);
    return peer;
}

// On a miss with autoCreate the caller gets a placeholder at once, holding little more than its
// id, and updatePeerInfo requests the data. Without autoCreate a miss is simply null and nothing
// is requested.
VPeerInfo* VTolVaneService::doGetPeerInfo(const QString& id, int type, bool autoCreate)
{
    if (id.isEmpty() || type < 0) {
        qDebug() << "VTolVaneService::doGetPeerInfo"
                 << "参数不合法,Id:" << id << "type:" << type;
        return nullptr;
    }
    const QString key = peerCacheKey(id, type);
    if (VPeerInfo* cached = mPeerCache.value(key))
        return cached;
    if (!autoCreate || type > kLastPeerType)
        return nullptr;
    VPeerInfo* peer = newPeer(type, id);
    // Cached before the refresh starts, so a look-up made while the request is being set up finds
    // this object instead of creating a second one.
    mPeerCache.insert(key, peer);
    updatePeerInfo(peer);
    return peer;
}

VPeerInfo* VTolVaneService::peerFromJson(int type, const QJsonObject& json, const QString& idField)
{
    if (json.isEmpty())
        return nullptr;
    const QString id = idOf(json, idField);
    const QString key = peerCacheKey(id, type);
    VPeerInfo* cached = mPeerCache.value(key);
    // Built even when something is cached, because its metaObject() shows which class this type
    // should have. If the classes match, it is deleted again before anything else has seen it.
    VPeerInfo* peer = newPeer(type, id);
    if (!peer)
        return nullptr;
    // A cached object of the same class is returned as it is.
    if (cached && cached->metaObject() == peer->metaObject()) {
        delete peer;
        return cached;
    }
    peer->fillInfo(json);
    mPeerCache.insert(key, peer);
    // Follows fillInfo(), since the messaging id may come from the row.
    registerTXUserId(peer);
    return peer;
}

VPeerInfo* VTolVaneService::getPeerInfo(QString id, bool autoCreate)
{
    if (id.isEmpty()) {
        qDebug() << "VTolVaneService::getPeerInfo"
                 << "参数不合法,Id:" << id;
        return nullptr;
    }
    // The same id can be cached as Friend and as Common, and the friend set decides which object
    // is returned. The user's own id counts as a friend, see isFriend.
    return doGetPeerInfo(id, isFriend(id) ? VPeerInfo::Friend : VPeerInfo::Common, autoCreate);
}
VPeerInfo* VTolVaneService::getPeerInfo(QJsonObject json, QString idField)
{
    if (json.isEmpty())
        return nullptr;
    const QString id = idOf(json, idField);
    // A friend is taken from the cache only: the row is not applied, and the result is null if no
    // friend object is cached yet.
    if (isFriend(id))
        return getFriendInfo(id, false);
    return getUserInfo(json, idField);
}
// Each use defines two overloads: one looks up by id and may create a placeholder, the other
// builds from a row. qobject_cast turns an object of an unexpected class into null, so callers
// have to check the result.
#define V_TYPED_LOOKUPS(Class, Name, Type)                                \
    Class* VTolVaneService::Name(QString id, bool autoCreate)             \
    {                                                                     \
        return qobject_cast<Class*>(doGetPeerInfo(id, Type, autoCreate)); \
    }                                                                     \
    Class* VTolVaneService::Name(QJsonObject json, QString idField)       \
    {                                                                     \
        return qobject_cast<Class*>(peerFromJson(Type, json, idField));   \
    }

V_TYPED_LOOKUPS(VPeerInfo, getUserInfo, VPeerInfo::Common)
V_TYPED_LOOKUPS(VFriendInfo, getFriendInfo, VPeerInfo::Friend)
V_TYPED_LOOKUPS(VCompanyInfo, getCompanyInfo, VPeerInfo::Company)
V_TYPED_LOOKUPS(VProjectInfo, getProjectInfo, VPeerInfo::Project)
V_TYPED_LOOKUPS(VGroupInfo, getGroupInfo, VPeerInfo::Group)
V_TYPED_LOOKUPS(VSpaceInfo, getSpaceInfo, VPeerInfo::Space)
V_TYPED_LOOKUPS(VSpaceInfo, getAttentionSpaceInfo, VPeerInfo::AttentionSpace)
#undef V_TYPED_LOOKUPS

VDepartment* VTolVaneService::getDepartment(QString id, bool autoCreate)
{
    return qobject_cast<VDepartment*>(doGetPeerInfo(id, VPeerInfo::Department, autoCreate));
}
// Unlike the types handled by peerFromJson, a department has to hang in its company's tree.
// Without a given company, CompanyId must name a cached one, and the parent must already be in
// that company; otherwise the result is null and nothing is cached. Load parents before their
// children.
VDepartment* VTolVaneService::getDepartment(VCompanyInfo* company, QJsonObject json,
                                            QString idField)
{
    if (json.isEmpty())
        return nullptr;
    const QString id = idOf(json, idField);
    const QString key = peerCacheKey(id, VPeerInfo::Department);
    if (auto* cached = qobject_cast<VDepartment*>(mPeerCache.value(key)))
        return cached;
    if (!company)
        company = getCompanyInfo(json.value(QLatin1String("CompanyId")).toString(), false);
    if (!company)
        return nullptr;
    VDepartment* department = nullptr;
    // Goes through QVariant so that a numeric -1 and the string "-1" both mark a top-level
    // department, which the company itself takes in.
    const QString parentId = json.value(QLatin1String("ParentId")).toVariant().toString();
    if (parentId == QLatin1String("-1")) {
        department = company->loadDepartments(json);
    } else {
        VDepartment* parent = company->getDepartment(parentId);
        if (!parent)
            return nullptr;
        department = parent->addDepartment(json, -1);
        // The parent has just gained a child, so it is refreshed as well.
        refreshDepartment(parent);
    }
    if (!department)
        return nullptr;
    mPeerCache.insert(key, department);
    registerTXUserId(department);
    return department;
}
VProjectGroup* VTolVaneService::getProjectGroup(QString id, bool autoCreate)
{
    return qobject_cast<VProjectGroup*>(doGetPeerInfo(id, VPeerInfo::ProjectGroup, autoCreate));
}
// The group is created by its project, so the project must be given or already cached under
// ProjectId. A cached group is returned without applying the row.
VProjectGroup* VTolVaneService::getProjectGroup(VProjectInfo* project, QJsonObject json,
                                                QString idField)
{
    if (json.isEmpty())
        return nullptr;
    const QString id = idOf(json, idField);
    const QString key = peerCacheKey(id, VPeerInfo::ProjectGroup);
    if (auto* cached = qobject_cast<VProjectGroup*>(mPeerCache.value(key)))
        return cached;
    if (!project)
        project = getProjectInfo(json.value(QLatin1String("ProjectId")).toString(), false);
    if (!project)
        return nullptr;
    const QJsonValue itemIndex = json.value(QLatin1String("ItemIndex"));
    // toInt() would turn a missing ItemIndex into 0, which is a real first position. Testing for
    // undefined keeps the two apart: no field gives -1, an explicit 0 stays 0.
    const int index = itemIndex.isUndefined() ? -1 : itemIndex.toInt();
    VProjectGroup* group = project->addProjectGroup(json, index);
    if (!group)
        return nullptr;
    mPeerCache.insert(key, group);
    registerTXUserId(group);
    return group;
}
// Makes a Common copy of a peer that may be of another type, for example a member, and caches it
// under the same id. Nothing is fetched; the values come from peerInfo alone. An existing Common
// peer is returned without being updated.
VPeerInfo* VTolVaneService::createUserInfo(VPeerInfo* peerInfo)
{
    if (!peerInfo)
        return nullptr;
    const QString key = peerCacheKey(peerInfo->id(), VPeerInfo::Common);
    if (VPeerInfo* cached = mPeerCache.value(key))
        return cached;
    VPeerInfo* peer = newPeer(VPeerInfo::Common, peerInfo->id());
    peer->assign(peerInfo);
    // Id and login account are set again after assign(), so they are right whatever assign()
    // copies over them.
    peer->setId(peerInfo->id());
    if (mUser)
        peer->setLoginAccount(mUser->account());
    mPeerCache.insert(key, peer);
    registerTXUserId(peer);
    return peer;
}

// Maps a messaging id to (peer type, id). The first peer creates the entry; later ones update its
// type, so someone indexed as Common and then loaded as a friend is found as Friend. Peers without
// a messaging id are skipped, which is why this is called again after a refresh.
void VTolVaneService::registerTXUserId(VPeerInfo* peer)
{
    if (!peer || peer->txUserId().isEmpty())
        return;
    const QString official = QString::fromLatin1(kOfficialAccountId);
    auto it = mIdByTXUserId.find(peer->txUserId());
    if (it == mIdByTXUserId.end()) {
        mIdByTXUserId.insert(peer->txUserId(), qMakePair(int(peer->peerType()), peer->id()));
        return;
    }
    if (it->second == official)
        return;
    // The official account takes over an entry that another peer created first. From then on the
    // check above keeps it unchanged.
    if (peer->id() == official)
        it->second = official;
    it->first = peer->peerType();
}

// On failure *peer is left untouched, so test the result before using it. A null peer is allowed
// when only the existence matters.
bool VTolVaneService::getIdByTXUserId(const QString& txUserId, QPair<int, QString>* peer) const
{
    auto it = mIdByTXUserId.constFind(txUserId);
    if (it == mIdByTXUserId.constEnd()) {
        qDebug() << "VTolVaneService::getIdByTXUserId"
                 << "Error:" << txUserId;
        return false;
    }
    if (peer)
        *peer = *it;
    return true;
}

// The key comes from the peer's own type and id, so both must be set before the call. An existing
// entry under that key is replaced. Null is accepted, so the result of a failed creation can be
// passed in directly.
void VTolVaneService::addPeerToCache(VPeerInfo* peer)
{
    if (!peer)
        return;
    mPeerCache.insert(peerCacheKey(peer->id(), peer->peerType()), peer);
    registerTXUserId(peer);
}

// Drops the cache and index entries but does not delete the object. It has to run while the peer
// is alive and its id and messaging id are unchanged, because the keys are computed from them.
void VTolVaneService::removePeerFomrCache(VPeerInfo* peer)
{
    if (!peer)
        return;
    mPeerCache.remove(peerCacheKey(peer->id(), peer->peerType()));
    if (!peer->txUserId().isEmpty())
        mIdByTXUserId.remove(peer->txUserId());
}

void VTolVaneService::updatePeerInfo(VPeerInfo* peer)
{
    // Without flows a placeholder can still be created and cached; it just is not filled.
    if (!peer || !mFlows)
        return;
    // Projects are re-read through the flow for the user's own relations, all other types through
    // the general peer refresh.
    if (peer->peerType() == VPeerInfo::Project) {
        mFlows->getRefreshMyPeerInfoFlow()->execute(VPeerInfo::Project, peer->id(), 10);
        return;
    }
    mFlows->getRefreshPeerInfoFlow()->execute(peer);
}

// A look-up never makes a peer one of the user's relations: the list loads
// and the relation re-reads do. Only a friend, whose query answers the
// user's own contacts alone, joins its list here. A peer whose project or
// company is not cached yet (-1) stays cached, detached, with its room.
void VTolVaneService::onRefreshPeerInfoSuccess(VPeerInfo* peer, int result)
{
    if (!peer || result != 0)
        return;
    // A placeholder from doGetPeerInfo was cached without being indexed, so its messaging id can
    // be registered only now.
    registerTXUserId(peer);
    // addFriendToList does not look for duplicates, so this test keeps a second refresh from
    // adding the friend again. It also keeps the user out of the own friend list, because isFriend
    // is true for the own id.
    if (peer->peerType() == VPeerInfo::Friend && !isFriend(peer->id())) {
        if (auto* info = qobject_cast<VFriendInfo*>(peer))
            addFriendToList(info, -1);
    }
}

void VTolVaneService::onRefreshPeerInfoError(VPeerInfo* peer, int code, QString error, QString data)
{
    Q_UNUSED(peer)
    Q_UNUSED(code)
    Q_UNUSED(error)
    Q_UNUSED(data)
}

// Returns a number, not a name: how many groups of the project have a brief name starting with the
// given text, ignoring case. With "AB", "abc" and "X", the text "ab" gives 2. An empty text
// matches every group.
int VTolVaneService::getBriefName(VProjectInfo* projectInfo, QString briefName)
{
    if (!projectInfo)
        return 0;
    int count = 0;
    for (VProjectGroup* group : projectInfo->projectGroups()) {
        if (group && group->briefName().startsWith(briefName, Qt::CaseInsensitive))
            ++count;
    }
    return count;
}

// The user counts as their own friend, so getPeerInfo returns the Friend object for the own id
// too. The isEmpty() test stops an empty id from matching a user whose id is not set yet.
bool VTolVaneService::isFriend(QString id)
{
    return mFriendIds.contains(id) || (mUser && !id.isEmpty() && mUser->id() == id);
}
bool VTolVaneService::isBlackContact(QString id)
{
    return mBlackContactIds.contains(id);
}
// Changes only the id set behind isFriend; mFriendList stays as it is. addFriendToList updates
// both.
void VTolVaneService::addFriendId(QString id)
{
    mFriendIds.insert(id);
}
void VTolVaneService::deleteFriendId(QString id)
{
    mFriendIds.remove(id);
}
void VTolVaneService::addBlackContactId(QString id)
{
    mBlackContactIds.insert(id);
}
void VTolVaneService::deleteBlackContactId(QString id)
{
    mBlackContactIds.remove(id);
}

// The caller makes sure the peer is not listed yet. List and id set change together, and a chat
// room already cached for this friend is told to read its peer again.
void VTolVaneService::addFriendToList(VFriendInfo* peer, int index)
{
    if (!peer)
        return;
    insertAt(mFriendList, peer, index);
    mFriendIds.insert(peer->id());
    if (VChatRoom* room = cachedChatRoom(peer->id(), VPeerInfo::Friend))
        room->refreshPeer(peer->id(), VPeerInfo::Friend);
}
void VTolVaneService::addBlackContactToList(VPeerInfo* peer, int index)
{
    if (!peer)
        return;
    insertAt(mBlackContactList, peer, index);
    mBlackContactIds.insert(peer->id());
}
void VTolVaneService::addCompanyToList(VCompanyInfo* peer, int index)
{
    if (!peer)
        return;
    insertAt(mCompanyList, peer, index);
    if (mUser)
        mUser->setHasJoinCompany(!mCompanyList.isEmpty());
}
void VTolVaneService::addProjectToList(VProjectInfo* peer, int index)
{
    if (!peer)
        return;
    insertAt(mProjectList, peer, index);
    // While the lists are still loading, projects are added silently. Only one that joins
    // afterwards is announced through the signal.
    if (mAppState.loadAcquire() != AppListsLoaded)
        return;
    // Attention is the opposite of hidden: a hidden project is sent with false.
    emit projectAdded_toCloud(
        QJsonObject{{QStringLiteral("Id"), peer->id()},
                    {QStringLiteral("Attention"), !peer->isHidden()},
                    {QStringLiteral("Name"), peer->name()},
                    {QStringLiteral("CreatePersonId"), peer->managerUserId()},
                    {QStringLiteral("CreateDate"), VUtils::dateTimeToJson(peer->createDate())}});
}
void VTolVaneService::addGroupToList(VGroupInfo* peer, int index)
{
    if (peer)
        insertAt(mGroupList, peer, index);
}
void VTolVaneService::addSpaceToList(VSpaceInfo* peer, int index)
{
    if (!peer)
        return;
    insertAt(mSpaceList, peer, index);
    // The user's own space is recognised by its owner, and its id is stored on the user.
    if (mUser && peer->userId() == mUser->id())
        mUser->setSpaceId(peer->id());
}
void VTolVaneService::addAttentionSpaceToList(VSpaceInfo* peer, int index)
{
    if (peer)
        insertAt(mAttentionSpaceList, peer, index);
}

// Returns true only if the friend was already in the list; false covers both a newly added friend
// and a rejected row. friendAdded is emitted just for the new one.
bool VTolVaneService::updateFriendByJson(const QString& id, const QJsonObject& row, int index)
{
    if (id.isEmpty() || row.isEmpty())
        return false;
    // Looked up by id first because getFriendInfo(row) would return a cached friend without
    // applying the row.
    VFriendInfo* peer = getFriendInfo(id, false);
    if (peer)
        peer->fillInfo(row);
    else
        peer = getFriendInfo(row, QStringLiteral("ContactId"));
    if (!peer)
        return false;
    const int at = mFriendList.indexOf(peer);
    if (at >= 0) {
        // An existing friend moves only for a real position: in A, B, C, moving A to 2 gives B, C,
        // A. With -1 or -2 it keeps its place.
        if (index >= 0 && index < mFriendList.size() && index != at)
            mFriendList.move(at, index);
        return true;
    }
    addFriendToList(peer, placeOf(mFriendList, peer, index, [](VFriendInfo* a, VFriendInfo* b) {
                        return VUtils::comparePeersByName(a, b);
                    }));
    emit friendAdded(peer);
    return false;
}

// Works like updateFriendByJson but emits no signal. It uses the Common object, so the blocked
// person is the same object that getUserInfo returns, and filling it changes what is seen there.
bool VTolVaneService::updateBlackContactByJson(const QString& id, const QJsonObject& row, int index)
{
    if (id.isEmpty() || row.isEmpty())
        return false;
    VPeerInfo* peer = getUserInfo(id, false);
    if (peer)
        peer->fillInfo(row);
    else
        peer = getUserInfo(row, QStringLiteral("BlackUserId"));
    if (!peer)
        return false;
    const int at = mBlackContactList.indexOf(peer);
    if (at >= 0) {
        if (index >= 0 && index < mBlackContactList.size() && index != at)
            mBlackContactList.move(at, index);
        return true;
    }
    addBlackContactToList(peer,
                          placeOf(mBlackContactList, peer, index, VUtils::comparePeersByName));
    return false;
}

bool VTolVaneService::updateAttentionSpaceByJson(const QString& id, const QJsonObject& row,
                                                 int index)
{
    if (id.isEmpty() || row.isEmpty())
        return false;
    VSpaceInfo* space = getAttentionSpaceInfo(id, false);
    // Remembered before the row can create the space. The result means "was cached before", not
    // "was in the list", which differs from updateFriendByJson.
    const bool cached = space != nullptr;
    if (space)
        space->fillInfo(row);
    else
        space = getAttentionSpaceInfo(row, QStringLiteral("SpaceId"));
    // A space cached by a look-up joins the list too.
    if (space && !mAttentionSpaceList.contains(space))
        addAttentionSpaceToList(
            space, placeOf(mAttentionSpaceList, space, index, [](VSpaceInfo* a, VSpaceInfo* b) {
                return VUtils::comparePeersByName(a, b);
            }));
    return cached;
}

bool VTolVaneService::updateSpaceByJson(const QString& id, const QJsonObject& row, bool loadMembers,
                                        int index)
{
    if (id.isEmpty() || row.isEmpty())
        return false;
    VSpaceInfo* space = getSpaceInfo(id, false);
    const bool cached = space != nullptr;
    if (space)
        space->fillInfo(row);
    else
        space = getSpaceInfo(row, QString());
    // The index counts only when the space joins the list; a listed space is filled but not moved.
    // Members are loaded on joining alone, so repeated updates do not request them again.
    if (space && !mSpaceList.contains(space)) {
        addSpaceToList(space, placeOf(mSpaceList, space, index, [](VSpaceInfo* a, VSpaceInfo* b) {
                           return VUtils::comparePeersByName(a, b);
                       }));
        if (loadMembers)
            refreshMemberList(space);
    }
    return cached;
}

bool VTolVaneService::updateGroupByJson(const QString& id, const QJsonObject& row, bool loadMembers,
                                        int index)
{
    if (id.isEmpty() || row.isEmpty())
        return false;
    VGroupInfo* group = getGroupInfo(id, false);
    const bool cached = group != nullptr;
    if (group)
        group->fillInfo(row);
    else
        group = getGroupInfo(row, QString());
    // As with spaces, position and member load matter only when the group joins. The place for -2
    // follows compareGroups instead of the name order.
    if (group && !mGroupList.contains(group)) {
        addGroupToList(group, placeOf(mGroupList, group, index, VUtils::compareGroups));
        if (loadMembers)
            refreshMemberList(group);
    }
    // Runs last, once the row is applied and the group is in the list, and for groups already
    // known as well.
    processRenameDeferredMessages(group);
    return cached;
}

// This and the list getters below return the live list, not a copy. Take a copy before looping if
// the loop can add or remove peers.
const QList<VFriendInfo*>& VTolVaneService::friendList() const
{
    return mFriendList;
}
const QList<VPeerInfo*>& VTolVaneService::blackContactList() const
{
    return mBlackContactList;
}
const QList<VCompanyInfo*>& VTolVaneService::companyList() const
{
    return mCompanyList;
}
const QList<VProjectInfo*>& VTolVaneService::projectList() const
{
    return mProjectList;
}
const QList<VGroupInfo*>& VTolVaneService::groupList() const
{
    return mGroupList;
}
const QList<VSpaceInfo*>& VTolVaneService::spaceList() const
{
    return mSpaceList;
}
const QList<VSpaceInfo*>& VTolVaneService::attentionSpaceList() const
{
    return mAttentionSpaceList;
}
int VTolVaneService::peerCacheSize() const
{
    return mPeerCache.size();
}

VProjectInfo* VTolVaneService::cachedProject(const QString& id)
{
    return getProjectInfo(id, false);
}
// A cached group is returned without applying the row; updateGroupByJson is the one that fills it.
VGroupInfo* VTolVaneService::groupFromRow(const QJsonObject& row)
{
    return getGroupInfo(row, QString());
}

VProjectInfo* VTolVaneService::projectFromRow(const QJsonObject& row)
{
    return getProjectInfo(row, QString());
}

// Apply rows of types 2 to 4 name their sender, 5 and 6 their receiver.
QString VTolVaneService::getNewGroupsFromApplies(VPeerInfo::VPeerType peerType, QJsonObject json)
{
    // Collects the ids of groups named in the applies that are not cached yet, as a
    // comma-separated list of quoted literals. Other peer types and empty input give an empty
    // string.
    const bool groupLike = peerType == VPeerInfo::Company || peerType == VPeerInfo::Project ||
                           peerType == VPeerInfo::Group || peerType == VPeerInfo::ProjectGroup ||
                           peerType == VPeerInfo::Department;
    if (!groupLike || json.isEmpty())
        return QString();
    QStringList literals;
    for (const QJsonValue& value : json.value(QLatin1String("Rows")).toArray()) {
        const QJsonObject row = value.toObject();
        // A missing ApplyType reads as 0 and is skipped like any other value outside 2 to 6. A row
        // of type 3 yields its SenderPeerId, one of type 5 its ReceivePeerId.
        const int applyType = row.value(QLatin1String("ApplyType")).toVariant().toInt();
        if (applyType < 2 || applyType > 6)
            continue;
        const QString id =
            row.value(QLatin1String(applyType >= 5 ? "ReceivePeerId" : "SenderPeerId"))
                .toVariant()
                .toString();
        // The cache is checked under the requested type, so the same id cached as another type
        // still counts as new.
        if (id.isEmpty() || mPeerCache.value(peerCacheKey(id, peerType)))
            continue;
        bool ok = false;
        const QString literal = VSqlConditions::quote(id, &ok);
        // An id that quote() does not accept is left out, while the remaining ones are still
        // returned.
        if (ok)
            literals << literal;
    }
    return literals.join(QLatin1Char(','));
}

VCompanyInfo* VTolVaneService::cachedCompany(const QString& id)
{
    return getCompanyInfo(id, false);
}

// Hangs an existing department under its parent and caches it. The index -2 is resolved here
// against the parent's children; the overload taking a row passes its index on unchanged.
void VTolVaneService::addDepartment(VDepartment* parent, VDepartment* info, int index)
{
    if (!parent || !info)
        return;
    if (index == -2) {
        index = VUtils::binarySearchIndex(parent->departments(), info, VUtils::compareDepartments);
    }
    parent->addDepartment(info, index);
    addPeerToCache(info);
}
void VTolVaneService::addDepartment(VDepartment* parent, QJsonObject json, int index)
{
    if (!parent)
        return;
    addPeerToCache(parent->addDepartment(json, index));
}

void VTolVaneService::deleteDepartment(QString id, bool isActive)
{
    // Only a cached department is looked up. Creating one here would start a refresh for something
    // about to be removed.
    if (!id.isEmpty())
        deleteDepartment(getDepartment(id, false), isActive);
}

// Only a removal the server reported (isActive false): the department and its
// subtree leave the caches, each with its cached chat room.
void VTolVaneService::deleteDepartment(VDepartment* info, bool isActive)
{
    if (!info || isActive)
        return;
    // The whole subtree goes with it, so no cache key is left on a deleted object.
    QList<VDepartment*> subtree{info};
    // The list grows while it is walked: R with children A and B, and C below A, is visited as R,
    // A, B, C. An index is used because appending can invalidate iterators.
    for (int i = 0; i < subtree.size(); ++i) {
        if (VChatRoom* room = cachedChatRoom(subtree.at(i)->id(), VPeerInfo::Department))
            deleteChatRoom(room, true);
        removePeerFomrCache(subtree.at(i));
        subtree += subtree.at(i)->departments();
    }
    // Detaching comes after the loop, which still needs the ids and children of the whole subtree.
    if (VDepartment* parent = info->parentDepartment())
        parent->removeDepartment(info);
}

// Without a local database the result is an empty object, so callers need no null check; the same
// holds for loadChatImageMessages.
QJsonObject VTolVaneService::loadChatMessages(QString roomId, int from, int count)
{
    return mLocalDBService ? mLocalDBService->loadChatMessages(roomId, from, count) : QJsonObject();
}

QJsonObject VTolVaneService::loadChatImageMessages(const QString& roomId, int messageType,
                                                   const QString& condition)
{
    return mLocalDBService ? mLocalDBService->loadChatMessagesByType(roomId, messageType, condition)
                           : QJsonObject();
}
