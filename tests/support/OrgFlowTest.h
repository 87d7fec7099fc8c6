#pragma once
// The test object of the organisation-flow tests: the emulator and the
// settings file once per test case; a user signed in as alice and a REST
// service on the emulator for every test function.

#include <QObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VGroupInfo.h"
#include "VNetworkDBService.h"
#include "VTolVaneUser.h"

class OrgFlowTest : public QObject
{
protected:
    TestEmulator emulator;
    QTemporaryDir dir;
    QSettings* settings = nullptr;
    VTolVaneUser* user = nullptr;
    VNetworkDBService* network = nullptr;

    // initTestCase: the emulator on the demo data and the settings.
    void startEmulator()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
    }
    // init: no faults, the demo data again where asked, an empty request log;
    // then the user (with its chat id, if given) signed in.
    void startSession(bool reseed, const QString& txUserId = QString())
    {
        ProgramSetup::pointAt(settings, emulator);
        emulator.clearFaults();
        if (reseed)
            QVERIFY(emulator.seedFile("demo.json"));
        emulator.clearLog();
        user = new VTolVaneUser(this);
        if (!txUserId.isEmpty())
            user->setTXUserId(txUserId);
        network = new VNetworkDBService;
        network->setServer(user, "1.3.9.342");
        ProgramSetup::pointServices(network, emulator);
        ProgramSetup::signIn(user, emulator);
    }
    // cleanup
    void endSession()
    {
        delete network;
        delete user;
    }

    template <typename Flow>
    Flow* flow(int timeoutMs = 5000)
    {
        auto* f = new Flow(this);
        f->init(user, network);
        f->setRequestTimeout(timeoutMs);
        return f;
    }
    VGroupInfo* group(const QString& id)
    {
        auto* g = new VGroupInfo(this);
        g->setId(id);
        return g;
    }
};
