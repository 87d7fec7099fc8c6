#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VPeerInfo.h"
#include "VRequestFlow.h"

class VOrgHost;

struct VGetVerifyApplyRequest
{
    int peerType = 0;
    QString conditions;
    // The list of the first step, kept while the second one runs.
    QJsonObject data;
    // The ids of the second step, as SQL literals.
    QString unknownIds;
};

// Reads one list of verification requests; a project or group list first
// fetches the projects or groups it names that the facade does not know.
class VGetVerifyApplyFlow : public VQueuedRequestFlow<VGetVerifyApplyRequest>
{
    Q_OBJECT
public:
    using Request = VGetVerifyApplyRequest;

    explicit VGetVerifyApplyFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);
    void setOrgHost(VOrgHost* host);

public slots:
    void execute(int peerType, QString conditions);

    void onGetVerifyApplySuccess(QJsonObject json);
    void onGetVerifyApplyError(int errorSource, int code, QString error, QByteArray data);
    void onGetGroupInfosSuccess(QJsonObject json);
    void onGetVerifyApplyTimeOut();

signals:
    void getVerifyApplySuccess(VPeerInfo::VPeerType peerType, QJsonObject json);
    void getVerifyApplyError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void sendStep(int step) override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;

private:
    void report(const Request& request);

    VHttpJsonListener m_groupListener;
    VOrgHost* m_host = nullptr;
};
