// Reference data of the project pages against the emulator: dialling codes,
// company-defined dictionaries, customer and supply updates, and the
// facade's slots that start them.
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
#include "VCreateDefinedDictionaryFlow.h"
#include "VCustomer.h"
#include "VGetConstructionNodeLibByConditionFlow.h"
#include "VGetDefinedDictionaryByConditionsFlow.h"
#include "VGetInternationalAreaCodeByConditionsFlow.h"
#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VProjectInfo.h"
#include "VRefreshMemberInfoFlow.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VUpdateCustomerFlow.h"
#include "VUpdateProjectSupplyFlow.h"

using namespace ProjectTestSupport;

// Each test drives one or more request flows against the emulator, either directly or through a
// VTolVaneService facade, and then compares the signals or callbacks with the requests the
// emulator received. The user, network, emulator and js objects come from the FlowTest base. Tests
// that need a signed-in user call ProgramSetup::signIn themselves, because init() starts the
// session without one.
class TestProjectReference : public FlowTest
{
    Q_OBJECT
private:
    // Flattens the user's stored JSON into one "Id=AreaCode CountryName" string per row, in stored
    // order, so a single comparison covers content and order. Without "Rows" the list is empty,
    // which lets callers poll its size until the reply has been applied.
    QStringList areaCodes()
    {
        QStringList out;
        for (const QJsonValue& r :
             fromText(user->getAreaCodeJsonString()).value("Rows").toArray()) {
            const QJsonObject o = r.toObject();
            out << o.value("Id").toString() + "=" + o.value("AreaCode").toString() + " " +
                       o.value("CountryName").toString();
        }
        return out;
    }

private slots:
    void initTestCase() { startEmulator(); }

    // Qt Test runs this before every test function and again for every data row. The exact request
    // counts below depend on each of them starting with an empty request log.
    void init() { startSession(false); }

    void cleanup() { endSession<VProjectInfo>(); }

