// The facade's lists against the emulator: loads and their states, the
// emission rule, the merges of each list and the removals.
#include <QFile>
#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

#include "SignedInFacade.h"
#include "VCompanyInfo.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VNetworkDBService.h"
#include "VRefreshMyPeerInfoFlow.h"
#include "VSpaceInfo.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {
// Turns key and value pairs into one emulator row. insert() replaces an existing key, so a key
// given twice would keep its last value.
QJsonObject row(std::initializer_list<QPair<QString, QJsonValue>> values)
{
    QJsonObject out;
    for (const auto& v : values)
        out.insert(v.first, v.second);
    return out;
}

// The collections of one list at one time, for the emulator.
QJsonObject listData(int type, const QStringList& ids, const QString& changedId)
{
    // The second collection is filled for types 2 and 9, where the list depends on a link row as
    // well as on the peer itself. listData(2, {"c-1"}, QString()) gives the company c-1 and an
    // employee row e-c-1 that ties u-1001 to it.
    QJsonArray a;
    QJsonArray b;
    for (const QString& id : ids) {
        // A null changedId matches none of the ids, so each name equals its id. With changedId
        // "g-2" the ids g-1 and g-2 get the names "g-1" and "g-2 renamed".
        const QString name = id == changedId ? id + " renamed" : id;
        switch (type) {
            case 1:
                // For a friend the changing text travels in RemarkName, which is why nameOf()
                // reads alias() for type 1 and name() for the rest.
                a.append(row({{"UserId", "u-1001"}, {"FriendId", id}, {"RemarkName", name}}));
                break;
            case 7:
                // A blacklist row has no name field, so changedId has no effect here and merges()
                // leaves out its rename check for type 7.
                a.append(row({{"UserId", "u-1001"}, {"BlackUserId", id}}));
                break;
            case 2:
                a.append(row({{"Id", id}, {"Name", name}}));
                b.append(row({{"Id", "e-" + id}, {"CompanyId", id}, {"UserId", "u-1001"}}));
                break;
            case 4:
                a.append(row({{"Id", id},
                              {"Name", name},
                              {"OwnerId", "u-1001"},
                              {"Members", QJsonArray{"u-1001"}}}));
                break;
            case 6:
                a.append(row({{"Id", id}, {"Name", name}, {"Members", QJsonArray{"u-1001"}}}));
                break;
            case 9:
                // Only u-1002 is a member here, unlike type 6 where u-1001 is. The user's tie to
                // the space is the attention row alone, which keeps a followed space apart from
                // one the user belongs to.
                a.append(row({{"Id", id}, {"Name", name}, {"Members", QJsonArray{"u-1002"}}}));
                b.append(row({{"UserId", "u-1001"}, {"SpaceId", id}, {"SourceType", 1}}));
                break;
        }
    }
    // The keys returned are the emulator's collection names. The default branch serves type 9, and
    // a type that neither switch knows would also end there, with two empty arrays.
    switch (type) {
        case 1:
            return {{"friends", a}};
        case 7:
            return {{"blackContacts", a}};
        case 2:
            return {{"companies", a}, {"employees", b}};
        case 4:
            return {{"groups", a}};
        case 6:
            return {{"spaces", a}};
        default:
            return {{"spaces", a}, {"spaceAttentions", b}};
    }
}
}  // namespace

