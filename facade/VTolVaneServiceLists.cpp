// The user's lists: their loads and states, the list lock of each load, the
// emission to QML with digests and acknowledgements, the merges of server
// lists and the removals with their local cache rows; the organisation,
// member and contact loads.
#include <QDebug>
#include <QJsonArray>
#include <QSet>
#include <algorithm>

#include "VChatRoom.h"
#include "VCompanyInfo.h"
#include "VDeleteFriendFlow.h"
#include "VDeleteGroupFlow.h"
#include "VDepartment.h"
#include "VFriendInfo.h"
#include "VGetBlackContactsFlow.h"
#include "VGetCompanyContactListFlow.h"
#include "VGetCompanyListFlow.h"
#include "VGetCompanyOrganizationFlow.h"
#include "VGetDepartmentMembersFlow.h"
#include "VGetDepartmentsFlow.h"
#include "VGetFriendListFlow.h"
#include "VGetGroupListFlow.h"
#include "VGetMembersFlow.h"
#include "VGetSpaceListFlow.h"
#include "VGetUserAttentionSpacesFlow.h"
#include "VGroupInfo.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VRefreshDepartmentFlow.h"
#include "VRefreshMyPeerInfoFlow.h"
#include "VRemoveBlackContactFlow.h"
#include "VSpaceInfo.h"
#include "VSqlConditions.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {
// Local cached-list records by list.
enum CacheType
{
    // These numbers go to removeCacheRow as the record type. They are a separate numbering from
    // VPeerInfo's peer types, so the two must not be swapped.
    FriendCache = 1,
    CompanyCache = 2,
    GroupCache = 4,
    SpaceCache = 5,
    BlackContactCache = 6
};

// A missing key or a value that is not an array gives an empty array, which a merge cannot tell
// from a list the server has emptied. listSuccess therefore checks for a real array before it
// calls a merge.
QJsonArray rowsOf(const QJsonObject& json)
{
    return json.value(QLatin1String("Rows")).toArray();
}

// Going through a variant turns a numeric id into text as well, so ids compare as strings
// whichever form the server sent. A missing key gives an empty string.
QString idText(const QJsonObject& row, const char* key)
{
    return row.value(QLatin1String(key)).toVariant().toString();
}

// Joins the ids as SQL literals with commas, in no fixed order because a set has none. An id that
// quote refuses is left out, so the text can be empty although the set is not. The merges return
// this text, and listSuccess reads an empty one as nothing removed.
QString quotedIds(const QSet<QString>& ids)
{
    QStringList out;
    for (const QString& id : ids) {
        bool ok = false;
        const QString literal = VSqlConditions::quote(id, &ok);
        if (ok)
            out << literal;
    }
    return out.join(QLatin1Char(','));
}

// Gives the merges their starting set. They strike out the ids the server's reply confirms, and
// what remains is stale. Null entries are skipped.
template <typename T>
QSet<QString> idsOf(const QList<T*>& list)
{
    QSet<QString> out;
    for (T* peer : list) {
        if (peer)
            out.insert(peer->id());
    }
    return out;
}

// The rows hold nothing but the id, so a changed name or picture alone does not alter the
// document. QJsonObject keeps its keys sorted, so the same ids in the same order give the same
// bytes, which is what makes the digests in emitList comparable. A new order of the list does
// count as a change.
template <typename T>
QJsonObject idDocument(const QList<T*>& list, const char* key, int peerType)
{
    QJsonArray rows;
    for (T* peer : list) {
        if (peer)
            rows.append(QJsonObject{{QLatin1String(key), peer->id()}});
    }
    return QJsonObject{{QStringLiteral("Code"), 0},
                       {QStringLiteral("Rows"), rows},
                       {QStringLiteral("PeerType"), peerType}};
}
}  // namespace

// Needs mFlows to be set and should run once per set of flows, because a second connect of the
// same pair would run its slot twice for one answer. Both outcomes of a load that holds lock units
// are wired, since either one has to give them back.
void VTolVaneService::connectListFlows()
{
    connect(mFlows->getFriendListFlow(), &VGetFriendListFlow::getFriendListSuccess, this,
            &VTolVaneService::onGetFriendListSuccess);
    connect(mFlows->getFriendListFlow(), &VGetFriendListFlow::getFriendListError, this,
            &VTolVaneService::onGetFriendListError);
    connect(mFlows->getGroupListFlow(), &VGetGroupListFlow::getGroupListSuccess, this,
            &VTolVaneService::onGetGroupListSuccess);
    connect(mFlows->getGroupListFlow(), &VGetGroupListFlow::getGroupListError, this,
            &VTolVaneService::onGetGroupListError);
    connect(mFlows->getCompanyListFlow(), &VGetCompanyListFlow::getCompanyListSuccess, this,
            &VTolVaneService::onGetCompanyListSuccess);
    connect(mFlows->getCompanyListFlow(), &VGetCompanyListFlow::getCompanyListError, this,
            &VTolVaneService::onGetCompanyListError);
    connect(mFlows->getBlackContactsFlow(), &VGetBlackContactsFlow::getBlackContactsSuccess, this,
            &VTolVaneService::onGetBlackContactsSuccess);
    connect(mFlows->getBlackContactsFlow(), &VGetBlackContactsFlow::getBlackContactsError, this,
            &VTolVaneService::onGetBlackContactsError);
    connect(mFlows->getSpaceListFlow(), &VGetSpaceListFlow::getSpacesSuccess, this,
            &VTolVaneService::onGetSpaceListSuccess);
    connect(mFlows->getSpaceListFlow(), &VGetSpaceListFlow::getSpacesError, this,
            &VTolVaneService::onGetSpaceListError);
    connect(mFlows->getUserAttentionSpacesFlow(),
            &VGetUserAttentionSpacesFlow::getUserAttentionSpacesSuccess, this,
            &VTolVaneService::onGetAttentionSpaceListSuccess);
    connect(mFlows->getUserAttentionSpacesFlow(),
            &VGetUserAttentionSpacesFlow::getUserAttentionSpacesError, this,
            &VTolVaneService::onGetAttentionSpaceListError);
    connect(mFlows->getMembersFlow(), &VGetMembersFlow::getMembersSuccess, this,
            &VTolVaneService::onGetMembersSuccess);
    // A member failure (one for a whole dropped batch too) gives back the
    // units of every request that ended.
    connect(mFlows->getMembersFlow(), &VGetMembersFlow::getMembersError, this,
            [this](int code, QString error, QString data) {
                onGetListError(code, error, data);
                settleLoad(mFlows->getMembersFlow(), "VTolVaneService::onGetListError");
                settleQuitChecks(nullptr);
            });
    connect(mFlows->getCompanyOrganizationFlow(),
            &VGetCompanyOrganizationFlow::getCompanyOrganizationSuccess, this,
            &VTolVaneService::onGetCompanyOrganizationSuccess);
    connect(mFlows->getCompanyOrganizationFlow(),
            &VGetCompanyOrganizationFlow::getCompanyOrganizationError, this,
            &VTolVaneService::onGetCompanyOrganizationError);
    connect(mFlows->getCompanyContactListFlow(),
            &VGetCompanyContactListFlow::getCompanyContactListSuccess, this,
            &VTolVaneService::onGetCompanyContactListSuccess);
    connect(mFlows->getCompanyContactListFlow(),
            &VGetCompanyContactListFlow::getCompanyContactListError, this,
            &VTolVaneService::onGetCompanyContactListError);
    connect(mFlows->getRefreshMyPeerInfoFlow(), &VRefreshMyPeerInfoFlow::refreshMyPeerInfoSuccess,
            this, &VTolVaneService::onRefreshMyPeerInfoSuccess);
    connect(mFlows->getRefreshMyPeerInfoFlow(), &VRefreshMyPeerInfoFlow::refreshMyPeerInfoError,
            this, &VTolVaneService::onRefreshMyPeerInfoError);
}

