#pragma once
// The facade signed in as alice on a private emulator with the demo data, as
// the facade tests build it: the emulator and the program's settings once per
// test case, a fresh user, REST service and facade for every test function.

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "TestEmulator.h"
#include "TestHome.h"

class QObject;
class QSettings;
class VLocalDBService;
class VNetworkDBService;
class VTolVaneService;
class VTolVaneUser;

class SignedInFacade
{
public:
    SignedInFacade();
    ~SignedInFacade();

    // initTestCase: the emulator on the demo data, the settings file in a
    // temporary folder, owned by settingsOwner. With a store name also $HOME
    // in a temporary folder and the program's local store, which each signIn
    // opens afresh as "<storeName><n>". False with lastError() set.
    bool start(QObject* settingsOwner, const QString& storeName = QString());
    // init: faults and the request log cleared, the demo data seeded again
    // (unless reseed is false), then the user, the REST service at the emulator
    // and the facade on them (and on the store); the user signed in as alice,
    // online and in the facade's peer cache.
    bool signIn(bool reseed = true);
    // cleanup: the facade, the REST service and the user, in that order.
    void signOut();
    QString lastError() const { return m_error; }

    TestEmulator emulator;
    QTemporaryDir dir;
    QSettings* settings = nullptr;
    VLocalDBService* store = nullptr;
    VTolVaneUser* user = nullptr;
    VNetworkDBService* network = nullptr;
    VTolVaneService* facade = nullptr;

private:
    bool fail(const QString& error);

    std::unique_ptr<TestHome> m_home;
    QString m_storeName;
    int m_accounts = 0;
    QString m_error;
};
