// The facade's chat rooms, recent list and message intake, against the
// emulator's REST services and the real local store. Instant messages are
// handed to the intake slot as the SDK listener delivers them.

#include <QJSEngine>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include "SignedInFacade.h"
#include "VChatHostAdapter.h"
#include "VChatMessageInfo.h"
#include "VChatMessageInfoList.h"
#include "VChatRoom.h"
#include "VDownloadImageFlow.h"
#include "VSaveChatRoomFlow.h"
#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VProjectInfo.h"
#include "VLocalDBService.h"
#include "VNetworkDBService.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUpdateMessageIndexFlow.h"
#include "VUtils.h"

// Follows chat messages and rooms from the facade's intake slot to the recent list and the local
// store, for a user signed in anew for each test. A message given to receive() waits in the
// incoming queue until getChatRoomList() has loaded the list. It is then placed in its room, or
// parked in the deferred queue while its sender, partner or group is unknown. The tests make peers
// known with peer(), put rooms in the list with listed() and read the result with order() and
// texts(). Most outcomes are checked directly after a call, and what depends on the server or the
// event loop is polled with QTRY macros.
class TstFacadeChat : public QObject, private SignedInFacade
{
    Q_OBJECT
private:
    VChatHostAdapter* host = nullptr;

    // Makes a friend known on the client without asking the server. Without tx the friend exists
    // but messages cannot be matched to it, which suits tests that only need a room.
    VFriendInfo* peer(const QString& id, const QString& tx = QString())
    {
        facade->addFriendId(id);
        VFriendInfo* p = facade->getFriendInfo(id, true);
        if (!tx.isEmpty()) {
            // The id is set before registering, because registerTXUserId() gets nothing but the
            // peer and has to read the id from it.
            p->setTXUserId(tx);
            facade->registerTXUserId(p);
        }
        return p;
    }
    // A listed room whose last message is at minute m.
    VChatRoom* listed(const QString& id, int minute, int isTop = 0)
    {
        VChatRoom* room = facade->getChatRoom(id, VPeerInfo::Friend);
        room->setIsTop(isTop);
        // The date and the sticky value are set before addChatRoom(), because the room's place in
        // the list depends on both.
        room->setLastModifyDate(QDateTime(QDate(2026, 12, 1), QTime(8, minute)));
        facade->addChatRoom(room);
        return room;
    }
    QStringList order()
    {
        QStringList ids;
        for (VChatRoom* r : facade->chatRoomList())
            ids << r->getPeerId();
        return ids;
    }
    // For a one-to-one message from someone else convPeer is the user's own tx-1001, for an own
    // message it is the partner, and for a group message it is the group.
    void receive(const QString& from, int convType, const QString& convPeer, const QString& text,
                 bool isRead = false, int type = 1, const QString& file = QString())
    {
        // Counts on through the whole run, beginning with 7001, so no two messages share a number.
        // The time passed below is the same for every message, so the order the tests expect can
        // come only from arrival.
        static quint64 next = 7000;
        facade->onReceiveNewMessage(from, convType, type, text, file, convPeer, 1796112300, {},
                                    isRead, ++next);
    }
    QStringList texts(VChatRoom* room)
    {
        QStringList out;
        VChatMessageInfoList* list = room->getChatMessageList();
        for (int i = 0; i < list->size(); ++i)
            out << list->at(i)->origMessage();
        return out;
    }
    int calls(const char* method) { return emulator.requestsTo("UserService", method).size(); }

private slots:
    void initTestCase()
    {
        // QSignalSpy keeps signal arguments as QVariants, so these pointer types must be
        // registered before the first spy records them.
        qRegisterMetaType<VChatRoom*>();
        qRegisterMetaType<VChatMessageInfo*>();
        qRegisterMetaType<VPeerInfo*>();
        QVERIFY2(start(this, QStringLiteral("chat")), qPrintable(lastError()));
    }

    void init()
    {
        QVERIFY2(signIn(false), qPrintable(lastError()));
        // The user's own id is registered like that of a peer; through it messages sent by tx-1001
        // from another device are credited to u-1001.
        user->setTXUserId("tx-1001");
        facade->registerTXUserId(user);
        host = new VChatHostAdapter(facade, nullptr);
    }
    void cleanup()
    {
        // The adapter was built on the facade, so it goes before the sign-out.
        delete host;
        signOut();
    }

