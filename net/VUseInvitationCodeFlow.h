#pragma once

#include "VAccountRequestFlow.h"

// Hands an invitation code to the server, which grants its right to the account.
class VUseInvitationCodeFlow : public VAccountRequestFlow
{
    Q_OBJECT
public:
    enum
    {
        UseInvitationCodeErrorCode = 2043
    };
    explicit VUseInvitationCodeFlow(QObject* parent = nullptr);
    void init(VTolVaneUser* user, VNetworkDBService* service);
    void execute(int codeType, QString code, QString userId);

signals:
    void useInvitationCodeSuccess();
    void useInvitationCodeError(int code, QString error, QString data);

public slots:
    void onInnerUseInvitationCodeSuccess(QJsonObject json);
    void onInnerUseInvitationCodeError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectTimeout();

protected:
    void sendItem(const QVariant& item) override;
    void reportSuccess(const QVariant& item, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
};
