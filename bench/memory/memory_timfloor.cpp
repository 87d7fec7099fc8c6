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
#include "BenchTim.h"
#include "MemoryMarks.h"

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
    TIMMessageCB messages{Bench::onTimMessages, nullptr};
    TIMSetPath(argv[4]);
    TIMSetMessageCallBack(&messages);
    TIMInit(argv[1]);
    const TIMUserInfo user{"36862", "1400000001", argv[2]};
    std::atomic<int> signedIn{0};
    TIMCommCB signIn{Bench::onTimDone, Bench::onTimFailed, &signedIn};
    TIMLogin(1400000001, &user, argv[3], &signIn);
    if (!Bench::waitUntil([&] { return signedIn != 0; }, 30000) || signedIn != 1) {
        std::fprintf(stderr, "libtim did not sign in\n");
        return 3;
    }
    Bench::runFor(settleMs);
    Bench::TimMessages& received = Bench::timMessages();
    const uint64_t atLists = received.received;
    MemoryMarks::mark("lists");
    int result = 0;
    for (;;) {
        const QList<QByteArray> command = MemoryMarks::nextCommand().split(' ');
        if (command.first() != "receive" || command.size() != 2)
            break;
        received.awaited = atLists + command[1].toULongLong();
        if (!Bench::waitUntil([&] { return received.received >= received.awaited; }, 600000)) {
            std::fprintf(stderr, "%llu of %s messages arrived\n",
                         static_cast<unsigned long long>(received.received - atLists),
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
