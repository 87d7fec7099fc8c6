#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VPeerInfo.h"
#include "VRequestFlow.h"

struct VSearchPeersRequest
{
    int peerType = 0;
    QString key;
};

// Looks a person (1), a company (2) or a project (3) up by an exact key.
class VSearchPeersFlow : public VQueuedRequestFlow<VSearchPeersRequest>
{
    Q_OBJECT
public:
    using Request = VSearchPeersRequest;

    explicit VSearchPeersFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(int peerType, QString key);

    void onSearchPeersSuccess(QJsonObject json);
    void onSearchPeersError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    // The reply's "Data"; an empty "Rows" is a success too.
    void searchPeersSuccess(VPeerInfo::VPeerType peerType, QJsonObject json);
    void searchPeersError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
