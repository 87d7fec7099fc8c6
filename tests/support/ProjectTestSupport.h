#pragma once
// Helpers shared by the project-flow tests: request bodies as sent, script
// callbacks that record their calls, every service URL on the emulator, and
// the fixture the tests derive from.

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <QtTest>
#include <memory>

#include "MessageLog.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VBaseFlow.h"
#include "VNetworkDBService.h"
#include "VRequestFlow.h"
#include "VServiceUrl.h"
#include "VTolVaneUser.h"

namespace ProjectTestSupport {
// The body as sent, without the session's keys.
inline QJsonObject sentBody(const QJsonValue& entry)
{
    QJsonObject body = TestEmulator::requestBody(entry);
    body.remove("token");
    body.remove("userId");
    return body;
}
inline QJsonObject fromText(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}
// The "Name" of each row under "Rows".
inline QStringList rowNames(const QJsonObject& data)
{
    QStringList out;
    for (const QJsonValue& r : data.value("Rows").toArray())
        out << r.toObject().value("Name").toString();
    return out;
}
// The flows of mine among the registry's children, in the order it made them.
inline QList<VRequestFlow*> madeInOrder(const QObject& registry, const QList<VRequestFlow*>& mine)
{
    QList<VRequestFlow*> inOrder;
    for (QObject* child : registry.children()) {
        if (mine.contains(qobject_cast<VRequestFlow*>(child)))
            inOrder << qobject_cast<VRequestFlow*>(child);
    }
    return inOrder;
}
inline void pointAllServicesAt(VServiceUrl* urls, const QString& url)
{
    for (auto set : {&VServiceUrl::setTolvaneServiceUrl, &VServiceUrl::setSpaceServiceUrl,
                     &VServiceUrl::setDovrelServiceUrl, &VServiceUrl::setCorporationServiceUrl,
                     &VServiceUrl::setProjectServiceUrl, &VServiceUrl::setAppCenterServiceUrl,
                     &VServiceUrl::setCloudServiceUrl})
        (urls->*set)(url);
}

// Script functions that record each call as [code, value] under a name.
class ScriptCalls
{
public:
    ScriptCalls() { m_js.globalObject().setProperty("calls", m_js.newObject()); }
    QJSValue recorder(const QString& name)
    {
        m_js.globalObject().property("calls").setProperty(name, m_js.newArray());
        return m_js.evaluate(
            QStringLiteral("(function (code, value) { calls['%1'].push([code, value]); })")
                .arg(name));
    }
    QVariantList calls(const QString& name)
    {
        return m_js.globalObject().property("calls").property(name).toVariant().toList();
    }
    QVariantList call(const QString& name, int i = 0) { return calls(name).value(i).toList(); }

private:
    QJSEngine m_js;
};

// What each test function starts with: the emulator's demo data, no faults,
// an empty request and message log, a fresh user and REST facade on it.
class FlowSession
{
public:
    explicit FlowSession(TestEmulator& emulator) : m_emulator(emulator)
    {
        network.setServer(&user, "1.3.9.342");
        network.initBaseUrl(emulator.serviceUrl());
        pointAllServicesAt(&urls, emulator.serviceUrl());
        network.initServiceUrl(&urls);
    }
    bool reset()
    {
        MessageLog::clear();
        return m_emulator.seedFile("demo.json") && m_emulator.clearFaults() &&
               m_emulator.clearLog();
    }

    ScriptCalls js;
    VTolVaneUser user;
    VServiceUrl urls;
    VNetworkDBService network;

private:
    TestEmulator& m_emulator;
};

// The test object of a project-flow test: the emulator and the settings file
// once per test case, a FlowSession for every test function.
class FlowTest : public QObject
{
protected:
    TestEmulator emulator;
    QTemporaryDir dir;
    QSettings* settings = nullptr;
    ScriptCalls* js = nullptr;
    VTolVaneUser* user = nullptr;
    VNetworkDBService* network = nullptr;
    std::unique_ptr<FlowSession> session;

    // initTestCase: the emulator on the demo data, the settings, the message log.
    void startEmulator()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        MessageLog::install();
    }
    // init: a fresh session, signed in as alice where asked.
    void startSession(bool signedIn)
    {
        ProgramSetup::pointAt(settings, emulator);
        session = std::make_unique<FlowSession>(emulator);
        QVERIFY(session->reset());
        js = &session->js;
        user = &session->user;
        network = &session->network;
        if (signedIn)
            ProgramSetup::signIn(user, emulator);
    }
    // cleanup: the flows, then the test's own children of each type T, then
    // the session.
    template <typename... T>
    void endSession()
    {
        qDeleteAll(findChildren<VBaseFlow*>(QString(), Qt::FindDirectChildrenOnly));
        (qDeleteAll(findChildren<T*>(QString(), Qt::FindDirectChildrenOnly)), ...);
        session.reset();
    }

    int requests(const QString& service, const QString& method)
    {
        return emulator.requestsTo(service, method).size();
    }
    void fault(const QString& service, const QString& method, const QJsonObject& f)
    {
        QVERIFY(emulator.setFault(service, method, f));
    }
    template <typename Flow>
    Flow* make(int timeoutMs = 5000)
    {
        auto* flow = new Flow(this);
        flow->init(user, network);
        flow->setRequestTimeout(timeoutMs);
        flow->setProbeTimeout(300);
        return flow;
    }
};
}  // namespace ProjectTestSupport
