#include "VUserService.h"

#include "VServiceReply.h"

VUserService::VUserService(QObject* parent) : VBaseService(parent) {}

QJsonObject VUserService::getPeerInfoByTXId(const QString& token, const QString& userId,
                                            const QString& txId, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("txId"), txId}};
    return VServiceReply::firstRow(this, QStringLiteral("getPeerInfoByTXId"), body, listener,
                                   VServiceReply::Exact, VServiceReply::ErrorText);
}

QJsonObject VUserService::getServiceURL(int deviceKind, const QString& serviceId,
                                        const QString& urlKey, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("deviceKind"), deviceKind},
                           {QStringLiteral("serviceId"), serviceId},
                           {QStringLiteral("urlKey"), urlKey}};
    return VServiceReply::data(this, QStringLiteral("getServiceURL"), body, listener,
                               VServiceReply::Integer, VServiceReply::WholeReply);
}

QJsonObject VUserService::getTempToken(const QString& token, const QString& userId,
                                       IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token}, {QStringLiteral("userId"), userId}};
    return VServiceReply::data(this, QStringLiteral("getTempToken"), body, listener,
                               VServiceReply::Integer, VServiceReply::WholeReply);
}

QJsonObject VUserService::getUserInfo(const QString& token, const QString& userId,
                                      IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token}, {QStringLiteral("userId"), userId}};
    return VServiceReply::firstRow(this, QStringLiteral("getUserInfo"), body, listener,
                                   VServiceReply::Exact, VServiceReply::ErrorText);
}

QJsonObject VUserService::getUserInfoByConditions(const QString& token, const QString& userId,
                                                  const QString& conditions,
                                                  IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getUserInfoByConditions"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}

bool VUserService::hasAccount(const QString& token, const QString& userId, const QString& account,
                              IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("account"), account}};
    return VServiceReply::flag(this, QStringLiteral("hasAccount"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

bool VUserService::isRegistered(const QString& mobilePhone, const QString& areaCode,
                                IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("mobilePhone"), mobilePhone},
                           {QStringLiteral("areaCode"), areaCode}};
    return VServiceReply::flag(this, QStringLiteral("isRegistered_1"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VUserService::login(const QString& account, const QString& password, int deviceType,
                                int appKind, const QString& areaCode, const QString& version,
                                IHttpListener* listener)
{
    const QJsonObject params{{QStringLiteral("Version"), version},
                             {QStringLiteral("AreaCode"), areaCode}};
    const QJsonObject body{{QStringLiteral("account"), account},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("deviceType"), deviceType},
                           {QStringLiteral("appKind"), appKind},
                           {QStringLiteral("params"), params}};
    return VServiceReply::data(this, QStringLiteral("loginByAccount_2"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

bool VUserService::logout(const QString& token, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token}};
    return VServiceReply::flag(this, QStringLiteral("logout"), body, listener, VServiceReply::Exact,
                               VServiceReply::WholeReply);
}

QJsonObject VUserService::modifyAccount(const QString& token, const QString& userId,
                                        const QString& newAccount, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("newAccount"), newAccount}};
    return VServiceReply::data(this, QStringLiteral("modifyAccount"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VUserService::modifyPassword(const QString& token, const QString& userId,
                                         const QString& newPassword, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("newPassword"), newPassword}};
    return VServiceReply::data(this, QStringLiteral("modifyPassword"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VUserService::modifyUserInfo(const QString& token, const QString& userId,
                                         const QJsonObject& row, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("modifyUserInfo"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VUserService::registerUserByRow(const QString& mobilePhone,
                                            const QString& mobilePhoneId, const QString& account,
                                            const QString& registerType, const QString& password,
                                            const QString& nickName, const QString& areaCode,
                                            IHttpListener* listener)
{
    return registerUserByRow(mobilePhone, mobilePhoneId, account, registerType, password, nickName,
                             areaCode, QString(), listener);
}

QJsonObject VUserService::registerUserByRow(const QString& mobilePhone,
                                            const QString& mobilePhoneId, const QString& account,
                                            const QString& registerType, const QString& password,
                                            const QString& nickName, const QString& areaCode,
                                            const QString& invitationCode, IHttpListener* listener)
{
    // The registration request always names this program version and kind.
    QJsonObject params{{QStringLiteral("Version"), QStringLiteral("1.3.9.342")},
                       {QStringLiteral("DeviceType"), 3},
                       {QStringLiteral("AppKind"), 1},
                       {QStringLiteral("AreaCode"), areaCode}};
    if (!invitationCode.isEmpty())
        params.insert(QStringLiteral("InvitationCode"), invitationCode);
    const QJsonObject row{{QStringLiteral("MobilePhone"), mobilePhone},
                          {QStringLiteral("MobilePhoneId"), mobilePhoneId},
                          {QStringLiteral("Account"), account},
                          {QStringLiteral("RegisterType"), registerType},
                          {QStringLiteral("Password"), password},
                          {QStringLiteral("NickName"), nickName},
                          {QStringLiteral("Params"), params}};
    return VServiceReply::data(this, QStringLiteral("registerUserByRow"),
                               QJsonObject{{QStringLiteral("row"), row}}, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VUserService::resetPassword(const QString& mobilePhone, const QString& areaCode,
                                        const QString& verifyCode, const QString& password,
                                        IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("mobilePhone"), mobilePhone},
                           {QStringLiteral("areaCode"), areaCode},
                           {QStringLiteral("verifyCode"), verifyCode},
                           {QStringLiteral("password"), password}};
    return VServiceReply::data(this, QStringLiteral("resetPasswordSetPassword_1"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
