// The chat-SDK binding: conversations, the two message readers and sending.

#include <QDebug>
#include <QFile>

#include <cstdlib>
#include <memory>
#include <vector>

#include "VChatSdk.h"
#include "VChatSdkBinding.h"
#include "VFaceText.h"
#include "libtim.h"

using namespace VChatSdkBinding;

namespace {

// Identifiers are shorter than 64 bytes; one byte more tells a longer one.
constexpr uint32_t kIdCap = 65;
// Names, addresses and custom strings of history records.
constexpr uint32_t kNameCap = 260;
// Custom data and descriptions: at most 65535 bytes.
constexpr uint32_t kCustomCap = 65537;

// Turns SDK messages into the program's records and the program's content into SDK messages.
// History pages go through readPage, which collects the records of all elements and hands them
// over in one answer. New messages go through newMessageReader, which gives the listener one call
// per record, a voice message only once its data has been handled. Both start from
// readMessageFacts, whose record is copied for each element. Sending packs the element, message
// and conversation handles in a SendRecord that lives until the SDK answers. SDK callbacks get
// their object as a void pointer, so the type they cast to must be the type passed in.
std::string bytes(const QString& s)
{
    return s.toUtf8().toStdString();
}

// Tells a whole text from one that may have been cut: readText returns at most cap - 1 bytes. With
// cap 65, 63 bytes pass (64 < 65), while 64 bytes fail (65 < 65 is false), because a longer text
// would look the same.
bool fits(const std::string& s, uint32_t cap)
{
    return s.size() + 1 < cap;
}

// The text read straight into its string.
std::string textContent(TIMMsgElemHandle e)
{
    const uint32_t n = GetContentLen(e);
    std::string out(n, '\0');
    // The room includes the terminating NUL, which lands on the string's own terminator at out[n].
    // The SDK sets len to the length written, and a shorter text is trimmed below.
    uint32_t len = n + 1;
    // An unreadable text gives an empty one; the record is still made, with no message in it.
    if (GetContent(e, &out[0], &len) != 0)
        return std::string();
    if (len < n)
        out.resize(len);
    return out;
}

std::string imageUrl(TIMImageHandle image)
{
    // The buffer is sized from the URL itself, one byte more for the NUL, so no fixed limit
    // applies here.
    std::string out;
    readText(GetImageURL, image, GetImageURLLen(image) + 1, &out);
    return out;
}

std::vector<TIMImageHandle> images(TIMMsgElemHandle e)
{
    // n is the room on the way in and the number filled on the way out, so the list is cut to it.
    // A failure gives an empty list, and the callers' loops then make no record.
    uint32_t n = GetImageNum(e);
    std::vector<TIMImageHandle> list(n);
    if (n == 0 || GetImages(e, list.data(), &n) != 0)
        return {};
    list.resize(n);
    return list;
}

// The custom data, or the description when the data is empty or unreadable.
// False when the chosen text is longer than a record holds.
bool customText(TIMMsgElemHandle e, std::string* out)
{
    // sendMessage stores the same content in both places, so for its own messages the description
    // is an equal substitute.
    if (!readText(GetCustomElemData, e, kCustomCap, out) || out->empty())
        readText(GetCustomElemDesc, e, kCustomCap, out);
    if (fits(*out, kCustomCap))
        return true;
    qDebug() << "custom element longer than 65535 bytes skipped";
    return false;
}

// The message's custom string; a path cut at the buffer would name another file.
std::string customString(TIMMessageHandle msg)
{
    std::string out;
    if (!readText(GetMsgCustomStr, msg, kNameCap, &out))
        return std::string();
    if (!fits(out, kNameCap)) {
        qDebug() << "custom string longer than 259 bytes not read";
        return std::string();
    }
    return out;
}

std::string userId(TextGetter getter, void* handle, bool* ok)
{
    // ok is set anew by each call, so one bad id in a list of users does not affect the next one.
    std::string id;
    *ok = readText(getter, handle, kIdCap, &id) && fits(id, kIdCap);
    if (!*ok)
        qDebug() << "group tips user id of 64 bytes or more skipped";
    return id;
}

void groupTips(TIMMsgElemHandle e, const LocalMessage& base, std::vector<LocalMessage>* out)
{
    // Starts as a copy of the message's facts; in the cases with a user, peer is then changed from
    // the sender to the user the tip is about.
    LocalMessage r = base;
    r.messageType = 7;
    r.tipsType = GetGroupTipsInfoType(e);
    bool ok = true;
    switch (r.tipsType) {
        case 1:
        case 3:
        case 4:
        case 5: {
            // One record for each user: with three users, one of whom has an id of 64 bytes or
            // more, two records are added.
            uint32_t n = GetGroupTipsInfoUsersNum(e);
            std::vector<TIMGroupTipsUserHandle> users(n);
            if (n == 0 || GetGroupTipsInfoUsers(e, users.data(), &n) != 0)
                return;
            for (uint32_t i = 0; i < n; ++i) {
                r.peer = userId(GetGroupTipsUserInfoID, users[i], &ok);
                if (ok)
                    out->push_back(r);
            }
            return;
        }
        case 2:
            r.peer = userId(GetGroupTipsInfoOperatorID, e, &ok);
            if (ok)
                out->push_back(r);
            return;
        case 6:
        case 7:
            // These two kinds name no user, so the sender is removed and does not pass for one.
            r.peer.clear();
            out->push_back(r);
            return;
        default:
            return;
    }
}

// History form of the element-to-record table. The common record, a text, is
// filled where it lies in the page; the last element may take base.
void historyRecords(TIMMessageHandle msg, TIMMsgElemHandle e, LocalMessage& base, bool last,
                    std::vector<LocalMessage>* out)
{
    const int type = GetElemType(e);
    // base may be moved away here, which is sound only because last is true for the final element;
    // nothing may read base after that.
    if (type == kTIMElemText) {
        if (last)
            out->push_back(std::move(base));
        else
            out->push_back(base);
        // Both fields are set after the push, on the record in the page, so a long text is not
        // copied a second time.
        out->back().messageType = 1;
        out->back().message = textContent(e);
        return;
    }
    LocalMessage r = base;
    switch (type) {
        case kTIMElemImage:
            r.messageType = 3;
            r.filepath = customString(msg);
            // Smaller versions of the picture are passed over. r is reused between images, so each
            // field that differs has to be set again in the loop.
            for (TIMImageHandle image : images(e)) {
                if (GetImageType(image) != kTIMImageOriginal || GetImageSize(image) == 0)
                    continue;
                r.message = imageUrl(image);
                r.imageMetaData = {GetImageSize(image), GetImageWidth(image),
                                   GetImageHeight(image)};
                out->push_back(r);
            }
            break;
        case kTIMElemSound:
            r.messageType = 2;
            r.message = std::to_string(GetSoundElemDuration(e));
            r.filepath = customString(msg);
            out->push_back(r);
            break;
        case kTIMElemFile:
            r.messageType = 5;
            readText(GetFileElemFileName, e, kNameCap, &r.message);
            r.filepath = customString(msg);
            out->push_back(r);
            break;
        case kTIMElemCustom:
            r.messageType = 8;
            if (!customText(e, &r.message))
                break;
            r.filepath = customString(msg);
            out->push_back(r);
            break;
        case kTIMElemFace:
            r.messageType = 4;
            r.message = std::to_string(GetFaceElemIndex(e));
            out->push_back(r);
            break;
        case kTIMElemGroupTips:
            groupTips(e, base, out);
            break;
        default:
            break;
    }
}

// Runs on an SDK thread. The listener gets pointers into r, which are good only for the length of
// the call.
void deliver(IChatServiceListener* listener, const LocalMessage& r)
{
    listener->OnNewMessage(r.peer.c_str(), r.conversationType, r.messageType, r.message.c_str(),
                           r.filepath.c_str(), r.conversationPeer.c_str(), r.messagetime, r.locator,
                           r.isRead, r.msgId);
}

// A voice message waiting for its data.
struct PendingSound
{
    // A copy, because the message's own record is gone by the time the data arrives.
    LocalMessage record;
    IChatServiceListener* listener = nullptr;
};

void soundArrived(const char* data, uint32_t length, void* p)
{
    std::unique_ptr<PendingSound> s(static_cast<PendingSound*>(p));
    // A failed write removes the file, so the path is cleared too: the listener gets the message
    // all the same, but never a path to nothing.
    if (!writeMediaFile(s->record.filepath, data, length)) {
        qDebug() << "voice message file not written";
        s->record.filepath.clear();
    }
    deliver(s->listener, s->record);
}

void soundFailed(int code, const char*, void* p)
{
    std::unique_ptr<PendingSound> s(static_cast<PendingSound*>(p));
    qDebug() << "voice message download failed" << code;
    s->record.filepath.clear();
    deliver(s->listener, s->record);
}

// Delivered only after its data was handled; without a file, with an empty path.
void newSound(TIMMessageHandle msg, TIMMsgElemHandle e, LocalMessage r,
              IChatServiceListener* listener)
{
    r.messageType = 2;
    r.message = std::to_string(GetSoundElemDuration(e));
    std::string folder, error;
    if (!peerFolder(soundDir(), r.conversationPeer, &folder, &error)) {
        qDebug() << "voice message not fetched:" << QString::fromStdString(error);
        deliver(listener, r);
        return;
    }
    // Written to the message before the download begins, so that a later history read, which takes
    // filepath from the custom string, finds the same file.
    r.filepath = folder + guidName() + ".raw";
    SetMsgCustomStr(msg, r.filepath.data(), uint32_t(r.filepath.size()));
    auto* pending = new PendingSound{r, listener};
    TIMGetDataCB cb{soundArrived, soundFailed, pending};
    // From here pending belongs to the callbacks, which may run at once or later, so a message
    // that follows can reach the listener before this one. A refusal goes through soundFailed,
    // which delivers the record and frees it.
    const int status = GetSoundFromSoundElem(e, &cb);
    if (status != 0)
        soundFailed(status, "", pending);
}

// The new-message form of historyRecords. Images and files are delivered without a filepath, as
// nothing has been downloaded yet; the program fetches them later by locator through getImage or
// getFile.
void newRecords(TIMConversationHandle conv, TIMMessageHandle msg, TIMMsgElemHandle e,
                const LocalMessage& base, IChatServiceListener* listener)
{
    LocalMessage r = base;
    switch (GetElemType(e)) {
        case kTIMElemText:
            r.messageType = 1;
            r.message = textContent(e);
            deliver(listener, r);
            break;
        case kTIMElemImage:
            r.messageType = 3;
            for (TIMImageHandle image : images(e)) {
                if (GetImageType(image) != kTIMImageOriginal || GetImageSize(image) == 0 ||
                    GetImageURLLen(image) == 0)
                    continue;
                r.message = imageUrl(image);
                deliver(listener, r);
            }
            break;
        case kTIMElemSound:
            newSound(msg, e, r, listener);
            break;
        case kTIMElemFile: {
            r.messageType = 5;
            // The larger cap makes readText take its heap buffer; history records read the same
            // name with 260 bytes.
            readText(GetFileElemFileName, e, 65536, &r.message);
            std::string folder, error;
            // Called just to have the folder made ahead of a download. The message is delivered
            // whether or not that worked.
            if (!peerFolder(fileDir(), r.conversationPeer, &folder, &error))
                qDebug() << "no file folder:" << QString::fromStdString(error);
            deliver(listener, r);
            break;
        }
        case kTIMElemCustom:
            r.messageType = 8;
            if (customText(e, &r.message))
                deliver(listener, r);
            break;
        case kTIMElemFace:
            r.messageType = 4;
            r.message = std::to_string(GetFaceElemIndex(e));
            deliver(listener, r);
            break;
        case kTIMElemGroupTips:
        case kTIMElemGroupReport:
            // Not delivered to the listener, only marked as read. Group tips do appear as records
            // when history is read.
            SetReadMsg(conv, msg);
            break;
        default:
            break;
    }
}

// Each element the SDK returns, in order, released after use; fn(e, last).
template <typename Fn>
void forEachElem(TIMMessageHandle msg, Fn fn)
{
    const int elems = GetElemCount(msg);
    for (int k = 0; k < elems; ++k) {
        // The handle is good only while fn runs, so fn must not keep it. last is true for the
        // final index: with three elements, at k = 2.
        if (TIMMsgElemHandle e = GetElem(msg, k)) {
            fn(e, k + 1 == elems);
            DestroyElem(e);
        }
    }
}

// The messages are ignored on purpose: getMessages only reports that the fetch is over, and makes
// no records.
void syncSuccess(TIMMessageHandle*, uint32_t, void* data)
{
    if (data)
        static_cast<IChatServiceCallBack*>(data)->OnSuccess();
}

void syncError(int code, const char* desc, void* data)
{
    if (data)
        static_cast<IChatServiceCallBack*>(data)->OnError(code, desc ? desc : "");
}

// What the SDK holds of one send until its answer.
struct SendRecord
{
    // All three handles are owned. They have to stay alive until the SDK answers, as the answer
    // functions still use msg and conv.
    TIMMsgElemHandle elem;
    TIMMessageHandle msg;
    TIMConversationHandle conv;
    IChatServiceSendMsgCallBack* callback;

