/*
 * Checks the log handler's file naming, its line format and its behaviour when several threads log
 * at once. The handler's functions are called directly and not installed as Qt's message handler,
 * so the test's own output stays out of the log. The tests share the log folder under the home
 * directory, which is removed before each test function and each data row. The thread test depends
 * on that, as it counts every line in the day's file.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include "VLogHandler.h"

class TestLogHandler : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot by its name before every test function, so no lines from an earlier
    // test are left to count.
    void init()
    {
        QDir(VLogHandler::logFolder()).removeRecursively();
        QDir(QDir::homePath() + "/.tolvane").removeRecursively();
    }

    void fileNameIsTheDay()
    {
        QCOMPARE(VLogHandler::logFileName(QDate(2026, 3, 7)), QString("log2026-03-07.txt"));
        QCOMPARE(VLogHandler::logFolder(), QDir::homePath() + "/.tolvane/logs");
    }

    void lineFormat_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("word");
        QTest::newRow("debug") << int(QtDebugMsg) << "Debug:";
        QTest::newRow("warning") << int(QtWarningMsg) << "Warning:";
        QTest::newRow("critical") << int(QtCriticalMsg) << "Critical:";
        QTest::newRow("fatal") << int(QtFatalMsg) << "Fatal:";
        // Info has no word, yet the spaces on both sides of it stay, which gives the two spaces
        // checked in lineFormat().
        QTest::newRow("info") << int(QtInfoMsg) << "";
    }

    void lineFormat()
    {
        QFETCH(int, type);
        QFETCH(QString, word);
        const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 41));
        const QString line = VLogHandler::formatLine(QtMsgType(type), when, "text");
        const QString stamp = when.toString("yyyy-MM-dd hh:mm:ss ddd");
        QCOMPARE(line, QString("***%1*** %2 text").arg(stamp, word));
        if (word.isEmpty())
            QVERIFY(line.contains("***  text"));
    }

    // The first message creates the folder; many threads give whole lines only.
    void concurrentWritesGiveWholeLines()
    {
        QVERIFY(!QDir(VLogHandler::logFolder()).exists());
        const int threads = 8;
        const int perThread = 200;
        const QString payload(300, QLatin1Char('x'));
        QList<QThread*> workers;
        for (int t = 0; t < threads; ++t) {
            // t is captured by value because the loop variable changes before the threads start.
            workers << QThread::create([t, payload] {
                QMessageLogContext context;
                for (int i = 0; i < perThread; ++i)
                    VLogHandler::handleMessage(QtDebugMsg, context,
                                               QString("T%1-%2 %3").arg(t).arg(i).arg(payload));
            });
        }
        for (QThread* w : workers)
            w->start();
        // A QThread must not be deleted while running, so the delete is reached only after wait()
        // succeeds.
        for (QThread* w : workers) {
            QVERIFY(w->wait(20000));
            delete w;
        }
        QFile file(VLogHandler::logFolder() + "/" +
                   VLogHandler::logFileName(QDate::currentDate()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        QVERIFY(data.endsWith("\r\n"));
        // Dropping the final newline keeps split() from adding an empty last item. Each item still
        // ends in the carriage return that the pattern expects, and 8 threads with 200 messages
        // must give 1600 items.
        const QList<QByteArray> lines = data.left(data.size() - 1).split('\n');
        QCOMPARE(lines.size(), threads * perThread);
        // Anchors and the exact run of 300 x reject a line that was cut short or mixed with
        // another thread's text.
        const QRegularExpression shape(
            QString("^\\*\\*\\*[^*]+\\*\\*\\* Debug: T\\d+-\\d+ x{300}\\r$"));
        for (const QByteArray& l : lines)
            QVERIFY2(shape.match(QString::fromUtf8(l)).hasMatch(), l.constData());
    }
};

QTEST_GUILESS_MAIN(TestLogHandler)
#include "tst_loghandler.moc"
