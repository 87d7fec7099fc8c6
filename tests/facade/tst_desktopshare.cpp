// Desktop sharing end to end: the facade signed in as alice (chat SDK, agent
// library, push channel) against the emulator and its gateway; bob is a
// second client speaking REST and joining share rooms with his own
// share-room connection.

#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>

#include "LoginChatServiceCallBack.h"
#include "MessageLog.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "TestHome.h"
#include "VChatAgent.h"
#include "VChatMessageInfo.h"
#include "VChatMessageInfoList.h"
#include "VChatRoom.h"
#include "VChatSdk.h"
#include "VFriendInfo.h"
#include "VLocalDBService.h"
#include "VMessageService.h"
#include "VNetworkDBService.h"
#include "VShareSession.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {

// Counts the results of an asynchronous call. The counters are atomic so the test can poll them
// whichever thread delivers the callback.
struct Outcome : IChatServiceCallBack
{
    std::atomic<int> ok{0};
    std::atomic<int> failed{0};
    void OnSuccess() override { ++ok; }
    void OnError(int, const char*) override { ++failed; }
};

// Satisfies the listener that VShareSession::start takes. Updates are dropped because the tests
// read membership from the gateway's room list instead.
struct NoMembers : IAVServiceListener
{
    void onRoomMemberUpdate(const char*, const char*, int) override {}
};

}  // namespace

// The emulator, store, SDK sign-in and agent last for the whole run, while init() and cleanup()
// build and delete the user, network services and facade around each test. Because that shared
// half carries state over, init() clears logs and faults, and cleanup() waits for the push
// registration to vanish. Share states seen through the facade are 0 idle, 5 invitation pending, 1
// sharing with no viewer yet, 2 a viewer has joined, 3 watching, and 4 watching with the sharer
// present.
class TstDesktopShare : public QObject
{
    Q_OBJECT
private:
    TestEmulator emulator;
    QTemporaryDir dir;
    TestHome home{QStringLiteral("tst_desktopshare")};
    QSettings* settings = nullptr;
    VLocalDBService* store = nullptr;
    VChatSdk* sdk = nullptr;
    VChatAgent agent;
    VTolVaneUser* user = nullptr;
    VNetworkDBService* network = nullptr;
    VTolVaneService* facade = nullptr;
    // The two friends and the room are obtained from the facade, so these pointers are replaced in
    // init() for each test and are not deleted in cleanup().
    VFriendInfo* bob = nullptr;
    VFriendInfo* carol = nullptr;
    VChatRoom* room = nullptr;
    QString bobToken;
    // Numbers the local databases, giving share1, share2 and so on, so messages stored by one test
    // do not show up in the next.
    int accounts = 0;

