#pragma once

#include <QAtomicInt>
#include <QDateTime>
#include <QHash>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QUrl>
#include <QVariant>
#include <functional>

#include <QPair>
#include <QSet>
#include <QStringList>

#include <QMutex>

#include "AVServiceListener.h"
#include "DesktopShareServiceCallBack.h"
#include "ForceOffLineCallBack.h"
#include "ReceiveMsgChatServiceListener.h"
#include "VChatRecords.h"
#include "VHttpJsonListener.h"
#include "VIncomingMessage.h"
#include "VOrgHost.h"
#include "VPeerInfo.h"
#include "VProjectInfoProvider.h"

class QDesktopWidget;
class QJSEngine;
class QTimer;
class GetMessageCallBack;
class VAudioManager;
class VCopyFileManager;
class VConnectServerTcpPort;
class VDetectLocalNetwork;
class VLookupNetwork;
class VReConnectDeamon;
class VChatAgent;
class VChatSdk;
class VCloudApp;
class VDictionary;
class VLocalDBService;
class VChatMessageInfo;
class VMessageManage;
class VNetworkDBService;
class VChatRoom;
class VCompanyInfo;
class VDepartment;
class VGroupMember;
class VFriendInfo;
class VGroupInfo;
class VPeerInfo;
class VProjectGroup;
class VProjectInfo;
class VProjectBaseInfo;
class VMemoInfo;
class VLiveInfo;
class VSpaceInfo;
struct VAccountFlows;
struct VSettingFlows;
class VServiceUrl;
class VTolVaneFlow;
class VTolVaneUser;
class fullScreenWidget;
class VGetServiceUrlFlow;
class VRequestFlow;

// The object through which QML drives the client ("KOBUService").
class VTolVaneService : public QObject, public VOrgHost, public VProjectInfoProvider
{
    Q_OBJECT
public:
    // mAppState values.
    enum AppState
    {
        AppNew = 0,
        AppLoggingIn = 1,
        AppLoginCancelled = 2,
        AppListsLoaded = 3,
        AppLoggedOut = 4,
        AppQuitting = 5,
        AppLoginError = 6
    };
    enum
    {
        ThreadQuitWaitMs = 1000
    };
    // Largest file and picture that may be sent (a size equal to the limit passes).
    static constexpr qint64 MaxFileSize = 1048576000;
    static constexpr qint64 MaxImageSize = 10485760;

    explicit VTolVaneService(QObject* parent = nullptr);
    ~VTolVaneService() override;

    void setupServices(VTolVaneUser* user, VChatSdk* chatSdk, VChatAgent* chatAgent,
                       VNetworkDBService* networkDBService, VLocalDBService* localDBService,
                       VCloudApp* cloudApp, VServiceUrl* serviceUrl, VDictionary* dictionary);
    void resetSessionState();
    // Closes the picture viewer (plain method, not visible to QML).
    void emitCloseImage();

    // Peer cache (VTolVaneServicePeers.cpp).
    static QString peerCacheKey(const QString& id, int type);
    // The cached peer of (id, type); with autoCreate a missing one of types
    // 0 to 10 is made, cached and reloaded from the server.
    VPeerInfo* doGetPeerInfo(const QString& id, int type, bool autoCreate);
    void registerTXUserId(VPeerInfo* peer);
    bool getIdByTXUserId(const QString& txUserId, QPair<int, QString>* peer) const;
    void addFriendToList(VFriendInfo* peer, int index);
    void addBlackContactToList(VPeerInfo* peer, int index);
    void addCompanyToList(VCompanyInfo* peer, int index);
    void addProjectToList(VProjectInfo* peer, int index);
    void addGroupToList(VGroupInfo* peer, int index);
    void addSpaceToList(VSpaceInfo* peer, int index);
    void addAttentionSpaceToList(VSpaceInfo* peer, int index);
    // A server row applied to the cached peer and its list (index -2: the
    // sorted place); true when the peer was cached already.
    bool updateFriendByJson(const QString& id, const QJsonObject& row, int index);
    bool updateBlackContactByJson(const QString& id, const QJsonObject& row, int index);
    bool updateAttentionSpaceByJson(const QString& id, const QJsonObject& row, int index);
    bool updateGroupByJson(const QString& id, const QJsonObject& row, bool loadMembers, int index);
    bool updateSpaceByJson(const QString& id, const QJsonObject& row, bool loadMembers, int index);
    const QList<VFriendInfo*>& friendList() const;
    const QList<VPeerInfo*>& blackContactList() const;
    const QList<VCompanyInfo*>& companyList() const;
    const QList<VProjectInfo*>& projectList() const;
    const QList<VGroupInfo*>& groupList() const;
    const QList<VSpaceInfo*>& spaceList() const;
    const QList<VSpaceInfo*>& attentionSpaceList() const;
    int peerCacheSize() const;

    // The user's lists (VTolVaneServiceLists.cpp): the state of the list of a
    // peer type (0 not loaded, 2 loading, 3 loaded) and the list documents.
    int listState(int peerType) const;
    QJsonObject getFriendListJson() const;
    QJsonObject getBlackContactListJson() const;
    QJsonObject getGroupListJson() const;
    QJsonObject getSpaceListJson() const;
    QJsonObject getAttentionSpaceListJson() const;
    // Merges of a server list: the ids removed as 'a','b', or empty.
    QString mergeFriendList(const QJsonObject& reply);
    QString mergeBlackContactList(const QJsonObject& reply);
    QString mergeCompanyList(const QJsonObject& reply);
    QString mergeGroupList(const QJsonObject& reply, bool loadMembers);
    QString mergeSpaceList(const QJsonObject& reply);
    QString mergeAttentionSpaceList(const QJsonObject& reply);
    // Removal of one entry with its caches; isMulti: one of a batch (the
    // digest and the local cache row are left alone).
    void removeFriendFromList(VFriendInfo* peer, bool isMulti);
    void removeBlackContactFromList(VPeerInfo* peer, bool isMulti);
    void removeCompanyFromList(VCompanyInfo* peer, bool isMulti);
    void removeGroupFromList(VGroupInfo* peer, bool isMulti);
    void removeSpaceFromList(VSpaceInfo* peer, bool isMulti);
    void removeAttentionSpaceFromList(VSpaceInfo* peer, bool isMulti);
    // Members of the user's groups, projects and companies with this id are
    // pointed at the facade's current peer of the id.
    void refreshPeerInLists(const QString& id, VPeerInfo* peer);
    // The local cached-list record of the attention spaces (their own, apart
    // from the member spaces' 5).
    static constexpr int AttentionSpaceCacheType = 7;

    // VOrgHost.
    VProjectInfo* cachedProject(const QString& id) override;
    VCompanyInfo* cachedCompany(const QString& id) override;
    VGroupInfo* groupFromRow(const QJsonObject& row) override;
    VProjectInfo* projectFromRow(const QJsonObject& row) override;

    VTolVaneFlow* flows() const;

    // A room's stored messages: newest first from position from, and the rows of
    // one message type, oldest first. Plain methods: no condition comes from QML.
    QJsonObject loadChatImageMessages(const QString& roomId, int messageType,
                                      const QString& condition);
    int appState() const;
    int listLoadingCount() const;
    QString cacheDir() const;

    // A list load starts: the counter goes up by one and the load gets the
    // session it belongs to, which it hands back to getListUnlock.
    quint64 getListLock(const char* caller);
    // A list load of that session ended (count loads at once). Answers of an
    // earlier session change nothing, so they can never end this one early.
    void getListUnlock(quint64 session, const char* caller, int count = 1);
    quint64 currentSession() const;

    // The threads of the connectivity watchers, for their objects.
    QThread* connectServerThread();
    QThread* detectNetworkThread();
    QThread* lookupNetworkThread();

    // The account flows, made with their connections on first use.
    VAccountFlows* accountFlows();
    // The settings and latest-version flows, made with their connections on first use.
    VSettingFlows* settingFlows();
    // Asks for the newest build of this client (after each service-URL answer).
    void checkLastProductFile();
    // Each service-URL answer starts the version check; a failure while the
    // URLs are not loaded ends it at once, so that the sign-in window shows.
    void watchServiceUrlFlow(VGetServiceUrlFlow* flow);
    VDetectLocalNetwork* detectLocalNetworkObject() const;
    VReConnectDeamon* reConnectDeamon() const;

    // Per-user download caches of project record files
    // (<home>/.tolvane/<login account>/...); built as text, not created.
    QString getImageCachePath();
    QString getFileCachePath();

    // Projects (VTolVaneServiceProjectList.cpp): the list in the project
    // order, its rows and sections, the list loads and the removals.
    // A server row applied to the cached project and the list (index -2: its
    // place in the project order); true when the project was listed already.
    bool updateProjectByJson(const QString& id, const QJsonObject& json, bool loadGroups,
                             int index);
    // The row of list position listIndex in the view of one category, whose
    // sections start with a header row.
    int projectListRow(int customerRegistration, int listIndex, bool withOwnHeader);
    void renumberTopProjects();
    QJsonObject getProjectListJson(bool skipHidden, int customerRegistration);
    QJsonObject getCloudProjectListJson(bool skipHidden);
    // list null: the project list.
    QList<VProjectInfo*> filterProjectList(int customerRegistration, int state, int attention,
                                           int isRead, const QList<VProjectInfo*>* list = nullptr);
    // The removed ids as 'a','b'; empty when none.
    QString mergeProjectList(const QJsonObject& reply);
    void removeProjectFromList(VProjectInfo* project, bool isMulti);
    void removeProjectGroupFromCache(VProjectInfo* project, VProjectGroup* group);
    void updateProjectListDigest();
    void emitProjectList(bool onlyIfChanged, int customerRegistration);
    int projectListState() const;
    int projectTopIndex() const;
    // Project groups (VTolVaneServiceProjectGroups.cpp).
    void removeMembersFromOtherGroups(VProjectGroup* group, const QStringList& userIds);
    void mergeGroupMembers(VGroupInfo* group, const QJsonObject& json);

