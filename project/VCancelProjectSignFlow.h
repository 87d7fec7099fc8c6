#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VMemoSignFlow.h"

// Withdraws the user's confirmation of a memo; on success the entry is
// unconfirmed and stands first after the confirmed entries.
class VCancelProjectSignFlow : public VMemoSignFlow
{
    Q_OBJECT
public:
    enum
    {
        CancelProjectSignErrorCode = 2129
    };

    explicit VCancelProjectSignFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VMemoInfo* memo);

public slots:
    void onCancelProjectSignSuccess(QJsonObject json);
    void onCancelProjectSignError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void cancelProjectSignSuccess(VMemoInfo* memoInfo);
    void cancelProjectSignError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VMemoSignRequest& request, int code, const QString& error,
                     const QString& data) override;
};
