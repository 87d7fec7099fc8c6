/*
 * Builds one long-lived object per operation of the program, gives each its services, and hands
 * them out to callers. The constructor creates the flows, init then passes them the user, the chat
 * SDK, the database services and the result holders, and the getters return the finished objects,
 * so init has to come before a flow is used. Two flows are also wired into others: sign-in gets
 * the dictionaries flow, and the member adjustment gets the addition and removal flows. Four
 * methods do more than return a pointer: they read, save and remove locally cached data, the
 * writing ones through the shared local save flow.
 */
#include "VTolVaneFlow.h"

#include "VAddProjectGroupFlow.h"
#include "VCheckProjectDataFlow.h"
#include "VCheckProjectNameByConditionFlow.h"
#include "VCommitProjectFlow.h"
#include "VCreateDefinedDictionaryFlow.h"
#include "VGetMyProjectUnReadDataState.h"
#include "VGetDataStateList.h"
#include "VGetReadingReminderCountGroupByProjectFlow.h"
#include "VGetReadingReminderCountFlow.h"
#include "VModifyDataStateFlow.h"
#include "VGetReadingReminderListFlow.h"
#include "VSetReadingRemindersFlow.h"
#include "VCreateDataStateFlow.h"
#include "VGetProjectLogListFlow.h"
#include "VCreateProjectSignFlow.h"
#include "VCancelProjectSignFlow.h"
#include "VCreateProjectPostFlow.h"
#include "VDeleteProjectPostFlow.h"
#include "VSetProjectSignRemindFlow.h"
#include "VCreateProjectMemoFlow.h"
#include "VGetProjectMemoListFlow.h"
#include "VModifyProjectMemoFlow.h"
#include "VDeleteProjectMemoFlow.h"
#include "VGetProjectMemoInfoFlow.h"
#include "VGetProjectMemoListCountFlow.h"
#include "VCreateProjectSupervisionFlow.h"
#include "VGetProjectSupervisionListFlow.h"
#include "VModifyProjectSupervisionFlow.h"
#include "VDeleteProjectSupervisionFlow.h"
#include "VGetProjectSupervisionInfoFlow.h"
#include "VGetProjectSupervisionListCountFlow.h"
#include "VCreateProjectFlow.h"
#include "VDeleteFriendFlow.h"
#include "VGetChatRoomFlow.h"
#include "VGetSpaceListFlow.h"
#include "VGetUserAttentionSpacesFlow.h"
#include "VRemoveSpaceAttentionFlow.h"
#include "VGetSpaceBrowsingLogsFlow.h"
#include "VGetVerifyApplyFlow.h"
#include "VSendVerifyApplyFlow.h"
#include "VReceiveVerifyApplyFlow.h"
#include "VModifyVerifyApplyFlow.h"
#include "VAddBlackContactFlow.h"
#include "VGetBlackContactsFlow.h"
#include "VRemoveBlackContactFlow.h"
#include "VGetCompanieAppsOfDeviceTypeFlow.h"
#include "VGetUserAppsFlow.h"
#include "VGetCompanyListFlow.h"
#include "VSignOutCompanyFlow.h"
#include "VGetCompanyOrganizationFlow.h"
#include "VGetDepartmentsFlow.h"
#include "VRefreshDepartmentFlow.h"
#include "VGetDepartmentMembersFlow.h"
#include "VGetDepartmentAndMembersFlow.h"
#include "VGetCompanyContactListFlow.h"
#include "VGetMyDepartmentByConditionsFlow.h"
#include "VGetCitiesAndHotCitiesFlow.h"
#include "VGetCitiesByConditionsFlow.h"
#include "VGetConstructionNodeLibByConditionFlow.h"
#include "VGetDefinedDictionaryByConditionsFlow.h"
#include "VGetDictionariesFlow.h"
#include "VGetFriendListFlow.h"
#include "VGetGroupListFlow.h"
#include "VGetInternationalAreaCodeByConditionsFlow.h"
#include "VGetMembersFlow.h"
#include "VAddMembersFlow.h"
#include "VAdjustMembersFlow.h"
#include "VCreateGroupFlow.h"
#include "VDeleteGroupFlow.h"
#include "VModifyGroupNameFlow.h"
#include "VQuitGroupFlow.h"
#include "VRemoveMembersFlow.h"
#include "VDesktopShareFlow.h"
#include "VGetMessageApplyFlow.h"
#include "VGetMessagesFlow.h"
#include "VUpdateMessageIndexFlow.h"
#include "VRecvFileFlow.h"
#include "VDownloadImageFlow.h"
#include "VDownloadSoundFlow.h"
#include "VGetPeerListFlow.h"
#include "VGetProjectGroupsFlow.h"
#include "VGetProjectListFlow.h"
#include "VGetProjectMemberTypeByUserFlow.h"
#include "VGetProjectsByConditionsFlow.h"
#include "VGetProjectsByConditionsOfMobileFlow.h"
#include "VGetServiceUrlFlow.h"
#include "VLocalDBService.h"
#include "VLoginFlow.h"
#include "VModifyProjectGroupFlow.h"
#include "VModifyProjectGroupItemIndexFlow.h"
#include "VModifyProjectMemberSettingFlow.h"
#include "VRefreshMemberInfoFlow.h"
#include "VRefreshMyPeerInfoFlow.h"
#include "VRefreshPeerInfoFlow.h"
#include "VRemoveProjectFlow.h"
#include "VRemoveProjectGroupFlow.h"
#include "VSaveMemberInfoFlow.h"
#include "VSavePeerInfoFlow.h"
#include "VSaveChatRoomFlow.h"
#include "VSaveToLocalDBFlow.h"
#include "VSendMessageFlow.h"
#include "VSearchPeersFlow.h"
#include "VSqlConditions.h"
#include "VTransferProjectflow.h"
#include "VUpdateCustomerFlow.h"
#include "VUpdateProjectSupplyFlow.h"

