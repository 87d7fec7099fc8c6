// Project transfer, removal, data check, member settings and type, and the
// project-group flows against the emulator.
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "MessageLog.h"
#include "ProgramSetup.h"
#include "ProjectTestSupport.h"
#include "TestEmulator.h"
#include "VAddProjectGroupFlow.h"
#include "VCheckProjectDataFlow.h"
#include "VGetProjectGroupsFlow.h"
#include "VGetProjectMemberTypeByUserFlow.h"
#include "VModifyProjectGroupFlow.h"
#include "VModifyProjectGroupItemIndexFlow.h"
#include "VModifyProjectMemberSettingFlow.h"
#include "VNetworkDBService.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VRemoveProjectFlow.h"
#include "VRemoveProjectGroupFlow.h"
#include "VTolVaneFlow.h"
#include "VTolVaneUser.h"
#include "VTransferProjectflow.h"

using namespace ProjectTestSupport;

// The tests drive each flow through execute, watch its signals, and then compare with two outside
// records: the requests the emulator received and the data it stores. A signal shows what the
// caller hears; the other two show what really happened at the server.
class TestProjectChanges : public FlowTest
{
    Q_OBJECT
private:
    // Tower A with its two groups as the emulator has them.
    VProjectInfo* towerA()
    {
        // The groups are copied from the emulator's data instead of being written out here, so
        // their ids, positions and messaging ids match what the server knows. The result is a
        // local snapshot: later changes at the server do not reach it by themselves.
        auto* p = new VProjectInfo(this);
        p->setId("p-5001");
        const QJsonArray groups = emulator.control("GET", "/data").value("projectGroups").toArray();
        for (const QJsonValue& g : groups) {
            if (g.toObject().value("ProjectId").toString() == "p-5001")
                p->addProjectGroup(g.toObject());
        }
        return p;
    }
    // Returns the stored row, or an empty object when no project has this id. The removal test
    // uses the empty result as proof that the project is gone.
    QJsonObject projectRow(const QString& id)
    {
        for (const QJsonValue& p : emulator.control("GET", "/data").value("projects").toArray()) {
            if (p.toObject().value("Id").toString() == id)
                return p.toObject();
        }
        return QJsonObject();
    }

private slots:
    void initTestCase() { startEmulator(); }

    void init() { startSession(true); }

    void cleanup() { endSession<VProjectInfo>(); }

    void transfer_data()
    {
        // The two step columns choose the fault for each request of the chain. An empty adminStep
        // means that the chain stops before it, and an empty superAdmin means that the stored
        // value is not compared.
        QTest::addColumn<QString>("fileStep");
        QTest::addColumn<QString>("adminStep");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("recoveries");
        QTest::addColumn<QString>("superAdmin");
        // The files step reports its own success before the administrator step starts, so this
        // signal is also the beginning of each list in which the second step fails.
        const QStringList filesOk{"transferProjectSuccess"};
        QTest::newRow("files, admin")
            << "ok"
            << "ok" << filesOk + QStringList{"modifyProjectSuperAdminSuccess"} << 0 << "u-1002";
        // A reply with Code 0 counts as success even when "Data" is 1; the expected signals are
        // the same as for a normal reply.
        QTest::newRow("files (Data 1), admin")
            << "data 1"
            << "ok" << filesOk + QStringList{"modifyProjectSuperAdminSuccess"} << 0 << "u-1002";
        // A server code of -1, a time-out and a cancellation of the second step all surface as
        // 2085. A final network failure keeps its own code 2, so that row builds its list
        // separately.
        const QStringList adminFailed = filesOk + QStringList{"modifyProjectSuperAdminError 2085"};
        // A request that timed out or was cancelled may still be carried out
        // by the server later: its super administrator is not checked.
        QTest::newRow("files, admin server error")
            << "ok"
            << "server error" << adminFailed << 1 << "u-1001";
        QTest::newRow("files, admin final network")
            << "ok"
            << "final network" << filesOk + QStringList{"modifyProjectSuperAdminError 2"} << 1
            << "u-1001";
        QTest::newRow("files, admin time-out") << "ok"
                                               << "time-out" << adminFailed << 1 << "";
        QTest::newRow("files, admin cancelled") << "ok"
                                                << "cancelled" << adminFailed << 1 << "";
        // When the files step fails there is nothing to take back: no administrator request
        // follows and no recovery is expected. The server's code 1017 is passed on as it is, while
        // a time-out becomes 2086.
        QTest::newRow("files server error")
            << "server error"
            << "" << QStringList{"transferProjectError 1017"} << 0 << "u-1001";
        QTest::newRow("files time-out")
            << "time-out"
            << "" << QStringList{"transferProjectError 2086"} << 0 << "u-1001";
    }

