#include <QElapsedTimer>
#include <QtTest>

#include "CacheFile.h"
#include "CloudFlowFixture.h"
#include "PeakMemory.h"

// A folder as large as the service lists (250,000 files), refreshed through the
// cloud flows, written to the cache and read back from it as the next sign-in does.
class TstCloudLarge : public CloudFlowFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpCase(); }
    void cleanupTestCase() { tearDownCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void refreshLargeFolder()
    {
#ifdef __SANITIZE_ADDRESS__
        const int entries = 10000;  // two pages of the cache read; the sorted inserts are slow here
#else
        const int entries = 250000;
#endif
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        // A folder of the storage's tree, which the next sign-in reads from the cache.
        VCloudFolder* folder = storage->getFolder("s-1001-friends");
        QVERIFY(folder);
        bool ok = false;
        emulator.control("POST", QStringLiteral("/cloud/manyFiles"),
                         {{"folderId", "s-1001-friends"}, {"count", entries}}, &ok);
        QVERIFY(ok);
        resetPeak();
        const qint64 before = residentKiB();
        QElapsedTimer clock;
        clock.start();
        VRefreshFolderFlow* flow = registry()->getRefreshFolderFlow();
        QSignalSpy done(flow, &VRefreshFolderFlow::refreshFolderSuccess);
        QSignalSpy failed(flow, &VRefreshFolderFlow::refreshFolderError);
        flow->execute(folder, true, false);
        QTRY_VERIFY_WITH_TIMEOUT(done.count() + failed.count() > 0, 600000);
        QCOMPARE(failed.count(), 0);
        const qint64 merged = clock.elapsed();
        drainSaves();
        qInfo("%d entries: merged in %lld ms, written in %lld ms, resident %lld -> peak %lld KiB, "
              "now %lld KiB",
              entries, merged, clock.elapsed(), before, peakKiB(), residentKiB());
        QVERIFY(folder->fileList().size() >= entries);
        QCOMPARE(RawDb(dbFile(QStringLiteral("user%1").arg(dbSerial)))
                     .count("select count(*) from tb_File where FolderId = 's-1001-friends'"),
                 folder->fileList().size());
#ifndef __SANITIZE_ADDRESS__
        // Each row of the answer goes once merged: the answer's tree and the
        // files it becomes are not all held at once (2.9 KiB an entry when they were).
        const qint64 perEntry = (peakKiB() - before) * 1024 / entries;
        QVERIFY2(perEntry < 2048, qPrintable(QString::number(perEntry)));
#endif

        // The next sign-in builds the folder from the cache.
        resetPeak();
        const qint64 beforeLoad = residentKiB();
        clock.restart();
        VCloudStorage* again = newStorage();
        QVERIFY(load(again));
        VCloudFolder* cached = again->getFolder("s-1001-friends");
        QVERIFY(cached);
        qInfo("loaded from the cache in %lld ms, resident %lld -> peak %lld KiB", clock.elapsed(),
              beforeLoad, peakKiB());
        QCOMPARE(cached->fileList().size(), folder->fileList().size());
        // In the folder's order, whatever order the cache gives them in.
        for (int i = 0; i < cached->fileList().size(); ++i)
            QCOMPARE(cached->fileList().at(i)->id(), folder->fileList().at(i)->id());
#ifndef __SANITIZE_ADDRESS__
        // Read a page at a time: the files cost themselves, not their text and tree as well.
        const qint64 loadPerEntry = (peakKiB() - beforeLoad) * 1024 / entries;
        QVERIFY2(loadPerEntry < 1536, qPrintable(QString::number(loadPerEntry)));
#endif
    }
};

QTEST_MAIN(TstCloudLarge)
#include "tst_cloudlarge.moc"
