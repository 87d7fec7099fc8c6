#include "VNetworkDBService.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QNetworkAccessManager>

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
#include "VFriendInfo.h"
#include "VGroupInfo.h"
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
#include "VPeerInfo.h"
#include "VProjectGroup.h"
#include "VProjectGroupRoleGroupService.h"
#include "VProjectGroupService.h"
#include "VProjectInfo.h"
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

// The first row of a service result: the first object of its "Rows", the
// result itself when it has no "Rows", an empty object otherwise.
QJsonObject firstRowOf(const QJsonObject& data)
{
    const QJsonValue rows = data.value(QStringLiteral("Rows"));
    if (!rows.isArray())
        return data;
    const QJsonArray array = rows.toArray();
    if (array.isEmpty() || !array.first().isObject())
        return QJsonObject();
    return array.first().toObject();
}

// The code of the last synchronous reply of a service (VServiceReply::resultCode).
int lastReplyCode(const VBaseService* service)
{
    return VServiceReply::resultCode(service->lastReply(), VServiceReply::Exact);
}

}  // namespace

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

QJsonObject VNetworkDBService::getPeerInfoByConditions(const QString& peerId,
                                                       VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("Id=%1")).arg(peerId), listener, &conditions))
        return QJsonObject();
    return firstRowOf(
        m_userService->getUserInfoByConditions(token(), userId(), conditions, listener));
}

QJsonObject VNetworkDBService::searchFriends(const QString& text, VHttpJsonListener* listener)
{
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("Account = %1 or MobilePhone = %1")).arg(text),
              listener, &conditions))
        return QJsonObject();
    return m_userService->getUserInfoByConditions(token(), userId(), conditions, listener);
}

int VNetworkDBService::deleteFriend(const QString& contactId, VHttpJsonListener* listener)
{
    m_contactsService->removeContact(token(), userId(), contactId, listener);
    return listener ? 0 : lastReplyCode(m_contactsService);
}

QJsonObject VNetworkDBService::getFriendByConditions(const QString& contactId,
                                                     VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("ContactId=%1")).arg(contactId), listener, &conditions))
        return QJsonObject();
    return firstRowOf(m_contactsService->getContacts(token(), userId(), conditions, listener));
}

QJsonObject VNetworkDBService::createGroup(const QString& txGroupId, const QString& name,
                                           VHttpJsonListener* listener)
{
    const QJsonObject row{{QStringLiteral("TXGroupId"), txGroupId}, {QStringLiteral("Name"), name}};
    return m_groupService->createGroup(token(), userId(), row, listener);
}

QJsonObject VNetworkDBService::getGroupByConditions(const QString& groupId,
                                                    VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("Id=%1")).arg(groupId), listener, &conditions))
        return QJsonObject();
    return firstRowOf(
        m_groupService->getGroupsByConditions(token(), userId(), conditions, listener));
}

QJsonObject VNetworkDBService::searchGroups(const QString& text, VHttpJsonListener* listener)
{
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("Name like %1")).argLike(text), listener, &conditions))
        return QJsonObject();
    return m_groupService->getGroupsByConditions(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::sendMessage(const QString& chatRoomId, int messageType,
                                           const QString& message, VHttpJsonListener* listener)
{
    const QString nickName = m_user ? m_user->name() : QString();
    return m_chatMessageService->sendMessage(token(), userId(), nickName, chatRoomId, messageType,
                                             message, listener);
}

QJsonObject VNetworkDBService::checkProjectByCondition(const QString& projectId,
                                                       const QString& name,
                                                       const QString& companyId,
                                                       VHttpJsonListener* listener)
{
    QJsonObject condition{{QStringLiteral("ProjectId"), projectId}, {QStringLiteral("Name"), name}};
    if (!companyId.isEmpty())
        condition.insert(QStringLiteral("CompanyId"), companyId);
    return m_projectService->checkProjectByCondition(token(), userId(), condition, listener);
}

QJsonObject VNetworkDBService::getProjectInfo(const QString& projectId, VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    QString conditions;
    if (!fill(
            VSqlConditions(QStringLiteral("p.Id=%1 and p.CustomerRegistration<>-1")).arg(projectId),
            listener, &conditions))
        return QJsonObject();
    return firstRowOf(m_projectService->getProjects_2(token(), userId(), conditions, listener));
}

QJsonObject VNetworkDBService::searchProjects(const QString& text, VHttpJsonListener* listener)
{
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("IDNumber = %1")).arg(text), listener, &conditions))
        return QJsonObject();
    return m_projectService->getProjectsByConditions_1(token(), userId(), conditions, listener);
}

