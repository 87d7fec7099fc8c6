// The company flows against the emulator: the company list and sign-out,
// the organisation load with its in-place synchronisation through the
// facade, the department refreshes, members, contacts and own departments.
#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "SignedInFacade.h"
#include "TestEmulator.h"
#include "VChatRoom.h"
#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VDepartmentMember.h"
#include "VEmployee.h"
#include "VExternalContact.h"
#include "VGetCompanyContactListFlow.h"
#include "VGetCompanyListFlow.h"
#include "VGetCompanyOrganizationFlow.h"
#include "VGetDepartmentAndMembersFlow.h"
#include "VGetDepartmentMembersFlow.h"
#include "VGetDepartmentsFlow.h"
#include "VGetMyDepartmentByConditionsFlow.h"
#include "VNetworkDBService.h"
#include "VRefreshDepartmentFlow.h"
#include "VSignOutCompanyFlow.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

namespace {
// Builds a department row as the server stores it. A parent of "-1" marks a root, and the level
// code grows by two digits per level, so 010101 lies below 0101. ItemIndex orders siblings, and
// the name falls back to the id.
QJsonObject department(const QString& id, const QString& company, const QString& parent,
                       const QString& levelCode, int itemIndex, const QString& name = QString())
{
    return {{"Id", id},
            {"CompanyId", company},
            {"ParentId", parent},
            {"LevelCode", levelCode},
            {"ItemIndex", itemIndex},
            {"State", 1},
            {"Type", 1},
            {"IsChat", 1},
            {"TXGroupId", "tx-" + id},
            {"Name", name.isEmpty() ? id : name}};
}

// All rows share one BindDate, so a test that depends on the order of employments has to change
// one of them. A state other than 1 keeps the employee out of the organisation load, which asks
// for State = 1.
QJsonObject employee(const QString& id, const QString& company, const QString& department,
                     const QString& userId, const QString& post, int state = 1)
{
    return {{"Id", id},
            {"CompanyId", company},
            {"DepartmentId", department},
            {"UserId", userId},
            {"Post", post},
            {"State", state},
            {"Code", id},
            {"BindDate", "@Date@1577836800000"}};
}

// The organisation the tests start from: alice works for both companies.
QJsonArray baseDepartments()
{
    // In c-2001 the root d-3000 holds d-3001 and d-3003, and d-3002 lies under d-3001; in c-2002
    // d-3010 holds d-3004. Tests address rows by position: removeAt(3) drops d-3003, so new rows
    // belong at the end.
    return {department("d-3000", "c-2001", "-1", "01", 0),
            department("d-3001", "c-2001", "d-3000", "0101", 1),
            department("d-3002", "c-2001", "d-3001", "010101", 1),
            department("d-3003", "c-2001", "d-3000", "0102", 2),
            department("d-3010", "c-2002", "-1", "02", 0),
            department("d-3004", "c-2002", "d-3010", "0201", 1)};
}

QJsonArray baseEmployees()
{
    // Position 4 is alice's second employment, in c-2002, which companyList replaces by index.
    // Nobody sits directly in d-3001, which several tests rely on.
    return {employee("e-6001", "c-2001", "d-3003", "u-1001", "Site manager"),
            employee("e-6002", "c-2001", "d-3002", "u-1002", "Engineer"),
            employee("e-6003", "c-2002", "d-3004", "u-1003", "Surveyor"),
            employee("e-6004", "c-2002", "d-3004", "u-1004", "Director"),
            employee("e-6005", "c-2002", "d-3004", "u-1001", "Adviser")};
}

// A null entry becomes the text "null", so a broken list shows up as a failed comparison instead
// of a crash.
QStringList idsOf(const QList<VDepartment*>& list)
{
    QStringList out;
    for (VDepartment* d : list)
        out << (d ? d->id() : QString("null"));
    return out;
}

QStringList employeeIds(const QList<VEmployee*>& list)
{
    QStringList out;
    for (VEmployee* e : list)
        out << (e ? e->id() : QString("null"));
    return out;
}

// Walks breadth first by appending to the list it is reading, so the size must be read again on
// every pass. For c-2001 it gives d-3000, d-3001, d-3003, d-3002. The root must not be null.
QList<VDepartment*> tree(VDepartment* root)
{
    QList<VDepartment*> out{root};
    for (int i = 0; i < out.size(); ++i)
        out += out.at(i)->departments();
    return out;
}

// Adds, removes and moves seen on a company and every department of its tree.
struct ChangeRecorder
{
    // The first three count departments, summed over every department watched; the other three
    // count employees, which are reported by the company itself.
    int adds = 0;
    int removes = 0;
    int moves = 0;
    int employeeAdds = 0;
    int employeeRemoves = 0;
    int employeeMoves = 0;
    // Kept because the lambdas hold a pointer to this recorder and were connected without a
    // context object, so Qt would not drop them when the recorder goes.
    QList<QMetaObject::Connection> connections;

