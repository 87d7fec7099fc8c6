/*
 * Runs queued request flows against an emulated server and checks how they handle replies, server
 * errors, time-outs, destroyed targets and stops. init gives each test a new user and network
 * service. A test then builds flows and rooms with the helpers, sets faults in the emulator, calls
 * execute and reads the outcome from signal spies and the emulator's request log. A two-step flow
 * defined here covers multi-step heads and stopping. A fault has to be set before the execute that
 * is to meet it, and a spy attached before the signal it counts.
 */
#include <QElapsedTimer>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "MessageLog.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VChatMessageService.h"
#include "VChatRoom.h"
#include "VFriendInfo.h"
#include "VGetChatRoomFlow.h"
#include "VGetMessageApplyFlow.h"
#include "VHttpRequestManager.h"
#include "VNetworkDBService.h"
#include "VRequestFlow.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

struct VRoomApplyRequest
{
    // Becomes null when the room is destroyed, so an entry still in the queue never holds a
    // dangling pointer.
    QPointer<VChatRoom> target;
    // False makes sendStep post nothing, which is how a test produces a step without a request.
    bool postSecondStep = true;
};

// Two server steps per head: the room's id, then the room's applications.
// Stoppable.
class VRoomApplyFlow : public VQueuedRequestFlow<VRoomApplyRequest>
{
    Q_OBJECT
public:
    using VQueuedRequestFlow::VQueuedRequestFlow;

    // Has to run before the first execute: it hands the base class the user, the service, the
    // texts and the reply slots. The flow() helper does this for the tests.
    void init(VTolVaneUser* user, VNetworkDBService* service)
    {
        // Built once and shared by every instance. The tests see these values again in
        // roomApplyError: 2090 for the step that is not posted, 样例超时 for a time-out.
        static const Texts texts{
            "VRoomApplyFlow", "onInnerRoomSuccess", "onInnerRoomError", 2090,
            "样例失败",       "样例超时",           "样例失败",         " --> 重试"};
        // SLOT() turns the signatures into strings that are matched at run time, so renaming a
        // slot or changing its parameters still compiles but no longer connects. Change both
        // places together.
        setup(user, service, texts, SLOT(onInnerRoomSuccess(QJsonObject)),
              SLOT(onInnerRoomError(int, int, QString, QByteArray)),
              SLOT(onInnerConnectionTimeOut()));
        // The second step has its own success slot but shares the error slot, so a failure in
        // either step takes the same path to roomApplyError.
        addStep(&m_applyListener, SLOT(onInnerApplySuccess(QJsonObject)),
                SLOT(onInnerRoomError(int, int, QString, QByteArray)));
    }
    void execute(VChatRoom* room, bool postSecondStep = true) { enqueue({room, postSecondStep}); }
    // Returns how many requests were dropped, counting the one in flight: 2 for one sent and one
    // waiting, 0 for an idle flow.
    int abortAll() { return stopAll(); }

signals:
    void roomApplySuccess(VChatRoom* room, int rows);
    void roomApplyError(int code, QString error, QString data);

public slots:
    void onInnerRoomSuccess(QJsonObject json)
    {
        // False means the reply is not to be used, so the slot leaves before it touches the head
        // or its target.
        if (!takeStepReply(json))
            return;
        // The id has to be stored before nextStep, because sendStep builds its condition from the
        // target's id.
        head().target->setId(VUtils::getFirstRow(json).value("Id").toString());
        nextStep();
    }
    void onInnerApplySuccess(QJsonObject json)
    {
        VRoomApplyRequest request;
        // Takes the finished request out into a local, so the signal below does not depend on what
        // the queue holds by then.
        if (!takeHead(json, &request))
            return;
        // A reply without "Data" or "Rows" counts as 0 rows, since Qt's JSON conversions give
        // empty values for missing keys.
        emit roomApplySuccess(request.target,
                              json.value("Data").toObject().value("Rows").toArray().size());
        // Comes after the signal, so directly connected receivers have this room's result before
        // the queue moves on.
        doExecute();
    }
    void onInnerRoomError(int errorSource, int code, QString error, QByteArray data)
    {
        handleError(errorSource, code, error, data);
    }
    void onInnerConnectionTimeOut() { handleTimeout(); }

protected:
    void sendHead() override
    {
        m_network->getChatRoom(head().target->getPeerId(), head().target->getPeerType(),
                               &m_listener);
    }
    // The step number is ignored because there is only one step after the head. With
    // postSecondStep false it returns without a request, and the flow is expected to report that
    // at once. For a room with id r-8001 the condition reads ChatRoomId = 'r-8001'.
    void sendStep(int) override
    {
        if (head().postSecondStep)
            m_network->getMessageApply_1(
                QStringLiteral("ChatRoomId = '%1'").arg(head().target->getId()), &m_applyListener);
    }
    // The signal carries the code and texts but not the room, so a receiver cannot tell from it
    // which request failed.
    void reportError(const VRoomApplyRequest&, int code, const QString& error,
                     const QString& data) override
    {
        emit roomApplyError(code, error, data);
    }

private:
    // Kept apart from m_listener because the second step's reply goes to a different success slot.
    VHttpJsonListener m_applyListener;
};