    // The signals in order and the recoveries sent; the files move once.
    void transfer()
    {
        QFETCH(QString, fileStep);
        QFETCH(QString, adminStep);
        QFETCH(QStringList, expected);
        QFETCH(int, recoveries);
        QFETCH(QString, superAdmin);
        const bool slow = fileStep == "time-out" || adminStep == "time-out";
        // The server still carries out a request the client gave up on: the
        // row waits for it to end before the next row reseeds the data.
        const bool late = slow || adminStep == "cancelled";
        // The emulator delays for 500 ms, so a limit of 200 ms expires well before the answer. The
        // other rows get 5000 ms, which keeps the time-out out of the way, also where a delayed
        // request is to be cancelled.
        auto* flow = make<VTransferProjectflow>(slow ? 200 : 5000);
        // All four signals write into one list. That pins their order relative to each other,
        // which a separate spy for each signal could not show.
        QStringList seen;
        QStringList errorIds;
        connect(flow, &VTransferProjectflow::transferProjectSuccess, this,
                [&](QString id, QString dest) {
                    QCOMPARE(id, QString("p-5001"));
                    QCOMPARE(dest, QString("u-1002"));
                    seen << "transferProjectSuccess";
                });
        connect(flow, &VTransferProjectflow::transferProjectError, this,
                [&](int code, QString, QByteArray) {
                    seen << QString("transferProjectError %1").arg(code);
                });
        connect(flow, &VTransferProjectflow::modifyProjectSuperAdminSuccess, this,
                [&](QString, QString) { seen << "modifyProjectSuperAdminSuccess"; });
        connect(flow, &VTransferProjectflow::modifyProjectSuperAdminError, this,
                [&](int code, QString error, QByteArray data, QString id) {
                    seen << QString("modifyProjectSuperAdminError %1").arg(code);
                    // The error's data tells a lost connection from a refusal: the network text in
                    // the first case, the general failure text in the others. The error text
                    // itself is checked for the second group.
                    if (adminStep == "final network") {
                        QCOMPARE(data, QByteArray("网络异常"));
                    } else {
                        QCOMPARE(error, QString("修改项目创建人失败"));
                        QCOMPARE(data, QByteArray("操作失败"));
                    }
                    // The id is collected here and compared at the end, because the row expects
                    // exactly one administrator error and it has to name the transferred project.
                    errorIds << id;
                    // Reported before the recovery goes out (the log is read
                    // through a nested event loop: not inside an abort).
                    if (adminStep == "server error")
                        QCOMPARE(requests("StorageService", "recoverProject"), 0);
                });
        const char* files = "transferProject";
        const char* admin = "modifyProjectSuperAdmin";
        if (fileStep == "data 1")
            fault("StorageService", files,
                  {{"action", "reply"}, {"reply", QJsonObject{{"Code", 0}, {"Data", 1}}}});
        else if (fileStep == "server error")
            fault("StorageService", files, {{"action", "code"}, {"code", 1017}, {"error", "busy"}});
        else if (fileStep == "time-out")
            fault("StorageService", files, {{"action", "delay"}, {"delayMs", 500}});
        // The connection is closed twice because this step is repeated after a network failure, as
        // transferRetry shows. With "times" 1 the repeat would succeed, and the row would end in
        // success without a recovery.
        if (adminStep == "server error")
            fault("ProjectService", admin, {{"action", "code"}, {"code", -1}, {"error", "x"}});
        else if (adminStep == "final network")
            fault("ProjectService", admin, {{"action", "close"}, {"times", 2}});
        else if (adminStep == "time-out" || adminStep == "cancelled")
            fault("ProjectService", admin, {{"action", "delay"}, {"delayMs", 500}});

        flow->execute("p-5001", "u-1002");
        // Waiting for the administrator request ensures that the files step is complete. The abort
        // then hits the second step, which is the case that calls for a recovery.
        if (adminStep == "cancelled") {
            QTRY_COMPARE(requests("ProjectService", admin), 1);
            network->abortAll();
        }
        QTRY_COMPARE(seen.size(), expected.size());
        QTRY_COMPARE(requests("StorageService", "recoverProject"), recoveries);
        // The waits above end as soon as the expected numbers are reached. After this pause the
        // list and the count are compared again, so an additional signal or a second recovery
        // would be noticed.
        QTest::qWait(late ? 500 : 100);
        QCOMPARE(seen, expected);
        QCOMPARE(requests("StorageService", "recoverProject"), recoveries);
        // Holds for each row, also where the second step fails or is repeated: the files must not
        // be moved again.
        QCOMPARE(requests("StorageService", files), 1);
        if (!errorIds.isEmpty())
            QCOMPARE(errorIds, QStringList{"p-5001"});
        if (recoveries == 1)
            QCOMPARE(sentBody(emulator.requestsTo("StorageService", "recoverProject").first()),
                     QJsonObject({{"projectId", "p-5001"}}));
        // A recovery goes to the storage service and concerns the files. The super administrator
        // stays "u-1001" in the rows with a refusal or closed connection because the change was
        // not carried out.
        if (!superAdmin.isEmpty())
            QCOMPARE(projectRow("p-5001").value("SuperAdminId").toString(), superAdmin);
        QCOMPARE(flow->state(), int(VRequestFlow::Idle));
    }

