// Push intake: the gateway floods one identifier with one-to-one text
// messages; ours is a signed-in libtim (time to its last new-message
// callback, the messages stored), the floor a raw WebSocket client of the
// same gateway on a plain socket that reads every frame and parses it with
// RapidJSON. Both stay connected; rounds interleave (ours, floor, ...).
// Usage: bench_timintake [MESSAGES] [ROUNDS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <rapidjson/document.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "BenchLoad.h"
#include "TimCopy.h"
#include "TimGateway.h"

namespace {

// Messages counted by either side, and a wait for a number of them.
struct Counter
{
    // Guards count and target, which the counting callbacks or reader thread and the waiting main
    // thread share.
    std::mutex lock;
    std::condition_variable changed;
    uint64_t count = 0;
    // Stays 0 until the first wait, so earlier calls of add notify too, which does nothing when
    // nobody waits.
    uint64_t target = 0;

    // Wakes the waiter only when its number is reached.
    void add(uint64_t n)
    {
        bool reached;
        {
            std::lock_guard<std::mutex> g(lock);
            count += n;
            reached = count >= target;
        }
        // Notifies after the lock is released, so the woken thread doesn't run straight into a
        // held mutex.
        if (reached)
            changed.notify_all();
    }
    uint64_t now()
    {
        std::lock_guard<std::mutex> g(lock);
        return count;
    }
    // Waits until count reaches the absolute number target, not target more. The number is stored
    // under the same lock add takes, and the condition is tested before sleeping, so messages
    // counted before the call are not missed. Returns false when the time runs out first.
    bool waitFor(uint64_t target, int seconds)
    {
        std::unique_lock<std::mutex> g(lock);
        this->target = target;
        return changed.wait_for(g, std::chrono::seconds(seconds),
                                [&] { return count >= target; });
    }
};

Counter g_ours;
Counter g_floor;
Counter g_login;

// n is the number of messages in this call, so a batch counts in full.
void onNew(TIMMessageHandle*, uint32_t n, void*)
{
    g_ours.add(n);
}
void onOk(void*)
{
    g_login.add(1);
}
// Leaves g_login alone, so after a refused sign-in main's wait runs to its 10 s limit and then
// gives up.
void onErr(int code, const char* text, void*)
{
    std::fprintf(stderr, "libtim sign-in failed: %d %s\n", code, text);
}

// The floor: one plain socket, a blocking reader thread that takes 64 KiB at
// a time, cuts the gateway's (unmasked) frames out of them and parses each.
class RawClient
{
public:
    // Connects, upgrades to WebSocket and signs in, all on the caller's thread with blocking
    // reads. The reader thread starts last, and from then on m_in belongs to it, so no lock is
    // needed. Bytes that arrive behind the login answer stay in m_in, and read() parses them
    // before it receives more.
    bool open(int port, const std::string& identifier, const std::string& sig)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(uint16_t(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0)
            return false;
        const int on = 1;
        setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        const std::string hello = "GET /im HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                  "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                  "Sec-WebSocket-Version: 13\r\n\r\n";
        if (!sendAll(hello))
            return false;
        // The answer's head; what follows it is the first frames.
        for (;;) {
            const size_t end = m_in.find("\r\n\r\n");
            if (end != std::string::npos) {
                if (m_in.compare(0, 12, "HTTP/1.1 101") != 0)
                    return false;
                // Drops the head with its blank line and keeps the rest, which may already hold
                // part of a frame.
                m_in.erase(0, end + 4);
                break;
            }
            if (!fill())
                return false;
        }
        const std::string login = "{\"op\":\"login\",\"id\":1,\"identifier\":\"" + identifier +
                                  "\",\"sig\":\"" + sig +
                                  "\",\"appId\":1400000001,\"appIdText\":\"1400000001\","
                                  "\"accountType\":\"36862\",\"role\":\"im\"}";
        if (!sendFrame(login))
            return false;
        std::string payload;
        while (!nextFrame(&payload))
            if (!fill())
                return false;
        rapidjson::Document d;
        d.Parse(payload.data(), payload.size());
        // A failed parse leaves the document null, so IsObject() also catches malformed text.
        if (!d.IsObject() || !d.HasMember("code") || !d["code"].IsInt() || d["code"].GetInt() != 0)
            return false;
        m_reader = std::thread([this] { read(); });
        return true;
    }
    // The order matters: shutdown makes the reader's blocking recv return, join waits for the
    // thread to end, and the descriptor is closed when nobody uses it any more.
    void close()
    {
        ::shutdown(m_fd, SHUT_RDWR);
        if (m_reader.joinable())
            m_reader.join();
        ::close(m_fd);
    }

private:
    // send may take fewer bytes than offered, so it is repeated from where it stopped.
    bool sendAll(const std::string& bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, 0);
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }
    // A masked text frame, as a client must send.
    bool sendFrame(const std::string& text)
    {
        std::string frame;
        // 0x81 marks a final frame of type text. In the next byte 0x80 says that a mask follows.
        // Texts under 126 bytes put their length there; longer ones put 126 and then two length
        // bytes, high byte first, which holds up to 65535. 300 bytes give 0xFE 0x01 0x2C.
        frame += char(0x81);
        if (text.size() < 126) {
            frame += char(0x80 | text.size());
        } else {
            frame += char(0x80 | 126);
            frame += char(text.size() >> 8);
            frame += char(text.size() & 0xff);
        }
        const char mask[4] = {0x11, 0x22, 0x33, 0x44};
        frame.append(mask, 4);
        for (size_t i = 0; i < text.size(); ++i)
            frame += char(text[i] ^ mask[i % 4]);
        return sendAll(frame);
    }
    // Blocks until some bytes arrive and appends them to m_in, which may move the buffer. Returns
    // false on an error or when the connection has ended.
    bool fill()
    {
        char block[65536];
        const ssize_t n = ::recv(m_fd, block, sizeof block, 0);
        if (n <= 0)
            return false;
        m_in.append(block, size_t(n));
        return true;
    }
    // Takes the next whole frame's payload out of what has been read.
    bool nextFrame(std::string* payload, size_t* at = nullptr)
    {
        size_t pos = at ? *at : 0;
        if (m_in.size() < pos + 2)
            return false;
        // Unsigned, so that length bytes from 0x80 up don't turn negative when widened.
        const auto* p = reinterpret_cast<const unsigned char*>(m_in.data() + pos);
        uint64_t length = p[1] & 0x7f;
        size_t head = 2;
        if (length == 126) {
            if (m_in.size() < pos + 4)
                return false;
            // The length is sent high byte first: 0x01 0x2C is 256 + 44 = 300. The payload then
            // starts after 4 bytes, or after 10 with the eight-byte length below.
            length = (uint64_t(p[2]) << 8) | p[3];
            head = 4;
        } else if (length == 127) {
            if (m_in.size() < pos + 10)
                return false;
            length = 0;
            for (int i = 0; i < 8; ++i)
                length = (length << 8) | p[2 + i];
            head = 10;
        }
        if (m_in.size() < pos + head + length)
            return false;
        if (at) {
            *at = pos + head + length;
            m_frame = m_in.data() + pos + head;
            m_frameLength = size_t(length);
        } else {
            payload->assign(m_in, pos + head, size_t(length));
            m_in.erase(0, pos + head + length);
        }
        return true;
    }
    // Parses every whole frame in the buffer, then receives again, until the connection ends.
    void read()
    {
        rapidjson::Document d;
        std::string unused;
        for (;;) {
            size_t at = 0;
            uint64_t messages = 0;
            while (nextFrame(&unused, &at)) {
                d.Parse(m_frame, m_frameLength);
                if (!d.IsObject())
                    continue;
                // Frames of other kinds are parsed as well, but don't count as messages.
                const auto op = d.FindMember("op");
                const auto msg = d.FindMember("msg");
                if (op != d.MemberEnd() && op->value.IsString() &&
                    std::strcmp(op->value.GetString(), "message") == 0 &&
                    msg != d.MemberEnd() && msg->value.IsObject())
                    ++messages;
            }
            // Erases the parsed frames in one go, so the remainder is moved once per block instead
            // of once per frame. An unfinished frame stays at the front and is completed by the
            // next fill().
            m_in.erase(0, at);
            if (messages)
                g_floor.add(messages);
            if (!fill())
                return;
        }
    }

