#include "VCrashHandler.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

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
    std::snprintf(name, sizeof(name), "Tolvane%d-%d %d.%d.%d.dmp", local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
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

namespace {

// Every thread gets an alternate signal stack, so a stack overflow on any of
// them (Qt's, the SDK's, the socket.io client's) still reaches the handler.
const size_t kAltStackSize = 64 * 1024;
pthread_key_t g_altStackKey;
pthread_once_t g_altStackOnce = PTHREAD_ONCE_INIT;

void freeAltStack(void* stackBase)
{
    stack_t off;
    std::memset(&off, 0, sizeof(off));
    off.ss_flags = SS_DISABLE;
    ::sigaltstack(&off, nullptr);
    ::munmap(stackBase, kAltStackSize);
}

void makeAltStackKey()
{
    ::pthread_key_create(&g_altStackKey, freeAltStack);
}

void giveThreadAltStack()
{
    stack_t current;
    if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return;
    void* base = ::mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (base == MAP_FAILED)
        return;
    stack_t stack;
    std::memset(&stack, 0, sizeof(stack));
    stack.ss_sp = base;
    stack.ss_size = kAltStackSize;
    if (::sigaltstack(&stack, nullptr) != 0) {
        ::munmap(base, kAltStackSize);
        return;
    }
    ::pthread_once(&g_altStackOnce, makeAltStackKey);
    ::pthread_setspecific(g_altStackKey, base);
}

struct ThreadStart
{
    void* (*routine)(void*);
    void* arg;
};

void* startWithAltStack(void* p)
{
    const ThreadStart start = *static_cast<ThreadStart*>(p);
    delete static_cast<ThreadStart*>(p);
    giveThreadAltStack();
    return start.routine(start.arg);
}

}  // namespace

void install()
{
    // Threads started before (and without) this process's pthread_create get
    // theirs here: the calling thread's.
    giveThreadAltStack();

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
    return QString::asprintf("Tolvane%d-%d %d.%d.%d.dmp", d.month(), d.day(), t.hour(), t.minute(),
                             t.second());
}

}  // namespace VCrashHandler

// Every thread of the process starts through here (libraries included), and
// runs with an alternate signal stack of its own.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr,
                              void* (*routine)(void*), void* arg)
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Create real = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
    if (!real)
        return EAGAIN;
    auto* start = new (std::nothrow) VCrashHandler::ThreadStart{routine, arg};
    if (!start)
        return real(thread, attr, routine, arg);
    const int result = real(thread, attr, VCrashHandler::startWithAltStack, start);
    if (result != 0)
        delete start;
    return result;
}
