// A burst of instant messages from 200 senders known to the peer cache,
// through the gateway to the signed-in facade, until the recent list holds
// the 200 rooms and every unread count is right; the floor is a bare libtim
// session receiving the same burst (time to its last message callback). Each
// side runs in a process of its own, with its resident memory before and
// after. Rounds interleave. Each size (20,000 and 200,000 by default) prints
// the cost a message of both, and the growth of that cost from the smallest
// size to the largest.
// Usage: bench_intake [MESSAGES[,MESSAGES...]] [SENDERS] [ROUNDS]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#include "BenchRun.h"
#include "BenchTim.h"
#include "LoginChatServiceCallBack.h"
#include "TimCopy.h"
#include "TimGateway.h"
#include "VChatHostAdapter.h"
#include "VChatRoom.h"
#include "VChatSdk.h"
#include "VFriendInfo.h"
#include "VNetworkDBService.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

namespace {

// The program plays two roles: called plainly it is the parent, which starts its own executable
// again for each measurement; called with --floor or --ours it is a child that makes one
// measurement. A child starts a gateway, signs in as the identity below, lets earlier messages
// drain, takes baselines, asks the gateway for the burst and waits for its end. It reports through
// one line of space-separated fields on standard output. The parent reads those lines by position
// and turns them into the report, so the field order in both runners and the parser must change
// together.
const char* const kMe = "tx-1001";

// Takes the number from a line such as "VmRSS:   51234 kB", giving 51234. Returns 0 when the file
// can't be opened or holds no such line.
long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// These ids must match the ones runOurs gives its cached peers, or the burst comes from senders
// the cache doesn't know.
QJsonArray senders(int n)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(QStringLiteral("tx-burst-%1").arg(i));
    return out;
}

bool burst(TimGateway& gw, int count, int n)
{
    // Starts false, so a control call that never sets it counts as a failure.
    bool ok = false;
    gw.control("POST", QStringLiteral("/gateway/burst"),
               {{"to", kMe}, {"senders", senders(n)}, {"count", count}}, &ok);
    return ok;
}

// libtim's login callbacks get its address as their user data, and the wait in runFloor ends on
// any value but 0. One process signs in at most once through it, so it is never reset.
std::atomic<int> g_login{0};

int runFloor(int count, int n)
{
    Bench::setUpWaking();
    TimGateway gw;
    QTemporaryDir dir;
    if (!gw.start())
        return 1;
    TimCopy me;
    if (!me.load(dir.path(), QStringLiteral("me")))
        return 1;
    // Named variables keep the bytes alive behind the raw pointers handed to libtim; the callback
    // structs below likewise last until the function returns.
    const QByteArray data = QFile::encodeName(dir.filePath(QStringLiteral("data")));
    TIMMessageCB messages{Bench::onTimMessages, nullptr};
    me.TIMSetPath(data.constData());
    me.TIMSetMessageCallBack(&messages);
    me.TIMInit(gw.url().constData());
    TIMUserInfo user{"36862", "1400000001", kMe};
    TIMCommCB loginCb{Bench::onTimDone, Bench::onTimFailed, &g_login};
    const QByteArray sig = gw.sign(QString::fromLatin1(kMe)).toUtf8();
    me.TIMLogin(1400000001, &user, sig.constData(), &loginCb);
    Bench::waitUntil([] { return g_login != 0; }, 10000);
    // The demo's waiting messages come first; they are not part of the burst.
    Bench::runFor(500);
    Bench::TimMessages& received = Bench::timMessages();
    // Messages already counted stay out of the result: with 12 received and a burst of 20,000, the
    // wait ends at 20,012 and the line prints 20,000. The target is set before the burst is
    // requested, so it stands when the first message comes.
    const uint64_t before = received.received;
    received.awaited = before + uint64_t(count);
    const long rssBefore = residentKb();
    QElapsedTimer t;
    // The clock starts ahead of the control request, here and in runOurs, so the request's own
    // time is in both figures and cancels out of neither side alone.
    t.start();
    if (!burst(gw, count, n))
        return 1;
    Bench::waitUntil([&] { return received.received >= received.awaited; }, 600000);
    // Read before the memory figure, so that parsing /proc isn't timed.
    const qint64 ms = t.elapsed();
    std::printf("floor %lld %ld %ld %llu\n", (long long)ms, rssBefore, residentKb(),
                static_cast<unsigned long long>(received.received - before));
    me.TIMUninit();
    return 0;
}

