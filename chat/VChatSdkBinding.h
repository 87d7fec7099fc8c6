#pragma once
// The plain layer of the chat-SDK binding shared by its parts (set-up,
// readers and sending, lookup jobs and media). Runs on any thread; the SDK's
// callbacks call into it on the SDK's threads.

#include <cstdint>
#include <string>

#include "VChatInterfaces.h"
#include "libtim.h"

namespace VChatSdkBinding {

// The folders given to init, each ending with "/"; the listener given to init.
std::string imageDir();
std::string fileDir();
std::string soundDir();
IChatServiceListener* listener();

bool loggedIn();

// A conversation handle released when it goes out of scope.
class Conversation
{
public:
    Conversation();
    ~Conversation();
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;
    // Binds the handle to the peer (types 1 and 2); false when the SDK refuses.
    bool open(int convType, const std::string& peer);
    bool openFromMessage(TIMMessageHandle msg);
    TIMConversationHandle handle() const { return m_handle; }
    int type() const;
    // The handle, no longer released here.
    TIMConversationHandle release();

private:
    TIMConversationHandle m_handle;
};

// Reads a text through an SDK getter into a buffer of cap bytes (NUL
// included). False when the getter fails or the text fills the buffer, so
// that it may have been cut.
using TextGetter = int (*)(void*, char*, uint32_t*);
bool readText(TextGetter getter, void* handle, uint32_t cap, std::string* out);

// The facts every record of a message carries. False (with a log line) when
// the message cannot be read whole: its identifiers are too long. With known,
// conv is bound to the message's conversation already, whose type and peer
// known holds.
bool readMessageFacts(TIMMessageHandle msg, Conversation& conv, LocalMessage* facts,
                      const LocalMessage* known = nullptr);

// The success and error functions of every list read; data is the
// IGetLocalMsgCallBack (may be null). localHistoryReader reads a page of the
// local store, all of whose messages are of the read's conversation.
void historyReader(TIMMessageHandle* msgs, uint32_t count, void* data);
void localHistoryReader(TIMMessageHandle* msgs, uint32_t count, void* data);
void listError(int code, const char* desc, void* data);
// Reads count messages before last (the newest when null) from the gateway
// (fromServer) or the local store, through the matching reader, to callback.
// The SDK's status: non-zero when it refused and will not answer.
int readHistory(TIMConversationHandle conv, int count, TIMMessageHandle last, bool fromServer,
                IGetLocalMsgCallBack* callback);
// The SDK's new-message callback; data is the listener given to init.
void newMessageReader(TIMMessageHandle* msgs, uint32_t count, void* data);

// New random GUID in braced upper-case form.
std::string guidName();
// root + peer + "/" with the folder made when missing; false (and why) when the
// peer is not one safe path component or the folder cannot be made.
bool peerFolder(const std::string& root, const std::string& peer, std::string* folder,
                std::string* error);
// Writes bytes to a UTF-8 path (created or truncated). True only when every
// byte was written; a file left incomplete is removed.
bool writeMediaFile(const std::string& path, const char* bytes, uint32_t length);

// Lookup jobs (kinds 0, 1, 2, 3, 4, 6).
struct LookupJob
{
    int kind = 0;
    std::string text;
    int count = 0;
    bool fromServer = false;
    IGetLocalMsgCallBack* listCb = nullptr;
    IGetFileCallBack* fileCb = nullptr;
    IGetImageCallBack* imageCb = nullptr;
    IGetSoundCallBack* soundCb = nullptr;
};
// Takes the job; true when its callbacks get one answer (a conversation
// failure is given at once), false when they get none.
bool startJob(int convType, const std::string& peer, const VMsgLocator& locator, LookupJob* job);

// Every callback of the job hears the error.
void failJob(const LookupJob& job, int code, const char* text);

}  // namespace VChatSdkBinding
