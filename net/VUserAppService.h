#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "UserAppService": Applications of the user.
class VUserAppService : public VBaseService
{
    Q_OBJECT
public:
    explicit VUserAppService(QObject* parent = nullptr);

    // A company's applications for a kind of device, with its "SolutionCode".
    QJsonObject getCompanieAppsOfDeviceType(const QString& token, const QString& userId,
                                            const QString& companyId, int deviceType,
                                            const QString& conditions, IHttpListener* listener);
    // The applications the user may see in a source.
    QJsonObject getUserApps(const QString& token, const QString& userId, int sourceType,
                            const QString& sourceId, const QString& conditions,
                            IHttpListener* listener);
};
