/*
 * Ties the program's settings, services, user, chat SDK and local store to a test's own folder and
 * emulator. useSettingsIn comes first, as it makes the settings object that pointAt then fills
 * with the emulator's addresses. pointServices bypasses the settings and gives a service the same
 * REST address directly.
 */
#include "ProgramSetup.h"

#include <QDir>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include "TestEmulator.h"
#include "VChatSdk.h"
#include "VLocalDBService.h"
#include "VLogFile.h"
#include "VNetworkDBService.h"
#include "VServiceUrl.h"
#include "VTolVaneUser.h"
#include "VUtility.h"

QSettings* ProgramSetup::useSettingsIn(const QTemporaryDir& dir, QObject* parent)
{
    // The object belongs to parent and its file lies in dir, whose folder goes when dir is
    // destroyed, so both must outlast the tests that use the settings.
    auto* settings =
        new QSettings(dir.filePath(QStringLiteral("Tolvane.conf")), QSettings::IniFormat, parent);
    VUtility::instance()->setQSettings(settings);
    VLogFile::instance(dir.filePath(QStringLiteral("logs")));
    return settings;
}

void ProgramSetup::pointAt(QSettings* settings, const TestEmulator& emulator)
{
    settings->setValue(QStringLiteral("defaultServiceUrl"), emulator.serviceUrl());
    settings->setValue(QStringLiteral("defaultWebHost"), emulator.webHost());
    // The object store's file and image services.
    const QString objectStore = emulator.url(QStringLiteral("objectstore"));
    // Files and images share one address here; only the app ids differ.
    settings->setValue(QStringLiteral("fileServiceBase"), objectStore);
    settings->setValue(QStringLiteral("fileServiceAppId"), QStringLiteral("125"));
    settings->setValue(QStringLiteral("imageServiceBase"), objectStore);
    settings->setValue(QStringLiteral("imageServiceAppId"), QStringLiteral("126"));
}

void ProgramSetup::signIn(VTolVaneUser* user, TestEmulator& emulator, const QString& id)
{
    // The id and a token the emulator issues for it are filled in before the status changes, so
    // code reacting to LoginFinished finds both in place.
    user->fillLoginInfo(QJsonObject{{QStringLiteral("Id"), id},
                                    {QStringLiteral("Token"), emulator.openSession(id)}});
    user->setLoginStatus(VTolVaneUser::LoginFinished);
}

bool ProgramSetup::initChatSdk(VChatSdk* sdk, const QString& folder, const QString& gateway,
                               IChatServiceListener* listener)
{
    // For folder /tmp/a, this makes /tmp/a and any missing parents; the SDK is then given
    // /tmp/a/data and, with a closing slash, /tmp/a/images/, /tmp/a/file/ and /tmp/a/sound/.
    QDir().mkpath(folder);
    return sdk->init(QStringLiteral("1400000001"), QStringLiteral("36862"), folder + "/data",
                     folder + "/images/", folder + "/file/", folder + "/sound/", listener, gateway);
}

void ProgramSetup::pointServices(VNetworkDBService* service, const TestEmulator& emulator)
{
    const QString rest = emulator.serviceUrl();
    VServiceUrl urls;
    urls.setTolvaneServiceUrl(rest);
    urls.setSpaceServiceUrl(rest);
    urls.setDovrelServiceUrl(rest);
    urls.setCorporationServiceUrl(rest);
    urls.setProjectServiceUrl(rest);
    urls.setAppCenterServiceUrl(rest);
    urls.setCloudServiceUrl(rest);
    service->initServiceUrl(&urls);
}

void ProgramSetup::setUpStore(VLocalDBService* store)
{
    // Paths starting with ":/" are Qt resources, so the test program must have them registered.
    store->setup(QStringLiteral("LocalChatMessage"),
                 QStringLiteral(":/qml/entitycass/TolvEntities.json"),
                 QStringLiteral(":/qml/entitycass/upgrade/"));
}
