#pragma once

#include <QString>

class IHttpListener;
class VTolVaneUser;
class VMessageService;
class VServiceUrl;
class VUserService;
class VContactsService;
class VGroupService;
class VProjectService;
class VChatMessageService;
class VVerifyApplyService;
class VVerifyCodeService;
class VSystemSettingService;
class VInvitationCodeService;
class VDVProductFileService;
class VQRCodeService;

// The REST facade: owns every REST service object and the push client.
class VNetworkDBService
{
public:
    VNetworkDBService();
    ~VNetworkDBService();
    VNetworkDBService(const VNetworkDBService&) = delete;
    VNetworkDBService& operator=(const VNetworkDBService&) = delete;

    // Program settings "defaultServiceUrl" and "defaultWebHost", with the
    // service's own defaults.
    static QString defaultServiceUrl();
    static QString defaultWebHost();

    // The user service keeps the default REST base URL for the whole run.
    void setServer(VTolVaneUser* user, const QString& version);
    // Routes a freshly loaded service-URL list to the services and the push client.
    void initServiceUrl(VServiceUrl* urls);
    // The services that share tolvaneServiceUrl.
    void initBaseUrl(const QString& url);
    void teardown();

    // The sign-in guard of the guarded operations: false while nobody is
    // signed in, after answering the listener (if any) with 2001.
    bool checkLogin(IHttpListener* listener);

    VUserService* getUserService() const;
    VContactsService* getContactsService() const;
    VGroupService* getGroupService() const;
    VVerifyApplyService* getVerifyApplyService() const;
    VMessageService* getMessageService() const;
    VTolVaneUser* user() const;
    QString version() const;

private:
    VTolVaneUser* m_user = nullptr;
    VUserService* m_userService;
    VContactsService* m_contactsService;
    VGroupService* m_groupService;
    VProjectService* m_projectService;
    VChatMessageService* m_chatMessageService;
    VVerifyApplyService* m_verifyApplyService;
    VVerifyCodeService* m_verifyCodeService;
    VSystemSettingService* m_systemSettingService;
    VInvitationCodeService* m_invitationCodeService;
    VDVProductFileService* m_dvProductFileService;
    VMessageService* m_messageService;
    VQRCodeService* m_qrCodeService;
    QString m_version;
};
