#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "InternationalAreaCodeService": International dialling codes.
class VInternationalAreaCodeService : public VBaseService
{
    Q_OBJECT
public:
    explicit VInternationalAreaCodeService(QObject* parent = nullptr);

    QJsonObject getInternationalAreaCodeByConditions(const QString& conditions,
                                                     IHttpListener* listener);
};
