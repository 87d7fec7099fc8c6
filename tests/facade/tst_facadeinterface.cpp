// The facade's whole QML surface: every signal and slot with its return
// type, parameter types and names, access and default arguments, checked
// against the meta-object, and nothing else published.
#include <QDirIterator>
#include <QFile>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include "VTolVaneService.h"

namespace {

// Tells which half of the facade a row belongs to. The enumerators are unscoped so that a table
// row can start with a bare Signal or Slot, while the Qt values of the same name are written with
// their QMetaMethod qualifier. There is no third kind for invokable methods, since counts()
// demands that the meta-object holds none.
enum Kind
{
    Signal,
    Slot
};
// The C++ access a row expects. The numbering here runs Public, Protected, Private, whereas
// QMetaMethod::Access runs Private, Protected, Public. A plain cast between the two would
// therefore swap Public and Private, so convert with metaAccess() and never compare the numbers
// directly.
enum Access
{
    Public,
    Protected,
    Private
};

// One row of the expected interface, filled by aggregate initialisation, so the order of the
// fields is the order of the values in each table row. A row stands for 1 + defaults entries of
// the meta-object, because moc writes a separate entry for each shorter form that default
// arguments allow. The defaults value must not exceed the number of parameters, as the tests
// subtract it from that number to get the length of the shortest form.
struct Member
{
    Kind kind;
    // Qt signals are public, so this field tells rows apart among the slots only, for example
    // updateNickName(), which is private, and onLocalNetworkStateChanged(), which is protected.
    // Moving a slot to another access section of the class makes its row fail in member() although
    // its signature is unchanged.
    Access access;
    // Text that parse() takes apart, and also the name of the row in the test output. It must have
    // a space directly before the method name, with any pointer star on the return type, and a
    // name for every parameter. Default values are not written here; they are only counted in the
    // next field. Types are compared in normalized form, so a parameter listed as QString also
    // stands for one the class takes as const QString&.
    const char* declaration;
    // Trailing parameters with a default: one further entry per omitted one.
    int defaults;
};

// clang-format off
const Member interfaceTable[] = {
    // Signals: Sign-in state and errors
    {Signal, Public, "void reloadServiceUrlError()", 0},
    {Signal, Public, "void reloadServiceUrlSuccess()", 0},
    {Signal, Public, "void errorOccurred(QString title, int code, QString error, QString data)", 0},
    {Signal, Public, "void loginSuccess()", 0},
    {Signal, Public, "void logoutSuccess()", 0},
    {Signal, Public, "void initFinished()", 0},
    {Signal, Public, "void accountNotLegal(int code)", 0},
    {Signal, Public, "void screenResized()", 0},
    {Signal, Public, "void disableCancelBtn()", 0},
    {Signal, Public, "void enableBtn()", 0},
    {Signal, Public, "void reConnect()", 0},
    {Signal, Public, "void connectServerState(bool isConnected)", 0},
    {Signal, Public, "void clearTrayMessage()", 0},
    // Signals: Connectivity tools
    {Signal, Public, "void beginConnectServer()", 0},
    {Signal, Public, "void stopConnectServer()", 0},
    {Signal, Public, "void beginDetectLocalNetwork()", 0},
    {Signal, Public, "void stopDetectLocalNetwork()", 0},
    {Signal, Public, "void stopDetectNetworkFlux()", 0},
    {Signal, Public, "void beginDetectNetworkFlux(bool detectAll)", 0},
    {Signal, Public, "void fluxChanged(double influx, double outflux)", 0},
    {Signal, Public, "void testUrl(QString url)", 0},
    {Signal, Public, "void urlTestFinished(int httpcode, uint diff, QString resp, QString url)", 0},
    {Signal, Public, "void initShellDll()", 0},
    {Signal, Public, "void repairWinsock()", 0},
    {Signal, Public, "void repairResult(QString string)", 0},
    // Signals: Cached lists and organisation views
    {Signal, Public, "void getFriendListSuccess(QByteArray data)", 0},
    {Signal, Public, "void getBlackContactsSuccess(QByteArray data)", 0},
    {Signal, Public, "void getGroupListSuccess(QByteArray data)", 0},
    {Signal, Public, "void getProjectListSuccess(QByteArray data)", 0},
    {Signal, Public, "void getCompanyListSuccess(QByteArray data)", 0},
    {Signal, Public, "void getChatRoomListSuccess(QByteArray data)", 0},
    {Signal, Public, "void getSpacesSuccess(QByteArray data)", 0},
    {Signal, Public, "void getAttentionSpacesSuccess(QByteArray data)", 0},
    {Signal, Public, "void getSpaceMembersSuccess(QByteArray data)", 0},
    {Signal, Public, "void getSpaceMembersSuccess(VSpaceInfo* space)", 0},
    {Signal, Public, "void getCompanyOrganizationSuccess(VCompanyInfo* company)", 0},
    {Signal, Public, "void getCompanyContactListSuccess(VCompanyInfo* company, QString companyId)", 0},
    {Signal, Public, "void getCompanyContactListError(QString companyId)", 0},
    {Signal, Public, "void refreshDepartmentSuccess(VDepartment* department)", 0},
    // Signals: Chat rooms and messages
    {Signal, Public, "void friendInputNotify(QString fromId)", 0},
    {Signal, Public, "void newMessage(VChatMessageInfo* info)", 0},
    {Signal, Public, "void shakeWindow(QString fromId)", 0},
    {Signal, Public, "void addRecentChatRoom(VChatRoom* room, int from, int to)", 0},
    {Signal, Public, "void showChatRoom(VChatRoom* room)", 0},
    {Signal, Public, "void receiveNewMessage(QString peer, int messageType, VChatMessageInfo* info)", 0},
    {Signal, Public, "void chatRoomDeleted(VChatRoom* chatRoom)", 0},
    {Signal, Public, "void openNewChatRoom(VChatRoom* chatRoom)", 0},
    {Signal, Public, "void sendMessageError(int code, QString error, QString data, QString roomId, QString msgId)", 1},
    {Signal, Public, "void reduceCount(int count)", 0},
    {Signal, Public, "void sendFileSuccess(QString roomId, QString messageId)", 0},
    {Signal, Public, "void totalMsgCountChanged(int total)", 0},
    // Signals: Files, images, screenshots and the picture viewer
    {Signal, Public, "void setPixmap(QPixmap pixmap)", 0},
    {Signal, Public, "void finishPixmap(QString filePath)", 0},
    {Signal, Public, "void beginCopy(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo)", 0},
    {Signal, Public, "void recvFileSuccess(QString roomId, QString messageId)", 0},
    {Signal, Public, "void recvFileError(QString roomId, QString messageId)", 0},
    {Signal, Public, "void getPrePicSuccess(int from, QString fromId, QString picId, QString picPath, QString previewCache, bool bShowDelete, int chatRoomPeerType, QString projectId)", 0},
    {Signal, Public, "void getNextPicSuccess(int from, QString fromId, QString picId, QString picPath, QString previewCache, bool bShowDelete, int chatRoomPeerType, QString projectId)", 0},
    {Signal, Public, "void getPrePicError()", 0},
    {Signal, Public, "void getNextPicError()", 0},
    {Signal, Public, "void closeImage()", 0},
    // Signals: Inner-message notices
    {Signal, Public, "void peerRemoved(QString peerId, int peerType)", 0},
    {Signal, Public, "void friendAdded(VFriendInfo* info)", 0},
    {Signal, Public, "void groupCreated(VGroupInfo* info)", 0},
    {Signal, Public, "void projectCreated(VProjectInfo* info)", 0},
    {Signal, Public, "void companyCreated(VCompanyInfo* info)", 0},
    {Signal, Public, "void projectGroupCreated(QString id)", 0},
    {Signal, Public, "void friendModified(VFriendInfo* info)", 0},
    {Signal, Public, "void groupModified(VGroupInfo* info)", 0},
    {Signal, Public, "void projectModified(VProjectInfo* info)", 0},
    {Signal, Public, "void companyModified(VCompanyInfo* info)", 0},
    {Signal, Public, "void projectGroupModified(QString id)", 0},
    {Signal, Public, "void friendRemoved(QString id)", 0},
    {Signal, Public, "void groupDeleted(QString id)", 0},
    {Signal, Public, "void groupKicked(QString id)", 0},
    {Signal, Public, "void projectDeleted(QString id)", 0},
    {Signal, Public, "void companyDeleted(QString id)", 0},
    {Signal, Public, "void projectGroupDeleted(QString id, QString name)", 0},
    {Signal, Public, "void projectGroupKicked(QString id, QString name)", 0},
    {Signal, Public, "void refreshFriendVerifyInfo()", 0},
    {Signal, Public, "void refreshGroupVerifyInfo()", 0},
    {Signal, Public, "void refreshProjectVerifyInfo()", 0},
    {Signal, Public, "void refreshCompanyVerifyInfo()", 0},
    // Signals: Friends, groups, members, applies and blacklist
    {Signal, Public, "void hasClickedFriendApply(uint unReadCount)", 0},
    {Signal, Public, "void addBlackContactSuccess(QByteArray data)", 0},
    {Signal, Public, "void getMembersSuccess(VGroupInfo* group)", 0},
    {Signal, Public, "void getGroupMembersSuccess(VGroupInfo* group)", 0},
    {Signal, Public, "void getProjectMembersSuccess(VProjectInfo* project)", 0},
    {Signal, Public, "void getCompanyMembersSuccess(VCompanyInfo* company)", 0},
    {Signal, Public, "void getProjectGroupMembersSuccess(VProjectGroup* projectGroup)", 0},
    {Signal, Public, "void addMembersSuccess(VGroupInfo* group)", 0},
    {Signal, Public, "void addGroupMembersSuccess(VGroupInfo* group)", 0},
    {Signal, Public, "void addProjectMembersSuccess(VProjectInfo* project)", 0},
    {Signal, Public, "void addCompanyMembersSuccess(VCompanyInfo* company)", 0},
    {Signal, Public, "void addSpaceMembersSuccess(VSpaceInfo* space)", 0},
    {Signal, Public, "void removeMembersSuccess(VGroupInfo* group)", 0},
    {Signal, Public, "void removeGroupMembersSuccess(VGroupInfo* group)", 0},
    {Signal, Public, "void removeProjectMembersSuccess(VProjectInfo* project)", 0},
    {Signal, Public, "void removeCompanyMembersSuccess(VCompanyInfo* company)", 0},
    {Signal, Public, "void removeSpaceMembersSuccess(VSpaceInfo* space)", 0},
    {Signal, Public, "void adjustMembersSuccess(VGroupInfo* group)", 0},
    {Signal, Public, "void adjustGroupMembersSuccess(VGroupInfo* group)", 0},
    {Signal, Public, "void adjustProjectMembersSuccess(VProjectInfo* project)", 0},
    {Signal, Public, "void adjustCompanyMembersSuccess(VCompanyInfo* company)", 0},
    {Signal, Public, "void adjustSpaceMembersSuccess(VSpaceInfo* space)", 0},
    {Signal, Public, "void addFriendSuccess(VFriendInfo* info, int index)", 0},
    {Signal, Public, "void createGroupSuccess(VGroupInfo* info, int index)", 0},
    {Signal, Public, "void modifyFriendSuccess(VFriendInfo* info)", 0},
    {Signal, Public, "void modifyGroupSuccess(VGroupInfo* info)", 0},
    {Signal, Public, "void deleteFriendSuccess(VFriendInfo* info)", 0},
    {Signal, Public, "void removeBlackContactSuccess(VPeerInfo* info)", 0},
    {Signal, Public, "void deleteGroupSuccess(VGroupInfo* info, bool prompt)", 0},
    {Signal, Public, "void quitGroupSuccess(VGroupInfo* info)", 0},
    {Signal, Public, "void searchFriendsSuccess(QByteArray data)", 0},
    {Signal, Public, "void searchCompaniesSuccess(QByteArray data)", 0},
    {Signal, Public, "void searchProjectsSuccess(QByteArray data)", 0},
    {Signal, Public, "void getFriendAppliesSuccess(QByteArray data)", 0},
    {Signal, Public, "void getCompanyAppliesSuccess(QByteArray data)", 0},
    {Signal, Public, "void getProjectAppliesSuccess(QByteArray data)", 0},
    {Signal, Public, "void saveMemberInfoSuccess(VGroupMember* member)", 0},
    {Signal, Public, "void sendVerifyApplySuccess(int code)", 0},
    // Signals: Companies and applications
    {Signal, Public, "void createCompanySuccess(VCompanyInfo* info, int index)", 0},
    {Signal, Public, "void modifyCompanySuccess(VCompanyInfo* info)", 0},
    {Signal, Public, "void deleteCompanySuccess(VCompanyInfo* info)", 0},
    {Signal, Public, "void quitCompanySuccess(VCompanyInfo* info)", 0},
    {Signal, Public, "void getUserAppsSuccess(QString sourceId, int sourceType, QString json)", 0},
    {Signal, Public, "void getUserAppsError(QString sourceId, int sourceType)", 0},
    // Signals: Projects and project groups
    {Signal, Public, "void getProjectByProjectIdSuccess(VProjectInfo* project)", 0},
    {Signal, Public, "void hasClickedProjectApply(uint unReadCount)", 0},
    {Signal, Public, "void modifyProjectSuperAdminSuccess(QString projectId, QString projectName, QString userName)", 3},
    {Signal, Public, "void commitProjectSuccess(VProjectInfo* project)", 0},
    {Signal, Public, "void projectGroupItemIndexFinished(int upOrDown, int curIndexInListModel)", 0},
    {Signal, Public, "void tellProjectGroupToMove(QString projectInfoId, int upOrDown, int curIndexInListModel)", 0},
    {Signal, Public, "void modifyProjectGroupItemIndexError()", 0},
    {Signal, Public, "void addProjectGroupSuccess(VProjectInfo* project)", 0},
    {Signal, Public, "void modifyProjectGroupItemIndexSuccess(VProjectGroup* src, VProjectGroup* to)", 0},
    {Signal, Public, "void removeProjectGroupSuccess()", 0},
    {Signal, Public, "void modifyProjectGroupSuccess(VProjectGroup* pProjectGroup)", 0},
    {Signal, Public, "void createProjectSuccess(VProjectInfo* info, int index)", 0},
    {Signal, Public, "void modifyProjectSuccess(VProjectInfo* info)", 0},
    {Signal, Public, "void deleteProjectSuccess(VProjectInfo* info)", 0},
    {Signal, Public, "void deleteProjectGroupSuccess(VProjectGroup* info)", 0},
    {Signal, Public, "void refreshMoreProjectList()", 0},
    {Signal, Public, "void hideProject()", 0},
    {Signal, Public, "void projectGroupLoaded(QString projectId)", 0},
    {Signal, Public, "void filterSuccess(QString json)", 0},
    {Signal, Public, "void filterProjectManagersSuccess(QString json)", 0},
    {Signal, Public, "void refreshProjectManager()", 0},
    // Signals: Project records
    {Signal, Public, "void projectCustomerRegistrationChanged(QString projectId)", 0},
    {Signal, Public, "void getAllReadingReminderCount(int count)", 0},
    {Signal, Public, "void getReadingReminderListSuccess(QString projectId, int state)", 0},
    {Signal, Public, "void getMyProjectUnReadDataStateSuccess(bool hasUnRead)", 0},
    // Signals: Contact search
    {Signal, Public, "void searchCacheContactsFinished(QByteArray data)", 0},
    {Signal, Public, "void getAllCacheContactsFinished(QByteArray data)", 0},
    {Signal, Public, "void filterCacheContactsFinished(QByteArray data)", 0},
    // Signals: Desktop sharing
    {Signal, Public, "void desktopShareAppyFinished()", 0},
    {Signal, Public, "void desktopShareSendSuccess(QString roomId)", 0},
    {Signal, Public, "void desktopShareSendClose(QString roomId)", 0},
    {Signal, Public, "void desktopShareReceiveSuccess(QString roomId)", 0},
    {Signal, Public, "void desktopShareReceiveClose(QString roomId)", 0},
    {Signal, Public, "void desktopShareFinish(QString peerId, QString code)", 0},
    {Signal, Public, "void getTxRoomIdByApplyIdError()", 0},
    {Signal, Public, "void desktopShareLeaveRoom(QString roomId, QString id)", 0},
    {Signal, Public, "void abortDesktopSharing(QString roomId)", 0},
    {Signal, Public, "void desktopShareMemberCountChanged(QString roomId, int count)", 0},
    {Signal, Public, "void desktopShareMemberAccepted(QString roomId, QString id)", 0},
    {Signal, Public, "void desktopShareMemberRejected(QString roomId, QString id)", 0},
    {Signal, Public, "void desktopShareMemberEnterRoom(QString roomId, QString id)", 0},
    // Signals: Accounts, registration and version check
    {Signal, Public, "void getLastProductFileSuccess(int isEmpty, QString json)", 0},
    {Signal, Public, "void getLastProductFileError()", 0},
    {Signal, Public, "void useInvitationCodeSuccess()", 0},
    {Signal, Public, "void useInvitationCodeError(QString errorMsg)", 0},
    {Signal, Public, "void getVerifyCodeSuccess(QByteArray data)", 0},
    {Signal, Public, "void getVerifyCodeError(int code, QString error, QString data)", 0},
    {Signal, Public, "void registerUserSuccess(QByteArray data)", 0},
    {Signal, Public, "void registerUserError(int code, QString error, QString data)", 0},
    {Signal, Public, "void resetPasswordSuccess(QString password)", 0},
    {Signal, Public, "void resetPasswordError(int code, QString error, QString data)", 0},
    {Signal, Public, "void modifyPasswordSuccess()", 0},
    {Signal, Public, "void modifyAccountSuccess(QString newAccount)", 0},
    {Signal, Public, "void hasAccountSuccess(int isExits)", 0},
    {Signal, Public, "void hasAccountError(int code, QString error, QString data)", 0},
    {Signal, Public, "void uploadFaceImageSuccess(QByteArray data)", 0},
    // Signals: Notices to the cloud part
    {Signal, Public, "void projectAttentionChanged_toCloud(int attention, QString projectId)", 0},
    {Signal, Public, "void projectNameChanged_toCloud(QString projectId, QString projectName)", 0},
    {Signal, Public, "void projectRemoved_toCloud(int attention, QString projectId)", 0},
    {Signal, Public, "void projectAdded_toCloud(QJsonObject json)", 0},
    {Signal, Public, "void projectTransfered_toCloud(QString projectId, QString destUserId)", 0},
    {Signal, Public, "void projectGroupLoaded_toCloud(QString projectId)", 0},
    {Signal, Public, "void abortCloud()", 0},
    {Signal, Public, "void resetCloudNetwork()", 0},
    {Signal, Public, "void nickNameChanged_toCloud(QString userId, QString nickName)", 0},
    // Slots: Set-up results
    {Slot, Public, "void onRefreshMyPeerInfoError(int code, QString error, QString data)", 0},
    {Slot, Public, "void onCopySuccess(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo)", 0},
    // Slots: Sign-in, connection and errors
    {Slot, Public, "int cancelLogin()", 0},
    {Slot, Public, "bool logout(bool forceLogout)", 0},
    {Slot, Public, "void relogin()", 0},
    {Slot, Public, "QString getLastErrorMessage()", 0},
    {Slot, Public, "void setLastErrorMessage(QString message)", 0},
    {Slot, Public, "void reloadServiceUrl()", 0},
    {Slot, Public, "void repairNetwork()", 0},
    {Slot, Public, "void quitApp()", 0},
    {Slot, Public, "void stopFlux()", 0},
    {Slot, Public, "void startFlux(bool detectAll)", 1},
    {Slot, Public, "bool urlTest(QString testurl)", 0},
    {Slot, Public, "int login()", 0},
    {Slot, Public, "void openSqlDatabase()", 0},
    {Slot, Public, "void closeSqlDatabase()", 0},
    {Slot, Public, "void setLastErrorCode(int code)", 0},
    {Slot, Public, "void clearLoginInfo()", 0},
    {Slot, Public, "void onLoginSuccess(QJsonObject json)", 0},
    {Slot, Public, "void onLoginError(int code, QString error, QString data)", 0},
    {Slot, Public, "void onReConnectSuccess()", 0},
    {Slot, Public, "void onInnerConnectSuccess()", 0},
    {Slot, Public, "void onConnectSuccess()", 0},
    {Slot, Public, "void onInnerConnectFailed()", 0},
    {Slot, Public, "void onConnectFailed()", 0},
    {Slot, Public, "void onForceOffLineSuccess()", 0},
    {Slot, Public, "void onErrorOccurred(int code, QString error, QString data)", 0},
    {Slot, Public, "void onGetServiceUrlSuccess(QJsonObject json)", 0},
    {Slot, Public, "void onReloadServiceUrlSuccess()", 0},
    {Slot, Protected, "void onLocalNetworkStateChanged(bool enable)", 0},
    // Slots: Peer cache
    {Slot, Public, "VPeerInfo* getPeerInfo(QString id, bool autoCreate)", 1},
    {Slot, Public, "VPeerInfo* getPeerInfo(QJsonObject json, QString idField)", 1},
    {Slot, Public, "VPeerInfo* getUserInfo(QString id, bool autoCreate)", 1},
    {Slot, Public, "VPeerInfo* getUserInfo(QJsonObject json, QString idField)", 1},
    {Slot, Public, "VFriendInfo* getFriendInfo(QString id, bool autoCreate)", 1},
    {Slot, Public, "VFriendInfo* getFriendInfo(QJsonObject json, QString idField)", 1},
    {Slot, Public, "VGroupInfo* getGroupInfo(QString id, bool autoCreate)", 1},
    {Slot, Public, "VGroupInfo* getGroupInfo(QJsonObject json, QString idField)", 1},
    {Slot, Public, "VProjectInfo* getProjectInfo(QString id, bool autoCreate)", 1},
    {Slot, Public, "VProjectInfo* getProjectInfo(QJsonObject json, QString idField)", 1},
    {Slot, Public, "VCompanyInfo* getCompanyInfo(QString id, bool autoCreate)", 1},
    {Slot, Public, "VCompanyInfo* getCompanyInfo(QJsonObject json, QString idField)", 1},
    {Slot, Public, "VSpaceInfo* getSpaceInfo(QString id, bool autoCreate)", 1},
    {Slot, Public, "VSpaceInfo* getSpaceInfo(QJsonObject json, QString idField)", 1},
    {Slot, Public, "VSpaceInfo* getAttentionSpaceInfo(QString id, bool autoCreate)", 1},
    {Slot, Public, "VSpaceInfo* getAttentionSpaceInfo(QJsonObject json, QString idField)", 1},
    {Slot, Public, "VDepartment* getDepartment(QString id, bool autoCreate)", 1},
    {Slot, Public, "VDepartment* getDepartment(VCompanyInfo* company, QJsonObject json, QString idField)", 1},
    {Slot, Public, "int getBriefName(VProjectInfo* projectInfo, QString briefName)", 0},
    {Slot, Public, "void updatePeerInfo(VPeerInfo* peer)", 0},
    {Slot, Public, "void addPeerToCache(VPeerInfo* peer)", 0},
    {Slot, Public, "void removePeerFomrCache(VPeerInfo* peer)", 0},
    {Slot, Public, "void onRefreshPeerInfoSuccess(VPeerInfo* peer, int result)", 0},
    // Slots: Lists and organisation views
    {Slot, Public, "void getGroupList()", 0},
    {Slot, Public, "void getFriendList()", 0},
    {Slot, Public, "void getBlackContactList()", 0},
    {Slot, Public, "void getCompanyList()", 0},
    {Slot, Public, "void getSpaceList()", 0},
    {Slot, Public, "void getAttentionSpaceList()", 0},
    {Slot, Public, "void refreshProjectList(int customerRegistration, bool refreshAll, bool emitSignal, QJSValue finished)", 3},
    {Slot, Public, "void refreshGroupList()", 0},
    {Slot, Public, "void refreshFriendList()", 0},
    {Slot, Public, "void refreshBlackContactList()", 0},
    {Slot, Public, "void refreshCompanyList()", 0},
    {Slot, Public, "void refreshSpacesList()", 0},
    {Slot, Public, "void refreshAttentionSpacesList()", 0},
    {Slot, Public, "void refreshCompanyOrganization(VCompanyInfo* company)", 0},
    {Slot, Public, "bool getCompanyContactList(VCompanyInfo* company)", 0},
    {Slot, Public, "void refreshCompanyContactList(VCompanyInfo* company)", 0},
    {Slot, Public, "void refreshDepartment(VDepartment* department)", 0},
    {Slot, Public, "void refreshDepartmentMembers(VDepartment* department)", 0},
    {Slot, Public, "void refreshDataEnd(VPeerInfo::VPeerType peerType)", 0},
    {Slot, Public, "void refreshDataEnd(int peerType)", 0},
    {Slot, Public, "void refreshUnReadAndReminderCount(QString projectId)", 0},
    {Slot, Public, "void refreshChatRoomList()", 0},
    {Slot, Public, "void refreshPeerList(VPeerInfo::VPeerType peerType)", 0},
    {Slot, Public, "void refreshClientList()", 0},
    {Slot, Public, "void refreshMemberList(VGroupInfo* group)", 0},
    {Slot, Public, "void refreshProjectGroupList(VProjectInfo* project)", 0},
    {Slot, Public, "void refreshDepartmentDepartments(VDepartment* department)", 0},
    {Slot, Public, "void refreshChatRoomUnreadCount()", 0},
    {Slot, Public, "void refreshDataBegin(VPeerInfo::VPeerType peerType)", 0},
    {Slot, Public, "void refreshDataBegin(int peerType)", 0},
    {Slot, Public, "void onGetFriendListSuccess(QJsonObject json)", 0},
    {Slot, Public, "void onGetFriendListError(int code, QString error, QString data)", 0},
    {Slot, Public, "void onGetBlackContactsSuccess(QJsonObject json)", 0},
    {Slot, Public, "void onGetBlackContactsError(int code, QString error, QString data)", 0},
    {Slot, Public, "void onGetGroupListSuccess(QJsonObject json)", 0},
    {Slot, Public, "void onGetGroupListError(int code, QString error, QString data)", 0},
    {Slot, Public, "void onGetCompanyListSuccess(QJsonObject json)", 0},
    {Slot, Public, "void onGetCompanyListError(int code, QString error, QString data)", 0},
    {Slot, Public, "void onGetSpaceListSuccess(QJsonObject json)", 0},
    {Slot, Public, "void onGetSpaceListError(int code, QString error, QString data)", 0},
    {Slot, Public, "void onGetAttentionSpaceListSuccess(QJsonObject json)", 0},
    {Slot, Public, "void onGetAttentionSpaceListError(int code, QString error, QString data)", 0},
    {Slot, Public, "void onGetCompanyOrganizationSuccess(VCompanyInfo* company)", 0},
    {Slot, Public, "void onGetCompanyOrganizationError(int code, QString error, QString data)", 0},
    {Slot, Public, "void onGetCompanyContactListSuccess(VCompanyInfo* company)", 0},
    {Slot, Public, "void onGetCompanyContactListError(int code, QString error, QString data, QString companyId)", 0},
    {Slot, Public, "void onGetListError(int code, QString error, QString data)", 0},
    // Slots: Incoming messages
    {Slot, Public, "void onReceiveNewMessage(QString peer, int conversationType, int messageType, QString message, QString filepath, QString conversationPeer, uint messagetime, VMsgLocator locator, bool isRead, uint64_t msgId)", 0},
    {Slot, Public, "void onInnerMessageAction(QString senderId, QString peerId, QString code, QString message)", 0},
    // Slots: Chat rooms and messages
    {Slot, Public, "bool sendMessage(VChatMessageInfo* messageInfo)", 0},
    {Slot, Public, "bool addMessage(VChatMessageInfo* messageInfo)", 0},
    {Slot, Public, "int deleteChatRoom(VChatRoom* room, bool needEmit)", 0},
    {Slot, Public, "void getChatRoomList()", 0},
    {Slot, Public, "VChatRoom* getChatRoom(QString peerId, VPeerInfo::VPeerType peerType, bool autoCreate, bool autoLoad)", 2},
    {Slot, Public, "VChatRoom* getChatRoom(QString peerId, int peerType, bool autoCreate, bool autoLoad)", 2},
    {Slot, Public, "bool saveChatRoomTop(VChatRoom* room)", 0},
    {Slot, Public, "bool setChatRoomAllMessageRead(VChatRoom* room)", 0},
    {Slot, Public, "bool setChatRoomMessageUnread(VChatRoom* room, QString msgId)", 0},
    {Slot, Public, "bool setAllChatRoomRead()", 0},
    {Slot, Public, "void getCacheMessageLastPage(int peerType, QString peerId, QJSValue getMessageFinished)", 0},
    {Slot, Public, "void getCacheMessageFirstPage(int peerType, QString peerId, QJSValue getMessageFinished)", 0},
    {Slot, Public, "void getCacheMessagePrevPage(int peerType, QString peerId, QJSValue getMessageFinished)", 0},
    {Slot, Public, "void getCacheMessageNextPage(int peerType, QString peerId, QJSValue getMessageFinished)", 0},
    {Slot, Public, "QVariant stickyChatRoom(VChatRoom* room, bool isTop)", 0},
    {Slot, Public, "void openedNewChatRoom(QString peerId, int peerType)", 0},
    {Slot, Public, "void reduceMsgCount(int count)", 0},
    {Slot, Public, "void deleteMsgInfo(VChatMessageInfo* msgInfo)", 0},
    {Slot, Public, "bool getChatRoomId(VChatRoom* room)", 0},
    {Slot, Public, "VChatRoom* createChatRoom(QString peerId, int peerType)", 0},
    {Slot, Public, "void addChatRoom(VChatRoom* room)", 0},
    {Slot, Public, "void getLocalChatRooms()", 0},
    {Slot, Public, "QJsonObject loadChatMessages(QString roomId, int from, int count)", 2},
    {Slot, Public, "bool saveChatRoom(VChatRoom* room)", 0},
    {Slot, Public, "void totalMsgCount(uint total)", 0},
    {Slot, Public, "void deleteChatRoomByPeerIds(QStringList idList)", 0},
    {Slot, Public, "void getCacheMessagePageByDate(int peerType, QString peerId, QString sendDate, QJSValue getMessageFinished)", 0},
    {Slot, Public, "void onSendMessageSuccess(VChatRoom* room, VChatMessageInfo* message, QJsonObject json)", 0},
    {Slot, Public, "void onSendMessageError(int code, QString error, QString data, QString roomId, QString msgId)", 2},
    // Slots: Message text
    {Slot, Public, "QString getShowMessage(int messageType, QString message, QString faceType)", 1},
    {Slot, Public, "QString getShowMessage(VChatMessageInfo* messageInfo)", 0},
    {Slot, Public, "QString getEditMessage(int messageType, QString message, QString faceType, bool skipReturn)", 2},
    {Slot, Public, "QString getShowMessageOfHtmlToFace(QString message, QString faceType)", 1},
    {Slot, Public, "QString getShowMessageOfHtmlToImage(QString message)", 0},
    {Slot, Public, "QString htmlToText(QString data)", 0},
    {Slot, Public, "QString getShowChatRoomMessage(VChatMessageInfo* messageInfo)", 0},
    {Slot, Public, "QString getShowChatRoomMessage(int messageType, QString message)", 0},
    // Slots: Friends, groups, members and applies
    {Slot, Public, "bool createGroup(QString groupInfo)", 0},
    {Slot, Public, "bool deleteFriend(QString id, bool isActive, bool isMulti)", 1},
    {Slot, Public, "bool deleteFriend(VFriendInfo* info, bool isActive, bool isMulti)", 1},
    {Slot, Public, "bool deleteBlackContact(QString id, bool isActive, bool isMulti)", 1},
    {Slot, Public, "bool deleteBlackContact(VPeerInfo* info, bool isActive, bool isMulti)", 1},
    {Slot, Public, "bool deleteGroup(QString id, bool isActive, bool isMulti)", 1},
    {Slot, Public, "bool deleteGroup(VGroupInfo* info, bool isActive, bool isMulti)", 1},
    {Slot, Public, "bool addBlackContact(QString blackContactId)", 0},
    {Slot, Public, "bool quitGroup(VGroupInfo* info)", 0},
    {Slot, Public, "bool removeMember(VGroupInfo* info, VPeerInfo* peer)", 0},
    {Slot, Public, "bool adjustMembers(VGroupInfo* info, QString newMembers)", 0},
    {Slot, Public, "bool modifyGroupName(VGroupInfo* group, QString groupName)", 0},
    {Slot, Public, "bool saveMemberInfo(VGroupMember* groupMember)", 0},
    {Slot, Public, "bool saveFriendInfo(VFriendInfo* peer)", 0},
    {Slot, Public, "bool getMemberList(VGroupInfo* group)", 0},
    {Slot, Public, "bool searchFrinds(QString key)", 0},
    {Slot, Public, "bool sendApply(VPeerInfo* peer, QString verifyInfo, QString remarkName)", 0},
    {Slot, Public, "bool acceptApply(int applyType, QString applyId, VPeerInfo* peer, VGroupInfo* group)", 0},
    {Slot, Public, "bool rejectApply(int applyType, QString applyId)", 0},
    {Slot, Public, "bool getFriendApplies()", 0},
    {Slot, Public, "bool isFriend(QString id)", 0},
    {Slot, Public, "bool isBlackContact(QString id)", 0},
    {Slot, Public, "bool isGroupPeer(VPeerInfo* peer)", 0},
    {Slot, Public, "bool isGroupPeer(VPeerInfo::VPeerType peerType)", 0},
    {Slot, Public, "bool isGroupPeer(int peerType)", 0},
    {Slot, Public, "void clickedFriendApply(uint unReadCount)", 0},
    {Slot, Public, "bool modifyVerifyApply(QString applyId, uint isRead)", 0},
    {Slot, Public, "bool saveGroupInfo(VGroupInfo* group)", 0},
    {Slot, Public, "int sendInvite(VGroupInfo* group, VPeerInfo* peer)", 0},
    {Slot, Public, "QString getNewGroupsFromApplies(VPeerInfo::VPeerType peerType, QJsonObject json)", 0},
    {Slot, Public, "void addFriendId(QString id)", 0},
    {Slot, Public, "void deleteFriendId(QString id)", 0},
    {Slot, Public, "void addBlackContactId(QString id)", 0},
    {Slot, Public, "void deleteBlackContactId(QString id)", 0},
    {Slot, Public, "void onCreateGroupSuccess(VGroupInfo* group)", 0},
    {Slot, Public, "void onModifyGroupNameSuccess(VGroupInfo* group)", 0},
    {Slot, Public, "void onGroupMemebersError(int code, QString error, QString data, VGroupInfo* group)", 1},
    {Slot, Public, "void onGetMembersSuccess(VGroupInfo* group)", 0},
    {Slot, Public, "void onAddMembersSuccess(VGroupInfo* group)", 0},
    {Slot, Public, "void onRemoveMembersSuccess(VGroupInfo* group)", 0},
    {Slot, Public, "void onQuitGroupSuccess(VPeerInfo::VPeerType groupType, QString groupId)", 0},
    {Slot, Public, "void onDeleteFriendSuccess(VFriendInfo* info)", 0},
    {Slot, Public, "void onDeleteFriendError(int code, QString error, QString data)", 0},
    {Slot, Public, "void onRemoveBlackContactSuccess(VPeerInfo* info)", 0},
    {Slot, Public, "void onDeleteGroupSuccess(VGroupInfo* info, bool prompt)", 0},
    {Slot, Public, "void onSaveMemberInfoSuccess(VGroupMember* member)", 0},
    {Slot, Public, "void onAdjustMembersSuccess(VGroupInfo* group)", 0},
    {Slot, Public, "void onSearchPeersSuccess(VPeerInfo::VPeerType peerType, QJsonObject json)", 0},
    {Slot, Public, "void onGetVerifyApplySuccess(VPeerInfo::VPeerType peerType, QJsonObject json)", 0},
    {Slot, Public, "void onReceiveVerifyApplySuccess(int applyType)", 0},
    {Slot, Public, "void onReceiveVerifyApplyError(int code, QString error, QString data, int applyType)", 0},
    {Slot, Public, "void onAddBlackContactSuccess(QJsonObject json)", 0},
    {Slot, Public, "void onSendVerifyApplySuccess(int code)", 0},
    // Slots: Companies, departments and spaces
    {Slot, Public, "bool deleteCompany(QString id, bool isActive, bool isMulti)", 1},
    {Slot, Public, "bool deleteCompany(VCompanyInfo* info, bool isActive, bool isMulti)", 1},
    {Slot, Public, "bool quitCompany(VCompanyInfo* info)", 0},
    {Slot, Public, "QJsonObject getCompanyIdList()", 0},
    {Slot, Public, "bool getCompanyOrganization(VCompanyInfo* company)", 0},
    {Slot, Public, "void getDepartmentEmployee(VDepartment* department)", 0},
    {Slot, Public, "void getMyDepartments(QString companyId, QJSValue jsFunction)", 0},
    {Slot, Public, "bool getCompanyApplies()", 0},
    {Slot, Public, "bool removeSpaceAttention(int spaceType, QString spaceId)", 0},
    {Slot, Public, "bool getSpaceBrowsingLogs(QString spaceId, QString conditions, QString userConditions, QJSValue finished)", 0},
    {Slot, Public, "void getCompanieAppsOfDeviceType(QString companyId, QJSValue jsFunction, QString conditions, int deviceType)", 2},
    {Slot, Public, "bool deleteSpace(QString id, bool isActive, bool isMulti)", 1},
    {Slot, Public, "bool deleteSpace(VSpaceInfo* info, bool isActive, bool isMulti)", 1},
    {Slot, Public, "bool deleteAttentionSpace(QString id, bool isActive, bool isMulti)", 1},
    {Slot, Public, "bool deleteAttentionSpace(VSpaceInfo* info, bool isActive, bool isMulti)", 1},
    {Slot, Public, "void addDepartment(VDepartment* parent, QJsonObject json, int index)", 1},
    {Slot, Public, "void addDepartment(VDepartment* parent, VDepartment* info, int index)", 1},
    {Slot, Public, "void deleteDepartment(QString id, bool isActive)", 0},
    {Slot, Public, "void deleteDepartment(VDepartment* info, bool isActive)", 0},
    {Slot, Public, "bool saveCompanyInfo(VCompanyInfo* company)", 0},
    {Slot, Public, "void onRefreshDepartmentSuccess(VDepartment* department)", 0},
    {Slot, Public, "void onSignOutCompanySuccess(VCompanyInfo* company)", 0},
    {Slot, Public, "void onDeleteCompanySuccess(VCompanyInfo* info)", 0},
    {Slot, Public, "void onRemoveSpaceAttentionSuccess(int spaceType, QString spaceId)", 0},
    {Slot, Public, "void getUserApps(int sourceType, QString sourceId, QJSValue jsFunction)", 0},
    // Slots: Projects
    {Slot, Public, "bool createProject(QJsonObject json)", 0},
    {Slot, Public, "int setProjectAttention(VProjectInfo* project)", 0},
    {Slot, Public, "int updataProjectState(VProjectInfo* project)", 0},
    {Slot, Public, "bool saveProjectInfo(VProjectInfo* project, bool displayChanaged)", 1},
    {Slot, Public, "void getProjectList()", 0},
    {Slot, Public, "void sortProjectList(int orderField, int orderMode)", 1},
    {Slot, Public, "QVariant stickyProject(int customerRegistration, VProjectInfo* project, bool isTop)", 0},
    {Slot, Public, "QVariant updateProjectPosition(int customerRegistration, VProjectInfo* project)", 0},
    {Slot, Public, "void checkProjectData(QString projectId, QJSValue finished)", 0},
    {Slot, Public, "void removeProject(QString projectId)", 0},
    {Slot, Public, "void checkProjectName(QString id, QString name, QString companyId, QJSValue finished)", 0},
    {Slot, Public, "QString getProjectsByCondition(int customerRegistration, QString selectIndex, QString value)", 0},
    {Slot, Public, "bool getProjectApplies()", 0},
    {Slot, Public, "void hideProjectFromProjectList()", 0},
    {Slot, Public, "bool transferProject(QString projectId, QString destUserId)", 0},
    {Slot, Public, "bool commitProject(VProjectInfo* projectInfo, QString companyId, QString companyName, QString departmentId, QString departmentName, QString remark)", 3},
    {Slot, Public, "void clickedProjectApply(uint unReadCount)", 0},
    {Slot, Public, "void filterProject(QString conditions)", 0},
    {Slot, Public, "bool getProjectsByConditions(QString projectId)", 0},
    {Slot, Public, "bool getProjectMemberType(QString projectId)", 0},
    {Slot, Public, "bool deleteProject(VProjectInfo* info, bool isActive, bool isMulti)", 1},
    {Slot, Public, "bool deleteProject(QString id, bool isActive, bool isMulti)", 1},
    {Slot, Public, "void onCreateProjectSuccess(VProjectInfo* project)", 0},
    {Slot, Public, "void onGetProjectListSuccess(QJsonObject json, QJSValue finished)", 0},
    {Slot, Public, "void onGetProjectListError(int code, QString error, QString data)", 0},
    {Slot, Public, "void onRemoveProjectSuccess(QString projectId, QJsonObject json)", 0},
    {Slot, Public, "void onDeleteProjectSuccess(VProjectInfo* info)", 0},
    {Slot, Public, "void onModifyProjectSuperAdminError(int code, QString error, QByteArray errorData, QString projectId)", 0},
    {Slot, Public, "void onModifyProjectSuperAdminSuccess(QString projectId, QString destUserId)", 0},
    {Slot, Public, "void onModifyProjectMemberSettingError(int code, QString error, QString errorData)", 0},
    {Slot, Public, "void onCommitProjectError(int code, QString error, QString errorData, VProjectInfo* project)", 0},
    {Slot, Public, "void onGetProjectsByConditionsSuccess(QString projectId, QJsonObject json)", 0},
    {Slot, Public, "bool hasUnReadProject()", 0},
    {Slot, Public, "void onGetProjectMemberTypeSuccess(QString projectId, QJsonObject json)", 0},
    // Slots: Memos and live records
    {Slot, Public, "void saveMemoInfo(VMemoInfo* info)", 0},
    {Slot, Public, "void saveLiveInfo(VLiveInfo* info)", 0},
    {Slot, Public, "bool signMemo(VMemoInfo* memoInfo)", 0},
    {Slot, Public, "bool cancelSignMemo(VMemoInfo* memoInfo)", 0},
    {Slot, Public, "QString uploadMemoFile(VMemoInfo* memoInfo, QString filePath)", 0},
    {Slot, Public, "QString uploadLiveFile(VLiveInfo* liveInfo, QString filePath)", 0},
    {Slot, Public, "void onCreateProjectMemoSuccess(VMemoInfo* info, QJsonObject json)", 0},
    {Slot, Public, "void onModifyProjectMemoSuccess(VMemoInfo* info, QJsonObject json)", 0},
    {Slot, Public, "void onCreateProjectLiveSuccess(VLiveInfo* info, QJsonObject json)", 0},
    {Slot, Public, "void onModifyProjectLiveSuccess(VLiveInfo* info, QJsonObject json)", 0},
    {Slot, Public, "void onSetProjectSignRemindSuccess(VMemoInfo* memoInfo, QJsonObject json)", 0},
    {Slot, Public, "void onCreateProjectSignSuccess(VMemoInfo* memoInfo, QJsonObject json)", 0},
    {Slot, Public, "void onCancelProjectSignSuccess(VMemoInfo* memoInfo)", 0},
    // Slots: Contact search
    {Slot, Public, "void searchCacheContacts(QString key)", 0},
    {Slot, Public, "void getAllCacheContacts(bool onlyFriend, QJSValue jsFunction)", 0},
    {Slot, Public, "void filterCacheContacts(QString key, bool onlyFriend, QJSValue jsFunction)", 0},
    {Slot, Public, "void getProjectGroupCacheContacts(QString companyId, bool showFriend, bool showContact, bool showExtContact, bool isSetProjectRole, QJSValue jsFunction)", 0},
    {Slot, Public, "void filterProjectGroupCacheContacts(QString key, QString companyId, bool showFriend, bool showContact, bool showExtContact, QJSValue jsFunction)", 0},
    {Slot, Public, "QJsonObject getContactListByPeerType(int peerType)", 0},
    {Slot, Public, "bool searchCompanies(QString key)", 0},
    {Slot, Public, "bool searchProjects(QString key)", 0},
    {Slot, Public, "void searchCacheMember(VGroupInfo* group, QString key, QJsonArray& peerRows, QMap<QString,int>* peerMaps)", 0},
    // Slots: Files, pictures, sound and clipboard
    {Slot, Public, "bool saveImage(QString sourceFile, QString destFile)", 0},
    {Slot, Public, "void screenShot()", 0},
    {Slot, Public, "void startRecordSound(QString peerCachePath, QJSValue openDeviceFinished)", 0},
    {Slot, Public, "void finishRecordSound(QJSValue recordFinished)", 0},
    {Slot, Public, "bool isRecording()", 0},
    {Slot, Public, "void playSound(QString soundFileName)", 0},
    {Slot, Public, "void stopPlaySound()", 0},
    {Slot, Public, "QVariant getClipboardDataInfo(bool display)", 1},
    {Slot, Public, "void setClipboardDataInfo(QString text)", 0},
    {Slot, Public, "bool prepareAcceptFile(VChatMessageInfo* msgInfo)", 0},
    {Slot, Public, "void acceptFile(VChatMessageInfo* msgInfo, QString saveAsPath)", 1},
    {Slot, Public, "void saveDownloadedSharedMsgInfo(VChatMessageInfo* msg, QString localPath)", 0},
    {Slot, Public, "void getClipboardText()", 0},
    {Slot, Public, "void saveImageToClipBoard(QString imgPath)", 0},
    {Slot, Public, "void saveTextToClipBoard(QString text)", 0},
    {Slot, Public, "bool hasTextInClipBoard()", 0},
    {Slot, Public, "QString getTextFromClipBoard()", 0},
    {Slot, Public, "bool hasDataInClipBoard()", 0},
    {Slot, Public, "void reloadImageMessage(VChatMessageInfo* msgInfo)", 0},
    {Slot, Public, "void downloadImage(int senderType, QUrl url, QString account, QJSValue callbackFun)", 0},
    {Slot, Public, "bool isPlaying()", 0},
    {Slot, Public, "void onFinishPixmap(QPixmap shotPixmap)", 0},
    {Slot, Public, "void onUploadFileSuccess(QString filePath, QJsonObject json, int targetServer, QJsonObject params)", 0},
    {Slot, Public, "void onUploadFileError(int code, QString error, QString data, QJsonObject params)", 1},
    {Slot, Public, "QString savePixmapToCache(QPixmap pixmap)", 0},
    {Slot, Public, "void onGetFileSuccess(VChatMessageInfo* msgInfo, QString saveAsPath, QString filepath)", 0},
    {Slot, Public, "void onGetFileError(int code, QString errorMsg, VChatMessageInfo* msgInfo)", 0},
    {Slot, Public, "void onCopyError(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo)", 0},
    // Slots: Desktop sharing
    {Slot, Public, "bool desktopShareApplySend(VChatRoom* room, QVariantList list)", 0},
    {Slot, Public, "bool desktopShareApplyAccept(VChatRoom* room, QString applyId)", 0},
    {Slot, Public, "bool desktopShareApplyReject(VChatRoom* room, QString applyId)", 0},
    {Slot, Public, "int desktopShareClose(VChatRoom* room, int shareState, QString shareTime)", 0},
    {Slot, Public, "int descktopShareFinished(VChatRoom* room, int shareState)", 0},
    {Slot, Public, "bool desktopShareAvailiable()", 0},
    {Slot, Public, "bool desktopShareApplyAddGroupMember(VChatRoom* room, QVariantList list)", 0},
    {Slot, Public, "void checkIsDesktopSharing(QString roomId)", 0},
    {Slot, Public, "int desktopShareStart(VChatRoom* room, bool isOwner)", 0},
    {Slot, Public, "void onMemberUpdated(QString roomId, QJsonObject members, int count)", 0},
    {Slot, Public, "void onGetDesktopShareApplySuccess(VChatRoom* room, QJsonObject json)", 0},
    {Slot, Public, "void onDesktopShareSuccess()", 0},
    {Slot, Public, "void onDesktopShareError()", 0},
    {Slot, Public, "void onGetDesktopShareApplyError(int code, QString error, QString data)", 0},
    {Slot, Public, "int desktopShareState()", 0},
    {Slot, Public, "void onGetMessageApplySuccess(QJsonObject json)", 0},
    // Slots: Accounts and registration
    {Slot, Public, "bool saveUserInfo()", 0},
    {Slot, Public, "VPeerInfo* createUserInfo(VPeerInfo* peerInfo)", 0},
    {Slot, Public, "bool isDovrelTeam(QString id)", 0},
    {Slot, Public, "QVariant getLoginedUserInfo()", 0},
    {Slot, Public, "void removeLoginedUserInfo(QString account, bool rmLocalCache)", 1},
    {Slot, Public, "QString getQRImg(QString codestring, QString filename, int size)", 0},
    {Slot, Public, "void getQRCode(int QRType, QString value, QJSValue getQRCodeFinished)", 0},
    {Slot, Public, "void getVerifyCode(QString mobilePhone, QString areaCode, int codeType, QJSValue getVerifyCodeFinished)", 0},
    {Slot, Public, "void resetPassword(QString mobilePhone, QString areaCode, QString verifyCode, QString passwd, QJSValue resetPasswordFinished)", 0},
    {Slot, Public, "bool modifyAccount(QString newAccount)", 0},
    {Slot, Public, "bool modifyPassword(QString newPasswd)", 0},
    {Slot, Public, "bool hasAccount(QString newAccount)", 0},
    {Slot, Public, "void getTempToken(QJSValue registerFinished, QString json)", 0},
    {Slot, Public, "bool uploadFacceImage(QString filePath)", 0},
    {Slot, Public, "void isNeedInvitationCode(QJSValue invitationNeedFinished)", 0},
    {Slot, Public, "void useInvitationCode(QString code)", 0},
    {Slot, Public, "int compareProductVersion(QString serverVersion)", 0},
    {Slot, Public, "void registerUserByRow(QString mobilePhone, QString passwd, QString verifyCode, QString invitationCode, QString nickName, QString areaCode, QJSValue registerFinished)", 0},
    {Slot, Public, "QString getAreaCodeByMainAccount()", 0},
    {Slot, Private, "void updateNickName()", 0},
    {Slot, Public, "void addLoginedUserInfo(QString account, QString mobile, QString areaCode, QString name)", 0},
    {Slot, Public, "void registerUser(QString mobilePhone, QString verifyCode, QJSValue registerFinished)", 0},
    {Slot, Public, "void registerUserByInvitationCode(QString mobilePhone, QString verifyCode, QString invitationCode, QJSValue registerFinished)", 0},
    {Slot, Public, "bool isReleaseMode()", 0},
    {Slot, Public, "void registerUserSetPassword(QString mobilePhone, QString passwd, QString verifyCode, QString invitationCode, QJSValue registerFinished)", 0},
    {Slot, Public, "void onModifyAccountSuccess(QString newAccount)", 0},
    {Slot, Public, "void onModifyPasswordSuccess(QString newPassword)", 0},
    {Slot, Public, "void onHasAccountSuccess(bool hasAccount)", 0},
    {Slot, Public, "void onSavePeerInfoError(VPeerInfo* peer, int code, QString error, QString data)", 0},
    {Slot, Public, "void onSaveUserInfoError(int code, QString error, QString data)", 0},
    {Slot, Public, "void onUseInvitationCodeSuccess()", 0},
    {Slot, Public, "void onUseInvitationCodeError(int code, QString error, QString data)", 0},
    {Slot, Public, "void onGetLastProductFileSuccess(QJsonObject json)", 0},
    {Slot, Public, "void onGetLastProductFileError()", 0},
    // Slots: Utilities
    {Slot, Public, "QVariant value(QString key, QVariant defaultValue)", 1},
    {Slot, Public, "void setValue(QString key, QVariant value)", 0},
    {Slot, Public, "QString convertWebDate(QString str)", 0},
    {Slot, Public, "bool isValidImage(QString file)", 0},
    {Slot, Public, "QDateTime fromStandDateString(QString dateStr)", 0},
    {Slot, Public, "QString fromStandDateString(QString value, QString format)", 0},
    {Slot, Public, "bool isUrlLoaded()", 0},
    {Slot, Public, "qulonglong getFileSize(QString filepath)", 0},
    {Slot, Public, "QString getFileName(QString filepath)", 0},
    {Slot, Public, "QString getDirPath(QString filepath)", 0},
    {Slot, Public, "bool isFile(QString path)", 0},
    {Slot, Public, "bool isFileExists(QString path)", 0},
    {Slot, Public, "bool isDir(QString path)", 0},
    {Slot, Public, "int openMessageBox(QJSValue value)", 0},
    {Slot, Public, "bool isValidFile(QString file)", 0},
    {Slot, Public, "int getDesktopTotalWidth()", 0},
    {Slot, Public, "int getDesktopTotalHeight()", 0},
    {Slot, Public, "void onPrimaryScreenChanged()", 0},
    {Slot, Public, "void onScreenCountChanged(int newCount)", 0},
    {Slot, Public, "void onScreenResize(int screenIdx)", 0},
    {Slot, Public, "double getWindowScale(int desktopWidth)", 0},
    {Slot, Public, "QPixmap extractIcon(QString filepath)", 0},
    {Slot, Public, "QPixmap getDefaultImage(int width, int height)", 2},
    // Slots: Own peer refresh and room digests
    {Slot, Public, "void refreshMyPeerInfo(VPeerInfo::VPeerType peerType, QString peerId)", 0},
    {Slot, Public, "void onGetPeerListSuccess(int queryType, QStringList idList, QJsonObject json, bool finished)", 0},
    {Slot, Public, "void onRefreshMyPeerInfoSuccess(int result, VPeerInfo::VPeerType peerType, QString peerId, QJsonObject json)", 0},
    {Slot, Protected, "void onGetChatRoomLastMsgSuccess(std::vector<LocalMessage> localMsgs)", 0},
    // Slots: Project groups
    {Slot, Public, "bool deleteProjectGroup(VProjectGroup* info, bool isActive)", 0},
    {Slot, Public, "bool deleteProjectGroup(QString id, bool isActive)", 0},
    {Slot, Public, "bool removeProjectGroupMember(VGroupMember* member)", 0},
    {Slot, Public, "bool adjustProjectMembers(VProjectInfo* info, QString members, QString groups)", 0},
    {Slot, Public, "bool getProjectGroupList(VProjectInfo* project)", 0},
    {Slot, Public, "VProjectGroup* getProjectGroup(QString id, bool autoCreate)", 1},
    {Slot, Public, "VProjectGroup* getProjectGroup(VProjectInfo* project, QJsonObject json, QString idField)", 1},
    {Slot, Public, "bool sendProjectInvite(VProjectInfo* project, QString groupIds, QString groupTXIds, QString groupNames, QString userIds, QString userTXIds, int code)", 1},
    {Slot, Public, "bool sendProjectInvite(VProjectGroup* projectGroup, QString userId, QString userTXId, int code)", 1},
    {Slot, Public, "bool addProjectGroup(VProjectInfo* projectInfo, QString name, QString briefName)", 0},
    {Slot, Public, "bool modifyProjectGroup(VProjectInfo* projectInfo, VProjectGroup* projectGroup, QString name, QString briefName)", 0},
    {Slot, Public, "void modifyProjectGroupItemIndex(VProjectInfo* pProjectInfo, VProjectGroup* pProjectGroupToMove, int upOrDown, int curIndexInListModel)", 0},
    {Slot, Public, "void onDeleteProjectGroupSuccess(VProjectGroup* info)", 0},
    {Slot, Public, "void onGetProjectGroupsSuccess(QString projectId, QJsonObject json)", 0},
    {Slot, Public, "void onGetProjectGroupsError(int code, QString error, QString data)", 0},
    {Slot, Public, "void onAddProjectGroupSuccess(VProjectInfo* project)", 0},
    {Slot, Public, "void onModifyProjectGroupSuccess(VProjectGroup* pProjectGroup)", 0},
    {Slot, Public, "void onModifyProjectGroupItemIndexSuccess(VProjectGroup* src, VProjectGroup* to)", 0},
    {Slot, Public, "void onModifyProjectGroupItemIndexError(int code, QString error, QString data)", 0},
    // Slots: Reading reminders
    {Slot, Public, "void modifyDataState(QString projectId, int sourceType)", 0},
    {Slot, Public, "void getReadingReminderList(QString projectId, int attention, int offset, int rows)", 3},
    {Slot, Public, "void getReadedReminderList(QString projectId, int attention, int offset, int rows)", 3},
    {Slot, Public, "void setReadingReminders(QString projectId, int state)", 1},
    {Slot, Public, "void getDataStateList(QString projectId)", 0},
    {Slot, Public, "void getReadingReminderCountGroupByProject(int attention, int state)", 2},
    {Slot, Public, "void getReadingReminderCount(QString projectId, int attention, int state)", 3},
    {Slot, Public, "void onGetReadingReminderCountSuccess(QString projectId, QJsonObject json)", 0},
    {Slot, Public, "void onGetDataStateSuccess(QString projectId, QJsonObject json)", 0},
    {Slot, Public, "void onGetReadingReminderCountGroupByProjectSuccess(QJsonObject json)", 0},
    {Slot, Public, "void onModifyDataStateSuccess(QString projectId, int sourceType)", 0},
    {Slot, Public, "void onGetReadingReminderListSuccess(QString projectId, int state, QJsonObject json)", 0},
    {Slot, Public, "void onSetReadingRemindersSuccess(QString projectId)", 0},
    {Slot, Public, "void onGetMyProjectUnReadDataStateSuccess(QJsonObject json)", 0},
    {Slot, Public, "void getMyProjectUnReadDataState()", 0},
    // Slots: Dictionaries, cities and customers
    {Slot, Public, "void createDefinedDictionary(QString companyId, QString row, QJSValue finished)", 0},
    {Slot, Public, "void getDefinedDictionaryByConditions(QString companyId, int sourceType, QJSValue finished)", 0},
    {Slot, Public, "void getConstructionNodeLib(int libType, QString companyId, QJSValue finished)", 0},
    {Slot, Public, "void getCities(int cityType, QString parentCode, QJSValue finished)", 0},
    {Slot, Public, "bool updateCustomerInfo(VProjectInfo* project)", 0},
    {Slot, Public, "bool updateProjectSupply(VProjectInfo* project)", 0},
    {Slot, Public, "void onGetCitiesSuccess(int cityType, QString parentCode, QString data)", 0},
    {Slot, Public, "void emitProjectCustomerRegistrationChanged(QString projectId)", 0},
    // Slots: Project records
    {Slot, Public, "bool getProjectMemoList(VProjectInfo* projectInfo, QString conditions, bool needRefresh, qlonglong count, QDateTime lastDateTime)", 3},
    {Slot, Public, "void getProjectMemoInfo(VProjectInfo* projectInfo, QString memoId, QJSValue finished)", 0},
    {Slot, Public, "bool getProjectSupervisionList(VProjectInfo* projectInfo, QString conditions, bool needRefresh, qlonglong count, QDateTime lastDateTime)", 3},
    {Slot, Public, "void getProjectSupervisionInfo(VProjectInfo* projectInfo, QString liveId, QJSValue finished)", 0},
    {Slot, Public, "bool createProjectPost(VProjectBaseInfo* memoInfo, int postType, QString content, QString replyId)", 2},
    {Slot, Public, "bool deleteProjectPost(VProjectBaseInfo* baseInfo, QString id)", 0},
    {Slot, Public, "QString getProjectMemoCreators(VProjectInfo* projectInfo)", 0},
    {Slot, Public, "QString getProjectLiveCreators(VProjectInfo* projectInfo)", 0},
    {Slot, Public, "bool deleteProjectSupervision(VLiveInfo* liveInfo)", 0},
    {Slot, Public, "QString getProjectStates(bool showAll)", 1},
    {Slot, Public, "void onGetProjectMemoListSuccess(VProjectInfo* projectInfo, QJsonObject json, bool needRefresh)", 0},
    {Slot, Public, "void onGetProjectSupervisionListSuccess(VProjectInfo* projectInfo, QJsonObject json, bool needRefresh)", 0},
    {Slot, Public, "void onCreateProjectPostSuccess(int postType, VProjectBaseInfo* memoInfo, QJsonObject json)", 0},
    {Slot, Public, "void onDeleteProjectPostSuccess(VProjectBaseInfo* baseInfo, QString id)", 0},
    {Slot, Public, "bool deleteProjectMemo(VMemoInfo* memoInfo)", 0},
    {Slot, Public, "void onDeleteProjectMemoSuccess(VMemoInfo* memoInfo)", 0},
    {Slot, Public, "void onDeleteProjectSupervisionSuccess(VLiveInfo* liveInfo)", 0},
    // Slots: State read by QML and empty slots
    {Slot, Public, "bool isTestDelayMode()", 0},
    {Slot, Public, "int getMinX()", 0},
    {Slot, Public, "int getCurrentProjectCatagory()", 0},
    {Slot, Public, "QVariantList getInvateList()", 0},
    {Slot, Public, "void setListener()", 0},
    {Slot, Public, "int getLastErrorCode()", 0},
    {Slot, Public, "void onRefreshPeerInfoError(VPeerInfo* peer, int code, QString error, QString data)", 0},
    {Slot, Public, "void onDesktopShareApplyAcceptSuccess(VChatRoom* room, QJsonObject json)", 0},
    {Slot, Public, "void onDesktopShareTimeout()", 0},
    {Slot, Public, "bool hasSameFileNameInDir(QString filepath)", 0},
};
// clang-format on

struct Declaration
{
    // Normalized like the parameter types, so that it can be compared byte for byte with
    // QMetaMethod::typeName(). It takes no part in signature(), so a changed return type shows up
    // as its own difference and not as an absent method.
    QByteArray returnType;
    QByteArray name;
    // Runs parallel to names: entry i of both lists belongs to parameter i. parse() appends to
    // both in the same step, which keeps them equally long, and member() relies on that when it
    // cuts both lists to the same count for a default form.
    QList<QByteArray> types;
    // Compared with QMetaMethod::parameterNames(), so renaming a parameter in the class is a
    // reported difference even though no C++ caller would notice. For signals the names matter to
    // QML, where a handler can refer to the arguments by them.
    QList<QByteArray> names;
};

// "Ret name(Type a, Type<b,c>* d)" split at the top-level commas.
Declaration parse(const QByteArray& text)
{
    // Works on plain text with no error reporting, so it depends on the table's layout. For "bool
    // urlTest(QString testurl)" it yields return type bool, name urlTest, types {QString} and
    // names {testurl}. A row in another layout gives a signature the meta-object does not know,
    // which member() then reports.
    Declaration d;
    const int open = text.indexOf('(');
    const QByteArray head = text.left(open).trimmed();
    // The last space of the head separates return type from name, so a return type may itself
    // contain spaces. The star has to stand before that space: "VPeerInfo* getPeerInfo" gives the
    // type VPeerInfo* and the name getPeerInfo, whereas "VPeerInfo *getPeerInfo" would leave the
    // star in the name and match nothing.
    const int space = head.lastIndexOf(' ');
    // Brings the type into the spelling moc uses, so that harmless differences in spacing do not
    // count as a changed return type.
    d.returnType = QMetaObject::normalizedType(head.left(space).constData());
    d.name = head.mid(space + 1);
    // Takes the text between the first opening and the last closing parenthesis. For "void
    // reConnect()" these sit at positions 14 and 15, the length is 0 and params is empty.
    const QByteArray params = text.mid(open + 1, text.lastIndexOf(')') - open - 1);
    // Nesting level inside template brackets. Only commas at level 0 separate parameters, so
    // "QMap<QString,int>* peerMaps" in searchCacheMember() stays one parameter and is not cut
    // after QString.
    int depth = 0;
    int start = 0;
    // Runs one step past the end on purpose. The extra step sees an invented comma, which closes
    // the last parameter with the same code as the others; with a plain < bound the last parameter
    // would be dropped.
    for (int i = 0; i <= params.size(); ++i) {
        const char c = i < params.size() ? params.at(i) : ',';
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == ',' && depth == 0) {
            const QByteArray param = params.mid(start, i - start).trimmed();
            // Moved on before the empty check below, so that the next parameter starts after this
            // comma on both paths.
            start = i + 1;
            // An empty parameter list still meets the invented comma once, with nothing before it.
            // Skipping it here leaves both lists empty, so "void reConnect()" becomes reConnect()
            // with no types and not a method with one unnamed type.
            if (param.isEmpty())
                continue;
            // Finds where the name begins by walking back from the end over letters, digits and
            // underscores. In "int code" the walk starts at 8 and stops at 4 on the space, giving
            // the type int and the name code. In "VChatRoom* room" it also stops at the space, so
            // the star stays with the type. A parameter without a name would be read as all name
            // and no type, which is why the table names each one.
            int cut = param.size();
            while (cut > 0 &&
                   (QChar(param.at(cut - 1)).isLetterOrNumber() || param.at(cut - 1) == '_'))
                --cut;
            // Normalizing removes const and reference from a constant reference and tidies the
            // spacing, as moc does for the signatures it stores. A non-constant reference is kept,
            // so QJsonArray& stays different from QJsonArray.
            d.types << QMetaObject::normalizedType(param.left(cut).trimmed().constData());
            d.names << param.mid(cut);
        }
    }
    return d;
}