// ---- states, lock units

int VTolVaneService::listState(int peerType) const
{
    // Three states are used here: 0 lets getList start a load, 2 means a load is running and
    // blocks another, and 3 means the list is merged and can be handed out from memory. Reading
    // through value() adds no entry for an unknown type.
    return mLists.value(peerType).state;
}

// Puts the lists back to not loaded and forgets their digests, so the next emission counts as a
// change. The acknowledgement flags are left alone; clearListAcknowledgements handles those.
void VTolVaneService::resetListStates()
{
    for (auto it = mLists.begin(); it != mLists.end(); ++it) {
        it->state = 0;
        it->digest.clear();
    }
    // With the entries gone, an answer still on its way finds no units in settleLoad and gives
    // nothing back to the lock.
    mLoadUnits.clear();
}

// A flag of 1 makes emitList send a list again even when it has not changed. Setting it to 0 ends
// that repetition until the next emission raises it again.
void VTolVaneService::clearListAcknowledgements()
{
    for (auto it = mLists.begin(); it != mLists.end(); ++it)
        it->refreshing = 0;
    mProjectListRefreshing = 0;
}

// Runs a request and takes one unit of the list lock for each entry it added to the flow's queue.
// With 2 requests queued before and 5 after, it takes 3 units. The result is false when nothing
// was queued, which tells the caller that no later answer will come from this call.
bool VTolVaneService::startLoad(VRequestFlow* flow, const char* caller,
                                const std::function<void()>& execute)
{
    LoadUnits& units = mLoadUnits[flow];
    // Units counted under an earlier list session are dropped here, so they cannot be given back
    // against the present session's lock.
    if (units.session != mListSession)
        units = LoadUnits{0, mListSession};
    const int before = flow->queueSize();
    execute();
    // An answer given inside execute (a refusal) took no unit and gives none back.
    const int queued = flow->queueSize() - before;
    if (queued <= 0)
        return false;
    for (int i = 0; i < queued; ++i)
        getListLock(caller);
    // The entry is looked up again because slots that run inside execute may change the map, and
    // the reference taken above would then no longer be valid.
    mLoadUnits[flow].outstanding += queued;
    return true;
}

// Gives back the units whose requests have left the queue, found by comparing the count with the
// queue instead of counting answers. With 3 outstanding and 1 still queued it returns 2, so a
// batch dropped at once is settled in one call. The flow must have taken the ended request off its
// queue before it signals, or its unit stays held until a later settle.
void VTolVaneService::settleLoad(VRequestFlow* flow, const char* caller)
{
    // An entry that is missing or belongs to another session has nothing to return to the present
    // lock.
    auto it = mLoadUnits.find(flow);
    if (it == mLoadUnits.end() || it->session != mListSession)
        return;
    // Zero or less means that the units are settled already, so a repeated call changes nothing.
    const int done = it->outstanding - flow->queueSize();
    if (done <= 0)
        return;
    // Lowered before the unlock, so that a settle reached from inside getListUnlock does not give
    // the same units back twice.
    it->outstanding -= done;
    getListUnlock(it->session, caller, done);
}

// ---- the six lists

namespace {
// Types outside the six get null. settleLoad copes with that, as it finds no entry for a null
// flow, but startLoad would dereference it, so refreshList must be called with one of the six.
VRequestFlow* listFlow(VTolVaneFlow* flows, int peerType)
{
    switch (peerType) {
        case VPeerInfo::Friend:
            return flows->getFriendListFlow();
        case VPeerInfo::Group:
            return flows->getGroupListFlow();
        case VPeerInfo::Company:
            return flows->getCompanyListFlow();
        case VPeerInfo::BlackContact:
            return flows->getBlackContactsFlow();
        case VPeerInfo::Space:
            return flows->getSpaceListFlow();
        case VPeerInfo::AttentionSpace:
            return flows->getUserAttentionSpacesFlow();
        default:
            return nullptr;
    }
}
}  // namespace

// The common load of the six lists. Offline it does nothing and leaves the state as it is. A list
// in state 3 is read again, so this is a real refresh, while getList is the call that is content
// with what is in memory.
void VTolVaneService::refreshList(int peerType, const char* caller, const char* duplicateText)
{
    if (!mUser || !mUser->isOnline() || !mFlows)
        return;
    ListEntry& entry = mLists[peerType];
    if (entry.state == 2) {
        qDebug() << caller << (duplicateText ? QString::fromUtf8(duplicateText) : QString());
        return;
    }
    VRequestFlow* flow = listFlow(mFlows, peerType);
    // Set before the request goes out, because a refusal can run listError inside execute and put
    // the state back to 0. Set afterwards, the 2 would overwrite that and block later loads with
    // no request behind it.
    entry.state = 2;
    // The flow is fetched again by type because execute belongs to the concrete classes and its
    // arguments differ: the two space flows take a string and the others take none.
    const bool queued = startLoad(flow, caller, [this, peerType] {
        switch (peerType) {
            case VPeerInfo::Friend:
                mFlows->getFriendListFlow()->execute();
                break;
            case VPeerInfo::Group:
                mFlows->getGroupListFlow()->execute();
                break;
            case VPeerInfo::Company:
                mFlows->getCompanyListFlow()->execute();
                break;
            case VPeerInfo::BlackContact:
                mFlows->getBlackContactsFlow()->execute();
                break;
            case VPeerInfo::Space:
                mFlows->getSpaceListFlow()->execute(QString());
                break;
            case VPeerInfo::AttentionSpace:
                mFlows->getUserAttentionSpacesFlow()->execute(QString());
                break;
        }
    });
    // Answered at once (refused): the error slot has set the state already.
    if (!queued && mLists.value(peerType).state == 2)
        mLists[peerType].state = 0;
}

void VTolVaneService::refreshFriendList()
{
    refreshList(VPeerInfo::Friend, "VTolVaneService::refreshFriendList", "重复获取好友列表");
}
void VTolVaneService::refreshGroupList()
{
    refreshList(VPeerInfo::Group, "VTolVaneService::refreshGroupList", "重复获取群聊列表");
}
void VTolVaneService::refreshCompanyList()
{
    refreshList(VPeerInfo::Company, "VTolVaneService::refreshCompanyList", "重复获取公司列表");
}
void VTolVaneService::refreshBlackContactList()
{
    refreshList(VPeerInfo::BlackContact, "VTolVaneService::refreshBlackContactList",
                "重复获取黑名单列表");
}
void VTolVaneService::refreshSpacesList()
{
    // Without a duplicate text, a second call during a load logs the caller's name and an empty
    // string.
    refreshList(VPeerInfo::Space, "VTolVaneService::refreshSpacesList", nullptr);
}
void VTolVaneService::refreshAttentionSpacesList()
{
    refreshList(VPeerInfo::AttentionSpace, "VTolVaneService::refreshAttentionSpacesList", nullptr);
}

// Answers from memory when it can. State 0 starts a load whose answer will be emitted later, state
// 3 emits at once even if nothing has changed, because the caller is waiting for a reply. In state
// 2 nothing is done, as the running load emits when it ends.
void VTolVaneService::getList(int peerType)
{
    switch (mLists.value(peerType).state) {
        case 0:
            // refreshPeerList has no case for black contacts and would ignore the type, so they go
            // to their own method.
            if (peerType == VPeerInfo::BlackContact)
                refreshBlackContactList();
            else
                refreshPeerList(VPeerInfo::VPeerType(peerType));
            break;
        case 3:
            emitList(peerType, false);
            break;
        default:
            break;
    }
}

