// The chat-SDK binding and the agent library against a real gateway.

#include <QDir>
#include <QJsonArray>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <mutex>

#include "ForceOffLineCallBack.h"
#include "LoginChatServiceCallBack.h"
#include "LogoutChatServiceCallBack.h"
#include "MessageLog.h"
#include "ProgramSetup.h"
#include "SdkCallBack.h"
#include "TimCopy.h"
#include "TimGateway.h"
#include "VChatAgent.h"
#include "VChatSdk.h"
#include "libtim.h"

namespace {

// Counts what reaches the GUI thread, and whether it arrived there.
struct Received : QObject
{
    int success = 0;
    int errors = 0;
    int lastCode = 0;
    QString lastText;
    bool offThread = false;
    void ok()
    {
        offThread |= QThread::currentThread() != qApp->thread();
        ++success;
    }
    void error(int code, const QString& text)
    {
        offThread |= QThread::currentThread() != qApp->thread();
        ++errors;
        lastCode = code;
        lastText = text;
    }
};

// The agent library's reports, on its own thread.
struct ShareResult : IChatServiceCallBack
{
    std::atomic<int> ok{0};
    std::atomic<int> failed{0};
    std::atomic<int> code{0};
    void OnSuccess() override { ++ok; }
    void OnError(int c, const char*) override
    {
        code = c;
        ++failed;
    }
};

struct Members : IAVServiceListener
{
    // A std::mutex, whose locking a thread checker sees (QMutex's it does not).
    std::mutex lock;
    QString room;
    QString members;
    int count = -1;
    std::atomic<int> updates{0};
    void onRoomMemberUpdate(const char* roomId, const char* m, int n) override
    {
        std::lock_guard<std::mutex> l(lock);
        room = QString::fromUtf8(roomId);
        members = QString::fromUtf8(m);
        count = n;
        ++updates;
    }
};

}  // namespace

class TstChatSdk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void initRefusesEmptyText_data();
    void initRefusesEmptyText();
    void loginAndLogout();
    void wrongSignatureRefused();
    void loginWithServiceSignature();
    void emptyNickFailsAtOnce();
    void kickAfterLogoutOnlyLogs();
    void kickWhileLoggedIn();
    void desktopSharing();
    void signInAndShareOverTls();
    void agentWithoutLibrary();

private:
    bool signIn(const QString& id, const QString& sig, Received* r);
    void signOut();

    TimGateway m_gw;
    QTemporaryDir m_tmp;
    VChatSdk* m_sdk = nullptr;
};

void TstChatSdk::initTestCase()
{
    MessageLog::install();
    QVERIFY2(m_gw.start(), qPrintable(m_gw.lastError()));
    m_sdk = VChatSdk::instance();
    QCOMPARE(VChatSdk::instance(), m_sdk);
}

void TstChatSdk::cleanupTestCase()
{
    if (m_sdk->isInit())
        QVERIFY(m_sdk->uninit());
    m_gw.stop();
    MessageLog::uninstall();
}

void TstChatSdk::initRefusesEmptyText_data()
{
    QTest::addColumn<int>("empty");
    const char* names[] = {"app id",       "account type", "data folder",
                           "image folder", "file folder",  "sound folder"};
    for (int i = 0; i < 6; ++i)
        QTest::newRow(names[i]) << i;
}

void TstChatSdk::initRefusesEmptyText()
{
    QFETCH(int, empty);
    QStringList args{QStringLiteral("1400000001"),
                     QStringLiteral("36862"),
                     m_tmp.filePath(QStringLiteral("e_data")),
                     m_tmp.filePath(QStringLiteral("e_img")),
                     m_tmp.filePath(QStringLiteral("e_file")),
                     m_tmp.filePath(QStringLiteral("e_snd"))};
    args[empty].clear();
    QVERIFY(!m_sdk->init(args[0], args[1], args[2], args[3], args[4], args[5], nullptr,
                         QString::fromLatin1(m_gw.url())));
    QVERIFY(!m_sdk->isInit());
    // Nothing else happened: no folder was made and the SDK takes no sign-in.
    for (int i = 2; i < 6; ++i)
        QVERIFY(!QDir(args[i]).exists() || args[i].isEmpty());
    QVERIFY(!m_sdk->isLogin());
}

