// Group and space members: insert, move, remove and clear signal sequences, the
// add-or-refill rule, row states and member rows.
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "SignalRecorder.h"
#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VPeerInfo.h"
#include "VSpaceInfo.h"
#include "VSpaceMember.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"

namespace {
// Text that is not valid JSON, or whose top level is not an object, gives an empty object, so a
// typing error in a row shows up as missing keys. Writing rows as text makes the difference
// between an absent key and a null one easy to see.
QJsonObject obj(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// For example, memberRow("m1", "u1") gives Id "m1", UserId "u1", MemberType 1 and RemarkName
// "rm1". With type 1 or 2 and a user id, the member gets a shared peer; with type 0 it does not.
QJsonObject memberRow(const QString& id, const QString& userId, int type = 1)
{
    return QJsonObject{
        {"Id", id}, {"UserId", userId}, {"MemberType", type}, {"RemarkName", "r" + id}};
}

// Member ids are used rather than user ids, so members without a peer are listed too.
QStringList order(VGroupInfo& group)
{
    QStringList ids;
    for (int i = 0; i < group.memberCount(); ++i)
        ids << group.getMembers(i)->memberId();
    return ids;
}
}  // namespace

// Most tests build a group or member on the stack, bring it to a starting state and only then
// attach a SignalRecorder, so that just the step under test is recorded. Recorded signals read as
// name(arguments), with "*" for a member pointer, and their order is part of what is compared.
// Peers come from the application's service and are shared between tests, so a test that depends
// on a peer's name or identity should use a user id of its own, as "boss" and "rp1" do.
class TestGroupMember : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QSignalSpy keeps signal arguments as QVariant, so the pointer type has to be known to
        // the meta-type system before value<VGroupMember*>() can read it back.
        qRegisterMetaType<VGroupMember*>();
        // The entities' host: members find their shared peers through it.
        VTolVaneApp::instance();
    }
    void insertSequence_data();
    void insertSequence();
    void moveSequence_data();
    void moveSequence();
    void removeAndClear();
    void addMemberKeys_data();
    void addMemberKeys();
    void addExistingRefillsInPlace();
    void recordStates();
    void membersJson();
    void memberJsonRow();
    void ownerAndShowName();
    void createPersonNameAsksFacade();
    void refreshPeer();
    void memberNameFollowsPeer();
    void spaceMembers();
};

// Each row inserts x into the list a, b. The count signal comes before memberIncrease, so a
// listener already sees the new count when it learns of the position.
void TestGroupMember::insertSequence_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expectedOrder");
    QTest::addColumn<QStringList>("expectedSignals");
    QTest::newRow("negative appends, announced as given")
        << -1 << QStringList{"a", "b", "x"}
        << QStringList{"memberCountChanged(3)", "memberIncrease(-1,*)"};
    QTest::newRow("front") << 0 << QStringList{"x", "a", "b"}
                           << QStringList{"memberCountChanged(3)", "memberIncrease(0,*)"};
    QTest::newRow("middle") << 1 << QStringList{"a", "x", "b"}
                            << QStringList{"memberCountChanged(3)", "memberIncrease(1,*)"};
    // Index 7 exceeds the two members present, so x lands at index 2 and the signal says 2. A
    // negative index also appends, but the signal passes on the -1, and listeners must take that
    // as "at the end".
    QTest::newRow("past the end appends at the real position")
        << 7 << QStringList{"a", "b", "x"}
        << QStringList{"memberCountChanged(3)", "memberIncrease(2,*)"};
}

void TestGroupMember::insertSequence()
{
    QFETCH(int, index);
    VGroupInfo group;
    for (const char* id : {"a", "b"}) {
        auto* m = new VGroupMember(&group);
        m->setMemberId(id);
        group.insertMember(-1, m);
    }
    auto* x = new VGroupMember(&group);
    x->setMemberId("x");
    // Attached after a and b were inserted, so their signals stay out of the comparison.
    SignalRecorder recorder(&group);
    QSignalSpy increase(&group, &VGroupInfo::memberIncrease);
    group.insertMember(index, x);
    group.insertMember(0, nullptr);  // ignored
    group.insertMember(0, x);        // already listed: ignored
    QTEST(order(group), "expectedOrder");
    QTEST(recorder.names, "expectedSignals");
    // Three calls to insertMember() may give only one signal, since the null pointer and the
    // repeated member are ignored.
    QCOMPARE(increase.count(), 1);
    // The recorder shows the pointer merely as "*", so the spy is needed to check which member was
    // announced.
    QCOMPARE(increase.first().at(1).value<VGroupMember*>(), x);
    QCOMPARE(group.getMemberByMemberId("x"), x);
}

