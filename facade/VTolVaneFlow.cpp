#include "VTolVaneFlow.h"

#include "VCheckProjectNameByConditionFlow.h"
#include "VCommitProjectFlow.h"
#include "VCreateProjectFlow.h"
#include "VDeleteFriendFlow.h"
#include "VGetChatRoomFlow.h"
#include "VGetCitiesAndHotCitiesFlow.h"
#include "VGetCitiesByConditionsFlow.h"
#include "VGetConstructionNodeLibByConditionFlow.h"
#include "VGetDictionariesFlow.h"
#include "VGetFriendListFlow.h"
#include "VGetMessageApplyFlow.h"
#include "VGetPeerListFlow.h"
#include "VGetProjectListFlow.h"
#include "VGetProjectsByConditionsFlow.h"
#include "VGetProjectsByConditionsOfMobileFlow.h"
#include "VGetServiceUrlFlow.h"
#include "VLocalDBService.h"
#include "VLoginFlow.h"
#include "VRefreshMyPeerInfoFlow.h"
#include "VRefreshPeerInfoFlow.h"
#include "VSavePeerInfoFlow.h"
#include "VSaveToLocalDBFlow.h"
#include "VSearchPeersFlow.h"
#include "VSqlConditions.h"

VTolVaneFlow::VTolVaneFlow(QObject* parent)
    : QObject(parent),
      mLoginFlow(new VLoginFlow(this)),
      mCreateProjectFlow(new VCreateProjectFlow(this)),
      mDeleteFriendFlow(new VDeleteFriendFlow(this)),
      mGetFriendListFlow(new VGetFriendListFlow(this)),
      mGetProjectListFlow(new VGetProjectListFlow(this)),
      mSavePeerInfoFlow(new VSavePeerInfoFlow(this)),
      mSearchPeersFlow(new VSearchPeersFlow(this)),
      mRefreshPeerInfoFlow(new VRefreshPeerInfoFlow(this)),
      mGetPeerListFlow(new VGetPeerListFlow(this)),
      mGetDictionariesFlow(new VGetDictionariesFlow(this)),
      mGetServiceUrlFlow(new VGetServiceUrlFlow(this)),
      mGetCitiesAndHotCitiesFlow(new VGetCitiesAndHotCitiesFlow(this)),
      mGetCitiesByConditionsFlow(new VGetCitiesByConditionsFlow(this)),
      mCommitProjectFlow(new VCommitProjectFlow(this)),
      mGetProjectsByConditionsOfMobileFlow(new VGetProjectsByConditionsOfMobileFlow(this)),
      mSaveToLocalDBFlow(new VSaveToLocalDBFlow(this)),
      mRefreshMyPeerInfoFlow(new VRefreshMyPeerInfoFlow(this)),
      mGetProjectsByConditionsFlow(new VGetProjectsByConditionsFlow(this)),
      mGetChatRoomFlow(new VGetChatRoomFlow(this)),
      mGetMessageApplyFlow(new VGetMessageApplyFlow(this)),
      mCheckProjectNameByConditionFlow(new VCheckProjectNameByConditionFlow(this)),
      mGetConstructionNodeLibByConditionFlow(new VGetConstructionNodeLibByConditionFlow(this))
{
}

