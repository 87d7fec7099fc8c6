#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "MessageLog.h"
#include "VWatcher.h"
#include "VWatcherMessageList.h"

Q_DECLARE_METATYPE(QList<WatchEvent>)

namespace {

WatchEvent added(const QString& n)
{
    return {WatchEvent::Added, QString(), n};
}
WatchEvent removed(const QString& n)
{
    return {WatchEvent::Removed, QString(), n};
}
WatchEvent modified(const QString& n)
{
    return {WatchEvent::Modified, QString(), n};
}
WatchEvent renamed(const QString& o, const QString& n)
{
    return {WatchEvent::Renamed, o, n};
}

}  // namespace

// Hears the watcher on this thread, as the cloud facade does.
class Recorder : public QObject
{
    Q_OBJECT
public:
    QStringList heard;
    explicit Recorder(VWatcher* watcher)
    {
        connect(watcher, &VWatcher::fileAdded, this, [this](QString p) { heard << "+" + p; });
        connect(watcher, &VWatcher::fileRemoved, this, [this](QString p) { heard << "-" + p; });
        connect(watcher, &VWatcher::fileModified, this, [this](QString p) { heard << "*" + p; });
        connect(watcher, &VWatcher::fileRenamed, this,
                [this](QString n, QString o) { heard << ">" + o + ">" + n; });
    }
};

class TestWatcher : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString root;
    QThread* thread = nullptr;
    QPointer<VWatcher> watcher;
    Recorder* recorder = nullptr;

    static void write(const QString& path, const QByteArray& bytes = "x")
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write(bytes);
    }
    QString at(const QString& relative) const { return root + "/" + relative; }

    // Starts a watcher on its own thread and waits until it reports.
    void startWatching(int interval = 60)
    {
        thread = new QThread();
        watcher = VWatcher::instance();
        watcher->setReportInterval(interval);
        watcher->moveToThread(thread);
        recorder = new Recorder(watcher);
        thread->start();
        QMetaObject::invokeMethod(watcher, "start", Qt::QueuedConnection, Q_ARG(QString, root));
        QElapsedTimer started;
        started.start();
        for (int i = 0; started.elapsed() < 30000 &&
                        !recorder->heard.contains("+" + at("probe" + QString::number(i - 1)));
             ++i) {
            write(at("probe" + QString::number(i)));
            QTest::qWait(interval + 40);
        }
        QVERIFY(!recorder->heard.isEmpty());
        recorder->heard.clear();
    }
    void endWatching()
    {
        VWatcher::destroyInstance();
        if (thread) {
            thread->quit();
            QVERIFY(thread->wait(30000));
        }
        delete thread;
        thread = nullptr;
        delete recorder;
        recorder = nullptr;
    }

