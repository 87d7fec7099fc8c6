/*
 * Runs the client's session: it wires flows, chat SDK, push service and network workers together
 * and moves the application through its states from sign-in to sign-out. setupServices must run
 * before login, because it hands over the context and makes the connections through which answers
 * arrive. A successful sign-in requests the user's lists, and a counter of open loads ends the
 * list phase when the last one has answered. A session number, raised at each sign-in and each
 * clearing, keeps late answers away from that counter. Connectivity reports lead to an online or
 * offline user or to a reconnect, and the sign-out paths meet in releaseSession, which clears what
 * the next account must not see.
 */
#include "VTolVaneService.h"

#include "VRedaction.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopWidget>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QJSEngine>
#include <QTimer>
#include <QUrl>
#include <utility>

#include "GetMessageCallBack.h"
#include "VAudioManager.h"
#include "VBaseFlow.h"
#include "VChatAgent.h"
#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VChatSdk.h"
#include "VCloudApp.h"
#include "VCloudSystem.h"
#include "VCompanyInfo.h"
#include "VConnectServerTcpPort.h"
#include "VCopyFileManager.h"
#include "VDetectLocalNetwork.h"
#include "VEntityHost.h"
#include "VGetServiceUrlFlow.h"
#include "VLocalDBService.h"
#include "VLogFile.h"
#include "VLoginFlow.h"
#include "VLookupNetwork.h"
#include "VMessageManage.h"
#include "VMessageService.h"
#include "VNetworkDBService.h"
#include "VPeerInfo.h"
#include "VReConnectDeamon.h"
#include "VCreateGroupFlow.h"
#include "VGetCompanyOrganizationFlow.h"
#include "VGetDepartmentsFlow.h"
#include "VGetMembersFlow.h"
#include "VGetVerifyApplyFlow.h"
#include "VGroupInfo.h"
#include "VProjectInfo.h"
#include "VRefreshDepartmentFlow.h"
#include "VRefreshPeerInfoFlow.h"
#include "VSavePeerInfoFlow.h"
#include "VSaveToLocalDBFlow.h"
#include "VSpaceInfo.h"
#include "VTolVaneFlow.h"
#include "VTolVaneUser.h"
#include "VUtility.h"
#include "VUtils.h"
#include "fullScreenWidget.h"

namespace {

// Deployment settings of the instant-messaging SDK and its gateway.
QString imSetting(const char* key, const char* fallback)
{
    // Key and fallback are converted as Latin-1, so both have to stay plain ASCII; other
    // characters would arrive garbled.
    return VUtility::instance()
        ->value(QString::fromLatin1(key), QString::fromLatin1(fallback))
        .toString();
}

// Held as UTF-8 bytes, which is why onErrorOccurred converts it with fromUtf8 before it shows or
// logs the title.
const char kTitle[] = "遇到错误";

}  // namespace

// Builds what can exist without a user. The rest, including the worker objects and nearly all
// connections, waits for setupServices.
VTolVaneService::VTolVaneService(QObject* parent) : QObject(parent)
{
    // Objects created with this as their parent are deleted by Qt along with the service. The
    // audio manager below has no parent and is therefore deleted by hand, in quitApp or in the
    // destructor.
    mFlows = new VTolVaneFlow(this);
    mMessageManage = new VMessageManage(this);
    mDesktopShareTimer = new QTimer(this);
    mDesktopShareTimer->setSingleShot(true);
    mDesktopShareTimer->setObjectName(QStringLiteral("desktopShareTimer"));
    // Needs a QApplication that already exists. Without a desktop object, the screen count and
    // primary screen fall back to 0.
    mDesktop = QApplication::desktop();
    mScreenCount = mDesktop ? mDesktop->screenCount() : 0;
    mPrimaryScreen = mDesktop ? mDesktop->primaryScreen() : 0;
    lowerMinX();
    mAudioManager = new VAudioManager;
    mAudioManager->init();
    resetSessionState();
    storeAppState(AppNew, "VTolVaneService::VTolVaneService");
    // No power request here: the system library it needs is not on this platform.
    mDesktopShareState.storeRelaxed(0);
    mDesktopShare.peerType = -1;
    // Raises newUnreadMessage for the room a message belongs to. A null message, one in state 1
    // and one without a parent room raise nothing.
    connect(this, &VTolVaneService::newMessage, this, [this](VChatMessageInfo* info) {
        VChatRoom* room = info && info->messageState() != 1 ? info->getParent() : nullptr;
        if (room)
            emit newUnreadMessage(room);
    });
}

VTolVaneService::~VTolVaneService()
{
    delete mReConnectDeamon;
    // quitApp stops the threads; one still running here is ended without a wait.
    for (QThread* t : {&mConnectServerThread, &mDetectNetworkThread, &mLookupNetworkThread}) {
        // quit() asks the event loop to end and returns at once; the wait that follows is limited
        // by ThreadQuitWaitMs. For a thread that has ended or was never started, wait() returns
        // true immediately, so this loop costs nothing after a normal quitApp.
        t->quit();
        if (!t->wait(ThreadQuitWaitMs))
            t->terminate();
    }
    // An object whose thread never ran was never handed to deleteLater.
    const std::pair<QThread*, QObject*> workers[] = {
        {&mConnectServerThread, mConnectServerTcpPort},
        {&mDetectNetworkThread, mDetectLocalNetwork},
        {&mLookupNetworkThread, mLookupNetwork}};
    // A worker is null when setupServices never ran. isFinished() is false for a thread that was
    // never started, so its worker is deleted here. Once a thread has finished normally, its
    // deleteLater has already removed the worker, and a second delete would hit freed memory.
    for (const auto& worker : workers) {
        if (worker.second && !worker.first->isFinished())
            delete worker.second;
    }
    // quitApp sets these three pointers to null after deleting them, so when it ran first the
    // deletes here do nothing.
    delete mScreenCapture;
    delete mAudioManager;
    delete mScriptEngine;
}

// The single place where the state changes, so each transition is logged with its origin. The
// release store pairs with the loadAcquire in the readers.
void VTolVaneService::storeAppState(int state, const char* where)
{
    mAppState.storeRelease(state);
    qDebug() << where << "mAppState" << state;
}