// Checks the facade's lists by seeding the emulator, loading through load() and comparing what the
// facade then holds and signals. The private base supplies the facade, the emulator and the
// signed-in user. QObject has to stay the first base, because moc requires it. Each test runs
// between a new signIn() and signOut(), so a test must seed or load what it needs and cannot build
// on the one before it.
class TestFacadeLists : public QObject, private SignedInFacade
{
    Q_OBJECT
private:
    // Gives the lists one element type so that the data-driven tests can share their loops. The
    // typed lists are copied item by item, since a QList of a derived pointer does not convert to
    // a QList of the base pointer. The result is a snapshot of borrowed pointers, and a type
    // without a case gives an empty list.
    QList<VPeerInfo*> list(int type)
    {
        QList<VPeerInfo*> out;
        switch (type) {
            case 1:
                for (auto* p : facade->friendList())
                    out << p;
                break;
            case 7:
                out = facade->blackContactList();
                break;
            case 2:
                for (auto* p : facade->companyList())
                    out << p;
                break;
            case 4:
                for (auto* p : facade->groupList())
                    out << p;
                break;
            case 6:
                for (auto* p : facade->spaceList())
                    out << p;
                break;
            case 9:
                for (auto* p : facade->attentionSpaceList())
                    out << p;
                break;
        }
        return out;
    }
    // Keeps the order of the facade's list, so comparing the result with a QStringList checks the
    // positions as well as the contents.
    QStringList ids(int type)
    {
        QStringList out;
        for (VPeerInfo* p : list(type))
            out << p->id();
        return out;
    }
    void refresh(int type)
    {
        if (type == 7)
            facade->refreshBlackContactList();
        else
            facade->refreshPeerList(VPeerInfo::VPeerType(type));
    }
    // Loads the list and waits for its answer.
    bool load(int type)
    {
        // Listen for signals before calling this, as the answer is handled inside the waits below.
        refresh(type);
        // State 2 means loading. True says only that the load has ended and the loading count is
        // back at zero: a failed load also returns true, so callers look at listState()
        // afterwards, where 3 is loaded and 0 is not loaded. Each of the two waits may take up to
        // 30 seconds.
        return QTest::qWaitFor([&] { return facade->listState(type) != 2; }, 30000) &&
               QTest::qWaitFor([&] { return facade->listLoadingCount() == 0; }, 30000);
    }
    QString nameOf(VPeerInfo* peer, int type)
    {
        if (type == 1)
            return qobject_cast<VFriendInfo*>(peer)->alias();
        return peer->name();
    }

private slots:
    void initTestCase()
    {
        // Registers the pointer type with the meta-type system, so that a signal argument of this
        // type can be stored in a QVariant, as QSignalSpy does.
        qRegisterMetaType<VPeerInfo*>();
        // A failure in initTestCase() keeps the test functions from running, so a setup that did
        // not start is reported once with its own text.
        QVERIFY2(start(this), qPrintable(lastError()));
    }
    void init() { QVERIFY2(signIn(), qPrintable(lastError())); }
    void cleanup() { signOut(); }

