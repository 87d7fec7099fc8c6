// Hash + sliced upload of a file, ours (VFileDigest and VUploadTask) against
// `openssl sha1` + curl sending the same 2 MiB slices on one kept-alive
// connection, in interleaved rounds, on two stores: the emulator's object
// store and slicestore.js (a small store of the sliced protocol only).
// Usage: bench_upload [FILE] [ROUNDS]
//   without FILE: a 1 GiB file of random bytes in a temporary folder; ROUNDS 3.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "BenchFile.h"
#include "BenchRun.h"
#include "VCloudFile.h"
#include "VFileDigest.h"
#include "VTransferFiles.h"
#include "VUploadTask.h"

namespace {

// The one slice length for cutting the files, for the floor's first request and for its offsets;
// these three must agree.
const qint64 Slice = VUploadTask::RequestedSlice;

// Sends one JSON request and blocks in a local event loop until the reply has finished. The HTTP
// status and network errors aren't reported; the caller gets whatever body arrived.
QByteArray call(QNetworkAccessManager& nam, const QUrl& url, const QByteArray& verb,
                const QJsonObject& body)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* r = nam.sendCustomRequest(request, verb, QJsonDocument(body).toJson());
    QEventLoop loop;
    QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = r->readAll();
    delete r;
    return answer;
}

// A store run as a child process that writes its port into a file.
struct Store
{
    // Also names the port file, so two stores that share a folder need different names.
    QString name;
    QProcess process;
    // Scheme, host and port without a closing slash; paths are appended as they are.
    QString base;
    // Selects in prepare() whether the store is emptied and asked for a signature.
    bool emulator = false;

    // Starts the program with the port file's path as its last argument, waits for that file and
    // builds the base address from it. False means that the file couldn't be opened, which is also
    // how a timeout ends.
    bool start(const QString& dir, const QString& program, const QStringList& args)
    {
        const QString portFile = dir + "/port-" + name;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, QStringList(args) << portFile);
        QElapsedTimer wait;
        wait.start();
        // Looks every 50 ms, for at most 15 seconds.
        while (!QFile::exists(portFile) && wait.elapsed() < 15000)
            QThread::msleep(50);
        // The file can exist a moment before its text is written; this pause gives the child time
        // to write the port.
        QThread::msleep(50);
        QFile pf(portFile);
        if (!pf.open(QIODevice::ReadOnly))
            return false;
        // Trimmed, since a line end after the port would spoil every address built from the base.
        base = "http://127.0.0.1:" + QString::fromLatin1(pf.readAll()).trimmed();
        return true;
    }
};

// What one timed upload needs: where it goes and the signature for exactly that path. The store is
// borrowed and must outlive the run.
struct Run
{
    Store* store;
    QString path;
    QByteArray sign;
};

// A fresh object path (the emulator's store keeps what it holds by digest).
Run prepare(QNetworkAccessManager& nam, Store* store, int round, const char* who)
{
    // The side and the round are both part of the name: round 0 gives bench-ours-0.bin and
    // bench-floor-0.bin.
    Run run{store, QStringLiteral("/objectstore/files/v1/125/bucket/bench-%1-%2.bin")
                       .arg(who)
                       .arg(round),
            QByteArray()};
    // The store is cleared before each run, since content held from the run before has the same
    // digest and could shorten the upload. Both requests happen before the caller's clock starts.
    if (store->emulator) {
        call(nam, QUrl(store->base + "/__control/objectstore"), "DELETE", {});
        run.sign = QJsonDocument::fromJson(call(nam, QUrl(store->base + "/__control/objectstore/sign"),
                                                "POST", {{"path", run.path}}))
                       .object()
                       .value("sign")
                       .toString()
                       .toUtf8();
    } else {
        run.sign = "unchecked";
    }
    return run;
}

