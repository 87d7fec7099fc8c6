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
};
