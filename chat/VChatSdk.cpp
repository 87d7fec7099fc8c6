#include "VChatSdk.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

#include "VChatSdkBinding.h"
#include "libtim.h"

// The plain layer: process-wide state of the binding and the functions the
// SDK calls back. Its callback records must stay valid until uninit.
namespace {

struct BindingState
{
    std::mutex lock;
    std::string sdkAppId;
    std::string accountType;
    std::string dataDir;
    std::string imageDir;
    std::string fileDir;
    std::string soundDir;
    std::string userSig;
    IChatServiceListener* listener = nullptr;
};

BindingState& state()
{
    static BindingState* s = new BindingState;
    return *s;
}

// The SDK's connection notices reach the program as the singleton's signals.
void onUserSigExpired(void*)
{
    qDebug() << "VChatSdk"
             << "the gateway refused the session's signature";
    emit VChatSdk::instance()->sessionExpired();
}

void onConnected(void*)
{
    emit VChatSdk::instance()->connectionRestored();
}

void onDisconnected(void*)
{
    qDebug() << "VChatSdk"
             << "the connection to the gateway was lost";
    emit VChatSdk::instance()->connectionLost();
}
void onQuietSuccess(void*) {}
void onQuietError(int, const char*, void*) {}

void onResultSuccess(void* data)
{
    if (data)
        static_cast<IChatServiceCallBack*>(data)->OnSuccess();
}

void onResultError(int code, const char* desc, void* data)
{
    if (data)
        static_cast<IChatServiceCallBack*>(data)->OnError(code, desc ? desc : "");
}

bool sdkLoggedIn()
{
    return TIMGetLoginUser(nullptr, nullptr) == 0;
}

void onKickOffline(void* data)
{
    const bool logged = sdkLoggedIn();
    qDebug() << "onKickOffline" << data << "isLogin():" << logged;
    if (!logged)
        return;
    static TIMCommCB quiet{onQuietSuccess, onQuietError, nullptr};
    TIMLogout(&quiet);
    if (data)
        static_cast<IChatServiceCallBack*>(data)->OnSuccess();
}

TIMMessageCB g_messageCb{VChatSdkBinding::newMessageReader, nullptr};
TIMUserSigExpiredCB g_sigExpiredCb{onUserSigExpired, nullptr};
TIMConnCB g_connCb{onConnected, onDisconnected, nullptr};
TIMForceOfflineCB g_kickCb{onKickOffline, nullptr};

QString text(const std::string& s)
{
    return QString::fromUtf8(s.data(), int(s.size()));
}

// A text field of the binding state, read under its lock.
std::string lockedBytes(std::string BindingState::*field)
{
    BindingState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    return s.*field;
}

QString lockedText(std::string BindingState::*field)
{
    return text(lockedBytes(field));
}

std::string bytes(const QString& s)
{
    return s.toUtf8().toStdString();
}

std::string withSlash(const QString& dir)
{
    std::string d = bytes(dir);
    if (!d.empty() && d.back() != '/')
        d += '/';
    return d;
}

}  // namespace

std::string VChatSdkBinding::imageDir()
{
    return lockedBytes(&BindingState::imageDir);
}

std::string VChatSdkBinding::fileDir()
{
    return lockedBytes(&BindingState::fileDir);
}

std::string VChatSdkBinding::soundDir()
{
    return lockedBytes(&BindingState::soundDir);
}

IChatServiceListener* VChatSdkBinding::listener()
{
    BindingState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    return s.listener;
}

bool VChatSdkBinding::loggedIn()
{
    return sdkLoggedIn();
}

namespace {
VChatSdk* g_chatSdk = nullptr;
}

VChatSdk* VChatSdk::instance()
{
    if (!g_chatSdk)
        g_chatSdk = new VChatSdk;
    return g_chatSdk;
}

VChatSdk::VChatSdk(QObject* parent) : QObject(parent) {}

VChatSdk::~VChatSdk()
{
    // A deleted binding is never handed out again.
    if (g_chatSdk == this)
        g_chatSdk = nullptr;
}

bool VChatSdk::isInit() const
{
    return m_init;
}