void VTolVaneFlow::init(VTolVaneUser* user, VChatSdk* chatSdk, VNetworkDBService* networkDBService,
                        VLocalDBService* localDBService, VServiceUrl* serviceUrl,
                        VDictionary* dictionary)
{
    mUser = user;
    mChatSdk = chatSdk;
    mNetworkDBService = networkDBService;
    mLocalDBService = localDBService;
    mServiceUrl = serviceUrl;
    mDictionary = dictionary;

    mGetDictionariesFlow->init(mUser, mNetworkDBService, mDictionary);
    mGetServiceUrlFlow->init(mUser, mNetworkDBService, mServiceUrl);
    mLoginFlow->init(mUser, mChatSdk, mNetworkDBService);
    // A sign-in loads the dictionaries after the instant-messaging login.
    mLoginFlow->setDictionariesFlow(mGetDictionariesFlow);
    mCreateProjectFlow->init(mUser, mNetworkDBService);
    mDeleteFriendFlow->init(mUser, mNetworkDBService);
    mGetFriendListFlow->init(mUser, mNetworkDBService);
    mGetProjectListFlow->init(mUser, mNetworkDBService);
    mSavePeerInfoFlow->init(mUser, mNetworkDBService);
    mSearchPeersFlow->init(mUser, mNetworkDBService);
    mRefreshPeerInfoFlow->init(mUser, mNetworkDBService);
    mGetPeerListFlow->init(mNetworkDBService);
    mGetCitiesAndHotCitiesFlow->init(mUser, mNetworkDBService);
    mGetCitiesByConditionsFlow->init(mUser, mNetworkDBService);
    mCommitProjectFlow->init(mUser, mNetworkDBService);
    mGetProjectsByConditionsOfMobileFlow->init(mUser, mNetworkDBService);
    mSaveToLocalDBFlow->init(mUser, mLocalDBService, mNetworkDBService);
    mRefreshMyPeerInfoFlow->init(mUser, mNetworkDBService);
    mGetProjectsByConditionsFlow->init(mUser, mNetworkDBService);
    mGetChatRoomFlow->init(mUser, mNetworkDBService);
    mGetMessageApplyFlow->init(mUser, mNetworkDBService);
    mCheckProjectNameByConditionFlow->init(mUser, mNetworkDBService);
    mGetConstructionNodeLibByConditionFlow->init(mUser, mNetworkDBService);
}

VLoginFlow* VTolVaneFlow::getLoginFlow() const
{
    return mLoginFlow;
}

VGetServiceUrlFlow* VTolVaneFlow::getServiceUrlFlow() const
{
    return mGetServiceUrlFlow;
}

VGetDictionariesFlow* VTolVaneFlow::getDictionariesFlow() const
{
    return mGetDictionariesFlow;
}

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

VGetProjectListFlow* VTolVaneFlow::getProjectListFlow() const
{
    return mGetProjectListFlow;
}

VCommitProjectFlow* VTolVaneFlow::getCommitProjectFlow() const
{
    return mCommitProjectFlow;
}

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

VSaveToLocalDBFlow* VTolVaneFlow::getSaveToLocalDBFlow() const
{
    return mSaveToLocalDBFlow;
}

VGetChatRoomFlow* VTolVaneFlow::getChatRoomFlow() const
{
    return mGetChatRoomFlow;
}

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

VGetPeerListFlow* VTolVaneFlow::getPeerListFlow() const
{
    return mGetPeerListFlow;
}

VRefreshMyPeerInfoFlow* VTolVaneFlow::getRefreshMyPeerInfoFlow() const
{
    return mRefreshMyPeerInfoFlow;
}

VGetMessageApplyFlow* VTolVaneFlow::getMessageApplyFlow() const
{
    return mGetMessageApplyFlow;
}

QJsonObject VTolVaneFlow::loadCacheData(int dataType)
{
    if (!mLocalDBService)
        return QJsonObject();
    return VSaveToLocalDBFlow::cachedList(mLocalDBService->loadCacheFromLocalDB(dataType));
}

void VTolVaneFlow::saveCacheData(int dataType, QJsonObject data)
{
    mSaveToLocalDBFlow->saveCache(dataType, VSaveToLocalDBFlow::cacheRow(dataType, data));
}

void VTolVaneFlow::removeCacheRow(int dataType, QString id)
{
    mSaveToLocalDBFlow->removeFromCache(dataType, id, VSaveToLocalDBFlow::LastEntry);
}

void VTolVaneFlow::deleteCacheData(int dataType, QString id)
{
    if (id.isEmpty())
        return;
    // Types 1 to 6 are each one cached-list row whose "Id" is the type, so a
    // condition on the entry's id would match nothing.
    if (dataType >= 1 && dataType <= 6) {
        mSaveToLocalDBFlow->removeFromCache(dataType, id, VSaveToLocalDBFlow::EveryEntry);
        return;
    }
    bool ok = false;
    const QString condition =
        VSqlConditions(QStringLiteral("Id = %1"), VSqlConditions::SQLite).arg(id).toString(&ok);
    if (ok)
        mSaveToLocalDBFlow->deleteData(dataType, condition);
}
