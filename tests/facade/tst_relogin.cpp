// Chat after an outage, end to end: the facade signed in as alice on the
// program's libtim, bob on a copy of libtim, one private emulator. The
// gateway stops and starts with the sessions kept, or the service forgets
// every sign-in meanwhile (as a restarted one does); the password was
// remembered or only typed. Afterwards both send and receive again, and
// nothing is left to the user but a failed message with its own text.

#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <mutex>

#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "TestHome.h"
#include "TestTime.h"
#include "TimCopy.h"
#include "VChatAgent.h"
#include "VChatHostAdapter.h"
#include "VChatMessageInfo.h"
#include "VChatRecords.h"
#include "VChatRoom.h"
#include "VChatSdk.h"
#include "VDictionary.h"
#include "VLocalDBService.h"
#include "VNetworkDBService.h"
#include "VPeerInfo.h"
#include "VReConnectDeamon.h"
#include "VSecretStore.h"
#include "VSendMessageFlow.h"
#include "VServiceUrl.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"
#include "libtim.h"

namespace {

// Bob's copy of libtim and what reached it, filled on its threads.
struct Bob
{
    // A second loaded copy of the library, so that bob's session is separate from alice's although
    // both live in one process.
    TimCopy t;
    // The library is given the addresses of these two structs, so they are members that last as
    // long as bob does, not locals.
    TIMMessageCB messageCb{};
    TIMUserSigExpiredCB sigCb{};
    // Raised on a library thread and read by the test thread, hence atomic. Tests set it back to 0
    // themselves.
    std::atomic<int> sigExpired{0};
    std::mutex lock;
    QList<QByteArray> texts;

    // Returns a copy taken under the lock, so the caller can search it while further messages come
    // in.
    QList<QByteArray> received()
    {
        std::lock_guard<std::mutex> g(lock);
        return texts;
    }
};

// Runs on a thread of bob's library, with data being the Bob given at registration. It walks the
// elements of each message and keeps the texts; other kinds of element are passed over.
void bobReceives(TIMMessageHandle* handles, uint32_t count, void* data)
{
    auto* bob = static_cast<Bob*>(data);
    std::lock_guard<std::mutex> g(bob->lock);
    for (uint32_t i = 0; i < count; ++i) {
        for (int k = 0; k < bob->t.GetElemCount(handles[i]); ++k) {
            TIMMsgElemHandle e = bob->t.GetElem(handles[i], k);
            if (bob->t.GetElemType(e) == kTIMElemText) {
                // One byte more than the content, and len tells the library how large the buffer
                // is. The call sets len to the length written, to which the text is then cut.
                QByteArray text(int(bob->t.GetContentLen(e)) + 1, '\0');
                uint32_t len = uint32_t(text.size());
                if (bob->t.GetContent(e, text.data(), &len) == 0)
                    bob->texts << text.left(int(len));
            }
            // Each element fetched with GetElem is released here whatever its type, so no path
            // through the loop may skip this line.
            bob->t.DestroyElem(e);
        }
    }
}

void bobSigExpired(void* data)
{
    ++static_cast<Bob*>(data)->sigExpired;
}

// Callbacks for bob's sign-out in cleanup(), whose outcome no test depends on.
void quietOk(void*) {}
void quietError(int, const char*, void*) {}

}  // namespace

// The services, the emulator and bob's library are set up once and shared by all tests; what
// changes is who is signed in. A test signs alice and bob in, takes the gateway or the whole
// service away, brings it back and watches the program recover on its own. init() puts the gateway
// back and cleanup() signs both out, so a test may end in any state of the connection.
class TstReLogin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void outage_data();
    void outage();
    void refusedReLoginAsksForSignIn();
    // Last: the emulator is another process afterwards.
    void serviceRestartedOnItsPort();

private:
    void signIn(bool remember);
    // True only when the library reported success; an error, a refused call and a timeout all give
    // false.
    bool signInBob();
    bool control(const QString& path);
    // alice's text to bob through the send flow; the signal's arguments.
    QList<QVariant> sendToBob(const QString& text);
    // Number of account sign-ins the emulator has seen. The log is not cleared between tests, so
    // compare it with an earlier reading and not with a fixed number.
    int restLogins() { return m_emu.requestsTo("UserService", "loginByAccount_2").size(); }

    TestHome m_home{QStringLiteral("relogin")};
    QTemporaryDir m_dir;
    TestEmulator m_emu;
    QSettings* m_settings = nullptr;
    VTolVaneUser* m_user = nullptr;
    VNetworkDBService* m_rest = nullptr;
    VLocalDBService* m_local = nullptr;
    VServiceUrl* m_urls = nullptr;
    VDictionary* m_dictionary = nullptr;
    VChatAgent* m_agent = nullptr;
    VChatSdk* m_sdk = nullptr;
    VTolVaneService* m_service = nullptr;
    VChatHostAdapter* m_host = nullptr;
    Bob m_bob;
};

