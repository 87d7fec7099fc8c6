#include "VPJReadingReminderService.h"

#include "VServiceReply.h"

VPJReadingReminderService::VPJReadingReminderService(QObject* parent) : VBaseService(parent) {}

QJsonObject VPJReadingReminderService::byConditions(const char* method, const QString& token,
                                                    const QString& userId,
                                                    const QJsonObject& conditions,
                                                    IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QLatin1String(method), body, listener, VServiceReply::Exact,
                               VServiceReply::WholeReply);
}

QJsonObject VPJReadingReminderService::getReadingReminderCountGroupByProject(
    const QString& token, const QString& userId, const QJsonObject& conditions,
    IHttpListener* listener)
{
    return byConditions("getReadingReminderCountGroupByProject", token, userId, conditions,
                        listener);
}

QJsonObject VPJReadingReminderService::getReadingReminderList(const QString& token,
                                                              const QString& userId,
                                                              const QJsonObject& conditions,
                                                              IHttpListener* listener)
{
    return byConditions("getReadingReminderList", token, userId, conditions, listener);
}

QJsonObject VPJReadingReminderService::setReadingReminders(const QString& token,
                                                           const QString& userId,
                                                           const QString& projectId, int state,
                                                           IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("state"), state}};
    return VServiceReply::data(this, QStringLiteral("setReadingReminders"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VPJReadingReminderService::getReadingReminderCount(const QString& token,
                                                               const QString& userId,
                                                               const QJsonObject& conditions,
                                                               IHttpListener* listener)
{
    return byConditions("getReadingReminderCount", token, userId, conditions, listener);
}