    ~SendRecord()
    {
        DestroyElem(elem);
        DestroyTIMMessage(msg);
        DestroyConversation(conv);
    }
};

// Everything the answer needs is read from the message first; then the handles are released, and
// only then does the callback run, so it holds no SDK handle open however long it takes.
void sendSucceeded(void* data)
{
    std::unique_ptr<SendRecord> r(static_cast<SendRecord*>(data));
    SetReadMsg(r->conv, r->msg);
    TIMMsgLocator l{};
    GetMsgLocator(r->msg, &l);
    const uint64_t id = GetMsgUniqueID(r->msg);
    IChatServiceSendMsgCallBack* cb = r->callback;
    r.reset();
    const VMsgLocator locator{l.time, l.isSelf, l.seq, l.rand, id};
    if (cb)
        cb->onSuccess(locator, id);
}

void sendFailed(int code, const char* desc, void* data)
{
    std::unique_ptr<SendRecord> r(static_cast<SendRecord*>(data));
    // Needs both handles, so it comes before the reset below.
    DelMsgFromStorage(r->conv, r->msg);
    IChatServiceSendMsgCallBack* cb = r->callback;
    // Copied before the handles are released, so that the text handed on does not depend on them.
    const std::string text = desc ? desc : "";
    r.reset();
    if (cb)
        cb->onError(code, text.c_str());
}

// The element of one message type; null for a type that cannot be sent.
TIMMsgElemHandle makeElem(TIMMessageHandle msg, int messageType, const QString& content)
{
    // Two forms of the same content: the SDK opens files by the local encoding, while texts, file
    // names and the custom string are UTF-8, as the readers expect.
    const QByteArray local = QFile::encodeName(content);
    const QByteArray utf8 = content.toUtf8();
    TIMMsgElemHandle e = nullptr;
    switch (messageType) {
        case 1:
            e = CreateMsgTextElem();
            if (e)
                SetContent(e, utf8.constData());
            break;
        case 2: {
            e = CreateSoundElemHandle();
            if (!e)
                break;
            SetMsgPriority(msg, 1);
            // The last bar divides, so a path may contain bars itself: "/v/a|b.raw|7" gives the
            // path "/v/a|b.raw" and the duration 7.
            const int bar = content.lastIndexOf(QLatin1Char('|'));
            const QString path = bar < 0 ? content : content.left(bar);
            const QString duration = bar < 0 ? content : content.mid(bar + 1);
            const QByteArray pathLocal = QFile::encodeName(path);
            const QByteArray pathUtf8 = path.toUtf8();
            SetSoundElemPath(e, pathLocal.constData(), uint32_t(pathLocal.size()));
            // The sender's own path is kept with the message, so history shows the local file
            // without a download. Images and files below do the same.
            SetMsgCustomStr(msg, pathUtf8.constData(), uint32_t(pathUtf8.size()));
            SetSoundElemDuration(e, uint32_t(std::atoi(duration.toUtf8().constData())));
            break;
        }
        case 3:
            e = CreateMsgImageElem();
            if (!e)
                break;
            SetImageElemPath(e, local.constData(), uint32_t(local.size()));
            SetMsgPriority(msg, 1);
            SetImageCompressLeval(e, 0);
            SetMsgCustomStr(msg, utf8.constData(), uint32_t(utf8.size()));
            break;
        case 4: {
            e = CreateFaceElemHandle();
            // The page's token "[face:N]" or the bare number.
            const QString number = VFaceText::faceNumberOf(content);
            // An empty number means that no token was found; then the content is read as a bare
            // number, and text that does not begin with one gives 0.
            if (e)
                SetFaceElemIndex(e, number.isEmpty() ? std::atoi(utf8.constData()) : number.toInt());
            break;
        }
        case 5: {
            e = CreateFileElemHandle();
            if (!e)
                break;
            // "/docs/a.pdf" is sent under the name "a.pdf". Without a slash the search gives -1,
            // and mid(0) keeps the whole content.
            const QByteArray name = utf8.mid(utf8.lastIndexOf('/') + 1);
            SetFileElemFileName(e, name.constData(), uint32_t(name.size()));
            SetFileElemFilePath(e, local.constData(), uint32_t(local.size()));
            SetMsgCustomStr(msg, utf8.constData(), uint32_t(utf8.size()));
            break;
        }
        case 8:
            e = CreateCustomElemHandle();
            if (!e)
                break;
            // Content goes into data and description alike, the two places customText looks in.
            SetCustomElemData(e, utf8.constData(), uint32_t(utf8.size()));
            SetCustomElemDesc(e, utf8.constData(), uint32_t(utf8.size()));
            break;
        default:
            break;
    }
    // The element is not attached yet. The caller owns it until AddElem succeeds and the
    // SendRecord is made.
    return e;
}

}  // namespace