// Ours: the digest, then the task on its own thread; the main thread waits in its event loop.
double ours(const Run& run, const QString& file, QString* error)
{
    // The clock starts before the digest, as in floorRun(), so both sides are charged for hashing
    // and sending.
    QElapsedTimer t;
    t.start();
    const QByteArray digest = VFileDigest::ofFile(file);
    VCloudFile cloudFile;
    cloudFile.setName("bench.bin");
    cloudFile.setHash(digest);
    cloudFile.setSize(QFileInfo(file).size());
    QThread thread;
    // The task is built and set up here and only then moved; after thread.start() it is reached
    // through queued calls and signals.
    auto* task = new VUploadTask(run.store->base + run.path, file, run.sign, QString(),
                                 QByteArray(), VTransferFiles::instance()->take(&cloudFile));
    task->setFileService(run.store->base + "/objectstore", "125");
    task->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, task, &QObject::deleteLater);
    QEventLoop loop;
    QObject::connect(task, &VUploadTask::uploadFinished, &loop, &QEventLoop::quit);
    // With the loop as context the handler runs on the main thread, so the error text is written
    // on the thread that later reads it.
    QObject::connect(task, &VUploadTask::uploadError, &loop,
                     [&](int code, const QString& text) {
                         *error = QStringLiteral("%1 %2").arg(code).arg(text);
                         loop.quit();
                     });
    thread.start();
    // The task starts on its own thread. Should it end before loop.exec() is entered, its signal
    // waits in this thread's queue and still ends the loop.
    QMetaObject::invokeMethod(task, "onBeginUpload", Qt::QueuedConnection);
    loop.exec();
    const double ms = t.nsecsElapsed() / 1e6;
    // The time is already taken. The thread has to end before the locals go, as a running QThread
    // must not be destroyed.
    thread.quit();
    thread.wait();
    return ms;
}

