// The facade's company, application and space operations against the
// emulator, and the searches and pickers over a small cache fixture.
#include <QImage>
#include <QJSEngine>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include "FacadePeerHost.h"
#include "SignedInFacade.h"
#include "VCloudHostAdapter.h"
#include "VCompanyInfo.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VNetworkDBService.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VSpaceInfo.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VTolvaneAgent.h"
#include "VUtils.h"

namespace {
// Every category as "number title", every row as "  id name sources"
// (sources as type:id:name, in the order of their lists).
QStringList outline(const QJsonArray& categories)
{
    // Flattens the answer to plain strings so that a test can compare categories, rows, markup and
    // sources in one QCOMPARE. The order of the lines counts, so a category or row in another
    // place fails.
    QStringList out;
    for (const QJsonValue& c : categories) {
        const QJsonObject cat = c.toObject();
        // The key is spelled "Catagory" in the answers and has to be read that way. Another
        // spelling would give 0 for every category.
        out << QStringLiteral("%1 %2")
                   .arg(cat.value("Catagory").toInt())
                   .arg(cat.value("Title").toString());
        for (const QJsonValue& r : cat.value("DetailList").toObject().value("Rows").toArray()) {
            const QJsonObject row = r.toObject();
            QStringList sources;
            const QJsonObject src = row.value("Source").toObject();
            // QJsonObject iterates its keys in sorted order, so the types appear as 1, 4, 8
            // whatever order the search found them in. Within one type the order of the array is
            // kept.
            for (auto it = src.begin(); it != src.end(); ++it)
                for (const QJsonValue& e : it.value().toArray())
                    sources << it.key() + ":" + e.toObject().value("Id").toString() + ":" +
                                   e.toObject().value("Name").toString();
            QString line = "  " + row.value("Id").toString() + " " + row.value("Name").toString();
            // A row without sources, such as a project, ends after its name: "  p-1 " and the
            // name, with no trailing blank.
            if (!sources.isEmpty())
                line += " " + sources.join(',');
            out << line;
        }
    }
    return out;
}

QJsonArray rowsOf(const QString& text)
{
    // Text that is not valid JSON gives an empty array here, so tests that expect rows also cover
    // the validity of the answer.
    return QJsonDocument::fromJson(text.toUtf8()).object().value("Rows").toArray();
}
}  // namespace

// Drives the facade's company, application and space calls against the emulator, then its searches
// and pickers over peers placed straight into the cache by buildCache(). Tests of the first kind
// wait for signals, requests or callbacks. Those of the second kind read their result right after
// the call, because it is computed from the cache. Callback results go through recorder() and
// calls(), which share one global array in the script engine.
class TestFacadeOrganisation : public QObject, private SignedInFacade
{
    Q_OBJECT
private:
    // Points at the current test's facade only between init() and cleanup(), as the facade belongs
    // to one sign-in.
    FacadePeerHost host;
    QJSEngine engine;

    // A script function that records each call's arguments in "calls".
    QJSValue recorder()
    {
        // Each call starts a new array, so results recorded earlier are dropped and calls() speaks
        // only of the latest recorder.
        engine.globalObject().setProperty("calls", engine.newArray());
        // "arguments" is array-like but not an array, so slice copies it into one. A call with
        // (-1, "c-2001") is then read back as calls().at(0), a list with -1 first and the id
        // second.
        return engine.evaluate(
            "(function () { calls.push(Array.prototype.slice.call(arguments)); })");
    }
    QVariantList calls() { return engine.globalObject().property("calls").toVariant().toList(); }
    // A fixed pause for tests that expect nothing to happen, where there is no signal or count to
    // wait for.
    void settle() { QTest::qWait(200); }