    void lookups()
    {
        // No room comes back for an empty id, for an invalid type, or for a company or project the
        // client does not know.
        QVERIFY(!facade->getChatRoom(QString(), 1));
        QVERIFY(!facade->getChatRoom("u-1002", -1));
        QVERIFY(!facade->getChatRoom("c-2001", 2));
        QVERIFY(!facade->getChatRoom("p-5001", 3));
        // With false as the last argument a room is looked up but never made. Later tests use this
        // form to prove that the intake itself made the room.
        QVERIFY(!facade->getChatRoom("u-1002", 1, true, false));
        // A member room asked for as a friend room is re-pointed, not made again.
        VChatRoom* member = facade->getChatRoom("u-1002", VPeerInfo::Member);
        QVERIFY(member);
        peer("u-1002");
        QCOMPARE(facade->getChatRoom("u-1002", VPeerInfo::Friend), member);
        // The reused room must also show the new kind of peer, not just be the same object.
        QCOMPARE(int(member->getPeer()->peerType()), int(VPeerInfo::Friend));
        // Project-group rooms share the key "5_<id>".
        QCOMPARE(VTolVaneService::chatRoomKey("pg-6001", VPeerInfo::ProjectGroup),
                 QStringLiteral("5_pg-6001"));
        VChatRoom* group = facade->createChatRoom("pg-6001", VPeerInfo::ProjectGroup);
        QVERIFY(group);
        QCOMPARE(facade->getChatRoom("pg-6001", VPeerInfo::ProjectGroup), group);
    }

    // Where a room goes in the recent list, and the signal that says so.
    void moves()
    {
        QSignalSpy moved(facade, &VTolVaneService::addRecentChatRoom);
        // Added from oldest to newest, each room lands on top, and -1 as the old position marks a
        // room that was not in the list before.
        VChatRoom* c = listed("u-2003", 1);
        listed("u-2002", 2);
        listed("u-2001", 3);
        QCOMPARE(order(), (QStringList{"u-2001", "u-2002", "u-2003"}));
        QCOMPARE(moved.last().at(1).toInt(), -1);
        moved.clear();
        // 9:00 is later than the 8:03 of the top room, so the room moves from place 2 to place 0.
        c->setLastModifyDate(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        facade->addChatRoom(c);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first().at(1).toInt(), 2);
        QCOMPARE(moved.first().at(2).toInt(), 0);

        // Two sticky rooms above: the first plain room stays, the fifth moves to 2.
        listed("u-2010", 0, 2);
        // The sticky value outranks the date: both rooms are dated 8:00, older than the rest, and
        // 2 stands above 1.
        listed("u-2011", 0, 1);
        QCOMPARE(order().mid(0, 2), (QStringList{"u-2010", "u-2011"}));
        moved.clear();
        // Place 2 is the first one below the two sticky rooms. The room is already there, so its
        // newer date moves nothing and no signal is raised.
        VChatRoom* first = facade->chatRoomList().at(2);
        first->setLastModifyDate(QDateTime(QDate(2026, 12, 1), QTime(9, 30)));
        facade->addChatRoom(first);
        QCOMPARE(moved.size(), 0);
        // The last room becomes the newest, but it can rise only to place 2, under the sticky
        // ones.
        VChatRoom* fifth = facade->chatRoomList().at(4);
        fifth->setLastModifyDate(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
        facade->addChatRoom(fifth);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first().at(1).toInt(), 4);
        QCOMPARE(moved.first().at(2).toInt(), 2);

        // A date tie: the room just updated goes first.
        VChatRoom* tie = facade->chatRoomList().at(4);
        tie->setLastModifyDate(fifth->getLastModifyDate());
        facade->addChatRoom(tie);
        QCOMPARE(facade->chatRoomList().at(2), tie);
    }

    void sticky()
    {
        // The minutes fall from 10 to 6, so the rooms stand in the order they were made and the
        // last one, u-2014, is at place 4.
        for (int i = 0; i < 5; ++i)
            listed(QStringLiteral("u-20%1").arg(10 + i), 10 - i);
        VChatRoom* room = facade->chatRoomList().at(4);
        // The answer is the old and the new place; an invalid QVariant means that the room already
        // was in the wanted state.
        QCOMPARE(facade->stickyChatRoom(room, true), QVariant(QVariantList{4, 0}));
        QVERIFY(!facade->stickyChatRoom(room, true).isValid());
        // A room made sticky takes the current value of the counter, which puts it above those
        // made sticky before it.
        QCOMPARE(room->isTop(), facade->chatRoomTopIndex());
        // Without its sticky value the room goes by date again, and as the oldest it returns to
        // place 4.
        QCOMPARE(facade->stickyChatRoom(room, false), QVariant(QVariantList{0, 4}));
        QVERIFY(!facade->stickyChatRoom(room, false).isValid());

        // Renumbered from 1 at 2000000000: the lowest sticky room gets 1.
        QList<VChatRoom*> tops;
        for (int i = 0; i < 3; ++i) {
            // Each room made sticky jumps to the top, so place 4 holds another room on every turn:
            // u-2014, u-2013, then u-2012.
            tops << facade->chatRoomList().at(4);
            facade->stickyChatRoom(tops.last(), true);
        }
        // One below the limit, so the next sticky room reaches it and starts the renumbering.
        facade->setChatRoomTopIndex(1999999999);
        VChatRoom* fourth = facade->chatRoomList().at(4);
        facade->stickyChatRoom(fourth, true);
        // The renumbering keeps the order: the room made sticky last has the highest number, and
        // the first one has 1.
        QCOMPARE(fourth->isTop(), 4);
        QCOMPARE(tops.at(2)->isTop(), 3);
        QCOMPARE(tops.at(1)->isTop(), 2);
        QCOMPARE(tops.at(0)->isTop(), 1);
    }

