#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "UserService": Accounts and users: sign-in and sign-out, account checks, registration,
// password reset, user records, the service-URL list and temporary tokens.
class VUserService : public VBaseService
{
    Q_OBJECT
public:
    explicit VUserService(QObject* parent = nullptr);

    QJsonObject getPeerInfoByTXId(const QString& token, const QString& userId, const QString& txId,
                                  IHttpListener* listener);
    QJsonObject getServiceURL(int deviceKind, const QString& serviceId, const QString& urlKey,
                              IHttpListener* listener);
    QJsonObject getTempToken(const QString& token, const QString& userId, IHttpListener* listener);
    QJsonObject getUserInfo(const QString& token, const QString& userId, IHttpListener* listener);
    QJsonObject getUserInfoByConditions(const QString& token, const QString& userId,
                                        const QString& conditions, IHttpListener* listener);
    bool hasAccount(const QString& token, const QString& userId, const QString& account,
                    IHttpListener* listener);
    bool isRegistered(const QString& mobilePhone, const QString& areaCode, IHttpListener* listener);
    QJsonObject login(const QString& account, const QString& password, int deviceType, int appKind,
                      const QString& areaCode, const QString& version, IHttpListener* listener);
    bool logout(const QString& token, IHttpListener* listener);
    QJsonObject modifyAccount(const QString& token, const QString& userId,
                              const QString& newAccount, IHttpListener* listener);
    QJsonObject modifyPassword(const QString& token, const QString& userId,
                               const QString& newPassword, IHttpListener* listener);
    QJsonObject modifyUserInfo(const QString& token, const QString& userId, const QJsonObject& row,
                               IHttpListener* listener);
    QJsonObject registerUserByRow(const QString& mobilePhone, const QString& mobilePhoneId,
                                  const QString& account, const QString& registerType,
                                  const QString& password, const QString& nickName,
                                  const QString& areaCode, IHttpListener* listener);
    // A non-empty invitation code travels in the row's "Params" as "InvitationCode".
    QJsonObject registerUserByRow(const QString& mobilePhone, const QString& mobilePhoneId,
                                  const QString& account, const QString& registerType,
                                  const QString& password, const QString& nickName,
                                  const QString& areaCode, const QString& invitationCode,
                                  IHttpListener* listener);
    QJsonObject resetPassword(const QString& mobilePhone, const QString& areaCode,
                              const QString& verifyCode, const QString& password,
                              IHttpListener* listener);
};
