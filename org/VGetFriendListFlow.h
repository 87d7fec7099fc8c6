#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

// Loads the signed-in user's whole friend list, ordered by nick name.
class VGetFriendListFlow : public VQueuedRequestFlow<QString>
{
    Q_OBJECT
public:
    explicit VGetFriendListFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

    static QString conditions();

public slots:
    // Every call queues one more load.
    void execute();

    void onInnerGetFriendListSuccess(QJsonObject json);
    void onInnerGetFriendListError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    // The reply's "Data".
    void getFriendListSuccess(QJsonObject json);
    void getFriendListError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const QString& userId, int code, const QString& error,
                     const QString& data) override;
};