    VPeerInfo* person(const QString& id, const QString& name)
    {
        // Puts a person into the peer cache without adding it to a list. The searches can then
        // find that person only through a group's members.
        return facade->getUserInfo(QJsonObject{{"Id", id}, {"NickName", name}, {"Name", name}});
    }
    void addFriend(const QString& id, const QString& name)
    {
        // Being a friend takes three steps: the object, its id among the friend ids, and its place
        // in the list.
        auto* f =
            facade->getFriendInfo(QJsonObject{{"Id", id}, {"NickName", name}, {"Name", name}});
        facade->addFriendId(id);
        facade->addFriendToList(f, -1);
    }
    void addMembers(VGroupInfo* group, const QStringList& ids)
    {
        // The member row has an id of its own, "m-u-1002" for u-1002, while UserId points to the
        // person.
        for (const QString& id : ids)
            group->addMember(QJsonObject{{"Id", "m-" + id}, {"UserId", id}, {"MemberType", 1}}, -1);
        // Marks the members as loaded. The group Quiet never passes through here, which makes it
        // the unloaded case of the filter test.
        group->setMemberLoadState(3);
    }
    VProjectInfo* addProject(const QString& id, const QString& name, int registration,
                             int attention)
    {
        // The two numbers decide how the search treats a project. In the expected results
        // registration 10 puts it under 项目 and 30 under 维修, and attention 0 keeps the project
        // itself out.
        auto* p = facade->getProjectInfo(QJsonObject{{"Id", id}, {"Name", name}});
        p->setCustomerRegistration(registration);
        p->setAttention(attention);
        facade->addProjectToList(p, -1);
        return p;
    }
    VProjectGroup* addProjectGroup(VProjectInfo* p, const QString& id, const QString& name,
                                   const QStringList& ids)
    {
        // The group is made for its project, filled with members, and then the project's groups
        // are marked as loaded, so the project is complete when a search reads it.
        VProjectGroup* pg = facade->getProjectGroup(p, QJsonObject{{"Id", id}, {"Name", name}});
        addMembers(pg, ids);
        p->setGroupLoadState(3);
        return pg;
    }
    VGroupInfo* addGroup(const QString& id, const QString& name)
    {
        auto* g = facade->getGroupInfo(QJsonObject{{"Id", id}, {"Name", name}});
        facade->addGroupToList(g, -1);
        return g;
    }
    // Friends bob, xABy and a name with markup; project Tower with group Crew
    // (bob, eve), hidden project Tower Hidden with group Yard (tom), repair
    // project Tower Fix without groups; chat group Site team (eve, bob), chat
    // group Quiet whose members never loaded.
    void buildCache()
    {
        // Eve and tom are known people but not friends. They have to turn up through project or
        // chat groups, which sets them apart from bob, who is a friend and a member.
        person("u-1005", "eve");
        person("u-1007", "tom");
        addFriend("u-1002", "bob");
        addFriend("u-1006", "xABy");
        addFriend("u-1008", "<b>ann</b>");
        VProjectInfo* tower = addProject("p-1", "Tower", 10, 1);
        addProjectGroup(tower, "pg-1", "Crew", {"u-1002", "u-1005"});
        // Attention 0 hides this project from the results, yet its group Yard is still searched.
        // Tom is a member only there, so finding him proves it.
        VProjectInfo* hidden = addProject("p-2", "Tower Hidden", 10, 0);
        addProjectGroup(hidden, "pg-2", "Yard", {"u-1007"});
        addProject("p-3", "Tower Fix", 30, 1);
        addMembers(addGroup("g-1", "Site team"), {"u-1005", "u-1002"});
        // No members are added and no load state is set, so this group can match by name only.
        addGroup("g-2", "Quiet");
    }

private slots:
    void initTestCase()
    {
        // Makes VCompanyInfo pointers known to the meta-type system, so that they can travel as
        // signal arguments in a QVariant.
        qRegisterMetaType<VCompanyInfo*>();
        QVERIFY2(start(this), qPrintable(lastError()));
    }
    void init()
    {
        QVERIFY2(signIn(), qPrintable(lastError()));
        // Set after signIn(), because the facade to use is known only then.
        host.facade = facade;
    }
    void cleanup()
    {
        // Cleared before signOut(), so that the host does not keep pointing at a facade whose
        // session is over.
        host.facade = nullptr;
        signOut();
    }

