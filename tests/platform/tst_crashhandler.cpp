#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "VCrashHandler.h"

class TestCrashHandler : public QObject
{
    Q_OBJECT
private slots:
    void dumpFileName()
    {
        const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 41));
        QCOMPARE(VCrashHandler::dumpFileName(when), QString("Tolvane3-7 9.5.41.dmp"));
    }

    // A child copy of this test crashes on purpose; its dump lands in the
    // working folder and the child still dies of the signal.
    void crashLeavesDumpFile()
    {
        QTemporaryDir work;
        QProcess child;
        child.setWorkingDirectory(work.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TOLVANE_CRASH_CHILD", "1");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QStringList dumps = QDir(work.path()).entryList({"Tolvane*.dmp"}, QDir::Files);
        QCOMPARE(dumps.size(), 1);
        QVERIFY(QRegularExpression("^Tolvane\\d{1,2}-\\d{1,2} \\d{1,2}\\.\\d{1,2}\\.\\d{1,2}\\.dmp$")
                    .match(dumps.first())
                    .hasMatch());
        QFile dump(QDir(work.path()).filePath(dumps.first()));
        QVERIFY(dump.open(QIODevice::ReadOnly));
        const QByteArray text = dump.readAll();
        QVERIFY(text.startsWith("signal: b\n"));  // SIGSEGV
        QVERIFY(text.contains("address: "));
        QVERIFY(text.contains("backtrace:"));
    }
};

// A real fault, not one that the undefined-behaviour checks stop first.
__attribute__((no_sanitize("undefined"))) void crash()
{
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("TOLVANE_CRASH_CHILD")) {
        VCrashHandler::install();
        crash();
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestCrashHandler test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_crashhandler.moc"