int VNetworkDBService::modifyProject(VProjectInfo* project, bool stateOnly,
                                     VHttpJsonListener* listener)
{
    if (!project)
        return -1;
    if (stateOnly)
        m_projectService->modifyProject(token(), userId(), project->getJson(true, true), listener);
    else
        m_projectService->modifyProject_1(token(), userId(), project->id(), project->getEntities(),
                                          listener);
    return listener ? 0 : lastReplyCode(m_projectService);
}

int VNetworkDBService::modifyVerifyApply(const QString& id, int isRead, IHttpListener* listener)
{
    const QJsonObject row{{QStringLiteral("Id"), id}, {QStringLiteral("IsRead"), isRead}};
    return m_verifyApplyService->modifyVerifyApply(token(), userId(), row, listener);
}

bool VNetworkDBService::checkVerifyCode(const QString& mobilePhone, const QString& areaCode,
                                        int codeType, const QString& verifyCode,
                                        VHttpJsonListener* listener)
{
    return m_verifyCodeService->checkVerifyCode(mobilePhone, areaCode, codeType, verifyCode,
                                                listener) == 0;
}

int VNetworkDBService::closeChatAV(const QString& chatAVId, IHttpListener* listener)
{
    const QJsonObject params{{QStringLiteral("CloseChatAvUserId"), userId()}};
    return m_messageApplyService->closeChatAV_1(token(), userId(), chatAVId, params, listener);
}

