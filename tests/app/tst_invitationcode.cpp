// An account the service refuses for want of the designer right (2033): the
// invitation-code dialog the refusal opens takes a wrong code with the
// failure's text and stays, takes a valid code, which reaches the refused
// account, and the account then signs in. The account comes from the
// refusal's "Data" or, when the reply names none, from the typed account.

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "TestEmulator.h"
#include "VTolVaneApp.h"
#include "VTolVaneUser.h"
#include "WholeProgram.h"

namespace {

const int kWaitMs = 30000;

// The shown window whose property name holds an object (or a text holding text).
QQuickWindow* shownWindow(const char* name, const QString& text = QString())
{
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        const QVariant value = w->property(name);
        const bool match = text.isEmpty() ? value.value<QObject*>() != nullptr
                                          : value.toString().contains(text);
        if (w->isVisible() && match)
            return qobject_cast<QQuickWindow*>(w);
    }
    return nullptr;
}

QObject* part(QObject* window, const char* name)
{
    return window->property(name).value<QObject*>();
}

}  // namespace

class TstInvitationCode : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void activatesTheRefusedAccount_data();
    void activatesTheRefusedAccount();

private:
    void enterCode(QQuickWindow* dialog, const QString& code);

    TestEmulator m_emu;
    QQmlApplicationEngine* m_engine = nullptr;
};

void TstInvitationCode::initTestCase()
{
    QVERIFY2(m_emu.start(QStringLiteral("demo.json")), qPrintable(m_emu.lastError()));
    QString error;
    m_engine = WholeProgram::start(m_emu, this, &error);
    QVERIFY2(m_engine, qPrintable(error));
}

// Typed into the field as the user does, then Return.
void TstInvitationCode::enterCode(QQuickWindow* dialog, const QString& code)
{
    auto* field = qobject_cast<QQuickItem*>(part(dialog, "codeField"));
    QVERIFY(field);
    field->setProperty("text", QString());
    dialog->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(dialog, kWaitMs));
    QTRY_VERIFY(field->property("enabled").toBool());
    field->forceActiveFocus();
    for (const QChar c : code)
        QTest::keyClick(dialog, c.toLatin1());
    QTRY_VERIFY(part(dialog, "confirmButton")->property("enabled").toBool());
    QTest::keyClick(dialog, Qt::Key_Return);
}

void TstInvitationCode::activatesTheRefusedAccount_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("replyNamesAccount");
    // The demo's account without the right: the refusal names its id.
    QTest::newRow("refusal names the account") << "erin" << "erin123" << "u-3001" << "KESTO1"
                                               << true;
    // A refusal without "Data": the typed account is the one activated.
    QTest::newRow("typed account") << "crew05" << "crew05-pass" << "crew05" << "KESTO2" << false;
}

void TstInvitationCode::activatesTheRefusedAccount()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(QString, userId);
    QFETCH(QString, code);
    QFETCH(bool, replyNamesAccount);
    QVERIFY(m_emu.seed({{"invitationCodes", QJsonArray{QJsonObject{{"Code", code},
                                                                   {"CodeType", 1}}}}},
                       true));
    if (!replyNamesAccount) {
        QVERIFY(m_emu.setFault("UserService", "loginByAccount_2",
                               {{"action", "code"}, {"code", 2033}, {"times", 1}}));
    }
    m_emu.clearLog();

    QQuickWindow* login = WholeProgram::shownLogin(m_engine, kWaitMs);
    QVERIFY(login);
    QVERIFY(WholeProgram::typeAndPressEnter(login, QStringLiteral("passwordField"), account,
                                            password));
    QQuickWindow* dialog = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((dialog = shownWindow("codeField")), kWaitMs);
    QCOMPARE(VTolVaneApp::instance()->user()->loginStatus(), VTolVaneUser::WaitLogin);
    QPointer<QQuickWindow> guard(dialog);
    QObject* status = part(dialog, "statusText");

    // A wrong code: the failure's text in red under the field, the dialog stays.
    enterCode(dialog, QStringLiteral("WRONG1"));
    QTRY_COMPARE_WITH_TIMEOUT(status->property("text").toString(), QStringLiteral("检查邀请码失败"),
                              kWaitMs);
    QCOMPARE(status->property("color").value<QColor>(), QColor("red"));
    QCOMPARE(dialog->property("mTitle").toString(), QStringLiteral("登录失败"));
    QVERIFY(guard && guard->isVisible());

    enterCode(dialog, code);
    QQuickWindow* done = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((done = shownWindow("mTitle", QStringLiteral("激活成功"))), kWaitMs);
    QCOMPARE(done->property("mText").toString(),
             QStringLiteral("帐号:%1 已激活权限").arg(account));
    QTRY_VERIFY(!guard);
    const QJsonArray uses = m_emu.requestsTo("InvitationCodeService", "useInvitationCode");
    QCOMPARE(uses.size(), 2);
    QCOMPARE(TestEmulator::requestBody(uses.last()).value("userId").toString(), userId);
    QVERIFY(QMetaObject::invokeMethod(done, "deleteWindow"));

    QVERIFY(WholeProgram::signIn(m_engine, account, password, kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(VTolVaneApp::instance()->user()->loginStatus(),
                              VTolVaneUser::LoginFinished, kWaitMs);
    QVERIFY(WholeProgram::signOut(m_engine, kWaitMs));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kesto企业版"));
    app.setOrganizationName(QStringLiteral("Corlan"));
    TstInvitationCode test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_invitationcode.moc"