// The position is the index the member has after the move. Moving a to 2 in a, b, c gives b, c, a.
// Valid positions run from 0 to 2 here; anything else leaves both order and signals untouched
// instead of being clamped, unlike insertMember().
void TestGroupMember::moveSequence_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QStringList>("expectedOrder");
    QTest::addColumn<QStringList>("expectedSignals");
    QTest::newRow("first to last")
        << "a" << 2 << QStringList{"b", "c", "a"} << QStringList{"memberMove(0,2)"};
    QTest::newRow("last to first")
        << "c" << 0 << QStringList{"c", "a", "b"} << QStringList{"memberMove(2,0)"};
    QTest::newRow("already there") << "b" << 1 << QStringList{"a", "b", "c"} << QStringList();
    QTest::newRow("negative position") << "a" << -1 << QStringList{"a", "b", "c"} << QStringList();
    QTest::newRow("position past the end")
        << "a" << 3 << QStringList{"a", "b", "c"} << QStringList();
    QTest::newRow("not a member") << "" << 0 << QStringList{"a", "b", "c"} << QStringList();
}

void TestGroupMember::moveSequence()
{
    QFETCH(QString, which);
    QFETCH(int, pos);
    VGroupInfo group;
    for (const char* id : {"a", "b", "c"}) {
        auto* m = new VGroupMember(&group);
        m->setMemberId(id);
        group.insertMember(-1, m);
    }
    VGroupMember stranger;
    // An empty name picks a member that was never inserted, which moveMember() must ignore.
    VGroupMember* member = which.isEmpty() ? &stranger : group.getMemberByMemberId(which);
    SignalRecorder recorder(&group);
    group.moveMember(member, pos);
    QTEST(order(group), "expectedOrder");
    QTEST(recorder.names, "expectedSignals");
}

void TestGroupMember::removeAndClear()
{
    VGroupInfo group;
    group.addMember(memberRow("m1", "u1"));
    group.addMember(memberRow("m2", "u2"));
    group.addMember(memberRow("m3", "u3"));
    // Type 0 with an empty user id makes a member that can be found by its member id only.
    group.addMember(memberRow("i1", "", 0));
    QCOMPARE(group.memberCount(), 4);

    SignalRecorder recorder(&group);
    // A QPointer turns null when its object is destroyed, which makes the delayed deletion visible
    // below without touching freed memory.
    QPointer<VGroupMember> second = group.getMembers(1);
    group.removeMember(second);
    QCOMPARE(recorder.names, (QStringList{"memberCountChanged(3)", "memberReduce(1)"}));
    // Both lookups must forget the member at once, although the object itself still exists until
    // the event loop runs.
    QVERIFY(!group.getMemberById("u2"));
    QVERIFY(!group.getMemberByMemberId("m2"));
    QVERIFY(second);  // deleted later, not at once
    QTRY_VERIFY(!second);

    recorder.clear();
    group.removeMember(nullptr);
    // Removing null, a member of no group, an unknown user id or a null peer must change nothing
    // and emit nothing.
    VGroupMember stranger;
    group.removeMember(&stranger);
    group.removeMemberById("nobody");
    group.removeMemberByInfo(nullptr);
    QCOMPARE(recorder.names, QStringList());

    VPeerInfo* u3 = VTolVaneApp::instance()->service()->getPeerInfo("u3", true);
    // The service hands out the same peer object that the member holds, so the peer identifies the
    // member. With m2 gone, m3 has moved up to index 1, hence memberReduce(1).
    group.removeMemberByInfo(u3);
    QCOMPARE(recorder.names, (QStringList{"memberCountChanged(2)", "memberReduce(1)"}));
    QCOMPARE(order(group), (QStringList{"m1", "i1"}));

    recorder.clear();
    QPointer<VGroupMember> first = group.getMembers(0);
    group.clearMembers();
    // Clearing gives one count signal and one memberClear, with no memberReduce for the single
    // members.
    QCOMPARE(recorder.names, (QStringList{"memberCountChanged(0)", "memberClear"}));
    QCOMPARE(group.memberCount(), 0);
    QVERIFY(!group.getMemberById("u1"));
    QVERIFY(!group.getMemberByMemberId("i1"));
    QTRY_VERIFY(!first);
}

