// The facade's friend, group, member, apply and blacklist operations against
// the emulator: what each sends, what it refuses and what its answers change.
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include "FacadePeerHost.h"
#include "SignedInFacade.h"
#include "VChatRoom.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VNetworkDBService.h"
#include "VProjectInfo.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {
// Builds the JSON text that createGroup and adjustMembers take: a name plus one row per id, in the
// order given and with repeats kept. The first two characters of an id are cut for TXUserId, so
// "u-1002" becomes "tx-1002"; ids need a two-character prefix for that to hold.
QString membersText(const QString& name, const QStringList& ids)
{
    QJsonArray rows;
    for (const QString& id : ids)
        rows.append(QJsonObject{{"Id", id}, {"TXUserId", "tx-" + id.mid(2)}, {"PeerType", 0}});
    return QString::fromUtf8(VUtils::toJsonBytes(QJsonObject{{"Name", name}, {"Rows", rows}}));
}
}  // namespace

// QtTest runs init before and cleanup after each test function, and again for each data row, so a
// row starts from its own sign-in and must load the lists it needs itself.
class TestFacadeContacts : public QObject, private SignedInFacade
{
    Q_OBJECT
private:
    // Members find their people in the facade's peer cache, as in the program.
    FacadePeerHost host;

    // The group list with every group's members.
    bool loadGroups()
    {
        // The list has to be complete before members are asked for, because the loop below walks
        // groupList() as it stands at that moment.
        facade->refreshGroupList();
        if (!QTest::qWaitFor([&] { return facade->listState(4) == 3; }, 30000))
            return false;
        for (VGroupInfo* g : facade->groupList())
            facade->getMemberList(g);
        // Two conditions: each group reports its members loaded, and no list load is still counted
        // as running. The second keeps a late load from writing into the request log after a test
        // has called clearLog().
        return QTest::qWaitFor(
            [&] {
                for (VGroupInfo* g : facade->groupList())
                    if (!g->memberLoaded())
                        return false;
                return facade->listLoadingCount() == 0;
            },
            30000);
    }
    // Gives nullptr when the id is not in the list, so a caller checks the result before using it.
    // The pointer belongs to the facade's list.
    VGroupInfo* group(const QString& id)
    {
        for (VGroupInfo* g : facade->groupList())
            if (g->id() == id)
                return g;
        return nullptr;
    }
    // Lets every queued request reach the emulator and come back.
    void settle() { QTest::qWait(200); }

private slots:
    void initTestCase()
    {
        // Pointer types carried by signals must be known to the meta-type system before a
        // QSignalSpy records them; otherwise arguments such as the room in createGroup could not
        // be read back.
        qRegisterMetaType<VPeerInfo*>();
        qRegisterMetaType<VGroupInfo*>();
        qRegisterMetaType<VChatRoom*>();
        QVERIFY2(start(this), qPrintable(lastError()));
    }
    void init()
    {
        QVERIFY2(signIn(), qPrintable(lastError()));
        // The facade is taken over only after signIn() has succeeded, and cleanup lets go of it
        // before signOut(), so the host holds no facade outside a session.
        host.facade = facade;
    }
    void cleanup()
    {
        host.facade = nullptr;
        signOut();
    }

    // Without a connection each call must refuse at once through its return value, false or -1,
    // and send nothing. The log is not cleared here, so the count of 0 also relies on it being
    // empty after signIn().
    void offline()
    {
        user->setIsOnline(false);
        QVERIFY(!facade->createGroup(membersText("x", {"u-1002"})));
        QVERIFY(!facade->quitGroup(nullptr));
        QVERIFY(!facade->addBlackContact("u-1002"));
        QCOMPARE(facade->sendInvite(nullptr, nullptr), -1);
        QVERIFY(!facade->deleteFriend(QString("u-1002"), true));
        // A refusal alone would not show that nothing was queued; the pause lets a stray request
        // turn up in the log.
        settle();
        QCOMPARE(emulator.requestLog().size(), 0);
    }

