#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

// Loads the signed-in user's groups in one call.
class VGetGroupListFlow : public VQueuedRequestFlow<QString>
{
    Q_OBJECT
public:
    explicit VGetGroupListFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute();

    void onInnerGetGroupListSuccess(QJsonObject json);
    void onInnerGetGroupListError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    // The reply's "Data".
    void getGroupListSuccess(QJsonObject json);
    void getGroupListError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const QString& userId, int code, const QString& error,
                     const QString& data) override;
};
