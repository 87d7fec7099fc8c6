/*
 * Hands out the single registered host without ever owning it.
 */
#include "VCloudHost.h"

namespace {
VCloudHost* g_host = nullptr;
}

VCloudHost* VCloudHost::instance()
{
    return g_host;
}

void VCloudHost::setInstance(VCloudHost* host)
{
    g_host = host;
}
