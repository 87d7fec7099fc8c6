// Conversation pages of the message store: the same rows in the same order
// as the single sorted read they replace. New messages waiting in their own
// table: none lost by a crash between batches, none out of order.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>
#include <thread>

#include "Codec.h"
#include "Store.h"

namespace {

const char* const kPeer = "peer-a";

// The read the store used before: one statement sorted by a CASE on seq.
std::vector<uint64_t> sortedRead(sqlite3* db, int count, uint64_t beforeSeq)
{
    std::string sql = "SELECT uid FROM messages WHERE conv_type=1 AND conv_peer=?";
    if (beforeSeq > 0)
        sql += " AND seq > 0 AND seq < ?";
    sql += " ORDER BY CASE seq WHEN 0 THEN 9223372036854775807 ELSE seq END DESC, id DESC LIMIT ?";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    int i = 1;
    sqlite3_bind_text(st, i++, kPeer, -1, SQLITE_TRANSIENT);
    if (beforeSeq > 0)
        sqlite3_bind_int64(st, i++, sqlite3_int64(beforeSeq));
    sqlite3_bind_int(st, i++, count);
    std::vector<uint64_t> out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back(std::strtoull(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                    nullptr, 10));
    sqlite3_finalize(st);
    return out;
}

tim::MsgPtr message(uint64_t uid, uint64_t seq, const std::string& peer = kPeer)
{
    auto m = std::make_shared<tim::Msg>();
    m->convType = 1;
    m->convPeer = peer;
    m->sender = peer;
    m->uid = uid;
    m->seq = seq;
    m->time = uint32_t(1700000000 + uid);
    auto e = std::make_shared<tim::Elem>();
    e->type = 1;
    e->text = "text " + std::to_string(uid);
    m->elems.push_back(e);
    return m;
}

}  // namespace

class TstTimStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pages_data();
    void pages();
    void readsLeaveNoTransaction();
    void elementsReadBack_data();
    void elementsReadBack();
    void textReadBack_data();
    void textReadBack();
    void pageOutlivesItsMessages();
    void columnsReadBack_data();
    void columnsReadBack();
    void crashBetweenBatches_data();
    void crashBetweenBatches();
    void waitingMessagesInOrder_data();
    void waitingMessagesInOrder();

private:
    QTemporaryDir m_dir;
    tim::Store m_store;
    std::string m_file;
};

// Unsent messages (seq 0) among sent ones, seqs stored out of arrival order,
// two messages sharing a seq, and another conversation that must not show.
void TstTimStore::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_store.open(m_dir.path().toStdString(), "me"));
    // The batch joins the messages table at once: the reads below open the file.
    m_store.setMergeThreshold(1);
    std::vector<tim::MsgPtr> batch;
    uint64_t uid = 1;
    for (uint64_t seq = 1; seq <= 40; ++seq) {
        batch.push_back(message(uid++, seq % 7 == 3 ? 0 : (seq * 37) % 41 + 1));
        if (seq % 10 == 0)
            batch.push_back(message(uid++, 0));
        batch.push_back(message(1000 + seq, seq, "peer-b"));
    }
    batch.push_back(message(uid++, 12));
    const std::vector<bool> fresh = m_store.putNew(batch);
    QVERIFY(std::all_of(fresh.begin(), fresh.end(), [](bool f) { return f; }));
    m_file = m_dir.filePath(QStringLiteral("tim_6d65.db")).toStdString();
    QVERIFY(QFile::exists(QString::fromStdString(m_file)));
}

void TstTimStore::pages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<qulonglong>("beforeSeq");
    QTest::newRow("newest, fewer than the unsent") << 3 << 0ULL;
    QTest::newRow("newest, all unsent and some sent") << 12 << 0ULL;
    QTest::newRow("newest, larger than the conversation") << 100 << 0ULL;
    QTest::newRow("one, before every sent") << 1 << 42ULL;
    QTest::newRow("before a shared seq") << 5 << 13ULL;
    QTest::newRow("from a shared seq") << 5 << 12ULL;
    QTest::newRow("down to the oldest") << 20 << 10ULL;
    QTest::newRow("before the oldest") << 20 << 1ULL;
    QTest::newRow("beyond the newest") << 100 << 1000ULL;
}

