#pragma once
// libtim: the instant-messaging SDK of the client. A flat C interface over
// opaque handles; texts are NUL-terminated UTF-8 unless told otherwise; a
// status of 0 means success. Callbacks run on the SDK's own threads.
// The wire protocol to the gateway is described in PROTOCOL.md.

#include <stdint.h>

#if defined(_WIN32)
#define TIM_API __declspec(dllexport)
#else
#define TIM_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef void* TIMConversationHandle;
typedef void* TIMMessageHandle;
typedef void* TIMMsgElemHandle;
typedef void* TIMImageHandle;
typedef void* TIMGroupTipsUserHandle;

// The sender id of the SDK's own messages (the system conversation).
#define TIM_SYSTEM_SENDER "@TIM#SYSTEM"

// Conversation types.
enum
{
    kTIMConvC2C = 1,
    kTIMConvGroup = 2,
    kTIMConvSystem = 3
};

// Element types.
enum
{
    kTIMElemText = 1,
    kTIMElemImage = 2,
    kTIMElemSound = 3,
    kTIMElemFile = 4,
    kTIMElemCustom = 5,
    kTIMElemFace = 6,
    kTIMElemLocation = 7,
    kTIMElemGroupTips = 8,
    kTIMElemGroupReport = 9
};

// Image kinds inside an image element: 0 original, 1 thumbnail, 2 large.
enum
{
    kTIMImageOriginal = 0,
    kTIMImageThumb = 1,
    kTIMImageLarge = 2
};

// Image formats.
enum
{
    kTIMImageJpg = 1,
    kTIMImageGif = 2,
    kTIMImagePng = 3,
    kTIMImageBmp = 4,
    kTIMImageUnknown = 255
};

// Group tips kinds.
enum
{
    kTIMGroupTipsJoin = 1,
    kTIMGroupTipsQuit = 2,
    kTIMGroupTipsKick = 3,
    kTIMGroupTipsSetAdmin = 4,
    kTIMGroupTipsCancelAdmin = 5,
    kTIMGroupTipsInfoChange = 6,
    kTIMGroupTipsMemberInfoChange = 7
};

// Network status of TIMGetNetWorkStatus.
enum
{
    kTIMConnected = 1,
    kTIMDisconnected = 2
};

// Error codes of the SDK itself; the gateway's codes (PROTOCOL.md) pass
// through unchanged. The program's error-text table has a row for each.
enum
{
    kTIMErrInvalidArgument = 6017,
    kTIMErrNotLoggedIn = 6014,
    kTIMErrTimeout = 6012,
    // The gateway cannot be reached, or the connection was lost.
    kTIMErrNetwork = 6010,
    kTIMErrNotInit = 6013,
    // Not for the user: a lookup found nothing.
    kTIMErrNotFound = 6020,
    kTIMErrLocalFile = 6022,
    // The local message store cannot be opened.
    kTIMErrStore = 6005,
    kTIMErrKickedOff = 6208
};

// The 24 bytes that name one message: packed, little-endian.
#pragma pack(push, 1)
typedef struct
{
    uint32_t time;
    int32_t isSelf;
    uint64_t seq;
    uint64_t rand;
} TIMMsgLocator;
#pragma pack(pop)

typedef void (*TIMCommOnSuccess)(void* data);
typedef void (*TIMCommOnError)(int code, const char* desc, void* data);
typedef struct
{
    TIMCommOnSuccess OnSuccess;
    TIMCommOnError OnError;
    void* data;
} TIMCommCB;

typedef void (*TIMMsgsOnSuccess)(TIMMessageHandle* handles, uint32_t count, void* data);
typedef struct
{
    TIMMsgsOnSuccess OnSuccess;
    TIMCommOnError OnError;
    void* data;
} TIMGetMsgCB;

typedef void (*TIMDataOnSuccess)(const char* bytes, uint32_t length, void* data);
typedef struct
{
    TIMDataOnSuccess OnSuccess;
    TIMCommOnError OnError;
    void* data;
} TIMGetDataCB;

typedef void (*TIMOnNewMessage)(TIMMessageHandle* handles, uint32_t count, void* data);
typedef struct
{
    TIMOnNewMessage OnNewMessage;
    void* data;
} TIMMessageCB;

typedef void (*TIMOnUserSigExpired)(void* data);
typedef struct
{
    TIMOnUserSigExpired OnUserSigExpired;
    void* data;
} TIMUserSigExpiredCB;

typedef void (*TIMOnConnected)(void* data);
typedef void (*TIMOnDisconnected)(void* data);
typedef struct
{
    TIMOnConnected OnConnected;
    TIMOnDisconnected OnDisconnected;
    void* data;
} TIMConnCB;

typedef void (*TIMOnKickOffline)(void* data);
typedef struct
{
    TIMOnKickOffline OnKickOffline;
    void* data;
} TIMForceOfflineCB;

