// The facade's project list and project groups: order, rows and sticking,
// filters and searches, list loads, and the operations against the emulator.
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "CacheRecords.h"
#include "PeerHost.h"
#include "ProgramSetup.h"
#include "SignedInFacade.h"
#include "TestEmulator.h"
#include "VChatRoom.h"
#include "VCloudHostAdapter.h"
#include "VCompareUtils.h"
#include "VGetProjectGroupsFlow.h"
#include "VGroupMember.h"
#include "VLiveInfo.h"
#include "VLocalDBService.h"
#include "VMemoInfo.h"
#include "VNetworkDBService.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VSaveToLocalDBFlow.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {
// Builds one project row as the server would send it. An empty name falls back to the id, and
// created is an offset added to a fixed base, so 3 gives "@Date@1700000000003", later than the row
// with 2. The defaults make a project that is shown (Attention 1) and not stuck (IsTop 0).
QJsonObject project(const QString& id, int kind, int state, int isTop = 0, int attention = 1,
                    const QString& name = QString(), qint64 created = 0)
{
    return QJsonObject{{"Id", id},
                       {"Name", name.isEmpty() ? id : name},
                       {"CustomerRegistration", kind},
                       {"State", state},
                       {"IsTop", isTop},
                       {"Attention", attention},
                       {"CreateDate", QString("@Date@%1").arg(1700000000000 + created)}};
}
// Picks one text field from each row and keeps the row order. A row without the key gives an empty
// string instead of being skipped, so a comparison with the expected list still notices it.
QStringList ids(const QJsonArray& rows, const char* key = "Id")
{
    QStringList out;
    for (const QJsonValue& r : rows)
        out << r.toObject().value(key).toString();
    return out;
}
// Wraps rows in the envelope of a successful reply: Code 0 with the rows under Data.Rows. An empty
// array makes a valid reply with no rows, unlike the reply without "Rows" in listLoad().
QJsonObject rowsReply(const QJsonArray& rows)
{
    return QJsonObject{{"Code", 0}, {"Error", ""}, {"Data", QJsonObject{{"Rows", rows}}}};
}
}  // namespace

// The facade, the signed-in user, the local store and the emulator are inherited from
// SignedInFacade. Each test either feeds rows straight into the facade with add(), or loads
// alice's projects from the emulator with loadAlicesProjects() and then, if needed, loadGroups().
class TestFacadeProjects : public QObject, private SignedInFacade
{
    Q_OBJECT
private:
    // Members find their peers without the application object.
    PeerHost peers;

    // Ids in the order the facade holds them, hidden projects and other categories included, so
    // tests can compare positions.
    QStringList listIds()
    {
        QStringList out;
        for (VProjectInfo* p : facade->projectList())
            out << p->id();
        return out;
    }
    // Puts rows into the facade without a server. New ids are appended in the order given and
    // nothing is sorted, so a test that needs sorted order calls sortProjectList() itself.
    void add(const QList<QJsonObject>& rows)
    {
        for (const QJsonObject& row : rows)
            facade->updateProjectByJson(row.value("Id").toString(), row, false, -1);
    }
    // Looks a project up without creating it: an unknown id gives null, which tests use to prove
    // absence.
    VProjectInfo* find(const QString& id) { return facade->getProjectInfo(id, false); }
    // Makes the emulator answer one service method with f until the fault is cleared or its
    // "times" is used up. A failed QVERIFY in here returns only from this helper; the calling test
    // is marked failed but runs on.
    void fault(const char* service, const char* method, const QJsonObject& f)
    {
        QVERIFY(emulator.setFault(service, method, f));
    }
    // The server's own projects of alice, as the list flow loads them.
    void loadAlicesProjects()
    {
        // listLoad() sees the loading counter at 1 directly after starting a load, so a counter
        // back at 0 means that the reply was handled. p-5001 is then checked because most server
        // tests here build on it.
        QSignalSpy sent(facade, &VTolVaneService::getProjectListSuccess);
        facade->refreshProjectList(10, true, true, QJSValue());
        QTRY_COMPARE(facade->listLoadingCount(), 0);
        QVERIFY(find("p-5001"));
    }
    void loadGroups(VProjectInfo* p)
    {
        // The spy is created per call and before the request, so the count of 1 belongs to this
        // load alone, even when a test loads the groups several times.
        QSignalSpy loaded(facade, &VTolVaneService::projectGroupLoaded);
        facade->refreshProjectGroupList(p);
        QTRY_COMPARE(loaded.count(), 1);
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy can record a pointer argument only if its type is known to the meta-object
        // system, and createAndQuery() reads a project back out of a recorded signal.
        qRegisterMetaType<VProjectInfo*>();
        qRegisterMetaType<VProjectGroup*>();
        qRegisterMetaType<VChatRoom*>();
        QVERIFY2(start(this, QStringLiteral("projects")), qPrintable(lastError()));
    }

    // Runs before each test function and each data row, so every row starts with a fresh sign-in.
    void init()
    {
        // Sets the sort mode before signing in, so an order chosen by an earlier test, such as
        // sortSendsList(), does not carry over into this one.
        VUtils::setProjectSortMode(4, -1);
        QVERIFY2(signIn(), qPrintable(lastError()));
    }

    void cleanup()
    {
        // The short wait after signing out lets the event loop run, so that deferred deletions and
        // queued events of this session are handled before the next test signs in.
        signOut();
        QTest::qWait(1);
    }

    // Rows of list positions in the view of category 10: the stuck projects
    // and the unstuck ones of state 0 share a section; other categories and
    // hidden projects take no row.
    void listRows_data()
    {
        // index is a position in the whole project list, not in the view. The view of listRows()
        // is: 0 header, 1 A, 2 B, 3 C, 4 header, 5 F, 6 header, 7 G. With withOwnHeader false, a
        // header that the project itself opens is not counted: F answers 4 rather than 5.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("withOwnHeader");
        QTest::addColumn<int>("row");
        QTest::newRow("first, own header") << 0 << true << 1;
        QTest::newRow("first") << 0 << false << 0;
        // B follows A in the same section and opens no header, so its row is 2 even with the flag
        // off.
        QTest::newRow("second stuck") << 1 << false << 2;
        QTest::newRow("state 0 after the stuck ones") << 2 << true << 3;
        QTest::newRow("other category skipped") << 4 << false << 4;
        // F sits at list position 5, but D and E before it take no rows. Its section header is row
        // 4, which is the answer without the own header.
        QTest::newRow("hidden skipped") << 5 << false << 4;
        // G opens the section of state 2: the header is row 6 and G itself row 7.
        QTest::newRow("new section") << 6 << true << 7;
        // Position 40 is taken as the last one, G at 6, and without its own header that gives row
        // 6.
        QTest::newRow("past the end is the last") << 40 << false << 6;
    }
    void listRows()
    {
        QFETCH(int, index);
        QFETCH(bool, withOwnHeader);
        QFETCH(int, row);
        // Positions 0 to 6 are A to G. A and B are stuck, C has state 0, D belongs to category 20
        // and E is hidden by Attention 0.
        add({project("A", 10, 1, 2), project("B", 10, 3, 1), project("C", 10, 0),
             project("D", 20, 0), project("E", 10, 1, 0, 0), project("F", 10, 1),
             project("G", 10, 2)});
        QCOMPARE(facade->projectListRow(10, index, withOwnHeader), row);
    }

