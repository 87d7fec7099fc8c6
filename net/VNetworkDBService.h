#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class IHttpListener;
class QNetworkAccessManager;
class VBaseService;
class VHttpJsonListener;
class VServiceUrl;
class VFriendInfo;
class VPeerInfo;
class VProjectInfo;
class VTolVaneUser;
class VBlackContactsService;
class VCRCompanyService;
class VCRCustomerService;
class VCRDepartmentService;
class VCREmployeeService;
class VCRExternalContactsService;
class VCRProjectLibService;
class VChatMessageService;
class VCityService;
class VContactsService;
class VDVProductFileService;
class VDataStateService;
class VDefinedDictionaryService;
class VDictionaryService;
class VGroupService;
class VInternationalAreaCodeService;
class VInvitationCodeService;
class VMessageApplyService;
class VMessageService;
class VPJProjectLogService;
class VPJProjectMemoService;
class VPJProjectPostService;
class VPJProjectSignService;
class VPJProjectSupervisionService;
class VPJReadingReminderService;
class VPJSysConstructionNodeLibService;
class VProjectGroupRoleGroupService;
class VProjectGroupService;
class VProjectService;
class VProjectSupplyService;
class VQRCodeService;
class VSpaceAttentionMemberService;
class VSpaceBrowsingLogService;
class VSpaceFriendService;
class VSpaceMemberService;
class VSpaceService;
class VStorageService;
class VSystemSettingService;
class VUploadFileService;
class VUserAppService;
class VUserService;
class VVerifyApplyService;
class VVerifyCodeService;

