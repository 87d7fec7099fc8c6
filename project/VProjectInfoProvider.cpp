/*
 * Keeps a single registered provider in a file-local, non-owning pointer.
 */
#include "VProjectInfoProvider.h"

namespace {
VProjectInfoProvider* g_provider = nullptr;
}

VProjectInfoProvider::~VProjectInfoProvider()
{
    // A provider already replaced must not unregister its successor.
    if (g_provider == this)
        g_provider = nullptr;
}

VProjectInfoProvider* VProjectInfoProvider::instance()
{
    return g_provider;
}

void VProjectInfoProvider::setInstance(VProjectInfoProvider* provider)
{
    g_provider = provider;
}