typedef struct
{
    const char* account_type;
    const char* app_id_at_3rd;
    const char* identifier;
} TIMUserInfo;

// Callback records handed to the setters are kept by pointer: they must stay
// valid until TIMUninit.

// ---- set-up and sign-in
TIM_API void TIMSetMode(int mode);
TIM_API void TIMSetPath(const char* path);
TIM_API void TIMSetMessageCallBack(TIMMessageCB* cb);
TIM_API void TIMSetUserSigExpiredCallBack(TIMUserSigExpiredCB* cb);
TIM_API void TIMSetConnCallBack(TIMConnCB* cb);
TIM_API void TIMSetKickOfflineCallBack(TIMForceOfflineCB* cb);
TIM_API TIMForceOfflineCB* TIMGetKickOfflineCallBack(void);
// Gateway: "wss://host:port/path" (its certificate verified), or "ws://" to
// this machine only; null or empty keeps the one set before.
TIM_API int TIMInit(const char* gatewayUrl);
TIM_API int TIMLogin(int sdkAppId, const TIMUserInfo* user, const char* userSig, TIMCommCB* cb);
TIM_API int TIMLogout(TIMCommCB* cb);
// 0 while a user is logged in; the identifier is copied into id (capacity in *len).
TIM_API int TIMGetLoginUser(char* id, uint32_t* len);
TIM_API int TIMGetNetWorkStatus(void);
TIM_API void TIMSetNickName(const char* nick, uint32_t len, TIMCommCB* cb);
TIM_API int TIMUninit(void);
// A lost connection of a signed-in user is signed in again on a new one, with
// the same signature: first after firstMs, then at doubled pauses up to
// longestMs (defaults 500 and 4000). TIMConnCB tells of the loss and of the
// return; requests meanwhile fail with kTIMErrNetwork. A signature the
// gateway refuses then ends the session (the user is logged out) and
// TIMUserSigExpiredCB is called: the program signs in with a new one.
TIM_API void TIMSetReconnectDelay(uint32_t firstMs, uint32_t longestMs);
// Time a gateway call may take before it fails with kTIMErrTimeout (default 30000 ms).
TIM_API void TIMSetRequestTimeout(uint32_t ms);
// The gateway given to TIMInit (for the agent library).
TIM_API int TIMGetGatewayUrl(char* url, uint32_t* len);
// A PEM file of certificate authorities a wss:// gateway may chain to besides
// the system's (null or empty: the system's only).
TIM_API void TIMSetGatewayCAFile(const char* path);
// The file set above (for the agent library); 0 when one is set.
TIM_API int TIMGetGatewayCAFile(char* path, uint32_t* len);

// ---- conversations
TIM_API TIMConversationHandle CreateConversation(void);
TIM_API void DestroyConversation(TIMConversationHandle conv);
TIM_API int TIMGetConversation(TIMConversationHandle conv, int type, const char* peer);
TIM_API uint64_t TIMGetConversationCount(void);
TIM_API int TIMGetConversationByIndex(TIMConversationHandle conv, uint64_t index);
TIM_API int GetConversationType(TIMConversationHandle conv);
TIM_API int GetConversationPeer(TIMConversationHandle conv, char* peer, uint32_t* len);
TIM_API uint64_t GetUnreadMessageNum(TIMConversationHandle conv);
// Marks read every message up to msg (all of them when msg is null).
TIM_API int SetReadMsg(TIMConversationHandle conv, TIMMessageHandle msg);
// Newest first: count messages older than last (the newest when last is null).
TIM_API int GetLocalMsgs(TIMConversationHandle conv, int count, TIMMessageHandle last,
                         TIMGetMsgCB* cb);
TIM_API int GetMsgs(TIMConversationHandle conv, int count, TIMMessageHandle last, TIMGetMsgCB* cb);
TIM_API int FindMessages(TIMConversationHandle conv, const TIMMsgLocator* locators, int count,
                         TIMGetMsgCB* cb);

// ---- messages
TIM_API TIMMessageHandle CreateTIMMessage(void);
TIM_API void DestroyTIMMessage(TIMMessageHandle msg);
TIM_API int AddElem(TIMMessageHandle msg, TIMMsgElemHandle elem);
TIM_API int SendMsg(TIMConversationHandle conv, TIMMessageHandle msg, TIMCommCB* cb);
TIM_API int DelMsgFromStorage(TIMConversationHandle conv, TIMMessageHandle msg);
TIM_API int GetConversationFromMsg(TIMConversationHandle conv, TIMMessageHandle msg);
TIM_API int GetMsgSender(TIMMessageHandle msg, char* id, uint32_t* len);
TIM_API uint32_t GetMsgTime(TIMMessageHandle msg);
TIM_API int IsMsgFromSelf(TIMMessageHandle msg);
TIM_API int IsMsgRead(TIMMessageHandle msg);
TIM_API uint64_t GetMsgUniqueID(TIMMessageHandle msg);
TIM_API int GetMsgLocator(TIMMessageHandle msg, TIMMsgLocator* locator);
TIM_API int GetMsgCustomStr(TIMMessageHandle msg, char* str, uint32_t* len);
TIM_API int SetMsgCustomStr(TIMMessageHandle msg, const char* str, uint32_t len);
TIM_API void SetMsgPriority(TIMMessageHandle msg, int priority);
TIM_API int GetElemCount(TIMMessageHandle msg);
// A handle of its own; release it with DestroyElem.
TIM_API TIMMsgElemHandle GetElem(TIMMessageHandle msg, int index);
TIM_API int GetElemType(TIMMsgElemHandle elem);
TIM_API void DestroyElem(TIMMsgElemHandle elem);

