/*
 * Drives VUploadTask against a local object store and compares what the task reports, what the
 * VCloudFile records and what the store received. UploadRun owns one task, its thread and its
 * file, and turns their signals into plain fields that the tests poll. A typical test plants a
 * fault, builds a run, starts it, waits for the ended flag and then reads the store's log or the
 * stored object. Faults must be planted before the start, and init() resets the store before each
 * row because the tests count log entries from zero. The last test swaps the emulator for
 * HostileServer, which answers with data made up by the test.
 */
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "HostileServer.h"
#include "TestEmulator.h"
#include "VCloudFile.h"
#include "VTransferFiles.h"
#include "VUploadReply.h"
#include "VUploadTask.h"

namespace {
const qint64 MiB = 1024 * 1024;
// Part of each object path and also handed to the task by setFileService, so both sides have to
// use this one value.
const char* const AppId = "125";
}  // namespace

// One upload task on its own thread, as the upload manager runs it.
class UploadRun : public QObject
{
    Q_OBJECT
public:
    // Set by either outcome, so it is the flag to wait on; finished tells success from failure
    // afterwards.
    bool ended = false;
    bool finished = false;
    // Stays 0 unless the task reports an error, and holds the latest code if it reports more than
    // once.
    int code = 0;
    QString text;
    QString reportedPath;
    QJsonObject data;
    VCloudFile file;
    // Sum of the increments, not a position: bytes counted twice for a slice sent again would push
    // it past the file size.
    qint64 progressSum = 0;
    QList<int> fileErrors;
    QStringList fileFinished;
    // Becomes null if the task is deleted elsewhere, which turns the delete in the destructor into
    // a no-op.
    QPointer<VUploadTask> task;

    // The size is passed apart from the local file, so a test can claim a size that the file does
    // not have; hostileUploads() does so to force slices.
    UploadRun(const QString& url, const QString& local, const QByteArray& sign,
              const QString& preview, const QByteArray& previewSign, const QByteArray& hash,
              qint64 size, const QString& serviceBase, const QString& filePreview = QString())
    {
        file.setName("content.bin");
        file.setHash(hash);
        file.setSize(size);
        file.setFilePreview(filePreview);
        task = new VUploadTask(url, local, sign, preview, previewSign,
                               VTransferFiles::instance()->take(&file));
        task->setFileService(serviceBase, AppId);
        // With this object as context, a signal emitted on the task's thread is queued and its
        // lambda runs on the test's thread. The fields therefore need no lock, but they change
        // only while the test runs its event loop.
        connect(&file, &VCloudFile::uploadProgress, this,
                [this](qlonglong increment, qlonglong) { progressSum += increment; });
        connect(&file, &VCloudFile::uploadError, this, [this](int c, QString) { fileErrors << c; });
        connect(&file, &VCloudFile::uploadFinished, this,
                [this](QString, QString source) { fileFinished << source; });
    }

    ~UploadRun() override
    {
        // The thread must have left its event loop before the task that lives on it is deleted
        // from here. The task also goes before the file member, which it was given at
        // construction.
        m_thread.quit();
        m_thread.wait(30000);
        delete task.data();
    }

    // The slot name picks the kind of run: the default uploads the file, with its preview first if
    // it has one, and onBeginUploadPreview sends a preview alone. Names are resolved at run time,
    // so a misspelt one starts nothing and the test ends in a timeout.
    void start(const char* slot = "onBeginUpload")
    {
        // Has to be called from the thread the task lives on now. After this line the task should
        // be reached through queued calls only, so settings such as the watchdog interval are made
        // before start().
        task->moveToThread(&m_thread);
        connect(task, &VUploadTask::uploadFinished, this,
                [this](QJsonObject json, VCloudFile*, QString path) {
                    ended = finished = true;
                    data = json;
                    reportedPath = path;
                });
        connect(task, &VUploadTask::uploadError, this, [this](int c, QString t, VCloudFile*) {
            ++errors;
            ended = true;
            code = c;
            text = t;
        });
        // Both outcome signals are connected by now, so even an immediate failure is not missed.
        // The queued call below runs as soon as the new thread's event loop takes it.
        m_thread.start();
        QMetaObject::invokeMethod(task, slot, Qt::QueuedConnection);
    }
    // Queued, so the slot runs on the task's own thread between its other events and this call
    // returns before it has run.
    void call(const char* slot) { QMetaObject::invokeMethod(task, slot, Qt::QueuedConnection); }

