// The flat C interface over the SDK core.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <utility>

#include "Sdk.h"
#include "libtim.h"

using namespace tim;

namespace {

Sdk& sdk()
{
    return Sdk::get();
}

// Copies a text into a caller's buffer of capacity *len (NUL included);
// *len becomes the number of bytes copied.
int copyOut(const std::string& s, char* buf, uint32_t* len)
{
    if (!buf || !len || *len == 0)
        return kTIMErrInvalidArgument;
    const size_t n = std::min<size_t>(s.size(), *len - 1);
    std::memcpy(buf, s.data(), n);
    buf[n] = '\0';
    *len = static_cast<uint32_t>(n);
    return 0;
}

std::string text(const char* p, uint32_t len)
{
    return p ? std::string(p, len) : std::string();
}

std::string text(const char* p)
{
    return p ? std::string(p) : std::string();
}

ConvHandle* conv(TIMConversationHandle h)
{
    return static_cast<ConvHandle*>(h);
}

// The handle's own pointer: a getter holds no reference of its own.
const MsgPtr& msg(TIMMessageHandle h)
{
    static const MsgPtr none;
    return h ? static_cast<MsgHandle*>(h)->msg : none;
}

const ElemPtr& elem(TIMMsgElemHandle h)
{
    static const ElemPtr none;
    return h ? static_cast<ElemHandle*>(h)->elem : none;
}

TIMMsgElemHandle newElem(int type)
{
    auto e = std::make_shared<Elem>();
    e->type = type;
    return new ElemHandle{e};
}

TIMCommCB comm(const TIMCommCB* cb)
{
    return cb ? *cb : TIMCommCB{nullptr, nullptr, nullptr};
}

TIMGetMsgCB msgs(const TIMGetMsgCB* cb)
{
    return cb ? *cb : TIMGetMsgCB{nullptr, nullptr, nullptr};
}

uint64_t seqOf(TIMMessageHandle h)
{
    const MsgPtr& m = msg(h);
    if (!m)
        return 0;
    std::lock_guard<std::mutex> g(msgMutex());
    return m->seq;
}

int fetchData(const ElemPtr& e, int type, TIMGetDataCB* cb)
{
    if (!e || e->type != type || !cb)
        return kTIMErrInvalidArgument;
    std::string url, path;
    {
        std::lock_guard<std::mutex> g(msgMutex());
        url = e->url;
        path = e->path;
    }
    TIMGetDataCB c = *cb;
    return sdk().fetch(url, path, [c](int code, const std::string& err, const std::string& bytes) {
        if (code == 0) {
            if (c.OnSuccess)
                c.OnSuccess(bytes.data(), static_cast<uint32_t>(bytes.size()), c.data);
        } else if (c.OnError) {
            c.OnError(code, err.c_str(), c.data);
        }
    });
}

}  // namespace