    // Chat rooms (VTolVaneServiceRooms.cpp): the room of a stored row; unlike
    // getChatRoom it takes company and project rooms and always makes the peer.
    static QString chatRoomKey(const QString& peerId, int peerType);
    VChatRoom* cachedChatRoom(const QString& peerId, int peerType) const;
    const QList<VChatRoom*>& chatRoomList() const;
    int chatRoomListState() const;
    int chatRoomTopIndex() const;
    void setChatRoomTopIndex(int index);
    // The display text of a message read from the SDK; starts the fetch of a missing file.
    QString displayMessage(VChatMessageInfo* message, const QString& text, const QString& filePath,
                           int imageHeight, int imageWidth);
    QString incomingMessageText(VChatMessageInfo* info, int messageType, const QString& message,
                                const QString& filePath);
    // How long an id the peer list did not return waits before it is asked again (30000 ms).
    void setPendingPeerRetryDelay(int ms);
    // How long a room's new messages wait before they are written (coalesced).
    void setRoomSaveDelay(int ms);
    // A failed peer-list fetch is asked again after firstDelayMs, doubling,
    // retries times (2000 ms, 3); then the waiting messages go on.
    void setPeerFetchRetry(int firstDelayMs, int retries);
    int incomingQueueSize() const;
    int peerDeferredQueueSize() const;
    // The side queue a list of the type releases (friend, group, company,
    // project ids, project group, company ids (Department); any other type:
    // the rename queue).
    int deferredQueueSize(int peerType) const;
    // Hands on what waited for the list of the type.
    void releaseDeferred(int peerType);
    // Renames that waited for this group or project group.
    void processRenameDeferredMessages(VPeerInfo* peer);
    bool isPendingPeerId(const QString& txUserId) const;
    ReceiveMsgChatServiceListener* receiveMsgListener();

public slots:
    // Rooms and their stored messages, newest first from position from.
    VChatRoom* createChatRoom(QString peerId, int peerType);
    QJsonObject loadChatMessages(QString roomId, int from = 0, int count = 0);
    // True when a file or folder exists at filepath.
    bool hasSameFileNameInDir(QString filepath);
    // Desktop sharing (VTolVaneServiceDesktopShare.cpp).
    bool desktopShareAvailiable();
    int desktopShareState();
    bool desktopShareApplySend(VChatRoom* room, QVariantList list);
    bool desktopShareApplyAddGroupMember(VChatRoom* room, QVariantList list);
    bool desktopShareApplyAccept(VChatRoom* room, QString applyId);
    bool desktopShareApplyReject(VChatRoom* room, QString applyId);
    int desktopShareStart(VChatRoom* room, bool isOwner);
    int desktopShareClose(VChatRoom* room, int shareState, QString shareTime);
    int descktopShareFinished(VChatRoom* room, int shareState);
    void checkIsDesktopSharing(QString roomId);
    // The peers invited to the running share, in order.
    QVariantList getInvateList();
    void onDesktopShareSuccess();
    void onDesktopShareError();
    void onMemberUpdated(QString roomId, QJsonObject members, int count);
    void onGetDesktopShareApplySuccess(VChatRoom* room, QJsonObject json);
    void onGetDesktopShareApplyError(int code, QString error, QString data);
    void onDesktopShareApplyAcceptSuccess(VChatRoom* room, QJsonObject json);
    void onGetMessageApplySuccess(QJsonObject json);
    void onDesktopShareTimeout();
    // Peer look-ups ("KOBUService"); the one-argument forms take the defaults.
    VPeerInfo* getPeerInfo(QString id, bool autoCreate = true);
    VPeerInfo* getPeerInfo(QJsonObject json, QString idField = QString(""));
    VPeerInfo* getUserInfo(QString id, bool autoCreate = true);
    VPeerInfo* getUserInfo(QJsonObject json, QString idField = QString(""));
    VFriendInfo* getFriendInfo(QString id, bool autoCreate = false);
    VFriendInfo* getFriendInfo(QJsonObject json, QString idField = QString(""));
    VCompanyInfo* getCompanyInfo(QString id, bool autoCreate = true);
    VCompanyInfo* getCompanyInfo(QJsonObject json, QString idField = QString(""));
    VProjectInfo* getProjectInfo(QString id, bool autoCreate = false);
    VProjectInfo* getProjectInfo(QJsonObject json, QString idField = QString("")) override;
    VGroupInfo* getGroupInfo(QString id, bool autoCreate = true);
    VGroupInfo* getGroupInfo(QJsonObject json, QString idField = QString(""));
    VSpaceInfo* getSpaceInfo(QString id, bool autoCreate = true);
    VSpaceInfo* getSpaceInfo(QJsonObject json, QString idField = QString(""));
    VSpaceInfo* getAttentionSpaceInfo(QString id, bool autoCreate = true);
    VSpaceInfo* getAttentionSpaceInfo(QJsonObject json, QString idField = QString(""));
    VDepartment* getDepartment(QString id, bool autoCreate = true);
    VDepartment* getDepartment(VCompanyInfo* company, QJsonObject json,
                               QString idField = QString(""));
    VProjectGroup* getProjectGroup(QString id, bool autoCreate = true);
    VProjectGroup* getProjectGroup(VProjectInfo* project, QJsonObject json,
                                   QString idField = QString(""));
    VPeerInfo* createUserInfo(VPeerInfo* peerInfo);
    void addPeerToCache(VPeerInfo* peer) override;
    void removePeerFomrCache(VPeerInfo* peer) override;
    void updatePeerInfo(VPeerInfo* peer);
    void onRefreshPeerInfoSuccess(VPeerInfo* peer, int result);
    void onRefreshPeerInfoError(VPeerInfo* peer, int code, QString error, QString data);
    int getBriefName(VProjectInfo* projectInfo, QString briefName);
    bool isFriend(QString id);
    bool isBlackContact(QString id);
    void addFriendId(QString id);
    void deleteFriendId(QString id);
    void addBlackContactId(QString id);
    void deleteBlackContactId(QString id);
    QString getNewGroupsFromApplies(VPeerInfo::VPeerType peerType, QJsonObject json) override;
    void addDepartment(VDepartment* parent, VDepartment* info, int index = -1) override;
    void addDepartment(VDepartment* parent, QJsonObject json, int index = -1) override;
    void deleteDepartment(QString id, bool isActive) override;
    void deleteDepartment(VDepartment* info, bool isActive);
    // The user's lists (VTolVaneServiceLists.cpp).
    void getFriendList();
    void getGroupList();
    void getCompanyList();
    void getBlackContactList();
    void getSpaceList();
    void getAttentionSpaceList();
    void refreshFriendList();
    void refreshGroupList();
    void refreshCompanyList();
    void refreshBlackContactList();
    void refreshSpacesList();
    void refreshAttentionSpacesList();
    void refreshPeerList(VPeerInfo::VPeerType peerType);
    // Re-reads one relation of the user (friend, company, project, space,
    // blacklist entry, attention space): refilled, or removed when gone.
    void refreshMyPeerInfo(VPeerInfo::VPeerType peerType, QString peerId);
    void onRefreshMyPeerInfoSuccess(int result, VPeerInfo::VPeerType peerType, QString peerId,
                                    QJsonObject json);
    void onRefreshMyPeerInfoError(int code, QString error, QString data);
    // The reading reminders by project, one project's data states and the
    // unread state of the user's projects, asked again.
    void refreshUnReadAndReminderCount(QString projectId);
    QJsonObject getCompanyIdList();
    void onGetFriendListSuccess(QJsonObject json);
    void onGetFriendListError(int code, QString error, QString data);
    void onGetGroupListSuccess(QJsonObject json);
    void onGetGroupListError(int code, QString error, QString data);
    void onGetCompanyListSuccess(QJsonObject json);
    void onGetCompanyListError(int code, QString error, QString data);
    void onGetBlackContactsSuccess(QJsonObject json);
    void onGetBlackContactsError(int code, QString error, QString data);
    void onGetSpaceListSuccess(QJsonObject json);
    void onGetSpaceListError(int code, QString error, QString data);
    void onGetAttentionSpaceListSuccess(QJsonObject json);
    void onGetAttentionSpaceListError(int code, QString error, QString data);
    void onGetMembersSuccess(VGroupInfo* group);
    bool getCompanyContactList(VCompanyInfo* company);
    void refreshCompanyContactList(VCompanyInfo* company);
    void onGetCompanyContactListSuccess(VCompanyInfo* company);
    void onGetCompanyContactListError(int code, QString error, QString data, QString companyId);
    void onGetCompanyOrganizationSuccess(VCompanyInfo* company);
    void onGetCompanyOrganizationError(int code, QString error, QString data);
    void refreshMemberList(VGroupInfo* group);
    void refreshDepartment(VDepartment* department) override;
    void refreshDepartmentDepartments(VDepartment* department);
    void refreshDepartmentMembers(VDepartment* department);
    void refreshCompanyOrganization(VCompanyInfo* company) override;
    // Removals: active ones ask the server, passive ones (isActive false) only
    // drop the entry; isMulti: one of a batch.
    bool deleteFriend(QString id, bool isActive, bool isMulti = false);
    bool deleteFriend(VFriendInfo* info, bool isActive, bool isMulti = false);
    bool deleteGroup(QString id, bool isActive, bool isMulti = false);
    bool deleteGroup(VGroupInfo* info, bool isActive, bool isMulti = false);
    bool deleteBlackContact(QString id, bool isActive, bool isMulti = false);
    bool deleteBlackContact(VPeerInfo* info, bool isActive, bool isMulti = false);
    bool deleteCompany(QString id, bool isActive, bool isMulti = false);
    bool deleteCompany(VCompanyInfo* info, bool isActive, bool isMulti = false);
    bool deleteSpace(QString id, bool isActive, bool isMulti = false);
    bool deleteSpace(VSpaceInfo* info, bool isActive, bool isMulti = false);
    bool deleteAttentionSpace(QString id, bool isActive, bool isMulti = false);
    bool deleteAttentionSpace(VSpaceInfo* info, bool isActive, bool isMulti = false);