// ---- plain layer

VChatSdkBinding::Conversation::Conversation() : m_handle(CreateConversation()) {}

// The handle is null after release() or when the SDK could not create one.
VChatSdkBinding::Conversation::~Conversation()
{
    if (m_handle)
        DestroyConversation(m_handle);
}

bool VChatSdkBinding::Conversation::open(int convType, const std::string& peer)
{
    if (!m_handle)
        return false;
    // For other types nothing is bound, yet the result is true: the handle stays as
    // CreateConversation made it.
    if (convType != kTIMConvC2C && convType != kTIMConvGroup)
        return true;
    return TIMGetConversation(m_handle, convType, peer.c_str()) == 0;
}

// Binds the existing handle again, so one Conversation can serve many messages in turn; what it
// was bound to before is lost.
bool VChatSdkBinding::Conversation::openFromMessage(TIMMessageHandle msg)
{
    return m_handle && GetConversationFromMsg(m_handle, msg) == 0;
}

TIMConversationHandle VChatSdkBinding::Conversation::release()
{
    TIMConversationHandle h = m_handle;
    m_handle = nullptr;
    return h;
}

// Asks the SDK anew each time, so the answer follows the latest binding.
int VChatSdkBinding::Conversation::type() const
{
    return GetConversationType(m_handle);
}

