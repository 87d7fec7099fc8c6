/*
 * Gathers the client's flows in one QObject and gives callers one typed accessor per flow, so that
 * the rest of the program neither constructs flows nor passes them their context. It is set up in
 * two steps: the constructor takes just a parent, then init brings in the user, chat SDK, network,
 * local store, service URL and dictionary objects. VTolVaneService creates it, calls init and only
 * then fetches flows, to set their hosts, connect their signals and execute them. The cache
 * methods share the save flow's thread, which keeps queued writes and removals for the local store
 * in the order they were asked for.
 */
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

// Forward declarations are enough because this header handles the classes through pointers alone.
// Code that calls a flow or connects to its signals needs the full type and includes that flow's
// own header, as VTolVaneService.cpp does for the login, service URL and member flows. A new flow
// therefore needs a declaration here, an accessor and a member, but no new include.
class VChatSdk;
class VGetProjectLogListFlow;
class VCreateProjectSignFlow;
class VCancelProjectSignFlow;
class VCreateProjectPostFlow;
class VDeleteProjectPostFlow;
class VSetProjectSignRemindFlow;
class VCreateProjectMemoFlow;
class VGetProjectMemoListFlow;
class VModifyProjectMemoFlow;
class VDeleteProjectMemoFlow;
class VGetProjectMemoInfoFlow;
class VGetProjectMemoListCountFlow;
class VCreateProjectSupervisionFlow;
class VGetProjectSupervisionListFlow;
class VModifyProjectSupervisionFlow;
class VDeleteProjectSupervisionFlow;
class VGetProjectSupervisionInfoFlow;
class VGetProjectSupervisionListCountFlow;
class VCreateDefinedDictionaryFlow;
class VGetDefinedDictionaryByConditionsFlow;
class VGetInternationalAreaCodeByConditionsFlow;
class VUpdateCustomerFlow;
class VUpdateProjectSupplyFlow;
class VAddProjectGroupFlow;
class VCheckProjectDataFlow;
class VGetProjectGroupsFlow;
class VGetProjectMemberTypeByUserFlow;
class VModifyProjectGroupFlow;
class VModifyProjectGroupItemIndexFlow;
class VModifyProjectMemberSettingFlow;
class VRemoveProjectFlow;
class VRemoveProjectGroupFlow;
// The class name ends in a lower-case "flow". The accessor getTransferProjectflow and the member
// mTransferProjectflow follow that spelling, so a search for "ProjectFlow" with a capital F misses
// all three.
class VTransferProjectflow;
class VCheckProjectNameByConditionFlow;
class VCommitProjectFlow;
class VCreateProjectFlow;
class VDictionary;
class VGetCitiesAndHotCitiesFlow;
class VGetChatRoomFlow;
class VGetCitiesByConditionsFlow;
class VGetConstructionNodeLibByConditionFlow;
class VGetDictionariesFlow;
class VGetMessageApplyFlow;
class VSaveChatRoomFlow;
class VSendMessageFlow;
class VGetProjectListFlow;
class VGetProjectsByConditionsFlow;
class VGetProjectsByConditionsOfMobileFlow;
class VGetServiceUrlFlow;
class VLocalDBService;
class VLoginFlow;
class VNetworkDBService;
class VDeleteFriendFlow;
class VGetFriendListFlow;
class VGetGroupListFlow;
class VGetMembersFlow;
class VCreateGroupFlow;
class VModifyGroupNameFlow;
class VAddMembersFlow;
class VRemoveMembersFlow;
class VQuitGroupFlow;
class VDeleteGroupFlow;
class VAdjustMembersFlow;
class VGetPeerListFlow;
class VRefreshMemberInfoFlow;
class VSaveMemberInfoFlow;
class VRefreshMyPeerInfoFlow;
class VSavePeerInfoFlow;
class VSearchPeersFlow;
class VRefreshPeerInfoFlow;
class VSaveToLocalDBFlow;
class VGetVerifyApplyFlow;
class VSendVerifyApplyFlow;
class VReceiveVerifyApplyFlow;
class VModifyVerifyApplyFlow;
class VAddBlackContactFlow;
class VGetBlackContactsFlow;
class VRemoveBlackContactFlow;
class VGetCompanieAppsOfDeviceTypeFlow;
class VGetUserAppsFlow;
class VGetCompanyListFlow;
class VSignOutCompanyFlow;
class VGetCompanyOrganizationFlow;
class VGetDepartmentsFlow;
class VRefreshDepartmentFlow;
class VGetDepartmentMembersFlow;
class VGetDepartmentAndMembersFlow;
class VGetCompanyContactListFlow;
class VGetMyDepartmentByConditionsFlow;
class VServiceUrl;
class VTolVaneUser;

