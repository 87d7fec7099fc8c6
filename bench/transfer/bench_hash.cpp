// The hash worker's digest of a 1 GiB file against `openssl sha1` and
// `openssl md5` on the same file (OpenSSL's digests are the floor).
// Usage: bench_hash [FILE] [ROUNDS]   (without FILE: /tmp/tolvane-bench-1g.bin)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTextStream>
#include <QThread>
#include <algorithm>

#include "BenchFile.h"
#include "VFileDigest.h"
#include "VHashThread.h"

namespace {

// One hash job as VCalHash runs it: the worker on a thread of its own.
qint64 workerMs(const QString& path, qint64 piece, QByteArray* digest)
{
    QThread thread;
    auto* worker = new VHashThread;
    worker->setPieceSize(piece);
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start(QThread::HighestPriority);
    QSignalSpy done(worker, &VHashThread::doneOnUpload);
    QElapsedTimer t;
    t.start();
    QMetaObject::invokeMethod(worker, "beginCalHash", Qt::QueuedConnection, Q_ARG(QString, path),
                              Q_ARG(QString, "bench"), Q_ARG(int, 1), Q_ARG(bool, false));
    done.wait(600000);
    const qint64 ms = t.elapsed();
    *digest = done.isEmpty() ? QByteArray() : done.first().at(1).toByteArray();
    thread.quit();
    thread.wait();
    return ms;
}

qint64 toolMs(const QString& algorithm, const QString& path, QByteArray* digest)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start("openssl", {algorithm, "-r", path});
    p.waitForFinished(-1);
    const qint64 ms = t.elapsed();
    *digest = p.readAllStandardOutput().left(algorithm == "sha1" ? 40 : 32);
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    const QString path = benchFile(args.value(1), qint64(1) << 30, "/tmp/tolvane-bench-1g.bin");
    const int rounds = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 3;
    if (path.isEmpty()) {
        out << "cannot make the input file\n";
        return 2;
    }
    const double mib = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    QByteArray ours, small, sha1, md5, ourMd5;
    qint64 best = -1, bestSmall = -1, bestSha1 = -1, bestMd5 = -1, bestOurMd5 = -1;
    auto keep = [](qint64& b, qint64 v) { b = b < 0 ? v : std::min(b, v); };
    VFileDigest::ofFile(path);  // page cache
    for (int i = 0; i < rounds; ++i) {
        keep(best, workerMs(path, 1 << 20, &ours));
        keep(bestSmall, workerMs(path, 1024, &small));
        keep(bestSha1, toolMs("sha1", path, &sha1));
        keep(bestMd5, toolMs("md5", path, &md5));
        QElapsedTimer t;
        t.start();
        ourMd5 = VFileDigest::ofFile(path, VFileDigest::Md5);
        keep(bestOurMd5, t.elapsed());
    }
    auto rate = [mib](qint64 ms) { return ms > 0 ? mib * 1000.0 / double(ms) : 0.0; };
    out << "file " << mib << " MiB, best of " << rounds << "\n";
    out << "worker sha1, 1 MiB pieces  " << best << " ms  " << rate(best) << " MiB/s\n";
    out << "worker sha1, 1 KiB pieces  " << bestSmall << " ms  " << rate(bestSmall) << " MiB/s\n";
    out << "openssl sha1 (floor)       " << bestSha1 << " ms  " << rate(bestSha1) << " MiB/s\n";
    out << "VFileDigest md5            " << bestOurMd5 << " ms  " << rate(bestOurMd5) << " MiB/s\n";
    out << "openssl md5 (floor)        " << bestMd5 << " ms  " << rate(bestMd5) << " MiB/s\n";
    out << "ratio sha1 (ours/floor throughput) " << rate(best) / rate(bestSha1) << "\n";
    out << "ratio sha1, 1 KiB pieces           " << rate(bestSmall) / rate(bestSha1) << "\n";
    out << "ratio md5                          " << rate(bestOurMd5) / rate(bestMd5) << "\n";
    const bool same = ours == sha1 && small == sha1 && ourMd5 == md5;
    out << "digests " << (same ? "equal" : "DIFFER") << "\n";
    return same ? 0 : 1;
}
