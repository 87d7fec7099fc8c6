#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "VBaseFlow.h"
#include "VHttpJsonListener.h"

class VNetworkDBService;
class VServiceUrl;
class VTolVaneUser;

// Fetches the service-URL list from the user service and fills the holder;
// a success readdresses the REST services and the push client.
class VGetServiceUrlFlow : public VBaseFlow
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
        GetServiceUrlErrorCode = 2045
    };

    explicit VGetServiceUrlFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service, VServiceUrl* serviceUrl);
    // reload: asked for by a page that found the URLs not loaded.
    void execute(bool reload);
    int state() const;
    int queueSize() const;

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
    void doExecute();
    void handleError(int errorSource, int code, const QString& error, const QByteArray& data);

    VTolVaneUser* m_user = nullptr;
    VNetworkDBService* m_service = nullptr;
    VServiceUrl* m_serviceUrl = nullptr;
    int m_state = NotInitialised;
    // The reload flag of each request, oldest first.
    QList<bool> m_queue;
    VHttpJsonListener m_listener;
};
