// Account additions of the REST facade: the registration with an invitation
// code and the services the account flows and their tests reach.
#include "VHttpJsonListener.h"
#include "VNetworkDBService.h"
#include "VUserService.h"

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