bool TstChatSdk::signIn(const QString& id, const QString& sig, Received* r)
{
    if (!m_sdk->isInit() &&
        !ProgramSetup::initChatSdk(m_sdk, m_tmp.filePath(QStringLiteral("chat")),
                                   QString::fromLatin1(m_gw.url())))
        return false;
    // Released once answered, never deleted while the SDK's thread may be in its emit.
    auto* cb = new LoginChatServiceCallBack;
    connect(cb, &LoginChatServiceCallBack::loginSuccess, r, &Received::ok);
    connect(cb, &LoginChatServiceCallBack::loginError, r, &Received::error);
    connect(cb, &LoginChatServiceCallBack::loginSuccess, cb, &VSdkReadCallBack::release);
    connect(cb, &LoginChatServiceCallBack::loginError, cb, &VSdkReadCallBack::release);
    cb->expect();
    return m_sdk->login(id, sig, cb);
}

void TstChatSdk::signOut()
{
    if (!m_sdk->isLogin())
        return;
    Received r;
    SdkCallBack<LogoutChatServiceCallBack> cb;
    connect(cb.relay(), &LogoutChatServiceCallBack::logoutSuccess, &r, &Received::ok);
    QCOMPARE(m_sdk->logout(cb.arm()), 0);
    QTRY_COMPARE(r.success, 1);
}

void TstChatSdk::loginAndLogout()
{
    const QString sig = m_gw.sign(QStringLiteral("tx-1001"));
    Received r;
    QVERIFY(signIn(QStringLiteral("tx-1001"), sig, &r));
    QVERIFY(m_sdk->isInit());
    const QString base = m_tmp.filePath(QStringLiteral("chat"));
    for (const char* d : {"data", "images", "file", "sound"})
        QVERIFY(QDir(base + "/" + d).exists());
    QTRY_COMPARE(r.success, 1);
    QVERIFY(!r.offThread);
    QVERIFY(m_sdk->isLogin());
    QCOMPARE(m_sdk->loginUser(), QStringLiteral("tx-1001"));
    QCOMPARE(m_sdk->userSig(), sig);
    QCOMPARE(m_sdk->sdkAppId(), QStringLiteral("1400000001"));
    QCOMPARE(m_sdk->accountType(), QStringLiteral("36862"));
    QCOMPARE(m_sdk->imageDir(), base + "/images/");

    Received nick;
    SdkCallBack<LoginChatServiceCallBack> nickCb;
    connect(nickCb.relay(), &LoginChatServiceCallBack::loginSuccess, &nick, &Received::ok);
    m_sdk->setNickName(QStringLiteral("Alice \u00e9"), nickCb.arm());
    QTRY_COMPARE(nick.success, 1);
    QCOMPARE(m_gw.control("GET", QStringLiteral("/gateway/nicks")).value("tx-1001").toString(),
             QStringLiteral("Alice \u00e9"));

    signOut();
    QVERIFY(!m_sdk->isLogin());
    QVERIFY(m_sdk->loginUser().isEmpty());
    // Kept, but no longer handed out.
    QVERIFY(m_sdk->userSig().isEmpty());
    QVERIFY(!MessageLog::contains(sig));
}

void TstChatSdk::wrongSignatureRefused()
{
    m_gw.sign(QStringLiteral("tx-1002"));
    Received r;
    QVERIFY(signIn(QStringLiteral("tx-1002"), QStringLiteral("forged-signature"), &r));
    QTRY_COMPARE(r.errors, 1);
    QVERIFY(!r.offThread);
    QCOMPARE(r.lastCode, 70005);
    QVERIFY(!r.lastText.isEmpty());
    QVERIFY(!m_sdk->isLogin());
    QVERIFY(m_sdk->userSig().isEmpty());
    QVERIFY(MessageLog::contains(QStringLiteral("LoginChatServiceCallBack::OnError")));
    QVERIFY(!MessageLog::contains(QStringLiteral("forged-signature")));
}

// The identifier and signature that the service's sign-in hands out.
void TstChatSdk::loginWithServiceSignature()
{
    const QJsonObject data = m_gw.serviceLogin(QStringLiteral("bob"), QStringLiteral("bob123"));
    const QString id = data.value(QStringLiteral("TXUserId")).toString();
    const QString sig = data.value(QStringLiteral("SIG")).toString();
    QVERIFY(!id.isEmpty() && !sig.isEmpty());
    Received r;
    QVERIFY(signIn(id, sig, &r));
    QTRY_COMPARE(r.success, 1);
    QCOMPARE(m_sdk->loginUser(), id);
    QVERIFY(!MessageLog::contains(sig));
    signOut();
}

