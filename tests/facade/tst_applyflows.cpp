// Verification requests, the blacklist and the application lists against the
// emulator, with the facade's peer cache behind the request lists.
#include <QJSEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramSetup.h"
#include "SignedInFacade.h"
#include "TestEmulator.h"
#include "VAddBlackContactFlow.h"
#include "VGetBlackContactsFlow.h"
#include "VGetCompanieAppsOfDeviceTypeFlow.h"
#include "VGetUserAppsFlow.h"
#include "VGetVerifyApplyFlow.h"
#include "VGroupInfo.h"
#include "VNetworkDBService.h"
#include "VPeerInfo.h"
#include "VProjectInfo.h"
#include "VReceiveVerifyApplyFlow.h"
#include "VRemoveBlackContactFlow.h"
#include "VSendVerifyApplyFlow.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUserAppService.h"

namespace {
// These strings go to the flow unchanged as its conditions. Newest first matters, because
// applyLists compares the ids in order.
const char kFriends[] = "ApplyType = 1 order by v.CreateDate desc";
const char kCompanies[] = "ApplyType in (2,5) order by v.CreateDate desc";
const char kProjects[] = "ApplyType in (3,6) order by v.CreateDate desc";

// Wraps the rows in the envelope of a successful answer, Code 0 with the list under Data.Rows. An
// empty array gives a success that carries no row, which the blacklist test uses.
QJsonObject rowsReply(const QJsonArray& rows)
{
    return {{"Code", 0}, {"Error", ""}, {"Data", QJsonObject{{"Rows", rows}}}};
}
}  // namespace

// Holds one emulator for the whole run and signs in and out around each test or data row. Each
// test drives a flow, watches its signals through spies and then reads the emulator's request log
// to see what was really sent.
class TestApplyFlows : public QObject, private SignedInFacade
{
    Q_OBJECT
private:
    QJSEngine engine;

    VTolVaneFlow* flows() { return facade->flows(); }
    // Lists the last path segment of each logged request in log order. applyLists compares the
    // whole list, so one request too many fails it just as a missing one does, and the log must be
    // empty when the test body begins.
    QStringList methods()
    {
        QStringList out;
        for (const QJsonValue& entry : emulator.requestLog())
            out << entry.toObject().value("path").toString().section('/', -1);
        return out;
    }
    // A script callback that records each call's arguments joined by "|".
    QJSValue recorder(const QString& name)
    {
        // Setting the property again replaces the array, so calls recorded for an earlier data row
        // are dropped. The callback looks the array up by its global name, so the name must be a
        // valid script identifier and differ between callbacks in one test.
        engine.globalObject().setProperty(name, engine.newArray());
        return engine.evaluate(
            QString("(function() { %1.push(Array.prototype.join.call(arguments, '|')); })")
                .arg(name));
    }
    QStringList calls(const QString& name)
    {
        // Each entry is one call, for example "0|c-2001|{...}". An undefined or null argument
        // leaves an empty field, because join writes nothing for it.
        return engine.globalObject().property(name).toVariant().toStringList();
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as QVariant and needs these types registered before a
        // spy watches a signal that carries them.
        qRegisterMetaType<VPeerInfo*>();
        qRegisterMetaType<VPeerInfo::VPeerType>();
        // A failure here makes Qt Test skip all the tests, so none runs without an emulator.
        QVERIFY2(start(this), qPrintable(lastError()));
    }

    // Runs before each data row as well as each plain test. If signing in fails, that test body is
    // not run.
    void init() { QVERIFY2(signIn(), qPrintable(lastError())); }

    void cleanup() { signOut(); }