    // Connects only the departments that exist at this moment. It therefore has to follow a load
    // that made a root, and children added below a department that arrives later are not counted.
    void watch(VCompanyInfo* company)
    {
        connections << QObject::connect(company, &VCompanyInfo::employeeIncrease,
                                        [this] { ++employeeAdds; });
        connections << QObject::connect(company, &VCompanyInfo::employeeReduce,
                                        [this] { ++employeeRemoves; });
        connections << QObject::connect(company, &VCompanyInfo::employeeMove,
                                        [this] { ++employeeMoves; });
        for (VDepartment* d : tree(company->root())) {
            connections << QObject::connect(d, &VDepartment::departmentIncrease,
                                            [this] { ++adds; });
            connections << QObject::connect(d, &VDepartment::departmentReduce,
                                            [this] { ++removes; });
            connections << QObject::connect(d, &VDepartment::departmentMove, [this] { ++moves; });
        }
    }
    // The company outlives the recorder, being owned by the test object, and could otherwise call
    // into a destroyed one.
    ~ChangeRecorder()
    {
        for (const auto& c : connections)
            QObject::disconnect(c);
    }
};
}  // namespace

// The base class brings the emulator, the network, the facade and the sign-in steps. QObject has
// to stay the first base, as moc requires. The flows come from the facade, so what a flow changes
// can also be checked in the facade's department cache and chat rooms.
class TestCompanyFlows : public QObject, private SignedInFacade
{
    Q_OBJECT
private:
    QJSEngine engine;

    VTolVaneFlow* flows() { return facade->flows(); }
    // Each call makes a new object with nothing loaded, even for an id used before. It belongs to
    // the test object, so it lives on after the test unless a flow or the facade deletes it.
    VCompanyInfo* company(const QString& id)
    {
        auto* c = new VCompanyInfo(this);
        c->setId(id);
        c->setLoginAccount("alice");
        return c;
    }
    void seedOrganisation(const QJsonArray& departments, const QJsonArray& employees)
    {
        // The macro leaves only this helper when it fails; the calling test records the failure
        // but runs on. Tests drop a row by seeding a list without it.
        QVERIFY(emulator.seed({{"departments", departments}, {"employees", employees}}, true));
    }
    // Loads the organisation and waits for its end; true on success.
    bool load(VCompanyInfo* c)
    {
        VGetCompanyOrganizationFlow* flow = flows()->getCompanyOrganizationFlow();
        // Both spies exist before execute, so an answer sent at once is not missed.
        QSignalSpy done(flow, &VGetCompanyOrganizationFlow::getCompanyOrganizationSuccess);
        QSignalSpy failed(flow, &VGetCompanyOrganizationFlow::getCompanyOrganizationError);
        flow->execute(c);
        // Waits for either outcome, so a failure ends the wait early. A load that never answers
        // also gives false, which is why tests of failures look at the error signal too.
        if (!QTest::qWaitFor([&] { return done.size() + failed.size() > 0; }, 30000))
            return false;
        return done.size() == 1;
    }
    // A script callback that records each call as "code|text".
    QJSValue recorder(const QString& name)
    {
        // A new array under the same name, so that calls recorded by an earlier data row are not
        // counted again.
        engine.globalObject().setProperty(name, engine.newArray());
        return engine.evaluate(QString("(function(c, t) { %1.push(c + '|' + t); })").arg(name));
    }
    QStringList calls(const QString& name)
    {
        return engine.globalObject().property(name).toVariant().toStringList();
    }

private slots:
    void initTestCase()
    {
        // Lets the spies store these pointers as arguments and hand them back typed, as
        // timeoutWithTwoQueued does with the company it reads.
        qRegisterMetaType<VCompanyInfo*>();
        qRegisterMetaType<VDepartment*>();
        QVERIFY2(start(this), qPrintable(lastError()));
    }

    // Runs before every data row, so each one starts from its own sign-in and the same seeded
    // data.
    void init()
    {
        QVERIFY2(signIn(), qPrintable(lastError()));
        seedOrganisation(baseDepartments(), baseEmployees());
        // Only ec-2 is tied to a user, which contactSync uses to check that the user id is taken
        // over.
        QVERIFY(emulator.seed(
            {{"externalContacts", QJsonArray{QJsonObject{{"Id", "ec-1"},
                                                         {"CompanyId", "c-2001"},
                                                         {"Name", "Steel Supplier Ltd"}},
                                             QJsonObject{{"Id", "ec-2"},
                                                         {"CompanyId", "c-2001"},
                                                         {"UserId", "u-1003"},
                                                         {"Name", "Carol Diaz"}}}}},
            true));
        // Clears the requests of the sign-in, so that tests can count requests and take the first
        // one as their own.
        emulator.clearLog();
    }

    void cleanup() { signOut(); }