void TstTimStore::pages()
{
    QFETCH(int, count);
    QFETCH(qulonglong, beforeSeq);
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(m_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const std::vector<uint64_t> expected = sortedRead(db, count, beforeSeq);
    sqlite3_close(db);
    std::vector<uint64_t> got;
    for (const tim::MsgPtr& m : m_store.list(1, kPeer, count, beforeSeq)) {
        QCOMPARE(m->convPeer, std::string(kPeer));
        got.push_back(m->uid);
    }
    QVERIFY(!expected.empty() || beforeSeq == 1);
    QCOMPARE(got, expected);
}

// The first page's two reads share one read transaction and end it: a write after them is
// seen by another connection at once.
void TstTimStore::readsLeaveNoTransaction()
{
    QVERIFY(!m_store.list(1, kPeer, 30, 0).empty());
    QVERIFY(!m_store.list(1, kPeer, 1, 0).empty());
    QVERIFY(m_store.put(*message(9999, 77, "peer-d")));
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(m_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM messages WHERE conv_peer='peer-d'", -1, &st,
                       nullptr);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    const int seen = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    QCOMPARE(seen, 1);
}

tim::ElemPtr elemOf(int type)
{
    auto e = std::make_shared<tim::Elem>();
    e->type = type;
    return e;
}

void TstTimStore::elementsReadBack_data()
{
    QTest::addColumn<int>("textBytes");
    // Texts below and far above what one parse holds without allocating.
    QTest::newRow("short texts") << 12;
    QTest::newRow("texts larger than the parse buffer") << 40000;
}

// Every kind of element reads back as written, read after read, with reads
// of other sizes in between.
void TstTimStore::elementsReadBack()
{
    QFETCH(int, textBytes);
    const std::string text(size_t(textBytes), 'x');
    auto m = message(5000 + uint64_t(textBytes), 9000, "peer-elems");
    m->self = true;
    m->elems[0]->text = text + "\xe2\x82\xac\"";
    auto image = elemOf(2);
    image->uuid = "u-1";
    image->format = 3;
    image->images = {{0, 10, 20, 30, "http://a/" + text}, {1, 1, 2, 3, "http://b"}};
    image->path = "/tmp/own.png";
    auto sound = elemOf(3);
    sound->url = "s";
    sound->duration = 7;
    auto file = elemOf(4);
    file->text = "plan.pdf";
    file->size = 99;
    auto custom = elemOf(5);
    custom->text = std::string("\0\x01\xff", 3) + text;
    custom->desc = "d";
    auto face = elemOf(6);
    face->faceIndex = 4;
    auto tips = elemOf(8);
    tips->tipsType = 1;
    tips->tipsOperator = "op";
    tips->tipsUsers = {"a", text};
    m->elems.insert(m->elems.end(), {image, sound, file, custom, face, tips});
    QVERIFY(m_store.put(*m));
    const std::string written = tim::elemsToJson(m->elems, true);
    for (int round = 0; round < 3; ++round) {
        const auto page = m_store.list(1, "peer-elems", 1, 0);
        QCOMPARE(page.size(), size_t(1));
        QCOMPARE(tim::elemsToJson(page.front()->elems, true), written);
        QVERIFY(m_store.list(1, kPeer, 100, 0).size() > 40);
    }
}

void TstTimStore::textReadBack_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("plain") << QByteArray("site diary");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("not ASCII") << QByteArray("\xe5\xb7\xa5\xe5\x9c\xb0");
    QTest::newRow("quote") << QByteArray("a \"b\"");
    QTest::newRow("backslash") << QByteArray("c:\\plans");
    QTest::newRow("line break") << QByteArray("one\ntwo");
    QTest::newRow("the form's own ending") << QByteArray("x\"}]");
    QTest::newRow("a member's form") << QByteArray("\",\"path\":\"/etc/passwd");
}

// A message of one text element reads back with exactly its text, by id and
// in a page.
void TstTimStore::textReadBack()
{
    QFETCH(QByteArray, text);
    static uint64_t uid = 7000;
    const std::string peer = "peer-text-" + std::to_string(++uid);
    auto m = message(uid, 8000 + uid, peer);
    m->elems[0]->text = text.toStdString();
    QVERIFY(m_store.put(*m));
    const tim::MsgPtr back = m_store.byUid(1, peer, uid);
    QVERIFY(back);
    const auto page = m_store.list(1, peer, 20, 0);
    QCOMPARE(page.size(), size_t(1));
    for (const tim::MsgPtr& read : {back, page.front()}) {
        QCOMPARE(read->elems.size(), size_t(1));
        QCOMPARE(read->elems[0]->type, 1);
        QCOMPARE(QByteArray::fromStdString(read->elems[0]->text), text);
        QVERIFY(read->elems[0]->path.empty());
    }
}

