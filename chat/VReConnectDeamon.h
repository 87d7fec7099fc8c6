#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include "LoginChatServiceCallBack.h"
#include "VHttpJsonListener.h"

class QTimer;
class VChatSdk;
class VNetworkDBService;
class VTolVaneUser;

// Restores a lost session in the background: the REST login with the
// user's stored account, then the instant-messaging login, again and again
// until it works or is stopped. An account or password the server refuses
// is not retried for ever: after the set number of refusals (at growing
// pauses) the series stops with reConnectRefused, and no new series starts
// until the account or password changes or stopReConnect().
// A new attempt cancels the REST request of the attempt before it.
class VReConnectDeamon : public QObject
{
    Q_OBJECT
public:
    enum
    {
        DefaultAttemptTimeout = 50000,
        DefaultRetryPause = 30000,
        DefaultCredentialRefusals = 1,
        // The server's answer to an unknown account or a wrong password.
        CredentialRefusedCode = 1005
    };

    VReConnectDeamon(VTolVaneUser* user, VChatSdk* chatSdk, VNetworkDBService* networkDBService);
    ~VReConnectDeamon() override;

    void setAttemptTimeout(int ms) { m_attemptTimeout = ms; }
    void setRetryPause(int ms) { m_retryPause = ms; }
    void setCredentialRefusals(int count) { m_maxCredentialRefusals = count; }
    bool isRunning() const { return m_running; }
    // True after the series stopped on refused credentials.
    bool isCredentialRefused() const { return m_credentialRefused; }
    static bool isCredentialError(int errorSource, int code);

signals:
    void reConnectSuccess();
    // The series stopped: the server refused the account or password.
    void reConnectRefused(int code, QString error);

public slots:
    void stopReConnect();
    void onLoginTimeout();
    void onReConnect();
    void onInnerLoginSuccess(QJsonObject json);
    void onInnerLoginError(int errorSource, int code, QString error, QByteArray data);
    void onTXLoginSuccess();
    void onTXLoginError(int errorCode, QString errorMessage);

private:
    void attemptLogin();
    void postLogin();
    void onCredentialsChanged();

    QTimer* m_attemptTimer;
    VNetworkDBService* m_networkDBService;
    VTolVaneUser* m_user;
    VChatSdk* m_chatSdk;
    bool m_running = false;
    VHttpJsonListener m_listener;
    // Released, never deleted: the SDK may still be answering it.
    LoginChatServiceCallBack* m_loginCallBack;
    QJsonObject m_loginData;
    int m_attemptTimeout = DefaultAttemptTimeout;
    int m_retryPause = DefaultRetryPause;
    int m_maxCredentialRefusals = DefaultCredentialRefusals;
    int m_credentialRefusals = 0;
    bool m_credentialRefused = false;
};
