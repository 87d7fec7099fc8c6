// The facade's session against the emulator's REST service and its
// instant-messaging gateway: sign-in, sign-out, cancel, forced sign-out,
// another account, errors and quit.

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <QtTest>
#include <atomic>

#include "CacheRecords.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "TestHome.h"
#include "TimCopy.h"
#include "VChatAgent.h"
#include "VChatHostAdapter.h"
#include "VChatMessageInfo.h"
#include "VChatRecords.h"
#include "VChatSdk.h"
#include "VDetectLocalNetwork.h"
#include "VDictionary.h"
#include "VGetDictionariesFlow.h"
#include "VGetPeerListFlow.h"
#include "VChatMessageInfoList.h"
#include "VChatRoom.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VInternationalAreaCode.h"
#include "VLocalDBService.h"
#include "VLogFile.h"
#include "VLoginFlow.h"
#include "VMessageService.h"
#include "VNetworkDBService.h"
#include "VProjectInfo.h"
#include "VSaveToLocalDBFlow.h"
#include "VServiceUrl.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtility.h"

// Keeps its thread busy until told to stop.
class BusyWorker : public QObject
{
    Q_OBJECT
public:
    // Written by the worker's thread and polled from the test's thread, hence atomic. The quit
    // case waits for it to turn true before it calls quitApp, so that the thread is known to be
    // occupied.
    std::atomic<bool> running{false};
    // Set directly from the test's thread. A queued call could not end the loop, because the
    // thread's event loop does not run again until work() has returned.
    std::atomic<bool> stop{false};

public slots:
    // Has to be started by a queued call after moveToThread(), so that the loop occupies the
    // worker's thread; called directly it would block the caller. While it runs, a quit() posted
    // to that thread has no effect, since the event loop is not reached. After stop is set it
    // returns within about 10 ms.
    void work()
    {
        running = true;
        while (!stop)
            QThread::msleep(10);
        running = false;
    }
};

// One service with its user, store, SDK and emulator is shared by every case. Qt Test runs the
// private slots in the order declared here. init() clears faults and logs before each case and
// cleanup() signs out after it, but the local stores, the remembered users, the emulator's
// accounts and any delay set on a flow carry over, so a case that changes one of these can
// influence the later ones.
class TstFacade : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these four by name: the first and second run once around the whole run, init()
    // and cleanup() around every case and every data row. A slot whose name ends in _data is
    // likewise no case of its own but fills the rows of the slot it is named after.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // An ordinary case in spite of its name. It stands first because it checks what the service
    // does before anybody has signed in.
    void setUp();
    // Stands before the other cases that sign alice in, because it counts the messages that have
    // been waiting for her since the emulator started.
    void waitingMessagesAfterSignIn();
    void signInAndOut();
    void projectListsAtSignIn();
    void signInError();
    void failedSignIn_data();
    void failedSignIn();
    void cancelInStage_data();
    void cancelInStage();
    void cancelWhileServerAnswers();
    void cancelWhileListsLoad();
    void oldSessionCannotEndTheNext();
    void serverReachedReconnectsOnlyASession();
    void listsInAnyOrder();
    void cancelWithMemberLoadsQueued();
    void forcedSignOut();
    void forcedBeforeMainWindow();
    void anotherAccount();
    void switchEndsMemberLoadsQuietly();
    void signInRemembersUser();
    void brokenStore_data();
    void brokenStore();
    void hugeNickname();
    void uploadedFaceShown();
    void connectivityLossAndReturn();
    void cachedListRecords();
    void errorCodes_data();
    void errorCodes();
    void urlTest();
    // Late: their rooms stay in the account's conversations.
    void receivedMessageStored();
    void burstOverManyRooms_data();
    void burstOverManyRooms();
    void friendRemovedAndAddedAgain_data();
    void friendRemovedAndAddedAgain();
    // Stands last: it leaves the service in AppQuitting with its connection thread ended, and no
    // other case starts from there.
    void quitWithBusyWorker();

private:
    // Signs in and waits for the end of the list phase. A check that fails inside this helper
    // records the failure and returns from the helper alone; the calling case runs on.
    void signIn(const QString& account, const QString& password);
    void signOutIfNeeded();
    void setStageFault(const QString& fault);
    // As the sign-in window does: a status falling back from Logining cancels.
    void cancelLikeTheWindow();

    // A fresh home every run: the accounts' stores keep their rooms and messages.
    TestHome m_home{QStringLiteral("tst_facade")};
    TestEmulator m_emu;
    // Holds the settings, the uploaded picture, the second SDK copy's files and the logs.
    // QTemporaryDir removes the folder when the fixture is destroyed.
    QTemporaryDir m_dir;
    QSettings* m_settings = nullptr;
    VTolVaneUser* m_user = nullptr;
    // The REST service, the store and the agent get no parent, so cleanupTestCase() deletes them
    // by hand. The user, the URLs, the dictionary and the service are children of the fixture.
    VNetworkDBService* m_rest = nullptr;
    VLocalDBService* m_local = nullptr;
    VServiceUrl* m_urls = nullptr;
    VDictionary* m_dictionary = nullptr;
    VChatAgent* m_agent = nullptr;
    // The process-wide instance, borrowed and not owned: it is shut down with uninit() and not
    // deleted.
    VChatSdk* m_sdk = nullptr;
    VTolVaneService* m_service = nullptr;
};

// Builds the objects in the order they need each other: the emulator before the settings that
// point at it, the user before the REST service that is given it, and setupServices() last, with
// all of them. If a check fails here, Qt Test runs none of the cases.
void TstFacade::initTestCase()
{
    // As the program's start-up registers them.
    qRegisterMetaType<uint64_t>("uint64_t");
    // A queued signal finds its argument types by registered name, so the string has to match the
    // spelling in the signal's signature. Without it Qt prints a warning and the slot is not
    // called.
    qRegisterMetaType<VMsgLocator>("VMsgLocator");
    qRegisterMetaType<VChatMessageInfo*>();
    qRegisterMetaType<std::vector<LocalMessage>>("std::vector<LocalMessage>");
    // Comes before any service object exists, so that folders and stores made under the home
    // directory land in the run's own home.
    QVERIFY(m_home.use());
    QVERIFY(m_dir.isValid());
    QVERIFY2(m_emu.start(QStringLiteral("demo.json")), qPrintable(m_emu.lastError()));
    m_settings = ProgramSetup::useSettingsIn(m_dir, this);
    // Both addresses must be in the settings before setupServices(), which sends its first
    // requests at once.
    ProgramSetup::pointAt(m_settings, m_emu);
    m_settings->setValue("imGatewayUrl", m_emu.gatewayUrl());

    m_user = new VTolVaneUser(this);
    m_rest = new VNetworkDBService;
    m_rest->setServer(m_user, QStringLiteral("1.3.9.342"));
    m_local = new VLocalDBService;
    ProgramSetup::setUpStore(m_local);
    m_urls = new VServiceUrl(this);
    m_dictionary = new VDictionary(this);
    m_agent = new VChatAgent;
    m_sdk = VChatSdk::instance();
    m_service = new VTolVaneService(this);
    // Read between construction and setupServices(), as the starting point for the states the
    // later cases check.
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppNew));
    m_service->setupServices(m_user, m_sdk, m_agent, m_rest, m_local, nullptr, m_urls,
                             m_dictionary);
}

// The service goes first, while everything setupServices() handed to it still exists. The SDK is
// shut down next, and then the objects without a parent are deleted.
void TstFacade::cleanupTestCase()
{
    delete m_service;
    m_sdk->uninit();
    delete m_local;
    delete m_rest;
    delete m_agent;
}

// REST faults and gateway faults are kept apart in the emulator, so each kind has its own reset.
// Emptying the log makes the request counts of a case start at zero.
void TstFacade::init()
{
    m_emu.clearFaults();
    m_emu.clearLog();
    m_emu.control("DELETE", QStringLiteral("/gateway/faults"));
    // A stage fault may have cut this limit to 300 ms. Left so, it could end an ordinary sign-in
    // of a later case too early.
    m_service->flows()->getLoginFlow()->setRequestTimeout(30000);
}

void TstFacade::cleanup()
{
    signOutIfNeeded();
}

// Can be called with or without a session: logout(false) then just returns false. An SDK login can
// outlast the service's sign-out, or stand without one, and is closed directly. The wait at the
// end matters because the SDK signs out asynchronously and the next sign-in should not meet the
// old session.
void TstFacade::signOutIfNeeded()
{
    m_service->logout(false);
    if (m_sdk->isLogin())
        m_sdk->logout(nullptr);
    QTRY_VERIFY(!m_sdk->isLogin());
}

