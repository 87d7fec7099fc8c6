// The facade's peer cache and look-ups, and the two peer refresh flows,
// against the emulator.
#include <QElapsedTimer>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VNetworkDBService.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VRefreshMyPeerInfoFlow.h"
#include "VRefreshPeerInfoFlow.h"
#include "VSpaceInfo.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

namespace {
// Wraps rows in the reply envelope the tests feed to the emulator: Code 0, an empty Error and the
// rows under Data.Rows. An empty array makes a successful answer that found nothing, which
// relations() uses, as opposed to a failed call.
QJsonObject rowsReply(const QJsonArray& rows)
{
    return QJsonObject{{"Code", 0}, {"Error", ""}, {"Data", QJsonObject{{"Rows", rows}}}};
}
}  // namespace

// One emulator serves the whole run, while init() and cleanup() build and delete the user, the
// network service and the facade around each test and each data row. A test therefore starts with
// nobody cached but the user. Look-ups return a peer object at once; its contents arrive later
// through the refresh flows, so tests wait for a flow signal or for refreshed() before reading
// fields.
class TestPeerCache : public QObject
{
    Q_OBJECT
private:
    TestEmulator emulator;
    QTemporaryDir dir;
    QSettings* settings = nullptr;
    // These three live for one test or data row only: made in init(), deleted in cleanup().
    // Nothing may keep a pointer to them, or to a cached peer, from one row to the next.
    VTolVaneUser* user = nullptr;
    VNetworkDBService* network = nullptr;
    VTolVaneService* facade = nullptr;

    // Asked from the current facade on each call, because every test has a new facade.
    VRefreshPeerInfoFlow* refreshFlow() { return facade->flows()->getRefreshPeerInfoFlow(); }
    VRefreshMyPeerInfoFlow* myFlow() { return facade->flows()->getRefreshMyPeerInfoFlow(); }
    // Both flows have to be in state 1, which the tests take as no refresh under way.
    bool refreshed() { return refreshFlow()->state() == 1 && myFlow()->state() == 1; }

private slots:
    void initTestCase()
    {
        // QSignalSpy can only record arguments of registered types, and the refresh signals are
        // spied on below.
        qRegisterMetaType<VPeerInfo*>();
        QVERIFY(dir.isValid());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
    }

    void init()
    {
        ProgramSetup::pointAt(settings, emulator);
        // The emulator outlives the tests, so faults and requests left by the previous one would
        // otherwise show up here. relations() compares the whole request log and depends on this.
        emulator.clearFaults();
        emulator.clearLog();
        user = new VTolVaneUser;
        network = new VNetworkDBService;
        network->setServer(user, "1.3.9.342");
        ProgramSetup::pointServices(network, emulator);
        facade = new VTolVaneService;
        // Only the user and the network service are given. The chat SDK, chat agent, local store,
        // service addresses and dictionary are null, so tests here cannot use paths of the facade
        // that need them.
        facade->setupServices(user, nullptr, nullptr, network, nullptr, nullptr, nullptr, nullptr);
        ProgramSetup::signIn(user, emulator);
        // Peers made later carry this account; typeToClass() checks it on each new object.
        user->setAccount("alice");
        // The user is a cached peer like the others, which is how getPeerInfo() with the own id
        // can return this very object.
        facade->addPeerToCache(user);
    }

    void cleanup()
    {
        // A reply arriving after the deletes would reach objects that are gone, so both flows have
        // to come to rest first.
        QTRY_VERIFY(refreshed());
        // The facade goes first because it works with the other two. Cached peers are children of
        // the user and are deleted with it.
        delete facade;
        delete network;
        delete user;
    }