    // A network retry repeats only the super-administrator step.
    void transferRetry()
    {
        auto* flow = make<VTransferProjectflow>();
        QSignalSpy done(flow, &VTransferProjectflow::modifyProjectSuperAdminSuccess);
        // One failed answer, then normal service. The administrator request is sent twice and its
        // repeat succeeds, so the total is one files request, two administrator requests and no
        // recovery.
        fault("ProjectService", "modifyProjectSuperAdmin", {{"action", "http500"}, {"times", 1}});
        flow->execute("p-5001", "u-1002");
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(requests("ProjectService", "modifyProjectSuperAdmin"), 2);
        QCOMPARE(requests("StorageService", "transferProject"), 1);
        QCOMPARE(requests("StorageService", "recoverProject"), 0);
        QCOMPARE(sentBody(emulator.requestsTo("ProjectService", "modifyProjectSuperAdmin").first()),
                 QJsonObject({{"projectId", "p-5001"}, {"superAdminId", "u-1002"}}));
    }

    void dataCheck_data()
    {
        // Two codes for each outcome: the one passed to the script callback and the one in the
        // error signal. The callback gets 0 or -1, and the signal carries the detail. A signalCode
        // of 0 means that no error signal is expected.
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("code");  // the callback's
        QTest::addColumn<int>("signalCode");
        QTest::newRow("counts") << "" << 0 << 0;
        // The server's -1 says nothing specific, so the signal replaces it with the flow's own
        // 2157. A specific code such as 1017 in the next row goes through unchanged.
        QTest::newRow("server -1") << "-1" << -1 << 2157;
        QTest::newRow("server code") << "1017" << -1 << 1017;
        QTest::newRow("time-out") << "delay" << -1 << 991;
        QTest::newRow("final network") << "close" << -1 << 2;
        // A cancelled check still answers the callback with -1, because the script is waiting for
        // it, but emits no error signal.
        QTest::newRow("cancelled") << "cancel" << -1 << 0;
    }

