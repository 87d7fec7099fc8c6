#include "VInvitationCodeService.h"

VInvitationCodeService::VInvitationCodeService(QObject* parent) : VBaseService(parent) {}
