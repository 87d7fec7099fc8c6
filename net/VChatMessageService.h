#pragma once

#include "VBaseService.h"

// The server's "ChatMessageService": chat messages.
class VChatMessageService : public VBaseService
{
    Q_OBJECT
public:
    explicit VChatMessageService(QObject* parent = nullptr);
};