void VTolVaneService::getFriendList()
{
    getList(VPeerInfo::Friend);
}
void VTolVaneService::getGroupList()
{
    getList(VPeerInfo::Group);
}
void VTolVaneService::getCompanyList()
{
    getList(VPeerInfo::Company);
}
void VTolVaneService::getBlackContactList()
{
    getList(VPeerInfo::BlackContact);
}
void VTolVaneService::getSpaceList()
{
    getList(VPeerInfo::Space);
}
void VTolVaneService::getAttentionSpaceList()
{
    getList(VPeerInfo::AttentionSpace);
}

// Maps a type to its public refresh method. Types without a case, black contacts and projects
// among them, are ignored without a message.
void VTolVaneService::refreshPeerList(VPeerInfo::VPeerType peerType)
{
    switch (peerType) {
        case VPeerInfo::Friend:
            refreshFriendList();
            break;
        case VPeerInfo::Company:
            refreshCompanyList();
            break;
        case VPeerInfo::Group:
            refreshGroupList();
            break;
        case VPeerInfo::Space:
            refreshSpacesList();
            break;
        case VPeerInfo::AttentionSpace:
            refreshAttentionSpacesList();
            break;
        default:
            break;
    }
}

namespace {
// Projects count as a list type here although they are not among the six loaded above. Callers
// that work on mLists have to leave them out themselves, as setListAcknowledgement does.
bool isListType(int peerType)
{
    switch (peerType) {
        case VPeerInfo::Friend:
        case VPeerInfo::Company:
        case VPeerInfo::Project:
        case VPeerInfo::Group:
        case VPeerInfo::Space:
        case VPeerInfo::BlackContact:
        case VPeerInfo::AttentionSpace:
            return true;
        default:
            return false;
    }
}
}  // namespace

void VTolVaneService::refreshUnReadAndReminderCount(QString projectId)
{
    // The three requests are independent of one another, and just the second is given the
    // project's id.
    getReadingReminderCountGroupByProject(1, 0);
    getDataStateList(projectId);
    getMyProjectUnReadDataState();
}

// The acknowledgement flag of the lists kept here (1, 2, 4, 6, 7, 9).
void VTolVaneService::setListAcknowledgement(int peerType, int value)
{
    // The check comes before the index, because operator[] would add an entry to mLists for an
    // unknown type. Projects keep their flag in mProjectListRefreshing.
    if (isListType(peerType) && peerType != VPeerInfo::Project)
        mLists[peerType].refreshing = value;
}

// ---- documents and emission

QJsonObject VTolVaneService::getFriendListJson() const
{
    // The key is the one mergeFriendList reads from the server's rows, so a friend row is named
    // alike in both directions.
    return idDocument(mFriendList, "ContactId", VPeerInfo::Friend);
}
QJsonObject VTolVaneService::getBlackContactListJson() const
{
    return idDocument(mBlackContactList, "BlackUserId", VPeerInfo::BlackContact);
}
QJsonObject VTolVaneService::getGroupListJson() const
{
    return idDocument(mGroupList, "Id", VPeerInfo::Group);
}
QJsonObject VTolVaneService::getSpaceListJson() const
{
    return idDocument(mSpaceList, "Id", VPeerInfo::Space);
}
QJsonObject VTolVaneService::getAttentionSpaceListJson() const
{
    // The emitted rows use "Id", although the server's rows for this list may name the same value
    // "SpaceId"; mergeAttentionSpaceList accepts both.
    return idDocument(mAttentionSpaceList, "Id", VPeerInfo::AttentionSpace);
}
QJsonObject VTolVaneService::getCompanyIdList()
{
    return idDocument(mCompanyList, "Id", VPeerInfo::Company);
}

// The one source for both the emitted bytes and the digest. emitList and updateListDigest must
// keep using it together, or an unchanged list would look changed. A type outside the six gives an
// empty object.
QJsonObject VTolVaneService::listDocument(int peerType) const
{
    switch (peerType) {
        case VPeerInfo::Friend:
            return getFriendListJson();
        case VPeerInfo::Group:
            return getGroupListJson();
        case VPeerInfo::Company:
            // Built in place because getCompanyIdList is not const and cannot be called from this
            // const method.
            return idDocument(mCompanyList, "Id", VPeerInfo::Company);
        case VPeerInfo::BlackContact:
            return getBlackContactListJson();
        case VPeerInfo::Space:
            return getSpaceListJson();
        case VPeerInfo::AttentionSpace:
            return getAttentionSpaceListJson();
        default:
            return QJsonObject();
    }
}

// The type written to the row is the caller's, not the peer's own, so a peer can be shown under
// the relation it was asked for. Null gives an empty object.
QJsonObject VTolVaneService::getPeerRowJson(VPeerInfo* peer, int peerType)
{
    if (!peer)
        return QJsonObject();
    // Both tests must hold before the show name is used: the type has to say project group and the
    // cast has to succeed. Otherwise the row falls back to the plain name.
    const bool projectGroup = peer->peerType() == VPeerInfo::ProjectGroup;
    auto* group = qobject_cast<VProjectGroup*>(peer);
    return QJsonObject{
        {QStringLiteral("PeerId"), peer->id()},
        {QStringLiteral("NickName"), projectGroup && group ? group->showName() : peer->name()},
        {QStringLiteral("Account"), peer->account()},
        {QStringLiteral("FaceImage"), peer->faceImageCache()},
        {QStringLiteral("DefaultFaceImage"), peer->defaultFaceImage()},
        {QStringLiteral("PeerType"), peerType}};
}

// Sends a list to QML with the digest of what was sent. With onlyIfChanged, an equal digest keeps
// it silent, unless the flag is still 1 because the last emission was not acknowledged. So an
// unchanged list is sent again while the flag is 1 and held back once it is 0; a new digest is
// sent in either case.
void VTolVaneService::emitList(int peerType, bool onlyIfChanged)
{
    const QByteArray bytes = VUtils::toJsonBytes(listDocument(peerType));
    const QString digest = VUtils::getMd5(bytes);
    ListEntry& entry = mLists[peerType];
    if (onlyIfChanged && digest == entry.digest && entry.refreshing != 1)
        return;
    // Flag and digest are stored before the signal. A directly connected slot may acknowledge the
    // list while the signal runs, and storing 1 afterwards would wipe that out.
    entry.refreshing = 1;
    entry.digest = digest;
    switch (peerType) {
        case VPeerInfo::Friend:
            emit getFriendListSuccess(bytes);
            break;
        case VPeerInfo::Group:
            emit getGroupListSuccess(bytes);
            break;
        case VPeerInfo::Company:
            emit getCompanyListSuccess(bytes);
            break;
        case VPeerInfo::BlackContact:
            emit getBlackContactsSuccess(bytes);
            break;
        case VPeerInfo::Space:
            emit getSpacesSuccess(bytes);
            break;
        case VPeerInfo::AttentionSpace:
            emit getAttentionSpacesSuccess(bytes);
            break;
        default:
            break;
    }
}

