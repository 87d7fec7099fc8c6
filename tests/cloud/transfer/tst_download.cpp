/*
 * Drives a download task, its resume record, its stall watchdog and the download manager against
 * local servers: an emulator, nginx, a misbehaving server and hand-written sockets. Tests of a
 * single task build a DownloadRun, which puts the task on a thread of its own and gathers its
 * signals in plain fields on the test's thread; tests of the manager watch its signals with spies.
 * RecordBytes assembles resume records by hand, so encoder and validator are checked against bytes
 * that neither produced. SmallVolume supplies a disk that can really be filled. The tests share
 * the emulator and two scratch folders: `files` is served for the whole run, and the files
 * directly in `work` are removed after each test.
 */
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <memory>

#include "HostileServer.h"
#include "TestEmulator.h"
#include "VCalSpeedTime.h"
#include "VCloudFile.h"
#include "VDiskSpace.h"
#include "VDownloadManager.h"
#include "VDownloadRecord.h"
#include "VDownloadTask.h"
#include "VTransferFiles.h"

namespace {

const qint64 MiB = 1024 * 1024;

// Record bytes assembled by hand, independent of QDataStream.
struct RecordBytes
{
    QByteArray bytes;
    // Writes the most significant byte first, so 2 becomes 00 00 00 02. The unsigned cast keeps
    // the shifts well defined for negative values.
    RecordBytes& i32(qint32 v)
    {
        for (int s = 24; s >= 0; s -= 8)
            bytes.append(char((quint32(v) >> s) & 0xff));
        return *this;
    }
    // Same order over eight bytes. A negative value goes out in two's complement: -150 becomes
    // seven bytes ff and then 6a, which the rows with negative offsets rely on.
    RecordBytes& i64(qint64 v)
    {
        for (int s = 56; s >= 0; s -= 8)
            bytes.append(char((quint64(v) >> s) & 0xff));
        return *this;
    }
    // The prefix counts bytes, not characters, and each UTF-16 unit follows with its high byte
    // first. "file-1" gives the length 12 and twelve bytes, 16 in all.
    RecordBytes& str(const QString& text)
    {
        i32(qint32(text.size() * 2));
        for (QChar c : text) {
            bytes.append(char(c.unicode() >> 8));
            bytes.append(char(c.unicode() & 0xff));
        }
        return *this;
    }
    // Each label takes 4 + 2 x its length and each value 8 bytes: 30 + 26 + 24 + 44 makes the 124
    // bytes of an entry.
    RecordBytes& entry(qint64 start, qint64 end, qint64 block, qint64 done)
    {
        str("startPos:").i64(start).str("endPos:").i64(end).str("block:").i64(block);
        return str("downloadedBytes:").i64(done);
    }
    // By the same count the two pairs take 54 + 30 = 84 bytes.
    RecordBytes& trailer(qint64 total, qint64 size)
    {
        return str("totalDownloadedBytes:").i64(total).str("fileSize:").i64(size);
    }
};

// A small ext2 volume (no fallocate, so a file fills its blocks as it is written), mounted
// in a mount namespace of its own that a child process holds; this process reaches it
// through the child's root. The volume goes when the child ends, also if the test dies.
class SmallVolume
{
public:
    // Closing the child's standard input ends its `cat`, the last process in the namespace, and
    // the mount goes with it. The kill is for a child that does not react in time, and the second
    // wait collects it before the QProcess is destroyed. If mount() never started the child, the
    // waits return at once.
    ~SmallVolume()
    {
        m_holder.closeWriteChannel();
        if (!m_holder.waitForFinished(5000))
            m_holder.kill();
        m_holder.waitForFinished(5000);
    }

    // Returns false with a reason in `*why`, which the caller shows as the cause of a skip. `why`
    // is written without a check, so it must not be null.
    bool mount(const QString& scratch, qint64 bytes, QString* why)
    {
        // With a folder list findExecutable looks only there. The sbin folders are often not in
        // PATH, so they are named outright.
        const QString mkfs = QStandardPaths::findExecutable("mkfs.ext2", {"/sbin", "/usr/sbin"});
        const QString unshare = QStandardPaths::findExecutable("unshare");
        if (mkfs.isEmpty() || unshare.isEmpty() || geteuid() != 0) {
            *why = "needs root, unshare and mkfs.ext2 to mount a small volume";
            return false;
        }
        const QString image = scratch + "/volume.img";
        const QString point = scratch + "/volume";
        QFile file(image);
        // resize() gives the image its length without writing the blocks, and mkfs takes the size
        // of the volume from that length.
        if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes) || !QDir().mkpath(point)) {
            *why = "cannot make the volume's image";
            return false;
        }
        file.close();
        // No blocks reserved for root: the test runs as root and must fill the volume.
        if (QProcess::execute(mkfs, {"-q", "-F", "-m", "0", image}) != 0) {
            *why = "mkfs.ext2 failed";
            return false;
        }
        // The image and mount point reach the script as $0 and $1, so their paths need no quoting
        // of their own. Private propagation keeps the mount out of this process's namespace. Both
        // unshare and the shell replace themselves through exec, so the process id QProcess knows
        // stays that of the process holding the mount.
        m_holder.start(unshare,
                       {"-m", "--propagation", "private", "sh", "-c",
                        "mount -o loop \"$0\" \"$1\" && echo mounted && exec cat", image, point});
        // The word "mounted" appears only after mount has succeeded. If it fails, the shell exits,
        // the wait returns false, and the error output goes into the reason.
        while (m_holder.waitForReadyRead(10000)) {
            if (m_holder.readAllStandardOutput().contains("mounted")) {
                // /proc/<pid>/root resolves paths as the child sees them, its mounts included. The
                // plain mount point would show this process an empty folder.
                m_path = QString("/proc/%1/root%2").arg(m_holder.processId()).arg(point);
                return true;
            }
        }
        *why = "cannot mount a loop volume here: " +
               QString::fromLocal8Bit(m_holder.readAllStandardError()).trimmed();
        return false;
    }

    // Empty until mount() has returned true.
    QString path() const { return m_path; }

    // Takes every free block of the volume.
    bool fill()
    {
        // Without buffering each write goes straight to the file system, so a short or failed
        // write shows at once that no space is left.
        QFile filler(m_path + "/filler");
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        // The sizes run 65536, 16384, 4096 and on down to 4 and 1, then 1 / 4 is 0 and the loop
        // ends. Each size is written until it no longer fits, so the smaller ones use up what a
        // larger one left over. The result says only that the filler file could be opened.
        for (int chunk = 64 * 1024; chunk >= 1; chunk /= 4) {
            const QByteArray bytes(chunk, 'f');
            while (filler.write(bytes) == bytes.size()) {
            }
        }
        return true;
    }
    // Gives back the blocks that fill() took.
    bool release() { return QFile::remove(m_path + "/filler"); }

private:
    QProcess m_holder;
    QString m_path;
};

}  // namespace

