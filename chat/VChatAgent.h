#pragma once

#include <QString>

#include "VLibraryHolder.h"

// Holds the agent library VChatService and calls its exports.
class VChatAgent : public VLibraryHolder
{
public:
    VChatAgent() = default;
    bool init(const QString& sdkAppId, const QString& accountType, const QString& cacheDir);
    void closeDesktopSharing();
};