    // The TX id must be set before registerTXUserId(), which gets only the object and has no other
    // source for the id.
    VFriendInfo* peer(const QString& id, const QString& tx, const QString& name)
    {
        facade->addFriendId(id);
        VFriendInfo* p = facade->getFriendInfo(id, true);
        p->setTXUserId(tx);
        p->setName(name);
        facade->registerTXUserId(p);
        return p;
    }
    // Reads through the member room, so it must not be called once a test has set room to null.
    QStringList texts()
    {
        QStringList out;
        VChatMessageInfoList* list = room->getChatMessageList();
        for (int i = 0; i < list->size(); ++i)
            out << list->at(i)->message();
        return out;
    }
    // Returns null for an empty list. Callers dereference the result directly, so call it only
    // after a step that must have added a message.
    VChatMessageInfo* lastMessage()
    {
        VChatMessageInfoList* list = room->getChatMessageList();
        return list->size() ? list->at(list->size() - 1) : nullptr;
    }
    QJsonArray applies()
    {
        return emulator.control("GET", "/data").value("messageApplies").toArray();
    }
    // Finds the first application from alice to the receiver in the given state. These tests meet
    // state 0 while it is pending, 1 once bob accepts and 4 after he leaves. An empty object means
    // no match yet, which lets callers poll on isEmpty().
    QJsonObject applyTo(const QString& receiver, int state)
    {
        for (const QJsonValue& v : applies()) {
            const QJsonObject a = v.toObject();
            if (a.value("SenderId") == "u-1001" && a.value("ReceiverId") == receiver &&
                a.value("State").toInt() == state)
                return a;
        }
        return QJsonObject();
    }
    // The body is taken by value, so adding bob's credentials leaves the caller's object
    // untouched. They are inserted last and replace any token or userId already there.
    QJsonObject bobCall(const QString& method, QJsonObject body)
    {
        body.insert("token", bobToken);
        body.insert("userId", "u-1002");
        return emulator.call("MessageApplyService", method, body);
    }
    // Looked up by object name on every call, because the facade that owns the timer is a new one
    // in each test.
    QTimer* timer() { return facade->findChild<QTimer*>("desktopShareTimer"); }
    QVariantList bobList() { return QVariantList{QVariant::fromValue<QObject*>(bob)}; }
    QStringList shareRoom(const QString& txRoomId)
    {
        // An unknown room and a room without members both give an empty list, so comparing with
        // QStringList() holds whether the gateway keeps or drops an emptied room.
        QStringList ids;
        const QJsonArray a = emulator.control("GET", "/gateway/rooms")
                                 .value("rooms")
                                 .toObject()
                                 .value(txRoomId)
                                 .toArray();
        for (const QJsonValue& v : a)
            ids << v.toString();
        return ids;
    }
    // Bob's own share-room connection.
    void bobJoins(VShareSession& session, Outcome& outcome, NoMembers& members,
                  const QString& txRoomId)
    {
        // The session is handed the addresses of outcome and members, so the caller owns both and
        // must declare them before the session to have them destroyed after it.
        session.start(emulator.gatewayUrl().toStdString(), std::string(), "tx-1002",
                      emulator.gatewaySignature("tx-1002").toStdString(), txRoomId.toStdString(),
                      &outcome, &members);
        // Expects exactly one success, so each join needs a fresh Outcome. On a timeout the macro
        // returns from this helper only; the calling test carries on with its failure recorded.
        QTRY_COMPARE(outcome.ok.load(), 1);
    }
    // Alice invites bob; bob accepts: the share runs in state 1.
    QString runShare(bool invite = true)
    {
        // The spy is created before anything is sent, so the signal cannot be missed. Every
        // failure below returns an empty string, which callers check.
        QSignalSpy started(facade, &VTolVaneService::desktopShareSendSuccess);
        // Pass invite as false when the test has already sent the invitation; a second one would
        // be refused and end the helper here.
        if (invite && !facade->desktopShareApplySend(room, bobList()))
            return QString();
        QJsonObject a;
        // Polls by hand for up to 100 x 10 ms, about a second. The QTRY macros contain a plain
        // return and cannot be used in a function that returns a QString.
        for (int i = 0; i < 100 && a.isEmpty(); ++i) {
            QTest::qWait(10);
            a = applyTo("u-1002", 0);
        }
        const QJsonObject r =
            bobCall("receiveMessageApply", {{"applyId", a.value("Id")}, {"state", 1}});
        if (r.value("Code").toInt() != 0)
            return QString();
        if (!started.wait(30000))
            return QString();
        // Reads the application again, now in state 1, because the copy in a dates from before the
        // acceptance. The number is turned into text since the gateway lists its rooms under
        // string keys.
        return QString::number(applyTo("u-1002", 1).value("TXRoomId").toInt());
    }

private slots:
    void initTestCase()
    {
        // The spies record signal arguments as QVariants, which needs these pointer types known to
        // the meta-type system.
        qRegisterMetaType<VChatRoom*>();
        qRegisterMetaType<VChatMessageInfo*>();
        qRegisterMetaType<VPeerInfo*>();
        QVERIFY(home.use());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        MessageLog::install();
        store = new VLocalDBService;
        ProgramSetup::setUpStore(store);
        sdk = VChatSdk::instance();
        QVERIFY(ProgramSetup::initChatSdk(sdk, dir.filePath("chat"), emulator.gatewayUrl()));
        // The login callback's signal is forwarded to the test's own signal, and the spy is set up
        // before login() so that even a quick answer is recorded.
        QSignalSpy signedIn(this, &TstDesktopShare::chatSignedIn);
        auto* cb = new LoginChatServiceCallBack(this);
        connect(cb, &LoginChatServiceCallBack::loginSuccess, this, &TstDesktopShare::chatSignedIn);
        QVERIFY(sdk->login("tx-1001", emulator.gatewaySignature("tx-1001"), cb));
        QVERIFY(signedIn.wait(30000));
        QVERIFY(agent.load(QStringLiteral(TOLVANE_BINARY_DIR "/bin/libVChatService.so")));
        bobToken = emulator.openSession("u-1002");
    }
    void cleanupTestCase()
    {
        sdk->logout(nullptr);
        delete store;
        MessageLog::uninstall();
    }