// Shared by the constructor and clearLoginInfo. It sets the load counter to zero but leaves the
// session number alone; clearLoginInfo raises that itself, so that answers still on their way
// cannot push the fresh counter below zero.
void VTolVaneService::resetSessionState()
{
    mCurrentProjectCategory = 10;
    mListLoadingCount.storeRelease(0);
    mIntakeDraining = false;
    mChatRoomTopIndex = 0;
    mProjectTopIndex = 0;
    resetListStates();
    mProjectListState = 0;
    mLastProjectListDigest.clear();
}

// Call this once, before login: each run creates new workers and a new reconnect object and adds
// the connections again. The SDK, agent, cloud app, URL holder and network service may be null
// here, and their parts of the setup are then skipped.
void VTolVaneService::setupServices(VTolVaneUser* user, VChatSdk* chatSdk, VChatAgent* chatAgent,
                                    VNetworkDBService* networkDBService,
                                    VLocalDBService* localDBService, VCloudApp* cloudApp,
                                    VServiceUrl* serviceUrl, VDictionary* dictionary)
{
    mUser = user;
    mChatSdk = chatSdk;
    mChatAgent = chatAgent;
    VProjectInfoProvider::setInstance(this);
    mNetworkDBService = networkDBService;
    mLocalDBService = localDBService;
    mCloudApp = cloudApp;
    mServiceUrl = serviceUrl;
    mDictionary = dictionary;

    // Each path ends in a slash, so names can be appended directly. With the home directory
    // /home/u, the cache is /home/u/.tolvane/.cache/ and pictures go to
    // /home/u/.tolvane/.cache/images/. A failure to create the base is reported, and setup carries
    // on.
    mCacheDir = QDir::homePath() + QStringLiteral("/.tolvane") + QStringLiteral("/.cache/");
    if (!QDir().mkpath(mCacheDir))
        onErrorOccurred(-1, QStringLiteral("工作目录创建失败"), QString());
    mImageCacheDir = mCacheDir + QStringLiteral("images/");
    mFileCacheDir = mCacheDir + QStringLiteral("file/");
    mSoundCacheDir = mCacheDir + QStringLiteral("sound/");
    QDir().mkpath(mImageCacheDir);
    QDir().mkpath(mFileCacheDir);
    QDir().mkpath(mSoundCacheDir);

    const QString sdkAppId = imSetting("imSdkAppId", "1400000001");
    const QString accountType = imSetting("imAccountType", "36862");
    if (mChatSdk) {
        mChatSdk->setGatewayCaFile(imSetting("imGatewayCaFile", ""));
        // An SDK that is already initialised keeps its settings. The kick-offline callback below
        // is set in either case, as it belongs to this service rather than to the SDK's
        // initialisation.
        if (!mChatSdk->isInit())
            mChatSdk->init(sdkAppId, accountType, mCacheDir, mImageCacheDir, mFileCacheDir,
                           mSoundCacheDir, &mReceiveMsgListener, imSetting("imGatewayUrl", ""));
        mChatSdk->setKickOfflineCallBack(&mForceOffLineCallBack);
    }
    if (mChatAgent)
        mChatAgent->init(sdkAppId, accountType, mCacheDir);

    // Has to come before the lines below, which fetch flows and give them this service as their
    // organisation host.
    mFlows->init(mUser, mChatSdk, mNetworkDBService, mLocalDBService, mServiceUrl, mDictionary);
    mFlows->getRefreshPeerInfoFlow()->setOrgHost(this);
    mFlows->getCreateGroupFlow()->setOrgHost(this);
    mMessageManage->init(mUser, mFlows->getUpdateMessageIndexFlow(), mFlows->getMessagesFlow(),
                         mLocalDBService);
    connectChatFlows();
    connectAttachments();
    mFlows->getCompanyOrganizationFlow()->setOrgHost(this);
    mFlows->getDepartmentsFlow()->setOrgHost(this);
    mFlows->getRefreshDepartmentFlow()->setOrgHost(this);
    mFlows->getVerifyApplyFlow()->setOrgHost(this);

    // Adapters and services.
    if (mUser)
        connect(mUser, &VFriendInfo::nickChanged, this, &VTolVaneService::updateNickName);
    connect(&mForceOffLineCallBack, &ForceOffLineCallBack::forceOffLineSuccess, this,
            &VTolVaneService::onForceOffLineSuccess);
    if (mNetworkDBService) {
        VMessageService* push = mNetworkDBService->getMessageService();
        // A successful push connection and a successful TCP check from the connect-server worker
        // both end in onConnectSuccess, so either of them can bring the user back online.
        connect(push, &VMessageService::connectSuccess, this, &VTolVaneService::onConnectSuccess);
        connect(push, &VMessageService::connectFailed, this, &VTolVaneService::onConnectFailed);
    }

    // Flows.
    VLoginFlow* loginFlow = mFlows->getLoginFlow();
    connect(loginFlow, &VLoginFlow::loginSuccess, this, &VTolVaneService::onLoginSuccess);
    connect(loginFlow, &VLoginFlow::loginError, this, &VTolVaneService::onLoginError);
    VGetServiceUrlFlow* urlFlow = mFlows->getServiceUrlFlow();
    connect(urlFlow, &VGetServiceUrlFlow::getServiceUrlSuccess, this,
            &VTolVaneService::onGetServiceUrlSuccess);
    connect(urlFlow, &VGetServiceUrlFlow::reloadServiceUrlSuccess, this,
            &VTolVaneService::onReloadServiceUrlSuccess);
    connect(urlFlow, &VGetServiceUrlFlow::reloadServiceUrlError, this,
            &VTolVaneService::reloadServiceUrlError);
    watchServiceUrlFlow(urlFlow);
    connectProjectFlows();
    connectListFlows();
    connectContactFlows();
    connectOrganisationFlows();
    // A renamed project reaches the cloud part at once.
    connect(mFlows->getSavePeerInfoFlow(), &VSavePeerInfoFlow::saveProjectInfoSuccess, this,
            &VTolVaneService::projectNameChanged_toCloud);
    VRefreshPeerInfoFlow* refreshFlow = mFlows->getRefreshPeerInfoFlow();
    connect(refreshFlow, &VRefreshPeerInfoFlow::refreshPeerInfoSuccess, this,
            &VTolVaneService::onRefreshPeerInfoSuccess);
    connect(refreshFlow, &VRefreshPeerInfoFlow::refreshPeerInfoError, this,
            &VTolVaneService::onRefreshPeerInfoError);

    // The flow fills the URL holder; without one there is nothing to ask for.
    if (mServiceUrl)
        urlFlow->execute(false);

    connectDesktopShare();

    // Created without a parent and deleted in the destructor. It has to exist before
    // connectChatConnectivity is called, because that method skips the reConnectRefused connection
    // when this pointer is null, and a refused re-login would then go unnoticed.
    mReConnectDeamon = new VReConnectDeamon(mUser, mChatSdk, mNetworkDBService);
    connect(this, &VTolVaneService::reConnect, mReConnectDeamon, &VReConnectDeamon::onReConnect);
    connect(mReConnectDeamon, &VReConnectDeamon::reConnectSuccess, this,
            &VTolVaneService::onReConnectSuccess);
    connectChatConnectivity();

    // Has no parent because Qt refuses to move an object with a parent to another thread.
    mConnectServerTcpPort = new VConnectServerTcpPort;
    mConnectServerTcpPort->moveToThread(&mConnectServerThread);
    connect(&mConnectServerThread, &QThread::finished, mConnectServerTcpPort,
            &QObject::deleteLater);
    connect(mConnectServerTcpPort, &VConnectServerTcpPort::connectSuccess, this,
            &VTolVaneService::onInnerConnectSuccess);
    connect(mConnectServerTcpPort, &VConnectServerTcpPort::connectFail, this,
            &VTolVaneService::onInnerConnectFailed);
    // The worker is driven through signals, not direct calls. Sender and receiver live in
    // different threads, so Qt queues the call and the slot runs on the worker's thread. A call
    // made before the thread has started waits until its event loop runs.
    connect(this, &VTolVaneService::stopConnectServer, mConnectServerTcpPort,
            &VConnectServerTcpPort::stop);
    connect(this, &VTolVaneService::beginConnectServer, mConnectServerTcpPort,
            &VConnectServerTcpPort::begin);

    // Follows the same pattern as the worker above; its localEnable report comes back queued and
    // is handled on the service's thread.
    mDetectLocalNetwork = new VDetectLocalNetwork;
    mDetectLocalNetwork->moveToThread(&mDetectNetworkThread);
    connect(&mDetectNetworkThread, &QThread::finished, mDetectLocalNetwork, &QObject::deleteLater);
    connect(mDetectLocalNetwork, &VDetectLocalNetwork::localEnable, this,
            &VTolVaneService::onLocalNetworkStateChanged);
    connect(this, &VTolVaneService::beginDetectLocalNetwork, mDetectLocalNetwork,
            &VDetectLocalNetwork::detectLocalNetwork);
    connect(this, &VTolVaneService::stopDetectLocalNetwork, mDetectLocalNetwork,
            &VDetectLocalNetwork::stopDetect);

    mLookupNetwork = new VLookupNetwork;
    mLookupNetwork->moveToThread(&mLookupNetworkThread);
    connect(&mLookupNetworkThread, &QThread::finished, mLookupNetwork, &QObject::deleteLater);
    connect(this, &VTolVaneService::repairWinsock, mLookupNetwork, &VLookupNetwork::repairNetwork);
    connect(this, &VTolVaneService::initShellDll, mLookupNetwork, &VLookupNetwork::init);
    // Both outcomes of a repair go to the same signal, so the receiver has to tell success from
    // failure by the arguments.
    connect(mLookupNetwork, &VLookupNetwork::repairSuccess, this, &VTolVaneService::repairResult);
    connect(mLookupNetwork, &VLookupNetwork::repairError, this, &VTolVaneService::repairResult);
    connect(this, &VTolVaneService::stopDetectNetworkFlux, mLookupNetwork,
            &VLookupNetwork::stopDetect);
    // startDetect is overloaded, and a pointer to it would be ambiguous. This picks the version
    // that takes the detectAll flag of startFlux.
    connect(this, &VTolVaneService::beginDetectNetworkFlux, mLookupNetwork,
            qOverload<bool>(&VLookupNetwork::startDetect));
    connect(mLookupNetwork, &VLookupNetwork::inAndOut, this, &VTolVaneService::fluxChanged);
    connect(mLookupNetwork, &VLookupNetwork::testFinished, this, &VTolVaneService::urlTestFinished);
    connect(this, &VTolVaneService::testUrl, mLookupNetwork, &VLookupNetwork::testUrl);

    // This thread runs from setup on, while the other two are started by the first successful
    // sign-in: network repair and URL tests also have to work for a user who cannot sign in. The
    // init request is queued and so runs on the worker's thread.
    mLookupNetworkThread.start(QThread::NormalPriority);
    emit initShellDll();
}