// One task on its own thread, as the download manager runs it.
class DownloadRun : public QObject
{
    Q_OBJECT
public:
    // Set last by both the done and the error handler, so a test that sees it true can read
    // `done`, `code` and `text`.
    bool ended = false;
    bool done = false;
    int code = 0;
    QString text;
    qulonglong bytes = 0;
    // The task is deleted in the destructor's body, before the members go, so this file outlives
    // it.
    VCloudFile file;
    qint64 progressReceived = 0;
    int progressReports = 0;
    int startNotices = 0;
    // Becomes null if the task is deleted elsewhere, and the delete in the destructor then does
    // nothing.
    QPointer<VDownloadTask> task;

    DownloadRun(const QUrl& url, const QString& target, bool resuming, qint64 knownSize = -1)
    {
        task = new VDownloadTask(url, target, VTransferFiles::instance()->take(&file), "file-1",
                                 knownSize, QJsonObject(), false, resuming);
        task->setProgressInterval(20);
        // `this` as context brings the handler to the test's thread, so the fields need no lock.
        // The same holds for the other connections of this class.
        connect(&file, &VCloudFile::downloadProgress, this, [this](qlonglong received, qlonglong) {
            progressReceived = received;
            ++progressReports;
        });
        connect(&file, &VCloudFile::startDownload, this, [this] { ++startNotices; });
    }

    ~DownloadRun() override
    {
        // The thread must have stopped before the task is deleted, because the task belongs to it
        // and may still be handling events. quit() takes effect once the thread is back in its
        // event loop, hence the wait.
        m_thread.quit();
        m_thread.wait(30000);
        delete task.data();
    }

    // Callers with a resume record pass it through release(), so they give up ownership with this
    // call. Null starts a download without one.
    void start(ContinueData* data = nullptr)
    {
        task->moveToThread(&m_thread);
        // Connected before the thread starts, so an early result cannot be missed.
        connect(task, &VDownloadTask::done, this, [this](VCloudFile*, QString, QJsonObject, bool) {
            done = true;
            ended = true;
        });
        connect(task, &VDownloadTask::downloadError, this, [this](int c, QString t, VCloudFile*) {
            code = c;
            text = t;
            ended = true;
        });
        connect(task, &VDownloadTask::sendDownloadedBytes, this,
                [this](qulonglong b) { bytes = b; });
        m_thread.start();
        // The lambda is queued with the task as context, so downloadFile runs on the task's thread
        // once its event loop is up. A direct call would run it on the test's thread.
        VDownloadTask* t = task;
        QMetaObject::invokeMethod(
            t, [t, data] { t->downloadFile(0, data); }, Qt::QueuedConnection);
    }

    // Invokes a slot by name. Being queued, it runs only when the task's thread handles events,
    // which includes an event loop nested inside the task.
    void call(const char* member) { QMetaObject::invokeMethod(task, member, Qt::QueuedConnection); }

private:
    QThread m_thread;
};

class TestDownload : public QObject
{
    Q_OBJECT

    TestEmulator emulator;
    // Content for the emulator and nginx to serve. The next folder receives the downloads.
    QTemporaryDir files;
    QTemporaryDir work;
    // 70 MiB + 12 bytes, above the 64 MiB from which a file is split, so it downloads in two
    // parts. `small`, at 100 KiB, stays in one.
    QByteArray big;
    QByteArray small;

    QString target(const QString& name) const { return work.filePath(name); }
    QUrl url(const QString& path) const { return QUrl(emulator.url(path)); }
    // The marker keeps a file that does not exist apart from an empty one, which matters for the
    // row that downloads an empty file.
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    // The size must be a multiple of four: the fill goes by 32-bit words, and the bytes of a
    // remainder would stay uninitialised. A fixed seed gives the same content on each run.
    static QByteArray randomBytes(qint64 size, quint32 seed)
    {
        QByteArray bytes(int(size), Qt::Uninitialized);
        QRandomGenerator gen(seed);
        gen.fillRange(reinterpret_cast<quint32*>(bytes.data()), int(size / 4));
        return bytes;
    }
    // The Range headers the emulator received for a path.
    QStringList rangesAsked(const QString& path)
    {
        // Requests without a Range header are left out, so this lists only what the parts asked
        // for. Parts may ask in any order, so the list is sorted, as text and not by number. The
        // path is compared with its leading slash.
        QStringList out;
        for (const QJsonValue& e : emulator.requestLog()) {
            const QJsonObject entry = e.toObject();
            const QString range = entry.value("headers").toObject().value("range").toString();
            if (entry.value("path").toString() == path && !range.isEmpty())
                out << range;
        }
        out.sort();
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(files.isValid() && work.isValid());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        big = randomBytes(70 * MiB + 12, 7);
        small = randomBytes(100 * 1024, 11);
        QVERIFY(writeFile(files.filePath("big.bin"), big));
        QVERIFY(writeFile(files.filePath("small.bin"), small));
        QVERIFY(writeFile(files.filePath("empty.bin"), QByteArray()));
        QVERIFY(emulator.seed({{"files", files.path()}}, true));
    }

    // An empty log lets rangesAsked() count only the requests of the test at hand.
    void init() { emulator.clearLog(); }

    void cleanupTestCase() { VDownloadManager::destroyInstance(); }

