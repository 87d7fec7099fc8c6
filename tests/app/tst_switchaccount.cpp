// Switching the account again and again in the whole program against the
// emulator, with the windows of a working session open (chat page, message
// history, company page, cloud window, QR card, face picker, message boxes): each switch
// closes every window of the last account but the sign-in window, forgets the
// password typed for it, frees its peers and rooms, and the next account's
// requests carry only its own token.

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlListReference>
#include <QQuickWindow>
#include <QtTest>
#include <QtWebEngine>

#include "TestEmulator.h"
#include "VChatRoom.h"
#include "VCompanyInfo.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "WholeProgram.h"

namespace {

const int kWaitMs = 30000;

struct Account
{
    QString account, password, id, friendId;
};

const Account kAccounts[] = {
    {QStringLiteral("alice"), QStringLiteral("alice123"), QStringLiteral("u-1001"),
     QStringLiteral("u-1002")},
    {QStringLiteral("bob"), QStringLiteral("bob123"), QStringLiteral("u-1002"),
     QStringLiteral("u-1001")},
};

// The window references of the root document a sign-out must leave empty:
// all but the sign-in window and the modal dialogs.
const char* const kSessionWindows[] = {
    "mMainWindow", "mChatContentWindow", "mFrmMsgManageMain", "mQRCode", "mFaces",
    "mMemoFaces", "mCloudMainWindow", "mReminderDlg", "mExternalContactsDlg",
    "mUserHeadImageWindow", "mAddProjectGroup", "mUserWindow", "mProjectMemoDetail",
    "mProjectLiveDetail"};

// A few dozen; fewer in the slower sanitizer pass of the whole suite.
int rounds()
{
    const int asked = qEnvironmentVariableIntValue("TOLVANE_SWITCH_ROUNDS");
    if (asked > 0)
        return asked;
    return qEnvironmentVariableIntValue("TOLVANE_TEST_TIME_SCALE") > 1 ? 8 : 24;
}

}  // namespace

class TstSwitchAccount : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void switchWithWindowsOpen();

private:
    QObject* root() const { return WholeProgram::root(m_engine); }
    QObject* object(const char* name) const { return root()->property(name).value<QObject*>(); }
    QQuickWindow* mainWindow() const { return qobject_cast<QQuickWindow*>(object("mMainWindow")); }
    VTolVaneService* facade() const
    {
        return qobject_cast<VTolVaneService*>(
            m_engine->rootContext()->contextProperty("KOBUService").value<QObject*>());
    }
    VTolVaneUser* user() const
    {
        return qobject_cast<VTolVaneUser*>(
            m_engine->rootContext()->contextProperty("KOBUUser").value<QObject*>());
    }
    void call(const char* function, const QVariantList& args);
    void signIn(const Account& account);
    void openWindows(const Account& account);
    void switchAccount();
    void checkTokens(const QString& token, const QString& earlier);

    TestEmulator m_emu;
    QQmlApplicationEngine* m_engine = nullptr;
};

void TstSwitchAccount::initTestCase()
{
    QVERIFY2(m_emu.start(QStringLiteral("demo.json")), qPrintable(m_emu.lastError()));
    QString error;
    m_engine = WholeProgram::start(m_emu, this, &error);
    QVERIFY2(m_engine, qPrintable(error));
    QVERIFY(WholeProgram::shownLogin(m_engine, kWaitMs));
}

// A function of the root document, as the windows call it through APP.
void TstSwitchAccount::call(const char* function, const QVariantList& args)
{
    QVERIFY2(WholeProgram::callRoot(m_engine, function, args), function);
}