    // Without a connection each of these calls refuses with false and sends nothing, while a call
    // with a callback still answers it, so that its page does not wait forever.
    void offline()
    {
        user->setIsOnline(false);
        auto* company = facade->getCompanyInfo(QJsonObject{{"Id", "c-2001"}});
        QVERIFY(!facade->quitCompany(company));
        QVERIFY(!facade->saveCompanyInfo(company));
        QVERIFY(!facade->getCompanyOrganization(company));
        QVERIFY(!facade->removeSpaceAttention(1, "s-7001"));
        QVERIFY(!facade->searchCompanies("NB"));
        // The page waiting for its applications gets one answer.
        facade->getUserApps(2, "c-2001", recorder());
        // Counted without waiting, so the answer must come from inside getUserApps(). It carries
        // -1 and the company id that was asked for.
        QCOMPARE(calls().size(), 1);
        QCOMPARE(calls().at(0).toList().at(0).toInt(), -1);
        QCOMPARE(calls().at(0).toList().at(1).toString(), QString("c-2001"));
        // A request already under way would reach the emulator only after a moment, so the log is
        // read after the pause.
        settle();
        QCOMPARE(emulator.requestLog().size(), 0);
    }

    // Answers that need no server: before a company list is loaded the id list is a success with
    // no rows rather than an error, and saving a null company is refused instead of followed.
    void localAnswers()
    {
        QCOMPARE(facade->getCompanyIdList(),
                 (QJsonObject{{"Code", 0}, {"Rows", QJsonArray()}, {"PeerType", 2}}));
        QVERIFY(!facade->saveCompanyInfo(nullptr));
    }

    void organisationOnlyOnce_data()
    {
        // The load states are 0 for not loaded, 2 for loading and 3 for loaded. Only the first may
        // lead to a request.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("sends");
        QTest::newRow("not loaded") << 0 << true;
        QTest::newRow("loading") << 2 << false;
        QTest::newRow("loaded") << 3 << false;
    }
    void organisationOnlyOnce()
    {
        QFETCH(int, state);
        QFETCH(bool, sends);
        auto* company = facade->getCompanyInfo(QJsonObject{{"Id", "c-2001"}});
        // The state is set by hand, so the guard is tested without a real load having to reach
        // that point.
        company->setOrganizationLoadState(state);
        // True in all three states, so the return value does not tell whether a request went out.
        // Only the emulator's log does.
        QVERIFY(facade->getCompanyOrganization(company));
        settle();
        QCOMPARE(emulator.requestLog().size() > 0, sends);
    }

    // Quitting a company must keep it in the list while quitCompanySuccess is handled, so that
    // receivers can still look it up, and must remove it from the list and the cache afterwards.
    void quitCompanyWhileListed()
    {
        facade->refreshCompanyList();
        QVERIFY(QTest::qWaitFor([&] { return facade->listState(2) == 3; }, 30000));
        // With false as the second argument a missing company gives nullptr and is not created.
        // The same call further down therefore shows that the company has left the cache.
        VCompanyInfo* company = facade->getCompanyInfo("c-2001", false);
        QVERIFY(company && facade->companyList().contains(company));
        bool listedAtSignal = false;
        // Membership is recorded inside the handler, because the list has already changed by the
        // time the wait below returns.
        connect(facade, &VTolVaneService::quitCompanySuccess, this, [&](VCompanyInfo* c) {
            listedAtSignal = c == company && facade->companyList().contains(c);
        });
        QSignalSpy removed(facade, &VTolVaneService::peerRemoved);
        QVERIFY(facade->quitCompany(company));
        // peerRemoved marks the end of the sequence. Once it has been heard, the success handler
        // must have run before it.
        QVERIFY(QTest::qWaitFor([&] { return removed.size() == 1; }, 30000));
        QVERIFY(listedAtSignal);
        QCOMPARE(removed.at(0).at(0).toString(), QString("c-2001"));
        QCOMPARE(removed.at(0).at(1).toInt(), 2);
        // From here the company is looked up by id only. The pointer taken earlier may no longer
        // refer to a live object.
        QCOMPARE(facade->getCompanyInfo("c-2001", false), nullptr);
        QCOMPARE(emulator.requestsTo("CRCompanyService", "signOutCompany").size(), 1);
    }