VDetectLocalNetwork* VTolVaneService::detectLocalNetworkObject() const
{
    // Null until setupServices has created the detector.
    return mDetectLocalNetwork;
}

VReConnectDeamon* VTolVaneService::reConnectDeamon() const
{
    return mReConnectDeamon;
}

// Before setupServices has supplied a user, the entity host's user is returned instead. With
// neither at hand the result is null, so callers have to check it.
VTolVaneUser* VTolVaneService::signedInUser() const
{
    if (mUser)
        return mUser;
    VEntityHost* host = VEntityHost::instance();
    return host ? host->user() : nullptr;
}

VTolVaneFlow* VTolVaneService::flows() const
{
    return mFlows;
}

int VTolVaneService::appState() const
{
    return mAppState.loadAcquire();
}

int VTolVaneService::listLoadingCount() const
{
    return mListLoadingCount.loadAcquire();
}

QString VTolVaneService::cacheDir() const
{
    return mCacheDir;
}

QThread* VTolVaneService::connectServerThread()
{
    // The thread is a member of the service. Callers get its address, must not delete it and must
    // not keep it beyond the service's lifetime.
    return &mConnectServerThread;
}

QThread* VTolVaneService::detectNetworkThread()
{
    return &mDetectNetworkThread;
}

QThread* VTolVaneService::lookupNetworkThread()
{
    return &mLookupNetworkThread;
}