// Builds the key used for each lookup and comparison: the name and the first count types, joined
// by commas without spaces. This is the form that indexOfMethod() expects and methodSignature()
// returns. With the declaration of startFlux, count 1 gives startFlux(bool) and count 0 gives
// startFlux(). The caller must keep count between 0 and the number of types.
QByteArray signature(const Declaration& d, int count)
{
    return d.name + '(' + d.types.mid(0, count).join(',') + ')';
}

// Translates by name because the two enums number their values differently. Public is handled by
// the default branch, so a value added to Access would be taken for public until it gets a case of
// its own.
QMetaMethod::Access metaAccess(Access access)
{
    switch (access) {
        case Protected:
            return QMetaMethod::Protected;
        case Private:
            return QMetaMethod::Private;
        default:
            return QMetaMethod::Public;
    }
}

// Every signature the table yields, with its shorter default forms.
QSet<QByteArray> expectedSignatures()
{
    // A set is enough, since callers only ask whether a signature belongs to the interface. Equal
    // signatures from two rows collapse into one, so the size of this set does not give the number
    // of table entries; counts() adds those up from the rows instead.
    QSet<QByteArray> all;
    for (const Member& m : interfaceTable) {
        // Parsed once per row; the shorter forms are cut from the same result. A row with three
        // defaults such as refreshProjectList yields four signatures, from
        // refreshProjectList(int,bool,bool,QJSValue) down to refreshProjectList(int). Without the
        // shorter ones nothingBeyondTheTable() would report moc's own entries for them as extra.
        const Declaration d = parse(m.declaration);
        for (int omitted = 0; omitted <= m.defaults; ++omitted)
            all.insert(signature(d, d.types.size() - omitted));
    }
    return all;
}

}  // namespace