private slots:
    void initTestCase() { MessageLog::install(); }
    void cleanupTestCase() { MessageLog::uninstall(); }
    void init()
    {
        QVERIFY(dir.isValid());
        static int n = 0;
        root = dir.path() + "/cache" + QString::number(++n);
        QVERIFY(QDir().mkpath(root + "/sub"));
        QVERIFY(QDir().mkpath(root + "/other"));
    }
    void cleanup() { endWatching(); }

    void merge_data()
    {
        QTest::addColumn<QList<WatchEvent>>("input");
        QTest::addColumn<QList<WatchEvent>>("expected");
        using L = QList<WatchEvent>;
        QTest::newRow("added, removed: nothing") << L{added("a"), removed("a")} << L{};
        QTest::newRow("added, modified: added") << L{added("a"), modified("a")} << L{added("a")};
        QTest::newRow("modified twice: once")
            << L{modified("a"), modified("a")} << L{modified("a")};
        QTest::newRow("added, renamed: added under the new name")
            << L{added("a"), renamed("a", "b")} << L{added("b")};
        QTest::newRow("a to b to c: one rename")
            << L{renamed("a", "b"), renamed("b", "c")} << L{renamed("a", "c")};
        QTest::newRow("rename onto a removed name: modified, removed")
            << L{removed("b"), renamed("a", "b")} << L{modified("b"), removed("a")};
        QTest::newRow("saved over through a temporary file")
            << L{added("t"), modified("t"), removed("b"), renamed("t", "b")} << L{modified("b")};
        QTest::newRow("modified, removed: removed")
            << L{modified("a"), removed("a")} << L{removed("a")};
        QTest::newRow("renamed, removed: the old name removed")
            << L{renamed("a", "b"), removed("b")} << L{removed("a")};
        QTest::newRow("added, renamed, removed: nothing")
            << L{added("a"), renamed("a", "b"), removed("b")} << L{};
        QTest::newRow("removed twice: once") << L{removed("a"), removed("a")} << L{removed("a")};
        QTest::newRow("rename onto a name renamed away")
            << L{renamed("b", "y"), renamed("a", "b")}
            << L{added("y"), modified("b"), removed("a")};
        QTest::newRow("other names untouched") << L{added("a"), removed("b"), modified("c")}
                                               << L{added("a"), removed("b"), modified("c")};
    }
    void merge()
    {
        QFETCH(QList<WatchEvent>, input);
        QFETCH(QList<WatchEvent>, expected);
        QList<WatchEvent> events;
        for (const WatchEvent& e : input)
            VWatcherMessageList::merge(events, e);
        QCOMPARE(events, expected);
    }

    // Each folder is reported on its own once it is quiet, with full paths;
    // a folder made and filled at once reports its contents.
    void endToEnd()
    {
        const int interval = 600;
        startWatching(interval);
        write(at("sub/a.txt"));
        write(at("top.txt"));
        // other/ is written until the others have been reported meanwhile.
        QElapsedTimer busy;
        busy.start();
        qint64 lastWrite = 0;
        qint64 longestGap = 0;
        while (!(recorder->heard.contains("+" + at("sub/a.txt")) &&
                 recorder->heard.contains("+" + at("top.txt"))) &&
               busy.elapsed() < 30000) {
            write(at("other/b.txt"));
            longestGap = qMax(longestGap, busy.elapsed() - lastWrite);
            lastWrite = busy.elapsed();
            QTest::qWait(30);
        }
        QVERIFY(recorder->heard.contains("+" + at("sub/a.txt")));
        QVERIFY(recorder->heard.contains("+" + at("top.txt")));
        // other/ was never quiet, unless a loaded machine left a gap between its writes.
        if (longestGap < interval / 2)
            QVERIFY(!recorder->heard.join(' ').contains("other"));
        QTRY_VERIFY(recorder->heard.contains("+" + at("other/b.txt")));
        QCOMPARE(recorder->heard.size(), 3);

        recorder->heard.clear();
        QVERIFY(QDir().mkpath(at("new/deep")));
        write(at("new/deep/y.txt"));
        write(at("new/x.txt"));
        QVERIFY(QFile::rename(at("sub/a.txt"), at("sub/c.txt")));
        QTRY_VERIFY(recorder->heard.contains("+" + at("new/deep/y.txt")));
        QTRY_VERIFY(recorder->heard.contains("+" + at("new/x.txt")));
        QTRY_VERIFY(recorder->heard.contains(">" + at("sub/a.txt") + ">" + at("sub/c.txt")));
        QTest::qWait(200);
        QCOMPARE(recorder->heard.count("+" + at("new/x.txt")), 1);
        QCOMPARE(recorder->heard.count("+" + at("new/deep/y.txt")), 1);

        // A folder renamed keeps its watches under the new name.
        recorder->heard.clear();
        QVERIFY(QDir().rename(at("new"), at("moved")));
        write(at("moved/deep/z.txt"));
        QTRY_VERIFY(recorder->heard.contains("+" + at("moved/deep/z.txt")));

        // A name far longer than 260 bytes arrives whole.
        recorder->heard.clear();
        const QString fifty = QString(50, QChar(0x6587));
        QVERIFY(QDir().mkpath(at(fifty)));
        write(at(fifty + "/" + fifty));
        QTRY_VERIFY(recorder->heard.contains("+" + at(fifty + "/" + fifty)));
    }

    // A pause keeps the folder; what changed meanwhile comes after the wake.
    void pauseAndAwake()
    {
        startWatching();
        QVERIFY(watcher->stopTemporary());
        QVERIFY(VWatcher::waitForPause(1000));
        QVERIFY(watcher->isPaused());
        QVERIFY(!watcher->stopTemporary());
        write(at("sub/during.txt"));
        QTest::qWait(200);
        QVERIFY(recorder->heard.isEmpty());
        QMetaObject::invokeMethod(watcher, "awakeWatch", Qt::QueuedConnection);
        QTRY_VERIFY(recorder->heard.contains("+" + at("sub/during.txt")));
    }

    // No pause will come from a watcher that does not run: nobody waits.
    void pauseOnStoppedWatcher()
    {
        VWatcher* idle = VWatcher::instance();
        QElapsedTimer t;
        t.start();
        QVERIFY(!idle->stopTemporary());
        QVERIFY(t.elapsed() < 1000);
        VWatcher::destroyInstance();
        QTRY_VERIFY(MessageLog::contains("已经停止了"));
    }

    void destroyEndsAtOnce_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("watching") << false;
        QTest::newRow("paused") << true;
    }
    void destroyEndsAtOnce()
    {
        QFETCH(bool, paused);
        startWatching();
        if (paused) {
            QVERIFY(watcher->stopTemporary());
            QVERIFY(VWatcher::waitForPause(1000));
        }
        QElapsedTimer t;
        t.start();
        VWatcher::destroyInstance();
        thread->quit();
        QVERIFY(thread->wait(30000));
        QVERIFY(t.elapsed() < 10000);
        QVERIFY(watcher.isNull());
        // A new one can start at once.
        QVERIFY(VWatcher::instance() != nullptr);
    }

    // start while watching returns at once; stop ends the loop, and a stopped
    // watcher starts again.
    void startStopStart()
    {
        startWatching();
        watcher->start(root);
        QVERIFY(MessageLog::contains("监控已经启动"));
        watcher->stop();
        QTRY_VERIFY(!watcher->isRunning());
        QVERIFY(MessageLog::contains("文件监控终止!"));
        QMetaObject::invokeMethod(watcher, "start", Qt::QueuedConnection, Q_ARG(QString, root));
        QTRY_VERIFY(watcher->isRunning());
        write(at("sub/again.txt"));
        QTRY_VERIFY(recorder->heard.contains("+" + at("sub/again.txt")));
    }

    void missingFolderFailsCleanly()
    {
        thread = new QThread();
        watcher = VWatcher::instance();
        watcher->moveToThread(thread);
        thread->start();
        QMetaObject::invokeMethod(watcher, "start", Qt::QueuedConnection,
                                  Q_ARG(QString, root + "/missing"));
        QTRY_VERIFY(MessageLog::contains(",errorCode:2"));
        QVERIFY(!watcher->isRunning());
    }
};

QTEST_GUILESS_MAIN(TestWatcher)
#include "tst_watcher.moc"
