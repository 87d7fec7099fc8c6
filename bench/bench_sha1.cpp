// SHA-1 of one file by VUtils::getFileSha1 against sha1sum on the same file.
// Usage: bench_sha1 FILE [ROUNDS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <algorithm>

#include "VUtils.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() < 2) {
        out << "usage: bench_sha1 FILE [ROUNDS]\n";
        return 2;
    }
    const QString path = args.at(1);
    const int rounds = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 3;

    VUtils::getFileSha1(path);  // warm the page cache
    qint64 best = -1, bestTool = -1;
    QByteArray ours, tool;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        ours = VUtils::getFileSha1(path);
        const qint64 ms = t.elapsed();
        best = best < 0 ? ms : std::min(best, ms);

        QProcess p;
        t.restart();
        p.start("sha1sum", {path});
        p.waitForFinished(-1);
        const qint64 toolMs = t.elapsed();
        bestTool = bestTool < 0 ? toolMs : std::min(bestTool, toolMs);
        tool = p.readAllStandardOutput().left(40);
    }
    const double mib = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    out << "file " << mib << " MiB, best of " << rounds << "\n";
    out << "getFileSha1 " << best << " ms (" << (best ? mib * 1000 / best : 0) << " MiB/s)\n";
    out << "sha1sum     " << bestTool << " ms\n";
    out << "ratio       " << (bestTool ? double(best) / bestTool : 0) << "\n";
    out << "digests " << (ours == tool ? "equal" : "DIFFER") << "\n";
    return ours == tool ? 0 : 1;
}
