#pragma once

#include <QObject>
#include <QString>

#include "VChatInterfaces.h"

// The one object through which the program calls the instant-messaging SDK.
// Texts go to the SDK as UTF-8; results come back through the callback
// objects on the SDK's threads.
class VChatSdk : public QObject
{
    Q_OBJECT
public:
    static VChatSdk* instance();
    ~VChatSdk() override;

    // gatewayUrl: the SDK's gateway ("wss://host:port/im"; "ws://" only to
    // this machine), a program setting.
    bool init(const QString& sdkAppId, const QString& accountType, const QString& dataDir,
              const QString& imageDir, const QString& fileDir, const QString& soundDir,
              IChatServiceListener* listener, const QString& gatewayUrl = QString());
    // Certificate authorities (a PEM file) the gateway may chain to besides
    // the system's; for the next connection, the agent library's too.
    void setGatewayCaFile(const QString& file);
    bool login(const QString& identifier, const QString& userSig, IChatServiceCallBack* callback);
    int logout(IChatServiceCallBack* callback);
    bool isLogin() const;
    // True while the SDK's connection to its gateway is signed in.
    bool isConnected() const;
    QString loginUser() const;
    QString userSig() const;
    QString sdkAppId() const;
    QString accountType() const;
    void setKickOfflineCallBack(IChatServiceCallBack* callback);
    void setNickName(const QString& nick, IChatServiceCallBack* callback);
    bool uninit();

    // Conversations and reading (convType 1 one-to-one, 2 group). A read or
    // fetch that returns true answers its callback once (perhaps before it
    // returns); one that returns false does not answer.
    uint64_t getUnreadMessageNum(int convType, const QString& peer) const;
    void getConversationLastMessages(IGetLocalMsgCallBack* callback);
    bool getLocalMessages(int convType, const QString& peer, IGetLocalMsgCallBack* callback,
                          int count, bool fromServer);
    // Without a locator, as getLocalMessages.
    bool getLocalMessagesByLocator(int convType, const QString& peer,
                                   IGetLocalMsgCallBack* callback, const VMsgLocator* locator,
                                   int count, bool fromServer);
    bool getMessages(int convType, const QString& peer, IChatServiceCallBack* callback, int count);
    bool setReadMessage(int convType, const QString& peer, const VMsgLocator& locator);

    // messageType 1 text, 2 sound ("path|duration"), 3 image (path), 4 face (index),
    // 5 file (path), 8 custom. False when nothing was sent (no callback follows).
    bool sendMessage(int convType, const QString& peer, int messageType, const QString& content,
                     IChatServiceSendMsgCallBack* callback);

    // Media of a received message, found by its locator. An empty path puts
    // the file in the peer's folder.
    bool getFile(int convType, const QString& peer, const VMsgLocator& locator,
                 IGetFileCallBack* callback, const QString& path);
    bool getImage(int convType, const QString& peer, const VMsgLocator& locator,
                  IGetImageCallBack* callback);
    bool getSound(int convType, const QString& peer, const VMsgLocator& locator,
                  IGetSoundCallBack* callback);
    bool setMsgCustomStr(int convType, const QString& peer, const VMsgLocator& locator,
                         const QString& text);

    bool isInit() const;
    QString dataDir() const;
    QString imageDir() const;
    QString fileDir() const;
    QString soundDir() const;

signals:
    // Emitted on the SDK's threads (receivers elsewhere get them queued). The
    // signed-in connection was lost (the SDK signs in again by itself) or is
    // back; or the gateway refused the session's signature, which ended it:
    // a new sign-in is needed.
    void connectionLost();
    void connectionRestored();
    void sessionExpired();

private:
    explicit VChatSdk(QObject* parent = nullptr);
    bool m_init = false;
};
