#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

// The server's "UserService": accounts, users and the service-URL list.
class VUserService : public VBaseService
{
    Q_OBJECT
public:
    explicit VUserService(QObject* parent = nullptr);

    // With a listener: posts and answers an empty object at once. Without
    // one: the reply's "Data" ("Code" read as an integer, 0 when missing), or
    // an empty object with the reply kept as the last error.
    QJsonObject getServiceURL(int deviceKind, const QString& serviceId, const QString& urlKey,
                              IHttpListener* listener);
};
