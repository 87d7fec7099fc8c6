// Instant messages from senders the client does not know yet, all parked in
// the facade's intake until their peers arrive (no server here: they never
// do). Ours: the facade taking MESSAGES such messages from SENDERS senders;
// the floor: appending the same records to a list, the least any parking
// does. Each message from a sender of its own by default: every arrival
// then looks for a parked message of its room and finds none. Rounds
// interleave. Usage: bench_parking [MESSAGES] [SENDERS] [ROUNDS]

#include <QApplication>
#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchRun.h"
#include "VIncomingMessage.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

namespace {

QString sender(int i, int senders)
{
    return QStringLiteral("tx-park-%1").arg(i % senders);
}

qint64 runOurs(VTolVaneService* facade, VTolVaneUser* user, int count, int senders)
{
    // A fresh intake: the recent list loaded, nothing parked.
    facade->clearLoginInfo();
    facade->addPeerToCache(user);
    facade->registerTXUserId(user);
    facade->getChatRoomList();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i)
        facade->onReceiveNewMessage(sender(i, senders), 1, 1, QStringLiteral("parked %1").arg(i),
                                    QString(), QStringLiteral("tx-1001"), 1796112300, {}, true,
                                    quint64(i + 1));
    const qint64 ns = t.nsecsElapsed();
    if (facade->peerDeferredQueueSize() != count)
        std::fprintf(stderr, "parked %d of %d\n", facade->peerDeferredQueueSize(), count);
    return ns;
}

qint64 runFloor(int count, int senders)
{
    QList<VIncomingMessage> parked;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i) {
        VIncomingMessage record;
        record.kind = 2;
        record.peer = sender(i, senders);
        record.conversationType = 1;
        record.conversationPeer = QStringLiteral("tx-1001");
        record.messageType = 1;
        record.message = QStringLiteral("parked %1").arg(i);
        record.messageTime = 1796112300;
        record.isRead = true;
        record.msgId = quint64(i + 1);
        parked.append(record);
    }
    const qint64 ns = t.nsecsElapsed();
    if (parked.size() != count)
        std::fprintf(stderr, "floor kept %d\n", int(parked.size()));
    return ns;
}

void report(const char* name, std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    std::printf("%-6s min %9.3f ms  median %9.3f ms  max %9.3f ms\n", name, ns.front() / 1e6,
                ns[ns.size() / 2] / 1e6, ns.back() / 1e6);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString startLoad = Bench::loadAverage();
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    const int senders = argc > 2 ? std::max(1, atoi(argv[2])) : count;
    const int rounds = argc > 3 ? std::max(1, atoi(argv[3])) : 7;

    auto* user = new VTolVaneUser;
    user->fillLoginInfo({{"Id", "u-1001"}});
    user->setTXUserId(QStringLiteral("tx-1001"));
    auto* facade = new VTolVaneService;
    facade->setupServices(user, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);

    std::vector<qint64> ours, floor;
    for (int r = 0; r < rounds; ++r) {
        ours.push_back(runOurs(facade, user, count, senders));
        floor.push_back(runFloor(count, senders));
    }
    std::printf("%d messages from %d unknown senders, %d rounds\n", count, senders, rounds);
    report("ours", ours);
    report("floor", floor);
    std::sort(ours.begin(), ours.end());
    std::sort(floor.begin(), floor.end());
    std::printf("ratio (median ours / floor) %.1f\n",
                double(ours[ours.size() / 2]) / double(std::max<qint64>(1, floor[floor.size() / 2])));
    std::printf("%s\n", qPrintable(Bench::loadLine(startLoad)));
    delete facade;
    delete user;
    return 0;
}
