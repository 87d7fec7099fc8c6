#pragma once
// Plain records in which instant-messaging messages leave the chat-SDK
// binding. Copied by value across threads (registered meta types).

#include <cstdint>
#include <string>
#include <vector>

// Names one message inside the SDK. The first four fields are the SDK's
// 24-byte locator (packed, little-endian); the unique id follows.
struct VMsgLocator
{
    uint32_t msgStamp = 0;
    int32_t msgIsSelf = -1;
    uint64_t msgSeq = 0;
    uint64_t msgRand = 0;
    uint64_t msgId = 0;

    // A locator names a message only with a stamp and a self flag.
    bool isValid() const { return msgStamp != 0 && msgIsSelf != -1; }
};
static_assert(sizeof(VMsgLocator) == 32, "24 bytes of SDK locator and the unique id");

struct ImageMetaData
{
    uint32_t size = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// One readable element of one message. Texts are UTF-8 bytes as the SDK gives them.
struct LocalMessage
{
    std::string peer;
    int conversationType = 0;
    std::string message;
    std::string conversationPeer;
    int messageType = 0;
    VMsgLocator locator;
    uint32_t messagetime = 0;
    std::string filepath;
    bool isRead = false;
    uint64_t msgId = 0;
    ImageMetaData imageMetaData;
    int tipsType = 0;
};

#ifdef QT_CORE_LIB
#include <QMetaType>
Q_DECLARE_METATYPE(VMsgLocator)
Q_DECLARE_METATYPE(ImageMetaData)
Q_DECLARE_METATYPE(LocalMessage)
Q_DECLARE_METATYPE(std::vector<LocalMessage>)
#endif
