#pragma once

#include "VBaseService.h"

// The server's "VerifyApplyService": friend, group and company applications.
class VVerifyApplyService : public VBaseService
{
    Q_OBJECT
public:
    explicit VVerifyApplyService(QObject* parent = nullptr);
};
