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
};
