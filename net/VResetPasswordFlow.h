#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VBaseFlow.h"
#include "VHttpJsonListener.h"
#include "VScriptCallback.h"

class VNetworkDBService;

// Sets a new password with a verification code; answers the caller's script
// function. The answer's row never carries the password back.
class VResetPasswordFlow : public VBaseFlow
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
        ResetPasswordErrorCode = 2106
    };

    explicit VResetPasswordFlow(QObject* parent = nullptr);
    ~VResetPasswordFlow() override;

    void init(VNetworkDBService* service);
    void execute(QString mobilePhone, QString areaCode, QString verifyCode, QString password,
                 QJSValue callback);
    int state() const;
    int queueSize() const;

public slots:
    void onResetPasswordSuccess(QJsonObject json);
    void onResetPasswordError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

private:
    struct Request
    {
        QString mobilePhone;
        QString areaCode;
        QString verifyCode;
        QString password;
        QJSValue callback;
    };

    void doExecute();
    void handleError(int errorSource, int code, const QString& error);

    VNetworkDBService* m_service = nullptr;
    int m_state = NotInitialised;
    VScriptCallbackQueue<Request> m_queue;
    VHttpJsonListener m_listener;
};
