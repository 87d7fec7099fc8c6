#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "DVProductFileService": Product files: the latest version of the client.
class VDVProductFileService : public VBaseService
{
    Q_OBJECT
public:
    explicit VDVProductFileService(QObject* parent = nullptr);

    QJsonObject getLastProductFile(const QString& productCode, int osType, int versionKind,
                                   IHttpListener* listener);
};
