// Member spaces, followed spaces and browsing logs against the emulator.
#include <QCryptographicHash>
#include <QJSEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "OrgFlowTest.h"
#include "PeerHost.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VGetSpaceBrowsingLogsFlow.h"
#include "VGetSpaceListFlow.h"
#include "VGetUserAttentionSpacesFlow.h"
#include "VNetworkDBService.h"
#include "VRemoveSpaceAttentionFlow.h"
#include "VSpaceInfo.h"
#include "VSpaceMemberService.h"
#include "VTolVaneUser.h"

// The emulator starts once for the whole run, while init and cleanup give each test, and each data
// row, a session of its own. A test attaches its spies or script callbacks before execute, then
// waits with the QTRY macros, which keep the event loop running so that answers can arrive.
// Afterwards it reads the emulator's request log to check what was really sent.
class TestSpaceFlows : public OrgFlowTest
{
    Q_OBJECT
private:
    PeerHost peers;
    // Lives as long as the test object, so the global arrays that the callbacks fill stay between
    // tests and data rows.
    QJSEngine engine;

    // Builds a script callback that notes each call as "code|text", for example "1003|bad", in a
    // global array. The name is pasted into the script, so it must be a plain JavaScript
    // identifier.
    QJSValue recorder(const QString& name)
    {
        // A fresh array every time: the rows of browsingLogCallback all use "log", and a kept
        // array would break their count of one call.
        engine.globalObject().setProperty(name, engine.newArray());
        return engine.evaluate(QString("(function(c, t) { %1.push(c + '|' + t); })").arg(name));
    }
    QStringList calls(const QString& name)
    {
        // An unknown name reads as undefined and gives an empty list.
        return engine.globalObject().property(name).toVariant().toStringList();
    }
    // Keeps the order of the rows, which the tests compare. Missing "Rows" gives an empty list,
    // and a row without an "Id" gives an empty string, so it still shows up in a comparison.
    static QStringList ids(const QJsonObject& data)
    {
        QStringList out;
        for (const QJsonValue& row : data.value("Rows").toArray())
            out << row.toObject().value("Id").toString();
        return out;
    }

private slots:
    void initTestCase() { startEmulator(); }
    void init() { startSession(true); }
    void cleanup() { endSession(); }

