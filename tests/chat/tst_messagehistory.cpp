// The day index flow, the server day flow and the history manager against
// the emulator's chat-message service and the real local store. The
// emulator's demo history between alice and bob (room r-8001) has the days
// 2026-12-01 (1 message), 12-14 (3), 12-15 (3) and 12-18 (4).

#include <QJSEngine>
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "MessageLog.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "TestHome.h"
#include "VChatMessageInfo.h"
#include "VGetMessagesFlow.h"
#include "VHttpJsonListener.h"
#include "VLocalDBService.h"
#include "VMessageManage.h"
#include "VNamedSlot.h"
#include "VNetworkDBService.h"
#include "VPeerInfo.h"
#include "VTolVaneUser.h"
#include "VUpdateMessageIndexFlow.h"
#include "VUtils.h"

namespace {
const QString kBob = QStringLiteral("u-1002");
const QString kRoom = QStringLiteral("r-8001");
const QList<QPair<QString, int>> kDays{
    {"2026-12-01", 1}, {"2026-12-14", 3}, {"2026-12-15", 3}, {"2026-12-18", 4}};

QString dayText(int offset)
{
    return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
}
}  // namespace

// Receives answers by name.
class Answers : public QObject
{
    Q_OBJECT
public:
    QList<QPair<int, QString>> got;
public slots:
    void done(int code, QString text) { got.append({code, text}); }
};

class DayAnswers : public QObject
{
    Q_OBJECT
public:
    QList<QPair<int, QString>> got;
    QList<int> pages;
public slots:
    void day(int code, QString text, int page)
    {
        got.append({code, text});
        pages.append(page);
    }
};

class TstMessageHistory : public QObject
{
    Q_OBJECT
private:
    TestEmulator emulator;
    QTemporaryDir dir;
    TestHome home{QStringLiteral("tst_messagehistory")};
    QSettings* settings = nullptr;
    VTolVaneUser* user = nullptr;
    VNetworkDBService* service = nullptr;
    VLocalDBService* store = nullptr;
    VUpdateMessageIndexFlow* indexFlow = nullptr;
    VGetMessagesFlow* dayFlow = nullptr;
    VMessageManage* manager = nullptr;
    QJSEngine* engine = nullptr;
    int accounts = 0;