    // The sticky counter after a load, rows that cannot become rooms, and a
    // room removed from the recent list keeping its messages.
    void localRooms_data()
    {
        QTest::addColumn<QList<int>>("tops");
        QTest::addColumn<int>("index");
        // The counter goes on from the highest stored value, here 7, so the next sticky room still
        // comes out on top. With no sticky room it starts at 1.
        QTest::newRow("7 3 0 0") << QList<int>{7, 3, 0, 0} << 7;
        QTest::newRow("no sticky room") << QList<int>{0, 0} << 1;
    }
    void localRooms()
    {
        QFETCH(QList<int>, tops);
        QFETCH(int, index);
        // The rows are written straight into the store, as an earlier session would have left
        // them, before the facade loads its list.
        for (int i = 0; i < tops.size(); ++i)
            QCOMPARE(store->saveChatRoom(
                         {{"Id", QStringLiteral("r-%1").arg(i)},
                          {"PeerId", QStringLiteral("u-200%1").arg(i + 1)},
                          {"PeerType", 1},
                          {"IsTop", tops.at(i)},
                          {"LastModifyDate", VUtils::dateTimeToJson(QDateTime::currentDateTime())},
                          {"RecordState", 1}}),
                     0);
        // The store accepts a row without a peer id; it is the facade that cannot build a room
        // from it.
        QCOMPARE(store->saveChatRoom(
                     {{"Id", "r-bad"}, {"PeerId", ""}, {"PeerType", 1}, {"RecordState", 1}}),
                 0);
        QSignalSpy listed(facade, &VTolVaneService::getChatRoomListSuccess);
        facade->getChatRoomList();
        // The signal has to come from within getChatRoomList(), since no event loop runs between
        // the two lines.
        QCOMPARE(listed.size(), 1);
        QCOMPARE(facade->chatRoomList().size(), tops.size());
        QCOMPARE(facade->chatRoomTopIndex(), index);
        // A row that cannot become a room is passed over in the list and in the signal's JSON, but
        // it is not deleted from the store.
        QVERIFY(!store->getLocalChatRoomByRoomId("r-bad").isEmpty());
        const QJsonObject json =
            VUtils::toJsonObject(QString::fromUtf8(listed.first().at(0).toByteArray()));
        QCOMPARE(json.value("Rows").toArray().size(), tops.size());
    }

