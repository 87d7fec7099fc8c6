#pragma once

#include "VBaseService.h"

// The server's "GroupService": groups.
class VGroupService : public VBaseService
{
    Q_OBJECT
public:
    explicit VGroupService(QObject* parent = nullptr);
};
