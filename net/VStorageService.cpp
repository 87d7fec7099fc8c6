#include "VStorageService.h"

#include "VServiceReply.h"

VStorageService::VStorageService(QObject* parent) : VBaseService(parent) {}

QJsonObject VStorageService::recoverProject(const QString& token, const QString& userId,
                                            const QString& projectId, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId}};
    return VServiceReply::data(this, QStringLiteral("recoverProject"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}

QJsonObject VStorageService::transferProject(const QString& token, const QString& userId,
                                             const QString& projectId, const QString& destUserId,
                                             IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("destUserId"), destUserId}};
    return VServiceReply::data(this, QStringLiteral("transferProject"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}