    // g-4001 holds alice, bob and carol; g-4002 alice and bob.
    void createGroup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("sentName");  // empty: nothing sent
        QTest::addColumn<QString>("shownGroup");
        // The signed-in user u-1001 is not in the rows but counts as a member: u-1003 and u-1002
        // plus u-1001 make up g-4001, whatever the order.
        QTest::newRow("same set") << "a,b" << QStringList{"u-1003", "u-1002"} << ""
                                  << "g-4001";
        // A repeated id counts once, so two rows of u-1002 plus u-1001 match g-4002.
        QTest::newRow("same set, repeated row") << "a,b" << QStringList{"u-1002", "u-1002"} << ""
                                                << "g-4002";
        QTest::newRow("one more") << "a,b,c" << QStringList{"u-1002", "u-1003", "u-2001"} << "a,b,c"
                                  << "";
        // u-1001 and u-1003 are both in g-4001, but a subset is no match, so a new group is
        // requested.
        QTest::newRow("one less") << "c" << QStringList{"u-1003"} << "c"
                                  << "";
        // Two bytes a Chinese character: fifteen fit, a cut never splits one.
        QTest::newRow("chinese over limit") << QString(16, QChar(0x5efa)) << QStringList{"u-1003"}
                                            << QString(15, QChar(0x5efa)) << "";
        // The letter takes one byte and 15 characters take 30, 31 in all, which is too long. With
        // 14 characters the name has 29 bytes, and the next character would not fit into 30.
        QTest::newRow("mixed at the limit")
            << "a" + QString(15, QChar(0x5efa)) << QStringList{"u-1003"}
            << "a" + QString(14, QChar(0x5efa)) << "";
        // Neither a request nor a chat room is expected, though the call itself still returns
        // true.
        QTest::newRow("empty name") << "" << QStringList{"u-1003"} << ""
                                    << "";
    }
    void createGroup()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, ids);
        QFETCH(QString, sentName);
        QFETCH(QString, shownGroup);
        // Finding an existing group with the same people needs the members of the groups, so they
        // are loaded first; the log is cleared afterwards so that only createGroup's own requests
        // count.
        QVERIFY(loadGroups());
        emulator.clearLog();
        QSignalSpy shown(facade, &VTolVaneService::showChatRoom);
        QSignalSpy created(facade, &VTolVaneService::createGroupSuccess);
        // True does not mean that a request went out: the rows that open an existing group and the
        // one with an empty name expect it too.
        QVERIFY(facade->createGroup(membersText(name, ids)));
        settle();
        const QJsonArray sent = emulator.requestsTo("GroupService", "createGroup");
        if (sentName.isEmpty()) {
            QCOMPARE(sent.size(), 0);
        } else {
            QCOMPARE(sent.size(), 1);
            const QJsonObject row = TestEmulator::requestBody(sent.at(0)).value("row").toObject();
            QCOMPARE(row.value("Name").toString(), sentName);
            // settle() is a fixed short pause, so the answer is awaited by its signal before the
            // list is read. The new group must then stand first in it.
            QVERIFY(QTest::qWaitFor([&] { return created.size() == 1; }, 30000));
            QCOMPARE(created.at(0).at(1).toInt(), 0);
            QCOMPARE(facade->groupList().first()->name(), sentName);
        }
        // Three outcomes: an existing group shows a room exactly once, a row with both texts empty
        // shows none, and for a newly created group the number of rooms shown is left open.
        if (!shownGroup.isEmpty()) {
            QCOMPARE(shown.size(), 1);
            auto* room = shown.at(0).at(0).value<VChatRoom*>();
            QVERIFY(room);
        } else if (sentName.isEmpty()) {
            QCOMPARE(shown.size(), 0);
        }
    }

    // alice owns g-4001 (alice, bob, carol).
    void adjustMembers_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("equal list")
            << QStringList{"u-1001", "u-1002", "u-1003"} << 0 << QStringList{};
        // u-1001 is both the user and the owner; leaving that id out of the list must not remove
        // it.
        QTest::newRow("user and owner missing")
            << QStringList{"u-1002", "u-1003"} << 0 << QStringList{};
        // Against g-4001, u-1003 is missing and u-2001 is new. u-1001 is missing as well but does
        // not count, which leaves one removal and one addition.
        QTest::newRow("one out, one in")
            << QStringList{"u-1002", "u-2001"} << 1 << QStringList{"u-2001"};
    }
    void adjustMembers()
    {
        QFETCH(QStringList, ids);
        QFETCH(int, removed);
        QFETCH(QStringList, added);
        QVERIFY(loadGroups());
        VGroupInfo* g = group("g-4001");
        QVERIFY(g);
        emulator.clearLog();
        QVERIFY(facade->adjustMembers(g, membersText("x", ids)));
        settle();
        const QJsonArray removes = emulator.requestsTo("GroupService", "removeMembers");
        const QJsonArray adds = emulator.requestsTo("GroupService", "addMembers");
        int removedCount = 0;
        // Counts the "Id" keys in each request's entities object. If entities is not an object,
        // toObject() gives an empty one and the count stays 0; the maximum below then falls back
        // on the number of requests.
        for (const QJsonValue& r : removes) {
            const QJsonValue entities = TestEmulator::requestBody(r).value("entities");
            removedCount +=
                QString::fromUtf8(QJsonDocument(entities.toObject()).toJson()).count("\"Id\"");
        }
        QCOMPARE(removes.isEmpty() ? 0 : qMax(removedCount, removes.size()), removed);
        QCOMPARE(adds.size(), added.isEmpty() ? 0 : 1);
        // Searches the whole request body as text, so the check does not depend on where the id
        // sits in it.
        if (!added.isEmpty())
            QVERIFY(QString::fromUtf8(QJsonDocument(TestEmulator::requestBody(adds.at(0))).toJson())
                        .contains(added.first()));
    }

    void adjustMembersBeforeLoad()
    {
        facade->refreshGroupList();
        QVERIFY(QTest::qWaitFor([&] { return facade->listState(4) == 3; }, 30000));
        VGroupInfo* g = group("g-4001");
        QVERIFY(g);
        // The member load the list refresh started ends first, so that only
        // the state set here says the members are loading.
        QVERIFY(QTest::qWaitFor([&] { return g->memberLoadState() != 2; }, 30000));
        g->setMemberLoadState(2);
        emulator.clearLog();
        // In adjustMembers the new id u-2001 leads to an addMembers request. While the members
        // count as loading the call still returns true, but must not send one.
        QVERIFY(facade->adjustMembers(g, membersText("x", {"u-2001"})));
        settle();
        QCOMPARE(emulator.requestsTo("GroupService", "addMembers").size(), 0);
    }

    // Only the owner dissolves a two-member group.
    void removeMember_data()
    {
        QTest::addColumn<bool>("owned");
        QTest::newRow("owned") << true;
        QTest::newRow("foreign") << false;
    }
    void removeMember()
    {
        QFETCH(bool, owned);
        // Seeded before loadGroups(), so that the pair is part of the list the facade fetches. The
        // foreign case uses g-4002, which needs no seeding.
        if (owned) {
            QJsonObject data;
            data["groups"] = QJsonArray{QJsonObject{{"Id", "g-4901"},
                                                    {"Name", "Pair"},
                                                    {"OwnerId", "u-1001"},
                                                    {"Members", QJsonArray{"u-1001", "u-1003"}}}};
            QVERIFY(emulator.seed(data, true));
        }
        QVERIFY(loadGroups());
        VGroupInfo* g = group(owned ? "g-4901" : "g-4002");
        QVERIFY(g);
        // The case rests on exactly two members: taking out the other one would leave the user
        // alone in the group.
        QCOMPARE(g->memberCount(), 2);
        VPeerInfo* other = nullptr;
        for (VGroupMember* m : g->members())
            if (m->peerId() != "u-1001")
                other = m->peer();
        QVERIFY(other);
        emulator.clearLog();
        QVERIFY(facade->removeMember(g, other));
        settle();
        QCOMPARE(emulator.requestsTo("GroupService", "deleteGroup").size(), owned ? 1 : 0);
        // Either the single or the plural method will do for a group owned by someone else, but
        // the two together must come to exactly one request.
        QCOMPARE(emulator.requestsTo("GroupService", "removeMember").size() +
                     emulator.requestsTo("GroupService", "removeMembers").size(),
                 owned ? 0 : 1);
    }

    void localLookUps_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("group");
        // Types 2, 3, 4, 8 and 10 count as groups; the others from 0 to 10 do not.
        for (int t = 0; t <= 10; ++t)
            QTest::newRow(qPrintable(QString::number(t)))
                << t << (t == 2 || t == 3 || t == 4 || t == 8 || t == 10);
    }
    void localLookUps()
    {
        QFETCH(int, type);
        QFETCH(bool, group);
        QCOMPARE(facade->isGroupPeer(type), group);
        QCOMPARE(facade->isGroupPeer(VPeerInfo::VPeerType(type)), group);
        // The cast selects the pointer overload, which must answer false for null.
        QVERIFY(!facade->isGroupPeer(static_cast<VPeerInfo*>(nullptr)));
        // The signed-in user counts as a friend, here without this test loading the friend list.
        QVERIFY(facade->isFriend("u-1001"));
    }

    // The member request goes out for a chat group only; a company or project
    // takes the applicant in on the accept answer, with no error reported.
    void acceptApply_data()
    {
        QTest::addColumn<int>("applyType");
        QTest::addColumn<QString>("applyId");
        QTest::addColumn<QString>("applicant");
        // Peer type of the group handed over; a company is no group object.
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("sent");
        // The call returns true, yet neither of the two watched methods is expected.
        QTest::newRow("group to user") << 4 << "v-4"
                                       << "u-1003" << 4 << QStringList();
        QTest::newRow("user to user") << 1 << "v-1"
                                      << "u-1004" << -1 << QStringList{"receiveVerifyApply"};
        // The apply type is 6 here and in the project row; the group handed over is what tells the
        // two apart.
        QTest::newRow("user to chat group")
            << 6 << "v-none"
            << "u-2001" << 4 << QStringList{"addMembers", "receiveVerifyApply"};
        QTest::newRow("user to company") << 5 << "v-5"
                                         << "u-2001" << 2 << QStringList{"receiveVerifyApply"};
        QTest::newRow("user to project") << 6 << "v-6"
                                         << "u-2002" << 3 << QStringList{"receiveVerifyApply"};
    }
    void acceptApply()
    {
        QFETCH(int, applyType);
        QFETCH(QString, applyId);
        QFETCH(QString, applicant);
        QFETCH(int, target);
        QFETCH(QStringList, sent);
        VGroupInfo* g = nullptr;
        if (target == VPeerInfo::Group) {
            QVERIFY(loadGroups());
            g = group("g-4001");
        } else if (target == VPeerInfo::Project) {
            g = facade->getProjectInfo("p-5001", true);
        }
        // The user look-up may cause traffic of its own, so it settles before the log is cleared.
        VPeerInfo* peer = facade->getUserInfo(applicant, true);
        settle();
        emulator.clearLog();
        QSignalSpy errors(facade, &VTolVaneService::errorOccurred);
        QVERIFY(facade->acceptApply(applyType, applyId, peer, g));
        settle();
        QStringList order;
        // Only the last path segment is compared, and requests other than the two watched methods
        // are ignored.
        for (const QJsonValue& e : emulator.requestLog()) {
            const QString method = e.toObject().value("path").toString().section('/', -1);
            if (method == "addMembers" || method == "receiveVerifyApply")
                order << method;
        }
        // Two services: the requests may arrive in either order.
        order.sort();
        QCOMPARE(order, sent);
        // Only the company and project rows go on to check the server's data.
        if (applyType != 5 && !(applyType == 6 && target == VPeerInfo::Project))
            return;
        // No error, and the server took the applicant in where he asked to be.
        QCOMPARE(errors.size(), 0);
        const QJsonObject data = emulator.control("GET", "/data");
        // With an empty members name, a row stands for one person and its UserId must be the
        // applicant, as in employees. Otherwise the named field is an array that must contain the
        // applicant, as in projects.
        auto has = [&](const QString& collection, const QString& key, const QString& id,
                       const QString& members) {
            for (const QJsonValue& v : data.value(collection).toArray()) {
                const QJsonObject r = v.toObject();
                if (r.value(key).toString() == id &&
                    (members.isEmpty() ? r.value("UserId").toString() == applicant
                                       : r.value(members).toArray().contains(applicant)))
                    return true;
            }
            return false;
        };
        if (applyType == 5)
            QVERIFY(has("employees", "CompanyId", "c-2001", QString()));
        if (applyType == 6) {
            // Joining a project must show in two places: the project and the project group.
            QVERIFY(has("projects", "Id", "p-5001", "Members"));
            QVERIFY(has("projectGroups", "Id", "pg-6001", "Members"));
        }
    }

    void sendApply()
    {
        VPeerInfo* person = facade->getUserInfo("u-2001", true);
        emulator.clearLog();
        QVERIFY(facade->sendApply(person, "hello", "Dave"));
        settle();
        QCOMPARE(emulator.requestsTo("VerifyApplyService", "sendVerifyApply").size(), 1);
        VProjectInfo* project = facade->getProjectInfo("p-none", true);
        // Clears the request of the first half, which would otherwise spoil the count of 0 below.
        emulator.clearLog();
        QVERIFY(!facade->sendApply(static_cast<VPeerInfo*>(project), "hello", ""));
        settle();
        QCOMPARE(emulator.requestsTo("VerifyApplyService", "sendVerifyApply").size(), 0);
    }

    // Deleting by an id that is not cached, with false as second argument, succeeds but announces
    // nothing. The spy is read at once, so it covers signals emitted during the two calls.
    void passiveDeleteOfUncached()
    {
        QSignalSpy removed(facade, &VTolVaneService::peerRemoved);
        QVERIFY(facade->deleteFriend(QString("u-9999"), false));
        QVERIFY(facade->deleteBlackContact(QString("u-9999"), false));
        QCOMPARE(removed.size(), 0);
    }

    // A room opened with a friend outlives the friendship: the same object is read after the
    // deletion, and its peer type must have changed from Friend to Common.
    void deletedFriendRoomRepointed()
    {
        facade->refreshFriendList();
        QVERIFY(QTest::qWaitFor([&] { return facade->listState(1) == 3; }, 30000));
        VFriendInfo* bob = facade->getFriendInfo("u-1002", false);
        QVERIFY(bob);
        VChatRoom* room = facade->createChatRoom("u-1002", VPeerInfo::Friend);
        QVERIFY(room);
        QSignalSpy done(facade, &VTolVaneService::deleteFriendSuccess);
        QVERIFY(facade->deleteFriend(bob, true));
        QVERIFY(QTest::qWaitFor([&] { return done.size() == 1; }, 30000));
        QVERIFY(!facade->isFriend("u-1002"));
        QCOMPARE(room->property("peerType").toInt(), int(VPeerInfo::Common));
    }

    void blacklistingFriendRemovesHim()
    {
        facade->refreshFriendList();
        QVERIFY(QTest::qWaitFor([&] { return facade->listState(1) == 3; }, 30000));
        QVERIFY(facade->isFriend("u-1002"));
        // Both spies exist before the call, since a signal emitted earlier than its spy would be
        // missed.
        QSignalSpy removed(facade, &VTolVaneService::peerRemoved);
        QSignalSpy done(facade, &VTolVaneService::addBlackContactSuccess);
        QVERIFY(facade->addBlackContact("u-1002"));
        QVERIFY(QTest::qWaitFor([&] { return done.size() == 1; }, 30000));
        QVERIFY(!facade->isFriend("u-1002"));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 1);
    }

    void memberSignalsByType()
    {
        facade->refreshGroupList();
        QVERIFY(QTest::qWaitFor([&] { return facade->listState(4) == 3; }, 30000));
        QSignalSpy groups(facade, &VTolVaneService::getGroupMembersSuccess);
        QSignalSpy any(facade, &VTolVaneService::getMembersSuccess);
        VGroupInfo* g = group("g-4001");
        g->setMemberLoadState(0);
        facade->getMemberList(g);
        // At least one, not exactly one: the load started by the list refresh may also be answered
        // while the spies listen. The comparison below therefore asks for equal counts of the
        // specific and the general signal.
        QVERIFY(QTest::qWaitFor([&] { return groups.size() >= 1; }, 30000));
        QCOMPARE(any.size(), groups.size());
    }

    void failedSaveReloadsPeer()
    {
        facade->refreshFriendList();
        QVERIFY(QTest::qWaitFor([&] { return facade->listState(1) == 3; }, 30000));
        VFriendInfo* bob = facade->getFriendInfo("u-1002", false);
        QVERIFY(bob);
        QVERIFY(emulator.setFault(
            "ContactsService", "modifyContact",
            QJsonObject{{"action", "code"}, {"code", 2010}, {"error", "refused"}}));
        QSignalSpy errors(facade, &VTolVaneService::errorOccurred);
        const QString before = bob->alias();
        bob->setAlias("unsaved edit");
        emulator.clearLog();
        // The save returns true because the refusal arrives later, through errorOccurred.
        QVERIFY(facade->saveFriendInfo(bob));
        QVERIFY(QTest::qWaitFor([&] { return errors.size() == 1; }, 30000));
        // The peer is read again, and the server's alias replaces the edit.
        QVERIFY(QTest::qWaitFor([&] { return bob->alias() != "unsaved edit"; }, 30000));
        QCOMPARE(bob->alias(), before);
    }
};

QTEST_MAIN(TestFacadeContacts)
#include "tst_facadecontacts.moc"
