#include "VCrashHandler.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace VCrashHandler {

namespace {

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Only async-signal-safe calls below: no Qt, no allocation.
void writeAll(int fd, const char* text, size_t length)
{
    while (length > 0) {
        ssize_t written = ::write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

void writeText(int fd, const char* text)
{
    writeAll(fd, text, std::strlen(text));
}

void writeHex(int fd, unsigned long long value)
{
    char buffer[32];
    int pos = int(sizeof(buffer));
    buffer[--pos] = '\0';
    do {
        buffer[--pos] = "0123456789abcdef"[value & 0xf];
        value >>= 4;
    } while (value && pos > 0);
    writeText(fd, buffer + pos);
}

void onCrash(int signalNumber, siginfo_t* info, void*)
{
    time_t now = ::time(nullptr);
    struct tm local;
    ::localtime_r(&now, &local);
    char name[260];
    std::snprintf(name, sizeof(name), "Tolvane%d-%d %d.%d.%d.dmp", local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    int fd = ::open(name, O_CREAT | O_TRUNC | O_WRONLY, 0644);
    if (fd >= 0) {
        writeText(fd, "signal: ");
        writeHex(fd, (unsigned long long)signalNumber);
        writeText(fd, "\naddress: ");
        writeHex(fd, (unsigned long long)(info ? info->si_addr : nullptr));
        writeText(fd, "\nbacktrace:\n");
        void* frames[64];
        int count = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, count, fd);
        ::close(fd);
    }
    // Default action ends the process with the original signal.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

}  // namespace

void install()
{
    // Alternate stack, so a stack overflow still reaches the handler.
    static char altStack[64 * 1024];
    stack_t stack;
    std::memset(&stack, 0, sizeof(stack));
    stack.ss_sp = altStack;
    stack.ss_size = sizeof(altStack);
    ::sigaltstack(&stack, nullptr);

    // Load the unwinder now; backtrace() may allocate on its first call.
    void* warm[1];
    ::backtrace(warm, 1);

    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
}

QString dumpFileName(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    return QString::asprintf("Tolvane%d-%d %d.%d.%d.dmp", d.month(), d.day(), t.hour(),
                             t.minute(), t.second());
}

}  // namespace VCrashHandler
