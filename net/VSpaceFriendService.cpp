#include "VSpaceFriendService.h"

#include "VServiceReply.h"

VSpaceFriendService::VSpaceFriendService(QObject* parent) : VBaseService(parent) {}
