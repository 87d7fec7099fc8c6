// Data-state (read mark) and reading-reminder flows against the emulator:
// outcomes with their codes and texts, overlapping unread queries, condition
// objects as sent, and time-outs that leave other requests alone.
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
#include "VCreateDataStateFlow.h"
#include "VGetDataStateList.h"
#include "VGetMyProjectUnReadDataState.h"
#include "VGetReadingReminderCountFlow.h"
#include "VGetReadingReminderCountGroupByProjectFlow.h"
#include "VGetReadingReminderListFlow.h"
#include "VModifyDataStateFlow.h"
#include "VNetworkDBService.h"
#include "VSetReadingRemindersFlow.h"
#include "VSqlConditions.h"
#include "VTolVaneFlow.h"
#include "VTolVaneUser.h"

using namespace ProjectTestSupport;

namespace {
const char* const DataStates = "DataStateService";
const char* const Reminders = "PJReadingReminderService";
// A marker placed in a reply body. outcomes() looks for it in the reported data, where it must
// appear, and in the message log, where it must not.
const char kPrivate[] = "13800009999";

// Builds the condition text for one user's unread marks on one project. The arguments become
// quoted literals with inner quotes doubled, so "o'k" ends up as 'o''k' in the request checked by
// dataStateConditions().
QString unreadCondition(const QString& userId, const QString& projectId)
{
    return VSqlConditions(
               "UserId = %1 and (SourceType = 1 or SourceType = 2) and SourceId = %2 and State = 0")
        .arg(userId)
        .arg(projectId)
        .toString();
}
}  // namespace

// Checks the flows in two ways. makeCase() wraps each flow in a common Case so that outcomes() can
// put all of them through the same five situations, while the remaining tests cover what is
// particular to single flows: overlap, conditions, counts and time-outs. Every test starts signed
// in through init(), sets its faults and spies first, and only then calls execute(). Results are
// read from signal arguments, the emulator's request log or, for one check, the emulator's own
// data.
class TestReadMarkFlows : public FlowTest
{
    Q_OBJECT
private:
    // One flow of the table: made, started once, its signals and its method.
    struct Case
    {
        // Held as a plain QObject because the table mixes flow classes whose signals differ in
        // name and arguments.
        QObject* flow = nullptr;
        // Signal signatures are kept as SIGNAL() text so that a spy can be made from data. They
        // are matched at run time, so a wrong signature is not caught by the compiler but leaves a
        // spy that records nothing.
        const char* success = nullptr;
        const char* error = nullptr;
        const char* service = nullptr;
        QString method;
        // Holds the call with its arguments already bound, so the caller can set faults and spies
        // before anything is sent.
        std::function<void()> start;
    };
    // Creates the flow for a table name with the given time-out in milliseconds. Nothing is sent
    // until start() is called on the result.
    Case makeCase(const QString& name, int timeoutMs)
    {
        Case c;
        const QJsonObject counts{{"Attention", 1}, {"State", 0}, {"CustomerRegistration", 10}};
        if (name == "data-state list") {
            auto* f = make<VGetDataStateList>(timeoutMs);
            // The values are assigned by position, so their order must follow the members of Case:
            // flow, success, error, service, method, start. The same holds for every branch below.
            c = {f,
                 SIGNAL(getDataStateSuccess(QString, QJsonObject)),
                 SIGNAL(getDataStateError(int, QString, QString)),
                 DataStates,
                 "getDataStateList",
                 [f] { f->execute("p-5001", unreadCondition("u-1001", "p-5001")); }};
        } else if (name == "modify data state") {
            auto* f = make<VModifyDataStateFlow>(timeoutMs);
            c = {f,
                 SIGNAL(modifyDataStateSuccess(QString, int)),
                 SIGNAL(modifyDataStateError(int, QString, QString)),
                 DataStates,
                 "modifyDataState",
                 [f] { f->execute("p-5001", 1); }};
        } else if (name == "unread projects") {
            auto* f = make<VGetMyProjectUnReadDataState>(timeoutMs);
            c = {f,
                 SIGNAL(getMyProjectUnReadDataStateSuccess(QJsonObject)),
                 SIGNAL(getMyProjectUnReadDataStateError(int, QString, QString)),
                 DataStates,
                 "getMyProjectUnReadDataState",
                 [f] { f->execute(); }};
        } else if (name == "grouped count") {
            auto* f = make<VGetReadingReminderCountGroupByProjectFlow>(timeoutMs);
            // The lambda copies the counts object, since it runs after makeCase() has returned and
            // the local one is gone.
            c = {f,
                 SIGNAL(getReadingReminderCountGroupByProjectSuccess(QJsonObject)),
                 SIGNAL(getReadingReminderCountGroupByProjectError(int, QString, QString)),
                 Reminders,
                 "getReadingReminderCountGroupByProject",
                 [f, counts] { f->execute(counts); }};
        } else if (name == "reminder list") {
            auto* f = make<VGetReadingReminderListFlow>(timeoutMs);
            c = {f,
                 SIGNAL(getReadingReminderListSuccess(QString, int, QJsonObject)),
                 SIGNAL(getReadingReminderListError(int, QString, QString)),
                 Reminders,
                 "getReadingReminderList",
                 [f] {
                     f->execute("p-5001", {{"ProjectId", "p-5001"}, {"Attention", 1}, {"State", 0}},
                                0);
                 }};
        } else if (name == "set reminders") {
            auto* f = make<VSetReadingRemindersFlow>(timeoutMs);
            c = {f,
                 SIGNAL(setReadingRemindersSuccess(QString)),
                 SIGNAL(setReadingRemindersError(int, QString, QString)),
                 Reminders,
                 "setReadingReminders",
                 [f] { f->execute("p-5001", 1); }};
        } else {
            // The last branch takes every name not matched above. The table's "single count"
            // arrives here, and so would a misspelt name, which would then test this flow instead
            // of the intended one.
            auto* f = make<VGetReadingReminderCountFlow>(timeoutMs);
            c = {f,
                 SIGNAL(getReadingReminderCountSuccess(QString, QJsonObject)),
                 SIGNAL(getReadingReminderCountError(int, QString, QString)),
                 Reminders,
                 "getReadingReminderCount",
                 [f] {
                     f->execute("-1", {{"ProjectId", "-1"}, {"Attention", 1}, {"State", 0}});
                 }};
        }
        return c;
    }

private slots:
    void initTestCase() { startEmulator(); }

