// Searches and pickers over the cached lists: people, groups and projects the
// user already has. Only the company and project searches ask the server.
#include <QJSValue>
#include <QJsonArray>

#include "VChatRoom.h"
#include "VCompanyInfo.h"
#include "VEmployee.h"
#include "VExternalContact.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VMessageText.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VSearchPeersFlow.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {
// Picker groups filled by QML itself.
constexpr int kCompanyBookPicker = 21;
constexpr int kExternalContactPicker = 22;

// An empty key is contained in every name, so an empty search lets through each entry that reaches
// this test.
bool matches(const QString& name, const QString& key)
{
    return name.contains(key, Qt::CaseInsensitive);
}

// The name goes in as plain text here; hitRow overwrites the same key with the marked version.
QJsonObject plainRow(VPeerInfo* peer)
{
    return QJsonObject{{QStringLiteral("Id"), peer->id()},
                       {QStringLiteral("PeerType"), int(peer->peerType())},
                       {QStringLiteral("Name"), peer->name()}};
}

// The name is escaped before the key is marked, so a name cannot bring markup.
QJsonObject hitRow(VPeerInfo* peer, const QString& key)
{
    QJsonObject row = plainRow(peer);
    row.insert(QStringLiteral("Name"), VMessageText::highlightKeyword(peer->name(), key));
    return row;
}

QJsonObject sourceEntry(const QString& id, const QString& name)
{
    return QJsonObject{{QStringLiteral("Id"), id}, {QStringLiteral("Name"), name}};
}

// The name is separate from the peer because the caller chooses it: friends pass their own name,
// group members the name held by the member entry. Source maps a peer type, written as text, to
// the places where the person was found. A source of type 3 with id g5 starts as key "3" holding a
// list of one entry, g5, and searchCacheMember extends it.
QJsonObject personRow(VPeerInfo* peer, const QString& key, VPeerInfo* source, const QString& name)
{
    QJsonObject sources{{QString::number(int(source->peerType())),
                         QJsonArray{sourceEntry(source->id(), source->name())}}};
    return QJsonObject{{QStringLiteral("Id"), peer->id()},
                       {QStringLiteral("PeerType"), int(peer->peerType())},
                       {QStringLiteral("Name"), VMessageText::highlightKeyword(name, key)},
                       {QStringLiteral("Source"), sources}};
}

// The number need not be unique in a result: searchCacheContacts uses 3 for projects, customers
// and repairs, which differ only by title. The output key is spelled Catagory, so a reader has to
// use that spelling.
QJsonObject category(int number, const QString& title, const QJsonArray& rows)
{
    return QJsonObject{{QStringLiteral("Catagory"), number},
                       {QStringLiteral("Title"), title},
                       {QStringLiteral("DetailList"), QJsonObject{{QStringLiteral("Rows"), rows}}}};
}

QJsonObject pickerGroup(int peerType, const QString& name, const QJsonObject& detail)
{
    return QJsonObject{{QStringLiteral("PeerType"), peerType},
                       {QStringLiteral("Name"), name},
                       {QStringLiteral("DetailList"), detail}};
}

// Rows are bare id strings here, unlike the row objects that category carries.
QJsonObject pickerGroup(int peerType, const QString& name, const QStringList& ids)
{
    return pickerGroup(peerType, name,
                       QJsonObject{{QStringLiteral("Rows"), QJsonArray::fromStringList(ids)}});
}

QByteArray rowsText(const QJsonArray& rows)
{
    return VUtils::toJsonBytes(QJsonObject{{QStringLiteral("Rows"), rows}});
}

// The callback gets one argument, JSON text and not an object, and runs before this function
// returns. A value that is not callable is passed over silently.
void answer(QJSValue jsFunction, const QJsonArray& rows)
{
    if (jsFunction.isCallable())
        jsFunction.call({QJSValue(QString::fromUtf8(rowsText(rows)))});
}
}  // namespace

// Merges one group's matching members into peerRows, so that a person found in several places has
// one row with several sources. peerMaps gives the row index of each peer id already present. The
// two must be passed on together from call to call, and rows may be appended or replaced but not
// removed or reordered, or a stored index would point at another person.
void VTolVaneService::searchCacheMember(VGroupInfo* group, QString key, QJsonArray& peerRows,
                                        QMap<QString, int>* peerMaps)
{
    if (!group || !peerMaps)
        return;
    const QString type = QString::number(int(group->peerType()));
    for (VGroupMember* member : group->members()) {
        VPeerInfo* peer = member ? member->peer() : nullptr;
        if (!peer)
            continue;
        const QString text = member->name();
        if (!matches(text, key))
            continue;
        const auto found = peerMaps->constFind(peer->id());
        if (found != peerMaps->constEnd()) {
            // Qt's JSON objects and arrays are values, so row, sources and list are copies. Each
            // has to be written back into its parent, innermost first, or the new source is lost.
            QJsonObject row = peerRows.at(found.value()).toObject();
            QJsonObject sources = row.value(QStringLiteral("Source")).toObject();
            QJsonArray list = sources.value(type).toArray();
            // Suppose u1 sits at row 0 with group g5 as source and now turns up in g6. If both
            // groups have the same peer type, that type's list becomes g5, g6; if not, g6 starts a
            // list under its own type, since a missing key reads as an empty array.
            list.append(sourceEntry(group->id(), group->showName()));
            sources.insert(type, list);
            row.insert(QStringLiteral("Source"), sources);
            peerRows.replace(found.value(), row);
        } else {
            // The size before the append is the index the new row will get: with 4 rows present,
            // the peer is stored as 4.
            peerMaps->insert(peer->id(), peerRows.size());
            peerRows.append(personRow(peer, key, group, text));
        }
    }
}

