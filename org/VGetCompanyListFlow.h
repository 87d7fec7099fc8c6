#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

// Loads the companies of the signed-in user, most recently joined first.
class VGetCompanyListFlow : public VQueuedRequestFlow<QString>
{
    Q_OBJECT
public:
    explicit VGetCompanyListFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

    static QString conditions();

public slots:
    // Every call queues one more load.
    void execute();

    void onInnerGetCompanyListSuccess(QJsonObject json);
    void onInnerGetCompanyListError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    // The reply's "Data" (its "Rows": one company each).
    void getCompanyListSuccess(QJsonObject json);
    void getCompanyListError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const QString& userId, int code, const QString& error,
                     const QString& data) override;
};