    // Sticking and unsticking: the rows QML moves, the server asked once
    // each time, the no-op cases; the top index renumbered at the limit.
    void sticking()
    {
        // The canned success has no "times", so it answers every save of this test; the emulator
        // still records the requests, which are counted below.
        fault("ProjectService", "modifyProjectMemberSetting",
              {{"action", "reply"}, {"reply", rowsReply({})}});
        // The dates run against the states on purpose: P4 is the oldest but comes first through
        // its state 0. P1 and P2 share state 1, and P1, the later one, goes ahead of P2.
        add({project("P1", 10, 1, 0, 1, "P1", 3), project("P2", 10, 1, 0, 1, "P2", 2),
             project("P3", 10, 2, 0, 1, "P3", 1), project("P4", 10, 0, 0, 1, "P4", 0)});
        facade->sortProjectList(4, -1);
        QCOMPARE(listIds(), (QStringList{"P4", "P1", "P2", "P3"}));

        // Projects entering at rank 0 while the index is 0 raise it to 1.
        QCOMPARE(facade->projectTopIndex(), 1);
        // The result is the row moved from and the row moved to. Before the move the view is 0
        // header, 1 P4, 2 header, 3 P1, 4 P2, 5 header, 6 P3, so P3 leaves row 6 and goes to the
        // top at 0.
        QCOMPARE(facade->stickyProject(10, find("P3"), true).toList(), (QVariantList{6, 0}));
        QCOMPARE(listIds(), (QStringList{"P3", "P4", "P1", "P2"}));
        // The top index was 1, so the newly stuck project takes the next rank, 2.
        QCOMPARE(find("P3")->isTop(), 2);
        // The top-most again, or unsticking one that is not stuck: nothing.
        QVERIFY(!facade->stickyProject(10, find("P3"), true).isValid());
        // An invalid QVariant means that nothing has to be moved in the view; a real move returns
        // a list of two rows.
        QVERIFY(!facade->stickyProject(10, find("P1"), false).isValid());
        // P3 was stuck at row 1, below the header of the first section. Back in its own section it
        // is at row 6, with its header at 5 counted.
        QCOMPARE(facade->stickyProject(10, find("P3"), false).toList(), (QVariantList{1, 6}));
        QCOMPARE(listIds(), (QStringList{"P4", "P1", "P2", "P3"}));
        QCOMPARE(find("P3")->isTop(), 0);
        // One request for sticking and one for unsticking; the two calls without effect added
        // none. The requests reach the emulator through the event loop, hence the waiting
        // comparison.
        QTRY_COMPARE(emulator.requestsTo("ProjectService", "modifyProjectMemberSetting").size(), 2);

        // A project entering with rank 1999999999: the next sticking renumbers
        // the stuck ones from the end of the list.
        add({project("X", 10, 1, 1999999999), project("Y", 10, 1, 5)});
        // Entering projects raise the top index to their highest rank, so the next sticking would
        // have to go beyond 1999999999.
        QCOMPARE(facade->projectTopIndex(), 1999999999);
        facade->sortProjectList(4, -1);
        QCOMPARE(listIds().mid(0, 2), (QStringList{"X", "Y"}));
        QVERIFY(facade->stickyProject(10, find("P2"), true).isValid());
        // Counting from the end of the list keeps the order of the stuck projects: Y, the lower
        // one, gets 1, X gets 2, and P2 then takes 3 and goes on top. The index falls back to 3
        // with them.
        QCOMPARE(find("Y")->isTop(), 1);
        QCOMPARE(find("X")->isTop(), 2);
        QCOMPARE(find("P2")->isTop(), 3);
        QCOMPARE(facade->projectTopIndex(), 3);
        QCOMPARE(listIds().first(), QString("P2"));

        // Offline: nothing.
        user->setIsOnline(false);
        // The offline check comes before any local change, so P4 keeps rank 0 and the list does
        // not drift from what the server knows.
        QVERIFY(!facade->stickyProject(10, find("P4"), true).isValid());
        QCOMPARE(find("P4")->isTop(), 0);
    }

    void filter_data()
    {
        // conditions is the JSON text given to filterProject(), and kept lists the ids expected in
        // list order. filter() sets up a, b and d as read, c as unread, b as hidden, c in category
        // 20, and two pending reminders on d.
        QTest::addColumn<QString>("conditions");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("empty: shown projects of every kind") << "" << QStringList{"a", "c", "d"};
        // Text that cannot be parsed acts like no conditions at all: the hidden b is left out and
        // the rest stays.
        QTest::newRow("not JSON") << "{oops" << QStringList{"a", "c", "d"};
        // b is read as well but hidden, and d has reminders, so only a is left.
        QTest::newRow("read") << R"({"IsRead":1})" << QStringList{"a"};
        QTest::newRow("unread: reminders count") << R"({"IsRead":0})" << QStringList{"c", "d"};
        // A value other than 0 and 1 is not ignored; it matches no project.
        QTest::newRow("IsRead 2") << R"({"IsRead":2})" << QStringList{};
        // Attention -1 switches off the hiding, so b appears. The category condition takes c out.
        QTest::newRow("hidden too, one kind")
            << R"({"Attention":-1,"CustomerRegistration":10})" << QStringList{"a", "b", "d"};
        // b has state 2 and is hidden besides; the three others have state 1.
        QTest::newRow("state") << R"({"State":1})" << QStringList{"a", "c", "d"};
    }
    void filter()
    {
        QFETCH(QString, conditions);
        QFETCH(QStringList, kept);
        add({project("a", 10, 1), project("b", 10, 2, 0, 0), project("c", 20, 1),
             project("d", 10, 1)});
        // The rows from project() carry no read state, so it is set on the cached objects after
        // they were added.
        for (const char* id : {"a", "b", "d"})
            find(id)->setHasRead(true);
        find("c")->setHasRead(false);
        // d is marked read, yet its two reminders make the filter treat it as unread.
        find("d")->setReadingReminderCount(2);
        QSignalSpy result(facade, &VTolVaneService::filterSuccess);
        facade->filterProject(conditions);
        // The result arrives while filterProject() is still running, so no waiting is needed. The
        // filter works on the cached list.
        QCOMPARE(result.count(), 1);
        const QJsonObject doc =
            QJsonDocument::fromJson(result.first().first().toString().toUtf8()).object();
        QCOMPARE(ids(doc.value("Rows").toArray()), kept);
    }

