#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "QRCodeService": QR-code keys.
class VQRCodeService : public VBaseService
{
    Q_OBJECT
public:
    explicit VQRCodeService(QObject* parent = nullptr);

    QJsonObject getQRCode(const QString& token, const QString& userId, int type,
                          const QString& value, IHttpListener* listener);
};
