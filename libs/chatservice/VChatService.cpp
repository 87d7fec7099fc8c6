/*
 * Starts and ends the one desktop share a process can have. A start ends the former session,
 * fetches the gateway address and CA file from the TIM library, converts the caller's texts to
 * UTF-8 and hands everything to a new session. The listener is passed on at that moment, so it has
 * to be set before sharing starts. One mutex guards both the listener and the session pointer.
 */
#include <mutex>
#include <string>

#include "VChatInterfaces.h"
#include "VChatServiceApi.h"
#include "VShareSession.h"
#include "libtim.h"

namespace {

std::mutex g_lock;
IAVServiceListener* g_listener = nullptr;
// Left to the process at exit: its thread may still be running then.
VShareSession* g_session = nullptr;

// The library's texts come as Latin-1; the gateway speaks UTF-8.
std::string latin1ToUtf8(const char* s)
{
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s ? s : ""); *p; ++p) {
        if (*p < 0x80) {
            out += static_cast<char>(*p);
        } else {
            // Bytes from 0x80 up become two: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (*p >> 6));
            out += static_cast<char>(0x80 | (*p & 0x3F));
        }
    }
    return out;
}

std::string gatewayUrl()
{
    char url[512];
    // Goes in as the buffer's capacity and comes back as the text's length.
    uint32_t len = sizeof url;
    if (TIMGetGatewayUrl(url, &len) != 0)
        return std::string();
    return std::string(url, len);
}

std::string gatewayCaFile()
{
    char file[4096];
    uint32_t len = sizeof file;
    if (TIMGetGatewayCAFile(file, &len) != 0)
        return std::string();
    return std::string(file, len);
}

}  // namespace

void SetAVListener(void* listener)
{
    std::lock_guard<std::mutex> g(g_lock);
    g_listener = static_cast<IAVServiceListener*>(listener);
}

int desktopSharing(const char*, const char*, const char* loginUser, const char* userSig,
                   const char* roomText, int, int, int, void* callback)
{
    auto* cb = static_cast<IChatServiceCallBack*>(callback);
    std::lock_guard<std::mutex> g(g_lock);
    if (g_session) {
        g_session->stop();
        delete g_session;
        g_session = nullptr;
    }
    const std::string user = latin1ToUtf8(loginUser);
    const std::string sig = latin1ToUtf8(userSig);
    const std::string room = latin1ToUtf8(roomText);
    const std::string url = gatewayUrl();
    // The former share has already ended here, so a refused start leaves none running.
    if (user.empty() || room.empty() || url.empty()) {
        if (cb)
            cb->OnError(-1, "desktop sharing needs a signed-in user, a room and the gateway");
        return -1;
    }
    g_session = new VShareSession;
    g_session->start(url, gatewayCaFile(), user, sig, room, cb, g_listener);
    // Says only that a session was made; even an unusable address is reported through the
    // callback.
    return 0;
}

void closedesktopSharing()
{
    VShareSession* s;
    {
        // The lock covers only the handover, so other exports need not wait while stop waits for
        // the session's thread.
        std::lock_guard<std::mutex> g(g_lock);
        s = g_session;
        g_session = nullptr;
    }
    if (s)
        s->stop();
    delete s;
}