    // The one request without a session; a second load updates in place.
    void areaCodesLoad()
    {
        ProgramSetup::signIn(user, emulator);
        auto* flow = make<VGetInternationalAreaCodeByConditionsFlow>();
        flow->execute("");
        QTRY_COMPARE(areaCodes().size(), 5);
        // Kept as the baseline: the later checks compare the whole list with it, so a lost, added
        // or reordered row shows up too.
        const QStringList first = areaCodes();
        QCOMPARE(first.first(), QString("ac-86=86 中国"));
        const QJsonArray sent = emulator.requestsTo("InternationalAreaCodeService",
                                                    "getInternationalAreaCodeByConditions");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(TestEmulator::requestBody(sent.first()), QJsonObject({{"conditions", ""}}));

        // A known id is updated, a row without "AreaCode" keeps the old code.
        fault("InternationalAreaCodeService", "getInternationalAreaCodeByConditions",
              {{"action", "reply"},
               {"reply",
                QJsonObject{{"Code", 0},
                            {"Data", QJsonObject{{"Rows", QJsonArray{QJsonObject{
                                                              {"Id", "ac-44"},
                                                              {"CountryName", "大不列颠"}}}}}}}},
               {"times", 1}});
        flow->execute("");
        // The number of codes stays at five after an update in place, so the wait has to be for a
        // change of content and not of size.
        QTRY_VERIFY(areaCodes() != first);
        QStringList expected = first;
        // Index 2 is the row of "ac-44". The canned reply holds no "AreaCode", so 44 must come
        // from the first load while the name changes. The four ids missing from that reply must
        // stay as they were.
        expected[2] = "ac-44=44 大不列颠";
        QCOMPARE(areaCodes(), expected);

        // A time-out is only logged; the codes stay.
        flow->setRequestTimeout(150);
        // The spy has to exist before execute(), since it records only what is emitted after its
        // creation.
        QSignalSpy failed(
            flow, &VGetInternationalAreaCodeByConditionsFlow::getInternationalAreaCodeError);
        // The answer is held for 400 ms against a time-out of 150 ms, so the time-out is certain
        // to come first.
        fault("InternationalAreaCodeService", "getInternationalAreaCodeByConditions",
              {{"action", "delay"}, {"delayMs", 400}, {"times", 1}});
        flow->execute("");
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first(), QVariantList({991, "获取国际区号超时", "获取国际区号失败"}));
        QVERIFY(MessageLog::contains(
            "VGetInternationalAreaCodeByConditionsFlow::onGetInternationalAreaCodeError"));
        QCOMPARE(areaCodes(), expected);
        // About 150 ms have gone by at the time-out. Another 350 ms passes the 400 ms mark, so the
        // late answer falls due inside this test and not in the next one.
        QTest::qWait(350);
    }

    // Every service-URL success loads the codes once, with nobody signed in.
    void areaCodesAfterServiceUrls()
    {
        // Declared before the facade and therefore destroyed after it, so the pointer handed to
        // setupServices() stays valid for the facade's whole life.
        VServiceUrl urls;
        VTolVaneService facade;
        facade.setupServices(user, nullptr, nullptr, network, nullptr, nullptr, &urls, nullptr);
        QTRY_COMPARE(areaCodes().size(), 5);
        QCOMPARE(requests("InternationalAreaCodeService", "getInternationalAreaCodeByConditions"),
                 1);
        facade.reloadServiceUrl();
        QTRY_COMPARE(
            requests("InternationalAreaCodeService", "getInternationalAreaCodeByConditions"), 2);
        // QTRY_COMPARE returns as soon as the count reaches 2. The pause and the repeated
        // comparison catch a third request that would follow a little later.
        QTest::qWait(100);
        QCOMPARE(requests("InternationalAreaCodeService", "getInternationalAreaCodeByConditions"),
                 2);
        // Still five after two loads: known ids are updated and not appended again.
        QCOMPARE(areaCodes().size(), 5);
    }

    // Seven outcomes for each of the two kinds, plus one for create only, give 15 rows.
    void definedDictionaries_data()
    {
        QTest::addColumn<QString>("kind");  // get, create
        QTest::addColumn<QString>("outcome");
        // The first argument expected in the callback. -99 is this table's own mark for "no
        // callback at all" and is never compared with a received value.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");  // of the callback; "" for the success data
        QTest::addColumn<int>("sent");
        for (const char* kind : {"get", "create"}) {
            const QString failure =
                QString(kind) == "get" ? "获取自定义数字字典失败" : "创建自定义数据字典失败";
            const QString k(kind);
            // Adds one row named like "get: time-out". It holds k by reference, which is fine
            // because it is called only within the same pass of the loop.
            auto row = [&k](const char* outcome, int code, const QString& text, int sent) {
                QTest::newRow(qPrintable(QString("%1: %2").arg(k, outcome)))
                    << k << QString(outcome) << code << text << sent;
            };
            row("success", 0, "", 1);
            row("server -1", -1, failure, 1);
            // The emulator answers 1017 here, yet the callback is expected to get -1 and the
            // general failure text, just as for a server code of -1.
            row("server code", -1, failure, 1);
            row("time-out", -1, failure, 1);
            // A POST closed unanswered on a new connection is never sent again.
            row("final network", -1, "服务器暂时已关闭", 1);
            row("cancelled", -1, failure, 1);
            row("empty company", -99, "", 0);
        }
        // Exists for create only, because get takes no entry text. Unlike an empty company id, an
        // unreadable entry is reported to the callback, but neither leads to a request.
        QTest::newRow("create: unreadable row") << "create"
                                                << "unreadable" << -1 << "参数不合法" << 0;
    }

    // Each callback hears once, or never for a refused empty company id.
    void definedDictionaries()
    {
        QFETCH(QString, kind);
        QFETCH(QString, outcome);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(int, sent);
        ProgramSetup::signIn(user, emulator);
        user->setIsOnline(true);
        VTolVaneService facade;
        facade.setupServices(user, nullptr, nullptr, network, nullptr, nullptr, nullptr, nullptr);
        // The two getters return different pointer types, and a conditional expression needs a
        // common one. Casting one branch to the base class lets the other convert by itself.
        VRequestFlow* flow =
            kind == "get"
                ? static_cast<VRequestFlow*>(facade.flows()->getDefinedDictionaryByConditionsFlow())
                : facade.flows()->getCreateDefinedDictionaryFlow();
        // Only the time-out rows may run into the limit. With 30 seconds elsewhere, the 400 ms
        // delay of the cancelled rows ends through the abort and not through a time-out.
        flow->setRequestTimeout(outcome == "time-out" ? 150 : 30000);
        flow->setProbeTimeout(300);
        const char* s = "DefinedDictionaryService";
        const char* m =
            kind == "get" ? "getDefinedDictionaryByConditions" : "createDefinedDictionary";
        // Faults are set before the call so that the first request already meets them. "success",
        // "empty company" and "unreadable" match no branch and leave the emulator's normal
        // behaviour.
        if (outcome == "server -1")
            fault(s, m, {{"action", "code"}, {"code", -1}});
        else if (outcome == "server code")
            fault(s, m, {{"action", "code"}, {"code", 1017}});
        else if (outcome == "time-out" || outcome == "cancelled")
            fault(s, m, {{"action", "delay"}, {"delayMs", 400}});
        else if (outcome == "final network")
            fault(s, m, {{"action", "close"}, {"times", 1}});
        const QString company = outcome == "empty company" ? "" : "c-2001";
        const QString entry = outcome == "unreadable"
                                  ? "{not json"
                                  : R"({"SourceType":6,"SourceId":"c-2001","Name":"Show home"})";
        if (kind == "get")
            facade.getDefinedDictionaryByConditions(company, 6, js->recorder("a"));
        else
            facade.createDefinedDictionary(company, entry, js->recorder("a"));
        // The abort waits until the emulator has logged the request. Aborting earlier could stop
        // it before it was sent, and the expected count of one would fail.
        if (outcome == "cancelled") {
            QTRY_COMPARE(requests(s, m), 1);
            network->abortAll();
        }
        // Rows marked -99 expect no callback, so polling for one would only run into the macro's
        // own limit and fail.
        if (code != -99)
            QTRY_COMPARE(js->calls("a").size(), 1);
        // Leaves room for a second, unwanted callback. For delayed answers the pause covers the
        // emulator's full 400 ms; otherwise 50 ms is enough to notice a stray call or request.
        QTest::qWait(outcome == "time-out" || outcome == "cancelled" ? 400 : 50);
        QCOMPARE(js->calls("a").size(), code == -99 ? 0 : 1);
        QCOMPARE(requests(s, m), sent);
        if (code == -99)
            return;
        QCOMPARE(js->call("a").first().toInt(), code);
        if (code != 0) {
            QCOMPARE(js->call("a").at(1).toString(), text);
            return;
        }
        // On success the second callback argument is JSON text, not a message, so it is parsed
        // before its rows are compared.
        const QJsonObject data = fromText(js->call("a").at(1).toString());
        if (kind == "get") {
            // The source type 6 given to the facade must end up in the request as the condition
            // "dd.SourceType = 6", checked just below.
            QCOMPARE(rowNames(data), QStringList({"Trade fair", "Returning client"}));
            QCOMPARE(
                TestEmulator::requestBody(emulator.requestsTo(s, m).first()).value("conditions"),
                QJsonValue("dd.SourceType = 6"));
        } else {
            QCOMPARE(rowNames(data), QStringList({"Show home"}));
        }
    }

    // The project's id goes as "companyId"; a destroyed project is skipped.
    void customerAndSupply()
    {
        ProgramSetup::signIn(user, emulator);
        auto* customers = make<VUpdateCustomerFlow>();
        auto* supplies = make<VUpdateProjectSupplyFlow>();
        QList<QJsonObject> customerRows, supplyRows;
        // Only the JSON is collected; the project pointer is ignored, so the lists show how many
        // requests succeeded and with which row.
        connect(customers, &VUpdateCustomerFlow::UpdateCustomerSuccess, this,
                [&](VProjectInfo*, QJsonObject json) { customerRows << json; });
        connect(supplies, &VUpdateProjectSupplyFlow::UpdateProjectSupplySuccess, this,
                [&](VProjectInfo*, QJsonObject json) { supplyRows << json; });
        // Parented to the test object, which lives on through all test functions, so returning
        // from this one does not free the project.
        auto* p = new VProjectInfo(this);
        p->setId("p-5003");
        p->customer()->setCustomerName("Mei Lin");
        auto* gone = new VProjectInfo(this);
        gone->setId("p-5004");
        fault("CRCustomerService", "updateCustomer",
              {{"action", "delay"}, {"delayMs", 150}, {"times", 1}});
        customers->execute(p);
        customers->execute(gone);
        customers->execute(p);
        // Deleted before control returns to the event loop, while its update is still waiting. The
        // flow must drop that entry without touching the dead project and go on to the third call.
        delete gone;
        QTRY_COMPARE(customerRows.size(), 2);
        const QJsonArray sent = emulator.requestsTo("CRCustomerService", "updateCustomer");
        // Three execute() calls but two requests: both belong to p, and none was sent for the
        // deleted project.
        QCOMPARE(sent.size(), 2);
        const QJsonObject body = sentBody(sent.first());
        QCOMPARE(body.value("companyId"), QJsonValue("p-5003"));
        // The expected row is built only now, after the replies, so p's customer must still give
        // the same JSON as when the request was made.
        QCOMPARE(body.value("row").toObject(), p->customer()->getJson(true));
        QCOMPARE(body.value("row").toObject().value("IsCreateLog"), QJsonValue(true));
        QCOMPARE(customerRows.first().value("ProjectId"), QJsonValue("p-5003"));

        // Code 0 with an empty "Data" object must count as a success that carries an empty object,
        // not as a failure.
        fault("ProjectSupplyService", "updateProjectSupply",
              {{"action", "reply"},
               {"reply", QJsonObject{{"Code", 0}, {"Data", QJsonObject()}}},
               {"times", 1}});
        supplies->execute(p);
        QTRY_COMPARE(supplyRows.size(), 1);
        QCOMPARE(supplyRows.first(), QJsonObject());
        const QJsonObject supplyBody =
            sentBody(emulator.requestsTo("ProjectSupplyService", "updateProjectSupply").first());
        // The supply request names the project "projectId", whereas the customer request above
        // uses "companyId" for the same id.
        QCOMPARE(supplyBody.value("projectId"), QJsonValue("p-5003"));
        QCOMPARE(supplyBody.value("row").toObject().value("IsCreateLog"), QJsonValue(true));
    }

    // Which flow each slot starts, and with what; offline and null results.
    void facadeSlots()
    {
        ProgramSetup::signIn(user, emulator);
        VTolVaneService facade;
        facade.setupServices(user, nullptr, nullptr, network, nullptr, nullptr, nullptr, nullptr);
        auto* p = new VProjectInfo(this);
        p->setId("p-5003");
        // Offline, both slots refuse by returning false. Online, they return true even for a null
        // project, although nothing may be sent for it.
        user->setIsOnline(false);
        QCOMPARE(facade.updateCustomerInfo(p), false);
        QCOMPARE(facade.updateProjectSupply(p), false);
        user->setIsOnline(true);
        QCOMPARE(facade.updateCustomerInfo(nullptr), true);
        QCOMPARE(facade.updateProjectSupply(nullptr), true);
        QTest::qWait(50);
        // The entire log is checked, not one service, so a request of any kind from the four calls
        // above would fail here.
        QCOMPARE(emulator.requestLog().size(), 0);
        // The spies watch the facade's own flow objects, which proves that its slots start these
        // instances and not others.
        QSignalSpy customer(facade.flows()->getUpdateCustomerFlow(),
                            &VUpdateCustomerFlow::UpdateCustomerSuccess);
        QSignalSpy supply(facade.flows()->getUpdateProjectSupplyFlow(),
                          &VUpdateProjectSupplyFlow::UpdateProjectSupplySuccess);
        QCOMPARE(facade.updateCustomerInfo(p), true);
        QCOMPARE(facade.updateProjectSupply(p), true);
        QTRY_COMPARE(customer.count(), 1);
        QTRY_COMPARE(supply.count(), 1);

        facade.getConstructionNodeLib(2, "c-2001", js->recorder("nodes"));
        QTRY_COMPARE(js->calls("nodes").size(), 1);
        QCOMPARE(fromText(js->call("nodes").at(1).toString()).value("LibType"), QJsonValue(2));

        QSignalSpy changed(&facade, &VTolVaneService::projectCustomerRegistrationChanged);
        facade.emitProjectCustomerRegistrationChanged("p-5003");
        // Checked without polling, because the signal is expected to be emitted during the call
        // itself.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toString(), QString("p-5003"));
    }

    // The dispatch's member refresh: one member's row by its id as a literal;
    // nothing is sent without a group or an id.
    void refreshMemberInfo()
    {
        ProgramSetup::signIn(user, emulator);
        VTolVaneService facade;
        facade.setupServices(user, nullptr, nullptr, network, nullptr, nullptr, nullptr, nullptr);
        QSignalSpy done(facade.flows()->getRefreshMemberInfoFlow(),
                        &VRefreshMemberInfoFlow::refreshMemberInfoSuccess);
        auto* g = new VGroupInfo(this);
        g->setId("g-4001");
        // The member's row id joins group and user ("g-4001:u-1002"), but the refresh is asked for
        // by the user id alone.
        g->addMember(
            QJsonObject{{"Id", "g-4001:u-1002"}, {"UserId", "u-1002"}, {"MemberType", 1}});
        g->setMemberLoadState(3);
        facade.refreshMemberInfo(nullptr, "u-1002");
        facade.refreshMemberInfo(g, QString());
        QTest::qWait(50);
        QCOMPARE(requests("GroupService", "getMembers"), 0);
        facade.refreshMemberInfo(g, "u-1002");
        // Waits for the first refresh to finish before the second call, so the two requests are
        // logged in a known order for the checks by index below.
        QTRY_COMPARE(done.count(), 1);
        facade.refreshMemberInfo(g, "u-'1");
        // Judged by the request count and not by the success signal, as only the condition that
        // was sent matters for this id.
        QTRY_COMPARE(requests("GroupService", "getMembers"), 2);
        QStringList sent;
        for (const QJsonValue& entry : emulator.requestsTo("GroupService", "getMembers"))
            sent << emulator.requestBody(entry).value("conditions").toString();
        // Only the start is compared, which leaves the order clause after "order by" free to
        // change.
        QVERIFY2(sent.at(0).startsWith("u.Id = 'u-1002' order by"), qPrintable(sent.at(0)));
        // The quote inside the id must be doubled: u-'1 becomes 'u-''1', so it stays part of the
        // literal instead of ending it.
        QVERIFY2(sent.at(1).startsWith("u.Id = 'u-''1' order by"), qPrintable(sent.at(1)));
        delete g;
    }

    // The registry makes these flows in its order.
    void registry()
    {
        VTolVaneFlow flows;
        flows.init(user, nullptr, network, nullptr, nullptr, nullptr);
        const QList<VRequestFlow*> mine{
            flows.getUpdateCustomerFlow(), flows.getUpdateProjectSupplyFlow(),
            flows.getInternationalAreaCodeByConditionsFlow(),
            flows.getCreateDefinedDictionaryFlow(), flows.getDefinedDictionaryByConditionsFlow()};
        // Compares pointers, so each getter must return the very object that was created at that
        // place in the order.
        QCOMPARE(madeInOrder(flows, mine), mine);
        for (VRequestFlow* flow : mine)
            QCOMPARE(flow->state(), int(VRequestFlow::Idle));
    }
};

// Supplies main() for this test program. The moc output is included after it because the Q_OBJECT
// class is defined in a .cpp file and not in a header.
QTEST_MAIN(TestProjectReference)
#include "tst_projectreference.moc"