bool VChatSdkBinding::readText(TextGetter getter, void* handle, uint32_t cap, std::string* out)
{
    // Cleared first, so a failure leaves an empty text and never the previous one.
    out->clear();
    if (!handle || cap == 0)
        return false;
    // Identifiers, names and paths fit on the stack.
    char small[512];
    std::vector<char> large;
    char* buf = small;
    // Identifiers (65) and names (260) stay in the 512 bytes on the stack; custom data (65537)
    // goes to the heap.
    if (cap > sizeof small) {
        large.resize(cap);
        buf = large.data();
    }
    buf[0] = '\0';
    // The SDK reads the room from len and writes the text's length back into it.
    uint32_t len = cap;
    if (getter(handle, buf, &len) != 0)
        return false;
    // The length is held to cap - 1 in case the SDK reports more than it wrote: with cap 65 and a
    // reported 70, 64 bytes are taken. The result is still true, so callers that cannot use a cut
    // text must ask fits.
    out->assign(buf, std::min(len, cap - 1));
    return true;
}

bool VChatSdkBinding::readMessageFacts(TIMMessageHandle msg, Conversation& conv,
                                       LocalMessage* facts, const LocalMessage* known)
{
    // Zeroed because the getter's status is not looked at; if it writes nothing, the locator and
    // time are 0 rather than stray values.
    TIMMsgLocator l{};
    GetMsgLocator(msg, &l);
    bool peerOk = true;
    // Spares two SDK calls for each message of a page. conv is not touched, so the caller must
    // have bound it already.
    if (known) {
        facts->conversationType = known->conversationType;
        facts->conversationPeer = known->conversationPeer;
    } else {
        if (!conv.openFromMessage(msg)) {
            qDebug() << "message without a conversation skipped";
            return false;
        }
        facts->conversationType = conv.type();
        peerOk = readText(GetConversationPeer, conv.handle(), kIdCap, &facts->conversationPeer) &&
                 fits(facts->conversationPeer, kIdCap);
    }
    const bool senderOk =
        readText(GetMsgSender, msg, kIdCap, &facts->peer) && fits(facts->peer, kIdCap);
    // The whole message is dropped: a cut identifier could be that of another user or group.
    if (!peerOk || !senderOk) {
        qDebug() << "message with an identifier of 64 bytes or more skipped";
        return false;
    }
    facts->messagetime = l.time;
    facts->isRead = IsMsgRead(msg) != 0;
    facts->msgId = GetMsgUniqueID(msg);
    // Holds all that startJob needs to find this message again, and the id besides.
    facts->locator = VMsgLocator{l.time, l.isSelf, l.seq, l.rand, facts->msgId};
    return true;
}