void VTolVaneService::emitFriendList(bool onlyIfChanged)
{
    emitList(VPeerInfo::Friend, onlyIfChanged);
}
void VTolVaneService::emitGroupList(bool onlyIfChanged)
{
    emitList(VPeerInfo::Group, onlyIfChanged);
}
void VTolVaneService::emitCompanyList(bool onlyIfChanged)
{
    emitList(VPeerInfo::Company, onlyIfChanged);
}
void VTolVaneService::emitBlackContactList(bool onlyIfChanged)
{
    emitList(VPeerInfo::BlackContact, onlyIfChanged);
}
void VTolVaneService::emitSpaceList(bool onlyIfChanged)
{
    emitList(VPeerInfo::Space, onlyIfChanged);
}
void VTolVaneService::emitAttentionSpaceList(bool onlyIfChanged)
{
    emitList(VPeerInfo::AttentionSpace, onlyIfChanged);
}

// Used after a single removal that the views learn about through peerRemoved. It makes the
// shortened list the known one, so a later emission with onlyIfChanged does not repeat it, unless
// an acknowledgement is still open.
void VTolVaneService::updateListDigest(int peerType)
{
    mLists[peerType].digest = VUtils::getMd5(VUtils::toJsonBytes(listDocument(peerType)));
}

// ---- result slots

bool VTolVaneService::listSuccess(int peerType, const QJsonObject& json, const char* caller)
{
    VRequestFlow* flow = listFlow(mFlows, peerType);
    // After a cancelled sign-in the reply is dropped, but its unit still goes back, as the lock
    // would otherwise wait for a request that has ended.
    if (mAppState.loadAcquire() == AppLoginCancelled) {
        settleLoad(flow, caller);
        return false;
    }
    // Without this test a reply lacking its rows would be merged as an empty list, and each known
    // entry would be removed as stale.
    if (!json.value(QLatin1String("Rows")).isArray()) {
        // Not a list: the load failed, so the list can be asked for again.
        mLists[peerType].state = 0;
        settleLoad(flow, caller);
        onErrorOccurred(2002, QStringLiteral("JSON格式错误"), QStringLiteral("操作失败"));
        return false;
    }
    QString removed;
    switch (peerType) {
        case VPeerInfo::Friend:
            removed = mergeFriendList(json);
            break;
        case VPeerInfo::Group:
            // The true is passed on to updateGroupByJson for each row as its loadMembers argument.
            removed = mergeGroupList(json, true);
            break;
        case VPeerInfo::Company:
            removed = mergeCompanyList(json);
            break;
        case VPeerInfo::BlackContact:
            removed = mergeBlackContactList(json);
            break;
        case VPeerInfo::Space:
            removed = mergeSpaceList(json);
            break;
        case VPeerInfo::AttentionSpace:
            removed = mergeAttentionSpaceList(json);
            break;
    }
    // Settled after the merge, so that a load started during it takes its units before this one is
    // returned. The other way round, the lock could fall to zero between the two and end the wait
    // too early.
    settleLoad(flow, caller);
    // Stale ids force the emission. With none, the list goes out if its document changed, for
    // example through an added id, or if the last emission is still unacknowledged.
    emitList(peerType, removed.isEmpty());
    return true;
}

void VTolVaneService::listError(int peerType, int code, const QString& error, const QString& data,
                                const char* caller)
{
    // The state goes back to 0 before the error is reported, so that whoever reacts to the report
    // can start the load again. A type of 0 stands for no list and leaves the states alone.
    if (peerType)
        mLists[peerType].state = 0;
    onErrorOccurred(code, error, data);
    Q_UNUSED(caller)
    settleLoad(listFlow(mFlows, peerType), "VTolVaneService::onGetListError");
}

void VTolVaneService::onGetFriendListSuccess(QJsonObject json)
{
    // Waiting notices are released after the merge, when the friends they refer to can be found. A
    // cancelled or malformed answer releases none.
    if (listSuccess(VPeerInfo::Friend, json, "VTolVaneService::onGetFriendListSuccess"))
        releaseDeferred(VPeerInfo::Friend);
}
void VTolVaneService::onGetFriendListError(int code, QString error, QString data)
{
    listError(VPeerInfo::Friend, code, error, data, "VTolVaneService::onGetFriendListError");
}
void VTolVaneService::onGetGroupListSuccess(QJsonObject json)
{
    if (listSuccess(VPeerInfo::Group, json, "VTolVaneService::onGetGroupListSuccess"))
        releaseDeferred(VPeerInfo::Group);
}
void VTolVaneService::onGetGroupListError(int code, QString error, QString data)
{
    listError(VPeerInfo::Group, code, error, data, "VTolVaneService::onGetGroupListError");
}
void VTolVaneService::onGetCompanyListSuccess(QJsonObject json)
{
    if (listSuccess(VPeerInfo::Company, json, "VTolVaneService::onGetCompanyListSuccess"))
        releaseDeferred(VPeerInfo::Company);
}
void VTolVaneService::onGetCompanyListError(int code, QString error, QString data)
{
    listError(VPeerInfo::Company, code, error, data, "VTolVaneService::onGetCompanyListError");
}
void VTolVaneService::onGetBlackContactsSuccess(QJsonObject json)
{
    // The result is not used: black contacts and both kinds of spaces have no waiting notices
    // released after their merge.
    listSuccess(VPeerInfo::BlackContact, json, "VTolVaneService::onGetBlackContactsSuccess");
}
void VTolVaneService::onGetBlackContactsError(int code, QString error, QString data)
{
    listError(VPeerInfo::BlackContact, code, error, data,
              "VTolVaneService::onGetBlackContactsError");
}
void VTolVaneService::onGetSpaceListSuccess(QJsonObject json)
{
    listSuccess(VPeerInfo::Space, json, "VTolVaneService::onGetSpaceListSuccess");
}
void VTolVaneService::onGetSpaceListError(int code, QString error, QString data)
{
    listError(VPeerInfo::Space, code, error, data, "VTolVaneService::onGetSpaceListError");
}
void VTolVaneService::onGetAttentionSpaceListSuccess(QJsonObject json)
{
    listSuccess(VPeerInfo::AttentionSpace, json, "VTolVaneService::onGetAttentionSpaceListSuccess");
}
void VTolVaneService::onGetAttentionSpaceListError(int code, QString error, QString data)
{
    listError(VPeerInfo::AttentionSpace, code, error, data,
              "VTolVaneService::onGetAttentionSpaceListError");
}

void VTolVaneService::onGetMembersSuccess(VGroupInfo* group)
{
    // The unit is returned before the checks below, so a cancelled sign-in or a null group cannot
    // keep the lock held.
    settleLoad(mFlows->getMembersFlow(), "VTolVaneService::onGetMembersSuccess");
    if (mAppState.loadAcquire() == AppLoginCancelled || !group)
        return;
    // Just plain groups reach the quit checks from here; companies, projects, spaces and project
    // groups pass by.
    if (group->peerType() == VPeerInfo::Group)
        settleQuitChecks(group);
    // The general signal goes out first and the one for the group's kind follows, so a receiver
    // connected to both hears of the same load twice.
    emit getMembersSuccess(group);
    // The choice follows peerType(), while the pointer comes from qobject_cast. If an object's
    // class did not fit its type, the typed signal would carry null.
    switch (group->peerType()) {
    case VPeerInfo::Company:
        emit getCompanyMembersSuccess(qobject_cast<VCompanyInfo*>(group));
        break;
    case VPeerInfo::Project:
        emit getProjectMembersSuccess(qobject_cast<VProjectInfo*>(group));
        break;
    case VPeerInfo::Group:
        emit getGroupMembersSuccess(group);
        break;
    case VPeerInfo::Space:
        emit getSpaceMembersSuccess(qobject_cast<VSpaceInfo*>(group));
        break;
    case VPeerInfo::ProjectGroup:
        emit getProjectGroupMembersSuccess(qobject_cast<VProjectGroup*>(group));
        break;
    default:
        break;
    }
    // Notices that waited for these members.
    releaseDeferred(VPeerInfo::Group);
    // Both kinds are released whichever type of group has just been loaded.
    releaseDeferred(VPeerInfo::ProjectGroup);
}