    void init()
    {
        // The store outlives the tests, so the previous test's database is closed before a new one
        // is opened.
        store->closeSqlDatabase();
        QVERIFY(store->openSqlDatabase(QStringLiteral("share%1").arg(++accounts)));
        ProgramSetup::pointAt(settings, emulator);
        // The emulator also outlives the tests. Leftover faults would break the next share, and
        // leftover log entries would upset the exact request counts checked below.
        emulator.clearFaults();
        emulator.control("DELETE", "/gateway/faults");
        emulator.clearLog();
        MessageLog::clear();
        user = new VTolVaneUser;
        network = new VNetworkDBService;
        network->setServer(user, "1.3.9.342");
        ProgramSetup::pointServices(network, emulator);
        facade = new VTolVaneService;
        facade->setupServices(user, sdk, &agent, network, store, nullptr, nullptr, nullptr);
        ProgramSetup::signIn(user, emulator);
        user->setAccount("alice");
        user->setTXUserId("tx-1001");
        user->setIsOnline(true);
        facade->addPeerToCache(user);
        facade->registerTXUserId(user);
        bob = peer("u-1002", "tx-1002", "Bob Chen");
        carol = peer("u-1003", "tx-1003", "Carol Diaz");
        room = facade->getChatRoom("u-1002", VPeerInfo::Friend);
        // Replaces the id of the room fetched by bob's user id. lossAndSignOut() later expects
        // this value in the abort signal.
        room->setId("r-8001");
        facade->addChatRoom(room);
        facade->getChatRoomList();
        VMessageService* push = network->getMessageService();
        push->connectToServer(QString("http://127.0.0.1:%1").arg(emulator.port()));
        push->registerService("u-1001");
        // Wait for the registration to arrive, since tests push to u-1001 straight away and expect
        // exactly one receiver.
        QTRY_VERIFY(emulator.pushLog().value("registered").toArray().contains("u-1001"));
    }
    void cleanup()
    {
        // The agent is shared by all tests, so a share left running by a failed test is ended
        // here, before the facade goes.
        agent.closeDesktopSharing();
        network->getMessageService()->unregisterService();
        // The facade was given pointers to network and user in setupServices(), so it is deleted
        // before them.
        delete facade;
        delete network;
        delete user;
        // Without this wait, the next init() could take the old registration for its own and push
        // before the new connection is ready.
        QTRY_VERIFY(!emulator.pushLog().value("registered").toArray().contains("u-1001"));
    }

    // Invitation, acceptance, fetch, the agent's join, the viewer's join
    // and leave, the close with its time.
    void oneToOneEndToEnd()
    {
        QSignalSpy finished(facade, &VTolVaneService::desktopShareAppyFinished);
        QSignalSpy failed(facade, &VTolVaneService::getTxRoomIdByApplyIdError);
        QVERIFY(facade->desktopShareAvailiable());
        QVERIFY(facade->desktopShareApplySend(room, bobList()));
        QCOMPARE(facade->desktopShareState(), 5);
        QVERIFY(!facade->desktopShareAvailiable());
        // A second invitation is refused and sends nothing.
        QVERIFY(!facade->desktopShareApplySend(room, bobList()));
        QTRY_COMPARE(emulator.requestsTo("MessageApplyService", "sendMessageApply_1").size(), 1);
        const QJsonObject sent = TestEmulator::requestBody(
            emulator.requestsTo("MessageApplyService", "sendMessageApply_1").first());
        QCOMPARE(
            sent.value("entities").toObject().value("Rows").toArray(),
            (QJsonArray{QJsonObject{{"ReceivePeerId", "u-1002"}, {"ReceivePeerTXId", "tx-1002"}}}));

        // The invitation is already pending from above, so the helper only plays bob's acceptance.
        const QString txRoom = runShare(false);
        QVERIFY(!txRoom.isEmpty());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(facade->desktopShareState(), 1);
        QVERIFY2(texts().contains(QString("%1 接受了远程演示").arg(bob->name())),
                 qPrintable(texts().join("|")));
        QCOMPARE(lastMessage()->message(), QString("正在分享屏幕"));
        QCOMPARE(lastMessage()->messageData(), QString("{\"IsOwner\":true}"));
        QCOMPARE(emulator.requestsTo("MessageApplyService", "getMessageApply").size(), 1);
        QTRY_COMPARE(shareRoom(txRoom), QStringList{"tx-1001"});
        QTRY_COMPARE(emulator.requestsTo("MessageApplyService", "sendMessageApplyNotice").size(),
                     1);

        // Bob joins: R013 notice, the count makes the state 2.
        QSignalSpy sender(facade, &VTolVaneService::desktopShareSendSuccess);
        Outcome bobOutcome;
        NoMembers bobMembers;
        {
            VShareSession session;
            bobJoins(session, bobOutcome, bobMembers, txRoom);
            QTRY_COMPARE(facade->desktopShareState(), 2);
            QCOMPARE(sender.size(), 1);
            QTRY_VERIFY(texts().contains(QString("%1 已加入远程").arg(bob->name())));
            QVERIFY(!timer()->isActive());
            session.stop();
        }
        // Bob left: the count drops, the state stays, the member timer runs.
        QTRY_COMPARE(applyTo("u-1002", 4).isEmpty(), false);
        QTRY_VERIFY(timer()->isActive());
        QCOMPARE(facade->desktopShareState(), 2);
        QCOMPARE(sender.size(), 1);

        // The caller passes the current state and the elapsed time as text; the time appears
        // unchanged in the closing message.
        QCOMPARE(facade->desktopShareClose(room, 2, "00:01:05"), 0);
        QCOMPARE(lastMessage()->message(), QString("远程演示已结束，时长:00:01:05"));
        QCOMPARE(lastMessage()->senderId(), QString("u-1001"));
        QCOMPARE(facade->desktopShareState(), 0);
        QVERIFY(facade->desktopShareAvailiable());
        QTRY_VERIFY(emulator.requestsTo("MessageApplyService", "closeChatAV_1").size() >= 1);
        QTRY_COMPARE(shareRoom(txRoom), QStringList());
        QCOMPARE(failed.size(), 0);
    }

