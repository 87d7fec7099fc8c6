#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VScriptCallback.h"

struct VGetVerifyCodeRequest
{
    QString mobilePhone;
    QString areaCode;
    int codeType;
    QJSValue callback;
};

// Asks for a text-message verification code after checking whether the
// number is registered; answers the caller's script function.
class VGetVerifyCodeFlow : public VScriptCallbackFlow<VGetVerifyCodeRequest>
{
    Q_OBJECT
public:
    enum
    {
        RegisteredCode = 1009,
        NotRegisteredCode = 1011,
        GetVerifyCodeErrorCode = 2104
    };

    explicit VGetVerifyCodeFlow(QObject* parent = nullptr);

    void init(VNetworkDBService* service);
    // codeType: 1 registration, 2 sign-in, 3 password reset.
    void execute(QString mobilePhone, QString areaCode, int codeType, QJSValue callback);

public slots:
    void onIsRegisteredSuccess(QJsonObject json);
    void onGetVerifyCodeSuccess(QJsonObject json);
    void onGetVerifyCodeError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

private:
    void sendHead() override;

    VHttpJsonListener* const m_registeredListener = addListener();
    VHttpJsonListener* const m_codeListener = addListener();
};
