#include "Store.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "Codec.h"

namespace tim {

namespace {

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS messages ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " conv_type INTEGER NOT NULL, conv_peer TEXT NOT NULL,"
    " uid TEXT NOT NULL, seq INTEGER NOT NULL DEFAULT 0, rand INTEGER NOT NULL DEFAULT 0,"
    " time INTEGER NOT NULL DEFAULT 0, sender TEXT NOT NULL DEFAULT '',"
    " is_self INTEGER NOT NULL DEFAULT 0, is_read INTEGER NOT NULL DEFAULT 0,"
    " status INTEGER NOT NULL DEFAULT 0, priority INTEGER NOT NULL DEFAULT 0,"
    " custom TEXT NOT NULL DEFAULT '', elems TEXT NOT NULL DEFAULT '[]',"
    " UNIQUE(conv_type, conv_peer, uid));"
    "CREATE INDEX IF NOT EXISTS messages_conv ON messages(conv_type, conv_peer, seq);"
    // New messages waiting to join messages, in arrival order.
    "CREATE TABLE IF NOT EXISTS incoming ("
    " id INTEGER PRIMARY KEY,"
    " conv_type INTEGER NOT NULL, conv_peer TEXT NOT NULL,"
    " uid TEXT NOT NULL, seq INTEGER NOT NULL DEFAULT 0, rand INTEGER NOT NULL DEFAULT 0,"
    " time INTEGER NOT NULL DEFAULT 0, sender TEXT NOT NULL DEFAULT '',"
    " is_self INTEGER NOT NULL DEFAULT 0, is_read INTEGER NOT NULL DEFAULT 0,"
    " status INTEGER NOT NULL DEFAULT 0, priority INTEGER NOT NULL DEFAULT 0,"
    " custom TEXT NOT NULL DEFAULT '', elems TEXT NOT NULL DEFAULT '[]');";


// A read by conversation selects what the conversation does not tell.
#define TIM_COLUMNS                                                                              \
    "SELECT uid, seq, rand, time, sender, is_self, is_read, status, priority, custom, elems"    \
    " FROM messages "
const char* kColumns = TIM_COLUMNS;

struct Stmt
{
    sqlite3_stmt* st = nullptr;
    bool owned = true;
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    // A statement kept by the store: reset when done, so that it holds no read open.
    explicit Stmt(sqlite3_stmt* kept) : st(kept), owned(false) {}
    ~Stmt()
    {
        if (owned) {
            sqlite3_finalize(st);
        } else if (st) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    }
    bool ok() const { return st != nullptr; }
    void text(int i, const std::string& v)
    {
        sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    void i64(int i, int64_t v) { sqlite3_bind_int64(st, i, v); }
    int step() { return sqlite3_step(st); }
};

// A text column's bytes and length; every reader takes the length, so none
// needs SQLite's terminated form.
const char* columnBytes(sqlite3_stmt* st, int i, size_t* size)
{
    // One call into the statement, whose value's accessors are cheap; the
    // connection is only used under m_lock, so the unprotected value is safe.
    sqlite3_value* v = sqlite3_column_value(st, i);
    const void* p = sqlite3_value_blob(v);
    *size = static_cast<size_t>(sqlite3_value_bytes(v));
    return p ? static_cast<const char*>(p) : "";
}

void columnText(sqlite3_stmt* st, int i, std::string* out)
{
    size_t n = 0;
    const char* p = columnBytes(st, i, &n);
    out->assign(p, n);
}

std::string columnText(sqlite3_stmt* st, int i)
{
    std::string out;
    columnText(st, i, &out);
    return out;
}

// The unique id column: the decimal digits the store writes, anything else
// read as strtoull reads it.
uint64_t columnU64(sqlite3_stmt* st, int i)
{
    size_t n = 0;
    const char* p = columnBytes(st, i, &n);
    uint64_t v = 0;
    if (n == 0 || n > 19)
        return std::strtoull(std::string(p, n).c_str(), nullptr, 10);
    for (size_t k = 0; k < n; ++k) {
        const unsigned d = static_cast<unsigned char>(p[k]) - '0';
        if (d > 9)
            return std::strtoull(std::string(p, n).c_str(), nullptr, 10);
        v = v * 10 + d;
    }
    return v;
}

// A file name that no identifier can turn into a path elsewhere.
std::string hexName(const std::string& id)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : id) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

}  // namespace

Store::~Store()
{
    close();
}

bool Store::open(const std::string& folder, const std::string& identifier)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    close();
    if (folder.empty() || identifier.empty())
        return false;
    std::string dir = folder;
    if (dir.back() != '/')
        dir += '/';
    ::mkdir(dir.c_str(), 0700);
    const std::string file = dir + "tim_" + hexName(identifier) + ".db";
    // Every use of the connection holds m_lock: SQLite's own lock would be a second one.
    if (sqlite3_open_v2(file.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(m_db, 2000);
    // A commit appends to the log without waiting for the disk; the file
    // stays whole on a crash, only the newest commits may be missing (the
    // gateway keeps the history).
    // The page cache holds the indexes' pages that a merge of many
    // conversations and the check of each new message touch (16 MB at most).
    sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 " PRAGMA cache_size=-16384;", nullptr, nullptr, nullptr);
    if (sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        close();
        return false;
    }
    // What a run that ended abruptly left waiting.
    m_checkIncoming = true;
    if (!mergeIncoming()) {
        close();
        return false;
    }
    return true;
}

void Store::close()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (m_db)
        mergeIncoming();
    m_incoming.clear();
    for (sqlite3_stmt*& st : m_prepared) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

bool Store::isOpen() const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return m_db != nullptr;
}

