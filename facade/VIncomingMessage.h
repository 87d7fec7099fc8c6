#pragma once

#include <QString>

#include "VChatRecords.h"

// One message waiting in the facade's intake: an inner message of the push
// channel (kind 1) or an instant message of the SDK (kind 2).
struct VIncomingMessage
{
    int kind = 0;
    QString peer;
    int conversationType = 0;
    QString conversationPeer;
    int messageType = 0;
    QString code;
    QString message;
    QString filePath;
    uint messageTime = 0;
    VMsgLocator locator;
    bool isRead = false;
    uint64_t msgId = 0;
};
