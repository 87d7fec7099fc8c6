#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "VRequestFlow.h"

class VNetworkDBService;
class VServiceUrl;
class VTolVaneUser;

// Fetches the service-URL list from the user service and fills the holder;
// a success readdresses the REST services and the push client. A failed
// request is not retried.
class VGetServiceUrlFlow : public VRequestFlow
{
    Q_OBJECT
public:
    enum
    {
        GetServiceUrlErrorCode = 2045
    };

    explicit VGetServiceUrlFlow(QObject* parent = nullptr);

    // The user object is not used.
    void init(VTolVaneUser* user, VNetworkDBService* service, VServiceUrl* serviceUrl);
    // reload: asked for by a page that found the URLs not loaded.
    void execute(bool reload);
    int queueSize() const override;

    // Fills urls from the "Data" of a getServiceURL reply, group by group.
    static void fillServiceUrl(VServiceUrl* urls, const QJsonObject& data);

signals:
    void getServiceUrlSuccess(QJsonObject& json);
    void getServiceUrlError(int code, QString error, QString data);
    void reloadServiceUrlSuccess();
    void reloadServiceUrlError();

public slots:
    void onInnerGetServiceUrlSuccess(QJsonObject json);
    void onInnerGetServiceUrlError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

private:
    void sendHead() override;
    void reportFailure(int code, const QString& error, const QString& data, int receivedCode,
                       const QString& receivedError) override;
    void clearQueue() override;
    // A reload at the head hears of its failure first.
    void reportReloadError();

    VServiceUrl* m_serviceUrl = nullptr;
    // The reload flag of each request, oldest first.
    QList<bool> m_queue;
};