// The spy is made before login(), so the signal cannot be missed. A return of 0 means that the
// attempt has started; initFinished comes once the sign-in's lists have loaded, so callers may
// check lists and counters straight away.
void TstFacade::signIn(const QString& account, const QString& password)
{
    m_user->setUserAccount(account);
    m_user->setUserPassword(password);
    m_user->setAreaCode(QStringLiteral("86"));
    QSignalSpy done(m_service, &VTolVaneService::initFinished);
    QCOMPARE(m_service->login(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 30000);
}

// Checks what initTestCase() has set up: the folders, the SDK and the threads at once, the
// server's first answers with a wait. The object that watches the local network must live in the
// detection thread, or its slots would run in the test's own thread.
void TstFacade::setUp()
{
    QVERIFY(QDir(m_service->cacheDir()).exists());
    QVERIFY(m_service->cacheDir().endsWith(QLatin1String("/.tolvane/.cache/")));
    for (const char* sub : {"images", "file", "sound"})
        QVERIFY(QDir(m_service->cacheDir() + QLatin1String(sub)).exists());
    QVERIFY(m_sdk->isInit());
    QVERIFY(m_service->lookupNetworkThread()->isRunning());
    QVERIFY(m_service->reConnectDeamon());
    QCOMPARE(m_service->detectLocalNetworkObject()->thread(), m_service->detectNetworkThread());
    // The service URLs were asked for at once.
    QTRY_VERIFY(!m_urls->tolvaneServiceUrl().isEmpty());
    // Then, before anybody signs in, the dialling codes, in the server's order.
    QTRY_COMPARE(m_user->areaCodes().size(), 5);
    // The server's order is part of the check: 852 must stay at index 1 and not be moved by
    // sorting.
    QCOMPARE(m_user->areaCodes().at(1)->areaCode(), QStringLiteral("852"));
    QVERIFY(m_user->getAreaCodeJsonString().contains(QStringLiteral("中国香港")));
}

// The demo's instant messages wait at the gateway; they reach alice's rooms
// only after the sign-in lists and the recent list, in arrival order, each
// sender asked for once.
void TstFacade::waitingMessagesAfterSignIn()
{
    VChatHostAdapter host(m_service, nullptr);
    // Made before the sign-in, so that a message delivered too early would be counted as well.
    QSignalSpy fresh(m_service, &VTolVaneService::newMessage);
    // Each message reaches its room only after the sign-in's lists are in.
    QList<int> statesSeen;
    QMetaObject::Connection seen = connect(m_service, &VTolVaneService::newMessage, this, [&] {
        // Packs two values into one number: 300 is state 3 with no list loading, while a message
        // that came with two lists still open would read 302.
        statesSeen << m_service->appState() * 100 + m_service->listLoadingCount();
    });
    signIn(QStringLiteral("alice"), QStringLiteral("alice123"));
    // Asks for the recent list. The waiting messages are expected after it, so without this call
    // the count below would not be reached.
    m_service->getChatRoomList();
    QTRY_COMPARE_WITH_TIMEOUT(fresh.count(), 3, 30000);
    QStringList got;
    for (const QList<QVariant>& args : qAsConst(fresh)) {
        auto* info = args.at(0).value<VChatMessageInfo*>();
        // Sender and the first five characters are enough to tell the three messages apart, also
        // the two from u-1002.
        got << info->senderId() + ":" + info->origMessage().left(5);
    }
    QCOMPARE(got, (QStringList{"u-1002:Crane", "u-1003:Can y", "u-1002:Updat"}));
    // The lambda writes to a local list while its connection is bound to the fixture, which
    // outlives this function. It has to be cut before the list goes out of scope.
    disconnect(seen);
    QCOMPARE(statesSeen, (QList<int>{300, 300, 300}));
    // The same REST method serves other look-ups too, so only requests whose conditions begin with
    // TXUserId are counted. One request may name several senders, and none is needed if the lists
    // brought them.
    int peerQueries = 0;
    for (const QJsonValue& entry :
         m_emu.requestsTo(QStringLiteral("UserService"), "getUserInfoByConditions"))
        if (TestEmulator::requestBody(entry).value("conditions").toString().startsWith("TXUserId"))
            ++peerQueries;
    // Senders the sign-in lists did not bring are asked for together.
    QVERIFY(peerQueries <= 1);
    QCOMPARE(m_service->chatRoomList().size(), 3);
    QVERIFY(m_user->unreadMessageCount() >= 3);
    // Signed out here, so that the next test's log starts empty.
    QVERIFY(m_service->logout(false));
    // The server's sign-out request is sent asynchronously. Waiting for it here keeps it out of
    // the next case's log, where it would be counted.
    QTRY_COMPARE(m_emu.requestsTo(QStringLiteral("UserService"), "logout").size(), 1);
}

// A text from bob reaches tb_ChatMessage by itself, enciphered; one that
// arrives just before the sign-out is written by the sign-out.
void TstFacade::receivedMessageStored()
{
    VChatHostAdapter host(m_service, nullptr);
    // A short delay lets the ordinary delayed write happen while the test waits for the first
    // text.
    m_service->setRoomSaveDelay(100);
    signIn(QStringLiteral("alice"), QStringLiteral("alice123"));
    m_service->getChatRoomList();
    QTRY_COMPARE_WITH_TIMEOUT(m_service->chatRoomListState(), 3, 30000);
    // Lets the gateway deliver one text from bob to alice. The gateway adds a running number, so
    // "late" arrives as "late 1".
    const auto send = [&](const QString& text) {
        bool ok = false;
        m_emu.control("POST", QStringLiteral("/gateway/burst"),
                      QJsonObject{{"to", "tx-1001"}, {"senders", QJsonArray{"tx-1002"}},
                                  {"count", 1}, {"text", text}},
                      &ok);
        return ok;
    };
    // Reads up to 50 stored rows of the room and deciphers each text, so the checks compare plain
    // text with what is really in the table.
    const auto stored = [&](VChatRoom* room) {
        QStringList out;
        const QJsonObject rows = m_local->loadChatMessages(room->getId(), 0, 50);
        for (const QJsonValue& v : rows.value("Rows").toArray())
            out << decryptChatText(v.toObject().value("OrigMessage").toString());
        return out;
    };
    QVERIFY(send(QStringLiteral("stored <b>text</b>")));
    VChatRoom* room = nullptr;
    // The assignment inside the condition is repeated at each try: there may be no room yet, or a
    // room that still has no id, and the store can be read only by id.
    QTRY_VERIFY_WITH_TIMEOUT((room = m_service->getChatRoom("u-1002", 1, false, false)) &&
                                 !room->getId().isEmpty(),
                             30000);
    QTRY_VERIFY_WITH_TIMEOUT(stored(room).contains("stored <b>text</b> 1"), 30000);
    // The undeciphered rows must not contain the word "stored". That is why the message text
    // includes this word.
    const QJsonObject raw = m_local->loadChatMessages(room->getId(), 0, 50);
    QVERIFY(!QJsonDocument(raw).toJson().contains("stored"));

    // One minute is longer than the wait that follows, so the second text cannot be written by the
    // delay. If it is in the store afterwards, the sign-out has written it.
    m_service->setRoomSaveDelay(60000);
    QVERIFY(send(QStringLiteral("late")));
    // lastMessage() is rich text in which the space has become &nbsp;. Seeing the text there
    // proves that it reached the room before the sign-out begins.
    QTRY_VERIFY2_WITH_TIMEOUT(room->lastMessage().contains("late&nbsp;1"),
                              qPrintable(room->lastMessage()), 10000);
    // Copied now, because the room belongs to the session that ends on the next line.
    const QString roomId = room->getId();
    QVERIFY(m_service->logout(false));
    // Read back from the closed account's store.
    QVERIFY(m_local->openSqlDatabase(m_user->folderName()));
    QStringList texts;
    for (const QJsonValue& v : m_local->loadChatMessages(roomId, 0, 50).value("Rows").toArray())
        texts << decryptChatText(v.toObject().value("OrigMessage").toString());
    // The store was opened by hand after the sign-out, so it is also closed by hand, before the
    // next sign-in opens its own.
    m_local->closeSqlDatabase();
    QVERIFY2(texts.contains("late 1"), qPrintable(texts.join('|')));
    // The first text was stored before the sign-out. Exactly one copy shows that the sign-out's
    // write does not add a message a second time.
    QVERIFY2(texts.count("stored <b>text</b> 1") == 1, qPrintable(texts.join('|')));
    // The service is shared, so the one-minute delay must not stay for the cases that follow.
    m_service->setRoomSaveDelay(1000);
}

// A flood from the 22 crew accounts while the sender look-ups fail: every
// message reaches its sender's room, and every room the recent list.
void TstFacade::burstOverManyRooms_data()
{
    // Each row holds the fault as the emulator takes it: "times" is the number of look-ups it hits
    // and "skip" the number it lets through first. After that the look-ups are answered normally,
    // so every row can end with all messages in place.
    QTest::addColumn<QJsonObject>("fault");
    QTest::newRow("server error") << QJsonObject{{"action", "code"}, {"code", 1003},
                                                 {"error", "busy"}, {"times", 4}};
    QTest::newRow("error after a good answer")
        << QJsonObject{{"action", "code"}, {"code", 1003}, {"error", "busy"}, {"skip", 1},
                       {"times", 6}};
    QTest::newRow("connection dropped") << QJsonObject{{"action", "close"}, {"times", 3}};
    // No answer comes at all here; the 1000 ms request limit set by the case is what ends such a
    // look-up.
    QTest::newRow("no answer") << QJsonObject{{"action", "silence"}, {"times", 2}};
    // A successful answer with no rows: the look-up worked but the sender is not found. His
    // messages must be kept for a later try and not dropped.
    QTest::newRow("sender not known at first")
        << QJsonObject{{"action", "reply"},
                       {"reply", QJsonObject{{"Code", 0}, {"Data", QJsonObject{{"Rows", QJsonArray()}}}}},
                       {"times", 2}};
    // 400 ms lies under the 1000 ms request limit, so these look-ups succeed, just late, while
    // messages keep arriving.
    QTest::newRow("slow answers") << QJsonObject{{"action", "delay"}, {"delayMs", 400},
                                                 {"times", 8}};
}

void TstFacade::burstOverManyRooms()
{
    QFETCH(QJsonObject, fault);
    VChatHostAdapter host(m_service, nullptr);
    // Short waits between tries and a short request limit let the faulty answers be used up well
    // within the 60 seconds allowed below.
    m_service->setPeerFetchRetry(50, 2);
    m_service->setPendingPeerRetryDelay(200);
    m_service->flows()->getPeerListFlow()->setRequestTimeout(1000);
    signIn(QStringLiteral("alice"), QStringLiteral("alice123"));
    m_service->getChatRoomList();
    QTRY_COMPARE_WITH_TIMEOUT(m_service->chatRoomListState(), 3, 30000);
    // Strangers to alice, new in every row, so that each needs its look-up.
    static int round = 0;
    // The emulator and the local store outlive a data row, so each row needs new senders. The
    // first row uses u-3101 to u-3122, the second u-3201 to u-3222.
    ++round;
    const int senders = 22;
    const int count = 3000;
    const auto userId = [&](int i) { return QStringLiteral("u-%1%2").arg(30 + round).arg(i, 2, 10, QLatin1Char('0')); };
    // The list sent back starts from the users the emulator already has, so that alice and the
    // other demo accounts are still in it beside the strangers.
    QJsonArray users = m_emu.control("GET", QStringLiteral("/data")).value("users").toArray();
    QJsonArray ids;
    for (int i = 1; i <= senders; ++i) {
        const QString id = userId(i);
        users.append(QJsonObject{{"Id", id}, {"Account", "s" + id}, {"Password", "x"},
                                 {"NickName", "Stranger " + id}, {"TXUserId", "tx" + id.mid(1)},
                                 {"AccountSeted", 1}});
        // The gateway addresses users by their messaging id: u-3101 becomes tx-3101.
        ids.append("tx" + id.mid(1));
    }
    QVERIFY(m_emu.seed(QJsonObject{{"users", users}}, true));
    // Set after alice's sign-in and before the flood, so that the limited number of faults is
    // spent on looking up the strangers and not on the sign-in.
    QVERIFY(m_emu.setFault(QStringLiteral("UserService"), "getUserInfoByConditions", fault));
    bool ok = false;
    m_emu.control("POST", QStringLiteral("/gateway/burst"),
                  QJsonObject{{"to", "tx-1001"}, {"senders", ids}, {"count", count},
                              {"text", "flood"}},
                  &ok);
    QVERIFY(ok);
    // Searches by peer id and gives null while the sender has no room yet. held() then reports 0
    // messages, so complete() can be polled from the start.
    const auto roomOf = [&](int i) -> VChatRoom* {
        const QString id = userId(i);
        for (VChatRoom* room : m_service->chatRoomList())
            if (room->getPeerId() == id)
                return room;
        return nullptr;
    };
    const auto held = [&](int i) {
        VChatRoom* room = roomOf(i);
        return room ? room->getChatMessageList()->size() : 0;
    };
    // The messages go round the senders in turn. 3000 over 22 is 136 with 8 left over, so senders
    // 1 to 8 must hold 137 and the other 14 hold 136. The comparison is exact: a lost message and
    // a doubled one both keep it false.
    const auto complete = [&] {
        for (int i = 1; i <= senders; ++i)
            if (held(i) != count / senders + (i <= count % senders ? 1 : 0))
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(complete(), 60000);
    for (int i = 1; i <= senders; ++i) {
        VChatRoom* room = roomOf(i);
        // In the order sent.
        VChatMessageInfoList* list = room->getChatMessageList();
        // Each text is "flood" and its number, and section() takes the part after the space.
        // Demanding strictly rising numbers finds swapped messages as well as repeated ones.
        for (int k = 1; k < list->size(); ++k)
            QVERIFY2(list->at(k - 1)->origMessage().section(' ', 1).toInt() <
                         list->at(k)->origMessage().section(' ', 1).toInt(),
                     qPrintable(list->at(k)->origMessage()));
        // The last message a sender sent is the room's last.
        const int last = count - ((count - i) % senders);
        // lastMessage() is rich text; going through a document turns tags and entities back into
        // the plain text that can be compared.
        QTextDocument shown;
        shown.setHtml(room->lastMessage());
        const QString text = shown.toPlainText().trimmed();
        QVERIFY2(text.endsWith(QStringLiteral("flood %1").arg(last)), qPrintable(text));
    }
    // With every message in its room, nothing may be left waiting for a sender look-up.
    QCOMPARE(m_service->peerDeferredQueueSize(), 0);
}

// Follows one session from start to end and counts each signal. The spies are made before login(),
// and the sign-out's spies only after the sign-in, so that each count belongs to one half.
void TstFacade::signInAndOut()
{
    // Without a session logout() returns false. The last line of the case checks the same after a
    // real sign-out.
    QCOMPARE(m_service->logout(false), false);

    QSignalSpy status(m_user, &VTolVaneUser::loginStatusChanged);
    QSignalSpy loggedIn(m_service, &VTolVaneService::loginSuccess);
    QSignalSpy disable(m_service, &VTolVaneService::disableCancelBtn);
    QSignalSpy finished(m_service, &VTolVaneService::initFinished);
    QSignalSpy errors(m_service, &VTolVaneService::errorOccurred);
    m_user->setUserAccount(QStringLiteral("alice"));
    m_user->setUserPassword(QStringLiteral("alice123"));
    QCOMPARE(m_service->login(), 0);
    // Read without a wait: the state changes inside login(), before any answer can arrive.
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoggingIn));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
    QCOMPARE(loggedIn.count(), 1);
    QCOMPARE(disable.count(), 1);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppListsLoaded));
    QCOMPARE(m_service->listLoadingCount(), 0);
    QCOMPARE(m_user->loginStatus(), VTolVaneUser::LoginFinished);
    QVERIFY(m_user->isLogined());
    // The sign-in's last stage loaded the dictionary.
    QCOMPARE(m_dictionary->getGroupName(QStringLiteral("项目状态"), 2), QStringLiteral("施工中"));
    QVERIFY(m_sdk->isLogin());
    QVERIFY(m_service->connectServerThread()->isRunning());
    QVERIFY(m_service->detectNetworkThread()->isRunning());

    QSignalSpy loggedOut(m_service, &VTolVaneService::logoutSuccess);
    QSignalSpy serverState(m_service, &VTolVaneService::connectServerState);
    QVERIFY(m_service->logout(false));
    // The service's own part of the sign-out is complete when logout() returns, so signal, state,
    // token and on-line flag are checked at once. The SDK's sign-out and the server request follow
    // later and are waited for.
    QCOMPARE(loggedOut.count(), 1);
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoggedOut));
    QCOMPARE(serverState.count(), 1);
    QCOMPARE(serverState.first().first().toBool(), false);
    QVERIFY(m_user->getToken().isEmpty());
    QVERIFY(!m_user->isOnline());
    QTRY_VERIFY(!m_sdk->isLogin());
    QTRY_COMPARE(m_emu.requestsTo("UserService", "logout").size(), 1);
    // 0 -> 2 at the sign-in, 2 -> 0 at the sign-out.
    QCOMPARE(status.count(), 2);
    // Argument 0 of the signal is the old status and argument 1 the new one. This case does not
    // set Logining as the sign-in window does, so the status goes straight from waiting to
    // finished.
    QCOMPARE(status.at(0).at(1).toInt(), int(VTolVaneUser::LoginFinished));
    QCOMPARE(status.at(1).at(1).toInt(), int(VTolVaneUser::WaitLogin));
    // A second sign-out finds nothing to close.
    QCOMPARE(m_service->logout(false), false);
}

