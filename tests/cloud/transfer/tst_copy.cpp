/*
 * Runs the file and folder copy managers on files in one temporary directory and checks both the
 * results on disk and the arguments of their signals. The tests share that directory, so each uses
 * names of its own. A copy is held in progress by giving it a named pipe as its source: it waits
 * until the test opens and closes the writing end, which leaves time to delete a message or
 * destroy a manager halfway. Each test destroys the manager instances it used before it ends.
 */
#include <sys/stat.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "VChatMessageInfo.h"
#include "VCopyFileManager.h"
#include "VCopyFolderManager.h"

class TestCopy : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Parent folders are made first, so a name such as "tree/sub/b.txt" works. The file is flushed
    // and closed when `f` goes out of scope, before the caller hands the path to a copy.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // A file that cannot be opened reads as an empty array, so comparing with non-empty content
    // also fails when the file is absent.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // A source whose copy waits until a writer has come and gone.
    QString fifo(const QString& name)
    {
        const QString path = dir.filePath(name);
        // mkfifo fails on a path that already exists, so an earlier file or pipe of that name has
        // to go first.
        QFile::remove(path);
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    }
    static void release(const QString& fifoPath)
    {
        // Opening a pipe for writing blocks until a reader has it open, so this returns only after
        // the copy has reached its source. Closing without a write gives the reader end of file
        // with no bytes.
        QFile writer(fifoPath);
        QVERIFY(writer.open(QIODevice::WriteOnly));
        writer.close();
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void fileCopies()
    {
        VCopyFileManager* manager = VCopyFileManager::instance();
        QSignalSpy ok(manager, &VCopyFileManager::copyFileSuccess);
        QSignalSpy failed(manager, &VCopyFileManager::copyFileError);
        VChatMessageInfo first, second;
        // Four files are written here and two copies join them, which makes the six names that the
        // "*.bin*" count at the end expects.
        const QString a = write("a.bin", "first");
        const QString b = write("b.bin", "second");
        const QString taken = write("taken.bin", "keep me");
        const QString replaced = write("replaced.bin", "old");
        // Of the five copies the first, second and fourth succeed. The third has no source file
        // and the fifth has no target folder, so three successes and two errors are due.
        manager->beginCopy(a, dir.filePath("a-copy.bin"), &first);
        manager->beginCopy(b, dir.filePath("b-copy.bin"), &second);
        manager->beginCopy(dir.filePath("missing.bin"), taken, &first);
        manager->beginCopy(a, replaced, &second);
        manager->beginCopy(a, dir.filePath("no-folder/a.bin"), &second);
        QTRY_COMPARE(ok.size() + failed.size(), 5);
        QCOMPARE(ok.size(), 3);
        QCOMPARE(read(dir.filePath("a-copy.bin")), QByteArray("first"));
        QCOMPARE(read(dir.filePath("b-copy.bin")), QByteArray("second"));
        // A finished copy replaces the file at the place; a failed one keeps it.
        QCOMPARE(read(replaced), QByteArray("first"));
        QCOMPARE(read(taken), QByteArray("keep me"));
        QCOMPARE(read(a), QByteArray("first"));
        // The two errors may come in either order, so they are told apart by target path and not
        // by index.
        QList<QString> failedTargets;
        for (const QList<QVariant>& args : failed)
            failedTargets << args.at(1).toString();
        QVERIFY(failedTargets.contains(taken));
        for (const QList<QVariant>& args : failed) {
            if (args.at(1).toString() == taken)
                QCOMPARE(args.at(2).value<VChatMessageInfo*>(), &first);
        }
        // No temporary file is left beside the targets.
        QCOMPARE(QDir(dir.path()).entryList({"*.bin*"}, QDir::Files).size(), 6);
        VCopyFileManager::destroyInstance();
    }

    // The message is deleted while its copy waits at the pipe. The copy must still report success,
    // with a null message in place of a dangling pointer.
    void messageGoneDuringCopy()
    {
        VCopyFileManager* manager = VCopyFileManager::instance();
        QSignalSpy ok(manager, &VCopyFileManager::copyFileSuccess);
        auto* message = new VChatMessageInfo();
        const QString source = fifo("slow1");
        manager->beginCopy(source, dir.filePath("slow1-copy"), message);
        QTest::qWait(20);
        delete message;
        release(source);
        QTRY_COMPARE(ok.size(), 1);
        QCOMPARE(ok.at(0).at(2).value<VChatMessageInfo*>(), nullptr);
        VCopyFileManager::destroyInstance();
    }

    void destroyDuringCopy()
    {
        // The wait is a static setting that outlives the instances, so the end of the test sets
        // 2000 again for the tests that follow.
        VCopyFileManager::setFinishWait(50);
        VCopyFolderManager::setFinishWait(50);
        const QString source = fifo("slow2");
        VChatMessageInfo message;
        VCopyFileManager::instance()->beginCopy(source, dir.filePath("slow2-copy"), &message);
        const QString folderSource = dir.filePath("tree-slow");
        QDir().mkpath(folderSource);
        // A pipe inside the tree blocks the folder copy in the same way as the single file.
        const QString inTree = fifo("tree-slow/pipe");
        VCopyFolderManager::instance()->beginCopyFodler(folderSource, dir.filePath("tree-slow-to"),
                                                        "f1");
        QTest::qWait(20);
        // No writer has opened either pipe yet, so a destroyInstance() that waited for its copy to
        // end would hang here. The limit proves that it gives up waiting.
        QElapsedTimer t;
        t.start();
        VCopyFileManager::destroyInstance();
        VCopyFolderManager::destroyInstance();
        QVERIFY(t.elapsed() < 5000);
        // The copies go on by themselves and end.
        release(source);
        release(inTree);
        QTRY_VERIFY(QFile::exists(dir.filePath("slow2-copy")));
        QTRY_VERIFY(QFile::exists(dir.filePath("tree-slow-to/pipe")));
        // A target can exist before its copy has wound up, so the workers get a little longer.
        QTest::qWait(50);
        VCopyFileManager::setFinishWait(2000);
        VCopyFolderManager::setFinishWait(2000);
    }

    // Copying onto an existing folder merges: files of the same name are replaced, hidden files
    // come along, and files only the target has stay. A source that does not exist gives an error
    // and creates no target folder.
    void folderCopies()
    {
        VCopyFolderManager* manager = VCopyFolderManager::instance();
        QSignalSpy ok(manager, &VCopyFolderManager::copySuccess);
        QSignalSpy failed(manager, &VCopyFolderManager::copyError);
        write("tree/a.txt", "new a");
        write("tree/sub/b.txt", "new b");
        write("tree/.hidden", "h");
        write("target/a.txt", "old a");
        write("target/sub/b.txt", "old b");
        write("target/keep.txt", "kept");
        manager->beginCopyFodler(dir.filePath("tree"), dir.filePath("target"), "id1");
        manager->beginCopyFodler(dir.filePath("nowhere"), dir.filePath("t2"), "id2");
        QTRY_COMPARE(ok.size() + failed.size(), 2);
        QCOMPARE(ok.size(), 1);
        QCOMPARE(ok.at(0).at(0).toString(), QString("id1"));
        QCOMPARE(failed.at(0).at(0).toString(), QString("id2"));
        QCOMPARE(read(dir.filePath("target/a.txt")), QByteArray("new a"));
        QCOMPARE(read(dir.filePath("target/sub/b.txt")), QByteArray("new b"));
        QCOMPARE(read(dir.filePath("target/.hidden")), QByteArray("h"));
        QCOMPARE(read(dir.filePath("target/keep.txt")), QByteArray("kept"));
        QVERIFY(!QFileInfo::exists(dir.filePath("t2")));
        VCopyFolderManager::destroyInstance();
    }
};

QTEST_GUILESS_MAIN(TestCopy)
#include "tst_copy.moc"
