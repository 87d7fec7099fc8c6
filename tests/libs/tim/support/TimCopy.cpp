/*
 * Opens a renamed copy of libtim and calls it through the function pointers of a TimCopy, with
 * helpers that build elements, send them and sign a user in. load has to succeed first, since the
 * pointers are null until dlsym has filled them. Elements are built and sent through the same
 * copy, and send destroys them.
 */
#include "TimCopy.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QtTest>
#include <atomic>

// True only when the success callback set done to 1. A SendMsg refused at once, an error answer
// (2) and 30 seconds without an answer (0) all give false. Since done is shared by all calls,
// sends must not overlap.
bool TimCopy::send(int convType, const QByteArray& peer, const QList<TIMMsgElemHandle>& elems)
{
    TIMConversationHandle c = CreateConversation();
    TIMGetConversation(c, convType, peer.constData());
    TIMMessageHandle m = CreateTIMMessage();
    for (TIMMsgElemHandle e : elems) {
        AddElem(m, e);
        DestroyElem(e);
    }
    // Static: an answer that comes after the wait still finds it.
    static std::atomic<int> done;
    done = 0;
    TIMCommCB cb{[](void*) { done = 1; }, [](int, const char*, void*) { done = 2; }, nullptr};
    const int status = SendMsg(c, m, &cb);
    DestroyTIMMessage(m);
    DestroyConversation(c);
    if (status != 0)
        return false;
    QTest::qWaitFor([] { return done != 0; }, 30000);
    return done == 1;
}

TIMMsgElemHandle TimCopy::imageElem(const QString& path)
{
    TIMMsgElemHandle e = CreateMsgImageElem();
    const QByteArray local = QFile::encodeName(path);
    SetImageElemPath(e, local.constData(), uint32_t(local.size()));
    return e;
}

TIMMsgElemHandle TimCopy::soundElem(const QString& path, uint32_t duration)
{
    TIMMsgElemHandle e = CreateSoundElemHandle();
    const QByteArray local = QFile::encodeName(path);
    SetSoundElemPath(e, local.constData(), uint32_t(local.size()));
    if (duration > 0)
        SetSoundElemDuration(e, duration);
    return e;
}

TIMMsgElemHandle TimCopy::fileElem(const QString& path, const QByteArray& name)
{
    TIMMsgElemHandle e = CreateFileElemHandle();
    const QByteArray local = QFile::encodeName(path);
    SetFileElemFilePath(e, local.constData(), uint32_t(local.size()));
    SetFileElemFileName(e, name.constData(), uint32_t(name.size()));
    return e;
}

bool TimCopy::load(const QString& folder, const QString& tag)
{
    const QString source = QStringLiteral(TOLVANE_BINARY_DIR "/bin/libtim.so");
    const QString target = QDir(folder).filePath(QStringLiteral("libtim_%1.so").arg(tag));
    // QFile::copy does not overwrite, so a copy left under the same tag has to go first.
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
        error = QStringLiteral("cannot copy ") + source;
        return false;
    }
    // The new file name makes dlopen load a separate instance, and RTLD_LOCAL keeps its symbols
    // from serving other libraries.
    m_handle = dlopen(QFile::encodeName(target).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        error = QString::fromLocal8Bit(dlerror());
        return false;
    }
#define TIM_COPY_RESOLVE(fn)                                      \
    fn = reinterpret_cast<decltype(fn)>(dlsym(m_handle, #fn));    \
    if (!fn) {                                                    \
        error = QStringLiteral("missing ") + QStringLiteral(#fn); \
        return false;                                             \
    }
    // Expands to one lookup per listed name and leaves load at the first one missing, with the
    // later pointers still null.
    TIM_COPY_FUNCTIONS(TIM_COPY_RESOLVE)
#undef TIM_COPY_RESOLVE
    return true;
}

namespace {
void quiet(void*) {}
void quietError(int, const char*, void*) {}
}  // namespace

// An empty result means only that TIMLogin took the request: the answer goes to callbacks that
// ignore it, so a caller that needs the finished sign-in has to wait for it by other means.
QString signInOnOtherDevice(TimCopy& copy, const QString& folder, const QByteArray& gateway,
                            const QString& identifier, const QString& sig)
{
    if (!copy.load(folder, QStringLiteral("other")))
        return copy.error;
    const QString data = QDir(folder).filePath(QStringLiteral("other"));
    QDir().mkpath(data);
    copy.TIMSetPath(QFile::encodeName(data).constData());
    if (copy.TIMInit(gateway.constData()) != 0)
        return QStringLiteral("TIMInit failed");
    const QByteArray id = identifier.toUtf8();
    const QByteArray sigBytes = sig.toUtf8();
    TIMUserInfo user{"36862", "1400000001", id.constData()};
    TIMCommCB cb{quiet, quietError, nullptr};
    if (copy.TIMLogin(1400000001, &user, sigBytes.constData(), &cb) != 0)
        return QStringLiteral("TIMLogin failed");
    return QString();
}

void TimCopy::unload()
{
    // Left loaded: its threads are gone after TIMUninit, but callbacks it
    // handed out may still be on the stack of the caller.
    m_handle = nullptr;
}