namespace {

// oneConversation: the conversation is read from the first message that has
// one and serves the rest of the page.
void readPage(TIMMessageHandle* msgs, uint32_t count, void* data, bool oneConversation)
{
    std::vector<LocalMessage> records;
    records.reserve(count);
    // One handle serves the page: each message binds it to its own
    // conversation, or the first one to the page's.
    Conversation conv;
    LocalMessage page;
    // Stays null until one message has been read whole. From then on it points to page, which
    // therefore has to outlive the loop.
    const LocalMessage* known = nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        TIMMessageHandle msg = msgs[i];
        LocalMessage base;
        if (!readMessageFacts(msg, conv, &base, known))
            continue;
        // conv is still bound to this first message's conversation and is not bound again, so the
        // SetReadMsg calls for the rest of the page use it too.
        if (oneConversation && !known) {
            page.conversationType = base.conversationType;
            page.conversationPeer = base.conversationPeer;
            known = &page;
        }
        if (base.locator.msgIsSelf == 1 && !base.isRead) {
            SetReadMsg(conv.handle(), msg);
            // The flag was read before SetReadMsg, so the record is brought into line by hand.
            base.isRead = true;
        }
        forEachElem(msg, [&](TIMMsgElemHandle e, bool last) {
            historyRecords(msg, e, base, last, &records);
        });
    }
    // Answers once for the whole page, even when every message was skipped and the list is empty.
    // Without a callback the user's own messages are still marked as read.
    if (data)
        static_cast<IGetLocalMsgCallBack*>(data)->OnSuccess(std::move(records));
}

}  // namespace

