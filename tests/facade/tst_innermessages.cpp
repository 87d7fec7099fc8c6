// Inner messages pushed by the service: what each code changes, the notices
// it writes into rooms, the records that wait for a list or member list, and
// two programs seeing each other's changes through the emulator's pushes.
// Also the peers fetched for the ids met in conversations.
#include <QJsonArray>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

#include "FacadePeerHost.h"
#include "SignedInFacade.h"
#include "VChatHostAdapter.h"
#include "VChatMessageInfo.h"
#include "VChatMessageInfoList.h"
#include "VChatRoom.h"
#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VLocalDBService.h"
#include "VMessageService.h"
#include "VNetworkDBService.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"
#include "libtim.h"

namespace {

// The SDK's answer with the last local messages (a protected result slot).
void lastMessages(VTolVaneService* facade, std::vector<LocalMessage> messages)
{
    // The direct connection runs the slot before this returns. A failed check here leaves only
    // this helper; the calling test goes on with the failure recorded.
    QVERIFY(QMetaObject::invokeMethod(facade, "onGetChatRoomLastMsgSuccess", Qt::DirectConnection,
                                      Q_ARG(std::vector<LocalMessage>, messages)));
}
}  // namespace

// Each row signs in afresh as alice, u-1001, with the emulator as the server. Most tests hand an
// inner message straight to the facade and then compare signals, room notices and logged requests;
// the last one lets the message arrive through the push channel.
class TstInnerMessages : public QObject, private SignedInFacade
{
    Q_OBJECT
private:
    VChatHostAdapter* chatHost = nullptr;
    FacadePeerHost host;
    // Runs parallel to the list of names: entry i of one belongs to entry i of the other, so both
    // are filled and cleared together.
    QList<QSignalSpy*> spies;
    QStringList spyNames;

    // Puts a user into the facade's cache, from where notices take the names. A test that leaves
    // someone out is testing an uncached sender.
    void person(const QString& id, const QString& name)
    {
        facade->getUserInfo(QJsonObject{{"Id", id}, {"NickName", name}});
    }
    // Starts the group list and runs the event loop until the groups and their members are in, or
    // gives false after 30 seconds. Tests need both, because a notice or a quit is judged on the
    // member list too.
    bool loadGroups()
    {
        facade->refreshGroupList();
        return QTest::qWaitFor(
            [&] {
                // This comes before the loop over the groups: while the list is still empty the
                // loop would find nothing unloaded and report success too early.
                if (facade->listState(4) != 3 || facade->listLoadingCount() != 0)
                    return false;
                for (VGroupInfo* g : facade->groupList())
                    if (!g->memberLoaded())
                        return false;
                return true;
            },
            30000);
    }
    // Calls the facade's handler directly, without the channel, so whatever the handler does at
    // once can be checked on the next line. The message is JSON text whose keys depend on the
    // code.
    void push(const QString& sender, const QString& peer, const QString& code,
              const QString& message)
    {
        facade->onInnerMessageAction(sender, peer, code, message);
    }
    // Collects the texts of the room's messages of type 7, in list order. A room or message list
    // that is not there gives an empty result, so an empty list alone does not prove that the room
    // exists.
    QStringList notices(const QString& peerId, int peerType)
    {
        QStringList out;
        VChatRoom* room = facade->getChatRoom(peerId, peerType, false, false);
        VChatMessageInfoList* list = room ? room->getChatMessageList() : nullptr;
        for (int i = 0; list && i < list->size(); ++i)
            if (list->at(i)->messageType() == 7)
                out << list->at(i)->message();
        return out;
    }
    // Adds the spy and its name as a pair, which keeps the two lists in step.
    void watch(const char* name, const QMetaMethod& method)
    {
        spies << new QSignalSpy(facade, method);
        spyNames << name;
    }
    // Every signal seen, as name(first argument).
    QStringList signalsSeen()
    {
        // The result is grouped by spy in the order of the watch calls, not by time. A row that
        // expects several signals has to list them in that order. A signal without arguments shows
        // as "refreshFriendVerifyInfo()".
        QStringList out;
        for (int i = 0; i < spies.size(); ++i)
            for (const QList<QVariant>& args : *spies.at(i))
                out << QStringLiteral("%1(%2)").arg(
                    spyNames.at(i), args.isEmpty() ? QString() : args.first().toString());
        return out;
    }
    // A fixed wait that keeps the event loop running. It is for checks that something did not
    // happen, where there is no condition to wait for.
    void settle() { QTest::qWait(300); }

private slots:
    void initTestCase()
    {
        // QSignalSpy stores arguments as QVariant and needs these pointer types registered before
        // it can record them.
        qRegisterMetaType<VChatRoom*>();
        qRegisterMetaType<VChatMessageInfo*>();
        qRegisterMetaType<VPeerInfo*>();
        qRegisterMetaType<VFriendInfo*>();
        qRegisterMetaType<VGroupInfo*>();
        QVERIFY2(start(this, QStringLiteral("inner")), qPrintable(lastError()));
    }