namespace {

#define TIM_STORED_COLUMNS                                                                       \
    "conv_type, conv_peer, uid, seq, rand, time, sender, is_self, is_read, status, priority,"    \
    " custom, elems"
const char* kInsertColumns =
    "INSERT INTO messages (" TIM_STORED_COLUMNS ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)";

// A waiting message's conversation and unique id, as one key.
std::string incomingKey(int convType, const std::string& peer, uint64_t uid)
{
    std::string key = std::to_string(convType);
    key += '\0';
    key += peer;
    key += '\0';
    key += std::to_string(uid);
    return key;
}

void bindMessage(Stmt& s, const Msg& m)
{
    s.i64(1, m.convType);
    s.text(2, m.convPeer);
    s.text(3, std::to_string(m.uid));
    s.i64(4, static_cast<int64_t>(m.seq));
    s.i64(5, static_cast<int64_t>(m.rand));
    s.i64(6, m.time);
    s.text(7, m.sender);
    s.i64(8, m.self ? 1 : 0);
    s.i64(9, m.read ? 1 : 0);
    s.i64(10, m.status);
    s.i64(11, m.priority);
    s.text(12, m.custom);
    s.text(13, elemsToJson(m.elems, true));
}

}  // namespace

bool Store::put(const Msg& m)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (!m_db)
        return false;
    // Every other use sees the waiting messages in their table.
    mergeIncoming();
    Stmt s(m_db, (std::string(kInsertColumns) +
                  " ON CONFLICT(conv_type, conv_peer, uid) DO UPDATE SET seq=excluded.seq,"
                  " time=excluded.time, status=excluded.status")
                     .c_str());
    if (!s.ok())
        return false;
    bindMessage(s, m);
    return s.step() == SQLITE_DONE;
}


std::vector<bool> Store::putNew(const std::vector<MsgPtr>& msgs)
{
    std::vector<bool> fresh(msgs.size(), false);
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (!m_db || msgs.empty())
        return fresh;
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fresh;
    Stmt known(m_db, "SELECT 1 FROM messages WHERE conv_type=? AND conv_peer=? AND uid=?");
    Stmt s(m_db, "INSERT INTO incoming (" TIM_STORED_COLUMNS ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    bool ok = known.ok() && s.ok();
    std::vector<std::string> added;
    for (size_t i = 0; ok && i < msgs.size(); ++i) {
        const Msg& m = *msgs[i];
        std::string key = incomingKey(m.convType, m.convPeer, m.uid);
        if (m_incoming.count(key))
            continue;
        sqlite3_reset(known.st);
        known.i64(1, m.convType);
        known.text(2, m.convPeer);
        known.text(3, std::to_string(m.uid));
        const int rc = known.step();
        ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
        if (!ok || rc == SQLITE_ROW)
            continue;
        sqlite3_reset(s.st);
        bindMessage(s, m);
        ok = s.step() == SQLITE_DONE;
        fresh[i] = ok;
        if (ok) {
            m_incoming.insert(key);
            added.push_back(std::move(key));
        }
    }
    if (ok && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        if (m_incoming.size() >= m_mergeAt)
            mergeIncoming();
        return fresh;
    }
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    for (const std::string& key : added)
        m_incoming.erase(key);
    return std::vector<bool>(msgs.size(), false);
}

// In arrival order, so that the messages table's ids keep it. Messages the
// table already holds stay as they are.
bool Store::mergeIncoming()
{
    if (m_incoming.empty() && !m_checkIncoming)
        return true;
    m_checkIncoming = false;
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    const bool ok =
        sqlite3_exec(m_db,
                     "INSERT OR IGNORE INTO messages (" TIM_STORED_COLUMNS ") SELECT "
                     TIM_STORED_COLUMNS " FROM incoming ORDER BY id;"
                     "DELETE FROM incoming;",
                     nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    m_incoming.clear();
    return true;
}

void Store::setMergeThreshold(size_t count)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_mergeAt = std::max<size_t>(1, count);
}

bool Store::updateSent(const Msg& m)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (!m_db)
        return false;
    mergeIncoming();
    Stmt s(
        m_db,
        "UPDATE messages SET seq=?, time=?, status=?, elems=? WHERE conv_type=? AND conv_peer=? AND"
        " uid=?");
    s.i64(1, static_cast<int64_t>(m.seq));
    s.i64(2, m.time);
    s.i64(3, m.status);
    s.text(4, elemsToJson(m.elems, true));
    s.i64(5, m.convType);
    s.text(6, m.convPeer);
    s.text(7, std::to_string(m.uid));
    return s.step() == SQLITE_DONE;
}

