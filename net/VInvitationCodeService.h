#pragma once

#include "VBaseService.h"

// The server's "InvitationCodeService": invitation codes.
class VInvitationCodeService : public VBaseService
{
    Q_OBJECT
public:
    explicit VInvitationCodeService(QObject* parent = nullptr);
};