// ---- list-load counter

quint64 VTolVaneService::currentSession() const
{
    // A load remembers this number when it starts and hands it back to getListUnlock, which
    // compares the two.
    return mListSession;
}

// Registers one open load and returns the session it belongs to. fetchAndAdd gives the value
// before the addition, hence the + 1: starting from 0, the log shows 1.
quint64 VTolVaneService::getListLock(const char* caller)
{
    const int count = mListLoadingCount.fetchAndAddOrdered(1) + 1;
    qDebug() << "getListLock" << count << caller;
    return mListSession;
}

// Gives back count units and finishes the list phase when none are left. With 3 units open and a
// count of 2, the atomic call returns 3 and left becomes 1, so the phase goes on; one more unit
// brings left to 0.
void VTolVaneService::getListUnlock(quint64 session, const char* caller, int count)
{
    // The counter has been reset since this load began, so its units no longer exist. Subtracting
    // them would end the new session's list phase too early.
    if (session != mListSession) {
        qDebug() << "getListUnlock" << caller << "answer of an earlier session ignored";
        return;
    }
    const int left = mListLoadingCount.fetchAndAddOrdered(-count) - count;
    qDebug() << "getListUnlock" << left << caller;
    if (left > 0)
        return;
    // What the last unit causes depends on the state. A sign-in cancelled in the meantime is
    // cleaned up now, and a running one is completed. In other states, such as a list reloaded
    // after AppListsLoaded, nothing more happens.
    const int state = mAppState.loadAcquire();
    if (state == AppLoginCancelled) {
        releaseSession();
    } else if (state == AppLoggingIn) {
        // Cancelling is disabled before the state moves on, as a sign-in past this point is ended
        // by signing out. initFinished follows afterGetList, so its receivers already find
        // AppListsLoaded.
        emit disableCancelBtn();
        afterGetList();
        emit initFinished();
        processMessage();
        for (VChatRoom* room : qAsConst(mChatRoomList)) {
            if (room)
                room->refreshTxUnreadCount();
        }
    }
}

void VTolVaneService::afterGetList()
{
    storeAppState(AppListsLoaded, "VTolVaneService::afterGetList");
    // The recent list asked for during the sign-in loads now.
    if (mChatRoomListState == 4) {
        // 4 marks a recent list whose load was postponed. The mark is cleared before the request
        // is made, so it cannot linger and trigger another load later.
        mChatRoomListState = 0;
        getChatRoomList();
    }
}

// The part of a sign-out that logout shares with the late answers of a cancelled sign-in. The room
// saves must have been flushed before this, because the local store is closed here.
void VTolVaneService::releaseSession()
{
    restLogout();
    closeSqlDatabase();
    clearLoginInfo();
}

// ---- sign-in and sign-out

int VTolVaneService::login()
{
    // The last session's objects: its windows are long gone.
    deleteReleasedObjects();
    // Loads of an earlier sign-in can no longer reach the counter.
    ++mListSession;
    mRefusedUserId.clear();
    // Stored before execute, so that this attempt's answer finds AppLoggingIn and not a cancelled
    // or failed state left by the attempt before it.
    storeAppState(AppLoggingIn, "VTolVaneService::login");
    mFlows->getLoginFlow()->execute();
    // The return value says nothing about the outcome; that arrives in onLoginSuccess or
    // onLoginError.
    return 0;
}

// Starts the session: opens the local store, informs the cloud part, requests the lists and starts
// the connection checks.
void VTolVaneService::onLoginSuccess(QJsonObject json)
{
    Q_UNUSED(json)
    if (mAppState.loadAcquire() == AppLoginCancelled) {
        // The user cancelled while the server was answering. The server-side session exists by
        // now, so it is signed out and cleared again instead of being used.
        releaseSession();
        return;
    }
    // One unit is held by this method itself while it issues the requests. If the friend list
    // answered at once, the counter would go from 1 to 2 and back to 1; without the held unit it
    // would reach 0 and end the phase before the other lists were requested.
    mListLoadingCount.storeRelease(0);
    const quint64 session = getListLock("VTolVaneService::onLoginSuccess");
    // The user is the shared peer of its own id and IM id.
    addPeerToCache(mUser);
    openSqlDatabase();
    // The last local message of every conversation: its peers are asked for.
    if (mChatSdk && mLastMsgCallBack)
        mChatSdk->getConversationLastMessages(mLastMsgCallBack);
    VLogFile::instance(QDir::currentPath() + QStringLiteral("/logs"));
    // The cloud part has its own copy of the user and must have the new token before loginSuccess
    // lets other code send cloud requests.
    passSessionToCloud();
    emit loginSuccess();
    addLoginedUserInfo(mUser->account(), mUser->mobilePhone(), mUser->areaCode(), mUser->name());
    // The user's lists, in this order; the list phase ends when the last of
    // them has answered.
    getFriendList();
    getGroupList();
    getCompanyList();
    getProjectList();
    getBlackContactList();
    getSpaceList();
    getChatRoomList();
    // Returns this method's own unit. If the lists have all answered by now, this very call
    // finishes the list phase.
    getListUnlock(session, "VTolVaneService::onLoginSuccess");
    // From here on a forced sign-out goes through logout; before this status is set,
    // onForceOffLineSuccess treats the session as a sign-in to be cancelled.
    mUser->setLoginStatus(VTolVaneUser::LoginFinished);
    if (mConnectServerTcpPort)
        mConnectServerTcpPort->setServer(
            VBaseFlow::stripUrlScheme(mNetworkDBService->getMessageService()->url()));
    // The thread survives a sign-out, which merely stops the worker's activity. The next sign-in
    // finds it running and just sends the begin signal.
    if (!mConnectServerThread.isRunning())
        mConnectServerThread.start(QThread::NormalPriority);
    emit beginConnectServer();
    if (!mDetectNetworkThread.isRunning())
        mDetectNetworkThread.start(QThread::NormalPriority);
    emit beginDetectLocalNetwork();
}

