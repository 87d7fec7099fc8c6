#pragma once

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

#include "LoginChatServiceCallBack.h"
#include "VBaseFlow.h"
#include "VHttpJsonListener.h"

class VChatSdk;
class VNetworkDBService;
class VTolVaneUser;

// Signs a user in: the REST login, the instant-messaging login with the
// identity it returns, then the dictionaries. Each stage runs under the
// request time-out; an attempt ends in exactly one loginSuccess or loginError.
class VLoginFlow : public VBaseFlow
{
    Q_OBJECT
public:
    enum State
    {
        Constructed = 0,
        Idle = 1,
        Running = 2,
        Cancelled = 3
    };
    enum Stage
    {
        NoStage = 0,
        RestStage = 1,
        ImStage = 2,
        DictionariesStage = 3
    };

    struct Request
    {
        QString account;
        QString password;
        QString areaCode;
        QString imUserId;
        QString userSig;
        QJsonObject loginData;
    };

    explicit VLoginFlow(QObject* parent = nullptr);
    ~VLoginFlow() override;

    void init(VTolVaneUser* user, VChatSdk* chatSdk, VNetworkDBService* networkDBService);
    // The dictionaries loader (signals getDictionariesSuccess() and
    // getDictionariesError(int,QString,QString), slot execute()); without one
    // the stage is passed at once.
    void setDictionariesFlow(QObject* flow);
    void execute();
    void cancel();

    int state() const;
    int stage() const;
    int queueSize() const;
    // The account a server refusal of the last attempt named: the reply's
    // "Data" "Id" where the server gives one, else the account typed for it.
    // Empty when the last attempt was not refused by the server.
    QString refusedUserId() const;

signals:
    void loginSuccess(QJsonObject json);
    void loginError(int code, QString error = QString(), QString data = QString());

public slots:
    void onInnerLoginSuccess(QJsonObject json);
    void onInnerLoginError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();
    void onTXLoginSuccess();
    void onTXLoginError(int errorCode, QString errorMessage);
    void onTXConnectionTimeout();
    void onGetDictionariesSuccess();
    void onGetDictionariesError(int code, QString error, QString data);
    void onDictionariesTimeout();

private:
    void doExecute();
    void postLogin(const Request& request);
    void loadDictionaries(const QJsonObject& loginData);
    void disconnectDictionaries();
    void finish();
    // The answer of the oldest SDK login still unanswered: true when it is
    // the one of the running attempt's instant-messaging stage.
    bool takeImAnswer();
    void handleImError(int errorCode, const QString& errorMessage);
    void failAttempt(int code, const QString& error, const QString& data, bool dropAll);
    // Logs out of the instant-messaging SDK and the server what an attempt that
    // had reached stage opened with token.
    void closeAttemptSessions(int stage, const QString& token);
    static QString attemptToken(const Request& request);

    VTolVaneUser* m_user = nullptr;
    VChatSdk* m_chatSdk = nullptr;
    VNetworkDBService* m_networkDBService = nullptr;
    QPointer<QObject> m_dictionariesFlow;
    int m_state = Constructed;
    int m_stage = NoStage;
    QList<Request> m_queue;
    int m_pendingLoads = 0;
    int m_loadErrorCode = 0;
    QString m_loadErrorText;
    QString m_loadErrorData;
    // Number of the running attempt, and of the attempt each unanswered SDK
    // login was made for, oldest first (the SDK answers in order).
    quint64 m_attempt = 0;
    QList<quint64> m_imCalls;
    QString m_refusedUserId;
    VHttpJsonListener m_listener;
    // Server sign-outs of failed attempts; never the sign-in's own listener,
    // whose request a cancel aborts.
    VHttpJsonListener m_logoutListener;
    // The SDK keeps this pointer until it answers: it is not freed while a
    // login is unanswered.
    LoginChatServiceCallBack* m_loginCallBack;
};