    // One merge per list: kept entries stay the same objects, a changed one
    // is refilled, a new one joins, the stale one leaves with peerRemoved.
    void merges_data()
    {
        // Each row drops exactly one id and adds exactly one, which the single peerRemoved in
        // merges() relies on. The second id of "after" is the one that gets renamed. Outside the
        // blacklist it must also occur in "before", or the test would look at a new object instead
        // of a refilled one.
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("expected");
        // Here u-1004 is the stale friend, u-2001 the new one, and u-1003, the second id of
        // "after", comes back as "u-1003 renamed".
        QTest::newRow("friends") << 1 << QStringList({"u-1002", "u-1003", "u-1004"})
                                 << QStringList({"u-1002", "u-1003", "u-2001"})
                                 << QStringList({"u-1002", "u-1003", "u-2001"});
        QTest::newRow("blacklist")
            << 7 << QStringList({"u-2002", "u-2003"}) << QStringList({"u-2003", "u-2004"})
            << QStringList({"u-2003", "u-2004"});
        QTest::newRow("companies")
            << 2 << QStringList({"c-1", "c-2", "c-3"}) << QStringList({"c-1", "c-2", "c-4"})
            << QStringList({"c-1", "c-2", "c-4"});
        QTest::newRow("groups") << 4 << QStringList({"g-1", "g-2", "g-3"})
                                << QStringList({"g-1", "g-2", "g-4"})
                                << QStringList({"g-1", "g-2", "g-4"});
        QTest::newRow("spaces") << 6 << QStringList({"s-1", "s-2", "s-3"})
                                << QStringList({"s-1", "s-2", "s-4"})
                                << QStringList({"s-1", "s-2", "s-4"});
        // Sorted by name: "s-2 renamed" still sorts after "s-1".
        QTest::newRow("attention spaces")
            << 9 << QStringList({"s-3", "s-1", "s-2"}) << QStringList({"s-4", "s-2", "s-1"})
            << QStringList({"s-1", "s-2", "s-4"});
    }
    void merges()
    {
        QFETCH(int, type);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QVERIFY(emulator.seed(listData(type, before, QString()), true));
        QVERIFY(load(type));
        QCOMPARE(facade->listState(type), 3);
        // Remembers the address of each object from the first load. The second load is compared
        // against these pointers, so an entry replaced by an equal copy would fail.
        QMap<QString, VPeerInfo*> first;
        for (VPeerInfo* p : list(type))
            first.insert(p->id(), p);
        // The map merges equal ids, so this also fails if the list holds an id twice in place of
        // another one.
        QCOMPARE(first.size(), before.size());
        QString gone;
        for (const QString& id : before)
            if (!after.contains(id))
                gone = id;
        // QPointer turns null when its object is destroyed, which a raw pointer cannot show. It is
        // checked for non-null first, because otherwise the isNull() at the end would pass without
        // proving a release.
        QPointer<VPeerInfo> staleObject = first.value(gone);
        QVERIFY(staleObject);

        QVERIFY(emulator.seed(listData(type, after, after.at(1)), true));
        // Created after the first load, so it counts only the removals that the second load
        // causes.
        QSignalSpy removed(facade, &VTolVaneService::peerRemoved);
        QVERIFY(load(type));
        QFETCH(QStringList, expected);
        QCOMPARE(ids(type), expected);
        for (VPeerInfo* p : list(type)) {
            // Ids missing from the first load are new and have no earlier object to compare with.
            if (first.contains(p->id()))
                QCOMPARE(p, first.value(p->id()));
        }
        if (type != 7) {
            VPeerInfo* changed = nullptr;
            for (VPeerInfo* p : list(type))
                if (p->id() == after.at(1))
                    changed = p;
            QVERIFY(changed);
            QCOMPARE(nameOf(changed, type), after.at(1) + " renamed");
        }
        QCOMPARE(removed.size(), 1);
        // The signal carries the id and then the list type. For the friends row that is "u-1004"
        // and 1.
        QCOMPARE(removed.at(0).at(0).toString(), gone);
        QCOMPARE(removed.at(0).at(1).toInt(), type);
        // Objects given to deleteLater() die only when their DeferredDelete event is handled.
        // Sending those events now settles the matter before the pointer is checked, both for the
        // objects that must be gone and for the black contact that must survive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A black contact stays cached as a plain user; the others are released.
        if (type == 7) {
            QVERIFY(staleObject);
            QVERIFY(!facade->isBlackContact(gone));
        } else {
            QVERIFY(staleObject.isNull());
        }
    }

    // The user's own row in the friend reply takes no position.
    void ownFriendRowSkipped()
    {
        // The own id comes first and the other two are in reverse of the expected order, so the
        // comparison passes only if the row is skipped and the order is the server's, not the
        // seeded one.
        QJsonObject data = listData(1, {"u-1001", "u-1003", "u-1002"}, QString());
        QVERIFY(emulator.seed(data, true));
        QVERIFY(load(1));
        // The server orders by nick name: Alice, Bob, Carol.
        QCOMPARE(ids(1), QStringList({"u-1002", "u-1003"}));
    }

    // An empty space reply empties the list and leaves it not loaded.
    void emptySpaceList()
    {
        QVERIFY(emulator.seed(listData(6, {"s-1", "s-2"}, QString()), true));
        QVERIFY(load(6));
        // State 3 is confirmed here so that the 0 seen later must come from the empty reply and
        // not from a first load that never succeeded.
        QCOMPARE(facade->listState(6), 3);
        QVERIFY(emulator.seed({{"spaces", QJsonArray()}}, true));
        QSignalSpy removed(facade, &VTolVaneService::peerRemoved);
        QVERIFY(load(6));
        QVERIFY(facade->spaceList().isEmpty());
        QCOMPARE(facade->listState(6), 0);
        // One signal for each space that was listed, s-1 and s-2.
        QCOMPARE(removed.size(), 2);
    }

