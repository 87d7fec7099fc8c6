/*
 * Declares a flow whose request is just a project id: execute queues it, the slots take the
 * answer, and the signals report the outcome.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

// Deletes a project on the server; an empty id is dropped unsent and unreported.
class VRemoveProjectFlow : public VQueuedRequestFlow<QString>
{
    Q_OBJECT
public:
    enum
    {
        RemoveProjectErrorCode = 2156
    };

    explicit VRemoveProjectFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QString projectId);

public slots:
    // init names these slots in SLOT strings, so a rename has to be made there too.
    void onInnerRemoveProjectSuccess(QJsonObject json);
    void onInnerRemoveProjectError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    // projectId is the id that was queued, json the whole reply.
    void removeProjectSuccess(QString projectId, QJsonObject json);
    void removeProjectError(int code, QString error, QString data);

protected:
    void sendHead() override;
    bool headGone() const override;
    void reportError(const QString& projectId, int code, const QString& error,
                     const QString& data) override;
};