void VTolVaneService::onLoginError(int code, QString error, QString data)
{
    // A failure of a cancelled attempt is not shown to the user; what the attempt had set up is
    // released quietly.
    if (mAppState.loadAcquire() == AppLoginCancelled) {
        releaseSession();
        return;
    }
    // Must precede setLoginStatus(WaitLogin) below. The window reacts to that status by calling
    // cancelLogin, which keeps AppLoginError if it finds it but would otherwise record the attempt
    // as cancelled.
    storeAppState(AppLoginError, "VTolVaneService::onLoginError");
    emit stopConnectServer();
    mUser->setLoginStatus(VTolVaneUser::WaitLogin);
    if (code == 2033) {
        // Taken from the flow before logout clears the session. It stays available until the next
        // login() empties it. For 2033 the accountNotLegal signal replaces the usual error
        // message.
        mRefusedUserId = mFlows->getLoginFlow()->refusedUserId();
        logout(false);
        emit accountNotLegal(2033);
        return;
    }
    onErrorOccurred(code, error, data);
}

// Ends an attempt from outside. The state is set before the SDK and the flow are told, so an
// answer that still arrives is recognised as cancelled and released by onLoginSuccess,
// onLoginError or getListUnlock.
int VTolVaneService::cancelLogin()
{
    // The window cancels whenever the status falls back to waiting, also right
    // after a reported failure: that attempt stays a failed one.
    if (mAppState.loadAcquire() != AppLoginError)
        storeAppState(AppLoginCancelled, "VTolVaneService::cancelLogin");
    if (mChatSdk && mChatSdk->isLogin())
        mChatSdk->logout(nullptr);
    // Queued group loads are dropped, and their units with them.
    if (mAppState.loadAcquire() == AppLoginCancelled)
        refreshProjectGroupList(nullptr);
    mFlows->getLoginFlow()->cancel();
    emit enableBtn();
    return 0;
}

// Returns true when a session was closed. Without a token there is none, and the result is false;
// forceLogout matters in that case alone, where it still signs the chat SDK out. A running desktop
// share is ended on both paths.
bool VTolVaneService::logout(bool forceLogout)
{
    if (!mUser || mUser->getToken().isEmpty()) {
        if (forceLogout && mChatSdk)
            mChatSdk->logout(nullptr);
        if (mDesktopShareState.loadAcquire() != 0) {
            if (mChatAgent)
                mChatAgent->closeDesktopSharing();
            resetDesktopShare();
            emit getTxRoomIdByApplyIdError();
        }
        return false;
    }
    if (mDesktopShareState.loadAcquire() != 0) {
        if (mChatAgent)
            mChatAgent->closeDesktopSharing();
        resetDesktopShare();
        emit getTxRoomIdByApplyIdError();
    }
    // Needs the local store, which releaseSession closes further down; saves still pending after
    // that could no longer be written.
    flushRoomSaves();
    closeMessageBoxes();
    // The history's loads end unanswered before the sign-out's abort, which the
    // index update would answer by sending its request again.
    if (mMessageManage)
        mMessageManage->abortAll();
    if (mChatSdk && mChatSdk->isLogin())
        mChatSdk->logout(nullptr);
    // Stopped before the session is taken apart, so that no automatic re-login starts in the
    // middle of a sign-out.
    if (mReConnectDeamon)
        mReConnectDeamon->stopReConnect();
    // From this line on isSessionKept() is false, and connectivity reports that were already
    // queued no longer start a reconnect.
    storeAppState(AppLoggedOut, "VTolVaneService::logout");
    emit stopConnectServer();
    emit stopDetectLocalNetwork();
    // Reuses the handling of a lost network: the user goes offline, cloud work stops and open
    // requests are aborted. It has to run before releaseSession, whose sign-out request to the
    // server would otherwise be aborted as well.
    onLocalNetworkStateChanged(false);
    if (mCloudApp && mCloudApp->cloudSystem())
        mCloudApp->cloudSystem()->tearDownStorage(true);
    releaseSession();
    // Emitted last, so that receivers find the lists empty and the store closed.
    emit logoutSuccess();
    return true;
}

// Leads back to the sign-in window at the user's wish. Background work is stopped first, and then
// logout does the clearing.
void VTolVaneService::relogin()
{
    if (mReConnectDeamon)
        mReConnectDeamon->stopReConnect();
    emit stopDetectNetworkFlux();
    emit clearTrayMessage();
    emit stopConnectServer();
    emit stopDetectLocalNetwork();
    // Member loads under way end quietly on the way out (their aborted
    // requests would otherwise report a failure).
    if (mFlows)
        mFlows->getMembersFlow()->abortAll();
    abortAllRequests();
    // A sign-out the user asked for has no reason to show. The forced sign-out and the refused
    // re-login do the opposite and store a code and text before they call logout.
    mLastErrorCode = 0;
    mLastErrorMessage.clear();
    if (mUser)
        mUser->setAutoLogin(false);
    // The session's objects leave it in logout's clearLoginInfo, once its
    // windows were closed.
    logout(false);
}

// Every room and peer of the account (the lists, the cache and whatever
// else the user object came to own) leaves the session now and is deleted
// when the next session starts: by then no window of this one, nor a model
// of it that would release its delegates, is left to meet a deleted peer.
void VTolVaneService::releaseSessionObjects()
{
    // Generic because the lists hold different element types. It moves entries from the end of the
    // list into mReleasedObjects, skips null ones and leaves the list empty.
    const auto take = [this](auto& list) {
        while (!list.isEmpty()) {
            QObject* object = list.takeLast();
            if (object)
                mReleasedObjects << object;
        }
    };
    // A peer can be in the cache, in a list and among the user's children at once, and is then
    // added several times. Duplicates are left in here and sorted out by deleteReleasedObjects.
    for (VChatRoom* room : qAsConst(mChatRoomCache))
        mReleasedObjects << room;
    mChatRoomCache.clear();
    take(mChatRoomList);
    take(mFriendList);
    take(mBlackContactList);
    take(mCompanyList);
    take(mProjectList);
    take(mGroupList);
    take(mSpaceList);
    take(mAttentionSpaceList);
    for (VPeerInfo* peer : qAsConst(mPeerCache))
        mReleasedObjects << peer;
    if (mUser) {
        // Direct children are enough: objects owned further down are deleted along with their
        // parent.
        for (VPeerInfo* peer :
             mUser->findChildren<VPeerInfo*>(QString(), Qt::FindDirectChildrenOnly))
            mReleasedObjects << peer;
    }
    // onLoginSuccess puts the user into the peer cache, so the loops above have collected it too.
    // It outlives the session and must not be deleted at the next sign-in; removeAll takes out
    // each of its entries.
    mReleasedObjects.removeAll(QPointer<QObject>(mUser));
}