// ---- member, organisation, department and contact loads

void VTolVaneService::refreshMemberList(VGroupInfo* group)
{
    if (!mFlows)
        return;
    VGetMembersFlow* flow = mFlows->getMembersFlow();
    // A call made after the sign-in was cancelled clears the queue instead of adding to it.
    // Settling right after the abort finds the emptied queue and returns the units of all the
    // dropped requests at once.
    if (mAppState.loadAcquire() == AppLoginCancelled) {
        flow->abortAll();
        settleLoad(flow, "VTolVaneService::refreshMemberList");
        return;
    }
    // Null is tested after the cancelled case, so that the clean-up above also happens for a call
    // without a group.
    if (!group)
        return;
    startLoad(flow, "VTolVaneService::refreshMemberList", [flow, group] { flow->execute(group); });
}

void VTolVaneService::refreshCompanyOrganization(VCompanyInfo* company)
{
    if (!mFlows)
        return;
    VGetCompanyOrganizationFlow* flow = mFlows->getCompanyOrganizationFlow();
    // The same clean-up as in refreshMemberList: the queue is emptied first and the units are
    // counted afterwards. In the reverse order the requests would still be queued and their units
    // would stay held.
    if (mAppState.loadAcquire() == AppLoginCancelled) {
        flow->abortAll();
        settleLoad(flow, "VTolVaneService::refreshCompanyOrganization");
        return;
    }
    // A load state of 2 starts nothing, which keeps a second request for the same company off the
    // queue.
    if (!company || company->organizationLoadState() == 2)
        return;
    startLoad(flow, "VTolVaneService::refreshCompanyOrganization",
              [flow, company] { flow->execute(company); });
}

void VTolVaneService::onGetCompanyOrganizationSuccess(VCompanyInfo* company)
{
    settleLoad(mFlows->getCompanyOrganizationFlow(),
               "VTolVaneService::onGetCompanyOrganizationSuccess");
    if (mAppState.loadAcquire() == AppLoginCancelled)
        return;
    emit getCompanyOrganizationSuccess(company);
    releaseDeferred(VPeerInfo::Company);
}

void VTolVaneService::onGetCompanyOrganizationError(int code, QString error, QString data)
{
    onErrorOccurred(code, error, data);
    settleLoad(mFlows->getCompanyOrganizationFlow(), "VTolVaneService::onGetListError");
    // Released after a failure too. Notices waiting for this load would otherwise stay behind, as
    // no success will follow for it.
    releaseDeferred(VPeerInfo::Company);
}

// The result says whether the user is online, not whether a load was started: a null company gives
// true and queues nothing.
bool VTolVaneService::getCompanyContactList(VCompanyInfo* company)
{
    if (!mUser || !mUser->isOnline())
        return false;
    refreshCompanyContactList(company);
    return true;
}

// Each contact load holds a unit of the list lock, so a sign-in that asks
// for contacts ends after them, and both answers give it back.
void VTolVaneService::refreshCompanyContactList(VCompanyInfo* company)
{
    if (!company || !mFlows)
        return;
    VGetCompanyContactListFlow* flow = mFlows->getCompanyContactListFlow();
    startLoad(flow, "VTolVaneService::refreshCompanyContactList",
              [flow, company] { flow->execute(company); });
}

void VTolVaneService::onGetCompanyContactListSuccess(VCompanyInfo* company)
{
    settleLoad(mFlows->getCompanyContactListFlow(),
               "VTolVaneService::onGetCompanyContactListSuccess");
    if (mAppState.loadAcquire() == AppLoginCancelled || !company)
        return;
    // The id travels beside the pointer so that the receiver can match the answer by id, as it
    // does with the error signal, which has nothing else to go by.
    emit getCompanyContactListSuccess(company, company->id());
}

void VTolVaneService::onGetCompanyContactListError(int code, QString error, QString data,
                                                   QString companyId)
{
    // The signal with the company's id comes before the general error report, which does not name
    // the company.
    emit getCompanyContactListError(companyId);
    onErrorOccurred(code, error, data);
    settleLoad(mFlows->getCompanyContactListFlow(), "VTolVaneService::onGetListError");
    releaseDeferred(VPeerInfo::Company);
}

// The three department loads go straight to their flows without startLoad. They take no units
// here, so this file's part of the list lock does not wait for them.
void VTolVaneService::refreshDepartment(VDepartment* department)
{
    if (department && mFlows)
        mFlows->getRefreshDepartmentFlow()->execute(department);
}
void VTolVaneService::refreshDepartmentDepartments(VDepartment* department)
{
    if (department && mFlows)
        mFlows->getDepartmentsFlow()->execute(department);
}
void VTolVaneService::refreshDepartmentMembers(VDepartment* department)
{
    if (department && mFlows)
        mFlows->getDepartmentMembersFlow()->execute(department);
}

// ---- merges

namespace {
// Treats a missing user as offline. The merges ask again for each stale id, because a slot run by
// one removal may end the session, and the remaining entries should then stay as they are.
bool online(VTolVaneUser* user)
{
    return user && user->isOnline();
}
}  // namespace

// Brings mFriendList in line with the reply: known rows are updated, new ones added, and friends
// the server no longer names are removed. The returned ids are those found stale, collected before
// the removal loop and so present even if the user went offline and nothing was removed.
QString VTolVaneService::mergeFriendList(const QJsonObject& reply)
{
    QSet<QString> stale = idsOf(mFriendList);
    const QJsonArray rows = rowsOf(reply);
    const QString ownId = mUser ? mUser->id() : QString();
    int skipped = 0;
    for (int j = 0; j < rows.size(); ++j) {
        const QJsonObject row = rows.at(j).toObject();
        const QString id = idText(row, "ContactId");
        // The user's own row is not taken as a friend. Its id is not struck from the stale set
        // either, so an own entry already in the list is removed below.
        if (!ownId.isEmpty() && id == ownId) {
            ++skipped;
            continue;
        }
        // The index closes the gap left by a skipped row. If the own row is at 1, the row at 2 is
        // placed at 2 - 1 = 1. A row that could not be applied returns false and leaves its id
        // stale.
        if (updateFriendByJson(id, row, j - skipped))
            stale.remove(id);
    }
    const QString removed = quotedIds(stale);
    // The loop walks the collected ids and not mFriendList, because removeFriendFromList changes
    // that list on the way.
    for (const QString& id : qAsConst(stale)) {
        if (!online(mUser) || id.isEmpty())
            continue;
        if (VFriendInfo* peer = getFriendInfo(id, false)) {
            // The true marks one removal out of many: digest and cache row are left alone here.
            // emitList works out the digest once for the finished list.
            removeFriendFromList(peer, true);
            emit peerRemoved(id, VPeerInfo::Friend);
        }
    }
    // An empty friend list counts as loaded too, so getList will emit it instead of asking the
    // server again. Spaces are treated differently.
    mLists[VPeerInfo::Friend].state = 3;
    return removed;
}

