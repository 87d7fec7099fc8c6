#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VMemoSignFlow.h"

// Confirms a memo: sends the user's entry as it stands; on success the entry
// is confirmed and stands first.
class VCreateProjectSignFlow : public VMemoSignFlow
{
    Q_OBJECT
public:
    enum
    {
        CreateProjectSignErrorCode = 2128
    };

    explicit VCreateProjectSignFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VMemoInfo* memo);

public slots:
    void onCreateProjectSignSuccess(QJsonObject json);
    void onCreateProjectSignError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void createProjectSignSuccess(VMemoInfo* memoInfo, QJsonObject json);
    void createProjectSignError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VMemoSignRequest& request, int code, const QString& error,
                     const QString& data) override;
};
