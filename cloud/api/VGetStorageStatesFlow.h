/*
 * Declares a flow that sends a set of entities to the server and returns the Data part of the
 * answer as text, with failures on a separate signal.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VCloudBaseFlow.h"

// Whether the storages of a set of users are activated; the answer goes on as JSON text.
class VGetStorageStatesFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2084
    };
    using VCloudBaseFlow::VCloudBaseFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(const QJsonObject& entities);

signals:
    void getStorageStatesSuccess(QString json);
    // data is the UTF-8 form of the text that reportError() receives.
    void getStorageStatesError(int code, QString error, QByteArray data);

public slots:
    void onGetStorageStatesSuccess(QJsonObject json);
    void onGetStorageStatesError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    struct Request : Record
    {
        // The record's own copy, so sending does not depend on the caller's object.
        QJsonObject entities;
    };
    void sendRecord(Record& record) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
};
