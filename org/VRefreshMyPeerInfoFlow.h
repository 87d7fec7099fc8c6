#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VPeerInfo.h"
#include "VRequestFlow.h"

struct VRefreshMyPeerInfoRequest
{
    int peerType = 0;
    QString peerId;
    int sourceType = 10;
    // A project not found may be asked once more with the other query.
    bool switchAllowed = true;
};

// Asks whether a relation of the signed-in user (friend, company, project,
// space, blacklist entry, followed space) still exists.
class VRefreshMyPeerInfoFlow : public VQueuedRequestFlow<VRefreshMyPeerInfoRequest>
{
    Q_OBJECT
public:
    using Request = VRefreshMyPeerInfoRequest;
    // The source type that selects the mobile project query.
    enum
    {
        MobileProjectQuery = 20
    };

    explicit VRefreshMyPeerInfoFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

    // Relation types asked by this flow; others are dropped without a signal.
    static bool isServedType(int peerType);
    // The conditions of a relation type (empty for projects, or for an id
    // that cannot be written as a literal).
    static QString conditions(int peerType, const QString& peerId);

public slots:
    void execute(int peerType, QString peerId, int sourceType);

    void onRefreshMyPeerInfoSuccess(QJsonObject json);
    void onRefreshMyPeerInfoError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    // result 0: json is the relation's row; -1: it is gone, json is the reply.
    void refreshMyPeerInfoSuccess(int result, VPeerInfo::VPeerType peerType, QString peerId,
                                  QJsonObject json);
    void refreshMyPeerInfoError(int code, QString error, QString data);

protected:
    bool headGone() const override;
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
