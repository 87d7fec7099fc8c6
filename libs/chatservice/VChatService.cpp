#include "VChatServiceApi.h"

namespace {
void* g_listener = nullptr;
}

void SetAVListener(void* listener)
{
    g_listener = listener;
}

int desktopSharing(const char*, const char*, const char*, const char*, const char*, int, int, int,
                   void*)
{
    return 0;
}

void closedesktopSharing() {}
