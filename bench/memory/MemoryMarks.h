#pragma once
// The measured programs' side of bench_memory: a "mark NAME" line where the
// bench measures the process from outside, and the bench's next command, a
// line on standard input waited for in the event loop.

#include <QByteArray>
#include <QSocketNotifier>
#ifdef QT_GUI_LIB
#include <QGuiApplication>
#include <QScreen>
#endif
#include <cstdio>
#include <ctime>
#include <unistd.h>

#include "BenchRun.h"

namespace MemoryMarks {

inline void mark(const QByteArray& name)
{
    std::printf("mark %s\n", name.constData());
    std::fflush(stdout);
}

#ifdef QT_GUI_LIB
// The primary screen as the program sees it, "screen 1920x1080x24".
inline void printScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen)
        std::printf("screen %dx%dx%d\n", screen->size().width(), screen->size().height(),
                    screen->depth());
    std::fflush(stdout);
}
#endif

// Runs the event loop until the process is done with its work: a second in
// which all its threads used less than 1 % of a core (60 s at the most).
inline void runUntilQuiet()
{
    const auto cpuNs = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return now.tv_sec * 1000000000LL + now.tv_nsec;
    };
    for (int second = 0; second < 60; ++second) {
        const long long before = cpuNs();
        Bench::runFor(1000);
        if (cpuNs() - before < 10000000LL)
            return;
    }
}

// The next line of standard input without its end; empty at its end.
inline QByteArray nextCommand()
{
    static QByteArray pending;
    static bool ended = false;
    for (;;) {
        const int end = pending.indexOf('\n');
        if (end >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            return line;
        }
        if (ended)
            return QByteArray();
        QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
        bool readable = false;
        QObject::connect(&notifier, &QSocketNotifier::activated, [&readable] { readable = true; });
        Bench::waitUntil([&readable] { return readable; }, 24 * 3600 * 1000);
        notifier.setEnabled(false);
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0)
            ended = true;
        else
            pending.append(buffer, int(n));
    }
}

}  // namespace MemoryMarks