    // Companies, departments, applications and spaces (VTolVaneServiceOrganisation.cpp).
    bool quitCompany(VCompanyInfo* info);
    bool saveCompanyInfo(VCompanyInfo* company);
    bool getCompanyOrganization(VCompanyInfo* company);
    void getDepartmentEmployee(VDepartment* department);
    void getMyDepartments(QString companyId, QJSValue jsFunction);
    void getUserApps(int sourceType, QString sourceId, QJSValue jsFunction);
    void getCompanieAppsOfDeviceType(QString companyId, QJSValue jsFunction,
                                     QString conditions = QString(""), int deviceType = 3);
    bool removeSpaceAttention(int spaceType, QString spaceId);
    // Both condition texts come made by the caller and are passed on unchanged.
    bool getSpaceBrowsingLogs(QString spaceId, QString conditions, QString userConditions,
                              QJSValue finished);
    void onSignOutCompanySuccess(VCompanyInfo* company);
    void onRemoveSpaceAttentionSuccess(int spaceType, QString spaceId);
    void onRefreshDepartmentSuccess(VDepartment* department);
    void onDeleteCompanySuccess(VCompanyInfo* info);

    // Searches and pickers over the cached lists (VTolVaneServiceSearch.cpp);
    // callbacks get compact JSON {"Rows": [...]}.
    void searchCacheContacts(QString key);
    void filterCacheContacts(QString key, bool onlyFriend, QJSValue jsFunction);
    void getAllCacheContacts(bool onlyFriend, QJSValue jsFunction);
    void getProjectGroupCacheContacts(QString companyId, bool showFriend, bool showContact,
                                      bool showExtContact, bool isSetProjectRole,
                                      QJSValue jsFunction);
    void filterProjectGroupCacheContacts(QString key, QString companyId, bool showFriend,
                                         bool showContact, bool showExtContact,
                                         QJSValue jsFunction);
    QJsonObject getContactListByPeerType(int peerType);
    // The members of group whose name holds key, one row per person in peerRows
    // (peerMaps: person id to row index); a second group becomes a source.
    void searchCacheMember(VGroupInfo* group, QString key, QJsonArray& peerRows,
                           QMap<QString, int>* peerMaps);
    bool searchCompanies(QString key);
    bool searchProjects(QString key);

    // Friends, groups, members, applies and the blacklist
    // (VTolVaneServiceContacts.cpp). Offline: false (sendInvite -1).
    bool createGroup(QString groupInfo);
    bool adjustMembers(VGroupInfo* info, QString newMembers);
    bool getMemberList(VGroupInfo* group);
    bool removeMember(VGroupInfo* info, VPeerInfo* peer);
    bool quitGroup(VGroupInfo* info);
    bool modifyGroupName(VGroupInfo* group, QString groupName);
    bool saveGroupInfo(VGroupInfo* group);
    bool saveFriendInfo(VFriendInfo* peer);
    bool saveMemberInfo(VGroupMember* groupMember);
    bool searchFrinds(QString key);
    bool getFriendApplies();
    bool getCompanyApplies();
    // False also when nothing is sent for the peer's type.
    bool sendApply(VPeerInfo* peer, QString verifyInfo, QString remarkName);
    int sendInvite(VGroupInfo* group, VPeerInfo* peer);
    bool acceptApply(int applyType, QString applyId, VPeerInfo* peer, VGroupInfo* group);
    bool rejectApply(int applyType, QString applyId);
    bool modifyVerifyApply(QString applyId, uint isRead);
    bool addBlackContact(QString blackContactId);
    bool isGroupPeer(VPeerInfo* peer);
    bool isGroupPeer(VPeerInfo::VPeerType peerType);
    bool isGroupPeer(int peerType);
    void clickedFriendApply(uint unReadCount);
    void onCreateGroupSuccess(VGroupInfo* group);
    void onAddMembersSuccess(VGroupInfo* group);
    void onRemoveMembersSuccess(VGroupInfo* group);
    void onAdjustMembersSuccess(VGroupInfo* group);
    void onGroupMemebersError(int code, QString error, QString data, VGroupInfo* group = nullptr);
    void onSaveMemberInfoSuccess(VGroupMember* member);
    void onModifyGroupNameSuccess(VGroupInfo* group);
    void onQuitGroupSuccess(VPeerInfo::VPeerType groupType, QString groupId);
    void onDeleteGroupSuccess(VGroupInfo* info, bool prompt);
    void onDeleteFriendSuccess(VFriendInfo* info);
    void onDeleteFriendError(int code, QString error, QString data);
    void onAddBlackContactSuccess(QJsonObject json);
    void onRemoveBlackContactSuccess(VPeerInfo* info);
    void onGetVerifyApplySuccess(VPeerInfo::VPeerType peerType, QJsonObject json);
    void onSearchPeersSuccess(VPeerInfo::VPeerType peerType, QJsonObject json);
    void onReceiveVerifyApplySuccess(int applyType);
    void onReceiveVerifyApplyError(int code, QString error, QString data, int applyType);
    void onSavePeerInfoError(VPeerInfo* peer, int code, QString error, QString data);

    int login();
    int cancelLogin();
    bool logout(bool forceLogout);
    void relogin();
    void clearLoginInfo();
    void quitApp();
    void openSqlDatabase();
    void closeSqlDatabase();
    int getLastErrorCode();
    void setLastErrorCode(int code);
    QString getLastErrorMessage();
    void setLastErrorMessage(QString message);
    void reloadServiceUrl();
    void repairNetwork();
    void startFlux(bool detectAll = true);
    void stopFlux();
    bool urlTest(QString testurl);

    void onLoginSuccess(QJsonObject json);
    void onLoginError(int code, QString error, QString data);
    void onForceOffLineSuccess();
    void onReConnectSuccess();
    void onConnectSuccess();
    void onInnerConnectSuccess();
    void onConnectFailed();
    void onInnerConnectFailed();
    void onGetServiceUrlSuccess(QJsonObject json);
    void onReloadServiceUrlSuccess();
    void onErrorOccurred(int code, QString error, QString data);
    void onUploadFileSuccess(QString filePath, QJsonObject json, int targetServer,
                             QJsonObject params);
    void onUploadFileError(int code, QString error, QString data,
                           QJsonObject params = QJsonObject());
    void setListener();

    // Starts (re)loading the project's groups; a null project does nothing.
    void refreshProjectGroupList(VProjectInfo* project) override;

    // Accounts (VTolVaneServiceAccounts.cpp): registration, passwords,
    // account details, tokens, QR codes, remembered users, version check.
    void getVerifyCode(QString mobilePhone, QString areaCode, int codeType,
                       QJSValue getVerifyCodeFinished);
    void registerUser(QString mobilePhone, QString verifyCode, QJSValue registerFinished);
    void registerUserByInvitationCode(QString mobilePhone, QString verifyCode,
                                      QString invitationCode, QJSValue registerFinished);
    void registerUserByRow(QString mobilePhone, QString passwd, QString verifyCode,
                           QString invitationCode, QString nickName, QString areaCode,
                           QJSValue registerFinished);
    void registerUserSetPassword(QString mobilePhone, QString passwd, QString verifyCode,
                                 QString invitationCode, QJSValue registerFinished);
    void resetPassword(QString mobilePhone, QString areaCode, QString verifyCode, QString passwd,
                       QJSValue resetPasswordFinished);
    void getTempToken(QJSValue registerFinished, QString json);
    void getQRCode(int QRType, QString value, QJSValue getQRCodeFinished);
    void useInvitationCode(QString code);
    bool hasAccount(QString newAccount);
    bool modifyAccount(QString newAccount);
    bool modifyPassword(QString newPasswd);
    bool saveUserInfo();
    bool uploadFacceImage(QString filePath);
    void addLoginedUserInfo(QString account, QString mobile, QString areaCode, QString name);
    QVariant getLoginedUserInfo();
    void removeLoginedUserInfo(QString account, bool rmLocalCache = false);
    QString getAreaCodeByMainAccount();
    int compareProductVersion(QString serverVersion);
    QString getQRImg(QString codestring, QString filename, int size);
    bool isDovrelTeam(QString id);
    bool isReleaseMode();

    void onHasAccountSuccess(bool hasAccount);
    void onModifyAccountSuccess(QString newAccount);
    void onModifyPasswordSuccess(QString newPassword);
    void onUseInvitationCodeSuccess();
    void onUseInvitationCodeError(int code, QString error, QString data);
    void onSaveUserInfoError(int code, QString error, QString data);
    void onGetLastProductFileSuccess(QJsonObject json);
    void onGetLastProductFileError();

    // System settings and the latest version (VTolVaneServiceSettings.cpp).
    void isNeedInvitationCode(QJSValue invitationNeedFinished);
    bool isUrlLoaded();

