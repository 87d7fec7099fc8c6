// A 1 GiB file served by nginx on loopback, downloaded by the download manager
// (six parts, on the files' thread as the cloud facade calls it), against a
// local cp of the same bytes into the same folder, in interleaved rounds.
// Usage: bench_download [FILE] [ROUNDS]
//   without FILE: a 1 GiB file of random bytes in a temporary folder; ROUNDS 3.
// bench_download.sh installs nginx when it is missing.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>

#include "BenchFile.h"
#include "BenchRun.h"
#include "VCloudFile.h"
#include "VDownloadManager.h"
#include "VFileDigest.h"

namespace {

QString sha1Of(const QString& path)
{
    return QString::fromLatin1(VFileDigest::ofFile(path, VFileDigest::Sha1));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString startLoad = Bench::loadAverage();
    QTemporaryDir input;
    const QString path =
        benchFile(app.arguments().value(1), qint64(1) << 30, input.filePath("bench-1g.bin"));
    const int rounds = qMax(1, app.arguments().value(2, "3").toInt());
    const QString nginx = QStandardPaths::findExecutable("nginx", {"/usr/sbin", "/usr/bin"});
    const QString cp = QStandardPaths::findExecutable("cp");
    if (path.isEmpty() || nginx.isEmpty() || cp.isEmpty()) {
        out << "needs the file, nginx and cp (bench_download.sh installs nginx)\n";
        return 1;
    }
    const qint64 size = QFileInfo(path).size();
    // nginx's workers run as another user when started as root.
    QFile::setPermissions(QFileInfo(path).absolutePath(),
                          QFile::permissions(QFileInfo(path).absolutePath()) | QFile::ReadOther |
                              QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther | QFile::ReadGroup);
    QTemporaryDir prefix;
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    QFile conf(prefix.filePath("nginx.conf"));
    conf.open(QIODevice::WriteOnly);
    conf.write(QString("daemon off; worker_processes 2; pid %1/nginx.pid; error_log %1/error.log;\n"
                       "events { worker_connections 64; }\n"
                       "http { access_log off; client_body_temp_path %1/b; proxy_temp_path %1/p;\n"
                       " fastcgi_temp_path %1/f; uwsgi_temp_path %1/u; scgi_temp_path %1/s;\n"
                       " sendfile on; server { listen 127.0.0.1:%2; root %3; } }\n")
                   .arg(prefix.path())
                   .arg(port)
                   .arg(QFileInfo(path).absolutePath())
                   .toUtf8());
    conf.close();
    QProcess server;
    server.start(nginx, {"-p", prefix.path(), "-c", conf.fileName()});
    server.waitForStarted();
    for (int i = 0; i < 100; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (s.waitForConnected(100))
            break;
        QThread::msleep(50);
    }
    const QUrl url(QString("http://127.0.0.1:%1/%2").arg(port).arg(QFileInfo(path).fileName()));
    const QString source = sha1Of(path);

    // Ours: the manager called on the files' thread (this one), its parts on
    // their own threads.
    QTemporaryDir work(QDir::tempPath() + "/bench-download-XXXXXX");
    VDownloadManager* manager = VDownloadManager::instance();
    QSignalSpy done(manager, &VDownloadManager::downloadFinished);
    QSignalSpy failed(manager, &VDownloadManager::downloadError);
    QVector<double> oursMs, copyMs;
    QString oursSha, copySha;
    qint64 progress = 0;
    int reports = 0;
    for (int round = 0; round < rounds; ++round) {
        // Kept to the end: the manager may still refer to it.
        auto* file = new VCloudFile(&app);
        file->setId(QStringLiteral("bench-%1").arg(round));
        file->setName("ours.bin");
        file->setSize(size);
        progress = 0;
        reports = 0;
        QObject::connect(file, &VCloudFile::downloadProgress, [&](qlonglong received, qlonglong) {
            progress = received;
            ++reports;
        });
        const int before = done.size();
        QElapsedTimer timer;
        timer.start();
        manager->prepareDownload(url, work.path(), file, QJsonObject(), false);
        Bench::waitUntil([&] { return done.size() != before || !failed.isEmpty(); },
                         3600 * 1000);
        oursMs << timer.nsecsElapsed() / 1e6;
        if (!failed.isEmpty()) {
            out << "ours failed: " << failed.first().at(1).toString() << "\n";
            return 1;
        }
        const QString oursPath = work.filePath("ours.bin");
        oursSha = sha1Of(oursPath);
        QFile::remove(oursPath);

        // The floor: the same bytes copied locally into the same folder.
        timer.restart();
        QProcess::execute(cp, {path, work.filePath("copy.bin")});
        copyMs << timer.nsecsElapsed() / 1e6;
        copySha = sha1Of(work.filePath("copy.bin"));
        QFile::remove(work.filePath("copy.bin"));
        if (oursSha != source || copySha != source)
            break;
    }
    VDownloadManager::destroyInstance();
    server.terminate();
    server.waitForFinished();

    const double mib = double(size) / (1 << 20);
    out << "file " << mib << " MiB, source sha1 " << source << ", " << oursMs.size() << " rounds\n";
    out << "manager (6 parts), min/median/max ms: " << spread(oursMs) << ", sha1 " << oursSha
        << (oursSha == source ? " (equal)" : " (DIFFERENT)") << ", progress " << progress << " in "
        << reports << " reports\n";
    out << "local cp,          min/median/max ms: " << spread(copyMs) << ", sha1 " << copySha
        << (copySha == source ? " (equal)" : " (DIFFERENT)") << "\n";
    out << "ratio of medians (ours/cp time): " << median(oursMs) / median(copyMs) << "\n";
    out << Bench::loadLine(startLoad) << "\n";
    return 0;
}