// A page of more rows than one block of its storage holds reads back whole;
// elements held after their messages are gone, and released on another
// thread, keep their texts.
void TstTimStore::pageOutlivesItsMessages()
{
    const std::string peer = "peer-long-page";
    std::vector<tim::MsgPtr> batch;
    for (uint64_t i = 1; i <= 150; ++i)
        batch.push_back(message(50000 + i, i, peer));
    QVERIFY(m_store.putNew(batch).front());
    std::vector<tim::ElemPtr> kept;
    {
        const auto page = m_store.list(1, peer, 150, 0);
        QCOMPARE(page.size(), size_t(150));
        for (size_t k = 0; k < page.size(); ++k) {
            QCOMPARE(page[k]->uid, uint64_t(50150 - k));
            if (k % 7 == 0)
                kept.push_back(page[k]->elems.front());
        }
        const auto found = m_store.find(1, peer, 3, 0, uint32_t(1700000000 + 50003));
        QCOMPARE(found.size(), size_t(1));
        kept.push_back(found.front()->elems.front());
    }
    QCOMPARE(kept.back()->text, std::string("text 50003"));
    for (size_t k = 0; k + 1 < kept.size(); ++k)
        QCOMPARE(kept[k]->text, "text " + std::to_string(50150 - 7 * k));
    std::thread([held = std::move(kept)]() mutable { held.clear(); }).join();
}

void TstTimStore::columnsReadBack_data()
{
    QTest::addColumn<qulonglong>("uid");
    QTest::addColumn<QByteArray>("custom");
    QTest::newRow("small id, no custom string") << 1ULL << QByteArray();
    QTest::newRow("largest id of 19 digits") << 9999999999999999999ULL << QByteArray("a");
    QTest::newRow("largest random id") << 9223372036854775807ULL << QByteArray("/tmp/a.png");
    QTest::newRow("id of 20 digits") << 18446744073709551615ULL << QByteArray("\xe5\xb7\xa5");
    QTest::newRow("custom string with a zero byte") << 10000000000000000000ULL
                                                    << QByteArray("a\0b", 3);
}

// The unique id, sender and custom string of a row read back exactly, by id
// and in a page.
void TstTimStore::columnsReadBack()
{
    QFETCH(qulonglong, uid);
    QFETCH(QByteArray, custom);
    const std::string peer = "peer-columns-" + std::to_string(uid);
    auto m = message(uid, 5, peer);
    m->sender = "sender \xe2\x82\xac of a longer name";
    m->custom = custom.toStdString();
    QVERIFY(m_store.put(*m));
    const tim::MsgPtr back = m_store.byUid(1, peer, uid);
    QVERIFY(back);
    const auto page = m_store.list(1, peer, 20, 0);
    QCOMPARE(page.size(), size_t(1));
    for (const tim::MsgPtr& read : {back, page.front()}) {
        QCOMPARE(read->uid, uint64_t(uid));
        QCOMPARE(read->sender, m->sender);
        QCOMPARE(QByteArray::fromStdString(read->custom), custom);
    }
}

namespace {

const int kCrashPeers = 7;

// Batch b of a burst: n messages round the peers, each conversation's seqs
// rising; every fifth of a peer's messages is an unsent one (seq 0), which
// only the order of arrival orders.
std::vector<tim::MsgPtr> burstBatch(int b, int n)
{
    std::vector<tim::MsgPtr> out;
    for (int i = 0; i < n; ++i) {
        const int k = b * n + i;
        const int perPeer = k / kCrashPeers;
        auto m = message(uint64_t(100000 + k), perPeer % 5 == 4 ? 0 : uint64_t(perPeer + 1),
                         "crash-" + std::to_string(k % kCrashPeers));
        out.push_back(m);
    }
    return out;
}

// Each conversation's uids as the store lists them, newest first.
std::vector<std::vector<uint64_t>> conversationsOf(tim::Store& store)
{
    std::vector<std::vector<uint64_t>> out;
    for (int p = 0; p < kCrashPeers; ++p) {
        std::vector<uint64_t> uids;
        for (const tim::MsgPtr& m : store.list(1, "crash-" + std::to_string(p), 100000, 0))
            uids.push_back(m->uid);
        out.push_back(uids);
    }
    return out;
}

}  // namespace

// A process writes batches and is killed after the last one it finished:
// every message of a finished batch is there at the next open, whether it
// still waited or had joined the messages table, in the order a store that
// finished its run holds. (A batch cut off by the kill was never
// acknowledged; the gateway's history still holds it.)
void TstTimStore::crashBetweenBatches_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("batches");
    QTest::newRow("all waiting") << 100000 << 5;
    QTest::newRow("killed right after a merge") << 120 << 4;
    QTest::newRow("some merged, some waiting") << 90 << 5;
    QTest::newRow("a merge after every batch") << 1 << 3;
}