QString VTolVaneService::mergeBlackContactList(const QJsonObject& reply)
{
    QSet<QString> stale = idsOf(mBlackContactList);
    for (const QJsonValue& value : rowsOf(reply)) {
        const QJsonObject row = value.toObject();
        const QString id = idText(row, "BlackUserId");
        if (updateBlackContactByJson(id, row, -1))
            stale.remove(id);
    }
    const QString removed = quotedIds(stale);
    for (const QString& id : qAsConst(stale)) {
        // The id set is checked again because an earlier removal's signal may have led to this
        // contact being taken out already.
        if (!online(mUser) || id.isEmpty() || !mBlackContactIds.contains(id))
            continue;
        // The peer stays cached as a plain user.
        removeBlackContactFromList(getUserInfo(id, false), true);
        // Needed besides the call above, since removeBlackContactFromList returns at once for a
        // null peer and would leave the id in the set.
        mBlackContactIds.remove(id);
        emit peerRemoved(id, VPeerInfo::BlackContact);
    }
    mLists[VPeerInfo::BlackContact].state = 3;
    return removed;
}

QString VTolVaneService::mergeCompanyList(const QJsonObject& reply)
{
    // Cleared before the rows are read, because updateCompanyByJson sets the source just when it
    // is empty. Without this, a company that has lost the application would remain the source.
    if (mUser)
        mUser->setAppSourceId(QString());
    QSet<QString> stale = idsOf(mCompanyList);
    for (const QJsonValue& value : rowsOf(reply)) {
        const QJsonObject row = value.toObject();
        const QString id = idText(row, "Id");
        if (updateCompanyByJson(id, row, -1))
            stale.remove(id);
    }
    const QString removed = quotedIds(stale);
    for (const QString& id : qAsConst(stale)) {
        // The first false marks a passive removal: no request is sent, but the chat room goes and
        // peerRemoved is emitted inside deleteCompany, so neither is repeated here.
        if (online(mUser) && !id.isEmpty())
            deleteCompany(id, false, true);
    }
    mLists[VPeerInfo::Company].state = 3;
    return removed;
}

// Works like the company merge, with the stale groups going through deleteGroup, which drops the
// room and emits peerRemoved. loadMembers is handed to each row's update unchanged.
QString VTolVaneService::mergeGroupList(const QJsonObject& reply, bool loadMembers)
{
    QSet<QString> stale = idsOf(mGroupList);
    for (const QJsonValue& value : rowsOf(reply)) {
        const QJsonObject row = value.toObject();
        const QString id = idText(row, "Id");
        if (updateGroupByJson(id, row, loadMembers, -1))
            stale.remove(id);
    }
    const QString removed = quotedIds(stale);
    for (const QString& id : qAsConst(stale)) {
        if (online(mUser) && !id.isEmpty())
            deleteGroup(id, false, true);
    }
    mLists[VPeerInfo::Group].state = 3;
    return removed;
}

QString VTolVaneService::mergeSpaceList(const QJsonObject& reply)
{
    QSet<QString> stale = idsOf(mSpaceList);
    for (const QJsonValue& value : rowsOf(reply)) {
        const QJsonObject row = value.toObject();
        const QString id = idText(row, "Id");
        if (updateSpaceByJson(id, row, false, -1))
            stale.remove(id);
    }
    const QString removed = quotedIds(stale);
    for (const QString& id : qAsConst(stale)) {
        if (!online(mUser) || id.isEmpty())
            continue;
        if (VSpaceInfo* space = getSpaceInfo(id, false)) {
            removeSpaceFromList(space, true);
            emit peerRemoved(id, VPeerInfo::Space);
        }
    }
    // An empty result goes back to 0, so the next getSpaceList asks the server again instead of
    // emitting an empty list.
    mLists[VPeerInfo::Space].state = mSpaceList.isEmpty() ? 0 : 3;
    return removed;
}

QString VTolVaneService::mergeAttentionSpaceList(const QJsonObject& reply)
{
    QSet<QString> stale = idsOf(mAttentionSpaceList);
    for (const QJsonValue& value : rowsOf(reply)) {
        QJsonObject row = value.toObject();
        QString id = idText(row, "SpaceId");
        // Some rows carry the space's id as "Id". It is copied to "SpaceId" so that the update
        // below gets the row in one form, whichever key the server used.
        if (id.isEmpty()) {
            id = idText(row, "Id");
            row.insert(QStringLiteral("SpaceId"), id);
        }
        if (updateAttentionSpaceByJson(id, row, -1))
            stale.remove(id);
    }
    const QString removed = quotedIds(stale);
    for (const QString& id : qAsConst(stale)) {
        if (!online(mUser) || id.isEmpty())
            continue;
        if (VSpaceInfo* space = getAttentionSpaceInfo(id, false)) {
            removeAttentionSpaceFromList(space, true);
            emit peerRemoved(id, VPeerInfo::AttentionSpace);
        }
    }
    // Left before the sort, and with state 0 for the same reason as in mergeSpaceList.
    if (mAttentionSpaceList.isEmpty()) {
        mLists[VPeerInfo::AttentionSpace].state = 0;
        return removed;
    }
    // Sorted by name before listSuccess emits, so the document's order, and with it the digest,
    // depends on the names and not on the order of the reply. Equal names keep the order they had.
    std::stable_sort(mAttentionSpaceList.begin(), mAttentionSpaceList.end(),
                     [](VSpaceInfo* a, VSpaceInfo* b) {
                         return VUtils::compareByPinyin(a->name(), b->name()) < 0;
                     });
    mLists[VPeerInfo::AttentionSpace].state = 3;
    return removed;
}

// True means that a known company was updated. A newly built one gives false, just as a failure
// does; mergeCompanyList needs the true to keep a known id out of its stale set, so false must not
// be read as an error.
bool VTolVaneService::updateCompanyByJson(QString id, QJsonObject row, int index)
{
    if (id.isEmpty() || row.isEmpty())
        return false;
    bool updated = false;
    VCompanyInfo* company = getCompanyInfo(id, false);
    if (company) {
        company->fillInfo(row);
        updated = true;
    } else {
        // The row of a single re-read may lack the id or carry another one. The requested id is
        // written in, so that the company is built under the id the caller will look it up by.
        if (idText(row, "Id") != id)
            row.insert(QStringLiteral("Id"), id);
        company = getCompanyInfo(row, QString());
    }
    if (!company) {
        qDebug() << "VTolVaneService::updateCompanyByJson"
                 << "更新公司失败" << id;
        return false;
    }
    if (!mCompanyList.contains(company)) {
        // An index of -2 asks for the sorted place, found by binary search, which needs the list
        // to be in this same order already. Other values go to addCompanyToList as they are.
        if (index == -2) {
            index = VUtils::binarySearchIndex(
                mCompanyList, company, [](VCompanyInfo* a, VCompanyInfo* b) {
                    // The greater creation date comes first: for values 5 and 3 the comparison
                    // gives -1, which puts the 5 ahead. Names decide between equal dates.
                    if (a->createDate() != b->createDate())
                        return a->createDate() > b->createDate() ? -1 : 1;
                    return VUtils::compareByPinyin(a->name(), b->name());
                });
        }
        addCompanyToList(company, index);
    }
    // The company whose applications include "ZAD" is the application source.
    if (mUser && mUser->appSourceId().isEmpty() && row.contains(QLatin1String("VApp"))) {
        // The first company with a match keeps the role, because later rows are not examined once
        // the source id is set. A row without "VApp" leaves the choice open.
        for (const QJsonValue& app :
             row.value(QLatin1String("VApp")).toObject().value(QLatin1String("Rows")).toArray()) {
            if (app.toObject().value(QLatin1String("Code")).toString() == QLatin1String("ZAD")) {
                mUser->setAppSourceId(id);
                break;
            }
        }
    }
    return updated;
}

// ---- removals

namespace {
// Takes the peer out of the index of TX user ids, so that a lookup by that id no longer leads to
// an object about to be deleted. Peers without such an id have no entry to remove.
template <typename T>
void forgetTXUserId(QHash<QString, QPair<int, QString>>& index, T* peer)
{
    if (!peer->txUserId().isEmpty())
        index.remove(peer->txUserId());
}
}  // namespace

