/*
 * Builds the program's long-lived services, wires them together and answers for them to QML,
 * native callers and the entities. The constructor creates the parts, setup hands them to
 * m_service and connects its signals, and afterDataLoaded links that service to the cloud system.
 * teardown stops the chat, network and cloud work; the destructor signs out and frees what has no
 * parent. login needs setup first, since the service gets its user, agent and stores there.
 */
#include "VTolVaneApp.h"

#include <QDebug>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include "VChatAgent.h"
#include "VChatSdk.h"
#include "VCloudApp.h"
#include "VChatHostAdapter.h"
#include "VCloudHostAdapter.h"
#include "VCloudSystem.h"
#include "VDictionary.h"
#include "VLibraryPath.h"
#include "VLocalDBService.h"
#include "VMessageService.h"
#include "VNetworkDBService.h"
#include "VResidentMemory.h"
#include "VServiceUrl.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VWebModules.h"

// Assigned only once the constructor has returned, so nothing the constructor runs may call
// instance(): it would still find null and build a second object.
static VTolVaneApp* g_app = nullptr;
// From the main window's lists to giving back the heap the sign-in freed.
static constexpr int kSettleMs = 3000;

VTolVaneApp* VTolVaneApp::instance()
{
    if (!g_app) {
        g_app = new VTolVaneApp;
        // Gone with the application object, before its widgets and windows.
        qAddPostRoutine([] { delete g_app; });
    }
    return g_app;
}

VTolVaneApp::VTolVaneApp(QObject* parent)
    : QObject(parent),
      m_windowScale(1.0),
      m_errorCode(0)
{
    // Ends in a slash, so a file name can be appended directly: home /home/u gives
    // /home/u/.tolvane/.cache/. The folder itself is made in setup.
    m_cacheDir = QDir::homePath() + QStringLiteral("/.tolvane") + QStringLiteral("/.cache/");
    m_connectionName = QStringLiteral("LocalChatMessage");
    m_entitySchema = QStringLiteral(":/qml/entitycass/TolvEntities.json");
    m_upgradeFolder = QStringLiteral(":/qml/entitycass/upgrade/");

    // Children of this object, freed by QObject's destructor after the body of ~VTolVaneApp; the
    // agent and the two database services have no parent and are deleted by hand.
    m_user = new VTolVaneUser(this);
    m_service = new VTolVaneService(this);
    m_serviceUrl = new VServiceUrl(this);
    m_dictionary = new VDictionary(this);

    // The agent library is loaded from the program's own folder, never from
    // the working folder.
    m_chatAgent = new VChatAgent;
    const QString agentFile = VLibraryPath::libraryFile(QStringLiteral("VChatService"));
    if (!m_chatAgent->load(agentFile)) {
        // A failed load is only recorded and construction goes on, so the caller must check
        // getErrorCode() or lastErrorMessage() before relying on the agent.
        m_errorCode = 2035;
        m_lastErrorMessage = QStringLiteral("加载即时通讯代理dll失败");
        qDebug() << m_lastErrorMessage << agentFile;
    }

    m_chatSdk = VChatSdk::instance();
    m_networkDBService = new VNetworkDBService;
    m_localDBService = new VLocalDBService;
    m_cloudApp = VCloudApp::instance();
    // The first host registered stays; one set before this object was built is not replaced.
    if (!VEntityHost::instance())
        VEntityHost::setInstance(this);
}

VTolVaneApp::~VTolVaneApp()
{
    // Signing out comes first because setup gave the service pointers to the SDK, agent and stores
    // deleted next.
    m_service->logout(false);
    delete m_chatSdk;
    delete m_chatAgent;
    delete m_networkDBService;
    delete m_localDBService;
    // An object built through the public constructor need not be the shared one; its end must then
    // leave g_app alone.
    if (g_app == this)
        g_app = nullptr;
}