// The REST facade: owns every REST service object and the push client, routes
// the loaded service URLs and offers one method per server operation. Token and
// user id are read from the signed-in user at each call. A null listener selects
// the synchronous form. Not a QObject; GUI thread only.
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
    // Program setting "serviceHomePage": the service's public web site; an
    // address other than http(s) gives the default, the web host's root.
    static QString serviceHomePage();
    void setServer(VTolVaneUser* user, const QString& version);
    void initServiceUrl(VServiceUrl* urls);
    void initBaseUrl(const QString& url);
    void teardown();
    VTolVaneUser* user() const;
    QString version() const;

    // The sign-in guard of the guarded operations: false while nobody is
    // signed in, after answering the listener (if any) with 2001.
    bool checkLogin(IHttpListener* listener);

    void abortAll();
    void abortUserService();
    void abortContactsService();
    void abortGroupService();
    void abortProjectService();
    void abortChatMessageService();
    void abortVerifyApplyService();
    void abortMessageApplyService();
    void abortSpaceMemberService();
    void abortSpaceService();
    void abortSpaceAttentionMemberService();
    void abortInvitationCodeService();
    void abortProjectGroupService();
    void abortSpaceBrowsingLogService();
    void abortBlackContactsService();
    void abortCompanyService();
    void abortDepartmentService();
    void abortProjectMemoService();
    void abortProjectLogService();
    void abortProjectSupervisionService();
    void abortProjectPostService();
    void abortInternationalAreaCodeService();
    void abortDefinedDictionaryService();
    void abortProjectGroupRoleGroupService();

    VUserService* getUserService() const;
    VContactsService* getContactsService() const;
    VGroupService* getGroupService() const;
    VProjectService* getProjectService() const;
    VChatMessageService* getChatMessageService() const;
    VVerifyApplyService* getVerifyApplyService() const;
    VMessageApplyService* getMessageApplyService() const;
    VSpaceMemberService* getSpaceMemberService() const;
    VDictionaryService* getDictionaryService() const;
    VProjectGroupService* getProjectGroupService() const;
    VMessageService* getMessageService() const;
    VCRDepartmentService* getCRDepartmentService() const;
    VCREmployeeService* getCREmployeeService() const;
    VCRProjectLibService* getCRProjectLibService() const;
    VPJProjectMemoService* getPJProjectMemoService() const;
    VDataStateService* getDataStateService() const;
    VProjectSupplyService* getProjectSupplyService() const;
    VPJReadingReminderService* getPJReadingReminderService() const;
    VUserAppService* getUserAppService() const;

    QJsonObject login(const QString& account, const QString& password, const QString& areaCode,
                      VHttpJsonListener* listener);
    void logout(VHttpJsonListener* listener);

    QJsonObject getPeerInfoByConditions(const QString& peerId, VHttpJsonListener* listener);
    QJsonObject searchFriends(const QString& text, VHttpJsonListener* listener);
    int deleteFriend(const QString& contactId, VHttpJsonListener* listener);
    QJsonObject getFriendByConditions(const QString& contactId, VHttpJsonListener* listener);
    QJsonObject createGroup(const QString& txGroupId, const QString& name,
                            VHttpJsonListener* listener);
    QJsonObject getGroupByConditions(const QString& groupId, VHttpJsonListener* listener);
    QJsonObject searchGroups(const QString& text, VHttpJsonListener* listener);
    QJsonObject sendMessage(const QString& chatRoomId, int messageType, const QString& message,
                            VHttpJsonListener* listener);
    QJsonObject checkProjectByCondition(const QString& projectId, const QString& name,
                                        const QString& companyId, VHttpJsonListener* listener);
    QJsonObject getProjectInfo(const QString& projectId, VHttpJsonListener* listener);
    QJsonObject searchProjects(const QString& text, VHttpJsonListener* listener);
    // stateOnly: "Id", "State" and "IsCreateLog" to "modifyProject"; otherwise the
    // project's entity suite to "modifyProject_1".
    int modifyProject(VProjectInfo* project, bool stateOnly, VHttpJsonListener* listener);
    int modifyVerifyApply(const QString& id, int isRead, IHttpListener* listener);
    bool checkVerifyCode(const QString& mobilePhone, const QString& areaCode, int codeType,
                         const QString& verifyCode, VHttpJsonListener* listener);
    int closeChatAV(const QString& chatAVId, IHttpListener* listener);
    int sendMessageApply_1(const QString& chatRoomId, int applyType, const QJsonObject& entities,
                           IHttpListener* listener);

    QJsonObject getPeerInfoByTXId(const QString& txId, IHttpListener* listener);
    QJsonObject getPeerList(const QString& conditions, VHttpJsonListener* listener);
    QJsonObject getTempToken(IHttpListener* listener);
    QJsonObject getUserInfo(VHttpJsonListener* listener);
    bool hasAccount(const QString& account, VHttpJsonListener* listener);
    bool isRegistered(const QString& mobilePhone, const QString& areaCode,
                      VHttpJsonListener* listener);
    QJsonObject modifyAccount(const QString& newAccount, VHttpJsonListener* listener);
    QJsonObject modifyPassword(const QString& newPassword, VHttpJsonListener* listener);
    QJsonObject registerUser(const QString& mobilePhone, const QString& mobilePhoneId,
                             const QString& account, const QString& registerType,
                             const QString& password, const QString& nickName,
                             const QString& areaCode, VHttpJsonListener* listener);
    QJsonObject resetPassword(const QString& mobilePhone, const QString& areaCode,
                              const QString& verifyCode, const QString& password,
                              IHttpListener* listener);
    QJsonObject getFriendList(const QString& conditions, VHttpJsonListener* listener);
    QJsonObject deleteGroup(const QString& groupId, const QString& txGroupId,
                            VHttpJsonListener* listener);
    QJsonObject getGroupList(VHttpJsonListener* listener);
    QString getChatRoom(const QString& peerId, int peerType, IHttpListener* listener);
    QJsonObject getMessages(const QString& chatRoomId, const QString& conditions,
                            IHttpListener* listener);
    int getMessagesCount(const QString& chatRoomId, const QString& conditions,
                         IHttpListener* listener);
    QJsonObject checkProjectData(const QString& projectId, IHttpListener* listener);
    QJsonObject createProject(const QJsonObject& suite, VHttpJsonListener* listener);
    QJsonObject getMyProjectInfo(const QString& projectId, IHttpListener* listener);
    QJsonObject getProjectList(const QString& conditions, VHttpJsonListener* listener);
    QJsonObject getProjectsByConditions(const QString& conditions, VHttpJsonListener* listener);
    QJsonObject modifyProjectMemberSetting(const QString& projectId, const QJsonObject& row,
                                           IHttpListener* listener);
    QJsonObject modifyProjectSuperAdmin(const QString& projectId, const QString& superAdminId,
                                        IHttpListener* listener);
    QJsonObject removeProject(const QString& projectId, IHttpListener* listener);
    QJsonObject getVerifyApply(const QString& conditions, IHttpListener* listener);
    int receiveVerifyApply(const QString& verifyApplyId, int state, IHttpListener* listener);
    int sendProjectVerifyApply(const QString& projectId, const QString& projectTXGroupId,
                               const QString& projectGroupIds,
                               const QString& projectGroupTXGroupIds,
                               const QString& projectGroupNames, const QString& userIds,
                               const QString& userTXUserIds, const QString& message,
                               IHttpListener* listener);
    int sendVerifyApply(int applyType, const QString& senderPeerId, const QString& senderPeerTXId,
                        const QString& receivePeerId, const QString& receivePeerTXId,
                        const QString& message, IHttpListener* listener);
    QJsonObject getVerifyCode(const QString& mobilePhone, const QString& areaCode, int codeType,
                              VHttpJsonListener* listener);
    QJsonObject getSystemSetting(const QString& conditions, IHttpListener* listener);
    QJsonObject getLastProductFile(const QString& productCode, int osType, int versionKind,
                                   IHttpListener* listener);
    QJsonObject useInvitationCode(int codeType, const QString& code, const QString& userId,
                                  IHttpListener* listener);
    QJsonObject getQRCode(int type, const QString& value, IHttpListener* listener);
    QJsonObject uploadFaceImage(const QString& filePath, const QByteArray& fileParams,
                                IHttpListener* listener);
    QJsonObject uploadProjectFile(const QString& filePath, const QByteArray& fileParams,
                                  IHttpListener* listener);
    int closeMessageApplyAll(const QString& chatRoomId, IHttpListener* listener);
    QJsonObject getMessageApply(const QString& conditions, IHttpListener* listener);
    QJsonObject getMessageApply_1(const QString& conditions, IHttpListener* listener);
    QJsonObject receiveMessageApply(const QString& applyId, int state, IHttpListener* listener);
    int sendMessageApplyNotice(const QString& chatRoomId, int applyType, IHttpListener* listener);

    int modifyUserInfo(VTolVaneUser* user, VHttpJsonListener* listener);
    int modifyContact(VFriendInfo* friendInfo, VHttpJsonListener* listener);
    // Group (4) peers only; the rows of a synchronous answer join the group.
    int addMembers(VPeerInfo* group, const QStringList& userIds, VHttpJsonListener* listener);
    // Members of a group (4), a space (6) or a project group (8).
    QJsonObject getMembers(VPeerInfo* peer, const QString& conditions, const QString& orderSuffix,
                           VHttpJsonListener* listener);
    int modifyGroup(VPeerInfo* peer, VHttpJsonListener* listener);
    QJsonObject modifyMember(VPeerInfo* peer, const QJsonObject& row, VHttpJsonListener* listener);
    int removeMember(VPeerInfo* peer, const QString& memberId, VHttpJsonListener* listener);
    int removeMembers(VPeerInfo* peer, const QStringList& memberIds, VHttpJsonListener* listener);

    QJsonObject addBlackContact(const QString& blackUserId, IHttpListener* listener);
    QJsonObject getCompaniesByConditions(const QString& companyId, VHttpJsonListener* listener);
    QJsonObject searchCompanies(const QString& text, VHttpJsonListener* listener);
    QJsonObject getDepartmentByConditions(const QString& departmentId, VHttpJsonListener* listener);
    QJsonObject getConstructionNodeLibByCondition(int libType, const QString& companyId,
                                                  VHttpJsonListener* listener);
    QJsonObject commitProject(const QString& companyId, const QString& departmentId,
                              const QString& projectId, const QString& remark,
                              IHttpListener* listener);
    QJsonObject addProjectGroup(const QString& projectId, const QString& name,
                                const QString& briefName, int itemIndex, IHttpListener* listener);
    QJsonObject getProjectGroupByConditions(const QString& projectGroupId,
                                            VHttpJsonListener* listener);
    QJsonObject getProjectGroups(const QString& projectId, IHttpListener* listener);
    QJsonObject modifyProjectGroup(const QString& projectId, const QString& id, const QString& name,
                                   const QString& briefName, IHttpListener* listener);
    // A project group: a peer with a parent project.
    QJsonObject modifyProjectGroupInfo(VPeerInfo* projectGroup, IHttpListener* listener);
    QJsonObject modifyProjectGroupItemIndex(const QString& id1, int itemIndex1, const QString& id2,
                                            int itemIndex2, IHttpListener* listener);

    QJsonObject getBlackContacts(const QString& conditions, IHttpListener* listener);
    QJsonObject removeBlackContact(const QString& blackUserId, IHttpListener* listener);
    QJsonObject getCompanyList(const QString& conditions, VHttpJsonListener* listener);
    QJsonObject signOutCompany(const QString& companyId, IHttpListener* listener);
    QJsonObject getDepartmentMembers(const QString& companyId, const QString& departmentId,
                                     const QString& conditions, IHttpListener* listener);
    QJsonObject getDepartmentMembersAndChildMembers(const QString& companyId,
                                                    const QString& departmentId,
                                                    IHttpListener* listener);
    QJsonObject getDepartments(const QString& companyId, const QString& conditions,
                               IHttpListener* listener);
    QJsonObject getMyDepartmentByConditions(const QString& companyId, const QString& conditions,
                                            IHttpListener* listener);
    QJsonObject getEmployees(const QString& companyId, const QString& conditions,
                             IHttpListener* listener);
    QJsonObject getExternalContacts(const QString& companyId, const QString& conditions,
                                    IHttpListener* listener);
    QJsonObject getSpaceList(const QString& conditions, VHttpJsonListener* listener);
    QJsonObject getUserAttentionSpaces(int sourceType, const QString& conditions,
                                       IHttpListener* listener);
    QJsonObject removeSpaceAttention(int sourceType, const QString& spaceId,
                                     IHttpListener* listener);
    QJsonObject getSpaceBrowsingLogs(const QString& spaceId, const QString& conditions,
                                     const QString& userConditions, IHttpListener* listener);
    QJsonObject getCitiesAndHotCities(const QString& conditions, IHttpListener* listener);
    QJsonObject getCitiesByConditions(const QString& conditions, IHttpListener* listener);
    QJsonObject getDictionariesByConditions(const QString& conditions, IHttpListener* listener);
    QJsonObject createDefinedDictionary(const QString& companyId, const QJsonObject& row,
                                        IHttpListener* listener);
    QJsonObject getDefinedDictionaryByConditions(const QString& companyId,
                                                 const QString& conditions,
                                                 IHttpListener* listener);
    QJsonObject getInternationalAreaCodeByConditions(const QString& conditions,
                                                     IHttpListener* listener);
    QJsonObject createDataState(int sourceType, const QJsonObject& entities,
                                IHttpListener* listener);
    QJsonObject getProjectsByConditionsOfMobile(const QString& id, const QString& orderBy,
                                                IHttpListener* listener);
    QJsonObject updateCustomer(const QString& companyId, const QJsonObject& row,
                               VHttpJsonListener* listener);
    QJsonObject updateProjectSupply(const QString& projectId, const QJsonObject& row,
                                    VHttpJsonListener* listener);
    QJsonObject removeProjectGroup(const QString& projectId, const QString& projectGroupId,
                                   const QString& projectGroupTXId, IHttpListener* listener);
    QJsonObject getProjectMemberTypeByUser(const QString& projectId, IHttpListener* listener);
    QJsonObject createProjectMemo(const QString& projectId, const QJsonObject& row,
                                  const QJsonObject& suite, IHttpListener* listener);
    QJsonObject deleteProjectMemo(const QString& projectId, const QString& id,
                                  IHttpListener* listener);
    QJsonObject getProjectMemoInfo(const QString& projectId, const QString& id,
                                   IHttpListener* listener);
    QJsonObject getProjectMemoList(const QString& projectId, const QString& conditions,
                                   IHttpListener* listener);
    QJsonObject getProjectMemoListCount(const QString& projectId, const QString& conditions,
                                        IHttpListener* listener);
    QJsonObject modifyProjectMemo(const QString& projectId, const QString& id,
                                  const QJsonObject& row, const QJsonObject& suite,
                                  IHttpListener* listener);
    QJsonObject createProjectSupervision(const QString& projectId, const QJsonObject& row,
                                         const QJsonObject& suite, IHttpListener* listener);
    QJsonObject deleteProjectSupervision(const QString& projectId, const QString& id,
                                         IHttpListener* listener);
    QJsonObject getProjectSupervisionInfo(const QString& projectId, const QString& id,
                                          IHttpListener* listener);
    QJsonObject getProjectSupervisionList(const QString& projectId, const QString& conditions,
                                          IHttpListener* listener);
    QJsonObject getProjectSupervisionListCount(const QString& projectId, const QString& conditions,
                                               IHttpListener* listener);
    QJsonObject modifyProjectSupervision(const QString& projectId, const QString& id,
                                         const QJsonObject& row, const QJsonObject& suite,
                                         IHttpListener* listener);
    QJsonObject createProjectPost(const QString& projectId, const QJsonObject& row,
                                  IHttpListener* listener);
    QJsonObject deleteProjectPost(const QString& projectId, const QString& id,
                                  IHttpListener* listener);
    QJsonObject getProjectPostList(const QString& projectId, const QString& conditions,
                                   IHttpListener* listener);
    QJsonObject cancelProjectSign(const QString& projectId, const QString& id,
                                  IHttpListener* listener);
    QJsonObject createProjectSign(const QString& projectId, const QJsonObject& row,
                                  IHttpListener* listener);
    QJsonObject setProjectSignRemind(const QString& projectId, const QString& conditions,
                                     int isRemind, IHttpListener* listener);
    QJsonObject getProjectLogList(const QString& projectId, const QString& conditions,
                                  IHttpListener* listener);
    QJsonObject recoverProject(const QString& projectId, IHttpListener* listener);
    QJsonObject transferProject(const QString& projectId, const QString& destUserId,
                                IHttpListener* listener);

    // Accounts (VNetworkDBServiceAccounts.cpp).
    // A non-empty invitation code goes with the registration row.
    QJsonObject registerUser(const QString& mobilePhone, const QString& mobilePhoneId,
                             const QString& account, const QString& registerType,
                             const QString& password, const QString& nickName,
                             const QString& areaCode, const QString& invitationCode,
                             VHttpJsonListener* listener);
    VVerifyCodeService* getVerifyCodeService() const;
    VInvitationCodeService* getInvitationCodeService() const;
    VQRCodeService* getQRCodeService() const;
    // 1 the face-image upload, 2 the project-file upload; null otherwise.
    VUploadFileService* getUploadFileService(int targetServer) const;