    int calls(const char* method)
    {
        return emulator.requestsTo("ChatMessageService", method).size();
    }
    // A callback that records its calls under name.
    QJSValue callback(const QString& name)
    {
        return engine->evaluate(
            QStringLiteral("(function(c, d) { (calls['%1'] = calls['%1'] || []).push([c, d]); })")
                .arg(name));
    }
    int called(const QString& name)
    {
        return engine->globalObject().property("calls").property(name).property("length").toInt();
    }
    QPair<int, QJsonObject> answer(const QString& name, int i = 0)
    {
        const QJSValue call = engine->globalObject().property("calls").property(name).property(i);
        return {call.property(0).toInt(), VUtils::toJsonObject(call.property(1).toString())};
    }
    // A local room of bob's with copies of the given server days.
    void localCopy(const QStringList& days, int missing = 0)
    {
        QCOMPARE(store->saveChatRoom(
                     {{"Id", kRoom},
                      {"PeerId", kBob},
                      {"PeerType", 1},
                      {"LastModifyDate", VUtils::dateTimeToJson(QDateTime::currentDateTime())},
                      {"RecordState", 1}}),
                 0);
        QJsonArray rows;
        for (const auto& day : kDays) {
            if (!days.contains(day.first))
                continue;
            const int n = day.second - (day.first == days.last() ? missing : 0);
            for (int i = 0; i < n; ++i) {
                const QDateTime at(QDate::fromString(day.first, Qt::ISODate), QTime(10, i),
                                   Qt::UTC);
                rows.append(QJsonObject{
                    {"Id", QStringLiteral("l-%1-%2").arg(day.first).arg(i)},
                    {"ChatRoomId", kRoom},
                    {"MessageType", 1},
                    {"Message",
                     encryptChatText(QStringLiteral("local %1 %2").arg(day.first).arg(i))},
                    {"SenderId", kBob},
                    {"SendTime", VUtils::dateTimeToJson(at)},
                    {"ReceiveTime", VUtils::dateTimeToJson(at)},
                    {"MessageState", 1},
                    {"RecordState", 1}});
            }
        }
        QCOMPARE(
            store->saveChatMessages(QJsonObject{{"Id", kRoom}, {"RecordState", 0}},
                                    QJsonObject{{"EntityName", "VChatMessage"}, {"Rows", rows}}),
            0);
    }
    QJsonObject indexRow(const QString& day)
    {
        for (const QJsonValue& v :
             store->getCacheMessagePage(kBob, 2, QString(), -1, 0).value("Rows").toArray())
            if (v.toObject().value("SendDay").toString() == day)
                return v.toObject();
        return QJsonObject();
    }
    void seedIndex(const QString& day, int source, int dayType)
    {
        QCOMPARE(store->updateCacheMessageIndex({{"PeerId", kBob},
                                                 {"SendDay", day},
                                                 {"MessageCount", 1},
                                                 {"DayType", dayType},
                                                 {"CacheState", source == 2 ? 1 : 0},
                                                 {"CacheSource", source},
                                                 {"ChatRoomId", kRoom}}),
                 0);
    }
    QStringList sources(const QJsonObject& page)
    {
        QStringList out;
        for (const QJsonValue& v : page.value("Rows").toArray()) {
            const QJsonObject row = v.toObject();
            const QString day = VUtils::jsonToDateTime(row.value("SendTime").toString())
                                    .toUTC()
                                    .date()
                                    .toString(Qt::ISODate);
            const QString entry = day + ":" + QString::number(row.value("CacheSource").toInt());
            if (!out.contains(entry))
                out << entry;
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        MessageLog::install();
        QVERIFY(home.use());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        store = new VLocalDBService;
        ProgramSetup::setUpStore(store);
        engine = new QJSEngine(this);
    }
    void cleanupTestCase()
    {
        delete store;
        MessageLog::uninstall();
    }

    // Every case starts with an empty local store.
    void init()
    {
        store->closeSqlDatabase();
        QVERIFY(store->openSqlDatabase(QStringLiteral("acct%1").arg(++accounts)));
        ProgramSetup::pointAt(settings, emulator);
        emulator.clearFaults();
        emulator.clearLog();
        engine->evaluate("var calls = {}");
        user = new VTolVaneUser(this);
        service = new VNetworkDBService;
        service->setServer(user, "1.3.9.342");
        ProgramSetup::pointServices(service, emulator);
        ProgramSetup::signIn(user, emulator);
        indexFlow = new VUpdateMessageIndexFlow;
        indexFlow->init(user, service, store);
        indexFlow->setRequestTimeout(30000);
        dayFlow = new VGetMessagesFlow;
        dayFlow->init(user, service, store);
        dayFlow->setRequestTimeout(30000);
        manager = new VMessageManage;
        manager->init(user, indexFlow, dayFlow, store);
    }
    void cleanup()
    {
        delete manager;
        delete dayFlow;
        delete indexFlow;
        delete service;
        delete user;
    }

    void slotNames_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("signature") << QByteArray("1updateIndexFinished(int, QString)")
                                   << QByteArray("updateIndexFinished");
        QTest::newRow("bare") << QByteArray("done") << QByteArray("done");
        QTest::newRow("none") << QByteArray("(1)") << QByteArray("(1)");
    }
    void slotNames()
    {
        QFETCH(QByteArray, signature);
        QFETCH(QByteArray, name);
        QCOMPARE(VNamedSlot::nameOf(signature), name);
    }

    // Where the index update starts, from the newest local index row.
    void indexStart_data()
    {
        QTest::addColumn<QString>("lastDay");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("dayType");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("beginDate");
        QTest::newRow("empty index") << QString() << 0 << 0 << 1 << QString();
        QTest::newRow("yesterday, server, written that day")
            << dayText(-1) << 1 << 1 << 1 << dayText(-1);
        QTest::newRow("past day") << dayText(-3) << 1 << 0 << 1 << dayText(-2);
        QTest::newRow("today, local") << dayText(0) << 2 << 1 << 0 << QString();
    }
    void indexStart()
    {
        QFETCH(QString, lastDay);
        QFETCH(int, source);
        QFETCH(int, dayType);
        QFETCH(int, requests);
        QFETCH(QString, beginDate);
        if (!lastDay.isEmpty())
            seedIndex(lastDay, source, dayType);
        Answers a;
        indexFlow->execute(1, kBob, &a, "1done(int, QString)");
        QTRY_COMPARE(a.got.size(), 1);
        QCOMPARE(a.got.first(), qMakePair(0, QStringLiteral("操作成功")));
        const QJsonArray sent = emulator.requestsTo("ChatMessageService", "getChatMessageIndex");
        QCOMPARE(sent.size(), requests);
        if (requests) {
            const QJsonObject body = TestEmulator::requestBody(sent.first());
            QCOMPARE(body.value("beginDate").toString(), beginDate);
            QCOMPARE(body.value("peerType").toInt(), 1);
        }
        if (lastDay.isEmpty())
            for (const auto& day : kDays)
                QCOMPARE(indexRow(day.first).value("MessageCount").toInt(), day.second);
    }