bool VChatSdk::init(const QString& sdkAppId, const QString& accountType, const QString& dataDir,
                    const QString& imageDir, const QString& fileDir, const QString& soundDir,
                    IChatServiceListener* listener, const QString& gatewayUrl)
{
    if (sdkAppId.isEmpty() || accountType.isEmpty() || dataDir.isEmpty() || imageDir.isEmpty() ||
        fileDir.isEmpty() || soundDir.isEmpty())
        return false;
    for (const QString& d : {dataDir, imageDir, fileDir, soundDir})
        QDir().mkdir(d);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    BindingState& s = state();
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.listener = listener;
        g_messageCb.data = listener;
    }
    TIMSetMode(1);
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.dataDir = bytes(dataDir);
        s.imageDir = withSlash(imageDir);
        s.fileDir = withSlash(fileDir);
        s.soundDir = withSlash(soundDir);
        s.sdkAppId = bytes(sdkAppId);
        s.accountType = bytes(accountType);
    }
    TIMSetPath(s.dataDir.c_str());
    TIMSetMessageCallBack(&g_messageCb);
    TIMSetUserSigExpiredCallBack(&g_sigExpiredCb);
    TIMSetConnCallBack(&g_connCb);
    TIMSetKickOfflineCallBack(&g_kickCb);
    const QByteArray gateway = gatewayUrl.toUtf8();
    m_init = TIMInit(gateway.constData()) == 0;
    return m_init;
}

void VChatSdk::setGatewayCaFile(const QString& file)
{
    TIMSetGatewayCAFile(QFile::encodeName(file).constData());
}

bool VChatSdk::login(const QString& identifier, const QString& userSig,
                     IChatServiceCallBack* callback)
{
    BindingState& s = state();
    std::string appIdText, accountType;
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.userSig = bytes(userSig);
        appIdText = s.sdkAppId;
        accountType = s.accountType;
    }
    const std::string id = bytes(identifier);
    const std::string sig = bytes(userSig);
    TIMUserInfo user{accountType.c_str(), appIdText.c_str(), id.c_str()};
    TIMCommCB cb{onResultSuccess, onResultError, callback};
    qDebug() << "VChatSdk::login" << identifier;
    const int status = TIMLogin(std::atoi(appIdText.c_str()), &user, sig.c_str(), &cb);
    // A call the SDK refuses outright gets no later answer: report it now.
    if (status != 0 && callback)
        callback->OnError(status, "login failed");
    return true;
}

int VChatSdk::logout(IChatServiceCallBack* callback)
{
    TIMCommCB cb{onResultSuccess, onResultError, callback};
    return TIMLogout(&cb);
}

bool VChatSdk::isLogin() const
{
    return sdkLoggedIn();
}

bool VChatSdk::isConnected() const
{
    return TIMGetNetWorkStatus() == kTIMConnected;
}

QString VChatSdk::loginUser() const
{
    char id[64];
    uint32_t len = sizeof id;
    if (TIMGetLoginUser(id, &len) != 0)
        return QString();
    return QString::fromUtf8(id, int(len));
}

QString VChatSdk::userSig() const
{
    if (!sdkLoggedIn())
        return QString();
    return lockedText(&BindingState::userSig);
}

QString VChatSdk::sdkAppId() const
{
    return lockedText(&BindingState::sdkAppId);
}

QString VChatSdk::accountType() const
{
    return lockedText(&BindingState::accountType);
}

QString VChatSdk::dataDir() const
{
    return lockedText(&BindingState::dataDir);
}

QString VChatSdk::imageDir() const
{
    return lockedText(&BindingState::imageDir);
}

QString VChatSdk::fileDir() const
{
    return lockedText(&BindingState::fileDir);
}

QString VChatSdk::soundDir() const
{
    return lockedText(&BindingState::soundDir);
}

void VChatSdk::setKickOfflineCallBack(IChatServiceCallBack* callback)
{
    if (TIMForceOfflineCB* record = TIMGetKickOfflineCallBack())
        record->data = callback;
}

void VChatSdk::setNickName(const QString& nick, IChatServiceCallBack* callback)
{
    if (nick.isEmpty()) {
        if (callback)
            callback->OnError(-1, "setNickName failed");
        return;
    }
    const QByteArray n = nick.toUtf8();
    TIMCommCB cb{onResultSuccess, onResultError, callback};
    TIMSetNickName(n.constData(), uint32_t(n.size()), &cb);
}

bool VChatSdk::uninit()
{
    qDebug() << "uninit";
    m_init = false;
    return TIMUninit() == 0;
}