void TstChatSdk::emptyNickFailsAtOnce()
{
    LoginChatServiceCallBack cb;
    QSignalSpy spy(&cb, &LoginChatServiceCallBack::loginError);
    m_sdk->setNickName(QString(), &cb);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), -1);
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("setNickName failed"));
}

void TstChatSdk::kickAfterLogoutOnlyLogs()
{
    Received r;
    ForceOffLineCallBack kick;
    connect(&kick, &ForceOffLineCallBack::forceOffLineSuccess, &r, &Received::ok);
    m_sdk->setKickOfflineCallBack(&kick);
    QVERIFY(signIn(QStringLiteral("tx-1001"), m_gw.sign(QStringLiteral("tx-1001")), &r));
    QTRY_COMPARE(r.success, 1);
    signOut();

    // A notice that comes after the sign-out, as the SDK would deliver it.
    TIMForceOfflineCB* record = TIMGetKickOfflineCallBack();
    QVERIFY(record && record->OnKickOffline);
    QCOMPARE(record->data, static_cast<void*>(static_cast<IChatServiceCallBack*>(&kick)));
    record->OnKickOffline(record->data);
    QTest::qWait(100);
    QCOMPARE(r.success, 1);
    QVERIFY(MessageLog::contains(QStringLiteral("onKickOffline")));
    QVERIFY(MessageLog::contains(QStringLiteral("isLogin(): false")));
    m_sdk->setKickOfflineCallBack(nullptr);
}

void TstChatSdk::kickWhileLoggedIn()
{
    Received r;
    ForceOffLineCallBack kick;
    connect(&kick, &ForceOffLineCallBack::forceOffLineSuccess, &r, &Received::ok);
    m_sdk->setKickOfflineCallBack(&kick);
    Received in;
    QVERIFY(signIn(QStringLiteral("tx-1003"), m_gw.sign(QStringLiteral("tx-1003")), &in));
    QTRY_COMPARE(in.success, 1);

    // The same identifier signs in on another device.
    TimCopy other;
    const QString failure =
        signInOnOtherDevice(other, m_tmp.path(), m_gw.url(), QStringLiteral("tx-1003"),
                            m_gw.sign(QStringLiteral("tx-1003")));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QTRY_COMPARE(r.success, 1);
    QVERIFY(!r.offThread);
    QVERIFY(!m_sdk->isLogin());
    other.TIMUninit();
    m_sdk->setKickOfflineCallBack(nullptr);
}

void TstChatSdk::desktopSharing()
{
    // The agent's threads answer these: they outlive the agent.
    Members members;
    ShareResult refused;
    ShareResult result;
    VChatAgent agent;
    QVERIFY(agent.load(QStringLiteral(TOLVANE_BINARY_DIR "/bin/libVChatService.so")));
    QVERIFY(agent.init(m_sdk->sdkAppId(), m_sdk->accountType(), m_tmp.path()));
    agent.setAVListener(&members);

    // Not signed in: the export is still called, and the gateway refuses.
    QCOMPARE(agent.desktopSharing(QStringLiteral("room-0"), 0, 0, 0, &refused), 0);
    QTRY_COMPARE(refused.failed.load(), 1);

    Received in;
    QVERIFY(signIn(QStringLiteral("tx-1001"), m_gw.sign(QStringLiteral("tx-1001")), &in));
    QTRY_COMPARE(in.success, 1);
    QCOMPARE(agent.desktopSharing(QStringLiteral("room-\u00e9"), 1, 2, 3, &result), 0);
    QTRY_COMPARE(result.ok.load(), 1);
    QTRY_VERIFY(members.updates.load() >= 1);
    {
        std::lock_guard<std::mutex> l(members.lock);
        QCOMPARE(members.room, QStringLiteral("room-\u00e9"));
        QCOMPARE(members.count, 1);
        QCOMPARE(members.members, QStringLiteral("{\"members\":[\"tx-1001\"]}"));
    }
    QCOMPARE(m_gw.control("GET", QStringLiteral("/gateway/rooms"))
                 .value("rooms")
                 .toObject()
                 .value(QStringLiteral("room-\u00e9"))
                 .toArray(),
             QJsonArray{QStringLiteral("tx-1001")});
    // The chat sign-in stays: the share connection is not a second device.
    QVERIFY(m_sdk->isLogin());

    // A hostile gateway nests 200,000 deep on both connections: refused, both go on.
    bool ok = false;
    auto raw = [&](const QByteArray& text) {
        return m_gw
            .control("POST", QStringLiteral("/gateway/raw"),
                     QJsonObject{{QStringLiteral("identifier"), QStringLiteral("tx-1001")},
                                 {QStringLiteral("text"), QString::fromLatin1(text)}},
                     &ok)
            .value(QStringLiteral("sent"))
            .toInt();
    };
    QCOMPARE(raw("{\"op\":\"roomMembers\",\"room\":\"deep\",\"members\":" +
                 QByteArray(200000, '[') + QByteArray(200000, ']') + ",\"count\":1}"),
             2);
    QCOMPARE(raw("{\"op\":\"roomMembers\",\"room\":\"after\",\"members\":[\"x\"],"
                 "\"count\":1}"),
             2);
    QTRY_VERIFY([&] {
        std::lock_guard<std::mutex> l(members.lock);
        return members.room == QStringLiteral("after");
    }());
    QVERIFY(m_sdk->isLogin());
    QCOMPARE(TIMGetNetWorkStatus(), int(kTIMConnected));

    agent.closeDesktopSharing();
    QTRY_VERIFY(
        m_gw.control("GET", QStringLiteral("/gateway/rooms")).value("rooms").toObject().isEmpty());
    QCOMPARE(result.failed.load(), 0);
    signOut();
}

