// Memo and site-live record flows against the emulator: every outcome of
// every operation with the states it leaves, saves with the values of their
// start, independent time-outs, the list conditions and the registry.
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "MessageLog.h"
#include "ProgramSetup.h"
#include "ProjectTestSupport.h"
#include "TestEmulator.h"
#include "VCreateProjectMemoFlow.h"
#include "VCreateProjectSupervisionFlow.h"
#include "VDeleteProjectMemoFlow.h"
#include "VDeleteProjectSupervisionFlow.h"
#include "VGetProjectMemoInfoFlow.h"
#include "VGetProjectMemoListCountFlow.h"
#include "VGetProjectMemoListFlow.h"
#include "VGetProjectSupervisionInfoFlow.h"
#include "VGetProjectSupervisionListCountFlow.h"
#include "VGetProjectSupervisionListFlow.h"
#include "VLiveInfo.h"
#include "VMemoInfo.h"
#include "VModifyProjectMemoFlow.h"
#include "VModifyProjectSupervisionFlow.h"
#include "VNetworkDBService.h"
#include "VProjectFile.h"
#include "VProjectInfo.h"
#include "VTolVaneFlow.h"
#include "VTolVaneUser.h"

using namespace ProjectTestSupport;

namespace {
// Faults, aborts and request counts are addressed by service and method name, so a fault set for
// the memo service leaves the site-live service alone.
const char* const MemoService = "PJProjectMemoService";
const char* const LiveService = "PJProjectSupervisionService";
// Asks for the ten newest memos. 99 is the State a deleted record is left with, as supervision()
// checks, so the first condition keeps deleted rows out.
const QString FirstPage = " pm.State <> 99 order by pm.CreateDate desc limit 10";
}  // namespace

// Drives the real flow classes against the emulator. A test sets faults first, then starts flows,
// waits for signals or script callbacks, and last compares object states with what the emulator
// received or stored. The helpers build the project and memo objects; the session set up around
// each test supplies user, network and js.
class TestRecordFlows : public FlowTest
{
    Q_OBJECT
private:
    // Each call makes a separate object with the same id. Load states and signals belong to the
    // object, so a second Tower A can carry other requests without disturbing what is measured on
    // the first.
    VProjectInfo* towerA()
    {
        auto* p = new VProjectInfo(this);
        p->setId("p-5001");
        return p;
    }
    VMemoInfo* memo(VProjectInfo* project, const QString& id, const QString& title)
    {
        auto* m = new VMemoInfo(project, this);
        m->setId(id);
        m->setTitle(title);
        // An empty id means the memo has never been stored, so it is marked 1 as new; one with an
        // id is marked 0 because the emulator already holds it.
        m->setRecordState(id.isEmpty() ? 1 : 0);
        return m;
    }
    // Reads the emulator's stored data directly, not through a flow, so it shows what a save
    // really left behind. An unknown id gives an empty object, whose values read as an empty
    // string or 0 and fail the comparison instead of crashing.
    QJsonObject row(const char* collection, const QString& id)
    {
        for (const QJsonValue& r : emulator.control("GET", "/data").value(collection).toArray()) {
            if (r.toObject().value("Id").toString() == id)
                return r.toObject();
        }
        return QJsonObject();
    }

private slots:
    void initTestCase() { startEmulator(); }

    // Qt Test runs this before each data row as well as each plain test. The exact request counts
    // below depend on starting from none in each row.
    void init() { startSession(true); }

    void cleanup() { endSession<VMemoInfo, VProjectInfo>(); }

    // Crosses five operations with seven outcomes and adds one row for create alone, 36 rows in
    // all. The expected values are derived from the kind of operation, so a new operation needs
    // only an Op entry here and a branch in outcomes().
    void outcomes_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QList<int>>("errors");  // the error signals' codes, in order
        QTest::addColumn<int>("successes");      // of the request and the one queued behind it
        // -1 means there is no state to compare.
        QTest::addColumn<int>("state");          // load or save state of the target after it
        QTest::addColumn<int>("edits");          // editFinished of the target's project
        QTest::addColumn<int>("sent");