    // Newest employment first; two loads in a row answer twice, in order.
    void companyList()
    {
        // With equal dates the order of the two companies would be open. Giving alice's job in
        // c-2002 the later date puts that company first.
        QJsonArray employees = baseEmployees();
        QJsonObject later = employees.at(4).toObject();
        later.insert("BindDate", "@Date@1609459200000");
        employees.replace(4, later);
        seedOrganisation(baseDepartments(), employees);
        VGetCompanyListFlow* flow = flows()->getCompanyListFlow();
        QSignalSpy done(flow, &VGetCompanyListFlow::getCompanyListSuccess);
        // The second call comes before the first has been answered. Two requests are expected
        // below, so the calls are queued and not merged into one.
        flow->execute();
        flow->execute();
        QTRY_COMPARE(done.size(), 2);
        const QJsonArray rows = done.at(0).at(0).toJsonObject().value("Rows").toArray();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).toObject().value("Id").toString(), QString("c-2002"));
        QCOMPARE(rows.at(1).toObject().value("Id").toString(), QString("c-2001"));
        const QJsonArray sent = emulator.requestsTo("CRCompanyService", "getMyCompaniesOfQt");
        QCOMPARE(sent.size(), 2);
        QCOMPARE(TestEmulator::requestBody(sent.at(0)).value("conditions").toString(),
                 QString("order by e.BindDate desc"));
    }

    void signOutCompany_data()
    {
        // An empty fault lets the emulator answer normally, and code 0 marks the row that
        // succeeds.
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("data");
        QTest::newRow("left") << QJsonObject() << 0 << ""
                              << "";
        // The server's -1 reaches the listener as the flow's own code 2052 with a fixed text; a
        // missing answer becomes 991.
        QTest::newRow("refused") << QJsonObject{{"action", "code"}, {"code", -1}} << 2052
                                 << "退出公司失败"
                                 << "操作失败";
        QTest::newRow("silent") << QJsonObject{{"action", "silence"}} << 991 << "退出公司超时"
                                << "退出公司失败";
    }
    void signOutCompany()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(int, code);
        if (!fault.isEmpty())
            QVERIFY(emulator.setFault("CRCompanyService", "signOutCompany", fault));
        VSignOutCompanyFlow* flow = flows()->getSignOutCompanyFlow();
        // Only the silent row is to trip the time-out; an answer must never race it.
        flow->setRequestTimeout(fault.value("action") == "silence" ? 200 : 30000);
        QSignalSpy done(flow, &VSignOutCompanyFlow::signOutCompanySuccess);
        QSignalSpy failed(flow, &VSignOutCompanyFlow::signOutCompanyError);
        VCompanyInfo* c = company("c-2002");
        // Clears itself when the company is deleted, which is the only way left to look at it
        // after a successful sign-out.
        QPointer<VCompanyInfo> alive(c);
        // Read as it is sent: the facade of a user online drops the company after it.
        VCompanyInfo* reported = nullptr;
        // Ends the connection at the end of the test. It is declared after the variable the lambda
        // writes to, so it is destroyed first and the lambda can never write to a dead variable.
        QObject receiver;
        connect(flow, &VSignOutCompanyFlow::signOutCompanySuccess, &receiver,
                [&reported](VCompanyInfo* company) { reported = company; });
        flow->execute(c);
        QTRY_COMPARE(done.size() + failed.size(), 1);
        // The flow is back at 1 once nothing is queued or running. It may get there slightly after
        // the signal, hence the wait.
        QTRY_COMPARE(flow->state(), 1);
        if (code == 0) {
            QCOMPARE(reported, c);
            QCOMPARE(emulator.requestsTo("CRCompanyService", "signOutCompany").size(), 1);
            // The company is not deleted within the signal itself, so this has to wait for it.
            QTRY_VERIFY(alive.isNull());
            return;
        }
        // A sign-out that failed must leave the company in place.
        QVERIFY(alive);
        QCOMPARE(failed.at(0).at(0).toInt(), code);
        QTEST(failed.at(0).at(1).toString(), "error");
        QTEST(failed.at(0).at(2).toString(), "data");
    }

    // A company gone before its turn is dropped unsent; one gone while in
    // flight hears no success.
    void signOutGoneCompany()
    {
        VSignOutCompanyFlow* flow = flows()->getSignOutCompanyFlow();
        QSignalSpy done(flow, &VSignOutCompanyFlow::signOutCompanySuccess);
        QSignalSpy failed(flow, &VSignOutCompanyFlow::signOutCompanyError);
        VCompanyInfo* first = company("c-2002");
        VCompanyInfo* second = company("c-2001");
        // The first request goes out at once and the second waits behind it, so the two deletions
        // below hit one company in flight and one still queued.
        flow->execute(first);
        flow->execute(second);
        delete second;
        delete first;
        QTRY_COMPARE(flow->state(), 1);
        // Only the first company's request was sent. Its answer finds the company gone, so neither
        // signal is raised, yet the flow still gets back to rest.
        QCOMPARE(emulator.requestsTo("CRCompanyService", "signOutCompany").size(), 1);
        QCOMPARE(done.size() + failed.size(), 0);
    }

    // The whole organisation lands under the root, cached; a second load of
    // the same data changes nothing but refills.
    void unchangedOrganisation()
    {
        VCompanyInfo* c = company("c-2001");
        QVERIFY(load(c));
        // The load states seen in these tests are 0 for not loaded, 2 for queued or running and 3
        // for loaded.
        QCOMPARE(c->organizationLoadState(), 3);
        QVERIFY(c->root());
        QCOMPARE(c->root()->id(), QString("d-3000"));
        // Siblings stand in ItemIndex order, 1 and then 2, while d-3002 hangs below d-3001 because
        // of its ParentId.
        QCOMPARE(idsOf(c->root()->departments()), QStringList({"d-3001", "d-3003"}));
        QCOMPARE(idsOf(c->root()->departments().at(0)->departments()), QStringList({"d-3002"}));
        QCOMPARE(employeeIds(c->employees()), QStringList({"e-6001", "e-6002"}));
        for (const QString& id : {"d-3000", "d-3001", "d-3002", "d-3003"})
            QVERIFY2(facade->getDepartment(id, false), qPrintable(id));
        const QJsonObject employees = TestEmulator::requestBody(
            emulator.requestsTo("CREmployeeService", "getEmployees").at(0));
        // The leading space belongs to the condition as it is sent; the comparison is exact.
        QCOMPARE(employees.value("conditions").toString(), QString(" e.State = 1"));
        const QJsonObject departments = TestEmulator::requestBody(
            emulator.requestsTo("CRDepartmentService", "getDepartments").at(0));
        QCOMPARE(departments.value("conditions").toString(),
                 QString(" d.State <> 99 order by d.LevelCode"));

        // Holds pointers, not ids: the second load has to keep the very same department objects,
        // as others may still refer to them.
        const QList<VDepartment*> before = tree(c->root());
        // Created after the first load, so that the additions of that load are not counted.
        ChangeRecorder changes;
        changes.watch(c);
        QVERIFY(load(c));
        QCOMPARE(tree(c->root()), before);
        QCOMPARE(changes.adds + changes.removes + changes.moves, 0);
        QCOMPARE(changes.employeeAdds + changes.employeeRemoves + changes.employeeMoves, 0);
    }

    // A department removed takes its room and the rooms below it along.
    void removedDepartmentTakesItsRooms()
    {
        VCompanyInfo* c = company("c-2001");
        QVERIFY(load(c));
        // The rooms are fetched with both flags true, while the later look-ups pass false for both
        // and expect null for a room that is gone.
        QPointer<VChatRoom> engineering = facade->getChatRoom("d-3001", VPeerInfo::Department, true, true);
        QPointer<VChatRoom> structures = facade->getChatRoom("d-3002", VPeerInfo::Department, true, true);
        QPointer<VChatRoom> site = facade->getChatRoom("d-3003", VPeerInfo::Department, true, true);
        QVERIFY(engineering && structures && site);
        // Only d-3001 is named. d-3002 is its child and has to go with it, room included, while
        // its sibling d-3003 keeps the same room.
        facade->deleteDepartment(QStringLiteral("d-3001"), false);
        QCOMPARE(facade->getChatRoom("d-3001", VPeerInfo::Department, false, false), nullptr);
        QCOMPARE(facade->getChatRoom("d-3002", VPeerInfo::Department, false, false), nullptr);
        QVERIFY(!facade->chatRoomList().contains(engineering.data()));
        QVERIFY(!facade->chatRoomList().contains(structures.data()));
        QCOMPARE(facade->getChatRoom("d-3003", VPeerInfo::Department, false, false), site.data());
        QVERIFY(!facade->getDepartment("d-3002", false));
    }

    void changedOrganisation()
    {
        VCompanyInfo* c = company("c-2001");
        QVERIFY(load(c));
        // The objects are remembered to show that the second load updates them in place.
        // Structures is held by a QPointer because it is expected to be deleted.
        VDepartment* engineering = c->getDepartment("d-3001");
        VDepartment* site = c->getDepartment("d-3003");
        QPointer<VDepartment> structures = c->getDepartment("d-3002");
        VEmployee* alice = c->getEmployeeById("e-6001");
        VEmployee* bob = c->getEmployeeById("e-6002");

        // Engineering goes after Site Operations, Structures is gone, two new
        // departments come; Bob's post changes, he comes first, Carl joins and
        // an employee no longer active is not listed.
        QJsonArray departments{department("d-3000", "c-2001", "-1", "01", 0),
                               department("d-3001", "c-2001", "d-3000", "0101", 3),
                               department("d-3003", "c-2001", "d-3000", "0102", 2),
                               department("d-3005", "c-2001", "d-3000", "0103", 1),
                               department("d-3006", "c-2001", "d-3001", "010102", 1)};
        // The order of these rows is the order the company has to take over. Bob also moves from
        // d-3002 to d-3001, and e-6008 with state 0 is filtered out by the query.
        QJsonArray employees{employee("e-6002", "c-2001", "d-3001", "u-1002", "Lead engineer"),
                             employee("e-6001", "c-2001", "d-3003", "u-1001", "Site manager"),
                             employee("e-6007", "c-2001", "d-3005", "u-2001", "Crew"),
                             employee("e-6008", "c-2001", "d-3005", "u-2002", "Crew", 0)};
        seedOrganisation(departments, employees);
        ChangeRecorder changes;
        changes.watch(c);
        QVERIFY(load(c));

        // Sorted by ItemIndex 1, 2, 3, which differs from the level codes, where d-3001 would come
        // first.
        QCOMPARE(idsOf(c->root()->departments()), QStringList({"d-3005", "d-3003", "d-3001"}));
        QCOMPARE(c->getDepartment("d-3001"), engineering);
        QCOMPARE(c->getDepartment("d-3003"), site);
        QCOMPARE(idsOf(engineering->departments()), QStringList({"d-3006"}));
        // Left open above one, since how many single moves lead to the new order depends on how
        // the list is rearranged.
        QVERIFY(changes.moves >= 1);
        // d-3005 is added to the root and d-3006 to d-3001. Both parents were there when the
        // recorder was attached, so both additions are seen; the one removal is d-3002 leaving
        // d-3001.
        QCOMPARE(changes.adds, 2);
        QCOMPARE(changes.removes, 1);
        QVERIFY(!facade->getDepartment("d-3002", false));
        QVERIFY(facade->getDepartment("d-3005", false));
        QVERIFY(facade->getDepartment("d-3006", false));
        // The department leaves the cache at once but its object is deleted later, so only this
        // check waits.
        QTRY_VERIFY(structures.isNull());

        QCOMPARE(employeeIds(c->employees()), QStringList({"e-6002", "e-6001", "e-6007"}));
        QCOMPARE(c->getEmployeeById("e-6002"), bob);
        QCOMPARE(c->getEmployeeById("e-6001"), alice);
        QCOMPARE(bob->post(), QString("Lead engineer"));
        QCOMPARE(changes.employeeAdds, 1);
        // Bob going ahead of alice is one move; his new post and department add none.
        QCOMPARE(changes.employeeMoves, 1);
    }

    // A failed department step leaves the employees updated and the company
    // not loaded; so does a reply without departments.
    void departmentStepFailure_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("code");
        // A server code of -1 is replaced by the flow's own 2010, while another code such as 1009
        // is passed on as it is.
        QTest::newRow("refused") << QJsonObject{{"action", "code"}, {"code", -1}} << 2010;
        QTest::newRow("other code") << QJsonObject{{"action", "code"}, {"code", 1009}} << 1009;
        // The server reports success here, but an organisation without a single department has no
        // root to build on, so it counts as a failure.
        QTest::newRow("no rows")
            << QJsonObject{{"action", "reply"},
                           {"reply", QJsonObject{{"Code", 0},
                                                 {"Error", ""},
                                                 {"Data", QJsonObject{{"Rows", QJsonArray()}}}}}}
            << 2010;
        // The parent is d-x instead of -1, so the first row cannot serve as the root.
        QTest::newRow("first row not a root")
            << QJsonObject{{"action", "reply"},
                           {"reply",
                            QJsonObject{{"Code", 0},
                                        {"Error", ""},
                                        {"Data", QJsonObject{{"Rows", QJsonArray{department(
                                                                          "d-9", "c-2001", "d-x",
                                                                          "09", 1)}}}}}}}
            << 2010;
    }
    void departmentStepFailure()
    {
        QFETCH(QJsonObject, fault);
        QVERIFY(emulator.setFault("CRDepartmentService", "getDepartments", fault));
        VCompanyInfo* c = company("c-2001");
        VGetCompanyOrganizationFlow* flow = flows()->getCompanyOrganizationFlow();
        QSignalSpy failed(flow, &VGetCompanyOrganizationFlow::getCompanyOrganizationError);
        // load gives false for a missing answer too; the spy below proves that an error was really
        // reported.
        QVERIFY(!load(c));
        QFETCH(int, code);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), code);
        QCOMPARE(c->organizationLoadState(), 0);
        // The employees are fetched before the departments, so they have been taken over by the
        // time the second step fails.
        QCOMPARE(employeeIds(c->employees()), QStringList({"e-6001", "e-6002"}));
        // A single request shows that the failed step is not tried again.
        QCOMPARE(emulator.requestsTo("CRDepartmentService", "getDepartments").size(), 1);
        QCOMPARE(flow->state(), 1);
    }

    // The first company times out (991), the second is still sent and answered.
    void timeoutWithTwoQueued()
    {
        // The answer comes after 700 ms and the time-out is 200, so the first load is sure to
        // fail. The fault applies once, which leaves the second company's request undisturbed.
        QVERIFY(emulator.setFault("CREmployeeService", "getEmployees",
                                  {{"action", "delay"}, {"delayMs", 700}, {"times", 1}}));
        VGetCompanyOrganizationFlow* flow = flows()->getCompanyOrganizationFlow();
        flow->setRequestTimeout(200);
        // The second is sent once the first has failed, with a time-out it does not race.
        QObject longer;
        connect(flow, &VGetCompanyOrganizationFlow::getCompanyOrganizationError, &longer,
                [flow] { flow->setRequestTimeout(30000); });
        QSignalSpy done(flow, &VGetCompanyOrganizationFlow::getCompanyOrganizationSuccess);
        QSignalSpy failed(flow, &VGetCompanyOrganizationFlow::getCompanyOrganizationError);
        VCompanyInfo* first = company("c-2001");
        VCompanyInfo* second = company("c-2002");
        flow->execute(first);
        flow->execute(second);
        // A company counts as loading from the moment it is queued, not only when its request goes
        // out.
        QCOMPARE(second->organizationLoadState(), 2);
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), 991);
        QCOMPARE(failed.at(0).at(1).toString(), QString("获取成员列表超时"));
        QCOMPARE(done.at(0).at(0).value<VCompanyInfo*>(), second);
        QCOMPARE(first->organizationLoadState(), 0);
        QCOMPARE(second->organizationLoadState(), 3);
        QCOMPARE(second->root()->id(), QString("d-3010"));
        QCOMPARE(flow->state(), 1);
        // The late answer of the first changes nothing.
        QTest::qWait(600);
        // The first load failed after about 200 ms, and 600 more go past the 700 at which its
        // answer arrives. An answer accepted late would have given the first company a root.
        QCOMPARE(done.size(), 1);
        QVERIFY(!first->root());
    }

    // abortAll drops what is queued without a signal, puts every company back
    // to not loaded and ignores what still arrives; the next load runs.
    void abortAllMidLoad()
    {
        // The delay sits on the second step, so the abort strikes a load that already has its
        // employees.
        QVERIFY(emulator.setFault("CRDepartmentService", "getDepartments",
                                  {{"action", "delay"}, {"delayMs", 300}, {"times", 1}}));
        VGetCompanyOrganizationFlow* flow = flows()->getCompanyOrganizationFlow();
        QSignalSpy done(flow, &VGetCompanyOrganizationFlow::getCompanyOrganizationSuccess);
        QSignalSpy failed(flow, &VGetCompanyOrganizationFlow::getCompanyOrganizationError);
        VCompanyInfo* first = company("c-2001");
        VCompanyInfo* second = company("c-2002");
        // With nothing queued there is nothing to drop, and the call returns 0.
        QCOMPARE(flow->abortAll(), 0);
        flow->execute(first);
        flow->execute(second);
        // Waits until the first company's department request is out; aborting earlier would test
        // the employee step instead.
        QTRY_COMPARE(emulator.requestsTo("CRDepartmentService", "getDepartments").size(), 1);
        // The count covers both the load in progress and the one waiting. The flow then reports 3,
        // not the 1 it shows after finishing normally.
        QCOMPARE(flow->abortAll(), 2);
        QCOMPARE(flow->state(), 3);
        QCOMPARE(first->organizationLoadState(), 0);
        QCOMPARE(second->organizationLoadState(), 0);
        // Longer than the 300 ms delay, so the answer to the aborted request arrives within this
        // wait and has to be ignored.
        QTest::qWait(400);
        QCOMPARE(done.size() + failed.size(), 0);
        QVERIFY(!first->root());
        // The delay was set for one request and is used up, so this load is answered without it.
        // It shows that the flow can start again after an abort.
        QVERIFY(load(second));
        QCOMPARE(second->organizationLoadState(), 3);
    }

    // A sign-out's abortAll reaches a queued load as code 5: no signal, not loaded.
    void cancelledLoad()
    {
        QVERIFY(emulator.setFault("CREmployeeService", "getEmployees", {{"action", "silence"}}));
        VGetCompanyOrganizationFlow* flow = flows()->getCompanyOrganizationFlow();
        QSignalSpy failed(flow, &VGetCompanyOrganizationFlow::getCompanyOrganizationError);
        VCompanyInfo* c = company("c-2001");
        flow->execute(c);
        QTRY_COMPARE(emulator.requestsTo("CREmployeeService", "getEmployees").size(), 1);
        // Cancels at the network instead of at the flow. The flow learns of it through its request
        // and settles at 1, unlike after its own abortAll, which leaves it at 3.
        network->abortAll();
        QTRY_COMPARE(flow->state(), 1);
        QCOMPARE(c->organizationLoadState(), 0);
        QCOMPARE(failed.size(), 0);
    }

    // The refresh reads the department, its children and its members, in
    // that order; a department the server no longer lists fails at once.
    void refreshDepartment()
    {
        VCompanyInfo* c = company("c-2001");
        QVERIFY(load(c));
        VDepartment* engineering = c->getDepartment("d-3001");
        QJsonArray departments = baseDepartments();
        // ItemIndex 0 places the new child before d-3002, which has 1.
        departments.append(department("d-3007", "c-2001", "d-3001", "010100", 0));
        QJsonArray employees = baseEmployees();
        employees.append(employee("e-6009", "c-2001", "d-3001", "u-2003", "Draughtsman"));
        seedOrganisation(departments, employees);
        // Drops the requests of the full load, so the log below holds the refresh and nothing
        // else.
        emulator.clearLog();

        VRefreshDepartmentFlow* flow = flows()->getRefreshDepartmentFlow();
        QSignalSpy done(flow, &VRefreshDepartmentFlow::refreshDepartmentSuccess);
        QSignalSpy failed(flow, &VRefreshDepartmentFlow::refreshDepartmentError);
        flow->execute(engineering);
        // Checked without waiting: execute itself marks the department as loading.
        QCOMPARE(engineering->memberLoadState(), 2);
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(engineering->memberLoadState(), 3);
        QCOMPARE(idsOf(engineering->departments()), QStringList({"d-3007", "d-3002"}));
        QVERIFY(facade->getDepartment("d-3007", false));
        // Only members placed directly in d-3001 count. e-6002 works in its child d-3002 and is
        // not among them.
        QCOMPARE(engineering->members().size(), 1);
        QCOMPARE(engineering->members().at(0)->employeeId(), QString("e-6009"));
        QStringList conditions;
        for (const QJsonValue& entry : emulator.requestLog()) {
            const QJsonObject body = TestEmulator::requestBody(entry);
            // Turns each request into the last part of its path, a colon and its condition. The
            // space after the colon comes from the condition itself.
            conditions << entry.toObject().value("path").toString().section('/', -1) + ":" +
                              body.value("conditions").toString();
        }
        // The order proves the sequence of the three steps. The request for members carries no
        // condition, so its entry ends at the colon.
        QCOMPARE(conditions,
                 QStringList({"getDepartments: d.Id='d-3001'",
                              "getDepartments: d.ParentId = 'd-3001' and d.State <> 99 order by "
                              "ItemIndex",
                              "getDepartmentMembers:"}));

        // Gone on the server: one request, reported at once, not retried.
        emulator.clearLog();
        VDepartment* gone = c->getDepartment("d-3003");
        QJsonArray without = baseDepartments();
        // Position 3 of the base list is d-3003, the department refreshed next.
        without.removeAt(3);
        seedOrganisation(without, baseEmployees());
        flow->execute(gone);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), 2010);
        QCOMPARE(gone->memberLoadState(), 0);
        // The flow stops after the first of its three requests.
        QCOMPARE(emulator.requestLog().size(), 1);
        // A failed refresh does not remove the department from the company, even though the server
        // no longer has it.
        QCOMPARE(c->getDepartment("d-3003"), gone);
    }

    // The children of one department by ParentId, in ItemIndex order.
    void departmentChildren()
    {
        VCompanyInfo* c = company("c-2001");
        QVERIFY(load(c));
        QJsonArray departments = baseDepartments();
        // Drops d-3003 and adds d-3008, so one call has to both remove and add a child.
        departments.removeAt(3);
        departments.append(department("d-3008", "c-2001", "d-3000", "0104", 4));
        seedOrganisation(departments, baseEmployees());
        VGetDepartmentsFlow* flow = flows()->getDepartmentsFlow();
        QSignalSpy done(flow, &VGetDepartmentsFlow::getDepartmentsSuccess);
        flow->execute(c->root());
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(idsOf(c->root()->departments()), QStringList({"d-3001", "d-3008"}));
        // The child that is no longer listed also leaves the facade's cache, not just the list of
        // its parent.
        QVERIFY(!facade->getDepartment("d-3003", false));
        // Takes the last request, since the full load at the start has sent one to the same
        // method.
        QCOMPARE(TestEmulator::requestBody(
                     emulator.requestsTo("CRDepartmentService", "getDepartments").last())
                     .value("conditions")
                     .toString(),
                 QString(" d.ParentId = 'd-3000' and d.State <> 99 order by d.ItemIndex"));
    }

    // Members of Survey (carol, dave, alice) against changed server lists.
    void memberSync_data()
    {
        // The ids in the order the server will list them. Each row stands for one kind of change,
        // and the resulting member list has to match it exactly.
        QTest::addColumn<QStringList>("serverOrder");
        QTest::newRow("unchanged") << QStringList({"e-6003", "e-6004", "e-6005"});
        QTest::newRow("one left") << QStringList({"e-6003", "e-6005"});
        QTest::newRow("one joined") << QStringList({"e-6003", "e-6010", "e-6004", "e-6005"});
        QTest::newRow("reordered") << QStringList({"e-6005", "e-6003", "e-6004"});
        QTest::newRow("all gone") << QStringList();
    }
    void memberSync()
    {
        QFETCH(QStringList, serverOrder);
        VCompanyInfo* c = company("c-2002");
        QVERIFY(load(c));
        VDepartment* survey = c->getDepartment("d-3004");
        VGetDepartmentMembersFlow* flow = flows()->getDepartmentMembersFlow();
        QSignalSpy done(flow, &VGetDepartmentMembersFlow::getDepartmentMembersSuccess);
        // The first run fills the department from the base data and gives the objects that the
        // second run is compared against.
        flow->execute(survey);
        QTRY_COMPARE(done.size(), 1);
        // Keyed by employee id, because that is what identifies a member; several of the rows
        // seeded below share one user.
        QMap<QString, VDepartmentMember*> kept;
        for (VDepartmentMember* m : survey->members())
            kept.insert(m->employeeId(), m);

        QJsonArray employees;
        for (const QString& id : serverOrder)
            employees.append(employee(id, "c-2002", "d-3004", id == "e-6010" ? "u-2004" : "u-1003",
                                      "Post " + id));
        // Belongs to the parent department d-3010, so it must never show up in d-3004. It also
        // keeps the employee table from being empty in the row where every member is gone.
        employees.append(employee("e-6011", "c-2002", "d-3010", "u-1001", "Elsewhere"));
        seedOrganisation(baseDepartments(), employees);
        flow->execute(survey);
        QTRY_COMPARE(done.size(), 2);
        QStringList order;
        for (VDepartmentMember* m : survey->members()) {
            order << m->employeeId();
            // Members who stayed must still be the same objects, even when their place in the list
            // has changed.
            if (kept.contains(m->employeeId()))
                QCOMPARE(m, kept.value(m->employeeId()));
        }
        QCOMPARE(order, serverOrder);
        // An empty list counts as loaded too.
        QCOMPARE(survey->memberLoadState(), 3);
    }

    // External contacts of Northbridge against changed server lists.
    void contactSync_data()
    {
        QTest::addColumn<QStringList>("serverOrder");
        QTest::newRow("unchanged") << QStringList({"ec-1", "ec-2"});
        QTest::newRow("deleted on the server") << QStringList({"ec-2"});
        QTest::newRow("new and moved") << QStringList({"ec-3", "ec-2", "ec-1"});
    }
    void contactSync()
    {
        QFETCH(QStringList, serverOrder);
        VCompanyInfo* c = company("c-2001");
        VGetCompanyContactListFlow* flow = flows()->getCompanyContactListFlow();
        QSignalSpy done(flow, &VGetCompanyContactListFlow::getCompanyContactListSuccess);
        // Contacts need no organisation load; the company is still without a root here.
        flow->execute(c);
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(c->contactLoadState(), 3);
        VExternalContact* second = c->getContactById("ec-2");
        QVERIFY(second);
        QCOMPARE(second->userId(), QString("u-1003"));
        QJsonArray contacts;
        // Names are replaced by ids and the user id is left out, so the Id is all that ties a row
        // to an existing contact.
        for (const QString& id : serverOrder)
            contacts.append(QJsonObject{{"Id", id}, {"CompanyId", "c-2001"}, {"Name", id}});
        QVERIFY(emulator.seed({{"externalContacts", contacts}}, true));
        flow->execute(c);
        QTRY_COMPARE(done.size(), 2);
        QStringList order;
        for (VExternalContact* contact : c->contacts())
            order << contact->id();
        QCOMPARE(order, serverOrder);
        // The contact has to be updated in place, not replaced by a new object with the same id.
        if (serverOrder.contains("ec-2"))
            QCOMPARE(c->getContactById("ec-2"), second);
    }

    // The contact error carries the company id; the load state stays.
    void contactError()
    {
        // The emulator answers with -1, which the flow reports as its own code 2010.
        QVERIFY(emulator.setFault("CRExternalContactsService", "getExternalContacts",
                                  {{"action", "code"}, {"code", -1}}));
        VGetCompanyContactListFlow* flow = flows()->getCompanyContactListFlow();
        QSignalSpy failed(flow, &VGetCompanyContactListFlow::getCompanyContactListError);
        VCompanyInfo* c = company("c-2001");
        flow->execute(c);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), 2010);
        QCOMPARE(failed.at(0).at(3).toString(), QString("c-2001"));
        QCOMPARE(c->contactLoadState(), 0);
    }

    // The employees of Engineering's subtree; the member load state is not touched.
    void departmentEmployees()
    {
        VCompanyInfo* c = company("c-2001");
        QVERIFY(load(c));
        VDepartment* engineering = c->getDepartment("d-3001");
        VGetDepartmentAndMembersFlow* flow = flows()->getDepartmentAndMembersFlow();
        QSignalSpy done(flow, &VGetDepartmentAndMembersFlow::getDepartmentAndMembersSuccess);
        flow->execute(engineering);
        QTRY_COMPARE(done.size(), 1);
        // e-6002 sits in d-3002, one level below. Nobody works in d-3001 itself, so a result
        // without the subtree would be empty.
        QCOMPARE(employeeIds(engineering->employees()), QStringList({"e-6002"}));
        // The department refers to the employee object the company already has instead of making
        // its own.
        QCOMPARE(engineering->employees().at(0), c->getEmployeeById("e-6002"));
        QCOMPARE(engineering->memberLoadState(), 0);
        QCOMPARE(engineering->showEmployeeCount(), 1);
    }

    // The callback hears every request exactly once, whatever its outcome.
    void myDepartments_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("abort");
        // The expected callback as "code|text"; for success only the "0|" is compared. A
        // signalCode of 0 means the success signal, -1 means no signal of either kind.
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("signalCode");
        QTest::newRow("found") << QJsonObject() << false << "0|" << 0;
        // The callback gets -1 for every failure, while the signal keeps the finer code: 2153 for
        // a refusal, 991 for a time-out.
        QTest::newRow("refused") << QJsonObject{{"action", "code"}, {"code", -1}} << false
                                 << "-1|查询公司内我所在的部门失败" << 2153;
        // Here the server's own error text is passed on; with -1 a fixed text takes its place.
        QTest::newRow("other code")
            << QJsonObject{{"action", "code"}, {"code", 1009}, {"error", "no such company"}}
            << false << "-1|no such company" << 1009;
        QTest::newRow("time-out") << QJsonObject{{"action", "silence"}} << false
                                  << "-1|查询公司内我所在的部门超时" << 991;
        // A cancelled request still answers its callback, so that the script does not wait for
        // ever, but no error signal follows.
        QTest::newRow("cancelled")
            << QJsonObject{{"action", "silence"}} << true << "-1|查询公司内我所在的部门失败" << -1;
    }
    void myDepartments()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, abort);
        if (!fault.isEmpty())
            QVERIFY(emulator.setFault("CRDepartmentService", "getMyDepartmentByConditions", fault));
        VGetMyDepartmentByConditionsFlow* flow = flows()->getMyDepartmentByConditionsFlow();
        // The cancelled row gets a long time-out, so that the abort and not the time-out ends its
        // request.
        flow->setRequestTimeout(abort ? 5000 : 200);
        QSignalSpy done(flow,
                        &VGetMyDepartmentByConditionsFlow::getMyDepartmentByConditionsSuccess);
        QSignalSpy failed(flow,
                          &VGetMyDepartmentByConditionsFlow::getMyDepartmentByConditionsError);
        flow->execute("c-2001", recorder("mine"));
        // An empty company id starts no request, and its callback is expected to stay silent.
        flow->execute(QString(), recorder("none"));
        if (abort) {
            // The request has to be on its way before it is cancelled, or the row would not test
            // an abort in flight.
            QTRY_COMPARE(
                emulator.requestsTo("CRDepartmentService", "getMyDepartmentByConditions").size(),
                1);
            network->abortAll();
        }
        QTRY_COMPARE(flow->state(), 1);
        // Leaves time for a second, unwanted call of the callback to show up before the calls are
        // counted.
        QTest::qWait(50);
        const QStringList got = calls("mine");
        QCOMPARE(got.size(), 1);
        QVERIFY(calls("none").isEmpty());
        QFETCH(QString, call);
        QFETCH(int, signalCode);
        if (signalCode == 0) {
            QVERIFY(got.at(0).startsWith("0|"));
            // Skips the two characters "0|"; the rest is the JSON text handed to the callback.
            const QJsonObject data = QJsonDocument::fromJson(got.at(0).mid(2).toUtf8()).object();
            const QJsonArray rows = data.value("Rows").toArray();
            QCOMPARE(rows.size(), 1);
            // Of alice's two employments only e-6001 is in c-2001, and that one is in d-3003.
            QCOMPARE(rows.at(0).toObject().value("Id").toString(), QString("d-3003"));
            QCOMPARE(done.size(), 1);
            return;
        }
        QCOMPARE(got.at(0), call);
        QCOMPARE(done.size(), 0);
        if (signalCode < 0) {
            QCOMPARE(failed.size(), 0);
        } else {
            QCOMPARE(failed.size(), 1);
            QCOMPARE(failed.at(0).at(0).toInt(), signalCode);
        }
    }
};

QTEST_MAIN(TestCompanyFlows)
#include "tst_companyflows.moc"