    // Every path that deletes a room takes its row and its stored messages
    // from the local store; a room made again for the peer starts empty.
    void deletionTakesHistory_data()
    {
        // The path chooses the call that deletes the room and is also part of the room and message
        // ids, so rows of this table do not meet each other's records.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("peerType");
        QTest::newRow("recent list") << "recent" << int(VPeerInfo::Friend);
        QTest::newRow("by peer ids") << "peerIds" << int(VPeerInfo::Friend);
        QTest::newRow("group gone on the server") << "deleteGroup" << int(VPeerInfo::Group);
        QTest::newRow("group dissolved") << "groupDissolved" << int(VPeerInfo::Group);
        QTest::newRow("group left") << "quitGroup" << int(VPeerInfo::Group);
        QTest::newRow("company gone") << "deleteCompany" << int(VPeerInfo::Company);
        QTest::newRow("company dissolved") << "companyDissolved" << int(VPeerInfo::Company);
        QTest::newRow("department") << "deleteDepartment" << int(VPeerInfo::Department);
        QTest::newRow("project") << "deleteProject" << int(VPeerInfo::Project);
    }
    void deletionTakesHistory()
    {
        QFETCH(QString, path);
        QFETCH(int, peerType);
        const QString peerId = QStringLiteral("p-del-") + QString::number(peerType);
        VPeerInfo* peerInfo = nullptr;
        switch (peerType) {
            case VPeerInfo::Friend: peerInfo = peer(peerId); break;
            case VPeerInfo::Group: peerInfo = facade->getGroupInfo(peerId, true); break;
            case VPeerInfo::Company: peerInfo = facade->getCompanyInfo(peerId, true); break;
            case VPeerInfo::Department: peerInfo = facade->getDepartment(peerId, true); break;
            // Projects have no case of their own and are made through the general lookup; the
            // casts further down need a peer of the right class.
            default: peerInfo = facade->doGetPeerInfo(peerId, peerType, true); break;
        }
        QVERIFY(peerInfo);
        VChatRoom* room = facade->createChatRoom(peerId, peerType);
        QVERIFY(room);
        const QString roomId = QStringLiteral("r-del-") + path;
        // The id is fixed by hand before saving, because the messages find their room through
        // ChatRoomId.
        room->setId(roomId);
        QCOMPARE(store->saveChatRoom(room->getJson("u-1001")), 0);
        QJsonArray rows;
        for (int i = 0; i < 2; ++i)
            rows.append(QJsonObject{{"Id", QStringLiteral("m-%1-%2").arg(path).arg(i)},
                                    {"ChatRoomId", roomId},
                                    {"MessageType", 1},
                                    {"Message", "x"},
                                    {"SenderId", "u-1002"},
                                    {"SendTime", VUtils::dateTimeToJson(QDateTime::currentDateTime())},
                                    {"RecordState", 1}});
        QCOMPARE(
            store->saveChatMessages(QJsonObject{{"Id", roomId}, {"RecordState", 0}},
                                    QJsonObject{{"EntityName", "VChatMessage"}, {"Rows", rows}}),
            0);
        // Shows that the two messages really are stored; without it the zero at the end would
        // prove nothing.
        QCOMPARE(store->getChatMessageCount(roomId), 2);
        QSignalSpy deleted(facade, &VTolVaneService::chatRoomDeleted);

        // Each branch enters at another point: some call the facade's own delete methods, others
        // the slots that take the server's answer.
        if (path == "recent")
            QCOMPARE(facade->deleteChatRoom(room, false), -1);
        else if (path == "peerIds")
            facade->deleteChatRoomByPeerIds({peerId});
        else if (path == "deleteGroup")
            QVERIFY(facade->deleteGroup(qobject_cast<VGroupInfo*>(peerInfo), false));
        else if (path == "groupDissolved")
            facade->onDeleteGroupSuccess(qobject_cast<VGroupInfo*>(peerInfo), false);
        else if (path == "quitGroup")
            facade->onQuitGroupSuccess(VPeerInfo::Group, peerId);
        else if (path == "deleteCompany")
            QVERIFY(facade->deleteCompany(qobject_cast<VCompanyInfo*>(peerInfo), false));
        else if (path == "companyDissolved")
            facade->onDeleteCompanySuccess(qobject_cast<VCompanyInfo*>(peerInfo));
        else if (path == "deleteDepartment")
            facade->deleteDepartment(qobject_cast<VDepartment*>(peerInfo), false);
        else if (path == "deleteProject")
            QVERIFY(facade->deleteProject(qobject_cast<VProjectInfo*>(peerInfo), false));

        // Deleting from the recent list raises no chatRoomDeleted, while each of the other paths
        // raises it exactly once.
        QCOMPARE(deleted.size(), path == "recent" ? 0 : 1);
        // Nothing is awaited here: the room's row and its messages must be gone from the store
        // when the call returns.
        QVERIFY(store->getLocalChatRoomByRoomId(roomId).isEmpty());
        QCOMPARE(store->getChatMessageCount(roomId), 0);
        QVERIFY(facade->chatRoomList().isEmpty());
    }

    // Messages wait for the recent list, then go in arrival order; an own
    // message from another device and a read one raise no newMessage.
    void intakeOrder()
    {
        peer("u-1002", "tx-1002");
        QSignalSpy fresh(facade, &VTolVaneService::newMessage);
        QSignalSpy unread(facade, &VTolVaneService::newUnreadMessage);
        receive("tx-1002", 1, "tx-1001", "one");
        receive("tx-1002", 1, "tx-1001", "two", true);
        receive("tx-1001", 1, "tx-1002", "mine", true);
        receive("tx-1002", 3, "tx-1001", "system");
        // The list has not been loaded yet, so all four wait, including the system one that will
        // never be shown.
        QCOMPARE(facade->incomingQueueSize(), 4);
        // Loading the list empties the queue within the same call.
        facade->getChatRoomList();
        QCOMPARE(facade->incomingQueueSize(), 0);
        VChatRoom* room = facade->getChatRoom("u-1002", 1, true, false);
        QVERIFY(room);
        // The message of conversation type 3 is dropped, and the own message stands in the
        // partner's room after the two received ones.
        QCOMPARE(texts(room), (QStringList{"one", "two", "mine"}));
        // Only "one" counts: "two" was already read and "mine" is the user's own.
        QCOMPARE(fresh.size(), 1);
        QCOMPARE(unread.size(), 1);
        QCOMPARE(unread.at(0).at(0).value<VChatRoom*>(), room);
        // Read at once on the open page: no unread room for the tray.
        room->setIsActiveChatPage(true);
        receive("tx-1002", 1, "tx-1001", "seen");
        // On the open page newMessage is still raised, going from 1 to 2, while newUnreadMessage
        // stays at 1.
        QCOMPARE(fresh.size(), 2);
        QCOMPARE(unread.size(), 1);
        room->setIsActiveChatPage(false);
        // Place 2 holds "mine". Its sender must be the user's own id, while the room keeps the
        // partner's tx id as its conversation peer.
        VChatMessageInfo* own = room->getChatMessageList()->at(2);
        QCOMPARE(own->senderId(), QStringLiteral("u-1001"));
        QCOMPARE(room->convPeer(), QStringLiteral("tx-1002"));
        QCOMPARE(facade->chatRoomList().size(), 1);
    }

