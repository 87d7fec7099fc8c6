#pragma once

#include "VBaseService.h"

// The server's "ContactsService": contacts and friends.
class VContactsService : public VBaseService
{
    Q_OBJECT
public:
    explicit VContactsService(QObject* parent = nullptr);
};