    // Unlike in the project reference tests, the session starts signed in, so the tests here use
    // the user and its token straight away.
    void init() { startSession(true); }

    void cleanup() { endSession<>(); }

    // Five outcomes for each of seven flows make 35 rows, and every one runs with its own init()
    // and cleanup().
    void outcomes_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("outcome");
        // For failures this is the first argument of the error signal. The "error" and "data"
        // columns are its second and third arguments.
        QTest::addColumn<int>("code");  // 0: success
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("data");
        // What differs between the flows. The name selects the branch in makeCase(). The code
        // replaces a server's -1, and the failure text has two uses: as the error for -1 and as
        // the data for a time-out.
        struct Flow
        {
            const char* name;
            int code;
            const char* failure;
            const char* timeout;
        };
        for (const Flow& f :
             {Flow{"data-state list", 2140, "获取数据状态失败", "获取数据状态超时"},
              Flow{"modify data state", 2141, "修改数据状态失败", "修改数据状态超时"},
              Flow{"unread projects", 2145, "获取未读列表失败", "获取未读列表超时"},
              Flow{"grouped count", 2139, "分组查询阅读提醒数量失败", "分组查询阅读提醒数量超时"},
              Flow{"reminder list", 2142, "获取阅读提醒列表失败", "获取阅读提醒列表超时"},
              Flow{"set reminders", 2143, "设置阅读提醒状态失败", "设置阅读提醒状态超时"},
              Flow{"single count", 2138, "获取阅读提醒数量失败", "获取阅读提醒数量超时"}}) {
            const QString n = f.name;
            QTest::newRow(qPrintable(n + ", success")) << n << "success" << 0 << ""
                                                       << "";
            // A server code of -1 is replaced by the flow's own code, for example 2140 for
            // "data-state list".
            QTest::newRow(qPrintable(n + ", server -1"))
                << n << "server -1" << f.code << f.failure << "操作失败";
            // Any other server code is expected unchanged, together with the server's own error
            // text, so this row is the same for all seven flows.
            QTest::newRow(qPrintable(n + ", server 1017"))
                << n << "server 1017" << 1017 << "busy" << QString(kPrivate);
            // The error column is left empty, which makes outcomes() skip that comparison for this
            // row; only the code and the data text are fixed.
            QTest::newRow(qPrintable(n + ", final network")) << n << "final network" << 2 << ""
                                                             << "网络异常";
            // Code 991 is shared by all flows. The time-out text is the error, and the general
            // failure text moves to the data argument.
            QTest::newRow(qPrintable(n + ", time-out"))
                << n << "time-out" << 991 << f.timeout << f.failure;
        }
    }

    // Exactly one report per request, with the codes and texts of each flow.
    void outcomes()
    {
        QFETCH(QString, flow);
        QFETCH(QString, outcome);
        QFETCH(int, code);
        QFETCH(QString, error);
        QFETCH(QString, data);
        // Only the time-out rows get a short limit: 100 ms against an answer held for 300 ms. The
        // others have 5 seconds, so a slow machine does not turn them into time-outs.
        Case c = makeCase(flow, outcome == "time-out" ? 100 : 5000);
        QSignalSpy ok(c.flow, c.success);
        QSignalSpy failed(c.flow, c.error);
        // Empties the log so that the later search for the private marker sees only what this row
        // has written.
        MessageLog::clear();
        if (outcome == "server -1")
            fault(c.service, c.method, {{"action", "code"}, {"code", -1}});
        else if (outcome == "server 1017")
            fault(c.service, c.method,
                  {{"action", "code"},
                   {"code", 1017},
                   {"error", "busy"},
                   {"data", QJsonObject{{"Phone", kPrivate}}}});
        else if (outcome == "final network")
            fault(c.service, c.method, {{"action", "close"}, {"times", 1}});
        else if (outcome == "time-out")
            fault(c.service, c.method, {{"action", "delay"}, {"delayMs", 300}});
        c.start();
        // Polls the sum of both signals, so that an unexpected kind of report ends the wait at
        // once and is then caught by the checks below.
        QTRY_COMPARE(ok.size() + failed.size(), 1);
        // A late answer or failure of the timed-out request reports nothing more.
        QTest::qWait(outcome == "time-out" ? 350 : 50);
        // Repeated after the pause because the poll stops at the first report. For a time-out, 100
        // ms plus 350 ms reaches past the 300 ms delay, so a report caused by the late answer
        // would be counted here.
        QCOMPARE(ok.size() + failed.size(), 1);
        if (code == 0) {
            QCOMPARE(ok.size(), 1);
            return;
        }
        QCOMPARE(failed.first().at(0).toInt(), code);
        // An empty column means that the text is not fixed for this row, not that it must be
        // empty.
        if (!error.isEmpty())
            QCOMPARE(failed.first().at(1).toString(), error);
        // The reply body goes with the report, never into the log.
        if (outcome == "server 1017")
            QVERIFY(failed.first().at(2).toString().contains(data));
        else
            QCOMPARE(failed.first().at(2).toString(), data);
        // Checked for every failure row, although only the "server 1017" reply carries the marker.
        // The whole log is printed if the check fails.
        QVERIFY2(!MessageLog::contains(kPrivate), qPrintable(MessageLog::text()));
        // A POST closed unanswered on a new connection is never sent again.
        QCOMPARE(requests(c.service, c.method), 1);
    }

    // Two overlapping unread queries, the first held silent: one time-out
    // report and one success, each exactly once.
    void overlappingUnread()
    {
        // The service sends one request at a time: the second goes out when
        // the first is cancelled by its time-out, well before its own (its answer
        // has most of a time-out long enough for a loaded machine).
        auto* flow = make<VGetMyProjectUnReadDataState>(2000);
        QSignalSpy ok(flow, &VGetMyProjectUnReadDataState::getMyProjectUnReadDataStateSuccess);
        QSignalSpy failed(flow, &VGetMyProjectUnReadDataState::getMyProjectUnReadDataStateError);
        // Applies once, so the first query is never answered while the second gets the normal
        // reply.
        fault(DataStates, "getMyProjectUnReadDataState", {{"action", "silence"}, {"times", 1}});
        flow->execute();
        // The first request must have reached the emulator before the second query is made, so
        // that the single silence is used up by the first.
        QTRY_COMPARE(requests(DataStates, "getMyProjectUnReadDataState"), 1);
        // Sets the second query 200 ms behind the first, so that their time-outs do not fall
        // together.
        QTest::qWait(200);
        flow->execute();
        // Read straight after execute(), before the event loop can finish anything: both queries
        // must be pending, the second not replacing the first.
        QCOMPARE(flow->pendingCount(), 2);
        QTRY_COMPARE(ok.size(), 1);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toInt(), 991);
        // Time for a repeated report from either query, which the two polls above would not notice
        // once they had seen the first.
        QTest::qWait(500);
        QCOMPARE(ok.size(), 1);
        QCOMPARE(failed.size(), 1);
        // The timed-out query must leave the pending count as well, not only the answered one.
        QCOMPARE(flow->pendingCount(), 0);
        // The same value that registry() expects of this flow when it has never been started, so
        // both queries have left it ready for use.
        QCOMPARE(flow->state(), 1);
        // Alice's unread projects: Tower A's memos, Riverside Villa's site-live records.
        QStringList projects;
        for (const QJsonValue& r :
             ok.first().at(0).toJsonObject().value("Data").toObject().value("Rows").toArray())
            projects << r.toObject().value("SourceId").toString();
        // Sorted because the order of the rows is not part of what is tested.
        projects.sort();
        // The extra parentheses are needed: without them the preprocessor would split the braced
        // list at its comma and see too many macro arguments.
        QCOMPARE(projects, (QStringList{"p-5001", "p-5003"}));
    }

    void reminderConditions_data()
    {
        QTest::addColumn<QJsonObject>("conditions");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("ids");
        const QJsonObject base{{"ProjectId", "p-5001"}, {"Attention", 1}};
        // Returns a copy of base with the extra keys added, so the rows do not affect each other.
        // An extra key that base already has would replace its value.
        auto with = [&](QJsonObject extra) {
            QJsonObject c = base;
            for (auto it = extra.begin(); it != extra.end(); ++it)
                c.insert(it.key(), it.value());
            return c;
        };
        // The ids are listed in the order the server must return them, which is not the order of
        // the ids themselves.
        QTest::newRow("unread") << with({{"State", 0}}) << 0 << QStringList{"rr-3", "rr-1", "rr-2"};
        // StartLimit 0 and EndLimit 2 keep the first two of the three ids in the row above and
        // drop "rr-2".
        QTest::newRow("unread, offset 0, rows 2")
            << with({{"State", 0}, {"StartLimit", 0}, {"EndLimit", 2}}) << 0
            << QStringList{"rr-3", "rr-1"};
        // StartLimit also works without EndLimit: the first read reminder is skipped and "rr-5" is
        // what remains.
        QTest::newRow("read, offset 1")
            << with({{"State", 1}, {"StartLimit", 1}}) << 1 << QStringList{"rr-5"};
    }

    // The object goes out unchanged; the answer carries the state asked for.
    void reminderConditions()
    {
        QFETCH(QJsonObject, conditions);
        QFETCH(int, state);
        QFETCH(QStringList, ids);
        auto* flow = make<VGetReadingReminderListFlow>();
        QSignalSpy ok(flow, &VGetReadingReminderListFlow::getReadingReminderListSuccess);
        // The state is passed twice, inside the conditions and as a separate argument. The
        // separate one only comes back with the signal.
        flow->execute("p-5001", conditions, state);
        QTRY_COMPARE(ok.size(), 1);
        QCOMPARE(ok.first().at(0).toString(), QString("p-5001"));
        QCOMPARE(ok.first().at(1).toInt(), state);
        // The body must hold nothing besides the conditions, which shows that the separate state
        // argument is not sent.
        QCOMPARE(sentBody(emulator.requestsTo(Reminders, "getReadingReminderList").first()),
                 QJsonObject({{"conditions", conditions}}));
        QStringList got;
        for (const QJsonValue& r :
             ok.first().at(2).toJsonObject().value("Data").toObject().value("Rows").toArray())
            got << r.toObject().value("Id").toString();
        // Not sorted first, because the server's order is part of the expectation here.
        QCOMPARE(got, ids);
    }

    // A grouped count, then the reminders of a project marked read.
    void countsAndSetting()
    {
        auto* count = make<VGetReadingReminderCountGroupByProjectFlow>();
        auto* set = make<VSetReadingRemindersFlow>();
        QSignalSpy counted(count, &VGetReadingReminderCountGroupByProjectFlow::
                                      getReadingReminderCountGroupByProjectSuccess);
        QSignalSpy done(set, &VSetReadingRemindersFlow::setReadingRemindersSuccess);
        const QJsonObject c{{"Attention", 1}, {"State", 0}, {"CustomerRegistration", 10}};
        count->execute(c);
        // Started without waiting for the first count. The first result below still expects three
        // reminders for "p-5001", so the count has to be answered before this change takes effect.
        set->execute("p-5001", 1);
        // The second count may start only when the change is confirmed; otherwise it could still
        // see the old number.
        QTRY_COMPARE(done.size(), 1);
        count->execute(c);
        QTRY_COMPARE(counted.size(), 2);
        // Turns the i-th success signal into a map from project id to count, which makes the
        // comparison independent of row order.
        auto rows = [&](int i) {
            QMap<QString, int> m;
            for (const QJsonValue& r : counted.at(i)
                                           .at(0)
                                           .toJsonObject()
                                           .value("Data")
                                           .toObject()
                                           .value("Rows")
                                           .toArray())
                m.insert(r.toObject().value("ProjectId").toString(),
                         r.toObject().value("ReadingReminderCount").toInt());
            return m;
        };
        // Riverside Villa (register kind 20) is not counted.
        QCOMPARE(rows(0), (QMap<QString, int>{{"p-5001", 3}, {"p-5008", 1}}));
        // A project without unread reminders is missing from the answer; it is not listed with a
        // count of 0.
        QCOMPARE(rows(1), (QMap<QString, int>{{"p-5008", 1}}));
        QCOMPARE(sentBody(emulator.requestsTo(Reminders, "setReadingReminders").first()),
                 QJsonObject({{"projectId", "p-5001"}, {"state", 1}}));
        // Unknown condition keys are refused.
        QSignalSpy failed(count, &VGetReadingReminderCountGroupByProjectFlow::
                                     getReadingReminderCountGroupByProjectError);
        // "Where" is not a known key, so the request is expected to fail with 1003 instead of the
        // key being ignored.
        count->execute({{"Attention", 1}, {"Where", "1=1"}});
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toInt(), 1003);
    }

    // A data-state-list time-out leaves a running "modifyDataState" to
    // finish; a reminder-list time-out leaves a grouped count.
    void independentTimeouts()
    {
        // The list may take 100 ms while its answer is held for 400 ms, so it must time out. The
        // modify flow keeps its default limit.
        auto* list = make<VGetDataStateList>(100);
        auto* modify = make<VModifyDataStateFlow>();
        QSignalSpy listFailed(list, &VGetDataStateList::getDataStateError);
        QSignalSpy modified(modify, &VModifyDataStateFlow::modifyDataStateSuccess);
        fault(DataStates, "getDataStateList", {{"action", "delay"}, {"delayMs", 400}});
        // Held for 250 ms, which keeps the modification unfinished when the list times out at 100
        // ms. If that time-out cancelled more than its own request, the success below would never
        // come.
        fault(DataStates, "modifyDataState", {{"action", "delay"}, {"delayMs", 250}});
        list->execute("p-5001", unreadCondition("u-1001", "p-5001"));
        modify->execute("p-5001", 1);
        QTRY_COMPARE(listFailed.size(), 1);
        QCOMPARE(listFailed.first().at(0).toInt(), 991);
        QTRY_COMPARE(modified.size(), 1);
        QCOMPARE(modified.first(), (QList<QVariant>{"p-5001", 1}));

        // The same arrangement and the same delays for two flows of the reminder service.
        auto* reminders = make<VGetReadingReminderListFlow>(100);
        auto* grouped = make<VGetReadingReminderCountGroupByProjectFlow>();
        QSignalSpy remindersFailed(reminders,
                                   &VGetReadingReminderListFlow::getReadingReminderListError);
        QSignalSpy counted(grouped, &VGetReadingReminderCountGroupByProjectFlow::
                                        getReadingReminderCountGroupByProjectSuccess);
        fault(Reminders, "getReadingReminderList", {{"action", "delay"}, {"delayMs", 400}});
        fault(Reminders, "getReadingReminderCountGroupByProject",
              {{"action", "delay"}, {"delayMs", 250}});
        reminders->execute("p-5001", {{"ProjectId", "p-5001"}, {"State", 0}}, 0);
        grouped->execute({{"Attention", 1}, {"State", 0}, {"CustomerRegistration", 10}});
        QTRY_COMPARE(remindersFailed.size(), 1);
        QTRY_COMPARE(counted.size(), 1);
    }

    // The server reads the condition (a quoted project id included) and
    // answers only the caller's own marks; a new memo leaves it unread for bob.
    void dataStateConditions()
    {
        auto* list = make<VGetDataStateList>();
        QSignalSpy ok(list, &VGetDataStateList::getDataStateSuccess);
        QSignalSpy failed(list, &VGetDataStateList::getDataStateError);
        // Three queries on one flow: the caller's own marks, a project id with a quote in it, and
        // the marks of another user. The first two must succeed and the third must be refused.
        list->execute("p-5001", unreadCondition("u-1001", "p-5001"));
        list->execute("o'k", unreadCondition("u-1001", "o'k"));
        list->execute("p-5001", unreadCondition("u-1002", "p-5001"));
        // Waits for all three in either signal, so that the count of successes is checked only
        // once nothing is outstanding.
        QTRY_COMPARE(ok.size() + failed.size(), 3);
        QCOMPARE(ok.size(), 2);
        QCOMPARE(
            ok.at(0).at(1).toJsonObject().value("Data").toObject().value("Rows").toArray().size(),
            1);
        // The signal returns the project id as it was given; the doubling of the quote belongs to
        // the condition alone.
        QCOMPARE(ok.at(1).at(0).toString(), QString("o'k"));
        QCOMPARE(sentBody(emulator.requestsTo(DataStates, "getDataStateList").at(1))
                     .value("conditions")
                     .toString(),
                 QString("UserId = 'u-1001' and (SourceType = 1 or SourceType = 2) and SourceId = "
                         "'o''k' and State = 0"));
        // The failure is the query for "u-1002": the signed-in user may not read another user's
        // marks.
        QCOMPARE(failed.first().at(0).toInt(), 1003);

        // Sent through the emulator object and not through a flow, since the memo is only needed
        // for its effect on the server's data.
        const QJsonObject created =
            emulator.call("PJProjectMemoService", "createProjectMemo",
                          {{"token", user->getToken()},
                           {"userId", "u-1001"},
                           {"projectId", "p-5001"},
                           {"row", QJsonObject{{"Title", "New"}}},
                           {"suite", QJsonObject{{"Entities", QJsonArray()}}}});
        QCOMPARE(created.value("Code").toInt(), 0);
        // Starts as false, so a missing mark for "u-1002" fails the test just as one with another
        // state does.
        bool bobUnread = false;
        // Read from the emulator's own data, because the refusal above means that this user cannot
        // query the mark.
        for (const QJsonValue& d : emulator.control("GET", "/data").value("dataStates").toArray()) {
            const QJsonObject o = d.toObject();
            if (o.value("UserId") == "u-1002" && o.value("SourceType") == 1 &&
                o.value("SourceId") == "p-5001")
                bobUnread = o.value("State").toInt() == 0;
        }
        QVERIFY(bobUnread);
    }

    // Created and set up in the registry's order; the create flow never sends.
    void registry()
    {
        VTolVaneFlow flows;
        flows.init(user, nullptr, network, nullptr, nullptr, nullptr);
        const QStringList mine{"VCreateDataStateFlow",
                               "VGetDataStateList",
                               "VGetReadingReminderCountGroupByProjectFlow",
                               "VGetReadingReminderCountFlow",
                               "VModifyDataStateFlow",
                               "VGetReadingReminderListFlow",
                               "VSetReadingRemindersFlow",
                               "VGetMyProjectUnReadDataState"};
        QStringList order;
        // QObject lists children in the order they were added, so filtering them by class name
        // gives the order of creation. Flows outside the list are skipped and may stand anywhere
        // between.
        for (QObject* child : flows.children()) {
            if (mine.contains(child->metaObject()->className()))
                order << child->metaObject()->className();
        }
        QCOMPARE(order, mine);
        QVERIFY(flows.getMyProjectUnReadDataState());
        QVERIFY(flows.getDataStateList());
        // This flow rests in state 1, whereas the create flow checked next must be Idle.
        QCOMPARE(flows.getMyProjectUnReadDataState()->state(), 1);
        QCOMPARE(flows.getCreateDataStateFlow()->state(), int(VRequestFlow::Idle));
        QCOMPARE(int(VCreateDataStateFlow::CreateDataStateErrorCode), 2150);
    }
};

// Provides main(). The include after it brings in the moc code for the Q_OBJECT class defined
// above, without which the program would not link.
QTEST_MAIN(TestReadMarkFlows)
#include "tst_readmarkflows.moc"