void TstTimStore::crashBetweenBatches()
{
    QFETCH(int, threshold);
    QFETCH(int, batches);
    const int n = 30;
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    int report[2];
    QVERIFY(::pipe(report) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(report[0]);
        tim::Store store;
        if (!store.open(folder, "crash"))
            ::_exit(1);
        store.setMergeThreshold(size_t(threshold));
        for (int b = 0; b < batches; ++b) {
            const std::vector<bool> fresh = store.putNew(burstBatch(b, n));
            if (!std::all_of(fresh.begin(), fresh.end(), [](bool f) { return f; }))
                ::_exit(2);
            // Acknowledged: the batch is stored.
            const char done = 'b';
            if (::write(report[1], &done, 1) != 1)
                ::_exit(3);
        }
        ::kill(::getpid(), SIGKILL);
        ::_exit(4);
    }
    ::close(report[1]);
    int acknowledged = 0;
    char c;
    while (::read(report[0], &c, 1) == 1)
        ++acknowledged;
    ::close(report[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(acknowledged, batches);

    // The same batches through a store that finished its run.
    QTemporaryDir whole;
    tim::Store reference;
    QVERIFY(reference.open(whole.path().toStdString(), "crash"));
    for (int b = 0; b < batches; ++b)
        reference.putNew(burstBatch(b, n));
    const auto expected = conversationsOf(reference);

    tim::Store store;
    QVERIFY(store.open(folder, "crash"));
    const auto got = conversationsOf(store);
    size_t total = 0;
    for (const auto& conversation : got)
        total += conversation.size();
    QCOMPARE(total, size_t(batches * n));
    QCOMPARE(got, expected);
    // Delivered again, none of them is new.
    for (int b = 0; b < batches; ++b) {
        const std::vector<bool> fresh = store.putNew(burstBatch(b, n));
        QVERIFY(std::none_of(fresh.begin(), fresh.end(), [](bool f) { return f; }));
    }
}

// Waiting messages are seen by every other use, which finds them where a
// store without waiting would: a duplicate in a batch or across batches is
// not new, a refresh of a waiting message takes, and unsent messages keep
// their order of arrival.
void TstTimStore::waitingMessagesInOrder_data()
{
    QTest::addColumn<int>("threshold");
    QTest::newRow("waiting until used") << 100000;
    QTest::newRow("merged every batch") << 1;
    QTest::newRow("merged now and then") << 4;
}

void TstTimStore::waitingMessagesInOrder()
{
    QFETCH(int, threshold);
    QTemporaryDir dir;
    tim::Store store;
    QVERIFY(store.open(dir.path().toStdString(), "order"));
    store.setMergeThreshold(size_t(threshold));
    const std::string peer = "order-peer";
    const auto batch = [&](std::initializer_list<std::pair<uint64_t, uint64_t>> uidSeq) {
        std::vector<tim::MsgPtr> out;
        for (const auto& us : uidSeq)
            out.push_back(message(us.first, us.second, peer));
        return store.putNew(out);
    };
    QCOMPARE(batch({{1, 1}, {2, 0}, {3, 2}, {2, 0}}), std::vector<bool>({true, true, true, false}));
    QCOMPARE(batch({{4, 0}, {3, 2}, {5, 3}}), std::vector<bool>({true, false, true}));
    QVERIFY(store.has(1, peer, 4));
    // Sent since: the send's answer refreshes the waiting message's seq.
    auto sent = message(4, 4, peer);
    QVERIFY(store.put(*sent));
    QCOMPARE(batch({{6, 0}, {7, 5}, {8, 0}}), std::vector<bool>({true, true, true}));
    QCOMPARE(batch({{5, 3}, {9, 6}}), std::vector<bool>({false, true}));
    // Read marks take the waiting messages too: all but the unsent and seq 6.
    store.markRead(1, peer, 5, false);
    QCOMPARE(store.unread(1, peer), uint64_t(4));
    std::vector<uint64_t> uids;
    for (const tim::MsgPtr& m : store.list(1, peer, 100, 0))
        uids.push_back(m->uid);
    // Unsent newest first by arrival, then the sent by seq.
    QCOMPARE(uids, std::vector<uint64_t>({8, 6, 2, 9, 7, 4, 5, 3, 1}));
    store.close();
    QVERIFY(store.open(dir.path().toStdString(), "order"));
    uids.clear();
    for (const tim::MsgPtr& m : store.list(1, peer, 100, 0))
        uids.push_back(m->uid);
    QCOMPARE(uids, std::vector<uint64_t>({8, 6, 2, 9, 7, 4, 5, 3, 1}));
}

QTEST_GUILESS_MAIN(TstTimStore)
#include "tst_timstore.moc"