void TstSwitchAccount::signIn(const Account& account)
{
    auto* login = qobject_cast<QQuickWindow*>(object("mLoginWindow"));
    QVERIFY(login);
    QVERIFY(WholeProgram::typeAndPressEnter(login, QStringLiteral("passwordField"),
                                            account.account, account.password));
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow() && mainWindow()->isVisible(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(facade()->appState(), int(VTolVaneService::AppListsLoaded), kWaitMs);
    QCOMPARE(user()->id(), account.id);
}

void TstSwitchAccount::openWindows(const Account& account)
{
    call("addChatRoom", {account.friendId, int(VPeerInfo::Friend)});
    call("showMessageManage", {account.friendId, int(VPeerInfo::Friend)});
    VCompanyInfo* company = facade()->getCompanyInfo(QStringLiteral("c-2001"), false);
    QVERIFY(company);
    call("addCompanyInfo", {QVariant::fromValue<QObject*>(company), 0});
    call("showCloudMainWindow", {QString()});
    call("showQRCode", {1, QStringLiteral("我的名片"), QVariant(), account.id});
    call("showFaces", {100, 100});
    call("showMemoFaces", {120, 120});
    for (const char* name : {"mChatContentWindow", "mFrmMsgManageMain", "mCloudMainWindow",
                             "mQRCode", "mFaces", "mMemoFaces"})
        QVERIFY2(object(name), name);
    // A message box of the windows and one of the facade, both left unanswered.
    call("showInformation", {QString(), QStringLiteral("%1 的提示").arg(account.account), 0x400,
                             0x400});
    QJSValue options = m_engine->newObject();
    options.setProperty("text", QStringLiteral("%1 的消息框").arg(account.account));
    QCOMPARE(facade()->openMessageBox(options), 0);
}

// From the main menu, answering the question with OK, as the user does.
void TstSwitchAccount::switchAccount()
{
    QVERIFY(WholeProgram::confirmSwitchAccount(mainWindow(), kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(m_emu.requestsTo("UserService", "logout").size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindow(), kWaitMs);
    QCOMPARE(user()->loginStatus(), VTolVaneUser::WaitLogin);
    QVERIFY(WholeProgram::shownLogin(m_engine, kWaitMs));
    // The password typed for the last account, not remembered, is gone from the new
    // sign-in window and from the user.
    auto* login = qobject_cast<QQuickWindow*>(object("mLoginWindow"));
    QVERIFY(login);
    QObject* panel = login->property("panel").value<QObject*>();
    QObject* inputs = panel ? panel->property("inputPanel").value<QObject*>() : nullptr;
    QVERIFY(inputs);
    QCOMPARE(inputs->property("passwordText").toString(), QString());
    QCOMPARE(user()->userPassword(), QString());
    for (const char* name : kSessionWindows)
        QVERIFY2(!object(name), name);
    // No window of the last account is left on the screen.
    const auto leftOver = [this] {
        QStringList names;
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (w->isVisible() && w != object("mLoginWindow"))
                names << QString::fromLatin1(w->metaObject()->className()) + " " +
                             w->property("mText").toString();
        }
        return names.join(", ");
    };
    QTRY_VERIFY2(leftOver().isEmpty(), qPrintable(leftOver()));
}

// Every request since the sign-in carries the new token or none.
void TstSwitchAccount::checkTokens(const QString& token, const QString& earlier)
{
    const QJsonArray log = m_emu.requestLog();
    int guarded = 0;
    for (const QJsonValue& entry : log) {
        const QJsonObject body = TestEmulator::requestBody(entry);
        const QString sent = body.value("token").toString();
        QVERIFY2(earlier.isEmpty() || sent != earlier,
                 qPrintable(entry.toObject().value("path").toString()));
        if (!sent.isEmpty()) {
            QCOMPARE(sent, token);
            ++guarded;
        }
    }
    QVERIFY(guarded > 0);
}

void TstSwitchAccount::switchWithWindowsOpen()
{
    QString earlier;
    QPointer<QObject> company, peer;
    for (int round = 0; round < rounds(); ++round) {
        const Account& account = kAccounts[round % 2];
        m_emu.clearLog();
        signIn(account);
        if (QTest::currentTestFailed())
            return;
        // The last account's peers went when this session started.
        QTRY_VERIFY(!company && !peer);
        checkTokens(user()->getToken(), earlier);
        earlier = user()->getToken();
        openWindows(account);
        if (QTest::currentTestFailed())
            return;
        // The page's storage request, as the company contacts page makes it.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_emu.requestsTo("StorageService", "getCompanyStorage").size() > 0, kWaitMs);
        checkTokens(earlier, QString());
        company = facade()->getCompanyInfo(QStringLiteral("c-2001"), false);
        peer = facade()->getFriendInfo(account.friendId, false);
        QVERIFY(company && peer);
        switchAccount();
        if (QTest::currentTestFailed())
            return;
    }
}

int main(int argc, char* argv[])
{
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kesto企业版"));
    app.setOrganizationName(QStringLiteral("Corlan"));
    TstSwitchAccount test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_switchaccount.moc"
