// The desktop-share flow's two parts against the emulator's
// MessageApplyService: independent queues, listeners and time-outs.

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VChatRoom.h"
#include "VDesktopShareFlow.h"
#include "VFriendInfo.h"
#include "VNetworkDBService.h"
#include "VTolVaneUser.h"

// Runs the two halves of a desktop-share flow, accepting an invitation and fetching one, against a
// local server emulator. Tests seed invitation rows, call acceptApply() or getApply(), and then
// let the event loop run until a signal spy has the answer. The states read 2 while a part has
// work under way and 1 once it is idle. The emulator and the settings live for the whole run,
// while user, service, flow and room are made anew for each test, so no queue or timer carries
// over.
class TstDesktopShareFlow : public QObject
{
    Q_OBJECT
private:
    TestEmulator emulator;
    QTemporaryDir dir;
    QSettings* settings = nullptr;
    VTolVaneUser* user = nullptr;
    VNetworkDBService* service = nullptr;
    VDesktopShareFlow* flow = nullptr;
    VFriendInfo* bob = nullptr;
    VChatRoom* room = nullptr;

    // Invitations from bob to alice in their room, with the given ids.
    void seedApplies(const QStringList& ids)
    {
        QJsonArray rows;
        for (const QString& id : ids)
            rows.append(QJsonObject{{"Id", id},
                                    {"ChatRoomId", "r-8001"},
                                    {"SenderId", "u-1002"},
                                    {"ReceiverId", "u-1001"},
                                    {"ApplyType", 1},
                                    {"State", 0}});
        // A failing QVERIFY here returns from this helper only: the test is marked failed, but its
        // body still runs on after the call.
        QVERIFY(emulator.seed(QJsonObject{{"messageApplies", rows}}, true));
    }

private slots:
    void initTestCase()
    {
        // A signal spy keeps arguments as QVariant, so a pointer type has to be known to the
        // meta-type system before it can be recorded.
        qRegisterMetaType<VChatRoom*>();
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
    }

    void init()
    {
        ProgramSetup::pointAt(settings, emulator);
        emulator.clearFaults();
        // fetchesInTurn() counts logged requests, so calls of earlier tests must be gone.
        emulator.clearLog();
        user = new VTolVaneUser(this);
        service = new VNetworkDBService;
        service->setServer(user, "1.3.9.342");
        ProgramSetup::pointServices(service, emulator);
        ProgramSetup::signIn(user, emulator);
        flow = new VDesktopShareFlow;
        flow->init(user, service);
        bob = new VFriendInfo;
        bob->setId("u-1002");
        room = new VChatRoom(bob, nullptr);
        room->setId("r-8001");
    }
    void cleanup()
    {
        // Reverse order of creation: the room was built on bob, and the flow was given the service
        // and the user. After roomGone() the room is null, which delete ignores.
        delete room;
        delete bob;
        delete flow;
        delete service;
        delete user;
    }

    // Both parts at the server at once; each answers on its own signal.
    void acceptAndFetchAtOnce()
    {
        seedApplies({"ma-a1", "ma-a2"});
        QSignalSpy accepted(flow, &VDesktopShareFlow::acceptApplySuccess);
        QSignalSpy fetched(flow, &VDesktopShareFlow::getApplySuccess);
        flow->acceptApply(room, "ma-a1");
        flow->getApply(room, "ma-a2");
        // Read before the event loop runs again, so neither answer can have been handled yet.
        QCOMPARE(flow->acceptState(), 2);
        QCOMPARE(flow->getState(), 2);
        QTRY_COMPARE(fetched.size(), 1);
        QCOMPARE(fetched.first().at(1).toJsonObject().value("Id").toString(), QString("ma-a2"));
        QTRY_COMPARE(accepted.size(), 1);
        const QJsonObject row = accepted.first().at(1).toJsonObject();
        // The row was seeded with State 0; accepting it turned that into 1.
        QCOMPARE(row.value("State").toInt(), 1);
        QVERIFY(!row.value("ChatAVId").toString().isEmpty());
        QVERIFY(row.value("TXRoomId").isDouble());
        QCOMPARE(flow->acceptState(), 1);
        QCOMPARE(flow->getState(), 1);
    }