// Creates and owns the flows of the client and hands each one the shared
// context; also reads the cached-list records of the local store.
class VTolVaneFlow : public QObject
{
    Q_OBJECT
public:
    // Takes no context, because VTolVaneService builds this object in its own constructor, before
    // it has been given a user, SDK or database service. It passes itself as the parent there, so
    // Qt deletes this object together with the service.
    explicit VTolVaneFlow(QObject* parent = nullptr);

    // Call this before handing flows to other code: the context pointers below are null until
    // then. VTolVaneService::setupServices runs it ahead of the setOrgHost calls and the signal
    // connections, and that order has to stay. The service can hold a null user, SDK, network
    // service or URL holder at that moment and passes them on as they are.
    void init(VTolVaneUser* user, VChatSdk* chatSdk, VNetworkDBService* networkDBService,
              VLocalDBService* localDBService, VServiceUrl* serviceUrl, VDictionary* dictionary);

    // This accessor, like those after it, is const but returns a pointer to a non-const flow, so
    // the caller may start, cancel or query the operation. The service uses this one to execute
    // and cancel a sign-in, to ask whether one is Running, and to read the refused user id after
    // error 2033.
    VLoginFlow* getLoginFlow() const;
    // Accessor names are formed in two ways. A class that already begins with VGet loses the V and
    // keeps a single "get", so VGetServiceUrlFlow is reached by getServiceUrlFlow. Other classes
    // keep their whole verb behind "get", so VCreateProjectFlow is reached by
    // getCreateProjectFlow. Members keep the full class name in both cases.
    VGetServiceUrlFlow* getServiceUrlFlow() const;
    // The flow whose thread carries out the cache writes and removals declared below.
    // VTolVaneService::quitApp stops it after the pending room saves were flushed, so work for the
    // local store has to be queued before that point.
    VSaveToLocalDBFlow* getSaveToLocalDBFlow() const;
    VGetDictionariesFlow* getDictionariesFlow() const;
    VGetCitiesAndHotCitiesFlow* getCitiesAndHotCitiesFlow() const;
    VGetCitiesByConditionsFlow* getCitiesByConditionsFlow() const;
    VCreateProjectFlow* getCreateProjectFlow() const;
    VGetProjectListFlow* getProjectListFlow() const;
    VCommitProjectFlow* getCommitProjectFlow() const;
    VGetProjectsByConditionsOfMobileFlow* getProjectsByConditionsOfMobileFlow() const;
    VGetProjectsByConditionsFlow* getProjectsByConditionsFlow() const;
    VCheckProjectNameByConditionFlow* getCheckProjectNameByConditionFlow() const;
    VGetConstructionNodeLibByConditionFlow* getConstructionNodeLibByConditionFlow() const;
    VAddProjectGroupFlow* getAddProjectGroupFlow() const;
    VGetProjectGroupsFlow* getProjectGroupsFlow() const;
    VModifyProjectGroupFlow* getModifyProjectGroupFlow() const;
    VRemoveProjectGroupFlow* getRemoveProjectGroupFlow() const;
    VModifyProjectGroupItemIndexFlow* getModifyProjectGroupItemIndexFlow() const;
    VTransferProjectflow* getTransferProjectflow() const;
    VModifyProjectMemberSettingFlow* getModifyProjectMemberSettingFlow() const;
    VCheckProjectDataFlow* getCheckProjectDataFlow() const;
    VRemoveProjectFlow* getRemoveProjectFlow() const;
    VGetProjectMemberTypeByUserFlow* getProjectMemberTypeByUserFlow() const;
    VUpdateCustomerFlow* getUpdateCustomerFlow() const;
    VUpdateProjectSupplyFlow* getUpdateProjectSupplyFlow() const;
    VGetInternationalAreaCodeByConditionsFlow* getInternationalAreaCodeByConditionsFlow() const;
    VCreateDefinedDictionaryFlow* getCreateDefinedDictionaryFlow() const;
    VGetDefinedDictionaryByConditionsFlow* getDefinedDictionaryByConditionsFlow() const;
    VGetChatRoomFlow* getChatRoomFlow() const;
    VSaveChatRoomFlow* getSaveChatRoomFlow() const;
    VSendMessageFlow* getSendMessageFlow() const;
    // One of the flows that need an organisation host besides the context from init; the service
    // sets itself as that host directly after init. The create-group, company organisation,
    // departments, refresh-department and verify-apply flows are prepared in the same way.
    VRefreshPeerInfoFlow* getRefreshPeerInfoFlow() const;
    VGetFriendListFlow* getFriendListFlow() const;
    VDeleteFriendFlow* getDeleteFriendFlow() const;
    VSearchPeersFlow* getSearchPeersFlow() const;
    // Its saveProjectInfoSuccess signal is what carries a renamed project to the cloud part; the
    // service connects it during setup.
    VSavePeerInfoFlow* getSavePeerInfoFlow() const;
    VGetPeerListFlow* getPeerListFlow() const;
    VGetGroupListFlow* getGroupListFlow() const;
    // Member loads can be under way when the user goes back to the sign-in window. The service
    // calls abortAll on this flow before it aborts the network requests, since a load whose
    // request was cut off underneath it would report a failure.
    VGetMembersFlow* getMembersFlow() const;
    VCreateGroupFlow* getCreateGroupFlow() const;
    VModifyGroupNameFlow* getModifyGroupNameFlow() const;
    VAddMembersFlow* getAddMembersFlow() const;
    VRemoveMembersFlow* getRemoveMembersFlow() const;
    VQuitGroupFlow* getQuitGroupFlow() const;
    VDeleteGroupFlow* getDeleteGroupFlow() const;
    VAdjustMembersFlow* getAdjustMembersFlow() const;
    VSaveMemberInfoFlow* getSaveMemberInfoFlow() const;
    VRefreshMemberInfoFlow* getRefreshMemberInfoFlow() const;
    VRefreshMyPeerInfoFlow* getRefreshMyPeerInfoFlow() const;
    VGetMessageApplyFlow* getMessageApplyFlow() const;
    // Memos and site-live records (the count flows have no accessor).
    VCreateProjectMemoFlow* getCreateProjectMemoFlow() const;
    VGetProjectMemoListFlow* getProjectMemoListFlow() const;
    VModifyProjectMemoFlow* getModifyProjectMemoFlow() const;
    VDeleteProjectMemoFlow* getDeleteProjectMemoFlow() const;
    VGetProjectMemoInfoFlow* getProjectMemoInfoFlow() const;
    VCreateProjectSupervisionFlow* getCreateProjectSupervisionFlow() const;
    VGetProjectSupervisionListFlow* getProjectSupervisionListFlow() const;
    VModifyProjectSupervisionFlow* getModifyProjectSupervisionFlow() const;
    VDeleteProjectSupervisionFlow* getDeleteProjectSupervisionFlow() const;
    VGetProjectSupervisionInfoFlow* getProjectSupervisionInfoFlow() const;
    VGetProjectLogListFlow* getProjectLogListFlow() const;
    VCreateProjectSignFlow* getCreateProjectSignFlow() const;
    VCancelProjectSignFlow* getCancelProjectSignFlow() const;
    VCreateProjectPostFlow* getCreateProjectPostFlow() const;
    VDeleteProjectPostFlow* getDeleteProjectPostFlow() const;
    VSetProjectSignRemindFlow* getSetProjectSignRemindFlow() const;
    // Companies and their organisation.
    VGetCompanyListFlow* getCompanyListFlow() const;
    VSignOutCompanyFlow* getSignOutCompanyFlow() const;
    VGetCompanyOrganizationFlow* getCompanyOrganizationFlow() const;
    VGetDepartmentsFlow* getDepartmentsFlow() const;
    VRefreshDepartmentFlow* getRefreshDepartmentFlow() const;
    VGetDepartmentMembersFlow* getDepartmentMembersFlow() const;
    VGetDepartmentAndMembersFlow* getDepartmentAndMembersFlow() const;
    VGetCompanyContactListFlow* getCompanyContactListFlow() const;
    VGetMyDepartmentByConditionsFlow* getMyDepartmentByConditionsFlow() const;
    // Verification requests, the blacklist and applications.
    VGetVerifyApplyFlow* getVerifyApplyFlow() const;
    VSendVerifyApplyFlow* getSendVerifyApplyFlow() const;
    VReceiveVerifyApplyFlow* getReceiveVerifyApplyFlow() const;
    VModifyVerifyApplyFlow* getModifyVerifyApplyFlow() const;
    VAddBlackContactFlow* getAddBlackContactFlow() const;
    VGetBlackContactsFlow* getBlackContactsFlow() const;
    VRemoveBlackContactFlow* getRemoveBlackContactFlow() const;
    // "Companie" is the spelling of the class, the accessor and the member alike; a change to one
    // has to be made to the others.
    VGetCompanieAppsOfDeviceTypeFlow* getCompanieAppsOfDeviceTypeFlow() const;
    VGetUserAppsFlow* getUserAppsFlow() const;

