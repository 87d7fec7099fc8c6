#include "VCloudApp.h"

#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VIconProvider.h"
#include "VTolvaneAgent.h"

VCloudApp::VCloudApp(QObject* parent)
    : QObject(parent),
      m_cloudSystem(new VCloudSystem(this)),
      m_storage(new VCloudStorage(this)),
      m_agent(new VTolvaneAgent(this)),
      m_iconProvider(new VIconProvider)
{
    m_cloudSystem->setStorage(m_storage);
}

VCloudApp* VCloudApp::instance()
{
    static VCloudApp* app = new VCloudApp;
    return app;
}

VCloudSystem* VCloudApp::cloudSystem() const
{
    return m_cloudSystem;
}

VCloudStorage* VCloudApp::storage() const
{
    return m_storage;
}

VTolvaneAgent* VCloudApp::agent() const
{
    return m_agent;
}

VIconProvider* VCloudApp::iconProvider() const
{
    return m_iconProvider;
}

void VCloudApp::init(const QString&, const QJsonObject&, double) {}