    // The lists as the facade asks for them; only projects and groups the
    // cache does not know are fetched, and the first list is reported as it came.
    void applyLists_data()
    {
        // The calls column is the exact request sequence expected, and ids the expected order of
        // the rows in the reported list.
        QTest::addColumn<int>("peerType");
        QTest::addColumn<QString>("conditions");
        QTest::addColumn<bool>("cacheProject");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("friends") << 1 << kFriends << false << QStringList({"getVerifyApply"})
                                 << QStringList({"v-7", "v-8", "v-1"});
        // The unknown company causes no second request, unlike the unknown project in the next
        // row.
        QTest::newRow("companies, one unknown: reported")
            << 2 << kCompanies << false << QStringList({"getVerifyApply"})
            << QStringList({"v-5", "v-2"});
        QTest::newRow("projects, one unknown")
            << 3 << kProjects << false << QStringList({"getVerifyApply", "getProjectsByConditions"})
            << QStringList({"v-6", "v-3"});
        // Gives the same ids as the row above but must manage without the project request, since
        // both projects are put in the cache first.
        QTest::newRow("projects, all cached")
            << 3 << kProjects << true << QStringList({"getVerifyApply"})
            << QStringList({"v-6", "v-3"});
    }
    void applyLists()
    {
        QFETCH(int, peerType);
        QFETCH(QString, conditions);
        QFETCH(bool, cacheProject);
        // Passing an object with an Id to getProjectInfo makes the project known to the cache, so
        // the list that names it has nothing left to fetch.
        if (cacheProject) {
            facade->getProjectInfo(QJsonObject{{"Id", "p-5002"}, {"Name", "Cached"}});
            facade->getProjectInfo(QJsonObject{{"Id", "p-5001"}, {"Name", "Cached"}});
        }
        VGetVerifyApplyFlow* flow = flows()->getVerifyApplyFlow();
        QSignalSpy done(flow, &VGetVerifyApplyFlow::getVerifyApplySuccess);
        flow->execute(peerType, conditions);
        QTRY_COMPARE(done.size(), 1);
        // The success signal alone is not enough to wait for. The checks below read the request
        // log and the cache at once, so they rely on state 1 being reached only after any
        // follow-up project request has ended.
        QTRY_COMPARE(flow->state(), 1);
        QCOMPARE(done.at(0).at(0).value<VPeerInfo::VPeerType>(), VPeerInfo::VPeerType(peerType));
        QStringList ids;
        for (const QJsonValue& row : done.at(0).at(1).toJsonObject().value("Rows").toArray())
            ids << row.toObject().value("Id").toString();
        QTEST(ids, "ids");
        QTEST(methods(), "calls");
        if (methods().contains("getProjectsByConditions")) {
            // The ids stand in row order: v-6 comes first in the list and gives p-5001, then v-3
            // gives p-5002.
            const QJsonObject body = TestEmulator::requestBody(
                emulator.requestsTo("ProjectService", "getProjectsByConditions").at(0));
            // p-5001 is the receiver of a join request, p-5002 the sender of an invitation.
            QCOMPARE(body.value("conditions").toString(), QString("p.Id in ('p-5001','p-5002')"));
            // The name can only have come from the fetched project, as this row put nothing in the
            // cache itself. The pointer is checked before it is used.
            VProjectInfo* cached = facade->getProjectInfo("p-5002", false);
            QVERIFY(cached);
            QVERIFY(!cached->name().isEmpty());
        }
    }