    void init()
    {
        QVERIFY2(signIn(), qPrintable(lastError()));
        chatHost = new VChatHostAdapter(facade, nullptr);
        host.facade = facade;
        facade->getChatRoomList();
        // The spies are attached after the sign-in, so signals raised by signing in are not
        // counted against a test.
        watch("friendRemoved", QMetaMethod::fromSignal(&VTolVaneService::friendRemoved));
        watch("refreshFriendVerifyInfo",
              QMetaMethod::fromSignal(&VTolVaneService::refreshFriendVerifyInfo));
        watch("groupDeleted", QMetaMethod::fromSignal(&VTolVaneService::groupDeleted));
        watch("groupKicked", QMetaMethod::fromSignal(&VTolVaneService::groupKicked));
        watch("companyDeleted", QMetaMethod::fromSignal(&VTolVaneService::companyDeleted));
        watch("projectTransfered",
              QMetaMethod::fromSignal(&VTolVaneService::projectTransfered_toCloud));
    }
    void cleanup()
    {
        // Spies, host and adapter all refer to the facade, so they are released before the
        // sign-out.
        qDeleteAll(spies);
        spies.clear();
        spyNames.clear();
        host.facade = nullptr;
        delete chatHost;
        signOut();
    }

    // g-4001: alice, bob, carol (owner alice); g-4002: bob, alice (owner bob).
    // Cache "groups": both groups with their members and rooms; bob and carol
    // cached, dave not. Sender "me" is alice.
    void dispatch_data()
    {
        QTest::addColumn<QString>("cache");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("signalList");
        QTest::addColumn<QStringList>("noticeList");  // in the room of peer
        QTest::addColumn<QString>("request");         // a call that must have gone out

        // "u-10011" begins with the user's own id "u-1001". Looking for the id as mere text would
        // take this removal for a kick of the user; the list has to be split at the semicolons and
        // compared entry by entry. The nicknames are one ready text with commas.
        const QString removeOthers =
            R"({"RemoveUserIds":"u-10011;u-1003","RemoveNickNames":"Eve Ng,Carol Diaz"})";
        QTest::newRow("F001") << ""
                              << "u-1002"
                              << "u-1002"
                              << "F001"
                              << "{}" << QStringList{"friendRemoved(u-1002)"} << QStringList{}
                              << "";
        QTest::newRow("F101") << ""
                              << "u-1004"
                              << "u-1004"
                              << "F101"
                              << "{}" << QStringList{"refreshFriendVerifyInfo()"} << QStringList{}
                              << "";
        // The group is gone after this, so no notice may be found for it; the signal alone carries
        // the news.
        QTest::newRow("G002") << "groups"
                              << "u-1002"
                              << "g-4002"
                              << "G002"
                              << "{}" << QStringList{"groupDeleted(g-4002)"} << QStringList{} << "";
        QTest::newRow("G003 by bob") << "groups"
                                     << "u-1002"
                                     << "g-4001"
                                     << "G003"
                                     << R"({"ModifyName":"Crew"})" << QStringList{}
                                     << QStringList{"Bob Chen修改群名称为\"Crew\""} << "";
        // The same message as in the row before. The sender's id decides between the cached name
        // and the word for "you".
        QTest::newRow("G003 by me") << "groups"
                                    << "u-1001"
                                    << "g-4001"
                                    << "G003"
                                    << R"({"ModifyName":"Crew"})" << QStringList{}
                                    << QStringList{"你修改群名称为\"Crew\""} << "";
        QTest::newRow("G004 a longer id holding mine is no kick")
            << "groups"
            << "u-1002"
            << "g-4001"
            << "G004" << removeOthers << QStringList{}
            << QStringList{"Eve Ng,Carol Diaz已被Bob Chen移出群"} << "";
        // With the nicknames empty, the name comes from the cached user with the removed id:
        // u-1003 becomes "Carol Diaz".
        QTest::newRow("G004 by me") << "groups"
                                    << "u-1001"
                                    << "g-4001"
                                    << "G004"
                                    << R"({"RemoveUserIds":"u-1003","RemoveNickNames":""})"
                                    << QStringList{} << QStringList{"Carol Diaz已被您移出群"} << "";
        // The user's id is the second entry, so the whole list has to be searched. Being kicked
        // gives the signal in place of a notice.
        QTest::newRow("G004 kicks me") << "groups"
                                       << "u-1002"
                                       << "g-4001"
                                       << "G004"
                                       << R"({"RemoveUserIds":"u-1003;u-1001"})"
                                       << QStringList{"groupKicked(g-4001)"} << QStringList{} << "";
        // There is no cached name for u-1004, so no notice may appear within the wait, not even
        // one with a gap where the name belongs.
        QTest::newRow("G004 from an uncached sender")
            << "groups"
            << "u-1004"
            << "g-4001"
            << "G004" << removeOthers << QStringList{} << QStringList{} << "";
        // A changed member gives no signal and no notice; its effect is that the members are read
        // again. The last column is written as service/method.
        QTest::newRow("G006 a member changed") << "groups"
                                               << "u-1002"
                                               << "g-4001"
                                               << "G006"
                                               << R"({"ModifyUserId":"u-1003"})" << QStringList{}
                                               << QStringList{} << "GroupService/getMembers";
        QTest::newRow("G001") << ""
                              << "u-1002"
                              << "g-4001"
                              << "G001"
                              << "{}" << QStringList{} << QStringList{} << "GroupService/getGroups";
        // The project is in the cache but not in the loaded list. The row expects no signal; the
        // end of the test checks that the message still caused some request.
        QTest::newRow("P013 cached, not listed") << "project"
                                                 << "u-1002"
                                                 << "p-5001"
                                                 << "P013"
                                                 << "{}" << QStringList{} << QStringList{} << "";
        QTest::newRow("C005 by me")
            << ""
            << "u-1001"
            << "c-2001"
            << "C005"
            << "{}" << QStringList{"companyDeleted(c-2001)"} << QStringList{} << "";
        // The row before has the same code sent by the user and expects the signal; from anyone
        // else this code must stay silent.
        QTest::newRow("C005 by another") << ""
                                         << "u-1002"
                                         << "c-2001"
                                         << "C005"
                                         << "{}" << QStringList{} << QStringList{} << "";
        // Unlike C005, this code gives the signal although someone else sent it.
        QTest::newRow("C004 by another")
            << ""
            << "u-1002"
            << "c-2001"
            << "C004"
            << "{}" << QStringList{"companyDeleted(c-2001)"} << QStringList{} << "";
        QTest::newRow("unknown code") << ""
                                      << "u-1002"
                                      << "g-4001"
                                      << "X001"
                                      << "{}" << QStringList{} << QStringList{} << "";
    }
    void dispatch()
    {
        QFETCH(QString, cache);
        QFETCH(QString, sender);
        QFETCH(QString, peer);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QStringList, signalList);
        QFETCH(QStringList, noticeList);
        QFETCH(QString, request);
        // Bob and carol are cached in all rows, so a row that needs an unknown sender uses u-1004.
        person("u-1002", "Bob Chen");
        person("u-1003", "Carol Diaz");
        if (cache == "groups") {
            QVERIFY(loadGroups());
            // The rooms are opened beforehand, so a missing notice cannot be explained by a
            // missing room.
            QVERIFY(facade->getChatRoom("g-4001", 4, true, true));
            QVERIFY(facade->getChatRoom("g-4002", 4, true, true));
        } else if (cache == "project") {
            QVERIFY(facade->getProjectInfo(QJsonObject{{"Id", "p-5001"}, {"Name", "Tower A"}}));
        }
        const int groupRows = facade->groupList().size();
        // Loading the groups has already called getGroups and getMembers. Without clearing the
        // log, the request column would be met before the push.
        emulator.clearLog();
        push(sender, peer, code, message);
        settle();
        QCOMPARE(signalsSeen(), signalList);
        // The room is looked up with type 4 in every row; where the peer is a person, a project or
        // a company the expected list is empty.
        QCOMPARE(notices(peer, 4), noticeList);
        // "GroupService/getMembers" is split at the slash into the service and the method to look
        // for.
        if (!request.isEmpty())
            QVERIFY(!emulator.requestsTo(request.section('/', 0, 0), request.section('/', 1))
                         .isEmpty());
        // None of these leaves the user alone in a group: nothing is dissolved.
        QCOMPARE(emulator.requestsTo("GroupService", "deleteGroup").size(), 0);
        if (code == "G005")
            QCOMPARE(facade->groupList().size(), groupRows);
        if (code == "P013")
            QVERIFY(!emulator.requestLog().isEmpty());
    }

    // Bob quits g-4002, which the cache holds as bob and alice: the group is
    // dissolved only when the member list read again from the server holds
    // alice alone; a cache that missed a member shows the notice instead.
    void quitLeavingTheUserAlone_data()
    {
        QTest::addColumn<QStringList>("serverMembers");  // after bob's quit
        QTest::addColumn<bool>("readFails");
        QTest::addColumn<bool>("dissolved");
        QTest::newRow("server list holds only the user")
            << QStringList{"u-1001"} << false << true;
        QTest::newRow("stale cache, the server list is larger")
            << QStringList{"u-1001", "u-1003"} << false << false;
        // On the server alice is alone here too, but the facade cannot learn it. A group must not
        // be dissolved on the cached list alone.
        QTest::newRow("the list cannot be read again")
            << QStringList{"u-1001"} << true << false;
    }
    void quitLeavingTheUserAlone()
    {
        QFETCH(QStringList, serverMembers);
        QFETCH(bool, readFails);
        QFETCH(bool, dissolved);
        person("u-1002", "Bob Chen");
        QVERIFY(loadGroups());
        QVERIFY(facade->getChatRoom("g-4002", 4, true, true));
        VGroupInfo* group = facade->getGroupInfo("g-4002", false);
        QVERIFY(group);
        // Both members must be cached before the push, otherwise the case of a cache that lags
        // behind the server is not set up.
        QCOMPARE(group->memberCount(), 2);
        // The server's state after the quit, which the cache does not know yet.
        QJsonArray groups = emulator.control("GET", "/data").value("groups").toArray();
        // toObject returns a copy, so the changed group has to be put back into the array. The
        // other groups go back as they were read.
        for (int i = 0; i < groups.size(); ++i) {
            QJsonObject g = groups.at(i).toObject();
            if (g.value("Id").toString() == "g-4002")
                g.insert("Members", QJsonArray::fromStringList(serverMembers));
            groups.replace(i, g);
        }
        QVERIFY(emulator.seed(QJsonObject{{"groups", groups}}, true));
        // The fault is set after the groups were loaded, because loading them needs getMembers as
        // well.
        if (readFails)
            QVERIFY(emulator.setFault("GroupService", "getMembers",
                                      {{"action", "code"}, {"code", 1003}, {"error", "参数不合法"}}));
        // Attached before the push, so that nothing between the push and the checks is missed.
        QSignalSpy messages(facade, &VTolVaneService::newMessage);
        QSignalSpy deleted(facade, &VTolVaneService::deleteGroupSuccess);
        emulator.clearLog();
        push("u-1002", "g-4002", "G005", "{}");
        // Nothing is decided on the cache: the members are read first.
        QVERIFY(notices("g-4002", 4).isEmpty());
        // One quit costs one read of the members; the wait ends on the request going out, not on
        // its answer.
        QTRY_COMPARE(emulator.requestsTo("GroupService", "getMembers").size(), 1);
        if (dissolved) {
            QTRY_COMPARE(deleted.count(), 1);
            QCOMPARE(deleted.first().at(1).toBool(), false);
            QCOMPARE(emulator.requestsTo("GroupService", "deleteGroup").size(), 1);
            // Only the pointer's value is compared. The group may already be destroyed here, so
            // nothing may be read through it.
            QVERIFY(!facade->groupList().contains(group));
            QVERIFY(!facade->getChatRoom("g-4002", 4, false, false));
            // A dissolved group shows no message about bob's quit, as its room is gone.
            QCOMPARE(messages.count(), 0);
        } else {
            QTRY_COMPARE(notices("g-4002", 4), QStringList{"Bob Chen退出群"});
            // After a failed read the cached list just loses bob, 2 - 1 = 1. After a good read it
            // is the server's list, alice and carol, which makes 2.
            QCOMPARE(group->memberCount(), readFails ? 1 : 2);
            // Gives a late dissolve time to show up before its absence is checked.
            settle();
            QCOMPARE(emulator.requestsTo("GroupService", "deleteGroup").size(), 0);
            QCOMPARE(deleted.count(), 0);
            QVERIFY(facade->groupList().contains(group));
        }
    }

    void inviteWaitsForMembers()
    {
        person("u-1002", "Bob Chen");
        QVERIFY(loadGroups());
        QVERIFY(facade->getChatRoom("g-4001", 4, true, true));
        emulator.clearLog();
        push("u-1002", "g-4001", "G101", R"({"NickNames":"Dave Evans"})");
        // The record waits in the queue for type 4 until the members are read again; the notice is
        // checked to be missing in the same pass, before any answer can arrive.
        QCOMPARE(facade->deferredQueueSize(4), 1);
        QVERIFY(notices("g-4001", 4).isEmpty());
        QTRY_COMPARE(notices("g-4001", 4), QStringList{"Bob Chen 邀请 Dave Evans 加入了本群"});
        QCOMPARE(facade->deferredQueueSize(4), 0);
        // The read that releases the record is the only one: showing the notice must not start
        // another.
        QCOMPARE(emulator.requestsTo("GroupService", "getMembers").size(), 1);
    }

    // The group is not cached when the rename arrives; the notice shows once
    // the group list has the group.
    void renameOfUncachedGroup()
    {
        person("u-1002", "Bob Chen");
        // The groups are not loaded in this test, so the facade has neither the group nor a room
        // for it.
        push("u-1002", "g-4002", "G003", R"({"ModifyName":"Lunch crew"})");
        QCOMPARE(facade->deferredQueueSize(-1), 1);
        // The notice names "Lunch club", the group's name in the list just fetched, and not "Lunch
        // crew" from the message. A waiting rename is therefore worded when the group arrives,
        // unlike one for a cached group.
        QTRY_COMPARE(notices("g-4002", 4), QStringList{"Bob Chen修改群名称为\"Lunch club\""});
        QCOMPARE(facade->deferredQueueSize(-1), 0);
        // The test never asks for the list itself, so this request comes from the push.
        QVERIFY(!emulator.requestsTo("GroupService", "getGroups").isEmpty());
    }

    // Names from peers reach the rich-text notice as text: the drawn notice
    // shows the markup, no tag survives.
    void hostileNamesStayText_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");  // the notice as plain text
        const QString img = QStringLiteral("<img src=http://evil.example/t.png>");
        QTest::newRow("rename") << "G003" << QStringLiteral(R"({"ModifyName":"%1"})").arg(img)
                                << QStringLiteral("<b>Bob</b>修改群名称为\"%1\"").arg(img);
        QTest::newRow("invite") << "G101" << QStringLiteral(R"({"NickNames":"%1"})").arg(img)
                                << QStringLiteral("<b>Bob</b> 邀请 %1 加入了本群").arg(img);
        QTest::newRow("removal") << "G004"
                                 << QStringLiteral(R"({"RemoveUserIds":"u-1003","RemoveNickNames":"%1"})")
                                        .arg(img)
                                 << QStringLiteral("%1已被<b>Bob</b>移出群").arg(img);
        // Without nicknames in the message the cached name is used, so that second source of names
        // needs the same escaping.
        QTest::newRow("removal by name") << "G004" << R"({"RemoveUserIds":"u-1003"})"
                                         << "<i>Carol</i>已被<b>Bob</b>移出群";
        // The server still lists bob, alice and carol for g-4001, so the read that follows the
        // quit leaves the group in place and the notice is shown.
        QTest::newRow("quit") << "G005" << "{}" << "<b>Bob</b>退出群";
    }
    void hostileNamesStayText()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // The cached names carry markup too, so a notice is tested for the sender's name as well
        // as for the text of the message.
        person("u-1002", "<b>Bob</b>");
        person("u-1003", "<i>Carol</i>");
        QVERIFY(loadGroups());
        QVERIFY(facade->getChatRoom("g-4001", 4, true, true));
        push("u-1002", "g-4001", code, message);
        // Waits because the invite and the quit show their notice only after the members were
        // read.
        QTRY_COMPARE(notices("g-4001", 4).size(), 1);
        const QString notice = notices("g-4001", 4).constFirst();
        // The two checks need each other. This one shows that no raw tag is left; drawing the
        // notice shows that the name is complete and escaped just once, since a second escaping
        // would put "&lt;" on the screen.
        QVERIFY2(!notice.contains('<'), qPrintable(notice));
        QTextDocument drawn;
        drawn.setHtml(notice);
        QCOMPARE(drawn.toPlainText(), shown);
    }

    void signOutEmptiesQueuesButRenames()
    {
        // The two messages must land in different queues: a rename of a group that is not cached
        // waits under -1, an invite to an unknown group under 4.
        push("u-1004", "g-4002", "G003", R"({"ModifyName":"x"})");
        push("u-1004", "g-9999", "G101", "{}");
        QCOMPARE(facade->deferredQueueSize(-1), 1);
        QCOMPARE(facade->deferredQueueSize(4), 1);
        // No event loop runs between the pushes and these checks, so the queues can change only
        // through this call and not through a server answer.
        facade->clearLoginInfo();
        QCOMPARE(facade->deferredQueueSize(4), 0);
        QCOMPARE(facade->deferredQueueSize(-1), 1);
    }

    // ---- peers behind conversations

    void singleAnswers_data()
    {
        QTest::addColumn<QString>("tx");
        QTest::addColumn<QString>("cached");  // an owner cached first: project or company id
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("made");
        QTest::addColumn<int>("deferredType");  // a queue holding the owner's id, or 0
        QTest::newRow("group") << "g-4001"
                               << "" << 4 << "g-4001" << true << 0;
        QTest::newRow("project group, project cached") << "txg-6001"
                                                       << "p-5001" << 8 << "pg-6001" << true << 0;
        // A project group cannot be built without its project. The answer must then lead to a read
        // of project p-5001.
        QTest::newRow("project group, project not cached") << "txg-6001"
                                                           << "" << 8 << "pg-6001" << false << 3;
        QTest::newRow("department, company cached") << "tx-d-3000"
                                                    << "c-2001" << 10 << "d-3000" << true << 0;
        // The department waits in the queue of its own type, 10, while the company to be read has
        // type 2.
        QTest::newRow("department, company not cached") << "tx-d-3000"
                                                        << "" << 10 << "d-3000" << false << 2;
    }
    void singleAnswers()
    {
        QFETCH(QString, tx);
        QFETCH(QString, cached);
        QFETCH(int, type);
        QFETCH(QString, id);
        QFETCH(bool, made);
        QFETCH(int, deferredType);
        // The prefix of the id tells which kind of owner to cache; an empty value matches neither
        // branch and leaves the owner unknown.
        if (cached.startsWith("p-"))
            facade->getProjectInfo(QJsonObject{{"Id", cached}, {"Name", "Tower A"}});
        else if (cached.startsWith("c-"))
            facade->getCompanyInfo(QJsonObject{{"Id", cached}, {"Name", "Northbridge"}});
        LocalMessage m;
        m.conversationType = 2;
        m.conversationPeer = tx.toStdString();
        lastMessages(facade, {m});
        // One conversation gives one lookup. The wait afterwards lets the answer be worked in
        // before the cache is examined.
        QTRY_COMPARE(emulator.requestsTo("UserService", "getPeerInfoByTXId").size(), 1);
        settle();
        if (made) {
            QVERIFY(facade->doGetPeerInfo(id, type, false));
            // A peer made from the answer is resolved and never asked again.
            QVERIFY(!facade->isPendingPeerId(tx));
            QPair<int, QString> found;
            // The lookup by the conversation's id must lead back to the peer's own id, as from
            // "txg-6001" to "pg-6001".
            QVERIFY(facade->getIdByTXUserId(tx, &found));
            QCOMPARE(found.second, id);
        } else {
            // Not made from the answer: the owner's id waits and the owner is re-read.
            QCOMPARE(facade->deferredQueueSize(deferredType == 2 ? 10 : deferredType), 1);
            const QString owner = deferredType == 3 ? "p-5001" : "c-2001";
            // This proves that the owner was fetched and cached without the test asking for it.
            QTRY_VERIFY(facade->doGetPeerInfo(owner, deferredType, false));
        }
    }

    // One batch per pass: two messages of one sender ask once, the SDK's
    // own sender never; a group is asked alone.
    void lastMessagesAskOnce()
    {
        LocalMessage a;
        a.peer = "tx-1003";
        a.conversationType = 1;
        // A full copy, so both messages name the same sender and must lead to a single question.
        LocalMessage b = a;
        LocalMessage system;
        system.peer = TIM_SYSTEM_SENDER;
        system.conversationType = 3;
        lastMessages(facade, {a, b, system});
        QTRY_VERIFY(facade->getUserInfo("u-1003", false));
        const QJsonArray sent = emulator.requestsTo("UserService", "getUserInfoByConditions");
        int asking = 0;
        for (const QJsonValue& e : sent) {
            // The log has not been cleared since the sign-in, so requests are told apart by the
            // ids in their conditions and not by their number.
            const QString conditions = TestEmulator::requestBody(e).value("conditions").toString();
            QVERIFY(!conditions.contains("TIM#SYSTEM"));
            asking += conditions.contains("tx-1003") ? 1 : 0;
        }
        QCOMPARE(asking, 1);

        // An answer that comes after the sign-out asks nothing.
        user->setLoginStatus(VTolVaneUser::WaitLogin);
        // Cleared after the change of status, so the whole log must stay empty: no request of any
        // kind may follow, not just none for tx-1004.
        emulator.clearLog();
        LocalMessage late;
        late.peer = "tx-1004";
        late.conversationType = 1;
        lastMessages(facade, {late});
        settle();
        QCOMPARE(emulator.requestLog().size(), 0);
    }

    // The fetch fails every time: asked again after the delays, then the
    // group message shows under the placeholder instead of waiting for ever.
    void failedFetchReleasesMessages()
    {
        QVERIFY(loadGroups());
        VPeerInfo* group = facade->getGroupInfo("g-4001", false);
        QVERIFY(group);
        // The group gets its conversation id by hand and is registered under it, so the message
        // below finds its group. Only the sender is unknown, and only the sender can hold the
        // message back.
        group->setTXUserId("tx-g1");
        facade->registerTXUserId(group);
        QVERIFY(emulator.setFault("UserService", "getUserInfoByConditions",
                                  {{"action", "code"}, {"code", 1001}}));
        // A first delay of 300 ms and two further tries: the questions go out at about 0, 300 and
        // 300 + 600 = 900 ms, three in all.
        facade->setPeerFetchRetry(300, 2);
        emulator.clearLog();
        QSignalSpy fresh(facade, &VTolVaneService::newMessage);
        facade->onReceiveNewMessage("tx-ghost", 2, 1, "hello", QString(), "tx-g1", 1796112300, {},
                                    false, 9001);
        // Counts the requests that name the unknown sender; the comparison adds 1 or 0 for each,
        // so other user lookups do not disturb the number.
        const auto asked = [&] {
            int n = 0;
            for (const QJsonValue& e :
                 emulator.requestsTo("UserService", "getUserInfoByConditions"))
                n += TestEmulator::requestBody(e)
                         .value("conditions")
                         .toString()
                         .contains("tx-ghost");
            return n;
        };
        QCOMPARE(facade->peerDeferredQueueSize(), 1);
        QTRY_COMPARE(asked(), 2);
        // The second try waits twice the first delay.
        QTest::qWait(300);
        // 300 ms after the second question there must still be no third. With equal delays it
        // would be due by now.
        QCOMPARE(asked(), 2);
        QTRY_COMPARE(fresh.size(), 1);
        // The message is released after the last try has failed, so all three questions are out
        // when it appears.
        QCOMPARE(asked(), 3);
        // The room shows the placeholder as the sender's name, and the message itself is not lost.
        QCOMPARE(fresh.first().at(0).value<VChatMessageInfo*>()->senderNickName(),
                 QStringLiteral("昵称加载中"));
        QCOMPARE(facade->peerDeferredQueueSize(), 0);
    }

    // Bob, in his own session, renames g-4002 and removes carol from it;
    // alice's program hears both through the push channel.
    void twoPrograms()
    {
        // Carol is added to g-4002 before the groups are loaded, so that bob has someone other
        // than alice to remove.
        QVERIFY(emulator.seed(
            QJsonObject{{"groups", QJsonArray{QJsonObject{
                                       {"Id", "g-4002"},
                                       {"Name", "Lunch club"},
                                       {"OwnerId", "u-1002"},
                                       {"Members", QJsonArray{"u-1002", "u-1001", "u-1003"}}}}}},
            true));
        person("u-1002", "Bob Chen");
        person("u-1003", "Carol Diaz");
        QVERIFY(loadGroups());
        VGroupInfo* group = facade->getGroupInfo("g-4002", false);
        QVERIFY(group && group->memberCount() == 3);
        QVERIFY(facade->getChatRoom("g-4002", 4, true, true));
        VMessageService* channel = network->getMessageService();
        channel->connectToServer(QString("http://127.0.0.1:%1").arg(emulator.port()));
        channel->registerService("u-1001");
        // The calls below must wait for this registration; a change made earlier would have no
        // listener to be pushed to.
        QTRY_VERIFY(emulator.pushLog().value("registered").toArray().contains("u-1001"));

        // Bob needs no facade of his own: his token and direct calls to the emulator act as the
        // second program.
        const QString bob = emulator.openSession("u-1002");
        QCOMPARE(emulator
                     .call("GroupService", "modifyGroup",
                           {{"token", bob},
                            {"userId", "u-1002"},
                            {"row", QJsonObject{{"Id", "g-4002"}, {"Name", "Lunch crew"}}}})
                     .value("Code")
                     .toInt(),
                 0);
        // The row to remove is named by group id and user id joined with a colon.
        QCOMPARE(
            emulator
                .call("GroupService", "removeMembers",
                      {{"token", bob},
                       {"userId", "u-1002"},
                       {"entities",
                        QJsonObject{{"EntityName", "VGroupMember"},
                                    {"Rows", QJsonArray{QJsonObject{{"Id", "g-4002:u-1003"}}}}}}})
                .value("Code")
                .toInt(),
            0);
        // Waits for the full list, so both notices must be there in the order of bob's calls. The
        // names come from the users cached above.
        QTRY_COMPARE(notices("g-4002", 4), (QStringList{"Bob Chen修改群名称为\"Lunch crew\"",
                                                        "Carol Diaz已被Bob Chen移出群"}));
        QCOMPARE(group->name(), QString("Lunch crew"));
        // The cached group follows the pushes as well: three members less carol leaves two.
        QCOMPARE(group->memberCount(), 2);
        channel->unregisterService();
    }
};

QTEST_MAIN(TstInnerMessages)
#include "tst_innermessages.moc"