void TstReLogin::initTestCase()
{
    qRegisterMetaType<uint64_t>("uint64_t");
    qRegisterMetaType<VMsgLocator>("VMsgLocator");
    qRegisterMetaType<VChatMessageInfo*>();
    qRegisterMetaType<VChatRoom*>();
    qRegisterMetaType<std::vector<LocalMessage>>("std::vector<LocalMessage>");
    // Done before the user and the services are made, so that saveUserPassword() in signIn()
    // already works with this store.
    VSecretStore::setInstance(new VMemorySecretStore);
    QVERIFY(m_home.use());
    QVERIFY(m_dir.isValid());
    // The gateway address written to the settings below comes from the running emulator, so it has
    // to be started first.
    QVERIFY2(m_emu.start(QStringLiteral("demo.json")), qPrintable(m_emu.lastError()));
    m_settings = ProgramSetup::useSettingsIn(m_dir, this);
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
    // The one shared instance, which the test does not own: it is shut down with uninit() at the
    // end and not deleted.
    m_sdk = VChatSdk::instance();
    m_service = new VTolVaneService(this);
    m_service->setupServices(m_user, m_sdk, m_agent, m_rest, m_local, nullptr, m_urls,
                             m_dictionary);
    m_host = new VChatHostAdapter(m_service, nullptr);
    // Pauses the tests must get past.
    m_service->reConnectDeamon()->setRetryPause(50);
    // Short delays for the library alice uses; with longer ones the waits in the tests could run
    // out.
    TIMSetReconnectDelay(20, 100);
    // The addresses arrive some time after the services are set up, and a sign-in needs them.
    QTRY_VERIFY(!m_urls->tolvaneServiceUrl().isEmpty());

    QVERIFY2(m_bob.t.load(m_dir.path(), QStringLiteral("bob")), qPrintable(m_bob.t.error));
    const QString data = m_dir.filePath(QStringLiteral("bob"));
    // A directory of his own keeps bob's files apart from alice's.
    QDir().mkpath(data);
    m_bob.t.TIMSetPath(QFile::encodeName(data).constData());
    // The callbacks and the delays are set before TIMInit, so nothing that arrives once the
    // library runs is missed.
    m_bob.messageCb = TIMMessageCB{bobReceives, &m_bob};
    m_bob.t.TIMSetMessageCallBack(&m_bob.messageCb);
    m_bob.sigCb = TIMUserSigExpiredCB{bobSigExpired, &m_bob};
    m_bob.t.TIMSetUserSigExpiredCallBack(&m_bob.sigCb);
    // The copy has its own settings, so the same call made above for alice's library does not
    // reach it.
    m_bob.t.TIMSetReconnectDelay(20, 100);
    QCOMPARE(m_bob.t.TIMInit(m_emu.gatewayUrl().toUtf8().constData()), 0);
}

void TstReLogin::cleanupTestCase()
{
    // Bob's library goes first, while m_bob, which its callbacks write to, still exists.
    m_bob.t.TIMUninit();
    // The adapter was built on the service, and the service on the stores and the agent, so they
    // are deleted in that order. The user, the addresses and the dictionary are children of the
    // test object and go with it.
    delete m_host;
    delete m_service;
    m_sdk->uninit();
    delete m_local;
    delete m_rest;
    delete m_agent;
}

void TstReLogin::init()
{
    m_emu.clearFaults();
    // A test that failed halfway may have left the gateway stopped. If it already runs, the answer
    // does not matter, so it is not checked.
    control(QStringLiteral("/gateway/start"));
}

void TstReLogin::cleanup()
{
    m_service->logout(false);
    TIMCommCB cb{quietOk, quietError, nullptr};
    m_bob.t.TIMLogout(&cb);
    // The sign-out takes a while; the next test must not sign in on top of a session that is still
    // ending.
    QTRY_VERIFY(!m_sdk->isLogin());
    // The refused sign-in leaves its code and message in the service, and the next test should not
    // find them.
    m_service->setLastErrorCode(0);
    m_service->setLastErrorMessage(QString());
}