// Compares the table with the meta-object from both sides. member() goes from table to class,
// nothingBeyondTheTable() from class to table, and counts() fixes the totals that neither
// direction pins down, such as a row entered twice. The last test leaves the table aside and holds
// the QML resources against the meta-object. Qt Test finds the private slots through the class's
// own meta-object, so the class needs Q_OBJECT, and with it the moc include at the end because it
// is defined in a source file.
class TestFacadeInterface : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test does not run this as a test. It pairs the name with member(), calls this first and
    // then runs member() once for each row added, so the two names must change together.
    void member_data();
    void member();
    void nothingBeyondTheTable();
    void counts();
    void closeImageIsAPlainMethod();
    void resourcesNameMembers();
};

// Hands over only the index of each row, which avoids registering Member as a meta type. The
// declaration serves as the row's name, so a failure names the full member and overloads such as
// the two getPeerInfo() slots stay distinct in the output.
void TestFacadeInterface::member_data()
{
    QTest::addColumn<int>("row");
    // The bound is derived from the array, so a new table row is tested without a change here. The
    // cast to int keeps the comparison between signed values.
    for (int i = 0; i < int(sizeof interfaceTable / sizeof interfaceTable[0]); ++i)
        QTest::newRow(interfaceTable[i].declaration) << i;
}

