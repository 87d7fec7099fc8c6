// Likes and comments, confirmations, sign reminders and record logs against
// the emulator: rows as sent, records that go away, sign positions, quoted
// ids, the reminder time-out and the log merge.
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QtTest>
#include <memory>

#include "MessageLog.h"
#include "ProgramSetup.h"
#include "ProjectTestSupport.h"
#include "TestEmulator.h"
#include "VCancelProjectSignFlow.h"
#include "VCreateProjectPostFlow.h"
#include "VCreateProjectSignFlow.h"
#include "VDeleteProjectPostFlow.h"
#include "VGetProjectLogListFlow.h"
#include "VLiveInfo.h"
#include "VMemoInfo.h"
#include "VNetworkDBService.h"
#include "VProjectInfo.h"
#include "VProjectLog.h"
#include "VProjectSign.h"
#include "VSetProjectSignRemindFlow.h"
#include "VTolVaneFlow.h"
#include "VTolVaneUser.h"

using namespace ProjectTestSupport;

namespace {
const char* const PostService = "PJProjectPostService";
const char* const SignService = "PJProjectSignService";
const char* const LogService = "PJProjectLogService";
}  // namespace

// Qt Test calls init before, and cleanup after, each test function and each data row, so a row
// must not count on objects or server data that an earlier row left behind. Flows come from make,
// and the records they work on belong to the test object.
class TestPostSignFlows : public FlowTest
{
    Q_OBJECT
private:
    // Replaced in init with a new project "p-5001" for each row. The memos and live records built
    // by the tests point at it, which is where the "projectId" of their requests comes from.
    VProjectInfo* project = nullptr;

    VMemoInfo* memo(const QString& id)
    {
        // The project is the record's context and the test object its QObject parent. A test may
        // still delete such a memo itself, because a QObject leaves its parent's child list when
        // it is destroyed.
        auto* m = new VMemoInfo(project, this);
        m->setId(id);
        return m;
    }
    // Entries "<user>:<state>" in list order; alice is u-1001 with her demo entry sign-2.
    VMemoInfo* memoWithSigns(const QString& id, const QStringList& entries)
    {
        // An entry "b:1" becomes Id "sign-b", UserId "u-9b", SignState 1, while "a:2" becomes Id
        // "sign-2", UserId "u-1001", SignState 2. Entries are added in the order given, and
        // signPositions depends on that starting order.
        VMemoInfo* m = memo(id);
        for (const QString& e : entries) {
            const QString who = e.section(':', 0, 0);
            const QString userId = who == "a" ? "u-1001" : "u-9" + who;
            m->addProjectSign(QJsonObject{{"Id", who == "a" ? "sign-2" : "sign-" + who},
                                          {"UserId", userId},
                                          {"SourceId", id},
                                          {"SignState", e.section(':', 1, 1).toInt()}});
        }
        return m;
    }
    // The inverse of memoWithSigns: mid(3) cuts the "u-9" prefix, so "u-9b" reads "b" again, and
    // the entries are joined by spaces as in "a:1 b:2 c:2". State and position are thus compared
    // in one string.
    static QString order(VMemoInfo* m)
    {
        QStringList out;
        for (int i = 0; i < m->signCount(); ++i) {
            VProjectSign* s = m->getProjectSign(i);
            const QString who = s->userId() == "u-1001" ? "a" : s->userId().mid(3);
            out << who + ":" + QString::number(s->signState());
        }
        return out.join(' ');
    }
    // Reads what the emulator has stored at this moment through its control interface rather than
    // through a flow, so a test can compare the server's copy with the local objects.
    QJsonArray data(const char* collection)
    {
        return emulator.control("GET", "/data").value(collection).toArray();
    }

private slots:
    void initTestCase() { startEmulator(); }

    void init()
    {
        startSession(true);
        project = new VProjectInfo(this);
        project->setId("p-5001");
    }

    void cleanup() { endSession<VProjectBaseInfo, VProjectInfo>(); }

    void postRows_data()
    {
        // Post type 1 is a like and 2 a comment. A reply is also type 2 and differs by a non-empty
        // replyId. The "live" column picks the record class, and with it the expected SourceType.
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("postType");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("replyId");
        QTest::newRow("like a memo") << false << 1 << ""
                                     << "";
        QTest::newRow("comment on a memo") << false << 2 << "Pump at 7"
                                           << "";
        QTest::newRow("reply on a site-live record") << true << 2 << "Agreed"
                                                     << "post-5";
    }

