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
    QString loginUser() const;
    QString userSig() const;
    QString sdkAppId() const;
    QString accountType() const;
    void setKickOfflineCallBack(IChatServiceCallBack* callback);
    void setNickName(const QString& nick, IChatServiceCallBack* callback);
    bool uninit();

    bool isInit() const;
    QString dataDir() const;
    QString imageDir() const;
    QString fileDir() const;
    QString soundDir() const;

private:
    explicit VChatSdk(QObject* parent = nullptr);
    bool m_init = false;
};
