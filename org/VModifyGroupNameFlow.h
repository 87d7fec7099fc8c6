#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VGroupInfo;

struct VModifyGroupNameRequest
{
    QPointer<VGroupInfo> target;
    QString oldName;
    QString newName;
};

// Renames a group or project group: the new name shows while the request
// runs, the kept one comes back when it fails or is cancelled.
class VModifyGroupNameFlow : public VQueuedRequestFlow<VModifyGroupNameRequest>
{
    Q_OBJECT
public:
    using Request = VModifyGroupNameRequest;

    explicit VModifyGroupNameFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(VGroupInfo* group, QString name);

    void onInnerModifyGroupNameSuccess(QJsonObject json);
    void onInnerModifyGroupNameError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void modifyGroupNameSuccess(VGroupInfo* group);
    void modifyGroupNameError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void handleCancelled() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