void VTolVaneService::deleteReleasedObjects()
{
    // Entries are guarded pointers that turn null when their object dies earlier, for example with
    // its parent. The set makes sure an object collected twice is scheduled once.
    QSet<QObject*> seen;
    for (const QPointer<QObject>& object : qAsConst(mReleasedObjects)) {
        if (object && !seen.contains(object)) {
            seen.insert(object);
            object->deleteLater();
        }
    }
    mReleasedObjects.clear();
}

void VTolVaneService::clearPeerCaches()
{
    // Downloads are stopped before the objects they may report to are released.
    VUtility::instance()->downloadImageAbort();
    VUtility::instance()->downloadFileAbort();
    releaseSessionObjects();
    // Cleared after releaseSessionObjects, which reads this cache to find the peers to keep for
    // later deletion.
    mPeerCache.clear();
    // The index holds ids of the account signed out: the next one starts empty.
    mIdByTXUserId.clear();
    mFriendIds.clear();
    mBlackContactIds.clear();
    mFriendList.clear();
    mBlackContactList.clear();
    mCompanyList.clear();
    mProjectList.clear();
    mGroupList.clear();
    mSpaceList.clear();
    mAttentionSpaceList.clear();
}

void VTolVaneService::clearChatRoomCaches()
{
    // A room can be in both the cache and the list; the set brings it down to one entry. After
    // releaseSessionObjects both are empty, and the call then comes down to clearChatIntake.
    QSet<VChatRoom*> rooms;
    for (VChatRoom* room : qAsConst(mChatRoomCache))
        rooms.insert(room);
    for (VChatRoom* room : qAsConst(mChatRoomList))
        rooms.insert(room);
    mChatRoomCache.clear();
    mChatRoomList.clear();
    for (VChatRoom* room : qAsConst(rooms))
        room->deleteLater();
    clearChatIntake();
}

void VTolVaneService::clearLoginInfo()
{
    // The order of these two calls matters. clearPeerCaches sets the rooms aside until the next
    // sign-in, whereas clearChatRoomCaches would delete those it finds as soon as the event loop
    // runs, while windows may still be using them.
    clearPeerCaches();
    clearChatRoomCaches();
    resetDesktopShare();
    resetSessionState();
    clearListAcknowledgements();
    // Loads still answering belong to the session just cleared.
    ++mListSession;
    // Tickets, transfers and saves refer to requests of the session that has just ended and would
    // mean nothing to the next account.
    mProjectListTickets.clear();
    mClientListTickets.clear();
    mProjectGroupTickets.clear();
    mPendingTransfers.clear();
    mAttentionSaves.clear();
}

void VTolVaneService::restLogout()
{
    if (mNetworkDBService)
        mNetworkDBService->logout(&mHttpListener);
}

void VTolVaneService::abortAllRequests()
{
    if (mNetworkDBService)
        mNetworkDBService->abortAll();
}

// The same account signed in elsewhere. Code and text are stored before the sign-out, so that they
// can be read when logoutSuccess arrives. A sign-in that has not finished is cancelled instead.
void VTolVaneService::onForceOffLineSuccess()
{
    const QString text = QStringLiteral("您的帐号在另一地点登录，您被迫下线。");
    qDebug() << text;
    mLastErrorCode = 1029;
    mLastErrorMessage = text;
    if (mUser && mUser->loginStatus() == VTolVaneUser::LoginFinished)
        logout(true);
    else
        cancelLogin();
}

// Shuts down for good. It does not go through logout, so the lists are not cleared and no
// logoutSuccess is emitted.
void VTolVaneService::quitApp()
{
    if (mDesktopShareState.loadAcquire() != 0) {
        if (mChatAgent)
            mChatAgent->closeDesktopSharing();
        resetDesktopShare();
    }
    if (mAudioManager)
        mAudioManager->stopAll();
    // Room saves are flushed while the save flow still runs; it is stopped further down.
    flushRoomSaves();
    if (mChatSdk && mChatSdk->isLogin())
        mChatSdk->logout(nullptr);
    if (mReConnectDeamon)
        mReConnectDeamon->stopReConnect();
    emit stopDetectNetworkFlux();
    emit stopConnectServer();
    emit stopDetectLocalNetwork();
    // Copies still running finish detached.
    VCopyFileManager::destroyInstance();
    mCopyFileManager = nullptr;
    // The three threads are asked to quit here and waited for at the end, so they wind down side
    // by side. Each wait is limited by ThreadQuitWaitMs; a thread that needs longer is dealt with
    // in the destructor.
    mConnectServerThread.quit();
    mDetectNetworkThread.quit();
    mLookupNetworkThread.quit();
    mFlows->getSaveToLocalDBFlow()->stop();
    storeAppState(AppQuitting, "VTolVaneService::quitApp");
    delete mScreenCapture;
    mScreenCapture = nullptr;
    mScreenCaptureEnded = true;
    // mScriptApiLoaded stays true, so a later loadScriptApi returns early and does not create a
    // new engine.
    delete mScriptEngine;
    mScriptEngine = nullptr;
    delete mAudioManager;
    mAudioManager = nullptr;
    VLogFile::destroy();
    mConnectServerThread.wait(ThreadQuitWaitMs);
    mDetectNetworkThread.wait(ThreadQuitWaitMs);
    mLookupNetworkThread.wait(ThreadQuitWaitMs);
}

