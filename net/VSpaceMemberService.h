#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "SpaceMemberService": Members of a space.
class VSpaceMemberService : public VBaseService
{
    Q_OBJECT
public:
    explicit VSpaceMemberService(QObject* parent = nullptr);

    QJsonObject getSpaceMembers(const QString& spaceId, const QString& conditions,
                                IHttpListener* listener);
};
