/*
 * Tests the crash handler by letting a second process really crash, since the crash would
 * otherwise take the test run with it. The program plays both parts: main looks at
 * TOLVANE_CRASH_CHILD and either installs the handler and crashes in the way named there, or runs
 * the tests. The parent sets that variable, waits for the child, and then reads the dump file from
 * the child's temporary working folder.
 */
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <thread>

#include "VCrashHandler.h"

class TestCrashHandler : public QObject
{
    Q_OBJECT
private slots:
    void dumpFileName()
    {
        // Neither the date nor the time is padded with zeros: five past nine gives "9.5".
        const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 41));
        QCOMPARE(VCrashHandler::dumpFileName(when), QString("Tolvane3-7 9.5.41.dmp"));
    }

    // A child copy of this test crashes on purpose; its dump lands in the
    // working folder and the child still dies of the signal.
    void crashLeavesDumpFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("null write, main thread") << "null";
        QTest::newRow("stack overflow, other thread") << "overflow";
    }

    void crashLeavesDumpFile()
    {
        QFETCH(QString, how);
        QTemporaryDir work;
        QProcess child;
        child.setWorkingDirectory(work.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without the variable the child would run the tests itself and start children of its own.
        env.insert("TOLVANE_CRASH_CHILD", how);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(20000));
        // A handler that ended the process with an ordinary exit would fail here.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QStringList dumps = QDir(work.path()).entryList({"Tolvane*.dmp"}, QDir::Files);
        QCOMPARE(dumps.size(), 1);
        QVERIFY(QRegularExpression("^Tolvane\\d{1,2}-\\d{1,2} \\d{1,2}\\.\\d{1,2}\\.\\d{1,2}\\.dmp$")
                    .match(dumps.first())
                    .hasMatch());
        QFile dump(QDir(work.path()).filePath(dumps.first()));
        QVERIFY(dump.open(QIODevice::ReadOnly));
        const QByteArray text = dump.readAll();
        // The number is written in hex: b is 11.
        QVERIFY(text.startsWith("signal: b\n"));  // SIGSEGV
        QVERIFY(text.contains("address: "));
        QVERIFY(text.contains("backtrace:"));
    }
};

namespace {

// A real fault, not one that the undefined-behaviour checks stop first.
__attribute__((no_sanitize("undefined"))) void crash()
{
    // Volatile, so that the compiler keeps the store.
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

volatile bool g_stop = false;

// Never returns: each frame keeps a kilobyte live until the stack runs out.
int recurse(int depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    if (g_stop)
        return 0;
    // The addition after the call prevents a tail call, which would reuse one frame and never
    // overflow.
    return recurse(depth + 1) + frame[0];
}

}  // namespace

int main(int argc, char** argv)
{
    const QByteArray how = qgetenv("TOLVANE_CRASH_CHILD");
    if (!how.isEmpty()) {
        VCrashHandler::install();
        if (how == "overflow") {
            // The handler cannot run on the exhausted stack, so this thread needs an alternate
            // one, although install() ran on the main thread.
            std::thread worker([] { recurse(0); });
            worker.join();
            return 0;
        }
        crash();
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestCrashHandler test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_crashhandler.moc"
