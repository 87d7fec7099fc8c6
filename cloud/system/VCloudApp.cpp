/*
 * Builds the cloud part's objects and ties them together in two stages. The constructor creates
 * them without a user, sets up the cache service, hands the storage to the cloud system and
 * registers the icon lookup. Then init fills the user and passes the shared pointers on, so the
 * API service, the storage and the cloud system are given the same user object.
 */
#include "VCloudApp.h"

#include "VCloudAPIService.h"
#include "VCloudFile.h"
#include "VCloudLocalDBService.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VCloudUser.h"
#include "VIconProvider.h"
#include "VTolvaneAgent.h"

namespace {

VIconProvider::CloudItem cloudItemOf(VCloudStorage* userStorage,
                                     QMap<QString, VCloudStorage*>* companyStorages,
                                     const QString& id)
{
    VCloudItem* item = userStorage ? userStorage->getItem(id) : nullptr;
    // The user's own storage wins; the company storages are searched in key order and the first
    // match ends the search.
    if (!item && companyStorages) {
        for (VCloudStorage* storage : qAsConst(*companyStorages)) {
            if ((item = storage ? storage->getItem(id) : nullptr))
                break;
        }
    }
    VIconProvider::CloudItem out;
    if (!item)
        return out;
    out.found = true;
    out.itemType = item->itemType();
    out.isFile = qobject_cast<VCloudFile*>(item) != nullptr;
    out.icon = item->icon();
    out.ext = item->ext();
    out.localPath = item->getLocalPath();
    return out;
}

}  // namespace

// Only the icon provider has no parent, as its owner can change to the QML engine.
VCloudApp::VCloudApp(QObject* parent)
    : QObject(parent),
      m_user(new VCloudUser(this)),
      m_cloud(new VCloudSystem(this)),
      m_storage(new VCloudStorage(this)),
      m_agent(new VTolvaneAgent(this)),
      m_iconProvider(new VIconProvider),
      m_apiService(new VCloudAPIService(this)),
      m_localDBService(new VCloudLocalDBService(this))
{
    m_localDBService->setup(QStringLiteral("LocalCloud"),
                            QStringLiteral(":/qml/entitycass/CloudEntities.json"),
                            QStringLiteral(":/qml/entitycass/upgrade/"));
    m_cloud->setStorage(m_storage);
    VIconProvider::setItemLookup(cloudItemOf);
}

VCloudApp::~VCloudApp()
{
    // First: its shutdown ends the save thread, which writes through the cache.
    delete m_cloud;
    // Each QObject takes itself off its parent's child list when deleted, so the base destructor
    // does not delete it again.
    delete m_localDBService;
    delete m_apiService;
    if (m_ownsIconProvider)
        delete m_iconProvider;
    delete m_user;
    delete m_storage;
    delete m_agent;
}

VCloudApp* VCloudApp::instance()
{
    static VCloudApp* app = new VCloudApp;
    return app;
}

void VCloudApp::init(const QString& baseUrl, const QJsonObject& userJson, double windowScale)
{
    m_baseUrl = baseUrl;
    // Filled before the calls below, since the cloud system opens the cache under this user's
    // account.
    m_user->fillFromJson(userJson);
    m_windowScale = windowScale;
    m_apiService->setUser(m_user, m_baseUrl);
    m_storage->setup(m_user, m_agent);
    m_cloud->init(m_user, m_storage, m_apiService, m_localDBService, m_agent);
    m_iconProvider->setStorages(m_storage, m_cloud->companyStorages());
}

void VCloudApp::setWindowScale(double windowScale)
{
    if (m_windowScale == windowScale)
        return;
    m_windowScale = windowScale;
    emit windowScaleChanged();
}
