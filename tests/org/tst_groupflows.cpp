// Group creation, member addition, removal and adjustment, quit, rename and
// dissolve against the emulator (its request log and its ownership checks).
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "MessageLog.h"
#include "OrgFlowTest.h"
#include "PeerHost.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VAddMembersFlow.h"
#include "VAdjustMembersFlow.h"
#include "VCreateGroupFlow.h"
#include "VDeleteGroupFlow.h"
#include "VEntityHost.h"
#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VModifyGroupNameFlow.h"
#include "VNetworkDBService.h"
#include "VOrgHost.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VQuitGroupFlow.h"
#include "VRemoveMembersFlow.h"
#include "VTolVaneUser.h"

// The group cache of the facade, as far as the creation flow asks for it.
class GroupHost : public VOrgHost
{
public:
    // Lookups of projects and companies find nothing, and the empty overrides further down keep no
    // state; groupFromRow() is the one that does work.
    VProjectInfo* cachedProject(const QString&) override { return nullptr; }
    VCompanyInfo* cachedCompany(const QString&) override { return nullptr; }
    // Turns a server row into a group object, one object per Id. A second row with a known Id
    // returns the same pointer and does not refresh its fields, because fillInfo() runs just when
    // the object is created.
    VGroupInfo* groupFromRow(const QJsonObject& row) override
    {
        const QString id = row.value("Id").toString();
        // Without an Id there is no key to cache under, so the caller gets null.
        if (id.isEmpty())
            return nullptr;
        if (!groups.contains(id)) {
            auto* group = new VGroupInfo;
            group->setId(id);
            group->fillInfo(row);
            groups.insert(id, group);
        }
        return groups.value(id);
    }
    VProjectInfo* projectFromRow(const QJsonObject&) override { return nullptr; }
    QString getNewGroupsFromApplies(VPeerInfo::VPeerType, QJsonObject) override { return QString(); }
    void addPeerToCache(VPeerInfo*) override {}
    void removePeerFomrCache(VPeerInfo*) override {}
    void addDepartment(VDepartment*, VDepartment*, int) override {}
    void addDepartment(VDepartment*, QJsonObject, int) override {}
    void deleteDepartment(QString, bool) override {}
    void refreshProjectGroupList(VProjectInfo*) override {}
    void refreshDepartment(VDepartment*) override {}
    void refreshCompanyOrganization(VCompanyInfo*) override {}
    // The host owns the groups it hands out. They stay valid until it is destroyed, so a test must
    // not delete one it got from the creation flow.
    ~GroupHost() override { qDeleteAll(groups); }
    QHash<QString, VGroupInfo*> groups;
};

// Each test sets a fault on the emulator where it needs one, runs a flow, waits for its signals
// and then compares the requests the emulator logged. The emulator is started once for the whole
// class and the session once per row, so a test that depends on a membership or a group name
// restores it itself.
class TestGroupFlows : public OrgFlowTest
{
    Q_OBJECT
private:
    PeerHost peers;
    // Shared by the rows of createGroup, so its cache grows over the run.
    GroupHost host;

