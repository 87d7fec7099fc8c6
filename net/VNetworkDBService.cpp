#include "VNetworkDBService.h"

#include <QDebug>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QUrl>

#include "IHttpListener.h"
#include "VBlackContactsService.h"
#include "VCRCompanyService.h"
#include "VCRCustomerService.h"
#include "VCRDepartmentService.h"
#include "VCREmployeeService.h"
#include "VCRExternalContactsService.h"
#include "VCRProjectLibService.h"
#include "VChatMessageService.h"
#include "VCityService.h"
#include "VContactsService.h"
#include "VDVProductFileService.h"
#include "VDataStateService.h"
#include "VDefinedDictionaryService.h"
#include "VDictionaryService.h"
#include "VGroupService.h"
#include "VHttpJsonListener.h"
#include "VInternationalAreaCodeService.h"
#include "VInvitationCodeService.h"
#include "VMessageApplyService.h"
#include "VMessageService.h"
#include "VNetworkAccessManagerFactory.h"
#include "VPJProjectLogService.h"
#include "VPJProjectMemoService.h"
#include "VPJProjectPostService.h"
#include "VPJProjectSignService.h"
#include "VPJProjectSupervisionService.h"
#include "VPJReadingReminderService.h"
#include "VPJSysConstructionNodeLibService.h"
#include "VProjectGroupRoleGroupService.h"
#include "VProjectGroupService.h"
#include "VProjectService.h"
#include "VProjectSupplyService.h"
#include "VQRCodeService.h"
#include "VServiceReply.h"
#include "VServiceUrl.h"
#include "VSpaceAttentionMemberService.h"
#include "VSpaceBrowsingLogService.h"
#include "VSpaceFriendService.h"
#include "VSpaceMemberService.h"
#include "VSpaceService.h"
#include "VSqlConditions.h"
#include "VStorageService.h"
#include "VSystemSettingService.h"
#include "VTolVaneUser.h"
#include "VUploadFileService.h"
#include "VUserAppService.h"
#include "VUserService.h"
#include "VUtility.h"
#include "VUtils.h"
#include "VVerifyApplyService.h"
#include "VVerifyCodeService.h"

VNetworkDBService::VNetworkDBService()
    : m_networkManager(VNetworkAccessManagerFactory().create(nullptr)),
      m_userService(new VUserService(nullptr)),
      m_contactsService(new VContactsService(nullptr)),
      m_groupService(new VGroupService(nullptr)),
      m_projectService(new VProjectService(nullptr)),
      m_chatMessageService(new VChatMessageService(nullptr)),
      m_verifyApplyService(new VVerifyApplyService(nullptr)),
      m_messageApplyService(new VMessageApplyService(nullptr)),
      m_spaceMemberService(new VSpaceMemberService(nullptr)),
      m_spaceService(new VSpaceService(nullptr)),
      m_spaceFriendService(new VSpaceFriendService(nullptr)),
      m_verifyCodeService(new VVerifyCodeService(nullptr)),
      m_systemSettingService(new VSystemSettingService(nullptr)),
      m_spaceAttentionMemberService(new VSpaceAttentionMemberService(nullptr)),
      m_invitationCodeService(new VInvitationCodeService(nullptr)),
      m_dictionaryService(new VDictionaryService(nullptr)),
      m_projectGroupService(new VProjectGroupService(nullptr)),
      m_productFileService(new VDVProductFileService(nullptr)),
      m_uploadFaceImageService(new VUploadFileService(nullptr)),
      m_uploadProjectFileService(new VUploadFileService(nullptr)),
      m_spaceBrowsingLogService(new VSpaceBrowsingLogService(nullptr)),
      m_messageService(new VMessageService),
      m_blackContactsService(new VBlackContactsService(nullptr)),
      m_qrCodeService(new VQRCodeService(nullptr)),
      m_storageService(new VStorageService(nullptr)),
      m_cityService(new VCityService(nullptr)),
      m_companyService(new VCRCompanyService(nullptr)),
      m_departmentService(new VCRDepartmentService(nullptr)),
      m_employeeService(new VCREmployeeService(nullptr)),
      m_externalContactsService(new VCRExternalContactsService(nullptr)),
      m_projectLibService(new VCRProjectLibService(nullptr)),
      m_projectMemoService(new VPJProjectMemoService(nullptr)),
      m_projectLogService(new VPJProjectLogService(nullptr)),
      m_projectSupervisionService(new VPJProjectSupervisionService(nullptr)),
      m_projectPostService(new VPJProjectPostService(nullptr)),
      m_projectSignService(new VPJProjectSignService(nullptr)),
      m_dataStateService(new VDataStateService(nullptr)),
      m_customerService(new VCRCustomerService(nullptr)),
      m_projectSupplyService(new VProjectSupplyService(nullptr)),
      m_areaCodeService(new VInternationalAreaCodeService(nullptr)),
      m_readingReminderService(new VPJReadingReminderService(nullptr)),
      m_userAppService(new VUserAppService(nullptr)),
      m_definedDictionaryService(new VDefinedDictionaryService(nullptr)),
      m_projectGroupRoleGroupService(new VProjectGroupRoleGroupService(nullptr)),
      m_constructionNodeLibService(new VPJSysConstructionNodeLibService(nullptr))
{
    // One connection pool (and one network thread) for all of them.
    for (VBaseService* service : restServices())
        service->setNetworkAccessManager(m_networkManager);
}