// A store that cannot be opened is reported; the session goes on without
// local history and the file is left as it is.
void VTolVaneService::openSqlDatabase()
{
    // A missing database service counts as nothing to open and is not reported.
    if (!mLocalDBService || mLocalDBService->openSqlDatabase(mUser->folderName()))
        return;
    qDebug() << QStringLiteral("VTolVaneService:数据库打开失败！");
    onErrorOccurred(-1, QStringLiteral("数据库打开失败"), QString());
}

void VTolVaneService::closeSqlDatabase()
{
    if (mLocalDBService)
        mLocalDBService->closeSqlDatabase();
}

int VTolVaneService::getLastErrorCode()
{
    return mLastErrorCode;
}

void VTolVaneService::setLastErrorCode(int code)
{
    mLastErrorCode = code;
}

QString VTolVaneService::getLastErrorMessage()
{
    return mLastErrorMessage;
}

void VTolVaneService::setLastErrorMessage(QString message)
{
    mLastErrorMessage = message;
}

// ---- connectivity

// Only a signed-in session is reconnected: a report that crossed a sign-out, or one
// that comes while an attempt signs in, would start a second sign-in beside it.
bool VTolVaneService::isSessionKept() const
{
    const int state = mAppState.loadAcquire();
    // AppLoggingIn counts as a session because the lists are still loading in that state after the
    // login flow itself has finished. While the flow is Running the answer is false, for then the
    // sign-in is still under way.
    return (state == AppLoggingIn || state == AppListsLoaded) &&
           !(mFlows && mFlows->getLoginFlow()->state() == VLoginFlow::Running);
}

// The server is reachable again. If chat is not signed in, a full reconnect is requested; if it is
// signed in but not yet connected, onChatConnectionRestored takes over later; otherwise the user
// goes online now.
void VTolVaneService::onConnectSuccess()
{
    if (!isSessionKept())
        return;
    if (!mChatSdk || !mChatSdk->isLogin()) {
        emit reConnect();
        return;
    }
    // The SDK signs in again by itself; its return puts the user on line.
    if (!mChatSdk->isConnected())
        return;
    emit connectServerState(true);
    if (!mUser->isOnline())
        mUser->setIsOnline(true);
}

void VTolVaneService::connectChatConnectivity()
{
    if (mChatSdk) {
        connect(mChatSdk, &VChatSdk::connectionLost, this, [this] { onChatConnectionLost(); });
        connect(mChatSdk, &VChatSdk::connectionRestored, this,
                [this] { onChatConnectionRestored(); });
        connect(mChatSdk, &VChatSdk::sessionExpired, this, [this] { onChatSessionExpired(); });
    }
    // Needs the reconnect object, which is why setupServices creates it first.
    if (mReConnectDeamon)
        connect(mReConnectDeamon, &VReConnectDeamon::reConnectRefused, this,
                [this](int code, QString error) { onReConnectRefused(code, error); });
}

// Chat cannot reach its server: the user is off line until it is back.
void VTolVaneService::onChatConnectionLost()
{
    if (!mUser || !isSessionKept())
        return;
    qDebug() << "VTolVaneService::onChatConnectionLost" << QStringLiteral("消息服务器连接断开");
    mUser->setIsOnline(false);
    emit connectServerState(false);
}

void VTolVaneService::onChatConnectionRestored()
{
    // A report may arrive after a sign-out or just as the connection drops again, so the SDK's
    // present condition is checked rather than the signal being taken at its word.
    if (!mUser || !isSessionKept() || !mChatSdk || !mChatSdk->isLogin() || !mChatSdk->isConnected())
        return;
    qDebug() << "VTolVaneService::onChatConnectionRestored"
             << QStringLiteral("消息服务器已重新连接");
    emit connectServerState(true);
    if (!mUser->isOnline())
        mUser->setIsOnline(true);
}

// The chat server no longer takes the session's signature (its sessions were
// dropped): signed in again from the start, with a new signature.
void VTolVaneService::onChatSessionExpired()
{
    if (!mUser || !isSessionKept())
        return;
    mUser->setIsOnline(false);
    emit connectServerState(false);
    // The user is shown as offline in any case. A reconnect is requested just when the SDK no
    // longer considers itself signed in.
    if (!mChatSdk || !mChatSdk->isLogin())
        emit reConnect();
}

// The server refused the account or password of the re-login: the user signs
// in again, told why; the session does not stay without chat.
void VTolVaneService::onReConnectRefused(int code, const QString& error)
{
    Q_UNUSED(error)
    qDebug() << "VTolVaneService::onReConnectRefused" << code;
    if (!mUser || !isSessionKept())
        return;
    // Stored before logout, so that the sign-in window can show why the session ended.
    mLastErrorCode = code;
    mLastErrorMessage = QStringLiteral("自动重新登录失败,帐号或密码已失效,请重新登录。");
    logout(true);
}

void VTolVaneService::onInnerConnectSuccess()
{
    onConnectSuccess();
}

// A failed heartbeat is logged and does not change the user's status. That is left to the chat
// connection and the local network detector.
void VTolVaneService::onConnectFailed()
{
    qDebug() << "VTolVaneService::onConnectFailed" << QStringLiteral("心跳包连接失败");
}

void VTolVaneService::onInnerConnectFailed()
{
    qDebug() << "VTolVaneService::onInnerConnectFailed" << QStringLiteral("内部连接服务器失败");
}

// Called by the detector, and by logout with false to reuse the offline handling.
void VTolVaneService::onLocalNetworkStateChanged(bool enable)
{
    if (!mUser)
        return;
    if (enable) {
        // With the user already online there is nothing to restore. Otherwise requests from before
        // the break are dropped and the server check starts; its success reaches onConnectSuccess,
        // which sets the user online.
        if (mUser->isOnline())
            return;
        emit abortCloud();
        emit resetCloudNetwork();
        abortAllRequests();
        emit beginConnectServer();
        return;
    }
    mUser->setIsOnline(false);
    emit connectServerState(false);
    emit abortCloud();
    // Read before resetDesktopShare clears the share, because abortDesktopSharing below still
    // needs the room id.
    const QString shareRoomId = desktopShareRoomId();
    if (mDesktopShareState.loadAcquire() != 0 || mDesktopShare.room) {
        if (mChatAgent)
            mChatAgent->closeDesktopSharing();
        resetDesktopShare();
        emit abortDesktopSharing(shareRoomId);
    }
    abortAllRequests();
}

