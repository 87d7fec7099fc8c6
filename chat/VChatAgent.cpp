#include "VChatAgent.h"

bool VChatAgent::init(const QString&, const QString&, const QString&)
{
    return isLoaded();
}

void VChatAgent::closeDesktopSharing()
{
    using CloseFunc = void (*)();
    auto close = reinterpret_cast<CloseFunc>(resolve("closedesktopSharing"));
    if (close)
        close();
}
