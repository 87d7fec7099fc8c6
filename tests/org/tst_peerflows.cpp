// Friend list and removal, peer search, peer save and the peer list by IM
// ids, against the emulator and checked through its request log.
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "OrgFlowTest.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VCompanyInfo.h"
#include "VDeleteFriendFlow.h"
#include "VFriendInfo.h"
#include "VGetFriendListFlow.h"
#include "VGetPeerListFlow.h"
#include "VGroupInfo.h"
#include "VNetworkDBService.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VSavePeerInfoFlow.h"
#include "VSearchPeersFlow.h"
#include "VTolVaneUser.h"

class TestPeerFlows : public OrgFlowTest
{
    Q_OBJECT
private:
    QJsonObject body(const QString& service, const QString& method, int index = 0)
    {
        const QJsonArray calls = emulator.requestsTo(service, method);
        return index < calls.size() ? emulator.requestBody(calls.at(index)) : QJsonObject();
    }
    static QStringList keys(const QJsonObject& o)
    {
        QStringList k = o.keys();
        k.removeAll("token");
        k.removeAll("userId");
        return k;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<VPeerInfo*>();
        qRegisterMetaType<VFriendInfo*>();
        startEmulator();
    }
    void init() { startSession(false); }
    void cleanup() { endSession(); }

