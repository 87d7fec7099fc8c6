#pragma once
// Helpers shared by the project-flow tests: request bodies as sent, script
// callbacks that record their calls, and every service URL on the emulator.

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QVariantList>

#include "MessageLog.h"
#include "TestEmulator.h"
#include "VNetworkDBService.h"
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
}  // namespace ProjectTestSupport
