#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

// Puts a person on the signed-in user's blacklist.
class VAddBlackContactFlow : public VQueuedRequestFlow<QString>
{
    Q_OBJECT
public:
    explicit VAddBlackContactFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(QString blackContactId);

    void onAddBlackContactSuccess(QJsonObject json);
    void onAddBlackContactError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    // The reply's first row, or an empty object.
    void addBlackContactSuccess(QJsonObject json);
    void addBlackContactError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const QString& blackContactId, int code, const QString& error,
                     const QString& data) override;
};
