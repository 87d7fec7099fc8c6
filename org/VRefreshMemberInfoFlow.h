#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VGroupInfo;

struct VRefreshMemberInfoRequest
{
    QPointer<VGroupInfo> target;
    QString conditions;
};

// Reloads chosen members of a group, space or project group by a server
// condition and refills the members the group already holds.
class VRefreshMemberInfoFlow : public VQueuedRequestFlow<VRefreshMemberInfoRequest>
{
    Q_OBJECT
public:
    using Request = VRefreshMemberInfoRequest;

    explicit VRefreshMemberInfoFlow(QObject* parent = nullptr);

    void init(VNetworkDBService* service);

public slots:
    void execute(VGroupInfo* group, QString conditions);

    void onInnerRefreshMemberInfoSuccess(QJsonObject json);
    void onInnerRefreshMemberInfoError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void refreshMemberInfoSuccess(VGroupInfo* group);
    void refreshMemberInfoError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
