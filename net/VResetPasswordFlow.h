#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VScriptCallback.h"

struct VResetPasswordRequest
{
    QString mobilePhone;
    QString areaCode;
    QString verifyCode;
    QString password;
    QJSValue callback;
};

// Sets a new password with a verification code; answers the caller's script
// function. The answer's row never carries the password back.
class VResetPasswordFlow : public VScriptCallbackFlow<VResetPasswordRequest>
{
    Q_OBJECT
public:
    enum
    {
        ResetPasswordErrorCode = 2106
    };

    explicit VResetPasswordFlow(QObject* parent = nullptr);

    void init(VNetworkDBService* service);
    void execute(QString mobilePhone, QString areaCode, QString verifyCode, QString password,
                 QJSValue callback);

public slots:
    void onResetPasswordSuccess(QJsonObject json);
    void onResetPasswordError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

private:
    void sendHead() override;

    VHttpJsonListener* const m_listener = addListener();
};
