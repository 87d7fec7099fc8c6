#pragma once
// Inner records of the SDK: messages, elements and the handles that wrap them.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tim {

struct Image
{
    int type = 0;
    uint32_t size = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    std::string url;
};

struct Elem
{
    int type = 0;
    std::string text;  // text content, custom data, file name
    std::string desc;  // custom description
    std::string path;  // local file of an image, sound or file
    std::string url;   // sound or file address on the gateway
    uint32_t size = 0;
    uint32_t duration = 0;
    int faceIndex = 0;
    int compress = 0;
    std::string uuid;
    int format = 0;
    std::vector<Image> images;
    int tipsType = 0;
    std::string tipsOperator;
    std::vector<std::string> tipsUsers;
};
using ElemPtr = std::shared_ptr<Elem>;

// Sending states kept in the local store.
enum
{
    kStatusSending = 1,
    kStatusSent = 2,
    kStatusFailed = 3,
    kStatusReceived = 4
};

struct Msg
{
    int convType = 0;
    std::string convPeer;
    std::string sender;
    uint32_t time = 0;
    bool self = false;
    bool read = false;
    uint64_t uid = 0;
    uint64_t seq = 0;
    uint64_t rand = 0;
    int priority = 0;
    int status = 0;
    std::string custom;
    std::vector<ElemPtr> elems;
};
using MsgPtr = std::shared_ptr<Msg>;

// Guards the mutable fields of messages that handles share (custom string,
// read flag, status, sequence).
std::mutex& msgMutex();

struct MsgHandle
{
    MsgPtr msg;
};
struct ElemHandle
{
    ElemPtr elem;
};
struct ConvHandle
{
    int type = 0;
    std::string peer;
    bool bound = false;
};

}  // namespace tim