int VNetworkDBService::sendMessageApply_1(const QString& chatRoomId, int applyType,
                                          const QJsonObject& entities, IHttpListener* listener)
{
    const QString txUserId = m_user ? m_user->txUserId() : QString();
    return m_messageApplyService->sendMessageApply_1(token(), userId(), txUserId, chatRoomId,
                                                     applyType, entities, listener);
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

int VNetworkDBService::modifyContact(VFriendInfo* friendInfo, VHttpJsonListener* listener)
{
    if (!friendInfo)
        return -1;
    const QJsonObject row{{QStringLiteral("ContactId"), friendInfo->id()},
                          {QStringLiteral("RemarkName"), friendInfo->alias()},
                          {QStringLiteral("RemarkInfo"), friendInfo->remarkInfo()},
                          {QStringLiteral("MobilePhone"), friendInfo->mobilePhone()}};
    m_contactsService->modifyContact(token(), userId(), row, listener);
    return listener ? 0 : lastReplyCode(m_contactsService);
}

int VNetworkDBService::addMembers(VPeerInfo* group, const QStringList& userIds,
                                  VHttpJsonListener* listener)
{
    QJsonArray rows;
    for (const QString& id : userIds)
        rows.append(QJsonObject{{QStringLiteral("UserId"), id}, {QStringLiteral("MemberType"), 1}});
    const QJsonObject entities{{QStringLiteral("Rows"), rows},
                               {QStringLiteral("EntityName"), QStringLiteral("VGroupMember")}};
    if (!group || group->peerType() != VPeerInfo::Group)
        return -1;
    const QJsonObject result =
        m_groupService->addMembers(token(), userId(), group->id(), entities, listener);
    if (listener)
        return 0;
    const QJsonValue added = result.value(QStringLiteral("Rows"));
    auto* groupInfo = qobject_cast<VGroupInfo*>(group);
    if (!added.isArray() || !groupInfo)
        return -1;
    for (const QJsonValue& row : added.toArray())
        if (row.isObject())
            groupInfo->addMember(row.toObject(), -1);
    return 0;
}

QJsonObject VNetworkDBService::getMembers(VPeerInfo* peer, const QString& conditions,
                                          const QString& orderSuffix, VHttpJsonListener* listener)
{
    if (!peer)
        return QJsonObject();
    QString groupConditions =
        conditions +
        QStringLiteral(
            " order by IF(g.RemarkName='' || ISNULL(g.RemarkName), u.NickName, g.RemarkName) ");
    QString spaceConditions = conditions + QStringLiteral(" order by MemberType desc, createdate ");
    if (!orderSuffix.isEmpty()) {
        groupConditions += orderSuffix;
        spaceConditions += orderSuffix;
    }
    switch (peer->peerType()) {
        case VPeerInfo::Group:
            return m_groupService->getMembers(token(), userId(), peer->id(), groupConditions,
                                              listener);
        case VPeerInfo::Space:
            return m_spaceMemberService->getSpaceMembers(peer->id(), spaceConditions, listener);
        case VPeerInfo::ProjectGroup: {
            auto* projectGroup = qobject_cast<VGroupInfo*>(peer);
            VGroupInfo* project = projectGroup ? projectGroup->owner() : nullptr;
            if (!project) {
                qDebug() << "VNetworkDBService::getMembers"
                         << "项目群所属项目为空: " + peer->id();
                return QJsonObject();
            }
            QString text;
            if (!fill(
                    VSqlConditions(QStringLiteral("(pgm.ProjectGroupId = %1 and pgm.State <> 99)"))
                        .arg(peer->id()),
                    listener, &text))
                return QJsonObject();
            // The caller's conditions are a filter fragment of its own, not a value.
            if (!conditions.isEmpty())
                text += QStringLiteral(" and (%1)").arg(conditions);
            text += QStringLiteral(
                " order by pgm.MemberType desc,IF(pgm.RemarkName='' || ISNULL(pgm.RemarkName), "
                "u.NickName, pgm.RemarkName)");
            if (!orderSuffix.isEmpty())
                text += orderSuffix;
            return m_projectGroupService->getProjectGroupMembers(token(), userId(), project->id(),
                                                                 text, listener);
        }
        default:
            return QJsonObject();
    }
}

int VNetworkDBService::modifyGroup(VPeerInfo* peer, VHttpJsonListener* listener)
{
    if (!peer)
        return -1;
    auto* group = qobject_cast<VGroupInfo*>(peer);
    if (group && group->owner()) {
        auto* projectGroup = qobject_cast<VProjectGroup*>(peer);
        if (!projectGroup) {
            qDebug() << "id:" + peer->id() + " 无法转换为项目分组";
            return -1;
        }
        const QJsonObject row{{QStringLiteral("Id"), projectGroup->id()},
                              {QStringLiteral("Name"), projectGroup->name()},
                              {QStringLiteral("BriefName"), projectGroup->briefName()},
                              {QStringLiteral("InnerCode"), projectGroup->innerCode()},
                              {QStringLiteral("ItemIndex"), projectGroup->itemIndex()}};
        m_projectGroupService->modifyProjectGroup(token(), userId(), group->owner()->id(), row,
                                                  listener);
        return listener ? 0 : lastReplyCode(m_projectGroupService);
    }
    const QJsonObject row{
        {QStringLiteral("Id"), peer->id()},
        {QStringLiteral("Name"), peer->name()},
        {QStringLiteral("LastModifyDate"), QDateTime::currentDateTime().toString(Qt::TextDate)}};
    m_groupService->modifyGroup(token(), userId(), row, listener);
    return listener ? 0 : lastReplyCode(m_groupService);
}

QJsonObject VNetworkDBService::modifyProjectGroupInfo(VPeerInfo* projectGroup,
                                                      IHttpListener* listener)
{
    auto* group = qobject_cast<VGroupInfo*>(projectGroup);
    if (!group || !group->owner()) {
        if (listener)
            listener->onError(-1, QStringLiteral("参数不合法"),
                              QStringLiteral("操作失败").toUtf8());
        return QJsonObject();
    }
    // No type check beyond the parent: a plain group has no brief name.
    auto* typed = qobject_cast<VProjectGroup*>(group);
    const QJsonObject row{{QStringLiteral("Id"), group->id()},
                          {QStringLiteral("Name"), group->name()},
                          {QStringLiteral("BriefName"), typed ? typed->briefName() : QString()}};
    return m_projectGroupService->modifyProjectGroup(token(), userId(), group->owner()->id(), row,
                                                     listener);
}

QJsonObject VNetworkDBService::modifyMember(VPeerInfo* peer, const QJsonObject& row,
                                            VHttpJsonListener* listener)
{
    if (!peer)
        return QJsonObject();
    if (peer->peerType() == VPeerInfo::Group)
        return m_groupService->modifyMember(token(), userId(), row, listener);
    if (peer->peerType() == VPeerInfo::ProjectGroup)
        return m_projectGroupService->modifyProjectGroupMember(token(), userId(), row, listener);
    return QJsonObject();
}

int VNetworkDBService::removeMember(VPeerInfo* peer, const QString& memberId,
                                    VHttpJsonListener* listener)
{
    if (!peer)
        return 0;
    if (peer->peerType() == VPeerInfo::Group)
        return m_groupService->removeMember(token(), userId(), memberId, listener);
    if (peer->peerType() == VPeerInfo::ProjectGroup) {
        const QJsonObject entities{
            {QStringLiteral("Rows"), QJsonArray{QJsonObject{{QStringLiteral("Id"), memberId}}}}};
        return m_projectGroupService->removeProjectGroupMembers(token(), userId(), entities,
                                                                listener);
    }
    return 0;
}

int VNetworkDBService::removeMembers(VPeerInfo* peer, const QStringList& memberIds,
                                     VHttpJsonListener* listener)
{
    if (!peer)
        return -1;
    QJsonArray rows;
    for (const QString& id : memberIds)
        rows.append(QJsonObject{{QStringLiteral("Id"), id}});
    QJsonObject entities{{QStringLiteral("Rows"), rows}};
    if (peer->peerType() == VPeerInfo::Group) {
        entities.insert(QStringLiteral("EntityName"), QStringLiteral("VGroupMember"));
        return m_groupService->removeMembers(token(), userId(), entities, listener);
    }
    if (peer->peerType() == VPeerInfo::ProjectGroup)
        return m_projectGroupService->removeProjectGroupMembers(token(), userId(), entities,
                                                                listener);
    return -1;
}

QJsonObject VNetworkDBService::addBlackContact(const QString& blackUserId, IHttpListener* listener)
{
    const QJsonObject row{{QStringLiteral("BlackUserId"), blackUserId}};
    return m_blackContactsService->addBlackContact(token(), userId(), row, listener);
}

QJsonObject VNetworkDBService::getCompaniesByConditions(const QString& companyId,
                                                        VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("Id=%1")).arg(companyId), listener, &conditions))
        return QJsonObject();
    return firstRowOf(
        m_companyService->getCompaniesByConditions(token(), userId(), conditions, listener));
}