private:
    QString token() const;
    QString userId() const;
    // A filled conditions text; a refused value goes to the listener as -1.
    bool fill(const class VSqlConditions& conditions, IHttpListener* listener, QString* text) const;
    // Every REST service it owns.
    QList<VBaseService*> restServices() const;
    // The first row of a service result: the first object of its "Rows", the
    // result itself when it has no "Rows", an empty object otherwise.
    static QJsonObject firstRowOf(const QJsonObject& data);
    // The code of the last synchronous reply of a service (VServiceReply::resultCode).
    static int lastReplyCode(const VBaseService* service);

    // The one manager of the REST services, made first and deleted after them.
    QNetworkAccessManager* m_networkManager;

    VTolVaneUser* m_user = nullptr;
    VUserService* m_userService;
    VContactsService* m_contactsService;
    VGroupService* m_groupService;
    VProjectService* m_projectService;
    VChatMessageService* m_chatMessageService;
    VVerifyApplyService* m_verifyApplyService;
    VMessageApplyService* m_messageApplyService;
    VSpaceMemberService* m_spaceMemberService;
    VSpaceService* m_spaceService;
    VSpaceFriendService* m_spaceFriendService;
    VVerifyCodeService* m_verifyCodeService;
    VSystemSettingService* m_systemSettingService;
    VSpaceAttentionMemberService* m_spaceAttentionMemberService;
    VInvitationCodeService* m_invitationCodeService;
    VDictionaryService* m_dictionaryService;
    VProjectGroupService* m_projectGroupService;
    VDVProductFileService* m_productFileService;
    VUploadFileService* m_uploadFaceImageService;
    VUploadFileService* m_uploadProjectFileService;
    VSpaceBrowsingLogService* m_spaceBrowsingLogService;
    VMessageService* m_messageService;
    VBlackContactsService* m_blackContactsService;
    VQRCodeService* m_qrCodeService;
    VStorageService* m_storageService;
    VCityService* m_cityService;
    VCRCompanyService* m_companyService;
    VCRDepartmentService* m_departmentService;
    VCREmployeeService* m_employeeService;
    VCRExternalContactsService* m_externalContactsService;
    VCRProjectLibService* m_projectLibService;
    VPJProjectMemoService* m_projectMemoService;
    VPJProjectLogService* m_projectLogService;
    VPJProjectSupervisionService* m_projectSupervisionService;
    VPJProjectPostService* m_projectPostService;
    VPJProjectSignService* m_projectSignService;
    VDataStateService* m_dataStateService;
    VCRCustomerService* m_customerService;
    VProjectSupplyService* m_projectSupplyService;
    VInternationalAreaCodeService* m_areaCodeService;
    VPJReadingReminderService* m_readingReminderService;
    VUserAppService* m_userAppService;
    VDefinedDictionaryService* m_definedDictionaryService;
    VProjectGroupRoleGroupService* m_projectGroupRoleGroupService;
    VPJSysConstructionNodeLibService* m_constructionNodeLibService;
    QString m_version;
};
