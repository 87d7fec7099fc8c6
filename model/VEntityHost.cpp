/*
 * Keeps the current host pointer; a destroyed host clears it only while still registered.
 */
#include "VEntityHost.h"

namespace {
VEntityHost* g_host = nullptr;
}

VEntityHost::~VEntityHost()
{
    if (g_host == this)
        g_host = nullptr;
}

VEntityHost* VEntityHost::instance()
{
    return g_host;
}

void VEntityHost::setInstance(VEntityHost* host)
{
    g_host = host;
}
