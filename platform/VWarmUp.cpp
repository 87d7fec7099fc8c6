#include "VWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <thread>

namespace VWarmUp {

namespace {
// Also ended when the program ends without waiting for it.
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
