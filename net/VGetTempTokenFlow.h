#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VScriptCallback.h"

class VTolVaneUser;

struct VGetTempTokenRequest
{
    QJsonObject params;
    QJSValue callback;
};

// Gets a short-lived access token of the signed-in user for a web page; the
// caller's params come back with "TempToken" added.
class VGetTempTokenFlow : public VScriptCallbackFlow<VGetTempTokenRequest>
{
    Q_OBJECT
public:
    enum
    {
        GetTempTokenErrorCode = 2069
    };

    explicit VGetTempTokenFlow(QObject* parent = nullptr);

    // The user object is not used.
    void init(VTolVaneUser* user, VNetworkDBService* service);
    void execute(QJSValue callback, QJsonObject params);

public slots:
    void onGetTempTokenSuccess(QJsonObject json);
    void onGetTempTokenError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

private:
    void sendHead() override;

    VHttpJsonListener* const m_listener = addListener();
};
