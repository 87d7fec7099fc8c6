#pragma once

#include "VBaseService.h"

// The server's "VerifyCodeService": verification codes.
class VVerifyCodeService : public VBaseService
{
    Q_OBJECT
public:
    explicit VVerifyCodeService(QObject* parent = nullptr);
};