bool TstReLogin::control(const QString& path)
{
    bool ok = false;
    m_emu.control("POST", path, QJsonObject(), &ok);
    return ok;
}

// As the sign-in window starts it: the ticks copied, the password kept or not.
void TstReLogin::signIn(bool remember)
{
    m_user->setUserAccount(QStringLiteral("alice"));
    m_user->setUserPassword(QStringLiteral("alice123"));
    m_user->setAreaCode(QStringLiteral("86"));
    m_user->setRememberPassword(remember);
    m_user->saveUserPassword();
    QSignalSpy done(m_service, &VTolVaneService::initFinished);
    // 0 only says that the sign-in has started. It is complete when initFinished arrives, which
    // the spy made before the call waits for.
    QCOMPARE(m_service->login(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, scaledMs(30000));
    // Two separate connections: the account with the service and the chat with the gateway. The
    // tests need both.
    QVERIFY(m_user->isOnline());
    QVERIFY(m_sdk->isConnected());
}

bool TstReLogin::signInBob()
{
    // Asked anew for each sign-in, because a signature handed out before the sessions were dropped
    // is no longer accepted.
    const QByteArray sig = m_emu.gatewaySignature(QStringLiteral("tx-1002")).toUtf8();
    TIMUserInfo user{"36862", "1400000001", "tx-1002"};
    // The library takes plain function pointers, so the lambdas cannot capture anything and need a
    // static. 0 means waiting, 1 signed in and 2 refused; it is reset for each call.
    static std::atomic<int> done;
    done = 0;
    TIMCommCB cb{[](void*) { done = 1; }, [](int, const char*, void*) { done = 2; }, nullptr};
    if (m_bob.t.TIMLogin(1400000001, &user, sig.constData(), &cb) != 0)
        return false;
    QTest::qWaitFor([] { return done != 0; }, scaledMs(30000));
    return done == 1;
}

// Gives a single 0 when the message went out, the arguments of sendMessageError when it failed,
// and an empty list when there is no room or neither signal came in time.
QList<QVariant> TstReLogin::sendToBob(const QString& text)
{
    VChatRoom* room = m_service->getChatRoom(QStringLiteral("u-1002"), VPeerInfo::Friend);
    if (!room)
        return {};
    VChatMessageInfo* m = room->createChatMessageInfo();
    m->setMessageType(1);
    m->setOrigMessage(text);
    VSendMessageFlow* flow = m_service->flows()->getSendMessageFlow();
    // Success is reported by the flow but failure by the service, so two objects are watched. Both
    // spies must exist before execute(), or a failure reported at once would be lost.
    QSignalSpy sent(flow, &VSendMessageFlow::sendMessageSuccess);
    QSignalSpy failed(m_service, &VTolVaneService::sendMessageError);
    flow->execute(room, m);
    QTest::qWaitFor([&] { return sent.count() + failed.count() > 0; }, scaledMs(30000));
    if (!failed.isEmpty())
        return failed.first();
    return sent.isEmpty() ? QList<QVariant>() : QList<QVariant>{0};
}

void TstReLogin::outage_data()
{
    QTest::addColumn<bool>("dropSessions");
    QTest::addColumn<bool>("remember");
    // The expectations in outage() depend on dropSessions alone; whether the password was
    // remembered must make no difference.
    QTest::newRow("gateway stopped, sessions kept, password remembered") << false << true;
    QTest::newRow("gateway stopped, sessions kept, password typed") << false << false;
    QTest::newRow("service restarted, sessions dropped, password remembered") << true << true;
    QTest::newRow("service restarted, sessions dropped, password typed") << true << false;
}

void TstReLogin::outage()
{
    QFETCH(bool, dropSessions);
    QFETCH(bool, remember);
    signIn(remember);
    QVERIFY(signInBob());
    // Made after the sign-ins, so that they record only what the outage causes.
    QSignalSpy newMessages(m_service, &VTolVaneService::newMessage);
    QSignalSpy serverState(m_service, &VTolVaneService::connectServerState);
    QSignalSpy loggedOut(m_service, &VTolVaneService::logoutSuccess);
    QCOMPARE(sendToBob(QStringLiteral("before")), QList<QVariant>{0});
    QTRY_VERIFY(m_bob.received().contains("before"));
    // Taken before the outage, to tell a kept session from a new sign-in afterwards.
    const QString token = m_user->getToken();
    const int logins = restLogins();

    // Down: shown off line, the session held, a message fails with its own text.
    QVERIFY(control(QStringLiteral("/gateway/stop")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_user->isOnline(), scaledMs(10000));
    QCOMPARE(serverState.last().first().toBool(), false);
    // Being signed in and being connected are different things here: the outage ends the
    // connection but must not end the session.
    QVERIFY(m_sdk->isLogin());
    QVERIFY(!m_sdk->isConnected());
    const QList<QVariant> failed = sendToBob(QStringLiteral("while down"));
    QCOMPARE(failed.size(), 5);
    // The signal carries the code, the text for the user and the title, in that order.
    QCOMPARE(failed.at(0).toInt(), int(kTIMErrNetwork));
    QCOMPARE(failed.at(1).toString(),
             QStringLiteral("网络连接失败,暂时无法连接消息服务器,请检查网络后重试"));
    QCOMPARE(failed.at(2).toString(), QStringLiteral("发送消息失败"));
    QVERIFY(!failed.at(4).toString().isEmpty());
    // The service does not let a message go while off line.
    VChatRoom* room = m_service->getChatRoom(QStringLiteral("u-1002"), VPeerInfo::Friend);
    // The message above went straight to the send flow and came back with an error. This one goes
    // through the service, which refuses it at once with false.
    VChatMessageInfo* refused = room->createChatMessageInfo();
    refused->setMessageType(1);
    refused->setOrigMessage(QStringLiteral("refused"));
    QVERIFY(!m_service->sendMessage(refused));

    // Dropped while the gateway is down, so both sides learn of it only when they connect again.
    if (dropSessions)
        QVERIFY(control(QStringLiteral("/sessions/drop")));
    QVERIFY(control(QStringLiteral("/gateway/start")));

    // Back by itself: on line, chat signed in, with a new sign-in where the
    // service forgot the old one (with the password the user object holds).
    QTRY_VERIFY_WITH_TIMEOUT(m_user->isOnline() && m_sdk->isConnected(), scaledMs(30000));
    QVERIFY(m_sdk->isLogin());
    QCOMPARE(serverState.last().first().toBool(), true);
    // The recovery must not pass through a sign-out, which would put the user back at the sign-in
    // window.
    QCOMPARE(loggedOut.count(), 0);
    QCOMPARE(m_user->loginStatus(), VTolVaneUser::LoginFinished);
    if (dropSessions) {
        // Exactly one more sign-in: none would mean that the old token was still in use, several
        // that the recovery repeats itself.
        QCOMPARE(restLogins(), logins + 1);
        QVERIFY(m_user->getToken() != token);
        // Bob is a bare library without the program around it. He is only told that his signature
        // is no longer valid and has to sign in again by hand.
        QTRY_COMPARE_WITH_TIMEOUT(m_bob.sigExpired.load(), 1, scaledMs(10000));
        QVERIFY(signInBob());
    } else {
        // With the sessions kept, a new connection is enough: no sign-in is sent and the token
        // stays the same.
        QCOMPARE(restLogins(), logins);
        QCOMPARE(m_user->getToken(), token);
        QCOMPARE(m_bob.sigExpired.load(), 0);
    }
    // The count belongs to the shared bob and would otherwise carry over into the next row.
    m_bob.sigExpired = 0;
    // The user object must still hold the password even when it is not to be remembered, since a
    // new sign-in depends on it.
    QCOMPARE(m_user->userPassword(), QStringLiteral("alice123"));

    // Both ways again.
    QCOMPARE(sendToBob(QStringLiteral("after")), QList<QVariant>{0});
    QTRY_VERIFY(m_bob.received().contains("after"));
    // The element list has a single entry, made on the spot by a lambda that is called at once.
    // The element must come from bob's own copy of the library, which also sends it.
    QVERIFY(m_bob.t.send(kTIMConvC2C, "tx-1001", {[this] {
                             TIMMsgElemHandle e = m_bob.t.CreateMsgTextElem();
                             m_bob.t.SetContent(e, "back to alice");
                             return e;
                         }()}));
    // The macro evaluates its expression again on each try, so the lambda searches the whole list
    // anew every time. It looks for the text, since other messages may arrive as well.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QList<QVariant>& args : qAsConst(newMessages)) {
                auto* info = args.at(0).value<VChatMessageInfo*>();
                if (info && info->origMessage() == QStringLiteral("back to alice"))
                    return true;
            }
            return false;
        }(),
        scaledMs(30000));
}

