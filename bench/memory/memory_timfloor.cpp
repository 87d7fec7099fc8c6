// bench_memory_timfloor GATEWAY IDENTIFIER SIGNATURE FOLDER [SETTLE_MS]: the
// floor of the received messages, a bare libtim session signed in at the
// gateway (its store in FOLDER), nothing else. After the sign-in and SETTLE_MS
// (10 s): "mark lists", then the commands of MemoryMarks.h: "receive N" waits
// until N messages more than at the mark have come to its message callback
// and it is quiet, then SETTLE_MS, and marks "received N"; "end" ends.
#include <QCoreApplication>
#include <atomic>
#include <cstdio>

#include "BenchRun.h"
#include "MemoryMarks.h"
#include "libtim.h"

namespace {

// Set on libtim's thread; the main thread is woken when they reach what it waits for.
std::atomic<uint64_t> g_received{0};
std::atomic<uint64_t> g_awaited{UINT64_MAX};
std::atomic<int> g_signedIn{0};

void onMessages(TIMMessageHandle*, uint32_t count, void*)
{
    if ((g_received += count) >= g_awaited)
        Bench::wakeMain();
}
void onSignedIn(void*)
{
    g_signedIn = 1;
    Bench::wakeMain();
}
void onRefused(int code, const char* text, void*)
{
    std::fprintf(stderr, "libtim sign-in failed: %d %s\n", code, text);
    g_signedIn = 2;
    Bench::wakeMain();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: bench_memory_timfloor GATEWAY IDENTIFIER SIGNATURE FOLDER [SETTLE_MS]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    Bench::setUpWaking();
    const int settleMs = argc > 5 ? atoi(argv[5]) : 10000;
    TIMMessageCB messages{onMessages, nullptr};
    TIMSetPath(argv[4]);
    TIMSetMessageCallBack(&messages);
    TIMInit(argv[1]);
    const TIMUserInfo user{"36862", "1400000001", argv[2]};
    TIMCommCB signIn{onSignedIn, onRefused, nullptr};
    TIMLogin(1400000001, &user, argv[3], &signIn);
    if (!Bench::waitUntil([] { return g_signedIn != 0; }, 30000) || g_signedIn != 1) {
        std::fprintf(stderr, "libtim did not sign in\n");
        return 3;
    }
    Bench::runFor(settleMs);
    const uint64_t atLists = g_received;
    MemoryMarks::mark("lists");
    int result = 0;
    for (;;) {
        const QList<QByteArray> command = MemoryMarks::nextCommand().split(' ');
        if (command.first() != "receive" || command.size() != 2)
            break;
        g_awaited = atLists + command[1].toULongLong();
        if (!Bench::waitUntil([] { return g_received >= g_awaited; }, 600000)) {
            std::fprintf(stderr, "%llu of %s messages arrived\n",
                         static_cast<unsigned long long>(g_received - atLists),
                         command[1].constData());
            result = 4;
            break;
        }
        MemoryMarks::runUntilQuiet();
        Bench::runFor(settleMs);
        MemoryMarks::mark("received " + command[1]);
    }
    TIMUninit();
    return result;
}