    // An unknown sender parks and is asked for in one batch; a sender the
    // server does not know is asked again after the delay; group messages
    // show under the placeholder and a missing picture starts its fetch.
    void unknownSenders()
    {
        // Short, so that the repeated question comes well within the time a QTRY macro waits.
        facade->setPendingPeerRetryDelay(200);
        // Loaded first, so the messages go past the incoming queue and can be parked for their
        // sender.
        facade->getChatRoomList();
        receive("tx-1003", 1, "tx-1001", "from carol");
        receive("tx-1003", 1, "tx-1001", "again");
        QCOMPARE(facade->peerDeferredQueueSize(), 2);
        QTRY_COMPARE(facade->peerDeferredQueueSize(), 0);
        // Two parked messages of one sender cost a single request, and both are released by its
        // answer.
        QCOMPARE(calls("getUserInfoByConditions"), 1);
        VChatRoom* carol = facade->getChatRoom("u-1003", 1, true, false);
        QVERIFY(carol);
        QCOMPARE(texts(carol), (QStringList{"from carol", "again"}));

        receive("tx-ghost", 1, "tx-1001", "who");
        // The id becomes pending once the server has answered without knowing it; messages from it
        // stay parked instead of being dropped.
        QTRY_VERIFY(facade->isPendingPeerId("tx-ghost"));
        receive("tx-ghost", 1, "tx-1001", "still");
        QCOMPARE(facade->peerDeferredQueueSize(), 2);
        // One request was for tx-1003, so three or more mean that the unknown sender was asked for
        // at least twice.
        QTRY_VERIFY(calls("getUserInfoByConditions") >= 3);

        // A group the client does not know is asked for alone.
        peer("u-1002", "tx-1002");
        // The sender is known and the group is not, so the message waits for the group, which is
        // asked for through another method and by its own id.
        receive("tx-1002", 2, "g-4001", "group hi");
        QTRY_COMPARE(calls("getPeerInfoByTXId"), 1);
        QCOMPARE(TestEmulator::requestBody(
                     emulator.requestsTo("UserService", "getPeerInfoByTXId").first())
                     .value("txId")
                     .toString(),
                 QStringLiteral("g-4001"));
    }

    // Messages parked for their peers go to their rooms in arrival order once
    // the peers are known: a later message of a room waits behind the room's
    // parked ones, a message of another room does not.
    void parkedOrder_data()
    {
        // Arrivals: "sender conversationType conversationPeer text"; rooms:
        // "peer id: texts", sorted, right after the arrivals and once released.
        QTest::addColumn<bool>("groupKnown");
        // The texts hold no spaces, because parkedOrder() splits each arrival at spaces and joins
        // the texts of a room with them.
        QTest::addColumn<QStringList>("arrivals");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // c1 parks for tx-1003, b1 goes straight to the room of u-1002, and c2 waits with c1.
        QTest::newRow("known sender between")
            << false << QStringList{"tx-1003 1 tx-1001 c1", "tx-1002 1 tx-1001 b1", "tx-1003 1 tx-1001 c2"}
            << QStringList{"u-1002: b1"} << QStringList{"u-1002: b1", "u-1003: c1 c2"};
        // The arrivals of two rooms are interleaved and nothing can be shown at first; after the
        // release each room has its own two in order.
        QTest::newRow("two unknown senders")
            << false << QStringList{"tx-1003 1 tx-1001 c1", "tx-1004 1 tx-1001 d1",
                           "tx-1003 1 tx-1001 c2", "tx-1004 1 tx-1001 d2"}
            << QStringList{} << QStringList{"u-1003: c1 c2", "u-1004: d1 d2"};
        // An own message parks for the partner and not for its sender, who is known. The partner's
        // later c1 must then come after it.
        QTest::newRow("own message to an unknown partner")
            << false << QStringList{"tx-1001 1 tx-1003 mine", "tx-1003 1 tx-1001 c1",
                           "tx-1002 1 tx-1001 b1"}
            << QStringList{"u-1002: b1"} << QStringList{"u-1002: b1", "u-1003: mine c1"};
        // g1 parks because of its sender. g2 comes from a known sender but belongs to the same
        // room, so it waits too, while b1 goes to another room and passes both.
        QTest::newRow("unknown sender in a known group")
            << true
            << QStringList{"tx-1003 2 g-4001 g1", "tx-1002 2 g-4001 g2", "tx-1002 1 tx-1001 b1"}
            << QStringList{"u-1002: b1"} << QStringList{"g-4001: g1 g2", "u-1002: b1"};
        // Here the group itself is missing, so g1 and g2 wait although their sender is known; c1
        // waits for its own sender.
        QTest::newRow("unknown group")
            << false << QStringList{"tx-1002 2 g-4001 g1", "tx-1002 1 tx-1001 b1", "tx-1002 2 g-4001 g2",
                           "tx-1003 1 tx-1001 c1"}
            << QStringList{"u-1002: b1"}
            << QStringList{"g-4001: g1 g2", "u-1002: b1", "u-1003: c1"};
    }
    void parkedOrder()
    {
        QFETCH(bool, groupKnown);
        QFETCH(QStringList, arrivals);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        peer("u-1002", "tx-1002");
        // A known group needs its tx id registered as well, otherwise its messages would park for
        // the group instead of for the sender.
        if (groupKnown) {
            VPeerInfo* group = facade->getGroupInfo("g-4001", true);
            group->setTXUserId("g-4001");
            facade->registerTXUserId(group);
        }
        facade->getChatRoomList();
        for (const QString& arrival : arrivals) {
            const QStringList f = arrival.split(' ');
            receive(f.at(0), f.at(1).toInt(), f.at(2), f.at(3), true);
        }
        // Rooms without messages are left out and the rest is sorted, so neither empty rooms nor
        // the places in the recent list affect the comparison.
        const auto rooms = [this] {
            QStringList out;
            for (VChatRoom* room : facade->chatRoomList()) {
                if (room->getChatMessageList()->size() > 0)
                    out << room->getPeerId() + ": " + texts(room).join(' ');
            }
            out.sort();
            return out;
        };
        // No event loop has run since the arrivals, so no answer of the server can have released
        // anything yet.
        QCOMPARE(rooms(), before);
        QTRY_COMPARE(facade->peerDeferredQueueSize(), 0);
        QCOMPARE(rooms(), after);
    }

