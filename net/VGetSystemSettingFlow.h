#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VBaseFlow.h"
#include "VHttpJsonListener.h"
#include "VScriptCallback.h"

class VNetworkDBService;

// Reads one system setting of the service for a script: each request's
// callback gets (0, first setting row as compact JSON) or (code, error text).
// No time-out and no retries: a request waits until the server answers.
class VGetSystemSettingFlow : public VBaseFlow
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
        GetSystemSettingErrorCode = 2101
    };

    explicit VGetSystemSettingFlow(QObject* parent = nullptr);

    void init(VNetworkDBService* service);
    void execute(const QString& conditions, QJSValue callback);
    int state() const;
    int queueSize() const;

public slots:
    void onGetSystemSettingSuccess(QJsonObject json);
    void onGetSysetmSettingError(int errorSource, int code, QString error, QByteArray data);

private:
    struct Request
    {
        QString conditions;
        QJSValue callback;
    };

    void doExecute();

    VNetworkDBService* m_service = nullptr;
    int m_state = NotInitialised;
    VScriptCallbackQueue<Request> m_queue;
    VHttpJsonListener m_listener;
};