int runOurs(int count, int n)
{
    TimGateway gw;
    if (!gw.start())
        return 1;
    // Qt looks up the argument types of queued signals by name at run time, and can't deliver a
    // queued call whose type is unregistered.
    qRegisterMetaType<uint64_t>("uint64_t");
    qRegisterMetaType<VMsgLocator>("VMsgLocator");
    QTemporaryDir dir;
    auto* user = new VTolVaneUser;
    user->fillLoginInfo({{"Id", "u-1001"}});
    user->setTXUserId(QString::fromLatin1(kMe));
    auto* network = new VNetworkDBService;
    network->setServer(user, QStringLiteral("1.3.9.342"));
    // Created ahead of the SDK's init, which takes the facade's message listener as an argument.
    auto* facade = new VTolVaneService;
    VChatSdk* sdk = VChatSdk::instance();
    const QString chat = dir.filePath(QStringLiteral("chat"));
    QDir().mkpath(chat);
    sdk->init(QStringLiteral("1400000001"), QStringLiteral("36862"), chat + "/data",
              chat + "/images/", chat + "/file/", chat + "/sound/", facade->receiveMsgListener(),
              QString::fromLatin1(gw.url()));
    facade->setupServices(user, sdk, nullptr, network, nullptr, nullptr, nullptr, nullptr);
    VChatHostAdapter host(facade, nullptr);
    facade->addPeerToCache(user);
    facade->registerTXUserId(user);
    // Peer i ties the sender id tx-burst-i to the id u-burst-i. The check for the end counts only
    // rooms whose peer id starts with "u-burst-", so both spellings matter.
    for (int i = 0; i < n; ++i) {
        auto* peer = new VFriendInfo(user);
        peer->setId(QStringLiteral("u-burst-%1").arg(i));
        peer->setTXUserId(QStringLiteral("tx-burst-%1").arg(i));
        peer->setName(QStringLiteral("Crew %1").arg(i));
        facade->addFriendId(peer->id());
        facade->addPeerToCache(peer);
        facade->registerTXUserId(peer);
    }
    facade->getChatRoomList();
    LoginChatServiceCallBack login;
    bool signedIn = false;
    // Connected before the login call, so the signal can't be missed.
    QObject::connect(&login, &LoginChatServiceCallBack::loginSuccess, [&] { signedIn = true; });
    sdk->login(QString::fromLatin1(kMe), gw.sign(QString::fromLatin1(kMe)), &login);
    Bench::waitUntil([&] { return signedIn; }, 10000);
    Bench::runFor(500);
    // Rooms and unread messages present before the burst are baselines: the end is judged, and the
    // result printed, relative to them.
    const int waiting = user->unreadMessageCount();
    const int roomsBefore = facade->chatRoomList().size();
    const long rssBefore = residentKb();
    QElapsedTimer t;
    t.start();
    if (!burst(gw, count, n))
        return 1;
    // Exact, because the parent accepts only multiples of the sender count: 20,000 from 200
    // senders makes 100 a room.
    const int perRoom = count / n;
    // The two cheap comparisons come first, so polling walks the rooms only once enough rooms and
    // unread messages exist, which keeps the check from weighing on the measured time. Then
    // equality is required: 200 rooms at exactly 100 and a total of exactly waiting + 20,000; one
    // message too many in a room also means not done.
    const auto done = [&] {
        if (facade->chatRoomList().size() < roomsBefore + n ||
            user->unreadMessageCount() < waiting + count)
            return false;
        int right = 0;
        for (VChatRoom* room : facade->chatRoomList())
            if (room->getPeerId().startsWith(QLatin1String("u-burst-")) &&
                room->getUnreadMessageCount() == perRoom)
                ++right;
        return right == n && user->unreadMessageCount() == waiting + count;
    };
    // With BENCH_TRACE set the wait is cut from 600 s to 20 s and the state of every room goes to
    // standard error. The parent doesn't read that channel, so run the child by hand with --ours
    // MESSAGES SENDERS to see it.
    Bench::waitUntil(done, getenv("BENCH_TRACE") ? 20000 : 600000);
    const qint64 ms = t.elapsed();
    if (getenv("BENCH_TRACE")) {
        for (VChatRoom* room : facade->chatRoomList())
            std::fprintf(stderr, "%s %d\n", qPrintable(room->getPeerId()),
                         room->getUnreadMessageCount());
        std::fprintf(stderr, "total %d waiting %d\n", user->unreadMessageCount(), waiting);
    }
    std::printf("ours %lld %ld %ld %d %d\n", (long long)ms, rssBefore, residentKb(),
                facade->chatRoomList().size() - roomsBefore, user->unreadMessageCount() - waiting);
    sdk->uninit();
    return done() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, whose constructor picks the platform plugin; the children inherit
    // it too.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 3 && (args.at(1) == "--ours" || args.at(1) == "--floor")) {
        const int count = args.at(2).toInt();
        const int n = args.at(3).toInt();
        return args.at(1) == "--ours" ? runOurs(count, n) : runFloor(count, n);
    }
    // Sizes: comma-separated burst sizes (default 20,000 and 200,000).
    QList<int> sizes;
    // Text that is no number becomes 0 and is refused by the check below.
    for (const QString& size :
         (args.size() > 1 ? args.at(1) : QStringLiteral("20000,200000")).split(QLatin1Char(',')))
        sizes << size.toInt();
    const int n = args.size() > 2 ? args.at(2).toInt() : 200;
    const int rounds = args.size() > 3 ? std::max(1, args.at(3).toInt()) : 5;
    // The test of n comes first, since count % n would otherwise divide by zero. For 200 senders
    // 20,000 passes and 20,100 is refused.
    if (n <= 0 || std::any_of(sizes.begin(), sizes.end(),
                              [n](int count) { return count <= 0 || count % n != 0; })) {
        std::fprintf(stderr, "usage: bench_intake [MESSAGES[,MESSAGES...]] [SENDERS] [ROUNDS] "
                             "(each MESSAGES a multiple of SENDERS)\n");
        return 2;
    }
    const QString startLoad = Bench::loadAverage();
    // Rounds interleave: each size, floor then ours, then the next round.
    struct Side
    {
        // Entry r belongs to round r; the growth by round relies on this order.
        std::vector<double> ms;
        QString line;
    };
    std::vector<Side> ours(size_t(sizes.size())), floor(size_t(sizes.size()));
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < sizes.size(); ++k) {
            const int count = sizes.at(k);
            for (const char* mode : {"--floor", "--ours"}) {
                QProcess child;
                child.setProcessChannelMode(QProcess::SeparateChannels);
                // A fresh process gives each run its own resident memory, SDK singleton and login
                // flag.
                child.start(app.applicationFilePath(), {QString::fromLatin1(mode),
                                                        QString::number(count), QString::number(n)});
                // Longer than the child's own longest wait of 600 s, so the child's limit runs out
                // first.
                child.waitForFinished(900000);
                for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
                    const QStringList f = QString::fromUtf8(line).split(' ');
                    if (f.first() == "ours" && f.size() > 5) {
                        ours[size_t(k)].ms.push_back(f.at(1).toDouble());
                        ours[size_t(k)].line =
                            QStringLiteral("%1 rooms and %2 unread listed; RSS %3 -> %4 kB")
                                .arg(f.at(4), f.at(5), f.at(2), f.at(3));
                    } else if (f.first() == "floor" && f.size() > 4) {
                        floor[size_t(k)].ms.push_back(f.at(1).toDouble());
                        floor[size_t(k)].line = QStringLiteral("%1 message callbacks; RSS %2 -> %3 kB")
                                                    .arg(f.at(4), f.at(2), f.at(3));
                    }
                }
            }
            // Each side must have gained exactly one time this round. This keeps the vectors
            // aligned by round and never empty, which the report's front() and median need.
            if (int(ours[size_t(k)].ms.size()) != round + 1 ||
                int(floor[size_t(k)].ms.size()) != round + 1) {
                std::fprintf(stderr, "a round did not finish (%d messages)\n", count);
                return 1;
            }
        }
    }
    // Takes a copy, so the stored times keep their round order.
    const auto sorted = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    const auto spread = [&](const std::vector<double>& values, double scale, const char* unit) {
        const std::vector<double> v = sorted(values);
        return QStringLiteral("%1 / %2 / %3 %4")
            .arg(v.front() * scale, 0, 'f', 2)
            .arg(v[v.size() / 2] * scale, 0, 'f', 2)
            .arg(v.back() * scale, 0, 'f', 2)
            .arg(QLatin1String(unit));
    };
    // The upper middle value for an even number of rounds: of 4, the third smallest.
    const auto median = [&](const std::vector<double>& v) { return sorted(v)[v.size() / 2]; };
    std::printf("bursts from %d senders, %d rounds (min / median / max)\n", n, rounds);
    for (int k = 0; k < sizes.size(); ++k) {
        const double perMessage = 1000.0 / sizes.at(k);  // ms of a burst to us a message
        const Side& o = ours[size_t(k)];
        const Side& f = floor[size_t(k)];
        std::printf("%d messages\n", sizes.at(k));
        std::printf("  ours:  %s, %s a message (last round: %s)\n", qPrintable(spread(o.ms, 1, "ms")),
                    qPrintable(spread(o.ms, perMessage, "us")), qPrintable(o.line));
        std::printf("  floor: %s, %s a message (last round: %s)\n", qPrintable(spread(f.ms, 1, "ms")),
                    qPrintable(spread(f.ms, perMessage, "us")), qPrintable(f.line));
        std::printf("  ratio of medians ours/floor: %.2f\n", median(o.ms) / median(f.ms));
    }
    // Growth: the cost a message at the largest size against the smallest,
    // round by round.
    if (sizes.size() > 1) {
        // Taken by position, so sizes have to be given in rising order.
        const int small = 0;
        const int large = sizes.size() - 1;
        // Turns a ratio of burst times into a ratio of costs a message. With 500 ms for 20,000 and
        // 6,000 ms for 200,000, 6,000 * 0.1 / 500 gives 1.20; a cost that doesn't grow gives 1.00.
        const double scale = double(sizes.at(small)) / sizes.at(large);
        for (const auto& side : {std::make_pair("ours (the program)", &ours),
                                 std::make_pair("floor (bare libtim)", &floor)}) {
            std::vector<double> growth;
            for (int r = 0; r < rounds; ++r)
                growth.push_back((*side.second)[size_t(large)].ms[size_t(r)] * scale /
                                 (*side.second)[size_t(small)].ms[size_t(r)]);
            // The ratio of the two medians, which can differ from the median of the ratios by
            // round printed beside it.
            const double medians = median((*side.second)[size_t(large)].ms) * scale /
                                   median((*side.second)[size_t(small)].ms);
            // The goal is only printed; the exit code doesn't depend on it. trimmed() drops the
            // space left by the empty unit.
            std::printf("cost a message at %d against %d, %s: %s by round, %.2f of medians "
                        "(goal: at most 1.20)\n",
                        sizes.at(large), sizes.at(small), side.first,
                        qPrintable(spread(growth, 1, "").trimmed()), medians);
        }
    }
    std::printf("%s\n", qPrintable(Bench::loadLine(startLoad)));
    return 0;
}
