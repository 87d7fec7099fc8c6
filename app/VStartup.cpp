#include "VStartup.h"

#include <QApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <functional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "VCloudApp.h"
#include "VCrashHandler.h"
#include "VCurlMulti.h"
#include "VDpi.h"
#include "VIconProvider.h"
#include "VLogHandler.h"
#include "VHttpLimits.h"
#include "VNetworkAccessManagerFactory.h"
#include "VQmlRegistration.h"
#include "VRedaction.h"
#include "VRootContext.h"
#include "VSecretStore.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"
#include "VUtility.h"
#include "VWarmUp.h"
#include "VWebModules.h"

namespace {

const QString kRootDocument = QStringLiteral("qrc:/qml/MainApp.qml");
// Made by the root document's completion (VS.makeObject), by name, so it is
// none of the documents the root one names.
const QString kSignInDocument = QStringLiteral("qrc:/qml/login/FrmLogin.qml");

QQmlApplicationEngine* g_engine = nullptr;
// The engine does not own its network access manager factory.
VNetworkAccessManagerFactory* g_factory = nullptr;

void releaseEngine()
{
    delete g_engine;
    g_engine = nullptr;
    delete g_factory;
    g_factory = nullptr;
}

struct WindowMessage
{
    unsigned int message;
    const char* logText;
};

const WindowMessage kWindowMessages[] = {
    {0x0233, "拖放消息被拦截,error:"},
    {0x0049, "WM_COPYGLOBALDATA被拦截,error:"},
    {0x004A, "WM_COPYDATA被拦截,error:"},
};

void showStartupError(int code, const QString& message)
{
    const QString text = QStringLiteral(
                             "<FONT size=4><div><b>%1</b><br/></div><div>错误代码：%2</div>"
                             "<div>错误原因：%3</div></FONT>")
                             .arg(QStringLiteral("程序初始化失败"))
                             .arg(code)
                             .arg(message);
    qDebug() << "程序初始化失败" << code << message;
    // No one can answer a box on a screen-less platform.
    if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
        QGuiApplication::platformName() == QLatin1String("minimal"))
        return;
    QMessageBox::critical(nullptr, QString(), text, QMessageBox::Ok);
}

// A network access manager starts Qt's bearer manager, which loads every
// bearer plugin it finds (NetworkManager and connman over the system bus, the
// generic one reading the interfaces) with their threads; the program asks
// nothing of network configurations. The manager looks for plugins once, when
// the first access manager is made: made here while no plugin folder is in
// the paths, it finds none.
void startBearerManagerWithoutPlugins()
{
    const QStringList paths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths(QStringList());
    { QNetworkAccessManager first; }
    QCoreApplication::setLibraryPaths(paths);
}

// On the warm-up thread, beside the application object's making: libcurl's
// loading (app/VCurlLibrary) and set-up (OpenSSL's with it), so that the first
// request, at the services' set-up, finds them done; the log's redaction
// patterns, which the first log line would compile.
void warmUp()
{
    VRedaction::prepare();
    VCurlMulti::initGlobal();
}

// The QML loader thread has the GUI thread initialise the plugin of each
// module it imports and take each finished document: calls it posts as
// QEvent::User events and, for the plugins, waits for. Left to the event loop,
// they would hold the documents' compile until the set-up ends; answered
// between its steps, the compile goes on beside it.
void answerQmlLoader()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::User);
}

// Runs once after the first frame of any window: what no window waits for.
// A window that is shown but never drawn (minimised, on another desktop) or a
// document that fails to load must not hold that work for good: it runs at the
// latest after kLatestMs.
class AfterFirstFrame : public QObject
{
public:
    static constexpr int kLatestMs = 5000;

    explicit AfterFirstFrame(std::function<void()> work)
        : QObject(QCoreApplication::instance()), m_work(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(kLatestMs, this, &AfterFirstFrame::run);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* window = qobject_cast<QQuickWindow*>(watched)) {
                // Queued: with a render thread the signal comes from there.
                connect(window, &QQuickWindow::frameSwapped, this, &AfterFirstFrame::run,
                        Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void run()
    {
        if (!m_work)
            return;
        QCoreApplication::instance()->removeEventFilter(this);
        const std::function<void()> work = std::move(m_work);
        m_work = nullptr;
        work();
        deleteLater();
    }

    std::function<void()> m_work;
};

}  // namespace

void VStartup::beforeApplication()
{
#ifdef __GLIBC__
    // Blocks of 128 KiB and more (the transfers' 1 and 2 MiB buffers among them)
    // are mapped and go straight back at their release. Left to itself the
    // allocator raises this bound to the largest block released, after which such
    // buffers come from the transfer threads' arenas, whose free tops it keeps.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    VWarmUp::start(&warmUp);
    VLogHandler::install();
    VDpi::setDpiAwareness();

    // The web engine loads with the first web view; what Qt wants of it
    // before the application object is set here.
    VWebModules::beforeApplication();
}

void VStartup::setupApplication(QApplication& app)
{
    VWebModules::afterApplication();
    startBearerManagerWithoutPlugins();
    // Qt's own texts (file dialogs, standard buttons) in the system's language,
    // as the system dialogs they stand in for.
    static QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qt"), QStringLiteral("_"),
                     QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);
    app.setQuitOnLastWindowClosed(false);
    VCrashHandler::install();

