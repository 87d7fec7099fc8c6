#pragma once

#include "VBaseService.h"

// The server's "DVProductFileService": product files (the latest version).
class VDVProductFileService : public VBaseService
{
    Q_OBJECT
public:
    explicit VDVProductFileService(QObject* parent = nullptr);
};
