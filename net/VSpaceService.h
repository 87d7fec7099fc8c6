#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "SpaceService": Spaces.
class VSpaceService : public VBaseService
{
    Q_OBJECT
public:
    explicit VSpaceService(QObject* parent = nullptr);

    QJsonObject getMemberSpaces(const QString& token, const QString& userId,
                                const QString& conditions, IHttpListener* listener);
};