    // The delete question hears exactly once, whatever happens.
    void dataCheck()
    {
        QFETCH(QString, outcome);
        QFETCH(int, code);
        QFETCH(int, signalCode);
        // For the time-out row 200 ms is less than the emulator's 500 ms delay. The cancelled row
        // uses the same delay with the long limit, so there the abort ends the request and not the
        // time-out.
        auto* flow = make<VCheckProjectDataFlow>(outcome == "delay" ? 200 : 5000);
        QSignalSpy ok(flow, &VCheckProjectDataFlow::checkProjectDataSuccess);
        QSignalSpy failed(flow, &VCheckProjectDataFlow::checkProjectDataError);
        const char* s = "ProjectService";
        const char* m = "checkProjectData";
        if (outcome == "-1")
            fault(s, m, {{"action", "code"}, {"code", -1}});
        else if (outcome == "1017")
            fault(s, m, {{"action", "code"}, {"code", 1017}});
        else if (outcome == "delay" || outcome == "cancel")
            fault(s, m, {{"action", "delay"}, {"delayMs", 500}});
        else if (outcome == "close")
            fault(s, m, {{"action", "close"}, {"times", 1}});
        // The call with an empty id comes first on purpose: it must neither call its callback nor
        // hold up the real request behind it.
        flow->execute("", js->recorder("empty"));
        flow->execute("p-5001", js->recorder("a"));
        if (outcome == "cancel") {
            QTRY_COMPARE(requests(s, m), 1);
            network->abortAll();
        }
        QTRY_COMPARE(js->calls("a").size(), 1);
        // In the time-out row the delayed answer is still to come when the callback is first
        // heard. Waiting another 500 ms lets it pass, and the callback count must still be 1.
        QTest::qWait(outcome == "delay" ? 500 : 50);
        QCOMPARE(js->calls("a").size(), 1);
        QCOMPARE(js->calls("empty").size(), 0);  // an empty id is dropped unsent
        // A POST closed unanswered on a new connection is never sent again.
        QCOMPARE(requests(s, m), 1);
        QCOMPARE(js->call("a").first().toInt(), code);
        if (code == 0) {
            // The callback receives the counts as JSON text, not as an object, so the text is
            // parsed before comparing. A count of zero is included rather than left out.
            QCOMPARE(fromText(js->call("a").at(1).toString()),
                     QJsonObject(
                         {{"ProjectMemo", 12}, {"ProjectStorage", 0}, {"ProjectSupervistion", 3}}));
            QCOMPARE(ok.count(), 1);
            QCOMPARE(ok.first().first().toString(), QString("p-5001"));
            return;
        }
        // The callback's text is the same for each failing row, cancellation included. A script
        // can tell the failures apart neither by this text nor by the code.
        QCOMPARE(js->call("a").at(1).toString(), QString("获取项目备忘、工地直播、资料失败"));
        QCOMPARE(failed.count(), signalCode == 0 ? 0 : 1);
        if (signalCode != 0)
            QCOMPARE(failed.first().first().toInt(), signalCode);
    }