// Creates the flows without any service; those arrive in init. The QObject base is built before
// the members, so this can already be passed as parent, and Qt deletes child objects together with
// their parent, which is why nothing here deletes a flow. Members are built in the order the class
// declares them, whatever the order of this list, so a flow's constructor must not rely on another
// flow of the facade being set. A new flow needs an entry here and a matching init call below.
VTolVaneFlow::VTolVaneFlow(QObject* parent)
    : QObject(parent),
      mLoginFlow(new VLoginFlow(this)),
      mCreateGroupFlow(new VCreateGroupFlow(this)),
      mModifyGroupNameFlow(new VModifyGroupNameFlow(this)),
      mCreateProjectFlow(new VCreateProjectFlow(this)),
      mGetMembersFlow(new VGetMembersFlow(this)),
      mAddMembersFlow(new VAddMembersFlow(this)),
      mRemoveMembersFlow(new VRemoveMembersFlow(this)),
      mQuitGroupFlow(new VQuitGroupFlow(this)),
      mDeleteFriendFlow(new VDeleteFriendFlow(this)),
      mDeleteGroupFlow(new VDeleteGroupFlow(this)),
      mGetFriendListFlow(new VGetFriendListFlow(this)),
      mGetProjectListFlow(new VGetProjectListFlow(this)),
      mGetGroupListFlow(new VGetGroupListFlow(this)),
      mSavePeerInfoFlow(new VSavePeerInfoFlow(this)),
      mSaveMemberInfoFlow(new VSaveMemberInfoFlow(this)),
      mSearchPeersFlow(new VSearchPeersFlow(this)),
      mRefreshPeerInfoFlow(new VRefreshPeerInfoFlow(this)),
      mAdjustMembersFlow(new VAdjustMembersFlow(this)),
      mRefreshMemberInfoFlow(new VRefreshMemberInfoFlow(this)),
      mGetPeerListFlow(new VGetPeerListFlow(this)),
      mGetDictionariesFlow(new VGetDictionariesFlow(this)),
      mGetServiceUrlFlow(new VGetServiceUrlFlow(this)),
      mAddProjectGroupFlow(new VAddProjectGroupFlow(this)),
      mGetProjectGroupsFlow(new VGetProjectGroupsFlow(this)),
      mModifyProjectGroupFlow(new VModifyProjectGroupFlow(this)),
      mRemoveProjectGroupFlow(new VRemoveProjectGroupFlow(this)),
      mModifyProjectGroupItemIndexFlow(new VModifyProjectGroupItemIndexFlow(this)),
      mTransferProjectflow(new VTransferProjectflow(this)),
      mGetCitiesAndHotCitiesFlow(new VGetCitiesAndHotCitiesFlow(this)),
      mGetCitiesByConditionsFlow(new VGetCitiesByConditionsFlow(this)),
      mModifyProjectMemberSettingFlow(new VModifyProjectMemberSettingFlow(this)),
      mCommitProjectFlow(new VCommitProjectFlow(this)),
      mCreateProjectMemoFlow(new VCreateProjectMemoFlow(this)),
      mGetProjectMemoListFlow(new VGetProjectMemoListFlow(this)),
      mModifyProjectMemoFlow(new VModifyProjectMemoFlow(this)),
      mDeleteProjectMemoFlow(new VDeleteProjectMemoFlow(this)),
      mGetProjectMemoInfoFlow(new VGetProjectMemoInfoFlow(this)),
      mGetProjectMemoListCountFlow(new VGetProjectMemoListCountFlow(this)),
      mCreateProjectSupervisionFlow(new VCreateProjectSupervisionFlow(this)),
      mGetProjectSupervisionListFlow(new VGetProjectSupervisionListFlow(this)),
      mModifyProjectSupervisionFlow(new VModifyProjectSupervisionFlow(this)),
      mDeleteProjectSupervisionFlow(new VDeleteProjectSupervisionFlow(this)),
      mGetProjectSupervisionInfoFlow(new VGetProjectSupervisionInfoFlow(this)),
      mGetProjectSupervisionListCountFlow(new VGetProjectSupervisionListCountFlow(this)),
      mCreateProjectSignFlow(new VCreateProjectSignFlow(this)),
      mCancelProjectSignFlow(new VCancelProjectSignFlow(this)),
      mCreateProjectPostFlow(new VCreateProjectPostFlow(this)),
      mDeleteProjectPostFlow(new VDeleteProjectPostFlow(this)),
      mCreateDataStateFlow(new VCreateDataStateFlow(this)),
      mSetProjectSignRemindFlow(new VSetProjectSignRemindFlow(this)),
      mGetProjectsByConditionsOfMobileFlow(new VGetProjectsByConditionsOfMobileFlow(this)),
      mSaveToLocalDBFlow(new VSaveToLocalDBFlow(this)),
      mRefreshMyPeerInfoFlow(new VRefreshMyPeerInfoFlow(this)),
      mUpdateCustomerFlow(new VUpdateCustomerFlow(this)),
      mUpdateProjectSupplyFlow(new VUpdateProjectSupplyFlow(this)),
      mGetInternationalAreaCodeByConditionsFlow(
          new VGetInternationalAreaCodeByConditionsFlow(this)),
      mGetProjectsByConditionsFlow(new VGetProjectsByConditionsFlow(this)),
      mGetDataStateList(new VGetDataStateList(this)),
      mGetReadingReminderCountGroupByProjectFlow(new VGetReadingReminderCountGroupByProjectFlow(this)),
      mGetReadingReminderCountFlow(new VGetReadingReminderCountFlow(this)),
      mModifyDataStateFlow(new VModifyDataStateFlow(this)),
      mGetReadingReminderListFlow(new VGetReadingReminderListFlow(this)),
      mSetReadingRemindersFlow(new VSetReadingRemindersFlow(this)),
      mGetProjectLogListFlow(new VGetProjectLogListFlow(this)),
      mGetMyProjectUnReadDataState(new VGetMyProjectUnReadDataState(this)),
      mCreateDefinedDictionaryFlow(new VCreateDefinedDictionaryFlow(this)),
      mGetDefinedDictionaryByConditionsFlow(new VGetDefinedDictionaryByConditionsFlow(this)),
      mCheckProjectDataFlow(new VCheckProjectDataFlow(this)),
      mRemoveProjectFlow(new VRemoveProjectFlow(this)),
      mGetProjectMemberTypeByUserFlow(new VGetProjectMemberTypeByUserFlow(this)),
      mGetChatRoomFlow(new VGetChatRoomFlow(this)),
      mSaveChatRoomFlow(new VSaveChatRoomFlow(this)),
      mSendMessageFlow(new VSendMessageFlow(this)),
      mGetMessageApplyFlow(new VGetMessageApplyFlow(this)),
      mDesktopShareFlow(new VDesktopShareFlow(this)),
      mCheckProjectNameByConditionFlow(new VCheckProjectNameByConditionFlow(this)),
      mGetConstructionNodeLibByConditionFlow(new VGetConstructionNodeLibByConditionFlow(this)),
      mGetMessagesFlow(new VGetMessagesFlow(this)),
      mUpdateMessageIndexFlow(new VUpdateMessageIndexFlow(this)),
      mRecvFileFlow(new VRecvFileFlow(this)),
      mDownloadImageFlow(new VDownloadImageFlow(this)),
      mDownloadSoundFlow(new VDownloadSoundFlow(this)),
      mGetCompanyListFlow(new VGetCompanyListFlow(this)),
      mSignOutCompanyFlow(new VSignOutCompanyFlow(this)),
      mGetCompanyOrganizationFlow(new VGetCompanyOrganizationFlow(this)),
      mGetDepartmentsFlow(new VGetDepartmentsFlow(this)),
      mRefreshDepartmentFlow(new VRefreshDepartmentFlow(this)),
      mGetDepartmentMembersFlow(new VGetDepartmentMembersFlow(this)),
      mGetDepartmentAndMembersFlow(new VGetDepartmentAndMembersFlow(this)),
      mGetCompanyContactListFlow(new VGetCompanyContactListFlow(this)),
      mGetMyDepartmentByConditionsFlow(new VGetMyDepartmentByConditionsFlow(this)),
      mGetVerifyApplyFlow(new VGetVerifyApplyFlow(this)),
      mSendVerifyApplyFlow(new VSendVerifyApplyFlow(this)),
      mReceiveVerifyApplyFlow(new VReceiveVerifyApplyFlow(this)),
      mModifyVerifyApplyFlow(new VModifyVerifyApplyFlow(this)),
      mAddBlackContactFlow(new VAddBlackContactFlow(this)),
      mGetBlackContactsFlow(new VGetBlackContactsFlow(this)),
      mRemoveBlackContactFlow(new VRemoveBlackContactFlow(this)),
      mGetCompanieAppsOfDeviceTypeFlow(new VGetCompanieAppsOfDeviceTypeFlow(this)),
      mGetUserAppsFlow(new VGetUserAppsFlow(this)),
      mGetSpaceListFlow(new VGetSpaceListFlow(this)),
      mGetUserAttentionSpacesFlow(new VGetUserAttentionSpacesFlow(this)),
      mRemoveSpaceAttentionFlow(new VRemoveSpaceAttentionFlow(this)),
      mGetSpaceBrowsingLogsFlow(new VGetSpaceBrowsingLogsFlow(this))
{
}

