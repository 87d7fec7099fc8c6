/*
 * Declares the queue of project ids and states that goes out through VQuietRequestFlow, with one
 * signal for success and one for failure.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VQuietRequestFlow.h"

struct VSetReadingRemindersFlowRequest
{
    QString projectId;
    // Handed to the service as given, without a range check; 0 unless the caller sets it.
    int state = 0;
};

// Sets the state of a project's reading reminders (1: read).
class VSetReadingRemindersFlow : public VQuietRequestFlow<VSetReadingRemindersFlowRequest>
{
    Q_OBJECT
public:
    enum
    {
        SetReadingRemindersErrorCode = 2143
    };

    explicit VSetReadingRemindersFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QString projectId, int state);

public slots:
    void onSetReadingRemindersSuccess(QJsonObject json);
    void onSetReadingRemindersError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    // Names the project but not the state that was set; a receiver that needs the state has to
    // remember it.
    void setReadingRemindersSuccess(QString projectId);
    void setReadingRemindersError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VSetReadingRemindersFlowRequest& request, int code, const QString& error,
                     const QString& data) override;
};