// Checks one table row in each of its forms. Differences are collected and not asserted one at a
// time, so a single run shows everything that is off in a member, for instance both its access and
// a parameter name.
void TestFacadeInterface::member()
{
    QFETCH(int, row);
    const Member& m = interfaceTable[row];
    const Declaration d = parse(m.declaration);
    // The static meta-object is enough for these lookups. No facade is constructed, so whatever
    // its constructor does cannot influence the result or slow down the hundreds of rows.
    const QMetaObject& meta = VTolVaneService::staticMetaObject;
    QStringList differences;
    // Starts with the full form and drops one trailing parameter per turn. getReadingReminderCount
    // with three defaults is looked up with 3, 2, 1 and 0 parameters. With no defaults the loop
    // body runs once.
    for (int omitted = 0; omitted <= m.defaults; ++omitted) {
        const int count = d.types.size() - omitted;
        const QByteArray sig = signature(d, count);
        // The lookup needs a normalized signature, which signature() supplies from the types
        // parse() prepared. It also searches the base classes, and that is why the result is
        // compared with methodOffset() below.
        const int index = meta.indexOfMethod(sig.constData());
        // Covers two cases at once. An unknown signature gives -1, and a method that exists only
        // in a base class gives an index below the offset. Neither is declared by the facade
        // itself, so both count as not found. A default entered in the table but absent from the
        // class also ends here, because its shorter form does not exist.
        if (index < meta.methodOffset()) {
            differences << QStringLiteral("missing %1").arg(QString::fromLatin1(sig));
            // Without an entry there is nothing further to compare for this form, yet the shorter
            // forms are still looked up.
            continue;
        }
        const QMetaMethod method = meta.method(index);
        const QMetaMethod::MethodType type =
            m.kind == Signal ? QMetaMethod::Signal : QMetaMethod::Slot;
        // The value printed is the number from QMetaMethod::MethodType, where 1 is a signal and 2
        // a slot. A slot turned into an invokable method keeps its signature and passes the
        // lookup, and is caught by this comparison with kind 0.
        if (method.methodType() != type)
            differences << QStringLiteral("%1: kind %2")
                               .arg(QString::fromLatin1(sig))
                               .arg(method.methodType());
        // The number printed follows QMetaMethod::Access: 0 private, 1 protected, 2 public.
        if (method.access() != metaAccess(m.access))
            differences << QStringLiteral("%1: access %2")
                               .arg(QString::fromLatin1(sig))
                               .arg(method.access());
        // The signature carries no return type, so a slot changed from bool to void is still found
        // by the lookup and has to be compared here.
        if (QByteArray(method.typeName()) != d.returnType)
            differences << QStringLiteral("%1: returns %2")
                               .arg(QString::fromLatin1(sig),
                                    QString::fromLatin1(method.typeName()));
        // moc lists for a default form only the parameters it still has, so the expected names are
        // cut to the same count. For the one-parameter form of getPeerInfo(QString id, bool
        // autoCreate) only id is expected.
        if (method.parameterNames() != d.names.mid(0, count))
            differences << QStringLiteral("%1: parameter names %2")
                               .arg(QString::fromLatin1(sig),
                                    QString::fromLatin1(method.parameterNames().join(',')));
        // moc marks the shorter forms it derives from default arguments as cloned. The full form
        // must be without the mark and each shorter one must have it. This tells a real default
        // from a separately declared overload: if startFlux() were its own slot beside
        // startFlux(bool), the signature would be found but this check would report it as not a
        // default form.
        const bool cloned = method.attributes() & QMetaMethod::Cloned;
        if (cloned != (omitted > 0))
            differences << QStringLiteral("%1: %2 default form")
                               .arg(QString::fromLatin1(sig), cloned ? "a" : "not a");
    }
    // Printed before the assertion because QVERIFY2 leaves the function when it fails. Each
    // difference gets its own line here, while the failure message joins them into one.
    for (const QString& difference : differences)
        qWarning().noquote() << difference;
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join("; ")));
}