bool Store::setStatus(uint64_t uid, int convType, const std::string& peer, int status)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (!m_db)
        return false;
    mergeIncoming();
    Stmt s(m_db, "UPDATE messages SET status=? WHERE conv_type=? AND conv_peer=? AND uid=?");
    s.i64(1, status);
    s.i64(2, convType);
    s.text(3, peer);
    s.text(4, std::to_string(uid));
    return s.step() == SQLITE_DONE;
}

bool Store::remove(int convType, const std::string& peer, uint64_t uid)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (!m_db)
        return false;
    mergeIncoming();
    Stmt s(m_db, "DELETE FROM messages WHERE conv_type=? AND conv_peer=? AND uid=?");
    s.i64(1, convType);
    s.text(2, peer);
    s.text(3, std::to_string(uid));
    return s.step() == SQLITE_DONE && sqlite3_changes(m_db) > 0;
}

bool Store::setCustom(int convType, const std::string& peer, uint64_t uid, const std::string& text)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (!m_db)
        return false;
    mergeIncoming();
    Stmt s(m_db, "UPDATE messages SET custom=? WHERE conv_type=? AND conv_peer=? AND uid=?");
    s.text(1, text);
    s.i64(2, convType);
    s.text(3, peer);
    s.text(4, std::to_string(uid));
    return s.step() == SQLITE_DONE;
}

bool Store::has(int convType, const std::string& peer, uint64_t uid)
{
    return byUid(convType, peer, uid) != nullptr;
}