// Stores the six collaborators and then hands each flow the ones it works with. Nothing here
// creates or deletes a collaborator, so their lifetime is settled by the caller, and they must
// outlive the use of the flows. The constructor has already built the flows, so this method only
// dereferences existing objects. There is no return value: it reports nothing about a missing
// service.
void VTolVaneFlow::init(VTolVaneUser* user, VChatSdk* chatSdk, VNetworkDBService* networkDBService,
                        VLocalDBService* localDBService, VServiceUrl* serviceUrl,
                        VDictionary* dictionary)
{
    // The members are set before the calls below because those calls pass the members, not the
    // parameters. Moving a flow's init above this block would hand it whatever the members held
    // before. mLocalDBService is also read later by loadCacheData.
    mUser = user;
    mChatSdk = chatSdk;
    mNetworkDBService = networkDBService;
    mLocalDBService = localDBService;
    mServiceUrl = serviceUrl;
    mDictionary = dictionary;

    // Set up ahead of the login flow, so that the pointer given to setDictionariesFlow refers to a
    // flow that already has its services. This is the one flow that is handed mDictionary.
    mGetDictionariesFlow->init(mUser, mNetworkDBService, mDictionary);
    // The one flow that is handed mServiceUrl. Code that needs the holder elsewhere has to get it
    // by another way than through the flows set up here.
    mGetServiceUrlFlow->init(mUser, mNetworkDBService, mServiceUrl);
    // Sign-in needs the chat SDK as well as the network database service, as it covers the
    // instant-messaging login too.
    mLoginFlow->init(mUser, mChatSdk, mNetworkDBService);
    // A sign-in loads the dictionaries after the instant-messaging login.
    mLoginFlow->setDictionariesFlow(mGetDictionariesFlow);
    // From here on most flows take the same pair, the user and the network database service. The
    // calls are independent of each other unless one flow is passed to another, so their order
    // matters only for the member adjustment, which comes after the two flows it is given.
    mCreateGroupFlow->init(mUser, mNetworkDBService);
    mModifyGroupNameFlow->init(mUser, mNetworkDBService);
    mCreateProjectFlow->init(mUser, mNetworkDBService);
    mGetMembersFlow->init(mUser, mNetworkDBService);
    mAddMembersFlow->init(mUser, mNetworkDBService);
    mRemoveMembersFlow->init(mUser, mNetworkDBService);
    mQuitGroupFlow->init(mUser, mNetworkDBService);
    mDeleteFriendFlow->init(mUser, mNetworkDBService);
    mDeleteGroupFlow->init(mUser, mNetworkDBService);
    mGetFriendListFlow->init(mUser, mNetworkDBService);
    mGetProjectListFlow->init(mUser, mNetworkDBService);
    mGetGroupListFlow->init(mUser, mNetworkDBService);
    mSavePeerInfoFlow->init(mUser, mNetworkDBService);
    mSaveMemberInfoFlow->init(mUser, mNetworkDBService);
    mSearchPeersFlow->init(mUser, mNetworkDBService);
    mRefreshPeerInfoFlow->init(mUser, mNetworkDBService);
    // The adjustment drives the removal and addition flows.
    mAdjustMembersFlow->init(mUser, mNetworkDBService, mAddMembersFlow, mRemoveMembersFlow);
    // This flow and the next one take only the network database service. They are not given the
    // user here, so code in them that needs the current user must get it from its caller or
    // through a changed init.
    mRefreshMemberInfoFlow->init(mNetworkDBService);
    mGetPeerListFlow->init(mNetworkDBService);
    mGetProjectGroupsFlow->init(mUser, mNetworkDBService);
    mAddProjectGroupFlow->init(mUser, mNetworkDBService);
    mModifyProjectGroupFlow->init(mUser, mNetworkDBService);
    mRemoveProjectGroupFlow->init(mUser, mNetworkDBService);
    mModifyProjectGroupItemIndexFlow->init(mUser, mNetworkDBService);
    mTransferProjectflow->init(mUser, mNetworkDBService);
    mGetCitiesAndHotCitiesFlow->init(mUser, mNetworkDBService);
    mGetCitiesByConditionsFlow->init(mUser, mNetworkDBService);
    mModifyProjectMemberSettingFlow->init(mUser, mNetworkDBService);
    mCommitProjectFlow->init(mUser, mNetworkDBService);
    mCreateProjectMemoFlow->init(mUser, mNetworkDBService);
    mGetProjectMemoListFlow->init(mUser, mNetworkDBService);
    mModifyProjectMemoFlow->init(mUser, mNetworkDBService);
    mDeleteProjectMemoFlow->init(mUser, mNetworkDBService);
    mGetProjectMemoInfoFlow->init(mUser, mNetworkDBService);
    mGetProjectMemoListCountFlow->init(mUser, mNetworkDBService);
    mCreateProjectSupervisionFlow->init(mUser, mNetworkDBService);
    mGetProjectSupervisionListFlow->init(mUser, mNetworkDBService);
    mModifyProjectSupervisionFlow->init(mUser, mNetworkDBService);
    mDeleteProjectSupervisionFlow->init(mUser, mNetworkDBService);
    mGetProjectSupervisionInfoFlow->init(mUser, mNetworkDBService);
    mGetProjectSupervisionListCountFlow->init(mUser, mNetworkDBService);
    mCreateProjectSignFlow->init(mUser, mNetworkDBService);
    mCancelProjectSignFlow->init(mUser, mNetworkDBService);
    mCreateProjectPostFlow->init(mUser, mNetworkDBService);
    mDeleteProjectPostFlow->init(mUser, mNetworkDBService);
    mCreateDataStateFlow->init(mUser, mNetworkDBService);
    mSetProjectSignRemindFlow->init(mUser, mNetworkDBService);
    mGetProjectsByConditionsOfMobileFlow->init(mUser, mNetworkDBService);
    // Takes the local database service first and the network one second. This is the instance that
    // saveCacheData, removeCacheRow and deleteCacheData work through, so those three depend on
    // this line having run.
    mSaveToLocalDBFlow->init(mUser, mLocalDBService, mNetworkDBService);
    mRefreshMyPeerInfoFlow->init(mUser, mNetworkDBService);
    mUpdateCustomerFlow->init(mUser, mNetworkDBService);
    mUpdateProjectSupplyFlow->init(mUser, mNetworkDBService);
    mGetInternationalAreaCodeByConditionsFlow->init(mUser, mNetworkDBService);
    mGetProjectsByConditionsFlow->init(mUser, mNetworkDBService);
    mGetDataStateList->init(mUser, mNetworkDBService);
    mGetReadingReminderCountGroupByProjectFlow->init(mUser, mNetworkDBService);
    mGetReadingReminderCountFlow->init(mUser, mNetworkDBService);
    mModifyDataStateFlow->init(mUser, mNetworkDBService);
    mGetReadingReminderListFlow->init(mUser, mNetworkDBService);
    mSetReadingRemindersFlow->init(mUser, mNetworkDBService);
    mGetProjectLogListFlow->init(mUser, mNetworkDBService);
    mGetMyProjectUnReadDataState->init(mUser, mNetworkDBService);
    mCreateDefinedDictionaryFlow->init(mUser, mNetworkDBService);
    mGetDefinedDictionaryByConditionsFlow->init(mUser, mNetworkDBService);
    mCheckProjectDataFlow->init(mUser, mNetworkDBService);
    mRemoveProjectFlow->init(mUser, mNetworkDBService);
    mGetProjectMemberTypeByUserFlow->init(mUser, mNetworkDBService);
    mGetChatRoomFlow->init(mUser, mNetworkDBService);
    // Gets both database services, local first as for the local save flow, whereas the flow that
    // fetches a chat room just above gets only the network one.
    mSaveChatRoomFlow->init(mUser, mLocalDBService, mNetworkDBService);
    // Gets the chat SDK besides the network database service, in the same argument order as the
    // login flow.
    mSendMessageFlow->init(mUser, mChatSdk, mNetworkDBService);
    mGetMessageApplyFlow->init(mUser, mNetworkDBService);
    mDesktopShareFlow->init(mUser, mNetworkDBService);
    mCheckProjectNameByConditionFlow->init(mUser, mNetworkDBService);
    mGetConstructionNodeLibByConditionFlow->init(mUser, mNetworkDBService);
    // Both message flows, this one and the next, get the two database services with the network
    // one first. That is the reverse of the local save and chat room save flows, so check the
    // order when copying one of these lines.
    mGetMessagesFlow->init(mUser, mNetworkDBService, mLocalDBService);
    mUpdateMessageIndexFlow->init(mUser, mNetworkDBService, mLocalDBService);
    // Receiving a file gets the chat SDK, the user and the network database service, while the
    // image and sound downloads that follow get the chat SDK alone.
    mRecvFileFlow->init(mUser, mChatSdk, mNetworkDBService);
    mDownloadImageFlow->init(mChatSdk);
    mDownloadSoundFlow->init(mChatSdk);
    mGetCompanyListFlow->init(mUser, mNetworkDBService);
    mSignOutCompanyFlow->init(mUser, mNetworkDBService);
    mGetCompanyOrganizationFlow->init(mUser, mNetworkDBService);
    mGetDepartmentsFlow->init(mUser, mNetworkDBService);
    mRefreshDepartmentFlow->init(mUser, mNetworkDBService);
    mGetDepartmentMembersFlow->init(mUser, mNetworkDBService);
    mGetDepartmentAndMembersFlow->init(mUser, mNetworkDBService);
    mGetCompanyContactListFlow->init(mUser, mNetworkDBService);
    mGetMyDepartmentByConditionsFlow->init(mUser, mNetworkDBService);
    mGetVerifyApplyFlow->init(mUser, mNetworkDBService);
    mSendVerifyApplyFlow->init(mUser, mNetworkDBService);
    mReceiveVerifyApplyFlow->init(mUser, mNetworkDBService);
    mModifyVerifyApplyFlow->init(mUser, mNetworkDBService);
    mAddBlackContactFlow->init(mUser, mNetworkDBService);
    mGetBlackContactsFlow->init(mUser, mNetworkDBService);
    mRemoveBlackContactFlow->init(mUser, mNetworkDBService);
    mGetCompanieAppsOfDeviceTypeFlow->init(mUser, mNetworkDBService);
    mGetUserAppsFlow->init(mUser, mNetworkDBService);
    mGetSpaceListFlow->init(mUser, mNetworkDBService);
    mGetUserAttentionSpacesFlow->init(mUser, mNetworkDBService);
    mRemoveSpaceAttentionFlow->init(mUser, mNetworkDBService);
    mGetSpaceBrowsingLogsFlow->init(mUser, mNetworkDBService);
}