// The sign-in loads the project lists before it ends; every project's
// groups then load and the counter returns to zero without a second end.
void TstFacade::projectListsAtSignIn()
{
    QSignalSpy finished(m_service, &VTolVaneService::initFinished);
    QSignalSpy lists(m_service, &VTolVaneService::getProjectListSuccess);
    signIn(QStringLiteral("alice"), QStringLiteral("alice123"));
    QCOMPARE(m_service->listLoadingCount(), 0);
    QCOMPARE(m_service->projectListState(), 3);
    QCOMPARE(lists.count(), 1);
    // Three requests bring the three kinds of project: two go to the same method of one service
    // and the third to another service.
    QCOMPARE(m_emu.requestsTo("ProjectService", "getProjects_3").size(), 2);
    QCOMPARE(m_emu.requestsTo("CRProjectLibService", "getProjectsByConditionsOfMobile").size(), 1);
    QStringList ids;
    for (VProjectInfo* project : m_service->projectList())
        ids << project->id();
    // Sorted because the check is about which projects are listed, not in what order the answers
    // came.
    ids.sort();
    // The followed projects of the three kinds; sign-mode and unfollowed ones stay out.
    QCOMPARE(ids, (QStringList{"p-5001", "p-5002", "p-5003", "p-5004", "p-5008"}));
    // Made after the sign-in, so it counts just the group loads asked for below: one signal for
    // each project.
    QSignalSpy groups(m_service, &VTolVaneService::projectGroupLoaded);
    for (VProjectInfo* project : m_service->projectList())
        QVERIFY(m_service->getProjectGroupList(project));
    QTRY_COMPARE(groups.count(), ids.size());
    for (VProjectInfo* project : m_service->projectList()) {
        // 3 stands for a finished load, as it does for projectListState() above.
        QCOMPARE(project->groupLoadState(), 3);
        QVERIFY(project->projectGroupCount() >= 1);
    }
    QCOMPARE(m_service->listLoadingCount(), 0);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppListsLoaded));
}

// A refused password ends in one error report whose arguments are, in order, the title, the code,
// the server's text and the step that failed. The status is expected at waiting, and
// stopConnectServer is emitted once.
void TstFacade::signInError()
{
    QSignalSpy errors(m_service, &VTolVaneService::errorOccurred);
    QSignalSpy stop(m_service, &VTolVaneService::stopConnectServer);
    m_user->setUserAccount(QStringLiteral("alice"));
    m_user->setUserPassword(QStringLiteral("wrong"));
    m_service->login();
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 30000);
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoginError));
    QCOMPARE(errors.first().at(0).toString(), QStringLiteral("遇到错误"));
    QCOMPARE(errors.first().at(1).toInt(), 1005);
    QCOMPARE(errors.first().at(2).toString(), QStringLiteral("帐号或密码错误"));
    QCOMPARE(errors.first().at(3).toString(), QStringLiteral("登录服务器失败"));
    QCOMPARE(stop.count(), 1);
    QCOMPARE(m_user->loginStatus(), VTolVaneUser::WaitLogin);
}

// Prepares a fault that stops the next sign-in at one stage. Call it after setting the
// credentials, because "restRefused" works by overwriting the password. The other faults are for
// one use, so the attempt after it goes through. An unknown name sets no fault.
void TstFacade::setStageFault(const QString& fault)
{
    auto* dictionaries = m_service->flows()->getDictionariesFlow();
    // Set back first, because an earlier row may have left the short limit of the "dictSilent"
    // branch in force.
    dictionaries->setRequestTimeout(30000);
    if (fault == "restRefused") {
        m_user->setUserPassword(QStringLiteral("wrong"));
    } else if (fault == "imRefused") {
        m_emu.control("POST", QStringLiteral("/gateway/faults"),
                      QJsonObject{{"op", "login"},
                                  {"action", "fail"},
                                  {"code", 6208},
                                  {"error", "kicked"},
                                  {"times", 1}});
    } else if (fault == "imSilent") {
        // The limit must lie well below the 800 ms of the delayed answer, so that the time-out
        // ends the stage and the answer arrives late.
        m_service->flows()->getLoginFlow()->setRequestTimeout(300);
        // Answered only after the time-out: a dropped login would never be
        // answered, and the SDK answers in order.
        m_emu.control(
            "POST", QStringLiteral("/gateway/faults"),
            QJsonObject{{"op", "login"}, {"action", "delay"}, {"delayMs", 800}, {"times", 1}});
    } else if (fault == "dictRefused") {
        m_emu.setFault("DictionaryService", "getDictionariesByConditions",
                       QJsonObject{{"action", "code"}, {"code", -1}, {"times", 1}});
    } else if (fault == "dictNotJson") {
        m_emu.setFault("DictionaryService", "getDictionariesByConditions",
                       QJsonObject{{"action", "notJson"}, {"times", 1}});
    } else if (fault == "dictSilent") {
        // The request gets no answer at all, so this limit is the only thing that ends the stage.
        dictionaries->setRequestTimeout(300);
        m_emu.setFault("DictionaryService", "getDictionariesByConditions",
                       QJsonObject{{"action", "silence"}, {"times", 1}});
    }
}

