// Group list, paged member fetch, member save and member refresh against the
// emulator, with recorders on the group's member signals.
#include <QElapsedTimer>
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
#include "VEntityHost.h"
#include "VGetGroupListFlow.h"
#include "VGetMembersFlow.h"
#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VNetworkDBService.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VRefreshMemberInfoFlow.h"
#include "VSaveMemberInfoFlow.h"
#include "VSpaceInfo.h"
#include "VTolVaneUser.h"

namespace {
QJsonObject rowsReply(const QJsonArray& rows)
{
    return QJsonObject{{"Code", 0}, {"Error", ""}, {"Data", QJsonObject{{"Rows", rows}}}};
}
}  // namespace

class TestMemberFlows : public OrgFlowTest
{
    Q_OBJECT
private:
    PeerHost host;

    QStringList memberConditions(const QString& service, const QString& method)
    {
        QStringList out;
        for (const QJsonValue& entry : emulator.requestsTo(service, method))
            out << emulator.requestBody(entry).value("conditions").toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<VGroupInfo*>();
        qRegisterMetaType<VGroupMember*>();
        startEmulator();
    }
    void init() { startSession(false); }
    void cleanup() { endSession(); }

    void groupList()
    {
        auto* f = flow<VGetGroupListFlow>();
        QSignalSpy done(f, &VGetGroupListFlow::getGroupListSuccess);
        QSignalSpy errors(f, &VGetGroupListFlow::getGroupListError);
        f->execute();
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().at(0).toJsonObject().value("Rows").toArray().size(), 3);
        QVERIFY(emulator.setFault("GroupService", "getGroups", {{"action", "code"}, {"code", -1}}));
        f->execute();
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors.first(), QVariantList({2020, QStringLiteral("获取群聊列表失败"),
                                               QStringLiteral("操作失败")}));
        // Another code: the reply body is reported, not logged.
        QVERIFY(emulator.setFault(
            "GroupService", "getGroups",
            {{"action", "code"}, {"code", 1017}, {"data", QJsonObject{{"Phone", "13800009999"}}}}));
        MessageLog::install();
        f->execute();
        QTRY_COMPARE(errors.size(), 2);
        MessageLog::uninstall();
        QVERIFY(errors.last().at(2).toString().contains("13800009999"));
        QVERIFY2(!MessageLog::contains("13800009999"), qPrintable(MessageLog::text()));
    }

    // Pages of ten: the page clauses as one table; one success after the last page.
    void paging_data()
    {
        QTest::addColumn<QString>("groupId");
        QTest::addColumn<bool>("tenRowsFirst");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("members");
        const QString order =
            " order by IF(g.RemarkName='' || ISNULL(g.RemarkName), u.NickName, g.RemarkName) ";
        QTest::newRow("25 members")
            << "g-4003" << false
            << QStringList{order + " limit 0,10", order + " limit 10,10", order + " limit 20,10"}
            << 25;
        QTest::newRow("exactly 10")
            << "g-4001" << true << QStringList{order + " limit 0,10", order + " limit 10,10"} << 10;
        QTest::newRow("3 members") << "g-4001" << false << QStringList{order + " limit 0,10"} << 3;
    }
    void paging()
    {
        QFETCH(QString, groupId);
        QFETCH(bool, tenRowsFirst);
        QFETCH(QStringList, pages);
        QFETCH(int, members);
        if (tenRowsFirst) {
            QJsonArray rows;
            for (int i = 0; i < 10; ++i)
                rows.append(QJsonObject{{"Id", QString("g-4001:u-3%1").arg(i)},
                                        {"UserId", QString("u-3%1").arg(i)},
                                        {"MemberType", 1}});
            QVERIFY(
                emulator.setFault("GroupService", "getMembers",
                                  {{"action", "reply"}, {"reply", rowsReply(rows)}, {"times", 1}}));
        }
        auto* f = flow<VGetMembersFlow>();
        VGroupInfo* g = group(groupId);
        QSignalSpy done(f, &VGetMembersFlow::getMembersSuccess);
        QSignalSpy states(g, &VGroupInfo::memberLoadStateChanged);
        f->execute(g);
        QCOMPARE(g->memberLoadState(), 2);
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(memberConditions("GroupService", "getMembers"), pages);
        QCOMPARE(g->memberCount(), members);
        QCOMPARE(g->memberLoadState(), 3);
        QCOMPARE(f->state(), 1);
    }

    // Members no page confirmed go, also one marked by an earlier fetch;
    // "MemberType" 0 is matched by "Id".
    void merge()
    {
        QVERIFY(emulator.setFault("GroupService", "getMembers",
                                  {{"action", "reply"},
                                   {"reply", rowsReply({QJsonObject{{"Id", "m-1"},
                                                                    {"UserId", "u-7"},
                                                                    {"MemberType", 0},
                                                                    {"RemarkName", "guest"}},
                                                        QJsonObject{{"Id", "g:u-1002"},
                                                                    {"UserId", "u-1002"},
                                                                    {"MemberType", 1}}})},
                                   {"times", 1}}));
        VGroupInfo* g = group("g-4001");
        VGroupMember* informal =
            g->addMember(QJsonObject{{"Id", "m-1"}, {"UserId", "u-other"}, {"MemberType", 0}});
        VGroupMember* marked =
            g->addMember(QJsonObject{{"Id", "g:u-9"}, {"UserId", "u-9"}, {"MemberType", 1}});
        marked->setRefreshed(true);
        QPointer<VGroupMember> stale =
            g->addMember(QJsonObject{{"Id", "g:u-8"}, {"UserId", "u-8"}, {"MemberType", 1}});
        QPointer<VGroupMember> markedGone = marked;
        auto* f = flow<VGetMembersFlow>();
        QSignalSpy done(f, &VGetMembersFlow::getMembersSuccess);
        f->execute(g);
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(g->memberCount(), 2);
        QCOMPARE(g->getMemberByMemberId("m-1"), informal);
        QCOMPARE(informal->remarkName(), QString("guest"));
        QVERIFY(g->getMemberById("u-1002"));
        QVERIFY(!g->getMemberById("u-9"));
        QVERIFY(!g->getMemberById("u-8"));
    }

    // A project is left alone; a project group without project fails at once.
    void typesNotFetched()
    {
        auto* f = flow<VGetMembersFlow>();
        QSignalSpy done(f, &VGetMembersFlow::getMembersSuccess);
        QSignalSpy errors(f, &VGetMembersFlow::getMembersError);
        auto* project = new VProjectInfo(this);
        project->setId("p-5001");
        const int projectState = project->memberLoadState();
        f->execute(project);
        QCOMPARE(project->memberLoadState(), projectState);
        auto* lonely = new VProjectGroup(this, nullptr);
        lonely->setId("pg-6001");
        f->execute(lonely);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first(), QVariantList({2010, QStringLiteral("获取成员列表失败"),
                                               QStringLiteral("操作失败")}));
        QCOMPARE(lonely->memberLoadState(), 0);
        QCOMPARE(done.size(), 0);
        QCOMPARE(emulator.requestLog().size(), 0);
        QCOMPARE(f->state(), 1);
    }

    // The space and project-group forms with their order clauses.
    void otherKinds()
    {
        auto* f = flow<VGetMembersFlow>();
        QSignalSpy done(f, &VGetMembersFlow::getMembersSuccess);
        auto* space = new VSpaceInfo(this);
        space->setId("s-7001");
        auto* project = new VProjectInfo(this);
        project->setId("p-5001");
        auto* pg = new VProjectGroup(this, project);
        pg->setId("pg-6001");
        QSignalSpy errors(f, &VGetMembersFlow::getMembersError);
        f->execute(space);
        f->execute(pg);
        QTRY_COMPARE(done.size() + errors.size(), 2);
        QCOMPARE(errors.size() ? errors.first().at(2).toString() : QString(), QString());
        QCOMPARE(space->memberCount(), 2);
        QCOMPARE(pg->memberCount(), 2);
        QCOMPARE(memberConditions("SpaceMemberService", "getSpaceMembers"),
                 QStringList{" order by MemberType desc, createdate  limit 0,10"});
    }

    // abortAll: 0 and no change on an empty queue; with requests their number,
    // and what still arrives is ignored until the next execute.
    void abortAll()
    {
        auto* f = flow<VGetMembersFlow>();
        QCOMPARE(f->abortAll(), 0);
        QCOMPARE(f->state(), 1);
        QVERIFY(emulator.setFault("GroupService", "getMembers",
                                  {{"action", "delay"}, {"delayMs", 200}, {"times", 1}}));
        QSignalSpy done(f, &VGetMembersFlow::getMembersSuccess);
        QSignalSpy errors(f, &VGetMembersFlow::getMembersError);
        VGroupInfo* a = group("g-4001");
        VGroupInfo* b = group("g-4002");
        f->execute(a);
        f->execute(b);
        f->execute(a);
        QCOMPARE(f->abortAll(), 3);
        QCOMPARE(f->state(), 3);
        QTest::qWait(300);
        QCOMPARE(done.size() + errors.size(), 0);
        QCOMPARE(a->memberLoadState(), 2);
        f->execute(b);
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().at(0).value<VGroupInfo*>(), b);
        QCOMPARE(f->state(), 1);
    }

    // A cancellation from outside: every queued group back to 0, one error.
    void cancelledFromOutside()
    {
        QVERIFY(
            emulator.setFault("GroupService", "getMembers", {{"action", "silence"}, {"times", 1}}));
        auto* f = flow<VGetMembersFlow>();
        QSignalSpy errors(f, &VGetMembersFlow::getMembersError);
        VGroupInfo* a = group("g-4001");
        VGroupInfo* b = group("g-4002");
        f->execute(a);
        f->execute(b);
        QTRY_COMPARE(emulator.requestsTo("GroupService", "getMembers").size(), 1);
        network->abortAll();
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).toInt(), 2010);
        QCOMPARE(a->memberLoadState(), 0);
        QCOMPARE(b->memberLoadState(), 0);
    }

    // Saves by the group's type; the server keeps the row; a space member's
    // save fails at once; errors name the group.
    void saveMember()
    {
        VGroupInfo* g = group("g-4003");
        VGroupMember* bob = g->addMember(
            QJsonObject{{"Id", "g-4003:u-1002"}, {"UserId", "u-1002"}, {"MemberType", 1}});
        bob->setRemarkName("Foreman");
        auto* project = new VProjectInfo(this);
        project->setId("p-5001");
        auto* pg = new VProjectGroup(this, project);
        pg->setId("pg-6001");
        VGroupMember* pgBob = pg->addMember(
            QJsonObject{{"Id", "pg-6001:u-1002"}, {"UserId", "u-1002"}, {"MemberType", 1}});
        pgBob->setRemarkName("Steel");
        auto* space = new VSpaceInfo(this);
        space->setId("s-7001");
        VGroupMember* spaceBob =
            space->addMember(QJsonObject{{"UserId", "u-1002"}, {"MemberType", 1}});

        auto* f = flow<VSaveMemberInfoFlow>();
        QSignalSpy done(f, &VSaveMemberInfoFlow::saveMemberInfoSuccess);
        QSignalSpy errors(f, &VSaveMemberInfoFlow::saveMemberInfoError);
        f->execute(spaceBob);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).toInt(), 2027);
        QCOMPARE(errors.first().at(3).value<VGroupInfo*>(), space);
        f->execute(bob);
        f->execute(pgBob);
        QTRY_COMPARE(done.size(), 2);
        QCOMPARE(emulator.requestsTo("GroupService", "modifyMember").size(), 1);
        QCOMPARE(emulator.requestsTo("ProjectGroupService", "modifyProjectGroupMember").size(), 1);

        // The kept row comes back with the next fetch.
        auto* fetch = flow<VGetMembersFlow>();
        QSignalSpy fetched(fetch, &VGetMembersFlow::getMembersSuccess);
        VGroupInfo* again = group("g-4003");
        fetch->execute(again);
        QTRY_COMPARE(fetched.size(), 1);
        QCOMPARE(again->getMemberById("u-1002")->remarkName(), QString("Foreman"));

        QVERIFY(emulator.setFault("GroupService", "modifyMember",
                                  {{"action", "code"}, {"code", -1}, {"times", 1}}));
        f->execute(bob);
        QTRY_COMPARE(errors.size(), 2);
        QCOMPARE(errors.last(),
                 QVariantList({2027, QStringLiteral("保存成员信息失败"), QStringLiteral("操作失败"),
                               QVariant::fromValue<VGroupInfo*>(g)}));
    }

    // A refresh refills only members the group holds; a failed refresh
    // leaves a loaded list loaded.
    void refreshMembers()
    {
        auto* f = new VRefreshMemberInfoFlow(this);
        f->init(network);
        QSignalSpy done(f, &VRefreshMemberInfoFlow::refreshMemberInfoSuccess);
        QSignalSpy errors(f, &VRefreshMemberInfoFlow::refreshMemberInfoError);
        VGroupInfo* g = group("g-4001");
        VGroupMember* bob = g->addMember(
            QJsonObject{{"Id", "g-4001:u-1002"}, {"UserId", "u-1002"}, {"MemberType", 1}});
        bob->setRemarkName("local");
        g->setMemberLoadState(3);
        f->execute(g, "g.UserId = 'u-1002'");
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(bob->remarkName(), QString());
        f->execute(g, "g.UserId = 'u-1003'");
        QTRY_COMPARE(done.size(), 2);
        QCOMPARE(g->memberCount(), 1);
        QVERIFY(!g->getMemberById("u-1003"));
        QCOMPARE(memberConditions("GroupService", "getMembers").first(),
                 QString("g.UserId = 'u-1002' order by IF(g.RemarkName='' || "
                         "ISNULL(g.RemarkName), u.NickName, g.RemarkName) "));

        QVERIFY(emulator.setFault("GroupService", "getMembers",
                                  {{"action", "code"}, {"code", -1}, {"times", 1}}));
        f->execute(g, "g.UserId = 'u-1002'");
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors.first(), QVariantList({2092, QStringLiteral("刷新成员信息失败"),
                                               QStringLiteral("操作失败")}));
        QCOMPARE(g->memberLoadState(), 3);
        QCOMPARE(f->retriesLeft(), 2);
    }
};

QTEST_GUILESS_MAIN(TestMemberFlows)
#include "tst_memberflows.moc"