    // The ids named by a list that the cache does not know, as literals.
    void newGroupsFromApplies_data()
    {
        QTest::addColumn<int>("peerType");
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<QString>("expected");
        // The apply type decides which side is the group: type 3 gives its SenderPeerId and type 6
        // its ReceivePeerId. The type 1 row names a user and must add nothing to either list.
        const QJsonArray mixed{QJsonObject{{"ApplyType", 3}, {"SenderPeerId", "p-1"}},
                               QJsonObject{{"ApplyType", 6}, {"ReceivePeerId", "p-2"}},
                               QJsonObject{{"ApplyType", 1}, {"SenderPeerId", "u-1"}}};
        QTest::newRow("friend list") << 1 << mixed << "";
        QTest::newRow("project list") << 3 << mixed << "'p-1','p-2'";
        // p-cached is put in the cache by the test body before the call, so no id is left and the
        // result is an empty string.
        QTest::newRow("all cached")
            << 3 << QJsonArray{QJsonObject{{"ApplyType", 3}, {"SenderPeerId", "p-cached"}}} << "";
        // The result is placed inside a query condition, so a quote within an id is doubled: g-o'k
        // becomes 'g-o''k'.
        QTest::newRow("an id with a quote")
            << 4 << QJsonArray{QJsonObject{{"ApplyType", 4}, {"SenderPeerId", "g-o'k"}}}
            << "'g-o''k'";
        // Type 2 takes the sender and type 5 the receiver, and both are c-9 here. Repeats are
        // kept, so the same literal appears twice.
        QTest::newRow("a repeated id")
            << 2
            << QJsonArray{QJsonObject{{"ApplyType", 2}, {"SenderPeerId", "c-9"}},
                          QJsonObject{{"ApplyType", 5}, {"ReceivePeerId", "c-9"}}}
            << "'c-9','c-9'";
        QTest::newRow("no rows") << 3 << QJsonArray() << "";
    }
    void newGroupsFromApplies()
    {
        QFETCH(int, peerType);
        QFETCH(QJsonArray, rows);
        // Needed only by the "all cached" row; the other rows do not name this id, so it does not
        // change their results.
        facade->getProjectInfo(QJsonObject{{"Id", "p-cached"}});
        QFETCH(QString, expected);
        QCOMPARE(facade->getNewGroupsFromApplies(VPeerInfo::VPeerType(peerType),
                                                 QJsonObject{{"Rows", rows}}),
                 expected);
    }

    // Accepting a friendship the server already has: its own text and the apply type.
    void acceptAlreadyFriends()
    {
        // Puts the friendship between u-1004 and u-1001 in place before the answer is sent, so
        // that accepting v-1 meets an existing pair.
        QVERIFY(emulator.seed(
            {{"friends", QJsonArray{QJsonObject{{"UserId", "u-1004"}, {"FriendId", "u-1001"}}}}},
            true));
        VReceiveVerifyApplyFlow* flow = flows()->getReceiveVerifyApplyFlow();
        QSignalSpy failed(flow, &VReceiveVerifyApplyFlow::receiveVerifyApplyError);
        flow->execute(1, "v-1", 1);
        QTRY_COMPARE(failed.size(), 1);
        // Argument 0 of the error signal is the code, 1 the text and 3 the apply type. Both
        // numbers are 1 here but mean different things.
        QCOMPARE(failed.at(0).at(0).toInt(), 1);
        QCOMPARE(failed.at(0).at(1).toString(), QString("对方已经是好友了，不需要重复同意"));
        QCOMPARE(failed.at(0).at(3).toInt(), 1);
    }