void TstFacade::cancelLikeTheWindow()
{
    // The previous case's sign-out request is sent asynchronously.
    QTest::qWait(300);
    // Cleared after the wait, so that a sign-out request of the case before is not counted here.
    m_emu.clearLog();
    // The connection is bound to the fixture and would outlive the case. Callers must disconnect
    // it themselves, or later status changes would cancel sign-ins and each row would add one more
    // handler.
    connect(m_user, &VTolVaneUser::loginStatusChanged, this,
            [this](VTolVaneUser::LoginStatus from, VTolVaneUser::LoginStatus to) {
                // A successful sign-in moves from Logining to LoginFinished and does not match. A
                // failed one does match, because the service itself puts the status back:
                // cancelLogin() is then called in the middle of the error handling and must not
                // turn the failure into a cancel.
                if (from == VTolVaneUser::Logining && to == VTolVaneUser::WaitLogin)
                    m_service->cancelLogin();
            });
}

// Every failing stage ends in one reported error, with the status back to
// waiting once, and closes the server session when the server had accepted.
void TstFacade::failedSignIn_data()
{
    // A code of 0 means that the exact number does not matter as long as it is not 0.
    // serverAccepted tells whether the REST stage had succeeded, in which case a server session
    // exists that has to be closed again.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("serverAccepted");
    QTest::newRow("REST refused") << "restRefused" << 1005 << false;
    QTest::newRow("IM refused") << "imRefused" << 6208 << true;
    // 991 is the code both silent rows expect when a stage runs out of time.
    QTest::newRow("IM silent") << "imSilent" << 991 << true;
    QTest::newRow("dictionaries -1") << "dictRefused" << -1 << true;
    QTest::newRow("dictionaries not JSON") << "dictNotJson" << 0 << true;
    QTest::newRow("dictionaries silent") << "dictSilent" << 991 << true;
}

void TstFacade::failedSignIn()
{
    QFETCH(QString, fault);
    QFETCH(int, code);
    QFETCH(bool, serverAccepted);
    cancelLikeTheWindow();
    m_user->setUserAccount(QStringLiteral("bob"));
    m_user->setUserPassword(QStringLiteral("bob123"));
    m_user->setAreaCode(QStringLiteral("86"));
    // After the credentials, since one of the faults replaces the password.
    setStageFault(fault);
    QSignalSpy flowErrors(m_service->flows()->getLoginFlow(), &VLoginFlow::loginError);
    QSignalSpy errors(m_service, &VTolVaneService::errorOccurred);
    QSignalSpy status(m_user, &VTolVaneUser::loginStatusChanged);
    // login() does not set this status by itself. Without this line there would be no fall from
    // Logining to waiting, and the handler that cancels would not be tried.
    m_user->setLoginStatus(VTolVaneUser::Logining);
    m_service->login();
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 30000);
    // Time for a second report to appear, if the cancel or a late answer caused one; the counts
    // are read after it.
    QTest::qWait(200);
    // Removed before the closing sign-in, so that it runs without the cancelling handler.
    disconnect(m_user, &VTolVaneUser::loginStatusChanged, this, nullptr);
    QCOMPARE(flowErrors.count(), 1);
    QCOMPARE(errors.count(), 1);
    if (code != 0)
        QCOMPARE(errors.first().at(1).toInt(), code);
    else
        QVERIFY(errors.first().at(1).toInt() != 0);
    // Logining, then waiting: once, and the attempt stays a failed one.
    QCOMPARE(status.count(), 2);
    QCOMPARE(status.at(0).at(1).value<VTolVaneUser::LoginStatus>(), VTolVaneUser::Logining);
    // Exactly two changes are allowed, so neither the cancel nor the error handling may set the
    // status to waiting a second time.
    QCOMPARE(status.at(1).at(1).value<VTolVaneUser::LoginStatus>(), VTolVaneUser::WaitLogin);
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoginError));
    QVERIFY(m_user->getToken().isEmpty());
    QTRY_VERIFY(!m_sdk->isLogin());
    if (serverAccepted) {
        QTRY_COMPARE(m_emu.requestsTo("UserService", "logout").size(), 1);
        // The user's token is already empty at this point, but the sign-out request must still
        // carry the token of the session it closes.
        const QJsonObject signIn = m_emu.requestsTo("UserService", "logout").first().toObject();
        QVERIFY(!TestEmulator::requestBody(signIn).value("token").toString().isEmpty());
    } else {
        QCOMPARE(m_emu.requestsTo("UserService", "logout").size(), 0);
    }
    // The next attempt signs in (after a late instant-messaging answer, if one is due).
    QTest::qWait(fault == "imSilent" ? 800 : 0);
    m_emu.control("DELETE", QStringLiteral("/gateway/faults"));
    // The "imSilent" row has left 300 ms here, too short a limit to rely on for a normal sign-in.
    m_service->flows()->getLoginFlow()->setRequestTimeout(5000);
    // A full sign-in of the same account shows that the failed attempt left nothing behind that
    // blocks the next.
    signIn(QStringLiteral("bob"), QStringLiteral("bob123"));
}

// A cancel by the user in any stage shows nothing and leaves no server session.
void TstFacade::cancelInStage_data()
{
    // The second column is read just for the dictionaries row, where it names the service whose
    // request shows that the stage has been reached.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("service");
    QTest::newRow("REST") << "restSlow"
                          << "";
    QTest::newRow("IM") << "imSilent"
                        << "";
    QTest::newRow("dictionaries") << "dictSilent"
                                  << "DictionaryService";
}

void TstFacade::cancelInStage()
{
    QFETCH(QString, fault);
    QFETCH(QString, service);
    cancelLikeTheWindow();
    m_user->setUserAccount(QStringLiteral("bob"));
    m_user->setUserPassword(QStringLiteral("bob123"));
    m_user->setAreaCode(QStringLiteral("86"));
    // The delay keeps the request open at the server for 400 ms, which leaves time to cancel it
    // there.
    if (fault == "restSlow")
        m_emu.setFault("UserService", "loginByAccount_2",
                       QJsonObject{{"action", "delay"}, {"delayMs", 400}, {"times", 1}});
    else
        setStageFault(fault);
    // Must follow setStageFault(), which sets 300 ms for "imSilent". With 5000 ms the stage is
    // ended by the cancel and not by its own time-out.
    m_service->flows()->getLoginFlow()->setRequestTimeout(5000);
    // The cancel leaves the dictionaries request to its own time-out, within the case.
    m_service->flows()->getDictionariesFlow()->setRequestTimeout(400);
    QSignalSpy errors(m_service, &VTolVaneService::errorOccurred);
    m_user->setLoginStatus(VTolVaneUser::Logining);
    m_service->login();
    // The cancel must come in the intended stage, so the test waits for a sign of it: the request
    // in the emulator's log, or for messaging the flow's own stage number.
    if (fault == "restSlow")
        QTRY_COMPARE(m_emu.requestsTo("UserService", "loginByAccount_2").size(), 1);
    else if (fault == "imSilent")
        QTRY_COMPARE(m_service->flows()->getLoginFlow()->stage(), int(VLoginFlow::ImStage));
    else
        QTRY_COMPARE(m_emu.requestsTo(service, "getDictionariesByConditions").size(), 1);
    // Setting the status is the cancel: the handler from cancelLikeTheWindow() runs at once and
    // calls cancelLogin().
    m_user->setLoginStatus(VTolVaneUser::WaitLogin);
    // Longer than the delayed REST answer and the dictionaries time-out, both 400 ms, so that an
    // error caused by either would be seen by the checks below.
    QTest::qWait(700);
    disconnect(m_user, &VTolVaneUser::loginStatusChanged, this, nullptr);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoginCancelled));
    QVERIFY(m_user->getToken().isEmpty());
    // A cancel in the REST stage sends no sign-out. In the later stages the server had already
    // accepted, so one request must close its session.
    QCOMPARE(m_emu.requestsTo("UserService", "logout").size(), fault == "restSlow" ? 0 : 1);
    m_emu.control("DELETE", QStringLiteral("/gateway/faults"));
    // The delayed messaging answer comes 800 ms after the login; 700 and 500 ms together go past
    // it, so that it cannot fall into the next case.
    QTest::qWait(fault == "imSilent" ? 500 : 0);
    QTRY_VERIFY(!m_sdk->isLogin());
}

// Every sign-in enters its user first in the remembered list, or moves it there.
void TstFacade::signInRemembersUser()
{
    // Gives the remembered accounts in list order, the latest first.
    auto accounts = [this] {
        QStringList names;
        for (const QVariant& v : m_service->getLoginedUserInfo().toList())
            names << v.toMap().value("account").toString();
        return names;
    };
    signIn(QStringLiteral("bob"), QStringLiteral("bob123"));
    signOutIfNeeded();
    signIn(QStringLiteral("alice"), QStringLiteral("alice123"));
    signOutIfNeeded();
    // Only the first two entries are compared, because other cases of the run may have left more
    // accounts behind them.
    QCOMPARE(accounts().mid(0, 2), QStringList({"alice", "bob"}));
    signIn(QStringLiteral("bob"), QStringLiteral("bob123"));
    QCOMPARE(accounts().mid(0, 2), QStringList({"bob", "alice"}));
    // Signing in again must move the entry and not add another one.
    QCOMPARE(accounts().count("bob"), 1);
    const QVariantMap bob = m_service->getLoginedUserInfo().toList().first().toMap();
    QCOMPARE(bob.value("mobile").toString(), QStringLiteral("13800000002"));
    QCOMPARE(bob.value("areaCode").toString(), QStringLiteral("86"));
    QCOMPARE(m_service->getAreaCodeByMainAccount(), QStringLiteral("86"));
}