    // Lists the methods called on one service in the order of the log. The query is cut off, then
    // the last path segment is the method and the one before it the service: a path ending in
    // "/GroupService/addMembers?x=1" yields "addMembers" for "GroupService".
    QStringList methods(const QString& service)
    {
        QStringList out;
        for (const QJsonValue& entry : emulator.requestLog()) {
            const QString path = entry.toObject().value("path").toString().section('?', 0, 0);
            if (path.section('/', -2, -2) == service)
                out << path.section('/', -1);
        }
        return out;
    }
    // Asks the server itself, in a session of its own, who belongs to a group, so the result does
    // not depend on the client's objects. Pass another member as asUser when u-1001 has left the
    // group. A reply without rows gives an empty list.
    QStringList memberUsers(const QString& groupId, const QString& asUser = "u-1001")
    {
        const QJsonObject reply = emulator.call(
            "GroupService", "getMembers",
            {{"token", emulator.openSession(asUser)},
             {"userId", asUser},
             {"groupId", groupId},
             {"conditions",
              " order by IF(g.RemarkName='' || ISNULL(g.RemarkName), u.NickName, g.RemarkName) "}});
        QStringList out;
        for (const QJsonValue& row : reply.value("Data").toObject().value("Rows").toArray())
            out << row.toObject().value("UserId").toString();
        return out;
    }
    // u-1001 back into bob's group g-4002.
    void rejoin()
    {
        // Sent as u-1002, who owns the group, and past the flows under test. The reply is not
        // looked at.
        emulator.call(
            "GroupService", "addMembers",
            {{"token", emulator.openSession("u-1002")},
             {"userId", "u-1002"},
             {"groupId", "g-4002"},
             {"entities", QJsonObject{{"EntityName", "VGroupMember"},
                                      {"Rows", QJsonArray{QJsonObject{{"UserId", "u-1001"},
                                                                      {"MemberType", 1}}}}}}});
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as QVariant and needs these types registered by name,
        // so this must come before the first spy is created.
        qRegisterMetaType<VGroupInfo*>();
        qRegisterMetaType<VGroupMember*>();
        qRegisterMetaType<VPeerInfo::VPeerType>();
        startEmulator();
    }
    void init() { startSession(false, "tx-alice"); }
    void cleanup() { endSession(); }

    // The columns creates and adds are the numbers of requests expected for each step. Success and
    // errorCode are independent: when the second step fails, the group exists and both signals are
    // expected. An errorCode of 0 means no error signal.
    void createGroup_data()
    {
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QString>("faultMethod");
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("creates");
        QTest::addColumn<int>("adds");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("errorCode");
        // Out of order on purpose for the check: the map built from it sorts its keys, so the
        // request must list u-1002, u-2001, u-2003.
        const QStringList crew{"u-2003", "u-1002", "u-2001"};
        QTest::newRow("no members") << QStringList() << "" << QJsonObject() << 1 << 0 << true << 0;
        QTest::newRow("members") << crew << "" << QJsonObject() << 1 << 1 << true << 0;
        // The fault drops one addMembers call and the next gets through, which makes two.
        // Creations stay at one, because repeating the whole request would leave a second group on
        // the server.
        QTest::newRow("member step transport failure, retried alone")
            << crew << "addMembers" << QJsonObject{{"action", "close"}, {"times", 1}} << 1 << 2
            << true << 0;
        // An answer with an error code is final, unlike a dropped connection: one addMembers call
        // and no retry.
        QTest::newRow("member step refused: group kept, then 2007")
            << crew << "addMembers" << QJsonObject{{"action", "code"}, {"code", -1}} << 1 << 1
            << true << 2007;
        QTest::newRow("member step silent: group kept, then 2007")
            << crew << "addMembers" << QJsonObject{{"action", "silence"}} << 1 << 1 << true << 2007;
        // The code says success but there is no row to take a group from, so the flow must treat
        // it as a failed creation and send no addMembers.
        QTest::newRow("first step without a row")
            << crew << "createGroup"
            << QJsonObject{{"action", "reply"},
                           {"reply", QJsonObject{{"Code", 0},
                                                 {"Error", ""},
                                                 {"Data", QJsonObject{{"Rows", QJsonArray()}}}}}}
            << 1 << 0 << false << 2006;
        QTest::newRow("first step silent")
            << crew << "createGroup" << QJsonObject{{"action", "silence"}} << 1 << 0 << false
            << 2006;
    }
    void createGroup()
    {
        QFETCH(QStringList, members);
        QFETCH(QString, faultMethod);
        QFETCH(QJsonObject, fault);
        if (!faultMethod.isEmpty())
            QVERIFY(emulator.setFault("GroupService", faultMethod, fault));
        // Only a silent step is to trip the time-out; an answer must never race it.
        auto* f = flow<VCreateGroupFlow>(fault.value("action") == "silence" ? 300 : 30000);
        // Must be set before execute(): the flow turns the created row into a group object through
        // this host.
        f->setOrgHost(&host);
        QSignalSpy done(f, &VCreateGroupFlow::createGroupSuccess);
        QSignalSpy errors(f, &VCreateGroupFlow::createGroupError);
        QMap<QString, QString> map;
        for (const QString& id : members)
            map.insert(id, "tx-" + id);
        f->execute("New crew", map);
        // Waits for the state and not for a signal, since a row may end with one signal or with
        // both.
        QTRY_VERIFY(f->state() == 1);
        QFETCH(int, creates);
        QFETCH(int, adds);
        QCOMPARE(emulator.requestsTo("GroupService", "createGroup").size(), creates);
        const QJsonArray addCalls = emulator.requestsTo("GroupService", "addMembers");
        QCOMPARE(addCalls.size(), adds);
        QFETCH(bool, success);
        QFETCH(int, errorCode);
        QCOMPARE(done.size(), success ? 1 : 0);
        QCOMPARE(errors.size(), errorCode ? 1 : 0);
        const QJsonObject created =
            emulator.requestBody(emulator.requestsTo("GroupService", "createGroup").first())
                .value("row")
                .toObject();
        // Compares the whole object, so an additional field would fail the check too.
        QCOMPARE(created, (QJsonObject{{"TXGroupId", ""}, {"Name", "New crew"}}));
        if (success) {
            // Also holds for the rows ending in 2007: a failed member step does not take the
            // created group away.
            auto* g = done.first().at(0).value<VGroupInfo*>();
            QVERIFY(g && !g->id().isEmpty());
            if (!addCalls.isEmpty()) {
                // After a retry the last call is the one that got through. Its group id must be
                // the one from the first step's reply.
                const QJsonObject body = emulator.requestBody(addCalls.last());
                QCOMPARE(body.value("groupId").toString(), g->id());
                QJsonArray rows;
                for (const char* id : {"u-1002", "u-2001", "u-2003"})
                    rows << QJsonObject{{"UserId", id}, {"MemberType", 1}};
                QCOMPARE(body.value("entities").toObject().value("Rows").toArray(), rows);
            }
        }
        // 2006 stands for the first step and 2007 for the second, each with its own text.
        if (errorCode) {
            const QString text = errorCode == 2006 ? "创建内部群失败" : "添加内部群成员失败";
            QCOMPARE(errors.first(), QVariantList({errorCode, text, QStringLiteral("操作失败")}));
        }
    }