    // The class and key of each requested type; the object is a child of
    // the user with the user's account and the id.
    void typeToClass_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("className");
        QTest::newRow("0 common") << 0 << "VPeerInfo";
        QTest::newRow("1 friend") << 1 << "VFriendInfo";
        QTest::newRow("2 company") << 2 << "VCompanyInfo";
        QTest::newRow("3 project") << 3 << "VProjectInfo";
        QTest::newRow("4 group") << 4 << "VGroupInfo";
        QTest::newRow("5 member") << 5 << "VPeerInfo";
        QTest::newRow("6 space") << 6 << "VSpaceInfo";
        QTest::newRow("7 black contact") << 7 << "VPeerInfo";
        QTest::newRow("8 project group") << 8 << "VProjectGroup";
        QTest::newRow("9 attention space") << 9 << "VSpaceInfo";
        QTest::newRow("10 department") << 10 << "VDepartment";
        // An unknown type gives null and must leave the cache at its old size.
        QTest::newRow("11 nothing") << 11 << "";
    }
    void typeToClass()
    {
        QFETCH(int, type);
        QFETCH(QString, className);
        const int before = facade->peerCacheSize();
        // The last argument asks for a new object if none is cached. The same id can serve in each
        // row, because each row starts with a fresh facade.
        VPeerInfo* peer = facade->doGetPeerInfo("x-1", type, true);
        if (className.isEmpty()) {
            QVERIFY(!peer);
            QCOMPARE(facade->peerCacheSize(), before);
            return;
        }
        QVERIFY(peer);
        QCOMPARE(QString(peer->metaObject()->className()), className);
        QCOMPARE(peer->parent(), user);
        QCOMPARE(peer->id(), QString("x-1"));
        QCOMPARE(peer->loginAccount(), QString("alice"));
        // With false the call only finds, so getting the same pointer back proves that the object
        // was cached.
        QCOMPARE(facade->doGetPeerInfo("x-1", type, false), peer);
        // The type is part of the key: "6_x-1" and "9_x-1" are two entries, so one id can stand
        // for several objects at once.
        QCOMPARE(VTolVaneService::peerCacheKey("x-1", type), QString("%1_x-1").arg(type));
        // Spaces and attention spaces are two objects of one class.
        if (type == 6)
            QVERIFY(facade->getAttentionSpaceInfo("x-1") != peer);
    }

    // Defaults of the one-argument forms; JSON look-ups never refill a cached object.
    void lookUps()
    {
        // Asked by id alone, friends and projects are only looked up, while a group is created
        // when it is missing.
        QVERIFY(!facade->getFriendInfo("x-2"));
        QVERIFY(!facade->getProjectInfo("x-2"));
        QVERIFY(facade->getGroupInfo("x-2"));
        QVERIFY(!facade->getPeerInfo(QString()));
        // The first look-up creates the company and fills it from the JSON. The second finds it by
        // Id and ignores the new name, so "One" stays.
        VCompanyInfo* company = facade->getCompanyInfo(QJsonObject{{"Id", "c-9"}, {"Name", "One"}});
        QCOMPARE(company->name(), QString("One"));
        QCOMPARE(facade->getCompanyInfo(QJsonObject{{"Id", "c-9"}, {"Name", "Two"}}), company);
        QCOMPARE(company->name(), QString("One"));
        // Without an Id the caller still gets a usable object, but it is not put in the cache;
        // otherwise all such peers would share one key.
        VPeerInfo* noId = facade->getUserInfo(QJsonObject{{"Name", "Nobody"}});
        QCOMPARE(facade->doGetPeerInfo(QString(), 0, false), nullptr);
        QVERIFY(noId);
        QCOMPARE(noId->id(), QString());
    }

    // getPeerInfo(x) is the common peer until x is a friend, then the friend;
    // the own id is the user.
    void peerOrFriend()
    {
        // Made before the friend exists, so both objects for this id end up cached side by side,
        // under types 0 and 1.
        VPeerInfo* common = facade->getPeerInfo("u-1004");
        QCOMPARE(QString(common->metaObject()->className()), QString("VPeerInfo"));
        // The second argument names the JSON field that holds the id, here ContactId instead of
        // Id.
        VFriendInfo* dave =
            facade->getFriendInfo(QJsonObject{{"ContactId", "u-1004"}}, "ContactId");
        facade->addFriendToList(dave, -1);
        QVERIFY(facade->isFriend("u-1004"));
        // The friend now wins over the common peer, which is a different object. A pointer fetched
        // before the change still leads to the common one.
        QCOMPARE(facade->getPeerInfo("u-1004"), dave);
        QVERIFY(dave != common);
        QCOMPARE(facade->getPeerInfo(user->id()), user);
        QVERIFY(facade->isFriend(user->id()));
    }

    // The IM-id index: the first peer id stays, the type follows the last
    // peer; the official account's entry is never moved; sign-out empties it.
    void imIndex()
    {
        const QString official = "11111111-1111-1111-1111-11111111";
        // Makes a peer and enters it in the index. The IM id has to be set first, because
        // registerTXUserId() is given nothing but the peer.
        auto peer = [&](const QString& id, int type, const QString& tx) {
            VPeerInfo* p = type == 1 ? facade->getFriendInfo(QJsonObject{{"Id", id}})
                                     : facade->getUserInfo(QJsonObject{{"Id", id}});
            p->setTXUserId(tx);
            facade->registerTXUserId(p);
            return p;
        };
        // The user is added again once its IM id is set; the last look-up before the sign-out
        // expects that id to lead to the user.
        user->setTXUserId("tx-1001");
        facade->addPeerToCache(user);
        QPair<int, QString> entry;
        peer("a", 0, "tx-a");
        peer("b", 1, "tx-a");
        QVERIFY(facade->getIdByTXUserId("tx-a", &entry));
        // Peer a entered (0, a) and friend b came second with the same IM id. The id of the first
        // and the type of the last remain: (1, a).
        QCOMPARE(entry, qMakePair(1, QString("a")));
        peer("c", 0, "tx-o");
        // The exception to "the first id stays": the official account takes the entry over from c,
        // and d cannot take it back afterwards.
        peer(official, 1, "tx-o");
        QVERIFY(facade->getIdByTXUserId("tx-o", &entry));
        QCOMPARE(entry, qMakePair(1, official));
        peer("d", 0, "tx-o");
        QVERIFY(facade->getIdByTXUserId("tx-o", &entry));
        QCOMPARE(entry, qMakePair(1, official));
        QVERIFY(facade->getIdByTXUserId(user->txUserId(), &entry));
        QCOMPARE(entry.second, user->id());

        // Clears the index, the cache and the friend list together. The user's own entry goes too,
        // hence the size of 0, although the user object itself lives on until cleanup().
        facade->clearLoginInfo();
        QVERIFY(!facade->getIdByTXUserId("tx-a", &entry));
        QVERIFY(!facade->getIdByTXUserId("tx-o", &entry));
        QCOMPARE(facade->peerCacheSize(), 0);
        QVERIFY(!facade->isFriend("b"));
    }

    // A peer made by id is filled by its refresh and registered; a company or
    // group found by id stays out of the user's lists, a friend joins.
    void refreshFills()
    {
        // These calls return at once with objects that know little more than their ids; the names
        // checked below come from the emulator.
        VPeerInfo* carol = facade->getUserInfo("u-1003");
        VGroupInfo* group = facade->getGroupInfo("g-4002");
        VCompanyInfo* company = facade->getCompanyInfo("c-2002");
        // The flag is needed because a friend asked for by id alone would not be created.
        VFriendInfo* bob = facade->getFriendInfo("u-1002", true);
        QTRY_VERIFY(refreshed());
        QCOMPARE(carol->name(), QStringLiteral("Carol Diaz"));
        QPair<int, QString> entry;
        QVERIFY(facade->getIdByTXUserId("tx-1003", &entry));
        // Nothing here registers carol by hand, so this entry shows that the refresh does it, with
        // type 0 for a common peer.
        QCOMPARE(entry, qMakePair(0, QString("u-1003")));
        QCOMPARE(group->name(), QString("Lunch club"));
        QCOMPARE(company->name(), QString("Harbour Civil Works"));
        QVERIFY(facade->groupList().isEmpty());
        QVERIFY(facade->companyList().isEmpty());
        QCOMPARE(facade->friendList(), QList<VFriendInfo*>({bob}));
        QVERIFY(facade->isFriend("u-1002"));
    }

    // Where a refreshed department goes in its company.
    void departments_data()
    {
        QTest::addColumn<QString>("parentId");
        QTest::newRow("known parent") << "d-3001";
        QTest::newRow("unknown parent: company top level") << "d-nope";
        QTest::newRow("new root replaces the old one") << "-1";
    }
    void departments()
    {
        QFETCH(QString, parentId);
        // The company must be cached before the department is refreshed, since the refreshed
        // department is attached to this object.
        VCompanyInfo* company = facade->getCompanyInfo(QJsonObject{{"Id", "c-2001"}});
        auto* parent = new VDepartment(company, company);
        parent->setId("d-3001");
        company->addDepartment(parent);
        auto* oldRoot = new VDepartment(company, company);
        oldRoot->setId("d-root");
        company->setRoot(oldRoot);
        // Cached as well as set as root, so that the last row can see the old root leave the
        // cache.
        facade->addPeerToCache(oldRoot);
        // A canned reply lets each row choose the parent id while the rest of the department stays
        // the same.
        QVERIFY(emulator.setFault("CRDepartmentService", "getDepartments",
                                  {{"action", "reply"},
                                   {"reply", rowsReply({QJsonObject{{"Id", "d-9"},
                                                                    {"CompanyId", "c-2001"},
                                                                    {"ParentId", parentId},
                                                                    {"Name", "Formwork"}}})}}));
        // The spy must exist before getDepartment(), because that call starts the refresh.
        QSignalSpy done(refreshFlow(), &VRefreshPeerInfoFlow::refreshPeerInfoSuccess);
        VDepartment* department = facade->getDepartment("d-9");
        QTRY_COMPARE(done.size(), 1);
        // The second argument of the signal is the result: 0 means the department found its place,
        // and projectGroupOwner() shows -1 for a peer left without an owner.
        QCOMPARE(done.first().at(1).toInt(), 0);
        QCOMPARE(department->company(), company);
        QCOMPARE(department->name(), QString("Formwork"));
        QCOMPARE(facade->getDepartment("d-9", false), department);
        if (parentId == "d-3001") {
            QCOMPARE(department->parentDepartment(), parent);
        } else if (parentId == "d-nope") {
            // With a parent nobody knows, the department has no parent object but can still be
            // found through the company.
            QCOMPARE(department->parentDepartment(), nullptr);
            QCOMPARE(company->getDepartment("d-9"), department);
        } else {
            // A parent id of "-1" marks the root. The old root loses its cache entry, so it can no
            // longer be found by id.
            QCOMPARE(company->root(), department);
            QCOMPARE(facade->getDepartment("d-root", false), nullptr);
        }
    }

    // A project group whose project is not cached stays cached and detached
    // (result -1); once the project is cached the group is attached.
    void projectGroupOwner()
    {
        QSignalSpy done(refreshFlow(), &VRefreshPeerInfoFlow::refreshPeerInfoSuccess);
        // QPointer turns null if the group is deleted, so the check below does not touch a dead
        // object.
        QPointer<VProjectGroup> group = facade->getProjectGroup("pg-6001");
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().at(1).toInt(), -1);
        // Runs the event loop for a moment, so that a deletion put off with deleteLater() would
        // happen before the group is checked.
        QTest::qWait(20);
        QVERIFY(group);
        QCOMPARE(facade->getProjectGroup("pg-6001", false), group.data());
        QVERIFY(!group->owner());

        VProjectInfo* project = facade->getProjectInfo(QJsonObject{{"Id", "p-5001"}});
        // Refreshes the same object again now that its project is cached. The spy goes on
        // counting, hence 2 below.
        facade->updatePeerInfo(group);
        QTRY_COMPARE(done.size(), 2);
        QCOMPARE(done.last().at(1).toInt(), 0);
        QCOMPARE(group->getProject(), project);
        QVERIFY(project->projectGroups().contains(group.data()));
    }

    // The relation re-reads by type, with the aliased conditions; a project
    // not found is asked with the other query, then reported gone.
    void relations_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("sourceType");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("methods");
        QTest::newRow("friend") << 1 << "u-1002" << 10 << 0 << QStringList{"getContacts"};
        QTest::newRow("not a friend") << 1 << "u-1004" << 10 << -1 << QStringList{"getContacts"};
        // Put between quotes as it stands, this id would close the literal and add a condition
        // that is true for every contact, giving 0. The result -1 shows that it was compared as
        // one plain value.
        QTest::newRow("quote stays in its literal")
            << 1 << "u-1002' or ''='" << 10 << -1 << QStringList{"getContacts"};
        QTest::newRow("company") << 2 << "c-2001" << 10 << 0 << QStringList{"getMyCompaniesOfQt"};
        QTest::newRow("space") << 6 << "s-7001" << 10 << 0 << QStringList{"getMemberSpaces"};
        QTest::newRow("black contact")
            << 7 << "u-1004" << 10 << 0 << QStringList{"getBlackContacts"};
        QTest::newRow("not a black contact")
            << 7 << "u-1002" << 10 << -1 << QStringList{"getBlackContacts"};
        QTest::newRow("attention space")
            << 9 << "s-7001" << 2 << 0 << QStringList{"getUserAttentionSpaces_1"};
        QTest::newRow("project") << 3 << "p-5001" << 10 << 0 << QStringList{"getMyProjectInfo"};
        // The source type decides which query goes first: 20 begins with the mobile one, 10 with
        // getMyProjectInfo. The other follows only when the first finds nothing.
        QTest::newRow("not a customer project: asked again with the other query")
            << 3 << "p-5001" << 20 << 0
            << QStringList{"getProjectsByConditionsOfMobile", "getMyProjectInfo"};
        QTest::newRow("project asked twice, then gone")
            << 3 << "p-5001" << 10 << -1
            << QStringList{"getMyProjectInfo", "getProjectsByConditionsOfMobile"};
    }
    void relations()
    {
        QFETCH(int, type);
        QFETCH(QString, id);
        QFETCH(int, sourceType);
        QFETCH(int, result);
        QFETCH(QStringList, methods);
        // The faults belong to one row, recognised by the start of its name. If the row is renamed
        // without this line, the project is found and the result is 0 instead of -1.
        if (QByteArray(QTest::currentDataTag()).startsWith("project asked twice")) {
            QVERIFY(emulator.setFault("ProjectService", "getMyProjectInfo",
                                      {{"action", "reply"}, {"reply", rowsReply({})}}));
            QVERIFY(emulator.setFault("CRProjectLibService", "getProjectsByConditionsOfMobile",
                                      {{"action", "reply"}, {"reply", rowsReply({})}}));
        }
        QSignalSpy done(myFlow(), &VRefreshMyPeerInfoFlow::refreshMyPeerInfoSuccess);
        QSignalSpy errors(myFlow(), &VRefreshMyPeerInfoFlow::refreshMyPeerInfoError);
        myFlow()->execute(type, id, sourceType);
        // Waits for either end, so an error fails on the next line at once instead of running into
        // the timeout.
        QTRY_COMPARE(done.size() + errors.size(), 1);
        QCOMPARE(errors.size(), 0);
        // The signal carries the result first, the id third and the re-read JSON fourth. The JSON
        // must have an Id when the relation exists.
        QCOMPARE(done.first().at(0).toInt(), result);
        QCOMPARE(done.first().at(2).toString(), id);
        if (result == 0)
            QVERIFY(!done.first().at(3).toJsonObject().value("Id").toString().isEmpty());
        QStringList sent;
        // The last part of the path is the method and the one before it the service:
        // "ProjectService/getMyProjectInfo" counts as getMyProjectInfo. The list is compared whole
        // and in order, so one extra request fails the row.
        for (const QJsonValue& entry : emulator.requestLog()) {
            const QString path = entry.toObject().value("path").toString().section('?', 0, 0);
            // The facade loads a re-read project's groups and data states afterwards.
            const QString service = path.section('/', -2, -2);
            if (service != "DataStateService" && service != "ProjectGroupService")
                sent << path.section('/', -1);
        }
        QCOMPARE(sent, methods);
    }

    // Queued peers: one destroyed is skipped; a cancellation from outside
    // reports every peer still queued; an unposted call fails at once.
    void refreshQueue()
    {
        // The late answer to the first peer keeps the second one waiting in the queue while it is
        // deleted.
        QVERIFY(emulator.setFault("UserService", "getUserInfoByConditions",
                                  {{"action", "delay"}, {"delayMs", 200}, {"times", 1}}));
        QSignalSpy done(refreshFlow(), &VRefreshPeerInfoFlow::refreshPeerInfoSuccess);
        QSignalSpy errors(refreshFlow(), &VRefreshPeerInfoFlow::refreshPeerInfoError);
        // Made outside the facade and its cache: the flow refreshes whatever peer object it is
        // handed.
        auto* a = new VPeerInfo(this);
        a->setId("u-1003");
        auto* gone = new VPeerInfo(this);
        gone->setId("u-1004");
        refreshFlow()->execute(a);
        refreshFlow()->execute(gone);
        // The flow still has this peer queued. It has to notice the deletion and go on without a
        // request, a signal or a use of the pointer.
        delete gone;
        QTRY_COMPARE(done.size(), 1);
        QTRY_VERIFY(refreshed());
        QCOMPARE(errors.size(), 0);
        QCOMPARE(emulator.requestsTo("UserService", "getUserInfoByConditions").size(), 1);

        // This request is never answered, so a stays under way and b stays queued until the calls
        // are aborted.
        QVERIFY(emulator.setFault("UserService", "getUserInfoByConditions",
                                  {{"action", "silence"}, {"times", 1}}));
        auto* b = new VPeerInfo(this);
        b->setId("u-1002");
        refreshFlow()->execute(a);
        refreshFlow()->execute(b);
        // Gives the first request time to leave, so that abortAll() has something to cancel.
        QTest::qWait(50);
        network->abortAll();
        // One error for the peer being asked and one for the peer still waiting; neither may be
        // dropped silently.
        QTRY_COMPARE(errors.size(), 2);
        for (const QList<QVariant>& e : errors) {
            QCOMPARE(e.at(1).toInt(), 2033);
            QCOMPARE(e.at(2).toString(), QStringLiteral("刷新联系人信息失败"));
            QCOMPARE(e.at(3).toString(), QStringLiteral("刷新联系人信息失败"));
        }

        QSignalSpy myErrors(myFlow(), &VRefreshMyPeerInfoFlow::refreshMyPeerInfoError);
        QElapsedTimer clock;
        clock.start();
        // The length is given because the id has a NUL in the middle; without it the string would
        // end after "u".
        myFlow()->execute(1, QString::fromLatin1("u\0x", 3), 10);
        // Compared without waiting: the error must already be there when execute() returns, not
        // after some network timeout.
        QCOMPARE(myErrors.size(), 1);
        QVERIFY(clock.elapsed() < 5000);
        // Here the code is the first argument, while in the other flow's error signal it is the
        // second.
        QCOMPARE(myErrors.first().at(0).toInt(), 2033);
    }

    void briefName()
    {
        VProjectInfo* project = facade->getProjectInfo(QJsonObject{{"Id", "p-7"}});
        int i = 0;
        for (const char* brief : {"A1", "a2", "B1", "xa"})
            project->addProjectGroup(
                QJsonObject{{"Id", QString("pg-%1").arg(++i)}, {"BriefName", brief}}, -1);
        // Counts the groups whose brief name starts with the text, in either case: A1 and a2
        // match, B1 does not, and xa has the letter in the wrong place.
        QCOMPARE(facade->getBriefName(project, "a"), 2);
        QCOMPARE(facade->getBriefName(project, "C"), 0);
        // A null project counts as one without groups.
        QCOMPARE(facade->getBriefName(nullptr, "a"), 0);
    }
};

// Supplies main(), which runs the private slots in the order they are declared. The moc include
// below is needed because the class with Q_OBJECT is defined in a .cpp.
QTEST_MAIN(TestPeerCache)
#include "tst_peercache.moc"