QList<VBaseService*> VNetworkDBService::restServices() const
{
    return {
        m_userService,
        m_contactsService,
        m_groupService,
        m_projectService,
        m_chatMessageService,
        m_verifyApplyService,
        m_messageApplyService,
        m_spaceMemberService,
        m_spaceService,
        m_spaceFriendService,
        m_verifyCodeService,
        m_systemSettingService,
        m_spaceAttentionMemberService,
        m_invitationCodeService,
        m_dictionaryService,
        m_projectGroupService,
        m_productFileService,
        m_spaceBrowsingLogService,
        m_blackContactsService,
        m_qrCodeService,
        m_storageService,
        m_cityService,
        m_companyService,
        m_departmentService,
        m_employeeService,
        m_externalContactsService,
        m_projectLibService,
        m_projectMemoService,
        m_projectLogService,
        m_projectSupervisionService,
        m_projectPostService,
        m_projectSignService,
        m_dataStateService,
        m_customerService,
        m_projectSupplyService,
        m_areaCodeService,
        m_readingReminderService,
        m_userAppService,
        m_definedDictionaryService,
        m_projectGroupRoleGroupService,
        m_constructionNodeLibService,
    };
}

VNetworkDBService::~VNetworkDBService()
{
    delete m_userService;
    delete m_contactsService;
    delete m_groupService;
    delete m_projectService;
    delete m_chatMessageService;
    delete m_verifyApplyService;
    delete m_messageApplyService;
    delete m_spaceMemberService;
    delete m_spaceService;
    delete m_spaceFriendService;
    delete m_verifyCodeService;
    delete m_systemSettingService;
    delete m_spaceAttentionMemberService;
    delete m_invitationCodeService;
    delete m_dictionaryService;
    delete m_projectGroupService;
    delete m_productFileService;
    delete m_uploadFaceImageService;
    delete m_uploadProjectFileService;
    delete m_spaceBrowsingLogService;
    delete m_messageService;
    delete m_blackContactsService;
    delete m_qrCodeService;
    delete m_storageService;
    delete m_cityService;
    delete m_companyService;
    delete m_departmentService;
    delete m_employeeService;
    delete m_externalContactsService;
    delete m_projectLibService;
    delete m_projectMemoService;
    delete m_projectLogService;
    delete m_projectSupervisionService;
    delete m_projectPostService;
    delete m_projectSignService;
    delete m_dataStateService;
    delete m_customerService;
    delete m_projectSupplyService;
    delete m_areaCodeService;
    delete m_readingReminderService;
    delete m_userAppService;
    delete m_definedDictionaryService;
    delete m_projectGroupRoleGroupService;
    delete m_constructionNodeLibService;
    // Their requests are gone with them.
    delete m_networkManager;
}

