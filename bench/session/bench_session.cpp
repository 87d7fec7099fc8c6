// bench_session [CYCLES] [ROUNDS]: resident memory of the program (root
// document and windows loaded, as main loads them) after the first sign-in,
// after each of CYCLES (20) account switches and sign-ins again, and then in
// each of ROUNDS (3) rounds after a 1 GiB upload to the cloud drive has ended
// and after its download back has ended (both through the cloud facade, as
// the cloud window starts them), against a service emulator it starts with the
// demo data. The floor is the first sign-in's level; prints min/median/max of
// each set of levels, the floor and the difference. The windows draw on an X
// screen of its own of a desktop's size (Xvfb 1920x1080x24) unless
// QT_QPA_PLATFORM names another platform; software drawing unless
// QT_QUICK_BACKEND says otherwise. Run by hand: build/bin/bench_session.
// Needs about 2 GiB of disk per round.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <malloc.h>
#include <unistd.h>
#include <cstdio>

#include <QScreen>

#include "BenchEmulator.h"
#include "BenchRun.h"
#include "BenchScreen.h"
#include "VCloudApp.h"
#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VStartup.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

namespace {

long rssKb()
{
    // BENCH_SESSION_TRIM: the allocator first hands its free pages back (what of
    // the growth is only the allocator's keeping).
    if (qEnvironmentVariableIsSet("BENCH_SESSION_TRIM")) {
        malloc_trim(0);
        const struct mallinfo2 m = mallinfo2();
        std::printf("  (allocated %.1f MB, mapped %.1f MB, free in the heap %.1f MB)\n",
                    (m.uordblks + m.hblkhd) / 1048576.0, m.hblkhd / 1048576.0,
                    m.fordblks / 1048576.0);
    }
    QFile file(QStringLiteral("/proc/self/status"));
    file.open(QIODevice::ReadOnly);
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

bool signIn(VTolVaneService* service, VTolVaneUser* user)
{
    bool done = false;
    const auto c = QObject::connect(service, &VTolVaneService::initFinished, [&done] { done = true; });
    user->setUserAccount(QStringLiteral("alice"));
    user->setUserPassword(QStringLiteral("alice123"));
    user->setAreaCode(QStringLiteral("86"));
    // As the sign-in window's button: the window starts the sign-in itself.
    user->setLoginStatus(VTolVaneUser::Logining);
    const bool ok = Bench::waitUntil([&done] { return done; }, 120000);
    QObject::disconnect(c);
    return ok;
}

double mb(long kb)
{
    return kb / 1024.0;
}

void report(const char* what, QList<long> levels, long floor)
{
    if (levels.isEmpty())
        return;
    std::sort(levels.begin(), levels.end());
    const long median = levels.at(levels.size() / 2);
    std::printf("%s: min %.1f, median %.1f, max %.1f MB; floor %.1f MB; "
                "max - floor %.1f MB, ratio %.3f\n",
                what, mb(levels.first()), mb(median), mb(levels.last()), mb(floor),
                mb(levels.last() - floor), double(levels.last()) / double(floor));
}

// 1 GiB; BENCH_SESSION_MB asks for another size (a short trial run).
qint64 transferSize()
{
    const int mib = qEnvironmentVariableIntValue("BENCH_SESSION_MB");
    return mib > 0 ? qint64(mib) << 20 : qint64(1) << 30;
}

// Long enough for a slow loopback: about a second per MiB.
int waitMs()
{
    return int(qMax<qint64>(60000, transferSize() >> 10));
}

// The bytes of one round's file: random, and unlike every other round's (the
// store keeps one copy of equal contents and would answer a second upload at once).
bool writeRoundFile(const QString& path, int round)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    QRandomGenerator gen(quint32(1000 + round));
    for (qint64 done = 0; done < transferSize(); done += block.size()) {
        gen.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        if (f.write(block) != block.size())
            return false;
    }
    return true;
}

// The demo's drawings folder of alice's company drive, found as the cloud window
// finds a file's folder.
VCloudFolder* drawingsFolder(VCloudApp* cloudApp)
{
    VCloudSystem* cloud = cloudApp->cloudSystem();
    if (!Bench::waitUntil([cloud] { return cloud->isLoadedStorage(); }, 60000))
        return nullptr;
    bool found = false;
    const auto c = QObject::connect(cloud, &VCloudSystem::getFileLocationSuccess,
                                    [&found] { found = true; });
    cloud->getFileLocation(QStringLiteral("s-1001"), QStringLiteral("cfile-1001-plan"));
    Bench::waitUntil([&found] { return found; }, 30000);
    QObject::disconnect(c);
    return cloudApp->storage()->getFolder(QStringLiteral("cf-1001-drawings"));
}

// One round: the file uploaded from the folder's local copy, the copy removed and
// the file downloaded back. Levels after each has ended and settled.
bool transferRound(VCloudApp* cloudApp, VCloudFolder* folder, int round, long* afterUpload,
                   long* afterDownload)
{
    VCloudSystem* cloud = cloudApp->cloudSystem();
    const QString path = folder->getLocalPath() + QStringLiteral("/round-%1.bin").arg(round);
    QDir().mkpath(folder->getLocalPath());
    if (!writeRoundFile(path, round)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    QElapsedTimer t;
    t.start();
    VCloudFile* file = cloud->uploadFile(folder, path);
    bool failed = false;
    if (file)
        QObject::connect(file, &VCloudFile::uploadError, [&failed](int code, const QString& text) {
            std::fprintf(stderr, "upload error %d: %s\n", code, qPrintable(text));
            failed = true;
        });
    if (!file || !Bench::waitUntil(
                     [cloud, file, &failed] {
                         return failed || (file->localState() == 0 && !file->isUploading() &&
                                           cloud->uploadingFileCount() == 0 &&
                                           cloud->prepareUploadSize() == 0);
                     },
                     waitMs()) ||
        failed) {
        if (file)
            std::fprintf(stderr,
                         "round %d: the upload did not end (local state %d, status %d, "
                         "%d uploading, %d admitted)\n",
                         round, file->localState(), file->itemStatus(), cloud->uploadingFileCount(),
                         cloud->prepareUploadSize());
        else
            std::fprintf(stderr, "round %d: the upload was refused\n", round);
        return false;
    }
    const qint64 upMs = t.elapsed();
    Bench::runFor(3000);
    *afterUpload = rssKb();
    QFile::remove(path);
    bool finished = false;
    const auto c = QObject::connect(file, &VCloudFile::downloadFinished, [&finished] { finished = true; });
    const auto e = QObject::connect(file, &VCloudFile::downloadError,
                                    [&finished, &failed](int code, const QString& text) {
                                        std::fprintf(stderr, "download error %d: %s\n", code,
                                                     qPrintable(text));
                                        finished = failed = true;
                                    });
    t.restart();
    cloud->downloadFile(file);
    const bool ended = Bench::waitUntil(
        [&finished, cloud] { return finished && cloud->downloadingFileCount() == 0; }, waitMs());
    QObject::disconnect(c);
    QObject::disconnect(e);
    if (!ended || failed || QFileInfo(path).size() != transferSize()) {
        std::fprintf(stderr, "round %d: the download did not end\n", round);
        return false;
    }
    const qint64 downMs = t.elapsed();
    Bench::runFor(3000);
    *afterDownload = rssKb();
    std::printf("round %d: after the upload %.1f MB (%.1f s), after the download %.1f MB (%.1f s)\n",
                round, mb(*afterUpload), upMs / 1000.0, mb(*afterDownload), downMs / 1000.0);
    std::fflush(stdout);
    // The local copy goes; the server's copy stays until the emulator ends.
    QFile::remove(path);
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    const int cycles = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 3;
    QTemporaryDir home;
    // BENCH_SESSION_KEEP: the home (with the program's log) stays for a look.
    if (qEnvironmentVariableIsSet("BENCH_SESSION_KEEP")) {
        home.setAutoRemove(false);
        std::printf("home: %s\n", qPrintable(home.path()));
    }
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + "/.cache"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/.local/share"));
    const std::string startLoad = Bench::loadAverageText();
    Bench::Screen screen;
    if (!screen.startUnlessOtherPlatform())
        return 1;
    if (!screen.display().empty()) {
        qputenv("DISPLAY", screen.display().c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // The web engine's sandbox refuses root, as in the run script.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");

    // The emulator's object store lies in the home and goes with it.
    QDir().mkpath(home.path() + "/tmp");
    QProcessEnvironment emulatorEnv = QProcessEnvironment::systemEnvironment();
    emulatorEnv.insert("TMPDIR", home.path() + "/tmp");
    Bench::Emulator emulator;
    if (!emulator.start(Bench::Emulator::demoData(), emulatorEnv))
        return 1;
    const QString base = emulator.base();
    emulator.pointProgramAt(home.path());
    {
        QSettings settings(home.path() + "/.config/Corlan/Tolvane.conf", QSettings::IniFormat);
        settings.setValue("fileServiceBase", base + "/objectstore");
        settings.setValue("fileServiceAppId", "125");
        settings.setValue("imageServiceBase", base + "/objectstore");
        settings.setValue("imageServiceAppId", "126");
    }

    VStartup::beforeApplication();
    QApplication app(argc, argv);
    VStartup::setupApplication(app);
    if (const int error = VStartup::start(app))
        return error;
    if (const QScreen* shown = QGuiApplication::primaryScreen())
        std::printf("screen %dx%dx%d, on %s, drawing %s\n", shown->size().width(),
                    shown->size().height(), shown->depth(),
                    screen.description().c_str(),
                    qgetenv("QT_QUICK_BACKEND").constData());
    VTolVaneApp* kobu = VTolVaneApp::instance();
    VTolVaneService* service = kobu->service();
    VTolVaneUser* user = kobu->user();
    Bench::runFor(1500);
    if (!signIn(service, user)) {
        std::fprintf(stderr, "the first sign-in did not finish\n");
        return 2;
    }
    Bench::runFor(3000);
    const long floor = rssKb();
    std::printf("after the first sign-in: %.1f MB\n", mb(floor));
    std::fflush(stdout);
    QList<long> levels;
    for (int i = 0; i < cycles; ++i) {
        service->relogin();
        if (!Bench::waitUntil([user] { return user->loginStatus() == VTolVaneUser::WaitLogin; }, 30000) ||
            !signIn(service, user)) {
            std::fprintf(stderr, "cycle %d did not finish\n", i + 1);
            return 3;
        }
        Bench::runFor(2000);
        levels << rssKb();
        if (qEnvironmentVariableIsSet("BENCH_SESSION_WINDOWS")) {
            QStringList names;
            for (QWindow* w : QGuiApplication::topLevelWindows())
                names << QString::fromLatin1(w->metaObject()->className()) +
                             (w->isVisible() ? "+" : "-");
            std::printf("  %s\n", qPrintable(names.join(' ')));
        }
        std::printf("cycle %2d: %.1f MB (%d windows, %d objects under the user)\n", i + 1,
                    mb(levels.last()), int(QGuiApplication::topLevelWindows().size()),
                    int(user->findChildren<QObject*>().size()));
        std::fflush(stdout);
    }
    QList<long> uploads, downloads;
    VCloudFolder* folder = rounds > 0 ? drawingsFolder(kobu->cloudApp()) : nullptr;
    if (rounds > 0 && !folder) {
        std::fprintf(stderr, "the drawings folder was not found\n");
        return 4;
    }
    for (int i = 0; i < rounds; ++i) {
        long up = 0, down = 0;
        if (!transferRound(kobu->cloudApp(), folder, i + 1, &up, &down))
            return 5;
        uploads << up;
        downloads << down;
    }
    report("cycles", levels, floor);
    report("after the uploads", uploads, floor);
    report("after the downloads", downloads, floor);
    std::printf("%s\n", Bench::loadLineText(startLoad).c_str());
    service->logout(false);
    Bench::runFor(500);
    VStartup::finish();
    return 0;
}