QJsonObject VNetworkDBService::searchCompanies(const QString& text, VHttpJsonListener* listener)
{
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("IDNumber = %1")).arg(text), listener, &conditions))
        return QJsonObject();
    return m_companyService->getCompaniesByConditions(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::getDepartmentByConditions(const QString& departmentId,
                                                         VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral(" d.Id=%1")).arg(departmentId), listener, &conditions))
        return QJsonObject();
    return firstRowOf(
        m_departmentService->getDepartments(token(), userId(), QString(), conditions, listener));
}

QJsonObject VNetworkDBService::getConstructionNodeLibByCondition(int libType,
                                                                 const QString& companyId,
                                                                 VHttpJsonListener* listener)
{
    QJsonObject condition{{QStringLiteral("LibType"), libType}};
    if (!companyId.isEmpty())
        condition.insert(QStringLiteral("CompanyId"), companyId);
    return m_constructionNodeLibService->getSysConstructionNodeLibByCondition(token(), userId(),
                                                                              condition, listener);
}

QJsonObject VNetworkDBService::commitProject(const QString& companyId, const QString& departmentId,
                                             const QString& projectId, const QString& remark,
                                             IHttpListener* listener)
{
    const QJsonObject row{{QStringLiteral("ProjectId"), projectId},
                          {QStringLiteral("Remark"), remark},
                          {QStringLiteral("DepartmentId"), departmentId}};
    return m_projectLibService->commitProject_1(token(), userId(), companyId, row, listener);
}

QJsonObject VNetworkDBService::addProjectGroup(const QString& projectId, const QString& name,
                                               const QString& briefName, int itemIndex,
                                               IHttpListener* listener)
{
    const QJsonObject row{{QStringLiteral("ProjectId"), projectId},
                          {QStringLiteral("InnerCode"), QString()},
                          {QStringLiteral("Name"), name},
                          {QStringLiteral("BriefName"), briefName},
                          {QStringLiteral("ItemIndex"), itemIndex}};
    return m_projectGroupService->addProjectGroup(token(), userId(), projectId, row, listener);
}

QJsonObject VNetworkDBService::getProjectGroupByConditions(const QString& projectGroupId,
                                                           VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("Id=%1")).arg(projectGroupId), listener, &conditions))
        return QJsonObject();
    return firstRowOf(m_projectGroupService->getProjectGroupsByConditions(token(), userId(),
                                                                          conditions, listener));
}

QJsonObject VNetworkDBService::getProjectGroups(const QString& projectId, IHttpListener* listener)
{
    return m_projectGroupService->getProjectGroups(
        token(), userId(), projectId, QStringLiteral(" pg.State <> 99 order by pg.ItemIndex"),
        listener);
}

QJsonObject VNetworkDBService::modifyProjectGroup(const QString& projectId, const QString& id,
                                                  const QString& name, const QString& briefName,
                                                  IHttpListener* listener)
{
    const QJsonObject row{{QStringLiteral("Id"), id},
                          {QStringLiteral("Name"), name},
                          {QStringLiteral("BriefName"), briefName}};
    return m_projectGroupService->modifyProjectGroup(token(), userId(), projectId, row, listener);
}

