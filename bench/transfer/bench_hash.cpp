// The hash worker's digest of a 1 GiB file against `openssl sha1` and
// `openssl md5` on the same file (OpenSSL's digests are the floor), in
// interleaved rounds.
// Usage: bench_hash [FILE] [ROUNDS]
//   without FILE: a 1 GiB file of random bytes in a temporary folder; ROUNDS 3.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>

#include "BenchFile.h"
#include "BenchRun.h"
#include "VFileDigest.h"
#include "VHashThread.h"

namespace {

// One hash job as VCalHash runs it: the worker on a thread of its own.
qint64 workerMs(const QString& path, qint64 piece, QByteArray* digest)
{
    // The worker lives on this local thread, so the thread must be stopped and waited for before
    // the function returns; destroying a running QThread aborts the program.
    QThread thread;
    auto* worker = new VHashThread;
    // The piece size is set while the worker still belongs to the calling thread, before any job
    // can run on it.
    worker->setPieceSize(piece);
    worker->moveToThread(&thread);
    // The deferred delete is carried out as the thread ends, so the worker is destroyed on the
    // thread it lives on.
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start(QThread::HighestPriority);
    // The spy is connected before the job is queued, so even a very quick answer is recorded.
    QSignalSpy done(worker, &VHashThread::doneOnUpload);
    QElapsedTimer t;
    t.start();
    // Queued by name, so beginCalHash runs on the worker's thread and not here; the time therefore
    // includes the hop to that thread.
    QMetaObject::invokeMethod(worker, "beginCalHash", Qt::QueuedConnection, Q_ARG(QString, path),
                              Q_ARG(QString, "bench"), Q_ARG(int, 1), Q_ARG(bool, false));
    // Waits at most ten minutes. Without an answer by then the digest stays empty, and the
    // comparison at the end of main reports a difference.
    done.wait(600000);
    const qint64 ms = t.elapsed();
    *digest = done.isEmpty() ? QByteArray() : done.first().at(1).toByteArray();
    // Stopping comes after the time is taken, so the teardown isn't measured.
    thread.quit();
    thread.wait();
    return ms;
}

// Times the whole openssl process, its start included, and hands back the digest it printed.
qint64 toolMs(const QString& algorithm, const QString& path, QByteArray* digest)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    // With -r the line begins with the hex digest and the file name follows, so the first 40
    // characters are the SHA-1 and the first 32 the MD5.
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
    const QString startLoad = Bench::loadAverage();
    QTemporaryDir input;
    const QString path = benchFile(args.value(1), qint64(1) << 30, input.filePath("bench-1g.bin"));
    // Text that isn't a number converts to 0 and is raised to 1, so at least one round runs and
    // the lists below are never empty.
    const int rounds = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 3;
    if (path.isEmpty()) {
        out << "cannot make the input file\n";
        return 2;
    }
    const double mib = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    QByteArray ours, small, sha1, md5, ourMd5;
    QVector<double> worker, workerSmall, toolSha1, toolMd5, digestMd5;
    // One untimed read first, so that the first timed run doesn't pay alone for reading the disk.
    VFileDigest::ofFile(path);  // page cache
    // Each round runs every contender once, so a slow spell of the machine falls on all of them
    // and not on one.
    for (int i = 0; i < rounds; ++i) {
        worker << workerMs(path, 1 << 20, &ours);
        workerSmall << workerMs(path, 1024, &small);
        toolSha1 << toolMs("sha1", path, &sha1);
        toolMd5 << toolMs("md5", path, &md5);
        QElapsedTimer t;
        t.start();
        ourMd5 = VFileDigest::ofFile(path, VFileDigest::Md5);
        digestMd5 << t.elapsed();
    }
    // Works on a copy, so the lists keep their order by round.
    auto sorted = [](QVector<double> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // The median is the element at size/2: index 1 of 3, or the upper middle one, index 2, of 4. A
    // 1024 MiB file with a median of 2000 ms gives 512 MiB/s; the floor of 1 ms avoids a division
    // by zero.
    auto line = [&](const char* what, const QVector<double>& v) {
        const QVector<double> s = sorted(v);
        out << what << s.first() << "/" << s.at(s.size() / 2) << "/" << s.last() << " ms  "
            << mib * 1000.0 / qMax(1.0, s.at(s.size() / 2)) << " MiB/s (median)\n";
    };
    // Above 1 means that the first list is slower: medians of 3000 and 2000 ms give 1.5.
    auto ratio = [&](const QVector<double>& a, const QVector<double>& b) {
        return sorted(a).at(a.size() / 2) / qMax(1.0, sorted(b).at(b.size() / 2));
    };
    out << "file " << mib << " MiB, " << rounds << " rounds, min/median/max\n";
    line("worker sha1, 1 MiB pieces  ", worker);
    line("worker sha1, 1 KiB pieces  ", workerSmall);
    line("openssl sha1 (floor)       ", toolSha1);
    line("VFileDigest md5            ", digestMd5);
    line("openssl md5 (floor)        ", toolMd5);
    out << "ratio of median times sha1 (ours/floor) " << ratio(worker, toolSha1) << "\n";
    out << "ratio sha1, 1 KiB pieces                " << ratio(workerSmall, toolSha1) << "\n";
    out << "ratio md5                               " << ratio(digestMd5, toolMd5) << "\n";
    out << Bench::loadLine(startLoad) << "\n";
    // Every round overwrites the digests, so those of the last round are compared, as hex text.
    // The exit code is 0 for equal, 1 for different and 2 when there was no input file.
    const bool same = ours == sha1 && small == sha1 && ourMd5 == md5;
    out << "digests " << (same ? "equal" : "DIFFER") << "\n";
    return same ? 0 : 1;
}