// ---- text
TIM_API TIMMsgElemHandle CreateMsgTextElem(void);
TIM_API void SetContent(TIMMsgElemHandle elem, const char* content);
TIM_API uint32_t GetContentLen(TIMMsgElemHandle elem);
TIM_API int GetContent(TIMMsgElemHandle elem, char* content, uint32_t* len);

// ---- image (image handles live as long as their element)
TIM_API TIMMsgElemHandle CreateMsgImageElem(void);
TIM_API void SetImageElemPath(TIMMsgElemHandle elem, const char* path, uint32_t len);
TIM_API void SetImageCompressLeval(TIMMsgElemHandle elem, int level);
TIM_API uint32_t GetImageNum(TIMMsgElemHandle elem);
TIM_API int GetImages(TIMMsgElemHandle elem, TIMImageHandle* images, uint32_t* num);
TIM_API int GetImageType(TIMImageHandle image);
TIM_API uint32_t GetImageSize(TIMImageHandle image);
TIM_API uint32_t GetImageWidth(TIMImageHandle image);
TIM_API uint32_t GetImageHeight(TIMImageHandle image);
TIM_API uint32_t GetImageURLLen(TIMImageHandle image);
TIM_API int GetImageURL(TIMImageHandle image, char* url, uint32_t* len);
TIM_API int GetImageElemUUID(TIMMsgElemHandle elem, char* uuid, uint32_t* len);
TIM_API int GetImageElemFormat(TIMMsgElemHandle elem);
TIM_API int GetImageFile(TIMImageHandle image, const char* path, TIMCommCB* cb);

// ---- sound
TIM_API TIMMsgElemHandle CreateSoundElemHandle(void);
TIM_API void SetSoundElemPath(TIMMsgElemHandle elem, const char* path, uint32_t len);
TIM_API void SetSoundElemDuration(TIMMsgElemHandle elem, uint32_t duration);
TIM_API uint32_t GetSoundElemDuration(TIMMsgElemHandle elem);
TIM_API int GetSoundFromSoundElem(TIMMsgElemHandle elem, TIMGetDataCB* cb);

// ---- file
TIM_API TIMMsgElemHandle CreateFileElemHandle(void);
TIM_API void SetFileElemFileName(TIMMsgElemHandle elem, const char* name, uint32_t len);
TIM_API void SetFileElemFilePath(TIMMsgElemHandle elem, const char* path, uint32_t len);
TIM_API int GetFileElemFileName(TIMMsgElemHandle elem, char* name, uint32_t* len);
TIM_API int GetFileFromFileElem(TIMMsgElemHandle elem, TIMGetDataCB* cb);

// ---- custom
TIM_API TIMMsgElemHandle CreateCustomElemHandle(void);
TIM_API void SetCustomElemData(TIMMsgElemHandle elem, const char* data, uint32_t len);
TIM_API void SetCustomElemDesc(TIMMsgElemHandle elem, const char* desc, uint32_t len);
TIM_API int GetCustomElemData(TIMMsgElemHandle elem, char* data, uint32_t* len);
TIM_API int GetCustomElemDesc(TIMMsgElemHandle elem, char* desc, uint32_t* len);

// ---- face
TIM_API TIMMsgElemHandle CreateFaceElemHandle(void);
TIM_API void SetFaceElemIndex(TIMMsgElemHandle elem, int index);
TIM_API int GetFaceElemIndex(TIMMsgElemHandle elem);

// ---- group tips (user handles live as long as their element)
TIM_API int GetGroupTipsInfoType(TIMMsgElemHandle elem);
TIM_API int GetGroupTipsInfoOperatorID(TIMMsgElemHandle elem, char* id, uint32_t* len);
TIM_API uint32_t GetGroupTipsInfoUsersNum(TIMMsgElemHandle elem);
TIM_API int GetGroupTipsInfoUsers(TIMMsgElemHandle elem, TIMGroupTipsUserHandle* users,
                                  uint32_t* num);
TIM_API int GetGroupTipsUserInfoID(TIMGroupTipsUserHandle user, char* id, uint32_t* len);

#ifdef __cplusplus
}
#endif
