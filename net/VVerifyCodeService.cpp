#include "VVerifyCodeService.h"

#include "VServiceReply.h"

VVerifyCodeService::VVerifyCodeService(QObject* parent) : VBaseService(parent) {}

int VVerifyCodeService::checkVerifyCode(const QString& mobilePhone, const QString& areaCode,
                                        int codeType, const QString& verifyCode,
                                        IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("mobilePhone"), mobilePhone},
                           {QStringLiteral("codeType"), codeType},
                           {QStringLiteral("verifyCode"), verifyCode},
                           {QStringLiteral("areaCode"), areaCode}};
    if (listener) {
        postAsync(QStringLiteral("checkVerifyCode_1"), body, listener);
        return 0;
    }
    QJsonObject reply;
    if (!VServiceReply::callSync(this, QStringLiteral("checkVerifyCode_1"), body,
                                 VServiceReply::Exact, VServiceReply::ErrorText, &reply))
        return 990;
    return reply.value(QStringLiteral("Data")).toBool() ? 0 : -1;
}

QJsonObject VVerifyCodeService::getVerifyCode(const QString& mobilePhone, const QString& areaCode,
                                              int codeType, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("mobilePhone"), mobilePhone},
                           {QStringLiteral("areaCode"), areaCode},
                           {QStringLiteral("codeType"), codeType}};
    return VServiceReply::data(this, QStringLiteral("getVerifyCode_1"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}
