#include "VUserService.h"

#include "VUtils.h"

VUserService::VUserService(QObject* parent) : VBaseService(parent) {}

QJsonObject VUserService::getServiceURL(int deviceKind, const QString& serviceId,
                                        const QString& urlKey, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("deviceKind"), deviceKind},
                           {QStringLiteral("serviceId"), serviceId},
                           {QStringLiteral("urlKey"), urlKey}};
    const QString method = QStringLiteral("getServiceURL");
    if (listener) {
        postAsync(method, body, listener);
        return QJsonObject();
    }
    const QJsonObject reply = callSync(method, body);
    int code = 0;
    VUtils::readCode(reply, &code);
    if (code == 0)
        return reply.value(QStringLiteral("Data")).toObject();
    setLastErrorCode(code);
    setLastError(VUtils::toJsonString(reply));
    return QJsonObject();
}
