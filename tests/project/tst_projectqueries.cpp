// The project list, creation, commit, name-check, node-library and
// conditional-query flows against the emulator's project services.
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "ClosedPort.h"
#include "MessageLog.h"
#include "ProgramSetup.h"
#include "ProjectTestSupport.h"
#include "TestEmulator.h"
#include "VCheckProjectNameByConditionFlow.h"
#include "VCommitProjectFlow.h"
#include "VCreateProjectFlow.h"
#include "VCustomer.h"
#include "VGetCitiesByConditionsFlow.h"
#include "VGetConstructionNodeLibByConditionFlow.h"
#include "VGetProjectListFlow.h"
#include "VGetProjectsByConditionsFlow.h"
#include "VGetProjectsByConditionsOfMobileFlow.h"
#include "VNetworkDBService.h"
#include "VProjectInfo.h"
#include "VServiceUrl.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

using namespace ProjectTestSupport;

class TestProjectQueries : public FlowTest
{
    Q_OBJECT
private:
    void signIn() { ProgramSetup::signIn(user, emulator); }
    QJSValue recorder(const QString& name) { return js->recorder(name); }
    QVariantList calls(const QString& name) { return js->calls(name); }
    QVariantList call(const QString& name, int i = 0) { return js->call(name, i); }
    VProjectInfo* project(const QString& id)
    {
        auto* p = new VProjectInfo(this);
        p->setId(id);
        return p;
    }

    // One flow of each reporting kind, seen through the same eyes: its error
    // reports [code, error, data], its successes, its callbacks.
    struct Harness
    {
        const char* service = nullptr;
        const char* method = nullptr;
        int ownCode = 0;
        QString failureText;
        QString timeoutText;
        QString networkData;
        VRequestFlow* flow = nullptr;
        QList<QStringList> errors;
        int successes = 0;
        std::function<void(int)> execute;  // request number 0, 1, ...
        bool hasCallbacks = false;
    };

    std::unique_ptr<Harness> harness(const QString& kind, int timeoutMs)
    {
        auto h = std::make_unique<Harness>();
        Harness* raw = h.get();
        auto error = [raw](int code, QString e, QString d) {
            raw->errors << QStringList{QString::number(code), e, d};
        };
        if (kind == "list") {
            auto* flow = make<VGetProjectListFlow>(timeoutMs);
            h->service = "ProjectService";
            h->method = "getProjects_3";
            h->ownCode = 2019;
            h->failureText = "获取项目列表失败";
            h->timeoutText = "获取项目列表超时";
            h->networkData = "网络异常";
            h->hasCallbacks = true;
            connect(flow, &VGetProjectListFlow::getProjectListError, this, error);
            connect(flow, &VGetProjectListFlow::getProjectListSuccess, this,
                    [raw](QJsonObject&, QJSValue) { ++raw->successes; });
            h->execute = [this, flow](int i) {
                flow->execute(10, true, false, recorder(QString("r%1").arg(i)));
            };
            h->flow = flow;
        } else if (kind == "check") {
            auto* flow = make<VCheckProjectNameByConditionFlow>(timeoutMs);
            h->service = "ProjectService";
            h->method = "checkProjectByCondition";
            h->ownCode = 2160;
            h->failureText = "校验项目名称是否重复失败";
            h->timeoutText = "校验项目名称是否重复超时";
            h->networkData = "网络异常";
            h->hasCallbacks = true;
            connect(flow, &VCheckProjectNameByConditionFlow::checkProjectNameError, this, error);
            h->execute = [this, flow](int i) {
                flow->execute("", "Fresh name", "c-2001", recorder(QString("r%1").arg(i)));
            };
            h->flow = flow;
        } else {
            auto* flow = make<VCommitProjectFlow>(timeoutMs);
            h->service = "CRProjectLibService";
            h->method = "commitProject_1";
            h->ownCode = 2149;
            h->failureText = "提交项目到公司失败";
            h->timeoutText = "提交项目到公司超时";
            h->networkData = "操作失败";
            connect(flow, &VCommitProjectFlow::commitProjectError, this,
                    [raw](int code, QString e, QString d, VProjectInfo* p) {
                        QVERIFY(p);
                        raw->errors << QStringList{QString::number(code), e, d};
                    });
            connect(flow, &VCommitProjectFlow::commitProjectSuccess, this,
                    [raw](VProjectInfo*) { ++raw->successes; });
            h->execute = [this, flow](int) {
                flow->execute(project("p-5001"), "c-2001", "Northbridge Construction", "", "",
                              "for the library");
            };
            h->flow = flow;
        }
        return h;
    }

private slots:
    void initTestCase() { startEmulator(); }