class TestRoomFlows : public QObject
{
    Q_OBJECT
private:
    TestEmulator emulator;
    QTemporaryDir dir;
    QSettings* settings = nullptr;
    // The user and the service are created in init and deleted in cleanup, so these pointers are
    // valid only while a test runs.
    VTolVaneUser* user = nullptr;
    VNetworkDBService* service = nullptr;

    // The peer belongs to the test object. The room starts without an id, which lets the tests see
    // whether a flow has set one.
    VChatRoom* room(const QString& peerId)
    {
        auto* peer = new VFriendInfo(this);
        peer->setId(peerId);
        return new VChatRoom(peer, peer);
    }
    // Calls init before any request can be queued. The flow is a child of the test object, so
    // tests do not delete it themselves.
    template <typename Flow>
    Flow* flow(int timeoutMs)
    {
        auto* f = new Flow(this);
        f->init(user, service);
        f->setRequestTimeout(timeoutMs);
        return f;
    }
    // Counts requests since init last cleared the log, so the numbers are per test or data row,
    // not per run.
    int roomCalls() { return emulator.requestsTo("ChatMessageService", "getChatRoom").size(); }
    int applyCalls()
    {
        return emulator.requestsTo("MessageApplyService", "getMessageApply_1").size();
    }

private slots:
    void initTestCase()
    {
        // Lets the spies record room pointers and the tests read them back with
        // value<VChatRoom*>().
        qRegisterMetaType<VChatRoom*>();
        QVERIFY(dir.isValid());
        // A failure here keeps Qt Test from running the test functions, so none of them meets an
        // emulator that is not up.
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        MessageLog::install();
    }
    void cleanupTestCase() { MessageLog::uninstall(); }

    // Qt Test calls this before each test function and each data row, so faults, log entries and
    // sign-in state do not carry over. The service needs the user for setServer, and sign-in comes
    // last, once settings and services point at the emulator.
    void init()
    {
        ProgramSetup::pointAt(settings, emulator);
        emulator.clearFaults();
        emulator.clearLog();
        MessageLog::clear();
        user = new VTolVaneUser(this);
        service = new VNetworkDBService;
        service->setServer(user, "1.3.9.342");
        ProgramSetup::pointServices(service, emulator);
        ProgramSetup::signIn(user, emulator);
    }
    void cleanup()
    {
        // The service goes first because it was given the user through setServer.
        delete service;
        service = nullptr;
        delete user;
        user = nullptr;
    }

    // The id comes from the first row, with one idChanged and the success signal.
    void roomIdIsSet()
    {
        auto* f = flow<VGetChatRoomFlow>(5000);
        VChatRoom* r = room("u-1002");
        QSignalSpy ids(r, &VChatRoom::idChanged);
        QSignalSpy done(f, &VGetChatRoomFlow::getChatRoomSuccess);
        f->execute(r);
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(ids.size(), 1);
        QVERIFY(!r->getId().isEmpty());
        QCOMPARE(done.first().at(0).value<VChatRoom*>(), r);
        const QJsonArray calls = emulator.requestsTo("ChatMessageService", "getChatRoom");
        QCOMPARE(calls.size(), 1);
        const QJsonObject body = emulator.requestBody(calls.first().toObject());
        QCOMPARE(body.value("peerId").toString(), QString("u-1002"));
        QCOMPARE(body.value("peerType").toInt(), 1);
        // State 1 is the idle state: the queue is empty and no request is under way.
        QCOMPARE(f->state(), 1);
    }