namespace {

// Nothing leaves the machine unless the settings name the service.
const char kDefaultServiceUrl[] = "http://127.0.0.1/tolvane/services/";
const char kDefaultWebHost[] = "http://127.0.0.1";

QString setting(const char* key, const char* fallback)
{
    const QString value = VUtility::instance()
                              ->value(QString::fromLatin1(key), QString::fromLatin1(fallback))
                              .toString();
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

}  // namespace

QJsonObject VNetworkDBService::firstRowOf(const QJsonObject& data)
{
    const QJsonValue rows = data.value(QStringLiteral("Rows"));
    if (!rows.isArray())
        return data;
    const QJsonArray array = rows.toArray();
    if (array.isEmpty() || !array.first().isObject())
        return QJsonObject();
    return array.first().toObject();
}

int VNetworkDBService::lastReplyCode(const VBaseService* service)
{
    return VServiceReply::resultCode(service->lastReply(), VServiceReply::Exact);
}

QString VNetworkDBService::defaultServiceUrl()
{
    return setting("defaultServiceUrl", kDefaultServiceUrl);
}

QString VNetworkDBService::defaultWebHost()
{
    return setting("defaultWebHost", kDefaultWebHost);
}

QString VNetworkDBService::serviceHomePage()
{
    const auto web = [](const QString& text) {
        return VUtils::isWebUrl(QUrl(text, QUrl::StrictMode));
    };
    const QString page = VUtility::instance()->value(QStringLiteral("serviceHomePage")).toString();
    if (web(page))
        return page;
    const QString host = defaultWebHost();
    return web(host) ? QUrl(host).resolved(QUrl(QStringLiteral("/"))).toString()
                     : QStringLiteral("http://127.0.0.1/");
}

void VNetworkDBService::setServer(VTolVaneUser* user, const QString& version)
{
    m_user = user;
    m_version = version;
    m_userService->setBaseUrl(defaultServiceUrl());
}

void VNetworkDBService::initServiceUrl(VServiceUrl* urls)
{
    // The user service keeps the default endpoint of setServer.
    initBaseUrl(urls->tolvaneServiceUrl());
    m_uploadFaceImageService->setUrl(urls->tolvaneServiceUrl() +
                                     QStringLiteral("FileService/uploadFaceImage"));
    m_messageService->connectToServer(urls->messageServiceUrl());
    m_spaceBrowsingLogService->setBaseUrl(urls->spaceServiceUrl());
    m_productFileService->setBaseUrl(urls->dovrelServiceUrl());
    const QString corporation = urls->corporationServiceUrl();
    m_companyService->setBaseUrl(corporation);
    m_departmentService->setBaseUrl(corporation);
    m_employeeService->setBaseUrl(corporation);
    m_externalContactsService->setBaseUrl(corporation);
    m_projectLibService->setBaseUrl(corporation);
    m_customerService->setBaseUrl(corporation);
    const QString project = urls->projectServiceUrl();
    m_projectMemoService->setBaseUrl(project);
    m_projectSupervisionService->setBaseUrl(project);
    m_projectPostService->setBaseUrl(project);
    m_projectSignService->setBaseUrl(project);
    m_readingReminderService->setBaseUrl(project);
    m_projectLogService->setBaseUrl(project);
    m_constructionNodeLibService->setBaseUrl(project);
    m_uploadProjectFileService->setUrl(project + QStringLiteral("PJProjectFileService/uploadFile"));
    m_userAppService->setBaseUrl(urls->appCenterServiceUrl());
    m_storageService->setBaseUrl(urls->cloudServiceUrl());
}

void VNetworkDBService::teardown()
{
    m_messageService->stopTimers();
}

VTolVaneUser* VNetworkDBService::user() const
{
    return m_user;
}

QString VNetworkDBService::version() const
{
    return m_version;
}

QString VNetworkDBService::token() const
{
    return m_user ? m_user->getToken() : QString();
}

QString VNetworkDBService::userId() const
{
    return m_user ? m_user->id() : QString();
}

bool VNetworkDBService::checkLogin(IHttpListener* listener)
{
    if (!token().isEmpty())
        return true;
    if (listener)
        listener->onError(2001, QStringLiteral("用户未登录或连接已断开"),
                          QStringLiteral("操作失败").toUtf8());
    return false;
}

bool VNetworkDBService::fill(const VSqlConditions& conditions, IHttpListener* listener,
                             QString* text) const
{
    bool ok = false;
    *text = conditions.toString(&ok);
    if (ok)
        return true;
    qDebug() << "VNetworkDBService: conditions refused:" << conditions.errorString();
    if (listener)
        listener->onError(-1, QStringLiteral("参数不合法"), QStringLiteral("操作失败").toUtf8());
    return false;
}

QJsonObject VNetworkDBService::login(const QString& account, const QString& password,
                                     const QString& areaCode, VHttpJsonListener* listener)
{
    QJsonObject result =
        m_userService->login(account, password, 3, 6, areaCode, m_version, listener);
    if (listener || result.isEmpty())
        return result;
    const QString signedToken = result.value(QStringLiteral("Token")).toString();
    const QString signedId = result.value(QStringLiteral("Id")).toString();
    result = m_userService->getUserInfo(signedToken, signedId, nullptr);
    result.insert(QStringLiteral("Token"), signedToken);
    return result;
}

void VNetworkDBService::logout(VHttpJsonListener* listener)
{
    abortAll();
    m_messageService->unregisterService();
    const QString current = token();
    if (!current.isEmpty())
        m_userService->logout(current, listener);
    if (m_user)
        m_user->logout();
}

void VNetworkDBService::initBaseUrl(const QString& url)
{
    m_contactsService->setBaseUrl(url);
    m_groupService->setBaseUrl(url);
    m_projectService->setBaseUrl(url);
    m_chatMessageService->setBaseUrl(url);
    m_verifyApplyService->setBaseUrl(url);
    m_messageApplyService->setBaseUrl(url);
    m_spaceMemberService->setBaseUrl(url);
    m_spaceService->setBaseUrl(url);
    m_spaceFriendService->setBaseUrl(url);
    m_verifyCodeService->setBaseUrl(url);
    m_systemSettingService->setBaseUrl(url);
    m_spaceAttentionMemberService->setBaseUrl(url);
    m_invitationCodeService->setBaseUrl(url);
    m_dictionaryService->setBaseUrl(url);
    m_projectGroupService->setBaseUrl(url);
    m_blackContactsService->setBaseUrl(url);
    m_qrCodeService->setBaseUrl(url);
    m_cityService->setBaseUrl(url);
    m_dataStateService->setBaseUrl(url);
    m_projectSupplyService->setBaseUrl(url);
    m_areaCodeService->setBaseUrl(url);
    m_definedDictionaryService->setBaseUrl(url);
    m_projectGroupRoleGroupService->setBaseUrl(url);
}

void VNetworkDBService::abortAll()
{
    m_userService->abort();
    m_contactsService->abort();
    m_groupService->abort();
    m_projectService->abort();
    m_chatMessageService->abort();
    m_spaceService->abort();
    m_spaceFriendService->abort();
    m_spaceMemberService->abort();
    m_spaceAttentionMemberService->abort();
    m_spaceBrowsingLogService->abort();
    m_dictionaryService->abort();
    m_systemSettingService->abort();
    m_verifyCodeService->abort();
    m_verifyApplyService->abort();
    m_messageApplyService->abort();
    m_invitationCodeService->abort();
    m_projectGroupService->abort();
    m_blackContactsService->abort();
    m_companyService->abort();
    m_departmentService->abort();
    m_employeeService->abort();
    m_externalContactsService->abort();
    m_projectLibService->abort();
    m_cityService->abort();
    m_customerService->abort();
    m_projectSupplyService->abort();
    m_areaCodeService->abort();
    m_readingReminderService->abort();
    m_dataStateService->abort();
    m_userAppService->abort();
    m_definedDictionaryService->abort();
    m_projectGroupRoleGroupService->abort();
    m_constructionNodeLibService->abort();
}

void VNetworkDBService::abortUserService()
{
    m_userService->abort();
}

void VNetworkDBService::abortContactsService()
{
    m_contactsService->abort();
}

void VNetworkDBService::abortGroupService()
{
    m_groupService->abort();
}

void VNetworkDBService::abortProjectService()
{
    m_projectService->abort();
}

void VNetworkDBService::abortChatMessageService()
{
    m_chatMessageService->abort();
}

void VNetworkDBService::abortVerifyApplyService()
{
    m_verifyApplyService->abort();
}

void VNetworkDBService::abortMessageApplyService()
{
    m_messageApplyService->abort();
}

void VNetworkDBService::abortSpaceMemberService()
{
    m_spaceMemberService->abort();
}

void VNetworkDBService::abortSpaceService()
{
    m_spaceService->abort();
}

void VNetworkDBService::abortSpaceAttentionMemberService()
{
    m_spaceAttentionMemberService->abort();
}

void VNetworkDBService::abortInvitationCodeService()
{
    m_invitationCodeService->abort();
}

void VNetworkDBService::abortProjectGroupService()
{
    m_projectGroupService->abort();
}

void VNetworkDBService::abortSpaceBrowsingLogService()
{
    m_spaceBrowsingLogService->abort();
}

void VNetworkDBService::abortBlackContactsService()
{
    m_blackContactsService->abort();
}

void VNetworkDBService::abortCompanyService()
{
    m_companyService->abort();
}

void VNetworkDBService::abortDepartmentService()
{
    m_departmentService->abort();
}

void VNetworkDBService::abortProjectMemoService()
{
    m_projectMemoService->abort();
}

void VNetworkDBService::abortProjectLogService()
{
    m_projectLogService->abort();
}

void VNetworkDBService::abortProjectSupervisionService()
{
    m_projectSupervisionService->abort();
}

void VNetworkDBService::abortProjectPostService()
{
    m_projectPostService->abort();
}

void VNetworkDBService::abortInternationalAreaCodeService()
{
    m_areaCodeService->abort();
}

void VNetworkDBService::abortDefinedDictionaryService()
{
    m_definedDictionaryService->abort();
}

void VNetworkDBService::abortProjectGroupRoleGroupService()
{
    m_projectGroupRoleGroupService->abort();
}

VUserService* VNetworkDBService::getUserService() const
{
    return m_userService;
}

VContactsService* VNetworkDBService::getContactsService() const
{
    return m_contactsService;
}

VGroupService* VNetworkDBService::getGroupService() const
{
    return m_groupService;
}

VProjectService* VNetworkDBService::getProjectService() const
{
    return m_projectService;
}

VChatMessageService* VNetworkDBService::getChatMessageService() const
{
    return m_chatMessageService;
}

VVerifyApplyService* VNetworkDBService::getVerifyApplyService() const
{
    return m_verifyApplyService;
}

VMessageApplyService* VNetworkDBService::getMessageApplyService() const
{
    return m_messageApplyService;
}

VSpaceMemberService* VNetworkDBService::getSpaceMemberService() const
{
    return m_spaceMemberService;
}

VDictionaryService* VNetworkDBService::getDictionaryService() const
{
    return m_dictionaryService;
}

VProjectGroupService* VNetworkDBService::getProjectGroupService() const
{
    return m_projectGroupService;
}

VMessageService* VNetworkDBService::getMessageService() const
{
    return m_messageService;
}

VCRDepartmentService* VNetworkDBService::getCRDepartmentService() const
{
    return m_departmentService;
}

VCREmployeeService* VNetworkDBService::getCREmployeeService() const
{
    return m_employeeService;
}

VCRProjectLibService* VNetworkDBService::getCRProjectLibService() const
{
    return m_projectLibService;
}

VPJProjectMemoService* VNetworkDBService::getPJProjectMemoService() const
{
    return m_projectMemoService;
}

VDataStateService* VNetworkDBService::getDataStateService() const
{
    return m_dataStateService;
}

VProjectSupplyService* VNetworkDBService::getProjectSupplyService() const
{
    return m_projectSupplyService;
}

VPJReadingReminderService* VNetworkDBService::getPJReadingReminderService() const
{
    return m_readingReminderService;
}

VUserAppService* VNetworkDBService::getUserAppService() const
{
    return m_userAppService;
}