    // Counts the reports, because a second error for the same task would otherwise just overwrite
    // the first one's code and text.
    int errors = 0;

private:
    QThread m_thread;
};

class TestUpload : public QObject
{
    Q_OBJECT

    TestEmulator emulator;
    QTemporaryDir dir;
    QByteArray exact;    // 20971520 bytes
    QByteArray oneMore;  // 20971521 bytes
    // 5 MiB and 17 bytes: two full slices of 2 MiB and a last one of 1 MiB and 17 bytes.
    QByteArray threeSlices;

    QString base() const { return emulator.url("objectstore"); }
    // The path is signed with its leading slash; objectUrl() drops that slash because the
    // emulator's url() is given paths without one.
    QString objectPath(const QString& name) const
    {
        return QStringLiteral("/objectstore/files/v1/%1/bucket/%2").arg(AppId, name);
    }
    QString objectUrl(const QString& name) const { return emulator.url(objectPath(name).mid(1)); }
    QByteArray signFor(const QString& path)
    {
        return emulator.control("POST", "/objectstore/sign", {{"path", path}})
            .value("sign")
            .toString()
            .toUtf8();
    }
    // Tells the store which step to disturb and how. With "times" the fault covers that many
    // requests, and what is left over is cleared by the next init().
    void fault(const QJsonObject& f) { emulator.control("POST", "/objectstore/faults", f); }
    QJsonArray log()
    {
        return emulator.control("GET", "/objectstore/log").value("entries").toArray();
    }
    // Picks the log entries of one step, which is how the tests count requests: "single" for a
    // whole file or a preview, "first" for opening a sliced upload and "follow" for each slice.
    QJsonArray steps(const QString& step)
    {
        QJsonArray out;
        for (const QJsonValue& e : log())
            if (e.toObject().value("step").toString() == step)
                out.append(e);
        return out;
    }
    static QByteArray sha1(const QByteArray& bytes)
    {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Reads the object back with a plain GET, independent of the upload code. Any status but 200
    // gives an empty array, so a missing object and an empty one look alike.
    QByteArray stored(const QString& name)
    {
        QNetworkAccessManager nam;
        QNetworkReply* r = nam.get(QNetworkRequest(QUrl(objectUrl(name))));
        // The reply cannot finish before the event loop runs, so a spy made after get() still
        // catches the signal.
        QSignalSpy done(r, &QNetworkReply::finished);
        done.wait(30000);
        const QByteArray bytes =
            r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 ? r->readAll()
                                                                                  : QByteArray();
        delete r;
        return bytes;
    }
    // The same seed gives the same bytes, so a failing run can be repeated. The size has to fit in
    // an int.
    static QByteArray randomBytes(qint64 size, quint32 seed)
    {
        QByteArray bytes(int(size), Qt::Uninitialized);
        QRandomGenerator gen(seed);
        for (qint64 i = 0; i < size; ++i)
            bytes[int(i)] = char(gen.generate() & 0xff);
        return bytes;
    }
    // A file upload of bytes under name, signed for its path.
    std::unique_ptr<UploadRun> upload(const QString& name, const QByteArray& bytes,
                                      QByteArray sign = QByteArray())
    {
        // An empty signature means "get a proper one from the store"; a test that wants a bad one
        // passes any non-empty text.
        if (sign.isEmpty())
            sign = signFor(objectPath(name));
        // No preview is given here, so the run sends the file alone.
        return std::make_unique<UploadRun>(objectUrl(name), write(name, bytes), sign, QString(),
                                           QByteArray(), sha1(bytes), bytes.size(), base());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        // Built from the task's own limit, so this is the largest file that still goes in one
        // request; the next line adds the one byte that tips it into slices.
        exact = randomBytes(VUploadTask::SingleLimit, 3);
        oneMore = exact + QByteArray(1, 'x');
        threeSlices = exact.left(int(5 * MiB + 17));
    }

    // Runs before each data row as well as each test. Without it a fault with uses left, such as
    // the creeping offset with its 1000, would reach into the next row.
    void init() { emulator.control("DELETE", "/objectstore"); }

    // 20971520 bytes in one request, one more byte in slices; the stored object is
    // the file, and the file's progress increments add up to its size.
    void sizeRule_data()
    {
        QTest::addColumn<bool>("sliced");
        QTest::newRow("20971520: one request") << false;
        QTest::newRow("20971521: slices") << true;
    }

    void sizeRule()
    {
        QFETCH(bool, sliced);
        const QByteArray& bytes = sliced ? oneMore : exact;
        auto run = upload("size.bin", bytes);
        run->start();
        QTRY_VERIFY_WITH_TIMEOUT(run->ended, 30000);
        QVERIFY2(run->finished, qPrintable(run->text));
        // 20971521 bytes in slices of 2097152 are ten full slices and one of a single byte, so 11
        // follow requests after one first request. The unsliced row needs just the one "single"
        // request.
        QCOMPARE(steps("single").size(), sliced ? 0 : 1);
        QCOMPARE(steps("first").size(), sliced ? 1 : 0);
        QCOMPARE(steps("follow").size(), sliced ? 11 : 0);
        QVERIFY(stored("size.bin") == bytes);
        // The increments are delivered separately from the end signal, so the sum may still be
        // growing when the run has ended.
        QTRY_COMPARE(run->progressSum, qint64(bytes.size()));
        QCOMPARE(run->fileFinished, QStringList({objectUrl("size.bin")}));
        QCOMPARE(run->data.value("source_url").toString(), objectUrl("size.bin"));
        if (sliced)
            QTRY_VERIFY(run->file.hasFileStatus(6));
    }

    // Parts, their headers and the host header of each request kind, as recorded
    // by the object store.
    void requestShapes()
    {
        const QString previewName = "preview.jpg";
        const QString previewPath =
            QStringLiteral("/objectstore/files/v1/%1/tolvane/%2").arg(AppId, previewName);
        const QByteArray previewSign = signFor(previewPath);
        const QByteArray sign = signFor(objectPath("shape.bin"));
        UploadRun run(objectUrl("shape.bin"), write("shape.bin", oneMore), sign,
                      write("thumb.jpg", "jpeg bytes"), previewSign, sha1(oneMore), oneMore.size(),
                      base(), previewName);
        run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
        QVERIFY2(run.finished, qPrintable(run.text));
        const QJsonArray entries = log();
        // Preview, first step, then 11 slices, in that order; the indexes below rely on it. The
        // two signing requests made above are not among the entries.
        QCOMPARE(entries.size(), 1 + 1 + 11);
        const QString host = QStringLiteral("127.0.0.1:%1").arg(emulator.port());
        auto names = [](const QJsonObject& e) {
            QStringList out;
            for (const QJsonValue& p : e.value("parts").toArray())
                out << p.toObject().value("name").toString();
            return out;
        };
        // Gives the header of part i as it was sent, so spacing and quoting are compared too.
        auto disposition = [](const QJsonObject& e, int i) {
            return e.value("parts").toArray().at(i).toObject().value("disposition").toString();
        };
        const QJsonObject preview = entries.at(0).toObject();
        QCOMPARE(preview.value("path").toString(), previewPath);
        // The preview carries the signature made for its own path, not that of the file.
        QCOMPARE(preview.value("authorization").toString(), QString(previewSign));
        // The order of the parts is checked along with their names. The content part is spelt
        // fileContent here and filecontent in a slice, and the two are not interchangeable.
        QCOMPARE(names(preview), QStringList({"sha", "op", "fileContent", "insertOnly"}));
        QCOMPARE(disposition(preview, 2),
                 QString("form-data; name=\"fileContent\";filename=\"thumb.jpg\""));
        QCOMPARE(preview.value("fields").toObject().value("sha").toString(),
                 QString(sha1("jpeg bytes")));
        const QJsonObject first = entries.at(1).toObject();
        QCOMPARE(names(first), QStringList({"op", "sha", "slice_size", "filesize", "insertOnly"}));
        QCOMPARE(first.value("fields").toObject().value("slice_size").toString(),
                 QString("2097152"));
        QCOMPARE(first.value("fields").toObject().value("filesize").toString(),
                 QString::number(oneMore.size()));
        // Entry 2 is the slice at offset 0, so entry 3 has to start one slice further on, at
        // 2097152.
        const QJsonObject follow = entries.at(2).toObject();
        QCOMPARE(names(follow),
                 QStringList({"op", "session", "offset", "filecontent", "insertOnly"}));
        QCOMPARE(disposition(follow, 3), QString("form-data; name=\"filecontent\""));
        QCOMPARE(entries.at(3).toObject().value("fields").toObject().value("offset").toString(),
                 QString("2097152"));
        for (int i = 0; i < entries.size(); ++i) {
            const QJsonObject e = entries.at(i).toObject();
            // The host is kept as a list so that a header sent twice would show up as a second
            // element.
            const QJsonArray hosts = e.value("hosts").toArray();
            QCOMPARE(hosts.size(), 1);
            // Field names are case-insensitive; curl writes Host in its own case.
            QCOMPARE(hosts.first().toObject().value("name").toString().toLower(),
                     QString("host"));
            QCOMPARE(hosts.first().toObject().value("value").toString(), host);
            QCOMPARE(e.value("status").toInt(), 200);
            // Entry 0 is the preview, whose signature was checked above; the later requests share
            // the file's signature.
            if (i > 0)
                QCOMPARE(e.value("authorization").toString(), QString(sign));
        }
        QTRY_COMPARE(run.progressSum, qint64(oneMore.size()));
    }

    // Object-store answers shaping the slice loop.
    void sliceFaults_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("code");  // 0: finished
        QTest::addColumn<int>("follows");
        QTest::newRow("fractional offset")
            << QJsonObject{{"step", "follow"}, {"action", "fractionalOffset"}} << 0 << 3;
        QTest::newRow("smaller granted slice")
            << QJsonObject{{"step", "first"}, {"action", "smallerSlice"}, {"sliceSize", 1048576}}
            << 0 << 6;
        QTest::newRow("a slice fails once: sent again")
            << QJsonObject{{"step", "follow"}, {"action", "code"}, {"code", 7}} << 0 << 4;
        // The second failure of the same slice ends the upload: two requests, then code 7 reported
        // a single time.
        QTest::newRow("a slice fails twice: reported once")
            << QJsonObject{{"step", "follow"}, {"action", "code"}, {"code", 7}, {"times", 2}} << 7
            << 2;
        QTest::newRow("code 99: not sent again")
            << QJsonObject{{"step", "follow"}, {"action", "code"}, {"code", 99}} << 99 << 1;
        QTest::newRow("not JSON") << QJsonObject{{"step", "follow"},
                                                 {"action", "notJson"},
                                                 {"times", 2}}
                                  << 2066 << 2;
        // The missing data decides, not the code beside it: 2066 is reported rather than 5, and no
        // slice is sent.
        QTest::newRow("no data, with a code")
            << QJsonObject{{"step", "first"}, {"action", "noData"}, {"code", 5}} << 2066 << 0;
        // The connection drops halfway through a slice's body.
        QTest::newRow("a slice's connection drops: sent again")
            << QJsonObject{{"step", "body"}, {"action", "drop"}, {"after", 1048576}} << 0 << 11;
        // An offset beyond the file is refused at the first answer, without sending the slice
        // again.
        QTest::newRow("offset past the end")
            << QJsonObject{{"step", "follow"}, {"action", "offsetPastEnd"}} << 2066 << 1;
        // Each grant one byte further on: never past the end, never done.
        QTest::newRow("offset creeps by one byte")
            << QJsonObject{{"step", "follow"}, {"action", "creepOffset"}, {"times", 1000}} << 2066
            << 1;
    }