// Takes the friend out of the cache, list, id set and index before anything is refreshed, so that
// what is refreshed afterwards no longer finds the friend there. A batch caller passes isMulti and
// does the digest itself.
void VTolVaneService::removeFriendFromList(VFriendInfo* peer, bool isMulti)
{
    if (!peer)
        return;
    // Copied because the id is needed throughout the removal, while the peer is being taken out of
    // one container after another.
    const QString id = peer->id();
    mPeerCache.remove(peerCacheKey(id, peer->peerType()));
    mFriendList.removeAll(peer);
    mFriendIds.remove(id);
    forgetTXUserId(mIdByTXUserId, peer);
    // For a single removal the digest is taken after the list has shrunk, so that it describes the
    // list without this friend.
    if (!isMulti) {
        updateListDigest(VPeerInfo::Friend);
        if (mFlows)
            mFlows->removeCacheRow(FriendCache, id);
    }
    // Null stands for a person who is no longer a friend: refreshPeerInLists then reports the id
    // as a common user to the groups, projects and companies.
    refreshPeerInLists(id, nullptr);
    // An open conversation goes on with the person, whichever side removed
    // the friend; a friend added again takes it back (addFriendToList).
    if (VChatRoom* room = cachedChatRoom(id, VPeerInfo::Friend))
        room->refreshPeer(id, VPeerInfo::Common);
    // The object lives on until control returns to the event loop, so slots of the peerRemoved
    // signal that the callers emit next can still touch it.
    peer->deleteLater();
}

// Removes the relation, not the person. The peer stays in mPeerCache and is not deleted, because
// the same object may serve as a plain user elsewhere.
void VTolVaneService::removeBlackContactFromList(VPeerInfo* peer, bool isMulti)
{
    if (!peer)
        return;
    mBlackContactList.removeAll(peer);
    mBlackContactIds.remove(peer->id());
    if (!isMulti) {
        updateListDigest(VPeerInfo::BlackContact);
        if (mFlows)
            mFlows->removeCacheRow(BlackContactCache, peer->id());
    }
}

// Follows the same order as the friend removal: out of the shared containers first, then digest
// and cache row for a single removal, then the deferred delete.
void VTolVaneService::removeCompanyFromList(VCompanyInfo* peer, bool isMulti)
{
    if (!peer)
        return;
    mPeerCache.remove(peerCacheKey(peer->id(), peer->peerType()));
    mCompanyList.removeAll(peer);
    forgetTXUserId(mIdByTXUserId, peer);
    if (!isMulti) {
        updateListDigest(VPeerInfo::Company);
        if (mFlows)
            mFlows->removeCacheRow(CompanyCache, peer->id());
    }
    // Worked out from the shortened list, so it turns false when the last company goes. It must
    // come after removeAll.
    if (mUser)
        mUser->setHasJoinCompany(!mCompanyList.isEmpty());
    peer->deleteLater();
}

// Touches the group's own entries only. The chat room is the business of deleteGroup, which
// removes it before calling this.
void VTolVaneService::removeGroupFromList(VGroupInfo* peer, bool isMulti)
{
    if (!peer)
        return;
    mPeerCache.remove(peerCacheKey(peer->id(), peer->peerType()));
    mGroupList.removeAll(peer);
    forgetTXUserId(mIdByTXUserId, peer);
    if (!isMulti) {
        updateListDigest(VPeerInfo::Group);
        if (mFlows)
            mFlows->removeCacheRow(GroupCache, peer->id());
    }
    peer->deleteLater();
}

void VTolVaneService::removeSpaceFromList(VSpaceInfo* peer, bool isMulti)
{
    if (!peer)
        return;
    // The type is given outright because a VSpaceInfo can be cached as a space or as an attention
    // space. The key must be the one of this list, so that the other relation's entry stays.
    mPeerCache.remove(peerCacheKey(peer->id(), VPeerInfo::Space));
    mSpaceList.removeAll(peer);
    forgetTXUserId(mIdByTXUserId, peer);
    if (!isMulti) {
        updateListDigest(VPeerInfo::Space);
        if (mFlows)
            mFlows->removeCacheRow(SpaceCache, peer->id());
    }
    peer->deleteLater();
}

void VTolVaneService::removeAttentionSpaceFromList(VSpaceInfo* peer, bool isMulti)
{
    if (!peer)
        return;
    // The counterpart of removeSpaceFromList: the key names the attention relation, so an ordinary
    // space with the same id stays in the cache.
    mPeerCache.remove(peerCacheKey(peer->id(), VPeerInfo::AttentionSpace));
    mAttentionSpaceList.removeAll(peer);
    forgetTXUserId(mIdByTXUserId, peer);
    if (!isMulti) {
        updateListDigest(VPeerInfo::AttentionSpace);
        if (mFlows)
            mFlows->removeCacheRow(AttentionSpaceCacheType, peer->id());
    }
    peer->deleteLater();
}

// Tells the containers that hold members which type the person now has. A null peer means Common.
// Groups inside projects are visited through their project, as mGroupList is not where this method
// finds them.
void VTolVaneService::refreshPeerInLists(const QString& id, VPeerInfo* peer)
{
    const VPeerInfo::VPeerType type = peer ? peer->peerType() : VPeerInfo::Common;
    for (VGroupInfo* group : qAsConst(mGroupList)) {
        if (group)
            group->refreshPeer(id, type);
    }
    for (VProjectInfo* project : qAsConst(mProjectList)) {
        if (!project)
            continue;
        project->refreshPeer(id, type);
        for (VProjectGroup* group : project->projectGroups()) {
            if (group)
                group->refreshPeer(id, type);
        }
    }
    for (VCompanyInfo* company : qAsConst(mCompanyList)) {
        if (company)
            company->refreshPeer(id, type);
    }
}

// ---- passive and active removals

bool VTolVaneService::deleteFriend(QString id, bool isActive, bool isMulti)
{
    if (id.isEmpty())
        return true;
    return deleteFriend(getFriendInfo(id, false), isActive, isMulti);
}

// False means offline and nothing done. True covers the other outcomes, including a friend that is
// not known here, so it does not prove that something was removed.
bool VTolVaneService::deleteFriend(VFriendInfo* info, bool isActive, bool isMulti)
{
    if (!online(mUser))
        return false;
    if (!info)
        return true;
    // The active form sends the request and leaves the lists untouched for now; the passive form
    // below is the one that changes them.
    if (isActive) {
        mFlows->getDeleteFriendFlow()->execute(info);
        return true;
    }
    // Copied before the removal because the signal needs the id after the object has been handed
    // over for deletion.
    const QString id = info->id();
    removeFriendFromList(info, isMulti);
    emit peerRemoved(id, VPeerInfo::Friend);
    return true;
}

bool VTolVaneService::deleteGroup(QString id, bool isActive, bool isMulti)
{
    if (id.isEmpty())
        return true;
    return deleteGroup(getGroupInfo(id, false), isActive, isMulti);
}

// The passive form works in a fixed order: chat room, group, then the signal, so receivers of
// peerRemoved find both gone from the service.
bool VTolVaneService::deleteGroup(VGroupInfo* info, bool isActive, bool isMulti)
{
    if (!online(mUser))
        return false;
    if (!info)
        return true;
    if (isActive) {
        mFlows->getDeleteGroupFlow()->execute(info, true);
        return true;
    }
    const QString id = info->id();
    // The server no longer has the group: its room goes with its history.
    deleteChatRoom(getChatRoom(id, VPeerInfo::Group, false, false), true);
    removeGroupFromList(info, isMulti);
    emit peerRemoved(id, VPeerInfo::Group);
    return true;
}