    // Removes files, not folders, so the "inner" folder of hostileDownloads stays and that test
    // clears its own files there.
    void cleanup()
    {
        for (const QString& name : QDir(work.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(work.filePath(name));
    }

    void splitTable_data()
    {
        // The block is the size divided by the parts and rounded up, so the last range can end
        // past the file. 128 MiB in three parts: 134217728 / 3 gives 44739243, and 3 x 44739243 -
        // 1 = 134217728, one beyond the last byte 134217727. For 1 GiB in six parts it is two
        // beyond. The rows of 63 and 64 MiB sit on either side of the step from one part to two.
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("parts");
        QTest::addColumn<qint64>("block");
        QTest::addColumn<qint64>("lastEnd");
        QTest::newRow("100 B") << qint64(100) << 1 << qint64(100) << qint64(99);
        QTest::newRow("63 MiB") << 63 * MiB << 1 << 63 * MiB << 63 * MiB - 1;
        QTest::newRow("64 MiB") << 64 * MiB << 2 << 32 * MiB << 64 * MiB - 1;
        QTest::newRow("128 MiB") << 128 * MiB << 3 << qint64(44739243) << qint64(134217728);
        QTest::newRow("1 GiB") << 1024 * MiB << 6 << qint64(178956971) << qint64(1073741825);
        QTest::newRow("3 GiB") << 3072 * MiB << 6 << 512 * MiB << 3072 * MiB - 1;
    }

    void splitTable()
    {
        QFETCH(qint64, size);
        QFETCH(int, parts);
        QFETCH(qint64, block);
        QFETCH(qint64, lastEnd);
        qint64 b = 0;
        const QVector<VDownloadTask::Range> ranges = VDownloadTask::splitRanges(size, &b);
        QCOMPARE(ranges.size(), parts);
        QCOMPARE(b, block);
        QCOMPARE(ranges.first().start, qint64(0));
        QCOMPARE(ranges.last().end, lastEnd);
        // Each range begins right after the one before, with no gap that would stay unwritten and
        // no overlap.
        for (int i = 1; i < ranges.size(); ++i)
            QCOMPARE(ranges.at(i).start, ranges.at(i - 1).end + 1);
    }

    // A two-part file arrives byte for byte; progress reaches the size in few reports.
    void bigFileFromEmulator()
    {
        DownloadRun run(url("files/big.bin"), target("big.bin"), false);
        run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.ended, 60000);
        QVERIFY2(run.done, qPrintable(run.text));
        QVERIFY(readAll(target("big.bin")) == big);
        QVERIFY(!QFile::exists(VDownloadRecord::pathFor(target("big.bin"))));
        // One request for each part. A Range header on the probe would make it three.
        QCOMPARE(rangesAsked("/files/big.bin").size(), 2);
        // The last progress report can arrive after the end was signalled, so this waits for it.
        QTRY_COMPARE(run.progressReceived, qint64(big.size()));
        QVERIFY(run.progressReports < 500);
        // Both marks are still set at the end, so the later status does not replace the earlier
        // one.
        QVERIFY(run.file.hasFileStatus(VDownloadTask::MarkWriting));
        QVERIFY(run.file.hasFileStatus(VDownloadTask::MarkWritten));
        QCOMPARE(run.startNotices, 1);
    }

    // nginx as a real range server.
    void bigFileFromNginx()
    {
        const QString nginx = QStandardPaths::findExecutable("nginx", {"/usr/sbin", "/usr/bin"});
        if (nginx.isEmpty())
            QSKIP("nginx is not installed (scripts/deps.sh installs it)");
        QTemporaryDir prefix;
        // Listening on port 0 makes the system pick a free port. It is closed again so that nginx
        // can bind the same number.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        // nginx may open its built-in log path under the prefix before it has read the
        // configuration, so the folder must be there.
        QDir(prefix.path()).mkpath("logs");
        const QString conf = prefix.filePath("nginx.conf");
        QFile f(conf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The temporary folder is open to its owner only. Started as root, nginx would switch its
        // workers to another user who could not read it, hence the extra "user root". "daemon off"
        // keeps the server in the process that QProcess can terminate, and the temp paths keep it
        // out of system folders. The first arg() call fills %1 and %2 together, the next two fill
        // %3 and %4.
        f.write(
            QString("%1daemon off; worker_processes 1; pid %2/nginx.pid; error_log %2/error.log;\n"
                    "events { worker_connections 64; }\n"
                    "http { access_log off; client_body_temp_path %2/b; proxy_temp_path %2/p;\n"
                    " fastcgi_temp_path %2/f; uwsgi_temp_path %2/u; scgi_temp_path %2/s;\n"
                    " server { listen 127.0.0.1:%3; root %4; } }\n")
                .arg(geteuid() == 0 ? "user root;\n" : "", prefix.path())
                .arg(port)
                .arg(files.path())
                .toUtf8());
        f.close();
        QProcess server;
        server.start(nginx, {"-p", prefix.path(), "-c", conf});
        QVERIFY(server.waitForStarted());
        QTcpSocket socket;
        // A started process need not be listening yet, so each poll drops the old attempt and
        // connects anew until one succeeds.
        QTRY_VERIFY_WITH_TIMEOUT(
            (socket.abort(), socket.connectToHost("127.0.0.1", port), socket.waitForConnected(100)),
            30000);
        socket.abort();
        {
            // The block makes the run end and its thread stop before the server is terminated.
            DownloadRun run(QUrl(QString("http://127.0.0.1:%1/big.bin").arg(port)),
                            target("nginx.bin"), false);
            run.start();
            QTRY_VERIFY_WITH_TIMEOUT(run.ended, 60000);
            QVERIFY2(run.done, qPrintable(run.text));
        }
        server.terminate();
        server.waitForFinished(30000);
        QVERIFY(readAll(target("nginx.bin")) == big);
    }

    // redirect/<status>/<kind>/<n>/... answers n + 1 redirects.
    void probeOutcomes_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("code");  // 0: done
        QTest::addColumn<QString>("text");
        QTest::newRow("three 302s") << "redirect/302/rel/2/files/small.bin" << 0 << "";
        QTest::newRow("three absolute 302s") << "redirect/302/abs/2/files/small.bin" << 0 << "";
        // Three redirects are followed and a fourth is refused: with n = 2 the emulator redirects
        // three times, with n = 3 four times.
        QTest::newRow("a fourth 302") << "redirect/302/rel/3/files/small.bin" << 2089
                                      << "http头响应错误,文件已从服务器临时转移或已被删除";
        QTest::newRow("302 without Location")
            << "nolocation" << 2089 << "http头响应错误,重定向地址为空";
        // Only 302 is followed here. A 301 ends as a file that was not found.
        QTest::newRow("301") << "redirect/301/rel/1/files/small.bin" << 2067 << "服务器找不到文件";
        QTest::newRow("file URL") << "file:///etc/hostname" << 2067 << "网络错误,http头信息错误";
        QTest::newRow("data URL") << "data:text/plain,abc" << 2067 << "网络错误,http头信息错误";
        // A server that answers with the whole file can serve a single part, which wants all of it
        // anyway. With two parts the same answer does not match the range asked for, so the next
        // row must fail.
        QTest::newRow("Range ignored, one part") << "norange/small.bin" << 0 << "";
        QTest::newRow("Range ignored, two parts")
            << "norange/big.bin" << 2067 << "服务器未按请求的范围返回数据";
        QTest::newRow("empty file") << "files/empty.bin" << 0 << "";
    }

    void probeOutcomes()
    {
        QFETCH(QString, address);
        QFETCH(int, code);
        QFETCH(QString, text);
        // A colon marks a complete URL. Everything else is a path on the emulator.
        const QUrl u = address.contains(':') ? QUrl(address) : url(address);
        const QString path = target("probe.bin");
        DownloadRun run(u, path, false);
        run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
        if (code == 0) {
            QVERIFY2(run.done, qPrintable(run.text));
            // The "?" matches neither file, so a successful row added with another file name fails
            // until its content is given here.
            const QByteArray expected = address.endsWith("small.bin")
                                            ? small
                                            : QByteArray(address.endsWith("empty.bin") ? "" : "?");
            QVERIFY(readAll(path) == expected);
            QVERIFY(!QFile::exists(VDownloadRecord::pathFor(path)));
        } else {
            QVERIFY(!run.done);
            QCOMPARE(run.code, code);
            // Only the start is compared, since the task may append details to the text.
            QVERIFY2(run.text.startsWith(text), qPrintable(run.text));
            if (code == 2089 || address.contains(':'))
                QVERIFY(!QFile::exists(path));
        }
    }

    // A target that cannot be opened (its folder is a file): 2067, told in Chinese.
    void unopenableTarget()
    {
        // A regular file stands where the folder should be, so opening fails even for root, whom
        // missing permissions would not stop.
        QVERIFY(writeFile(target("notafolder"), "x"));
        DownloadRun run(url("files/small.bin"), target("notafolder/probe.bin"), false);
        run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
        QVERIFY(!run.done);
        QCOMPARE(run.code, 2067);
        QVERIFY2(run.text.startsWith("下载的文件无法创建或打开,请检查目录的权限"),
                 qPrintable(run.text));
    }

    // A server that never answers: the probe's time-out; the target goes unless resuming.
    void silentProbe_data()
    {
        QTest::addColumn<bool>("resuming");
        QTest::newRow("fresh") << false;
        QTest::newRow("resuming") << true;
    }

    void silentProbe()
    {
        QFETCH(bool, resuming);
        // The connection is accepted but nobody reads from it or writes to it, so the task gets a
        // connection and no answer.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        const QString path = target("silent.bin");
        // An existing target shows the difference between the rows: a fresh run removes it on
        // failure, a resuming one must keep the bytes it already has.
        QVERIFY(writeFile(path, "partial"));
        DownloadRun run(QUrl(QString("http://127.0.0.1:%1/x").arg(silent.serverPort())), path,
                        resuming);
        // Set before start(), while the task is still on this thread and not running.
        run.task->setProbeTimeout(200);
        run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
        QCOMPARE(run.code, 2067);
        QVERIFY2(run.text.startsWith("网络超时或中断,http头错误信息:"), qPrintable(run.text));
        QCOMPARE(QFile::exists(path), resuming);
    }

    // A 200 without Content-Length is no empty file: it fails.
    void probeWithoutLength()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        connect(&server, &QTcpServer::newConnection, this, [&server] {
            QTcpSocket* s = server.nextPendingConnection();
            // Closing the connection is what ends this body, so the head gives no size to split or
            // to check against.
            connect(s, &QTcpSocket::readyRead, s, [s] {
                s->readAll();
                s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nsome bytes");
                s->disconnectFromHost();
            });
        });
        const QString path = target("nolength.bin");
        DownloadRun run(QUrl(QString("http://127.0.0.1:%1/x").arg(server.serverPort())), path,
                        false);
        run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
        QVERIFY(!run.done);
        QCOMPARE(run.code, 2067);
        QVERIFY(!QFile::exists(path));
    }