    void init() { startSession(false); }

    void cleanup() { endSession<VProjectInfo>(); }

    void listConditions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("refreshAll");
        QTest::addColumn<QString>("sent");  // conditions, or the mobile query's body
        QTest::addColumn<QStringList>("names");
        const QString tail = "order  by IFNULL(pms.IsTop,0) desc, p.State asc, p.CreateDate desc";
        const QString filter =
            " (pms.Attention = 1 or pms.Attention is NULL)  and (p.SignMode = "
            "0 or p.SignMode is NULL) and ";
        QTest::newRow("10 followed") << 10 << false << filter + "p.CustomerRegistration =10 " + tail
                                     << QStringList{"Tower A", "Library Annex"};
        QTest::newRow("10 all") << 10 << true << "p.CustomerRegistration =10 " + tail
                                << QStringList{"Tower A", "Library Annex", "School Hall Survey",
                                               "Canal Warehouse"};
        QTest::newRow("30 followed") << 30 << false << filter + "p.CustomerRegistration =30 " + tail
                                     << QStringList{"Harbour Bridge Repair"};
        QTest::newRow("30 all") << 30 << true << "p.CustomerRegistration =30 " + tail
                                << QStringList{"Harbour Bridge Repair"};
        QTest::newRow("40 followed") << 40 << false << filter + "p.CustomerRegistration =40 " + tail
                                     << QStringList{"Old Depot"};
        QTest::newRow("40 all") << 40 << true << "p.CustomerRegistration =40 " + tail
                                << QStringList{"Old Depot"};
        const QString mobile = R"({"conditions":{"OrderBy":"pl.State asc, pl.CreateDate desc"}})";
        QTest::newRow("20") << 20 << false << mobile
                            << QStringList{"Garden Flat", "Riverside Villa"};
        QTest::newRow("20 all") << 20 << true << mobile
                                << QStringList{"Garden Flat", "Riverside Villa"};
        QTest::newRow("0") << 0 << true << QString() << QStringList();
        QTest::newRow("50") << 50 << false << QString() << QStringList();
    }

    // The texts reach the server byte for byte; it answers the member's own view.
    void listConditions()
    {
        QFETCH(int, kind);
        QFETCH(bool, refreshAll);
        QFETCH(QString, sent);
        QFETCH(QStringList, names);
        signIn();
        auto* flow = make<VGetProjectListFlow>();
        QList<QJsonObject> results;
        QList<bool> callable;
        connect(flow, &VGetProjectListFlow::getProjectListSuccess, this,
                [&](QJsonObject& json, QJSValue finished) {
                    results << json;
                    callable << finished.isCallable();
                });
        QSignalSpy failed(flow, &VGetProjectListFlow::getProjectListError);
        flow->execute(kind, refreshAll, true, recorder("a"));
        if (sent.isEmpty()) {
            // Refused at once: no request, no timer, the callback answered.
            QCOMPARE(failed.count(), 1);
            QCOMPARE(failed.first(), QVariantList({2019, "获取项目列表失败", "操作失败"}));
            QCOMPARE(call("a"), QVariantList({-1, "获取项目列表失败"}));
            QCOMPARE(flow->state(), int(VRequestFlow::Idle));
            QTest::qWait(50);
            QCOMPARE(emulator.requestLog().size(), 0);
            QVERIFY(MessageLog::contains("customerRegistration值不合法："));
            return;
        }
        QTRY_COMPARE(results.size(), 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(calls("a").size(), 0);  // carried, not called
        QCOMPARE(callable, QList<bool>{true});
        const QJsonObject result = results.first();
        QCOMPARE(rowNames(result), names);
        QCOMPARE(result.value("CustomerRegistration"), QJsonValue(kind));
        QCOMPARE(result.value("RefreshAll"), QJsonValue(refreshAll));
        QCOMPARE(result.value("emitSignal"), QJsonValue(true));
        const QJsonArray log = emulator.requestLog();
        QCOMPARE(log.size(), 1);
        if (kind == 20) {
            QCOMPARE(log.first().toObject().value("path").toString(),
                     "/tolvane/services/CRProjectLibService/getProjectsByConditionsOfMobile");
            QCOMPARE(sentBody(log.first()), fromText(sent));
        } else {
            QCOMPARE(log.first().toObject().value("path").toString(),
                     "/tolvane/services/ProjectService/getProjects_3");
            QCOMPARE(sentBody(log.first()).value("conditions").toString(), sent);
        }
    }

    // Two kinds in a row answer in order, each with its own kind and callback;
    // a reply without "Data" gives only the three marks.
    void listInOrder()
    {
        signIn();
        auto* flow = make<VGetProjectListFlow>();
        QList<QJsonObject> results;
        QStringList callbacks;
        connect(flow, &VGetProjectListFlow::getProjectListSuccess, this,
                [&](QJsonObject& json, QJSValue finished) {
                    results << json;
                    callbacks << finished.property("tag").toString();
                });
        fault("ProjectService", "getProjects_3",
              {{"action", "reply"}, {"reply", QJsonObject{{"Code", 0}}}, {"times", 1}});
        QJSValue a = recorder("a"), b = recorder("b");
        a.setProperty("tag", "a");
        b.setProperty("tag", "b");
        flow->execute(30, true, false, a);
        flow->execute(20, false, true, b);
        QTRY_COMPARE(results.size(), 2);
        QCOMPARE(results.at(0),
                 QJsonObject(
                     {{"CustomerRegistration", 30}, {"RefreshAll", true}, {"emitSignal", false}}));
        QCOMPARE(results.at(1).value("CustomerRegistration"), QJsonValue(20));
        QCOMPARE(callbacks, QStringList({"a", "b"}));
    }

    // A receiver that asks again from inside the result gets its request
    // started after the current one is done, not inside it.
    void executeFromResult()
    {
        signIn();
        auto* flow = make<VGetProjectListFlow>();
        int seen = 0;
        int sentDuringSignal = -1;
        connect(flow, &VGetProjectListFlow::getProjectListSuccess, this,
                [&](QJsonObject&, QJSValue) {
                    if (++seen == 1) {
                        flow->execute(40, true, false, QJSValue());
                        QCOMPARE(flow->state(), int(VRequestFlow::Running));
                        sentDuringSignal = requests("ProjectService", "getProjects_3");
                    }
                });
        flow->execute(10, true, false, QJSValue());
        QTRY_COMPARE(seen, 2);
        QCOMPARE(sentDuringSignal, 1);
        QCOMPARE(requests("ProjectService", "getProjects_3"), 2);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("kind");  // list: signal; check: callback; commit: model object
        QTest::addColumn<QString>("outcome");
        for (const char* kind : {"list", "check", "commit"}) {
            for (const char* outcome :
                 {"server -1", "server code", "not JSON", "final network", "transient, probe up",
                  "transient, probe down", "time-out", "cancelled"})
                QTest::newRow(qPrintable(QString("%1: %2").arg(kind, outcome))) << kind << outcome;
        }
        // The list operation is the one of these the REST facade guards.
        QTest::newRow("list: signed out") << "list"
                                          << "signed out";
    }

    // The shared failure rules, through a flow of each reporting kind; the
    // request queued behind the failed one always runs afterwards.
    void failures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, outcome);
        if (outcome != "signed out")
            signIn();
        if (outcome == "transient, probe down")
            settings->setValue("defaultWebHost",
                               QString("http://127.0.0.1:%1").arg(closedLocalPort()));
        auto h = harness(kind, outcome == "time-out" ? 200 : 5000);
        const char* s = h->service;
        const char* m = h->method;
        if (outcome == "server -1")
            fault(s, m, {{"action", "code"}, {"code", -1}, {"error", "boom"}, {"times", 1}});
        else if (outcome == "server code")
            fault(s, m, {{"action", "code"}, {"code", 1017}, {"error", "busy"}, {"times", 1}});
        else if (outcome == "not JSON")
            fault(s, m, {{"action", "notJson"}, {"times", 1}});
        else if (outcome == "final network")  // a POST closed unanswered is not sent again
            fault(s, m, {{"action", "close"}, {"times", 1}});
        else if (outcome == "transient, probe up")
            fault(s, m, {{"action", "http500"}, {"times", 3}});
        else if (outcome == "transient, probe down")
            fault(s, m, {{"action", "http500"}, {"times", 1}});
        else if (outcome == "time-out")
            fault(s, m, {{"action", "delay"}, {"delayMs", 600}, {"times", 1}});
        else if (outcome == "cancelled")
            fault(s, m, {{"action", "delay"}, {"delayMs", 300}, {"times", 1}});

        h->execute(0);
        h->execute(1);
        if (outcome == "cancelled") {
            QTRY_COMPARE(requests(s, m), 1);
            network->abortAll();
            QTRY_COMPARE(h->flow->queueSize(), 0);
            QTest::qWait(400);
            QCOMPARE(h->successes, 0);
            if (kind == "commit") {
                // Every queued commit whose project lives hears of it.
                QCOMPARE(h->errors.size(), 2);
                for (const QStringList& e : h->errors)
                    QCOMPARE(e, QStringList({"2149", h->failureText, "操作失败"}));
            } else {
                QCOMPARE(h->errors.size(), 0);
                for (int i = 0; i < 2; ++i)
                    QCOMPARE(call(QString("r%1").arg(i)), QVariantList({-1, h->failureText}));
            }
            QCOMPARE(requests(s, m), 1);
            QCOMPARE(h->flow->state(), int(VRequestFlow::Idle));
            return;
        }
        if (outcome == "signed out") {
            QTRY_COMPARE(h->errors.size(), 2);
            QCOMPARE(h->errors.at(0),
                     QStringList({"2001", "用户未登录或连接已断开", h->networkData}));
            QCOMPARE(requests(s, m), 0);
            return;
        }
        // The failed request, then the next one succeeds.
        QTRY_COMPARE(h->errors.size(), 1);
        if (h->hasCallbacks)
            QCOMPARE(call("r0"), QVariantList({-1, h->failureText}));
        if (kind == "check") {
            QTRY_COMPARE(calls("r1").size(), 1);
            QCOMPARE(call("r1"), QVariantList({0, 0}));
        } else {
            QTRY_COMPARE(h->successes, 1);
            QCOMPARE(calls("r1").size(), 0);  // a list callback is only carried
        }
        const QStringList e = h->errors.first();
        if (outcome == "server -1") {
            QCOMPARE(e, QStringList({QString::number(h->ownCode), h->failureText, "操作失败"}));
        } else if (outcome == "server code") {
            QCOMPARE(e.mid(0, 2), QStringList({"1017", "busy"}));
            QCOMPARE(fromText(e.at(2)).value("Code").toInt(), 1017);
        } else if (outcome == "not JSON") {
            QCOMPARE(e.first(), QString("2002"));
        } else if (outcome == "final network") {
            QCOMPARE(e.first(), QString("2"));
            QCOMPARE(e.at(2), h->networkData);
        } else if (outcome == "transient, probe up") {
            // Two retries, then the third failure is reported.
            QCOMPARE(e.first(), QString("401"));
            QCOMPARE(e.at(2), h->networkData);
            QCOMPARE(requests(s, m), 4);
            QCOMPARE(MessageLog::count("尝试重新"), 2);
        } else if (outcome == "transient, probe down") {
            QCOMPARE(e.first(), QString("401"));
            QCOMPARE(requests(s, m), 2);
            QCOMPARE(MessageLog::count("尝试重新"), 0);
        } else if (outcome == "time-out") {
            QCOMPARE(e, QStringList({"991", h->timeoutText, h->failureText}));
            // The answer of the timed-out request is late: logged with 997 only.
            QTRY_VERIFY(MessageLog::contains("997"));
            QCOMPARE(h->errors.size(), 1);
        }
        QCOMPARE(h->flow->queueSize(), 0);
        QCOMPARE(h->flow->state(), int(VRequestFlow::Idle));
        QCOMPARE(h->flow->retriesLeft(), 2);
    }

    void creation_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("code");  // 0: success
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("sent");
        QTest::newRow("created") << "" << 0 << ""
                                 << "" << 1;
        QTest::newRow("no rows") << "no rows" << 2008 << "创建内部项目失败"
                                 << "操作失败" << 1;
        QTest::newRow("row without Id") << "no id" << 2008 << "创建内部项目失败"
                                        << "操作失败" << 1;
        QTest::newRow("server -1") << "-1" << 2008 << "创建内部项目失败"
                                   << "操作失败" << 1;
        // A failure that may have reached the server is never sent again.
        QTest::newRow("transient failure") << "http500" << 401 << ""
                                           << "网络异常" << 1;
        QTest::newRow("time-out") << "delay" << 991 << "创建内部项目超时"
                                  << "创建内部项目失败" << 1;
    }

    void creation()
    {
        QFETCH(QString, outcome);
        QFETCH(int, code);
        QFETCH(QString, error);
        QFETCH(QString, data);
        QFETCH(int, sent);
        signIn();
        VTolVaneService facade;  // the project objects come from the facade
        facade.setupServices(user, nullptr, nullptr, network, nullptr, nullptr, nullptr, nullptr);
        auto* flow = make<VCreateProjectFlow>(outcome == "delay" ? 200 : 5000);
        const char* s = "ProjectService";
        const char* m = "createProject_1";
        if (outcome == "no rows")
            fault(s, m,
                  {{"action", "reply"},
                   {"reply",
                    QJsonObject{{"Code", 0}, {"Data", QJsonObject{{"Rows", QJsonArray()}}}}}});
        else if (outcome == "no id")
            fault(s, m,
                  {{"action", "reply"},
                   {"reply",
                    QJsonObject{
                        {"Code", 0},
                        {"Data", QJsonObject{{"Rows", QJsonArray{QJsonObject{{"Name", "X"}}}}}}}}});
        else if (outcome == "-1")
            fault(s, m, {{"action", "code"}, {"code", -1}});
        else if (outcome == "http500")
            fault(s, m, {{"action", "http500"}});
        else if (outcome == "delay")
            fault(s, m, {{"action", "delay"}, {"delayMs", 500}});
        QList<VProjectInfo*> ok;
        connect(flow, &VCreateProjectFlow::createProjectSuccess, this,
                [&ok](VProjectInfo* p) { ok << p; });
        QSignalSpy failed(flow, &VCreateProjectFlow::createProjectError);
        const QJsonObject suite{
            {"Entities", QJsonArray{QJsonObject{
                             {"EntityName", "VProject"},
                             {"Rows", QJsonArray{QJsonObject{{"Name", "Depot"},
                                                             {"CustomerRegistration", 10}}}}}}}};
        flow->execute(suite);
        QTRY_COMPARE(ok.count() + failed.count(), 1);
        QTest::qWait(outcome == "delay" ? 400 : 50);
        QCOMPARE(ok.count() + failed.count(), 1);
        QCOMPARE(requests(s, m), sent);
        QCOMPARE(sentBody(emulator.requestsTo(s, m).first()), QJsonObject({{"suite", suite}}));
        if (code == 0) {
            VProjectInfo* project = ok.first();
            QVERIFY(project);
            QCOMPARE(project->name(), QString("Depot"));
            QVERIFY(!project->id().isEmpty());
            // The facade's one object for that id.
            QCOMPARE(facade.getProjectInfo(QJsonObject{{"Id", project->id()}}, QString()), project);
            return;
        }
        QCOMPARE(failed.first().at(0).toInt(), code);
        if (!error.isEmpty())
            QCOMPARE(failed.first().at(1).toString(), error);
        QCOMPARE(failed.first().at(2).toString(), data);
    }

    // The row carries the ids and the remark; names are set only on success.
    void commitProject()
    {
        signIn();
        auto* flow = make<VCommitProjectFlow>();
        VProjectInfo* p = project("p-5001");
        p->customer()->setCompanyId("old");
        VProjectInfo* gone = project("p-5001");
        VProjectInfo* second = project("p-5001");
        QSignalSpy ok(flow, &VCommitProjectFlow::commitProjectSuccess);
        QSignalSpy failed(flow, &VCommitProjectFlow::commitProjectError);
        fault("CRProjectLibService", "commitProject_1",
              {{"action", "delay"}, {"delayMs", 200}, {"times", 1}});
        flow->execute(p, "c-2001", "Northbridge Construction", "d-3001", "Engineering", "please");
        flow->execute(gone, "c-2001", "Northbridge Construction", "", "", "");
        flow->execute(second, "c-2001", "Northbridge Construction", "", "", "plain");
        QTRY_COMPARE(requests("CRProjectLibService", "commitProject_1"), 1);
        QCOMPARE(p->companyName(), QString());
        delete gone;  // while it waits: never sent
        QTRY_COMPARE(ok.count(), 2);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(ok.at(0).at(0).value<VProjectInfo*>(), p);
        QCOMPARE(ok.at(1).at(0).value<VProjectInfo*>(), second);
        QCOMPARE(p->companyId(), QString("c-2001"));
        QCOMPARE(p->companyName(), QString("Northbridge Construction"));
        QCOMPARE(p->departmentId(), QString("d-3001"));
        QCOMPARE(p->departmentName(), QString("Engineering"));
        QCOMPARE(p->customer()->companyId(), QString("c-2001"));
        const QJsonArray sent = emulator.requestsTo("CRProjectLibService", "commitProject_1");
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sentBody(sent.at(0)),
                 QJsonObject({{"companyId", "c-2001"},
                              {"row", QJsonObject{{"ProjectId", "p-5001"},
                                                  {"Remark", "please"},
                                                  {"DepartmentId", "d-3001"}}}}));
        QCOMPARE(sentBody(sent.at(1)).value("row").toObject().value("DepartmentId"),
                 QJsonValue(""));

        // Destroyed while at the server: no report, the next one runs.
        VProjectInfo* atServer = project("p-5001");
        fault("CRProjectLibService", "commitProject_1",
              {{"action", "delay"}, {"delayMs", 200}, {"times", 1}});
        flow->execute(atServer, "c-2001", "N", "", "", "");
        flow->execute(p, "c-2001", "N2", "", "", "");
        QTRY_COMPARE(requests("CRProjectLibService", "commitProject_1"), 3);
        delete atServer;
        QTRY_COMPARE(ok.count(), 3);
        QCOMPARE(ok.at(2).at(0).value<VProjectInfo*>(), p);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(p->companyName(), QString("N2"));
    }

    void nameCheck_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("companyId");
        QTest::addColumn<QJsonObject>("reply");  // empty: the emulator's answer
        QTest::addColumn<QVariantList>("callback");
        const QVariantList failure{-1, "校验项目名称是否重复失败"};
        QTest::newRow("free") << ""
                              << "Depot"
                              << "" << QJsonObject() << QVariantList{0, 0};
        QTest::newRow("taken") << ""
                               << "Tower A"
                               << "c-2001" << QJsonObject() << QVariantList{0, 1};
        QTest::newRow("itself") << "p-5001"
                                << "Tower A"
                                << "c-2001" << QJsonObject() << QVariantList{0, 0};
        QTest::newRow("other company") << ""
                                       << "Tower A"
                                       << "c-2002" << QJsonObject() << QVariantList{0, 0};
        QTest::newRow("no Data") << ""
                                 << "Depot"
                                 << "" << QJsonObject{{"Code", 0}} << failure;
        QTest::newRow("Data a text") << ""
                                     << "Depot"
                                     << "" << QJsonObject{{"Code", 0}, {"Data", "0"}} << failure;
        QTest::newRow("Data a fraction")
            << ""
            << "Depot"
            << "" << QJsonObject{{"Code", 0}, {"Data", 0.5}} << failure;
    }

    // Only a whole count says whether the name is free.
    void nameCheck()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, companyId);
        QFETCH(QJsonObject, reply);
        QFETCH(QVariantList, callback);
        signIn();
        auto* flow = make<VCheckProjectNameByConditionFlow>();
        QSignalSpy failed(flow, &VCheckProjectNameByConditionFlow::checkProjectNameError);
        if (!reply.isEmpty())
            fault("ProjectService", "checkProjectByCondition",
                  {{"action", "reply"}, {"reply", reply}});
        flow->execute(id, name, companyId, recorder("a"));
        QTRY_COMPARE(calls("a").size(), 1);
        QTest::qWait(30);
        QCOMPARE(calls("a").size(), 1);
        QCOMPARE(call("a"), callback);
        QCOMPARE(failed.count(), callback.first().toInt() == 0 ? 0 : 1);
        QJsonObject condition{{"ProjectId", id}, {"Name", name}};
        if (!companyId.isEmpty())
            condition.insert("CompanyId", companyId);
        QCOMPARE(sentBody(emulator.requestsTo("ProjectService", "checkProjectByCondition").first()),
                 QJsonObject({{"condition", condition}}));
    }

    // The two retries come back whenever the queue runs empty, for the
    // callback flows as for every other.
    void retriesRefilled()
    {
        signIn();
        auto* flow = make<VCheckProjectNameByConditionFlow>();
        fault("ProjectService", "checkProjectByCondition", {{"action", "http500"}, {"times", 3}});
        flow->execute("", "Depot", "", recorder("a"));
        QTRY_COMPARE(calls("a").size(), 1);
        QCOMPARE(call("a").first().toInt(), -1);
        QCOMPARE(flow->retriesLeft(), 2);
        fault("ProjectService", "checkProjectByCondition", {{"action", "http500"}, {"times", 1}});
        flow->execute("", "Depot", "", recorder("b"));
        QTRY_COMPARE(calls("b").size(), 1);
        QCOMPARE(call("b"), QVariantList({0, 0}));
        QCOMPARE(MessageLog::count("尝试重新查询"), 3);
    }

    // The node library answers the callback and the signal with one text.
    void nodeLibrary_data()
    {
        QTest::addColumn<int>("libType");
        QTest::addColumn<QString>("companyId");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("system") << 1 << "" << QStringList{"Foundation", "Topping out"};
        QTest::newRow("company") << 2 << "c-2001" << QStringList{"Tower crane set-up"};
    }

    void nodeLibrary()
    {
        QFETCH(int, libType);
        QFETCH(QString, companyId);
        QFETCH(QStringList, names);
        signIn();
        auto* flow = make<VGetConstructionNodeLibByConditionFlow>();
        QSignalSpy ok(flow, &VGetConstructionNodeLibByConditionFlow::getConstructionNodeLibSuccess);
        flow->execute(libType, companyId, recorder("a"));
        QTRY_COMPARE(ok.count(), 1);
        QCOMPARE(calls("a").size(), 1);
        QCOMPARE(call("a").first().toInt(), 0);
        const QString text = call("a").at(1).toString();
        QCOMPARE(ok.first().first().toString(), text);
        const QJsonObject result = fromText(text);
        QCOMPARE(rowNames(result), names);
        QCOMPARE(result.value("LibType"), QJsonValue(libType));
        QCOMPARE(result.value("CompanyId"), QJsonValue(companyId));
        QJsonObject condition{{"LibType", libType}};
        if (!companyId.isEmpty())
            condition.insert("CompanyId", companyId);
        QCOMPARE(sentBody(emulator
                              .requestsTo("PJSysConstructionNodeLibService",
                                          "getSysConstructionNodeLibByCondition")
                              .first()),
                 QJsonObject({{"condition", condition}}));
    }

    void projectQueryErrors_data()
    {
        QTest::addColumn<int>("serverCode");
        QTest::addColumn<QString>("serverError");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        QTest::newRow("java") << -1 << "java.lang.NullPointerException" << 2019
                              << "后台Java抛出异常";
        QTest::newRow("java and column")
            << -1 << "java: unknown column 'x'" << 2019 << "后台Java抛出异常,sql语句出错";
        QTest::newRow("Java capitalised")
            << -1 << "Java column failure" << 2019 << "获取项目列表失败";
        QTest::newRow("plain") << -1 << "failed" << 2019 << "获取项目列表失败";
        QTest::newRow("other code keeps its text")
            << 1017 << "java column" << 1017 << "java column";
    }

    void projectQueryErrors()
    {
        QFETCH(int, serverCode);
        QFETCH(QString, serverError);
        QFETCH(int, code);
        QFETCH(QString, error);
        signIn();
        auto* flow = make<VGetProjectsByConditionsFlow>();
        QSignalSpy failed(flow, &VGetProjectsByConditionsFlow::GetProjectsByConditionsError);
        fault("ProjectService", "getProjectsByConditions_1",
              {{"action", "code"}, {"code", serverCode}, {"error", serverError}});
        flow->execute("p-5001", "p.Id = 'p-5001'");
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toInt(), code);
        QCOMPARE(failed.first().at(1).toString(), error);
        if (serverCode == -1)
            QCOMPARE(failed.first().at(2).toString(), QString("操作失败"));
    }

    // The condition reaches the server unchanged; the id comes back with the result.
    void projectQuery()
    {
        signIn();
        auto* flow = make<VGetProjectsByConditionsFlow>();
        QList<QPair<QString, QJsonObject>> results;
        connect(flow, &VGetProjectsByConditionsFlow::GetProjectsByConditionsSuccess, this,
                [&](QString id, QJsonObject& json) { results << qMakePair(id, json); });
        flow->execute("p-5001", "p.Id = 'p-5001'");
        QTRY_COMPARE(results.size(), 1);
        // Set once the first has its answer, so only the second meets it.
        fault("ProjectService", "getProjectsByConditions_1",
              {{"action", "reply"}, {"reply", QJsonObject{{"Code", 0}}}, {"times", 1}});
        flow->execute("p-5002", "p.Id = 'p-5002'");
        QTRY_COMPARE(results.size(), 2);
        QCOMPARE(results.at(0).first, QString("p-5001"));
        QCOMPARE(rowNames(results.at(0).second), QStringList{"Tower A"});
        QCOMPARE(results.at(1), qMakePair(QString("p-5002"), QJsonObject()));
        const QJsonArray sent = emulator.requestsTo("ProjectService", "getProjectsByConditions_1");
        QCOMPARE(sentBody(sent.at(0)), QJsonObject({{"conditions", "p.Id = 'p-5001'"}}));
    }

    // The customer list always has the project-list marks of kind 20.
    void customerQuery()
    {
        signIn();
        auto* flow = make<VGetProjectsByConditionsOfMobileFlow>();
        QList<QJsonObject> results;
        connect(flow, &VGetProjectsByConditionsOfMobileFlow::GetProjectsByConditionsOfMobileSuccess,
                this, [&](QJsonObject& json, QJSValue finished) {
                    QVERIFY(finished.isUndefined());
                    results << json;
                });
        fault("CRProjectLibService", "getProjectsByConditionsOfMobile",
              {{"action", "reply"},
               {"reply", QJsonObject{{"Code", 0},
                                     {"Data", QJsonObject{{"RefreshAll", true},
                                                          {"CustomerRegistration", 10}}}}},
               {"times", 1}});
        flow->execute();
        flow->execute();
        QTRY_COMPARE(results.size(), 2);
        for (const QJsonObject& r : results) {
            QCOMPARE(r.value("RefreshAll"), QJsonValue(false));
            QCOMPARE(r.value("CustomerRegistration"), QJsonValue(20));
        }
        QCOMPARE(rowNames(results.at(1)), QStringList({"Garden Flat", "Riverside Villa"}));
        const QJsonArray sent =
            emulator.requestsTo("CRProjectLibService", "getProjectsByConditionsOfMobile");
        QCOMPARE(sent.size(), 2);
        for (const QJsonValue& e : sent)
            QCOMPARE(sentBody(e), fromText(R"({"conditions":{"OrderBy":"pl.CreateDate desc"}})"));
    }

    // A request the REST facade refuses before sending is reported at once,
    // never retried as a network failure.
    void refusedBeforeSending()
    {
        signIn();
        auto* flow = make<VGetCitiesByConditionsFlow>();
        QSignalSpy failed(flow, &VGetCitiesByConditionsFlow::getCitiesByConditionsError);
        flow->execute(2, QString("1") + QChar(0), recorder("a"));
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first(), QVariantList({-1, "参数不合法", "操作失败"}));
        QCOMPARE(calls("a").size(), 1);
        QCOMPARE(MessageLog::count("尝试"), 0);
        QCOMPARE(requests("CityService", "getCitiesByConditions"), 0);
    }

    // The registry makes the seven flows in its order and gives them idle.
    void registry()
    {
        VTolVaneFlow flows;
        flows.init(user, nullptr, network, nullptr, nullptr, nullptr);
        const QList<VRequestFlow*> mine{flows.getCreateProjectFlow(),
                                        flows.getProjectListFlow(),
                                        flows.getCommitProjectFlow(),
                                        flows.getProjectsByConditionsOfMobileFlow(),
                                        flows.getProjectsByConditionsFlow(),
                                        flows.getCheckProjectNameByConditionFlow(),
                                        flows.getConstructionNodeLibByConditionFlow()};
        QCOMPARE(madeInOrder(flows, mine), mine);
        for (VRequestFlow* flow : mine)
            QCOMPARE(flow->state(), int(VRequestFlow::Idle));
    }
};

QTEST_MAIN(TestProjectQueries)
#include "tst_projectqueries.moc"