// A store that cannot be opened is reported once; the session goes on and
// the damaged file is left as it was.
void TstFacade::brokenStore_data()
{
    // Names the damage; the case itself turns the name into a file or folder at the place of the
    // account's store.
    QTest::addColumn<QString>("damage");
    QTest::newRow("random bytes") << "random";
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("account folder is a file") << "folderIsFile";
}

void TstFacade::brokenStore()
{
    QFETCH(QString, damage);
    const QString folder = QDir::homePath() + QStringLiteral("/.tolvane/dave");
    const QString file = folder + QStringLiteral("/.UserData.db");
    // The path may hold a folder or, after the last row, a plain file. Each call removes one of
    // the two and leaves the other alone.
    QDir(folder).removeRecursively();
    QFile::remove(folder);
    QByteArray before;
    if (damage == "random") {
        QVERIFY(QDir().mkpath(folder));
        // A fixed pattern, beginning with 13 and 151, and not real random data, so that a failing
        // run can be repeated with the same content.
        for (int i = 0; i < 64 * 1024; ++i)
            before.append(char((i * 7919 + 13) % 251));
    } else if (damage == "truncated") {
        // Opening the store once creates a real file, and half of it is kept. The size check makes
        // sure that the remaining half is still more than a stub.
        QVERIFY(m_local->openSqlDatabase(QStringLiteral("dave")));
        m_local->closeSqlDatabase();
        QFile whole(file);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        before = whole.readAll().left(int(whole.size() / 2));
        QVERIFY(before.size() > 4096);
    } else if (damage == "folder") {
        // Creates a folder that bears the database file's own name, so opening it as a file must
        // fail.
        QVERIFY(QDir().mkpath(file));
    } else {
        // Only the parent is created, because the account's folder name is about to be taken by a
        // plain file.
        QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
        before = "not a folder";
        QFile plain(folder);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write(before);
    }
    if (damage == "random" || damage == "truncated") {
        // The file object ends with this block, which flushes and closes it, so the damaged
        // content is on disk before the sign-in tries to open it.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(before);
    }

    QSignalSpy errors(m_service, &VTolVaneService::errorOccurred);
    signIn(QStringLiteral("dave"), QStringLiteral("dave123"));
    // One report, although a session uses its store at many points. The state and the status below
    // show that the sign-in still reaches its normal end.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(2).toString(), QStringLiteral("数据库打开失败"));
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppListsLoaded));
    QCOMPARE(m_user->loginStatus(), VTolVaneUser::LoginFinished);
    // Without a store the session reads no local rooms and goes on.
    QVERIFY(m_local->getLocalChatRooms().isEmpty());
    // Signed out before the comparison, so that anything the sign-out would write to the store is
    // covered too.
    signOutIfNeeded();

    if (damage == "folder") {
        QVERIFY(QFileInfo(file).isDir());
        // Still empty means that no file was put inside the folder standing in the store's place.
        QVERIFY(QDir(file).isEmpty());
    } else {
        QFile after(damage == "folderIsFile" ? folder : file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY(after.readAll() == before);
    }
    // Cleans up for the next row and for later runs of the account, again for both a folder and a
    // file.
    QDir(folder).removeRecursively();
    QFile::remove(folder);
}

namespace {
// Peak resident memory of this process in KiB; resetPeak starts a new peak.
qint64 statusKiB(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line looks like "VmHWM:    123456 kB". The key is cut off, the blanks are trimmed and the
    // first word is the number. A missing key or an unreadable file gives -1.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// VmHWM is the highest resident size since the process started or since the last resetPeak().
qint64 peakKiB()
{
    return statusKiB("VmHWM:");
}

// On Linux, writing 5 to clear_refs sets the peak back to the present resident size. False means
// that the file could not be opened or written.
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}
}  // namespace

// A 50 MB nickname in the sign-in answer: the session goes on with the name
// cut, and the process stays small.
void TstFacade::hugeNickname()
{
    // Without the reset, the peak of an earlier case would be measured instead of this sign-in's.
    QVERIFY(resetPeak());
    // Read directly after the reset, so it is in effect the present resident size, the level to
    // which memory has to return below.
    const qint64 base = peakKiB();
    m_emu.setFault("UserService", "loginByAccount_2",
                   QJsonObject{{"action", "widen"},
                               {"field", "NickName"},
                               {"length", 4 * 1000 * 1000},  // under the transport's bound on a REST answer
                               {"unit", "x"},
                               {"times", 1}});
    signIn(QStringLiteral("carol"), QStringLiteral("carol123"));
    // Taken as soon as the sign-in has ended, so that later steps do not add to it.
    const qint64 peak = peakKiB();
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer keeps freed blocks in quarantine: no bound on resident memory there.
    QVERIFY2(peak < 300 * 1024, qPrintable(QString::number(peak)));
    // Nothing keeps the answer once the sign-in is done.
    QTRY_VERIFY2(statusKiB("VmRSS:") < base + 30 * 1024,
                 qPrintable(QString::number(statusKiB("VmRSS:"))));
#else
    Q_UNUSED(peak)
    Q_UNUSED(base)
#endif
    QCOMPARE(m_user->nick().size(), 255);
    // Both must be the cut text of 255 characters, so neither accessor hands out the long name.
    QCOMPARE(m_user->name(), m_user->nick());
    QVERIFY(m_service->getLoginedUserInfo().toList().first().toMap().value("account") == "carol");
    // The value kept in the settings has to stay short as well. With the uncut name in it, it
    // would be millions of characters long.
    QVERIFY(VUtility::instance()->value("user_account", QString()).toString().size() < 4096);
    signOutIfNeeded();
}

// A new face picture: uploaded, read back from the picture address, shown
// from the local copy at once and by a later user object of the account.
void TstFacade::uploadedFaceShown()
{
    signIn(QStringLiteral("carol"), QStringLiteral("carol123"));
    m_user->setIsOnline(true);
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 60));
    const QString source = m_dir.filePath(QStringLiteral("face.png"));
    QVERIFY(picture.save(source));
    QFile sourceFile(source);
    QVERIFY(sourceFile.open(QIODevice::ReadOnly));
    // The file as written to disk is the yardstick: the cached copy has to be the same byte for
    // byte, not just the same picture.
    const QByteArray bytes = sourceFile.readAll();

    QSignalSpy uploaded(m_service, &VTolVaneService::uploadFaceImageSuccess);
    QVERIFY(m_service->uploadFacceImage(source));
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.count(), 1, 30000);
    // The signal carries the server's answer as JSON text; its Url is the address the user object
    // must show next.
    const QString url = QJsonDocument::fromJson(uploaded.first().first().toByteArray())
                            .object()
                            .value("Url")
                            .toString();
    QVERIFY(url.contains(QLatin1String("/images/uploads/")));
    QTRY_COMPARE_WITH_TIMEOUT(m_user->faceImage(), url, 30000);
    // An unreadable or missing file gives an empty array. It differs from the picture's bytes, so
    // the waiting comparison simply tries again until the copy is there.
    auto cachedBytes = [](const QString& fileUrl) {
        QFile f(QUrl(fileUrl).toLocalFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The cache address may carry a query after a question mark. It is cut off, because what
    // remains has to be a plain file address.
    QTRY_COMPARE_WITH_TIMEOUT(cachedBytes(m_user->faceImageCache().section('?', 0, 0)), bytes,
                              30000);
    signOutIfNeeded();

    // This object knows nothing but the account name and has not signed in, so the picture can be
    // found only through the local copy.
    VTolVaneUser later;
    later.setUserAccount(QStringLiteral("carol"));
    QCOMPARE(cachedBytes(later.faceImageCache().section('?', 0, 0)), bytes);
}

// A cancel while the server login runs: its late answer releases nothing
// visible and leaves no session.
void TstFacade::cancelWhileServerAnswers()
{
    // Keeps the server's answer back for 300 ms, so that the cancel below comes first.
    m_emu.setFault("UserService", "loginByAccount_2",
                   QJsonObject{{"action", "delay"}, {"delayMs", 300}, {"times", 1}});
    QSignalSpy loggedIn(m_service, &VTolVaneService::loginSuccess);
    QSignalSpy errors(m_service, &VTolVaneService::errorOccurred);
    QSignalSpy enable(m_service, &VTolVaneService::enableBtn);
    m_user->setUserAccount(QStringLiteral("alice"));
    m_user->setUserPassword(QStringLiteral("alice123"));
    m_service->login();
    // Called without returning to the event loop, so the request is certainly still open. State
    // and signal are checked at once because cancelLogin() does its visible work before it
    // returns.
    QCOMPARE(m_service->cancelLogin(), 0);
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoginCancelled));
    QCOMPARE(enable.count(), 1);
    // Long enough for the held-back answer to arrive. The checks after it show that the answer is
    // ignored and that the state stays cancelled.
    QTest::qWait(700);
    QCOMPARE(loggedIn.count(), 0);
    QCOMPARE(errors.count(), 0);
    QVERIFY(!m_sdk->isLogin());
    QVERIFY(m_user->getToken().isEmpty());
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoginCancelled));

    // The next sign-in goes through.
    signIn(QStringLiteral("alice"), QStringLiteral("alice123"));
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppListsLoaded));
}