sqlite3_stmt* Store::prepared(Kept which)
{
    // In the order of Kept. Unsent messages (sequence 0) count as the newest;
    // each page read walks the (conv_type, conv_peer, seq) index in its order.
    static const char* const sql[kKeptCount] = {
        TIM_COLUMNS "WHERE conv_type=? AND conv_peer=? AND seq=? AND rand=? AND time=?",
        TIM_COLUMNS "WHERE conv_type=? AND conv_peer=? AND seq > 0 AND seq < ?"
                    " ORDER BY seq DESC, id DESC LIMIT ?",
        TIM_COLUMNS "WHERE conv_type=? AND conv_peer=? AND seq = 0 ORDER BY id DESC LIMIT ?",
        TIM_COLUMNS "WHERE conv_type=? AND conv_peer=? AND seq <> 0"
                    " ORDER BY seq DESC, id DESC LIMIT ?",
        "BEGIN",
        "COMMIT",
    };
    sqlite3_stmt*& st = m_prepared[which];
    if (st)
        return st;
    if (sqlite3_prepare_v3(m_db, sql[which], -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    return st;
}

MsgPtr Store::row(sqlite3_stmt* st, int convType, const std::string& peer, RowArena* arena)
{
    auto m = arena ? std::allocate_shared<Msg>(RowAllocator<Msg>(arena)) : std::make_shared<Msg>();
    // The read matched both columns: the number exactly, the peer byte for byte.
    m->convType = convType;
    m->convPeer = peer;
    m->uid = columnU64(st, 0);
    m->seq = static_cast<uint64_t>(sqlite3_column_int64(st, 1));
    m->rand = static_cast<uint64_t>(sqlite3_column_int64(st, 2));
    m->time = static_cast<uint32_t>(sqlite3_column_int64(st, 3));
    columnText(st, 4, &m->sender);
    m->self = sqlite3_column_int(st, 5) != 0;
    m->read = sqlite3_column_int(st, 6) != 0;
    m->status = sqlite3_column_int(st, 7);
    m->priority = sqlite3_column_int(st, 8);
    columnText(st, 9, &m->custom);
    // Only what this user sent names a local file; a received message's path
    // would be the sender's word (stores written before kept it).
    size_t size = 0;
    const char* elems = columnBytes(st, 10, &size);
    m->elems = elemsFromJson(elems, size, m->self, arena);
    return m;
}

// Two reads or more in one read transaction: the connection's read lock is
// taken and given back once. Without it (a transaction already open, or
// BEGIN failing) each read has its own.
class Store::Snapshot
{
public:
    explicit Snapshot(Store& store) : m_db(store.m_db)
    {
        if (!sqlite3_get_autocommit(m_db))
            return;
        m_end = store.prepared(kCommit);
        sqlite3_stmt* begin = store.prepared(kBegin);
        if (!m_end || !begin || sqlite3_step(begin) != SQLITE_DONE)
            m_end = nullptr;
        if (begin)
            sqlite3_reset(begin);
    }
    ~Snapshot()
    {
        if (!m_end)
            return;
        const int rc = sqlite3_step(m_end);
        sqlite3_reset(m_end);
        // A transaction left open would keep every later write out.
        if (rc != SQLITE_DONE)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_end = nullptr;
};

std::vector<MsgPtr> Store::list(int convType, const std::string& peer, int count,
                                uint64_t beforeSeq)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    std::vector<MsgPtr> out;
    if (!m_db || count <= 0)
        return out;
    mergeIncoming();
    RowArena arena;
    const auto read = [&](Kept which, bool bindSeq) {
        Stmt s(prepared(which));
        int i = 1;
        s.i64(i++, convType);
        s.text(i++, peer);
        if (bindSeq)
            s.i64(i++, static_cast<int64_t>(beforeSeq));
        s.i64(i++, count - static_cast<int>(out.size()));
        while (s.step() == SQLITE_ROW)
            out.push_back(row(s.st, convType, peer, &arena));
    };
    out.reserve(static_cast<size_t>(std::min(count, 1000)));
    if (beforeSeq > 0) {
        read(kOlder, true);
        return out;
    }
    Snapshot once(*this);
    read(kUnsent, false);
    if (static_cast<int>(out.size()) < count)
        read(kSent, false);
    return out;
}

std::vector<MsgPtr> Store::find(int convType, const std::string& peer, uint64_t seq, uint64_t rand,
                                uint32_t time)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    std::vector<MsgPtr> out;
    if (!m_db)
        return out;
    mergeIncoming();
    Stmt s(prepared(kFind));
    s.i64(1, convType);
    s.text(2, peer);
    s.i64(3, static_cast<int64_t>(seq));
    s.i64(4, static_cast<int64_t>(rand));
    s.i64(5, time);
    RowArena arena;
    while (s.step() == SQLITE_ROW)
        out.push_back(row(s.st, convType, peer, &arena));
    return out;
}

MsgPtr Store::byUid(int convType, const std::string& peer, uint64_t uid)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (!m_db)
        return nullptr;
    mergeIncoming();
    Stmt s(m_db, (std::string(kColumns) + "WHERE conv_type=? AND conv_peer=? AND uid=?").c_str());
    s.i64(1, convType);
    s.text(2, peer);
    s.text(3, std::to_string(uid));
    if (s.step() == SQLITE_ROW)
        return row(s.st, convType, peer);
    return nullptr;
}

void Store::markRead(int convType, const std::string& peer, uint64_t uptoSeq, bool all)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (!m_db)
        return;
    mergeIncoming();
    std::string sql = "UPDATE messages SET is_read=1 WHERE conv_type=? AND conv_peer=?";
    if (!all)
        sql += " AND seq > 0 AND seq <= ?";
    Stmt s(m_db, sql.c_str());
    s.i64(1, convType);
    s.text(2, peer);
    if (!all)
        s.i64(3, static_cast<int64_t>(uptoSeq));
    s.step();
}

uint64_t Store::unread(int convType, const std::string& peer)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (!m_db)
        return 0;
    mergeIncoming();
    Stmt s(m_db,
           "SELECT COUNT(*) FROM messages WHERE conv_type=? AND conv_peer=? AND is_read=0");
    s.i64(1, convType);
    s.text(2, peer);
    if (s.step() == SQLITE_ROW)
        return static_cast<uint64_t>(sqlite3_column_int64(s.st, 0));
    return 0;
}

std::vector<std::pair<int, std::string>> Store::conversations()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    std::vector<std::pair<int, std::string>> out;
    if (!m_db)
        return out;
    mergeIncoming();
    Stmt s(m_db,
           "SELECT conv_type, conv_peer FROM messages GROUP BY conv_type, conv_peer"
           " ORDER BY MAX(id) DESC");
    while (s.step() == SQLITE_ROW)
        out.emplace_back(sqlite3_column_int(s.st, 0), columnText(s.st, 1));
    return out;
}

}  // namespace tim