    // Signed out: 2001 at once and nothing sent; signed in: the member spaces.
    void memberSpaces()
    {
        auto* f = flow<VGetSpaceListFlow>();
        QSignalSpy done(f, &VGetSpaceListFlow::getSpacesSuccess);
        QSignalSpy failed(f, &VGetSpaceListFlow::getSpacesError);
        // A user id with an empty token is enough to count as signed out.
        user->fillLoginInfo(QJsonObject{{"Id", "u-1001"}, {"Token", ""}});
        f->execute(QString());
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), 2001);
        QCOMPARE(failed.at(0).at(2).toString(), QString("网络异常"));
        // The error came from the program itself, since the emulator saw no request.
        QVERIFY(emulator.requestLog().isEmpty());

        ProgramSetup::signIn(user, emulator);
        // The same flow object runs again, so a refused run must leave it usable.
        f->execute(QString());
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(ids(done.at(0).at(0).toJsonObject()), QStringList({"s-7001"}));
    }

    // The space-member request carries its two keys only.
    void spaceMemberBody()
    {
        VHttpJsonListener listener;
        QSignalSpy answered(&listener, &VHttpJsonListener::returnSuccess);
        network->getSpaceMemberService()->getSpaceMembers(
            "s-7001", " order by MemberType desc, createdate ", &listener);
        QTRY_COMPARE(answered.size(), 1);
        const QJsonObject body = TestEmulator::requestBody(
            emulator.requestsTo("SpaceMemberService", "getSpaceMembers").at(0));
        // QJsonObject returns its keys sorted, so the expected list is alphabetical. An extra key
        // would fail the comparison.
        QCOMPARE(body.keys(), QStringList({"conditions", "spaceId"}));
    }

    // Rows of source type 2 come first, then those of 1 in their order; a
    // failed second request is retried from type 1 and lists each row once.
    void followedSpaces_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("answered") << QJsonObject() << QList<int>({1, 2});
        // The fault lets the first request through and fails one after it. Type 1 is answered,
        // type 2 fails, and the flow starts over with 1 and 2, which makes 1, 2, 1, 2.
        QTest::newRow("second request retried")
            << QJsonObject{{"action", "http500"}, {"skip", 1}, {"times", 1}}
            << QList<int>({1, 2, 1, 2});
    }
    void followedSpaces()
    {
        const QJsonArray spaces{QJsonObject{{"Id", "x"}, {"Name", "X"}},
                                QJsonObject{{"Id", "y"}, {"Name", "Y"}},
                                QJsonObject{{"Id", "z"}, {"Name", "Z"}}};
        // Type 2 is seeded last and requested last, yet "z" must come first in the result. Neither
        // the seeded order nor the order of answers would pass by chance.
        const QJsonArray follows{
            QJsonObject{{"UserId", "u-1001"}, {"SpaceId", "x"}, {"SourceType", 1}},
            QJsonObject{{"UserId", "u-1001"}, {"SpaceId", "y"}, {"SourceType", 1}},
            QJsonObject{{"UserId", "u-1001"}, {"SpaceId", "z"}, {"SourceType", 2}}};
        QVERIFY(emulator.seed({{"spaces", spaces}, {"spaceAttentions", follows}}, true));
        QFETCH(QJsonObject, fault);
        if (!fault.isEmpty())
            QVERIFY(emulator.setFault("SpaceAttentionMemberService", "getUserAttentionSpaces_1",
                                      fault));
        auto* f = flow<VGetUserAttentionSpacesFlow>();
        QSignalSpy done(f, &VGetUserAttentionSpacesFlow::getUserAttentionSpacesSuccess);
        QSignalSpy failed(f, &VGetUserAttentionSpacesFlow::getUserAttentionSpacesError);
        f->execute(QString());
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(failed.size(), 0);
        // In the retried row "x" and "y" are answered twice, so the rows of the broken-off attempt
        // must not be kept.
        QCOMPARE(ids(done.at(0).at(0).toJsonObject()), QStringList({"z", "x", "y"}));
        QList<int> types;
        for (const QJsonValue& entry :
             emulator.requestsTo("SpaceAttentionMemberService", "getUserAttentionSpaces_1"))
            types << TestEmulator::requestBody(entry).value("sourceType").toInt();
        QTEST(types, "types");
        QCOMPARE(f->state(), 1);
    }

    // The same removal is asked for twice on one flow. The first ends the attention, so the second
    // finds nothing to remove.
    void removeAttention()
    {
        auto* f = flow<VRemoveSpaceAttentionFlow>();
        QSignalSpy done(f, &VRemoveSpaceAttentionFlow::removeSpaceAttentionSuccess);
        QSignalSpy failed(f, &VRemoveSpaceAttentionFlow::removeSpaceAttentionError);
        f->execute(2, "s-7003");
        f->execute(2, "s-7003");
        // Waits for the sum, because either outcome may come for each request; the split is
        // checked afterwards.
        QTRY_COMPARE(done.size() + failed.size(), 2);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.at(0).at(0).toInt(), 2);
        QCOMPARE(done.at(0).at(1).toString(), QString("s-7003"));
        // Not followed any more: the server's own code passes through.
        QCOMPARE(failed.at(0).at(0).toInt(), 1009);
        const QJsonObject body = TestEmulator::requestBody(
            emulator.requestsTo("SpaceAttentionMemberService", "removeSpaceAttention_1").at(0));
        // The source type must travel as a JSON number; the text "2" would fail here.
        QVERIFY(body.value("sourceType").isDouble());
    }

    // The digest is the MD5 of the whole compact reply; equal replies, equal digests.
    void browsingLogDigest()
    {
        // QJsonObject sorts its keys, so the compact text is
        // {"Code":0,"Data":{"Rows":[{"Id":"sb-9"}]},"Error":""} whatever the order written here.
        // The expected digest relies on that.
        const QJsonObject reply{
            {"Code", 0},
            {"Error", ""},
            {"Data", QJsonObject{{"Rows", QJsonArray{QJsonObject{{"Id", "sb-9"}}}}}}};
        // Two times, one for each execute below.
        QVERIFY(emulator.setFault("SpaceBrowsingLogService", "getSpaceBrowsingLogs",
                                  {{"action", "reply"}, {"reply", reply}, {"times", 2}}));
        auto* f = flow<VGetSpaceBrowsingLogsFlow>();
        f->execute("s-7001", "", "", recorder("logs"));
        // Asked without waiting for the first, so each request must keep its own callback.
        f->execute("s-7001", "", "", recorder("again"));
        QTRY_COMPARE(f->state(), 1);
        QTRY_COMPARE(calls("logs").size() + calls("again").size(), 2);
        const QString first = calls("logs").at(0);
        QCOMPARE(calls("again").at(0), first);
        QVERIFY(first.startsWith("0|"));
        // Skips the two characters of "0|"; the rest is the data as JSON text.
        const QJsonObject data = QJsonDocument::fromJson(first.mid(2).toUtf8()).object();
        const QString md5 = QString::fromLatin1(
            QCryptographicHash::hash(QJsonDocument(reply).toJson(QJsonDocument::Compact),
                                     QCryptographicHash::Md5)
                .toHex());
        // The digest is added to the data handed to the callback, but covers the reply around it
        // too, including "Code" and "Error".
        QCOMPARE(data.value("MD5").toString(), md5);
        QCOMPARE(data.value("Rows").toArray().size(), 1);
    }

    // The callback is called once for every request, whatever its outcome;
    // the condition texts go out as they came.
    void browsingLogCallback_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("abort");
        // Only the start of the recorded call, so "0|" and "5|" leave the text after them
        // unchecked.
        QTest::addColumn<QString>("call");
        // The code expected from the error signal: 0 stands for success and -1 for an abort, and
        // both expect no signal.
        QTest::addColumn<int>("signalCode");
        QTest::newRow("success") << QJsonObject() << false << "0|" << 0;
        // The callback gets the server's -1 unchanged, while the signal carries 2037 in its place.
        QTest::newRow("server -1")
            << QJsonObject{{"action", "code"}, {"code", -1}, {"error", "no log"}} << false
            << "-1|no log" << 2037;
        QTest::newRow("other code")
            << QJsonObject{{"action", "code"}, {"code", 1003}, {"error", "bad"}} << false
            << "1003|bad" << 1003;
        QTest::newRow("time-out") << QJsonObject{{"action", "silence"}} << false
                                  << "991|获取空间浏览轨迹日志超时" << 991;
        QTest::newRow("abort") << QJsonObject{{"action", "silence"}} << true << "5|" << -1;
    }
    void browsingLogCallback()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, abort);
        if (!fault.isEmpty())
            QVERIFY(emulator.setFault("SpaceBrowsingLogService", "getSpaceBrowsingLogs", fault));
        // The silent time-out row should end soon, but the abort row needs a limit long enough for
        // the abort to come first.
        auto* f = flow<VGetSpaceBrowsingLogsFlow>(abort ? 5000 : 200);
        QSignalSpy failed(f, &VGetSpaceBrowsingLogsFlow::getSpaceBrowsingLogsError);
        f->execute("s-7001", " order by l.CreateDate desc", "u.NickName like '%Bob%'",
                   recorder("log"));
        if (abort) {
            // The request must have reached the emulator before the abort; otherwise nothing would
            // be in flight and the body check below would find no request.
            QTRY_COMPARE(
                emulator.requestsTo("SpaceBrowsingLogService", "getSpaceBrowsingLogs").size(), 1);
            network->abortAll();
        }
        QTRY_COMPARE(f->state(), 1);
        // Leaves time for a wrong second callback to arrive before the calls are counted.
        QTest::qWait(50);
        const QStringList got = calls("log");
        QCOMPARE(got.size(), 1);
        QFETCH(QString, call);
        QVERIFY2(got.at(0).startsWith(call), qPrintable(got.at(0)));
        QFETCH(int, signalCode);
        if (signalCode <= 0) {
            QCOMPARE(failed.size(), 0);
        } else {
            QCOMPARE(failed.size(), 1);
            QCOMPARE(failed.at(0).at(0).toInt(), signalCode);
        }
        const QJsonObject body = TestEmulator::requestBody(
            emulator.requestsTo("SpaceBrowsingLogService", "getSpaceBrowsingLogs").at(0));
        // The leading space must survive, so the text may not be trimmed on its way.
        QCOMPARE(body.value("conditions").toString(), QString(" order by l.CreateDate desc"));
        QCOMPARE(body.value("userConditions").toString(), QString("u.NickName like '%Bob%'"));
        if (signalCode == 0) {
            const QJsonObject data = QJsonDocument::fromJson(got.at(0).mid(2).toUtf8()).object();
            QCOMPARE(ids(data), QStringList({"sb-3", "sb-1"}));
            // An MD5 is 16 bytes, hence 32 hex digits. Its value is checked in browsingLogDigest.
            QCOMPARE(data.value("MD5").toString().size(), 32);
        }
    }
};

QTEST_MAIN(TestSpaceFlows)
#include "tst_spaceflows.moc"