// A cancel after the lists started: the last list to finish releases the session.
void TstFacade::cancelWhileListsLoad()
{
    // Filled by the handler below when loginSuccess arrives; getListUnlock() needs it to return
    // exactly this lock.
    quint64 ticket = 0;
    // Gone with this function, also when a check ends it early.
    QObject scope;
    // Takes one extra lock at the start of the list phase. The phase ends when the counter reaches
    // zero, so the test decides when that happens.
    auto hold = connect(m_service, &VTolVaneService::loginSuccess, &scope,
                        [&] { ticket = m_service->getListLock("test list"); });
    QSignalSpy loggedIn(m_service, &VTolVaneService::loginSuccess);
    QSignalSpy finished(m_service, &VTolVaneService::initFinished);
    m_user->setUserAccount(QStringLiteral("alice"));
    m_user->setUserPassword(QStringLiteral("alice123"));
    m_service->login();
    QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, 30000);
    disconnect(hold);
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoggingIn));
    // The sign-in's own lists answer; the test's load still holds the phase open.
    QTRY_COMPARE(m_service->listLoadingCount(), 1);
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoggingIn));

    m_service->cancelLogin();
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoginCancelled));
    // The cancel leaves the token in place while a load is open. It is copied because the release
    // clears it, and the copy is needed to recognise the sign-out request.
    const QString token = m_user->getToken();
    QVERIFY(!token.isEmpty());
    // Returns the last lock. The counter reaches zero and the session is released within this
    // call, without initFinished, since the attempt was cancelled.
    m_service->getListUnlock(ticket, "test list");
    QCOMPARE(finished.count(), 0);
    QVERIFY(m_user->getToken().isEmpty());
    QTRY_VERIFY(!m_sdk->isLogin());
    // The session is closed on the server too.
    auto signedOut = [&] {
        // Compares the token instead of counting, because the sign-out request of an earlier
        // session may also be in the log.
        for (const QJsonValue& r : m_emu.requestsTo("UserService", "logout"))
            if (TestEmulator::requestBody(r).value("token").toString() == token)
                return true;
        return false;
    };
    QTRY_VERIFY(signedOut());
}

// The answer of a load started in one session does not count in the next.
void TstFacade::oldSessionCannotEndTheNext()
{
    quint64 ticket = 0;
    // Gone with this function, also when a check ends it early.
    QObject scope;
    auto hold = connect(m_service, &VTolVaneService::loginSuccess, &scope,
                        [&] { ticket = m_service->getListLock("test list"); });
    QSignalSpy loggedIn(m_service, &VTolVaneService::loginSuccess);
    QSignalSpy finished(m_service, &VTolVaneService::initFinished);
    m_user->setUserAccount(QStringLiteral("alice"));
    m_user->setUserPassword(QStringLiteral("alice123"));
    m_service->login();
    QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, 30000);
    // The handler stays connected for the second sign-in and then overwrites ticket, so the first
    // session's value is kept aside.
    const quint64 oldTicket = ticket;
    QVERIFY(m_service->logout(false));
    QTRY_VERIFY(!m_sdk->isLogin());

    // The account and password are still in the user object; the sign-out clears the token, not
    // these.
    m_service->login();
    QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 2, 30000);
    disconnect(hold);
    QVERIFY(ticket != oldTicket);
    QTRY_COMPARE(m_service->listLoadingCount(), 1);
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoggingIn));
    // The old load answers late: the new sign-in still waits for its own.
    m_service->getListUnlock(oldTicket, "test list");
    QCOMPARE(m_service->listLoadingCount(), 1);
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoggingIn));
    QCOMPARE(finished.count(), 0);
    // Now the ticket of the running session: the counter falls to zero and the sign-in ends, once.
    m_service->getListUnlock(ticket, "test list");
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppListsLoaded));
    QCOMPARE(finished.count(), 1);
}

// A report that the server is reached re-logs in only a signed-in session: one that
// crossed a sign-out, or came while an attempt signs in, starts no second sign-in.
void TstFacade::serverReachedReconnectsOnlyASession()
{
    m_user->setUserAccount(QStringLiteral("alice"));
    m_user->setUserPassword(QStringLiteral("alice123"));
    m_user->setAreaCode(QStringLiteral("86"));
    m_emu.clearLog();
    // Nobody is signed in, so the report must send no login request. The wait gives a wrongly
    // started one time to show in the log.
    m_service->onConnectSuccess();
    QTest::qWait(300);
    QCOMPARE(m_emu.requestsTo("UserService", "loginByAccount_2").size(), 0);

    // The delay holds the attempt open, so that the second report arrives while it is still
    // signing in.
    QVERIFY(m_emu.setFault("UserService", "loginByAccount_2",
                           {{"action", "delay"}, {"delayMs", 500}, {"times", 1}}));
    QSignalSpy done(m_service, &VTolVaneService::initFinished);
    QCOMPARE(m_service->login(), 0);
    // The request is at the server before the report is made, which proves that the attempt is
    // really under way.
    QTRY_COMPARE(m_emu.requestsTo("UserService", "loginByAccount_2").size(), 1);
    m_service->onConnectSuccess();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 30000);
    QTest::qWait(300);
    // The log still shows the first request alone, after the sign-in and a further 300 ms.
    QCOMPARE(m_emu.requestsTo("UserService", "loginByAccount_2").size(), 1);
    QVERIFY(m_sdk->isLogin());
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppListsLoaded));
}

// The sign-in's lists answer in any order; the list phase ends once, after the last.
void TstFacade::listsInAnyOrder()
{
    const QList<QPair<QString, QString>> lists{{"ContactsService", "getContacts"},
                                               {"GroupService", "getGroups"},
                                               {"CRCompanyService", "getMyCompaniesOfQt"},
                                               {"BlackContactsService", "getBlackContacts"},
                                               {"SpaceService", "getMemberSpaces"}};
    // The delays run from 500 down to 100 ms, so the answers tend to come in the reverse of the
    // order listed: spaces first, contacts last.
    int delay = 500;
    for (const auto& list : lists) {
        QVERIFY(m_emu.setFault(list.first, list.second,
                               {{"action", "delay"}, {"delayMs", delay}, {"times", 1}}));
        delay -= 100;
    }
    QSignalSpy disable(m_service, &VTolVaneService::disableCancelBtn);
    QSignalSpy friends(m_service, &VTolVaneService::getFriendListSuccess);
    QStringList statesAtEnd;
    // The states are read inside the signal's handler, because they must be complete at that very
    // moment. Read after signIn() they could have been finished later.
    auto atEnd = connect(m_service, &VTolVaneService::initFinished, this, [&] {
        for (int type : {1, 2, 4, 6, 7})
            statesAtEnd << QString::number(m_service->listState(type));
    });
    signIn(QStringLiteral("alice"), QStringLiteral("alice123"));
    disconnect(atEnd);
    QCOMPARE(disable.count(), 1);
    QCOMPARE(statesAtEnd, QStringList({"3", "3", "3", "3", "3"}));
    QCOMPARE(m_service->listLoadingCount(), 0);
    // The friend list is announced once, however late its answer comes.
    QCOMPARE(friends.count(), 1);
    QCOMPARE(m_service->friendList().size(), 2);
    QCOMPARE(m_service->companyList().size(), 1);
    QCOMPARE(m_service->blackContactList().size(), 1);
    QTRY_COMPARE(m_service->listLoadingCount(), 0);
}

// Cancelling while group members still load: the member loads are dropped,
// the counter falls by their number and the session is wound up.
void TstFacade::cancelWithMemberLoadsQueued()
{
    // Without "times" the fault holds for every member request, so the member loads stay open
    // until the cancel. init() clears it before the next case.
    QVERIFY(m_emu.setFault("GroupService", "getMembers", {{"action", "silence"}}));
    QSignalSpy loggedIn(m_service, &VTolVaneService::loginSuccess);
    QSignalSpy finished(m_service, &VTolVaneService::initFinished);
    m_user->setUserAccount(QStringLiteral("alice"));
    m_user->setUserPassword(QStringLiteral("alice123"));
    m_service->login();
    QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, 30000);
    // The lists answered; alice's three groups wait for their members.
    QTRY_COMPARE(m_service->listLoadingCount(), 3);
    // The group list itself is finished; what keeps the phase open is the members of its groups.
    QCOMPARE(m_service->listState(4), 3);
    m_service->cancelLogin();
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoginCancelled));
    // With the attempt cancelled, this call drops the waiting loads instead of starting new ones.
    // The counter goes from 3 to 0, which releases the session without initFinished.
    m_service->refreshMemberList(nullptr);
    QCOMPARE(m_service->listLoadingCount(), 0);
    QCOMPARE(finished.count(), 0);
    QVERIFY(m_user->getToken().isEmpty());
    QTRY_VERIFY(!m_sdk->isLogin());
}

// The same identity signs in on another device.
void TstFacade::forcedSignOut()
{
    signIn(QStringLiteral("bob"), QStringLiteral("bob123"));
    QCOMPARE(m_user->loginStatus(), VTolVaneUser::LoginFinished);
    QSignalSpy loggedOut(m_service, &VTolVaneService::logoutSuccess);

    // A second copy of the SDK inside this process plays the other device, with its own login
    // under bob's messaging id.
    TimCopy other;
    // Returns an empty text on success and otherwise the reason, which is shown if the check
    // fails.
    const QString failure =
        signInOnOtherDevice(other, m_dir.path(), m_emu.gatewayUrl().toUtf8(),
                            QStringLiteral("tx-1002"), m_emu.gatewaySignature("tx-1002"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QTRY_COMPARE_WITH_TIMEOUT(loggedOut.count(), 1, 30000);
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoggedOut));
    // Code and text are kept after the sign-out, so that they can still be read and shown when the
    // session is gone.
    QCOMPARE(m_service->getLastErrorCode(), 1029);
    QCOMPARE(m_service->getLastErrorMessage(),
             QStringLiteral("您的帐号在另一地点登录，您被迫下线。"));
    QCOMPARE(m_user->loginStatus(), VTolVaneUser::WaitLogin);
    QVERIFY(m_user->getToken().isEmpty());
    // The second copy is shut down and the last error cleared, because both would otherwise reach
    // into the following cases.
    other.TIMUninit();
    m_service->setLastErrorMessage(QString());
    m_service->setLastErrorCode(0);
}

// Before the main window appears a forced sign-out cancels the sign-in.
void TstFacade::forcedBeforeMainWindow()
{
    // The server's answer is held back so that the forced sign-out arrives while the attempt is
    // still in its first stage.
    m_emu.setFault("UserService", "loginByAccount_2",
                   QJsonObject{{"action", "delay"}, {"delayMs", 300}, {"times", 1}});
    QSignalSpy loggedIn(m_service, &VTolVaneService::loginSuccess);
    QSignalSpy loggedOut(m_service, &VTolVaneService::logoutSuccess);
    m_user->setUserAccount(QStringLiteral("alice"));
    m_user->setUserPassword(QStringLiteral("alice123"));
    m_service->login();
    // Called by name as the meta-object system allows. Caller and service share a thread, so the
    // slot has finished when the next line reads the state.
    QMetaObject::invokeMethod(m_service, "onForceOffLineSuccess");
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoginCancelled));
    QCOMPARE(m_service->getLastErrorCode(), 1029);
    QTest::qWait(600);
    QCOMPARE(loggedIn.count(), 0);
    // There was no session yet, so no sign-out is announced; the attempt just counts as cancelled.
    QCOMPARE(loggedOut.count(), 0);
    QVERIFY(!m_sdk->isLogin());
}

