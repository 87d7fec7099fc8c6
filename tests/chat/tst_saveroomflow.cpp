// The chat-room save flow and its save task against the real local store and
// the emulator's room-id service.

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "MessageLog.h"
#include "ProgramSetup.h"
#include "SqliteLock.h"
#include "TestEmulator.h"
#include "TestHome.h"
#include "TestTime.h"
#include "VChatMessageInfo.h"
#include "VChatMessageInfoList.h"
#include "VChatRoom.h"
#include "VFriendInfo.h"
#include "VLocalDBService.h"
#include "VNetworkDBService.h"
#include "VSaveChatRoomFlow.h"
#include "VTolVaneUser.h"

class TstSaveRoomFlow : public QObject
{
    Q_OBJECT
private:
    TestEmulator emulator;
    QTemporaryDir dir;
    TestHome home{QStringLiteral("tst_saveroomflow")};
    QSettings* settings = nullptr;
    VTolVaneUser* user = nullptr;
    VNetworkDBService* service = nullptr;
    VLocalDBService* store = nullptr;
    VSaveChatRoomFlow* flow = nullptr;
    int next = 0;

    VChatRoom* room(const QString& id, const QString& peerId = QStringLiteral("u-1002"))
    {
        auto* peer = new VFriendInfo(this);
        peer->setId(peerId);
        auto* r = new VChatRoom(peer, peer);
        r->setId(id);
        return r;
    }
    VChatMessageInfo* unread(VChatRoom* r, int i)
    {
        auto* m = new VChatMessageInfo(QStringLiteral("%1-%2").arg(r->getId()).arg(i), r);
        m->setMessageType(1);
        m->setMessage(QStringLiteral("m%1").arg(i));
        m->setSenderId(QStringLiteral("other"));
        m->setMessageState(0);
        m->setRecordState(1);
        m->setSendTime(QDateTime::currentDateTime());
        r->getChatMessageList()->append(m);
        r->setUnreadMessageCount(r->getUnreadMessageCount() + 1);
        return m;
    }
    bool stored(const QString& roomId)
    {
        return !store->getLocalChatRoomByRoomId(roomId).isEmpty();
    }
    int roomCalls() { return emulator.requestsTo("ChatMessageService", "getChatRoom").size(); }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<VChatRoom*>();
        QVERIFY(home.use());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        store = new VLocalDBService;
        ProgramSetup::setUpStore(store);
        QVERIFY(store->openSqlDatabase(QStringLiteral("owner")));
    }
    void cleanupTestCase() { delete store; }

    void init()
    {
        ProgramSetup::pointAt(settings, emulator);
        emulator.clearFaults();
        emulator.clearLog();
        user = new VTolVaneUser(this);
        service = new VNetworkDBService;
        service->setServer(user, "1.3.9.342");
        ProgramSetup::pointServices(service, emulator);
        ProgramSetup::signIn(user, emulator);
        flow = new VSaveChatRoomFlow;
        flow->init(user, store, service);
        flow->setRequestTimeout(5000);
    }
    void cleanup()
    {
        delete flow;
        delete service;
        delete user;
    }

    // Rooms with ids go to the worker at once and are written in order; a
    // room without id gets it first.
    void writtenInOrder()
    {
        QSignalSpy done(flow, &VSaveChatRoomFlow::saveChatRoomSuccess);
        VChatRoom* a = room("wa");
        VChatRoom* b = room(QString(), "u-1003");
        VChatRoom* c = room("wc");
        unread(c, 0);
        flow->saveChatRoomTop(a);
        QVERIFY(flow->isWorkerRunning());
        flow->saveChatRoomTop(b);
        flow->saveChatRoom(c);
        QTRY_COMPARE(done.count(), 3);
        QCOMPARE(done.at(0).at(0).value<VChatRoom*>(), a);
        QCOMPARE(done.at(1).at(0).value<VChatRoom*>(), b);
        QCOMPARE(done.at(2).at(0).value<VChatRoom*>(), c);
        QCOMPARE(done.at(2).at(1).toInt(), 2);
        QVERIFY(!b->getId().isEmpty());
        QCOMPARE(roomCalls(), 1);
        for (VChatRoom* r : {a, b, c}) {
            QVERIFY(stored(r->getId()));
            QCOMPARE(r->recordState(), 0);
        }
        QCOMPARE(store->getChatMessageCount("wc"), 1);
        QCOMPARE(c->getChatMessageList()->at(0)->recordState(), 0);
        // Drained: the thread stops; the next request starts it again.
        QTRY_VERIFY(!flow->isWorkerRunning());
        a->setIsTop(3);
        flow->saveChatRoomTop(a);
        QVERIFY(flow->isWorkerRunning());
        QTRY_COMPARE(done.count(), 4);
        QCOMPARE(store->getLocalChatRoomByRoomId("wa").value("IsTop").toInt(), 3);
        QTRY_VERIFY(!flow->isWorkerRunning());
    }

    void readMarks()
    {
        QSignalSpy done(flow, &VSaveChatRoomFlow::saveChatRoomSuccess);
        VChatRoom* r = room("marks");
        for (int i = 0; i < 5; ++i)
            unread(r, i);
        flow->setAllMessageRead(r);
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(1).toInt(), 3);
        QCOMPARE(r->getUnreadMessageCount(), 0);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(r->getChatMessageList()->at(i)->messageState(), 1);
        // Rows are taken when the request is handed over: after the marks.
        flow->saveChatRoom(r);
        QTRY_COMPARE(done.count(), 2);
        QCOMPARE(store->getChatMessageUnreadCount("marks"), 0);
        // Operation 4 raises the count once and marks the stored row unread.
        QSignalSpy counts(r, &VChatRoom::unreadMessageCountChanged);
        flow->setMessageUnread(r, "marks-2");
        QTRY_COMPARE(done.count(), 3);
        QCOMPARE(done.at(2).at(1).toInt(), 4);
        QCOMPARE(r->getUnreadMessageCount(), 1);
        QCOMPARE(counts.count(), 1);
        QCOMPARE(r->getChatMessageList()->at(2)->messageState(), 0);
        QCOMPARE(store->getChatMessageUnreadCount("marks"), 1);
    }

    // A change made after the rows were taken survives the reset.
    void laterChangeSurvives()
    {
        QSignalSpy done(flow, &VSaveChatRoomFlow::saveChatRoomSuccess);
        VChatRoom* r = room("later");
        flow->saveChatRoomTop(r);
        r->setRecordState(0);
        r->setIsTop(5);
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(r->recordState(), 2);
    }

    // Requests for a room while its write is with the worker take the rows
    // once, after the answer; a backlog goes in slices, also at sign-out.
    void burstWrittenOnce()
    {
        QSignalSpy handed(flow, &VSaveChatRoomFlow::saveRoom);
        VChatRoom* r = room("burst");
        const int slice = VSaveChatRoomFlow::RowsPerWrite;
        const int n = slice * 2 + slice / 2;
        for (int i = 0; i < n; ++i)
            unread(r, i);
        for (int i = 0; i < 3; ++i) {
            flow->saveChatRoom(r);
            flow->saveChatRoomTop(r);
            flow->saveChatRoomTop(r);
        }
        QTRY_VERIFY(!flow->isWorkerRunning());
        int records = 0;
        QList<int> slices;
        for (const QList<QVariant>& args : handed) {
            const RequestData data = args.at(0).value<RequestData>();
            records += data.optType == 1;
            if (data.optType == 2)
                slices.append(data.messageSet.value("Rows").toArray().size());
        }
        QCOMPARE(records, 2);
        QCOMPARE(slices, QList<int>({slice, slice, slice / 2}));
        QCOMPARE(store->getChatMessageCount("burst"), n);
        QVERIFY(!r->needSaveMessages());
        QCOMPARE(store->getChatMessageUnreadCount("burst"), n);

        for (int i = n; i < 2 * n; ++i)
            unread(r, i);
        flow->saveChatRoomTop(r);
        flow->saveChatRoomTop(r);
        flow->writeNow({r});
        QCOMPARE(store->getChatMessageCount("burst"), 2 * n);
        QVERIFY(!r->needSaveMessages());
        QCOMPARE(r->recordState(), 0);
    }

    void refusedWriteGivesError()
    {
        QSignalSpy done(flow, &VSaveChatRoomFlow::saveChatRoomSuccess);
        QSignalSpy failed(flow, &VSaveChatRoomFlow::saveChatRoomError);
        VChatRoom* r = room("refused");
        store->closeSqlDatabase();
        flow->saveChatRoomTop(r);
        QTRY_COMPARE(failed.count(), 1);
        QVERIFY(store->openSqlDatabase(QStringLiteral("owner")));
        QCOMPARE(done.count(), 0);
        QCOMPARE(r->recordState(), 1);
        QVERIFY(!stored("refused"));
    }

    void destroyedRoomNotWritten()
    {
        QSignalSpy done(flow, &VSaveChatRoomFlow::saveChatRoomSuccess);
        QSignalSpy failed(flow, &VSaveChatRoomFlow::saveChatRoomError);
        // Writes ahead of it keep the worker busy until the room is gone.
        for (int i = 0; i < 50; ++i)
            flow->saveChatRoomTop(room(QStringLiteral("ahead-%1").arg(i)));
        VChatRoom* r = room("gone");
        flow->saveChatRoomTop(r);
        delete r->getPeer();
        QTRY_VERIFY_WITH_TIMEOUT(!flow->isWorkerRunning(), scaledMs(5000));
        QCOMPARE(done.count(), 50);
        QCOMPARE(failed.count(), 0);
        QVERIFY(stored("ahead-49"));
        QVERIFY(!stored("gone"));
    }

    // A room-id time-out fails that room; rooms with ids behind it are written.
    void roomIdTimeout()
    {
        QVERIFY(emulator.setFault("ChatMessageService", "getChatRoom",
                                  {{"action", "silence"}, {"times", 1}}));
        flow->setRequestTimeout(150);
        // The rooms behind are sent once the first has failed, with a time-out they do not race.
        QObject longer;
        connect(flow, &VSaveChatRoomFlow::saveChatRoomError, &longer,
                [this] { flow->setRequestTimeout(30000); });
        QSignalSpy done(flow, &VSaveChatRoomFlow::saveChatRoomSuccess);
        QSignalSpy failed(flow, &VSaveChatRoomFlow::saveChatRoomError);
        VChatRoom* noId = room(QString(), "u-1003");
        VChatRoom* withId = room("after-timeout");
        flow->saveChatRoomTop(noId);
        flow->saveChatRoomTop(withId);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), 991);
        QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("获取对话Id超时"));
        QCOMPARE(failed.at(0).at(2).toString(), QStringLiteral("获取对话Id失败"));
        QTRY_COMPARE(done.count(), 1);
        QVERIFY(stored("after-timeout"));
        QCOMPARE(flow->state(), 1);
    }

    // Cancelled from outside: the saves wait and the next request writes them.
    void cancelledKeepsSaves()
    {
        QVERIFY(emulator.setFault("ChatMessageService", "getChatRoom",
                                  {{"action", "delay"}, {"delayMs", 300}, {"times", 1}}));
        QSignalSpy done(flow, &VSaveChatRoomFlow::saveChatRoomSuccess);
        QSignalSpy failed(flow, &VSaveChatRoomFlow::saveChatRoomError);
        VChatRoom* noId = room(QString(), "u-1004");
        flow->saveChatRoomTop(noId);
        QTRY_COMPARE(roomCalls(), 1);
        service->abortChatMessageService();
        QTest::qWait(400);
        QCOMPARE(done.count() + failed.count(), 0);
        QCOMPARE(flow->queueSize(), 1);
        VChatRoom* other = room("after-cancel");
        flow->saveChatRoomTop(other);
        QTRY_COMPARE(done.count(), 2);
        QVERIFY(!noId->getId().isEmpty());
        QVERIFY(stored(noId->getId()));
        QVERIFY(stored("after-cancel"));
        QCOMPARE(failed.count(), 0);
    }

    // Quitting with writes under way ends within the bound.
    void quitWithinBound()
    {
        for (int i = 0; i < 200; ++i)
            flow->saveChatRoomTop(room(QStringLiteral("quit-%1").arg(i)));
        flow->setStopTimeout(300);
        QElapsedTimer t;
        t.start();
        delete flow;
        flow = nullptr;
        QVERIFY(t.elapsed() < scaledMs(3000));
        // Past the bound the writes left are dropped: none comes after the stop.
        auto written = [this] {
            int n = 0;
            for (int i = 0; i < 200; ++i)
                n += stored(QStringLiteral("quit-%1").arg(i));
            return n;
        };
        const int atStop = written();
        QTest::qWait(300);
        QCOMPARE(written(), atStop);
    }

    // A write slower than the stop bound: the stop drops the write not begun,
    // waits for the one under way (written whole) and returns, so the thread
    // never writes through a store that may go next.
    void boundedStop()
    {
        const QString file = home.filePath(QStringLiteral(".tolvane/owner/.UserData.db"));
        QVERIFY(QFile::exists(file));
        SqliteLock lock(file, 400);
        QVERIFY(lock.waitLocked());
        flow->setStopTimeout(100);
        QSignalSpy done(flow, &VSaveChatRoomFlow::saveChatRoomSuccess);
        flow->saveChatRoomTop(room("stop-inflight"));
        flow->saveChatRoomTop(room("stop-behind"));
        QVERIFY(!done.wait(100));  // the first write waits for the lock

        QElapsedTimer timer;
        timer.start();
        delete flow;
        flow = nullptr;
        QVERIFY2(timer.elapsed() < scaledMs(3000), qPrintable(QString::number(timer.elapsed())));
        QVERIFY(lock.released());  // the stop did not leave the write running
        QVERIFY(stored("stop-inflight"));
        QVERIFY(!stored("stop-behind"));
    }
};

QTEST_MAIN(TstSaveRoomFlow)
#include "tst_saveroomflow.moc"
