#pragma once

#include "VAccountRequestFlow.h"

// Changes the account name of the signed-in user.
class VModifyAccountFlow : public VAccountRequestFlow
{
    Q_OBJECT
public:
    enum
    {
        ModifyAccountErrorCode = 2029
    };
    explicit VModifyAccountFlow(QObject* parent = nullptr);
    void init(VTolVaneUser* user, VNetworkDBService* service);
    void execute(QString newAccount);

signals:
    void modifyAccountSuccess(QString newAccount);
    void modifyAccountError(int code, QString error, QString data);

public slots:
    void onInnerModifyAccountSuccess(QJsonObject json);
    void onInnerModifyAccountError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

protected:
    void sendItem(const QVariant& item) override;
    void reportSuccess(const QVariant& item, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
};