// MemberType decides the key: types 1 and 2 can be looked up by user id and have a peer, type 0
// can be looked up by Id only and has none.
void TestGroupMember::addMemberKeys_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<bool>("byUserId");
    QTest::addColumn<bool>("hasPeer");
    QTest::addColumn<int>("memberType");
    QTest::newRow("member type 1: keyed by user id")
        << obj("{\"Id\":\"m1\",\"UserId\":\"u1\",\"MemberType\":1}") << true << true << 1;
    QTest::newRow("administrator")
        << obj("{\"Id\":\"m1\",\"UserId\":\"u1\",\"MemberType\":2}") << true << true << 2;
    QTest::newRow("informal member: keyed by Id, no peer")
        << obj("{\"Id\":\"m1\",\"UserId\":\"u1\",\"MemberType\":0}") << false << false << 0;
    // The absent type counts as informal when the key is chosen, yet memberType() reports 1
    // afterwards. The two defaults differ, so the stored type cannot be used to work out the key
    // later.
    QTest::newRow("no MemberType: keyed by Id, no peer, recorded as 1")
        << obj("{\"Id\":\"m1\",\"UserId\":\"u1\"}") << false << false << 1;
}

void TestGroupMember::addMemberKeys()
{
    QFETCH(QJsonObject, row);
    QFETCH(bool, byUserId);
    QFETCH(bool, hasPeer);
    VGroupInfo group;
    QSignalSpy increase(&group, &VGroupInfo::memberIncrease);
    VGroupMember* member = group.addMember(row);
    QVERIFY(member);
    QCOMPARE(increase.count(), 1);
    // Without a position, addMember() announces -1 rather than the index; the next check confirms
    // that the member stands last.
    QCOMPARE(increase.first().at(0).toInt(), -1);
    QCOMPARE(group.getMembers(group.memberCount() - 1), member);
    // An informal member is not found by user id, so the comparison gives false, as byUserId
    // expects.
    QCOMPARE(group.getMemberById("u1") == member, byUserId);
    QCOMPARE(group.getMemberByMemberId("m1"), member);
    QCOMPARE(member->peer() != nullptr, hasPeer);
    QTEST(member->memberType(), "memberType");
    // A row that was just loaded counts as unchanged, even though filling it set several values.
    QCOMPARE(member->recordState(), 0);
    QCOMPARE(member->group(), &group);
}

void TestGroupMember::addExistingRefillsInPlace()
{
    VGroupInfo group;
    group.addMember(memberRow("m1", "u1"));
    group.addMember(memberRow("m2", "u2"));
    SignalRecorder recorder(&group);
    // The same Id and UserId lead to the member already listed, which is refilled rather than
    // replaced, so pointers held elsewhere stay valid.
    QJsonObject changed = memberRow("m1", "u1");
    changed["RemarkName"] = "renamed";
    VGroupMember* member = group.addMember(changed);
    QCOMPARE(member->remarkName(), QStringLiteral("renamed"));
    QCOMPARE(recorder.names, QStringList());  // no increase, no move
    // An explicit position also moves the existing member, here from 0 to 1, still without a count
    // or increase signal.
    QCOMPARE(group.addMember(changed, 1), member);
    QCOMPARE(recorder.names, QStringList{"memberMove(0,1)"});
    QCOMPARE(group.memberCount(), 2);
}

// A member starts with state 1, and fillInfo() sets it to 0. Setting a value turns 0 into 2, but
// leaves 1 as it is. State 3 replaces 1, and a later 2 cannot replace 3.
void TestGroupMember::recordStates()
{
    VGroupMember fresh;
    QCOMPARE(fresh.recordState(), 1);
    QSignalSpy state(&fresh, &VGroupMember::recordStateChanged);
    fresh.setRecordState(2);  // a change mark never hides a new row
    QCOMPARE(fresh.recordState(), 1);
    fresh.setRemarkName("x");
    QCOMPARE(fresh.recordState(), 1);
    QCOMPARE(state.count(), 0);
    fresh.setRecordState(3);
    QCOMPARE(fresh.recordState(), 3);
    fresh.setRecordState(2);
    QCOMPARE(fresh.recordState(), 3);

    VGroupMember loaded;
    loaded.fillInfo(memberRow("m1", "u1"));
    QCOMPARE(loaded.recordState(), 0);
    SignalRecorder recorder(&loaded);
    loaded.setMemberType(2);
    // Setting the same value again must emit nothing, so the list below holds the signals of the
    // first call alone. The state changes before the value is announced, so a listener to
    // memberTypeChanged already finds state 2.
    loaded.setMemberType(2);
    QCOMPARE(recorder.names, (QStringList{"recordStateChanged", "memberTypeChanged"}));
    QCOMPARE(loaded.recordState(), 2);
    recorder.clear();
    loaded.setRemarkName("new");
    // Already changed: no second state signal; the name follows the remark name.
    QCOMPARE(recorder.names, (QStringList{"nameChanged", "remarkNameChanged"}));
    loaded.setPeer(nullptr);
    QCOMPARE(loaded.recordState(), 2);
}