    // onlyIfChanged × digest × acknowledgement.
    void emission_data()
    {
        // The list is sent unless three things hold together: the caller asked for changes only,
        // the list is unchanged, and the last one was acknowledged. Only the second row meets all
        // three, so it alone expects no second signal.
        QTest::addColumn<bool>("onlyIfChanged");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("acknowledged");
        QTest::addColumn<bool>("sent");
        QTest::newRow("always") << false << false << true << true;
        QTest::newRow("unchanged, acknowledged") << true << false << true << false;
        QTest::newRow("unchanged, not acknowledged") << true << false << false << true;
        QTest::newRow("changed, acknowledged") << true << true << true << true;
        QTest::newRow("changed, not acknowledged") << true << true << false << true;
    }
    void emission()
    {
        QFETCH(bool, onlyIfChanged);
        QFETCH(bool, changed);
        QFETCH(bool, acknowledged);
        // Must exist before load(), because the load itself sends the list once. That first signal
        // is the base count, so a second emission shows as 2 and a suppressed one as 1.
        QSignalSpy spy(facade, &VTolVaneService::getFriendListSuccess);
        QVERIFY(load(1));
        QCOMPARE(spy.size(), 1);
        const QJsonObject document =
            QJsonDocument::fromJson(spy.at(0).at(0).toByteArray()).object();
        QCOMPARE(document.value("PeerType").toInt(), 1);
        // Nothing is seeded in this test, so the two rows come from the data the emulator starts
        // with.
        QCOMPARE(document.value("Rows").toArray().size(), 2);
        // refreshDataEnd() is the acknowledgement QML would give. Leaving it out leaves the first
        // emission open, and then even an unchanged list is sent again.
        if (acknowledged)
            facade->refreshDataEnd(1);
        // A batch removal changes the list without recording its digest.
        if (changed)
            facade->removeFriendFromList(facade->friendList().first(), true);
        facade->emitFriendList(onlyIfChanged);
        QFETCH(bool, sent);
        QCOMPARE(spy.size(), sent ? 2 : 1);
    }

    // A removal outside a batch records the digest: the next identical
    // emission is suppressed once QML has acknowledged.
    void removalSuppressesEmission()
    {
        QSignalSpy sent(facade, &VTolVaneService::getFriendListSuccess);
        QVERIFY(load(1));
        facade->refreshDataEnd(VPeerInfo::Friend);
        // The list is already one shorter when deleteFriend() returns, and the lines below run
        // without waiting for an answer.
        QVERIFY(facade->deleteFriend("u-1002", false));
        QCOMPARE(facade->friendList().size(), 1);
        facade->emitFriendList(true);
        QCOMPARE(sent.size(), 1);
        // Starting a refresh withdraws the acknowledgement. The list has not changed since the
        // suppressed call, yet it is now sent, which shows that the digest alone does not hold an
        // emission back.
        facade->refreshDataBegin(1);
        facade->emitFriendList(true);
        QCOMPARE(sent.size(), 2);
    }

    // A success without "Rows" is a failure: state 0, reported, the lock given back.
    void replyWithoutRows()
    {
        // "times" is 1, so only the first load gets this reply and the second one below reaches
        // the emulator's normal answer.
        QVERIFY(emulator.setFault("GroupService", "getGroups",
                                  {{"action", "reply"},
                                   {"reply", QJsonObject{{"Code", 0}, {"Data", QJsonObject()}}},
                                   {"times", 1}}));
        QSignalSpy errors(facade, &VTolVaneService::errorOccurred);
        QSignalSpy sent(facade, &VTolVaneService::getGroupListSuccess);
        // Passes although the load fails, because load() waits only for the end. Its second wait
        // is what proves that the loading count was given back.
        QVERIFY(load(4));
        QCOMPARE(facade->listState(4), 0);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(sent.size(), 0);
        // A second load that reaches state 3 shows that the failure left neither the state nor the
        // count blocking later loads.
        QVERIFY(load(4));
        QCOMPARE(facade->listState(4), 3);
        QCOMPARE(sent.size(), 1);
    }

