#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VOrgHost;
class VPeerInfo;

struct VRefreshPeerInfoRequest
{
    QPointer<VPeerInfo> target;
};

// Re-reads one peer from the server by its type and fills it; a project
// group or department not yet attached to its project or company is attached.
class VRefreshPeerInfoFlow : public VQueuedRequestFlow<VRefreshPeerInfoRequest>
{
    Q_OBJECT
public:
    using Request = VRefreshPeerInfoRequest;

    explicit VRefreshPeerInfoFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);
    void setOrgHost(VOrgHost* host);

    // Peer types re-read by this flow; others are dropped without a signal.
    static bool isServedType(int peerType);

public slots:
    void execute(VPeerInfo* peer);

    void onRefreshPeerInfoSuccess(QJsonObject json);
    void onRefreshPeerInfoError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    // result 0: filled; -1: filled, but its project or company is not cached.
    void refreshPeerInfoSuccess(VPeerInfo* peer, int result);
    void refreshPeerInfoError(VPeerInfo* peer, int code, QString error, QString data);

protected:
    bool headGone() const override;
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
    void handleCancelled() override;

private:
    // 0, or -1 when the owner is not cached.
    int attach(VPeerInfo* peer, const QJsonObject& row);

    VOrgHost* m_host = nullptr;
};
