// Hash + sliced upload of a 1 GiB file to the emulator's object store,
// against curl posting the same file to the same store in one request.
// Usage: bench_upload [FILE]   (without FILE: /tmp/tolvane-bench-1g.bin)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include "BenchFile.h"
#include "VCloudFile.h"
#include "VFileDigest.h"
#include "VTransferFiles.h"
#include "VUploadTask.h"

namespace {

QJsonObject control(QNetworkAccessManager& nam, const QString& base, const QByteArray& verb,
                    const QString& route, const QJsonObject& body)
{
    QNetworkRequest request(QUrl(base + "/__control" + route));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* r = nam.sendCustomRequest(request, verb, QJsonDocument(body).toJson());
    QEventLoop loop;
    QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject answer = QJsonDocument::fromJson(r->readAll()).object();
    delete r;
    return answer;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString path =
        benchFile(app.arguments().value(1), qint64(1) << 30, "/tmp/tolvane-bench-1g.bin");
    QTemporaryDir dir;
    const QString portFile = dir.filePath("port");
    QProcess emulator;
    emulator.setWorkingDirectory(TOLVANE_EMULATOR_DIR);
    emulator.start("node", {"main.js", "--port-file", portFile});
    QElapsedTimer wait;
    wait.start();
    while (!QFile::exists(portFile) && wait.elapsed() < 15000)
        QThread::msleep(50);
    QFile pf(portFile);
    if (!pf.open(QIODevice::ReadOnly)) {
        out << "the emulator did not start\n";
        return 2;
    }
    const QString base = "http://127.0.0.1:" + QString::fromLatin1(pf.readAll()).trimmed();
    QNetworkAccessManager nam;
    const double mib = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    VFileDigest::ofFile(path);  // page cache

    // Ours: the file's digest, then the sliced upload.
    const QString object = "/objectstore/files/v1/125/bucket/bench.bin";
    const QByteArray sign = control(nam, base, "POST", "/objectstore/sign", {{"path", object}})
                                .value("sign")
                                .toString()
                                .toUtf8();
    QElapsedTimer t;
    t.start();
    const QByteArray digest = VFileDigest::ofFile(path);
    const qint64 hashMs = t.elapsed();
    VCloudFile file;
    file.setName("bench.bin");
    file.setHash(digest);
    file.setSize(QFileInfo(path).size());
    QThread thread;
    auto* task = new VUploadTask(base + object, path, sign, QString(), QByteArray(),
                                 VTransferFiles::instance()->take(&file));
    task->setFileService(base + "/objectstore", "125");
    task->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, task, &QObject::deleteLater);
    QSignalSpy finished(task, &VUploadTask::uploadFinished);
    QSignalSpy failed(task, &VUploadTask::uploadError);
    thread.start(QThread::HighPriority);
    QMetaObject::invokeMethod(task, "onBeginUpload", Qt::QueuedConnection);
    while (finished.isEmpty() && failed.isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const qint64 ourMs = t.elapsed();
    thread.quit();
    thread.wait();
    if (!failed.isEmpty()) {
        out << "upload failed: " << failed.first().at(0).toInt() << " "
            << failed.first().at(1).toString() << "\n";
        return 1;
    }

    // curl: one multipart POST of the same file.
    control(nam, base, "DELETE", "/objectstore", {});
    const QByteArray curlSign = control(nam, base, "POST", "/objectstore/sign", {{"path", object}})
                                    .value("sign")
                                    .toString()
                                    .toUtf8();
    QProcess curl;
    t.restart();
    curl.start("curl", {"-s", "-o", "/dev/null", "-w", "%{http_code}", "-H",
                        "Authorization: " + curlSign, "-F", "sha=" + digest, "-F", "op=upload",
                        "-F", "fileContent=@" + path + ";type=application/octet-stream", "-F",
                        "insertOnly=0", base + object});
    curl.waitForFinished(-1);
    const qint64 curlMs = t.elapsed();
    const QByteArray curlStatus = curl.readAllStandardOutput();
    control(nam, base, "POST", "/shutdown", {});
    emulator.waitForFinished(5000);

    auto rate = [mib](qint64 ms) { return ms > 0 ? mib * 1000.0 / double(ms) : 0.0; };
    out << "file " << mib << " MiB\n";
    out << "ours: hash " << hashMs << " ms + sliced upload " << ourMs - hashMs << " ms = " << ourMs
        << " ms  " << rate(ourMs) << " MiB/s\n";
    out << "curl, one request (floor)  " << curlMs << " ms  " << rate(curlMs) << " MiB/s (HTTP "
        << curlStatus << ")\n";
    out << "ratio (ours/floor throughput) " << rate(ourMs) / rate(curlMs) << "\n";
    return 0;
}
