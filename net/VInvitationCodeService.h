#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "InvitationCodeService": Invitation codes.
class VInvitationCodeService : public VBaseService
{
    Q_OBJECT
public:
    explicit VInvitationCodeService(QObject* parent = nullptr);

    QJsonObject useInvitationCode(int codeType, const QString& code, const QString& userId,
                                  IHttpListener* listener);
};