    // The reply row holds only a "PeerId", so looking up its "Id" gives an empty string. That
    // still counts as success and replaces the id the room had.
    void rowWithoutIdGivesEmptyId()
    {
        QVERIFY(emulator.setFault(
            "ChatMessageService", "getChatRoom",
            {{"action", "reply"},
             {"reply", QJsonObject{{"Code", 0},
                                   {"Data", QJsonObject{{"Rows", QJsonArray{QJsonObject{
                                                                     {"PeerId", "u-1002"}}}}}}}}}));
        auto* f = flow<VGetChatRoomFlow>(5000);
        VChatRoom* r = room("u-1002");
        // A value to lose: without it, an id that was cleared would look the same as one never
        // touched.
        r->setId("old");
        QSignalSpy ids(r, &VChatRoom::idChanged);
        QSignalSpy done(f, &VGetChatRoomFlow::getChatRoomSuccess);
        f->execute(r);
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(ids.size(), 1);
        QCOMPARE(r->getId(), QString());
    }

    // A target destroyed while its request waits or is in flight ends silently,
    // also when its request then times out.
    void destroyedTarget_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("waiting") << "waiting";
        QTest::newRow("in flight") << "flight";
        QTest::newRow("in flight, then timed out") << "timeout";
    }
    void destroyedTarget()
    {
        QFETCH(QString, when);
        // The fault applies to one request, so the second room's request gets a normal answer. The
        // delay of 200 ms keeps the first in flight while a room is deleted; silence lets the 150
        // ms time-out strike instead.
        QVERIFY(emulator.setFault(
            "ChatMessageService", "getChatRoom",
            {{"action", when == "timeout" ? "silence" : "delay"}, {"delayMs", 200}, {"times", 1}}));
        auto* f = flow<VGetChatRoomFlow>(when == "timeout" ? 150 : 5000);
        QSignalSpy done(f, &VGetChatRoomFlow::getChatRoomSuccess);
        QSignalSpy errors(f, &VGetChatRoomFlow::getChatRoomError);
        VChatRoom* first = room("u-1002");
        VChatRoom* second = room("u-1003");
        f->execute(first);
        f->execute(second);
        // The first request is already out, so the second room is the one still waiting in the
        // queue.
        if (when == "waiting")
            delete second;
        else
            delete first;
        QTRY_COMPARE(f->state(), 1);
        // Leaves time for a late signal to arrive, so that the counts below would catch it.
        QTest::qWait(100);
        QCOMPARE(errors.size(), 0);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().at(0).value<VChatRoom*>(), when == "waiting" ? first : second);
        // A room destroyed while waiting is never asked for, which leaves 1 call. One destroyed in
        // flight had already been sent, so the other room makes it 2.
        QCOMPARE(roomCalls(), when == "waiting" ? 1 : 2);
    }

    // A time-out cancels only the flow's own request: the requests queued
    // behind it on the same service, its own and another flow's, are sent.
    void timeoutLeavesOtherRequests()
    {
        QVERIFY(emulator.setFault("ChatMessageService", "getChatRoom",
                                  {{"action", "silence"}, {"times", 1}}));
        // The test rests on this: with one request at a time, the silent one holds up everything
        // behind it, including the other flow's.
        QCOMPARE(service->getChatMessageService()->requestManager()->maxConcurrent(), 1);
        auto* a = flow<VGetChatRoomFlow>(150);
        auto* b = flow<VGetChatRoomFlow>(30000);
        // The room behind is sent once the first has failed, with a time-out it does not race.
        QObject longer;
        // The local context object ends the connection when the test returns, although the flow
        // itself lives on.
        connect(a, &VGetChatRoomFlow::getChatRoomError, &longer,
                [a] { a->setRequestTimeout(30000); });
        QSignalSpy aErrors(a, &VGetChatRoomFlow::getChatRoomError);
        QSignalSpy aDone(a, &VGetChatRoomFlow::getChatRoomSuccess);
        QSignalSpy bDone(b, &VGetChatRoomFlow::getChatRoomSuccess);
        VChatRoom* timedOut = room("u-1002");
        VChatRoom* behind = room("u-1003");
        VChatRoom* other = room("u-1004");
        a->execute(timedOut);
        a->execute(behind);
        b->execute(other);
        QTRY_COMPARE(aErrors.size(), 1);
        QCOMPARE(aErrors.first(), QVariantList({991, QStringLiteral("获取房间号超时"),
                                                QStringLiteral("获取聊天室ID信息失败")}));
        QTRY_COMPARE(bDone.size(), 1);
        QTRY_COMPARE(aDone.size(), 1);
        QVERIFY(!other->getId().isEmpty());
        QVERIFY(!behind->getId().isEmpty());
        QVERIFY(timedOut->getId().isEmpty());
        // One call each for the timed-out room, the one behind it and the other flow's: nothing is
        // sent twice or lost.
        QCOMPARE(roomCalls(), 3);
    }

    // Server failures: "Code" -1 gives the flow's code and texts; others pass.
    void chatRoomFailures_data()
    {
        QTest::addColumn<int>("serverCode");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        // Code -1 is replaced by the flow's 2015 and its own text, while 1007 arrives unchanged
        // with the server's "refused".
        QTest::newRow("-1") << -1 << 2015 << QStringLiteral("获取聊天室ID信息失败");
        QTest::newRow("other") << 1007 << 1007 << QStringLiteral("refused");
    }
    void chatRoomFailures()
    {
        QFETCH(int, serverCode);
        QFETCH(int, code);
        QFETCH(QString, error);
        QVERIFY(
            emulator.setFault("ChatMessageService", "getChatRoom",
                              {{"action", "code"}, {"code", serverCode}, {"error", "refused"}}));
        auto* f = flow<VGetChatRoomFlow>(5000);
        QSignalSpy errors(f, &VGetChatRoomFlow::getChatRoomError);
        f->execute(room("u-1002"));
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).toInt(), code);
        QCOMPARE(errors.first().at(1).toString(), error);
        // The third argument differs too: a fixed text for -1, otherwise the server's reply as
        // JSON text, from which the code can be read back.
        if (serverCode == -1)
            QCOMPARE(errors.first().at(2).toString(), QStringLiteral("操作失败"));
        else
            QCOMPARE(VUtils::bytesToJsonObject(errors.first().at(2).toString().toUtf8())
                         .value("Code")
                         .toInt(),
                     serverCode);
    }

    // The whole reply is handed on; its failures and time-out as the flow reports them.
    void messageApply_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("code");  // 0: success
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("data");
        // "Total" and "Extra" are there to show that the flow passes on fields beyond the rows.
        const QJsonObject reply{
            {"Code", 0},
            {"Error", ""},
            {"Data", QJsonObject{{"Rows", QJsonArray{QJsonObject{{"Id", "ma-9"}, {"State", 1}}}},
                                 {"Total", 1}}},
            {"Extra", "kept"}};
        QTest::newRow("reply unchanged")
            << QJsonObject{{"action", "reply"}, {"reply", reply}} << 0 << ""
            << "";
        QTest::newRow("Code -1") << QJsonObject{{"action", "code"}, {"code", -1}} << 2015
                                 << QStringLiteral("获取聊天室ID信息失败")
                                 << QStringLiteral("操作失败");
        QTest::newRow("time-out") << QJsonObject{{"action", "silence"}, {"times", 1}} << 991
                                  << QStringLiteral("获取消息响应失败") << "";
    }
    void messageApply()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(int, code);
        QFETCH(QString, error);
        QFETCH(QString, data);
        QVERIFY(emulator.setFault("MessageApplyService", "getMessageApply_1", fault));
        // Only the silent row is to trip the time-out; an answer must never race it.
        auto* f = flow<VGetMessageApplyFlow>(fault.value("action") == "silence" ? 150 : 30000);
        QSignalSpy done(f, &VGetMessageApplyFlow::getMessageApplySuccess);
        QSignalSpy errors(f, &VGetMessageApplyFlow::getMessageApplyError);
        f->execute("ChatRoomId = 'r-8001'");
        // Either signal ends the wait, so one check serves the success and failure rows.
        QTRY_COMPARE(done.size() + errors.size(), 1);
        if (code == 0) {
            QCOMPARE(done.first().at(0).toJsonObject(), fault.value("reply").toObject());
        } else {
            QCOMPARE(errors.first(), QVariantList({code, error, data}));
        }
        QCOMPARE(f->state(), 1);
        const QJsonObject body = emulator.requestBody(
            emulator.requestsTo("MessageApplyService", "getMessageApply_1").first().toObject());
        QCOMPARE(body.value("conditions").toString(), QString("ChatRoomId = 'r-8001'"));
    }

    // Each step of a head gets the whole request time; a silent second step
    // times out through the one time-out slot and the next head runs.
    void multiStepHead()
    {
        // Two delays of 1500 ms add up to 3000 ms, past the 2500 ms limit. The head succeeds only
        // if the time starts afresh for the second step.
        QVERIFY(emulator.setFault("ChatMessageService", "getChatRoom",
                                  {{"action", "delay"}, {"delayMs", 1500}, {"times", 1}}));
        QVERIFY(emulator.setFault("MessageApplyService", "getMessageApply_1",
                                  {{"action", "delay"}, {"delayMs", 1500}, {"times", 1}}));
        // Each step well inside the time-out, the two together past it.
        auto* f = flow<VRoomApplyFlow>(2500);
        QSignalSpy done(f, &VRoomApplyFlow::roomApplySuccess);
        QSignalSpy errors(f, &VRoomApplyFlow::roomApplyError);
        VChatRoom* r = room("u-1002");
        f->execute(r);
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().at(0).value<VChatRoom*>(), r);
        QCOMPARE(errors.size(), 0);
        QCOMPARE(roomCalls(), 1);
        QCOMPARE(applyCalls(), 1);

        QVERIFY(emulator.setFault("MessageApplyService", "getMessageApply_1",
                                  {{"action", "silence"}, {"times", 1}}));
        VChatRoom* next = room("u-1003");
        // This room gets its id, then its second step meets the silence. The room queued after it
        // has to run once the time-out is reported.
        f->execute(room("u-1004"));
        f->execute(next);
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors.first(),
                 QVariantList({991, QStringLiteral("样例超时"), QStringLiteral("样例失败")}));
        QTRY_COMPARE(done.size(), 2);
        QCOMPARE(done.last().at(0).value<VChatRoom*>(), next);
        // One call from the first part, the silent one and the one for the last room.
        QCOMPARE(applyCalls(), 3);
        QCOMPARE(f->state(), 1);
    }

    // A step that the REST facade does not post fails at once, not after the time-out.
    void unpostedStepFailsAtOnce()
    {
        auto* f = flow<VRoomApplyFlow>(60000);
        QSignalSpy errors(f, &VRoomApplyFlow::roomApplyError);
        QElapsedTimer clock;
        clock.start();
        f->execute(room("u-1002"), false);
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 60000);
        // The flow's time-out is 60000 ms, so a failure within half of that cannot have come from
        // the timer.
        QVERIFY(clock.elapsed() < 30000);
        QCOMPARE(errors.first(),
                 QVariantList({2090, QStringLiteral("样例失败"), QStringLiteral("操作失败")}));
        QCOMPARE(f->state(), 1);
    }

    // abortAll drops the queue, cancels only the flow's own request and
    // ignores what still arrives until the next execute.
    void stoppedFlow()
    {
        auto* f = flow<VRoomApplyFlow>(5000);
        // Stopping an idle flow drops nothing and leaves it idle; state 3 appears only when there
        // was something to stop.
        QCOMPARE(f->abortAll(), 0);
        QCOMPARE(f->state(), 1);
        QVERIFY(emulator.setFault("ChatMessageService", "getChatRoom",
                                  {{"action", "delay"}, {"delayMs", 200}, {"times", 1}}));
        auto* other = flow<VGetChatRoomFlow>(5000);
        QSignalSpy otherDone(other, &VGetChatRoomFlow::getChatRoomSuccess);
        QSignalSpy done(f, &VRoomApplyFlow::roomApplySuccess);
        QSignalSpy errors(f, &VRoomApplyFlow::roomApplyError);
        VChatRoom* dropped = room("u-1002");
        f->execute(dropped);
        f->execute(room("u-1003"));
        // Shares the service with the stopped flow, so it shows that abortAll leaves another
        // flow's request alone.
        other->execute(room("u-1004"));
        QCOMPARE(f->abortAll(), 2);
        QCOMPARE(f->state(), 3);
        QTRY_COMPARE(otherDone.size(), 1);
        // Longer than the 200 ms delay, so the answer to the cancelled request would have come by
        // now if it were still being handled.
        QTest::qWait(300);
        QCOMPARE(done.size() + errors.size(), 0);
        QVERIFY(dropped->getId().isEmpty());
        QCOMPARE(f->state(), 3);

        VChatRoom* again = room("u-1003");
        // A stopped flow needs no reset: execute takes it from state 3 to 2, and it ends in 1 when
        // the queue is done.
        f->execute(again);
        QVERIFY(f->state() == 2);
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().at(0).value<VChatRoom*>(), again);
        QCOMPARE(errors.size(), 0);
        QCOMPARE(f->state(), 1);
    }
};

// Runs without a GUI application object. The .moc include after it is needed because the Q_OBJECT
// classes are defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestRoomFlows)
#include "tst_roomflows.moc"