// Like the other flow getters, returns the instance built in the constructor, not a new one, so
// callers share one object and whatever state it keeps. The facade goes on holding the pointer, so
// a caller must not delete it. The method is const because it leaves the facade unchanged, yet the
// flow it returns can be changed and started.
VLoginFlow* VTolVaneFlow::getLoginFlow() const
{
    return mLoginFlow;
}

// Returns the flow, not an address. The getters whose flow name already starts with "Get" write
// that word once: this one returns mGetServiceUrlFlow, while getLoginFlow returns mLoginFlow.
VGetServiceUrlFlow* VTolVaneFlow::getServiceUrlFlow() const
{
    return mGetServiceUrlFlow;
}

// The same object that init gave to the login flow. A caller who starts it from here shares it
// with the dictionary loading of a sign-in, so the two uses are not independent of each other.
VGetDictionariesFlow* VTolVaneFlow::getDictionariesFlow() const
{
    return mGetDictionariesFlow;
}

// One of two separate city flows; the next getter returns the one that works by conditions. Both
// get the same services in init, so the type is what tells them apart.
VGetCitiesAndHotCitiesFlow* VTolVaneFlow::getCitiesAndHotCitiesFlow() const
{
    return mGetCitiesAndHotCitiesFlow;
}

VGetCitiesByConditionsFlow* VTolVaneFlow::getCitiesByConditionsFlow() const
{
    return mGetCitiesByConditionsFlow;
}