namespace {
// Friends whose name matches, each its own source.
void searchFriends(const QList<VFriendInfo*>& friends, const QString& key, QJsonArray& rows,
                   QMap<QString, int>& map)
{
    for (VFriendInfo* f : friends) {
        if (!f || !matches(f->name(), key))
            continue;
        // The recorded index lets searchCacheMember add groups to the friend's row instead of
        // making a second one.
        map.insert(f->id(), rows.size());
        rows.append(personRow(f, key, f, f->name()));
    }
}
}  // namespace

// Gives its result through searchCacheContactsFinished, not as a return value. The signal is sent
// even when nothing matched, with an empty Rows array, so a listener can clear its old results.
void VTolVaneService::searchCacheContacts(QString key)
{
    QJsonArray persons, projects, customers, repairs, groups, companies;
    QMap<QString, int> map;
    // Friends go first: a person who is also in a group then keeps the friend's name in the row,
    // and later matches only add sources.
    searchFriends(mFriendList, key, persons, map);
    for (VProjectInfo* project : mProjectList) {
        // Members are searched before the name and hidden tests below, so people in the groups of
        // a hidden or unmatched project still turn up.
        if (project->groupLoaded())
            for (VProjectGroup* pg : project->projectGroups())
                searchCacheMember(pg, key, persons, &map);
        if (!matches(project->name(), key) || project->isHidden())
            continue;
        const int registration = project->customerRegistration();
        // A registration of 20 goes to customers, 30 to repairs and every other value to projects.
        // All three arrays have the same type, so the conditional yields a reference and the
        // append changes the chosen array itself, not a copy.
        QJsonArray& target = registration == 20   ? customers
                             : registration == 30 ? repairs
                                                  : projects;
        target.append(hitRow(project, key));
    }
    for (VGroupInfo* group : mGroupList) {
        if (group->memberLoaded())
            searchCacheMember(group, key, persons, &map);
        if (matches(group->name(), key))
            groups.append(hitRow(group, key));
    }
    QJsonArray result;
    // Categories without rows are left out, so a reader cannot rely on a fixed position in the
    // result. The order of the calls below is the order of the output.
    const auto add = [&result](int number, const QString& title, const QJsonArray& rows) {
        if (!rows.isEmpty())
            result.append(category(number, title, rows));
    };
    add(1, QStringLiteral("联系人"), persons);
    add(3, QStringLiteral("项目"), projects);
    add(3, QStringLiteral("客户"), customers);
    add(3, QStringLiteral("维修"), repairs);
    add(4, QStringLiteral("群组"), groups);
    // Prepared for the user's companies, which are not searched.
    add(2, QStringLiteral("公司"), companies);
    emit searchCacheContactsFinished(rowsText(result));
}

// Searches people only, and answers through the callback. The row index map is shared by the
// friend and group passes, as in searchCacheContacts.
void VTolVaneService::filterCacheContacts(QString key, bool onlyFriend, QJSValue jsFunction)
{
    QJsonArray persons;
    QMap<QString, int> map;
    searchFriends(mFriendList, key, persons, map);
    if (!onlyFriend) {
        for (VProjectInfo* project : mProjectList)
            if (project->groupLoaded())
                for (VProjectGroup* pg : project->projectGroups())
                    searchCacheMember(pg, key, persons, &map);
        // A group whose members never loaded simply has none to search.
        for (VGroupInfo* group : mGroupList)
            searchCacheMember(group, key, persons, &map);
    }
    // This category is sent even when nobody matched, with empty rows, so the callback can count
    // on exactly one entry.
    answer(jsFunction, QJsonArray{category(0, QStringLiteral("查找到："), persons)});
}

void VTolVaneService::getAllCacheContacts(bool onlyFriend, QJSValue jsFunction)
{
    Q_UNUSED(onlyFriend)
    QJsonArray friends;
    for (VFriendInfo* f : mFriendList)
        if (f)
            friends.append(plainRow(f));
    QJsonArray result;
    // No friends means an empty Rows array at the top level, not a category with nothing in it.
    if (!friends.isEmpty())
        result.append(category(1, QString(), friends));
    answer(jsFunction, result);
}