    // Removal before addition, a failed removal ends the request, outcomes
    // matched to the request the adjustment started.
    void adjust_data()
    {
        // An errorCode of 0 means success, 2011 a failed removal, and -1 an empty request that is
        // turned down before anything is sent.
        QTest::addColumn<QStringList>("removeIds");
        QTest::addColumn<QStringList>("addIds");
        QTest::addColumn<bool>("failRemoval");
        QTest::addColumn<bool>("foreignFirst");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("errorCode");
        // Removal takes membership ids in the form "group:user", addition takes plain user ids.
        // Both name u-2002, so a full run ends with the same members as before and the rows do not
        // affect one another.
        const QStringList remove{"g-4003:u-2002"};
        const QStringList add{"u-2002"};
        QTest::newRow("nothing to do")
            << QStringList() << QStringList() << false << false << QStringList() << -1;
        QTest::newRow("remove then add")
            << remove << add << false << false << QStringList{"removeMembers", "addMembers"} << 0;
        QTest::newRow("failed removal, no addition")
            << remove << add << true << false << QStringList{"removeMembers"} << 2011;
        QTest::newRow("additions only")
            << QStringList() << add << false << false << QStringList{"addMembers"} << 0;
        QTest::newRow("another request's failure is not ours")
            << remove << add << false << true
            << QStringList{"removeMember", "removeMembers", "addMembers"} << 0;
    }
    void adjust()
    {
        QFETCH(QStringList, removeIds);
        QFETCH(QStringList, addIds);
        QFETCH(bool, failRemoval);
        QFETCH(bool, foreignFirst);
        // The adjustment works through these two flows, which others can use at the same time, so
        // it hears outcomes that are not its own.
        auto* add = flow<VAddMembersFlow>();
        auto* remove = flow<VRemoveMembersFlow>();
        auto* f = new VAdjustMembersFlow(this);
        f->init(user, network, add, remove);
        if (failRemoval)
            QVERIFY(emulator.setFault("GroupService", "removeMembers",
                                      {{"action", "code"}, {"code", -1}}));
        // u-1001 may change g-4003 but does not own g-4002, which is what makes the foreign
        // request below fail.
        VGroupInfo* crew = group("g-4003");
        VGroupInfo* lunch = group("g-4002");
        QSignalSpy done(f, &VAdjustMembersFlow::adjustMembersSuccess);
        QSignalSpy errors(f, &VAdjustMembersFlow::adjustMembersError);
        QSignalSpy foreignErrors(remove, &VRemoveMembersFlow::removeMembersError);
        if (foreignFirst) {
            // Not the owner of g-4002: the server refuses this one.
            VGroupMember* bob = lunch->addMember(
                QJsonObject{{"Id", "g-4002:u-1002"}, {"UserId", "u-1002"}, {"MemberType", 1}});
            // Goes into the same removal flow ahead of the adjustment, so its failure arrives
            // while the adjustment waits for its own removal. Taken for its own, it would end the
            // adjustment and addMembers would never be sent.
            remove->executeMember(bob);
        }
        f->execute(crew, removeIds, addIds);
        // The two counts are added so that exactly one outcome is allowed, whichever it is.
        QTRY_COMPARE(done.size() + errors.size(), 1);
        QTRY_COMPARE(f->state(), 1);
        // This spy sits on the shared flow, so it sees the adjustment's own failed removal as well
        // as the foreign one.
        QCOMPARE(foreignErrors.size(), (foreignFirst || failRemoval) ? 1 : 0);
        QTEST(methods("GroupService"), "sent");
        QFETCH(int, errorCode);
        if (errorCode == 0) {
            QCOMPARE(done.first().at(0).value<VGroupInfo*>(), crew);
        } else {
            QCOMPARE(errors.first().at(0).toInt(), errorCode);
            // The fourth argument names the group, which lets a receiver tell whose failure it is.
            QCOMPARE(errors.first().at(3).value<VGroupInfo*>(), crew);
            if (errorCode == -1)
                QCOMPARE(errors.first().mid(1, 2),
                         QVariantList(
                             {QStringLiteral("调整内容为空"), QStringLiteral("调整群成员失败")}));
        }
        // True for each row: u-2002 was removed and added back, or was never removed.
        QVERIFY(memberUsers("g-4003").contains("u-2002"));
    }

