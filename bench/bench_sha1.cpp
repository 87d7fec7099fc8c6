// SHA-1 of one file by VUtils::getFileSha1 against `openssl sha1` and sha1sum on the same file.
// Usage: bench_sha1 FILE [ROUNDS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <algorithm>

#include "BenchRun.h"
#include "VUtils.h"

// Keeps the fastest round of each contender, as other load on the machine can only add time. Exits
// with 0 when all digests agree, 1 when they differ and 2 without a file argument.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    const QString startLoad = Bench::loadAverage();
    if (args.size() < 2) {
        out << "usage: bench_sha1 FILE [ROUNDS]\n";
        return 2;
    }
    const QString path = args.at(1);
    // Text that is no number converts to 0 and is raised to 1; without the argument 3 rounds run.
    const int rounds = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 3;

    VUtils::getFileSha1(path);  // warm the page cache
    // -1 marks "no round yet", since 0 ms is a possible result.
    qint64 best = -1, bestTool = -1, bestOpenssl = -1;
    QByteArray ours, tool, openssl;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        ours = VUtils::getFileSha1(path);
        const qint64 ms = t.elapsed();
        best = best < 0 ? ms : std::min(best, ms);

        QProcess p;
        // Unlike getFileSha1, the tools' times include starting a process.
        t.restart();
        p.start("sha1sum", {path});
        p.waitForFinished(-1);
        const qint64 toolMs = t.elapsed();
        bestTool = bestTool < 0 ? toolMs : std::min(bestTool, toolMs);
        // A SHA-1 is 40 hex digits; the file name after them is cut off.
        tool = p.readAllStandardOutput().left(40);

        QProcess o;
        t.restart();
        // With -r the digest comes first, as in sha1sum's output, so the same cut works.
        o.start("openssl", {"sha1", "-r", path});
        o.waitForFinished(-1);
        const qint64 opensslMs = t.elapsed();
        bestOpenssl = bestOpenssl < 0 ? opensslMs : std::min(bestOpenssl, opensslMs);
        openssl = o.readAllStandardOutput().left(40);
    }
    const double mib = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    out << "file " << mib << " MiB, best of " << rounds << "\n";
    // 100 MiB in 250 ms gives 400 MiB/s; a best of 0 ms prints 0 instead of dividing by it.
    out << "getFileSha1 " << best << " ms (" << (best ? mib * 1000 / best : 0) << " MiB/s)\n";
    out << "sha1sum     " << bestTool << " ms\n";
    out << "openssl sha1 " << bestOpenssl << " ms (the floor)\n";
    out << "ratio to sha1sum (time)      " << (bestTool ? double(best) / bestTool : 0) << "\n";
    out << "ratio to openssl (throughput) " << (best ? double(bestOpenssl) / best : 0) << "\n";
    out << Bench::loadLine(startLoad) << "\n";
    const bool same = ours == tool && ours == openssl;
    out << "digests " << (same ? "equal" : "DIFFER") << "\n";
    return same ? 0 : 1;
}