    // QML utilities (VTolVaneServiceUtilities.cpp): server dates, file tests,
    // icons, desktop and screens, the user's own settings, message boxes.
    QString convertWebDate(QString str);
    QDateTime fromStandDateString(QString dateStr);
    QString fromStandDateString(QString value, QString format);
    QString getDirPath(QString filepath);
    QString getFileName(QString filepath);
    qulonglong getFileSize(QString filepath);
    bool isDir(QString path);
    bool isFile(QString path);
    bool isFileExists(QString path);
    bool isValidFile(QString file);
    bool isValidImage(QString file);
    QPixmap getDefaultImage(int width = 24, int height = 24);
    QPixmap extractIcon(QString filepath);
    int getDesktopTotalWidth();
    int getDesktopTotalHeight();
    double getWindowScale(int desktopWidth);
    int getMinX();
    // The timing log of chat pages; off in this build.
    bool isTestDelayMode();
    void onPrimaryScreenChanged();
    void onScreenCountChanged(int newCount);
    void onScreenResize(int screenIdx);
    QVariant value(QString key, QVariant defaultValue = QVariant());
    void setValue(QString key, QVariant value);
    int openMessageBox(QJSValue value);

    // Project reference data (VTolVaneServiceProjects.cpp). finished(code, text)
    // gets the city list as JSON text; lists once fetched come from mCities.
    void getCities(int cityType, QString parentCode, QJSValue finished);
    void onGetCitiesSuccess(int cityType, QString parentCode, QString data);
    void getConstructionNodeLib(int libType, QString companyId, QJSValue finished);
    // An empty company id starts nothing and calls nothing; a row that is not
    // a JSON object is answered (-1, "参数不合法") and not sent.
    void createDefinedDictionary(QString companyId, QString row, QJSValue finished);
    void getDefinedDictionaryByConditions(QString companyId, int sourceType, QJSValue finished);
    // Offline: false; a null project: true and nothing sent.
    bool updateCustomerInfo(VProjectInfo* project);
    bool updateProjectSupply(VProjectInfo* project);
    void emitProjectCustomerRegistrationChanged(QString projectId);

    // Projects: list, order and operations (VTolVaneServiceProjectList.cpp).
    void getProjectList();
    void refreshProjectList(int customerRegistration, bool refreshAll = false,
                            bool emitSignal = true, QJSValue finished = QJSValue());
    void refreshClientList();
    void refreshDataBegin(VPeerInfo::VPeerType peerType);
    void refreshDataBegin(int peerType);
    void refreshDataEnd(VPeerInfo::VPeerType peerType);
    void refreshDataEnd(int peerType);
    void onGetListError(int code, QString error, QString data);
    int getCurrentProjectCatagory();
    void sortProjectList(int orderField, int orderMode = -1);
    QVariant stickyProject(int customerRegistration, VProjectInfo* project, bool isTop);
    QVariant updateProjectPosition(int customerRegistration, VProjectInfo* project);
    void filterProject(QString conditions);
    QString getProjectsByCondition(int customerRegistration, QString selectIndex, QString value);
    bool hasUnReadProject();
    void hideProjectFromProjectList();
    bool createProject(QJsonObject json);
    bool commitProject(VProjectInfo* projectInfo, QString companyId, QString companyName,
                       QString departmentId = QString(""), QString departmentName = QString(""),
                       QString remark = QString(""));
    bool saveProjectInfo(VProjectInfo* project, bool displayChanaged = false);
    int updataProjectState(VProjectInfo* project);
    int setProjectAttention(VProjectInfo* project);
    bool transferProject(QString projectId, QString destUserId);
    void removeProject(QString projectId);
    bool deleteProject(VProjectInfo* info, bool isActive, bool isMulti = false);
    bool deleteProject(QString id, bool isActive, bool isMulti = false);
    bool getProjectsByConditions(QString projectId);
    void checkProjectData(QString projectId, QJSValue finished);
    void checkProjectName(QString id, QString name, QString companyId, QJSValue finished);
    bool getProjectMemberType(QString projectId);
    bool getProjectApplies();
    void clickedProjectApply(uint unReadCount);
    void onCreateProjectSuccess(VProjectInfo* project);
    void onDeleteProjectSuccess(VProjectInfo* info);
    void onRemoveProjectSuccess(QString projectId, QJsonObject json);
    void onCommitProjectError(int code, QString error, QString errorData, VProjectInfo* project);
    void onGetProjectListSuccess(QJsonObject json, QJSValue finished);
    void onGetProjectListError(int code, QString error, QString data);
    void onGetProjectMemberTypeSuccess(QString projectId, QJsonObject json);
    void onGetProjectsByConditionsSuccess(QString projectId, QJsonObject json);
    void onModifyProjectMemberSettingError(int code, QString error, QString errorData);
    void onModifyProjectSuperAdminSuccess(QString projectId, QString destUserId);
    void onModifyProjectSuperAdminError(int code, QString error, QByteArray errorData,
                                        QString projectId);

    // Project groups and members (VTolVaneServiceProjectGroups.cpp).
    bool getProjectGroupList(VProjectInfo* project);
    bool addProjectGroup(VProjectInfo* projectInfo, QString name, QString briefName);
    bool modifyProjectGroup(VProjectInfo* projectInfo, VProjectGroup* projectGroup, QString name,
                            QString briefName);
    void modifyProjectGroupItemIndex(VProjectInfo* pProjectInfo, VProjectGroup* pProjectGroupToMove,
                                     int upOrDown, int curIndexInListModel);
    bool deleteProjectGroup(VProjectGroup* info, bool isActive);
    bool deleteProjectGroup(QString id, bool isActive);
    bool adjustProjectMembers(VProjectInfo* info, QString members, QString groups);
    bool removeProjectGroupMember(VGroupMember* member);
    bool sendProjectInvite(VProjectInfo* project, QString groupIds, QString groupTXIds,
                           QString groupNames, QString userIds, QString userTXIds, int code = 0);
    bool sendProjectInvite(VProjectGroup* projectGroup, QString userId, QString userTXId,
                           int code = 0);
    void onGetProjectGroupsSuccess(QString projectId, QJsonObject json);
    void onGetProjectGroupsError(int code, QString error, QString data);
    void onAddProjectGroupSuccess(VProjectInfo* project);
    void onModifyProjectGroupSuccess(VProjectGroup* pProjectGroup);
    void onModifyProjectGroupItemIndexSuccess(VProjectGroup* src, VProjectGroup* to);
    void onModifyProjectGroupItemIndexError(int code, QString error, QString data);
    void onDeleteProjectGroupSuccess(VProjectGroup* info);
    void onSendVerifyApplySuccess(int code);

    // Chat rooms (VTolVaneServiceRooms.cpp).
    VChatRoom* getChatRoom(QString peerId, VPeerInfo::VPeerType peerType, bool autoCreate = true,
                           bool autoLoad = true);
    VChatRoom* getChatRoom(QString peerId, int peerType, bool autoCreate = true,
                           bool autoLoad = true);
    int deleteChatRoom(VChatRoom* room, bool needEmit);
    void addChatRoom(VChatRoom* room);
    void deleteChatRoomByPeerIds(QStringList idList);
    void getChatRoomList();
    void getLocalChatRooms();
    bool getChatRoomId(VChatRoom* room);
    QVariant stickyChatRoom(VChatRoom* room, bool isTop);
    bool saveChatRoomTop(VChatRoom* room);
    bool saveChatRoom(VChatRoom* room);
    bool setChatRoomAllMessageRead(VChatRoom* room);
    bool setChatRoomMessageUnread(VChatRoom* room, QString msgId);
    bool setAllChatRoomRead();
    bool sendMessage(VChatMessageInfo* messageInfo);
    bool addMessage(VChatMessageInfo* messageInfo);
    void deleteMsgInfo(VChatMessageInfo* msgInfo);
    void openedNewChatRoom(QString peerId, int peerType);
    void reduceMsgCount(int count);
    void totalMsgCount(uint total);
    void onSendMessageSuccess(VChatRoom* room, VChatMessageInfo* message, QJsonObject json);
    void onSendMessageError(int code, QString error, QString data, QString roomId = QString(""),
                            QString msgId = QString(""));
    void refreshChatRoomList();
    void refreshChatRoomUnreadCount();

    // The intake of instant and inner messages (VTolVaneServiceChat.cpp).
    void onReceiveNewMessage(QString peer, int conversationType, int messageType, QString message,
                             QString filepath, QString conversationPeer, uint messagetime,
                             VMsgLocator locator, bool isRead, uint64_t msgId);
    void onInnerMessageAction(QString senderId, QString peerId, QString code, QString message);
    void onGetPeerListSuccess(int queryType, QStringList idList, QJsonObject json, bool finished);

    // Display texts (VMessageText).
    QString getShowMessage(VChatMessageInfo* messageInfo);
    QString getShowMessage(int messageType, QString message, QString faceType = QString(""));
    QString getEditMessage(int messageType, QString message, QString faceType = QString(""),
                           bool skipReturn = false);
    QString getShowChatRoomMessage(VChatMessageInfo* messageInfo);
    QString getShowChatRoomMessage(int messageType, QString message);
    QString getShowMessageOfHtmlToFace(QString message, QString faceType = QString(""));
    QString getShowMessageOfHtmlToImage(QString message);
    QString htmlToText(QString data);

    // Cached message history, one page at a time (VMessageManage).
    void getCacheMessageFirstPage(int peerType, QString peerId, QJSValue getMessageFinished);
    void getCacheMessageLastPage(int peerType, QString peerId, QJSValue getMessageFinished);
    void getCacheMessagePrevPage(int peerType, QString peerId, QJSValue getMessageFinished);
    void getCacheMessageNextPage(int peerType, QString peerId, QJSValue getMessageFinished);
    void getCacheMessagePageByDate(int peerType, QString peerId, QString sendDate,
                                   QJSValue getMessageFinished);