    // Exactly the name order as conditions; every execute loads once more.
    void friendList()
    {
        auto* f = flow<VGetFriendListFlow>();
        QSignalSpy done(f, &VGetFriendListFlow::getFriendListSuccess);
        f->execute();
        f->execute();
        QTRY_COMPARE(done.size(), 2);
        QCOMPARE(emulator.requestsTo("ContactsService", "getContacts").size(), 2);
        QCOMPARE(keys(body("ContactsService", "getContacts")), QStringList{"conditions"});
        QCOMPARE(
            body("ContactsService", "getContacts").value("conditions").toString(),
            QStringLiteral("order by CONVERT( u.NickName USING gbk ) COLLATE gbk_chinese_ci ASC"));
        const QJsonArray rows = done.first().at(0).toJsonObject().value("Rows").toArray();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).toObject().value("NickName").toString(), QString("Bob Chen"));
        QCOMPARE(f->state(), 1);
    }

    // A friend destroyed before its turn is skipped without a signal.
    void deleteFriend()
    {
        QVERIFY(emulator.setFault("ContactsService", "removeContact",
                                  {{"action", "delay"}, {"delayMs", 200}, {"times", 1}}));
        auto* f = flow<VDeleteFriendFlow>();
        QSignalSpy done(f, &VDeleteFriendFlow::deleteFriendSuccess);
        QSignalSpy errors(f, &VDeleteFriendFlow::deleteFriendError);
        auto* carol = new VFriendInfo(this);
        carol->setId("u-1003");
        auto* gone = new VFriendInfo(this);
        gone->setId("u-1002");
        f->execute(carol);
        f->execute(gone);
        delete gone;
        QTRY_COMPARE(done.size(), 1);
        QTRY_COMPARE(f->state(), 1);
        QCOMPARE(done.first().at(0).value<VFriendInfo*>(), carol);
        QCOMPARE(errors.size(), 0);
        QCOMPARE(emulator.requestsTo("ContactsService", "removeContact").size(), 1);
        QCOMPARE(body("ContactsService", "removeContact").value("contactId").toString(),
                 QString("u-1003"));
    }

    // Type → service, method and condition; the key stays inside its literal.
    void search_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("service");  // empty: refused at once
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("conditions");
        QTest::addColumn<int>("rows");
        QTest::newRow("person by account") << 1 << "bob"
                                           << "UserService"
                                           << "getUserInfoByConditions"
                                           << "Account = 'bob' or MobilePhone = 'bob'" << 1;
        QTest::newRow("person by mobile")
            << 1 << "13800000002"
            << "UserService"
            << "getUserInfoByConditions"
            << "Account = '13800000002' or MobilePhone = '13800000002'" << 1;
        QTest::newRow("quote in the key")
            << 1 << "bob' or ''='"
            << "UserService"
            << "getUserInfoByConditions"
            << "Account = 'bob'' or ''''=''' or MobilePhone = 'bob'' or ''''='''" << 0;
        QTest::newRow("company") << 2 << "NB001"
                                 << "CRCompanyService"
                                 << "getCompaniesByConditions"
                                 << "IDNumber = 'NB001'" << 1;
        QTest::newRow("project") << 3 << "TA-2026"
                                 << "ProjectService"
                                 << "getProjectsByConditions_1"
                                 << "IDNumber = 'TA-2026'" << 1;
        QTest::newRow("unknown type") << 4 << "x"
                                      << ""
                                      << ""
                                      << "" << 0;
    }
    void search()
    {
        QFETCH(int, type);
        QFETCH(QString, key);
        QFETCH(QString, service);
        QFETCH(QString, method);
        QFETCH(QString, conditions);
        QFETCH(int, rows);
        auto* f = flow<VSearchPeersFlow>();
        QSignalSpy done(f, &VSearchPeersFlow::searchPeersSuccess);
        QSignalSpy errors(f, &VSearchPeersFlow::searchPeersError);
        f->execute(type, key);
        if (service.isEmpty()) {
            QCOMPARE(errors.size(), 1);
            QCOMPARE(errors.first(), QVariantList({2026, QStringLiteral("查询联系人失败"),
                                                   QStringLiteral("操作失败")}));
            QCOMPARE(emulator.requestLog().size(), 0);
            return;
        }
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().at(0).toInt(), type);
        QCOMPARE(done.first().at(1).toJsonObject().value("Rows").toArray().size(), rows);
        QCOMPARE(body(service, method).value("conditions").toString(), conditions);
    }

    void searchTimeOut()
    {
        QVERIFY(emulator.setFault("UserService", "getUserInfoByConditions",
                                  {{"action", "silence"}, {"times", 1}}));
        auto* f = flow<VSearchPeersFlow>(150);
        QSignalSpy errors(f, &VSearchPeersFlow::searchPeersError);
        f->execute(1, "bob");
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors.first(), QVariantList({991, QStringLiteral("查询联系人超时"),
                                               QStringLiteral("查询联系人失败")}));
    }

    // Type and flag → method and body keys; what cannot be sent fails at once.
    void save_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("bodyKeys");
        QTest::addColumn<QStringList>("rowKeys");
        QTest::addColumn<QString>("error");  // empty: saved
        QTest::newRow("friend") << "friend" << false << "ContactsService"
                                << "modifyContact" << QStringList{"row"}
                                << QStringList{"ContactId", "MobilePhone", "RemarkInfo",
                                               "RemarkName"}
                                << "";
        QTest::newRow("project, suite")
            << "project" << false << "ProjectService"
            << "modifyProject_1" << QStringList{"projectId", "suite"} << QStringList{} << "";
        QTest::newRow("project, row")
            << "project" << true << "ProjectService"
            << "modifyProject" << QStringList{"row"} << QStringList{"Id"} << "";
        QTest::newRow("group") << "group" << false << "GroupService"
                               << "modifyGroup" << QStringList{"row"}
                               << QStringList{"Id", "LastModifyDate", "Name"} << "";
        QTest::newRow("project group") << "projectGroup" << false << "ProjectGroupService"
                                       << "modifyProjectGroup" << QStringList{"projectId", "row"}
                                       << QStringList{"BriefName", "Id", "Name"} << "";
        QTest::newRow("project group without project")
            << "lonelyGroup" << false << ""
            << "" << QStringList{} << QStringList{} << QStringLiteral("参数不合法");
        QTest::newRow("company") << "company" << false << ""
                                 << "" << QStringList{} << QStringList{}
                                 << QStringLiteral("类型不正确");
    }
    void save()
    {
        QFETCH(QString, kind);
        QFETCH(bool, flag);
        QFETCH(QString, service);
        QFETCH(QString, method);
        QFETCH(QStringList, bodyKeys);
        QFETCH(QStringList, rowKeys);
        QFETCH(QString, error);
        VPeerInfo* peer = nullptr;
        if (kind == "friend") {
            auto* f = new VFriendInfo(this);
            f->setId("u-1002");
            f->setAlias("Bob B");
            f->setRemarkInfo("structures");
            f->setMobilePhone("13800000002");
            peer = f;
        } else if (kind == "project") {
            auto* p = new VProjectInfo(this);
            p->setId("p-5001");
            p->setName("Tower A");
            peer = p;
        } else if (kind == "group") {
            auto* g = new VGroupInfo(this);
            g->setId("g-4001");
            g->setName("Tower A coordination");
            peer = g;
        } else if (kind == "projectGroup" || kind == "lonelyGroup") {
            auto* p = new VProjectInfo(this);
            p->setId("p-5001");
            auto* g = new VProjectGroup(this, kind == "projectGroup" ? p : nullptr);
            g->setId("pg-6001");
            g->setName("Structure");
            peer = g;
        } else {
            peer = new VCompanyInfo(this);
            peer->setId("c-2001");
        }
        auto* f = flow<VSavePeerInfoFlow>();
        QSignalSpy done(f, &VSavePeerInfoFlow::savePeerInfoSuccess);
        QSignalSpy projects(f, &VSavePeerInfoFlow::saveProjectInfoSuccess);
        QSignalSpy errors(f, &VSavePeerInfoFlow::savePeerInfoError);
        f->execute(peer, flag);
        if (!error.isEmpty()) {
            QCOMPARE(errors.size(), 1);
            QCOMPARE(errors.first().at(0).value<VPeerInfo*>(), peer);
            QCOMPARE(errors.first().at(1).toInt(), -1);
            QCOMPARE(errors.first().at(2).toString(), error);
            QCOMPARE(errors.first().at(3).toString(), QStringLiteral("保存联系人信息失败"));
            QCOMPARE(emulator.requestLog().size(), 0);
            return;
        }
        QTRY_COMPARE(done.size() + errors.size(), 1);
        QCOMPARE(errors.size(), 0);
        QCOMPARE(done.first().at(0).value<VPeerInfo*>(), peer);
        QCOMPARE(projects.size(), kind == "project" ? 1 : 0);
        const QJsonObject sent = body(service, method);
        QCOMPARE(keys(sent), bodyKeys);
        if (!rowKeys.isEmpty()) {
            const QStringList row = sent.value("row").toObject().keys();
            for (const QString& k : rowKeys)
                QVERIFY2(row.contains(k), qPrintable(k));
            if (kind == "friend" || kind == "group" || kind == "projectGroup")
                QCOMPARE(row, rowKeys);
        }
    }

    // A cancellation from outside reports every queued save.
    void saveAbort()
    {
        QVERIFY(emulator.setFault("ContactsService", "modifyContact",
                                  {{"action", "silence"}, {"times", 1}}));
        auto* f = flow<VSavePeerInfoFlow>();
        QSignalSpy errors(f, &VSavePeerInfoFlow::savePeerInfoError);
        QList<VFriendInfo*> friends;
        for (const char* id : {"u-1002", "u-1003", "u-1004"}) {
            auto* info = new VFriendInfo(this);
            info->setId(id);
            friends << info;
            f->execute(info, false);
        }
        QTRY_COMPARE(emulator.requestsTo("ContactsService", "modifyContact").size(), 1);
        network->abortAll();
        QTRY_COMPARE(errors.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(errors.at(i), QVariantList({QVariant::fromValue<VPeerInfo*>(friends.at(i)), -1,
                                                 QStringLiteral("保存联系人信息失败"),
                                                 QStringLiteral("操作失败")}));
        QCOMPARE(f->state(), 1);
    }

    // Single ids go before the batch; the batch is one condition; finished
    // only when both queues are empty.
    void peerListOrder()
    {
        QVERIFY(emulator.setFault("UserService", "getPeerInfoByTXId",
                                  {{"action", "delay"}, {"delayMs", 200}, {"times", 1}}));
        auto* f = new VGetPeerListFlow(this);
        f->init(network);
        QSignalSpy done(f, &VGetPeerListFlow::getPeerListSuccess);
        f->execute("tx-1004", true);
        QStringList batch;
        for (int i = 0; i < 10; ++i)
            batch << (i < 3 ? QString("tx-100%1").arg(i + 1) : QString("tx-x%1").arg(i));
        for (const QString& id : batch)
            f->execute(id, false);
        f->execute("tx-1003", true);
        QTRY_COMPARE(done.size(), 3);
        QCOMPARE(done.at(0).at(0).toInt(), 2);
        QCOMPARE(done.at(0).at(1).toStringList(), QStringList{"tx-1004"});
        QCOMPARE(done.at(0).at(3).toBool(), false);
        QCOMPARE(done.at(1).at(1).toStringList(), QStringList{"tx-1003"});
        QCOMPARE(done.at(1).at(3).toBool(), false);
        QCOMPARE(done.at(2).at(0).toInt(), 1);
        QCOMPARE(done.at(2).at(1).toStringList(), batch);
        QCOMPARE(done.at(2).at(3).toBool(), true);
        QCOMPARE(done.at(2).at(2).toJsonObject().value("Rows").toArray().size(), 3);
        QCOMPARE(emulator.requestsTo("UserService", "getUserInfoByConditions").size(), 1);
        QCOMPARE(body("UserService", "getUserInfoByConditions").value("conditions").toString(),
                 VGetPeerListFlow::batchConditions(batch));
        QCOMPARE(VGetPeerListFlow::batchConditions({"a'b", "c"}),
                 QString("TXUserId in ('a''b','c')"));
        QCOMPARE(done.at(0).at(2).toJsonObject().value("Rows").toArray().first().toObject().value(
                     "PeerType"),
                 QJsonValue(1));
    }

    // A retried batch resends exactly its ids; a timed-out batch reports 2038
    // and the ids queued behind it are sent.
    void peerListFailures()
    {
        QVERIFY(emulator.setFault("UserService", "getUserInfoByConditions",
                                  {{"action", "http500"}, {"times", 1}}));
        auto* f = new VGetPeerListFlow(this);
        f->init(network);
        // Answers never race a time-out; only the silent request below trips a short one.
        f->setRequestTimeout(30000);
        QSignalSpy done(f, &VGetPeerListFlow::getPeerListSuccess);
        QSignalSpy errors(f, &VGetPeerListFlow::getPeerListError);
        f->execute("tx-1002", false);
        f->execute("tx-1003", false);
        QTRY_COMPARE(done.size(), 2);
        QCOMPARE(errors.size(), 0);
        QCOMPARE(done.first().at(1).toStringList(), QStringList{"tx-1002"});
        QCOMPARE(emulator.requestsTo("UserService", "getUserInfoByConditions").size(), 3);
        QCOMPARE(body("UserService", "getUserInfoByConditions", 1),
                 body("UserService", "getUserInfoByConditions", 0));
        QCOMPARE(body("UserService", "getUserInfoByConditions", 0).value("conditions").toString(),
                 QString("TXUserId in ('tx-1002')"));

        QVERIFY(emulator.setFault("UserService", "getUserInfoByConditions",
                                  {{"action", "silence"}, {"times", 1}}));
        f->setRequestTimeout(150);
        QObject longer;
        connect(f, &VGetPeerListFlow::getPeerListError, &longer,
                [f] { f->setRequestTimeout(30000); });
        f->execute("tx-1004", false);
        f->execute("tx-1001", false);
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors.first(), QVariantList({2038, QStringLiteral("获取陌生人列表失败"),
                                               QStringLiteral("操作失败")}));
        QTRY_COMPARE(done.size(), 3);
        QCOMPARE(done.last().at(1).toStringList(), QStringList{"tx-1001"});
        QCOMPARE(f->state(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPeerFlows)
#include "tst_peerflows.moc"