VTolVaneUser* VTolVaneApp::user() const { return m_user; }
VTolVaneService* VTolVaneApp::service() const { return m_service; }
VServiceUrl* VTolVaneApp::serviceUrl() const { return m_serviceUrl; }
VDictionary* VTolVaneApp::dictionary() const { return m_dictionary; }
VChatSdk* VTolVaneApp::chatSdk() const { return m_chatSdk; }
VChatAgent* VTolVaneApp::chatAgent() const { return m_chatAgent; }
VNetworkDBService* VTolVaneApp::networkDBService() const { return m_networkDBService; }
VLocalDBService* VTolVaneApp::localDBService() const { return m_localDBService; }
VCloudApp* VTolVaneApp::cloudApp() const { return m_cloudApp; }
QString VTolVaneApp::cacheDir() const { return m_cacheDir; }

QString VTolVaneApp::industry() const { return QStringLiteral("JZHY"); }
QString VTolVaneApp::title() const { return m_title; }
QString VTolVaneApp::version() const { return m_version; }
QString VTolVaneApp::logo() const { return QStringLiteral("qrc:/resources/images/tolvanelogo.png"); }
QString VTolVaneApp::logo2() const { return QStringLiteral("qrc:/resources/images/tolvanelogo2.png"); }
QString VTolVaneApp::windowIcon() const { return QStringLiteral("qrc:/resources/images/tolvaneicon.png"); }
QString VTolVaneApp::serviceHomePage() const { return VNetworkDBService::serviceHomePage(); }
QString VTolVaneApp::loginGif() const
{
    return QStringLiteral("qrc:/resources/images/cln_ee_login_background.gif");
}
double VTolVaneApp::windowScale() const { return m_windowScale; }
QString VTolVaneApp::lastErrorMessage() const { return m_lastErrorMessage; }

VPeerInfo* VTolVaneApp::sharedPeer(const QString& userId)
{
    return m_service ? m_service->getPeerInfo(userId, true) : nullptr;
}

// Without a service it returns false and leaves both strings untouched; otherwise it writes
// through both pointers, which must not be null.
bool VTolVaneApp::cacheFolders(QString* imageDir, QString* fileDir)
{
    if (!m_service)
        return false;
    *imageDir = m_service->getImageCachePath();
    *fileDir = m_service->getFileCachePath();
    return true;
}

void VTolVaneApp::refreshProjectGroupList(VProjectInfo* project)
{
    if (m_service)
        m_service->refreshProjectGroupList(project);
}

void VTolVaneApp::pictureStepFailed(bool forward)
{
    if (!m_service)
        return;
    if (forward)
        m_service->emitGetNextPicError();
    else
        m_service->emitGetPrePicError();
}

void VTolVaneApp::pictureStepFound(bool forward, int from, const QString& fromId,
                                   const QString& picId, const QString& picPath,
                                   const QString& previewCache, const QString& projectId)
{
    if (!m_service)
        return;
    if (forward)
        emit m_service->getNextPicSuccess(from, fromId, picId, picPath, previewCache, false, -1,
                                          projectId);
    else
        m_service->emitGetPrePicSuccess(from, fromId, picId, picPath, previewCache, false, -1,
                                        projectId);
}

// The cloud user has the session's token already (the facade passes it on).
void VTolVaneApp::onLoginSuccess()
{
    m_networkDBService->getMessageService()->registerService(m_user->id());
}

void VTolVaneApp::setWindowScale(double arg)
{
    // The comparison is relative, to about one part in 10^12: a step from 1.0 to 1.0000000000001
    // counts as no change and emits nothing.
    if (qFuzzyCompare(m_windowScale, arg))
        return;
    m_windowScale = arg;
    emit windowScaleChanged();
}

void VTolVaneApp::setLastErrorMessage(QString errorMsg) { m_lastErrorMessage = errorMsg; }

// Declared without a result in the meta-object; native callers use lastErrorMessage().
void VTolVaneApp::getLastErrorMessage() {}

// Independent of the error text: setting one leaves the other as it was, so report both together.
void VTolVaneApp::setErrorCode(int errorCode) { m_errorCode = errorCode; }
int VTolVaneApp::getErrorCode() { return m_errorCode; }

