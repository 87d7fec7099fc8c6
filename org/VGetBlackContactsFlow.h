#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

// Loads the whole blacklist; one load at a time, a call while one is in
// flight is ignored.
class VGetBlackContactsFlow : public VQueuedRequestFlow<int>
{
    Q_OBJECT
public:
    explicit VGetBlackContactsFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

    static QString conditions();

public slots:
    void execute();

    void onGetBlackContactsSuccess(QJsonObject json);
    void onGetBlackContactsError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    // The reply's "Data" (its "Rows").
    void getBlackContactsSuccess(QJsonObject json);
    void getBlackContactsError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const int& request, int code, const QString& error,
                     const QString& data) override;
};
