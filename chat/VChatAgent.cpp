#include "VChatAgent.h"

#include "VChatSdk.h"

bool VChatAgent::init(const QString&, const QString&, const QString&)
{
    return isLoaded();
}

void VChatAgent::setAVListener(IAVServiceListener* listener)
{
    using SetListenerFunc = void (*)(void*);
    auto set = reinterpret_cast<SetListenerFunc>(resolve("SetAVListener"));
    if (set)
        set(static_cast<void*>(listener));
}

int VChatAgent::desktopSharing(const QString& roomText, int option1, int option2, int option3,
                               IChatServiceCallBack* callback)
{
    using ShareFunc = int (*)(const char*, const char*, const char*, const char*, const char*, int,
                              int, int, void*);
    auto share = reinterpret_cast<ShareFunc>(resolve("desktopSharing"));
    if (!share)
        return 1;
    VChatSdk* sdk = VChatSdk::instance();
    // Latin-1 as the library expects; other characters become "?".
    const QByteArray appId = sdk->sdkAppId().toLatin1();
    const QByteArray accountType = sdk->accountType().toLatin1();
    const QByteArray user = sdk->loginUser().toLatin1();
    const QByteArray sig = sdk->userSig().toLatin1();
    const QByteArray room = roomText.toLatin1();
    share(appId.constData(), accountType.constData(), user.constData(), sig.constData(),
          room.constData(), option1, option2, option3, static_cast<void*>(callback));
    return 0;
}

void VChatAgent::closeDesktopSharing()
{
    using CloseFunc = void (*)();
    auto close = reinterpret_cast<CloseFunc>(resolve("closedesktopSharing"));
    if (close)
        close();
}