void VChatSdkBinding::historyReader(TIMMessageHandle* msgs, uint32_t count, void* data)
{
    readPage(msgs, count, data, false);
}

// Valid only for pages of a single conversation; with mixed messages, later records would carry
// the first one's peer.
void VChatSdkBinding::localHistoryReader(TIMMessageHandle* msgs, uint32_t count, void* data)
{
    readPage(msgs, count, data, true);
}

void VChatSdkBinding::listError(int code, const char* desc, void* data)
{
    if (data)
        static_cast<IGetLocalMsgCallBack*>(data)->OnError(code, desc ? desc : "");
}

int VChatSdkBinding::readHistory(TIMConversationHandle conv, int count, TIMMessageHandle last,
                                 bool fromServer, IGetLocalMsgCallBack* callback)
{
    // callback travels as a void pointer to both functions, which cast it back to
    // IGetLocalMsgCallBack. A null one is allowed, as both test for it.
    TIMGetMsgCB cb{fromServer ? historyReader : localHistoryReader, listError, callback};
    return fromServer ? GetMsgs(conv, count, last, &cb) : GetLocalMsgs(conv, count, last, &cb);
}

void VChatSdkBinding::newMessageReader(TIMMessageHandle* msgs, uint32_t count, void* data)
{
    auto* listener = static_cast<IChatServiceListener*>(data);
    if (!listener)
        return;
    for (uint32_t i = 0; i < count; ++i) {
        TIMMessageHandle msg = msgs[i];
        Conversation conv;
        LocalMessage base;
        // Messages of the system conversation never reach the listener.
        if (!readMessageFacts(msg, conv, &base) || base.conversationType == kTIMConvSystem)
            continue;
        // The user's own messages, such as those sent from another device, must not count as
        // unread. Setting isRead makes the listener see them as read too.
        if (base.locator.msgIsSelf == 1) {
            SetReadMsg(conv.handle(), msg);
            base.isRead = true;
        }
        forEachElem(msg, [&](TIMMsgElemHandle e, bool) {
            newRecords(conv.handle(), msg, e, base, listener);
        });
    }
}

