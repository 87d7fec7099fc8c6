// The dictionary and city flows and the facade's city look-up against the
// emulator's DictionaryService and CityService.
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VDictionary.h"
#include "VGetCitiesByConditionsFlow.h"
#include "VGetDictionariesFlow.h"
#include "VNetworkDBService.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

namespace {
// A log entry without a conditions member gives an empty string, so a comparison with the expected
// text fails cleanly.
QString sentConditions(const QJsonValue& entry)
{
    return TestEmulator::requestBody(entry).value("conditions").toString();
}
// Keeps the order of Rows, so comparing the result checks the sort order of the answer as well as
// its content. Text that is not a JSON object gives an empty list.
QStringList names(const QString& data)
{
    QStringList out;
    const QJsonArray rows = QJsonDocument::fromJson(data.toUtf8()).object().value("Rows").toArray();
    for (const QJsonValue& r : rows)
        out << r.toObject().value("NameC").toString();
    return out;
}
}  // namespace

// The emulator and the settings serve the whole run, while script engine, user and network service
// are built anew for each test and data row. Flows are made as children of this object, which is
// how cleanup finds them. Script callbacks leave their traces in the global object named calls,
// and the tests compare these with the flow's signals and the emulator's request log.
class TestProjectFlows : public QObject
{
    Q_OBJECT
private:
    TestEmulator emulator;
    QTemporaryDir dir;
    QSettings* settings = nullptr;
    QJSEngine* js = nullptr;
    VTolVaneUser* user = nullptr;
    VNetworkDBService* network = nullptr;

    // Called by the tests themselves and not by init, so that the guest row of dictionariesFailure
    // can run with nobody signed in.
    void signIn()
    {
        ProgramSetup::signIn(user, emulator);
        user->setIsOnline(true);
    }
    // A script function that records each call as [code, text] in calls[name].
    QJSValue recorder(const QString& name = QStringLiteral("a"))
    {
        // Puts in a new array, so asking for a recorder with a name already used drops what was
        // recorded under it. The calls object must exist, which init sees to.
        js->globalObject().property("calls").setProperty(name, js->newArray());
        // The name is pasted into the script between single quotes, so it must not hold a quote
        // itself. The array is looked up at each call and not bound when the function is made.
        return js->evaluate(
            QStringLiteral("(function (code, text) { calls['%1'].push([code, text]); })")
                .arg(name));
    }
    // Each recorded call comes back as a two-item list: code at index 0, text at index 1. A name
    // nobody recorded under gives an empty list, so its size reads as 0.
    QVariantList calls(const QString& name = QStringLiteral("a"))
    {
        return js->globalObject().property("calls").property(name).toVariant().toList();
    }
    // The dictionary is a local of the calling test and is gone before cleanup deletes the flow,
    // so a test must let the queue run empty before it returns.
    VGetDictionariesFlow* dictionariesFlow(VDictionary* dictionary)
    {
        auto* flow = new VGetDictionariesFlow(this);
        flow->init(user, network, dictionary);
        return flow;
    }
    VGetCitiesByConditionsFlow* citiesFlow()
    {
        auto* flow = new VGetCitiesByConditionsFlow(this);
        flow->init(user, network);
        return flow;
    }
    // Counts since init cleared the log, refused requests included, so tests compare running
    // totals and not differences.
    int requests(const char* service, const char* method)
    {
        return emulator.requestsTo(service, method).size();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // A failure in initTestCase makes Qt Test skip every test, so none runs without the
        // emulator.
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
    }

    // Qt Test runs this before each test function and before each data row.
    void init()
    {
        ProgramSetup::pointAt(settings, emulator);
        // Seeding again undoes what a test changed, such as the city added by citiesInOrder;
        // faults and the log are cleared for the same reason.
        QVERIFY(emulator.seedFile("demo.json"));
        emulator.clearFaults();
        emulator.clearLog();
        js = new QJSEngine(this);
        // Must come before the first recorder, which adds its array to this object.
        js->globalObject().setProperty("calls", js->newObject());
        user = new VTolVaneUser(this);
        // Made without a parent, so cleanup has to delete it by hand.
        network = new VNetworkDBService;
        network->setServer(user, "1.3.9.342");
        network->initBaseUrl(emulator.serviceUrl());
    }

    void cleanup()
    {
        // Flows go first, since they were given the user and the network service and may have been
        // handed script functions. Only direct children are taken: a flow nested in another would
        // be deleted by its parent and then a second time from the list.
        qDeleteAll(findChildren<VBaseFlow*>(QString(), Qt::FindDirectChildrenOnly));
        delete network;
        network = nullptr;
        delete user;
        user = nullptr;
        delete js;
        js = nullptr;
    }