// Here companyId only decides whether the two company groups are offered; the id itself is not
// written to the result.
void VTolVaneService::getProjectGroupCacheContacts(QString companyId, bool showFriend,
                                                   bool showContact, bool showExtContact,
                                                   bool isSetProjectRole, QJSValue jsFunction)
{
    QJsonArray result;
    if (!companyId.isEmpty()) {
        if (showContact)
            result.append(
                pickerGroup(kCompanyBookPicker, QStringLiteral("公司通讯录"), QJsonObject()));
        if (showExtContact)
            result.append(
                pickerGroup(kExternalContactPicker, QStringLiteral("外部联系人"), QJsonObject()));
    }
    if (showFriend) {
        QStringList ids;
        // The user's own id comes first when project roles are being set. It also makes the
        // friends group appear for a user who has no friends.
        if (isSetProjectRole && mUser)
            ids.append(mUser->id());
        for (VFriendInfo* f : mFriendList)
            if (f)
                ids.append(f->id());
        if (!ids.isEmpty())
            result.append(pickerGroup(VPeerInfo::Friend, QStringLiteral("好友"), ids));
    }
    answer(jsFunction, result);
}

// Keeps the group order of getProjectGroupCacheContacts, but the ids are matched here, so a group
// without a hit is left out instead of being sent empty.
void VTolVaneService::filterProjectGroupCacheContacts(QString key, QString companyId,
                                                      bool showFriend, bool showContact,
                                                      bool showExtContact, QJSValue jsFunction)
{
    QJsonArray result;
    // Only a company the user already has is searched; none is made for a look-up.
    VCompanyInfo* company = companyId.isEmpty() ? nullptr : getCompanyInfo(companyId, false);
    if (company) {
        if (showContact) {
            QStringList ids;
            // The name is matched on the employee entry while the id comes from its peer, so an
            // entry without a peer has no id to offer and is skipped.
            for (VEmployee* e : company->employees())
                if (e && e->peer() && matches(e->name(), key))
                    ids.append(e->peer()->id());
            if (!ids.isEmpty())
                result.append(pickerGroup(kCompanyBookPicker, QStringLiteral("公司通讯录"), ids));
        }
        if (showExtContact) {
            QStringList ids;
            for (VExternalContact* c : company->contacts())
                if (c && c->peer() && matches(c->name(), key))
                    ids.append(c->peer()->id());
            if (!ids.isEmpty())
                result.append(
                    pickerGroup(kExternalContactPicker, QStringLiteral("外部联系人"), ids));
        }
    }
    if (showFriend) {
        QStringList ids;
        for (VFriendInfo* f : mFriendList)
            if (f && matches(f->name(), key))
                ids.append(f->id());
        if (!ids.isEmpty())
            result.append(pickerGroup(VPeerInfo::Friend, QStringLiteral("好友"), ids));
    }
    answer(jsFunction, result);
}

QJsonObject VTolVaneService::getContactListByPeerType(int peerType)
{
    QJsonArray rows;
    // The type is passed apart from the peer, so each case below decides under which type
    // getPeerRowJson builds the row. Null entries drop out here.
    const auto add = [&](VPeerInfo* peer, int type) {
        if (peer)
            rows.append(QJsonObject{{QStringLiteral("peerInfo"), getPeerRowJson(peer, type)}});
    };
    switch (peerType) {
        case VPeerInfo::Friend:
            for (VFriendInfo* f : mFriendList)
                add(f, VPeerInfo::Friend);
            break;
        case VPeerInfo::Company:
            for (VCompanyInfo* c : mCompanyList)
                add(c, VPeerInfo::Company);
            break;
        case VPeerInfo::Project:
            // Asking for projects returns the groups inside them, under the type ProjectGroup, and
            // not the projects themselves.
            for (VProjectInfo* p : mProjectList)
                for (VProjectGroup* pg : p->projectGroups())
                    add(pg, VPeerInfo::ProjectGroup);
            break;
        case VPeerInfo::Group:
            for (VGroupInfo* g : mGroupList)
                add(g, VPeerInfo::Group);
            break;
        case VPeerInfo::Common:
        case VPeerInfo::Member:
            // These two types are gathered from the peers of listed chat rooms. Asking for either
            // returns both, each row under its peer's own type, and a peer whose room is not in
            // mChatRoomList is not found.
            for (VChatRoom* room : mChatRoomList) {
                VPeerInfo* peer = room ? room->getPeer() : nullptr;
                if (peer && (peer->peerType() == VPeerInfo::Member ||
                             peer->peerType() == VPeerInfo::Common))
                    add(peer, peer->peerType());
            }
            break;
        default:
            break;
    }
    // Code is 0 in every case; an unhandled peer type shows only as empty Rows.
    return QJsonObject{{QStringLiteral("Code"), 0}, {QStringLiteral("Rows"), rows}};
}

// True means only that the request was handed to the flow, not that something was found. Offline,
// nothing is sent and the caller gets false.
bool VTolVaneService::searchCompanies(QString key)
{
    if (!isOnlineNow())
        return false;
    mFlows->getSearchPeersFlow()->execute(VPeerInfo::Company, key);
    return true;
}

bool VTolVaneService::searchProjects(QString key)
{
    if (!isOnlineNow())
        return false;
    // The flow is the same one searchCompanies uses; the peer type argument alone tells the two
    // searches apart.
    mFlows->getSearchPeersFlow()->execute(VPeerInfo::Project, key);
    return true;
}