    // The first answer times out (991 with its type); those behind it are sent.
    void answersBehindATimeout()
    {
        // The 600 ms delay is well beyond the 200 ms time-out set below, and times 1 limits it to
        // the first answer.
        QVERIFY(emulator.setFault("VerifyApplyService", "receiveVerifyApply",
                                  {{"action", "delay"}, {"delayMs", 600}, {"times", 1}}));
        VReceiveVerifyApplyFlow* flow = flows()->getReceiveVerifyApplyFlow();
        flow->setRequestTimeout(200);
        // Those behind the first are sent once it has failed, with a time-out they do not race.
        QObject longer;
        // The local object is the connection's context, so the connection ends with this test. It
        // is made before the spy on the same signal, so the time-out is already raised when the
        // spy records the failure.
        connect(flow, &VReceiveVerifyApplyFlow::receiveVerifyApplyError, &longer,
                [flow] { flow->setRequestTimeout(30000); });
        QSignalSpy done(flow, &VReceiveVerifyApplyFlow::receiveVerifyApplySuccess);
        QSignalSpy failed(flow, &VReceiveVerifyApplyFlow::receiveVerifyApplyError);
        // Three calls in a row without waiting fill the queue. Their different apply types, 1, 2
        // and 5, let each result be matched to its request.
        flow->execute(1, "v-1", 2);
        flow->execute(2, "v-2", 2);
        flow->execute(5, "v-5", 2);
        // Waiting for the two successes is enough: they are sent only after the first has failed,
        // so the failure is already recorded.
        QTRY_COMPARE(done.size(), 2);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), 991);
        QCOMPARE(failed.at(0).at(1).toString(), QString("处理验证申请超时"));
        QCOMPARE(failed.at(0).at(3).toInt(), 1);
        // Argument 0 of the success signal is the apply type, so 2 followed by 5 shows that the
        // queue kept its order.
        QCOMPARE(done.at(0).at(0).toInt(), 2);
        QCOMPARE(done.at(1).at(0).toInt(), 5);
        QCOMPARE(flow->state(), 1);
    }

    // A cancellation answers each queued request with 2024 and its type.
    void cancelledAnswers()
    {
        QVERIFY(
            emulator.setFault("VerifyApplyService", "receiveVerifyApply", {{"action", "silence"}}));
        VReceiveVerifyApplyFlow* flow = flows()->getReceiveVerifyApplyFlow();
        QSignalSpy failed(flow, &VReceiveVerifyApplyFlow::receiveVerifyApplyError);
        flow->execute(1, "v-1", 2);
        flow->execute(6, "v-6", 2);
        // Exactly one request has reached the emulator, while the second still waits in the queue.
        // The abort thus meets one request in flight and one never sent, and both must be
        // answered.
        QTRY_COMPARE(emulator.requestsTo("VerifyApplyService", "receiveVerifyApply").size(), 1);
        network->abortAll();
        QTRY_COMPARE(failed.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(failed.at(i).at(0).toInt(), 2024);
            QCOMPARE(failed.at(i).at(2).toString(), QString("操作失败"));
        }
        // The failures come in the order of the calls, each with its own apply type, though only
        // the first request was sent.
        QCOMPARE(failed.at(0).at(3).toInt(), 1);
        QCOMPARE(failed.at(1).at(3).toInt(), 6);
        QCOMPARE(flow->state(), 1);
    }

    // An invitation's success carries its caller's code; the body its keys.
    void sendInvitation()
    {
        VSendVerifyApplyFlow* flow = flows()->getSendVerifyApplyFlow();
        QSignalSpy done(flow, &VSendVerifyApplyFlow::sendVerifyApplySuccess);
        // The last argument, 7, is the caller's code and comes back as argument 0 of the success
        // signal. The plain execute below takes no such code and reports 0.
        flow->executeProject("p-5001", "tx-p-5001", "pg-1", "tx-pg-1", "Crew", "u-2003", "tx-2003",
                             "", 7);
        VPeerInfo receiver;
        receiver.setId("u-1004");
        receiver.setTXUserId("tx-1004");
        flow->execute(1, user, &receiver, "Hello");
        QTRY_COMPARE(done.size(), 2);
        QCOMPARE(done.at(0).at(0).toInt(), 7);
        QCOMPARE(done.at(1).at(0).toInt(), 0);
        // Index 0 must be the friend request although the project invitation was started earlier,
        // so this relies on that invitation not being logged first under the same method name.
        const QJsonObject body = TestEmulator::requestBody(
            emulator.requestsTo("VerifyApplyService", "sendVerifyApply").at(0));
        QCOMPARE(body.value("receivePeerId").toString(), QString("u-1004"));
        QCOMPARE(body.value("receivePeerTXId").toString(), QString("tx-1004"));
        QCOMPARE(body.value("applyType").toInt(), 1);
    }

    // One list request at a time; a retried load; an add without rows.
    void blacklist()
    {
        VGetBlackContactsFlow* flow = flows()->getBlackContactsFlow();
        QSignalSpy done(flow, &VGetBlackContactsFlow::getBlackContactsSuccess);
        flow->execute();
        // Called while the first load is still running, so it must be dropped, neither sent nor
        // queued.
        flow->execute();
        QTRY_COMPARE(done.size(), 1);
        QTRY_COMPARE(flow->state(), 1);
        // Leaves time for a second success to turn up before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(done.size(), 1);
        const QJsonArray sent = emulator.requestsTo("BlackContactsService", "getBlackContacts");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(TestEmulator::requestBody(sent.at(0)).value("conditions").toString(),
                 QString(" order by createDate desc"));
        const QJsonArray rows = done.at(0).at(0).toJsonObject().value("Rows").toArray();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toObject().value("BlackUserId").toString(), QString("u-1004"));

        // A dropped connection is retried while the server is reachable.
        QVERIFY(emulator.setFault("BlackContactsService", "getBlackContacts",
                                  {{"action", "http500"}, {"times", 1}}));
        flow->execute();
        QTRY_COMPARE(done.size(), 2);
        // Three in all: the first load, the one that met the fault, and its retry. The caller sees
        // a single further success and no sign of the failed attempt.
        QCOMPARE(emulator.requestsTo("BlackContactsService", "getBlackContacts").size(), 3);

        VAddBlackContactFlow* add = flows()->getAddBlackContactFlow();
        QSignalSpy added(add, &VAddBlackContactFlow::addBlackContactSuccess);
        add->execute("u-1003");
        // The fault is for the second add only: set it once the first is answered.
        QTRY_COMPARE(added.size(), 1);
        QVERIFY(emulator.setFault("BlackContactsService", "addBlackContact",
                                  {{"action", "reply"}, {"reply", rowsReply(QJsonArray())}}));
        add->execute("u-1002");
        QTRY_COMPARE(added.size(), 2);
        // With a row in the answer the signal carries that row itself. With an empty list it still
        // reports success, but with an empty object.
        QCOMPARE(added.at(0).at(0).toJsonObject().value("BlackUserId").toString(),
                 QString("u-1003"));
        QCOMPARE(added.at(1).at(0).toJsonObject(), QJsonObject());

        // Unblocking a peer destroyed before its answer ends without a signal.
        VRemoveBlackContactFlow* remove = flows()->getRemoveBlackContactFlow();
        QSignalSpy removed(remove, &VRemoveBlackContactFlow::removeBlackContactSuccess);
        QSignalSpy failed(remove, &VRemoveBlackContactFlow::removeBlackContactError);
        // Created on the heap so that it can be destroyed while the request is open. The delete
        // follows execute with no event loop turn between them, so the answer cannot have been
        // handled yet.
        auto* peer = new VPeerInfo;
        peer->setId("u-1003");
        remove->execute(peer);
        delete peer;
        // The flow must still return to state 1, or it would stay busy. The wait after it gives a
        // late signal the chance to show up in either spy.
        QTRY_COMPARE(remove->state(), 1);
        QTest::qWait(100);
        QCOMPARE(removed.size() + failed.size(), 0);
    }

    // Each application request reaches its callback exactly once.
    void appCallbacks_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("abort");
        QTest::addColumn<QString>("companyCall");
        QTest::addColumn<QString>("userCall");
        // Counts the error signals expected from each flow. -1 stands for the uneven case, one
        // from the company flow and none from the user flow.
        QTest::addColumn<int>("errors");
        // Both callbacks get the code and the company id; the user one also gets the 2 passed to
        // execute before the data or text.
        QTest::newRow("success") << "" << QJsonObject() << false << "0|c-2001|"
                                 << "0|c-2001|2|" << 0;
        // The server's -1 does not reach the script as such; both flows turn it into 2146 with a
        // text of their own.
        QTest::newRow("server -1") << "*" << QJsonObject{{"action", "code"}, {"code", -1}} << false
                                   << "2146|c-2001|获取用户可见APP失败"
                                   << "2146|c-2001|2|获取用户可见APP失败" << 1;
        QTest::newRow("time-out") << "*" << QJsonObject{{"action", "silence"}} << false
                                  << "991|c-2001|获取用户可见APP超时"
                                  << "991|c-2001|2|获取用户可见APP超时" << 1;
        // The callback runs for both flows, but only the company flow also emits its error signal.
        QTest::newRow("transport")
            << "*" << QJsonObject{{"action", "close"}} << false << "2|c-2001|"
            << "2|c-2001|2|" << -1;
        // A cancelled request still runs its callback, with code 5, yet neither flow emits an
        // error signal.
        QTest::newRow("abort") << "*" << QJsonObject{{"action", "silence"}} << true << "5|c-2001|"
                               << "5|c-2001|2|" << 0;
    }
    void appCallbacks()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, abort);
        if (!fault.isEmpty())
            QVERIFY(emulator.setFault("UserAppService", "*", fault));
        VGetCompanieAppsOfDeviceTypeFlow* company = flows()->getCompanieAppsOfDeviceTypeFlow();
        VGetUserAppsFlow* apps = flows()->getUserAppsFlow();
        // In the abort row the time-out must not come before the cancellation, hence 5000 ms. The
        // silent row has to wait for the time-out, so 200 ms keeps it short.
        company->setRequestTimeout(abort ? 5000 : 200);
        apps->setRequestTimeout(abort ? 5000 : 200);
        QSignalSpy companyErrors(company, &VGetCompanieAppsOfDeviceTypeFlow::getAppsError);
        QSignalSpy userErrors(apps, &VGetUserAppsFlow::getUserAppsError);
        // One at a time: a cancelled request must be the one in flight.
        auto settle = [&](VRequestFlow* flow, const char* method) {
            if (abort) {
                // Aborting before the emulator has logged the request could cancel it too early,
                // so its arrival is awaited first.
                QTRY_COMPARE(emulator.requestsTo("UserAppService", method).size(), 1);
                network->getUserAppService()->abort();
            }
            QTRY_COMPARE(flow->state(), 1);
        };
        company->execute("c-2001", 3, QString(), recorder("company"));
        settle(company, "getCompanieAppsOfDeviceType");
        apps->execute("c-2001", 2, QString(), recorder("user"));
        settle(apps, "getUserApps");
        // Gives a second, unwanted callback time to arrive, since the checks below demand exactly
        // one per flow.
        QTest::qWait(50);
        const QStringList companyCalls = calls("company");
        const QStringList userCalls = calls("user");
        QCOMPARE(companyCalls.size(), 1);
        QCOMPARE(userCalls.size(), 1);
        QFETCH(QString, companyCall);
        QFETCH(QString, userCall);
        // Only the start is compared, because the data of a successful call follows the fixed
        // fields.
        QVERIFY2(companyCalls.at(0).startsWith(companyCall), qPrintable(companyCalls.at(0)));
        QVERIFY2(userCalls.at(0).startsWith(userCall), qPrintable(userCalls.at(0)));
        QFETCH(int, errors);
        // With errors at -1 the company flow is expected to give 1 and the user flow qMax(0, -1),
        // which is 0. Values 0 and 1 apply to both alike.
        QCOMPARE(companyErrors.size(), qMax(0, errors < 0 ? 1 : errors));
        QCOMPARE(userErrors.size(), qMax(0, errors));
        if (QTest::currentDataTag() == QByteArray("success")) {
            // Takes everything from the third field on, so "0|c-2001|{...}" yields the JSON text
            // whole, even if a "|" occurs inside it.
            const QJsonObject data =
                QJsonDocument::fromJson(companyCalls.at(0).section('|', 2).toUtf8()).object();
            QStringList codes;
            for (const QJsonValue& row : data.value("Rows").toArray())
                codes << row.toObject().value("Code").toString();
            QCOMPARE(codes, QStringList({"WBLXR", "WDGL", "ZAD"}));
            QCOMPARE(data.value("SolutionCode").toString(), QString("QYB"));
            const QJsonObject body = TestEmulator::requestBody(
                emulator.requestsTo("UserAppService", "getCompanieAppsOfDeviceType").at(0));
            // The device type must travel as a JSON number, not as the text "3".
            QVERIFY(body.value("deviceType").isDouble());
            QCOMPARE(body.value("deviceType").toInt(), 3);
            QCOMPARE(body.value("conditions").toString(), QString());
        }
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it for the
// test slots to be found.
QTEST_MAIN(TestApplyFlows)
#include "tst_applyflows.moc"
