#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VGetUserAppsRequest
{
    QString sourceId;
    int sourceType = 0;
    QString conditions;
    QJSValue callback;
};

// The applications the user may see in a source. The callback hears every
// request once: (0, source id, source type, "Data" as JSON text) or (code,
// source id, source type, error text), also when a cancellation drops it (5).
class VGetUserAppsFlow : public VQueuedRequestFlow<VGetUserAppsRequest>
{
    Q_OBJECT
public:
    using Request = VGetUserAppsRequest;

    explicit VGetUserAppsFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(QString sourceId, int sourceType, QString conditions, QJSValue callback);

    void onGetUserAppsSuccess(QJsonObject json);
    void onGetUserAppsError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

signals:
    void getUserAppsError(int code, QString error, QString data, QString sourceId, int sourceType);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
    void reportCancelled(const Request& request) override;

private:
    QString m_cancelText;
};