    // The second fetch waits for the first; an id with a quote goes out doubled;
    // an unknown id gives an empty row.
    void fetchesInTurn()
    {
        seedApplies({"ma-'q"});
        QSignalSpy fetched(flow, &VDesktopShareFlow::getApplySuccess);
        flow->getApply(room, "ma-'q");
        flow->getApply(room, "ma-none");
        QCOMPARE(flow->getState(), 2);
        QTRY_COMPARE(fetched.size(), 2);
        const QJsonArray calls = emulator.requestsTo("MessageApplyService", "getMessageApply");
        QCOMPARE(calls.size(), 2);
        // The id ma-'q sits in a quoted condition, so its own quote is doubled: 'ma-''q'.
        QCOMPARE(TestEmulator::requestBody(calls.at(0)).value("conditions").toString(),
                 QString("m.Id = 'ma-''q'"));
        QCOMPARE(fetched.at(0).at(1).toJsonObject().value("Id").toString(), QString("ma-'q"));
        QCOMPARE(fetched.at(1).at(1).toJsonObject(), QJsonObject());
    }

    // An accept without answer times out alone: its error, once; the fetch
    // waiting behind it at the service still answers.
    void acceptTimeoutLeavesFetch()
    {
        seedApplies({"ma-t1", "ma-t2"});
        // Short enough to wait for, yet longer than the 200 ms pause below.
        flow->setTimeouts(400);
        QSignalSpy acceptFailed(flow, &VDesktopShareFlow::acceptApplyError);
        QSignalSpy fetched(flow, &VDesktopShareFlow::getApplySuccess);
        QSignalSpy fetchFailed(flow, &VDesktopShareFlow::getApplyError);
        // The fault holds for one request, so just the accept goes unanswered.
        QVERIFY(emulator.setFault("MessageApplyService", "receiveMessageApply",
                                  {{"action", "silence"}, {"times", 1}}));
        flow->acceptApply(room, "ma-t1");
        // Starting the fetch 200 ms later separates the deadlines: the accept runs out at about
        // 400 ms, the fetch not before about 600 ms.
        QTest::qWait(200);
        flow->getApply(room, "ma-t2");
        QTRY_COMPARE(acceptFailed.size(), 1);
        QCOMPARE(acceptFailed.first().at(0).toInt(), 2021);
        QCOMPARE(acceptFailed.first().at(1).toString(), QString("接受邀请失败"));
        QCOMPARE(acceptFailed.first().at(2).toString(), QString("操作失败"));
        QTRY_COMPARE(fetched.size(), 1);
        QCOMPARE(fetchFailed.size(), 0);
        // Longer than one whole time-out, so a second error from the same accept would show up
        // here.
        QTest::qWait(450);
        QCOMPARE(acceptFailed.size(), 1);
        QCOMPARE(flow->acceptState(), 1);
    }

    // A server failure is the part's own code, text and reply.
    void serverFailure()
    {
        QSignalSpy failed(flow, &VDesktopShareFlow::acceptApplyError);
        flow->acceptApply(room, "ma-unknown");
        QTRY_COMPARE(failed.size(), 1);
        QVERIFY(failed.first().at(0).toInt() != 0);
        QVERIFY(failed.first().at(2).toString().contains("Code"));
    }

    // A room gone before the answer: no signal, the part goes on.
    void roomGone()
    {
        seedApplies({"ma-g1"});
        QSignalSpy fetched(flow, &VDesktopShareFlow::getApplySuccess);
        flow->getApply(room, "ma-g1");
        delete room;
        // Cleared so that cleanup() doesn't delete the room a second time.
        room = nullptr;
        QTRY_COMPARE(flow->getState(), 1);
        // The state is back to idle; the extra wait gives a late signal the chance to appear
        // before the count is taken.
        QTest::qWait(50);
        QCOMPARE(fetched.size(), 0);
    }
};

QTEST_MAIN(TstDesktopShareFlow)
#include "tst_desktopshareflow.moc"