    int m_fd = -1;
    std::string m_in;
    const char* m_frame = nullptr;
    size_t m_frameLength = 0;
    std::thread m_reader;
};

// Needs at least one value. The middle one is v[size / 2]: the fourth of 7, and with an even
// number the upper of the middle two.
QString spread(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return QStringLiteral("%1/%2/%3")
        .arg(v.front(), 0, 'f', 1)
        .arg(v[v.size() / 2], 0, 'f', 1)
        .arg(v.back(), 0, 'f', 1);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

// Keeps both clients signed in under identifiers of their own, so each flood reaches one of them
// and the other idles meanwhile.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    const std::string startLoad = Bench::loadAverageText();
    TimGateway gw;
    QTemporaryDir dir;
    if (!gw.start()) {
        std::fprintf(stderr, "emulator: %s\n", qPrintable(gw.lastError()));
        return 1;
    }
    TimCopy me;
    if (!me.load(dir.path(), QStringLiteral("me"))) {
        std::fprintf(stderr, "%s\n", qPrintable(me.error));
        return 1;
    }
    const QByteArray data = QFile::encodeName(dir.filePath(QStringLiteral("data")));
    TIMMessageCB messages{onNew, nullptr};
    me.TIMSetPath(data.constData());
    me.TIMSetMessageCallBack(&messages);
    me.TIMInit(gw.url().constData());
    TIMUserInfo user{"36862", "1400000001", "intake-tim"};
    TIMCommCB loginCb{onOk, onErr, nullptr};
    const QByteArray sig = gw.sign(QStringLiteral("intake-tim")).toUtf8();
    me.TIMLogin(1400000001, &user, sig.constData(), &loginCb);
    if (!g_login.waitFor(1, 10)) {
        std::fprintf(stderr, "libtim did not sign in\n");
        return 1;
    }
    RawClient raw;
    if (!raw.open(gw.port(), "intake-raw", gw.sign(QStringLiteral("intake-raw")).toStdString())) {
        std::fprintf(stderr, "the raw client did not sign in\n");
        return 1;
    }

    const auto flood = [&](const char* to, Counter& counter) {
        // Counters are never reset, so the goal is set relative to the present count, before the
        // flood is requested: after a warm-up of 20000, the first counted round waits for 40000.
        const uint64_t target = counter.now() + uint64_t(count);
        QElapsedTimer t;
        t.start();
        bool ok = false;
        gw.control("POST", QStringLiteral("/gateway/flood"),
                   QJsonObject{{QStringLiteral("from"), QStringLiteral("alice")},
                               {QStringLiteral("to"), QString::fromLatin1(to)},
                               {QStringLiteral("count"), count}},
                   &ok);
        // A refused request or a flood not complete within 600 s gives -1, which the round loop
        // checks for. A good time includes the request itself.
        if (!ok || !counter.waitFor(target, 600))
            return -1.0;
        return t.nsecsElapsed() / 1e6;
    };
    // A warm-up round each, not counted.
    flood("intake-tim", g_ours);
    flood("intake-raw", g_floor);
    std::vector<double> ours, floor;
    for (int i = 0; i < rounds; ++i) {
        ours.push_back(flood("intake-tim", g_ours));
        floor.push_back(flood("intake-raw", g_floor));
        if (getenv("BENCH_TRACE"))
            std::fprintf(stderr, "round %d: ours %.1f, floor %.1f\n", i, ours.back(), floor.back());
        if (ours.back() < 0 || floor.back() < 0) {
            std::fprintf(stderr, "a flood did not arrive whole\n");
            return 1;
        }
    }
    std::printf("%d pushed messages, %d rounds (min/median/max ms)\n", count, rounds);
    std::printf("ours (libtim, stored and reported): %s\n", qPrintable(spread(ours)));
    std::printf("floor (raw socket + RapidJSON):      %s\n", qPrintable(spread(floor)));
    std::printf("ratio of medians: %.2f\n", median(ours) / median(floor));
    std::printf("%s\n", Bench::loadLineText(startLoad).c_str());
    raw.close();
    me.TIMUninit();
    gw.stop();
    return 0;
}