// getMembersJson() lists changed members only: both rows have state 0 after loading, and
// setRemarkName() then moves m2 to state 2. With no changes, "Rows" is still there as an empty
// array.
void TestGroupMember::membersJson()
{
    VGroupInfo group;
    group.addMember(memberRow("m1", "u1"));
    group.addMember(memberRow("m2", "u2"));
    QCOMPARE(group.getMembersJson(), QJsonObject({{"Rows", QJsonArray()}}));
    group.getMemberByMemberId("m2")->setRemarkName("changed");
    const QJsonArray rows = group.getMembersJson()["Rows"].toArray();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).toObject()["Id"].toString(), QStringLiteral("m2"));
    QCOMPARE(rows.at(0).toObject()["RemarkName"].toString(), QStringLiteral("changed"));
}

// SourceRemarkName takes precedence over RemarkName when a row is read, but getJson() writes the
// result as "RemarkName". The expected object is compared as a whole, so an added key would fail
// the test. Dates go out in the form they came in, and a date of 0 is written rather than left
// out.
void TestGroupMember::memberJsonRow()
{
    VGroupMember member;
    member.fillInfo(
        obj("{\"Id\":\"m7\",\"SourceRemarkName\":\"src\",\"RemarkName\":\"plain\","
            "\"MemberType\":3,\"JoinDate\":\"@Date@1500000000000\","
            "\"CreatePersonId\":\"c1\",\"CreateDate\":\"@Date@0\"}"));
    QCOMPARE(member.remarkName(), QStringLiteral("src"));
    const QJsonObject expected{{"Id", "m7"},
                               {"RemarkName", "src"},
                               {"MemberType", 3},
                               {"JoinDate", "@Date@1500000000000"},
                               {"CreatePersonId", "c1"},
                               {"CreateDate", "@Date@0"}};
    QCOMPARE(member.getJson(), expected);

    // Keys that are absent keep JoinDate, CreatePersonId and CreateDate.
    member.fillInfo(obj("{\"Id\":\"m7\"}"));
    // By contrast, an absent remark name empties the old one, and an absent MemberType puts 3 back
    // to 1.
    QCOMPARE(member.remarkName(), QString());
    QCOMPARE(member.memberType(), 1);
    QCOMPARE(member.createPersonId(), QStringLiteral("c1"));
    QCOMPARE(member.getJson()["JoinDate"].toString(), QStringLiteral("@Date@1500000000000"));
}

void TestGroupMember::ownerAndShowName()
{
    VGroupInfo project;
    VGroupInfo group;
    group.setName("G");
    QCOMPARE(group.showName(), QStringLiteral("G"));
    QSignalSpy showName(&group, &VGroupInfo::showNameChanged);
    group.setOwner(&project);
    // Setting an owner changes the shown name, so it is announced even while the owner has no
    // name.
    QCOMPARE(showName.count(), 1);
    QCOMPARE(group.showName(), QString());  // owner without a name
    project.setName("P");
    // The group listens to its owner: renaming the project raises the group's own showNameChanged.
    QCOMPARE(showName.count(), 2);
    QCOMPARE(group.showName(), QStringLiteral("P-G"));
    // A null owner is ignored, so the project stays the owner.
    group.setOwner(nullptr);
    QCOMPARE(group.owner(), &project);
    {
        // The inner scope destroys this owner while the group is still alive. The group must then
        // report no owner and fall back to its own name, "G".
        VGroupInfo other;
        group.setOwner(&other);
        project.setName("P2");
        QCOMPARE(showName.count(), 3);  // the old owner no longer reaches it
    }
    QCOMPARE(group.owner(), nullptr);
    QCOMPARE(group.showName(), QStringLiteral("G"));
}