// Looks the other way from member(): walks through what moc recorded for the class and reports
// what the table does not list. This is also where a default argument added in the class without
// raising the row's defaults value appears, since its shorter form is a signature the table does
// not yield.
void TestFacadeInterface::nothingBeyondTheTable()
{
    // Kept on purpose, each still listened to: the voice player's end for the
    // main window, a check that a received file lies in a folder the user
    // chose before it is opened, the project-group reload notice, the
    // re-login's new session for the pages signed in with the old one, and the
    // room of an unread message for the tray.
    const QSet<QByteArray> kept = {"playSoundFinished()", "isReceivedFileOpenable(QString)",
                                   "projectGroupListRequested(VProjectInfo*)",
                                   "sessionRenewed()", "newUnreadMessage(VChatRoom*)"};
    // Built once before the loop, as it parses the whole table.
    const QSet<QByteArray> expected = expectedSignatures();
    const QMetaObject& meta = VTolVaneService::staticMetaObject;
    QStringList extra;
    // Starts at methodOffset() because methodCount() includes the methods inherited from the base
    // classes, such as deleteLater(), which are not the facade's to list.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QByteArray sig = meta.method(i).methodSignature();
        // A kept member is logged and does not fail the test, so the exceptions stay visible in
        // the output of each run. The comparison uses the exact normalized signature, so a kept
        // member that changes its parameters is reported as extra. One that disappears is not
        // noticed here; the totals in counts() catch that.
        if (kept.contains(sig))
            qWarning().noquote() << "kept beyond the interface:" << sig;
        else if (!expected.contains(sig))
            extra << QString::fromLatin1(sig);
    }
    for (const QString& sig : extra)
        qWarning().noquote() << "not in the interface:" << sig;
    QVERIFY2(extra.isEmpty(), qPrintable(extra.join("; ")));
}

