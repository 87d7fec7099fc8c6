/*
 * Runs VCalHash jobs on real files and on named pipes and checks the signals, digests, item states
 * and log texts that follow. Plain files test the digest itself; pipes test cancelling, because a
 * worker that reads one stays inside its file until the test closes the writing end. Results are
 * seen through signal spies, so a test has to run the event loop (wait or QTRY) after it starts a
 * job. The tests share one temporary directory, while the message log is emptied before each test
 * row.
 */
#include <sys/stat.h>
#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "MessageLog.h"
#include "VCalHash.h"
#include "VCloudFile.h"
#include "VFileDigest.h"

class TestHash : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    // mkfifo fails on a path that exists, so an old entry is removed first. A null string tells
    // the caller that no pipe was made.
    QString fifo(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile::remove(path);
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    }
    static void setUp(VCloudFile* file, const QString& id, const QString& name, const QString& link)
    {
        file->setIdOnly(id);
        file->setName(name);
        file->setLinkFile(link);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        MessageLog::install();
    }
    void cleanupTestCase() { MessageLog::uninstall(); }
    void init() { MessageLog::clear(); }

    // Upload jobs store the digest of the file (empty when it cannot be read).
    void digests_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readable");
        // With the piece size of 4096 set in digests() this is 1280 full pieces and a last one of
        // 3 bytes, so a lost or padded tail changes the digest. The fixed seed gives the same
        // bytes on each run.
        QByteArray big(5 * 1024 * 1024 + 3, Qt::Uninitialized);
        QRandomGenerator gen(5);
        for (char& c : big)
            c = char(gen.generate());
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("5 MiB") << big << true;
        QTest::newRow("unreadable") << QByteArray() << false;
    }

    void digests()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readable);
        VCalHash hash;
        hash.setPieceSize(4096);
        VCloudFile file;
        setUp(&file, "f-1", "a.bin", readable ? write("a.bin", content) : dir.filePath("none.bin"));
        // A leftover value makes the unreadable row meaningful: its digest has to be overwritten
        // with an empty one, not just left alone.
        file.setHash("stale");
        QSignalSpy finished(&hash, &VCalHash::calHashFinished);
        hash.calHash(&file, true, false);
        QCOMPARE(file.itemStatus(), 6);
        QCOMPARE(hash.hashingFileNames(), QStringList({"a.bin"}));
        QVERIFY(finished.wait(30000));
        // The flag is true for the unreadable file as well; only the empty digest tells the two
        // outcomes apart.
        QCOMPARE(finished.first().at(1).toBool(), true);
        const QByteArray expected =
            readable ? QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex()
                     : QByteArray();
        QCOMPARE(file.hash(), expected);
        QCOMPARE(hash.uploadJobCount(), 0);
        if (readable)
            QCOMPARE(VFileDigest::ofFile(dir.filePath("a.bin"), VFileDigest::Md5),
                     QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
    }

    // stopAll over each kind, while every worker is in the middle of its file.
    void stopAllKinds()
    {
        VCalHash hash;
        VCloudFile up, down, changed;
        const QString upPipe = fifo("up.fifo");
        QVERIFY(!upPipe.isEmpty());
        QDir().mkpath(dir.filePath("down"));
        const QString downPipe = fifo("down/down.fifo");
        const QString changedPipe = fifo("changed.fifo");
        setUp(&up, "f-up", "up.fifo", upPipe);
        // No link path here: the worker finds its pipe from the folder given to
        // calBeforeDownloadFile plus the file's name, down/down.fifo.
        setUp(&down, "f-down", "down.fifo", QString());
        setUp(&changed, "f-changed", "changed.fifo", changedPipe);
        QSignalSpy canceled(&hash, &VCalHash::calHashCanceled);
        QSignalSpy downloadCanceled(&hash, &VCalHash::calHashBeforeDownloadCanceled);
        QSignalSpy downloadDone(&hash, &VCalHash::calHashBeforeDownloadFile);
        QSignalSpy modified(&hash, &VCalHash::calHashOnFileModifiedFinished);
        hash.calHash(&up, false, false);
        hash.calBeforeDownloadFile(&down, dir.filePath("down"), false, false);
        hash.calHashOnFileModified(&changed);
        // A second job for one file is only logged; another kind may run beside it.
        hash.calHash(&up, false, false);
        QVERIFY(MessageLog::contains("(上传文件),已在计算中"));
        QCOMPARE(hash.uploadJobCount(), 1);
        // Opening a pipe for writing blocks until a reader has it open, so once these three opens
        // return, each worker is inside its file. The three jobs must run side by side, or an open
        // would wait forever.
        QFile w1(upPipe), w2(downPipe), w3(changedPipe);
        QVERIFY(w1.open(QIODevice::WriteOnly) && w2.open(QIODevice::WriteOnly) &&
                w3.open(QIODevice::WriteOnly));
        for (QFile* w : {&w1, &w2, &w3}) {
            w->write(QByteArray(65536, 'x'));
            w->flush();
        }
        hash.stopAll();
        // Closing the writers gives the workers end of file. A worker blocked in a read could not
        // notice the stop before that, so this has to come ahead of the waits below.
        for (QFile* w : {&w1, &w2, &w3})
            w->close();
        QTRY_COMPARE(canceled.size(), 1);
        QTRY_COMPARE(downloadCanceled.size(), 1);
        QTRY_COMPARE(modified.size(), 1);
        QCOMPARE(downloadDone.size(), 0);
        // A stopped modified-file job has no cancel signal of its own here; it reports through the
        // finished signal with an empty digest.
        QCOMPARE(modified.first().at(1).toByteArray(), QByteArray());
        QCOMPARE(up.itemStatus(), 0);
        QCOMPARE(changed.itemStatus(), 0);
        QVERIFY(MessageLog::contains("取消正在等待上传的hashCoding文件"));
    }

    // A job taken out by cancelUploadCalHash signals nothing; its late report is
    // only logged.
    void cancelUploadJob()
    {
        VCalHash hash;
        VCloudFile file;
        const QString pipe = fifo("cancel.fifo");
        setUp(&file, "f-c", "cancel.fifo", pipe);
        QSignalSpy finished(&hash, &VCalHash::calHashFinished);
        QSignalSpy canceled(&hash, &VCalHash::calHashCanceled);
        hash.calHash(&file, false, false);
        QFile w(pipe);
        QVERIFY(w.open(QIODevice::WriteOnly));
        w.write(QByteArray(4096, 'y'));
        w.flush();
        hash.cancelUploadCalHash("f-c");
        // The job is gone at once, although its worker is still held by the open pipe.
        QCOMPARE(hash.uploadJobCount(), 0);
        w.close();
        // Waiting for this log line proves that the late report has arrived, so the zero signal
        // count below is not just a matter of checking too early.
        QTRY_VERIFY(MessageLog::contains(",不存在"));
        QCOMPARE(finished.size() + canceled.size(), 0);
        hash.cancelUploadCalHash("f-c");
        QVERIFY(MessageLog::contains(" 未在HashCoding"));
    }
};

QTEST_GUILESS_MAIN(TestHash)
#include "tst_hash.moc"