    void search_data()
    {
        // field is the number of the searched field as text; the row names say which one it is.
        // All searches run in category 10, so o, whose name is exactly "abc", must never be found.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("found");
        // "ABC" of u does not match "abc". The hidden h is found: a search does not leave out
        // hidden projects as the filter does.
        QTest::newRow("name, case-sensitive") << "3"
                                              << "abc" << QStringList{"x", "h"};
        // An empty value matches everything in the category instead of nothing, and so does an
        // empty field in the next row.
        QTest::newRow("empty value: the whole kind") << "3"
                                                     << "" << QStringList{"x", "u", "h"};
        QTest::newRow("no field: the whole kind") << ""
                                                  << "abc" << QStringList{"x", "u", "h"};
        // The row stores the number as "1001", without a letter; the search text with its leading
        // P still finds x.
        QTest::newRow("project number") << "1"
                                        << "P10" << QStringList{"x"};
        QTest::newRow("code") << "2"
                              << "C-7" << QStringList{"u"};
        QTest::newRow("address") << "4"
                                 << "Dock" << QStringList{"x"};
        QTest::newRow("owner") << "5"
                               << "Lee" << QStringList{"u"};
        // "Lee" occurs only in the owner of u, so finding it with field 0 shows that more than the
        // name is searched.
        QTest::newRow("any field") << "0"
                                   << "Lee" << QStringList{"u"};
    }
    void search()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, found);
        // Each searchable field is filled in on just one project, apart from the name, so a hit
        // tells which field was matched.
        QJsonObject x = project("x", 10, 1, 0, 1, "xabcx");
        x.insert("IDNumber", "1001");
        x.insert("Address", "Dock road");
        QJsonObject u = project("u", 10, 1, 0, 1, "ABC");
        u.insert("Code", "C-7");
        u.insert("Owner", "Mr Lee");
        add({x, u, project("h", 10, 1, 0, 0, "hidden abc"), project("o", 20, 1, 0, 1, "abc")});
        const QJsonObject doc =
            QJsonDocument::fromJson(facade->getProjectsByCondition(10, field, value).toUtf8())
                .object();
        // The default of -1 makes a reply without "retcode" fail here instead of passing as 0.
        // This reply has its own envelope, retcode and result, unlike the Code and Data of the
        // server.
        QCOMPARE(doc.value("retcode").toInt(-1), 0);
        QCOMPARE(ids(doc.value("result").toArray()), found);
    }

    // A new id with another "Id" in its row; a known project stays in place.
    void updateByJson()
    {
        // updateProjectByJson() returns true when a known project was updated and false when a new
        // one was created, so the false below is not a failure.
        QSignalSpy created(facade, &VTolVaneService::projectCreated);
        QVERIFY(!facade->updateProjectByJson("n-1", project("other", 10, 1), false, -1));
        QCOMPARE(created.count(), 1);
        // The id argument decides the key; the "Id" inside the row is not used for the lookup.
        QVERIFY(find("n-1"));
        QVERIFY(!find("other"));
        add({project("k1", 10, 1), project("k2", 10, 1), project("k3", 10, 1)});
        QCOMPARE(listIds(), (QStringList{"n-1", "k1", "k2", "k3"}));
        QJsonObject renamed = project("k1", 10, 1, 0, 1, "renamed");
        // The position 5 has no effect on a project that is already in the list: only its fields
        // change.
        QVERIFY(facade->updateProjectByJson("k1", renamed, false, 5));
        QCOMPARE(find("k1")->name(), QString("renamed"));
        QCOMPARE(listIds(), (QStringList{"n-1", "k1", "k2", "k3"}));
        // One signal each for n-1, k1, k2 and k3; the renaming adds none.
        QCOMPARE(created.count(), 4);
        // An empty id gives false too, like a creation, so the return value alone does not tell
        // the two apart.
        QVERIFY(!facade->updateProjectByJson(QString(), renamed, false, -1));
    }

    // The list load against the server; a reply without "Rows" answers the
    // callback with -1 and releases the counter.
    void listLoad()
    {
        // The callback is a real script function that logs its arguments in the global array
        // "calls". It looks the array up by name on each call, so replacing the global property
        // later starts an empty log.
        QJSEngine js;
        js.globalObject().setProperty("calls", js.newArray());
        QJSValue finished = js.evaluate("(function (code, value) { calls.push([code, value]); })");
        QSignalSpy sent(facade, &VTolVaneService::getProjectListSuccess);
        facade->refreshProjectList(10, false, true, finished);
        // The state is 2 as soon as the load has started and 3 once the list has arrived.
        QCOMPARE(facade->projectListState(), 2);
        // A second emitting load while one runs is dropped, its callback
        // answered at once with -1 and the category.
        facade->refreshProjectList(10, false, true, finished);
        // The dropped call did not raise the counter. Had it done so, nothing would bring the
        // counter back to 0.
        QCOMPARE(facade->listLoadingCount(), 1);
        // So far only the dropped call has answered; the running load reports later, with 0 and
        // the category.
        QCOMPARE(js.globalObject().property("calls").toVariant().toList(),
                 (QVariantList{QVariantList{-1, 10}}));
        QTRY_COMPARE(facade->listLoadingCount(), 0);
        QCOMPARE(facade->projectListState(), 3);
        // Two calls, but one list sent: the dropped load does not send a list of its own
        // afterwards.
        QCOMPARE(sent.count(), 1);
        const QJsonObject doc =
            QJsonDocument::fromJson(sent.first().first().toByteArray()).object();
        QCOMPARE(doc.value("PeerType").toInt(), 3);
        QVERIFY(ids(doc.value("Rows").toArray()).contains("p-5001"));
        QCOMPARE(js.globalObject().property("calls").toVariant().toList(),
                 (QVariantList{QVariantList{-1, 10}, QVariantList{0, 10}}));
        // Unchanged and acknowledged: {"Code":-1}.
        facade->refreshDataEnd(3);
        // The list was acknowledged by refreshDataEnd() and has not changed since, so the short
        // answer replaces the full rows. Without the acknowledgement this would not test that
        // case.
        facade->emitProjectList(true, 10);
        QCOMPARE(sent.last().first().toByteArray(), QByteArray(R"({"Code":-1})"));

        // Code 0 says success while Data is empty, so the failure has to be noticed from the
        // absent "Rows", not from the code.
        fault("ProjectService", "getProjects_3",
              {{"action", "reply"}, {"reply", QJsonObject{{"Code", 0}, {"Data", QJsonObject()}}}});
        js.globalObject().setProperty("calls", js.newArray());
        facade->refreshProjectList(10, false, false, finished);
        QTRY_COMPARE(js.globalObject().property("calls").property("length").toInt(), 1);
        // The code is -1 as for a dropped load, but the second value is now a message instead of
        // the category. A callback cannot expect a number there.
        QCOMPARE(js.globalObject().property("calls").property(0).property(0).toInt(), -1);
        QCOMPARE(js.globalObject().property("calls").property(0).property(1).toString(),
                 QString("获取项目列表失败"));
        QCOMPARE(facade->listLoadingCount(), 0);
        // A failed load leaves the projects cached before it in place.
        QVERIFY(find("p-5001"));
    }

    // A failed transfer gives the project back its former manager, whichever
    // step failed.
    void transferFailure_data()
    {
        // Each row makes one step of the transfer fail. The service is the second column but goes
        // first into fault().
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("service");
        QTest::newRow("file step") << "transferProject"
                                   << "StorageService";
        QTest::newRow("super administrator step") << "modifyProjectSuperAdmin"
                                                  << "ProjectService";
    }
    void transferFailure()
    {
        QFETCH(QString, method);
        QFETCH(QString, service);
        loadAlicesProjects();
        VProjectInfo* tower = find("p-5001");
        // Sets a former manager on the cached project that differs from the new one, u-1002, so
        // the value after the failure shows whether it was put back.
        tower->setManagerUserId("u-1003");
        fault(qPrintable(service), qPrintable(method),
              {{"action", "code"}, {"code", 1017}, {"error", "busy"}});
        QSignalSpy errors(facade, &VTolVaneService::errorOccurred);
        // true means only that the transfer was started. The new manager shows at once, before the
        // server answered, and a refusal takes it back later.
        QVERIFY(facade->transferProject("p-5001", "u-1002"));
        QCOMPARE(tower->managerUserId(), QString("u-1002"));
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(tower->managerUserId(), QString("u-1003"));

        // A transfer that goes through keeps the new manager.
        emulator.clearFaults();
        // Both spies are created after the failed attempt, so their counts of 1 belong to the
        // successful transfer.
        QSignalSpy done(facade, &VTolVaneService::modifyProjectSuperAdminSuccess);
        QSignalSpy toCloud(facade, &VTolVaneService::projectTransfered_toCloud);
        QVERIFY(facade->transferProject("p-5001", "u-1002"));
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(tower->managerUserId(), QString("u-1002"));
        QCOMPARE(toCloud.count(), 1);
        // bob is not a cached friend here: three empty texts.
        QCOMPARE(done.first(), (QVariantList{QString(), QString(), QString()}));
        // A project that is not cached.
        QVERIFY(facade->transferProject("p-none", "u-1002"));
        // The call returned true although the project is unknown. The failure comes as an error
        // report with code -1, already there when the call returns.
        QCOMPARE(errors.last().at(1).toInt(), -1);
    }

    // A refused commit puts belongTo back; 1045 also reloads the project.
    void commitRefused()
    {
        loadAlicesProjects();
        VProjectInfo* tower = find("p-5001");
        QSignalSpy errors(facade, &VTolVaneService::errorOccurred);
        // With "times" 1 the fault is used up by the first commit, and the second one meets the
        // fault set further down.
        fault("CRProjectLibService", "commitProject_1",
              {{"action", "code"}, {"code", 1017}, {"error", "busy"}, {"times", 1}});
        QVERIFY(facade->commitProject(tower, "c-2001", "Northbridge"));
        // belongTo goes from 1 to 2 as soon as the commit is sent and returns to 1 when the
        // refusal arrives.
        QCOMPARE(tower->belongTo(), 2);
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(tower->belongTo(), 1);

        fault("CRProjectLibService", "commitProject_1",
              {{"action", "code"}, {"code", 1045}, {"error", "changed"}});
        QVERIFY(facade->commitProject(tower, "c-2001", "Northbridge"));
        QTRY_COMPARE(errors.count(), 2);
        QCOMPARE(tower->belongTo(), 1);
        QCOMPARE(errors.last().at(1).toInt(), 1045);
        // The total is 1 after two refusals, so code 1017 caused no reload and only 1045 did.
        QTRY_COMPARE(emulator.requestsTo("ProjectService", "getMyProjectInfo").size(), 1);
        // Without a company nothing is sent.
        QVERIFY(facade->commitProject(tower, QString(), "x"));
        // The call reports true, but belongTo never went to 2: the empty company id ends it before
        // the local change.
        QCOMPARE(tower->belongTo(), 1);
    }

    // The group list merge: a reordered reply keeps the objects; a group left
    // out leaves with its room closed, its stored history kept and its memo
    // and site-live records gone; an empty list keeps the project.
    void groupListMerge()
    {
        // Each step gives the emulator one prepared group list and loads it: reordered, then
        // shortened, then empty.
        loadAlicesProjects();
        VProjectInfo* tower = find("p-5001");
        loadGroups(tower);
        QCOMPARE(tower->projectGroupCount(), 2);
        // QPointer turns null when its object is deleted. That allows checking below that the
        // dropped group is really destroyed, without touching a dangling pointer.
        QPointer<VProjectGroup> structure = tower->getProjectGroup(0);
        QPointer<VProjectGroup> site = tower->getProjectGroup(1);
        QCOMPARE(structure->id(), QString("pg-6001"));
        QCOMPARE(structure->members().size(), 2);

        // Each prepared reply serves one request, so it must be set directly before the
        // loadGroups() that is to use it.
        auto reply = [&](const QJsonArray& rows) {
            fault("ProjectGroupService", "getProjectGroups",
                  {{"action", "reply"}, {"reply", rowsReply(rows)}, {"times", 1}});
        };
        const QJsonObject rowSite{{"Id", "pg-6002"},
                                  {"ProjectId", "p-5001"},
                                  {"Name", "Site"},
                                  {"TXGroupId", "txg-6002"}};
        const QJsonObject rowStructure{{"Id", "pg-6001"},
                                       {"ProjectId", "p-5001"},
                                       {"Name", "Structure 2"},
                                       {"TXGroupId", "txg-6001"}};
        // The same two groups in reverse order, with one renamed. A merge by id moves and updates
        // the existing objects.
        reply({rowSite, rowStructure});
        loadGroups(tower);
        // The comparison is of pointers, not ids: QML and open rooms may hold these objects, so
        // new ones with equal ids would not do.
        QCOMPARE(tower->getProjectGroup(0), site.data());
        QCOMPARE(tower->getProjectGroup(1), structure.data());
        QCOMPARE(structure->name(), QString("Structure 2"));

        // The site group's room, with a stored row.
        VChatRoom* room = facade->getChatRoom("pg-6002", VPeerInfo::ProjectGroup);
        QVERIFY(room);
        // The room needs an id before it is saved, since the stored row is looked up by that id
        // after the group has left.
        room->setId("room-site");
        QCOMPARE(store->saveChatRoom(room->getJson(user->id())), 0);
        QPointer<VChatRoom> guard = room;
        // A memo and a site-live record of each group.
        const auto record = [](const QString& id, const QString& groupId) {
            return QJsonObject{{"Id", id}, {"ProjectId", "p-5001"}, {"ProjectGroupId", groupId},
                               {"CreateDate", 1766300000000.0}};
        };
        // One record for each group, so the test can tell removing the records of one group from
        // emptying the whole list.
        tower->fillMemos(QJsonObject{{"Rows", QJsonArray{record("m-site", "pg-6002"),
                                                         record("m-structure", "pg-6001")}}},
                         true);
        tower->fillLives(QJsonObject{{"Rows", QJsonArray{record("l-site", "pg-6002"),
                                                         record("l-structure", "pg-6001")}}},
                         true);
        QCOMPARE(tower->memoCount(), 2);
        QCOMPARE(tower->liveCount(), 2);
        QSignalSpy roomGone(facade, &VTolVaneService::chatRoomDeleted);
        // pg-6002 is absent from this reply, which counts as having left the project.
        reply({rowStructure});
        loadGroups(tower);
        QCOMPARE(tower->projectGroupCount(), 1);
        // The dropped group's records leave the project's lists, the other group's stay.
        QCOMPARE(tower->memoCount(), 1);
        QCOMPARE(tower->getMemoList()->first()->id(), QString("m-structure"));
        QCOMPARE(tower->liveCount(), 1);
        QCOMPARE(tower->getLiveList()->first()->id(), QString("l-structure"));
        QCOMPARE(roomGone.count(), 1);
        QVERIFY(!facade->getChatRoom("pg-6002", VPeerInfo::ProjectGroup, false, false));
        QVERIFY(!facade->getProjectGroup("pg-6002", false));
        // The objects are already out of the facade's lookups, but they may be destroyed only when
        // the event loop runs, so these checks wait.
        QTRY_VERIFY(!guard);
        QTRY_VERIFY(!site);
        // A group that merely drops out of the list keeps its stored room row. dissolve() expects
        // the opposite for a group that was deleted.
        QCOMPARE(store->getLocalChatRoomByRoomId("room-site").value("Id").toString(),
                 QString("room-site"));

        // An empty but valid list: the last group goes, yet the project must be neither deleted
        // nor replaced by another object.
        reply({});
        QSignalSpy deleted(facade, &VTolVaneService::projectDeleted);
        loadGroups(tower);
        QCOMPARE(tower->projectGroupCount(), 0);
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(find("p-5001"), tower);
        QVERIFY(facade->projectList().contains(tower));
        // The group loads must not leave the loading counter raised, because a raised counter
        // would look like a running load.
        QCOMPARE(facade->listLoadingCount(), 0);
    }

    // Deleting a project takes its room with its stored history.
    void deletions()
    {
        loadAlicesProjects();
        VProjectInfo* tower = find("p-5001");
        // A room with an id and a stored row, so the test can follow its object, its cache entry
        // and its history separately.
        VChatRoom* room = facade->createChatRoom("p-5001", VPeerInfo::Project);
        QVERIFY(room);
        room->setId("room-tower");
        QCOMPARE(store->saveChatRoom(room->getJson(user->id())), 0);
        QPointer<VChatRoom> guard = room;
        QPointer<VProjectInfo> towerGuard = tower;
        QSignalSpy roomGone(facade, &VTolVaneService::chatRoomDeleted);
        QSignalSpy deleted(facade, &VTolVaneService::projectDeleted);
        QSignalSpy removedToCloud(facade, &VTolVaneService::projectRemoved_toCloud);
        QVERIFY(facade->deleteProject(QString("p-5001"), false));
        // All signals have been sent by the time deleteProject() returns; only the destruction of
        // the objects is awaited further down.
        QCOMPARE(roomGone.count(), 1);
        QCOMPARE(deleted.first().first().toString(), QString("p-5001"));
        QCOMPARE(removedToCloud.count(), 1);
        QVERIFY(!facade->cachedChatRoom("p-5001", VPeerInfo::Project));
        // Unlike a group that drops out of a reloaded list, a deleted project takes its stored
        // room row along.
        QVERIFY(store->getLocalChatRoomByRoomId("room-tower").isEmpty());
        // Only the pointer value is compared here, so it does not matter whether the object still
        // exists.
        QVERIFY(!facade->projectList().contains(tower));
        QTRY_VERIFY(!guard);
        QTRY_VERIFY(!towerGuard);
    }

    void dissolve_data()
    {
        // Each row states how the removal comes about and what must follow; dissolve() derives its
        // waits and its expected request count from these columns.
        QTest::addColumn<QString>("projectId");
        QTest::addColumn<QString>("groupId");
        QTest::addColumn<QString>("otherId");  // another group of the project, or empty
        QTest::addColumn<bool>("pushed");      // the server's report instead of the user's request
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("faultCode");  // 0: the server answers as it would
        QTest::addColumn<int>("errorCode");  // 0: no error report
        QTest::addColumn<bool>("gone");
        QTest::newRow("offline") << "p-5001"
                                 << "pg-6002"
                                 << "pg-6001" << false << false << 0 << 0 << false;
        QTest::newRow("a second group") << "p-5001"
                                        << "pg-6002"
                                        << "pg-6001" << false << true << 0 << 0 << true;
        // No fault is set, so 2051 is the emulator's own answer: the request goes out and is
        // refused because it names the only group of the project.
        QTest::newRow("the last group") << "p-5007"
                                        << "pg-6008"
                                        << "" << false << true << 0 << 2051 << false;
        // The code of the refusal reaches the error report unchanged, and the group stays.
        QTest::newRow("server refusal") << "p-5001"
                                        << "pg-6002"
                                        << "pg-6001" << false << true << 1017 << 1017 << false;
        // A reported removal has already happened on the server, so it is carried out even for the
        // last group, which the user's own request cannot remove.
        QTest::newRow("reported removal of the last group") << "p-5007"
                                                            << "pg-6008"
                                                            << "" << true << true << 0 << 0 << true;
    }

    // Offline is checked first, then the id.
    void deleteGroupChecks_data()
    {
        // Offline, the answer is false whatever the id is. Online, an id that leads to no group
        // gives true, although nothing is sent.
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("groupId");
        QTest::addColumn<bool>("result");
        QTest::newRow("offline, empty id") << false << "" << false;
        QTest::newRow("offline, unknown id") << false << "pg-none" << false;
        QTest::newRow("offline, a group") << false << "pg-6002" << false;
        QTest::newRow("online, empty id") << true << "" << true;
        QTest::newRow("online, unknown id") << true << "pg-none" << true;
    }

    void deleteGroupChecks()
    {
        QFETCH(bool, online);
        QFETCH(QString, groupId);
        QFETCH(bool, result);
        loadAlicesProjects();
        VProjectInfo* tower = find("p-5001");
        loadGroups(tower);
        // Remembered before the calls, because none of them may take a group away.
        const int groups = tower->projectGroupCount();
        user->setIsOnline(online);
        // Both values of the second argument are tried: the user's own request and the removal
        // reported by the server follow the same checks.
        QCOMPARE(facade->deleteProjectGroup(groupId, true), result);
        QCOMPARE(facade->deleteProjectGroup(groupId, false), result);
        user->setIsOnline(true);
        // The cast selects the overload that takes a group object instead of an id. A null group
        // is treated like an unknown id: true, with no request.
        QCOMPARE(facade->deleteProjectGroup(static_cast<VProjectGroup*>(nullptr), true), true);
        QCOMPARE(emulator.requestsTo("ProjectGroupService", "removeProjectGroup").size(), 0);
        QCOMPARE(tower->projectGroupCount(), groups);
    }

    // Dissolving takes at most the group's room and history: the project
    // with its room, its other groups, its cache rows and its cloud folder
    // stay, whatever the server answers.
    void dissolve()
    {
        QFETCH(QString, projectId);
        QFETCH(QString, groupId);
        QFETCH(QString, otherId);
        QFETCH(bool, pushed);
        QFETCH(bool, online);
        QFETCH(int, faultCode);
        QFETCH(int, errorCode);
        QFETCH(bool, gone);
        loadAlicesProjects();
        // The local name hides the project() row builder within this function.
        VProjectInfo* project = find(projectId);
        loadGroups(project);
        // Stored rooms of the project and of each group, and the cached list.
        QStringList groups{groupId};
        if (!otherId.isEmpty())
            groups << otherId;
        // The project gets a stored room as well, so that a removal reaching too far, from the
        // group to its project, would show.
        VChatRoom* projectRoom = facade->createChatRoom(projectId, VPeerInfo::Project);
        QVERIFY(projectRoom);
        projectRoom->setId("room-" + projectId);
        QCOMPARE(store->saveChatRoom(projectRoom->getJson(user->id())), 0);
        // Every group gets a room with a predictable id, such as "room-pg-6002", so the stored
        // rows can be checked one by one afterwards.
        for (const QString& id : groups) {
            VChatRoom* room = facade->getChatRoom(id, VPeerInfo::ProjectGroup);
            QVERIFY(room);
            room->setId("room-" + id);
            QCOMPARE(store->saveChatRoom(room->getJson(user->id())), 0);
        }
        const QString cached =
            VUtils::toJsonString(QJsonObject{{"Rows", QJsonArray{QJsonObject{{"Id", projectId}}}}});
        // Puts the project into the cached list of type 3. The same type is read back at the end
        // and must still hold exactly this id.
        QCOMPARE(store->saveRowToLocalDB(3, cacheRecord(3, "@@" + cached)), 0);
        if (faultCode != 0)
            fault("ProjectGroupService", "removeProjectGroup",
                  {{"action", "code"}, {"code", faultCode}, {"error", "busy"}});
        QSignalSpy errors(facade, &VTolVaneService::errorOccurred);
        QSignalSpy deleted(facade, &VTolVaneService::projectDeleted);
        QSignalSpy removedToCloud(facade, &VTolVaneService::projectRemoved_toCloud);
        // Set only now, after projects, groups and rooms were loaded while the user was online.
        user->setIsOnline(online);

        // The return value follows the connection alone: a request the server refuses later still
        // gives true here.
        QCOMPARE(facade->deleteProjectGroup(groupId, !pushed), online);
        // An error report or the disappearance of the group marks the end of the operation. The
        // offline row expects neither and goes straight on.
        if (errorCode != 0) {
            QTRY_COMPARE(errors.count(), 1);
            QCOMPARE(errors.first().at(1).toInt(), errorCode);
            if (errorCode == 2051)
                QCOMPARE(errors.first().mid(2), (QVariantList{"删除项目分组失败", "操作失败"}));
        } else if (gone) {
            QTRY_VERIFY(!facade->getProjectGroup(groupId, false));
        }
        // Exactly one request for the user's own removal while online; an offline call and a
        // removal reported by the server send none.
        QCOMPARE(emulator.requestsTo("ProjectGroupService", "removeProjectGroup").size(),
                 online && !pushed ? 1 : 0);
        user->setIsOnline(true);
        // The local cache is written by a worker, so the store is read only after the worker has
        // stopped. Earlier, a late change to the rows could be missed.
        QTRY_VERIFY(!facade->flows()->getSaveToLocalDBFlow()->isWorkerRunning());

        // The very same project object must remain, not a reloaded one with the same id.
        QCOMPARE(find(projectId), project);
        QVERIFY(facade->projectList().contains(project));
        QCOMPARE(deleted.count(), 0);
        // This signal would tell the cloud part that the project is gone, so it must not be sent
        // for a group.
        QCOMPARE(removedToCloud.count(), 0);
        QCOMPARE(facade->cachedChatRoom(projectId, VPeerInfo::Project), projectRoom);
        QVERIFY(!store->getLocalChatRoomByRoomId("room-" + projectId).isEmpty());
        QCOMPARE(cachedEntries(*store, 3, {"Id"}), projectId);
        // Group and stored history share one fate: both are gone, or after a refusal both are
        // still there.
        QCOMPARE(project->getProjectGroupById(groupId) == nullptr, gone);
        QCOMPARE(store->getLocalChatRoomByRoomId("room-" + groupId).isEmpty(), gone);
        if (!otherId.isEmpty()) {
            QVERIFY(project->getProjectGroupById(otherId));
            QVERIFY(!store->getLocalChatRoomByRoomId("room-" + otherId).isEmpty());
        }
        // A project left without groups asks for them again when next shown.
        if (gone && otherId.isEmpty())
            QCOMPARE(project->groupLoadState(), 0);
        // Only the offline row gets here: it fails without any error report.
        if (errorCode == 0 && !gone)
            QCOMPARE(errors.count(), 0);
    }

    // A sort sends the list again in the new order.
    void sortSendsList()
    {
        add({project("A", 10, 1, 0, 1, "Beta"), project("B", 10, 1, 0, 1, "Alpha"),
             project("C", 10, 1, 0, 1, "Gamma")});
        QSignalSpy sent(facade, &VTolVaneService::getProjectListSuccess);
        // Decodes the most recent list sent, so it can be called again after each sort.
        const auto sentIds = [&] {
            return ids(QJsonDocument::fromJson(sent.last().first().toByteArray())
                           .object()
                           .value("Rows")
                           .toArray());
        };
        // With 3 and 1 the names run backwards: Gamma, Beta, Alpha, which is C, A, B. With 0 as
        // the second number they run forwards: B, A, C.
        facade->sortProjectList(3, 1);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sentIds(), (QStringList{"C", "A", "B"}));
        // Acknowledges the first list. An acknowledged and unchanged list would be answered with
        // the short {"Code":-1}, but the new order counts as a change, so the rows are sent again.
        facade->refreshDataEnd(3);
        facade->sortProjectList(3, 0);
        QCOMPARE(sent.count(), 2);
        QCOMPARE(sentIds(), (QStringList{"B", "A", "C"}));
    }

    // The cloud part hears of an attention change once the server took it.
    void attentionToCloud()
    {
        loadAlicesProjects();
        VProjectInfo* tower = find("p-5001");
        QSignalSpy toCloud(facade, &VTolVaneService::projectAttentionChanged_toCloud);
        QSignalSpy errors(facade, &VTolVaneService::errorOccurred);
        // Refuses the first save only; the second one below reaches the normal answer.
        fault("ProjectService", "modifyProjectMemberSetting",
              {{"action", "code"}, {"code", 1017}, {"error", "busy"}, {"times", 1}});
        tower->setAttention(0);
        // 0 means that the save was sent, not that it was accepted: this one is refused later.
        QCOMPARE(facade->setProjectAttention(tower), 0);
        QCOMPARE(toCloud.count(), 0);
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(toCloud.count(), 0);
        // The refused save reloads the list.
        QTRY_COMPARE(facade->listLoadingCount(), 0);

        // Set again because the list was reloaded after the refusal.
        tower->setAttention(0);
        QCOMPARE(facade->setProjectAttention(tower), 0);
        // Checked before the event loop runs: telling the cloud part at this point would be too
        // early, since the server may still refuse.
        QCOMPARE(toCloud.count(), 0);
        QTRY_COMPARE(toCloud.count(), 1);
        // The signal carries the new attention value and the project id.
        QCOMPARE(toCloud.first(), (QVariantList{0, QString("p-5001")}));

        // A project save with a changed display: after the save succeeded.
        QVERIFY(facade->saveProjectInfo(tower, true));
        // Still the one signal from before; the second follows only with the server's answer.
        QCOMPARE(toCloud.count(), 1);
        QTRY_COMPARE(toCloud.count(), 2);
        // Without the second argument the save is sent as usual, but the cloud part is not told.
        QVERIFY(facade->saveProjectInfo(tower));
        QTRY_COMPARE(emulator.requestsTo("ProjectService", "modifyProject_1").size(), 2);
        // The absence of a signal cannot be waited for, so a late one gets 50 ms to arrive before
        // the count is checked.
        QTest::qWait(50);
        QCOMPARE(toCloud.count(), 2);
        user->setIsOnline(false);
        QCOMPARE(facade->setProjectAttention(tower), -1);
    }

    // Group moves at both ends send nothing; a move between sends the swap.
    void groupMoves()
    {
        loadAlicesProjects();
        VProjectInfo* tower = find("p-5001");
        loadGroups(tower);
        QSignalSpy told(facade, &VTolVaneService::tellProjectGroupToMove);
        // The last number is the place of the group, the one before it the direction: 1 towards
        // the front, 0 towards the end. With two groups, the one at 0 cannot go forward and the
        // one at 1 cannot go back. A missing project is ignored as well.
        facade->modifyProjectGroupItemIndex(tower, tower->getProjectGroup(0), 1, 0);
        facade->modifyProjectGroupItemIndex(tower, tower->getProjectGroup(1), 0, 1);
        facade->modifyProjectGroupItemIndex(nullptr, tower->getProjectGroup(1), 0, 1);
        QCOMPARE(told.count(), 0);
        QSignalSpy moved(facade, &VTolVaneService::modifyProjectGroupItemIndexSuccess);
        // The first group moves towards the end and changes places with the second. The view is
        // told at once, before the server has answered.
        facade->modifyProjectGroupItemIndex(tower, tower->getProjectGroup(0), 0, 0);
        QCOMPARE(told.count(), 1);
        QTRY_COMPARE(moved.count(), 1);
        QCOMPARE(emulator.requestsTo("ProjectGroupService", "modifyProjectGroupItemIndex").size(),
                 1);
    }

    // Every group chosen: nobody is removed; an unchosen group loses the
    // chosen people but never its super administrator or the user.
    void adjustMembers()
    {
        loadAlicesProjects();
        VProjectInfo* tower = find("p-5001");
        loadGroups(tower);
        VProjectGroup* structure = tower->getProjectGroup(0);
        // The chosen people are alice, who is the signed-in user, and bob. Both are already
        // members of the Structure group.
        const QString members =
            R"({"Rows":[{"Id":"u-1001","TXUserId":"tx-1001"},{"Id":"u-1002","TXUserId":"tx-1002"}]})";
        // Group rows have the same shape as people rows, so the group's txg id is given under
        // "TXUserId".
        const QString all = R"({"Rows":[{"Id":"pg-6001","TXUserId":"txg-6001","Name":"Structure"},)"
                            R"({"Id":"pg-6002","TXUserId":"txg-6002","Name":"Site"}]})";
        QVERIFY(facade->adjustProjectMembers(tower, members, all));
        // One invitation of the chosen people into the chosen groups.
        QTRY_COMPARE(emulator.requestsTo("VerifyApplyService", "sendProjectVerifyApply").size(), 1);
        // The lists are joined with commas in the order of the selection, so the n-th id and the
        // n-th TX id belong together.
        const QJsonObject invite = TestEmulator::requestBody(
            emulator.requestsTo("VerifyApplyService", "sendProjectVerifyApply").first());
        QCOMPARE(invite.value("projectId").toString(), QString("p-5001"));
        QCOMPARE(invite.value("projectGroupIds").toString(), QString("pg-6001,pg-6002"));
        QCOMPARE(invite.value("projectGroupTXGroupIds").toString(), QString("txg-6001,txg-6002"));
        QCOMPARE(invite.value("userIds").toString(), QString("u-1001,u-1002"));
        QCOMPARE(invite.value("userTXUserIds").toString(), QString("tx-1001,tx-1002"));
        // Leaves time for an unwanted removal request to show up before none is counted.
        QTest::qWait(100);
        QCOMPARE(emulator.requestsTo("ProjectGroupService", "removeProjectGroupMembers").size(), 0);
        // A group whose project is gone sends nothing.
        VProjectGroup orphan;
        // The call still returns true, so the result does not tell whether an invitation was sent.
        QVERIFY(facade->sendProjectInvite(&orphan, "u-1003", "tx-1003"));

        // Structure is left out of this choice, so the chosen people are to be removed from it,
        // except for those who are protected.
        const QString siteOnly =
            R"({"Rows":[{"Id":"pg-6002","TXUserId":"txg-6002","Name":"Site"}]})";
        // bob as the group's super administrator stays too.
        structure->getMemberById("u-1002")->setMemberType(3);
        // bob is protected by member type 3 and alice by being the user, so no one is left to
        // remove and no request is sent.
        QVERIFY(facade->adjustProjectMembers(tower, members, siteOnly));
        QTest::qWait(100);
        QCOMPARE(emulator.requestsTo("ProjectGroupService", "removeProjectGroupMembers").size(), 0);
        // As an ordinary member bob loses the protection, and the same call now removes him.
        structure->getMemberById("u-1002")->setMemberType(1);
        // The removal names the members by their member ids, not their user ids. They are read
        // beforehand, while both are still in the group.
        const QByteArray bobMember = structure->getMemberById("u-1002")->memberId().toUtf8();
        const QByteArray aliceMember = structure->getMemberById("u-1001")->memberId().toUtf8();
        QVERIFY(facade->adjustProjectMembers(tower, members, siteOnly));
        QTRY_COMPARE(emulator.requestsTo("ProjectGroupService", "removeProjectGroupMembers").size(),
                     1);
        const QJsonObject body = TestEmulator::requestBody(
            emulator.requestsTo("ProjectGroupService", "removeProjectGroupMembers").first());
        // Searching the whole body as text keeps the check independent of the field that holds the
        // ids.
        const QByteArray sent = QJsonDocument(body).toJson(QJsonDocument::Compact);
        QVERIFY2(sent.contains(bobMember), sent);
        QVERIFY(!sent.contains(aliceMember));
        // With nobody chosen there is nothing to do, which counts as success; offline, the call
        // gives false.
        QVERIFY(facade->adjustProjectMembers(tower, QString(), siteOnly));
        user->setIsOnline(false);
        QVERIFY(!facade->adjustProjectMembers(tower, members, siteOnly));
    }

    // Created projects and a query by id enter the list; the id is quoted.
    void createAndQuery()
    {
        loadAlicesProjects();
        QSignalSpy created(facade, &VTolVaneService::createProjectSuccess);
        QVERIFY(facade->createProject(QJsonObject{
            {"Entities", QJsonArray{QJsonObject{
                             {"EntityName", "VProject"},
                             {"Rows", QJsonArray{QJsonObject{{"Name", "Quay Wall"},
                                                             {"CustomerRegistration", 10}}}}}}}}));
        QTRY_COMPARE(created.count(), 1);
        // The signal hands over the project object itself, which must be the one that is in the
        // list.
        auto* quay = created.first().first().value<VProjectInfo*>();
        QVERIFY(facade->projectList().contains(quay));
        // The groups of a new project are loaded without a further call; 3 is the state after
        // loading.
        QTRY_COMPARE(quay->groupLoadState(), 3);
        QVERIFY(!facade->createProject(QJsonObject()));

        QSignalSpy byId(facade, &VTolVaneService::getProjectByProjectIdSuccess);
        // p-5005 is not among the projects loaded for alice, so finding it below is the work of
        // the query.
        QVERIFY(!find("p-5005"));
        QVERIFY(facade->getProjectsByConditions("p-5005"));
        QTRY_COMPARE(byId.count(), 1);
        QVERIFY(facade->projectList().contains(find("p-5005")));
        QVERIFY(!facade->getProjectsByConditions(QString()));
        // Every quote inside the id is doubled, so the whole text stays one string in the
        // condition and is compared as an id.
        QVERIFY(facade->getProjectsByConditions("x' or '1'='1"));
        // Two requests, for p-5005 and for the quoted id; the empty id was turned down without
        // one.
        QTRY_COMPARE(emulator.requestsTo("ProjectService", "getProjectsByConditions_1").size(), 2);
        const QJsonArray sent = emulator.requestsTo("ProjectService", "getProjectsByConditions_1");
        QCOMPARE(TestEmulator::requestBody(sent.last()).value("conditions").toString(),
                 QString("p.Id = 'x'' or ''1''=''1'"));
        // Lets the last query finish, so that no reply is still under way when the test signs out.
        QTRY_COMPARE(facade->listLoadingCount(), 0);
    }

    // The cloud storage makes its project folders from the shown projects.
    void cloudProjectList()
    {
        // B is hidden and must be left out. C is in category 40, which shows that the category
        // does not matter here.
        add({project("A", 10, 1), project("B", 10, 1, 0, 0), project("C", 40, 1)});
        // The adapter is not used by name again: the calls below reach the facade through
        // VCloudHost::instance(), so it has to live until the end of the test.
        VCloudHostAdapter host(facade, nullptr, nullptr);
        const QJsonObject data = VCloudHost::instance()->projectListData();
        const QJsonArray rows = data.value("Rows").toArray();
        QCOMPARE(ids(rows), QStringList({"A", "C"}));
        // Only the presence of the keys is checked, not their values; on failure the message names
        // the absent key.
        for (const char* key : {"Id", "Attention", "MemberType", "PlatformModule", "Name",
                                "CreatePersonId", "CreateDate"})
            QVERIFY2(rows.first().toObject().contains(key), key);
        // The cloud part finds the facade's projects by id, and creates none.
        QCOMPARE(VCloudHost::instance()->cloudProject("C"), facade->getProjectInfo("C", false));
        // Two null pointers would also compare equal above, so the project has to be really there.
        QVERIFY(VCloudHost::instance()->cloudProject("C"));
        QVERIFY(!VCloudHost::instance()->cloudProject("nope"));
        // Asked after the failed lookup, to show that it did not create an entry for the unknown
        // id.
        QVERIFY(!facade->getProjectInfo("nope", false));
    }
};

// Supplies main() with an application object and runs the private slots as tests. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestFacadeProjects)
#include "tst_facadeprojects.moc"
