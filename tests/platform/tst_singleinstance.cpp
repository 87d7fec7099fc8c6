// One program per home: a second start on the same home finds the first and
// asks it to show itself; another home, a released lock or one a dead
// program left do not stop a start.
#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "VSingleInstance.h"

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir home;

private slots:
    void secondStartShowsTheFirst()
    {
        const QString folder = home.filePath("a/.tolvane");
        VSingleInstance first(folder);
        QVERIFY(first.claim());
        QSignalSpy shown(&first, &VSingleInstance::showRequested);
        {
            VSingleInstance second(folder);
            QVERIFY(!second.claim());
            QVERIFY(second.askFirstToShow());
        }
        QVERIFY(shown.wait(30000));
        QCOMPARE(shown.size(), 1);
        // The same folder written another way is the same home.
        VSingleInstance third(home.filePath("a/x/../.tolvane"));
        QVERIFY(!third.claim());

        // Another home starts on its own.
        VSingleInstance other(home.filePath("b/.tolvane"));
        QVERIFY(other.claim());
    }

    void releasedOrDeadLockIsTaken()
    {
        const QString folder = home.filePath("c/.tolvane");
        {
            VSingleInstance first(folder);
            QVERIFY(first.claim());
        }
        VSingleInstance next(folder);
        QVERIFY(next.claim());

        // A lock a crashed program left: its process is gone.
        const QString dead = home.filePath("d/.tolvane");
        QVERIFY(QDir().mkpath(dead));
        QFile lock(dead + "/instance.lock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("2147483600\ntolvane\n" + QHostInfo::localHostName().toUtf8() + "\n");
        lock.close();
        VSingleInstance after(dead);
        QVERIFY(after.claim());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
