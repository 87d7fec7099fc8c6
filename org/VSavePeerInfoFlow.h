#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VPeerInfo;

struct VSavePeerInfoRequest
{
    QPointer<VPeerInfo> target;
    // Projects only: true sends the row, false the entity suite.
    bool flag = false;
};

// Writes the edited fields of a friend, project, group or project group back
// to the server; every error names the peer.
class VSavePeerInfoFlow : public VQueuedRequestFlow<VSavePeerInfoRequest>
{
    Q_OBJECT
public:
    using Request = VSavePeerInfoRequest;

    explicit VSavePeerInfoFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(VPeerInfo* peer, bool flag);

    void onSavePeerInfoSuccess(QJsonObject json);
    void onSavePeerInfoError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void savePeerInfoSuccess(VPeerInfo* peer);
    // After savePeerInfoSuccess, for a project.
    void saveProjectInfoSuccess(QString projectId, QString projectName);
    void savePeerInfoError(VPeerInfo* peer, int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
