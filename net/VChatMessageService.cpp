#include "VChatMessageService.h"

VChatMessageService::VChatMessageService(QObject* parent) : VBaseService(parent) {}