    void sliceFaults()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(int, code);
        QFETCH(int, follows);
        // 20 MiB + 1: eleven slices of 2 MiB without a fault.
        const QByteArray& file = oneMore;
        // The fetched variable hides the method of the same name, hence the explicit this.
        this->fault(fault);
        auto run = upload("faults.bin", file);
        run->start();
        QTRY_VERIFY_WITH_TIMEOUT(run->ended, 30000);
        // Leaves time for a second error report to arrive, without which the count of one below
        // would prove little.
        QTest::qWait(50);
        if (code == 0) {
            QVERIFY2(run->finished, qPrintable(run->text));
            QVERIFY(stored("faults.bin") == file);
            // A slice sent again is not counted twice.
            QTRY_COMPARE(run->progressSum, qint64(file.size()));
        } else {
            QVERIFY(!run->finished);
            QCOMPARE(run->code, code);
            QCOMPARE(run->errors, 1);
            // The file's own error signal has to carry the same code, also just once.
            QCOMPARE(run->fileErrors, QList<int>({code}));
        }
        // Finished rows have worked-out counts: 21 slices when the store grants 1 MiB (20 full and
        // one byte), 11 when only the offset's form changes, 12 when one slice is answered with an
        // error and sent again. The dropped connection gives 11 although a slice was repeated, so
        // the broken request is not logged as a follow step. Failing rows compare with their
        // column.
        if (fault.value("action") == "drop")
            QCOMPARE(steps("follow").size(), follows);
        else if (fault.value("action") != "smallerSlice" && fault.value("action") != "fractionalOffset")
            QCOMPARE(steps("follow").size(), code == 0 ? 12 : follows);
        else
            QCOMPARE(steps("follow").size(), fault.value("action") == "smallerSlice" ? 21 : 11);
    }

    void singleFaults_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("not JSON") << QJsonObject{{"step", "single"}, {"action", "notJson"}} << 2066
                                  << "服务器无响应";
        QTest::newRow("no data") << QJsonObject{{"step", "single"}, {"action", "noData"}} << 2066
                                 << "服务器无响应";
        QTest::newRow("refused") << QJsonObject{{"step", "single"},
                                                {"action", "code"},
                                                {"code", 12}}
                                 << 12 << "上传文件失败";
        // -1: the transport's own error number; its English text follows the Chinese one.
        QTest::newRow("connection closed")
            << QJsonObject{{"step", "single"}, {"action", "close"}, {"times", 5}} << -1
            << "上传文件失败,网络错误,错误代码:";
        // The empty fault marks this row: singleFaults() then deletes the local file instead of
        // disturbing the store.
        QTest::newRow("file gone")
            << QJsonObject() << -1 << "上传的文件无法读取,请检查文件是否存在或已被其他程序占用";
    }

    void singleFaults()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(int, code);
        QFETCH(QString, text);
        const bool gone = fault.isEmpty();
        if (!gone)
            this->fault(fault);
        // 1000 bytes are far below the limit, so the file goes in one request.
        auto run = upload("single.bin", threeSlices.left(1000));
        if (gone)
            QVERIFY(QFile::remove(dir.filePath("single.bin")));
        // The file was written and hashed by upload() and, in the last row, removed again before
        // this line, so the task first meets the missing file when it starts.
        run->start();
        QTRY_VERIFY_WITH_TIMEOUT(run->ended, 30000);
        QVERIFY(!run->finished);
        // A negative code in the table stands for "some positive code", since the transport's
        // number is not fixed, and only the start of the text is compared.
        if (code < 0) {
            QVERIFY2(run->code > 0 && run->text.startsWith(text), qPrintable(run->text));
        } else {
            QCOMPARE(run->code, code);
            QCOMPARE(run->text, text);
        }
        // A missing file must fail before anything is sent. An answered request is not tried
        // again, unlike a slice; for the closed connection the number of attempts is left open.
        if (gone)
            QCOMPARE(steps("single").size(), 0);
        else if (code >= 0)
            QCOMPARE(steps("single").size(), 1);
    }

    // An application proxy is not used for loopback peers (as by Qt's
    // client), so the upload still finishes here.
    void applicationProxyLeavesLoopback()
    {
        const QUrl target(objectUrl("proxied.bin"));
        QVERIFY(VUploadReply::handles(target));
        QVERIFY(!VUploadReply::handles(QUrl("ftp://127.0.0.1/x")));
        // The application proxy applies to the whole process, so it is set back to none once the
        // run has ended, because the later tests share it.
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
        auto run = upload("proxied.bin", threeSlices.left(1000));
        run->start();
        QTRY_VERIFY_WITH_TIMEOUT(run->ended, 30000);
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        QVERIFY2(run->finished, qPrintable(run->text));
    }

    void tamperedSignature()
    {
        auto run = upload("tampered.bin", threeSlices.left(1000), "q-sign-forged");
        run->start();
        QTRY_VERIFY_WITH_TIMEOUT(run->ended, 30000);
        // The store's own code is passed on unchanged, while the text is the general one that
        // other refused uploads get too.
        QCOMPARE(run->code, 4003);
        QCOMPARE(run->text, QString("上传文件失败"));
        QVERIFY(stored("tampered.bin").isEmpty());
    }

    // A cancel while bytes flow: 2083, local state 2, item status 4; a stall: 2098.
    void cancelAndStall_data()
    {
        QTest::addColumn<bool>("stall");
        QTest::newRow("cancel") << false;
        QTest::newRow("stall") << true;
    }

    void cancelAndStall()
    {
        QFETCH(bool, stall);
        // The store stops taking the body, so the request stays open until the task itself ends
        // it, by the cancel in one row and by the watchdog in the other.
        fault({{"step", "body"}, {"action", "stall"}});
        auto run = upload("held.bin", exact);
        // Only the stall row lets the watchdog fire: a cancel must not race it.
        if (stall)
            run->task->setWatchdogInterval(5);
        run->start();
        if (!stall) {
            // Waits for the first progress so that the cancel meets a request that is already
            // sending, not one still to be started.
            QTRY_VERIFY(run->progressSum > 0);
            run->call("onCancelUpload");
        }
        QTRY_VERIFY_WITH_TIMEOUT(run->ended, 30000);
        QTest::qWait(50);
        QCOMPARE(run->errors, 1);
        QCOMPARE(run->code, stall ? 2098 : 2083);
        QCOMPARE(run->text,
                 stall ? QString("连接服务器失败,请您检查网络情况或稍候再试") : QString());
        // A cancel is reported by the task but not by the file's error signal; a stall is reported
        // by both.
        QCOMPARE(run->fileErrors, stall ? QList<int>({2098}) : QList<int>());
        // Both rows leave the file in the same states, so the states alone do not tell a cancel
        // from a stall.
        QTRY_COMPARE(run->file.localState(), 2);
        QCOMPARE(run->file.itemStatus(), 4);
    }

    // A failed preview is only logged and the file follows; a preview-only task
    // reports with the preview's path, or -1 when its preview cannot be read.
    void previews()
    {
        const QString previewName = "p.jpg";
        const QString previewObject =
            QStringLiteral("/objectstore/files/v1/%1/tolvane/%2").arg(AppId, previewName);
        const QString thumb = write("thumb.jpg", "thumb");
        {
            // The file's signature is good and the preview's is not, so the store refuses only the
            // preview.
            const QByteArray sign = signFor(objectPath("withpreview.bin"));
            UploadRun run(objectUrl("withpreview.bin"), write("withpreview.bin", "abc"), sign,
                          thumb, "q-sign-unissued", sha1("abc"), 3, base(), previewName);
            run.start();
            QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
            QVERIFY2(run.finished, qPrintable(run.text));
            QCOMPARE(run.reportedPath, dir.filePath("withpreview.bin"));
            // Both requests are logged as "single": the refused preview and the file after it.
            QCOMPARE(steps("single").size(), 2);
        }
        {
            const QByteArray previewSign = signFor(previewObject);
            // Without an upload address or a local file only the preview can be sent, and the
            // reported path is that of the picture.
            UploadRun run(QString(), QString(), QByteArray(), thumb, previewSign, QByteArray(), 0,
                          base(), previewName);
            run.start("onBeginUploadPreview");
            QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
            QVERIFY2(run.finished, qPrintable(run.text));
            QCOMPARE(run.reportedPath, thumb);
        }
        {
            UploadRun run(QString(), QString(), QByteArray(), dir.filePath("gone.jpg"), "s",
                          QByteArray(), 0, base(), previewName);
            run.start("onBeginUploadPreview");
            QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
            // Here -1 is the code actually reported, not a placeholder as in the table of
            // singleFaults().
            QCOMPARE(run.code, -1);
            QCOMPARE(run.text, QString("预览图本地路径为空或上传路径为空。"));
        }
    }

    // A cancel while the preview is on its way: 2083, and the file's upload never starts.
    void cancelDuringPreview()
    {
        fault({{"step", "body"}, {"action", "stall"}});
        const QString previewObject =
            QStringLiteral("/objectstore/files/v1/%1/tolvane/q.jpg").arg(AppId);
        UploadRun run(objectUrl("after.bin"), write("after.bin", "abc"),
                      signFor(objectPath("after.bin")), write("q.jpg", "q"), signFor(previewObject),
                      sha1("abc"), 3, base(), "q.jpg");
        run.start();
        // The store logs a request while its body is still held, so one entry means that the
        // preview is on its way and the cancel will meet it there.
        QTRY_COMPARE(log().size(), 1);
        run.call("onCancelUpload");
        QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
        // Gives a file upload that was started by mistake the time to reach the log, which must
        // still hold just the preview.
        QTest::qWait(100);
        QCOMPARE(run.code, 2083);
        QCOMPARE(log().size(), 1);
        QTRY_COMPARE(run.file.itemStatus(), 4);
    }

    // A cancelled preview-only task reports the cancel and leaves the file's states alone:
    // the file's content is already on the server.
    void cancelledPreviewOnly()
    {
        fault({{"step", "body"}, {"action", "stall"}});
        const QString previewObject =
            QStringLiteral("/objectstore/files/v1/%1/tolvane/r.jpg").arg(AppId);
        UploadRun run(QString(), QString(), QByteArray(), write("r.jpg", "r"),
                      signFor(previewObject), QByteArray(), 0, base(), "r.jpg");
        // Known starting values, so that a change to the 2 and 4 that a cancelled file upload
        // leaves behind would be seen.
        run.file.setLocalState(0);
        run.file.setItemStatus(0);
        run.start("onBeginUploadPreview");
        QTRY_COMPARE(log().size(), 1);
        run.call("onCancelUpload");
        QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
        QTest::qWait(100);
        QCOMPARE(run.code, 2083);
        QCOMPARE(run.errors, 1);
        QCOMPARE(run.file.localState(), 0);
        QCOMPARE(run.file.itemStatus(), 0);
        QCOMPARE(run.fileErrors, QList<int>());
    }

    // An object store whose grants would never end the upload, or whose first answer
    // never comes: the task ends with its code after at most one more try of a slice.
    void hostileUploads_data()
    {
        QTest::addColumn<QByteArray>("grant");   // the first step's data; empty: it trickles
        QTest::addColumn<QByteArray>("follow");  // every follow step's data
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("posts");  // requests the store received
        QTest::addColumn<bool>("preview");
        // An ordinary grant of 2 MiB slices from offset 0, so in the rows that use it only the
        // answers to the slices are at fault.
        const QByteArray twoMiB = R"({"session":"s","offset":0,"slice_size":2097152})";
        // 0: 0 moves on to 2 MiB; 2 MiB answered with 0 does not, is sent again, and ends.
        QTest::newRow("offset stays 0") << twoMiB << QByteArray(R"({"offset":0})") << 2066
                                        << "服务器返回的上传位置不合法" << 4 << false;
        // The slice at 0 is answered with a negative offset, sent once more and then given up:
        // with the first step that makes 3 requests.
        QTest::newRow("offset goes backwards")
            << twoMiB << QByteArray(R"({"offset":-4194304})") << 2066
            << "服务器返回的上传位置不合法" << 3 << false;
        // A bad grant is not asked for again, so the one request stays the only one.
        QTest::newRow("negative first offset")
            << QByteArray(R"({"session":"s","offset":-1,"slice_size":2097152})") << QByteArray()
            << 2066 << "服务器返回的上传位置不合法" << 1 << false;
        // Such a grant would turn the upload into more than 20 million requests; it is refused
        // before the first slice, with a text of its own.
        QTest::newRow("1-byte slices")
            << QByteArray(R"({"session":"s","offset":0,"slice_size":1})") << QByteArray() << 2066
            << "服务器分配的分片大小不合法" << 1 << false;
        QTest::newRow("trickling first step")
            << QByteArray() << QByteArray() << 2098 << "连接服务器失败" << 1 << false;
        // Unlike a refused preview, one that times out ends the whole task: the file's upload is
        // not started and the store sees one request.
        QTest::newRow("trickling preview")
            << QByteArray() << QByteArray() << 2098 << "连接服务器失败" << 1 << true;
    }

    void hostileUploads()
    {
        QFETCH(QByteArray, grant);
        QFETCH(QByteArray, follow);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(int, posts);
        QFETCH(bool, preview);
        // Declared before the run, so it is destroyed after it and the task's thread has stopped
        // before its server goes away.
        HostileServer store;
        // Request 0 gets the grant and later ones the follow data, each wrapped in an answer with
        // code 0 so that only the data is wrong. The byte arrays are copied into the lambda
        // because the server calls it later.
        store.uploadAnswer = [grant, follow](int n) -> QByteArray {
            const QByteArray data = n == 0 ? grant : follow;
            return data.isEmpty() ? QByteArray() : R"({"code":0,"data":)" + data + "}";
        };
        QVERIFY(store.start());
        const QByteArray bytes = threeSlices;
        // The cloud's size sends it in slices.
        UploadRun run(store.url("upload"), write("hostile.bin", bytes), "sign",
                      preview ? write("preview.png", "picture") : QString(), "preview sign",
                      sha1(bytes), VUploadTask::SingleLimit + 1, store.url(""),
                      preview ? "preview/p.png" : QString());
        // Only the trickling rows are meant to time out, so the others keep the default interval.
        // It is set before start(), while the task still lives on this thread.
        if (grant.isEmpty())
            run.task->setWatchdogInterval(10);
        run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
        QVERIFY(!run.finished);
        QCOMPARE(run.code, code);
        QVERIFY2(run.text.startsWith(text), qPrintable(run.text));
        // Compared here and again after the pause, to show that nothing more is sent once the task
        // has reported its end.
        QCOMPARE(store.posts, posts);
        QCOMPARE(run.fileErrors, QList<int>{code});
        QTest::qWait(50);
        QCOMPARE(run.errors, 1);
        QCOMPARE(store.posts, posts);
    }
};

QTEST_GUILESS_MAIN(TestUpload)
#include "tst_upload.moc"
