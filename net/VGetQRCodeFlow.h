#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VBaseFlow.h"
#include "VHttpJsonListener.h"
#include "VScriptCallback.h"

class VNetworkDBService;

// Gets the QR key of a person (1), project (2), company (3) or space (4);
// answers the caller's script function with the key.
class VGetQRCodeFlow : public VBaseFlow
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
        GetQRCodeErrorCode = 2100
    };

    explicit VGetQRCodeFlow(QObject* parent = nullptr);
    ~VGetQRCodeFlow() override;

    void init(VNetworkDBService* service);
    void execute(int type, QString value, QJSValue callback);
    int state() const;
    int queueSize() const;

public slots:
    void onGetQRCodeSuccess(QJsonObject json);
    void onGetQRCodeError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeout();

private:
    struct Request
    {
        int type;
        QString value;
        QJSValue callback;
    };

    void doExecute();
    void handleError(int errorSource, int code, const QString& error);

    VNetworkDBService* m_service = nullptr;
    int m_state = NotInitialised;
    VScriptCallbackQueue<Request> m_queue;
    VHttpJsonListener m_listener;
};
