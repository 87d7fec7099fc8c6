#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "CityService": Cities.
class VCityService : public VBaseService
{
    Q_OBJECT
public:
    explicit VCityService(QObject* parent = nullptr);

    QJsonObject getCitiesAndHotCities(const QString& token, const QString& userId,
                                      const QString& conditions, IHttpListener* listener);
    QJsonObject getCitiesByConditions(const QString& token, const QString& userId,
                                      const QString& conditions, IHttpListener* listener);
};