    // A stop or cancel before the parts start ends the download, also one sent before the
    // start and one that the probe's loop handles in the same pass as the server's answer.
    void stopBeforeParts_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("beforeStart");
        QTest::addColumn<bool>("resuming");
        QTest::newRow("stop with the answer") << "stop" << false << false;
        QTest::newRow("stop with the answer, resuming") << "stop" << false << true;
        QTest::newRow("cancel with the answer") << "cancel" << false << false;
        QTest::newRow("stop before the start") << "stop" << true << false;
    }

    void stopBeforeParts()
    {
        QFETCH(QString, request);
        QFETCH(bool, beforeStart);
        QFETCH(bool, resuming);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QPointer<QTcpSocket> probe;
        int requests = 0;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [&, s] {
                // The blank line ends a request's head, so each request counts once.
                if (s->readAll().contains("\r\n\r\n")) {
                    ++requests;
                    probe = s;
                }
            });
        });
        const QString path = target("early.bin");
        QVERIFY(writeFile(path, "partial"));
        DownloadRun run(QUrl(QString("http://127.0.0.1:%1/x").arg(server.serverPort())), path,
                        resuming);
        const QByteArray member = request.toLatin1();
        // The task has not been moved to its thread yet, so a direct call on this thread is
        // allowed and takes effect before the start.
        if (beforeStart)
            QMetaObject::invokeMethod(run.task, member.constData(), Qt::DirectConnection);
        run.start();
        if (!beforeStart) {
            QTRY_VERIFY_WITH_TIMEOUT(probe, 5000);
            // The task's thread is held while the request and the answer both reach it.
            QSemaphore held, release;
            // Parks the task's thread inside a queued call. While it is held, first the request
            // and then the answer pile up, so both wait when the thread goes on and the request
            // must win.
            QMetaObject::invokeMethod(
                run.task,
                [&] {
                    held.release();
                    release.acquire();
                },
                Qt::QueuedConnection);
            // Makes sure the thread is parked before anything is sent. Otherwise it could handle
            // the request long before the answer.
            QVERIFY(held.tryAcquire(1, 5000));
            run.call(member.constData());
            probe->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" +
                         QByteArray(1000, 'b'));
            // Zero means the answer has left this process's buffer. The event loop that
            // QTRY_COMPARE runs does the sending.
            QTRY_COMPARE(probe->bytesToWrite(), qint64(0));
            // Time for the access manager's thread to hand the answer over.
            QTest::qWait(200);
            release.release();
        }
        QTRY_VERIFY_WITH_TIMEOUT(run.ended, 5000);
        QVERIFY(!run.done);
        // Before the parts run, a stop ends with 2067 like a broken connection. The 2088 that
        // stopThenResume expects belongs to a stop with parts running.
        QCOMPARE(run.code, 2067);
        QVERIFY2(run.text.startsWith("网络超时或中断"), qPrintable(run.text));
        QCOMPARE(QFile::exists(path), resuming);
        // No part asked for a range.
        QTest::qWait(100);
        // One request is the probe. When the stop came before the start there may be none.
        QVERIFY(requests <= 1);
    }

    // Stop keeps the file and a record of bytes that reached it; the resumed run asks
    // only for the missing ranges and completes the file.
    void stopThenResume()
    {
        const QString path = target("resume.bin");
        {
            DownloadRun run(url("stall/1048576/big.bin"), path, false);
            run.start();
            // Each of the two parts gets 1 MiB before the server stalls, so the count comes to
            // rest at 2 MiB and the stop hits a known state.
            QTRY_COMPARE_WITH_TIMEOUT(run.bytes, qulonglong(2 * MiB), 30000);
            run.call("stop");
            QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
            QCOMPARE(run.code, 2088);
            QCOMPARE(run.text, QString());
            QTRY_COMPARE(run.file.haveDownloadedBytes(), qulonglong(2 * MiB));
        }
        // The run above is out of scope and its thread has stopped, so nothing writes to the
        // record any more. The caller owns the returned object.
        std::unique_ptr<ContinueData> data(VDownloadRecord::isValidConfig("file-1", path));
        QVERIFY(data->isValid);
        QCOMPARE(data->partCount, 2);
        QCOMPARE(data->totalDownloadedBytes, 2 * MiB);
        // Read now, because release() below hands the data to the resumed run.
        const qint64 block = data->parts.at(0).block;
        emulator.clearLog();
        DownloadRun resumed(url("files/big.bin"), path, true, big.size());
        resumed.start(data.release());
        QTRY_VERIFY_WITH_TIMEOUT(resumed.ended, 60000);
        QVERIFY2(resumed.done, qPrintable(resumed.text));
        QVERIFY(readAll(path) == big);
        // The 73400332 bytes split into blocks of 36700166, each with 1048576 bytes done. The
        // missing ranges are therefore 1048576-36700165 and 37748742-73400331, which is also their
        // order as text.
        QCOMPARE(rangesAsked("/files/big.bin"),
                 QStringList({QString("bytes=%1-%2").arg(MiB).arg(block - 1),
                              QString("bytes=%1-%2").arg(block + MiB).arg(2 * block - 1)}));
        QVERIFY(!QFile::exists(VDownloadRecord::pathFor(path)));
    }

    // The connection of one part drops: the other part is stopped, the first error
    // is reported and both ranges are recorded.
    void partFailureStopsOthers()
    {
        const QString path = target("drop.bin");
        DownloadRun run(url("drop/1048576/big.bin"), path, false);
        run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
        QVERIFY(!run.done);
        // 2067 and 2088 are the codes of a time-out and of a stop. The dropped part's own network
        // error must come through, not the stop of the other part.
        QVERIFY2(run.code != 2067 && run.code != 2088 && run.code > 0, qPrintable(run.text));
        QVERIFY2(run.text.startsWith("下载错误:errorCode:"), qPrintable(run.text));
        std::unique_ptr<ContinueData> data(VDownloadRecord::isValidConfig("file-1", path));
        QVERIFY(data->isValid);
        QCOMPARE(data->parts.size(), 2);
        qint64 sum = 0;
        for (const ContinuePart& p : data->parts)
            sum += p.downloadedBytes;
        QCOMPARE(data->totalDownloadedBytes, sum);
        // Every recorded byte is in the file.
        const QByteArray written = readAll(path);
        // Compares the recorded length of each range with the source. A record that claimed more
        // than was written would leave a hole in the file after a resume.
        for (const ContinuePart& p : data->parts)
            QVERIFY(written.mid(int(p.startPos), int(p.downloadedBytes)) ==
                    big.mid(int(p.startPos), int(p.downloadedBytes)));
    }

    void cancelRemovesEverything()
    {
        const QString path = target("cancel.bin");
        DownloadRun run(url("stall/1048576/big.bin"), path, false);
        run.start();
        QTRY_COMPARE_WITH_TIMEOUT(run.bytes, qulonglong(2 * MiB), 30000);
        run.call("cancel");
        QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
        // Leaves time for a late write, which would bring the file or its record back and fail the
        // checks below.
        QTest::qWait(50);
        QVERIFY(!run.done);
        // A code of its own keeps a cancel, which deletes file and record, apart from a stop with
        // 2088, which keeps both.
        QCOMPARE(run.code, 2082);
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(VDownloadRecord::pathFor(path)));
        QTRY_VERIFY(run.file.hasFileStatus(VDownloadTask::MarkCancelled));
    }

    // No byte for the watchdog's 31 ticks: stopped, 2067 with a text that says why (an empty
    // one would reach the user as nothing), record kept.
    void stallStops()
    {
        const QString path = target("stall.bin");
        DownloadRun run(url("stall/1000/small.bin"), path, false);
        // A short tick brings the 31 idle ticks about quickly. The server stalls after 1000 bytes,
        // the number that both the text and the record must show.
        run.task->setWatchdogInterval(10);
        run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
        QVERIFY(!run.done);
        QCOMPARE(run.code, 2067);
        QVERIFY2(run.text.startsWith("网络超时或中断,长时间没有收到数据"), qPrintable(run.text));
        QVERIFY2(run.text.contains("已下载字节数:1000,"), qPrintable(run.text));
        std::unique_ptr<ContinueData> data(VDownloadRecord::isValidConfig("file-1", path));
        QVERIFY(data->isValid);
        QCOMPARE(data->parts.size(), 1);
        QCOMPARE(data->parts.at(0).downloadedBytes, qint64(1000));
    }

    // The record's layout: header 8 + 2 x id length, entry 124, trailer 84.
    void recordBytes()
    {
        const QVector<ContinuePart> entries{{0, 99, 100, 40}, {100, 199, 100, 0}};
        const QByteArray bytes = VDownloadRecord::encode("file-1", entries, 40, 200);
        // 8 + 12 + 248 + 84 = 352 bytes.
        QCOMPARE(bytes.size(), 8 + 2 * 6 + 2 * 124 + 84);
        RecordBytes expected;
        expected.str("file-1")
            .i32(2)
            .entry(0, 99, 100, 40)
            .entry(100, 199, 100, 0)
            .trailer(40, 200);
        // As hex text, a difference can be read in the failure message.
        QCOMPARE(bytes.toHex(), expected.bytes.toHex());
    }

    void recordValidation_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<qint64>("dataSize");
        QTest::addColumn<bool>("valid");
        // Builds a record of two entries. The total is the sum of both done counts unless a total
        // of 0 or more is given, so a row can break one rule and leave the rest consistent.
        auto two = [](qint64 s0, qint64 e0, qint64 b0, qint64 d0, qint64 s1, qint64 e1, qint64 b1,
                      qint64 d1, qint64 size = 300, qint64 total = -1) {
            RecordBytes r;
            r.str("file-1")
                .i32(2)
                .entry(s0, e0, b0, d0)
                .entry(s1, e1, b1, d1)
                .trailer(total < 0 ? d0 + d1 : total, size);
            return r.bytes;
        };
        const qint64 size = 300;
        QTest::newRow("sound") << two(0, 149, 150, 10, 150, 299, 150, 20) << size << true;
        // A trailer size of 0 is accepted, and the loaded fileSize must then still be the 300
        // bytes of the data file.
        QTest::newRow("trailer size 0")
            << two(0, 149, 150, 10, 150, 299, 150, 20, 0) << size << true;
        QTest::newRow("other id")
            << RecordBytes().str("file-2").i32(1).entry(0, 9, 10, 1).trailer(1, 10).bytes << size
            << false;
        QTest::newRow("count 0") << RecordBytes().str("file-1").i32(0).trailer(0, 10).bytes << size
                                 << false;
        // splitTable shows six parts even for 3 GiB, so a count of seven is refused.
        QTest::newRow("count 7")
            << RecordBytes().str("file-1").i32(7).entry(0, 9, 10, 1).trailer(1, 10).bytes << size
            << false;
        QTest::newRow("shared startPos") << two(10, 149, 150, 0, 10, 299, 150, 0) << size << false;
        QTest::newRow("shared endPos") << two(0, 299, 150, 0, 150, 299, 150, 0) << size << false;
        QTest::newRow("different blocks") << two(0, 149, 150, 0, 150, 299, 151, 0) << size << false;
        QTest::newRow("second entry from 0")
            << two(10, 149, 150, 0, 0, 299, 150, 0) << size << false;
        QTest::newRow("start not before end")
            << two(149, 149, 150, 0, 150, 299, 150, 0) << size << false;
        // 151 bytes done in a range that holds 150.
        QTest::newRow("downloaded past end")
            << two(0, 149, 150, 151, 150, 299, 150, 0) << size << false;
        QTest::newRow("block 0") << two(0, 149, 0, 0, 150, 299, 0, 0) << size << false;
        // The bytes end after the first of two promised entries, so the reader runs out of data
        // halfway.
        QTest::newRow("fewer entries than counted")
            << RecordBytes().str("file-1").i32(2).entry(0, 149, 150, 1).bytes << size << false;
        // Unsigned comparisons took these for huge, valid offsets.
        QTest::newRow("negative start")
            << two(-150, 149, 150, 10, 150, 299, 150, 20) << size << false;
        QTest::newRow("negative downloaded")
            << two(0, 149, 150, -10, 150, 299, 150, 20) << size << false;
        // The entry is consistent in itself, with 150 bytes from 450 to 599, but the file has only
        // 300.
        QTest::newRow("range past the file")
            << two(0, 149, 150, 10, 450, 599, 150, 20) << size << false;
        // More bytes claimed done than the ranges leave out.
        QTest::newRow("inflated total")
            << two(0, 149, 150, 10, 150, 299, 150, 20, 300, 200) << size << false;
        QTest::newRow("data file cut short")
            << two(0, 149, 150, 10, 150, 299, 150, 20) << qint64(100) << false;
    }

    void recordValidation()
    {
        QFETCH(QByteArray, record);
        QFETCH(qint64, dataSize);
        QFETCH(bool, valid);
        const QString path = target("check.bin");
        QVERIFY(writeFile(VDownloadRecord::pathFor(path), record));
        QVERIFY(writeFile(path, QByteArray(int(dataSize), 'x')));
        std::unique_ptr<ContinueData> data(VDownloadRecord::isValidConfig("file-1", path));
        QCOMPARE(data->isValid, valid);
        if (valid) {
            QCOMPARE(data->partCount, 2);
            QCOMPARE(data->parts.size(), 2);
            // 10 + 20, the done counts of both valid rows.
            QCOMPARE(data->totalDownloadedBytes, qint64(30));
            QCOMPARE(data->fileSize, dataSize);
        }
        // With neither record nor data file the call still returns an object, marked invalid,
        // which the caller owns as before.
        data.reset(VDownloadRecord::isValidConfig("file-1", target("none.bin")));
        QVERIFY(!data->isValid);
    }

    // A lying server or a damaged earlier run: every download ends with the server's exact
    // bytes, or with its error and no file or record left behind.
    void hostileDownloads_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before");  // what an earlier run left on disk
        QTest::addColumn<bool>("withHash");   // the row carries the file's SHA-1
        QTest::addColumn<int>("code");        // 0: the exact file
        QTest::addColumn<QString>("text");
        const QString n = "hostile.bin";
        QTest::newRow("endless body") << int(HostileServer::EndlessBody) << n << "" << false << 2067
                                      << "服务器返回的数据超出请求的范围";
        // From here on each fault has a text of its own, so a row also proves that the right check
        // caught it.
        QTest::newRow("Content-Range total differs")
            << int(HostileServer::WrongTotal) << n << "" << false << 2067
            << "服务器返回的文件大小与下载开始时不一致";
        QTest::newRow("truncated body")
            << int(HostileServer::ShortBody) << n << "" << false << 2067 << "下载的数据不完整";
        QTest::newRow("10^13 bytes announced") << int(HostileServer::HugeLength) << n << "" << false
                                               << 2067 << "可能是您的硬盘空间不足";
        QTest::newRow("../ name") << int(HostileServer::Honest) << "../escape.bin"
                                  << "" << false << 2067 << "文件名不合法";
        QTest::newRow("name with a folder") << int(HostileServer::Honest) << "sub/escape.bin"
                                            << "" << false << 2067 << "文件名不合法";
        QTest::newRow("sound record")
            << int(HostileServer::Honest) << n << "sound" << true << 0 << "";
        QTest::newRow("data file cut, record intact")
            << int(HostileServer::Honest) << n << "cut" << false << 0 << "";
        QTest::newRow("entry claims more than the total")
            << int(HostileServer::Honest) << n << "inflated" << false << 0 << "";
        // The record and the sizes fit together in this row and in "server file replaced", so only
        // the SHA-1 can show that the bytes are wrong. The download must then start over and not
        // merely fail.
        QTest::newRow("record claims bytes never written")
            << int(HostileServer::Honest) << n << "unwritten" << true << 0 << "";
        QTest::newRow("server file replaced")
            << int(HostileServer::Honest) << n << "replaced" << true << 0 << "";
        // Here the sizes differ by 4096 bytes, which is enough to notice without a hash.
        QTest::newRow("server file replaced, other size")
            << int(HostileServer::Honest) << n << "resized" << false << 0 << "";
        QTest::newRow("negative offsets")
            << int(HostileServer::Honest) << n << "negative" << false << 0 << "";
    }

    void hostileDownloads()
    {
        QFETCH(int, fault);
        QFETCH(QString, name);
        QFETCH(QString, before);
        QFETCH(bool, withHash);
        QFETCH(int, code);
        QFETCH(QString, text);
        // 300 KiB is far below the split size, so one part and a record of one entry are enough.
        const QByteArray content = randomBytes(300 * 1024, 23);
        HostileServer server;
        server.file = content;
        server.fault = HostileServer::Fault(fault);
        QVERIFY(server.start());

        // One level below `work`, so that "../escape.bin" would land in `work`, where the end of
        // the test looks for it.
        const QString folder = work.filePath("inner");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/hostile.bin";
        const QString record = VDownloadRecord::pathFor(path);
        // cleanup() does not reach into this folder, so what an earlier row left is removed here.
        QFile::remove(path);
        QFile::remove(record);
        if (!before.isEmpty()) {
            // One part of an earlier run stopped after `done` bytes of `old`.
            const QByteArray old = before == "replaced"  ? randomBytes(content.size(), 5)
                                   : before == "resized" ? randomBytes(content.size() + 4096, 5)
                                                         : content;
            const qint64 size = old.size(), done = 100 * 1024;
            // A file of full size with 102400 real bytes and zeros after them, as an interrupted
            // run leaves it.
            QByteArray data = old.left(int(done)) + QByteArray(int(size - done), '\0');
            RecordBytes r;
            r.str("file-1").i32(1);
            // The range is moved below zero and runs from -102400 to -1, with nothing claimed as
            // done.
            if (before == "negative")
                r.entry(-done, -1, size, 0).trailer(0, size);
            else if (before == "inflated")
                r.entry(0, size - 1, size, 2 * done).trailer(done, size);
            else
                r.entry(0, size - 1, size, done).trailer(done, size);
            // The file keeps 51200 bytes while its record claims 102400.
            if (before == "cut")
                data.truncate(int(done / 2));
            // Full size again, but only 51200 of the 102400 claimed bytes are real. The file's
            // length gives nothing away.
            if (before == "unwritten")
                data = old.left(int(done / 2)) + QByteArray(int(size - done / 2), '\0');
            QVERIFY(writeFile(path, data));
            QVERIFY(writeFile(record, r.bytes));
        }
        // Pretends that 1 GiB is free, so the announced size is refused whatever the real disk
        // holds.
        if (server.fault == HostileServer::HugeLength)
            VDiskSpace::setOverride(quint64(1) << 30);

        VDownloadManager* manager = VDownloadManager::instance();
        VCloudFile file;
        file.setId("file-1");
        file.setName(name);
        file.setSize(content.size());
        QJsonObject row;
        if (withHash)
            row.insert("FileHash",
                       QString::fromLatin1(
                           QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex()));
        // Attached before the download starts, since a refused name can be reported straight away.
        QSignalSpy finished(manager, &VDownloadManager::downloadFinished);
        QSignalSpy failed(manager, &VDownloadManager::downloadError);
        manager->prepareDownload(QUrl(server.url()), folder, &file, row, false);
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() + failed.size() > 0, 30000);
        // Undone before the checks, because a failing check leaves the function and the override
        // would reach the later rows.
        VDiskSpace::clearOverride();
        if (code == 0) {
            // The message can be evaluated even when the check passes, and at(0) on an empty list
            // is not allowed, hence the inner test.
            QVERIFY2(failed.isEmpty(),
                     failed.isEmpty() ? "" : qPrintable(failed.at(0).at(1).toString()));
            QVERIFY(readAll(path) == content);
        } else {
            QVERIFY(finished.isEmpty());
            QCOMPARE(failed.at(0).at(0).toInt(), code);
            const QString reported = failed.at(0).at(1).toString();
            QVERIFY2(reported.startsWith(text), qPrintable(reported));
            QVERIFY(!QFile::exists(path));
            QVERIFY(!QFile::exists(work.filePath("escape.bin")));
            QVERIFY(!QFile::exists(folder + "/sub"));
        }
        QVERIFY(!QFile::exists(record));
        // The bytes past the range were refused, not read: the server got rid of no more
        // than the range and what the sockets and the reply's buffer hold.
        QVERIFY2(server.rangedBytesSent < content.size() + 32 * MiB,
                 qPrintable(QString::number(server.rangedBytesSent)));
        QTest::qWait(20);
    }

    // A head whose length is negative or no number fails at once, not at the probe's time-out.
    void badContentLength_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("negative") << int(HostileServer::NegativeLength);
        QTest::newRow("not a number") << int(HostileServer::BadLength);
    }

    void badContentLength()
    {
        QFETCH(int, fault);
        HostileServer server;
        server.file = small;
        server.fault = HostileServer::Fault(fault);
        QVERIFY(server.start());
        DownloadRun run(QUrl(server.url()), target("length.bin"), false);
        // An hour, far longer than the 20 seconds the test waits, so a task that only ends through
        // the time-out fails here.
        run.task->setProbeTimeout(3600 * 1000);
        run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.ended, 20000);
        QCOMPARE(run.code, 2067);
        // The transport may refuse the head before the task reads the length.
        QVERIFY2(run.text.startsWith("服务器返回的文件大小不合法")
                     || run.text.contains("Content-Length"),
                 qPrintable(run.text));
        QVERIFY(!QFile::exists(target("length.bin")));
    }

    // A planted "<target>.~vcc" link: the download completes and what the link names is
    // neither emptied nor created.
    void plantedRecordLink_data()
    {
        QTest::addColumn<bool>("victimExists");
        QTest::newRow("link to a file") << true;
        QTest::newRow("link to nothing") << false;
    }

    void plantedRecordLink()
    {
        QFETCH(bool, victimExists);
        // Kept outside `work`, so cleanup() does not touch it. The test removes it itself at the
        // end.
        const QString victim = files.filePath("victim.txt");
        QFile::remove(victim);
        if (victimExists)
            QVERIFY(writeFile(victim, "keep me"));
        const QString path = target("linked.bin");
        // The link takes the record's name and points at the victim. Opening the record for
        // writing through it would empty or create that file.
        QVERIFY(QFile::link(victim, VDownloadRecord::pathFor(path)));
        VDownloadManager* manager = VDownloadManager::instance();
        VCloudFile file;
        file.setId("file-1");
        file.setName("linked.bin");
        file.setSize(small.size());
        QSignalSpy finished(manager, &VDownloadManager::downloadFinished);
        QSignalSpy failed(manager, &VDownloadManager::downloadError);
        manager->prepareDownload(url("files/small.bin"), work.path(), &file, QJsonObject(), false);
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() + failed.size() > 0, 30000);
        QVERIFY2(failed.isEmpty(),
                 failed.isEmpty() ? "" : qPrintable(failed.at(0).at(1).toString()));
        QVERIFY(readAll(path) == small);
        if (victimExists)
            QCOMPARE(readAll(victim), QByteArray("keep me"));
        else
            QVERIFY(!QFile::exists(victim));
        QFile::remove(victim);
    }

    // The server's file changes between the parts of one run, or between a stop and the
    // resumed run, and the row has no "FileHash": the download starts over and ends with
    // the new version's bytes, whether the server honours If-Range or only names its
    // version.
    void serverFileChanges_data()
    {
        QTest::addColumn<QString>("validators");
        QTest::addColumn<bool>("ignoreIfRange");
        QTest::addColumn<bool>("acrossStop");
        QTest::newRow("ETag, between parts") << "etag" << false << false;
        QTest::newRow("Last-Modified, between parts") << "lastModified" << false << false;
        QTest::newRow("ETag, If-Range ignored") << "etag" << true << false;
        QTest::newRow("Last-Modified, If-Range ignored") << "lastModified" << true << false;
        QTest::newRow("ETag, between stop and resume") << "etag" << false << true;
        QTest::newRow("Last-Modified, between stop and resume") << "lastModified" << false << true;
    }

    void serverFileChanges()
    {
        QFETCH(QString, validators);
        QFETCH(bool, ignoreIfRange);
        QFETCH(bool, acrossStop);
        // Just over 64 MiB: blocks of 33556480 bytes, the first range from 0 to 33556479.
        const qint64 size = 64 * MiB + 4096;  // two parts
        const QString name = "versioned.bin";
        QJsonObject setUp{{"name", name},
                          {"size", double(size)},
                          {"validators", validators},
                          {"ignoreIfRange", ignoreIfRange}};
        // To change the file across a stop, the server first has to stall so that the run can be
        // stopped at a known point. In the other rows the server changes the file by itself during
        // the run.
        if (acrossStop)
            setUp.insert("stallAfter", double(MiB));
        else
            setUp.insert("changeAfter", 1);
        QVERIFY(emulator.control("POST", "/versioned", setUp).contains("sha1"));
        const QString path = target(name);
        const QUrl address = url("versioned/" + name);
        std::unique_ptr<ContinueData> data;
        if (acrossStop) {
            DownloadRun run(address, path, false);
            run.start();
            QTRY_COMPARE_WITH_TIMEOUT(run.bytes, qulonglong(2 * MiB), 30000);
            run.call("stop");
            QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
            QCOMPARE(run.code, 2088);
            data.reset(VDownloadRecord::isValidConfig("file-1", path));
            QVERIFY(data->isValid);
            // Without a stored ETag or date the resumed run could not notice that the server's
            // file is a different one.
            QVERIFY(!data->etag.isEmpty() || !data->lastModified.isEmpty());
            emulator.control("POST", "/versioned/release", {{"name", name}});
            emulator.control("POST", "/versioned/change", {{"name", name}, {"stallAfter", 0}});
        }
        // The first run also asked from byte 0, so its requests must go, or the range check at the
        // end would prove nothing.
        emulator.clearLog();
        const QJsonObject now = emulator.control("GET", "/versioned?name=" + name);
        DownloadRun run(address, path, acrossStop, size);
        // In the rows without a stop `data` is empty, and release() passes null.
        run.start(data.release());
        QTRY_VERIFY_WITH_TIMEOUT(run.ended, 60000);
        QVERIFY2(run.done, qPrintable(run.text));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCryptographicHash sha(QCryptographicHash::Sha1);
        QVERIFY(sha.addData(&f));
        // Asked again after the download, because in the rows without a stop the version changes
        // while the run is going on. The file must match what the server has now.
        const QJsonObject last = emulator.control("GET", "/versioned?name=" + name);
        QCOMPARE(QString::fromLatin1(sha.result().toHex()), last.value("sha1").toString());
        QVERIFY(last.value("version").toInt() >= now.value("version").toInt());
        // Every byte of the new version was asked for again, from byte 0.
        QVERIFY(rangesAsked("/versioned/" + name).contains(
            QString("bytes=0-%1").arg(VDownloadTask::splitRanges(size).first().end)));
        QVERIFY(!QFile::exists(VDownloadRecord::pathFor(path)));
    }

    // The disk fills up while the parts run (a file-size limit stands in for it): the
    // download ends with 2067 and a text naming the full disk and the folder, never as
    // a user stop; what was written and its record stay for a later run.
    void diskFullMidDownload()
    {
        const QString name = "fills.bin";
        QVERIFY(emulator
                    .control("POST", "/versioned",
                             {{"name", name}, {"size", double(4 * MiB)}, {"stallAfter", 256 * 1024}})
                    .contains("sha1"));
        const QString path = target(name);
        DownloadRun run(url("versioned/" + name), path, false);
        run.start();
        // The first 256 KiB must be in before the limit is set, so that the next write is the one
        // that fails.
        QTRY_COMPARE_WITH_TIMEOUT(run.bytes, qulonglong(256 * 1024), 30000);
        struct rlimit old;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        struct rlimit limit = old;
        // Only the soft limit is lowered, so it can be raised again without privileges. It holds
        // for the whole process, and a write beyond 262144 bytes into a file fails.
        limit.rlim_cur = 256 * 1024;
        // By default this signal ends the process. Ignored, it lets the write return an error, as
        // a full disk would.
        void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        emulator.control("POST", "/versioned/release", {{"name", name}});
        // A QTRY macro would leave the function on a time-out with the limit still in force. This
        // way the limit and the signal handler are restored before any check.
        const bool ended = QTest::qWaitFor([&] { return run.ended; }, 30000);
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, previous);
        QVERIFY(ended);
        QVERIFY(!run.done);
        QCOMPARE(run.code, 2067);
        QVERIFY2(run.text.startsWith("文件写入失败,可能是您的硬盘空间不足"), qPrintable(run.text));
        QVERIFY2(run.text.contains(QDir::toNativeSeparators(work.path())), qPrintable(run.text));
        QVERIFY(QFile::exists(path));
        std::unique_ptr<ContinueData> data(VDownloadRecord::isValidConfig("file-1", path));
        QVERIFY(data->isValid);
        // Exactly the bytes from before the limit. The write that failed must not be counted.
        QCOMPARE(data->totalDownloadedBytes, qint64(256 * 1024));
    }

    // A real full disk on a volume without fallocate: the record, written as the run starts,
    // keeps its blocks and takes the rewrite at the stop, so once there is room again the
    // download goes on from what it had written.
    void diskFullThenResume()
    {
        // Declared before the volume and so destroyed after it: the volume is unmounted before the
        // folder with its image is deleted.
        QTemporaryDir scratch;
        SmallVolume volume;
        QString why;
        if (!volume.mount(scratch.path(), 3 * MiB, &why))
            QSKIP(qPrintable(why));
        const QString name = "onvolume.bin";
        const qint64 size = MiB;
        const QJsonObject setUp{{"name", name}, {"size", double(size)}};
        QJsonObject stalling = setUp;
        stalling.insert("stallAfter", 256 * 1024);
        const QString sha1 = emulator.control("POST", "/versioned", stalling).value("sha1").toString();
        QVERIFY(!sha1.isEmpty());
        const QString path = volume.path() + "/" + name;
        {
            DownloadRun run(url("versioned/" + name), path, false);
            run.start();
            QTRY_COMPARE_WITH_TIMEOUT(run.bytes, qulonglong(256 * 1024), 30000);
            // The record has its blocks before the disk fills up. Afterwards there would be none
            // left to create it.
            QVERIFY(QFileInfo(VDownloadRecord::pathFor(path)).size() > 0);
            QVERIFY(volume.fill());
            emulator.control("POST", "/versioned/release", {{"name", name}});
            QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
            QVERIFY(!run.done);
            QCOMPARE(run.code, 2067);
            QVERIFY2(run.text.startsWith("文件写入失败,可能是您的硬盘空间不足"),
                     qPrintable(run.text));
        }
        std::unique_ptr<ContinueData> data(VDownloadRecord::isValidConfig("file-1", path));
        QVERIFY(data->isValid);
        const qint64 written = data->totalDownloadedBytes;
        // A little more than 256 KiB may have found room before a write failed, but the file
        // cannot be complete.
        QVERIFY2(written >= 256 * 1024 && written < size, qPrintable(QString::number(written)));

        QVERIFY(volume.release());
        // Sets the same name and size up again without the stall. The last hash check compares
        // with the first set-up, so both must give the same content.
        QVERIFY(emulator.control("POST", "/versioned", setUp).contains("sha1"));
        emulator.clearLog();
        DownloadRun resumed(url("versioned/" + name), path, true, size);
        resumed.start(data.release());
        QTRY_VERIFY_WITH_TIMEOUT(resumed.ended, 30000);
        QVERIFY2(resumed.done, qPrintable(resumed.text));
        // One request for just the rest: with 262144 bytes written it would be
        // bytes=262144-1048575.
        QCOMPARE(rangesAsked("/versioned/" + name),
                 QStringList{QString("bytes=%1-%2").arg(written).arg(size - 1)});
        QCOMPARE(QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha1).toHex(),
                 sha1.toLatin1());
        QVERIFY(!QFile::exists(VDownloadRecord::pathFor(path)));
    }

    // Exactly one disconnected() on the 31st idle tick; progress or a restart resets it.
    void watchdog()
    {
        VCalSpeedTime dog(1000, false);
        QSignalSpy stalls(&dog, &VCalSpeedTime::disconnected);
        // An interval this long keeps the real timer quiet, so onTimeout() is called by hand and
        // the ticks can be counted exactly.
        dog.setTickInterval(100000);
        dog.beginCal();
        for (int i = 0; i < 30; ++i)
            dog.onTimeout();
        QCOMPARE(stalls.size(), 0);
        dog.onTimeout();
        QCOMPARE(stalls.size(), 1);
        // A stall that has been reported is not reported again, however long it lasts.
        for (int i = 0; i < 100; ++i)
            dog.onTimeout();
        QCOMPARE(stalls.size(), 1);
        // A byte within every 30 ticks keeps it quiet.
        dog.stopCal();
        dog.beginCal();
        // The count rises to 1, 31, 61 and so on up to 181, once every 30 ticks, so the idle ticks
        // never get to 31.
        for (int i = 0; i < 200; ++i) {
            if (i % 30 == 0)
                dog.recvDownloadedBytes(qulonglong(i + 1));
            dog.onTimeout();
        }
        QCOMPARE(stalls.size(), 1);
        // Counts past the total look like progress.
        dog.recvDownloadedBytes(5000);
        for (int i = 0; i < 100; ++i)
            dog.onTimeout();
        QCOMPARE(stalls.size(), 1);
        // The real timer: fires once with a short tick.
        VCalSpeedTime timed(10, true);
        QSignalSpy timedStalls(&timed, &VCalSpeedTime::disconnected);
        timed.setTickInterval(2);
        timed.beginCal();
        QTRY_COMPARE(timedStalls.size(), 1);
        // Gives a second signal time to appear, which would show that the timer goes on reporting
        // the same stall.
        QTest::qWait(100);
        QCOMPARE(timedStalls.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDownload)
#include "tst_download.moc"