        const QList<int> none;
        struct Op
        {
            const char* name;
            // The code reported when the server itself refuses the operation. Network failures and
            // time-outs use 2 and 991 for all five operations.
            int code;
            // True for create and modify, which have a save state and emit editFinished on the
            // memo's project. Delete changes data too but is expected to do neither.
            bool save;
        };
        for (const Op& op :
             {Op{"list", 2111, false}, Op{"info", 2115, false}, Op{"create", 2112, true},
              Op{"modify", 2113, true}, Op{"delete", 2114, false}}) {
            // As a QString, the comparisons with literals below compare text and not pointers.
            const QString n = op.name;
            const bool list = n == "list";
            const bool save = op.save;
            // The list leaves 2 for the merge (3 after it), a save 0; others have no state.
            const int okState = list ? 3 : save ? 0 : -1;
            // The numbers mean opposite things for the two kinds: a failed list falls back to 0
            // and a merged one is 3, while a finished save is 0 and a failed one 3.
            const int failState = list ? 0 : save ? 3 : -1;
            // A save ends with one editFinished whether it succeeds, fails or is cancelled. The
            // request queued behind belongs to another project object and is not counted.
            const int edit = save ? 1 : 0;
            // Hides the member row() inside this loop. It fills the first two columns and returns
            // the row, so the remaining five values can be streamed after it in column order.
            auto row = [&](const char* outcome) -> QTestData& {
                return QTest::newRow(qPrintable(n + ", " + outcome)) << n << QString(outcome);
            };
            row("success") << none << 2 << okState << edit << 2;
            // The fault applies once, so the first request gives the error and the one queued
            // behind it still succeeds: one error, one success, two sent.
            row("server -1") << QList<int>{op.code} << 1 << failState << edit << 2;
            // A POST closed unanswered on a new connection is not sent again.
            row("final network") << QList<int>{2} << 1 << failState << edit << 2;
            row("time-out") << QList<int>{991} << 1 << failState << edit << 2;
            // Both the request and the one behind it hear the cancellation.
            row("cancelled") << none << 0 << failState << edit << 1;
            // A creation answered with Code 0 but without a row counts as failed, with the same
            // code as a refusal by the server.
            if (n == "create")
                row("no rows") << QList<int>{2112} << 1 << 3 << 1 << 2;
            // A blocker ahead, the dropped request and the one behind: two sent.
            row("destroyed waiting") << none << 2 << -1 << 0 << 2;
            // The request had already left, so it counts as sent, but its answer is reported to
            // nobody. Only the one behind it succeeds.
            row("destroyed at server") << none << 1 << -1 << 0 << 2;
        }
    }

    // One request, then another behind it: signals, states, editFinished, what went out.
    void outcomes()
    {
        QFETCH(QString, op);
        QFETCH(QString, outcome);
        QFETCH(QList<int>, errors);
        QFETCH(int, successes);
        QFETCH(int, state);
        QFETCH(int, edits);
        QFETCH(int, sent);
        // Only these rows get a 100 ms limit, which is shorter than the 250 ms delay set below.
        // The others have 5000 ms, so the same delay does not time them out.
        const bool slow = outcome == "time-out";
        const QString method = op == "list"     ? "getProjectMemoList"
                               : op == "info"   ? "getProjectMemoInfo"
                               : op == "create" ? "createProjectMemo"
                               : op == "modify" ? "modifyProjectMemo"
                                                : "deleteProjectMemo";
        VProjectInfo* project = towerA();
        // Same id but another object, so the editFinished signals of the blocker and the request
        // behind stay out of the edited spy.
        VProjectInfo* other = towerA();
        // Becomes null when the target is deleted, which is how the checks at the end know to skip
        // it.
        QPointer<QObject> target;
        QList<int> seenErrors;
        int seenSuccesses = 0;
        QSignalSpy edited(project, &VProjectInfo::editFinished);
        auto onError = [&](int code, QString, QString) { seenErrors << code; };
        auto ok = [&]() { ++seenSuccesses; };
        // Hides the type of the flow, so the steps after the branches are the same for all five
        // operations. The argument must be of the kind the branch casts to: a project for list and
        // info, a memo for the rest.
        std::function<void(QObject*)> start;
        std::function<int()> targetState = [] { return -1; };
        QObject* blocker = nullptr;
        QObject* behind = nullptr;
        // The info flow answers through this script callback as well as its signals, so both ways
        // are checked.
        const QJSValue finished = js->recorder("info");

        if (op == "list") {
            auto* flow = make<VGetProjectMemoListFlow>(slow ? 100 : 5000);
            connect(flow, &VGetProjectMemoListFlow::getProjectMemoListSuccess, this,
                    [&](VProjectInfo* p, QJsonObject data, bool refresh) {
                        QVERIFY(refresh);
                        // The flow only delivers the rows; merging them is the receiver's task.
                        // Without this call the load state would stay at 2 and never reach 3.
                        p->fillMemos(data, refresh);
                        ok();
                    });
            connect(flow, &VGetProjectMemoListFlow::getProjectMemoListError, this, onError);
            start = [flow](QObject* p) {
                flow->execute(static_cast<VProjectInfo*>(p), FirstPage, true);
                // The state is already 2 when execute returns, even for a request that still has
                // to wait its turn.
                QCOMPARE(static_cast<VProjectInfo*>(p)->memoLoadState(), 2);
            };
            targetState = [project] { return project->memoLoadState(); };
            target = project;
            blocker = towerA();
            behind = other;
        } else if (op == "info") {
            auto* flow = make<VGetProjectMemoInfoFlow>(slow ? 100 : 5000);
            connect(flow, &VGetProjectMemoInfoFlow::getProjectMemoInfoSuccess, this, ok);
            connect(flow, &VGetProjectMemoInfoFlow::getProjectMemoInfoError, this, onError);
            start = [flow, finished](QObject* p) {
                // All requests of a row ask for the same memo and share one recorder, so its
                // number of calls shows how many requests were answered.
                flow->execute(static_cast<VProjectInfo*>(p), "memo-2", finished);
            };
            target = project;
            blocker = towerA();
            behind = other;
        } else {
            const bool create = op == "create";
            VMemoInfo* m = memo(project, create ? QString() : "memo-2", "Pour moved");
            target = m;
            // Holds a plain pointer to the memo, so it may be called only while the target is
            // alive; the final check tests that first.
            targetState = [m] { return m->saveState(); };
            // Both belong to the other project and, when not new, use different ids, so they
            // cannot change the target's state or its project's signals.
            blocker = memo(other, create ? QString() : "memo-3", "Blocker");
            behind = memo(other, create ? QString() : "memo-4", "Behind");
            if (create) {
                auto* flow = make<VCreateProjectMemoFlow>(slow ? 100 : 5000);
                connect(flow, &VCreateProjectMemoFlow::createProjectMemoSuccess, this,
                        [&](VMemoInfo*, QJsonObject row) {
                            QCOMPARE(row.value("Title").toString().isEmpty(), false);
                            ok();
                        });
                connect(flow, &VCreateProjectMemoFlow::createProjectMemoError, this, onError);
                start = [flow](QObject* x) { flow->execute(static_cast<VMemoInfo*>(x)); };
            } else if (op == "modify") {
                auto* flow = make<VModifyProjectMemoFlow>(slow ? 100 : 5000);
                connect(flow, &VModifyProjectMemoFlow::modifyProjectMemoSuccess, this, ok);
                connect(flow, &VModifyProjectMemoFlow::modifyProjectMemoError, this, onError);
                start = [flow](QObject* x) { flow->execute(static_cast<VMemoInfo*>(x)); };
            } else {
                // Undoes the save state chosen above, since a deletion is not expected to have
                // one.
                targetState = [] { return -1; };
                auto* flow = make<VDeleteProjectMemoFlow>(slow ? 100 : 5000);
                connect(flow, &VDeleteProjectMemoFlow::deleteProjectMemoSuccess, this, ok);
                connect(flow, &VDeleteProjectMemoFlow::deleteProjectMemoError, this, onError);
                start = [flow](QObject* x) { flow->execute(static_cast<VMemoInfo*>(x)); };
            }
        }

        const bool waiting = outcome == "destroyed waiting";
        // Each fault below applies once and so hits whichever request arrives first: the blocker
        // when there is one, otherwise the target. The request behind gets a normal answer.
        if (outcome == "server -1")
            fault(MemoService, method, {{"action", "code"}, {"code", -1}, {"times", 1}});
        else if (outcome == "final network")
            fault(MemoService, method, {{"action", "close"}, {"times", 1}});
        else if (outcome == "no rows")
            fault(
                MemoService, method,
                {{"action", "reply"},
                 {"reply", QJsonObject{{"Code", 0}, {"Data", QJsonObject{{"Rows", QJsonArray()}}}}},
                 {"times", 1}});
        else if (slow || outcome == "cancelled" || outcome.startsWith("destroyed"))
            fault(MemoService, method, {{"action", "delay"}, {"delayMs", 250}, {"times", 1}});

        // Holds the line for the 250 ms of the delay, so the target is still waiting when it is
        // deleted.
        if (waiting)
            start(blocker);
        start(target);
        start(behind);
        if (outcome == "cancelled") {
            // Waits until the emulator has the request, so the abort meets one under way and
            // another still queued. The queued one must never go out, which is why only one is
            // expected.
            QTRY_COMPARE(requests(MemoService, method), 1);
            network->abortProjectMemoService();
        } else if (outcome.startsWith("destroyed")) {
            // A waiting target is deleted at once, before the event loop runs again. Otherwise the
            // request must first have reached the emulator, or this would test the same case
            // twice.
            if (!waiting)
                QTRY_COMPARE(requests(MemoService, method), 1);
            // The memo's project stays; only the target goes.
            if (target != project)
                delete target.data();
            else
                delete project;
            target = nullptr;
        }
        // First wait for the expected number of requests, then for the expected number of answers.
        // A cancelled row expects no answers, so the second wait passes at once and the pause
        // after it does the real checking.
        QTRY_COMPARE(requests(MemoService, method), sent);
        QTRY_COMPARE(seenSuccesses + seenErrors.size(), successes + errors.size());
        // Leaves time for a late answer or a repeated request to show up. 300 ms outlasts the 250
        // ms delay, so the answer to a request given up earlier would arrive within it.
        QTest::qWait(slow || outcome == "cancelled" ? 300 : 50);
        QCOMPARE(seenErrors, errors);
        QCOMPARE(seenSuccesses, successes);
        QCOMPARE(requests(MemoService, method), sent);
        // The state is compared only when the row expects one and the target still exists; a
        // destroyed target would leave targetState with a dangling pointer.
        if (target && state >= 0)
            QCOMPARE(targetState(), state);
        if (target)
            QCOMPARE(edited.size(), edits);

        if (op == "info" && target) {
            // The request and the one behind: each answered once.
            const QVariantList first = js->call("info", 0);
            if (outcome == "success") {
                QCOMPARE(first, (QVariantList{0, "memo-2"}));
                // Nothing in this test merges the answer, so the info flow itself must have added
                // the memo to the project, unlike the list flow.
                QVERIFY(project->getMemoById("memo-2"));
            } else {
                // All failures give the callback -1 and the same text. A cancellation does so too,
                // although it emits no error signal.
                QCOMPARE(first, (QVariantList{-1, "获取备忘信息失败"}));
            }
            QCOMPARE(js->calls("info").size(), 2);
        }
        // Compares the whole body, so an extra key would fail. The refresh flag stays on the
        // client and is not sent.
        if (op == "list" && outcome == "success")
            QCOMPARE(sentBody(emulator.requestsTo(MemoService, method).first()),
                     QJsonObject({{"projectId", "p-5001"}, {"conditions", FirstPage}}));
    }

    // An info answer adds its memo to the project without removing others.
    void infoMerges()
    {
        VProjectInfo* project = towerA();
        auto* list = make<VGetProjectMemoListFlow>();
        QSignalSpy listed(list, &VGetProjectMemoListFlow::getProjectMemoListSuccess);
        // Limit 3 loads memo-12, memo-11 and memo-10, which leaves memo-1 out for the info flow to
        // add.
        list->execute(project, " pm.State <> 99 order by pm.CreateDate desc limit 3", false);
        QTRY_COMPARE(listed.size(), 1);
        project->fillMemos(listed.first().at(1).toJsonObject(), false);
        QCOMPARE(project->getMemoList()->size(), 3);
        QVERIFY(project->getMemoById("memo-12"));

        auto* info = make<VGetProjectMemoInfoFlow>();
        info->execute(project, "memo-1", js->recorder("done"));
        QTRY_COMPARE(js->calls("done").size(), 1);
        QCOMPARE(js->call("done"), (QVariantList{0, "memo-1"}));
        // Three from the list plus memo-1. A merge that replaced the list would leave 1.
        QCOMPARE(project->getMemoList()->size(), 4);
        VMemoInfo* memo1 = project->getMemoById("memo-1");
        QVERIFY(memo1);
        QVERIFY(project->getMemoById("memo-12"));
        // Composed with its children: a picture, comments, likes and two signs.
        QCOMPARE(memo1->fileCount(), 1);
        QCOMPARE(memo1->imageFileCount(), 1);
        QCOMPARE(memo1->postCount(), 2);
        QCOMPARE(memo1->thumbCount(), 2);
        QCOMPARE(memo1->signCount(), 2);
    }

    // Each save sends the memo's values at its start; a transient failure
    // of a creation is reported, never sent again.
    void saves()
    {
        VProjectInfo* project = towerA();
        auto* modify = make<VModifyProjectMemoFlow>();
        QSignalSpy modified(modify, &VModifyProjectMemoFlow::modifyProjectMemoSuccess);
        VMemoInfo* m = memo(project, "memo-2", "First");
        // Keeps the first save at the emulator long enough for the second to wait while the title
        // changes again.
        fault(MemoService, "modifyProjectMemo",
              {{"action", "delay"}, {"delayMs", 200}, {"times", 1}});
        modify->execute(m);
        m->setTitle("Second");
        // This save is queued, and its values are read when it leaves the queue, not here. By then
        // the title is Third, so the bodies sent are First and Third, and Second never goes out.
        modify->execute(m);
        m->setTitle("Third");
        QTRY_COMPARE(modified.size(), 2);
        const QJsonArray sent = emulator.requestsTo(MemoService, "modifyProjectMemo");
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sentBody(sent.at(0)).value("row").toObject().value("Title").toString(),
                 QString("First"));
        QCOMPARE(sentBody(sent.at(1)).value("row").toObject().value("Title").toString(),
                 QString("Third"));
        QCOMPARE(sentBody(sent.at(1)).value("id").toString(), QString("memo-2"));
        QCOMPARE(row("projectMemos", "memo-2").value("Title").toString(), QString("Third"));

        auto* create = make<VCreateProjectMemoFlow>();
        QSignalSpy failed(create, &VCreateProjectMemoFlow::createProjectMemoError);
        VMemoInfo* fresh = memo(project, QString(), "New");
        fault(MemoService, "createProjectMemo", {{"action", "http500"}, {"times", 1}});
        create->execute(fresh);
        QTRY_COMPARE(failed.size(), 1);
        // Gives a repeated request time to appear. A creation sent twice could store two memos, so
        // the count must stay at 1.
        QTest::qWait(100);
        QCOMPARE(requests(MemoService, "createProjectMemo"), 1);
        QCOMPARE(failed.first().at(2).toString(), QString("网络异常"));
        QCOMPARE(fresh->saveState(), 3);
        // A new memo has no id yet, so the body must not contain the key at all.
        QVERIFY(!sentBody(emulator.requestsTo(MemoService, "createProjectMemo").first())
                     .contains("id"));
    }

    // A time-out cancels only its own request: a memo info and a site-live
    // list at the server go on.
    void independentTimeouts()
    {
        VProjectInfo* project = towerA();
        // The list gives up at 150 ms while its answer is held for 400. The other two answers come
        // at about 250 ms, after that time-out, so they arrive only if it left them alone.
        auto* list = make<VGetProjectMemoListFlow>(150);
        auto* info = make<VGetProjectMemoInfoFlow>();
        auto* lives = make<VGetProjectSupervisionListFlow>();
        QSignalSpy listFailed(list, &VGetProjectMemoListFlow::getProjectMemoListError);
        QSignalSpy infoDone(info, &VGetProjectMemoInfoFlow::getProjectMemoInfoSuccess);
        QSignalSpy livesDone(lives,
                             &VGetProjectSupervisionListFlow::getProjectSupervisionListSuccess);
        fault(MemoService, "getProjectMemoList", {{"action", "delay"}, {"delayMs", 400}});
        fault(MemoService, "getProjectMemoInfo", {{"action", "delay"}, {"delayMs", 250}});
        fault(LiveService, "getProjectSupervisionList", {{"action", "delay"}, {"delayMs", 250}});
        list->execute(project, FirstPage, false);
        info->execute(project, "memo-1", js->recorder("info"));
        lives->execute(project, " psv.State <> 99 order by psv.CreateDate desc", false);
        QCOMPARE(project->liveLoadState(), 2);
        QTRY_COMPARE(listFailed.size(), 1);
        // The signal carries the code, a text for this particular cause and a general text for the
        // failed operation.
        QCOMPARE(listFailed.first().at(0).toInt(), 991);
        QCOMPARE(listFailed.first().at(1).toString(), QString("获取通知备忘超时"));
        QCOMPARE(listFailed.first().at(2).toString(), QString("获取通知备忘失败"));
        // Back to 0 and not left at 2, so the project no longer counts as loading.
        QCOMPARE(project->memoLoadState(), 0);
        QTRY_COMPARE(infoDone.size(), 1);
        QTRY_COMPARE(livesDone.size(), 1);
        QCOMPARE(js->call("info"), (QVariantList{0, "memo-1"}));
        project->fillLives(livesDone.first().at(1).toJsonObject(), false);
        QCOMPARE(project->liveLoadState(), 3);
        QCOMPARE(project->getLiveList()->size(), 3);
    }

    void conditions_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("conditions");
        QTest::addColumn<QStringList>("ids");
        // Noon in UTC, turned into seconds since the epoch to match UNIX_TIMESTAMP, so the bounds
        // do not depend on the time zone of the machine.
        const qint64 day4 = QDateTime(QDate(2026, 12, 4), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
        const qint64 day7 = QDateTime(QDate(2026, 12, 7), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
        const QString order = " order by pm.CreateDate desc";
        QTest::newRow("first page")
            << "pm" << FirstPage
            << QStringList{"memo-12", "memo-11", "memo-10", "memo-9", "memo-8",
                           "memo-7",  "memo-6",  "memo-5",  "memo-4", "memo-3"};
        // Fetches what is older than a given time, as when paging on. Only memo-3, memo-2 and
        // memo-1 lie before the bound, so fewer than the limit of ten come back.
        QTest::newRow("cursor")
            << "pm"
            << QString(" pm.State <> 99 and UNIX_TIMESTAMP(pm.CreateDate) < %1 ").arg(day4) +
                   order + " limit 10"
            << QStringList{"memo-3", "memo-2", "memo-1"};
        // Joins all the filters with a time range of three days. Between includes both ends, and
        // only memo-4 meets every condition.
        QTest::newRow("creator, group, range")
            << "pm"
            << QString(
                   " pm.State <> 99 and pm.CreatePersonId = 'u-1001' and pm.ProjectGroupId = "
                   "'pg-6002' and UNIX_TIMESTAMP(pm.CreateDate) between %1 and %2")
                       .arg(day4)
                       .arg(day7) +
                   order
            << QStringList{"memo-4"};
        // In SQL a doubled quote inside a literal stands for one quote. The creator sought is
        // therefore u'1001, whom no memo has, and the answer is an empty list and not an error.
        QTest::newRow("creator with a quote")
            << "pm"
            << " pm.State <> 99 and pm.CreatePersonId = 'u''1001'" + order << QStringList();
        // The prefix selects the flow in conditions(): pm runs the memo list, anything else the
        // site-live list.
        QTest::newRow("site live") << "psv"
                                   << " psv.State <> 99 order by psv.CreateDate desc limit 2"
                                   << QStringList{"sv-3", "sv-2"};
    }

    // The text goes out as given and the emulator reads it as the server would.
    void conditions()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, conditions);
        QFETCH(QStringList, ids);
        VProjectInfo* project = towerA();
        QJsonObject data;
        if (prefix == "pm") {
            auto* flow = make<VGetProjectMemoListFlow>();
            QSignalSpy done(flow, &VGetProjectMemoListFlow::getProjectMemoListSuccess);
            flow->execute(project, conditions, false);
            QTRY_COMPARE(done.size(), 1);
            data = done.first().at(1).toJsonObject();
            // The text must arrive unchanged, with its leading space, spacing and quotes.
            QCOMPARE(sentBody(emulator.requestsTo(MemoService, "getProjectMemoList").first())
                         .value("conditions")
                         .toString(),
                     conditions);
        } else {
            auto* flow = make<VGetProjectSupervisionListFlow>();
            QSignalSpy done(flow,
                            &VGetProjectSupervisionListFlow::getProjectSupervisionListSuccess);
            flow->execute(project, conditions, false);
            QTRY_COMPARE(done.size(), 1);
            data = done.first().at(1).toJsonObject();
        }
        QStringList got;
        for (const QJsonValue& r : data.value("Rows").toArray())
            got << r.toObject().value("Id").toString();
        // Compares the order as well as the members, so the sorting in the conditions is checked
        // too.
        QCOMPARE(got, ids);
    }

    // The supervision twins: the delete signal carries only the record; a
    // site-live create stores its files and answers them back.
    void supervision()
    {
        VProjectInfo* project = towerA();
        auto* create = make<VCreateProjectSupervisionFlow>();
        QSignalSpy created(create, &VCreateProjectSupervisionFlow::createProjectSupervisionSuccess);
        auto* live = new VLiveInfo(project, project);
        live->setMem("Slab edge formwork");
        VProjectFile* file = live->createProjectFile("f-new");
        file->fillInfo(QJsonObject{
            {"FileName", "rebar.png"}, {"FilePath", "project/tower-a/rebar.png"}, {"FileType", 1}});
        // Marks the file as new, as memo() does for a memo without an id. The file has to be added
        // to the record before execute, so that it is part of what is saved.
        file->setRecordState(1);
        live->addProjectFile(file);
        create->execute(live);
        QTRY_COMPARE(created.size(), 1);
        const QJsonObject stored = created.first().at(1).toJsonObject();
        QCOMPARE(live->saveState(), 0);
        QCOMPARE(stored.value("Mem").toString(), QString("Slab edge formwork"));
        // Child records come nested in the answer under their type name, with their own Rows
        // array.
        const QJsonArray files = stored.value("VProjectFile").toObject().value("Rows").toArray();
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.first().toObject().value("FilePath").toString(),
                 QString("project/tower-a/rebar.png"));
        // Filling from the stored row must replace the file added locally: the count below is 1,
        // where adding it again would give 2. The lookup at the end also needs the stored id.
        live->fillInfo(stored);
        QCOMPARE(live->imageFileCount(), 1);

        auto* remove = make<VDeleteProjectSupervisionFlow>();
        QSignalSpy removed(remove, &VDeleteProjectSupervisionFlow::deleteProjectSupervisionSuccess);
        remove->execute(live);
        QTRY_COMPARE(removed.size(), 1);
        QCOMPARE(removed.first().size(), 1);
        QCOMPARE(removed.first().at(0).value<VLiveInfo*>(), live);
        // Deleting keeps the row and sets its State to 99, which is what the lists' State
        // condition filters on.
        QCOMPARE(row("projectSupervisions", live->id()).value("State").toInt(), 99);
    }

    // Created and set up in the registry's order; the count flows never send.
    void registry()
    {
        VTolVaneFlow flows;
        // Only the user and the network are given; the flows looked at here must be set up without
        // the rest.
        flows.init(user, nullptr, network, nullptr, nullptr, nullptr);
        QStringList order;
        // Qt keeps children in the order they were added, so walking them shows the order in which
        // the flows were created.
        for (QObject* child : flows.children()) {
            const QString name = child->metaObject()->className();
            if (name.contains("ProjectMemo") || name.contains("ProjectSupervision")) {
                order << name;
                // No flow may have started anything during init.
                QCOMPARE(qobject_cast<VRequestFlow*>(child)->state(), int(VRequestFlow::Idle));
            }
        }
        QCOMPARE(
            order,
            (QStringList{"VCreateProjectMemoFlow", "VGetProjectMemoListFlow",
                         "VModifyProjectMemoFlow", "VDeleteProjectMemoFlow",
                         "VGetProjectMemoInfoFlow", "VGetProjectMemoListCountFlow",
                         "VCreateProjectSupervisionFlow", "VGetProjectSupervisionListFlow",
                         "VModifyProjectSupervisionFlow", "VDeleteProjectSupervisionFlow",
                         "VGetProjectSupervisionInfoFlow", "VGetProjectSupervisionListCountFlow"}));
        // The count flows are checked only by their presence, their idle state and this code,
        // which follows 2111 to 2115 of the other memo operations.
        QCOMPARE(int(VGetProjectMemoListCountFlow::GetProjectMemoListCountErrorCode), 2116);
    }
};

// Supplies main and runs the private slots. The moc include must stay after the class, because a
// Q_OBJECT class defined in a source file needs its generated code compiled in the same place.
QTEST_MAIN(TestRecordFlows)
#include "tst_recordflows.moc"