    // The row as sent (every key present), the stored post and its answer.
    void postRows()
    {
        QFETCH(bool, live);
        QFETCH(int, postType);
        QFETCH(QString, content);
        QFETCH(QString, replyId);
        VProjectBaseInfo* record = nullptr;
        if (live) {
            // Both record classes go through the same execute call as VProjectBaseInfo. The source
            // type in the request has to follow from the object itself: 2 for this live record, 1
            // for a memo.
            record = new VLiveInfo(project, this);
            record->setId("sv-1");
        } else {
            record = memo("memo-1");
        }
        auto* flow = make<VCreateProjectPostFlow>();
        QSignalSpy done(flow, &VCreateProjectPostFlow::createProjectPostSuccess);
        flow->execute(record, postType, content, replyId);
        // The request log is read after this wait. Before the answer has arrived, first() on the
        // list of requests could be called on an empty array.
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().at(0).toInt(), postType);
        QCOMPARE(done.first().at(1).value<VProjectBaseInfo*>(), record);
        const QJsonObject sent =
            sentBody(emulator.requestsTo(PostService, "createProjectPost").first());
        QCOMPARE(sent.value("projectId").toString(), QString("p-5001"));
        // Comparing whole objects fails on a missing key as well as on an additional one. A like
        // therefore has to send "Content" and "ReplyId" as empty strings instead of leaving them
        // out.
        QCOMPARE(sent.value("row").toObject(), QJsonObject({{"ProjectId", "p-5001"},
                                                            {"SourceType", live ? 2 : 1},
                                                            {"SourceId", live ? "sv-1" : "memo-1"},
                                                            {"PostType", postType},
                                                            {"Content", content},
                                                            {"ReplyId", replyId}}));
        const QJsonObject row =
            done.first().at(2).toJsonObject().value("Rows").toArray().first().toObject();
        // QJsonObject::keys returns the keys in sorted order, so the expected list has to stay
        // alphabetical. The answer is narrower than the row sent: it has no project or source
        // fields, but adds the id, the date and the creator.
        QCOMPARE(QStringList(row.keys()), (QStringList{"Content", "CreateDate", "CreatePersonId",
                                                       "Id", "PostType", "ReplyId"}));
        QCOMPARE(row.value("CreatePersonId").toString(), QString("u-1001"));
        // The answered row goes into the record unchanged, which shows that it holds enough for a
        // local post. Likes and comments enter through different methods, yet postTypeById has to
        // find either by the server's id.
        if (postType == 1)
            record->addProjectPostThumbByJson(row);
        else
            record->addProjectPostByJson(row);
        QCOMPARE(record->postTypeById(row.value("Id").toString()), postType);
    }

    void recordGone_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("atServer");
        QTest::newRow("like, gone while waiting") << "create" << false;
        QTest::newRow("like, gone at the server") << "create" << true;
        QTest::newRow("delete, gone while waiting") << "delete" << false;
        QTest::newRow("delete, gone at the server") << "delete" << true;
        QTest::newRow("confirm, gone while waiting") << "sign" << false;
        QTest::newRow("confirm, gone at the server") << "sign" << true;
    }

    // No signal for a record that went away; the request behind it runs.
    void recordGone()
    {
        // One body covers three flows and two moments of deletion. The branches below set the
        // flow, service and method, and the rest of the test works through "start", "service" and
        // "method" alone.
        QFETCH(QString, op);
        QFETCH(bool, atServer);
        int signals_ = 0;
        // Success and error feed the same counter, so a report of either kind for the deleted memo
        // would make the total too high. The lambda takes no arguments, which Qt allows for a
        // signal that has some.
        auto count = [&]() { ++signals_; };
        std::function<void(VMemoInfo*)> start;
        QString service = PostService, method;
        // The first request holds the flow; the doomed one and the next follow.
        VMemoInfo* first = memoWithSigns("memo-1", {"a:2"});
        // All three objects carry the id "memo-1" and the same sign entry. Their requests name the
        // same record at the server, and what differs is just which C++ object is still alive when
        // an answer comes in.
        VMemoInfo* doomed = memoWithSigns("memo-1", {"a:2"});
        VMemoInfo* next = memoWithSigns("memo-1", {"a:2"});
        if (op == "create") {
            auto* flow = make<VCreateProjectPostFlow>();
            connect(flow, &VCreateProjectPostFlow::createProjectPostSuccess, this, count);
            connect(flow, &VCreateProjectPostFlow::createProjectPostError, this, count);
            start = [flow](VMemoInfo* m) { flow->execute(m, 1, "", ""); };
            method = "createProjectPost";
        } else if (op == "delete") {
            auto* flow = make<VDeleteProjectPostFlow>();
            connect(flow, &VDeleteProjectPostFlow::deleteProjectPostSuccess, this, count);
            connect(flow, &VDeleteProjectPostFlow::deleteProjectPostError, this, count);
            start = [flow](VMemoInfo* m) { flow->execute(m, "post-3"); };
            method = "deleteProjectPost";
        } else {
            auto* flow = make<VCreateProjectSignFlow>();
            connect(flow, &VCreateProjectSignFlow::createProjectSignSuccess, this, count);
            connect(flow, &VCreateProjectSignFlow::createProjectSignError, this, count);
            start = [flow](VMemoInfo* m) { flow->execute(m); };
            service = SignService;
            method = "createProjectSign";
        }
        // The delay holds the first request open for 200 ms, long enough to delete the memo while
        // its own request is queued or under way. With "times" 1 the request after it is answered
        // without delay.
        fault(service.toUtf8(), method, {{"action", "delay"}, {"delayMs", 200}, {"times", 1}});
        // Here the doomed memo's request goes first, and the wait makes sure that the emulator has
        // it before the memo is deleted. In the other branch no event loop runs between the calls
        // and the deletion, so the doomed request is still in the queue.
        if (atServer) {
            start(doomed);
            start(next);
            QTRY_COMPARE(requests(service.toUtf8(), method), 1);
        } else {
            start(first);
            start(doomed);
            start(next);
        }
        // A direct delete rather than deleteLater: the object has to be gone before the event loop
        // delivers anything else to the flow.
        delete doomed;
        // Sent: the first (or the doomed one at the server) and the next.
        QTRY_COMPARE(requests(service.toUtf8(), method), 2);
        // Only the other requests are answered (the deletion of one post
        // twice: the second hears the server's refusal).
        QTRY_COMPARE(signals_, atServer ? 1 : 2);
        // Reaching the expected count does not rule out one signal too many. The further 100 ms
        // give a late one time to arrive before the count is compared again.
        QTest::qWait(100);
        QCOMPARE(signals_, atServer ? 1 : 2);
        // The surviving memo started with its entry in state 2. State 1 shows that its answer was
        // applied to its own entry and not lost with the deleted memo.
        if (op == "sign")
            QCOMPARE(next->getProjectSignByUserId("u-1001")->signState(), 1);
    }

    // A comment that met a dropped answer is reported, never posted twice.
    void commentNotSentTwice()
    {
        auto* flow = make<VCreateProjectPostFlow>();
        QSignalSpy failed(flow, &VCreateProjectPostFlow::createProjectPostError);
        // The fault applies once, so a repeated request would get through. It would then show
        // twice: as a second entry in the request log and as one more row in "projectPosts".
        fault(PostService, "createProjectPost", {{"action", "http500"}, {"times", 1}});
        const int before = data("projectPosts").size();
        flow->execute(memo("memo-1"), 2, "Once", "");
        QTRY_COMPARE(failed.size(), 1);
        // Leaves time for a repeat to go out after the error was reported. Without this wait the
        // request count could be read too early and pass regardless.
        QTest::qWait(100);
        QCOMPARE(requests(PostService, "createProjectPost"), 1);
        QCOMPARE(failed.first().at(2).toString(), QString("网络异常"));
        QCOMPARE(data("projectPosts").size(), before);
    }

    void signPositions_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("after");
        // State 1 is confirmed, 2 is not, and confirmed entries stand before the others.
        // Confirming puts the user's entry at the head: "b:1 c:2 a:2" becomes "a:1 b:1 c:2".
        // Withdrawing puts it right behind the last confirmed entry: "a:1 b:1 c:1 d:2" becomes
        // "b:1 c:1 a:2 d:2".
        QTest::newRow("confirm, all unconfirmed")
            << true << QStringList{"b:2", "a:2", "c:2"} << "a:1 b:2 c:2";
        QTest::newRow("confirm, some confirmed, user last")
            << true << QStringList{"b:1", "c:2", "a:2"} << "a:1 b:1 c:2";
        // The entry is already at the head, so the state changes while the position stays.
        QTest::newRow("confirm, user first") << true << QStringList{"a:2", "b:1"} << "a:1 b:1";
        // After the other confirmed entries, not before the last of them.
        QTest::newRow("withdraw, user first of three confirmed")
            << false << QStringList{"a:1", "b:1", "c:1", "d:2"} << "b:1 c:1 a:2 d:2";
        QTest::newRow("withdraw, user between confirmed")
            << false << QStringList{"b:1", "a:1", "c:1"} << "b:1 c:1 a:2";
        // With no other confirmed entry left, the place behind the confirmed ones is the head of
        // the list, so the entry stays where it was.
        QTest::newRow("withdraw, only the user confirmed")
            << false << QStringList{"a:1", "b:2"} << "a:2 b:2";
    }

    // The row sent carries the previous state; the entry moves after success.
    void signPositions()
    {
        QFETCH(bool, confirm);
        QFETCH(QStringList, entries);
        QFETCH(QString, after);
        VMemoInfo* m = memoWithSigns("memo-1", entries);
        QSignalSpy moved(m, &VMemoInfo::projectSignMove);
        if (confirm) {
            auto* flow = make<VCreateProjectSignFlow>();
            QSignalSpy done(flow, &VCreateProjectSignFlow::createProjectSignSuccess);
            flow->execute(m);
            QTRY_COMPARE(done.size(), 1);
            const QJsonObject reply = done.first().at(1).toJsonObject();
            QCOMPARE(reply.value("Code").toInt(), 0);  // the whole reply
            const QJsonObject row =
                sentBody(emulator.requestsTo(SignService, "createProjectSign").first())
                    .value("row")
                    .toObject();
            // The request is read back after success, when the local entry already holds state 1.
            // The row still shows 2 because it was recorded as it went out.
            QCOMPARE(row.value("Id").toString(), QString("sign-2"));
            QCOMPARE(row.value("SignState").toInt(), 2);
        } else {
            auto* flow = make<VCancelProjectSignFlow>();
            QSignalSpy done(flow, &VCancelProjectSignFlow::cancelProjectSignSuccess);
            flow->execute(m);
            QTRY_COMPARE(done.size(), 1);
            // A withdrawal names the entry by its id and sends no row, so neither the old nor the
            // new state is part of the request.
            QCOMPARE(sentBody(emulator.requestsTo(SignService, "cancelProjectSign").first()),
                     QJsonObject({{"projectId", "p-5001"}, {"id", "sign-2"}}));
        }
        QCOMPARE(order(m), after);
        QCOMPARE(m->getProjectSignByUserId("u-1001")->recordState(), 0);
        // The expected count comes from the expected text: "a:1 b:1 c:2" contains ":1" twice, so
        // signedCount has to be 2. A count that was not adjusted along with the move would differ.
        QCOMPARE(m->signedCount(), after.count(":1"));
        // The server's copy of the user's entry has to agree with the local one: 1 after a
        // confirmation, 2 after a withdrawal.
        for (const QJsonValue& s : data("projectSigns")) {
            if (s.toObject().value("Id").toString() == "sign-2")
                QCOMPARE(s.toObject().value("SignState").toInt(), confirm ? 1 : 2);
        }
        Q_UNUSED(moved)
    }

    // A memo without the user's entry: nothing sent or changed; the next runs.
    void signWithoutEntry()
    {
        auto* flow = make<VCancelProjectSignFlow>();
        QSignalSpy done(flow, &VCancelProjectSignFlow::cancelProjectSignSuccess);
        QSignalSpy failed(flow, &VCancelProjectSignFlow::cancelProjectSignError);
        VMemoInfo* other = memoWithSigns("memo-1", {"b:1"});
        // This memo holds another user's entry and none of the signed-in user's. The call has to
        // end without waiting for an answer, as none will come, or the memo queued next would
        // never be served.
        flow->execute(other);
        VMemoInfo* mine = memoWithSigns("memo-1", {"a:1"});
        flow->execute(mine);
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().at(0).value<VMemoInfo*>(), mine);
        // Two calls but one request, which belongs to the second memo. The first call is visible
        // in neither signal; its one trace here is the message checked at the end.
        QCOMPARE(requests(SignService, "cancelProjectSign"), 1);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(order(other), QString("b:1"));
        QVERIFY(MessageLog::contains("no sign entry of the user"));
    }

    // A quote in a memo id is doubled in the reminder and log conditions.
    void quotedIds()
    {
        // The conditions are text with the id between single quotes, so a lone quote in the id
        // would end the literal early. Doubling turns o'k into 'o''k', which reads back as the
        // same id.
        QCOMPARE(VSetProjectSignRemindFlow::conditions("o'k"),
                 QString("SourceType = 1 and SourceId = 'o''k'"));
        // The log condition also leaves out action type 7 and asks for ascending creation dates;
        // logList depends on both for its contents and order.
        QCOMPARE(VGetProjectLogListFlow::conditions(2, "o'k"),
                 QString("SourceType = 2 and SourceId = 'o''k' and ActionType != 7 order by "
                         "CreateDate asc"));
        auto* remind = make<VSetProjectSignRemindFlow>();
        auto* logs = make<VGetProjectLogListFlow>();
        QSignalSpy reminded(remind, &VSetProjectSignRemindFlow::setProjectSignRemindSuccess);
        QSignalSpy logged(logs, &VGetProjectLogListFlow::getProjectLogListSuccess);
        VMemoInfo* m = memo("o'k");
        remind->execute(m);
        logs->execute(m);
        QTRY_COMPARE(reminded.size(), 1);
        QTRY_COMPARE(logged.size(), 1);
        // No sign entry belongs to this memo, so the request succeeds with "Data" 0. For the demo
        // memo further down the same field is 2, one for each entry flagged.
        QCOMPARE(reminded.first().at(1).toJsonObject().value("Data").toInt(), 0);
        QCOMPARE(sentBody(emulator.requestsTo(SignService, "setProjectSignRemind").first()),
                 QJsonObject({{"projectId", "p-5001"},
                              {"conditions", "SourceType = 1 and SourceId = 'o''k'"},
                              {"isRemind", 1}}));
        // The source type is 1 because the record is a memo, whereas the text checked above was
        // built for type 2.
        QCOMPARE(sentBody(emulator.requestsTo(LogService, "getProjectLogList").first())
                     .value("conditions")
                     .toString(),
                 VGetProjectLogListFlow::conditions(1, "o'k"));

        // The demo memo: both entries flagged.
        remind->execute(memo("memo-1"));
        QTRY_COMPARE(reminded.size(), 2);
        QCOMPARE(reminded.last().at(1).toJsonObject().value("Data").toInt(), 2);
        for (const QJsonValue& s : data("projectSigns"))
            QCOMPARE(s.toObject().value("IsRemind").toInt(), 1);
    }

    void remindTimeout_data()
    {
        QTest::addColumn<bool>("memoGone");
        QTest::newRow("memo kept") << false;
        QTest::newRow("memo gone at the server") << true;
    }

    // The reminder time-out reports by itself, also for a memo that went away.
    void remindTimeout()
    {
        QFETCH(bool, memoGone);
        // The first request is seen under way well before its time-out, on a loaded machine too.
        const int timeoutMs = 1000;
        // The answer comes about 500 ms after the time-out. That is enough to see the error first
        // and to have a real late answer to ignore afterwards.
        const int answerMs = 1500;
        auto* flow = make<VSetProjectSignRemindFlow>(timeoutMs);
        QSignalSpy failed(flow, &VSetProjectSignRemindFlow::setProjectSignRemindError);
        QSignalSpy done(flow, &VSetProjectSignRemindFlow::setProjectSignRemindSuccess);
        fault(SignService, "setProjectSignRemind",
              {{"action", "delay"}, {"delayMs", answerMs}, {"times", 1}});
        VMemoInfo* m = memo("memo-1");
        QElapsedTimer sent;
        // Started before the request goes out. The loop at the end waits until 1800 ms on this
        // clock, 300 ms more than the delay, to cover the time it took to send.
        sent.start();
        flow->execute(m);
        flow->execute(memo("memo-2"));
        QTRY_COMPARE(requests(SignService, "setProjectSignRemind"), 1);
        // The memo is deleted once its request is known to be at the emulator. The error expected
        // next carries a code and two texts but no record, so it can be reported without touching
        // the deleted memo.
        if (memoGone)
            delete m;
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first(),
                 (QList<QVariant>{991, "设置是否已发送提醒超时", "设置是否已发送提醒失败"}));
        // The second memo's request gets its answer normally, since the fault applied once. The
        // flow therefore has to carry on with its queue after a time-out.
        QTRY_COMPARE(done.size(), 1);
        // Past the late answer: it completes nothing.
        while (sent.elapsed() < answerMs + 300)
            QTest::qWait(50);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(done.size(), 1);
    }

    // Oldest first, the read entry absent, an entry missing from the answer removed.
    void logList()
    {
        VMemoInfo* m = memo("memo-1");
        // This entry exists locally and not at the server. After the load it has to be gone, so
        // the answer replaces the set of entries instead of just adding to it.
        auto* stale = new VProjectLog(m);
        stale->fillInfo(QJsonObject{{"Id", "log-stale"}, {"ActionType", 1}});
        m->addProjectLog(stale);
        auto* flow = make<VGetProjectLogListFlow>();
        QSignalSpy done(flow, &VGetProjectLogListFlow::getProjectLogListSuccess);
        flow->execute(m);
        QTRY_COMPARE(done.size(), 1);
        QStringList ids;
        for (int i = 0; i < m->logCount(); ++i)
            ids << m->getProjectLog(i)->id();
        QCOMPARE(ids, (QStringList{"log-1", "log-2"}));

        // A confirmation adds its entry at the end; a record whose project
        // went away is dropped silently.
        auto* sign = make<VCreateProjectSignFlow>();
        QSignalSpy signed_(sign, &VCreateProjectSignFlow::createProjectSignSuccess);
        // A second object for the same server record. Its confirmation adds a log entry at the
        // server, while "m" learns of that entry through its next load.
        VMemoInfo* mine = memoWithSigns("memo-1", {"a:2"});
        sign->execute(mine);
        QTRY_COMPARE(signed_.size(), 1);
        flow->execute(m);
        QTRY_COMPARE(done.size(), 2);
        // The two known entries come back together with the new one, and the count is 3 rather
        // than 5: entries already present are matched, not added again.
        QCOMPARE(m->logCount(), 3);
        QCOMPARE(m->getProjectLog(2)->actionType(), 5);

        auto* orphan = new VMemoInfo(nullptr, this);
        orphan->setId("memo-1");
        flow->execute(orphan);
        flow->execute(m);
        QTRY_COMPARE(done.size(), 3);
        // Four calls were made on this flow, and the one for the memo without a project sent
        // nothing. The call queued behind it still completed.
        QCOMPARE(requests(LogService, "getProjectLogList"), 3);
    }

    // A refused log list is reported with the reply; the log keeps only
    // its length and keys.
    void logListFailure()
    {
        auto* flow = make<VGetProjectLogListFlow>();
        QSignalSpy failed(flow, &VGetProjectLogListFlow::getProjectLogListError);
        // The refusal carries a data field that is easy to search for. It has to reach the caller
        // in the third argument of the error signal and must not turn up in the message log.
        fault(LogService, "getProjectLogList",
              {{"action", "code"},
               {"code", 1017},
               {"error", "busy"},
               {"data", QJsonObject{{"Phone", "13800009999"}}}});
        MessageLog::clear();
        flow->execute(memo("memo-1"));
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toInt(), 1017);
        QVERIFY(failed.first().at(2).toString().contains("13800009999"));
        QVERIFY2(!MessageLog::contains("13800009999"), qPrintable(MessageLog::text()));
    }

    // Created and set up in the registry's order.
    void registry()
    {
        VTolVaneFlow flows;
        flows.init(user, nullptr, network, nullptr, nullptr, nullptr);
        QStringList order;
        const QStringList mine{"VCreateProjectSignFlow",    "VCancelProjectSignFlow",
                               "VCreateProjectPostFlow",    "VDeleteProjectPostFlow",
                               "VSetProjectSignRemindFlow", "VGetProjectLogListFlow"};
        // QObject::children lists children in the order they were added, which here is the order
        // of creation. Other flows in between are skipped, so the test pins the relative order of
        // these six and not their absolute places.
        for (QObject* child : flows.children()) {
            const QString name = child->metaObject()->className();
            if (mine.contains(name)) {
                order << name;
                QCOMPARE(qobject_cast<VRequestFlow*>(child)->state(), int(VRequestFlow::Idle));
            }
        }
        QCOMPARE(order, mine);
    }
};

// The test class is declared in this source file with Q_OBJECT, so its generated meta-object code
// has to be included after the class; without it the program does not link.
QTEST_MAIN(TestPostSignFlows)
#include "tst_postsignflows.moc"
