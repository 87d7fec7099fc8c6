#include "VNetworkDBService.h"

#include "IHttpListener.h"
#include "VChatMessageService.h"
#include "VContactsService.h"
#include "VDVProductFileService.h"
#include "VGroupService.h"
#include "VInvitationCodeService.h"
#include "VMessageService.h"
#include "VProjectService.h"
#include "VQRCodeService.h"
#include "VServiceUrl.h"
#include "VSystemSettingService.h"
#include "VTolVaneUser.h"
#include "VUserService.h"
#include "VUtility.h"
#include "VVerifyApplyService.h"
#include "VVerifyCodeService.h"

namespace {
// Nothing leaves the machine unless the settings name the service.
const char kDefaultServiceUrl[] = "http://127.0.0.1/tolvane/services/";
const char kDefaultWebHost[] = "http://127.0.0.1";

QString setting(const char* key, const char* fallback)
{
    const QString value =
        VUtility::instance()->value(QString::fromLatin1(key), QString::fromLatin1(fallback))
            .toString();
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}
}  // namespace

VNetworkDBService::VNetworkDBService()
    : m_userService(new VUserService),
      m_contactsService(new VContactsService),
      m_groupService(new VGroupService),
      m_projectService(new VProjectService),
      m_chatMessageService(new VChatMessageService),
      m_verifyApplyService(new VVerifyApplyService),
      m_verifyCodeService(new VVerifyCodeService),
      m_systemSettingService(new VSystemSettingService),
      m_invitationCodeService(new VInvitationCodeService),
      m_dvProductFileService(new VDVProductFileService),
      m_messageService(new VMessageService),
      m_qrCodeService(new VQRCodeService)
{
}

VNetworkDBService::~VNetworkDBService()
{
    delete m_userService;
    delete m_contactsService;
    delete m_groupService;
    delete m_projectService;
    delete m_chatMessageService;
    delete m_verifyApplyService;
    delete m_verifyCodeService;
    delete m_systemSettingService;
    delete m_invitationCodeService;
    delete m_dvProductFileService;
    delete m_messageService;
    delete m_qrCodeService;
}

QString VNetworkDBService::defaultServiceUrl()
{
    return setting("defaultServiceUrl", kDefaultServiceUrl);
}

QString VNetworkDBService::defaultWebHost()
{
    return setting("defaultWebHost", kDefaultWebHost);
}

void VNetworkDBService::setServer(VTolVaneUser* user, const QString& version)
{
    m_user = user;
    m_version = version;
    m_userService->setBaseUrl(defaultServiceUrl());
}

void VNetworkDBService::initServiceUrl(VServiceUrl* urls)
{
    if (!urls)
        return;
    initBaseUrl(urls->tolvaneServiceUrl());
    m_messageService->connectToServer(urls->messageServiceUrl());
    m_dvProductFileService->setBaseUrl(urls->dovrelServiceUrl());
}

void VNetworkDBService::initBaseUrl(const QString& url)
{
    m_contactsService->setBaseUrl(url);
    m_groupService->setBaseUrl(url);
    m_projectService->setBaseUrl(url);
    m_chatMessageService->setBaseUrl(url);
    m_verifyApplyService->setBaseUrl(url);
    m_verifyCodeService->setBaseUrl(url);
    m_systemSettingService->setBaseUrl(url);
    m_invitationCodeService->setBaseUrl(url);
    m_qrCodeService->setBaseUrl(url);
}

void VNetworkDBService::teardown()
{
    m_messageService->stopTimers();
}

bool VNetworkDBService::checkLogin(IHttpListener* listener)
{
    if (m_user && !m_user->getToken().isEmpty())
        return true;
    if (listener)
        listener->onError(2001, QStringLiteral("用户未登录或连接已断开"),
                          QStringLiteral("操作失败").toUtf8());
    return false;
}

VUserService* VNetworkDBService::getUserService() const { return m_userService; }
VContactsService* VNetworkDBService::getContactsService() const { return m_contactsService; }
VGroupService* VNetworkDBService::getGroupService() const { return m_groupService; }
VVerifyApplyService* VNetworkDBService::getVerifyApplyService() const
{
    return m_verifyApplyService;
}
VMessageService* VNetworkDBService::getMessageService() const { return m_messageService; }
VTolVaneUser* VNetworkDBService::user() const { return m_user; }
QString VNetworkDBService::version() const { return m_version; }