VCreateProjectFlow* VTolVaneFlow::getCreateProjectFlow() const
{
    return mCreateProjectFlow;
}

// Fetching and creating differ only by one word in the getters: getProjectListFlow returns the
// fetching flow, getCreateProjectFlow the creating one. The same pattern holds for the memo and
// supervision getters further down.
VGetProjectListFlow* VTolVaneFlow::getProjectListFlow() const
{
    return mGetProjectListFlow;
}

VCommitProjectFlow* VTolVaneFlow::getCommitProjectFlow() const
{
    return mCommitProjectFlow;
}

// A different object from the one of getProjectsByConditionsFlow, with its own type. State or
// results of one are not visible through the other, so a caller has to keep to the one it started.
VGetProjectsByConditionsOfMobileFlow* VTolVaneFlow::getProjectsByConditionsOfMobileFlow() const
{
    return mGetProjectsByConditionsOfMobileFlow;
}

VGetProjectsByConditionsFlow* VTolVaneFlow::getProjectsByConditionsFlow() const
{
    return mGetProjectsByConditionsFlow;
}

VCheckProjectNameByConditionFlow* VTolVaneFlow::getCheckProjectNameByConditionFlow() const
{
    return mCheckProjectNameByConditionFlow;
}

VGetConstructionNodeLibByConditionFlow* VTolVaneFlow::getConstructionNodeLibByConditionFlow() const
{
    return mGetConstructionNodeLibByConditionFlow;
}

VAddProjectGroupFlow* VTolVaneFlow::getAddProjectGroupFlow() const
{
    return mAddProjectGroupFlow;
}

VGetProjectGroupsFlow* VTolVaneFlow::getProjectGroupsFlow() const
{
    return mGetProjectGroupsFlow;
}

VModifyProjectGroupFlow* VTolVaneFlow::getModifyProjectGroupFlow() const
{
    return mModifyProjectGroupFlow;
}

VRemoveProjectGroupFlow* VTolVaneFlow::getRemoveProjectGroupFlow() const
{
    return mRemoveProjectGroupFlow;
}

VModifyProjectGroupItemIndexFlow* VTolVaneFlow::getModifyProjectGroupItemIndexFlow() const
{
    return mModifyProjectGroupItemIndexFlow;
}

// The type, its header, the member and this getter are all spelled with a small f in "flow". The
// spelling of the include matters on file systems that tell upper from lower case, so a rename has
// to change all of them together.
VTransferProjectflow* VTolVaneFlow::getTransferProjectflow() const
{
    return mTransferProjectflow;
}

