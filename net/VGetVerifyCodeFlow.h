#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VBaseFlow.h"
#include "VHttpJsonListener.h"
#include "VScriptCallback.h"

class VNetworkDBService;

// Asks for a text-message verification code after checking whether the
// number is registered; answers the caller's script function.
class VGetVerifyCodeFlow : public VBaseFlow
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
        RegisteredCode = 1009,
        NotRegisteredCode = 1011,
        GetVerifyCodeErrorCode = 2104
    };

    explicit VGetVerifyCodeFlow(QObject* parent = nullptr);
    ~VGetVerifyCodeFlow() override;

    void init(VNetworkDBService* service);
    // codeType: 1 registration, 2 sign-in, 3 password reset.
    void execute(QString mobilePhone, QString areaCode, int codeType, QJSValue callback);
    int state() const;
    int queueSize() const;

public slots:
    void onIsRegisteredSuccess(QJsonObject json);
    void onGetVerifyCodeSuccess(QJsonObject json);
    void onGetVerifyCodeError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

private:
    struct Request
    {
        QString mobilePhone;
        QString areaCode;
        int codeType;
        QJSValue callback;
    };

    void doExecute();
    void handleError(int errorSource, int code, const QString& error);

    VNetworkDBService* m_service = nullptr;
    int m_state = NotInitialised;
    VScriptCallbackQueue<Request> m_queue;
    VHttpJsonListener m_registeredListener;
    VHttpJsonListener m_codeListener;
};