    // Loads waiting for the same reply are all answered by it.
    void dictionariesLoad()
    {
        signIn();
        VDictionary dictionary;
        VGetDictionariesFlow* flow = dictionariesFlow(&dictionary);
        QSignalSpy ok(flow, &VGetDictionariesFlow::getDictionariesSuccess);
        QSignalSpy failed(flow, &VGetDictionariesFlow::getDictionariesError);
        flow->execute();
        // Runs before the event loop has had a chance to deliver a reply, so the second load joins
        // the first; the queue size of 2 counts the one already under way.
        flow->execute();
        QCOMPARE(flow->queueSize(), 2);
        QTRY_COMPARE(ok.count(), 1);
        // QTRY_COMPARE returns as soon as the count is 1, so this wait gives a wrong second signal
        // time to show up.
        QTest::qWait(100);
        QCOMPARE(ok.count(), 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(flow->queueSize(), 0);
        QCOMPARE(flow->state(), int(VRequestFlow::Idle));
        const QJsonArray sent =
            emulator.requestsTo("DictionaryService", "getDictionariesByConditions");
        // Two loads, one request: the second must not post its own.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sentConditions(sent.first()),
                 QStringLiteral("(IndustryCode='JZHY' or IndustryCode='Public') and (SystemKey = "
                                "'Tolvane' or SystemKey = 'Project') order by GroupTitle, Value"));
        // Public rows and the construction industry's, of the two system keys only.
        QCOMPARE(dictionary.getGroupName("用户角色", 2), QStringLiteral("项目经理"));
        QCOMPARE(dictionary.getGroupName("项目类型", 1), QStringLiteral("住宅"));
        QCOMPARE(dictionary.getValidValue("项目状态", 9), 1);
        // The look-up the other way round, from name to value.
        QCOMPARE(dictionary.getGroupValue("工作年限", QStringLiteral("5-10年")), 8);
    }

