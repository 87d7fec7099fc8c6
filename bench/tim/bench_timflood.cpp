// A flood of pushed messages from the emulator's gateway to libtim, and a
// send made as it starts: how long the send waits for its answer, and how
// fast the flood is stored and reported.
// Usage: bench_timflood [MESSAGES]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>

#include "BenchRun.h"
#include "BenchTim.h"
#include "TimCopy.h"
#include "TimGateway.h"

namespace {

// Signs bob in to a gateway started in this process, has alice's flood queued for him, and at once
// sends alice a message from bob. Two clocks run: t from the flood request to the last counted
// message, s from the send to its answer. Results come back through callbacks, which write into
// atomics that main polls with waitUntil. g_sent is the send's: 0 while unanswered, 1 for sent,
// any other value for failed.
std::atomic<int> g_sent{0};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 50000;
    const QString startLoad = Bench::loadAverage();
    Bench::setUpWaking();
    Bench::timMessages().awaited = uint64_t(count);
    TimGateway gw;
    QTemporaryDir dir;
    if (!gw.start()) {
        std::fprintf(stderr, "emulator: %s\n", qPrintable(gw.lastError()));
        return 1;
    }
    TimCopy bob;
    if (!bob.load(dir.path(), QStringLiteral("bob"))) {
        std::fprintf(stderr, "%s\n", qPrintable(bob.error));
        return 1;
    }
    const QByteArray data = QFile::encodeName(dir.filePath(QStringLiteral("data")));
    TIMMessageCB messages{Bench::onTimMessages, nullptr};
    bob.TIMSetPath(data.constData());
    bob.TIMSetMessageCallBack(&messages);
    bob.TIMInit(gw.url().constData());
    // Handed to the login callbacks by address. It stays 0 until an answer comes, so the wait ends
    // on success and failure alike, and the check for 1 tells them apart.
    std::atomic<int> in{0};
    TIMUserInfo user{"36862", "1400000001", "bob"};
    TIMCommCB loginCb{Bench::onTimDone, Bench::onTimFailed, &in};
    const QByteArray sig = gw.sign(QStringLiteral("bob")).toUtf8();
    bob.TIMLogin(1400000001, &user, sig.constData(), &loginCb);
    if (!Bench::waitUntil([&] { return in != 0; }, 10000) || in != 1) {
        std::fprintf(stderr, "bob did not sign in\n");
        return 1;
    }

    bool ok = false;
    QElapsedTimer t;
    t.start();
    gw.control("POST", QStringLiteral("/gateway/flood"),
               QJsonObject{{QStringLiteral("from"), QStringLiteral("alice")},
                           {QStringLiteral("to"), QStringLiteral("bob")},
                           {QStringLiteral("count"), count}},
               &ok);
    // t is read here but not restarted, so the total below includes this queueing time.
    const qint64 queued = t.elapsed();
    TIMConversationHandle c = bob.CreateConversation();
    bob.TIMGetConversation(c, kTIMConvC2C, "alice");
    TIMMessageHandle m = bob.CreateTIMMessage();
    TIMMsgElemHandle e = bob.CreateMsgTextElem();
    bob.SetContent(e, "during the flood");
    bob.AddElem(m, e);
    TIMCommCB sendCb{Bench::onTimDone, Bench::onTimFailed, &g_sent};
    QElapsedTimer s;
    s.start();
    bob.SendMsg(c, m, &sendCb);
    // If two minutes pass without an answer, g_sent is still 0 and the send is printed as failed.
    Bench::waitUntil([] { return g_sent != 0; }, 120000);
    const qint64 answered = s.elapsed();
    Bench::waitUntil([&] { return Bench::timMessages().received >= uint64_t(count); }, 600000);
    const qint64 all = t.elapsed();
    std::printf("flood: %d messages (gateway queued them in %lld ms)\n", count, (long long)queued);
    std::printf("send answered after %lld ms (%s)\n", (long long)answered,
                g_sent == 1 ? "sent" : "failed");
    // At least 1 ms is assumed, so the division can't be by zero: 50000 messages in 2500 ms give
    // 20000 messages/s.
    std::printf("all stored and reported after %lld ms: %.0f messages/s\n", (long long)all,
                count * 1000.0 / double(std::max<qint64>(all, 1)));
    std::printf("%s\n", qPrintable(Bench::loadLine(startLoad)));
    bob.DestroyElem(e);
    bob.DestroyTIMMessage(m);
    bob.DestroyConversation(c);
    bob.TIMUninit();
    gw.stop();
    return 0;
}