    // Project records (VTolVaneServiceRecords.cpp): lists, single records,
    // posts, deletions, filters, saving with uploads, confirmations, reading
    // reminders and read marks. The list "conditions" is the page's search
    // options as a JSON object text (see recordListConditions).
    bool getProjectMemoList(VProjectInfo* projectInfo, QString conditions, bool needRefresh = false,
                            qlonglong count = 0, QDateTime lastDateTime = QDateTime());
    bool getProjectSupervisionList(VProjectInfo* projectInfo, QString conditions,
                                   bool needRefresh = false, qlonglong count = 0,
                                   QDateTime lastDateTime = QDateTime());
    void getProjectMemoInfo(VProjectInfo* projectInfo, QString memoId, QJSValue finished);
    void getProjectSupervisionInfo(VProjectInfo* projectInfo, QString liveId, QJSValue finished);
    bool createProjectPost(VProjectBaseInfo* memoInfo, int postType, QString content = QString(""),
                           QString replyId = QString(""));
    bool deleteProjectPost(VProjectBaseInfo* baseInfo, QString id);
    bool deleteProjectMemo(VMemoInfo* memoInfo);
    bool deleteProjectSupervision(VLiveInfo* liveInfo);
    QString getProjectMemoCreators(VProjectInfo* projectInfo);
    QString getProjectLiveCreators(VProjectInfo* projectInfo);
    QString getProjectStates(bool showAll = false);
    void onGetProjectMemoListSuccess(VProjectInfo* projectInfo, QJsonObject json, bool needRefresh);
    void onGetProjectSupervisionListSuccess(VProjectInfo* projectInfo, QJsonObject json,
                                            bool needRefresh);
    void onCreateProjectPostSuccess(int postType, VProjectBaseInfo* memoInfo, QJsonObject json);
    void onDeleteProjectPostSuccess(VProjectBaseInfo* baseInfo, QString id);
    void onDeleteProjectMemoSuccess(VMemoInfo* memoInfo);
    void onDeleteProjectSupervisionSuccess(VLiveInfo* liveInfo);

    void saveMemoInfo(VMemoInfo* info);
    void saveLiveInfo(VLiveInfo* info);
    QString uploadMemoFile(VMemoInfo* memoInfo, QString filePath);
    QString uploadLiveFile(VLiveInfo* liveInfo, QString filePath);
    bool signMemo(VMemoInfo* memoInfo);
    bool cancelSignMemo(VMemoInfo* memoInfo);
    void onCreateProjectMemoSuccess(VMemoInfo* info, QJsonObject json);
    void onModifyProjectMemoSuccess(VMemoInfo* info, QJsonObject json);
    void onCreateProjectLiveSuccess(VLiveInfo* info, QJsonObject json);
    void onModifyProjectLiveSuccess(VLiveInfo* info, QJsonObject json);
    void onCreateProjectSignSuccess(VMemoInfo* memoInfo, QJsonObject json);
    void onCancelProjectSignSuccess(VMemoInfo* memoInfo);
    void onSetProjectSignRemindSuccess(VMemoInfo* memoInfo, QJsonObject json);

    void getReadingReminderList(QString projectId, int attention = 1, int offset = -1,
                                int rows = -1);
    void getReadedReminderList(QString projectId, int attention = 1, int offset = -1,
                               int rows = -1);
    void getReadingReminderCount(QString projectId = QString("-1"), int attention = 1,
                                 int state = 0);
    void getReadingReminderCountGroupByProject(int attention = 1, int state = 0);
    void setReadingReminders(QString projectId, int state = 1);
    void getDataStateList(QString projectId);
    void modifyDataState(QString projectId, int sourceType);
    void getMyProjectUnReadDataState();
    void onGetReadingReminderListSuccess(QString projectId, int state, QJsonObject json);
    void onGetReadingReminderCountSuccess(QString projectId, QJsonObject json);
    void onGetReadingReminderCountGroupByProjectSuccess(QJsonObject json);
    void onSetReadingRemindersSuccess(QString projectId);
    void onGetDataStateSuccess(QString projectId, QJsonObject json);
    void onModifyDataStateSuccess(QString projectId, int sourceType);
    void onGetMyProjectUnReadDataStateSuccess(QJsonObject json);

    // Chat attachments (VTolVaneServiceAttachments.cpp): received files and
    // their copies, pictures, the clipboard, screenshots and voice.
    bool prepareAcceptFile(VChatMessageInfo* msgInfo);
    void acceptFile(VChatMessageInfo* msgInfo, QString saveAsPath = QString(""));
    void saveDownloadedSharedMsgInfo(VChatMessageInfo* msg, QString localPath);
    // Whether a received file lies where the client stores received files:
    // the file cache or a place the user chose to save one into.
    bool isReceivedFileOpenable(QString path);
    void onGetFileSuccess(VChatMessageInfo* msgInfo, QString saveAsPath, QString filepath);
    void onGetFileError(int code, QString errorMsg, VChatMessageInfo* msgInfo);
    void onCopySuccess(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo);
    void onCopyError(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo);
    void reloadImageMessage(VChatMessageInfo* msgInfo);
    bool saveImage(QString sourceFile, QString destFile);
    void downloadImage(int senderType, QUrl url, QString account, QJSValue callbackFun);
    QVariant getClipboardDataInfo(bool display = false);
    void setClipboardDataInfo(QString text);
    void getClipboardText();
    QString getTextFromClipBoard();
    bool hasTextInClipBoard();
    bool hasDataInClipBoard();
    void saveImageToClipBoard(QString imgPath);
    void saveTextToClipBoard(QString text);
    QString savePixmapToCache(QPixmap pixmap);
    void screenShot();
    void onFinishPixmap(QPixmap shotPixmap);
    void startRecordSound(QString peerCachePath, QJSValue openDeviceFinished);
    void finishRecordSound(QJSValue recordFinished);
    bool isRecording();
    void playSound(QString soundFileName);
    void stopPlaySound();
    bool isPlaying();

public:
    // The private script engine with the shared script functions: made once,
    // by the start-up after the first frame, since nothing waits for it.
    void loadScriptApi();

    // Lists, rows and viewer notices for the facade's own parts, not for QML.
    QJsonObject getPeerRowJson(VPeerInfo* peer, int peerType);
    QJsonObject getProjectRowJson(VProjectInfo* project);
    void emitFriendList(bool onlyIfChanged);
    void emitGroupList(bool onlyIfChanged);
    void emitCompanyList(bool onlyIfChanged);
    void emitBlackContactList(bool onlyIfChanged);
    void emitSpaceList(bool onlyIfChanged);
    void emitAttentionSpaceList(bool onlyIfChanged);
    bool updateCompanyByJson(QString id, QJsonObject row, int index);
    void onRemoveSpaceAttentionError(int code, QString error, QString data);
    void emitGetNextPicError();
    void emitGetPrePicSuccess(int from, QString fromId, QString picId, QString picPath,
                              QString previewCache, bool bShowDelete, int chatRoomPeerType,
                              QString projectId);
    void emitGetPrePicError();
    // A failed peer-list load ends its list count.
    void onGetPeerListError(int code, QString error, QString data);
    // The share failed with the callback's code and text.
    void desktopShareFailed(int code, QString error);
    // For the inner-message dispatch, not for QML: reloads one member's row of
    // a group or project group. A null group or an empty id starts nothing.
    void refreshMemberInfo(VGroupInfo* group, const QString& userId);
    // The condition fragment of a record list over alias ("pm", "psv") from
    // the page's options ({"CreatePersonId", "ProjectGroupId", "StartTime",
    // "EndTime"}, each optional; an empty text: none). Empty, with ok false,
    // for any other text.
    static QString recordListConditions(const QString& alias, const QString& options,
                                        qlonglong count, const QDateTime& lastDateTime, bool* ok);
    // An upload to the project-file server ended: the record's file takes the
    // result; a save that waited for it goes on.
    void updateProjectFileState(QJsonObject result, QJsonObject params);
    // An upload to the project-file server failed.
    void projectFileUploadFailed(QJsonObject params);
    // The reading reminders of a saved memo, as chat cards to its signers.
    void sendMemoReminders(VMemoInfo* memo);

    // Attachment settings for tests: the clock of picture names and the audio
    // input's name (empty: no device).
    void setAttachmentClock(std::function<QDateTime()> clock);
    void setAudioInputName(std::function<QString()> name);
    static QString screenshotFileName(const QDateTime& time);
    // A sender's file name reduced to one safe entry (never empty).
    static QString safeReceivedFileName(const QString& name);
    VAudioManager* audioManager() const { return mAudioManager; }

protected slots:
    void onLocalNetworkStateChanged(bool enable);
    void onGetChatRoomLastMsgSuccess(std::vector<LocalMessage> localMsgs);

private slots:
    void updateNickName();

signals:
    // Declared for QML, never emitted.
    void getSpaceMembersSuccess(QByteArray data);
    void friendInputNotify(QString fromId);
    void shakeWindow(QString fromId);
    void receiveNewMessage(QString peer, int messageType, VChatMessageInfo* info);
    void groupCreated(VGroupInfo* info);
    void companyCreated(VCompanyInfo* info);
    void projectGroupCreated(QString id);
    void friendModified(VFriendInfo* info);
    void groupModified(VGroupInfo* info);
    void projectModified(VProjectInfo* info);
    void companyModified(VCompanyInfo* info);
    void projectGroupModified(QString id);
    void refreshGroupVerifyInfo();
    void addFriendSuccess(VFriendInfo* info, int index);
    void modifyFriendSuccess(VFriendInfo* info);
    void createCompanySuccess(VCompanyInfo* info, int index);
    void modifyCompanySuccess(VCompanyInfo* info);
    void getUserAppsSuccess(QString sourceId, int sourceType, QString json);
    void getUserAppsError(QString sourceId, int sourceType);
    void removeProjectGroupSuccess();
    void modifyProjectSuccess(VProjectInfo* info);
    void deleteProjectGroupSuccess(VProjectGroup* info);
    void refreshMoreProjectList();
    void filterProjectManagersSuccess(QString json);
    void refreshProjectManager();
    void getAllCacheContactsFinished(QByteArray data);
    void filterCacheContactsFinished(QByteArray data);
    void getVerifyCodeSuccess(QByteArray data);
    void getVerifyCodeError(int code, QString error, QString data);
    void registerUserSuccess(QByteArray data);
    void registerUserError(int code, QString error, QString data);
    void resetPasswordSuccess(QString password);
    void resetPasswordError(int code, QString error, QString data);

