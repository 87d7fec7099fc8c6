/*
 * Declares the count query and the request record it queues. Requests enter through execute, and
 * outcomes leave as a success or an error signal. moc rejects Q_OBJECT in a class template, so
 * this concrete class has to declare the slots and signals, while the shared queue logic stays in
 * the template base.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VQuietRequestFlow.h"

// execute fills this by position, so the member order must match its brace list.
struct VGetReadingReminderCountFlowRequest
{
    QString projectId;
    QJsonObject conditions;
};

// Counts a project's reading reminders ("-1": all). Nothing in the program
// starts it.
class VGetReadingReminderCountFlow : public VQuietRequestFlow<VGetReadingReminderCountFlowRequest>
{
    Q_OBJECT
public:
    enum
    {
        GetReadingReminderCountErrorCode = 2138
    };

    explicit VGetReadingReminderCountFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QString projectId, QJsonObject conditions);

public slots:
    void onGetReadingReminderCountSuccess(QJsonObject json);
    void onGetReadingReminderCountError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void getReadingReminderCountSuccess(QString projectId, QJsonObject json);
    void getReadingReminderCountError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VGetReadingReminderCountFlowRequest& request, int code,
                     const QString& error, const QString& data) override;
};