VModifyProjectMemberSettingFlow* VTolVaneFlow::getModifyProjectMemberSettingFlow() const
{
    return mModifyProjectMemberSettingFlow;
}

VCheckProjectDataFlow* VTolVaneFlow::getCheckProjectDataFlow() const
{
    return mCheckProjectDataFlow;
}

VRemoveProjectFlow* VTolVaneFlow::getRemoveProjectFlow() const
{
    return mRemoveProjectFlow;
}

VGetProjectMemberTypeByUserFlow* VTolVaneFlow::getProjectMemberTypeByUserFlow() const
{
    return mGetProjectMemberTypeByUserFlow;
}

VUpdateCustomerFlow* VTolVaneFlow::getUpdateCustomerFlow() const
{
    return mUpdateCustomerFlow;
}

VUpdateProjectSupplyFlow* VTolVaneFlow::getUpdateProjectSupplyFlow() const
{
    return mUpdateProjectSupplyFlow;
}

// The const on the next line belongs to the signature. Without it the definition would no longer
// match a const declaration in the class and would not compile.
VGetInternationalAreaCodeByConditionsFlow* VTolVaneFlow::getInternationalAreaCodeByConditionsFlow()
    const
{
    return mGetInternationalAreaCodeByConditionsFlow;
}

VCreateDefinedDictionaryFlow* VTolVaneFlow::getCreateDefinedDictionaryFlow() const
{
    return mCreateDefinedDictionaryFlow;
}

VGetDefinedDictionaryByConditionsFlow* VTolVaneFlow::getDefinedDictionaryByConditionsFlow() const
{
    return mGetDefinedDictionaryByConditionsFlow;
}

// Gives direct access to the flow behind saveCacheData, removeCacheRow and deleteCacheData. A
// caller who uses it directly passes by what deleteCacheData adds: the stop on an empty id and the
// choice between editing a cached list and deleting by condition.
VSaveToLocalDBFlow* VTolVaneFlow::getSaveToLocalDBFlow() const
{
    return mSaveToLocalDBFlow;
}

VGetChatRoomFlow* VTolVaneFlow::getChatRoomFlow() const
{
    return mGetChatRoomFlow;
}

// Saves through both database services given in init, unlike getChatRoomFlow above, whose flow
// gets only the network one.
VSaveChatRoomFlow* VTolVaneFlow::getSaveChatRoomFlow() const
{
    return mSaveChatRoomFlow;
}

VSendMessageFlow* VTolVaneFlow::getSendMessageFlow() const
{
    return mSendMessageFlow;
}

// Not to be confused with getRefreshMyPeerInfoFlow, which returns a separate flow of another type.
// Both get the user and the network database service.
VRefreshPeerInfoFlow* VTolVaneFlow::getRefreshPeerInfoFlow() const
{
    return mRefreshPeerInfoFlow;
}

VGetFriendListFlow* VTolVaneFlow::getFriendListFlow() const
{
    return mGetFriendListFlow;
}

VDeleteFriendFlow* VTolVaneFlow::getDeleteFriendFlow() const
{
    return mDeleteFriendFlow;
}

VSearchPeersFlow* VTolVaneFlow::getSearchPeersFlow() const
{
    return mSearchPeersFlow;
}

VSavePeerInfoFlow* VTolVaneFlow::getSavePeerInfoFlow() const
{
    return mSavePeerInfoFlow;
}

// The flow behind this getter is set up with the network database service alone, without the user,
// as is the one of getRefreshMemberInfoFlow.
VGetPeerListFlow* VTolVaneFlow::getPeerListFlow() const
{
    return mGetPeerListFlow;
}

VGetGroupListFlow* VTolVaneFlow::getGroupListFlow() const
{
    return mGetGroupListFlow;
}

VGetMembersFlow* VTolVaneFlow::getMembersFlow() const
{
    return mGetMembersFlow;
}

VSaveMemberInfoFlow* VTolVaneFlow::getSaveMemberInfoFlow() const
{
    return mSaveMemberInfoFlow;
}

VRefreshMemberInfoFlow* VTolVaneFlow::getRefreshMemberInfoFlow() const
{
    return mRefreshMemberInfoFlow;
}

VRefreshMyPeerInfoFlow* VTolVaneFlow::getRefreshMyPeerInfoFlow() const
{
    return mRefreshMyPeerInfoFlow;
}

VGetMessageApplyFlow* VTolVaneFlow::getMessageApplyFlow() const
{
    return mGetMessageApplyFlow;
}

VDesktopShareFlow* VTolVaneFlow::getDesktopShareFlow() const
{
    return mDesktopShareFlow;
}

// Works with the local database service as well as the network one, as does the flow of the next
// getter. A change in how messages are stored locally should be checked against both.
VGetMessagesFlow* VTolVaneFlow::getMessagesFlow() const
{
    return mGetMessagesFlow;
}

VUpdateMessageIndexFlow* VTolVaneFlow::getUpdateMessageIndexFlow() const
{
    return mUpdateMessageIndexFlow;
}

VRecvFileFlow* VTolVaneFlow::getRecvFileFlow() const
{
    return mRecvFileFlow;
}

// This flow and the sound download below have the chat SDK as their only collaborator from init,
// so neither receives a database service there in which to record a finished download.
VDownloadImageFlow* VTolVaneFlow::getDownloadImageFlow() const
{
    return mDownloadImageFlow;
}

VDownloadSoundFlow* VTolVaneFlow::getDownloadSoundFlow() const
{
    return mDownloadSoundFlow;
}

// Reads directly from the local database service and returns the result at once, without going
// through the save flow's instance; only its static cachedList is used to turn the stored data
// into the object returned. The caller gets a plain object and no error value.
QJsonObject VTolVaneFlow::loadCacheData(int dataType)
{
    // Without a local database service the call yields an empty object instead of dereferencing
    // null. The caller cannot tell this case from a cached object that is itself empty.
    if (!mLocalDBService)
        return QJsonObject();
    return VSaveToLocalDBFlow::cachedList(mLocalDBService->loadCacheFromLocalDB(dataType));
}

