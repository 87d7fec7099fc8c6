#include "VChatHost.h"

namespace {
VChatHost* g_host = nullptr;
}

VChatHost::~VChatHost()
{
    if (g_host == this)
        g_host = nullptr;
}

VChatHost* VChatHost::instance()
{
    return g_host;
}

void VChatHost::setInstance(VChatHost* host)
{
    g_host = host;
}