// ---- Qt-facing layer

uint64_t VChatSdk::getUnreadMessageNum(int convType, const QString& peer) const
{
    Conversation conv;
    // 0 stands both for nothing unread and for a conversation that could not be opened.
    if (!conv.open(convType, bytes(peer)))
        return 0;
    return GetUnreadMessageNum(conv.handle());
}

void VChatSdk::getConversationLastMessages(IGetLocalMsgCallBack* callback)
{
    const uint64_t count = TIMGetConversationCount();
    for (uint64_t i = 0; i < count; ++i) {
        Conversation conv;
        if (TIMGetConversationByIndex(conv.handle(), i) != 0 || conv.type() == kTIMConvSystem)
            continue;
        // Each conversation gets its own read of one message, so the callback is answered once per
        // accepted read and not once in all. With five conversations it can hear five lists of one
        // message's records.
        TIMGetMsgCB cb{localHistoryReader, listError, callback};
        GetLocalMsgs(conv.handle(), 1, nullptr, &cb);
    }
}

bool VChatSdk::getLocalMessages(int convType, const QString& peer, IGetLocalMsgCallBack* callback,
                                int count, bool fromServer)
{
    if (!loggedIn())
        return false;
    Conversation conv;
    if (!conv.open(convType, bytes(peer))) {
        qDebug() << "getLocalMsgByLocator"
                 << " failed";
        return false;
    }
    // A read the SDK refuses gets no answer.
    return readHistory(conv.handle(), count, nullptr, fromServer, callback) == 0;
}

bool VChatSdk::getMessages(int convType, const QString& peer, IChatServiceCallBack* callback,
                           int count)
{
    Conversation conv;
    if (!conv.open(convType, bytes(peer)))
        return false;
    TIMGetMsgCB cb{syncSuccess, syncError, callback};
    // A count below 1 asks for 99 messages. The read goes to the gateway, never to the local store
    // alone.
    return GetMsgs(conv.handle(), count < 1 ? 99 : count, nullptr, &cb) == 0;
}

bool VChatSdk::setReadMessage(int convType, const QString& peer, const VMsgLocator& locator)
{
    if (!loggedIn())
        return false;
    // With nothing unread the work is done already, and no lookup is started.
    if (getUnreadMessageNum(convType, peer) == 0)
        return true;
    if (locator.isValid()) {
        // The job carries no callback, so the outcome of the lookup is not reported to anyone.
        auto* job = new LookupJob;
        job->kind = 4;
        startJob(convType, bytes(peer), locator, job);
        return true;
    }
    Conversation conv;
    if (!conv.open(convType, bytes(peer)))
        return false;
    SetReadMsg(conv.handle(), nullptr);
    return true;
}

bool VChatSdk::sendMessage(int convType, const QString& peer, int messageType,
                           const QString& content, IChatServiceSendMsgCallBack* callback)
{
    Conversation conv;
    if (!conv.open(convType, bytes(peer)))
        return false;
    TIMMessageHandle msg = CreateTIMMessage();
    if (!msg)
        return false;
    TIMMsgElemHandle e = makeElem(msg, messageType, content);
    // Until the SendRecord exists each early return has to release by hand what was made so far;
    // conv releases itself.
    if (!e) {
        DestroyTIMMessage(msg);
        return false;
    }
    if (AddElem(msg, e) != 0) {
        DestroyElem(e);
        DestroyTIMMessage(msg);
        return false;
    }
    // The record owns the handles from here on.
    auto* record = new SendRecord{e, msg, conv.release(), callback};
    TIMCommCB cb{sendSucceeded, sendFailed, record};
    // Once accepted, the record belongs to the two answer functions and must not be touched here.
    // On a refusal neither runs, so it is deleted, which frees all three handles, and false tells
    // the caller that no callback will follow.
    if (SendMsg(record->conv, msg, &cb) != 0) {
        delete record;
        return false;
    }
    return true;
}
