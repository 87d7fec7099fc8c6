#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VModifyVerifyApplyRequest
{
    QString applyId;
    int isRead = 0;
};

// Marks a verification request read.
class VModifyVerifyApplyFlow : public VQueuedRequestFlow<VModifyVerifyApplyRequest>
{
    Q_OBJECT
public:
    using Request = VModifyVerifyApplyRequest;

    explicit VModifyVerifyApplyFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(QString applyId, uint isRead);

    void onInnerModifyVerifyApplySuccess(QJsonObject json);
    void onInnerModifyVerifyApplyError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeout();

signals:
    void modifyVerifyApplySuccess();
    void modifyVerifyApplyError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
