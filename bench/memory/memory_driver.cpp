// bench_memory_driver ACCOUNT PASSWORD: the program's objects built as main
// builds them, the root document loaded, the account signed in through the
// facade, every company's organisation loaded and the event loop settled.
// Prints "memory VmRSS VmHWM Threads" (kB). The floors are programs of their
// own (memory_floor.cpp).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "VCompanyInfo.h"
#include "VStartup.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VWebModules.h"

namespace {

long statusKb(const QByteArray& status, const char* key)
{
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Runs the event loop until done() holds, or for the timeout.
template <typename Done>
bool waitFor(Done done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// With BENCH_MEMORY_MAPS set, the resident kB of each mapped file (and of
// the anonymous memory) go to that file, largest first, with the thread names.
void writeMaps(const QString& path)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    QFile out(path);
    if (!smaps.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return;
    QMap<QByteArray, long> byFile;
    QByteArray current;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 5 && words[0].contains('-') && !words[0].endsWith(':'))
            current = words.size() >= 6 ? words[5] : QByteArray("[anonymous]");
        else if (line.startsWith("Rss:"))
            byFile[current] += words.value(1).toLong();
    }
    QList<QPair<long, QByteArray>> sorted;
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it)
        sorted.append({it.value(), it.key()});
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    for (const auto& entry : sorted)
        out.write(QByteArray::number(qlonglong(entry.first)) + ' ' + entry.second + '\n');
    for (const QFileInfo& task : QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(task.filePath() + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly))
            out.write("thread " + comm.readAll());
    }
}

void printMemory()
{
    QFile file(QStringLiteral("/proc/self/status"));
    file.open(QIODevice::ReadOnly);
    const QByteArray status = file.readAll();
    std::printf("memory %ld %ld %ld\n", statusKb(status, "VmRSS:"), statusKb(status, "VmHWM:"),
                statusKb(status, "Threads:"));
    std::fflush(stdout);
    const QString maps = qEnvironmentVariable("BENCH_MEMORY_MAPS");
    if (!maps.isEmpty())
        writeMaps(maps);
}

int runProgram(QApplication& app, const QString& account, const QString& password)
{
    if (const int error = VStartup::start(app))
        return error;
    VTolVaneApp* kobu = VTolVaneApp::instance();
    VTolVaneService* service = kobu->service();
    VTolVaneUser* user = kobu->user();
    bool initDone = false;
    QObject::connect(service, &VTolVaneService::initFinished, [&initDone] { initDone = true; });
    // Let the start-up's own requests (service addresses, dialling codes) finish.
    settle(1500);
    user->setUserAccount(account);
    user->setUserPassword(password);
    user->setAreaCode(QStringLiteral("86"));
    int result = 0;
    if (service->login() != 0 || !waitFor([&initDone] { return initDone; }, 120000)) {
        std::fprintf(stderr, "the sign-in did not finish\n");
        result = 2;
    }
    if (result == 0) {
        // Every company's organisation, asked as the contacts page asks it.
        settle(1000);
        for (VCompanyInfo* company : service->companyList())
            service->getCompanyOrganization(company);
        const bool loaded = waitFor(
            [service] {
                for (VCompanyInfo* company : service->companyList()) {
                    if (company->organizationLoadState() != 3)
                        return false;
                }
                return true;
            },
            120000);
        if (!loaded) {
            std::fprintf(stderr, "not every organisation loaded\n");
            result = 3;
        } else {
            settle(5000);
            std::printf("lists %d friends, %d groups, %d companies, %d blacklisted, %d+%d spaces%s\n",
                        int(service->friendList().size()), int(service->groupList().size()),
                        int(service->companyList().size()), int(service->blackContactList().size()),
                        int(service->spaceList().size()),
                        int(service->attentionSpaceList().size()),
                        VWebModules::isLoaded() ? ", web engine loaded" : "");
            printMemory();
        }
    }
    service->logout(false);
    settle(500);
    VStartup::finish();
    return result;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_memory_driver ACCOUNT PASSWORD\n");
        return 2;
    }
    VStartup::beforeApplication();
    QApplication app(argc, argv);
    VStartup::setupApplication(app);
    return runProgram(app, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
}
