/*
 * Builds the program's service objects on a private emulator so that a test can act as a signed-in
 * user. start() prepares the emulator, the settings and, if named, the local store; signIn() then
 * creates the user, the REST service and the facade, and signOut() deletes them. signIn()
 * overwrites the three pointers without looking at them, so a signOut() belongs between two calls.
 */
#include "SignedInFacade.h"

#include "ProgramSetup.h"
#include "VLocalDBService.h"
#include "VNetworkDBService.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

SignedInFacade::SignedInFacade() = default;

SignedInFacade::~SignedInFacade()
{
    // The facade was handed the store in signIn(), so it is deleted before the store.
    signOut();
    delete store;
}

bool SignedInFacade::fail(const QString& error)
{
    m_error = error;
    return false;
}

bool SignedInFacade::start(QObject* settingsOwner, const QString& storeName)
{
    if (!dir.isValid())
        return fail(QStringLiteral("no temporary folder"));
    if (!storeName.isEmpty()) {
        m_home.reset(new TestHome(QStringLiteral("facade-") + storeName));
        if (!m_home->use())
            return fail(QStringLiteral("no temporary home folder"));
    }
    if (!emulator.start(QStringLiteral("demo.json")))
        return fail(emulator.lastError());
    settings = ProgramSetup::useSettingsIn(dir, settingsOwner);
    if (!storeName.isEmpty()) {
        m_storeName = storeName;
        store = new VLocalDBService;
        ProgramSetup::setUpStore(store);
    }
    return true;
}

bool SignedInFacade::signIn(bool reseed)
{
    if (store) {
        store->closeSqlDatabase();
        // The counter rises on each call, so no test function opens the database name of an
        // earlier one: with the name "chat" the first call opens "chat1", the second "chat2".
        if (!store->openSqlDatabase(m_storeName + QString::number(++m_accounts)))
            return fail(QStringLiteral("the local store did not open"));
    }
    ProgramSetup::pointAt(settings, emulator);
    emulator.clearFaults();
    if (reseed && !emulator.seedFile(QStringLiteral("demo.json")))
        return fail(QStringLiteral("the demo data was not seeded: ") + emulator.lastError());
    emulator.clearLog();
    user = new VTolVaneUser;
    network = new VNetworkDBService;
    network->setServer(user, QStringLiteral("1.3.9.342"));
    ProgramSetup::pointServices(network, emulator);
    facade = new VTolVaneService;
    facade->setupServices(user, nullptr, nullptr, network, store, nullptr, nullptr, nullptr);
    ProgramSetup::signIn(user, emulator);
    user->setAccount(QStringLiteral("alice"));
    user->setIsOnline(true);
    facade->addPeerToCache(user);
    return true;
}

void SignedInFacade::signOut()
{
    delete facade;
    facade = nullptr;
    delete network;
    network = nullptr;
    delete user;
    user = nullptr;
}
