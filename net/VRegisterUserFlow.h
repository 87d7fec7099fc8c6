#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VBaseFlow.h"
#include "VHttpJsonListener.h"
#include "VScriptCallback.h"

class VNetworkDBService;

// Registers an account: checks the verification code, then sends the
// registration row; answers the caller's script function. The answer's row
// never carries the password back.
class VRegisterUserFlow : public VBaseFlow
{
    Q_OBJECT
public:
    enum State
    {
        NotInitialised = 0,
        Idle = 1,
        Running = 2
    };
    enum
    {
        VerifyCodeErrorCode = 2039,
        RegisterUserErrorCode = 2105
    };

    explicit VRegisterUserFlow(QObject* parent = nullptr);
    ~VRegisterUserFlow() override;

    void init(VNetworkDBService* service);
    void registerUser(QString mobilePhone, QString verifyCode, QJSValue callback);
    void registerUserByInvitationCode(QString mobilePhone, QString verifyCode,
                                      QString invitationCode, QJSValue callback);
    void registerUserSetPassword(QString mobilePhone, QString password, QString registerType,
                                 QString verifyCode, QString invitationCode, QJSValue callback);
    void registerUserByRow(QString mobilePhone, QString password, QString registerType,
                           QString verifyCode, QString invitationCode, QString nickName,
                           QString areaCode, QJSValue callback);
    int state() const;
    int queueSize() const;

    // The text handed to the caller: the row as compact JSON without its password.
    static QString answerText(const QJsonObject& reply);

public slots:
    void onVerifyCodeSuccess(QJsonObject json);
    void onRegisterUserSuccess(QJsonObject json);
    void onRegisterUserError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

private:
    struct Request
    {
        QString mobilePhone;
        QString verifyCode;
        QString invitationCode;
        QString password;
        QString registerType;
        QString nickName;
        QString areaCode;
        QJSValue callback;
    };

    void enqueue(const Request& request);
    void doExecute();
    void handleError(int errorSource, int code, const QString& error);

    VNetworkDBService* m_service = nullptr;
    int m_state = NotInitialised;
    VScriptCallbackQueue<Request> m_queue;
    VHttpJsonListener m_verifyListener;
    VHttpJsonListener m_registerListener;
};