    // Only the super administrator may remove; an empty id sends nothing.
    void removal()
    {
        auto* flow = make<VRemoveProjectFlow>();
        QSignalSpy ok(flow, &VRemoveProjectFlow::removeProjectSuccess);
        QSignalSpy failed(flow, &VRemoveProjectFlow::removeProjectError);
        flow->execute("");
        flow->execute("p-5006");  // bob's project
        flow->execute("p-5001");
        // The two requests end differently, one refused and one accepted, so the wait is on the
        // sum of both signals. The empty id adds nothing to it.
        QTRY_COMPARE(ok.count() + failed.count(), 2);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toInt(), 1003);
        QCOMPARE(ok.first().first().toString(), QString("p-5001"));
        // Three calls, two requests. The refused project was sent too: the permission is judged by
        // the server, which answers 1003, and not by the flow beforehand.
        QCOMPARE(requests("ProjectService", "removeProject"), 2);
        QVERIFY(projectRow("p-5001").isEmpty());
        fault("ProjectService", "removeProject", {{"action", "code"}, {"code", -1}});
        flow->execute("p-5003");
        QTRY_COMPARE(failed.count(), 2);
        // Index 1 because the refusal above is still at index 0. The server's general -1 becomes
        // 2156, with the flow's own text and the general failure text.
        QCOMPARE(failed.at(1), QVariantList({2156, "删除项目失败", "操作失败"}));
    }

    // Each queued change sends what the project holds when it starts; the
    // list reads the settings back.
    void memberSettings()
    {
        auto* flow = make<VModifyProjectMemberSettingFlow>();
        QList<VProjectInfo*> accepted;
        connect(flow, &VModifyProjectMemberSettingFlow::modifyProjectMemberSettingSuccess, this,
                [&](VProjectInfo* p) { accepted << p; });
        auto* p = new VProjectInfo(this);
        p->setId("p-5008");
        auto* gone = new VProjectInfo(this);
        gone->setId("p-5003");
        // Keeps the first request open for 200 ms, so the two calls behind it are still queued
        // while the project's values change and one project is deleted.
        fault("ProjectService", "modifyProjectMemberSetting",
              {{"action", "delay"}, {"delayMs", 200}, {"times", 1}});
        p->setAttention(1);
        p->setIsTop(2);
        // This request starts at once and takes Attention 1 and IsTop 2. The setIsTop(3) on the
        // next line comes too late for it, even though no event loop has run in between.
        flow->execute(p);
        p->setIsTop(3);
        flow->execute(gone);
        flow->execute(p);
        // Changed after the call was queued but before its request starts, so the second request
        // carries it: Attention 0 with IsTop 3. Copying the values at execute time would have sent
        // Attention 1.
        p->setAttention(0);
        delete gone;
        // Three calls, two results. The deleted project's turn is skipped without a request, and
        // the call behind it still runs.
        QTRY_COMPARE(accepted.size(), 2);
        const QJsonArray sent = emulator.requestsTo("ProjectService", "modifyProjectMemberSetting");
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sentBody(sent.at(0)),
                 QJsonObject({{"projectId", "p-5008"},
                              {"row", QJsonObject{{"Attention", 1}, {"IsTop", 2}}}}));
        QCOMPARE(sentBody(sent.at(1)).value("row").toObject(),
                 QJsonObject({{"Attention", 0}, {"IsTop", 3}}));
        // The settings belong to a member, not to the project as a whole: they are stored under
        // the user's id inside the project row. The last request's values are the ones that
        // remain.
        const QJsonObject settings =
            projectRow("p-5008").value("Settings").toObject().value("u-1001").toObject();
        QCOMPARE(settings, QJsonObject({{"Attention", 0}, {"IsTop", 3}}));
    }

    // The type arrives in "Data"; a time-out is reported once.
    void memberType()
    {
        auto* flow = make<VGetProjectMemberTypeByUserFlow>(30000);
        QSignalSpy ok(flow, &VGetProjectMemberTypeByUserFlow::getProjectMemberTypeByUserSuccess);
        QSignalSpy failed(flow, &VGetProjectMemberTypeByUserFlow::getProjectMemberTypeByUserError);
        // Only the delayed request trips a short time-out; the one behind it gets a long one.
        QObject longer;
        // The long limit is set while the error is being reported. The local object serves as the
        // connection's context, so the connection ends with this function, whatever happens to the
        // flow afterwards.
        connect(flow, &VGetProjectMemberTypeByUserFlow::getProjectMemberTypeByUserError, &longer,
                [flow] { flow->setRequestTimeout(30000); });
        flow->execute("p-5001");
        QTRY_COMPARE(ok.count(), 1);
        QCOMPARE(ok.first().at(1).toJsonObject().value("Data"), QJsonValue(3));
        fault("ProjectGroupRoleGroupService", "getProjectMemberTypeByUser",
              {{"action", "delay"}, {"delayMs", 500}, {"times", 1}});
        // The delayed answer takes 500 ms, so this limit ends the first of the two calls. Both ask
        // for the same project, and the second one is expected to succeed.
        flow->setRequestTimeout(200);
        flow->execute("p-5006");
        flow->execute("p-5006");
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first(),
                 QVariantList({991, "获取项目成员类型超时", "获取项目成员类型失败"}));
        QTRY_COMPARE(ok.count(), 2);
        QCOMPARE(ok.at(1).at(1).toJsonObject().value("Data"), QJsonValue(1));
        // The time-out came about 200 ms after sending, and 400 ms more pass the 500 ms mark of
        // the late answer. The counts afterwards show that the answer neither repeats the error
        // nor adds a success.
        QTest::qWait(400);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(ok.count(), 2);
    }

    // "ItemIndex" is the group count + 1 when each request starts; a failed
    // addition is reported, never sent twice.
    void addGroups()
    {
        auto* flow = make<VAddProjectGroupFlow>();
        QSignalSpy ok(flow, &VAddProjectGroupFlow::addProjectGroupSuccess);
        QSignalSpy failed(flow, &VAddProjectGroupFlow::addProjectGroupError);
        VProjectInfo* p = towerA();
        QCOMPARE(p->projectGroupCount(), 2);
        fault("ProjectGroupService", "addProjectGroup",
              {{"action", "delay"}, {"delayMs", 200}, {"times", 1}});
        flow->execute(p, "Electrical", "E");
        flow->execute(p, "Plumbing", "P");
        // The first request has to be under way before the local group is added, or both requests
        // could be built from the same count.
        QTRY_COMPARE(requests("ProjectGroupService", "addProjectGroup"), 1);
        p->addProjectGroup(QJsonObject{{"Id", "pg-x"}, {"Name", "Local"}});
        QTRY_COMPARE(ok.count(), 2);
        const QJsonArray sent = emulator.requestsTo("ProjectGroupService", "addProjectGroup");
        QCOMPARE(sentBody(sent.at(0)), QJsonObject({{"projectId", "p-5001"},
                                                    {"row", QJsonObject{{"ProjectId", "p-5001"},
                                                                        {"InnerCode", ""},
                                                                        {"Name", "Electrical"},
                                                                        {"BriefName", "E"},
                                                                        {"ItemIndex", 3}}}}));
        // Two groups plus "Local" make 3, so the next index is 4. The accepted "Electrical" group
        // is not part of that count, as the success signal by itself does not add a group to the
        // project.
        QCOMPARE(sentBody(sent.at(1)).value("row").toObject().value("ItemIndex"), QJsonValue(4));

        fault("ProjectGroupService", "addProjectGroup", {{"action", "http500"}, {"times", 1}});
        flow->execute(p, "Roofing", "R");
        QTRY_COMPARE(failed.count(), 1);
        // Gives a repeat the chance to go out. The request count stays at 3: two accepted
        // additions and the one that failed.
        QTest::qWait(50);
        QCOMPARE(failed.first().at(0).toInt(), 401);
        QCOMPARE(failed.first().at(2).toString(), QString("操作失败"));
        QCOMPARE(requests("ProjectGroupService", "addProjectGroup"), 3);
        QCOMPARE(ok.count(), 2);
    }

    // The load state is 2 while a load waits or runs, 0 after any failure
    // (a retried one too); members come with each group.
    void loadGroups()
    {
        auto* flow = make<VGetProjectGroupsFlow>();
        QList<QPair<QString, QJsonObject>> loaded;
        connect(flow, &VGetProjectGroupsFlow::getProjectGroupsSuccess, this,
                [&](QString id, QJsonObject json) { loaded << qMakePair(id, json); });
        auto* p = new VProjectInfo(this);
        p->setId("p-5001");
        QList<int> states;
        // Records each change in order, not just the final state. The expected {2, 0} means that
        // the state falls to 0 at the first failure and that the automatic repeat does not raise
        // it to 2 again.
        connect(p, &VProjectInfo::groupLoadStateChanged, this, [&](int s) { states << s; });
        fault("ProjectGroupService", "getProjectGroups", {{"action", "http500"}, {"times", 1}});
        flow->execute(p);
        flow->execute(nullptr);
        QTRY_COMPARE(loaded.size(), 1);
        QCOMPARE(states, QList<int>({2, 0}));
        // The failed attempt and its repeat; the call with a null project sent nothing. Unlike an
        // addition, a load is repeated after a network failure, since reading twice changes
        // nothing.
        QCOMPARE(requests("ProjectGroupService", "getProjectGroups"), 2);
        QCOMPARE(sentBody(emulator.requestsTo("ProjectGroupService", "getProjectGroups").first()),
                 QJsonObject({{"projectId", "p-5001"},
                              {"conditions", " pg.State <> 99 order by pg.ItemIndex"}}));
        QCOMPARE(loaded.first().first, QString("p-5001"));
        const QJsonArray rows = loaded.first().second.value("Rows").toArray();
        QCOMPARE(rowNames(loaded.first().second), QStringList({"Structure", "Site"}));
        // The members are nested in each group row under "VProjectGroupMember", with their own
        // "Rows", so no second request is needed to obtain them.
        QCOMPARE(rows.first()
                     .toObject()
                     .value("VProjectGroupMember")
                     .toObject()
                     .value("Rows")
                     .toArray()
                     .size(),
                 2);

        // A project destroyed while its load waits: nothing sent for it.
        auto* gone = new VProjectInfo(this);
        gone->setId("p-5008");
        fault("ProjectGroupService", "getProjectGroups",
              {{"action", "delay"}, {"delayMs", 200}, {"times", 1}});
        // This load is delayed and occupies the flow, so the next one has to wait in the queue.
        // That is the moment at which its project is destroyed.
        flow->execute(p);
        flow->execute(gone);
        delete gone;
        QTRY_COMPARE(loaded.size(), 2);
        QTest::qWait(50);
        // Two requests came from the first part of the test and one from the load just finished. A
        // fourth would belong to the destroyed project.
        QCOMPARE(requests("ProjectGroupService", "getProjectGroups"), 3);
    }

    // cancelAll drops what waits; a later answer changes nothing.
    void cancelAllLoads()
    {
        auto* flow = make<VGetProjectGroupsFlow>();
        QSignalSpy ok(flow, &VGetProjectGroupsFlow::getProjectGroupsSuccess);
        QSignalSpy failed(flow, &VGetProjectGroupsFlow::getProjectGroupsError);
        // On an idle flow there is nothing to drop: the result is 0 and the state stays Idle
        // instead of becoming Stopped.
        QCOMPARE(flow->cancelAll(), 0);
        QCOMPARE(flow->state(), int(VRequestFlow::Idle));
        auto* p = new VProjectInfo(this);
        p->setId("p-5001");
        fault("ProjectGroupService", "getProjectGroups",
              {{"action", "delay"}, {"delayMs", 200}, {"times", 1}});
        flow->execute(p);
        flow->execute(p);
        QTRY_COMPARE(requests("ProjectGroupService", "getProjectGroups"), 1);
        // The result counts the request under way as well as the one still waiting, hence 2.
        QCOMPARE(flow->cancelAll(), 2);
        QCOMPARE(flow->state(), int(VRequestFlow::Stopped));
        // Longer than the 200 ms delay, so the answer to the cancelled request has had time to
        // arrive. It must produce neither signal, and the waiting request must not be sent.
        QTest::qWait(400);
        QCOMPARE(ok.count() + failed.count(), 0);
        QCOMPARE(requests("ProjectGroupService", "getProjectGroups"), 1);
        // Stopped is not final: a new call makes the flow work again and delivers its result.
        flow->execute(p);
        QTRY_COMPARE(ok.count(), 1);
    }

    // Rename and swap change the groups only once the server accepted.
    void renameAndSwap()
    {
        VProjectInfo* p = towerA();
        VProjectGroup* first = p->getProjectGroupById("pg-6001");
        VProjectGroup* second = p->getProjectGroupById("pg-6002");
        QVERIFY(first && second);
        QCOMPARE(first->itemIndex(), 1);
        QCOMPARE(second->itemIndex(), 2);

        auto* swap = make<VModifyProjectGroupItemIndexFlow>();
        QSignalSpy swapped(swap,
                           &VModifyProjectGroupItemIndexFlow::modifyProjectGroupItemIndexSuccess);
        // A call without a project is dropped before anything is sent, which the request count of
        // 1 below confirms. It must not block the valid call after it.
        swap->execute(nullptr, first, second);
        swap->execute(p, first, second);
        QTRY_COMPARE(swapped.count(), 1);
        QCOMPARE(requests("ProjectGroupService", "modifyProjectGroupItemIndex"), 1);
        // The rows carry the positions the groups have before the swap, 1 and 2. The local objects
        // exchange them after the server's answer, so from then on the first group has 2 and the
        // second has 1.
        QCOMPARE(
            sentBody(
                emulator.requestsTo("ProjectGroupService", "modifyProjectGroupItemIndex").first()),
            QJsonObject({{"projectGroupRow1", QJsonObject{{"Id", "pg-6001"}, {"ItemIndex", 1}}},
                         {"projectGroupRow2", QJsonObject{{"Id", "pg-6002"}, {"ItemIndex", 2}}}}));
        QCOMPARE(first->itemIndex(), 2);
        QCOMPARE(second->itemIndex(), 1);
        QCOMPARE(p->getProjectGroup(0), first);  // the list order stays

        auto* rename = make<VModifyProjectGroupFlow>();
        QList<VProjectGroup*> renamed;
        connect(rename, &VModifyProjectGroupFlow::modifyProjectGroupSuccess, this,
                [&](VProjectGroup* g) { renamed << g; });
        QSignalSpy failed(rename, &VModifyProjectGroupFlow::modifyProjectGroupError);
        rename->execute(p, first, "Frame", "FR");
        QTRY_COMPARE(renamed.size(), 1);
        QCOMPARE(first->name(), QString("Frame"));
        QCOMPARE(first->briefName(), QString("FR"));
        // Answered after the group was destroyed: nothing reported, the next one runs.
        fault("ProjectGroupService", "modifyProjectGroup",
              {{"action", "delay"}, {"delayMs", 200}, {"times", 1}});
        // Sent first and held for 200 ms, so its group can be destroyed while the answer is
        // pending. The rename of the other group waits behind it.
        rename->execute(p, second, "Yard", "YA");
        rename->execute(p, first, "Frames", "FR");
        // One request came from the earlier rename, and the second is the delayed one. Deleting
        // the group before this point would test a queued request instead of one already at the
        // server.
        QTRY_COMPARE(requests("ProjectGroupService", "modifyProjectGroup"), 2);
        delete second;
        QTRY_COMPARE(renamed.size(), 2);
        QCOMPARE(renamed.at(1), first);
        QCOMPARE(failed.count(), 0);
    }

    // The dissolution sends the group's instant-messaging id.
    void dissolve()
    {
        VProjectInfo* p = towerA();
        VProjectGroup* site = p->getProjectGroupById("pg-6002");
        auto* flow = make<VRemoveProjectGroupFlow>();
        QSignalSpy ok(flow, &VRemoveProjectGroupFlow::removeProjectGroupSuccess);
        QSignalSpy failed(flow, &VRemoveProjectGroupFlow::removeProjectGroupError);
        fault("ProjectGroupService", "removeProjectGroup",
              {{"action", "code"}, {"code", -1}, {"times", 1}});
        // The same call twice: the fault refuses the first, and the second succeeds. A refusal
        // therefore must not remove the local group or stop the queue, as the second call still
        // needs both.
        flow->execute(p, site);
        flow->execute(p, site);
        QTRY_COMPARE(ok.count(), 1);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first(), QVariantList({2051, "删除项目分组失败", "操作失败"}));
        // Index 1 is the accepted request. All three ids are sent; the messaging id comes from the
        // group object, which towerA filled from the emulator's row.
        QCOMPARE(sentBody(emulator.requestsTo("ProjectGroupService", "removeProjectGroup").at(1)),
                 QJsonObject({{"projectId", "p-5001"},
                              {"projectGroupId", "pg-6002"},
                              {"projectGroupTXId", "txg-6002"}}));
    }

    // A time-out of one group flow leaves another flow's request on the
    // same service running.
    void timeoutLeavesOthers()
    {
        VProjectInfo* p = towerA();
        // The load gives up after 150 ms, while the rename's answer is due after 300 ms. The
        // rename is thus still open at the time-out, and aborting everything on the service would
        // show up as a rename error.
        auto* load = make<VGetProjectGroupsFlow>(150);
        auto* rename = make<VModifyProjectGroupFlow>();
        QSignalSpy loadFailed(load, &VGetProjectGroupsFlow::getProjectGroupsError);
        QSignalSpy renamed(rename, &VModifyProjectGroupFlow::modifyProjectGroupSuccess);
        QSignalSpy renameFailed(rename, &VModifyProjectGroupFlow::modifyProjectGroupError);
        fault("ProjectGroupService", "getProjectGroups",
              {{"action", "delay"}, {"delayMs", 400}, {"times", 1}});
        fault("ProjectGroupService", "modifyProjectGroup",
              {{"action", "delay"}, {"delayMs", 300}, {"times", 1}});
        rename->execute(p, p->getProjectGroupById("pg-6001"), "Frame", "FR");
        load->execute(p);
        QTRY_COMPARE(loadFailed.count(), 1);
        QCOMPARE(loadFailed.first().first().toInt(), 991);
        QTRY_COMPARE(renamed.count(), 1);
        QCOMPARE(renameFailed.count(), 0);
        // The time-out also returns the project's load state to 0, so the project does not stay
        // marked as loading.
        QCOMPARE(p->groupLoadState(), 0);
    }

    // The registry makes these flows in its order and starts them idle.
    void registry()
    {
        VTolVaneFlow flows;
        flows.init(user, nullptr, network, nullptr, nullptr, nullptr);
        // The list gives the flows in the expected order of creation. Comparing the pointers
        // themselves also ties each getter to the object the registry really made.
        const QList<VRequestFlow*> mine{flows.getAddProjectGroupFlow(),
                                        flows.getProjectGroupsFlow(),
                                        flows.getModifyProjectGroupFlow(),
                                        flows.getRemoveProjectGroupFlow(),
                                        flows.getModifyProjectGroupItemIndexFlow(),
                                        flows.getTransferProjectflow(),
                                        flows.getModifyProjectMemberSettingFlow(),
                                        flows.getCheckProjectDataFlow(),
                                        flows.getRemoveProjectFlow(),
                                        flows.getProjectMemberTypeByUserFlow()};
        QCOMPARE(madeInOrder(flows, mine), mine);
        for (VRequestFlow* flow : mine)
            QCOMPARE(flow->state(), int(VRequestFlow::Idle));
    }
};

QTEST_MAIN(TestProjectChanges)
#include "tst_projectchanges.moc"