// Pins the size of the interface with literal numbers, so that table and class cannot grow or
// shrink together unnoticed. Adding one slot with two defaults, for example, raises the declared
// slots by 1 to 448, the slot entries by 3 to 540 and the defaulted slots by 1 to 68. The sum for
// the meta-object further down has its own literal 537 and has to follow.
void TestFacadeInterface::counts()
{
    // Declared counts rows, and entries counts rows plus their shorter forms. The entries are the
    // figures comparable with the meta-object, where each form has an index of its own.
    int declaredSignals = 0, declaredSlots = 0, signalEntries = 0, slotEntries = 0, defaulted = 0;
    for (const Member& m : interfaceTable) {
        (m.kind == Signal ? declaredSignals : declaredSlots) += 1;
        (m.kind == Signal ? signalEntries : slotEntries) += 1 + m.defaults;
        // Counts slots that have at least one default, whatever the number. Signals with defaults
        // are left out; their share shows in the gap between declared signals and signal entries.
        if (m.kind == Slot && m.defaults > 0)
            ++defaulted;
    }
    QCOMPARE(declaredSignals, 192);
    // Four more than the declared signals: sendMessageError contributes one shorter form and
    // modifyProjectSuperAdminSuccess three.
    QCOMPARE(signalEntries, 196);
    QCOMPARE(declaredSlots, 447);
    // The 90 entries above the declared slots are the shorter forms, spread over the 67 slots with
    // defaults that the next line expects.
    QCOMPARE(slotEntries, 537);
    QCOMPARE(defaulted, 67);

    const QMetaObject& meta = VTolVaneService::staticMetaObject;
    int metaSignals = 0, metaSlots = 0, other = 0;
    // Counts entries without looking at names, default forms included, and again starts behind the
    // inherited methods.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        switch (meta.method(i).methodType()) {
            case QMetaMethod::Signal:
                ++metaSignals;
                break;
            case QMetaMethod::Slot:
                ++metaSlots;
                break;
            // Collects invokable methods, which moc records as neither signal nor slot. The facade
            // is meant to publish none, so the sum must stay 0.
            default:
                ++other;
        }
    }
    // Beyond the interface: four signals and one slot (see nothingBeyondTheTable).
    QCOMPARE(metaSignals, 196 + 4);
    // The one slot beyond the table is isReceivedFileOpenable(QString). Whoever adds or drops a
    // kept member has to change the list in nothingBeyondTheTable() and the matching summand here
    // or in the line above.
    QCOMPARE(metaSlots, 537 + 1);
    QCOMPARE(other, 0);
    // Constructors appear in the meta-object only when marked invokable, so none may be marked.
    QCOMPARE(meta.constructorCount(), 0);
    // Count includes what the base classes declare and offset is exactly that inherited part, so
    // equality means the class adds nothing itself. A comparison with 0 would fail because of
    // QObject's own objectName property. The two lines below apply the same idea to registered
    // enums and class infos.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    QCOMPARE(meta.enumeratorCount(), meta.enumeratorOffset());
    QCOMPARE(meta.classInfoCount(), meta.classInfoOffset());
    // The name is part of what moc publishes: string-based casts such as qt_metacast() go by it,
    // so renaming the class or moving it into a namespace is a visible change.
    QCOMPARE(QByteArray(meta.className()), QByteArray("VTolVaneService"));
}