    // A day the local messages hold completely is read locally.
    void indexSources()
    {
        localCopy({"2026-12-14", "2026-12-15"}, 1);
        Answers a;
        indexFlow->execute(1, kBob, &a, "done");
        QTRY_COMPARE(a.got.size(), 1);
        const QJsonObject full = indexRow("2026-12-14");
        QCOMPARE(full.value("CacheSource").toInt(), 2);
        QCOMPARE(full.value("CacheState").toInt(), 1);
        QCOMPARE(full.value("MessageCount").toInt(), 3);
        QCOMPARE(full.value("ChatRoomId").toString(), kRoom);
        const QJsonObject part = indexRow("2026-12-15");
        QCOMPARE(part.value("CacheSource").toInt(), 1);
        QCOMPARE(part.value("CacheState").toInt(), 0);
        QCOMPARE(part.value("MessageCount").toInt(), 3);
        QCOMPARE(indexRow("2026-12-18").value("CacheSource").toInt(), 1);
    }

    void indexFailures_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("code");
        QTest::newRow("two server errors are retried")
            << QJsonObject{{"action", "http500"}, {"times", 2}} << 3 << 0;
        QTest::newRow("out of retries")
            << QJsonObject{{"action", "http500"}, {"times", 3}} << 3 << -1;
        QTest::newRow("server -1")
            << QJsonObject{{"action", "code"}, {"code", -1}, {"times", 1}} << 1 << 2037;
        QTest::newRow("time-out") << QJsonObject{{"action", "silence"}, {"times", 1}} << 1 << 991;
    }
    void indexFailures()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(int, requests);
        QFETCH(int, code);
        // Only the silent row is to trip the time-out; an answer must never race it.
        indexFlow->setRequestTimeout(fault.value("action") == "silence" ? 300 : 30000);
        QVERIFY(emulator.setFault("ChatMessageService", "getChatMessageIndex", fault));
        Answers a;
        Answers next;
        indexFlow->execute(1, kBob, &a, "done");
        // Queued behind it; a target without the slot only gives the debug line.
        QObject noSlot;
        indexFlow->execute(1, kBob, &noSlot, "missing");
        indexFlow->execute(1, kBob, &next, "done");
        QTRY_COMPARE(a.got.size(), 1);
        if (code == -1)
            QVERIFY(a.got.first().first != 0);
        else
            QCOMPARE(a.got.first().first, code);
        if (code == 991)
            QCOMPARE(a.got.first().second, QStringLiteral("获取内部消息超时"));
        // Only the flow's own request was cancelled: the next ones go on.
        QTRY_COMPARE(next.got.size(), 1);
        QCOMPARE(next.got.first().first, 0);
        QVERIFY(MessageLog::contains(QStringLiteral("调用槽出错：")));
        QCOMPARE(calls("getChatMessageIndex"), requests + 2);
    }

    // The day is saved in the day cache, replacing an earlier copy, and marked cached.
    void dayFetch()
    {
        Answers a;
        indexFlow->execute(1, kBob, &a, "done");
        QTRY_COMPARE(a.got.size(), 1);
        const QJsonObject index = indexRow("2026-12-18");
        QCOMPARE(index.value("CacheState").toInt(), 0);
        for (int round = 0; round < 2; ++round) {
            DayAnswers day;
            dayFlow->execute(index.value("Id").toString(), kRoom, "2026-12-18", 0, 0, &day,
                             "1day(int, QString, int)", 7);
            QTRY_COMPARE(day.got.size(), 1);
            QCOMPARE(day.got.first().first, 0);
            QCOMPARE(day.pages.first(), 7);
            const QJsonObject data = VUtils::toJsonObject(day.got.first().second);
            QCOMPARE(data.value("Id").toString(), index.value("Id").toString());
            QCOMPARE(data.value("SendDay").toString(), QStringLiteral("2026-12-18"));
            const QJsonArray rows = data.value("Rows").toArray();
            QCOMPARE(rows.size(), 4);
            QVERIFY(rows.first().toObject().value("SendTime").toString() >
                    rows.last().toObject().value("SendTime").toString());
        }
        const QJsonObject body = TestEmulator::requestBody(
            emulator.requestsTo("ChatMessageService", "getMessages").first());
        QCOMPARE(body.value("conditions").toString(),
                 QStringLiteral(
                     "DATE_FORMAT(SendTime, '%Y-%m-%d') = '2026-12-18' order by SendTime desc "));
        const QJsonObject cached = store->getCacheMessages(1, kRoom, "2026-12-18");
        QCOMPARE(cached.value("Rows").toArray().size(), 4);
        QCOMPARE(indexRow("2026-12-18").value("CacheState").toInt(), 1);
    }

    // The newest page of days held locally needs no server day; a page mixing
    // both has each day's source, oldest first, local texts deciphered.
    void pageSources_data()
    {
        QTest::addColumn<QStringList>("local");
        QTest::addColumn<int>("dayRequests");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all local")
            << QStringList{"2026-12-01", "2026-12-14", "2026-12-15", "2026-12-18"} << 0
            << QStringList{"2026-12-01:2", "2026-12-14:2", "2026-12-15:2", "2026-12-18:2"};
        QTest::newRow("mixed") << QStringList{"2026-12-14", "2026-12-18"} << 2
                               << QStringList{"2026-12-01:1", "2026-12-14:2", "2026-12-15:1",
                                              "2026-12-18:2"};
    }
    void pageSources()
    {
        QFETCH(QStringList, local);
        QFETCH(int, dayRequests);
        QFETCH(QStringList, expected);
        localCopy(local);
        manager->getCacheMessageLastPage(VPeerInfo::Friend, kBob, callback("p"));
        QTRY_COMPARE(called("p"), 1);
        const auto page = answer("p");
        QCOMPARE(page.first, 0);
        QCOMPARE(sources(page.second), expected);
        QCOMPARE(calls("getMessages"), dayRequests);
        const QJsonArray rows = page.second.value("Rows").toArray();
        QCOMPARE(rows.size(), 11);
        QDateTime last;
        for (const QJsonValue& v : rows) {
            const QJsonObject row = v.toObject();
            const QDateTime at = VUtils::jsonToDateTime(row.value("SendTime").toString());
            QVERIFY(!last.isValid() || last <= at);
            last = at;
            if (row.value("CacheSource").toInt() == 2)
                QVERIFY(row.value("Message").toString().startsWith("local "));
        }
        QCOMPARE(page.second.value("HasPrev").toBool(), false);
        QCOMPARE(page.second.value("HasNext").toBool(), false);
    }

    // "Next" on the newest page and "previous" on the oldest one give the newest page.
    void pageEnds()
    {
        localCopy({"2026-12-01", "2026-12-14", "2026-12-15", "2026-12-18"});
        manager->getCacheMessageLastPage(VPeerInfo::Friend, kBob, callback("last"));
        QTRY_COMPARE(called("last"), 1);
        manager->getCacheMessageNextPage(VPeerInfo::Friend, kBob, callback("next"));
        QTRY_COMPARE(called("next"), 1);
        QCOMPARE(calls("getChatMessageIndex"), 2);
        QCOMPARE(answer("next").second, answer("last").second);
        manager->getCacheMessageFirstPage(VPeerInfo::Friend, kBob, callback("first"));
        QTRY_COMPARE(called("first"), 1);
        manager->getCacheMessagePrevPage(VPeerInfo::Friend, kBob, callback("prev"));
        QTRY_COMPARE(called("prev"), 1);
        QCOMPARE(calls("getChatMessageIndex"), 3);
        QCOMPARE(answer("prev").second, answer("last").second);
    }

    // A second request abandons the first: only the second callback hears.
    void secondRequestWins()
    {
        localCopy({"2026-12-14", "2026-12-18"});
        QVERIFY(emulator.setFault("ChatMessageService", "getMessages",
                                  {{"action", "delay"}, {"delayMs", 300}, {"times", 1}}));
        manager->getCacheMessageLastPage(VPeerInfo::Friend, kBob, callback("a"));
        QTRY_COMPARE(calls("getMessages"), 1);
        manager->getCacheMessageLastPage(VPeerInfo::Friend, kBob, callback("b"));
        QTRY_COMPARE(called("b"), 1);
        QTest::qWait(400);
        QCOMPARE(called("a"), 0);
        QCOMPARE(called("b"), 1);
        QCOMPARE(sources(answer("b").second).size(), 4);
    }

    // Aborted requests (a sign-out) are never answered, and leave nothing that
    // would keep the next request's index answer from it.
    void abortedRequestsLeaveNoWait()
    {
        QVERIFY(emulator.setFault("ChatMessageService", "getChatMessageIndex",
                                  {{"action", "silence"}, {"times", 1}}));
        manager->getCacheMessageLastPage(VPeerInfo::Friend, kBob, callback("aborted"));
        QTRY_COMPARE(calls("getChatMessageIndex"), 1);
        manager->abortAll();
        QCOMPARE(indexFlow->queueSize(), 0);
        manager->getCacheMessageLastPage(VPeerInfo::Friend, kBob, callback("next"));
        QTRY_COMPARE(called("next"), 1);
        QCOMPARE(answer("next").first, 0);
        QCOMPARE(calls("getChatMessageIndex"), 2);
        QCOMPARE(called("aborted"), 0);
    }

    void failures_data()
    {
        QTest::addColumn<int>("peerType");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("days");
        QTest::newRow("space") << int(VPeerInfo::Space) << QString() << QJsonObject() << 2037 << 0;
        QTest::newRow("attention space")
            << int(VPeerInfo::AttentionSpace) << QString() << QJsonObject() << 2037 << 0;
        QTest::newRow("index update fails")
            << int(VPeerInfo::Friend) << "getChatMessageIndex"
            << QJsonObject{{"action", "code"}, {"code", 1009}, {"error", "gone"}} << 1009 << 0;
        QTest::newRow("index time-out") << int(VPeerInfo::Friend) << "getChatMessageIndex"
                                        << QJsonObject{{"action", "silence"}} << 991 << 0;
        // The first server day (12-01) is left out; the page still comes.
        QTest::newRow("day time-out") << int(VPeerInfo::Friend) << "getMessages"
                                      << QJsonObject{{"action", "silence"}, {"times", 1}} << 0 << 3;
        QTest::newRow("day fails")
            << int(VPeerInfo::Friend) << "getMessages"
            << QJsonObject{{"action", "code"}, {"code", 1009}, {"times", 1}} << 0 << 3;
    }
    void failures()
    {
        QFETCH(int, peerType);
        QFETCH(QString, method);
        QFETCH(QJsonObject, fault);
        QFETCH(int, code);
        QFETCH(int, days);
        // Only the silent step is to trip its time-out; an answer must never race one.
        const bool silent = fault.value("action") == "silence";
        indexFlow->setRequestTimeout(silent && method == "getChatMessageIndex" ? 1000 : 30000);
        // The days behind a silent one share its time-out: long enough for their answers.
        dayFlow->setRequestTimeout(silent && method == "getMessages" ? 1000 : 30000);
        localCopy({"2026-12-14", "2026-12-18"});
        if (!method.isEmpty())
            QVERIFY(emulator.setFault("ChatMessageService", method, fault));
        manager->getCacheMessageLastPage(peerType, kBob, callback("f"));
        QTRY_COMPARE(called("f"), 1);
        QCOMPARE(answer("f").first, code);
        if (code == 0)
            QCOMPARE(sources(answer("f").second).size(), days);
        else
            QVERIFY(!engine->globalObject()
                         .property("calls")
                         .property("f")
                         .property(0)
                         .property(1)
                         .toString()
                         .isEmpty());
    }

    // A new page stops the day flow: a send in flight on the same service goes on.
    void pageLeavesSendAlone()
    {
        localCopy({"2026-12-14", "2026-12-18"});
        QVERIFY(emulator.setFault("ChatMessageService", "sendMessage",
                                  {{"action", "delay"}, {"delayMs", 300}, {"times", 1}}));
        QVERIFY(emulator.setFault("ChatMessageService", "getMessages",
                                  {{"action", "delay"}, {"delayMs", 200}, {"times", 1}}));
        VHttpJsonListener send;
        QSignalSpy sent(&send, &VHttpJsonListener::returnSuccess);
        QSignalSpy failed(&send, &VHttpJsonListener::returnError);
        service->sendMessage(kRoom, 1, QStringLiteral("still going"), &send);
        manager->getCacheMessageLastPage(VPeerInfo::Friend, kBob, callback("a"));
        QTRY_COMPARE(calls("getMessages"), 1);
        manager->getCacheMessageLastPage(VPeerInfo::Friend, kBob, callback("b"));
        QTRY_COMPARE(called("b"), 1);
        QTRY_COMPARE(sent.count(), 1);
        QCOMPARE(failed.count(), 0);
    }
};

QTEST_MAIN(TstMessageHistory)
#include "tst_messagehistory.moc"
