// Accounts of the REST facade: the user's details, sign-up and passwords,
// verification and invitation codes, system settings, QR codes, uploads, and
// the services the account flows and their tests reach.
#include "VNetworkDBService.h"

#include "IHttpListener.h"
#include "VDVProductFileService.h"
#include "VHttpJsonListener.h"
#include "VInvitationCodeService.h"
#include "VQRCodeService.h"
#include "VSystemSettingService.h"
#include "VTolVaneUser.h"
#include "VUploadFileService.h"
#include "VUserService.h"
#include "VUtils.h"
#include "VVerifyCodeService.h"

QJsonObject VNetworkDBService::registerUser(const QString& mobilePhone,
                                            const QString& mobilePhoneId, const QString& account,
                                            const QString& registerType, const QString& password,
                                            const QString& nickName, const QString& areaCode,
                                            const QString& invitationCode,
                                            VHttpJsonListener* listener)
{
    return m_userService->registerUserByRow(mobilePhone, mobilePhoneId, account, registerType,
                                            password, nickName, areaCode, invitationCode, listener);
}

VVerifyCodeService* VNetworkDBService::getVerifyCodeService() const
{
    return m_verifyCodeService;
}
VInvitationCodeService* VNetworkDBService::getInvitationCodeService() const
{
    return m_invitationCodeService;
}
VQRCodeService* VNetworkDBService::getQRCodeService() const
{
    return m_qrCodeService;
}

VUploadFileService* VNetworkDBService::getUploadFileService(int targetServer) const
{
    switch (targetServer) {
        case 1:
            return m_uploadFaceImageService;
        case 2:
            return m_uploadProjectFileService;
        default:
            return nullptr;
    }
}

bool VNetworkDBService::checkVerifyCode(const QString& mobilePhone, const QString& areaCode,
                                        int codeType, const QString& verifyCode,
                                        VHttpJsonListener* listener)
{
    return m_verifyCodeService->checkVerifyCode(mobilePhone, areaCode, codeType, verifyCode,
                                                listener) == 0;
}

int VNetworkDBService::modifyUserInfo(VTolVaneUser* user, VHttpJsonListener* listener)
{
    if (!user)
        return -1;
    // Built as an object and serialised, so that quotes in the values stay inside them.
    const QJsonObject params{{QStringLiteral("Phone"), user->phone()},
                             {QStringLiteral("QQ"), user->qq()}};
    const QJsonObject row{
        {QStringLiteral("Id"), user->id()},
        {QStringLiteral("NickName"), user->nick()},
        {QStringLiteral("RoleIds"), user->role()},
        {QStringLiteral("WorkingLife"), user->workingLife()},
        {QStringLiteral("Address"), user->address()},
        {QStringLiteral("Sex"), user->sex()},
        {QStringLiteral("SignText"), user->signText()},
        {QStringLiteral("Email"), user->email()},
        {QStringLiteral("CityCode"), user->cityCode()},
        {QStringLiteral("CityName"), user->cityName()},
        {QStringLiteral("Params"), QStringLiteral("@@") + VUtils::toJsonString(params)}};
    m_userService->modifyUserInfo(user->getToken(), user->id(), row, listener);
    return listener ? 0 : lastReplyCode(m_userService);
}

QJsonObject VNetworkDBService::getTempToken(IHttpListener* listener)
{
    return m_userService->getTempToken(token(), userId(), listener);
}

QJsonObject VNetworkDBService::getUserInfo(VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_userService->getUserInfo(token(), userId(), listener);
}

bool VNetworkDBService::hasAccount(const QString& account, VHttpJsonListener* listener)
{
    return m_userService->hasAccount(token(), userId(), account, listener);
}

bool VNetworkDBService::isRegistered(const QString& mobilePhone, const QString& areaCode,
                                     VHttpJsonListener* listener)
{
    return m_userService->isRegistered(mobilePhone, areaCode, listener);
}

QJsonObject VNetworkDBService::modifyAccount(const QString& newAccount, VHttpJsonListener* listener)
{
    return m_userService->modifyAccount(token(), userId(), newAccount, listener);
}

QJsonObject VNetworkDBService::modifyPassword(const QString& newPassword,
                                              VHttpJsonListener* listener)
{
    return m_userService->modifyPassword(token(), userId(), newPassword, listener);
}

QJsonObject VNetworkDBService::registerUser(const QString& mobilePhone,
                                            const QString& mobilePhoneId, const QString& account,
                                            const QString& registerType, const QString& password,
                                            const QString& nickName, const QString& areaCode,
                                            VHttpJsonListener* listener)
{
    return m_userService->registerUserByRow(mobilePhone, mobilePhoneId, account, registerType,
                                            password, nickName, areaCode, listener);
}

QJsonObject VNetworkDBService::resetPassword(const QString& mobilePhone, const QString& areaCode,
                                             const QString& verifyCode, const QString& password,
                                             IHttpListener* listener)
{
    return m_userService->resetPassword(mobilePhone, areaCode, verifyCode, password, listener);
}

QJsonObject VNetworkDBService::getVerifyCode(const QString& mobilePhone, const QString& areaCode,
                                             int codeType, VHttpJsonListener* listener)
{
    return m_verifyCodeService->getVerifyCode(mobilePhone, areaCode, codeType, listener);
}

QJsonObject VNetworkDBService::getSystemSetting(const QString& conditions, IHttpListener* listener)
{
    return m_systemSettingService->getSystemSetting(conditions, listener);
}

QJsonObject VNetworkDBService::getLastProductFile(const QString& productCode, int osType,
                                                  int versionKind, IHttpListener* listener)
{
    return m_productFileService->getLastProductFile(productCode, osType, versionKind, listener);
}

QJsonObject VNetworkDBService::useInvitationCode(int codeType, const QString& code,
                                                 const QString& userId, IHttpListener* listener)
{
    return m_invitationCodeService->useInvitationCode(codeType, code, userId, listener);
}

QJsonObject VNetworkDBService::getQRCode(int type, const QString& value, IHttpListener* listener)
{
    return m_qrCodeService->getQRCode(token(), userId(), type, value, listener);
}

QJsonObject VNetworkDBService::uploadFaceImage(const QString& filePath,
                                               const QByteArray& fileParams,
                                               IHttpListener* listener)
{
    return m_uploadFaceImageService->upload(filePath, fileParams, listener);
}