    // s-7002 is followed on the server but was never loaded here.
    void unfollowUncachedSpace()
    {
        QVERIFY(facade->removeSpaceAttention(1, "s-7002"));
        // Waits for the request itself, as an unfollow of an uncached space has no list change to
        // wait for.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return emulator.requestsTo("SpaceAttentionMemberService", "removeSpaceAttention_1")
                           .size() == 1;
            },
            30000));
        // Leaves time for the reply to be handled. The checks after it show that the reply does
        // not create the space or add it to the list.
        settle();
        QCOMPARE(facade->getAttentionSpaceInfo("s-7002", false), nullptr);
        QVERIFY(facade->attentionSpaceList().isEmpty());
    }

    // A refused unfollow reports one error and sends the unchanged list again, so that a page
    // which had already hidden the entry can show it. An accepted one takes the space out.
    void refusedUnfollowResendsList()
    {
        facade->refreshAttentionSpacesList();
        QVERIFY(QTest::qWaitFor([&] { return facade->listState(9) == 3; }, 30000));
        const int listed = facade->attentionSpaceList().size();
        // With an empty list the size comparison below would hold without proving anything.
        QVERIFY(listed > 0);
        QSignalSpy sent(facade, &VTolVaneService::getAttentionSpacesSuccess);
        QSignalSpy errors(facade, &VTolVaneService::errorOccurred);
        // Not followed: the server refuses.
        QVERIFY(facade->removeSpaceAttention(1, "s-7003"));
        // Both spies were created after the load, so this one signal is the renewed list and not
        // the answer to the first refresh.
        QVERIFY(QTest::qWaitFor([&] { return sent.size() == 1; }, 30000));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(facade->attentionSpaceList().size(), listed);
        // A followed one leaves the list.
        VSpaceInfo* space = facade->getAttentionSpaceInfo("s-7001", false);
        // Confirms that the space is cached before the unfollow, so that the drop to listed - 1 is
        // a real removal.
        QVERIFY(space);
        QVERIFY(facade->removeSpaceAttention(2, "s-7001"));
        QVERIFY(QTest::qWaitFor([&] { return facade->attentionSpaceList().size() == listed - 1; },
                                30000));
    }

    // The caller passes only a company and a callback, and the facade has to fill in the other
    // request fields itself. The body is therefore checked as the emulator received it.
    void companyAppsDefaults()
    {
        facade->getCompanieAppsOfDeviceType("c-2001", recorder());
        QVERIFY(QTest::qWaitFor([&] { return calls().size() == 1; }, 30000));
        const QJsonArray sent =
            emulator.requestsTo("UserAppService", "getCompanieAppsOfDeviceType");
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = TestEmulator::requestBody(sent.at(0));
        QCOMPARE(body.value("deviceType").toInt(), 3);
        QCOMPARE(body.value("conditions").toString(), QString());
        QCOMPARE(body.value("companyId").toString(), QString("c-2001"));
        // The callback gets a code, the company id and the application data as text. The id lets a
        // page match the answer to the company it asked for.
        const QVariantList answer = calls().at(0).toList();
        QCOMPARE(answer.at(0).toInt(), 0);
        QCOMPARE(answer.at(1).toString(), QString("c-2001"));
        QVERIFY(answer.at(2).toString().contains("ZAD"));
    }

    // The workspace groups the server's rows (one per application) into its
    // sections; every icon the answer names is a picture the emulator serves.
    void companyAppsInSections()
    {
        facade->getCompanieAppsOfDeviceType("c-2001", recorder());
        QVERIFY(QTest::qWaitFor([&] { return calls().size() == 1; }, 30000));
        const QString data = calls().at(0).toList().at(2).toString();

        // The grouping lives in a script resource of the application, so the test runs that script
        // in a QML engine rather than repeating its rules in C++.
        QQmlEngine qml;
        QQmlComponent rules(&qml);
        // A script file is reached by importing it from a QML document, so a one-line object wraps
        // sectionsOf(). It returns JSON text because a string passes to C++ without handling
        // script arrays.
        rules.setData(
            "import QtQml 2.15\n"
            "import \"qrc:/qml/mainpanel/content/contact/VCompanyRules.js\" as Rules\n"
            "QtObject { function sections(d) { return JSON.stringify(Rules.sectionsOf(d)); } }",
            QUrl("qrc:/tst_companyapps.qml"));
        // create() hands ownership to the caller. The smart pointer is declared after the engine
        // and so is destroyed before it. On a load error it is null, and errorString() says why.
        std::unique_ptr<QObject> object(rules.create());
        QVERIFY2(object, qPrintable(rules.errorString()));
        QVariant text;
        // A QML function without type annotations takes and returns QVariant. Other argument types
        // here would not match its signature, and invokeMethod() would return false.
        QVERIFY(QMetaObject::invokeMethod(object.get(), "sections", Q_RETURN_ARG(QVariant, text),
                                          Q_ARG(QVariant, data)));
        QStringList outline;
        QStringList icons;
        for (const QJsonValue& s : QJsonDocument::fromJson(text.toString().toUtf8()).array()) {
            QStringList cells;
            for (const QJsonValue& a : s.toObject().value("apps").toArray()) {
                const QJsonObject app = a.toObject();
                cells << app.value("Name").toString() + "/" + app.value("AppCode").toString();
                icons << app.value("WindowsIconPath").toString();
            }
            outline << s.toObject().value("name").toString() + ": " + cells.join(", ");
        }
        // Both order levels count: the sections, and the applications inside each. The first
        // section holds two applications and the second holds one.
        QCOMPARE(outline, QStringList({"常用应用: 外部联系人/WBLXR, 文档管理/WDGL",
                                       "质量安全: 质安单/ZAD"}));
        QNetworkAccessManager manager;
        for (const QString& icon : icons) {
            QVERIFY(!icon.isEmpty());
            // The caller owns the reply of get(). Each one is released at the end of its round,
            // before the manager that made it.
            std::unique_ptr<QNetworkReply> reply(
                manager.get(QNetworkRequest(QUrl(emulator.url("/images/" + icon)))));
            QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 30000));
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            // A finished request without an error is not enough. The bytes must also decode to an
            // image, which an error page or an empty body would not.
            QVERIFY2(!QImage::fromData(reply->readAll()).isNull(), qPrintable(icon));
        }
    }

    // The cloud part's look-ups find companies and projects of the facade by
    // their type, never another peer with the same id, and make nothing.
    void cloudHostLookups_data()
    {
        // Each look-up has its own answer for an unknown id: a name is blank, an account falls
        // back to the id itself, and a member type is 4. The id c-7 belongs to a person, so asking
        // for it as a company or project must look like an unknown id.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("listed company") << "company"
                                        << "c-2001"
                                        << "Northbridge Construction";
        QTest::newRow("unknown company") << "company"
                                         << "c-9999"
                                         << "";
        QTest::newRow("a person, not a company") << "company"
                                                 << "c-7"
                                                 << "";
        QTest::newRow("company account") << "companyAccount"
                                         << "c-2001"
                                         << "CNB001";
        QTest::newRow("unknown company's account") << "companyAccount"
                                                   << "c-9999"
                                                   << "c-9999";
        QTest::newRow("project") << "project"
                                 << "p-1"
                                 << "Tower";
        QTest::newRow("a person, not a project") << "project"
                                                 << "c-7"
                                                 << "";
        QTest::newRow("project member type") << "projectMemberType"
                                             << "p-1"
                                             << "2";
        QTest::newRow("unknown project's member type") << "projectMemberType"
                                                       << "p-9"
                                                       << "4";
    }
    void cloudHostLookups()
    {
        QFETCH(QString, what);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        facade->refreshCompanyList();
        // The company rows need the real list from the emulator, while the project and the person
        // are placed in the cache by hand just below.
        QVERIFY(QTest::qWaitFor([&] { return facade->listState(2) == 3; }, 30000));
        addProject("p-1", "Tower", 10, 1)->setMemberType(2);
        person("c-7", "Eve");
        // The agent is not given the facade. The adapter is the only link between the two, so it
        // has to be alive while the agent is asked.
        VCloudHostAdapter adapter(facade, nullptr, nullptr);
        VTolvaneAgent agent;
        // The member type is a number and is turned into text so that one "expected" column serves
        // all four look-ups.
        const QString answer = what == "company"          ? agent.getCompanyName(id)
                               : what == "companyAccount" ? agent.getCompanyAccount(id)
                               : what == "project"
                                   ? agent.getProjectName(id)
                                   : QString::number(agent.getProjectMemberType(id));
        QCOMPARE(answer, expected);
        // A look-up that created the peer it failed to find would leave an object behind under the
        // unknown id.
        QCOMPARE(facade->getCompanyInfo("c-9999", false), nullptr);
        QCOMPARE(facade->getProjectInfo("p-9", false), nullptr);
    }

    // ---- searches over the cache fixture

    void searchCacheContacts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("expected");
        const QString red = "<font color=\"red\">%1</font>";
        // Bob matches as a friend and as a member of two groups, yet he appears once, with each
        // place added as a source of the same row.
        QTest::newRow("friend also in a project group and a group")
            << "bob"
            << QStringList{"1 联系人", "  u-1002 " + red.arg("bob") +
                                           " 1:u-1002:bob,4:g-1:Site team,8:pg-1:Tower-Crew"};
        // Project groups are met before chat groups, so eve's first source is pg-1 under its plain
        // name Crew. Bob already has his friend source by then, so for him the same group is a
        // later one and reads Tower-Crew. The outline sorts by type, which is why 4 stands before
        // 8.
        QTest::newRow("first source by name, later by show name")
            << "eve"
            << QStringList{"1 联系人",
                           "  u-1005 " + red.arg("eve") + " 4:g-1:Site team,8:pg-1:Crew"};
        // The match ignores case but the marking does not: "ab" finds xABy, and no part of the
        // name is coloured.
        QTest::newRow("case ignored, left unmarked")
            << "ab" << QStringList{"1 联系人", "  u-1006 xABy 1:u-1006:xABy"};
        // "o" occurs in bob, tom, Tower and Tower Fix, and each gets its mark. Tower Hidden
        // contains it too but is left out, while tom still comes in through its group Yard.
        QTest::newRow("hidden project's groups searched, not the project")
            << "o"
            << QStringList{"1 联系人",
                           "  u-1002 b" + red.arg("o") +
                               "b 1:u-1002:bob,4:g-1:Site team,8:pg-1:"
                               "Tower-Crew",
                           "  u-1007 t" + red.arg("o") + "m 8:pg-2:Yard",
                           "3 项目",
                           "  p-1 T" + red.arg("o") + "wer",
                           "3 维修",
                           "  p-3 T" + red.arg("o") + "wer Fix"};
        // The blank is part of the key: "e t" matches across the two words of Site team.
        QTest::newRow("groups") << "e t"
                                << QStringList{"4 群组", "  g-1 Sit" + red.arg("e t") + "eam"};
        // The name shown in the row is escaped before the match is coloured, so its own angle
        // brackets appear as text and only the mark acts as markup. The name in the source stays
        // as it was stored.
        QTest::newRow("markup in a name")
            << "ann"
            << QStringList{"1 联系人", "  u-1008 &lt;b&gt;" + red.arg("ann") +
                                           "&lt;/b&gt; 1:u-1008:<b>ann</b>"};
        // Without a match there is no category at all, unlike the filter below, which keeps its
        // heading.
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void searchCacheContacts()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, expected);
        buildCache();
        QSignalSpy finished(facade, &VTolVaneService::searchCacheContactsFinished);
        facade->searchCacheContacts(key);
        // Checked directly after the call, so the signal has to be sent before
        // searchCacheContacts() returns.
        QCOMPARE(finished.size(), 1);
        const QJsonArray rows = QJsonDocument::fromJson(finished.at(0).at(0).toByteArray())
                                    .object()
                                    .value("Rows")
                                    .toArray();
        QCOMPARE(outline(rows), expected);
    }

    void filterCacheContacts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("onlyFriend");
        QTest::addColumn<QStringList>("expected");
        // None of the three friends has an "e" in the name, and eve is not a friend, so only the
        // heading is left.
        QTest::newRow("only friends") << "e" << true << QStringList{"0 查找到："};
        // With members included eve is found through both loaded groups, and each "e" in the name
        // is marked separately. Quiet has no loaded members and adds none.
        QTest::newRow("members too, unloaded group adds nothing")
            << "e" << false
            << QStringList{"0 查找到：",
                           "  u-1005 <font color=\"red\">e</font>v<font "
                           "color=\"red\">e</font> 4:g-1:Site team,8:pg-1:Crew"};
        QTest::newRow("no match keeps the category") << "zzz" << false << QStringList{"0 查找到："};
    }
    void filterCacheContacts()
    {
        QFETCH(QString, key);
        QFETCH(bool, onlyFriend);
        QFETCH(QStringList, expected);
        buildCache();
        facade->filterCacheContacts(key, onlyFriend, recorder());
        // Exactly one answer, given before the call returns.
        QCOMPARE(calls().size(), 1);
        QCOMPARE(outline(rowsOf(calls().at(0).toList().at(0).toString())), expected);
    }

    void pickers_data()
    {
        QTest::addColumn<QString>("companyId");
        QTest::addColumn<bool>("setRole");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no company: no 21 and 22") << "" << false << "1:好友:u-1002,u-1006,u-1008";
        // With a company the groups 21 and 22 are present even though they hold no entries, and
        // the user u-1001 stands before the friends. Without one, as in the row above, both groups
        // are missing altogether.
        QTest::newRow("company, user first")
            << "c-2001" << true
            << "21:公司通讯录:;22:外部联系人:;1:好友:u-1001,u-1002,u-1006,u-1008";
    }
    void pickers()
    {
        QFETCH(QString, companyId);
        QFETCH(bool, setRole);
        QFETCH(QString, expected);
        buildCache();
        facade->getProjectGroupCacheContacts(companyId, true, true, true, setRole, recorder());
        QStringList got;
        for (const QJsonValue& v : rowsOf(calls().at(0).toList().at(0).toString())) {
            const QJsonObject g = v.toObject();
            QStringList ids;
            // The picker's rows are bare id strings, not objects as in the search results, so they
            // are read with toString().
            for (const QJsonValue& id : g.value("DetailList").toObject().value("Rows").toArray())
                ids << id.toString();
            // The last two values go in through one arg() call, which replaces both in a single
            // pass. A name that itself contained a place marker would not be filled in again.
            got << QStringLiteral("%1:%2:%3")
                       .arg(g.value("PeerType").toInt())
                       .arg(g.value("Name").toString(), ids.join(','));
        }
        QCOMPARE(got.join(';'), expected);
    }

    void filterPickersNeverMakeACompany()
    {
        buildCache();
        // The size of the whole cache is compared, so a peer of any type made along the way would
        // be noticed, not just a company under this id.
        const int cached = facade->peerCacheSize();
        facade->filterProjectGroupCacheContacts("b", "c-9999", true, true, true, recorder());
        QCOMPARE(facade->peerCacheSize(), cached);
        QCOMPARE(facade->getCompanyInfo("c-9999", false), nullptr);
        const QJsonArray rows = rowsOf(calls().at(0).toList().at(0).toString());
        // For an unknown company only the friend group, type 1, is returned. The company groups do
        // not appear as empty entries.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toObject().value("PeerType").toInt(), 1);
    }

    void contactListByPeerType_data()
    {
        // Type 3 returns project groups rather than projects, and pg-2 is among them although its
        // project is hidden from the searches. Type 7 has no entries here and must still be a
        // success, with Code 0 and no rows.
        QTest::addColumn<int>("peerType");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("friends") << 1 << QStringList{"u-1002", "u-1006", "u-1008"};
        QTest::newRow("project groups") << 3 << QStringList{"pg-1", "pg-2"};
        QTest::newRow("groups") << 4 << QStringList{"g-1", "g-2"};
        QTest::newRow("blacklist: none") << 7 << QStringList{};
    }
    void contactListByPeerType()
    {
        QFETCH(int, peerType);
        QFETCH(QStringList, ids);
        buildCache();
        const QJsonObject doc = facade->getContactListByPeerType(peerType);
        QCOMPARE(doc.value("Code").toInt(), 0);
        QStringList got;
        // Here the id sits one level deeper, in the row's "peerInfo" under "PeerId". A row without
        // it would add a blank entry and fail the comparison.
        for (const QJsonValue& v : doc.value("Rows").toArray())
            got << v.toObject().value("peerInfo").toObject().value("PeerId").toString();
        QCOMPARE(got, ids);
    }
};

QTEST_MAIN(TestFacadeOrganisation)
#include "tst_facadeorganisation.moc"