    // The user's lists: each a document {"Code", "Rows", "PeerType"}.
    void getFriendListSuccess(QByteArray data);
    void getGroupListSuccess(QByteArray data);
    void getCompanyListSuccess(QByteArray data);
    void getBlackContactsSuccess(QByteArray data);
    void getSpacesSuccess(QByteArray data);
    void getAttentionSpacesSuccess(QByteArray data);
    void getCompanyOrganizationSuccess(VCompanyInfo* company);
    void getCompanyContactListSuccess(VCompanyInfo* company, QString companyId);
    void getCompanyContactListError(QString companyId);
    void getMembersSuccess(VGroupInfo* group);
    void addRecentChatRoom(VChatRoom* room, int from, int to);
    void getChatRoomListSuccess(QByteArray data);
    void openNewChatRoom(VChatRoom* chatRoom);
    void sendMessageError(int code, QString error, QString data, QString roomId,
                          QString msgId = QString(""));
    void sendFileSuccess(QString roomId, QString messageId);
    void reduceCount(int count);
    void totalMsgCountChanged(int total);
    void newMessage(VChatMessageInfo* info);
    // After newMessage of a message still unread: its room, for the tray,
    // which so never holds a script wrapper of each message.
    void newUnreadMessage(VChatRoom* room);
    // Compact JSON of a face-image upload's reply.
    void uploadFaceImageSuccess(QByteArray data);
    void reloadServiceUrlError();
    void reloadServiceUrlSuccess();
    void errorOccurred(QString title, int code, QString error, QString data);
    void loginSuccess();
    void logoutSuccess();
    void initFinished();
    void accountNotLegal(int code);
    void disableCancelBtn();
    void enableBtn();
    void reConnect();
    void connectServerState(bool isConnected);
    // An automatic re-login gave the session a new token: pages signed in with
    // the old one sign in again.
    void sessionRenewed();
    void clearTrayMessage();
    void abortCloud();
    void resetCloudNetwork();
    void abortDesktopSharing(QString roomId);
    void getTxRoomIdByApplyIdError();
    void desktopShareAppyFinished();
    void desktopShareSendSuccess(QString roomId);
    void desktopShareReceiveSuccess(QString roomId);
    void desktopShareFinish(QString peerId, QString code);
    void desktopShareLeaveRoom(QString roomId, QString id);
    void desktopShareMemberCountChanged(QString roomId, int count);
    void desktopShareMemberAccepted(QString roomId, QString id);
    void desktopShareMemberRejected(QString roomId, QString id);
    void desktopShareMemberEnterRoom(QString roomId, QString id);
    void desktopShareSendClose(QString roomId);
    void desktopShareReceiveClose(QString roomId);

    void setPixmap(QPixmap pixmap);
    void beginConnectServer();
    void stopConnectServer();
    void beginDetectLocalNetwork();
    void stopDetectLocalNetwork();
    void beginDetectNetworkFlux(bool detectAll);
    void stopDetectNetworkFlux();
    void testUrl(QString url);
    void initShellDll();
    void repairWinsock();
    void repairResult(QString string);
    void fluxChanged(double influx, double outflux);
    void urlTestFinished(int httpcode, uint diff, QString resp, QString url);

    void projectAttentionChanged_toCloud(int attention, QString projectId);
    void projectNameChanged_toCloud(QString projectId, QString projectName);
    void projectRemoved_toCloud(int attention, QString projectId);
    void projectAdded_toCloud(QJsonObject json);
    // A new friend entered the friend list from a server row.
    void friendAdded(VFriendInfo* info);
    void projectTransfered_toCloud(QString projectId, QString destUserId);
    void projectGroupLoaded_toCloud(QString projectId);
    void nickNameChanged_toCloud(QString userId, QString nickName);

    void getNextPicSuccess(int from, QString fromId, QString picId, QString picPath,
                           QString previewCache, bool bShowDelete, int chatRoomPeerType,
                           QString projectId);
    void getPrePicSuccess(int from, QString fromId, QString picId, QString picPath,
                          QString previewCache, bool bShowDelete, int chatRoomPeerType,
                          QString projectId);
    void getNextPicError();
    void getPrePicError();
    void closeImage();
    // Asked for by refreshProjectGroupList; the project-group flow answers it.
    void projectGroupListRequested(VProjectInfo* project);
    void projectCustomerRegistrationChanged(QString projectId);

    // Project records, reading reminders and read marks.
    void getReadingReminderListSuccess(QString projectId, int state);
    void getAllReadingReminderCount(int count);
    void getMyProjectUnReadDataStateSuccess(bool hasUnRead);

    // Projects.
    void getProjectListSuccess(QByteArray data);
    void filterSuccess(QString json);
    void hideProject();
    void createProjectSuccess(VProjectInfo* info, int index);
    void projectCreated(VProjectInfo* info);
    void getProjectByProjectIdSuccess(VProjectInfo* project);
    void deleteProjectSuccess(VProjectInfo* info);
    void commitProjectSuccess(VProjectInfo* project);
    void modifyProjectSuperAdminSuccess(QString projectId = QString(""),
                                        QString projectName = QString(""),
                                        QString userName = QString(""));
    void hasClickedProjectApply(uint unReadCount);
    void projectDeleted(QString id);
    void peerRemoved(QString peerId, int peerType);
    // Friends, groups, members, applies and the blacklist.
    void createGroupSuccess(VGroupInfo* info, int index);
    void showChatRoom(VChatRoom* room);
    void addMembersSuccess(VGroupInfo* group);
    void addCompanyMembersSuccess(VCompanyInfo* company);
    void addProjectMembersSuccess(VProjectInfo* project);
    void addGroupMembersSuccess(VGroupInfo* group);
    void addSpaceMembersSuccess(VSpaceInfo* space);
    void removeMembersSuccess(VGroupInfo* group);
    void removeCompanyMembersSuccess(VCompanyInfo* company);
    void removeProjectMembersSuccess(VProjectInfo* project);
    void removeGroupMembersSuccess(VGroupInfo* group);
    void removeSpaceMembersSuccess(VSpaceInfo* space);
    void adjustMembersSuccess(VGroupInfo* group);
    void adjustCompanyMembersSuccess(VCompanyInfo* company);
    void adjustProjectMembersSuccess(VProjectInfo* project);
    void adjustGroupMembersSuccess(VGroupInfo* group);
    void adjustSpaceMembersSuccess(VSpaceInfo* space);
    void getCompanyMembersSuccess(VCompanyInfo* company);
    void getProjectMembersSuccess(VProjectInfo* project);
    void getGroupMembersSuccess(VGroupInfo* group);
    void getSpaceMembersSuccess(VSpaceInfo* space);
    void getProjectGroupMembersSuccess(VProjectGroup* projectGroup);
    void saveMemberInfoSuccess(VGroupMember* member);
    void modifyGroupSuccess(VGroupInfo* info);
    void quitGroupSuccess(VGroupInfo* info);
    void deleteGroupSuccess(VGroupInfo* info, bool prompt);
    void deleteFriendSuccess(VFriendInfo* info);
    void addBlackContactSuccess(QByteArray data);
    void removeBlackContactSuccess(VPeerInfo* info);
    void getFriendAppliesSuccess(QByteArray data);
    void getCompanyAppliesSuccess(QByteArray data);
    void getProjectAppliesSuccess(QByteArray data);
    void searchFriendsSuccess(QByteArray data);
    void searchCompaniesSuccess(QByteArray data);
    void searchProjectsSuccess(QByteArray data);
    void hasClickedFriendApply(uint unReadCount);
    // A relation the server no longer has.
    void friendRemoved(QString id);
    void companyDeleted(QString id);
    // Inner messages: what the service reports changed.
    void refreshFriendVerifyInfo();
    void groupDeleted(QString id);
    void groupKicked(QString id);
    void projectGroupDeleted(QString id, QString name);
    void projectGroupKicked(QString id, QString name);
    void refreshProjectVerifyInfo();
    void refreshCompanyVerifyInfo();
    // Companies, departments and the cache searches.
    void quitCompanySuccess(VCompanyInfo* info);
    void deleteCompanySuccess(VCompanyInfo* info);
    void refreshDepartmentSuccess(VDepartment* department);
    void searchCacheContactsFinished(QByteArray data);
    // Project groups.
    void projectGroupLoaded(QString projectId);
    void addProjectGroupSuccess(VProjectInfo* project);
    void modifyProjectGroupSuccess(VProjectGroup* pProjectGroup);
    void modifyProjectGroupItemIndexSuccess(VProjectGroup* src, VProjectGroup* to);
    void modifyProjectGroupItemIndexError();
    void tellProjectGroupToMove(QString projectInfoId, int upOrDown, int curIndexInListModel);
    // Emitted by QML itself when a group row has moved.
    void projectGroupItemIndexFinished(int upOrDown, int curIndexInListModel);
    void sendVerifyApplySuccess(int code);
    // Chat rooms.
    void chatRoomDeleted(VChatRoom* chatRoom);