// Call once, before login: each call creates another pair of adapters and connects the sign-in and
// sign-out handlers again. The application's names must be set already, as the web folders to
// clear are derived from them.
void VTolVaneApp::setup(QString title, QString version)
{
    m_title = title;
    m_version = version;
    for (const QString& folder : VWebModules::removeStoredData())
        qDebug() << "VTolVaneApp::setup" << QStringLiteral("删除网页缓存:") << folder;
    QDir().mkpath(m_cacheDir);
    m_networkDBService->setServer(m_user, m_version);
    m_localDBService->setup(m_connectionName, m_entitySchema, m_upgradeFolder);
    m_service->setupServices(m_user, m_chatSdk, m_chatAgent, m_networkDBService,
                             m_localDBService, m_cloudApp, m_serviceUrl, m_dictionary);
    // The cloud part reaches the facade only through this host.
    new VCloudHostAdapter(m_service, m_serviceUrl, this);
    // The chat rooms likewise.
    new VChatHostAdapter(m_service, this);
    // Being direct, onLoginSuccess runs in the emitting thread and has returned before the emit
    // does.
    connect(m_service, &VTolVaneService::loginSuccess, this, &VTolVaneApp::onLoginSuccess,
            Qt::DirectConnection);
    // Nothing sent after a sign-out carries the signed-out user's token.
    connect(m_service, &VTolVaneService::logoutSuccess, this, [this] {
        if (m_cloudApp)
            m_cloudApp->user()->copyFrom(nullptr);
    });
}

// Deletes none of the services itself; the getters keep returning their pointers until the
// destructor runs.
void VTolVaneApp::teardown()
{
    if (m_chatSdk)
        m_chatSdk->uninit();
    m_networkDBService->teardown();
    // The cloud part's threads end with the program, whatever the views asked for.
    if (m_cloudApp) {
        m_cloudApp->cloudSystem()->tearDownStorage(true);
        m_cloudApp->cloudSystem()->shutdown();
    }
}

int VTolVaneApp::login() { return m_service->login(); }
bool VTolVaneApp::logout() { return m_service->logout(false); }
// Title "Tolvane" with version "2.1" gives "Tolvane V2.1"; before setup both are empty and only "
// V" comes back.
QString VTolVaneApp::getAppTitle() { return m_title + QStringLiteral(" V") + m_version; }
QString VTolVaneApp::getAppVersion() { return QStringLiteral("V") + m_version; }

void VTolVaneApp::afterDataLoaded()
{
    // Runs again for every main window (after each sign-in): one connection each.
    VCloudSystem* cloud = m_cloudApp->cloudSystem();
    // Generic because each signal and slot pair has its own types. Pass member functions only: Qt
    // cannot recognise a repeated lambda, so Qt::UniqueConnection would not keep that to one
    // connection.
    const auto link = [this, cloud](auto signal, auto slot) {
        connect(m_service, signal, cloud, slot, Qt::UniqueConnection);
    };
    link(&VTolVaneService::projectAttentionChanged_toCloud,
         &VCloudSystem::onProjectAttentionChanged);
    link(&VTolVaneService::projectNameChanged_toCloud, &VCloudSystem::onProjectNameChanged);
    link(&VTolVaneService::projectRemoved_toCloud, &VCloudSystem::onProjectRemoved);
    link(&VTolVaneService::projectAdded_toCloud, &VCloudSystem::onCreateProjectSuccess);
    link(&VTolVaneService::projectTransfered_toCloud, &VCloudSystem::onProjectTransfered);
    link(&VTolVaneService::projectGroupLoaded_toCloud, &VCloudSystem::onProjectGroupLoaded);
    // setup connected its own handler to this signal earlier, so within one thread the cloud
    // user's copyFrom(nullptr) runs before onLogout.
    link(&VTolVaneService::logoutSuccess, &VCloudSystem::onLogout);
    link(&VTolVaneService::connectServerState, &VCloudSystem::onConnectServerState);
    link(&VTolVaneService::nickNameChanged_toCloud, &VCloudSystem::onNickNameChanged);
    link(&VTolVaneService::abortCloud, &VCloudSystem::abort);
    // Runs on every pass, unlike the connections, so each sign-in hands over the JSON of the user
    // then signed in.
    m_cloudApp->init(m_serviceUrl->cloudServiceUrl(), m_user->getUserJson(), 1.0);
    // Once the main window has drawn its lists.
    QTimer::singleShot(kSettleMs, this, &VResidentMemory::releaseFreeHeap);
}

bool VTolVaneApp::isEnterprise() { return true; }