// Covers both sides of emitCloseImage(): it must be unknown to the meta-object, so that QML cannot
// call it, and from C++ it must still emit the closeImage() signal, which the table does list.
void TestFacadeInterface::closeImageIsAPlainMethod()
{
    // Asks the whole meta-object, inherited methods included, and expects -1. Giving the method an
    // invokable mark or moving it to a slots section would break this line, and the totals in
    // counts() too.
    QCOMPARE(VTolVaneService::staticMetaObject.indexOfMethod("emitCloseImage()"), -1);
    // This test constructs a real facade, unlike the lookups in the others, because a signal has
    // to be emitted from an object. It lives on the stack and is declared before the spy, so the
    // spy is destroyed first.
    VTolVaneService facade;
    // Asking for the class's own name has to return the address of the object itself. The cast to
    // void pointer gives both sides the same type for the comparison.
    QCOMPARE(facade.qt_metacast("VTolVaneService"), static_cast<void*>(&facade));
    // Must be connected before the emission, because a spy records only what is emitted after its
    // construction. It receives the signal directly, so no event loop or waiting is needed before
    // the count is read, and exactly one emission is expected.
    QSignalSpy closed(&facade, &VTolVaneService::closeImage);
    facade.emitCloseImage();
    QCOMPARE(closed.count(), 1);
}