    // The group object loses the removed members after the server's success;
    // a single member gone before sending fails at once.
    void removal()
    {
        auto* f = flow<VRemoveMembersFlow>();
        QSignalSpy done(f, &VRemoveMembersFlow::removeMembersSuccess);
        QSignalSpy errors(f, &VRemoveMembersFlow::removeMembersError);
        VGroupInfo* crew = group("g-4003");
        // The members are put on the client's object so that their disappearance can be checked
        // after the server has answered.
        for (const char* id : {"u-2004", "u-2005", "u-2006"})
            crew->addMember(
                QJsonObject{{"Id", QString("g-4003:") + id}, {"UserId", id}, {"MemberType", 1}});
        // Four calls, two outcomes: the empty list and the null member are ignored without a
        // signal and without a place in the queue.
        f->execute(crew, {"g-4003:u-2004", "g-4003:u-2005"});
        f->executeMember(crew->getMemberById("u-2006"));
        f->execute(crew, {});
        f->executeMember(nullptr);
        QTRY_COMPARE(done.size() + errors.size(), 2);
        QCOMPARE(f->queueSize(), 0);
        // Zero shows that the flow took all three off the object, those of the list and the single
        // one.
        QCOMPARE(crew->memberCount(), 0);
        // A list goes out as one removeMembers and a single member as removeMember, in the order
        // of the calls.
        QCOMPARE(methods("GroupService"), QStringList({"removeMembers", "removeMember"}));
        QVERIFY(!memberUsers("g-4003").contains("u-2005"));

        // The member goes away while the request waits behind another one.
        emulator.clearLog();
        // Holds the first answer back for 200 ms, so the second request is still waiting when its
        // member is deleted.
        QVERIFY(emulator.setFault("GroupService", "removeMember",
                                  {{"action", "delay"}, {"delayMs", 200}, {"times", 1}}));
        VGroupMember* a = crew->addMember(
            QJsonObject{{"Id", "g-4003:u-2007"}, {"UserId", "u-2007"}, {"MemberType", 1}});
        VGroupMember* b = crew->addMember(
            QJsonObject{{"Id", "g-4003:u-2008"}, {"UserId", "u-2008"}, {"MemberType", 1}});
        f->executeMember(a);
        f->executeMember(b);
        // From here the queued request may not touch the member, yet it must still report the
        // group it belonged to.
        delete b;
        // The spies keep counting, so this is the two outcomes from above plus two new ones.
        QTRY_COMPARE(done.size() + errors.size(), 4);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().mid(0, 3),
                 QVariantList({-1, QStringLiteral("数据为空"), QStringLiteral("移除群成员失败")}));
        QCOMPARE(errors.first().at(3).value<VGroupInfo*>(), crew);
        // The second request failed before sending, so just the first one reached the server.
        QCOMPARE(methods("GroupService"), QStringList({"removeMember"}));
    }

    // Code 5 answers every dropped request with its group, in both flows.
    void cancelReportsEach_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("add") << true;
        QTest::newRow("remove") << false;
    }
    void cancelReportsEach()
    {
        QFETCH(bool, adding);
        // No method answers, which leaves the first request in flight and the other two waiting
        // behind it.
        QVERIFY(emulator.setFault("GroupService", "*", {{"action", "silence"}}));
        VGroupInfo* one = group("g-4003");
        VGroupInfo* two = group("g-4001");
        QObject* f = nullptr;
        QScopedPointer<QSignalSpy> errors;
        if (adding) {
            auto* add = flow<VAddMembersFlow>();
            errors.reset(new QSignalSpy(add, &VAddMembersFlow::addMembersError));
            add->execute(one, {"u-2010"});
            add->execute(two, {"u-2010"});
            // The first group comes again after another one, so a flow that remembered a single
            // group, or one outcome per group, would fail the comparison below.
            add->execute(one, {"u-2011"});
            f = add;
        } else {
            auto* remove = flow<VRemoveMembersFlow>();
            errors.reset(new QSignalSpy(remove, &VRemoveMembersFlow::removeMembersError));
            remove->execute(one, {"g-4003:u-2010"});
            remove->execute(two, {"g-4001:u-1002"});
            remove->execute(one, {"g-4003:u-2011"});
            f = remove;
        }
        // Three requests were made but one was sent: a flow sends the next when the current one is
        // finished.
        QTRY_COMPARE(emulator.requestLog().size(), 1);
        // One abort ends the request in flight and drops the waiting ones, and each of the three
        // must be answered.
        network->abortGroupService();
        QTRY_COMPARE(errors->size(), 3);
        const int code = adding ? 2007 : 2011;
        // The errors must come in the order of the calls, each with its own group.
        const QList<VGroupInfo*> groups{one, two, one};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(errors->at(i).at(0).toInt(), code);
            QCOMPARE(errors->at(i).at(2).toString(), QStringLiteral("操作失败"));
            QCOMPARE(errors->at(i).at(3).value<VGroupInfo*>(), groups.at(i));
        }
        Q_UNUSED(f)
    }

    void quit_data()
    {
        // With loaded false the flow does not know its own membership id and must ask getMembers
        // first. The column destroyInFlight deletes the group object before the answer, and
        // notListed makes the server return no membership.
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("destroyInFlight");
        QTest::addColumn<bool>("notListed");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("members loaded") << true << false << false << QStringList{"removeMember"};
        QTest::newRow("members not loaded")
            << false << false << false << QStringList{"getMembers", "removeMember"};
        QTest::newRow("group destroyed in flight")
            << true << true << false << QStringList{"removeMember"};
        QTest::newRow("membership not returned")
            << false << false << true << QStringList{"getMembers"};
    }
    void quit()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, destroyInFlight);
        QFETCH(bool, notListed);
        // The previous row took u-1001 out of the group on the server, so each row has to start by
        // joining again.
        rejoin();
        // Clears away whatever the set-up left in the log, so that the list compared below holds
        // the flow's own requests.
        emulator.clearLog();
        auto* f = flow<VQuitGroupFlow>();
        QSignalSpy done(f, &VQuitGroupFlow::quitGroupSuccess);
        QSignalSpy errors(f, &VQuitGroupFlow::quitGroupError);
        // The guarded pointer turns null when the group is deleted below, so nothing is left
        // dangling.
        QPointer<VGroupInfo> lunch = group("g-4002");
        if (loaded) {
            lunch->addMember(
                QJsonObject{{"Id", "g-4002:u-1001"}, {"UserId", "u-1001"}, {"MemberType", 1}});
            // Together with the member added above, load state 3 lets the flow take the membership
            // id from the object and skip getMembers.
            lunch->setMemberLoadState(3);
        }
        if (destroyInFlight)
            QVERIFY(emulator.setFault("GroupService", "removeMember",
                                      {{"action", "delay"}, {"delayMs", 200}}));
        if (notListed)
            QVERIFY(emulator.setFault(
                "GroupService", "getMembers",
                {{"action", "reply"},
                 {"reply", QJsonObject{{"Code", 0},
                                       {"Error", ""},
                                       {"Data", QJsonObject{{"Rows", QJsonArray()}}}}}}));
        f->execute(lunch);
        if (destroyInFlight) {
            // The deletion waits until the request has reached the server; the 200 ms delay then
            // leaves time to delete the group before the answer.
            QTRY_COMPARE(emulator.requestLog().size(), 1);
            delete lunch;
        }
        QTRY_COMPARE(done.size() + errors.size(), 1);
        QTEST(methods("GroupService"), "sent");
        if (notListed) {
            // A well-formed reply without a membership ends the flow with -1, and no removal is
            // sent.
            QCOMPARE(errors.first(), QVariantList({-1, QStringLiteral("获取群成员数据格式错误"),
                                                   QStringLiteral("退出内部群失败")}));
            // The remaining checks are about a finished removal, which this row never gets to.
            return;
        }
        // Success carries the type and the id instead of a pointer, so it can be reported after
        // the group object is gone.
        QCOMPARE(done.first().at(0).value<VPeerInfo::VPeerType>(), VPeerInfo::Group);
        QCOMPARE(done.first().at(1).toString(), QStringLiteral("g-4002"));
        const QJsonArray removals = emulator.requestsTo("GroupService", "removeMember");
        // In the rows without loaded members this id can come only from the getMembers reply.
        QCOMPARE(emulator.requestBody(removals.first()).value("groupMemberId").toString(),
                 QStringLiteral("g-4002:u-1001"));
        // Asked as u-1002, because u-1001 is no longer a member at this point.
        QVERIFY(!memberUsers("g-4002", "u-1002").contains("u-1001"));
        // The question must be limited to the user's own membership instead of fetching the whole
        // group.
        if (!loaded) {
            const QJsonArray asks = emulator.requestsTo("GroupService", "getMembers");
            QVERIFY(emulator.requestBody(asks.first())
                        .value("conditions")
                        .toString()
                        .startsWith("g.UserId = 'u-1001'"));
        }
    }

    // A removal dropped on the way goes again, logged with the removal's line.
    void quitRetriesTheRemoval_data()
    {
        // Both ways of reaching the removal are covered. When getMembers was asked first, a retry
        // must repeat the removal and not go back to that earlier step.
        QTest::addColumn<bool>("loaded");
        QTest::newRow("members loaded") << true;
        QTest::newRow("members asked first") << false;
    }
    void quitRetriesTheRemoval()
    {
        QFETCH(bool, loaded);
        rejoin();
        // Installed before the flow runs, so that its retry lines are counted.
        MessageLog::install();
        auto* f = flow<VQuitGroupFlow>();
        QSignalSpy done(f, &VQuitGroupFlow::quitGroupSuccess);
        QPointer<VGroupInfo> lunch = group("g-4002");
        if (loaded) {
            lunch->addMember(
                QJsonObject{{"Id", "g-4002:u-1001"}, {"UserId", "u-1001"}, {"MemberType", 1}});
            lunch->setMemberLoadState(3);
        }
        // One HTTP 500, then normal answers: the first removal fails, the second succeeds, and two
        // requests are logged.
        QVERIFY(emulator.setFault("GroupService", "removeMember",
                                  {{"action", "http500"}, {"times", 1}}));
        f->execute(lunch);
        QTRY_COMPARE(done.size(), 1);
        const int removal = MessageLog::count(QStringLiteral(" --> 尝试重新退出群组, 剩余次数:"));
        const int members = MessageLog::count(QStringLiteral("尝试重新获取群成员"));
        // Both counts are read before the log is removed, and it is removed before the
        // comparisons, because a failed QCOMPARE returns at once and would skip it.
        MessageLog::uninstall();
        // One line for the removal and none for the member query shows which step was repeated.
        QCOMPARE(removal, 1);
        QCOMPARE(members, 0);
        QCOMPARE(emulator.requestsTo("GroupService", "removeMember").size(), 2);
    }

    // The new name shows while the request runs; a failure or an abort
    // brings the kept one back. Any member may rename a chat group.
    void rename_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("groupId");
        QTest::addColumn<QString>("oldName");
        QTest::newRow("success") << "success" << "g-4001" << "Tower A coordination";
        // g-4002 belongs to u-1002, so here u-1001 renames it as an ordinary member.
        QTest::newRow("a member, not the owner") << "success" << "g-4002" << "Lunch club";
        QTest::newRow("server failure") << "failure" << "g-4001" << "Tower A coordination";
        QTest::newRow("aborted") << "abort" << "g-4001" << "Tower A coordination";
    }
    void rename()
    {
        QFETCH(QString, outcome);
        QFETCH(QString, groupId);
        QFETCH(QString, oldName);
        auto* f = flow<VModifyGroupNameFlow>();
        QSignalSpy done(f, &VModifyGroupNameFlow::modifyGroupNameSuccess);
        QSignalSpy errors(f, &VModifyGroupNameFlow::modifyGroupNameError);
        // The quit tests take u-1001 out of g-4002, so the membership is restored when it is
        // missing. Rows for other groups skip the query.
        if (groupId == "g-4002" && !memberUsers(groupId, "u-1002").contains("u-1001"))
            rejoin();
        VGroupInfo* g = group(groupId);
        // Gives the client's object the name that a failure or an abort has to bring back.
        g->setName(oldName);
        if (outcome == "failure")
            QVERIFY(emulator.setFault("GroupService", "modifyGroup",
                                      {{"action", "code"}, {"code", -1}}));
        if (outcome == "abort")
            QVERIFY(emulator.setFault("GroupService", "modifyGroup", {{"action", "silence"}}));
        f->execute(g, "Tower A team");
        // Read right after execute(), before any answer can be handled: the name changes at once
        // and not on success.
        QCOMPARE(g->name(), QStringLiteral("Tower A team"));
        if (outcome == "abort") {
            // Aborting makes sense once the request is out, so the test first waits until the
            // server has it.
            QTRY_COMPARE(emulator.requestsTo("GroupService", "modifyGroup").size(), 1);
            network->abortGroupService();
            QTRY_COMPARE(f->state(), 1);
            // An abort restores the name silently, while a refusal by the server also sends error
            // 2009.
            QCOMPARE(errors.size(), 0);
            QCOMPARE(g->name(), oldName);
            return;
        }
        QTRY_COMPARE(done.size() + errors.size(), 1);
        const QJsonObject row =
            emulator.requestBody(emulator.requestsTo("GroupService", "modifyGroup").first())
                .value("row")
                .toObject();
        // The request must carry the new name, not the one kept for restoring.
        QCOMPARE(row.value("Name").toString(), QStringLiteral("Tower A team"));
        if (outcome == "success") {
            QCOMPARE(errors.size(), 0);
            QCOMPARE(done.first().at(0).value<VGroupInfo*>(), g);
            QCOMPARE(g->name(), QStringLiteral("Tower A team"));
            // Puts the old name back on the server with a direct call, since the emulator keeps
            // running and a later test would find the changed name.
            QVERIFY(emulator
                        .call("GroupService", "modifyGroup",
                              {{"token", emulator.openSession("u-1001")},
                               {"userId", "u-1001"},
                               {"row", QJsonObject{{"Id", groupId}, {"Name", oldName}}}})
                        .value("Code")
                        .toInt() == 0);
        } else {
            QCOMPARE(errors.first(), QVariantList({2009, QStringLiteral("修改内部群名称失败"),
                                                   QStringLiteral("操作失败")}));
            // Here the restored name comes together with the error signal.
            QCOMPARE(g->name(), oldName);
        }
    }

    void dissolve()
    {
        auto* f = flow<VDeleteGroupFlow>();
        QSignalSpy done(f, &VDeleteGroupFlow::deleteGroupSuccess);
        auto* project = new VProjectInfo(this);
        project->setId("p-5001");
        auto* pg = new VProjectGroup(this, project);
        pg->setId("pg-6001");
        // A project group and a null pointer are both turned down at once: nothing is queued, and
        // the check at the end finds no call to ProjectGroupService.
        f->execute(pg, true);
        f->execute(nullptr, true);
        QCOMPARE(f->queueSize(), 0);

        // The group to dissolve is made by a direct call, so none of the groups that other tests
        // use is lost.
        const QJsonObject made = emulator.call(
            "GroupService", "createGroup",
            {{"token", emulator.openSession("u-1001")},
             {"userId", "u-1001"},
             {"row", QJsonObject{{"TXGroupId", "txg-short"}, {"Name", "Short-lived"}}}});
        const QString id = made.value("Data")
                               .toObject()
                               .value("Rows")
                               .toArray()
                               .first()
                               .toObject()
                               .value("Id")
                               .toString();
        QVERIFY(!id.isEmpty());
        // Without this the createGroup call from the set-up could end up in the list of methods
        // compared below.
        emulator.clearLog();
        VGroupInfo* g = group(id);
        // The flow sends this field as txGroupId, next to the group's own id.
        g->setTXUserId("txg-short");
        f->execute(g, true);
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().at(0).value<VGroupInfo*>(), g);
        // The flag given to execute() comes back unchanged as the second argument of the signal.
        QCOMPARE(done.first().at(1).toBool(), true);
        QCOMPARE(methods("GroupService"), QStringList({"deleteGroup"}));
        const QJsonObject body =
            emulator.requestBody(emulator.requestsTo("GroupService", "deleteGroup").first());
        QCOMPARE(body.value("groupId").toString(), id);
        QCOMPARE(body.value("txGroupId").toString(), QStringLiteral("txg-short"));
        QCOMPARE(methods("ProjectGroupService"), QStringList());
    }
};

// The event loop that the QTRY macros spin comes from QCoreApplication. The include below brings
// in the moc code that the Q_OBJECT class in this .cpp file needs.
QTEST_GUILESS_MAIN(TestGroupFlows)
#include "tst_groupflows.moc"
