#pragma once
// libtim's callbacks for the benchmarks. They run on libtim's thread and wake
// the main thread's Bench::waitUntil when they reach what it waits for.

#include <atomic>
#include <cstdint>

#include "BenchRun.h"
#include "libtim.h"

namespace Bench {

// The messages the message callback has reported, and the count waited for.
struct TimMessages
{
    std::atomic<uint64_t> received{0};
    std::atomic<uint64_t> awaited{UINT64_MAX};
};

inline TimMessages& timMessages()
{
    static TimMessages messages;
    return messages;
}

// For TIMMessageCB.
inline void onTimMessages(TIMMessageHandle*, uint32_t count, void*)
{
    TimMessages& messages = timMessages();
    if ((messages.received += count) >= messages.awaited)
        wakeMain();
}

// For TIMCommCB, whose data is a std::atomic<int>: 1 on success, 2 on failure.
inline void onTimDone(void* data)
{
    *static_cast<std::atomic<int>*>(data) = 1;
    wakeMain();
}
inline void onTimFailed(int, const char*, void* data)
{
    *static_cast<std::atomic<int>*>(data) = 2;
    wakeMain();
}

}  // namespace Bench
