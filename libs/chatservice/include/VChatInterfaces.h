/*
 * Declares the abstract classes through which results travel back to the program: callbacks that
 * answer one request with a success or an error, and listeners that hear events as they come. The
 * caller implements them and the libraries call them through the virtual table, so both sides must
 * be built from the same declarations in the same order.
 */
#pragma once
// Callback interfaces through which the chat-SDK binding and the agent
// library report. Plain C++ (the agent library uses them too). Texts are
// NUL-terminated UTF-8, valid only during the call.

#include <cstdint>
#include <vector>

#include "VChatRecords.h"

// desktopSharing takes this as void* and casts it straight back, so convert the object to
// IChatServiceCallBack* before passing it; with several base classes the addresses can differ. In
// a share, OnError may still follow OnSuccess when the connection is lost later.
class IChatServiceCallBack
{
public:
    virtual ~IChatServiceCallBack() = default;
    virtual void OnSuccess() = 0;
    virtual void OnError(int code, const char* desc) = 0;
};

class IChatServiceSendMsgCallBack
{
public:
    virtual ~IChatServiceSendMsgCallBack() = default;
    virtual void onSuccess(const VMsgLocator& locator, uint64_t msgId) = 0;
    virtual void onError(int code, const char* desc) = 0;
};

class IChatServiceListener
{
public:
    virtual ~IChatServiceListener() = default;
    virtual void OnNewMessage(const char* peer, int conversationType, int messageType,
                              const char* message, const char* filepath,
                              const char* conversationPeer, uint32_t messagetime,
                              const VMsgLocator& locator, bool isRead, uint64_t msgId) = 0;
};

class IGetLocalMsgCallBack
{
public:
    virtual ~IGetLocalMsgCallBack() = default;
    virtual void OnSuccess(const std::vector<LocalMessage>& localMsgs) = 0;
    // A page the caller gives up; by default heard as a copy.
    virtual void OnSuccess(std::vector<LocalMessage>&& localMsgs)
    {
        // A named rvalue reference is an lvalue, so the call reaches the const overload and not
        // this one again. Override this method to take the vector over without a copy.
        OnSuccess(static_cast<const std::vector<LocalMessage>&>(localMsgs));
    }
    virtual void OnError(int code, const char* desc) = 0;
};

class IGetFileCallBack
{
public:
    virtual ~IGetFileCallBack() = default;
    virtual void OnSuccess(const char* path) = 0;
    virtual void OnError(int code, const char* desc) = 0;
};

class IGetImageCallBack
{
public:
    virtual ~IGetImageCallBack() = default;
    virtual void OnSuccess(const char* path, uint64_t msgId, const ImageMetaData& meta,
                           const VMsgLocator& locator) = 0;
    virtual void OnError(int code, const char* desc) = 0;
};

class IGetSoundCallBack
{
public:
    virtual ~IGetSoundCallBack() = default;
    virtual void onSuccess(const char* path, uint32_t duration) = 0;
    virtual void onError(int code, const char* desc) = 0;
};

class IAVServiceListener
{
public:
    virtual ~IAVServiceListener() = default;
    // In a share, members is a JSON object's text and count is the number the gateway sent, 0 when
    // absent, not the length of the list.
    virtual void onRoomMemberUpdate(const char* roomId, const char* members, int count) = 0;
};