// The service no longer takes the account's password: the session ends in
// the sign-in window with a message, not in a session without chat.
void TstReLogin::refusedReLoginAsksForSignIn()
{
    signIn(false);
    QSignalSpy loggedOut(m_service, &VTolVaneService::logoutSuccess);
    // Set only after signIn(), which uses the same call and would be refused too.
    QVERIFY(m_emu.setFault("UserService", "loginByAccount_2",
                           {{"action", "code"}, {"code", 1005}, {"error", "帐号或密码错误"}}));
    QVERIFY(control(QStringLiteral("/gateway/stop")));
    // Without this the old session would still be good, no new sign-in would be tried and the
    // fault would never be met.
    QVERIFY(control(QStringLiteral("/sessions/drop")));
    QVERIFY(control(QStringLiteral("/gateway/start")));
    QTRY_COMPARE_WITH_TIMEOUT(loggedOut.count(), 1, scaledMs(30000));
    QCOMPARE(m_user->loginStatus(), VTolVaneUser::WaitLogin);
    // The service reports the daemon's own code for refused credentials and not the 1005 of the
    // reply.
    QCOMPARE(m_service->getLastErrorCode(), int(VReConnectDeamon::CredentialRefusedCode));
    QCOMPARE(m_service->getLastErrorMessage(),
             QStringLiteral("自动重新登录失败,帐号或密码已失效,请重新登录。"));
    QVERIFY(!m_sdk->isLogin());
    // The daemon has to stop, since the same password would only be refused again.
    QVERIFY(!m_service->reConnectDeamon()->isRunning());
}

