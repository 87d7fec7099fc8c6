#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "StorageService": Project operations of the cloud storage.
class VStorageService : public VBaseService
{
    Q_OBJECT
public:
    explicit VStorageService(QObject* parent = nullptr);

    QJsonObject recoverProject(const QString& token, const QString& userId,
                               const QString& projectId, IHttpListener* listener);
    QJsonObject transferProject(const QString& token, const QString& userId,
                                const QString& projectId, const QString& destUserId,
                                IHttpListener* listener);
};