QJsonObject VNetworkDBService::modifyProjectGroupItemIndex(const QString& id1, int itemIndex1,
                                                           const QString& id2, int itemIndex2,
                                                           IHttpListener* listener)
{
    const QJsonObject row1{{QStringLiteral("Id"), id1}, {QStringLiteral("ItemIndex"), itemIndex1}};
    const QJsonObject row2{{QStringLiteral("Id"), id2}, {QStringLiteral("ItemIndex"), itemIndex2}};
    return m_projectGroupService->modifyProjectGroupItemIndex(token(), userId(), row1, row2,
                                                              listener);
}

QJsonObject VNetworkDBService::getPeerInfoByTXId(const QString& txId, IHttpListener* listener)
{
    return m_userService->getPeerInfoByTXId(token(), userId(), txId, listener);
}

QJsonObject VNetworkDBService::getPeerList(const QString& conditions, VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_userService->getUserInfoByConditions(token(), userId(), conditions, listener);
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

QJsonObject VNetworkDBService::getFriendList(const QString& conditions, VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_contactsService->getContacts(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::deleteGroup(const QString& groupId, const QString& txGroupId,
                                           VHttpJsonListener* listener)
{
    return m_groupService->deleteGroup(token(), userId(), groupId, txGroupId, listener);
}

QJsonObject VNetworkDBService::getGroupList(VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_groupService->getGroups(token(), userId(), listener);
}

QString VNetworkDBService::getChatRoom(const QString& peerId, int peerType, IHttpListener* listener)
{
    return m_chatMessageService->getChatRoom(token(), userId(), peerType, peerId, listener);
}

QJsonObject VNetworkDBService::getMessages(const QString& chatRoomId, const QString& conditions,
                                           IHttpListener* listener)
{
    return m_chatMessageService->getMessages(token(), userId(), chatRoomId, conditions, listener);
}

int VNetworkDBService::getMessagesCount(const QString& chatRoomId, const QString& conditions,
                                        IHttpListener* listener)
{
    return m_chatMessageService->getMessagesCount(token(), userId(), chatRoomId, conditions,
                                                  listener);
}

QJsonObject VNetworkDBService::checkProjectData(const QString& projectId, IHttpListener* listener)
{
    return m_projectService->checkProjectData(token(), userId(), projectId, listener);
}

QJsonObject VNetworkDBService::createProject(const QJsonObject& suite, VHttpJsonListener* listener)
{
    return m_projectService->createProject(token(), userId(), suite, listener);
}

QJsonObject VNetworkDBService::getMyProjectInfo(const QString& projectId, IHttpListener* listener)
{
    return m_projectService->getMyProjectInfo(token(), userId(), projectId, listener);
}

QJsonObject VNetworkDBService::getProjectList(const QString& conditions,
                                              VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_projectService->getProjects_3(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::getProjectsByConditions(const QString& conditions,
                                                       VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_projectService->getProjectsByConditions_1(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::modifyProjectMemberSetting(const QString& projectId,
                                                          const QJsonObject& row,
                                                          IHttpListener* listener)
{
    return m_projectService->modifyProjectMemberSetting(token(), userId(), projectId, row,
                                                        listener);
}

QJsonObject VNetworkDBService::modifyProjectSuperAdmin(const QString& projectId,
                                                       const QString& superAdminId,
                                                       IHttpListener* listener)
{
    return m_projectService->modifyProjectSuperAdmin(token(), userId(), projectId, superAdminId,
                                                     listener);
}

QJsonObject VNetworkDBService::removeProject(const QString& projectId, IHttpListener* listener)
{
    return m_projectService->removeProject(token(), userId(), projectId, listener);
}

QJsonObject VNetworkDBService::getVerifyApply(const QString& conditions, IHttpListener* listener)
{
    return m_verifyApplyService->getVerifyApply(token(), userId(), conditions, listener);
}

int VNetworkDBService::receiveVerifyApply(const QString& verifyApplyId, int state,
                                          IHttpListener* listener)
{
    return m_verifyApplyService->receiveVerifyApply(token(), userId(), verifyApplyId, state,
                                                    listener);
}

int VNetworkDBService::sendProjectVerifyApply(
    const QString& projectId, const QString& projectTXGroupId, const QString& projectGroupIds,
    const QString& projectGroupTXGroupIds, const QString& projectGroupNames, const QString& userIds,
    const QString& userTXUserIds, const QString& message, IHttpListener* listener)
{
    return m_verifyApplyService->sendProjectVerifyApply(
        token(), userId(), projectId, projectTXGroupId, projectGroupIds, projectGroupTXGroupIds,
        projectGroupNames, userIds, userTXUserIds, message, listener);
}

int VNetworkDBService::sendVerifyApply(int applyType, const QString& senderPeerId,
                                       const QString& senderPeerTXId, const QString& receivePeerId,
                                       const QString& receivePeerTXId, const QString& message,
                                       IHttpListener* listener)
{
    return m_verifyApplyService->sendVerifyApply(token(), userId(), applyType, senderPeerId,
                                                 senderPeerTXId, receivePeerId, receivePeerTXId,
                                                 message, listener);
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

QJsonObject VNetworkDBService::uploadProjectFile(const QString& filePath,
                                                 const QByteArray& fileParams,
                                                 IHttpListener* listener)
{
    return m_uploadProjectFileService->upload(filePath, fileParams, listener);
}

int VNetworkDBService::closeMessageApplyAll(const QString& chatRoomId, IHttpListener* listener)
{
    return m_messageApplyService->closeMessageApplyAll(token(), userId(), chatRoomId, listener);
}

QJsonObject VNetworkDBService::getMessageApply(const QString& conditions, IHttpListener* listener)
{
    return m_messageApplyService->getMessageApply(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::getMessageApply_1(const QString& conditions, IHttpListener* listener)
{
    return m_messageApplyService->getMessageApply_1(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::receiveMessageApply(const QString& applyId, int state,
                                                   IHttpListener* listener)
{
    return m_messageApplyService->receiveMessageApply(token(), userId(), applyId, state, listener);
}

int VNetworkDBService::sendMessageApplyNotice(const QString& chatRoomId, int applyType,
                                              IHttpListener* listener)
{
    return m_messageApplyService->sendMessageApplyNotice(token(), userId(), chatRoomId, applyType,
                                                         listener);
}

QJsonObject VNetworkDBService::getBlackContacts(const QString& conditions, IHttpListener* listener)
{
    return m_blackContactsService->getBlackContacts(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::removeBlackContact(const QString& blackUserId,
                                                  IHttpListener* listener)
{
    return m_blackContactsService->removeBlackContact(token(), userId(), blackUserId, listener);
}

QJsonObject VNetworkDBService::getCompanyList(const QString& conditions,
                                              VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_companyService->getMyCompaniesOfQt(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::signOutCompany(const QString& companyId, IHttpListener* listener)
{
    return m_companyService->signOutCompany(token(), userId(), companyId, listener);
}

QJsonObject VNetworkDBService::getDepartmentMembers(const QString& companyId,
                                                    const QString& departmentId,
                                                    const QString& conditions,
                                                    IHttpListener* listener)
{
    return m_departmentService->getDepartmentMembers(token(), userId(), companyId, departmentId,
                                                     conditions, listener);
}

QJsonObject VNetworkDBService::getDepartmentMembersAndChildMembers(const QString& companyId,
                                                                   const QString& departmentId,
                                                                   IHttpListener* listener)
{
    return m_departmentService->getDepartmentMembersAndChildMembers(token(), userId(), companyId,
                                                                    departmentId, listener);
}

QJsonObject VNetworkDBService::getDepartments(const QString& companyId, const QString& conditions,
                                              IHttpListener* listener)
{
    return m_departmentService->getDepartments(token(), userId(), companyId, conditions, listener);
}

QJsonObject VNetworkDBService::getMyDepartmentByConditions(const QString& companyId,
                                                           const QString& conditions,
                                                           IHttpListener* listener)
{
    return m_departmentService->getMyDepartmentByConditions(token(), userId(), companyId,
                                                            conditions, listener);
}

QJsonObject VNetworkDBService::getEmployees(const QString& companyId, const QString& conditions,
                                            IHttpListener* listener)
{
    return m_employeeService->getEmployees(token(), userId(), companyId, conditions, listener);
}

QJsonObject VNetworkDBService::getExternalContacts(const QString& companyId,
                                                   const QString& conditions,
                                                   IHttpListener* listener)
{
    return m_externalContactsService->getExternalContacts(token(), userId(), companyId, conditions,
                                                          listener);
}

QJsonObject VNetworkDBService::getSpaceList(const QString& conditions, VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_spaceService->getMemberSpaces(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::getUserAttentionSpaces(int sourceType, const QString& conditions,
                                                      IHttpListener* listener)
{
    return m_spaceAttentionMemberService->getUserAttentionSpaces_1(token(), userId(), sourceType,
                                                                   conditions, listener);
}

QJsonObject VNetworkDBService::removeSpaceAttention(int sourceType, const QString& spaceId,
                                                    IHttpListener* listener)
{
    return m_spaceAttentionMemberService->removeSpaceAttention_1(token(), userId(), sourceType,
                                                                 spaceId, listener);
}

QJsonObject VNetworkDBService::getSpaceBrowsingLogs(const QString& spaceId,
                                                    const QString& conditions,
                                                    const QString& userConditions,
                                                    IHttpListener* listener)
{
    return m_spaceBrowsingLogService->getSpaceBrowsingLogs(token(), userId(), spaceId, conditions,
                                                           userConditions, listener);
}

QJsonObject VNetworkDBService::getCitiesAndHotCities(const QString& conditions,
                                                     IHttpListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_cityService->getCitiesAndHotCities(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::getCitiesByConditions(const QString& conditions,
                                                     IHttpListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_cityService->getCitiesByConditions(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::getDictionariesByConditions(const QString& conditions,
                                                           IHttpListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_dictionaryService->getDictionariesByConditions(token(), userId(), conditions,
                                                            listener);
}

QJsonObject VNetworkDBService::createDefinedDictionary(const QString& companyId,
                                                       const QJsonObject& row,
                                                       IHttpListener* listener)
{
    return m_definedDictionaryService->createDefinedDictionary(token(), userId(), companyId, row,
                                                               listener);
}

QJsonObject VNetworkDBService::getDefinedDictionaryByConditions(const QString& companyId,
                                                                const QString& conditions,
                                                                IHttpListener* listener)
{
    return m_definedDictionaryService->getDefinedDictionaryByConditions(
        token(), userId(), companyId, conditions, listener);
}

QJsonObject VNetworkDBService::getInternationalAreaCodeByConditions(const QString& conditions,
                                                                    IHttpListener* listener)
{
    return m_areaCodeService->getInternationalAreaCodeByConditions(conditions, listener);
}

QJsonObject VNetworkDBService::createDataState(int sourceType, const QJsonObject& entities,
                                               IHttpListener* listener)
{
    return m_dataStateService->createDataState(token(), userId(), sourceType, entities, listener);
}

QJsonObject VNetworkDBService::getProjectsByConditionsOfMobile(const QString& id,
                                                               const QString& orderBy,
                                                               IHttpListener* listener)
{
    return m_projectLibService->getProjectsByConditionsOfMobile(token(), userId(), id, orderBy,
                                                                listener);
}

QJsonObject VNetworkDBService::updateCustomer(const QString& companyId, const QJsonObject& row,
                                              VHttpJsonListener* listener)
{
    return m_customerService->updateCustomer(token(), userId(), companyId, row, listener);
}

QJsonObject VNetworkDBService::updateProjectSupply(const QString& projectId, const QJsonObject& row,
                                                   VHttpJsonListener* listener)
{
    return m_projectSupplyService->updateProjectSupply(token(), userId(), projectId, row, listener);
}

QJsonObject VNetworkDBService::removeProjectGroup(const QString& projectId,
                                                  const QString& projectGroupId,
                                                  const QString& projectGroupTXId,
                                                  IHttpListener* listener)
{
    return m_projectGroupService->removeProjectGroup(token(), userId(), projectId, projectGroupId,
                                                     projectGroupTXId, listener);
}

QJsonObject VNetworkDBService::getProjectMemberTypeByUser(const QString& projectId,
                                                          IHttpListener* listener)
{
    return m_projectGroupRoleGroupService->getProjectMemberTypeByUser(token(), userId(), projectId,
                                                                      listener);
}

QJsonObject VNetworkDBService::createProjectMemo(const QString& projectId, const QJsonObject& row,
                                                 const QJsonObject& suite, IHttpListener* listener)
{
    return m_projectMemoService->createProjectMemo(token(), userId(), projectId, row, suite,
                                                   listener);
}

QJsonObject VNetworkDBService::deleteProjectMemo(const QString& projectId, const QString& id,
                                                 IHttpListener* listener)
{
    return m_projectMemoService->deleteProjectMemo(token(), userId(), projectId, id, listener);
}

QJsonObject VNetworkDBService::getProjectMemoInfo(const QString& projectId, const QString& id,
                                                  IHttpListener* listener)
{
    return m_projectMemoService->getProjectMemoInfo(token(), userId(), projectId, id, listener);
}

QJsonObject VNetworkDBService::getProjectMemoList(const QString& projectId,
                                                  const QString& conditions,
                                                  IHttpListener* listener)
{
    return m_projectMemoService->getProjectMemoList(token(), userId(), projectId, conditions,
                                                    listener);
}

QJsonObject VNetworkDBService::getProjectMemoListCount(const QString& projectId,
                                                       const QString& conditions,
                                                       IHttpListener* listener)
{
    return m_projectMemoService->getProjectMemoListCount(token(), userId(), projectId, conditions,
                                                         listener);
}

QJsonObject VNetworkDBService::modifyProjectMemo(const QString& projectId, const QString& id,
                                                 const QJsonObject& row, const QJsonObject& suite,
                                                 IHttpListener* listener)
{
    return m_projectMemoService->modifyProjectMemo(token(), userId(), projectId, id, row, suite,
                                                   listener);
}

QJsonObject VNetworkDBService::createProjectSupervision(const QString& projectId,
                                                        const QJsonObject& row,
                                                        const QJsonObject& suite,
                                                        IHttpListener* listener)
{
    return m_projectSupervisionService->createProjectSupervision(token(), userId(), projectId, row,
                                                                 suite, listener);
}

QJsonObject VNetworkDBService::deleteProjectSupervision(const QString& projectId, const QString& id,
                                                        IHttpListener* listener)
{
    return m_projectSupervisionService->deleteProjectSupervision(token(), userId(), projectId, id,
                                                                 listener);
}

QJsonObject VNetworkDBService::getProjectSupervisionInfo(const QString& projectId,
                                                         const QString& id, IHttpListener* listener)
{
    return m_projectSupervisionService->getProjectSupervisionInfo(token(), userId(), projectId, id,
                                                                  listener);
}

QJsonObject VNetworkDBService::getProjectSupervisionList(const QString& projectId,
                                                         const QString& conditions,
                                                         IHttpListener* listener)
{
    return m_projectSupervisionService->getProjectSupervisionList(token(), userId(), projectId,
                                                                  conditions, listener);
}

QJsonObject VNetworkDBService::getProjectSupervisionListCount(const QString& projectId,
                                                              const QString& conditions,
                                                              IHttpListener* listener)
{
    return m_projectSupervisionService->getProjectSupervisionListCount(token(), userId(), projectId,
                                                                       conditions, listener);
}

QJsonObject VNetworkDBService::modifyProjectSupervision(const QString& projectId, const QString& id,
                                                        const QJsonObject& row,
                                                        const QJsonObject& suite,
                                                        IHttpListener* listener)
{
    return m_projectSupervisionService->modifyProjectSupervision(token(), userId(), projectId, id,
                                                                 row, suite, listener);
}

QJsonObject VNetworkDBService::createProjectPost(const QString& projectId, const QJsonObject& row,
                                                 IHttpListener* listener)
{
    return m_projectPostService->createProjectPost(token(), userId(), projectId, row, listener);
}

QJsonObject VNetworkDBService::deleteProjectPost(const QString& projectId, const QString& id,
                                                 IHttpListener* listener)
{
    return m_projectPostService->deleteProjectPost(token(), userId(), projectId, id, listener);
}

QJsonObject VNetworkDBService::getProjectPostList(const QString& projectId,
                                                  const QString& conditions,
                                                  IHttpListener* listener)
{
    return m_projectPostService->getProjectPostList(token(), userId(), projectId, conditions,
                                                    listener);
}

QJsonObject VNetworkDBService::cancelProjectSign(const QString& projectId, const QString& id,
                                                 IHttpListener* listener)
{
    return m_projectSignService->cancelProjectSign(token(), userId(), projectId, id, listener);
}

QJsonObject VNetworkDBService::createProjectSign(const QString& projectId, const QJsonObject& row,
                                                 IHttpListener* listener)
{
    return m_projectSignService->createProjectSign(token(), userId(), projectId, row, listener);
}

QJsonObject VNetworkDBService::setProjectSignRemind(const QString& projectId,
                                                    const QString& conditions, int isRemind,
                                                    IHttpListener* listener)
{
    return m_projectSignService->setProjectSignRemind(token(), userId(), projectId, conditions,
                                                      isRemind, listener);
}

QJsonObject VNetworkDBService::getProjectLogList(const QString& projectId,
                                                 const QString& conditions, IHttpListener* listener)
{
    return m_projectLogService->getProjectLogList(token(), userId(), projectId, conditions,
                                                  listener);
}

QJsonObject VNetworkDBService::recoverProject(const QString& projectId, IHttpListener* listener)
{
    return m_storageService->recoverProject(token(), userId(), projectId, listener);
}

QJsonObject VNetworkDBService::transferProject(const QString& projectId, const QString& destUserId,
                                               IHttpListener* listener)
{
    return m_storageService->transferProject(token(), userId(), projectId, destUserId, listener);
}
