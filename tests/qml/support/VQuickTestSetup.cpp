#include "VQuickTestSetup.h"

#include <QDebug>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QtQml>
#include <QSettings>
#include <QtTest>
#include <QtWebEngine>

#include <cstdio>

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
    // Qt Quick Test's log takes every message and passes none on, so a test
    // hears the engine's own warnings: a TypeError or ReferenceError of one of
    // our documents fails the test function it happens in.
    QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors) {
            const QString text = error.toString();
            if (!QmlWarnings::isDocumentError(text))
                continue;
            if (!QTest::currentTestFunction())
                std::fprintf(stderr, "FAIL!  : outside a test function: %s\n", qPrintable(text));
            QTest::qFail(qPrintable(QStringLiteral("a script error of a document: ") + text),
                         qPrintable(error.url().toString()), error.line());
        }
    });
}