// relogin() ends the session in order to let another account in. It must also forget the last
// error and switch automatic sign-in off, so both are given values beforehand that it has to
// change.
void TstFacade::anotherAccount()
{
    signIn(QStringLiteral("alice"), QStringLiteral("alice123"));
    QCOMPARE(m_user->id(), QStringLiteral("u-1001"));
    m_service->setLastErrorCode(7);
    m_service->setLastErrorMessage(QStringLiteral("old"));
    m_user->setAutoLogin(true);
    QSignalSpy loggedOut(m_service, &VTolVaneService::logoutSuccess);
    QSignalSpy tray(m_service, &VTolVaneService::clearTrayMessage);
    m_service->relogin();
    QCOMPARE(loggedOut.count(), 1);
    QCOMPARE(tray.count(), 1);
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoggedOut));
    QCOMPARE(m_service->getLastErrorCode(), 0);
    QVERIFY(m_service->getLastErrorMessage().isEmpty());
    QVERIFY(!m_user->autoLogin());
    QTRY_VERIFY(!m_sdk->isLogin());

    signIn(QStringLiteral("bob"), QStringLiteral("bob123"));
    QCOMPARE(m_user->id(), QStringLiteral("u-1002"));
    // The SDK must have changed identity too; checking the user object alone would not show a
    // session left over from alice.
    QCOMPARE(m_sdk->loginUser(), QStringLiteral("tx-1002"));
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppListsLoaded));
}

// A member load still under way when the account is switched (the sign-in's
// groups and the senders of the last messages start them) ends without a
// failure report: an error box would follow the sign-out.
void TstFacade::switchEndsMemberLoadsQuietly()
{
    signIn(QStringLiteral("alice"), QStringLiteral("alice123"));
    VGroupInfo* group = m_service->getGroupInfo(QStringLiteral("g-4001"), true);
    QVERIFY(group);
    // Set after the sign-in, so that the single delayed answer goes to the refresh started below.
    QVERIFY(m_emu.setFault("GroupService", "getMembers",
                           QJsonObject{{"action", "delay"}, {"delayMs", 300}, {"times", 1}}));
    m_emu.clearLog();
    m_service->refreshMemberList(group);
    // The switch has to hit a load that is open at the server, so its request is waited for first.
    QTRY_COMPARE(m_emu.requestsTo("GroupService", "getMembers").size(), 1);
    QSignalSpy errors(m_service, &VTolVaneService::errorOccurred);
    m_service->relogin();
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppLoggedOut));
    // Longer than the delay of 300 ms, so that the late member answer has arrived when the errors
    // are counted.
    QTest::qWait(500);
    QCOMPARE(errors.count(), 0);
}