    // A face element carries only the face's number: the bubble shows that
    // face, new or read back from the history, and the recent list "[表情]";
    // a number without a picture shows the placeholder text.
    void faceElementShown_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("body");
        // The size and the path are part of the expected text, so a change to either in the
        // bubble's markup has to be made here too.
        const QString tag = QStringLiteral(
            "<img width=\"25\" height=\"25\" src=\"qrc:/resources/faces/classic/%1.png\">");
        QTest::newRow("face 12") << "12" << tag.arg(12);
        QTest::newRow("first face") << "0" << tag.arg(0);
        QTest::newRow("last face") << "97" << tag.arg(97);
        // 97 is the last face with a picture, so 98 is the first number past the end.
        QTest::newRow("no such face") << "98"
                                      << "[表情]";
        QTest::newRow("negative") << "-1"
                                  << "[表情]";
        // Markup in place of a number must not reach the bubble; the placeholder text replaces it
        // whole.
        QTest::newRow("not a number") << "<b>x</b>"
                                      << "[表情]";
    }
    void faceElementShown()
    {
        QFETCH(QString, index);
        QFETCH(QString, body);
        const QString html = "<html><body>" + body + "</body></html>";
        peer("u-1002", "tx-1002");
        facade->getChatRoomList();
        QSignalSpy fresh(facade, &VTolVaneService::newMessage);
        // Type 4 is a face element, with the number as its text. It is sent unread, because the
        // test takes the message object from newMessage.
        receive("tx-1002", 1, "tx-1001", index, false, 4);
        QCOMPARE(fresh.size(), 1);
        auto* info = fresh.first().at(0).value<VChatMessageInfo*>();
        QCOMPARE(info->message(), html);
        VChatRoom* room = facade->getChatRoom("u-1002", 1, true, false);
        QVERIFY(room);
        QCOMPARE(room->lastMessage(), QStringLiteral("<html><body>[表情]</body></html>"));
        // The message is built again from the bare number, as it is when read from the history,
        // and must give the same markup as the live one.
        QCOMPARE(facade->displayMessage(info, index, QString(), 0, 0), html);
        // The same face as a restored room's last SDK record.
        VChatRoom restored(room->getPeer(), nullptr);
        LocalMessage last;
        last.messageType = 4;
        last.message = index.toStdString();
        // The slot takes a list of records; a single one is enough to set the last message.
        restored.onSetTxLastMessageSuccess({last});
        QCOMPARE(restored.lastMessage(), QStringLiteral("[表情]"));
    }

    void restoredTextSummary_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("summary");
        // The code is replaced inside the text and the rest stays: "hi[face:5]" becomes "hi[表情]".
        QTest::newRow("face code") << "hi[face:5]"
                                   << "hi[表情]";
        QTest::newRow("two faces") << "[face:0]x[face:97]"
                                   << "[表情]x[表情]";
        // Without a number between colon and bracket the code stays as text. The other characters
        // are escaped: "<" becomes "&lt;" and the space "&nbsp;".
        QTest::newRow("not a face code") << "a<b [face:x]"
                                         << "a&lt;b&nbsp;[face:x]";
    }
    // A restored room's last text is summarised as the same text arriving live.
    void restoredTextSummary()
    {
        QFETCH(QString, text);
        QFETCH(QString, summary);
        peer("u-1002", "tx-1002");
        facade->getChatRoomList();
        receive("tx-1002", 1, "tx-1001", text, false, 1);
        VChatRoom* room = facade->getChatRoom("u-1002", 1, true, false);
        QVERIFY(room);
        QCOMPARE(room->lastMessage(), "<html><body>" + summary + "</body></html>");
        VChatRoom restored(room->getPeer(), nullptr);
        LocalMessage last;
        last.messageType = 1;
        last.message = text.toStdString();
        restored.onSetTxLastMessageSuccess({last});
        // The summary is the same as the live one above, but without the html and body tags around
        // it.
        QCOMPARE(restored.lastMessage(), summary);
    }

    void placeholderAndPicture()
    {
        facade->getChatRoomList();
        VPeerInfo* group = facade->getGroupInfo("g-4001", true);
        // The tx id differs from the group's id here, so the message can find its group only
        // through the registered id.
        group->setTXUserId("tx-g1");
        facade->registerTXUserId(group);
        receive("tx-ghost2", 1, "tx-1001", "x");
        // The one-to-one message serves to get the sender asked for; the group message is sent
        // once the server is known to have no answer.
        QTRY_VERIFY(facade->isPendingPeerId("tx-ghost2"));
        QSignalSpy fresh(facade, &VTolVaneService::newMessage);
        receive("tx-ghost2", 2, "tx-g1", "hello group");
        // A sender that is already pending no longer holds up a group message: it is shown at once
        // with a placeholder for the name.
        QCOMPARE(fresh.size(), 1);
        auto* info = fresh.first().at(0).value<VChatMessageInfo*>();
        QCOMPARE(info->senderNickName(), QStringLiteral("昵称加载中"));

        peer("u-1002", "tx-1002");
        receive("tx-1002", 1, "tx-1001", "pic", false, 3, dir.filePath("missing.png"));
        QCOMPARE(fresh.size(), 2);
        auto* picture = fresh.last().at(0).value<VChatMessageInfo*>();
        QVERIFY(picture->message().contains("qrc:/resources/images/duz.png"));
        // No SDK here: the fetch that started is refused at once.
        QCOMPARE(picture->imageState(), -1);
    }

    // A room's message save waits while its pictures are fetched.
    void saveHeldWhileImagesLoad()
    {
        VChatRoom* room = facade->getChatRoom("u-1002", VPeerInfo::Friend);
        room->setId("r-8001");
        VChatMessageInfo* m = room->createChatMessageInfo();
        m->setMessageType(1);
        m->setOrigMessage("x");
        m->setRecordState(1);
        room->getChatMessageList()->append(m);
        // One message with a picture under way is enough to make the whole room count as caching.
        m->setCachingImage(true);
        QVERIFY(room->isImageCaching());
        QSignalSpy saved(facade->flows()->getSaveChatRoomFlow(),
                         &VSaveChatRoomFlow::saveChatRoomSuccess);
        // The call returns true although nothing is written yet: the save is accepted and held
        // back.
        QVERIFY(facade->saveChatRoom(room));
        // Gives the event loop time in which a save that was not held would have finished, so the
        // zero below means something.
        QTest::qWait(200);
        QCOMPARE(saved.size(), 0);
        m->setCachingImage(false);
        // No fetch runs in this test, so its signal is raised by hand. The flag is cleared first,
        // otherwise the room would still count as caching when the signal arrives.
        emit facade->flows()->getDownloadImageFlow()->getImageSuccess();
        QTRY_COMPARE(saved.size(), 1);
    }

    // Messages for rooms that are not open: every one listed in its room,
    // counted unread and written to the store in slices; a room opened later
    // with an empty list pages back through all of them from the store, in
    // order, with their read state.
    void unopenedRoomsPagedBack()
    {
        // Without a delay the saves start as soon as the event loop runs, which keeps the wait
        // below short.
        facade->setRoomSaveDelay(0);
        const QStringList peers{"u-1002", "u-1003", "u-1004"};
        for (const QString& id : peers)
            peer(id, "tx-" + id.mid(2));
        facade->getChatRoomList();
        // Three full slices and a rest of 7, so the write has to go over several slices and end
        // with one that is not full.
        const int each = VSaveChatRoomFlow::RowsPerWrite * 3 + 7;
        // Messages are dealt out in turn: with three peers, message i goes to room i % 3, so room
        // 1 gets m1, m4, m7 and so on.
        for (int i = 0; i < each * int(peers.size()); ++i)
            receive("tx-" + peers.at(i % peers.size()).mid(2), 1, "tx-1001",
                    QStringLiteral("m%1").arg(i));
        // Turns messages into plain text, so the list can be compared after the room has been read
        // back into other objects. The read state is left out because it changes in between.
        const auto rows = [](VChatMessageInfoList* list) {
            QStringList out;
            for (int i = 0; i < list->size(); ++i) {
                VChatMessageInfo* m = list->at(i);
                out << QStringLiteral("%1|%2|%3|%4|%5")
                           .arg(m->messageId(), m->senderId(), m->origMessage())
                           .arg(m->messageType())
                           .arg(m->sendTime().toSecsSinceEpoch());
            }
            return out;
        };
        QList<VChatRoom*> rooms;
        QList<QStringList> received;
        for (int k = 0; k < peers.size(); ++k) {
            VChatRoom* room = facade->getChatRoom(peers.at(k), VPeerInfo::Friend, true, false);
            QVERIFY(room);
            QStringList expected;
            for (int i = k; i < each * int(peers.size()); i += peers.size())
                expected << QStringLiteral("m%1").arg(i);
            // Every message is in its room before any save has run, so the list does not depend on
            // the store.
            QCOMPARE(texts(room), expected);
            QCOMPARE(room->getUnreadMessageCount(), each);
            rooms << room;
            received << rows(room->getChatMessageList());
        }
        QCOMPARE(user->unreadMessageCount(), each * int(peers.size()));
        // A room is done when it has an id, nothing left to save and every message in the store.
        // The id is tested first because the count is looked up by it.
        const auto savedAll = [&rooms, this, each] {
            for (VChatRoom* room : rooms)
                if (room->getId().isEmpty() || room->needSaveMessages() ||
                    store->getChatMessageCount(room->getId()) != each)
                    return false;
            return true;
        };
        QTRY_VERIFY(savedAll());
        for (VChatRoom* room : rooms)
            QCOMPARE(store->getChatMessageUnreadCount(room->getId()), each);

        // The first is opened as the chat window opens it; the others stay unread.
        QVERIFY(facade->setChatRoomAllMessageRead(rooms.at(0)));
        rooms.at(0)->setIsActiveChatPage(true);
        QTRY_COMPARE(rooms.at(0)->getChatMessageList()->last()->messageState(), 1);
        QCOMPARE(rooms.at(0)->getUnreadMessageCount(), 0);
        QCOMPARE(rooms.at(1)->getUnreadMessageCount(), each);
        QCOMPARE(user->unreadMessageCount(), each * int(peers.size() - 1));

        for (int k = 0; k < rooms.size(); ++k) {
            // A later session's room: nothing listed, paged from the store.
            VChatRoom later(rooms.at(k)->getPeer(), nullptr);
            later.setId(rooms.at(k)->getId());
            // This call brings the first page, so the count starts at 1. Each further call adds
            // older messages and returns 0 when there are none left.
            VChatMessageInfoList* list = later.getChatMessages();
            int pages = 1;
            while (later.getMoreChatMessages() > 0)
                ++pages;
            QVERIFY(!later.haveMoreMessage());
            // Pages are fetched backwards, yet the finished list must run from oldest to newest,
            // just as the messages were received.
            QCOMPARE(rows(list), received.at(k));
            // With a single page the test would not have shown that paging works.
            QVERIFY(pages > 1);
            // Room 0 is left out because it was read above; the messages of the others must come
            // back from the store still unread.
            for (int i = 0; k > 0 && i < list->size(); ++i)
                QCOMPARE(list->at(i)->messageState(), 0);
        }
    }

    void signOutEmptiesQueues()
    {
        // The recent list was never loaded in this test, so the message stays in the incoming
        // queue until the sign-out clears it.
        receive("tx-1002", 1, "tx-1001", "waiting");
        QCOMPARE(facade->incomingQueueSize(), 1);
        facade->clearLoginInfo();
        QCOMPARE(facade->incomingQueueSize(), 0);
        QCOMPARE(facade->peerDeferredQueueSize(), 0);
        QCOMPARE(facade->chatRoomList().size(), 0);
        QCOMPARE(facade->chatRoomListState(), 0);
    }

    // The history's index update of a signed-out session ends with it: its
    // request cancelled by the sign-out is not sent again.
    void historyIndexEndsAtSignOut()
    {
        // One request is left without an answer, so it is still open at the sign-out. The fault
        // covers just that one: a repeated request would be answered and would show up in the log.
        QVERIFY(emulator.setFault("ChatMessageService", "getChatMessageIndex",
                                  QJsonObject{{"action", "silence"}, {"times", 1}}));
        QJSEngine engine;
        engine.globalObject().setProperty("answers", engine.newArray());
        facade->getCacheMessageLastPage(VPeerInfo::Friend, "u-1002",
                                        engine.evaluate("(function (c) { answers.push(c); })"));
        const auto indexRequests = [this] {
            return emulator.requestsTo("ChatMessageService", "getChatMessageIndex").size();
        };
        // The request must have reached the emulator before the logout, otherwise there would be
        // nothing to cancel.
        QTRY_COMPARE(indexRequests(), 1);
        QVERIFY(facade->logout(false));
        QTRY_COMPARE(emulator.requestsTo("UserService", "logout").size(), 1);
        VUpdateMessageIndexFlow* flow = facade->flows()->getUpdateMessageIndexFlow();
        // An empty queue shows that the flow has finished with the cancelled request, so the count
        // after it would include a repeat sent in its place.
        QTRY_COMPARE(flow->queueSize(), 0);
        QCOMPARE(indexRequests(), 1);
        // The closed history hears nothing more.
        QCOMPARE(engine.globalObject().property("answers").property("length").toInt(), 0);
    }
};

QTEST_MAIN(TstFacadeChat)
#include "tst_facadechat.moc"
