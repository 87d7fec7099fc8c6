#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VProjectInfo.h"
#include "VRequestFlow.h"

struct VUpdateCustomerRequest
{
    QPointer<VProjectInfo> target;
};

// Sends a project's customer record on its own (the project's id goes as "companyId"). The record
// is read when the request starts.
class VUpdateCustomerFlow : public VQueuedRequestFlow<VUpdateCustomerRequest>
{
    Q_OBJECT
public:
    enum
    {
        UpdateCustomerErrorCode = 2134
    };

    explicit VUpdateCustomerFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VProjectInfo* project);

public slots:
    void onUpdateCustomerSuccess(QJsonObject json);
    void onUpdateCustomerError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    // json: the first row of the reply, an empty object when it has none.
    void UpdateCustomerSuccess(VProjectInfo* projectIno, QJsonObject json);
    void UpdateCustomerError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VUpdateCustomerRequest& request, int code, const QString& error,
                     const QString& data) override;
};