void TestGroupMember::createPersonNameAsksFacade()
{
    VTolVaneService* service = VTolVaneApp::instance()->service();
    // The names are set on the shared peers first, so the group can find them from the id alone as
    // soon as setCreatePersonId() is called.
    service->getPeerInfo("boss", true)->setName("Boss");
    service->getPeerInfo("chief", true)->setName("Chief");
    VGroupInfo group;
    QSignalSpy nameChanged(&group, &VGroupInfo::createPersonNameChanged);
    group.setCreatePersonId("boss");
    QCOMPARE(nameChanged.count(), 1);
    QCOMPARE(group.createPersonName(), QStringLiteral("Boss"));
    group.setCreatePersonId("chief");
    QCOMPARE(group.createPersonName(), QStringLiteral("Chief"));
    // Two ids were set, with one signal for each.
    QCOMPARE(nameChanged.count(), 2);
}

void TestGroupMember::refreshPeer()
{
    VGroupInfo group;
    VGroupMember* member = group.addMember(memberRow("m1", "rp1"));
    VPeerInfo* first = member->peer();
    QVERIFY(first);
    // The lookup goes by user id and returns the member, which keeps the same peer object; an
    // unknown id gives null.
    QCOMPARE(group.refreshPeer("rp1", VPeerInfo::Common), member);
    QCOMPARE(member->peer(), first);
    QCOMPARE(group.refreshPeer("nobody", VPeerInfo::Friend), nullptr);
}

void TestGroupMember::memberNameFollowsPeer()
{
    VPeerInfo peer;
    peer.setName("Peer");
    VGroupMember member;
    member.setRemarkName("remark");
    QCOMPARE(member.name(), QStringLiteral("remark"));
    QSignalSpy nameChanged(&member, &VGroupMember::nameChanged);
    // A peer's name takes precedence over the remark name, which was shown only while there was no
    // peer.
    member.setPeer(&peer);
    QCOMPARE(member.name(), QStringLiteral("Peer"));
    peer.setName("Renamed");
    // The spy has been counting since before setPeer(), so attaching the peer and renaming it
    // together give a single signal.
    QCOMPARE(nameChanged.count(), 1);
    VPeerInfo other;
    member.setPeer(&other);
    peer.setName("Again");
    QCOMPARE(nameChanged.count(), 1);  // the old peer was disconnected
}

void TestGroupMember::spaceMembers()
{
    VSpaceInfo space;
    space.setId("space1");
    VGroupMember* created =
        space.addMember(obj("{\"Id\":\"s1\",\"UserId\":\"u1\",\"MemberType\":1,\"State\":4,"
                            "\"IsCustomerService\":1}"));
    // addMember() returns the base type, so the cast checks that a space creates its own kind of
    // member. It would give null for a plain VGroupMember.
    auto* member = qobject_cast<VSpaceMember*>(created);
    QVERIFY(member);
    QCOMPARE(member->state(), 4);
    QCOMPARE(member->isCustomerService(), 1);
    QCOMPARE(member->recordState(), 0);

    // The ids match, so this refills the same object and the pointer in "member" remains valid.
    space.addMember(obj("{\"Id\":\"s1\",\"UserId\":\"u1\",\"MemberType\":1}"));
    QCOMPARE(member->state(), 4);  // absent: kept
    space.addMember(obj("{\"Id\":\"s1\",\"UserId\":\"u1\",\"MemberType\":1,\"State\":null}"));
    // The key is there, so its null value is read as the number 0 and replaces the 4.
    QCOMPARE(member->state(), 0);  // null counts as present
    QCOMPARE(member->recordState(), 0);

    SignalRecorder recorder(member);
    member->setState(7);
    QCOMPARE(recorder.names, (QStringList{"recordStateChanged", "stateChanged"}));
    const QJsonArray rows = space.getMembersJson()["Rows"].toArray();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).toObject()["State"].toInt(), 7);
    // The 1 comes from the first row: both refills lacked the key and left it alone. A changed
    // member is written with its unchanged values too.
    QCOMPARE(rows.at(0).toObject()["IsCustomerService"].toInt(), 1);

    // A space row without "MemberType" is an informal member.
    VGroupMember* informal = space.addMember(obj("{\"Id\":\"s2\",\"UserId\":\"u2\"}"));
    QVERIFY(!informal->peer());
    // As in a group, the type reads 1 although the member is informal, so memberType() does not
    // tell whether there is a peer.
    QCOMPARE(informal->memberType(), 1);
    QCOMPARE(space.getMemberByMemberId("s2"), informal);
}

// The application object created here provides the event loop that the delayed deletions in
// removeAndClear() wait for.
QTEST_MAIN(TestGroupMember)
#include "tst_groupmember.moc"