// Every call on the facade in the QML and script resources (through
// "KOBUService" or a property that holds it) and every handler of a
// Connections block aimed at it names a member of the meta-object.
void TestFacadeInterface::resourcesNameMembers()
{
    // Works on the text of the resources with regular expressions, not with a QML engine. It
    // compares names only: the number and types of arguments are not looked at, and overloads
    // count as one name. The steps build on each other: collect the names, read the sources, find
    // what the facade is called in them, then search for calls and handlers under those names.
    const QMetaObject& meta = VTolVaneService::staticMetaObject;
    // Two sets, because a call may name any member while a handler can belong only to a signal. A
    // handler named after a slot is thus reported, although a call to the same slot is accepted.
    QSet<QString> members, signalNames;
    // Read from the meta-object and not from the table, so the members kept beyond the interface
    // are accepted too. Default forms repeat a name, which the sets absorb.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        members.insert(QString::fromLatin1(method.name()));
        if (method.methodType() == QMetaMethod::Signal)
            signalNames.insert(QString::fromLatin1(method.name()));
    }
    // Members that every QObject offers to script.
    members << "toString"
            << "destroyed"
            << "objectNameChanged"
            << "deleteLater";

    // Maps the resource path to the text. The path goes into each report, and since QMap iterates
    // in key order, the reports come in the same order on every run.
    QMap<QString, QString> sources;
    // Reads the resources compiled into the program, not files on disk, so the test sees what is
    // linked into it.
    QDirIterator it(":/qml", QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(".qml") && !path.endsWith(".js"))
            continue;
        QFile file(path);
        // Leaves the test at once when a resource cannot be opened; going on with empty text would
        // let that file pass with nothing checked.
        QVERIFY(file.open(QIODevice::ReadOnly));
        sources.insert(path, QString::fromUtf8(file.readAll()));
    }
    // Guards against a pass without content. If the resources were not linked in or had another
    // prefix, the iterator would find nothing, no unknown name could turn up and the final check
    // would hold trivially.
    QVERIFY(sources.size() > 50);

    // Names bound to the facade: "property var mService: KOBUService", "mService: KOBUService".
    QSet<QString> holders = {"KOBUService"};
    // Captures the word in front of a colon that is followed by KOBUService. The optional quote
    // lets a quoted key of a script object match as well, so "mService": KOBUService yields
    // mService just as the property form does.
    const QRegularExpression holder(R"((\w+)\s*["']?\s*:\s*KOBUService\b)");
    for (const QString& text : sources) {
        auto match = holder.globalMatch(text);
        while (match.hasNext())
            holders.insert(match.next().captured(1));
    }
    // A line such as "target: KOBUService" inside a Connections block also fits the pattern and
    // would make target a holder. Any other object's target.something() would then be checked as a
    // call on the facade, so the name is taken out before the patterns are built.
    holders.remove("target");
    // Shows that the holder pattern still finds real bindings. Should it stop matching, only
    // KOBUService would remain and calls made through properties would go unchecked without a
    // word.
    QVERIFY(holders.contains("mService"));

    QStringList unknown;
    int calls = 0, handlers = 0;
    // Forms the alternation that both patterns below insert for %1. The holders consist of word
    // characters only, so they need no escaping, and their order does not matter because each
    // pattern demands a definite character after the name.
    const QString alternatives = QStringList(holders.values()).join('|');
    // Matches a holder, a dot and a word followed either by an opening parenthesis or by .connect
    // or .disconnect. Both mService.isFile(path) and mService.loginSuccess.connect(f) are found,
    // capturing isFile and loginSuccess. The word boundary in front accepts root.mService but not
    // a longer name that merely ends in mService. A member that is only read, without either
    // continuation, is not matched.
    const QRegularExpression call(
        QStringLiteral(R"(\b(?:%1)\s*\.\s*(\w+)\s*(\(|\.\s*(?:connect|disconnect)\b))")
            .arg(alternatives));
    const QRegularExpression connections(R"(\bConnections\s*\{)");
    // Accepts a holder reached through other objects, such as root.mService, but demands that the
    // expression ends right after it. A target of the form mService.child is something other than
    // the facade and does not match, because a dot follows the holder.
    const QRegularExpression target(
        QStringLiteral(R"(\btarget\s*:\s*(?:\w+\.)*(?:%1)\s*[;\n}])").arg(alternatives));
    // Finds both ways of writing a handler: "function onInitFinished()" and "onInitFinished:" at
    // the start of a line. The capital after on is required, so a function called online() is not
    // taken for one. The multiline option makes ^ match at each line start; without it the second
    // form would be found only at the very beginning of the block.
    const QRegularExpression handler(R"((?:\bfunction\s+|^\s*)on([A-Z]\w*)\s*[(:])",
                                     QRegularExpression::MultilineOption);
    for (auto source = sources.cbegin(); source != sources.cend(); ++source) {
        const QString& text = source.value();
        auto calling = call.globalMatch(text);
        while (calling.hasNext()) {
            const QRegularExpressionMatch m = calling.next();
            // Counts connect and disconnect uses as well as calls. The sum serves the lower limit
            // at the end, not the comparison itself.
            ++calls;
            if (!members.contains(m.captured(1)))
                unknown << QStringLiteral("%1: call %2").arg(source.key(), m.captured(1));
        }
        auto blocks = connections.globalMatch(text);
        while (blocks.hasNext()) {
            const QRegularExpressionMatch m = blocks.next();
            // The match includes the opening brace, so its last character is where the scan
            // starts. That brace raises depth to 1, and the scan stops at the brace that brings it
            // back to 0.
            int depth = 0, end = m.capturedEnd() - 1;
            for (; end < text.size(); ++end) {
                if (text.at(end) == '{')
                    ++depth;
                else if (text.at(end) == '}' && --depth == 0)
                    break;
            }
            // Cuts out the text between the two braces and leaves both out. For that reason a
            // target written last in the block has no closing brace after it, which the target
            // check below makes up for.
            const QString block = text.mid(m.capturedEnd(), end - m.capturedEnd());
            // Only the block's own level: nested objects have targets of their own.
            QString own;
            // Starts over explicitly because depth is not 0 after a scan that ran to the end of
            // the text.
            depth = 0;
            // The order of the three steps matters. A closing brace lowers the depth before the
            // test and an opening one raises it after, so both braces of a nested part are kept
            // and only its content is dropped. From "function onInitFinished() { run() }" remains
            // "function onInitFinished() {}", which still shows the handler while its body cannot
            // supply a false target or handler.
            for (const QChar c : block) {
                if (c == '}')
                    --depth;
                if (depth == 0)
                    own += c;
                if (c == '{')
                    ++depth;
            }
            // The added newline provides the end mark the pattern requires. In "Connections {
            // target: KOBUService }" the own text ends after the name and a space, and would not
            // match without it. Blocks aimed at another object are skipped, as their signals are
            // not the facade's.
            if (!target.match(own + '\n').hasMatch())
                continue;
            auto handling = handler.globalMatch(own);
            while (handling.hasNext()) {
                // Turns the handler into the signal's name: the pattern has already cut off on, so
                // onReConnect arrives as ReConnect and becomes reConnect. The pattern guarantees
                // at least one letter, so index 0 exists.
                QString name = handling.next().captured(1);
                name[0] = name.at(0).toLower();
                ++handlers;
                // Only signals the facade declares itself are in this set. The QObject names added
                // for script calls are not, so a handler for one of those is reported as unknown.
                if (!signalNames.contains(name))
                    unknown << QStringLiteral("%1: handler of %2").arg(source.key(), name);
            }
        }
    }
    // Written on passing runs as well, so that a drop in the number of calls or handlers can be
    // seen long before it reaches the limits below.
    qInfo() << calls << "calls and" << handlers << "handlers checked through" << holders.values();
    // Comes before the assertions, since the first one that fails ends the function and the list
    // would not be printed.
    for (const QString& line : unknown)
        qWarning().noquote() << line;
    // Like the limits on the sources, these two make sure that the patterns still find something.
    // If the facade were given another name in QML, both sums would fall and the test would fail
    // here, whereas an empty list of unknown names alone would look like success.
    QVERIFY(calls > 100);
    QVERIFY(handlers > 20);
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join("; ")));
}

// Supplies main(), which creates the application object before the tests run. The facade is
// constructed in closeImageIsAPlainMethod() and its interface deals in pixmaps, which need a GUI
// application; a main built on QCoreApplication alone would not do.
QTEST_MAIN(TestFacadeInterface)
#include "tst_facadeinterface.moc"