bool VTolVaneService::deleteBlackContact(QString id, bool isActive, bool isMulti)
{
    // The id set decides, not the peer lookup: getUserInfo finds people by id whether they are
    // blocked or not, and an unblocked person must not be treated as a removed contact.
    if (!mBlackContactIds.contains(id))
        return true;
    return deleteBlackContact(getUserInfo(id, false), isActive, isMulti);
}

bool VTolVaneService::deleteBlackContact(VPeerInfo* info, bool isActive, bool isMulti)
{
    if (!online(mUser))
        return false;
    if (!info)
        return true;
    if (isActive) {
        mFlows->getRemoveBlackContactFlow()->execute(info);
        return true;
    }
    // Taken before the removal for the signal, as in the other passive forms, although this peer
    // is not deleted.
    const QString id = info->id();
    removeBlackContactFromList(info, isMulti);
    emit peerRemoved(id, VPeerInfo::BlackContact);
    return true;
}

bool VTolVaneService::deleteCompany(QString id, bool isActive, bool isMulti)
{
    if (id.isEmpty())
        return true;
    return deleteCompany(getCompanyInfo(id, false), isActive, isMulti);
}

// Leaving a company goes through quitCompany; an active form asks nothing.
bool VTolVaneService::deleteCompany(VCompanyInfo* info, bool isActive, bool isMulti)
{
    if (!online(mUser))
        return false;
    // Both cases answer true without a change, so a caller must not take the result as a sign that
    // the company is gone.
    if (!info || isActive)
        return true;
    const QString id = info->id();
    // getChatRoom answers none for a company; the room is found by its key.
    deleteChatRoom(cachedChatRoom(id, VPeerInfo::Company), true);
    removeCompanyFromList(info, isMulti);
    emit peerRemoved(id, VPeerInfo::Company);
    return true;
}

bool VTolVaneService::deleteSpace(QString id, bool isActive, bool isMulti)
{
    if (id.isEmpty())
        return true;
    return deleteSpace(getSpaceInfo(id, false), isActive, isMulti);
}

bool VTolVaneService::deleteSpace(VSpaceInfo* info, bool isActive, bool isMulti)
{
    if (!online(mUser))
        return false;
    // Spaces have no request behind the active form here: it answers true and leaves list and
    // cache as they are.
    if (!info || isActive)
        return true;
    const QString id = info->id();
    removeSpaceFromList(info, isMulti);
    emit peerRemoved(id, VPeerInfo::Space);
    return true;
}

bool VTolVaneService::deleteAttentionSpace(QString id, bool isActive, bool isMulti)
{
    if (id.isEmpty())
        return true;
    return deleteAttentionSpace(getAttentionSpaceInfo(id, false), isActive, isMulti);
}

bool VTolVaneService::deleteAttentionSpace(VSpaceInfo* info, bool isActive, bool isMulti)
{
    if (!online(mUser))
        return false;
    // The same holds for attention spaces: the active form changes nothing, and the passive one
    // removes and signals.
    if (!info || isActive)
        return true;
    const QString id = info->id();
    removeAttentionSpaceFromList(info, isMulti);
    emit peerRemoved(id, VPeerInfo::AttentionSpace);
    return true;
}

// ---- re-reading one relation

void VTolVaneService::refreshMyPeerInfo(VPeerInfo::VPeerType peerType, QString peerId)
{
    if (peerId.isEmpty() || peerType < 0) {
        qDebug() << "VTolVaneService::refreshMyPeerInfo"
                 << "参数不合法,Id:" << peerId << "type:" << int(peerType);
        return;
    }
    // The user's own id is ignored, as there is no relation to oneself to read.
    if ((mUser && peerId == mUser->id()) || !mFlows)
        return;
    mFlows->getRefreshMyPeerInfoFlow()->execute(peerType, peerId, 10);
}

// A result other than 0 is taken as the relation being gone, and the local entry is removed
// without a request. With 0 the json is the relation's row and goes through the same update as a
// row of a full list.
void VTolVaneService::onRefreshMyPeerInfoSuccess(int result, VPeerInfo::VPeerType peerType,
                                                 QString peerId, QJsonObject json)
{
    if (result != 0) {
        switch (peerType) {
            case VPeerInfo::Friend:
                // Emitted while the friend is still in the lists, so a slot can look the person
                // up; peerRemoved follows from deleteFriend once the entry is out.
                emit friendRemoved(peerId);
                deleteFriend(peerId, false, false);
                // deleteFriend clears the row just for a friend it finds in memory while online.
                // This call also reaches the row of a friend that was not loaded, which would
                // otherwise come back from the local cache.
                if (mFlows)
                    mFlows->removeCacheRow(FriendCache, peerId);
                break;
            case VPeerInfo::Company:
                emit companyDeleted(peerId);
                deleteCompany(peerId, false, false);
                // Repeated for the same reason as with friends: the company may have a cached row
                // without being in memory.
                if (mFlows)
                    mFlows->removeCacheRow(CompanyCache, peerId);
                break;
            case VPeerInfo::Project:
                emit projectDeleted(peerId);
                deleteProject(peerId, false, false);
                break;
            case VPeerInfo::Space:
                deleteSpace(peerId, false, false);
                // Forced with false because the removal has already stored the digest of the
                // shortened list. With true the comparison would find no change and QML might not
                // get the list.
                emitSpaceList(false);
                break;
            case VPeerInfo::BlackContact:
                deleteBlackContact(peerId, false, false);
                // Forced as for spaces, since the single removal has brought the digest up to
                // date.
                emitBlackContactList(false);
                break;
            case VPeerInfo::AttentionSpace:
                deleteAttentionSpace(peerId, false, false);
                emitAttentionSpaceList(false);
                break;
            default:
                break;
        }
        releaseDeferred(VPeerInfo::Friend);
        releaseDeferred(VPeerInfo::Project);
        return;
    }
    switch (peerType) {
        case VPeerInfo::Friend:
            updateFriendByJson(peerId, json, -2);
            // With true the list goes out if the ids or their order changed. A re-read that
            // altered no more than a name gives the same digest and stays silent once the last
            // emission is acknowledged.
            emitFriendList(true);
            break;
        case VPeerInfo::Company:
            // The -2 puts a company that is not yet listed at its sorted place, where a full merge
            // passes -1.
            updateCompanyByJson(peerId, json, -2);
            emitCompanyList(true);
            break;
        case VPeerInfo::Project:
            updateProjectByJson(peerId, json, true, -2);
            emitProjectList(true, mCurrentProjectCategory);
            getDataStateList(peerId);
            break;
        case VPeerInfo::Space:
            updateSpaceByJson(peerId, json, false, -1);
            emitSpaceList(true);
            break;
        case VPeerInfo::BlackContact:
            updateBlackContactByJson(peerId, json, -2);
            emitBlackContactList(true);
            break;
        case VPeerInfo::AttentionSpace:
            updateAttentionSpaceByJson(peerId, json, -1);
            emitAttentionSpaceList(true);
            break;
        default:
            break;
    }
    // Comes after the update, so that the notices being released meet the renewed peer.
    releaseDeferred(VPeerInfo::Friend);
    releaseDeferred(VPeerInfo::Project);
    processCompanyDeferredIds();
}

// The relation stays as it was.
void VTolVaneService::onRefreshMyPeerInfoError(int code, QString error, QString data)
{
    Q_UNUSED(code)
    Q_UNUSED(error)
    Q_UNUSED(data)
}