// Stores data as the cache of the given type. The layout of the row is left to VSaveToLocalDBFlow
// in both directions: cacheRow builds what is saved here, and cachedList takes what loadCacheData
// reads. A change to one therefore has to be matched in the other, or stored caches no longer load
// as they were saved.
void VTolVaneFlow::saveCacheData(int dataType, QJsonObject data)
{
    mSaveToLocalDBFlow->saveCache(dataType, VSaveToLocalDBFlow::cacheRow(dataType, data));
}

// Takes an entry out of the cache of the given type in LastEntry mode, where deleteCacheData uses
// EveryEntry. Despite the name it asks for an entry to be removed from the cache, not for a delete
// by SQL condition, and it does so for whatever type it is given.
void VTolVaneFlow::removeCacheRow(int dataType, QString id)
{
    mSaveToLocalDBFlow->removeFromCache(dataType, id, VSaveToLocalDBFlow::LastEntry);
}

// Removes what is stored under an id, by one of two ways chosen by the type. With dataType 3 and
// id "42" the entry 42 is removed from inside the cached list of type 3. With dataType 7 and id
// "42" a condition on the Id column is built and passed to deleteData. Zero, negative numbers and
// everything above 6 take the second way.
void VTolVaneFlow::deleteCacheData(int dataType, QString id)
{
    // An empty id names no entry, so nothing is touched in either way of deleting.
    if (id.isEmpty())
        return;
    // Types 1 to 6 are each one cached-list row whose "Id" is the type, so a
    // condition on the entry's id would match nothing.
    if (dataType >= 1 && dataType <= 6) {
        // EveryEntry asks for all entries with this id, so that duplicates in the list do not
        // leave one behind.
        mSaveToLocalDBFlow->removeFromCache(dataType, id, VSaveToLocalDBFlow::EveryEntry);
        // Ends here so the condition below is not used as well. As the row's own Id is its type,
        // dataType 3 with id "3" would otherwise match the row itself and could delete the whole
        // list instead of one entry.
        return;
    }
    // Starts as false, so the delete runs only if toString reports success.
    bool ok = false;
    // The id is passed through arg instead of being joined into the text, which leaves it to
    // VSqlConditions to write the value in the form SQLite expects. Keep it so when adding further
    // conditions, since the id comes from the caller.
    const QString condition =
        VSqlConditions(QStringLiteral("Id = %1"), VSqlConditions::SQLite).arg(id).toString(&ok);
    // A condition that could not be built must not reach deleteData, because a wrong or empty one
    // might select other rows than the one meant. The failure ends silently: the caller gets no
    // sign that nothing was deleted.
    if (ok)
        mSaveToLocalDBFlow->deleteData(dataType, condition);
}

VCreateGroupFlow* VTolVaneFlow::getCreateGroupFlow() const
{
    return mCreateGroupFlow;
}

VModifyGroupNameFlow* VTolVaneFlow::getModifyGroupNameFlow() const
{
    return mModifyGroupNameFlow;
}

// The same object that the member adjustment drives, as is the one of getRemoveMembersFlow. A
// caller listening to it may therefore also see work started by an adjustment, not only its own.
VAddMembersFlow* VTolVaneFlow::getAddMembersFlow() const
{
    return mAddMembersFlow;
}

VRemoveMembersFlow* VTolVaneFlow::getRemoveMembersFlow() const
{
    return mRemoveMembersFlow;
}

VQuitGroupFlow* VTolVaneFlow::getQuitGroupFlow() const
{
    return mQuitGroupFlow;
}

VDeleteGroupFlow* VTolVaneFlow::getDeleteGroupFlow() const
{
    return mDeleteGroupFlow;
}

// Works through the shared addition and removal flows instead of private ones, so an adjustment
// and a direct use of those flows meet in the same objects.
VAdjustMembersFlow* VTolVaneFlow::getAdjustMembersFlow() const
{
    return mAdjustMembersFlow;
}

VCreateProjectMemoFlow* VTolVaneFlow::getCreateProjectMemoFlow() const
{
    return mCreateProjectMemoFlow;
}

VGetProjectMemoListFlow* VTolVaneFlow::getProjectMemoListFlow() const
{
    return mGetProjectMemoListFlow;
}

VModifyProjectMemoFlow* VTolVaneFlow::getModifyProjectMemoFlow() const
{
    return mModifyProjectMemoFlow;
}

VDeleteProjectMemoFlow* VTolVaneFlow::getDeleteProjectMemoFlow() const
{
    return mDeleteProjectMemoFlow;
}

VGetProjectMemoInfoFlow* VTolVaneFlow::getProjectMemoInfoFlow() const
{
    return mGetProjectMemoInfoFlow;
}

// The supervision getters mirror the memo ones above: create, list, modify, delete and info. The
// types are separate, so a change in behavior made for memos has to be repeated for supervisions
// where it is wanted.
VCreateProjectSupervisionFlow* VTolVaneFlow::getCreateProjectSupervisionFlow() const
{
    return mCreateProjectSupervisionFlow;
}

VGetProjectSupervisionListFlow* VTolVaneFlow::getProjectSupervisionListFlow() const
{
    return mGetProjectSupervisionListFlow;
}

VModifyProjectSupervisionFlow* VTolVaneFlow::getModifyProjectSupervisionFlow() const
{
    return mModifyProjectSupervisionFlow;
}

VDeleteProjectSupervisionFlow* VTolVaneFlow::getDeleteProjectSupervisionFlow() const
{
    return mDeleteProjectSupervisionFlow;
}

VGetProjectSupervisionInfoFlow* VTolVaneFlow::getProjectSupervisionInfoFlow() const
{
    return mGetProjectSupervisionInfoFlow;
}

VGetCompanyListFlow* VTolVaneFlow::getCompanyListFlow() const
{
    return mGetCompanyListFlow;
}