    app.setApplicationName(QStringLiteral("Kesto企业版"));
    app.setApplicationVersion(QStringLiteral("1.3.9.342"));
    app.setOrganizationName(QStringLiteral("Corlan"));
    app.setApplicationDisplayName(QStringLiteral("Kesto企业版"));
}

int VStartup::start(QApplication& app, QQmlApplicationEngine** engineOut)
{
    // Ended by now, while the program came up.
    VWarmUp::wait();
    auto* engine = new QQmlApplicationEngine;
    g_engine = engine;
    if (engineOut)
        *engineOut = engine;
    g_factory = new VNetworkAccessManagerFactory;
    // The engine's requests are its pictures.
    g_factory->setBodyLimit(VHttpLimits::PictureBody);
    engine->setNetworkAccessManagerFactory(g_factory);

    VQmlRegistration::registerMetaTypes();
    VQmlRegistration::registerQmlTypes();
    // The root document and the sign-in window's compile on the engine's
    // loader thread while the services are set up (answerQmlLoader); the
    // root's load at the event loop's first turn then finds them (and the
    // documents they name) ready or nearly so. The sign-in window, made at
    // the root's completion, would otherwise be compiled then, with the event
    // loop waiting.
    auto* compiling = new QQmlComponent(engine, QUrl(kRootDocument), QQmlComponent::Asynchronous,
                                        engine);
    new QQmlComponent(engine, QUrl(kSignInDocument), QQmlComponent::Asynchronous, compiling);

    VSecretStore* secrets = VSecretStore::instance();
    // The keychain's first job loads the secret service's client and talks
    // over D-Bus; jobs asked before the first frame start after it.
    secrets->hold();
    VUtility* utility = VUtility::instance();
    auto* settings = new QSettings(QStringLiteral("Corlan"), QStringLiteral("Tolvane"));
    utility->initUtility(settings, engine);

    VTolVaneApp* kobu = VTolVaneApp::instance();
    answerQmlLoader();
    VRootContext::publishApplication(engine, kobu);
    // The tray icon is no part of the sign-in window: its document and icon
    // come after that window's first frame. Until then "systemTray" is null;
    // the sign-in window takes the tray when it is published.
    engine->rootContext()->setContextProperty(QStringLiteral("systemTray"),
                                              QVariant::fromValue<QObject*>(nullptr));
    new AfterFirstFrame([held = QPointer<VSecretStore>(secrets),
                         service = QPointer<VTolVaneService>(kobu->service()),
                         trayEngine = QPointer<QQmlApplicationEngine>(engine), utility] {
        QString trayError;
        if (trayEngine && !VRootContext::publishSystemTray(trayEngine, utility, &trayError)) {
            qDebug() << QStringLiteral("加载VSystemTray.qml出错") + trayError;
            if (service)
                service->quitApp();
            QCoreApplication::exit(-1);
            return;
        }
        if (held)
            held->release();
        if (service)
            service->loadScriptApi();
    });
    engine->addImageProvider(QStringLiteral("iconProvider"), kobu->cloudApp()->iconProvider());
    kobu->cloudApp()->iconProviderHandedOver();

    // The facade's threads must end before the application object goes.
    const auto fail = [kobu, secrets] {
        secrets->release();
        kobu->service()->quitApp();
        kobu->teardown();
        releaseEngine();
        return -1;
    };

    kobu->setup(app.applicationDisplayName(), app.applicationVersion());
    if (kobu->getErrorCode() != 0) {
        showStartupError(kobu->getErrorCode(), kobu->lastErrorMessage());
        return fail();
    }
    answerQmlLoader();

    for (const WindowMessage& m : kWindowMessages) {
        if (!VDpi::allowWindowMessage(m.message))
            qDebug() << QString::fromUtf8(m.logText);
    }

    // The requests the services queued above go out now, on connections
    // that are up at once, and are answered while the documents compile; the
    // answers are read from the event loop, after the root document and the
    // sign-in window are made.
    VCurlMulti::startQueued();
    answerQmlLoader();
    QMetaObject::invokeMethod(
        engine,
        [engine, compiling] {
            engine->load(QUrl(kRootDocument));
            delete compiling;
            qDebug() << "main: root document loaded" << !engine->rootObjects().isEmpty();
        },
        Qt::QueuedConnection);
    return 0;
}

void VStartup::finish()
{
    VTolVaneApp::instance()->teardown();
    // The documents go before the application object they show.
    releaseEngine();
}
