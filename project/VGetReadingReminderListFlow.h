/*
 * Declares the list query with a request record that holds both the query conditions and the
 * labels returned with the answer. execute takes them together, and the success signal gives the
 * labels back beside the JSON. Failures come through a separate signal that has only a code and
 * two texts.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VQuietRequestFlow.h"

struct VGetReadingReminderListFlowRequest
{
    QString projectId;
    QJsonObject conditions;
    // Set to 0 so that the blank request in the success slot starts out defined; execute always
    // supplies its own value.
    int state = 0;
};

// A page of a project's unread (state 0) or read (1) reading reminders.
class VGetReadingReminderListFlow : public VQuietRequestFlow<VGetReadingReminderListFlowRequest>
{
    Q_OBJECT
public:
    enum
    {
        GetReadingReminderListErrorCode = 2142
    };

    explicit VGetReadingReminderListFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QString projectId, QJsonObject conditions, int state);

public slots:
    void onGetReadingReminderListSuccess(QJsonObject json);
    void onGetReadingReminderListError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void getReadingReminderListSuccess(QString projectId, int state, QJsonObject json);
    void getReadingReminderListError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VGetReadingReminderListFlowRequest& request, int code,
                     const QString& error, const QString& data) override;
};