VSignOutCompanyFlow* VTolVaneFlow::getSignOutCompanyFlow() const
{
    return mSignOutCompanyFlow;
}

VGetCompanyOrganizationFlow* VTolVaneFlow::getCompanyOrganizationFlow() const
{
    return mGetCompanyOrganizationFlow;
}

VGetDepartmentsFlow* VTolVaneFlow::getDepartmentsFlow() const
{
    return mGetDepartmentsFlow;
}

VRefreshDepartmentFlow* VTolVaneFlow::getRefreshDepartmentFlow() const
{
    return mRefreshDepartmentFlow;
}

VGetDepartmentMembersFlow* VTolVaneFlow::getDepartmentMembersFlow() const
{
    return mGetDepartmentMembersFlow;
}

VGetDepartmentAndMembersFlow* VTolVaneFlow::getDepartmentAndMembersFlow() const
{
    return mGetDepartmentAndMembersFlow;
}

VGetCompanyContactListFlow* VTolVaneFlow::getCompanyContactListFlow() const
{
    return mGetCompanyContactListFlow;
}

VGetMyDepartmentByConditionsFlow* VTolVaneFlow::getMyDepartmentByConditionsFlow() const
{
    return mGetMyDepartmentByConditionsFlow;
}

VCreateProjectSignFlow* VTolVaneFlow::getCreateProjectSignFlow() const
{
    return mCreateProjectSignFlow;
}

VCancelProjectSignFlow* VTolVaneFlow::getCancelProjectSignFlow() const
{
    return mCancelProjectSignFlow;
}

VCreateProjectPostFlow* VTolVaneFlow::getCreateProjectPostFlow() const
{
    return mCreateProjectPostFlow;
}

VDeleteProjectPostFlow* VTolVaneFlow::getDeleteProjectPostFlow() const
{
    return mDeleteProjectPostFlow;
}

// Returns the flow and sets nothing itself; "Set" is part of the flow's name.
// getSetReadingRemindersFlow below reads the same way.
VSetProjectSignRemindFlow* VTolVaneFlow::getSetProjectSignRemindFlow() const
{
    return mSetProjectSignRemindFlow;
}

VGetProjectLogListFlow* VTolVaneFlow::getProjectLogListFlow() const
{
    return mGetProjectLogListFlow;
}

VGetMyProjectUnReadDataState* VTolVaneFlow::getMyProjectUnReadDataState() const
{
    return mGetMyProjectUnReadDataState;
}

// Returns a flow object and not the list, though neither the type nor the getter ends in "Flow".
// The same goes for getMyProjectUnReadDataState above.
VGetDataStateList* VTolVaneFlow::getDataStateList() const
{
    return mGetDataStateList;
}

VGetReadingReminderCountGroupByProjectFlow* VTolVaneFlow::getReadingReminderCountGroupByProjectFlow() const
{
    return mGetReadingReminderCountGroupByProjectFlow;
}

// Separate from the flow of getReadingReminderCountGroupByProjectFlow; the types differ, so one
// cannot stand in for the other.
VGetReadingReminderCountFlow* VTolVaneFlow::getReadingReminderCountFlow() const
{
    return mGetReadingReminderCountFlow;
}

VModifyDataStateFlow* VTolVaneFlow::getModifyDataStateFlow() const
{
    return mModifyDataStateFlow;
}

VGetReadingReminderListFlow* VTolVaneFlow::getReadingReminderListFlow() const
{
    return mGetReadingReminderListFlow;
}

VSetReadingRemindersFlow* VTolVaneFlow::getSetReadingRemindersFlow() const
{
    return mSetReadingRemindersFlow;
}

VCreateDataStateFlow* VTolVaneFlow::getCreateDataStateFlow() const
{
    return mCreateDataStateFlow;
}

// Verify applications have four flows, to get, send, receive and modify. getMessageApplyFlow,
// further up, belongs to none of them and returns a type of its own.
VGetVerifyApplyFlow* VTolVaneFlow::getVerifyApplyFlow() const
{
    return mGetVerifyApplyFlow;
}

VSendVerifyApplyFlow* VTolVaneFlow::getSendVerifyApplyFlow() const
{
    return mSendVerifyApplyFlow;
}

VReceiveVerifyApplyFlow* VTolVaneFlow::getReceiveVerifyApplyFlow() const
{
    return mReceiveVerifyApplyFlow;
}

VModifyVerifyApplyFlow* VTolVaneFlow::getModifyVerifyApplyFlow() const
{
    return mModifyVerifyApplyFlow;
}

VAddBlackContactFlow* VTolVaneFlow::getAddBlackContactFlow() const
{
    return mAddBlackContactFlow;
}

VGetBlackContactsFlow* VTolVaneFlow::getBlackContactsFlow() const
{
    return mGetBlackContactsFlow;
}

VRemoveBlackContactFlow* VTolVaneFlow::getRemoveBlackContactFlow() const
{
    return mRemoveBlackContactFlow;
}

// "Companie" is the spelling used by the type, the header, the member and this getter alike, so
// correcting it in one place alone would break the build.
VGetCompanieAppsOfDeviceTypeFlow* VTolVaneFlow::getCompanieAppsOfDeviceTypeFlow() const
{
    return mGetCompanieAppsOfDeviceTypeFlow;
}

VGetUserAppsFlow* VTolVaneFlow::getUserAppsFlow() const
{
    return mGetUserAppsFlow;
}

VGetSpaceListFlow* VTolVaneFlow::getSpaceListFlow() const
{
    return mGetSpaceListFlow;
}

VGetUserAttentionSpacesFlow* VTolVaneFlow::getUserAttentionSpacesFlow() const
{
    return mGetUserAttentionSpacesFlow;
}

VRemoveSpaceAttentionFlow* VTolVaneFlow::getRemoveSpaceAttentionFlow() const
{
    return mRemoveSpaceAttentionFlow;
}

VGetSpaceBrowsingLogsFlow* VTolVaneFlow::getSpaceBrowsingLogsFlow() const
{
    return mGetSpaceBrowsingLogsFlow;
}
