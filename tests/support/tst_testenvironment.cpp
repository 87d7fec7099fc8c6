#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

#include <csignal>

#include "TestTime.h"

namespace {
const char kCrashVariable[] = "TOLVANE_TEST_CRASH_ON_PURPOSE";
}

// Run in a child process: a test function that crashes.
class CrashingTest : public QObject
{
    Q_OBJECT
private slots:
    void crashes() { raise(SIGSEGV); }
};

// The environment CTest gives every test.
class TestEnvironment : public QObject
{
    Q_OBJECT
private slots:
    // A crash ends the test at once: QtTest's handler dumps no stack through
    // a debugger (which can hang until the CTest time-out).
    void crashFailsWithoutStackDump()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kCrashVariable), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForFinished(scaledMs(60000)), "the crashed test did not end");
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0,
                 output.constData());
        QVERIFY2(!output.contains("dumping stack"), output.constData());
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kCrashVariable)) {
        CrashingTest crashing;
        return QTest::qExec(&crashing, argc, argv);
    }
    TestEnvironment test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_testenvironment.moc"