    // Closing a pending invitation: the room's applications are closed, no
    // notice, nothing aborted.
    void closePending()
    {
        QVERIFY(facade->desktopShareApplySend(room, bobList()));
        // The count taken before closing proves that a cancelled invitation adds no message to the
        // room.
        const int before = room->getChatMessageList()->size();
        QCOMPARE(facade->desktopShareClose(room, 5, "00:00:09"), 0);
        QCOMPARE(room->getChatMessageList()->size(), before);
        QCOMPARE(facade->desktopShareState(), 0);
        QTRY_COMPARE(emulator.requestsTo("MessageApplyService", "closeMessageApplyAll").size(), 1);
        // The invitation request still reaches the emulator although the share was closed right
        // after sending it.
        QTRY_COMPARE(emulator.requestsTo("MessageApplyService", "sendMessageApply_1").size(), 1);
        QVERIFY(!MessageLog::contains("Operation canceled"));
    }

    // Acceptances that do not count: no share, a room gone, a stranger.
    void acceptanceChecks()
    {
        const QJsonObject r002{{"Code", "R002"},
                               {"Message", QString("{\"MessageApplyId\":\"ma-x\"}")}};
        QCOMPARE(emulator.push("u-1001", r002, "u-1002"), 1);
        QTRY_VERIFY(MessageLog::contains("远程已结束"));

        QVERIFY(facade->desktopShareApplySend(room, bobList()));
        // Here bob's invitation is pending but the acceptance comes from carol, so it is logged
        // and state 5 stays.
        QCOMPARE(emulator.push("u-1001", r002, "u-1003"), 1);
        QTRY_VERIFY(MessageLog::contains("非邀请成员"));
        QCOMPARE(facade->desktopShareState(), 5);

        // Deletes the room while the invitation is pending. The member is cleared because texts()
        // and lastMessage() would otherwise read freed memory; init() sets it again.
        delete room;
        room = nullptr;
        QCOMPARE(emulator.push("u-1001", r002, "u-1002"), 1);
        QTRY_VERIFY(MessageLog::contains("房间空指针"));
        QCOMPARE(facade->desktopShareState(), 5);
        // Covers all three pushes: none of them got as far as fetching the application.
        QCOMPARE(emulator.requestsTo("MessageApplyService", "getMessageApply").size(), 0);
    }

