#pragma once
// The local message store: one SQLite file per signed-in identifier inside
// the data folder. Every call is serialised by one lock.
// Messages taken by putNew are appended to a table of their own, in arrival
// order, each call committed; they join the messages table, in that order,
// in one transaction when many have come, before any other use of the store
// and at open and close. Many conversations then cost one write of each
// index page they touch per merge rather than per call.

#include <sqlite3.h>

#include <array>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "RowArena.h"
#include "TimTypes.h"

namespace tim {

class Store
{
public:
    ~Store();
    bool open(const std::string& folder, const std::string& identifier);
    void close();
    bool isOpen() const;

    // Inserts a message, or refreshes one with the same unique id.
    bool put(const Msg& m);
    // Inserts the messages not stored yet, all in one transaction; tells for
    // each whether it was new (false for all when the store cannot write).
    std::vector<bool> putNew(const std::vector<MsgPtr>& msgs);
    bool updateSent(const Msg& m);
    bool setStatus(uint64_t uid, int convType, const std::string& peer, int status);
    bool remove(int convType, const std::string& peer, uint64_t uid);
    bool setCustom(int convType, const std::string& peer, uint64_t uid, const std::string& text);
    bool has(int convType, const std::string& peer, uint64_t uid);

    // Newest first, older than beforeSeq (0: the newest).
    std::vector<MsgPtr> list(int convType, const std::string& peer, int count, uint64_t beforeSeq);
    std::vector<MsgPtr> find(int convType, const std::string& peer, uint64_t seq, uint64_t rand,
                             uint32_t time);
    MsgPtr byUid(int convType, const std::string& peer, uint64_t uid);

    // Read marks: every message up to seq (all when seq is 0 and all is true).
    void markRead(int convType, const std::string& peer, uint64_t uptoSeq, bool all);
    uint64_t unread(int convType, const std::string& peer);
    std::vector<std::pair<int, std::string>> conversations();

    // How many new messages wait before they join the messages table.
    void setMergeThreshold(size_t count);

private:
    // The waiting messages into the messages table, in one transaction.
    bool mergeIncoming();
    class Snapshot;
    // A row of a read by conversation (convType, peer); arena, when given,
    // holds its message and a plain text element.
    MsgPtr row(sqlite3_stmt* st, int convType, const std::string& peer,
               RowArena* arena = nullptr);
    // The statements kept prepared while the file is open.
    enum Kept
    {
        kFind,
        kOlder,
        kUnsent,
        kSent,
        kBegin,
        kCommit,
        kKeptCount
    };
    // A kept statement, prepared at its first use.
    sqlite3_stmt* prepared(Kept which);
    sqlite3* m_db = nullptr;
    std::array<sqlite3_stmt*, kKeptCount> m_prepared{};
    // The conversation and unique id of each waiting message.
    std::unordered_set<std::string> m_incoming;
    size_t m_mergeAt = 20000;
    // The table is read at open: it may hold what a run left.
    bool m_checkIncoming = false;
    mutable std::recursive_mutex m_lock;
};

}  // namespace tim
