// A flood of pushed messages written to the SDK's store: one auto-committed
// write per message (the network thread's old way) against the same writes in
// batches of one transaction each (the writer thread's way).
// Usage: bench_timstore [MESSAGES] [FOLDER]

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BenchLoad.h"
#include "Sdk.h"
#include "Store.h"

namespace tim {
// Times writing the same generated messages into two new stores in one folder: first with a lookup
// and a put for each message, then with putNew on slices of kWriteBatch. The lists are built
// before each clock starts, so the times cover the store calls and the slicing. The folder is
// removed at the end.
std::mutex& msgMutex()
{
    static std::mutex m;
    return m;
}
}  // namespace tim

namespace {

// Uids count up from firstUid, so none repeats within a list: 3 messages from 1 get uids 1, 2, 3,
// seq 1, 2, 3 and rand 0, 1, 2.
std::vector<tim::MsgPtr> flood(size_t count, uint64_t firstUid)
{
    std::vector<tim::MsgPtr> out;
    for (size_t i = 0; i < count; ++i) {
        auto m = std::make_shared<tim::Msg>();
        m->convType = 1;
        m->convPeer = "alice";
        m->sender = "alice";
        m->uid = firstUid + i;
        m->seq = i + 1;
        m->rand = i;
        m->time = 1797849237;
        m->status = tim::kStatusReceived;
        auto e = std::make_shared<tim::Elem>();
        e->type = 1;
        e->text = "flood message " + std::to_string(i);
        m->elems.push_back(e);
        out.push_back(m);
    }
    return out;
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 5000;
    const std::string startLoad = Bench::loadAverageText();
    std::string folder = argc > 2 ? argv[2] : "/tmp";
    // The process id keeps runs at the same time out of each other's stores.
    folder += "/bench_timstore_" + std::to_string(::getpid());
    // Text that is no number also parses as 0 and ends here.
    if (count == 0) {
        std::fprintf(stderr, "usage: bench_timstore [MESSAGES] [FOLDER]\n");
        return 2;
    }

    tim::Store one;
    if (!one.open(folder, "one")) {
        std::fprintf(stderr, "cannot open a store in %s\n", folder.c_str());
        return 1;
    }
    const auto a = flood(count, 1);
    auto t = std::chrono::steady_clock::now();
    for (const auto& m : a) {
        if (!one.has(m->convType, m->convPeer, m->uid))
            one.put(*m);
    }
    const double single = seconds(t);

    tim::Store batched;
    batched.open(folder, "batched");
    const auto b = flood(count, 1);
    t = std::chrono::steady_clock::now();
    for (size_t i = 0; i < b.size(); i += tim::Sdk::kWriteBatch) {
        // Cuts the last slice short: with a batch of 2000, 5000 messages would go in as 2000, 2000
        // and 1000. Each slice copies shared pointers, not messages.
        const size_t end = std::min(b.size(), i + tim::Sdk::kWriteBatch);
        batched.putNew(std::vector<tim::MsgPtr>(b.begin() + long(i), b.begin() + long(end)));
    }
    const double inBatches = seconds(t);

    const double perSecondSingle = count / single;
    const double perSecondBatched = count / inBatches;
    std::printf("messages: %zu, batch: %zu\n", count, tim::Sdk::kWriteBatch);
    std::printf("one write each (floor): %.3f s, %.0f messages/s\n", single, perSecondSingle);
    std::printf("batched (ours):         %.3f s, %.0f messages/s\n", inBatches, perSecondBatched);
    // Both rates have the same count, so this equals single / inBatches.
    std::printf("ratio: %.1fx\n", perSecondBatched / perSecondSingle);
    std::printf("%s\n", Bench::loadLineText(startLoad).c_str());
    // Both stores are closed before their folder is deleted.
    one.close();
    batched.close();
    std::system(("rm -rf '" + folder + "'").c_str());
    return 0;
}