extern "C" {

// ---- set-up and sign-in

void TIMSetMode(int mode)
{
    sdk().mode = mode;
}

void TIMSetPath(const char* path)
{
    sdk().setPath(text(path));
}

void TIMSetMessageCallBack(TIMMessageCB* cb)
{
    sdk().messageCb = cb;
}

void TIMSetUserSigExpiredCallBack(TIMUserSigExpiredCB* cb)
{
    sdk().sigExpiredCb = cb;
}

void TIMSetConnCallBack(TIMConnCB* cb)
{
    sdk().connCb = cb;
}

void TIMSetKickOfflineCallBack(TIMForceOfflineCB* cb)
{
    sdk().kickCb = cb;
}

TIMForceOfflineCB* TIMGetKickOfflineCallBack(void)
{
    return sdk().kickCb;
}

int TIMInit(const char* gatewayUrl)
{
    if (gatewayUrl && *gatewayUrl)
        sdk().setGateway(gatewayUrl);
    return sdk().init();
}

int TIMLogin(int sdkAppId, const TIMUserInfo* user, const char* userSig, TIMCommCB* cb)
{
    if (!user)
        return kTIMErrInvalidArgument;
    return sdk().login(sdkAppId, text(user->account_type), text(user->app_id_at_3rd),
                       text(user->identifier), text(userSig), comm(cb));
}

int TIMLogout(TIMCommCB* cb)
{
    return sdk().logout(cb);
}

int TIMGetLoginUser(char* id, uint32_t* len)
{
    std::string who;
    if (!sdk().loginUser(&who))
        return kTIMErrNotLoggedIn;
    if (id && len)
        copyOut(who, id, len);
    return 0;
}

int TIMGetNetWorkStatus(void)
{
    return sdk().networkStatus();
}

void TIMSetNickName(const char* nick, uint32_t len, TIMCommCB* cb)
{
    sdk().setNick(text(nick, len), comm(cb));
}

int TIMUninit(void)
{
    return sdk().uninit();
}

void TIMSetRequestTimeout(uint32_t ms)
{
    sdk().setTimeout(ms);
}

void TIMSetReconnectDelay(uint32_t firstMs, uint32_t longestMs)
{
    sdk().setRelinkDelays(firstMs, longestMs);
}

int TIMGetGatewayUrl(char* url, uint32_t* len)
{
    return copyOut(sdk().gateway(), url, len);
}

void TIMSetGatewayCAFile(const char* path)
{
    sdk().setCaFile(text(path));
}

int TIMGetGatewayCAFile(char* path, uint32_t* len)
{
    const std::string file = sdk().caFile();
    if (file.empty())
        return kTIMErrNotFound;
    return copyOut(file, path, len);
}

// ---- conversations

TIMConversationHandle CreateConversation(void)
{
    return new ConvHandle;
}

void DestroyConversation(TIMConversationHandle c)
{
    delete conv(c);
}

int TIMGetConversation(TIMConversationHandle c, int type, const char* peer)
{
    if (!c || !peer || !*peer)
        return kTIMErrInvalidArgument;
    if (type != kTIMConvC2C && type != kTIMConvGroup && type != kTIMConvSystem)
        return kTIMErrInvalidArgument;
    conv(c)->type = type;
    conv(c)->peer = peer;
    conv(c)->bound = true;
    return 0;
}

uint64_t TIMGetConversationCount(void)
{
    return sdk().store.conversations().size();
}

int TIMGetConversationByIndex(TIMConversationHandle c, uint64_t index)
{
    if (!c)
        return kTIMErrInvalidArgument;
    const auto list = sdk().store.conversations();
    if (index >= list.size())
        return kTIMErrNotFound;
    conv(c)->type = list[index].first;
    conv(c)->peer = list[index].second;
    conv(c)->bound = true;
    return 0;
}

int GetConversationType(TIMConversationHandle c)
{
    return c ? conv(c)->type : 0;
}

int GetConversationPeer(TIMConversationHandle c, char* peer, uint32_t* len)
{
    if (!c)
        return kTIMErrInvalidArgument;
    return copyOut(conv(c)->peer, peer, len);
}

uint64_t GetUnreadMessageNum(TIMConversationHandle c)
{
    if (!c || !conv(c)->bound)
        return 0;
    return sdk().store.unread(conv(c)->type, conv(c)->peer);
}

int SetReadMsg(TIMConversationHandle c, TIMMessageHandle m)
{
    if (!c || !conv(c)->bound)
        return kTIMErrInvalidArgument;
    if (!sdk().loginUser(nullptr))
        return kTIMErrNotLoggedIn;
    const MsgPtr& p = msg(m);
    if (p) {
        uint64_t seq;
        {
            std::lock_guard<std::mutex> g(msgMutex());
            p->read = true;
            seq = p->seq;
        }
        sdk().store.markRead(conv(c)->type, conv(c)->peer, seq, false);
    } else {
        sdk().store.markRead(conv(c)->type, conv(c)->peer, 0, true);
    }
    return 0;
}

int GetLocalMsgs(TIMConversationHandle c, int count, TIMMessageHandle last, TIMGetMsgCB* cb)
{
    if (!c)
        return kTIMErrInvalidArgument;
    return sdk().localMessages(*conv(c), count, seqOf(last), msgs(cb));
}

int GetMsgs(TIMConversationHandle c, int count, TIMMessageHandle last, TIMGetMsgCB* cb)
{
    if (!c)
        return kTIMErrInvalidArgument;
    return sdk().serverMessages(*conv(c), count, seqOf(last), msgs(cb));
}

int FindMessages(TIMConversationHandle c, const TIMMsgLocator* locators, int count, TIMGetMsgCB* cb)
{
    if (!c || (!locators && count > 0) || count < 0)
        return kTIMErrInvalidArgument;
    std::vector<TIMMsgLocator> list(locators, locators + count);
    return sdk().findMessages(*conv(c), std::move(list), msgs(cb));
}

// ---- messages

TIMMessageHandle CreateTIMMessage(void)
{
    return new MsgHandle{std::make_shared<Msg>()};
}

void DestroyTIMMessage(TIMMessageHandle m)
{
    delete static_cast<MsgHandle*>(m);
}

int AddElem(TIMMessageHandle m, TIMMsgElemHandle e)
{
    const MsgPtr& p = msg(m);
    const ElemPtr& el = elem(e);
    if (!p || !el)
        return kTIMErrInvalidArgument;
    std::lock_guard<std::mutex> g(msgMutex());
    if (p->status != 0)
        return kTIMErrInvalidArgument;  // sent or received messages are fixed
    p->elems.push_back(el);
    return 0;
}

int SendMsg(TIMConversationHandle c, TIMMessageHandle m, TIMCommCB* cb)
{
    // Held here: the send's callback may release the handle before this returns.
    const MsgPtr p = msg(m);
    if (!c || !p)
        return kTIMErrInvalidArgument;
    return sdk().send(*conv(c), p, comm(cb));
}

int DelMsgFromStorage(TIMConversationHandle c, TIMMessageHandle m)
{
    const MsgPtr& p = msg(m);
    if (!c || !p)
        return kTIMErrInvalidArgument;
    return sdk().store.remove(p->convType, p->convPeer, p->uid) ? 0 : kTIMErrNotFound;
}

int GetConversationFromMsg(TIMConversationHandle c, TIMMessageHandle m)
{
    const MsgPtr& p = msg(m);
    if (!c || !p || p->convPeer.empty())
        return kTIMErrInvalidArgument;
    conv(c)->type = p->convType;
    conv(c)->peer = p->convPeer;
    conv(c)->bound = true;
    return 0;
}

int GetMsgSender(TIMMessageHandle m, char* id, uint32_t* len)
{
    const MsgPtr& p = msg(m);
    if (!p)
        return kTIMErrInvalidArgument;
    return copyOut(p->sender, id, len);
}

uint32_t GetMsgTime(TIMMessageHandle m)
{
    const MsgPtr& p = msg(m);
    if (!p)
        return 0;
    std::lock_guard<std::mutex> g(msgMutex());
    return p->time;
}

int IsMsgFromSelf(TIMMessageHandle m)
{
    const MsgPtr& p = msg(m);
    return p && p->self ? 1 : 0;
}

int IsMsgRead(TIMMessageHandle m)
{
    const MsgPtr& p = msg(m);
    if (!p)
        return 0;
    std::lock_guard<std::mutex> g(msgMutex());
    return p->read ? 1 : 0;
}

uint64_t GetMsgUniqueID(TIMMessageHandle m)
{
    const MsgPtr& p = msg(m);
    return p ? p->uid : 0;
}

int GetMsgLocator(TIMMessageHandle m, TIMMsgLocator* locator)
{
    const MsgPtr& p = msg(m);
    if (!p || !locator)
        return kTIMErrInvalidArgument;
    std::lock_guard<std::mutex> g(msgMutex());
    locator->time = p->time;
    locator->isSelf = p->self ? 1 : 0;
    locator->seq = p->seq;
    locator->rand = p->rand;
    return 0;
}

int GetMsgCustomStr(TIMMessageHandle m, char* s, uint32_t* len)
{
    const MsgPtr& p = msg(m);
    if (!p)
        return kTIMErrInvalidArgument;
    std::string copy;
    {
        std::lock_guard<std::mutex> g(msgMutex());
        copy = p->custom;
    }
    return copyOut(copy, s, len);
}

int SetMsgCustomStr(TIMMessageHandle m, const char* s, uint32_t len)
{
    const MsgPtr& p = msg(m);
    if (!p)
        return kTIMErrInvalidArgument;
    const std::string value = text(s, len);
    int status;
    {
        std::lock_guard<std::mutex> g(msgMutex());
        p->custom = value;
        status = p->status;
    }
    // Kept in the local store for messages it holds.
    if (status != 0)
        sdk().store.setCustom(p->convType, p->convPeer, p->uid, value);
    return 0;
}

void SetMsgPriority(TIMMessageHandle m, int priority)
{
    const MsgPtr& p = msg(m);
    if (!p)
        return;
    std::lock_guard<std::mutex> g(msgMutex());
    p->priority = priority;
}

int GetElemCount(TIMMessageHandle m)
{
    const MsgPtr& p = msg(m);
    if (!p)
        return 0;
    std::lock_guard<std::mutex> g(msgMutex());
    return static_cast<int>(p->elems.size());
}

TIMMsgElemHandle GetElem(TIMMessageHandle m, int index)
{
    const MsgPtr& p = msg(m);
    if (!p)
        return nullptr;
    std::lock_guard<std::mutex> g(msgMutex());
    if (index < 0 || index >= static_cast<int>(p->elems.size()))
        return nullptr;
    return new ElemHandle{p->elems[static_cast<size_t>(index)]};
}

int GetElemType(TIMMsgElemHandle e)
{
    const ElemPtr& p = elem(e);
    return p ? p->type : 0;
}

void DestroyElem(TIMMsgElemHandle e)
{
    delete static_cast<ElemHandle*>(e);
}

// ---- text

TIMMsgElemHandle CreateMsgTextElem(void)
{
    return newElem(kTIMElemText);
}

void SetContent(TIMMsgElemHandle e, const char* content)
{
    if (const ElemPtr& p = elem(e))
        p->text = text(content);
}

uint32_t GetContentLen(TIMMsgElemHandle e)
{
    const ElemPtr& p = elem(e);
    return p ? static_cast<uint32_t>(p->text.size()) : 0;
}

int GetContent(TIMMsgElemHandle e, char* content, uint32_t* len)
{
    const ElemPtr& p = elem(e);
    if (!p || p->type != kTIMElemText)
        return kTIMErrInvalidArgument;
    return copyOut(p->text, content, len);
}

// ---- image

TIMMsgElemHandle CreateMsgImageElem(void)
{
    return newElem(kTIMElemImage);
}

void SetImageElemPath(TIMMsgElemHandle e, const char* path, uint32_t len)
{
    if (const ElemPtr& p = elem(e))
        p->path = text(path, len);
}

void SetImageCompressLeval(TIMMsgElemHandle e, int level)
{
    if (const ElemPtr& p = elem(e))
        p->compress = level;
}

uint32_t GetImageNum(TIMMsgElemHandle e)
{
    const ElemPtr& p = elem(e);
    if (!p)
        return 0;
    std::lock_guard<std::mutex> g(msgMutex());
    return static_cast<uint32_t>(p->images.size());
}

int GetImages(TIMMsgElemHandle e, TIMImageHandle* images, uint32_t* num)
{
    const ElemPtr& p = elem(e);
    if (!p || !images || !num)
        return kTIMErrInvalidArgument;
    std::lock_guard<std::mutex> g(msgMutex());
    const uint32_t n = std::min<uint32_t>(*num, static_cast<uint32_t>(p->images.size()));
    for (uint32_t i = 0; i < n; ++i)
        images[i] = &p->images[i];
    *num = n;
    return 0;
}

int GetImageType(TIMImageHandle i)
{
    return i ? static_cast<Image*>(i)->type : -1;
}

uint32_t GetImageSize(TIMImageHandle i)
{
    return i ? static_cast<Image*>(i)->size : 0;
}

uint32_t GetImageWidth(TIMImageHandle i)
{
    return i ? static_cast<Image*>(i)->width : 0;
}

uint32_t GetImageHeight(TIMImageHandle i)
{
    return i ? static_cast<Image*>(i)->height : 0;
}

uint32_t GetImageURLLen(TIMImageHandle i)
{
    return i ? static_cast<uint32_t>(static_cast<Image*>(i)->url.size()) : 0;
}

int GetImageURL(TIMImageHandle i, char* url, uint32_t* len)
{
    if (!i)
        return kTIMErrInvalidArgument;
    return copyOut(static_cast<Image*>(i)->url, url, len);
}

int GetImageElemUUID(TIMMsgElemHandle e, char* uuid, uint32_t* len)
{
    const ElemPtr& p = elem(e);
    if (!p)
        return kTIMErrInvalidArgument;
    std::lock_guard<std::mutex> g(msgMutex());
    return copyOut(p->uuid, uuid, len);
}

int GetImageElemFormat(TIMMsgElemHandle e)
{
    const ElemPtr& p = elem(e);
    if (!p)
        return kTIMImageUnknown;
    std::lock_guard<std::mutex> g(msgMutex());
    return p->format;
}

int GetImageFile(TIMImageHandle i, const char* path, TIMCommCB* cb)
{
    if (!i || !path || !*path)
        return kTIMErrInvalidArgument;
    const std::string url = static_cast<Image*>(i)->url;
    const std::string target = path;
    const TIMCommCB c = comm(cb);
    return sdk().fetch(url, std::string(),
                       [c, target](int code, const std::string& err, const std::string& bytes) {
                           if (code != 0) {
                               if (c.OnError)
                                   c.OnError(code, err.c_str(), c.data);
                               return;
                           }
                           std::ofstream out(target, std::ios::binary | std::ios::trunc);
                           out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                           out.close();
                           if (!out) {
                               if (c.OnError)
                                   c.OnError(kTIMErrLocalFile, "cannot write the image file",
                                             c.data);
                           } else if (c.OnSuccess) {
                               c.OnSuccess(c.data);
                           }
                       });
}

// ---- sound

TIMMsgElemHandle CreateSoundElemHandle(void)
{
    return newElem(kTIMElemSound);
}

void SetSoundElemPath(TIMMsgElemHandle e, const char* path, uint32_t len)
{
    if (const ElemPtr& p = elem(e))
        p->path = text(path, len);
}

void SetSoundElemDuration(TIMMsgElemHandle e, uint32_t duration)
{
    if (const ElemPtr& p = elem(e))
        p->duration = duration;
}

uint32_t GetSoundElemDuration(TIMMsgElemHandle e)
{
    const ElemPtr& p = elem(e);
    return p ? p->duration : 0;
}

int GetSoundFromSoundElem(TIMMsgElemHandle e, TIMGetDataCB* cb)
{
    return fetchData(elem(e), kTIMElemSound, cb);
}

// ---- file

TIMMsgElemHandle CreateFileElemHandle(void)
{
    return newElem(kTIMElemFile);
}

void SetFileElemFileName(TIMMsgElemHandle e, const char* name, uint32_t len)
{
    if (const ElemPtr& p = elem(e))
        p->text = text(name, len);
}

void SetFileElemFilePath(TIMMsgElemHandle e, const char* path, uint32_t len)
{
    if (const ElemPtr& p = elem(e))
        p->path = text(path, len);
}

int GetFileElemFileName(TIMMsgElemHandle e, char* name, uint32_t* len)
{
    const ElemPtr& p = elem(e);
    if (!p || p->type != kTIMElemFile)
        return kTIMErrInvalidArgument;
    std::lock_guard<std::mutex> g(msgMutex());
    return copyOut(p->text, name, len);
}

int GetFileFromFileElem(TIMMsgElemHandle e, TIMGetDataCB* cb)
{
    return fetchData(elem(e), kTIMElemFile, cb);
}

// ---- custom

TIMMsgElemHandle CreateCustomElemHandle(void)
{
    return newElem(kTIMElemCustom);
}

void SetCustomElemData(TIMMsgElemHandle e, const char* data, uint32_t len)
{
    if (const ElemPtr& p = elem(e))
        p->text = text(data, len);
}

void SetCustomElemDesc(TIMMsgElemHandle e, const char* desc, uint32_t len)
{
    if (const ElemPtr& p = elem(e))
        p->desc = text(desc, len);
}

int GetCustomElemData(TIMMsgElemHandle e, char* data, uint32_t* len)
{
    const ElemPtr& p = elem(e);
    if (!p || p->type != kTIMElemCustom)
        return kTIMErrInvalidArgument;
    return copyOut(p->text, data, len);
}

int GetCustomElemDesc(TIMMsgElemHandle e, char* desc, uint32_t* len)
{
    const ElemPtr& p = elem(e);
    if (!p || p->type != kTIMElemCustom)
        return kTIMErrInvalidArgument;
    return copyOut(p->desc, desc, len);
}

// ---- face

TIMMsgElemHandle CreateFaceElemHandle(void)
{
    return newElem(kTIMElemFace);
}

void SetFaceElemIndex(TIMMsgElemHandle e, int index)
{
    if (const ElemPtr& p = elem(e))
        p->faceIndex = index;
}

int GetFaceElemIndex(TIMMsgElemHandle e)
{
    const ElemPtr& p = elem(e);
    return p ? p->faceIndex : 0;
}

// ---- group tips

int GetGroupTipsInfoType(TIMMsgElemHandle e)
{
    const ElemPtr& p = elem(e);
    return p && p->type == kTIMElemGroupTips ? p->tipsType : 0;
}

int GetGroupTipsInfoOperatorID(TIMMsgElemHandle e, char* id, uint32_t* len)
{
    const ElemPtr& p = elem(e);
    if (!p || p->type != kTIMElemGroupTips)
        return kTIMErrInvalidArgument;
    return copyOut(p->tipsOperator, id, len);
}

uint32_t GetGroupTipsInfoUsersNum(TIMMsgElemHandle e)
{
    const ElemPtr& p = elem(e);
    return p && p->type == kTIMElemGroupTips ? static_cast<uint32_t>(p->tipsUsers.size()) : 0;
}

int GetGroupTipsInfoUsers(TIMMsgElemHandle e, TIMGroupTipsUserHandle* users, uint32_t* num)
{
    const ElemPtr& p = elem(e);
    if (!p || p->type != kTIMElemGroupTips || !users || !num)
        return kTIMErrInvalidArgument;
    const uint32_t n = std::min<uint32_t>(*num, static_cast<uint32_t>(p->tipsUsers.size()));
    for (uint32_t i = 0; i < n; ++i)
        users[i] = &p->tipsUsers[i];
    *num = n;
    return 0;
}

int GetGroupTipsUserInfoID(TIMGroupTipsUserHandle user, char* id, uint32_t* len)
{
    if (!user)
        return kTIMErrInvalidArgument;
    return copyOut(*static_cast<std::string*>(user), id, len);
}

}  // extern "C"