// The floor: openssl's digest, then curl: the first step, and every slice
// (split beforehand) in one invocation, so that they share a connection.
double floorRun(const Run& run, const QString& file, const QStringList& slices, QString* error)
{
    const qint64 size = QFileInfo(file).size();
    const QString url = run.store->base + run.path;
    // The clock covers the digest, the first request and all slices, process starts included;
    // cutting the slices is left out.
    QElapsedTimer t;
    t.start();
    QProcess openssl;
    openssl.start("openssl", {"sha1", "-r", file});
    openssl.waitForFinished(-1);
    const QByteArray digest = openssl.readAllStandardOutput().left(40);
    QProcess first;
    // Opens the upload: this form carries the digest, the sizes and no content, and the answer
    // names the session that each slice must quote.
    first.start("curl", {"-s", "-H", "Authorization: " + run.sign, "-F", "op=upload_slice", "-F",
                         "sha=" + digest, "-F", "slice_size=" + QString::number(Slice), "-F",
                         "filesize=" + QString::number(size), "-F", "insertOnly=0", url});
    first.waitForFinished(-1);
    const QJsonObject data =
        QJsonDocument::fromJson(first.readAllStandardOutput()).object().value("data").toObject();
    const QString session = data.value("session").toString();
    // The slices are already cut, so a store that answers with another slice size can't be served:
    // the offsets would no longer match the files. The caller checks the error before it uses the
    // 0.
    if (session.isEmpty() || data.value("slice_size").toVariant().toLongLong() != Slice) {
        *error = "no session";
        return 0;
    }
    QStringList args;
    // curl forgets most options at --next, so each slice repeats its header, form fields and
    // address.
    for (int i = 0; i < slices.size(); ++i) {
        if (i > 0)
            args << "--next";
        // Only the last answer goes to standard output, which leaves a single JSON document to
        // parse. Offsets count in 64 bits: with 2 MiB slices, i = 3 gives 6291456.
        args << "-s" << "-o" << (i + 1 == slices.size() ? "-" : "/dev/null") << "-H"
             << "Authorization: " + run.sign << "-F" << "op=upload_slice" << "-F"
             << "session=" + session << "-F" << "offset=" + QString::number(i * Slice) << "-F"
             << "filecontent=@" + slices.at(i) + ";type=application/octet-stream" << "-F"
             << "insertOnly=0" << url;
    }
    QProcess curl;
    curl.start("curl", args);
    curl.waitForFinished(-1);
    const double ms = t.nsecsElapsed() / 1e6;
    const QJsonObject last = QJsonDocument::fromJson(curl.readAllStandardOutput()).object();
    // A missing code reads as -1, so an empty or unreadable answer counts as a failure too. Only
    // the answer that completes the object is expected to carry access_url.
    if (last.value("code").toInt(-1) != 0 || !last.value("data").toObject().contains("access_url"))
        *error = "the last slice did not end the upload";
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString startLoad = Bench::loadAverage();
    // Declared before the stores and so destroyed after them: the folder with the port files and
    // slices outlasts both child processes.
    QTemporaryDir dir;
    const QString file =
        benchFile(app.arguments().value(1), qint64(1) << 30, dir.filePath("bench-1g.bin"));
    // Without the argument 3 rounds; text that isn't a number becomes 0 and is raised to 1, so the
    // medians have at least one value.
    const int rounds = qMax(1, app.arguments().value(2, "3").toInt());
    const qint64 size = QFileInfo(file).size();
    // A file that is missing has size 0 and ends here as well. The floor speaks the sliced
    // protocol only, so a small file would give no fair comparison.
    if (size <= VUploadTask::SingleLimit) {
        out << "the file must be larger than " << int(VUploadTask::SingleLimit) << " bytes\n";
        return 2;
    }
    // The floor's slices, cut once.
    QStringList slices;
    {
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        // The last read may be shorter: 5 MiB cut by 2 MiB gives slices of 2, 2 and 1 MiB. Their
        // place in the list gives the offset in floorRun().
        for (qint64 at = 0; at < size; at += Slice) {
            const QString name = dir.filePath(QStringLiteral("slice-%1").arg(slices.size()));
            QFile s(name);
            s.open(QIODevice::WriteOnly);
            s.write(in.read(Slice));
            slices << name;
        }
    }
    Store emulator, own;
    emulator.name = "emulator";
    emulator.emulator = true;
    own.name = "slicestore";
    const QString emulatorDir = TOLVANE_EMULATOR_DIR;
    // Must be set before the start, because main.js is given as a relative path.
    emulator.process.setWorkingDirectory(emulatorDir);
    // The option comes last in the list, so the port file's path that start() appends becomes its
    // value.
    if (!emulator.start(dir.path(), "node", {"main.js", "--port-file"})) {
        out << "the emulator did not start\n";
        return 2;
    }
    if (!own.start(dir.path(), "node", {TOLVANE_BENCH_DIR "/slicestore.js", dir.path()})) {
        out << "slicestore.js did not start\n";
        return 2;
    }
    QNetworkAccessManager nam;
    // An untimed read, so that the first round doesn't bear the cost of a cold file.
    VFileDigest::ofFile(file);  // page cache
    const double mib = double(size) / (1024.0 * 1024.0);
    out << "file " << mib << " MiB, " << slices.size() << " slices, " << rounds << " rounds\n";
    // The stores are measured one after the other; ours and the floor alternate within each, so
    // their ratio compares runs made close together.
    for (Store* store : {&emulator, &own}) {
        QVector<double> oursMs, floorMs;
        for (int round = 0; round < rounds; ++round) {
            QString error;
            oursMs << ours(prepare(nam, store, round, "ours"), file, &error);
            // One failed upload ends the benchmark, since its time would distort the medians.
            if (!error.isEmpty()) {
                out << store->name << ": ours failed: " << error << "\n";
                return 1;
            }
            floorMs << floorRun(prepare(nam, store, round, "floor"), file, slices, &error);
            if (!error.isEmpty()) {
                out << store->name << ": the floor failed: " << error << "\n";
                return 1;
            }
        }
        // A ratio above 1 means that ours is slower: medians of 1500 and 1000 ms print 1.50.
        out << store->name << " (min/median/max ms): ours " << spread(oursMs)
            << ", openssl + curl " << spread(floorMs) << ", ratio of medians "
            << QString::number(median(oursMs) / median(floorMs), 'f', 2) << "\n";
    }
    out << Bench::loadLine(startLoad) << "\n";
    // Both children are asked to shut down and then get up to 5 seconds each to exit by
    // themselves.
    call(nam, QUrl(emulator.base + "/__control/shutdown"), "POST", {});
    call(nam, QUrl(own.base + "/shutdown"), "POST", {});
    emulator.process.waitForFinished(5000);
    own.process.waitForFinished(5000);
    return 0;
}
