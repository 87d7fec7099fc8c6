#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VScriptCallback.h"

struct VGetQRCodeRequest
{
    int type;
    QString value;
    QJSValue callback;
};

// Gets the QR key of a person (1), project (2), company (3) or space (4);
// answers the caller's script function with the key.
class VGetQRCodeFlow : public VScriptCallbackFlow<VGetQRCodeRequest>
{
    Q_OBJECT
public:
    enum
    {
        GetQRCodeErrorCode = 2100
    };

    explicit VGetQRCodeFlow(QObject* parent = nullptr);

    void init(VNetworkDBService* service);
    void execute(int type, QString value, QJSValue callback);

public slots:
    void onGetQRCodeSuccess(QJsonObject json);
    void onGetQRCodeError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeout();

private:
    void sendHead() override;

    VHttpJsonListener* const m_listener = addListener();
};
