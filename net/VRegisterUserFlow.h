#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VScriptCallback.h"

struct VRegisterUserRequest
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

// Registers an account: checks the verification code, then sends the
// registration row; answers the caller's script function. The answer's row
// never carries the password back.
class VRegisterUserFlow : public VScriptCallbackFlow<VRegisterUserRequest>
{
    Q_OBJECT
public:
    enum
    {
        VerifyCodeErrorCode = 2039,
        RegisterUserErrorCode = 2105
    };

    explicit VRegisterUserFlow(QObject* parent = nullptr);

    void init(VNetworkDBService* service);
    void registerUser(QString mobilePhone, QString verifyCode, QJSValue callback);
    void registerUserByInvitationCode(QString mobilePhone, QString verifyCode,
                                      QString invitationCode, QJSValue callback);
    void registerUserSetPassword(QString mobilePhone, QString password, QString registerType,
                                 QString verifyCode, QString invitationCode, QJSValue callback);
    void registerUserByRow(QString mobilePhone, QString password, QString registerType,
                           QString verifyCode, QString invitationCode, QString nickName,
                           QString areaCode, QJSValue callback);

    // The text handed to the caller: the row as compact JSON without its password.
    static QString answerText(const QJsonObject& reply);

public slots:
    void onVerifyCodeSuccess(QJsonObject json);
    void onRegisterUserSuccess(QJsonObject json);
    void onRegisterUserError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

private:
    void sendHead() override;

    VHttpJsonListener* const m_verifyListener = addListener();
    VHttpJsonListener* const m_registerListener = addListener();
};
