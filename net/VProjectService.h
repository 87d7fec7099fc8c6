#pragma once

#include "VBaseService.h"

// The server's "ProjectService": projects.
class VProjectService : public VBaseService
{
    Q_OBJECT
public:
    explicit VProjectService(QObject* parent = nullptr);
};
