#pragma once

#include <QString>

#include "VChatInterfaces.h"
#include "VLibraryHolder.h"

// Holds the agent library VChatService and calls its exports, each resolved
// by name on every call.
class VChatAgent : public VLibraryHolder
{
public:
    VChatAgent() = default;
    bool init(const QString& sdkAppId, const QString& accountType, const QString& cacheDir);
    void setAVListener(IAVServiceListener* listener);
    // 0 when the export was called, 1 when it could not be.
    int desktopSharing(const QString& roomText, int option1, int option2, int option3,
                       IChatServiceCallBack* callback);
    void closeDesktopSharing();
};
