#pragma once

#include "VAccountRequestFlow.h"

// Asks whether an account name is already taken.
class VHasAccountFlow : public VAccountRequestFlow
{
    Q_OBJECT
public:
    enum
    {
        HasAccountErrorCode = 2031
    };
    explicit VHasAccountFlow(QObject* parent = nullptr);
    void init(VTolVaneUser* user, VNetworkDBService* service);
    void execute(QString account);

signals:
    void hasAccountSuccess(bool hasAccount);
    void hasAccountError(int code, QString error, QString data);

public slots:
    void onInnerHasAccountSuccess(QJsonObject json);
    void onInnerHasAccountError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

protected:
    void sendItem(const QVariant& item) override;
    void reportSuccess(const QVariant& item, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
};
