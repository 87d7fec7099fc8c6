// Signing in with the password remembered, against a keychain that answers
// late (from the event loop, as the desktop's secret service does): the
// sign-in window goes without a crash, the password is kept in the keychain
// only, and the next start of the program signs in by itself. Each start is
// a process of its own, run by the test; the keychain stand-in keeps its
// secrets in a file of the test's home so that the second start finds them.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QtTest>
#include <QtWebEngine>

#include "TestEmulator.h"
#include "VSecretStore.h"
#include "VTolVaneUser.h"
#include "WholeProgram.h"

namespace {

const int kWaitMs = 20000;
const char kPhase[] = "TOLVANE_REMEMBER_PHASE";

QString storeFile()
{
    return QDir::homePath() + QStringLiteral("/keychain.json");
}

// A keychain that outlives the process and answers 150 ms late.
class FileSecretStore : public VMemorySecretStore
{
public:
    FileSecretStore() { setAnswerDelay(150); }

protected:
    QHash<QString, QString> load() const override
    {
        QFile file(storeFile());
        QHash<QString, QString> secrets;
        if (!file.open(QIODevice::ReadOnly))
            return secrets;
        const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        for (auto it = json.begin(); it != json.end(); ++it)
            secrets.insert(it.key(), it.value().toString());
        return secrets;
    }
    void save(const QHash<QString, QString>& secrets) override
    {
        QJsonObject json;
        for (auto it = secrets.begin(); it != secrets.end(); ++it)
            json.insert(it.key(), it.value());
        QFile file(storeFile());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(QJsonDocument(json).toJson());
    }
};

}  // namespace

class TstRememberedSignIn : public QObject
{
    Q_OBJECT
private slots:
    void rememberedThenAutomatic();
    void start();

private:
    void signInRemembered();
    void restartSignsIn();
    void runStart(const QString& phase);
    QObject* root() const { return WholeProgram::root(m_engine); }
    QQuickWindow* window(const char* name) const
    {
        return qobject_cast<QQuickWindow*>(root()->property(name).value<QObject*>());
    }
    VTolVaneUser* user() const
    {
        return qobject_cast<VTolVaneUser*>(
            m_engine->rootContext()->contextProperty("KOBUUser").value<QObject*>());
    }
    bool startProgram(bool fresh);

    TestEmulator m_emu;
    QQmlApplicationEngine* m_engine = nullptr;
};

void TstRememberedSignIn::runStart(const QString& phase)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPhase), phase);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("start")});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

void TstRememberedSignIn::rememberedThenAutomatic()
{
    if (qEnvironmentVariableIsSet(kPhase))
        QSKIP("run by the parent process");
    QFile::remove(storeFile());
    runStart(QStringLiteral("sign-in"));
    // The password is in the keychain, and in no file the program wrote.
    FileSecretStore store;
    const QString key = VTolVaneUser::passwordKeyOf("alice", "alice");
    QCOMPARE(store.secret(key), QStringLiteral("alice123"));
    QDirIterator files(QDir::homePath() + "/.tolvane", QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains("alice123"), qPrintable(file.fileName()));
    }
    runStart(QStringLiteral("restart"));
}

bool TstRememberedSignIn::startProgram(bool fresh)
{
    if (!m_emu.start(QStringLiteral("demo.json")))
        return false;
    WholeProgram::useSecretStore(new FileSecretStore);
    QString error;
    m_engine = WholeProgram::start(m_emu, this, &error, fresh);
    if (!m_engine)
        qWarning() << error;
    return m_engine != nullptr;
}

void TstRememberedSignIn::start()
{
    const QString phase = qEnvironmentVariable(kPhase);
    if (phase == QLatin1String("sign-in"))
        signInRemembered();
    else if (phase == QLatin1String("restart"))
        restartSignsIn();
    else
        QSKIP("one start of the program, run by rememberedThenAutomatic");
}

// Remember and automatic sign-in ticked, Enter in the password field.
void TstRememberedSignIn::signInRemembered()
{
    QVERIFY(startProgram(true));
    QQuickWindow* login = WholeProgram::shownLogin(m_engine, kWaitMs);
    QVERIFY(login);
    QObject* panel = login->property("panel").value<QObject*>();
    QVERIFY(panel);
    // The account first: a new account gives the boxes its stored choices.
    QObject* inputs = panel->property("inputPanel").value<QObject*>();
    inputs->setProperty("accountText", QStringLiteral("alice"));
    inputs->setProperty("passwordText", QStringLiteral("alice123"));
    QVERIFY(QMetaObject::invokeMethod(panel, "setAutoLogin", Q_ARG(QVariant, true)));
    QVERIFY(panel->property("rememberBox").value<QObject*>()->property("checked").toBool());
    QPointer<QQuickWindow> guard(login);
    QVERIFY(WholeProgram::typeAndPressEnter(login, QStringLiteral("passwordField"),
                                            QStringLiteral("alice"),
                                            QStringLiteral("alice123")));
    QTRY_VERIFY_WITH_TIMEOUT(window("mMainWindow") && window("mMainWindow")->isVisible(),
                             kWaitMs);
    QTRY_VERIFY(!guard);
    QCOMPARE(user()->loginStatus(), VTolVaneUser::LoginFinished);
    const QString key = VTolVaneUser::passwordKeyOf("alice", "alice");
    FileSecretStore store;
    QTRY_COMPARE(store.secret(key), QStringLiteral("alice123"));
    QVERIFY(user()->rememberPassword());
    QVERIFY(user()->autoLogin());
    // Quit as the main menu does.
    QVERIFY(QMetaObject::invokeMethod(root(), "quitApp"));
    QTRY_VERIFY(!window("mMainWindow"));
}

// The next start reads the password back and signs in without a key press.
void TstRememberedSignIn::restartSignsIn()
{
    QVERIFY(startProgram(false));
    QVERIFY(user()->rememberPassword());
    QTRY_VERIFY_WITH_TIMEOUT(window("mMainWindow") && window("mMainWindow")->isVisible(),
                             kWaitMs);
    QCOMPARE(user()->loginStatus(), VTolVaneUser::LoginFinished);
    QCOMPARE(user()->account(), QStringLiteral("alice"));
    QCOMPARE(m_emu.requestsTo("UserService", "loginByAccount_2").size(), 1);
    QVERIFY(!window("mLoginWindow"));
    QVERIFY(QMetaObject::invokeMethod(root(), "quitApp"));
}

int main(int argc, char* argv[])
{
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kesto企业版"));
    app.setOrganizationName(QStringLiteral("Corlan"));
    TstRememberedSignIn test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rememberedsignin.moc"
