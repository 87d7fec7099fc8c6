#include "VInvitationCodeService.h"

#include "VServiceReply.h"

VInvitationCodeService::VInvitationCodeService(QObject* parent) : VBaseService(parent) {}

QJsonObject VInvitationCodeService::useInvitationCode(int codeType, const QString& code,
                                                      const QString& userId,
                                                      IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("codeType"), codeType},
                           {QStringLiteral("code"), code},
                           {QStringLiteral("userId"), userId}};
    return VServiceReply::data(this, QStringLiteral("useInvitationCode"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
