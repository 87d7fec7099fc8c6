#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "SpaceAttentionMemberService": Spaces the user follows.
class VSpaceAttentionMemberService : public VBaseService
{
    Q_OBJECT
public:
    explicit VSpaceAttentionMemberService(QObject* parent = nullptr);

    QJsonObject getUserAttentionSpaces_1(const QString& token, const QString& userId,
                                         int sourceType, const QString& conditions,
                                         IHttpListener* listener);
    QJsonObject removeSpaceAttention_1(const QString& token, const QString& userId, int sourceType,
                                       const QString& spaceId, IHttpListener* listener);
};