    // Duplicates are refused while loading; a failure leaves state 0 and the
    // next get starts a new load.
    void guardsAndFailures()
    {
        // Three requests in a row before the event loop runs: the first sets state 2 and takes one
        // unit, and the other two find the list loading and do nothing. The request count further
        // down confirms that a single getContacts went out.
        facade->refreshFriendList();
        facade->refreshFriendList();
        facade->getFriendList();
        QCOMPARE(facade->listState(1), 2);
        QCOMPARE(facade->listLoadingCount(), 1);
        QTRY_COMPARE(facade->listState(1), 3);
        QCOMPARE(emulator.requestsTo("ContactsService", "getContacts").size(), 1);
        QCOMPARE(facade->listLoadingCount(), 0);

        QVERIFY(emulator.setFault("GroupService", "getGroups",
                                  {{"action", "code"}, {"code", -1}, {"times", 1}}));
        QSignalSpy errors(facade, &VTolVaneService::errorOccurred);
        QVERIFY(load(4));
        QCOMPARE(facade->listState(4), 0);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(1).toInt(), 2020);
        // In state 0 a get starts a load, while getFriendList() above, called in state 2, did not.
        // The state is checked at once, before an answer can have been handled.
        facade->getGroupList();
        QCOMPARE(facade->listState(4), 2);
        QTRY_COMPARE(facade->listState(4), 3);
        QTRY_COMPARE(facade->listLoadingCount(), 0);