void TstChatSdk::signInAndShareOverTls()
{
    const int port = m_gw.startTls(m_tmp.path());
    QVERIFY(port > 0);
    signOut();
    const QString wss = QStringLiteral("wss://127.0.0.1:%1/im").arg(port);
    m_sdk->setGatewayCaFile(m_tmp.filePath(QStringLiteral("gateway.pem")));
    QCOMPARE(TIMInit(wss.toUtf8().constData()), 0);

    Received in;
    QVERIFY(signIn(QStringLiteral("tx-1001"), m_gw.sign(QStringLiteral("tx-1001")), &in));
    QTRY_COMPARE(in.success, 1);
    // The agent's threads answer these: they outlive the agent.
    Members members;
    ShareResult result;
    ShareResult strange;
    VChatAgent agent;
    QVERIFY(agent.load(QStringLiteral(TOLVANE_BINARY_DIR "/bin/libVChatService.so")));
    QVERIFY(agent.init(m_sdk->sdkAppId(), m_sdk->accountType(), m_tmp.path()));
    agent.setAVListener(&members);
    QCOMPARE(agent.desktopSharing(QStringLiteral("tls-room"), 0, 0, 0, &result), 0);
    QTRY_COMPARE(result.ok.load(), 1);
    QTRY_VERIFY([&] {
        std::lock_guard<std::mutex> l(members.lock);
        return members.room == QStringLiteral("tls-room");
    }());
    agent.closeDesktopSharing();

    // A certificate nothing trusts: the next share connection refuses it, and
    // so does the next sign-in.
    m_sdk->setGatewayCaFile(m_tmp.filePath(QStringLiteral("stranger.pem")));
    QCOMPARE(agent.desktopSharing(QStringLiteral("tls-room"), 0, 0, 0, &strange), 0);
    QTRY_COMPARE(strange.failed.load(), 1);
    QCOMPARE(strange.ok.load(), 0);
    QCOMPARE(strange.code.load(), -1);
    agent.closeDesktopSharing();
    QVERIFY(m_sdk->isLogin());
    signOut();
    Received refused;
    QVERIFY(signIn(QStringLiteral("tx-1001"), m_gw.sign(QStringLiteral("tx-1001")), &refused));
    QTRY_COMPARE(refused.errors, 1);
    QCOMPARE(refused.lastCode, int(kTIMErrNetwork));

    m_sdk->setGatewayCaFile(QString());
    QCOMPARE(TIMInit(m_gw.url().constData()), 0);
}

void TstChatSdk::agentWithoutLibrary()
{
    VChatAgent agent;
    QVERIFY(!agent.load(m_tmp.filePath(QStringLiteral("libVChatService.so"))));
    QVERIFY(!agent.init(QString(), QString(), QString()));
    ShareResult result;
    QCOMPARE(agent.desktopSharing(QStringLiteral("room"), 0, 0, 0, &result), 1);
    agent.closeDesktopSharing();
    agent.setAVListener(nullptr);
    QCOMPARE(result.ok.load() + result.failed.load(), 0);
}

QTEST_MAIN(TstChatSdk)
#include "tst_chatsdk.moc"