    // The invited side: R001 becomes a notice with the apply id; accepting
    // it watches the share (3, then 4 once the sharer is in the room).
    void invitedSideWatches()
    {
        QSignalSpy messages(facade, &VTolVaneService::newMessage);
        const QJsonObject r001{
            {"Code", "R001"}, {"Message", QString("{\"MessageApplyId\":\"ma-1\",\"PeerType\":1}")}};
        QCOMPARE(emulator.push("u-1001", r001, "u-1002", "u-1002"), 1);
        QTRY_COMPARE(messages.size(), 1);
        auto* notice = messages.first().at(0).value<VChatMessageInfo*>();
        QCOMPARE(notice->messageType(), 7);
        // Compared as parsed objects, so the order of keys in the stored text does not matter.
        QCOMPARE(VUtils::toJsonObject(notice->messageData()),
                 (QJsonObject{{"Code", "R001"}, {"ApplyId", "ma-1"}}));
        QCOMPARE(notice->parent(), room);

        QSignalSpy receiving(facade, &VTolVaneService::desktopShareReceiveSuccess);
        QVERIFY(facade->desktopShareApplyAccept(room, "ma-1"));
        QTRY_COMPARE(facade->desktopShareState(), 3);
        QCOMPARE(lastMessage()->message(), QString("正在观看对方屏幕"));
        QString txRoom;
        for (const QJsonValue& v : applies())
            if (v.toObject().value("Id") == "ma-1")
                txRoom = QString::number(v.toObject().value("TXRoomId").toInt());
        // Alice enters the share room first, as the watcher. Bob, the sharer, joins afterwards,
        // and that moves the state from 3 to 4.
        QTRY_COMPARE(shareRoom(txRoom), QStringList{"tx-1001"});
        Outcome bobOutcome;
        NoMembers bobMembers;
        VShareSession session;
        bobJoins(session, bobOutcome, bobMembers, txRoom);
        QTRY_COMPARE(facade->desktopShareState(), 4);
        // The spy predates the acceptance, so the signal came once in total across states 3 and 4.
        QCOMPARE(receiving.size(), 1);
        QCOMPARE(facade->descktopShareFinished(room, 4), 0);
        QCOMPARE(facade->desktopShareState(), 0);
        session.stop();
    }

    // The agent's refusal keeps its code; its text goes to the log, the user
    // sees the table's (never the gateway's own); a member update for another
    // room resets too.
    void agentFailures()
    {
        QSignalSpy failed(facade, &VTolVaneService::getTxRoomIdByApplyIdError);
        QSignalSpy errors(facade, &VTolVaneService::errorOccurred);
        // The fault applies once: the first join fails with 10777, and the later runShare() in
        // this test joins normally.
        emulator.control("POST", "/gateway/faults",
                         {{"op", "shareJoin"},
                          {"action", "fail"},
                          {"code", 10777},
                          {"error", "share room refused"},
                          {"times", 1}});
        QVERIFY(facade->desktopShareApplySend(room, bobList()));
        QJsonObject a;
        // The assignment inside the polled condition keeps the application that ended the wait, so
        // its id can be used on the next line.
        QTRY_VERIFY(!(a = applyTo("u-1002", 0)).isEmpty());
        bobCall("receiveMessageApply", {{"applyId", a.value("Id")}, {"state", 1}});
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(facade->desktopShareState(), 0);
        QTRY_VERIFY(MessageLog::contains("share room refused"));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(1).toInt(), 10777);
        QCOMPARE(errors.first().at(2).toString(), VUtils::getTXErrorText(10777));

        const QString txRoom = runShare();
        QVERIFY(!txRoom.isEmpty());
        // Reports members for room 999999 while the share runs in another room. The failure count
        // reaches 2 because the refused join already added one.
        facade->onMemberUpdated("999999", QJsonObject(), 2);
        QCOMPARE(failed.size(), 2);
        QCOMPARE(facade->desktopShareState(), 0);
        QVERIFY(MessageLog::contains("txRoomId 不匹配"));
        QTRY_COMPARE(shareRoom(txRoom), QStringList());
    }

    // Network loss and sign-out end a share.
    void lossAndSignOut()
    {
        QSignalSpy aborted(facade, &VTolVaneService::abortDesktopSharing);
        QVERIFY(facade->desktopShareApplySend(room, bobList()));
        // Invoked by name, and invokeMethod() returns false if no such slot exists. Facade and
        // test share a thread, so the slot has finished before the checks below.
        QVERIFY(
            QMetaObject::invokeMethod(facade, "onLocalNetworkStateChanged", Q_ARG(bool, false)));
        QCOMPARE(aborted.size(), 1);
        QCOMPARE(aborted.first().at(0).toString(), QString("r-8001"));
        QCOMPARE(facade->desktopShareState(), 0);

        // Puts the user back online after the simulated loss, before a second share is started.
        user->setIsOnline(true);
        QSignalSpy failed(facade, &VTolVaneService::getTxRoomIdByApplyIdError);
        const QString txRoom = runShare();
        QVERIFY(!txRoom.isEmpty());
        facade->logout(false);
        // Signing out of a running share is reported through the error signal, whereas the network
        // loss above was reported through abortDesktopSharing.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(facade->desktopShareState(), 0);
        QTRY_COMPARE(shareRoom(txRoom), QStringList());
    }

signals:
    void chatSignedIn();
};

QTEST_MAIN(TstDesktopShare)
#include "tst_desktopshare.moc"
