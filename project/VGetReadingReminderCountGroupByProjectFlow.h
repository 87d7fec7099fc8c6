/*
 * Declares the grouped count query, its one-field request record and its signals. Callers hand
 * conditions to execute and wait for one of the two signals. The slots are public entry points for
 * the network answer, connected by name in init, and are not meant as a second way to start a
 * query.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VQuietRequestFlow.h"

// A struct even for one field, since the base template takes a request type and hands it back to
// reportError.
struct VGetReadingReminderCountGroupByProjectFlowRequest
{
    QJsonObject conditions;
};

// Counts the signed-in user's reading reminders per project.
class VGetReadingReminderCountGroupByProjectFlow
    : public VQuietRequestFlow<VGetReadingReminderCountGroupByProjectFlowRequest>
{
    Q_OBJECT
public:
    enum
    {
        GetReadingReminderCountGroupByProjectErrorCode = 2139
    };

    explicit VGetReadingReminderCountGroupByProjectFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QJsonObject conditions);

public slots:
    void onGetReadingReminderCountGroupByProjectSuccess(QJsonObject json);
    void onGetReadingReminderCountGroupByProjectError(int errorSource, int code, QString error,
                                                      QByteArray data);
    void onConnectionTimeOut();

signals:
    // Carries no project id, unlike the single-project count, because one answer spans several
    // projects.
    void getReadingReminderCountGroupByProjectSuccess(QJsonObject json);
    void getReadingReminderCountGroupByProjectError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VGetReadingReminderCountGroupByProjectFlowRequest& request, int code,
                     const QString& error, const QString& data) override;
};