    // Accounts.
    void hasAccountSuccess(int isExits);
    void hasAccountError(int code, QString error, QString data);
    void modifyAccountSuccess(QString newAccount);
    void modifyPasswordSuccess();
    void useInvitationCodeSuccess();
    void useInvitationCodeError(QString errorMsg);
    void getLastProductFileSuccess(int isEmpty, QString json);
    void getLastProductFileError();

    // QML utilities.
    void screenResized();

    // Chat attachments.
    void recvFileSuccess(QString roomId, QString messageId);
    void recvFileError(QString roomId, QString messageId);
    void beginCopy(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo);
    void finishPixmap(QString filePath);
    // The voice that played has ended (played out or stopped).
    void playSoundFinished();

private:
    friend class VChatHostAdapter;
    // The user set at set-up, else the application's.
    VTolVaneUser* signedInUser() const;
    void storeAppState(int state, const char* where);
    void afterGetList();
    void loadApi();
    // mMinX takes the left edge of any screen further left (it never moves right).
    void lowerMinX();
    void clearPeerCaches();
    // The object of the class that a requested peer type is kept as, or null.
    VPeerInfo* makePeer(int type);
    // A new peer of the type with the user's account and the id.
    VPeerInfo* newPeer(int type, const QString& id);
    // The JSON look-up of a type: the cached object as it is, else one made from json.
    VPeerInfo* peerFromJson(int type, const QJsonObject& json, const QString& idField);
    void clearChatRoomCaches();
    // The intake (VTolVaneServiceChat.cpp).
    void processMessage();
    void dispatchIncomingMessage(const VIncomingMessage& record);
    void processTXMessage(const VIncomingMessage& record);
    void processInnerMessage(const VIncomingMessage& record);
    // Inner messages (VTolVaneServiceInnerMessages.cpp): notices return true
    // when shown or parked, false when the caller may park the record.
    bool isMe(const QString& id) const;
    VChatRoom* noticeRoom(const QString& peerId, int peerType);
    // The peer's name (else the id) escaped for a notice.
    QString displayNameOf(const QString& id);
    // A notice from the cached sender, else from (senderId, senderName); then newMessage.
    void showNotice(VChatRoom* room, VPeerInfo* sender, const QString& senderId,
                    const QString& senderName, const QString& notice, const QString& code);
    // Queues the record and loads the group's members; false with no group or
    // with its members loaded.
    bool parkForMembers(VGroupInfo* group, QList<VIncomingMessage>& queue,
                        const VIncomingMessage& record);
    // The removed members' names ("RemoveNickNames", else each removed id's
    // name); each leaves group when one is given.
    QString removeNamedMembers(VGroupInfo* group, const QJsonObject& json);
    bool noticeGroupMembersInvited(const VIncomingMessage& record);
    bool noticeGroupMembersRemoved(const VIncomingMessage& record);
    bool noticeGroupMemberQuit(const VIncomingMessage& record);
    void passSessionToCloud();
    void showQuitNotice(VChatRoom* room, const VIncomingMessage& record);
    // The quits that left the user alone, once the group's member list is read
    // again (group null: the read failed, every waiting quit shows its notice).
    void settleQuitChecks(VGroupInfo* group);
    bool noticeProjectGroupJoined(const VIncomingMessage& record);
    bool noticeProjectGroupMemberInvited(const VIncomingMessage& record);
    bool noticeProjectGroupMembersRemoved(const VIncomingMessage& record);
    bool noticeProjectGroupMemberQuit(const VIncomingMessage& record);
    void processInnerMessage_Rename(VPeerInfo* peer, const VIncomingMessage& record);
    void processInnerMessage_FriendAdded(const VIncomingMessage& record);
    void processGroupDeferredMessage(const VIncomingMessage& record);
    void processProjectGroupDeferredMessage(const VIncomingMessage& record);
    void processFriendDeferredMessages();
    void processGroupDeferredMessages();
    void processCompanyDeferredMessages();
    void processProjectDeferredIds();
    void processCompanyDeferredIds();
    QList<QPair<QString, bool>> waitingPeerIds() const;
    void retryPeerFetch();
    void processProjectGroupDeferredMessages();
    void clearDeferredQueues();
    // The state a side queue waits for: the peer-list fetch (Common), the
    // project list (Project), else the list of that peer type.
    int deferredReleaseState(int peerType) const;
    // One release of a side queue: only the entries present when it starts,
    // while the list it waits for is loaded (3); an entry that parks itself
    // again waits for the next release. A release under way is not re-entered.
    template <typename T, typename Handler>
    void drainDeferred(bool& draining, QList<T>& queue, int peerType, Handler handle)
    {
        if (draining)
            return;
        draining = true;
        int left = queue.size();
        while (left-- > 0 && deferredReleaseState(peerType) == 3 && !queue.isEmpty())
            handle(queue.takeFirst());
        draining = false;
    }
    // Notices (type-7 messages) added to a room; the caller emits newMessage.
    VChatMessageInfo* newChatMessage(VChatRoom* room, VPeerInfo* sender);
    VChatMessageInfo* newChatMessageFromPeer(VChatRoom* room);
    VChatMessageInfo* createNoticeMessage(VChatRoom* room, VPeerInfo* sender, QString text,
                                          QString code);
    VChatMessageInfo* createNoticeMessage(VChatRoom* room, QString senderId, QString senderName,
                                          QString text, QString code);
    // Desktop-share inner messages and the share's reset.
    void processInnerMessage_DesktopShareApply(const VIncomingMessage& record);
    void processInnerMessage_DesktopShareAppyAccept(const VIncomingMessage& record);
    void processInnerMessage_DesktopShareAppyReject(const VIncomingMessage& record);
    void processInnerMessage_DesktopShareFinish(const VIncomingMessage& record);
    void processInnerMessage_EnterRoom(const VIncomingMessage& record);
    void resetDesktopShare();
    void connectDesktopShare();
    bool desktopShareRoomAlive() const;
    QString desktopShareRoomId();
    bool desktopShareOneToOne() const;
    void desktopShareNotice(const QString& text, const QString& code);
    void sendDesktopShareApplies(VChatRoom* room, const QList<VPeerInfo*>& peers);
    // The display name of a cached peer as rich text, empty when it is not cached.
    QString cachedPeerName(const QString& id);
    void processPeerDeferredMessages();
    // The room a waiting instant message belongs to, as a key of its ids.
    QString deferredRoomKey(const VIncomingMessage& record) const;
    bool peersResolved(const VIncomingMessage& record) const;
    // Waiting messages whose peers are known now go to their rooms, in order;
    // a room's later message never overtakes an earlier one still waiting.
    void releaseResolvedPeerMessages();
    // Every change of mPeerDeferredMessages goes through these, which keep
    // mPeerDeferredRooms with it.
    void parkPeerDeferred(const VIncomingMessage& record);
    void recountPeerDeferred();
    void clearPeerDeferred();
    bool roomHasPeerDeferred(const QString& key);
    void requestPeerByTXUserId(const QString& txUserId, bool single);
    void parkForPeer(const VIncomingMessage& record, const QString& txUserId, bool single);
    void retryPendingPeers();
    void resolvePlaceholders(VPeerInfo* peer);
    void renumberTopRooms();
    void releaseHeldRoomSaves();
    // A room whose messages changed is written once the save delay has passed.
    void scheduleRoomSave(VChatRoom* room);
    void saveDueRooms();
    // Every room's unsaved messages written at once (sign-out, quit).
    void flushRoomSaves();
    void flushPeerBatch();
    void connectChatFlows();
    void clearChatIntake();
    void releaseSessionObjects();
    void deleteReleasedObjects();
    // Connectivity of a signed-in session (VTolVaneService.cpp): a session
    // that is neither signing in nor signed out; the chat connection lost,
    // back, or its signature refused; the re-login refused by the server.
    bool isSessionKept() const;
    void connectChatConnectivity();
    void onChatConnectionLost();
    void onChatConnectionRestored();
    void onChatSessionExpired();
    void onReConnectRefused(int code, const QString& error);
    // The REST logout (calls off every request, leaves the push channel,
    // signs out on the server, resets the user object).
    void restLogout();
    void abortAllRequests();
    // The result connections of the project flows (VTolVaneServiceProjects.cpp).
    void connectProjectFlows();
    // The result connections of the list and organisation flows (VTolVaneServiceLists.cpp).
    void connectListFlows();
    // The result connections of the contact flows (VTolVaneServiceContacts.cpp).
    void connectContactFlows();
    // The result connections of the company, department and space flows.
    void connectOrganisationFlows();
    bool isOnlineNow() const;
    bool isGroupOwner(VGroupInfo* group) const;
    bool savePeer(VPeerInfo* peer);
    void resetListStates();
    void clearListAcknowledgements();
    void setListAcknowledgement(int peerType, int value);
    // A list load's unit of the list lock is taken only when its flow queued
    // the request, and each finished request gives its unit back once.
    bool startLoad(VRequestFlow* flow, const char* caller, const std::function<void()>& execute);
    void settleLoad(VRequestFlow* flow, const char* caller);
    void refreshList(int peerType, const char* caller, const char* duplicateText);
    void getList(int peerType);
    void emitList(int peerType, bool onlyIfChanged);
    QJsonObject listDocument(int peerType) const;
    void updateListDigest(int peerType);
    bool listSuccess(int peerType, const QJsonObject& json, const char* caller);
    void listError(int peerType, int code, const QString& error, const QString& data,
                   const char* caller);
    void connectProjectListFlows();
    void connectProjectGroupFlows();
    void connectProjectRecordFlows();
    // Save protocol of a memo or site-live record (1: waits for uploads).
    void saveRecord(VProjectBaseInfo* record);
    QString uploadRecordFile(VProjectBaseInfo* record, const QString& filePath);
    // A project moves from one list position to another; the rows before and after.
    QVariant moveProject(int customerRegistration, VProjectInfo* project, int to);
    // A project that came from the server enters the list at index (-2: its place).
    void enterProjectList(VProjectInfo* project, int index);
    void raiseProjectTopIndex(VProjectInfo* project);
    // The group list's own removal of a group it no longer holds: the group
    // leaves the project and the caches, its room is closed, its history kept.
    void dropProjectGroup(VProjectGroup* group);
    // The room leaves the cache and the recent list; its stored rows stay.
    void closeChatRoom(VChatRoom* room);
    void forgetChatRoom(VChatRoom* room);
    VChatRoom* newChatRoom(const QString& key, const QString& peerId, int peerType,
                           bool autoCreate);
    // The session of the oldest load of a flow still waiting; loads the flow
    // dropped without an answer (it answers in order) are skipped.
    quint64 takeListTicket(QList<quint64>& tickets, int stillQueued);
    // A project save that changed the attention was answered.
    bool takeAttentionSave(const QString& projectId);
    // The session is given up: REST logout, store closed, sign-in state cleared
    // (a sign-out, or a cancelled sign-in that reached the server).
    void releaseSession();
    void closeMessageBoxes();

