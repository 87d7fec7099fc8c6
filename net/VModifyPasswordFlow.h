#pragma once

#include "VAccountRequestFlow.h"

// Changes the password of the signed-in user.
class VModifyPasswordFlow : public VAccountRequestFlow
{
    Q_OBJECT
public:
    enum
    {
        ModifyPasswordErrorCode = 2030
    };
    explicit VModifyPasswordFlow(QObject* parent = nullptr);
    void init(VTolVaneUser* user, VNetworkDBService* service);
    void execute(QString newPassword);

signals:
    void modifyPasswordSuccess(QString newPassword);
    void modifyPasswordError(int code, QString error, QString data);

public slots:
    void onInnerModifyPasswordSuccess(QJsonObject json);
    void onInnerModifyPasswordError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

protected:
    void sendItem(const QVariant& item) override;
    void reportSuccess(const QVariant& item, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
};
