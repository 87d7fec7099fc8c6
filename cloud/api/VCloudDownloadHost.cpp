/*
 * Keeps the one registered download host, null until setInstance and not owned here.
 */
#include "VCloudDownloadHost.h"

namespace {
VCloudDownloadHost* g_host = nullptr;
}

VCloudDownloadHost* VCloudDownloadHost::instance()
{
    return g_host;
}

void VCloudDownloadHost::setInstance(VCloudDownloadHost* host)
{
    g_host = host;
}
