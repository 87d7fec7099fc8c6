// The chat-SDK binding: message lookup jobs and media fetch.

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <memory>
#include <vector>

#include "VChatSdk.h"
#include "VChatSdkBinding.h"
#include "VSafePath.h"
#include "libtim.h"

using namespace VChatSdkBinding;

namespace {

// Finds a stored message by its locator and then acts on it: reads the history before it, fetches
// its file, image or voice data to disk, marks reading, or stores a custom string. The VChatSdk
// methods pack a request in a LookupJob, which startJob gives the SDK as callback data. runJob
// takes it back on an SDK thread and runs the step for its kind. A media step copies what the
// download still needs into a Media, because the job is freed when runJob returns. The function
// that receives a job or a Media frees it, so one request must end in just one of its success and
// error functions.
const char* const kNotFound = "此文件无法找到";
const char* const kNoElement = "会话中的消息元素无法找到";
const char* const kWriteFailed = "写入文件失败";
const char* const kNoConversation = "创建会话失败";

std::string bytes(const QString& s)
{
    return s.toUtf8().toStdString();
}

QString text(const std::string& s)
{
    return QString::fromUtf8(s.data(), int(s.size()));
}

// A download under way: the target and who hears of it.
struct Media
{
    // UTF-8, whatever encoding the SDK was given for the same file.
    std::string path;
    // One of these three is set, by the fetch step that made the record; the matching arrived,
    // written and failed functions call it without a null check.
    IGetFileCallBack* file = nullptr;
    IGetImageCallBack* image = nullptr;
    IGetSoundCallBack* sound = nullptr;
    uint32_t duration = 0;
    // Filled for images, with the two fields below, because imageWritten has no message handle to
    // read them from.
    uint64_t msgId = 0;
    VMsgLocator locator;
    ImageMetaData meta;
};

// Takes p over at once, so every way out frees the record. The answer is given before that, while
// path is still alive.
void fileArrived(const char* data, uint32_t length, void* p)
{
    std::unique_ptr<Media> m(static_cast<Media*>(p));
    // Zero bytes count as a failed write; nothing is left behind.
    if (length > 0 && writeMediaFile(m->path, data, length)) {
        m->file->OnSuccess(m->path.c_str());
        return;
    }
    QFile::remove(text(m->path));
    m->file->OnError(-1, kWriteFailed);
}

void fileFailed(int code, const char* desc, void* p)
{
    std::unique_ptr<Media> m(static_cast<Media*>(p));
    m->file->OnError(code, desc ? desc : "");
}

void soundArrived(const char* data, uint32_t length, void* p)
{
    std::unique_ptr<Media> m(static_cast<Media*>(p));
    if (writeMediaFile(m->path, data, length))
        m->sound->onSuccess(m->path.c_str(), m->duration);
    else
        m->sound->onError(-1, kWriteFailed);
}

void soundFailed(int code, const char* desc, void* p)
{
    std::unique_ptr<Media> m(static_cast<Media*>(p));
    m->sound->onError(code, desc ? desc : "");
}

// The SDK writes the image to the path itself, so unlike the file and sound functions this one
// gets no bytes and has only to report.
void imageWritten(void* p)
{
    std::unique_ptr<Media> m(static_cast<Media*>(p));
    m->image->OnSuccess(m->path.c_str(), m->msgId, m->meta, m->locator);
}

void imageFailed(int code, const char* desc, void* p)
{
    std::unique_ptr<Media> m(static_cast<Media*>(p));
    m->image->OnError(code, desc ? desc : "");
}

// The message's first element of a type; null when it has none.
TIMMsgElemHandle firstElem(TIMMessageHandle msg, int type)
{
    const int n = GetElemCount(msg);
    for (int i = 0; i < n; ++i) {
        TIMMsgElemHandle e = GetElem(msg, i);
        if (e && GetElemType(e) == type)
            return e;
        // An element handle has to be released by whoever got it. The ones passed over go here;
        // the one returned is the caller's to destroy.
        if (e)
            DestroyElem(e);
    }
    return nullptr;
}

void setCustom(TIMMessageHandle msg, const std::string& value)
{
    SetMsgCustomStr(msg, value.data(), uint32_t(value.size()));
}

// The received file's target: the name's base in the peer's folder, a GUID
// name when that is taken.
bool fileTarget(TIMMsgElemHandle e, const std::string& peer, std::string* path, QString* error)
{
    std::string name;
    readText(GetFileElemFileName, e, 260, &name);
    QString base = text(name);
    // Keeps what follows the last separator of either kind: "a/b\c.txt" has them at 1 and 3, so
    // mid(4) gives "c.txt". With no separator both searches give -1 and mid(0) keeps the whole
    // name.
    base = base.mid(
        std::max(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (!VSafePath::isSafeName(base, error))
        return false;
    std::string folder, why;
    if (!peerFolder(fileDir(), peer, &folder, &why)) {
        *error = text(why);
        return false;
    }
    const QString candidate = text(folder) + base;
    const QFileInfo info(candidate);
    // exists() follows links and is false for one whose target is gone, so isSymLink() is asked
    // too; otherwise the download would be written through that link.
    if (!info.exists() && !info.isSymLink()) {
        *path = bytes(candidate);
        return true;
    }
    // The extension survives the renaming: "report.pdf" becomes a GUID followed by ".pdf". A dot
    // at position 0, as in ".profile", does not start an extension.
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot > 0 ? base.mid(dot + 1) : QString();
    *path = folder + guidName() + "." + bytes(ext);
    return true;
}

void fetchFile(TIMMessageHandle msg, const LocalMessage& facts, const LookupJob& job)
{
    TIMMsgElemHandle e = firstElem(msg, kTIMElemFile);
    if (!e) {
        job.fileCb->OnError(-1, kNoElement);
        return;
    }
    // A path given by the caller is used as it stands; the name and folder checks of fileTarget
    // apply just to the path made here.
    std::string path = job.text;
    QString error;
    if (path.empty() && !fileTarget(e, facts.conversationPeer, &path, &error)) {
        DestroyElem(e);
        qDebug() << "file not fetched:" << error;
        job.fileCb->OnError(-1, error.toUtf8().constData());
        return;
    }
    // Stored before the download starts. The history reader returns this string as the record's
    // filepath, which is how a later read finds the file.
    setCustom(msg, path);
    auto* m = new Media;
    m->path = path;
    m->file = job.fileCb;
    TIMGetDataCB cb{fileArrived, fileFailed, m};
    // Once the call is accepted, m belongs to the callbacks and may be gone already. On a refusal
    // the error function is called by hand, so the caller is answered and m is freed in the same
    // way as for a failed download.
    const int status = GetFileFromFileElem(e, &cb);
    DestroyElem(e);
    if (status != 0)
        fileFailed(status, "", m);
}

const char* formatName(int format)
{
    switch (format) {
        case kTIMImageJpg:
            return "jpg";
        case kTIMImageGif:
            return "gif";
        case kTIMImagePng:
            return "png";
        case kTIMImageBmp:
            return "bmp";
        default:
            return "unknow";
    }
}

void fetchImage(TIMMessageHandle msg, const LocalMessage& facts, const LookupJob& job)
{
    TIMMsgElemHandle e = firstElem(msg, kTIMElemImage);
    if (!e) {
        job.imageCb->OnError(-1, kNoElement);
        return;
    }
    uint32_t n = GetImageNum(e);
    std::vector<TIMImageHandle> list(n);
    // n goes in as the room in list and comes back as the number filled. Setting it to 0 on
    // failure makes the loop below do nothing.
    if (n == 0 || GetImages(e, list.data(), &n) != 0)
        n = 0;
    std::string uuid;
    readText(GetImageElemUUID, e, 64, &uuid);
    // The name depends on the image alone, so fetching the same image again targets the same file,
    // where sounds get a new GUID name each time. The words from formatName are thus part of names
    // on disk.
    const QString name = text(uuid) + "." + formatName(GetImageElemFormat(e));
    for (uint32_t i = 0; i < n; ++i) {
        TIMImageHandle image = list[i];
        if (GetImageSize(image) == 0 || GetImageURLLen(image) == 0 ||
            GetImageType(image) != kTIMImageOriginal)
            continue;
        std::string folder, why;
        QString error;
        if (!VSafePath::isSafeName(text(uuid), &error) ||
            !peerFolder(imageDir(), facts.conversationPeer, &folder, &why)) {
            // The two checks report in different variables. An empty error means that the name
            // passed and peerFolder failed, with its reason in why.
            if (error.isEmpty())
                error = text(why);
            qDebug() << "image not fetched:" << error;
            job.imageCb->OnError(-1, error.toUtf8().constData());
            continue;
        }
        auto* m = new Media;
        m->path = folder + bytes(name);
        m->image = job.imageCb;
        m->msgId = facts.msgId;
        m->locator = facts.locator;
        m->meta = {GetImageSize(image), GetImageWidth(image), GetImageHeight(image)};
        setCustom(msg, m->path);
        TIMCommCB cb{imageWritten, imageFailed, m};
        // The SDK opens this path itself and gets it in the local file name encoding; the custom
        // string and the callback keep the UTF-8 form.
        const int status = GetImageFile(image, QFile::encodeName(text(m->path)).constData(), &cb);
        if (status != 0)
            imageFailed(status, "", m);
    }
    DestroyElem(e);
}

void fetchSound(TIMMessageHandle msg, const LocalMessage& facts, const LookupJob& job)
{
    TIMMsgElemHandle e = firstElem(msg, kTIMElemSound);
    if (!e) {
        job.soundCb->onError(-1, kNoElement);
        return;
    }
    std::string folder, why;
    if (!peerFolder(soundDir(), facts.conversationPeer, &folder, &why)) {
        DestroyElem(e);
        qDebug() << "sound not fetched:" << text(why);
        job.soundCb->onError(-1, why.c_str());
        return;
    }
    auto* m = new Media;
    // Read now, because e is destroyed before the data arrives and soundArrived has to report the
    // duration.
    m->duration = GetSoundElemDuration(e);
    m->path = folder + guidName() + ".raw";
    m->sound = job.soundCb;
    setCustom(msg, m->path);
    TIMGetDataCB cb{soundArrived, soundFailed, m};
    const int status = GetSoundFromSoundElem(e, &cb);
    DestroyElem(e);
    if (status != 0)
        soundFailed(status, "", m);
}

void runJob(TIMMessageHandle* msgs, uint32_t count, void* data)
{
    // Owns the job until the loop is done. The steps get it by reference and must not keep a
    // pointer to it.
    std::unique_ptr<LookupJob> job(static_cast<LookupJob*>(data));
    // Nothing found is a normal empty page for a history read but an error for the media kinds.
    // Kinds 4 and 6 have no callback and end silently.
    if (count == 0) {
        if (job->kind == 0 && job->listCb)
            job->listCb->OnSuccess({});
        else if (job->kind >= 1 && job->kind <= 3)
            failJob(*job, -1, kNotFound);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        TIMMessageHandle msg = msgs[i];
        Conversation conv;
        LocalMessage facts;
        if (!readMessageFacts(msg, conv, &facts)) {
            failJob(*job, -1, kNotFound);
            continue;
        }
        // readMessageFacts has bound conv to this message's conversation, which SetReadMsg needs.
        if (facts.locator.msgIsSelf == 1 && !facts.isRead)
            SetReadMsg(conv.handle(), msg);
        switch (job->kind) {
            case 0: {
                // The found message is the upper end of the page: the read returns messages before
                // it, not the message itself. A refused read is answered here, since startJob has
                // already promised an answer.
                const int status =
                    readHistory(conv.handle(), job->count, msg, job->fromServer, job->listCb);
                if (status != 0)
                    listError(status, "", job->listCb);
                break;
            }
            case 1:
                fetchFile(msg, facts, *job);
                break;
            case 2:
                fetchImage(msg, facts, *job);
                break;
            case 3:
                fetchSound(msg, facts, *job);
                break;
            case 4:
                // No message is passed, as in setReadMessage without a valid locator; the lookup
                // serves to reach the conversation.
                SetReadMsg(conv.handle(), nullptr);
                break;
            case 6:
                setCustom(msg, job->text);
                break;
            default:
                break;
        }
    }
}

void jobFailed(int code, const char* desc, void* data)
{
    std::unique_ptr<LookupJob> job(static_cast<LookupJob*>(data));
    failJob(*job, code, desc ? desc : "");
}

// Media need a signed-in user and a connection.
bool canFetch()
{
    return loggedIn() && TIMGetNetWorkStatus() != kTIMDisconnected;
}

}  // namespace

// ---- plain layer

std::string VChatSdkBinding::guidName()
{
    return bytes(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}

bool VChatSdkBinding::peerFolder(const std::string& root, const std::string& peer,
                                 std::string* folder, std::string* error)
{
    QString why;
    const QString path = VSafePath::resolve(text(root), text(peer), &why);
    if (path.isEmpty()) {
        *error = bytes(why);
        return false;
    }
    // mkdir makes a single level, so root itself has to exist already.
    if (!QFileInfo(path).isDir() && !QDir().mkdir(path)) {
        *error = bytes(QStringLiteral("cannot make the folder ") + path);
        return false;
    }
    *folder = bytes(path) + "/";
    return true;
}

bool VChatSdkBinding::writeMediaFile(const std::string& path, const char* bytes, uint32_t length)
{
    if (path.empty())
        return false;
    QFile f(text(path));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write, as on a full disk, fails the comparison. Length 0 passes it and leaves an
    // empty file, which is why fileArrived tests the length first.
    const bool whole = f.write(bytes, qint64(length)) == qint64(length) && f.flush();
    f.close();
    // Checked again after close(), which can still report an error of its own.
    if (whole && f.error() == QFileDevice::NoError)
        return true;
    f.remove();
    return false;
}

// A job without callbacks, such as kind 4 or 6, passes through without effect.
void VChatSdkBinding::failJob(const LookupJob& job, int code, const char* text)
{
    if (job.listCb)
        job.listCb->OnError(code, text);
    if (job.fileCb)
        job.fileCb->OnError(code, text);
    if (job.imageCb)
        job.imageCb->OnError(code, text);
    if (job.soundCb)
        job.soundCb->onError(code, text);
}

bool VChatSdkBinding::startJob(int convType, const std::string& peer, const VMsgLocator& locator,
                               LookupJob* job)
{
    // The job is owned from here, so callers never delete it, whatever is returned.
    std::unique_ptr<LookupJob> owned(job);
    Conversation conv;
    if (!conv.open(convType, peer)) {
        failJob(*job, -1, kNoConversation);
        return true;
    }
    // The order is that of the SDK's struct: time, self flag, sequence, random. The msgId of the
    // locator takes no part in the search.
    const TIMMsgLocator l{locator.msgStamp, locator.msgIsSelf, locator.msgSeq, locator.msgRand};
    TIMGetMsgCB cb{runJob, jobFailed, job};
    // A lookup the SDK refuses gets no answer: the job ends here.
    if (FindMessages(conv.handle(), &l, 1, &cb) != 0)
        return false;
    // Drops the pointer without touching the job, which runJob may have freed already if the SDK
    // answered inside FindMessages.
    owned.release();
    return true;
}

// ---- Qt-facing layer

bool VChatSdk::getLocalMessagesByLocator(int convType, const QString& peer,
                                         IGetLocalMsgCallBack* callback, const VMsgLocator* locator,
                                         int count, bool fromServer)
{
    if (!locator)
        return getLocalMessages(convType, peer, callback, count, fromServer);
    if (!loggedIn())
        return false;
    // kind stays 0, the history read. Its callback may be null, as the list functions test for
    // that.
    auto* job = new LookupJob;
    job->count = count;
    job->fromServer = fromServer;
    job->listCb = callback;
    return startJob(convType, bytes(peer), *locator, job);
}

bool VChatSdk::getFile(int convType, const QString& peer, const VMsgLocator& locator,
                       IGetFileCallBack* callback, const QString& path)
{
    // The null test belongs here: fetchFile and its callbacks call fileCb unchecked. The same
    // holds for images and sounds below.
    if (!canFetch() || !callback)
        return false;
    auto* job = new LookupJob;
    job->kind = 1;
    // For kind 1 text is the target path, where empty means to choose one; for kind 6 it is the
    // string to store.
    job->text = bytes(path);
    job->fileCb = callback;
    return startJob(convType, bytes(peer), locator, job);
}

bool VChatSdk::getImage(int convType, const QString& peer, const VMsgLocator& locator,
                        IGetImageCallBack* callback)
{
    if (!canFetch() || !callback)
        return false;
    auto* job = new LookupJob;
    job->kind = 2;
    job->imageCb = callback;
    return startJob(convType, bytes(peer), locator, job);
}

bool VChatSdk::getSound(int convType, const QString& peer, const VMsgLocator& locator,
                        IGetSoundCallBack* callback)
{
    if (!canFetch() || !callback)
        return false;
    auto* job = new LookupJob;
    job->kind = 3;
    job->soundCb = callback;
    return startJob(convType, bytes(peer), locator, job);
}

bool VChatSdk::setMsgCustomStr(int convType, const QString& peer, const VMsgLocator& locator,
                               const QString& text)
{
    if (!loggedIn())
        return false;
    // No callback is set, so true says only that the lookup was started, not that the string was
    // stored.
    auto* job = new LookupJob;
    job->kind = 6;
    job->text = bytes(text);
    return startJob(convType, bytes(peer), locator, job);
}