// A lost local network takes the user off line; its return asks the probe,
// and a reachable server puts him back on line or starts the re-login.
void TstFacade::connectivityLossAndReturn()
{
    signIn(QStringLiteral("alice"), QStringLiteral("alice123"));
    QVERIFY(m_user->isOnline());
    QSignalSpy serverState(m_service, &VTolVaneService::connectServerState);
    QSignalSpy abortCloud(m_service, &VTolVaneService::abortCloud);
    QSignalSpy probe(m_service, &VTolVaneService::beginConnectServer);
    QSignalSpy relogin(m_service, &VTolVaneService::reConnect);

    QVERIFY(QMetaObject::invokeMethod(m_service, "onLocalNetworkStateChanged", Q_ARG(bool, false)));
    QVERIFY(!m_user->isOnline());
    QCOMPARE(serverState.count(), 1);
    QCOMPARE(serverState.last().first().toBool(), false);
    QCOMPARE(abortCloud.count(), 1);

    // The return of the network is no proof that the server can be reached: the probe is started
    // and the user stays off line until it reports.
    QVERIFY(QMetaObject::invokeMethod(m_service, "onLocalNetworkStateChanged", Q_ARG(bool, true)));
    QCOMPARE(probe.count(), 1);
    QCOMPARE(abortCloud.count(), 2);
    QVERIFY(!m_user->isOnline());

    // The server answers while the SDK session still holds.
    m_service->onInnerConnectSuccess();
    // The SDK login has lasted through the loss, so going back on line is enough and no re-login
    // is asked for.
    QVERIFY(m_user->isOnline());
    QCOMPARE(serverState.last().first().toBool(), true);
    QCOMPARE(relogin.count(), 0);
    // Back on line, a network notice changes nothing.
    QVERIFY(QMetaObject::invokeMethod(m_service, "onLocalNetworkStateChanged", Q_ARG(bool, true)));
    QCOMPARE(probe.count(), 1);

    // Without an SDK session the server's answer starts the re-login.
    m_sdk->logout(nullptr);
    QTRY_VERIFY(!m_sdk->isLogin());
    // The SDK was signed out directly, past the service, so the user is put off line by hand to
    // match.
    m_user->setIsOnline(false);
    // Remembered because the signal was already sent above; a higher count shows that the re-login
    // has reported anew.
    const int before = serverState.count();
    m_service->onConnectSuccess();
    QCOMPARE(relogin.count(), 1);
    // The re-login loop signs in again and the facade is back on line.
    QTRY_VERIFY_WITH_TIMEOUT(m_sdk->isLogin(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(serverState.count() > before, 30000);
    QCOMPARE(serverState.last().first().toBool(), true);
    QTRY_VERIFY(m_user->isOnline());
}

// The registry reads a cached-list record with or without its "@@" mark.
void TstFacade::cachedListRecords()
{
    signIn(QStringLiteral("alice"), QStringLiteral("alice123"));
    // Written after the sign-in, since the rows go into the store of the signed-in account. The
    // first record carries the mark and the second does not; both must be read alike.
    QCOMPARE(m_local->saveRowToLocalDB(1, cacheRecord(1, "@@{\"Rows\":[{\"Id\":\"f1\"}]}")), 0);
    QCOMPARE(m_local->saveRowToLocalDB(4, cacheRecord(4, "{\"Rows\":[{\"Id\":\"g1\"}]}")), 0);
    // Marked like a good record but not JSON. Reading it must give an empty object, just as for a
    // record that does not exist.
    QCOMPARE(m_local->saveRowToLocalDB(2, cacheRecord(2, "@@not json")), 0);
    VTolVaneFlow* flows = m_service->flows();
    QCOMPARE(flows->loadCacheData(1).value("Rows").toArray().first().toObject().value("Id"),
             QJsonValue("f1"));
    QCOMPARE(flows->loadCacheData(4).value("Rows").toArray().first().toObject().value("Id"),
             QJsonValue("g1"));
    QVERIFY(flows->loadCacheData(2).isEmpty());
    QVERIFY(flows->loadCacheData(6).isEmpty());
    QVERIFY(flows->loadCacheData(99).isEmpty());
}

// "shown" is the number of error signals expected, 0 or 1. "text" tells which text the report
// carries: "given" for the caller's own, "sdk" for one put in its place, and nothing where no
// report is expected.
void TstFacade::errorCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("reconnect");
    QTest::addColumn<QString>("text");
    QTest::newRow("997 empty queue") << 997 << 0 << false << "";
    QTest::newRow("1025 re-login") << 1025 << 0 << true << "";
    // This row and the next mark the border: up to 6000 the caller's text is passed on, from 6001
    // a different text is shown.
    QTest::newRow("2032") << 2032 << 1 << false << "given";
    QTest::newRow("6000") << 6000 << 1 << false << "given";
    QTest::newRow("6001 SDK text") << 6001 << 1 << false << "sdk";
}

// Hands each code straight to onErrorOccurred() without a sign-in. The counts are read at once,
// because both signals are sent during the call.
void TstFacade::errorCodes()
{
    QFETCH(int, code);
    QFETCH(int, shown);
    QFETCH(bool, reconnect);
    QFETCH(QString, text);
    QSignalSpy errors(m_service, &VTolVaneService::errorOccurred);
    QSignalSpy relogin(m_service, &VTolVaneService::reConnect);
    m_service->onErrorOccurred(code, QStringLiteral("given"), QStringLiteral("the data"));
    QCOMPARE(errors.count(), shown);
    QCOMPARE(relogin.count(), reconnect ? 1 : 0);
    if (!shown)
        return;
    QCOMPARE(errors.first().at(0).toString(), QStringLiteral("遇到错误"));
    QCOMPARE(errors.first().at(1).toInt(), code);
    QCOMPARE(errors.first().at(3).toString(), QStringLiteral("the data"));
    // For the SDK row it is enough that the caller's text was replaced; the exact wording is left
    // open.
    if (text == "given")
        QCOMPARE(errors.first().at(2).toString(), QStringLiteral("given"));
    else
        QVERIFY(errors.first().at(2).toString() != QStringLiteral("given"));
}

// An empty address stands for the default web host and is announced with testUrl. Text that is no
// URL returns false and sends no signal, so the count stays at 1.
void TstFacade::urlTest()
{
    QSignalSpy tested(m_service, &VTolVaneService::testUrl);
    QVERIFY(m_service->urlTest(QString()));
    QCOMPARE(tested.count(), 1);
    QCOMPARE(tested.first().first().toString(), VNetworkDBService::defaultWebHost());
    QVERIFY(!m_service->urlTest(QStringLiteral("not a url")));
    QCOMPARE(tested.count(), 1);
    QSignalSpy flux(m_service, &VTolVaneService::beginDetectNetworkFlux);
    m_service->startFlux();
    QCOMPARE(flux.count(), 1);
    QCOMPARE(flux.first().first().toBool(), true);
}

// quitApp waits at most the bound for a thread whose object is still busy.
// bob's conversation stays alive while he is no friend and after he is one
// again, whoever removed whom, with alice's window on it open all along:
// his texts reach it and are stored, hers reach him.
void TstFacade::friendRemovedAndAddedAgain_data()
{
    // Decides who ends the friendship: bob through the server, so that alice's side learns of it
    // by a notice, or alice through her own service.
    QTest::addColumn<bool>("bobRemoves");
    QTest::newRow("bob removes alice") << true;
    QTest::newRow("alice removes bob") << false;
}

void TstFacade::friendRemovedAndAddedAgain()
{
    QFETCH(bool, bobRemoves);
    VChatHostAdapter host(m_service, nullptr);
    m_service->setRoomSaveDelay(100);
    signIn(QStringLiteral("alice"), QStringLiteral("alice123"));
    m_service->getChatRoomList();
    QTRY_COMPARE_WITH_TIMEOUT(m_service->chatRoomListState(), 3, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_service->isFriend("u-1002"), 30000);
    // The service's notices come through the push channel.
    VMessageService* channel = m_rest->getMessageService();
    // Removals and new friendships made on the server reach alice by this channel. The emulator's
    // list of registered users is waited for, as a notice sent before it might find no receiver.
    channel->connectToServer(QStringLiteral("http://127.0.0.1:%1").arg(m_emu.port()));
    channel->registerService(QStringLiteral("u-1001"));
    QTRY_VERIFY_WITH_TIMEOUT(
        m_emu.pushLog().value("registered").toArray().contains(QStringLiteral("u-1001")), 30000);
    // As the friend list does with a removal it is told of.
    QMetaObject::Connection removal = connect(
        m_service, &VTolVaneService::friendRemoved, this,
        [this](const QString& id) { m_service->deleteFriend(id, false); });
    // A server session for bob without a second client: the REST calls in his name below are made
    // with this token.
    const QString bobToken = m_emu.openSession(QStringLiteral("u-1002"));
    // Returns whether the gateway took the order, not whether the text has arrived; callers wait
    // for that themselves. The running number turns "between" into "between 1".
    const auto fromBob = [&](const QString& text) {
        bool ok = false;
        m_emu.control("POST", QStringLiteral("/gateway/burst"),
                      QJsonObject{{"to", "tx-1001"}, {"senders", QJsonArray{"tx-1002"}},
                                  {"count", 1}, {"text", text}},
                      &ok);
        return ok;
    };
    const auto stored = [&](VChatRoom* room) {
        QStringList out;
        const QJsonObject rows = m_local->loadChatMessages(room->getId(), 0, 50);
        for (const QJsonValue& v : rows.value("Rows").toArray())
            out << decryptChatText(v.toObject().value("OrigMessage").toString());
        return out;
    };
    // Sends through the service as the chat page would and then waits until this very object is
    // the room's last message. False means that sending was refused or that 30 seconds went by.
    const auto toBob = [&](VChatRoom* room, const QString& text) {
        // As the chat page makes its messages.
        VChatMessageInfo* info = room->createChatMessageInfo();
        info->setMessageType(1);
        info->setSenderId(m_user->id());
        info->setOrigMessage(text);
        info->setMessage(text);
        info->setIsRead(true);
        info->setMessageState(1);
        info->setRecordState(1);
        if (!m_service->sendMessage(info))
            return false;
        return QTest::qWaitFor([&] { return room->getLastMessageInfo() == info; }, 30000);
    };

    // Kept for the whole case. The later look-ups must return this same pointer, because an open
    // window would hold on to it.
    VChatRoom* room = m_service->getChatRoom(QStringLiteral("u-1002"), VPeerInfo::Friend);
    QVERIFY(room);
    // Marks the room as the one on screen, as it would be with alice's window open.
    room->setIsActiveChatPage(true);
    QSignalSpy peerChanges(room, &VChatRoom::peerChanged);
    if (bobRemoves) {
        const QJsonObject answer = m_emu.call(
            "ContactsService", "removeContact",
            {{"token", bobToken}, {"userId", "u-1002"}, {"contactId", "u-1001"}});
        // The default of -1 makes an answer without a Code fail, where a plain toInt() would read
        // it as 0 and pass.
        QCOMPARE(answer.value("Code").toInt(-1), 0);
    } else {
        // Here alice removes him herself, so true is passed; the handler above passes false for a
        // removal it was merely told of.
        QVERIFY(m_service->deleteFriend(QStringLiteral("u-1002"), true));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->isFriend("u-1002"), 30000);
    // Still the same conversation, now with the person.
    QTRY_VERIFY(room->getPeer() && room->getPeer()->peerType() == VPeerInfo::Common);
    QVERIFY(!peerChanges.isEmpty());
    // The person is still the room's peer, but the friend is gone, so code that asks for the
    // friend must be ready for null.
    QVERIFY(!room->peerToFriend());
    QCOMPARE(room->getPeerId(), QStringLiteral("u-1002"));
    QCOMPARE(m_service->getChatRoom(QStringLiteral("u-1002"), VPeerInfo::Common, false, false),
             room);
    QVERIFY(fromBob(QStringLiteral("between")));
    QTRY_VERIFY_WITH_TIMEOUT(stored(room).contains("between 1"), 30000);

    // Friends again: bob asks, alice accepts.
    QJsonObject answer = m_emu.call(
        "VerifyApplyService", "sendVerifyApply",
        {{"token", bobToken}, {"userId", "u-1002"}, {"applyType", 1}, {"senderPeerId", "u-1002"},
         {"senderPeerTXId", "tx-1002"}, {"receivePeerId", "u-1001"},
         {"receivePeerTXId", "tx-1001"}, {"message", "again"}});
    QCOMPARE(answer.value("Code").toInt(-1), 0);
    // The request's id is not taken from the answer, so it is looked up in the emulator's data:
    // sent by bob and still in state 0, not yet decided.
    QString applyId;
    for (const QJsonValue& v :
         m_emu.control("GET", QStringLiteral("/data")).value("verifyApplies").toArray())
        if (v.toObject().value("SenderPeerId").toString() == "u-1002" &&
            v.toObject().value("State").toInt() == 0)
            applyId = v.toObject().value("Id").toString();
    QVERIFY(!applyId.isEmpty());
    // Accepted directly on the server with alice's current token. Her client learns of the new
    // friendship through the channel, which is what the next wait checks.
    answer = m_emu.call("VerifyApplyService", "receiveVerifyApply",
                        {{"token", m_user->getToken()}, {"userId", "u-1001"},
                         {"verifyApplyId", applyId}, {"state", 1}});
    QCOMPARE(answer.value("Code").toInt(-1), 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_service->isFriend("u-1002"), 30000);
    // The open window's room has the friend again, with his name.
    QTRY_VERIFY(room->peerToFriend());
    // Friend and peer must be one object again, so that a name or state read through either is the
    // same.
    QCOMPARE(static_cast<VPeerInfo*>(room->peerToFriend()), room->getPeer());
    QVERIFY(!room->getPeer()->name().isEmpty());
    QCOMPARE(m_service->getChatRoom(QStringLiteral("u-1002"), VPeerInfo::Friend), room);
    QVERIFY(fromBob(QStringLiteral("after")));
    QTRY_VERIFY_WITH_TIMEOUT(room->lastMessage().contains("after"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(stored(room).contains("after 1"), 30000);
    QVERIFY(toBob(room, QStringLiteral("hello bob")));
    QTRY_VERIFY_WITH_TIMEOUT(stored(room).contains("hello bob"), 30000);
    // The id kept in the room and the one in its last message must agree after sending.
    QCOMPARE(room->lastMessageId(), room->getLastMessageInfo()->messageId());
    QVERIFY(m_service->chatRoomList().contains(room));
    // The handler is bound to the fixture and would go on deleting friends in later cases.
    disconnect(removal);
    m_service->setRoomSaveDelay(1000);
}

void TstFacade::quitWithBusyWorker()
{
    signIn(QStringLiteral("alice"), QStringLiteral("alice123"));
    BusyWorker worker;
    // The worker has no parent, which moveToThread() requires, and from here on its slot runs in
    // the look-up thread.
    worker.moveToThread(m_service->lookupNetworkThread());
    QMetaObject::invokeMethod(&worker, "work", Qt::QueuedConnection);
    // The quit must meet a thread that is already inside work(); otherwise the thread could end at
    // once and the lower time bound below would fail.
    QTRY_VERIFY(worker.running);
    // A cache write still on its way is finished and its thread ended by the quit.
    VSaveToLocalDBFlow* saveFlow = m_service->flows()->getSaveToLocalDBFlow();
    const QJsonObject spaces{{"Rows", QJsonArray{QJsonObject{{"Id", "s1"}}}}};
    m_service->flows()->saveCacheData(5, spaces);
    // Proves that the write has its worker running when the quit begins, so that the quit really
    // has something to finish.
    QVERIFY(saveFlow->isWorkerRunning());

    QElapsedTimer clock;
    clock.start();
    m_service->quitApp();
    const qint64 spent = clock.elapsed();
    QVERIFY(!saveFlow->isWorkerRunning());
    // Reading the record back shows that the write was completed and not cut off.
    QCOMPARE(m_service->flows()->loadCacheData(5), spaces);
    QCOMPARE(m_local->deleteFromLocalDB(5, QString()), 0);  // the database outlives the run
    // The lower bound shows that quitApp() waited for the busy thread, with 50 ms allowed for
    // timer inaccuracy. The upper one, ten times the limit, shows that it did not wait for the
    // worker to finish, which would have been endless.
    QVERIFY2(spent >= VTolVaneService::ThreadQuitWaitMs - 50, qPrintable(QString::number(spent)));
    QVERIFY2(spent < 10 * VTolVaneService::ThreadQuitWaitMs, qPrintable(QString::number(spent)));
    QCOMPARE(m_service->appState(), int(VTolVaneService::AppQuitting));
    QVERIFY(!m_service->connectServerThread()->isRunning());
    // The busy thread is still running after the quit: it was given up after the limit, not
    // stopped by force.
    QVERIFY(m_service->lookupNetworkThread()->isRunning());

    // Lets work() return, after which the thread can follow the quit it was asked for. The wait
    // must succeed before this function ends, because the worker lives on its stack.
    worker.stop = true;
    QVERIFY(m_service->lookupNetworkThread()->wait(2000));
    m_service->logout(false);
    VLogFile::instance(m_dir.filePath("logs"));
}

// Supplies main() with an application object and runs the cases. The generated file is included
// after it because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(TstFacade)
#include "tst_facade.moc"