        // Signed out: nothing is asked, no unit taken.
        user->setIsOnline(false);
        facade->refreshSpacesList();
        // The state stays 0 rather than 2. A refused call that had set it to loading would block
        // the list, since no answer would come to reset it.
        QCOMPARE(facade->listState(6), 0);
        QCOMPARE(facade->listLoadingCount(), 0);
        facade->refreshPeerList(VPeerInfo::BlackContact);
        QCOMPARE(facade->listState(7), 0);
        // The project list answers its callback even when nothing is sent.
        QJSEngine js;
        // The script callback appends its two arguments to this global array, so both the number
        // of calls and their values can be read back.
        js.globalObject().setProperty("calls", js.newArray());
        facade->refreshProjectList(20, false, true,
                                   js.evaluate("(function (c, v) { calls.push([c, v]); })"));
        // Read without waiting, so the callback must have run inside refreshProjectList(). The
        // expected value is one call with -1 and 20, where 20 is the first argument handed back.
        QCOMPARE(js.globalObject().property("calls").toVariant().toList(),
                 (QVariantList{QVariantList{-1, 20}}));
    }

    // A contact load takes a unit and gives it back once; an organisation
    // already loading is not asked again.
    void lockUnits()
    {
        // The company is made from its id alone, without loading the company list first.
        auto* company = facade->getCompanyInfo(QJsonObject{{"Id", "c-2001"}});
        QSignalSpy contacts(facade, &VTolVaneService::getCompanyContactListSuccess);
        QVERIFY(facade->getCompanyContactList(company));
        QCOMPARE(facade->listLoadingCount(), 1);
        QTRY_COMPARE(contacts.size(), 1);
        // Checked as soon as the signal has been seen, so the unit has to be back by then. A unit
        // given back twice would not leave zero either.
        QCOMPARE(facade->listLoadingCount(), 0);
        QCOMPARE(contacts.at(0).at(1).toString(), QString("c-2001"));
        QSignalSpy organisation(facade, &VTolVaneService::getCompanyOrganizationSuccess);
        // Two calls but only one unit: the second finds the organisation loading and must not take
        // another.
        facade->refreshCompanyOrganization(company);
        facade->refreshCompanyOrganization(company);
        QCOMPARE(facade->listLoadingCount(), 1);
        QTRY_COMPARE(organisation.size(), 1);
        QCOMPARE(facade->listLoadingCount(), 0);
    }

    // One relation re-read: present ones stay (refilled), gone ones leave
    // their list with the type's signal.
    void relationReread_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QJsonObject>("without");
        QTest::addColumn<QString>("signal");
        // The fixture is read here because the "without" columns are built from its rows. A later
        // change to the demo data can therefore move the ids these rows rely on, such as u-1002 or
        // c-2001.
        const QJsonObject demo = QJsonDocument::fromJson([] {
                                     QFile f(TestEmulator::fixturePath("demo.json"));
                                     f.open(QIODevice::ReadOnly);
                                     return f.readAll();
                                 }())
                                     .object();
        // Returns the whole collection minus the rows that match, so everything unrelated to the
        // tested relation stays in place.
        auto drop = [&](const QString& collection, std::function<bool(const QJsonObject&)> gone) {
            QJsonArray kept;
            for (const QJsonValue& v : demo.value(collection).toArray())
                if (!gone(v.toObject()))
                    kept.append(v);
            return QJsonObject{{collection, kept}};
        };
        QTest::newRow("friend") << 1 << "u-1002" << drop("friends", [](const QJsonObject& r) {
            return r.value("FriendId") == "u-1002";
        }) << "friendRemoved";
        // Both fields are compared, so only the user's own employment goes. The company itself and
        // its other employees remain, and the facade has to drop the company because of the
        // missing relation.
        QTest::newRow("company") << 2 << "c-2001" << drop("employees", [](const QJsonObject& r) {
            return r.value("CompanyId") == "c-2001" && r.value("UserId") == "u-1001";
        }) << "companyDeleted";
        QTest::newRow("space") << 6 << "s-7001" << QJsonObject{{"spaces", QJsonArray()}}
                               << "peerRemoved";
        QTest::newRow("blacklist entry")
            << 7 << "u-1004" << QJsonObject{{"blackContacts", QJsonArray()}} << "peerRemoved";
        QTest::newRow("attention space")
            << 9 << "s-7002"
            << drop("spaceAttentions",
                    [](const QJsonObject& r) { return r.value("SpaceId") == "s-7002"; })
            << "peerRemoved";
    }
    void relationReread()
    {
        QFETCH(int, type);
        QFETCH(QString, id);
        QVERIFY(load(type));
        QVERIFY(ids(type).contains(id));
        QPointer<VPeerInfo> peer;
        for (VPeerInfo* p : list(type))
            if (p->id() == id)
                peer = p;
        // All three spies watch every row. While the relation still exists none of them may fire,
        // and after its removal only the one named by the row is read.
        QSignalSpy friends(facade, &VTolVaneService::friendRemoved);
        QSignalSpy companies(facade, &VTolVaneService::companyDeleted);
        QSignalSpy removed(facade, &VTolVaneService::peerRemoved);
        // A new log entry is awaited before the flow's state, because state 1 still stands from
        // the previous re-read and would end the second wait at once. QVERIFY returns only from
        // the lambda, so after a failed wait the test itself carries on with the failure recorded.
        auto reread = [&] {
            const int before = emulator.requestLog().size();
            facade->refreshMyPeerInfo(VPeerInfo::VPeerType(type), id);
            QVERIFY(QTest::qWaitFor([&] { return emulator.requestLog().size() > before; }, 30000));
            QVERIFY(QTest::qWaitFor(
                [&] { return facade->flows()->getRefreshMyPeerInfoFlow()->state() == 1; }, 30000));
        };
        reread();
        QVERIFY(ids(type).contains(id));
        QCOMPARE(friends.size() + companies.size() + removed.size(), 0);
        // The same object must still be listed, which means the re-read refilled it in place.
        for (VPeerInfo* p : list(type))
            if (p->id() == id)
                QCOMPARE(p, peer.data());

        QFETCH(QJsonObject, without);
        QVERIFY(emulator.seed(without, true));
        reread();
        QVERIFY(!ids(type).contains(id));
        QFETCH(QString, signal);
        // Picks the spy by the signal name from the data row; "peerRemoved" is reached as the
        // fallback.
        const int heard = signal == "friendRemoved"    ? friends.size()
                          : signal == "companyDeleted" ? companies.size()
                                                       : removed.size();
        QCOMPARE(heard, 1);
    }

    // The user's own id and an empty id send nothing.
    void rereadNothing()
    {
        facade->refreshMyPeerInfo(VPeerInfo::Friend, "u-1001");
        facade->refreshMyPeerInfo(VPeerInfo::Friend, QString());
        // Gives a wrongly sent request time to reach the emulator. Without the wait the log would
        // be empty whatever the calls did.
        QTest::qWait(100);
        QVERIFY(emulator.requestLog().isEmpty());
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file.
// Without it the slots have no meta-object code and the test does not link.
QTEST_MAIN(TestFacadeLists)
#include "tst_facadelists.moc"
