#include "VWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <thread>

namespace VWarmUp {

namespace {
// Joined at the latest when the statics go, for a program that ends without
// waiting (too late where its work registered exit handlers: see wait).
struct Warming
{
    std::thread thread;
    ~Warming()
    {
        if (thread.joinable())
            thread.join();
    }
};

std::thread& warming()
{
    static Warming warming;
    return warming.thread;
}
}  // namespace

void start(void (*more)())
{
    if (warming().joinable())
        return;
    // FcInit may be called from any thread; Qt's later call finds the
    // configuration in place.
    warming() = std::thread([more] {
        FcInit();
        if (more)
            more();
    });
}

void wait()
{
    if (warming().joinable())
        warming().join();
}

}  // namespace VWarmUp
