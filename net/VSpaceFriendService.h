#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "SpaceFriendService": Friends met in spaces.
class VSpaceFriendService : public VBaseService
{
    Q_OBJECT
public:
    explicit VSpaceFriendService(QObject* parent = nullptr);
};