// Cloud requests carry the session's token from its start: the cloud part
// keeps its own copy of the user.
void VTolVaneService::passSessionToCloud()
{
    if (mCloudApp && mUser)
        mCloudApp->user()->fillFromJson(mUser->getUserJson());
}

// The re-login filled the user with a new token and signature: whatever holds
// the old ones takes them (the agent reads the SDK's at each share).
void VTolVaneService::onReConnectSuccess()
{
    qDebug() << "VTolVaneService::onReConnectSuccess" << QStringLiteral("重新登陆成功");
    passSessionToCloud();
    VMessageService* push = mNetworkDBService->getMessageService();
    // The push registration is dropped and made again under the user's id, so that it belongs to
    // the renewed session. This follows the cloud update and precedes sessionRenewed, whose
    // receivers can count on both.
    push->unregisterService();
    push->registerService(mUser->id());
    emit connectServerState(true);
    if (!mUser->isOnline())
        mUser->setIsOnline(true);
    emit sessionRenewed();
}

void VTolVaneService::repairNetwork()
{
    // The checker lives on its own thread: the address reaches it before the check.
    const QString server = VNetworkDBService::defaultServiceUrl();
    // Calls queued for one object run in the order they were posted, so setServerAddress is
    // carried out before the repair requested below. The address is captured by value because this
    // method returns before the lambda runs.
    QMetaObject::invokeMethod(
        mLookupNetwork, [lookup = mLookupNetwork, server] { lookup->setServerAddress(server); },
        Qt::QueuedConnection);
    emit repairWinsock();
}

void VTolVaneService::startFlux(bool detectAll)
{
    emit beginDetectNetworkFlux(detectAll);
}

void VTolVaneService::stopFlux()
{
    emit stopDetectNetworkFlux();
}

// Returns whether a test was started, not how it ended; the outcome comes through urlTestFinished.
// An empty address means the default web host. An address needs both a scheme and a host, so a
// bare host name without a scheme is refused.
bool VTolVaneService::urlTest(QString testurl)
{
    if (testurl.isEmpty())
        testurl = VNetworkDBService::defaultWebHost();
    const QUrl url(testurl, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return false;
    emit testUrl(testurl);
    return true;
}

// ---- service URLs

void VTolVaneService::onGetServiceUrlSuccess(QJsonObject json)
{
    // Nothing is left to do: the flow has filled the shared URL holder itself.
    Q_UNUSED(json)
}

void VTolVaneService::reloadServiceUrl()
{
    mFlows->getServiceUrlFlow()->execute(true);
}

void VTolVaneService::onReloadServiceUrlSuccess()
{
    emit reloadServiceUrlSuccess();
}

// ---- errors

void VTolVaneService::onErrorOccurred(int code, QString error, QString data)
{
    // The central point for failures. The log gets a summary of the data instead of its content,
    // as answers can hold personal details.
    qDebug() << "VTolVaneService::onErrorOccurred"
             << "-->" << QString::fromUtf8(kTitle) << "code :" << code << ",error: " << error
             << ",data:" << VRedaction::summary(data.toUtf8());
    const QString title = QString::fromUtf8(kTitle);
    switch (code) {
        // Logged above and then dropped without a message.
        case 997:
            return;
        case 2091:
            // The session is closed before the error is announced, so the message appears once the
            // user is signed out. Codes 6004, 6015 and 6018 use the same order but replace the
            // server's text with their own.
            logout(true);
            emit errorOccurred(title, code, error, data);
            return;
        case 1025:
            // Handled without a message: the reconnect object signs in again, and the user hears
            // of it only if that is refused.
            emit reConnect();
            return;
        case 6004:
            logout(true);
            emit errorOccurred(
                title, code,
                QStringLiteral("您的操作过于频繁，请重新登录，若无法登录请关闭程序后再次登录。"),
                data);
            return;
        case 6015:
        case 6018:
            logout(true);
            emit errorOccurred(
                title, code,
                QStringLiteral(
                    "您的帐号已在线或正在登录中，请重新登录，若无法登录请关闭程序后再次登录。"),
                data);
            return;
        default:
            break;
    }
    // Other codes leave the session as it is. The text passes through shownErrorText, which picks
    // the wording shown for the code.
    emit errorOccurred(title, code, VUtils::shownErrorText(code, error), data);
}

void VTolVaneService::setListener() {}

void VTolVaneService::loadScriptApi()
{
    // Once only: not again after the quit released it.
    if (mScriptApiLoaded)
        return;
    // Set before the engine is created and never reset, so the script is loaded at most once in
    // the life of the service.
    mScriptApiLoaded = true;
    mScriptEngine = new QJSEngine;
    loadApi();
}

void VTolVaneService::loadApi()
{
    // The leading colon makes this a path in the Qt resources compiled into the program, so it
    // does not depend on the working directory.
    const QString path = QStringLiteral(":/qml/api/api.js");
    QFile file(path);
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    else
        qDebug() << "VTolVaneService::loadApi"
                 << QStringLiteral("打开") + path + QStringLiteral("失败");
    mScriptEngine->evaluate(text, path, 1);
}

// Lets other objects raise the service's signal through a plain call; the next two methods do the
// same for the previous picture.
void VTolVaneService::emitGetNextPicError()
{
    emit getNextPicError();
}

// Passes its arguments on unchanged and in the same order as the signal's. A parameter added to
// the signal has to be added here as well.
void VTolVaneService::emitGetPrePicSuccess(int from, QString fromId, QString picId, QString picPath,
                                           QString previewCache, bool bShowDelete,
                                           int chatRoomPeerType, QString projectId)
{
    emit getPrePicSuccess(from, fromId, picId, picPath, previewCache, bShowDelete, chatRoomPeerType,
                          projectId);
}

void VTolVaneService::emitGetPrePicError()
{
    emit getPrePicError();
}
