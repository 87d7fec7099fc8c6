/*
 * Declares a queued request made of a source type and a JSON object, answered by signals alone:
 * the request has no callback field.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VCreateDataStateRequest
{
    int sourceType = 0;
    QJsonObject entities;
};

// Submits read marks. Nothing in the program queues one: the flow is set up,
// but never started.
class VCreateDataStateFlow : public VQueuedRequestFlow<VCreateDataStateRequest>
{
    Q_OBJECT
public:
    enum
    {
        // init puts this code into the flow's texts.
        CreateDataStateErrorCode = 2150
    };

    explicit VCreateDataStateFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);

public slots:
    // Connected by name through SLOT in init, so a rename must be made there too.
    void onCreateDataStateSuccess(QJsonObject json);
    void onCreateDataStateError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    // Carries the reply's "Data" object, not the whole reply.
    void createDataStateSuccess(QJsonObject json);
    void createDataStateError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VCreateDataStateRequest& request, int code, const QString& error,
                     const QString& data) override;
};
