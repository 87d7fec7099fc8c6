#pragma once

#include "VBaseService.h"

// The server's "QRCodeService": QR codes.
class VQRCodeService : public VBaseService
{
    Q_OBJECT
public:
    explicit VQRCodeService(QObject* parent = nullptr);
};
