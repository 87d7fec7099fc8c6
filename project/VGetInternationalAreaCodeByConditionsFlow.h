#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

// Loads the international dialling codes into the user object, before
// anybody signs in; failures are only logged.
class VGetInternationalAreaCodeByConditionsFlow : public VQueuedRequestFlow<QString>
{
    Q_OBJECT
public:
    enum
    {
        GetAreaCodeErrorCode = 2136
    };

    explicit VGetInternationalAreaCodeByConditionsFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QString conditions);

public slots:
    void onGetInternationalAreaCodeSuccess(QJsonObject json);
    void onGetInternationalAreaCodeError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    // Never emitted: the codes go to the user object.
    void getInternationalAreaCodeSuccess(QJsonObject json);
    void getInternationalAreaCodeError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const QString& conditions, int code, const QString& error,
                     const QString& data) override;
};
