#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "PJReadingReminderService": Reading reminders of project records.
class VPJReadingReminderService : public VBaseService
{
    Q_OBJECT
public:
    explicit VPJReadingReminderService(QObject* parent = nullptr);

    // The conditions go out as a JSON object of named values.
    QJsonObject getReadingReminderCountGroupByProject(const QString& token, const QString& userId,
                                                      const QJsonObject& conditions,
                                                      IHttpListener* listener);
    QJsonObject getReadingReminderList(const QString& token, const QString& userId,
                                       const QJsonObject& conditions, IHttpListener* listener);
    QJsonObject setReadingReminders(const QString& token, const QString& userId,
                                    const QString& projectId, int state, IHttpListener* listener);
    QJsonObject getReadingReminderCount(const QString& token, const QString& userId,
                                        const QJsonObject& conditions, IHttpListener* listener);

private:
    QJsonObject byConditions(const char* method, const QString& token, const QString& userId,
                             const QJsonObject& conditions, IHttpListener* listener);
};