// The whole service ends (its process goes) and starts again on its port
// with every sign-in forgotten, as in the walk that found the fault.
void TstReLogin::serviceRestartedOnItsPort()
{
    signIn(false);
    QVERIFY(signInBob());
    QSignalSpy newMessages(m_service, &VTolVaneService::newMessage);
    QCOMPARE(sendToBob(QStringLiteral("before the restart")), QList<QVariant>{0});
    QTRY_VERIFY(m_bob.received().contains("before the restart"));
    // Clears anything counted earlier, so that the 1 expected below comes from this restart.
    m_bob.sigExpired = 0;

    // Read before the stop and used again for the start: both libraries and the settings hold the
    // old address and would not find the service on another port.
    const int port = m_emu.port();
    m_emu.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!m_user->isOnline(), scaledMs(10000));
    const QList<QVariant> failed = sendToBob(QStringLiteral("while stopped"));
    // value(0) and not at(0), because the list may be empty. That gives 0 and a failed comparison
    // instead of a failed assertion in the list.
    QCOMPARE(failed.value(0).toInt(), int(kTIMErrNetwork));

    QVERIFY2(m_emu.start(QStringLiteral("demo.json"), scaledMs(15000), port),
             qPrintable(m_emu.lastError()));
    QCOMPARE(m_emu.port(), port);

    QTRY_VERIFY_WITH_TIMEOUT(m_user->isOnline() && m_sdk->isConnected(), scaledMs(30000));
    QCOMPARE(m_user->loginStatus(), VTolVaneUser::LoginFinished);
    // The new process knows none of the earlier signatures, so bob is told once and has to sign in
    // with a new one.
    QTRY_COMPARE_WITH_TIMEOUT(m_bob.sigExpired.load(), 1, scaledMs(10000));
    QVERIFY(signInBob());
    QCOMPARE(sendToBob(QStringLiteral("after the restart")), QList<QVariant>{0});
    QTRY_VERIFY(m_bob.received().contains("after the restart"));
    QVERIFY(m_bob.t.send(kTIMConvC2C, "tx-1001", {[this] {
                             TIMMsgElemHandle e = m_bob.t.CreateMsgTextElem();
                             m_bob.t.SetContent(e, "restarted, to alice");
                             return e;
                         }()}));
    // Only a message arriving at alice shows that her chat was really signed in again; the sending
    // above checked the other direction.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QList<QVariant>& args : qAsConst(newMessages)) {
                auto* info = args.at(0).value<VChatMessageInfo*>();
                if (info && info->origMessage() == QStringLiteral("restarted, to alice"))
                    return true;
            }
            return false;
        }(),
        scaledMs(30000));
}

// Runs the slots in the order they are declared, which keeps the restart of the emulator last.
QTEST_MAIN(TstReLogin)
#include "tst_relogin.moc"
