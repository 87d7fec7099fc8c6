#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VBaseFlow.h"
#include "VHttpJsonListener.h"
#include "VScriptCallback.h"

class VNetworkDBService;
class VTolVaneUser;

// Gets a short-lived access token of the signed-in user for a web page; the
// caller's params come back with "TempToken" added.
class VGetTempTokenFlow : public VBaseFlow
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
        GetTempTokenErrorCode = 2069
    };

    explicit VGetTempTokenFlow(QObject* parent = nullptr);
    ~VGetTempTokenFlow() override;

    void init(VTolVaneUser* user, VNetworkDBService* service);
    void execute(QJSValue callback, QJsonObject params);
    int state() const;
    int queueSize() const;

public slots:
    void onGetTempTokenSuccess(QJsonObject json);
    void onGetTempTokenError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

private:
    struct Request
    {
        QJsonObject params;
        QJSValue callback;
    };

    void doExecute();
    void handleError(int errorSource, int code, const QString& error);

    VTolVaneUser* m_user = nullptr;
    VNetworkDBService* m_service = nullptr;
    int m_state = NotInitialised;
    VScriptCallbackQueue<Request> m_queue;
    VHttpJsonListener m_listener;
};
