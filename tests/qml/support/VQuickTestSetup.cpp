#include "VQuickTestSetup.h"

#include <QDebug>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml>
#include <QSettings>
#include <QtWebEngine>

#include "QmlWarnings.h"
#include "RequestCounter.h"
#include "VIconProvider.h"
#include "VNetworkAccessManagerFactory.h"
#include "VQmlRegistration.h"
#include "VRootContext.h"
#include "VSecretStore.h"
#include "VTolVaneApp.h"
#include "VUtility.h"

VQuickTestSetup::VQuickTestSetup()
{
    QtWebEngine::initialize();
}

void VQuickTestSetup::prepareEngine(QQmlEngine* engine)
{
    static bool registered = false;
    static auto* networkFactory = new VNetworkAccessManagerFactory;
    if (!registered) {
        registered = true;
        // Never the desktop's keychain: a store that answers late, as one does.
        auto* store = new VMemorySecretStore;
        store->setAnswerDelay(5);
        VSecretStore::setInstance(store);
        VQmlRegistration::registerMetaTypes();
        VQmlRegistration::registerQmlTypes();
        qmlRegisterType<RequestCounter>("TolvaneTest", 1, 0, "RequestCounter");
        auto* settings = new QSettings(QStringLiteral("Corlan"), QStringLiteral("Tolvane"),
                                       VUtility::instance());
        VUtility::instance()->initUtility(settings, nullptr);
    }
    engine->setNetworkAccessManagerFactory(networkFactory);

    // Same names and order as main; the test engine is not the program's
    // application engine, so "utility" is set here.
    engine->rootContext()->setContextProperty(QStringLiteral("utility"), VUtility::instance());
    VRootContext::publishApplication(engine, VTolVaneApp::instance());
    // The engine owns its image provider, so each engine gets its own.
    engine->addImageProvider(QStringLiteral("iconProvider"), new VIconProvider);
    QString error;
    if (!VRootContext::publishSystemTray(engine, engine, &error))
        qWarning() << "VQuickTestSetup: tray item did not load:" << error;
}

void VQuickTestSetup::qmlEngineAvailable(QQmlEngine* engine)
{
    prepareEngine(engine);
    QmlWarnings::failOnDocumentErrors(engine);
}