    QThread mConnectServerThread;
    QThread mDetectNetworkThread;
    QThread mLookupNetworkThread;
    VLookupNetwork* mLookupNetwork = nullptr;
    VDetectLocalNetwork* mDetectLocalNetwork = nullptr;
    VConnectServerTcpPort* mConnectServerTcpPort = nullptr;
    VReConnectDeamon* mReConnectDeamon = nullptr;
    QString mCacheDir;
    QString mImageCacheDir;
    QString mFileCacheDir;
    QString mSoundCacheDir;
    QDesktopWidget* mDesktop = nullptr;
    int mScreenCount = 0;
    int mPrimaryScreen = 0;
    int mMinX = 0;
    VTolVaneUser* mUser = nullptr;
    VChatSdk* mChatSdk = nullptr;
    VChatAgent* mChatAgent = nullptr;
    VNetworkDBService* mNetworkDBService = nullptr;
    VLocalDBService* mLocalDBService = nullptr;
    VCloudApp* mCloudApp = nullptr;
    VServiceUrl* mServiceUrl = nullptr;
    VDictionary* mDictionary = nullptr;
    // Made at the first screenshot: its native window loads the display's
    // OpenGL driver, which the sign-in window does not need.
    fullScreenWidget* mScreenCapture = nullptr;
    bool mScreenCaptureEnded = false;
    fullScreenWidget* screenCapture();
    VAudioManager* mAudioManager = nullptr;
    VCopyFileManager* mCopyFileManager = nullptr;
    // Folders the user chose to save received files into.
    QSet<QString> mSaveAsFolders;
    std::function<QDateTime()> mAttachmentClock;
    std::function<QString()> mAudioInputName;
    void connectAttachments();
    QString receivedFileFolder(VChatMessageInfo* msgInfo) const;
    void reportRecvFileError(VChatMessageInfo* msgInfo, int code, const QString& text);
    VTolVaneFlow* mFlows = nullptr;
    VMessageManage* mMessageManage = nullptr;
    VAccountFlows* m_accountFlows = nullptr;
    VSettingFlows* m_settingFlows = nullptr;
    int mLastErrorCode = 0;
    QString mLastErrorMessage;
    // The account the last sign-in refused for want of the designer right,
    // until the next attempt: the one an invitation code activates.
    QString mRefusedUserId;
    QAtomicInt mAppState;
    // Peers by peerCacheKey; IM user ids to (peer type, peer id).
    QHash<QString, QPointer<VPeerInfo>> mPeerCache;
    // Rooms and peers of the last session, deleted when the next one starts.
    QList<QPointer<QObject>> mReleasedObjects;
    // The message boxes open, closed unanswered at sign-out.
    QList<QPointer<QObject>> mMessageBoxes;
    QHash<QString, QPair<int, QString>> mIdByTXUserId;
    QSet<QString> mFriendIds;
    QSet<QString> mBlackContactIds;
    QList<VFriendInfo*> mFriendList;
    QList<VPeerInfo*> mBlackContactList;
    QList<VCompanyInfo*> mCompanyList;
    QList<VProjectInfo*> mProjectList;
    QList<VGroupInfo*> mGroupList;
    QList<VSpaceInfo*> mSpaceList;
    QList<VSpaceInfo*> mAttentionSpaceList;
    int mCurrentProjectCategory = 10;
    QAtomicInt mListLoadingCount;
    // Session of the list loads: a new one at every sign-in and release.
    quint64 mListSession = 0;
    bool mIntakeDraining = false;
    int mChatRoomListState = 0;
    QList<VIncomingMessage> mIncomingMessages;
    QList<VIncomingMessage> mPeerDeferredMessages;
    // The number of them of each room (deferredRoomKey), and the own IM id
    // the keys were made with.
    QHash<QString, int> mPeerDeferredRooms;
    QString mPeerDeferredRoomsOwner;
    QList<VIncomingMessage> mFriendDeferredMessages;
    QList<VIncomingMessage> mGroupDeferredMessages;
    // Quits waiting for their group's member list (settleQuitChecks).
    QList<VIncomingMessage> mQuitChecks;
    QList<VIncomingMessage> mCompanyDeferredMessages;
    QList<VIncomingMessage> mProjectGroupDeferredMessages;
    QList<VIncomingMessage> mRenameDeferredMessages;
    QStringList mProjectDeferredIds;
    QStringList mCompanyDeferredIds;
    bool mCompanyIdsDraining = false;
    QTimer* mPeerFetchRetryTimer = nullptr;
    int mPeerFetchFailures = 0;
    int mPeerFetchRetryDelay = 2000;
    int mPeerFetchRetries = 3;
    GetMessageCallBack* mLastMsgCallBack = nullptr;
    bool mFriendQueueDraining = false;
    bool mGroupQueueDraining = false;
    bool mCompanyQueueDraining = false;
    bool mProjectGroupQueueDraining = false;
    bool mProjectIdsDraining = false;
    bool mPeerQueueDraining = false;
    int mPeerListState = 0;
    QSet<QString> mPendingPeerIds;
    QSet<QString> mRequestedPeerIds;
    QStringList mBatchPeerIds;
    QList<QPointer<VChatRoom>> mHeldRoomSaves;
    QList<QPointer<VChatRoom>> mRoomSavesDue;
    QTimer* mRoomSaveTimer = nullptr;
    // Group messages shown under the placeholder until their sender resolves.
    QMultiHash<QString, QPointer<VChatMessageInfo>> mPlaceholderSenders;
    QTimer* mPendingPeerTimer = nullptr;
    ReceiveMsgChatServiceListener mReceiveMsgListener;
    int mChatRoomTopIndex = 0;
    int mProjectTopIndex = 0;
    int mProjectListState = 0;
    QString mLastProjectListDigest;
    int mProjectListRefreshing = 0;
    // The sessions of the project-list, client-list and group-list loads in
    // flight, oldest first.
    QList<quint64> mProjectListTickets;
    QList<quint64> mClientListTickets;
    QList<quint64> mProjectGroupTickets;
    // Transfers waiting for their answer, oldest first: project id and the
    // manager it had before.
    QList<QPair<QString, QString>> mPendingTransfers;
    // Project saves with a changed attention still waiting, by project id.
    QHash<QString, int> mAttentionSaves;
    // Rooms by chatRoomKey; the recent rooms in display order.
    QMap<QString, VChatRoom*> mChatRoomCache;
    QList<VChatRoom*> mChatRoomList;
    QJSEngine* mScriptEngine = nullptr;
    bool mScriptApiLoaded = false;
    ForceOffLineCallBack mForceOffLineCallBack;
    VHttpJsonListener mHttpListener;
    QTimer* mDesktopShareTimer = nullptr;
    QAtomicInt mDesktopShareState;
    // The one desktop share of the client; mutex guards the rest.
    struct DesktopShareSession
    {
        QString applyId;
        QString chatAVId;
        QString txRoomId;
        QPointer<VChatRoom> room;
        QString roomId;
        int peerType = -1;
        QSet<QString> acceptedMembers;
        QList<QPointer<VPeerInfo>> invitedMembers;
        // Instant-messaging ids that may be in the share room.
        QSet<QString> viewers;
        QMutex mutex;
    } mDesktopShare;
    DesktopShareServiceCallBack mDesktopShareCallBack;
    AVServiceListener mAVServiceListener;
    // Per list (by peer type): its state, the digest of the document last sent
    // and the acknowledgement flag (1 until QML has rebuilt its view).
    struct ListEntry
    {
        int state = 0;
        QString digest;
        int refreshing = 0;
    };
    QHash<int, ListEntry> mLists;
    // Requests of a flow holding a unit of the list lock, and their session.
    struct LoadUnits
    {
        int outstanding = 0;
        quint64 session = 0;
    };
    QHash<VRequestFlow*, LoadUnits> mLoadUnits;
    // City lists by key: "00" for the provinces, else the parent code.
    QMap<QString, QString> mCities;
};