    void dictionariesFailure_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("data");
        // The emulator's text "down" must not reach the signal here: for code -1 the flow reports
        // its own error and data texts, whereas the 1003 row passes the server's text on.
        QTest::newRow("server Code -1") << "refusal" << -1 << "获取数据字典失败"
                                        << "操作失败";
        QTest::newRow("server code") << "code" << 1003 << "bad conditions"
                                     << "";
        QTest::newRow("no answer") << "silence" << 991 << "获取数据字典超时"
                                   << "操作失败";
        // An empty error means the text is not compared.
        QTest::newRow("nobody signed in") << "guest" << 2001 << ""
                                          << "网络异常";
    }

    // One report for all waiting loads; the dictionary keeps its content.
    void dictionariesFailure()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(QString, error);
        QFETCH(QString, data);
        if (kind != "guest")
            signIn();
        VDictionary dictionary;
        // Filled before the load, so that the end of the test can tell a kept dictionary from one
        // that was cleared or overwritten.
        dictionary.fill(QJsonObject{
            {"Rows",
             QJsonArray{QJsonObject{{"GroupTitle", "G"}, {"Value", 1}, {"Name", "kept"}}}}});
        VGetDictionariesFlow* flow = dictionariesFlow(&dictionary);
        // Only the delayed answer is to trip the time-out; the others must never race it.
        flow->setRequestTimeout(kind == "silence" ? 200 : 30000);
        // For silence the answer takes 500 ms against a time-out of 200 ms, so it arrives some 300
        // ms after the failure was reported. The guest row sets no fault, since its request is
        // never posted.
        if (kind == "refusal")
            emulator.setFault("DictionaryService", "getDictionariesByConditions",
                              QJsonObject{{"action", "code"}, {"code", -1}, {"error", "down"}});
        else if (kind == "code")
            emulator.setFault(
                "DictionaryService", "getDictionariesByConditions",
                QJsonObject{{"action", "code"}, {"code", 1003}, {"error", "bad conditions"}});
        else if (kind == "silence")
            emulator.setFault("DictionaryService", "getDictionariesByConditions",
                              QJsonObject{{"action", "delay"}, {"delayMs", 500}, {"times", 1}});
        QSignalSpy ok(flow, &VGetDictionariesFlow::getDictionariesSuccess);
        QSignalSpy failed(flow, &VGetDictionariesFlow::getDictionariesError);
        flow->execute();
        flow->execute();
        // The guest row goes through its retries before it fails, which may outlast the default 5
        // seconds of QTRY_COMPARE.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
        QCOMPARE(failed.first().at(0).toInt(), code);
        if (!error.isEmpty())
            QCOMPARE(failed.first().at(1).toString(), error);
        if (kind == "code")
            QVERIFY(failed.first().at(2).toString().contains("1003"));
        else
            QCOMPARE(failed.first().at(2).toString(), data);
        QCOMPARE(flow->queueSize(), 0);
        QCOMPARE(flow->state(), int(VRequestFlow::Idle));
        // A late answer of the timed-out request changes nothing.
        QTest::qWait(kind == "silence" ? 600 : 50);
        // The 600 ms wait outlasts what is left of the 500 ms delay, so the late answer has had
        // its chance to cause a second report or a success.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(ok.count(), 0);
        QCOMPARE(dictionary.getGroupName("G", 1), QStringLiteral("kept"));
        // A group of the server's data must be absent, which shows that no answer was filled in.
        QCOMPARE(dictionary.getGroup("用户角色"), QString());
        if (kind == "guest") {
            // Retried twice after the server was found reachable, never posted.
            QCOMPARE(requests("DictionaryService", "getDictionariesByConditions"), 0);
        }
    }

    void cityConditions_data()
    {
        QTest::addColumn<int>("cityType");
        QTest::addColumn<QString>("parentCode");
        QTest::addColumn<QString>("conditions");
        QTest::newRow("provinces") << 1 << ""
                                   << "ItemType = 1";
        // Both percent signs belong to the expected text: citiesInOrder finds the same pair in the
        // posted body.
        QTest::newRow("cities of a province") << 2 << "11"
                                              << "ItemType = 2 and Code like '11%%'";
        // Doubling keeps the quote inside the SQL literal: 1'1 becomes '1''1%%' and does not end
        // the string early.
        QTest::newRow("a quote is doubled") << 3 << "1'1"
                                            << "ItemType = 3 and Code like '1''1%%'";
        // The NUL is appended as a QChar because a QString built from a C string would stop at it.
        // An empty result stands for a refused code.
        QTest::newRow("a NUL is refused") << 2 << QString("1") + QChar(0) << "";
        // Percent sign and underscore are wildcards in a LIKE pattern, so letting them through
        // would widen the match beyond the codes that start with the parent.
        QTest::newRow("a percent sign is refused") << 2 << "1%"
                                                   << "";
        QTest::newRow("an underscore is refused") << 3 << "11_1"
                                                  << "";
        QTest::newRow("a backslash is refused") << 3 << "11\\"
                                                << "";
    }

    void cityConditions()
    {
        QFETCH(int, cityType);
        QFETCH(QString, parentCode);
        QFETCH(QString, conditions);
        // Called on the class, so these rows need no sign-in and no request.
        QCOMPARE(VGetCitiesByConditionsFlow::conditions(cityType, parentCode), conditions);
    }

    // Queued requests are answered in order, each callback once and before the signal.
    void citiesInOrder()
    {
        signIn();
        // A code with a quote, to see it arrive doubled and match.
        const QJsonArray all = emulator.control("GET", "/data").value("cities").toArray();
        QJsonArray seeded = all;
        // Type 2 and a code beginning with 9'9, so the third request below finds this row and no
        // other.
        seeded.append(QJsonObject{{"Code", "9'901"}, {"NameC", "奥区"}, {"ItemType", 2}});
        QVERIFY(emulator.seed(QJsonObject{{"cities", seeded}}, true));

        VGetCitiesByConditionsFlow* flow = citiesFlow();
        QSignalSpy ok(flow, &VGetCitiesByConditionsFlow::getCitiesByConditionsSuccess);
        QJSValue a = recorder("a"), b = recorder("b"), c = recorder("c");
        // What the callback of each request had heard when its signal came.
        QList<int> heard;
        // The lambda runs while the signal is being emitted and notes how many calls the matching
        // recorder has by then. A 1 means the callback came first; a signal sent ahead of it would
        // leave a 0. It writes to a local list, so all three answers must be in before the test
        // returns.
        connect(flow, &VGetCitiesByConditionsFlow::getCitiesByConditionsSuccess, this,
                [this, &heard](int, QString parent) {
                    heard << calls(parent.isEmpty() ? "a" : parent == "11" ? "b" : "c").size();
                });
        flow->execute(1, "", a);
        flow->execute(2, "11", b);
        flow->execute(2, "9'9", c);
        QCOMPARE(flow->queueSize(), 3);
        QTRY_COMPARE(ok.count(), 3);
        QTest::qWait(50);
        QCOMPARE(heard, QList<int>({1, 1, 1}));
        QCOMPARE(calls("a").size(), 1);
        QCOMPARE(calls("b").size(), 1);
        QCOMPARE(calls("c").size(), 1);
        QCOMPARE(calls("a").first().toList().at(0).toInt(), 0);
        QCOMPARE(names(calls("a").first().toList().at(1).toString()),
                 QStringList({"北京", "上海", "广东"}));
        QCOMPARE(names(calls("b").first().toList().at(1).toString()), QStringList({"北京市"}));
        QCOMPARE(names(calls("c").first().toList().at(1).toString()), QStringList({"奥区"}));
        QCOMPARE(ok.at(0).at(0).toInt(), 1);
        QCOMPARE(ok.at(0).at(1).toString(), QString());
        QCOMPARE(ok.at(1).at(1).toString(), QStringLiteral("11"));
        // Signal and callback carry the same reply text.
        QCOMPARE(ok.at(1).at(2).toString(), calls("b").first().toList().at(1).toString());

        const QJsonArray sent = emulator.requestsTo("CityService", "getCitiesByConditions");
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sentConditions(sent.at(0)), QStringLiteral("ItemType = 1"));
        QCOMPARE(sentConditions(sent.at(1)), QStringLiteral("ItemType = 2 and Code like '11%%'"));
        QCOMPARE(sentConditions(sent.at(2)), QStringLiteral("ItemType = 2 and Code like '9''9%%'"));
    }

    void cityFailure_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("signalCode");
        QTest::addColumn<QString>("signalError");
        QTest::addColumn<QString>("signalData");
        QTest::addColumn<int>("callbackCode");
        QTest::addColumn<QString>("callbackText");
        // The two reports differ on purpose: the signal carries 2095 with the flow's own texts,
        // while the callback gets the server's -1 and "down".
        QTest::newRow("server Code -1") << "refusal" << 2095 << "根据条件查询城市失败"
                                        << "操作失败" << -1 << "down";
        QTest::newRow("no answer") << "silence" << 991 << "根据条件查询城市超时"
                                   << "根据条件查询城市失败" << 991 << "根据条件查询城市超时";
    }

    // The page hears the code as received; the request behind it still runs.
    void cityFailure()
    {
        QFETCH(QString, kind);
        QFETCH(int, signalCode);
        QFETCH(QString, signalError);
        QFETCH(QString, signalData);
        QFETCH(int, callbackCode);
        QFETCH(QString, callbackText);
        signIn();
        VGetCitiesByConditionsFlow* flow = citiesFlow();
        // Only the delayed answer is to trip the time-out; the one behind it gets a long one.
        flow->setRequestTimeout(kind == "refusal" ? 30000 : 200);
        // Context object of the connection below: when it goes out of scope the lambda is
        // disconnected, although the flow lives on until cleanup.
        QObject longer;
        connect(flow, &VGetCitiesByConditionsFlow::getCitiesByConditionsError, &longer,
                [flow] { flow->setRequestTimeout(30000); });
        // With times at 1 the fault hits the first request and the second gets a normal answer.
        if (kind == "refusal")
            emulator.setFault(
                "CityService", "getCitiesByConditions",
                QJsonObject{{"action", "code"}, {"code", -1}, {"error", "down"}, {"times", 1}});
        else
            emulator.setFault("CityService", "getCitiesByConditions",
                              QJsonObject{{"action", "delay"}, {"delayMs", 500}, {"times", 1}});
        QSignalSpy failed(flow, &VGetCitiesByConditionsFlow::getCitiesByConditionsError);
        QSignalSpy ok(flow, &VGetCitiesByConditionsFlow::getCitiesByConditionsSuccess);
        flow->execute(1, "", recorder("a"));
        flow->execute(2, "44", recorder("b"));
        QTRY_COMPARE(calls("a").size(), 1);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toInt(), signalCode);
        QCOMPARE(failed.first().at(1).toString(), signalError);
        QCOMPARE(failed.first().at(2).toString(), signalData);
        QCOMPARE(calls("a").first().toList().at(0).toInt(), callbackCode);
        QCOMPARE(calls("a").first().toList().at(1).toString(), callbackText);
        QTRY_COMPARE(calls("b").size(), 1);
        QCOMPARE(names(calls("b").first().toList().at(1).toString()),
                 QStringList({"广州市", "深圳市"}));
        // The timed-out answer, when it comes, is late.
        QTest::qWait(kind == "silence" ? 500 : 50);
        QCOMPARE(calls("a").size(), 1);
        // The one success belongs to the second request; a late answer taken for a result would
        // make it two.
        QCOMPARE(ok.count(), 1);
        QCOMPARE(flow->state(), int(VRequestFlow::Idle));
    }

    // A cancellation from outside drops every waiting request without a callback.
    void cityCancelled()
    {
        signIn();
        VGetCitiesByConditionsFlow* flow = citiesFlow();
        emulator.setFault("CityService", "getCitiesByConditions",
                          QJsonObject{{"action", "delay"}, {"delayMs", 300}, {"times", 1}});
        QSignalSpy failed(flow, &VGetCitiesByConditionsFlow::getCitiesByConditionsError);
        flow->execute(1, "", recorder("a"));
        flow->execute(2, "11", recorder("b"));
        // Waits until the first request has reached the emulator, so the abort meets one request
        // in flight, held for 300 ms, and one still waiting.
        QTRY_COMPARE(requests("CityService", "getCitiesByConditions"), 1);
        network->abortAll();
        QTRY_COMPARE(flow->queueSize(), 0);
        QCOMPARE(flow->state(), int(VRequestFlow::Idle));
        // Longer than the 300 ms delay, so neither the held answer nor a wrongly started second
        // request could go unnoticed.
        QTest::qWait(400);
        QCOMPARE(calls("a").size(), 0);
        QCOMPARE(calls("b").size(), 0);
        QCOMPARE(failed.count(), 0);
    }

    // Provinces are kept under "00"; a list without a key is asked for every time.
    void facadeCityCache()
    {
        signIn();
        VTolVaneService facade;
        // The city look-up gets by with the user and the network service; the other services stay
        // null.
        facade.setupServices(user, nullptr, nullptr, network, nullptr, nullptr, nullptr, nullptr);
        // A failed fetch stores nothing.
        emulator.setFault("CityService", "getCitiesByConditions",
                          QJsonObject{{"action", "code"}, {"code", -1}, {"times", 1}});
        facade.getCities(1, "", recorder("failed"));
        QTRY_COMPARE(calls("failed").size(), 1);
        QCOMPARE(calls("failed").first().toList().at(0).toInt(), -1);

        facade.getCities(1, "", recorder("first"));
        QTRY_COMPARE(calls("first").size(), 1);
        // One request for the failed fetch and one for this: had the failure been stored, the
        // count would still be 1.
        QCOMPARE(requests("CityService", "getCitiesByConditions"), 2);
        // For type 1 the parent code plays no part in the key, so this finds the entry stored by
        // the call with an empty parent.
        facade.getCities(1, "ignored", recorder("cached"));
        QCOMPARE(calls("cached").size(), 1);  // before getCities returned
        QCOMPARE(calls("cached").first().toList(), calls("first").first().toList());
        QCOMPARE(requests("CityService", "getCitiesByConditions"), 2);

        // City type 2 without a parent: no key, never cached.
        facade.getCities(2, "", recorder("c1"));
        QTRY_COMPARE(calls("c1").size(), 1);
        facade.getCities(2, "", recorder("c2"));
        QTRY_COMPARE(calls("c2").size(), 1);
        // Two more requests on top of the 2 before, one for each call, so the second was not
        // answered from the cache.
        QCOMPARE(requests("CityService", "getCitiesByConditions"), 4);

        // Districts go by their parent code.
        facade.getCities(3, "1101", recorder("d1"));
        QTRY_COMPARE(calls("d1").size(), 1);
        facade.getCities(3, "1101", recorder("d2"));
        // Compared without waiting, since a cached list is handed over before getCities returns.
        QCOMPARE(calls("d2").size(), 1);
        QCOMPARE(names(calls("d2").first().toList().at(1).toString()),
                 QStringList({"东城区", "朝阳区"}));
        QCOMPARE(requests("CityService", "getCitiesByConditions"), 5);

        // Without a function nothing happens at all.
        facade.getCities(3, "4401", QJSValue(42));
        // The number 42 cannot be called, so no request may even be queued; the wait and the
        // unchanged count of 5 show that none was posted either.
        QCOMPARE(facade.flows()->getCitiesByConditionsFlow()->queueSize(), 0);
        QTest::qWait(50);
        QCOMPARE(requests("CityService", "getCitiesByConditions"), 5);
    }
};

// Supplies main with the application object that the timers and network replies need. The moc
// include after it is required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestProjectFlows)
#include "tst_projectflows.moc"
