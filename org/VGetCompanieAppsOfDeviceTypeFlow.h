#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VGetCompanieAppsOfDeviceTypeRequest
{
    QString companyId;
    int deviceType = 3;
    QString conditions;
    QJSValue callback;
};

// A company's applications for a kind of device. The callback hears every
// request once: (0, company id, "Data" as JSON text) or (code, company id,
// error text), also when a cancellation drops it (5).
class VGetCompanieAppsOfDeviceTypeFlow
    : public VQueuedRequestFlow<VGetCompanieAppsOfDeviceTypeRequest>
{
    Q_OBJECT
public:
    using Request = VGetCompanieAppsOfDeviceTypeRequest;

    explicit VGetCompanieAppsOfDeviceTypeFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(QString companyId, int deviceType, QString conditions, QJSValue callback);

    void onGetAppsSuccess(QJsonObject json);
    void onGetAppsError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

signals:
    void getAppsError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
    void reportCancelled(const Request& request) override;

private:
    QString m_cancelText;
};