    // The cached list of a data type (1 friends .. 6 blacklist), or an empty object.
    QJsonObject loadCacheData(int dataType);
    // Writes the whole cached list of a data type, on the save flow's thread.
    void saveCacheData(int dataType, QJsonObject data);
    // Drops the last entry with this id from the cached list; nothing is
    // written when the list is not cached or holds no such entry. The edit
    // runs on the save flow's thread behind the writes queued before it, so
    // removals made one after another all stay.
    void removeCacheRow(int dataType, QString id);
    // Deletes the rows of the data type whose key is the id; nothing for an
    // empty id. Projects live in one cached list, so a project is removed
    // from that list.
    void deleteCacheData(int dataType, QString id);

private:
    // The shared context starts as null so that an object that was constructed but not yet
    // initialised has a defined state. The six pointers appear in the same order as the parameters
    // of init.
    VTolVaneUser* mUser = nullptr;
    VChatSdk* mChatSdk = nullptr;
    VNetworkDBService* mNetworkDBService = nullptr;
    VLocalDBService* mLocalDBService = nullptr;
    VServiceUrl* mServiceUrl = nullptr;
    VDictionary* mDictionary = nullptr;

    // Declared in creation order.
    VLoginFlow* mLoginFlow;
    VCreateGroupFlow* mCreateGroupFlow;
    VModifyGroupNameFlow* mModifyGroupNameFlow;
    VCreateProjectFlow* mCreateProjectFlow;
    VGetMembersFlow* mGetMembersFlow;
    VAddMembersFlow* mAddMembersFlow;
    VRemoveMembersFlow* mRemoveMembersFlow;
    VQuitGroupFlow* mQuitGroupFlow;
    VDeleteFriendFlow* mDeleteFriendFlow;
    VDeleteGroupFlow* mDeleteGroupFlow;
    VGetFriendListFlow* mGetFriendListFlow;
    VGetProjectListFlow* mGetProjectListFlow;
    VGetGroupListFlow* mGetGroupListFlow;
    VSavePeerInfoFlow* mSavePeerInfoFlow;
    VSaveMemberInfoFlow* mSaveMemberInfoFlow;
    VSearchPeersFlow* mSearchPeersFlow;
    VRefreshPeerInfoFlow* mRefreshPeerInfoFlow;
    VAdjustMembersFlow* mAdjustMembersFlow;
    VRefreshMemberInfoFlow* mRefreshMemberInfoFlow;
    VGetPeerListFlow* mGetPeerListFlow;
    VGetDictionariesFlow* mGetDictionariesFlow;
    VGetServiceUrlFlow* mGetServiceUrlFlow;
    VAddProjectGroupFlow* mAddProjectGroupFlow;
    VGetProjectGroupsFlow* mGetProjectGroupsFlow;
    VModifyProjectGroupFlow* mModifyProjectGroupFlow;
    VRemoveProjectGroupFlow* mRemoveProjectGroupFlow;
    VModifyProjectGroupItemIndexFlow* mModifyProjectGroupItemIndexFlow;
    VTransferProjectflow* mTransferProjectflow;
    VGetCitiesAndHotCitiesFlow* mGetCitiesAndHotCitiesFlow;
    VGetCitiesByConditionsFlow* mGetCitiesByConditionsFlow;
    VModifyProjectMemberSettingFlow* mModifyProjectMemberSettingFlow;
    VCommitProjectFlow* mCommitProjectFlow;
    VCreateProjectMemoFlow* mCreateProjectMemoFlow;
    VGetProjectMemoListFlow* mGetProjectMemoListFlow;
    VModifyProjectMemoFlow* mModifyProjectMemoFlow;
    VDeleteProjectMemoFlow* mDeleteProjectMemoFlow;
    VGetProjectMemoInfoFlow* mGetProjectMemoInfoFlow;
    VGetProjectMemoListCountFlow* mGetProjectMemoListCountFlow;
    VCreateProjectSupervisionFlow* mCreateProjectSupervisionFlow;
    VGetProjectSupervisionListFlow* mGetProjectSupervisionListFlow;
    VModifyProjectSupervisionFlow* mModifyProjectSupervisionFlow;
    VDeleteProjectSupervisionFlow* mDeleteProjectSupervisionFlow;
    VGetProjectSupervisionInfoFlow* mGetProjectSupervisionInfoFlow;
    VGetProjectSupervisionListCountFlow* mGetProjectSupervisionListCountFlow;
    VCreateProjectSignFlow* mCreateProjectSignFlow;
    VCancelProjectSignFlow* mCancelProjectSignFlow;
    VCreateProjectPostFlow* mCreateProjectPostFlow;
    VDeleteProjectPostFlow* mDeleteProjectPostFlow;
    VSetProjectSignRemindFlow* mSetProjectSignRemindFlow;
    VGetProjectsByConditionsOfMobileFlow* mGetProjectsByConditionsOfMobileFlow;
    // Cache edits go through this flow's queue rather than being done on the caller's thread. Take
    // two removals from a cached list of A, B and C: the first stores B and C, the second reads
    // that result and stores C. If both had read the list up front, the later write would bring
    // back the row that the earlier one removed.
    VSaveToLocalDBFlow* mSaveToLocalDBFlow;
    VRefreshMyPeerInfoFlow* mRefreshMyPeerInfoFlow;
    VUpdateCustomerFlow* mUpdateCustomerFlow;
    VUpdateProjectSupplyFlow* mUpdateProjectSupplyFlow;
    VGetInternationalAreaCodeByConditionsFlow* mGetInternationalAreaCodeByConditionsFlow;
    VGetProjectsByConditionsFlow* mGetProjectsByConditionsFlow;
    VGetProjectLogListFlow* mGetProjectLogListFlow;
    VCreateDefinedDictionaryFlow* mCreateDefinedDictionaryFlow;
    VGetDefinedDictionaryByConditionsFlow* mGetDefinedDictionaryByConditionsFlow;
    VCheckProjectDataFlow* mCheckProjectDataFlow;
    VRemoveProjectFlow* mRemoveProjectFlow;
    VGetProjectMemberTypeByUserFlow* mGetProjectMemberTypeByUserFlow;
    VGetChatRoomFlow* mGetChatRoomFlow;
    VSaveChatRoomFlow* mSaveChatRoomFlow;
    VSendMessageFlow* mSendMessageFlow;
    VGetMessageApplyFlow* mGetMessageApplyFlow;
    VCheckProjectNameByConditionFlow* mCheckProjectNameByConditionFlow;
    VGetConstructionNodeLibByConditionFlow* mGetConstructionNodeLibByConditionFlow;
    VGetCompanyListFlow* mGetCompanyListFlow;
    VSignOutCompanyFlow* mSignOutCompanyFlow;
    VGetCompanyOrganizationFlow* mGetCompanyOrganizationFlow;
    VGetDepartmentsFlow* mGetDepartmentsFlow;
    VRefreshDepartmentFlow* mRefreshDepartmentFlow;
    VGetDepartmentMembersFlow* mGetDepartmentMembersFlow;
    VGetDepartmentAndMembersFlow* mGetDepartmentAndMembersFlow;
    VGetCompanyContactListFlow* mGetCompanyContactListFlow;
    VGetMyDepartmentByConditionsFlow* mGetMyDepartmentByConditionsFlow;
    VGetVerifyApplyFlow* mGetVerifyApplyFlow;
    VSendVerifyApplyFlow* mSendVerifyApplyFlow;
    VReceiveVerifyApplyFlow* mReceiveVerifyApplyFlow;
    VModifyVerifyApplyFlow* mModifyVerifyApplyFlow;
    VAddBlackContactFlow* mAddBlackContactFlow;
    VGetBlackContactsFlow* mGetBlackContactsFlow;
    VRemoveBlackContactFlow* mRemoveBlackContactFlow;
    VGetCompanieAppsOfDeviceTypeFlow* mGetCompanieAppsOfDeviceTypeFlow;
    VGetUserAppsFlow* mGetUserAppsFlow;
};
