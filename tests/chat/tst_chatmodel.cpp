// The chat message, its list and the chat room's message handling, SDK
// conversation binding and record conversion. The facade side is a small
// host that records what the room asks; the SDK side is a real gateway.

#include <QJsonArray>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

#include "../model/SignalRecorder.h"
#include "SdkCallBack.h"
#include "GetMessageCallBack.h"
#include "LoginChatServiceCallBack.h"
#include "MessageLog.h"
#include "ProgramSetup.h"
#include "SendMsgChatServiceCallBack.h"
#include "TestHome.h"
#include "TimGateway.h"
#include "VChatHost.h"
#include "VChatMessageInfo.h"
#include "VChatMessageInfoList.h"
#include "VChatRoom.h"
#include "VChatSdk.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VLocalDBService.h"
#include "VSdkReadCallBack.h"
#include "VUtils.h"
#include "libtim.h"

namespace {

// The facade as far as the rooms use it.
struct Host : VChatHost
{
    // Messages built with this sender id count as the user's own; addChatMessage uses it for its
    // "self" rows, which never become unread.
    QString me = QStringLiteral("me");
    // An entry here may have no matching entry in peers. pageSenders uses that to have the peer
    // made by the first look-up.
    QMap<QString, QPair<int, QString>> txIds;  // tx id -> (type, peer id)
    // Keyed by peer id, not by tx id. The map owns nothing: peers made here belong to owner, while
    // refreshPeer puts in one that belongs to the test's m_rooms.
    QMap<QString, VPeerInfo*> peers;
    // Names of the calls in the order they came, so a comparison with a list checks both the set
    // and the order. Tests clear it again after their own set-up.
    QStringList calls;
    QString pictureAnswer;
    // Parent of the peers the host makes, so they live until the host is deleted, even after a
    // later know() has replaced their map entry.
    QObject owner;
    // Borrowed from the test class and set once the database is open. Both load methods use it
    // without a null check, so no room may page from the store before that.
    VLocalDBService* store = nullptr;
    // Told of each message it displays.
    std::function<void(VChatMessageInfo*)> displaying;

    QJsonObject loadChatMessages(const QString& roomId, int from, int count) override
    {
        return store->loadChatMessages(roomId, from, count);
    }
    QJsonObject loadChatImageMessages(const QString& roomId, int type,
                                      const QString& condition) override
    {
        return store->loadChatMessagesByType(roomId, type, condition);
    }

    QString signedInUserId() const override { return me; }
    bool getChatRoomId(VChatRoom*) override
    {
        // Answers true without giving the room an id; a test that needs one calls setId() itself.
        calls << "getChatRoomId";
        return true;
    }
    void addChatRoom(VChatRoom*) override { calls << "addChatRoom"; }
    bool saveChatRoomTop(VChatRoom*) override
    {
        calls << "saveChatRoomTop";
        return true;
    }
    void refreshChatRoomUnreadCount() override { calls << "refresh"; }
    QString getShowChatRoomMessage(int type, const QString& message) override
    {
        // Only type 3 is replaced by a fixed text. Other types pass through unchanged, which is
        // why the group image row expects "Nick:[图片]" and the text rows expect their own text.
        return type == 3 ? QStringLiteral("[图片]") : message;
    }
    QString displayMessage(VChatMessageInfo* m, const QString& orig, const QString&, int h,
                           int w) override
    {
        // The hook runs before the shown text is returned, so it sees the message as the room has
        // filled it in up to that point, without the text.
        if (displaying)
            displaying(m);
        // The height parameter comes before the width, but the answer is written width first:
        // image data of 40 by 30 gives "<pic.png 40x30>", and a record without image data gives
        // "0x0".
        return QStringLiteral("<%1 %2x%3>").arg(orig).arg(w).arg(h);
    }
    bool getIdByTXUserId(const QString& tx, QPair<int, QString>* peer) const override
    {
        // An unknown tx id leaves *peer untouched, so the caller may use it only after a true
        // answer.
        if (!txIds.contains(tx))
            return false;
        *peer = txIds.value(tx);
        return true;
    }
    VPeerInfo* getPeerInfo(const QString& id, bool autoCreate) override
    {
        // A missing peer is made once and kept, so later look-ups get the same object. Without
        // autoCreate the answer for a missing id is null, the default value of the map.
        if (!peers.contains(id) && autoCreate) {
            auto* p = new VPeerInfo(&owner);
            p->setId(id);
            p->setName(QStringLiteral("new ") + id);
            peers.insert(id, p);
        }
        return peers.value(id);
    }
    void onErrorOccurred(int code, const QString& error, const QString&) override
    {
        // destroyedDuringRead filters the calls for "error" to show that an abandoned read is not
        // reported as a failure.
        calls << QStringLiteral("error %1 %2").arg(code).arg(error);
    }
    void pictureStepFailed(bool forward) override
    {
        pictureAnswer = forward ? "next error" : "pre error";
    }
    void pictureStepFound(bool forward, const QString& fromId, const QString& picId,
                          const QString& picPath, int type) override
    {
        // The answer reads direction, peer id, message id, path, type, for example "next peer-1 i3
        // tmp/i3 #é.png 1". Only the latest answer is kept.
        pictureAnswer = QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(forward ? "next" : "pre", fromId, picId, picPath)
                            .arg(type);
    }
    // Enters a peer in both maps, so the tx id leads to the peer id and that to the name. Tests
    // relying on a known sender call it themselves, and calling it again for the same id replaces
    // the entry.
    void know(const QString& tx, const QString& id, const QString& name)
    {
        auto* p = new VPeerInfo(&owner);
        p->setId(id);
        p->setName(name);
        p->setTXUserId(tx);
        peers.insert(id, p);
        // The 1 is the type a message later carries as its sender type; shownRecord expects "1"
        // for this sender.
        txIds.insert(tx, {1, id});
    }
};

// Builds an SDK record the way a group conversation gives it. One-to-one tests must set
// conversationType to 1 afterwards. The peer argument is the sender's tx id, and tips is used with
// message type 7, the notices.
LocalMessage record(int type, const char* message, const char* peer = "tx-x", int tips = 0)
{
    LocalMessage r;
    r.messageType = type;
    r.message = message;
    r.peer = peer;
    r.tipsType = tips;
    r.conversationType = 2;
    return r;
}

}  // namespace

class TstChatModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void messageSetters();
    void messageList();
    void addChatMessage_data();
    void addChatMessage();
    void lastMessage_data();
    void lastMessage();
    void unreadMarks();
    void pictureSteps();
    void refreshPeer();
    void insertTxMessages();
    void pageSenders_data();
    void pageSenders();
    void shownRecord_data();
    void shownRecord();
    void recordMessage_data();
    void recordMessage();
    void prependPage();
    void givenUpPage_data();
    void givenUpPage();
    void tipsTexts_data();
    void tipsTexts();
    // Qt Test runs the slots in the order they are declared. This one starts the gateway and
    // leaves tx-me signed in, and restoredLastElement, olderMessagesAnchor and destroyedDuringRead
    // need that session, so they must stay after it.
    void restoredRooms();
    void restoredLastElement_data();
    void restoredLastElement();
    void olderMessagesAnchor();
    void destroyedDuringRead();
    void destroyedWithMessages();
    void rowRoundTrip();
    void localPaging();
    void savedMarks();
    void imageList();

private:
    VChatRoom* room(int peerType, const QString& tx = QString());
    VChatMessageInfo* message(VChatRoom* r, const QString& id, int state,
                              const QString& sender = QStringLiteral("other"));

    // One host serves the whole run. init() clears what it recorded, but its peers and tx ids stay
    // from test to test.
    Host* m_host = nullptr;
    // Parent of the rooms and peers that room() makes, so a test need not delete them. A test may
    // still delete one early, since a QObject takes itself off its parent when it goes.
    QObject m_rooms;
    VChatRoom* storedRoom(const QString& id, int messages, int type = 1,
                          const QString& text = QString());

    // Started only in restoredRooms; the tests before it need no SDK connection.
    TimGateway m_gw;
    QTemporaryDir m_tmp;
    TestHome m_home{QStringLiteral("tst_chatmodel")};
    VLocalDBService m_store;
};

void TstChatModel::initTestCase()
{
    // Registered under the exact names used in signal signatures. Without this Qt can't copy these
    // arguments into a queued event, and signals from the SDK's thread would not arrive.
    qRegisterMetaType<uint64_t>("uint64_t");
    qRegisterMetaType<VMsgLocator>("VMsgLocator");
    qRegisterMetaType<std::vector<LocalMessage>>("std::vector<LocalMessage>");
    m_host = new Host;
    // Rooms reach the facade through this instance, so it is set before the first room is made.
    VChatHost::setInstance(m_host);
    QVERIFY(m_home.use());
    ProgramSetup::setUpStore(&m_store);
    QVERIFY(m_store.openSqlDatabase(QStringLiteral("owner")));
    // A failed QVERIFY returns from the function, so the host gets the store only when the
    // database is open.
    m_host->store = &m_store;
}

void TstChatModel::cleanupTestCase()
{
    // When a single test is run on its own the SDK may never have been set up, so it is shut down
    // only if it was. It goes before the gateway it talks to, and the host goes last.
    if (VChatSdk::instance()->isInit())
        VChatSdk::instance()->uninit();
    m_gw.stop();
    delete m_host;
}

// Qt Test calls this before each test function and again before each data row, so no row sees the
// calls of the row before it.
void TstChatModel::init()
{
    m_host->calls.clear();
    m_host->pictureAnswer.clear();
}

// Makes a peer of the class the room type needs and a room on it. The peer id comes from the type
// number, so a friend is "peer-1" and two friend rooms share that id. The room itself has no id
// yet.
VChatRoom* TstChatModel::room(int peerType, const QString& tx)
{
    VPeerInfo* peer = nullptr;
    if (peerType == VPeerInfo::Group) {
        auto* g = new VGroupInfo(&m_rooms);
        peer = g;
    } else {
        auto* f = new VFriendInfo(&m_rooms);
        f->setNick(QStringLiteral("Peer"));
        peer = f;
    }
    peer->setId(QStringLiteral("peer-%1").arg(peerType));
    peer->setName(QStringLiteral("Peer"));
    // With the default argument the tx id stays empty, and the room is then not tied to an SDK
    // conversation.
    peer->setTXUserId(tx);
    return new VChatRoom(peer, &m_rooms);
}

// Makes a message as a child of the room but does not list it; the caller appends it or hands it
// to addChatMessage(). State 1 is read and 0 unread. The fixed nickname is what group rooms show
// in "Nick:text m".
VChatMessageInfo* TstChatModel::message(VChatRoom* r, const QString& id, int state,
                                        const QString& sender)
{
    auto* m = new VChatMessageInfo(id, r);
    m->setMessageType(1);
    m->setMessage(QStringLiteral("text ") + id);
    m->setSenderId(sender);
    m->setSenderNickName(QStringLiteral("Nick"));
    m->setMessageState(state);
    // A fixed time keeps the results independent of the clock; storedRoom() replaces it to give
    // its messages an order.
    m->setSendTime(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    return m;
}

void TstChatModel::messageSetters()
{
    VChatMessageInfo m;
    QVERIFY(m.roomId().isEmpty());
    QVERIFY(!m.getParent());
    SignalRecorder rec(&m);
    m.setMessageState(1);
    // The repeated 1 is silent. The first change also turns the read flag, which is heard before
    // the state; going on to 2 leaves the flag as it is, so only the state is heard.
    m.setMessageState(1);
    m.setMessageState(2);
    QCOMPARE(rec.names, QStringList({"isReadChanged(true)", "messageStateChanged(1)",
                                     "messageStateChanged(2)"}));
    rec.clear();
    // Six calls give four signals. 2 after 1 is ignored, as is 2 after 3, while 2 after 0 is
    // taken. A record that still has to be written as new is therefore not turned into a merely
    // changed one.
    m.setRecordState(1);
    m.setRecordState(2);
    m.setRecordState(3);
    m.setRecordState(2);
    m.setRecordState(0);
    m.setRecordState(2);
    QCOMPARE(rec.names, QStringList({"recordStateChanged(1)", "recordStateChanged(3)",
                                     "recordStateChanged(0)", "recordStateChanged(2)"}));
    rec.clear();
    // "id" and "messageId" are two property names for one value, so a write through either is
    // heard as messageIdChanged, once.
    m.setProperty("id", QStringLiteral("x1"));
    QCOMPARE(m.property("messageId").toString(), QStringLiteral("x1"));
    QCOMPARE(rec.names, QStringList({"messageIdChanged(x1)"}));
    // A msgIsSelf of -1 marks a locator that was never filled; rowRoundTrip relies on the same
    // mark.
    QCOMPARE(m.getMsgLocator().msgIsSelf, -1);

    VChatRoom* r = room(VPeerInfo::Friend);
    r->setId(QStringLiteral("room-1"));
    // Lives on the stack although the room is its parent. It is destroyed at the end of this
    // function, while the room still exists, and takes itself off the room then.
    VChatMessageInfo child(QStringLiteral("c"), r);
    QCOMPARE(child.roomId(), QStringLiteral("room-1"));
    QCOMPARE(child.getParent(), r);
    // The image-fetch counter never goes below 0.
    child.setCachingImage(false);
    QCOMPARE(r->imageFetchCount(), 0);
    QVERIFY(!r->isImageCaching());
    // The counter does not remember which message raised it: two calls from the same message make
    // 2, so each true needs a false of its own.
    child.setCachingImage(true);
    child.setCachingImage(true);
    QCOMPARE(r->imageFetchCount(), 2);
    QVERIFY(r->isImageCaching());
}

void TstChatModel::messageList()
{
    VChatRoom* r = room(VPeerInfo::Friend);
    VChatMessageInfoList* list = r->getChatMessageList();
    QVERIFY(list->isEmpty() && !list->first() && !list->last() && list->size() == 0);
    // QPointers turn null when their message is deleted, which is how the test tells a removed
    // message from one handed out.
    QPointer<VChatMessageInfo> a = message(r, "a", 1), b = message(r, "b", 1),
                               c = message(r, "c", 1);
    // Two appends and an insert at 0 give the order c, a, b.
    list->append(a);
    list->append(b);
    list->insert(0, c);
    QCOMPARE(list->at(0), c.data());
    QCOMPARE(list->last(), b.data());
    // The index keeps the id a message had when it was listed, so the new id is missing there.
    // find() still gets the message, and remove() must work by the new id too.
    b->setMessageId(QStringLiteral("b2"));
    QVERIFY(!list->findInMap(QStringLiteral("b2")));
    QCOMPARE(list->find(QStringLiteral("b2")), b.data());
    list->remove(QStringLiteral("b2"));
    list->remove(QStringLiteral("nothing"));
    QCOMPARE(list->size(), 2);
    // remove() also deletes the message, but possibly only once the event loop runs, so the check
    // has to wait.
    QTRY_VERIFY(!b);
    // dequeue() hands the message to the caller. It therefore survives the clear() below, which
    // deletes the one still listed, and the test has to delete it.
    VChatMessageInfo* first = list->dequeue();
    QCOMPARE(first, c.data());
    list->clear();
    QVERIFY(list->isEmpty());
    QTRY_VERIFY(!a);
    QVERIFY(c);
    delete first;
}

// sender self/other x page active/inactive x state 0/1.
void TstChatModel::addChatMessage_data()
{
    QTest::addColumn<bool>("self");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("unread");
    QTest::addColumn<int>("stateAfter");
    for (bool self : {false, true})
        for (bool active : {false, true})
            for (int state : {0, 1}) {
                // Only one of the eight rows counts: someone else's message, on an inactive page,
                // arriving with state 0. It keeps state 0 and raises the count to 1. In the other
                // rows the message ends as read.
                const bool counted = !self && !active && state == 0;
                QTest::addRow("%s %s state %d", self ? "self" : "other",
                              active ? "active" : "inactive", state)
                    << self << active << state << (counted ? 1 : 0) << (counted ? 0 : 1);
            }
}

void TstChatModel::addChatMessage()
{
    QFETCH(bool, self);
    QFETCH(bool, active);
    QFETCH(int, state);
    QFETCH(int, unread);
    QFETCH(int, stateAfter);
    VChatRoom* r = room(VPeerInfo::Friend);
    r->setIsActiveChatPage(active);
    // Switching the page on or off asks the host for a refresh of its own, which must not mix with
    // the calls of addChatMessage().
    m_host->calls.clear();
    VChatMessageInfo* m = message(r, "m", state, self ? m_host->me : QStringLiteral("other"));
    // Both recorders are attached after the set-up, so they hear only what addChatMessage()
    // causes.
    SignalRecorder rs(r);
    SignalRecorder ms(m);
    r->addChatMessage(m);
    QCOMPARE(r->getUnreadMessageCount(), unread);
    QCOMPARE(m->messageState(), stateAfter);
    QCOMPARE(m->isRead(), stateAfter == 1);
    // Comparing the two booleans checks both sides: the signal must be there when the message
    // counts and must be missing when it does not.
    QCOMPARE(rs.names.contains("unreadMessageCountChanged(0,1)"), unread == 1);
    // Only a message that came with state 0 and was marked read by the room may signal; one that
    // came with 1 has nothing to change.
    QCOMPARE(ms.names.contains("messageStateChanged(1)"), state == 0 && stateAfter == 1);
    QCOMPARE(r->lastMessageId(), QStringLiteral("m"));
    QCOMPARE(r->lastMessage(), QStringLiteral("text m"));
    QCOMPARE(r->getChatMessageList()->last(), m);
    // The same three calls in the same order are expected in every row, whether or not the message
    // counts as unread.
    QCOMPARE(m_host->calls, QStringList({"addChatRoom", "saveChatRoomTop", "refresh"}));
    // The three counters belong to paging through history, so a message that arrives live leaves
    // them at 0.
    QCOMPARE(r->shownCount(), 0);
    QCOMPARE(r->loadedCount(), 0);
    QCOMPARE(r->totalCount(), 0);
}

void TstChatModel::lastMessage_data()
{
    QTest::addColumn<int>("peerType");
    QTest::addColumn<int>("messageType");
    QTest::addColumn<bool>("peerGone");
    QTest::addColumn<QString>("last");
    // The sender's nickname goes in front only in a group, and not for a notice (type 7). Once the
    // peer is gone the room can't tell that it was a group, and the plain text is used.
    QTest::newRow("group room") << int(VPeerInfo::Group) << 1 << false << "Nick:text m";
    QTest::newRow("group image") << int(VPeerInfo::Group) << 3 << false << "Nick:[图片]";
    QTest::newRow("group notice") << int(VPeerInfo::Group) << 7 << false << "text m";
    QTest::newRow("one-to-one") << int(VPeerInfo::Friend) << 1 << false << "text m";
    QTest::newRow("peer gone") << int(VPeerInfo::Group) << 1 << true << "text m";
}

void TstChatModel::lastMessage()
{
    QFETCH(int, peerType);
    QFETCH(int, messageType);
    QFETCH(bool, peerGone);
    QFETCH(QString, last);
    VChatRoom* r = room(peerType);
    // Deleted before the message arrives, so the room has to notice that its peer is gone instead
    // of using the old pointer.
    if (peerGone)
        delete r->getPeer();
    VChatMessageInfo* m = message(r, "m", 1);
    // Set before the message is added, because the room works out its last text while adding.
    m->setMessageType(messageType);
    r->addChatMessage(m);
    QCOMPARE(r->lastMessage(), last);
}

void TstChatModel::unreadMarks()
{
    VChatRoom* r = room(VPeerInfo::Friend);
    r->setIsActiveChatPage(true);
    VChatMessageInfo* m = message(r, "m", 1);
    r->addChatMessage(m);
    r->setIsActiveChatPage(false);
    QCOMPARE(r->getUnreadMessageCount(), 0);
    // An id that is not listed changes nothing; in particular it must not raise the count.
    r->setMessageUnread(QStringLiteral("unknown"));
    QCOMPARE(r->getUnreadMessageCount(), 0);
    SignalRecorder ms(m);
    // Given twice, counted once: only a read message turning unread adds.
    r->setMessageUnread(QStringLiteral("m"));
    r->setMessageUnread(QStringLiteral("m"));
    QCOMPARE(r->getUnreadMessageCount(), 1);
    // One pair of signals for two calls: the second call finds the message already unread.
    QCOMPARE(ms.names, QStringList({"isReadChanged(false)", "messageStateChanged(0)"}));
    r->setAllMessagesRead();
    QCOMPARE(m->messageState(), 1);
    QCOMPARE(r->getUnreadMessageCount(), 0);
    // Activating and leaving both clear; leaving caps the shown count at 10.
    r->setUnreadMessageCount(4);
    m_host->calls.clear();
    r->setIsActiveChatPage(true);
    QCOMPARE(r->getUnreadMessageCount(), 0);
    QCOMPARE(m_host->calls, QStringList({"refresh"}));
    QVERIFY(!r->needSaveMessages());
    // One listed message with a record state other than 0 is enough for the room to have something
    // to save.
    m->setRecordState(1);
    QVERIFY(r->needSaveMessages());
    // An unknown id gets a new message carrying that id, which is not put in the list. A known id
    // gets the listed object itself, as the check after the next shows.
    VChatMessageInfo* fresh = r->getChatMessageInfoById(QStringLiteral("nope"));
    QCOMPARE(fresh->messageId(), QStringLiteral("nope"));
    QVERIFY(!r->getChatMessageList()->find(QStringLiteral("nope")));
    QCOMPARE(r->getChatMessageInfoById(QStringLiteral("m")), m);
    VChatMessageInfo* created = r->createChatMessageInfo();
    QCOMPARE(created->messageId().size(), 36);
    QCOMPARE(created->getParent(), r);
}

void TstChatModel::pictureSteps()
{
    VChatRoom* r = room(VPeerInfo::Friend);
    VChatMessageInfoList* list = r->getChatMessageList();
    // Texts and pictures alternate, so a step that did not skip the texts would land on "t2"
    // instead of a picture.
    const QStringList ids{"t0", "i1", "t2", "i3"};
    for (const QString& id : ids) {
        VChatMessageInfo* m = message(r, id, 1);
        if (id.startsWith('i')) {
            m->setMessageType(3);
            m->setMessage(
                QStringLiteral("<img src=\"file:///tmp/%1 #é.png\" width=\"2\">").arg(id));
        }
        list->append(m);
    }
    r->getNextPic(QStringLiteral("i1"));
    QCOMPARE(m_host->pictureAnswer, QStringLiteral("next peer-1 i3 tmp/i3 #é.png 1"));
    r->getPrePic(QStringLiteral("i3"));
    QCOMPARE(m_host->pictureAnswer, QStringLiteral("pre peer-1 i1 tmp/i1 #é.png 1"));
    // The search stops at the ends and does not wrap round: there is nothing after i3 and nothing
    // before i1.
    r->getNextPic(QStringLiteral("i3"));
    QCOMPARE(m_host->pictureAnswer, QStringLiteral("next error"));
    r->getPrePic(QStringLiteral("i1"));
    QCOMPARE(m_host->pictureAnswer, QStringLiteral("pre error"));
    r->getPrePic(QStringLiteral("unknown"));
    QCOMPARE(m_host->pictureAnswer, QStringLiteral("pre error"));
    // An unknown id starts the forward search as if at the first message.
    r->getNextPic(QStringLiteral("unknown"));
    QCOMPARE(m_host->pictureAnswer, QStringLiteral("next peer-1 i1 tmp/i1 #é.png 1"));
}

void TstChatModel::refreshPeer()
{
    // A room can start on a plain peer. Once the host knows the same id as a friend, refreshPeer()
    // swaps in the friend object, which is what peerToFriend() needs.
    auto* common = new VPeerInfo(&m_rooms);
    common->setId(QStringLiteral("u7"));
    VChatRoom* r = new VChatRoom(common, &m_rooms);
    auto* asFriend = new VFriendInfo(&m_rooms);
    asFriend->setId(QStringLiteral("u7"));
    m_host->peers.insert(QStringLiteral("u7"), asFriend);
    m_host->calls.clear();
    SignalRecorder rec(r);
    // Both calls must do nothing: the first names another peer, the second has the right id but
    // type 0. Only a matching id with type 1 replaces the peer.
    r->refreshPeer(QStringLiteral("other"), 1);
    r->refreshPeer(QStringLiteral("u7"), 0);
    QVERIFY(rec.names.isEmpty());
    r->refreshPeer(QStringLiteral("u7"), 1);
    QCOMPARE(r->getPeer(), asFriend);
    QCOMPARE(r->peerToFriend(), asFriend);
    QCOMPARE(rec.names, QStringList({"peerChanged", "friendChanged(*)"}));
    // After the swap the room asks the host for its id again, and asks nothing else.
    QCOMPARE(m_host->calls, QStringList({"getChatRoomId"}));
    // A group room keeps its peer.
    VChatRoom* g = room(VPeerInfo::Group);
    VPeerInfo* before = g->getPeer();
    g->refreshPeer(before->id(), 1);
    QCOMPARE(g->getPeer(), before);
    // The friend belongs to m_rooms and not to the host. Taking the entry out keeps the later
    // tests from finding it.
    m_host->peers.remove(QStringLiteral("u7"));
}

void TstChatModel::insertTxMessages()
{
    m_host->know("tx-k", "u-k", "Known");
    VChatRoom* one = room(VPeerInfo::Friend);
    // Stands for what is already shown; the page must go in front of it.
    one->getChatMessageList()->append(message(one, "old", 1));
    LocalMessage a = record(1, "first", "tx-unknown"), b = record(3, "pic.png", "tx-k"),
                 c = record(1, "third", "tx-k");
    a.conversationType = 1;
    a.msgId = 11;
    b.msgId = 12;
    // The second and third numbers are the width and the height, as the shown text "<pic.png
    // 40x30>" proves.
    b.imageMetaData = {5, 40, 30};
    b.isRead = true;
    c.msgId = 13;
    c.messagetime = 1700000000;
    c.locator = VMsgLocator{1700000000, 0, 3, 4, 13};
    // Each record goes in front of the one before it, so ids 11, 12, 13 are listed as 13, 12, 11,
    // "old". The first record of a page is therefore its newest message.
    one->insertTxMessages({a, b, c});
    VChatMessageInfoList* list = one->getChatMessageList();
    QCOMPARE(list->size(), 4);
    QCOMPARE(list->at(0)->messageId(), QStringLiteral("13"));
    QCOMPARE(list->at(1)->messageId(), QStringLiteral("12"));
    QCOMPARE(list->at(2)->messageId(), QStringLiteral("11"));
    QCOMPARE(list->at(3)->messageId(), QStringLiteral("old"));
    // Unknown sender in a one-to-one record: no sender id, the room peer's name.
    QVERIFY(list->at(2)->senderId().isEmpty());
    QCOMPARE(list->at(2)->senderNickName(), QStringLiteral("Peer"));
    QCOMPARE(list->at(1)->message(), QStringLiteral("<pic.png 40x30>"));
    QCOMPARE(list->at(1)->messageState(), 1);
    QVERIFY(list->at(1)->isRead());
    QCOMPARE(list->at(0)->senderId(), QStringLiteral("u-k"));
    QCOMPARE(list->at(0)->senderNickName(), QStringLiteral("Known"));
    QCOMPARE(list->at(0)->sendTime().toSecsSinceEpoch(), qint64(1700000000));
    QCOMPARE(list->at(0)->getMsgLocator().msgSeq, uint64_t(3));
    // State 0 means nothing to save, so messages read from the SDK are not written to the local
    // store on their account.
    QCOMPARE(list->at(0)->recordState(), 0);
    QCOMPARE(list->at(0)->message(), QStringLiteral("<third 0x0>"));
    QCOMPARE(one->loadedCount(), 2);
    QCOMPARE(one->shownCount(), 2);
    // A group record whose sender is not mapped.
    VChatRoom* g = room(VPeerInfo::Group);
    g->insertTxMessages({record(1, "x", "tx-nobody")});
    // A group can't name the sender from its own peer, as a one-to-one room does, so a placeholder
    // stands in for the nickname.
    QCOMPARE(g->getChatMessageList()->first()->senderNickName(), QStringLiteral("昵称加载中"));
    g->insertTxMessages({});
    QCOMPARE(g->shownCount(), g->loadedCount());
}

// Senders as tx ids; "n:" a notice from that sender.
void TstChatModel::pageSenders_data()
{
    QTest::addColumn<int>("peerType");
    QTest::addColumn<QStringList>("senders");
    // A sender that repeats, changes and comes back would show a result that was wrongly carried
    // over from the record before.
    QTest::newRow("runs and returns") << int(VPeerInfo::Group)
                                      << QStringList{"tx-k", "tx-k", "tx-j", "tx-k", "tx-j"};
    QTest::newRow("unknown between known")
        << int(VPeerInfo::Group) << QStringList{"tx-nobody", "tx-nobody", "tx-k", "tx-nobody"};
    // The tx id is mapped but has no peer yet, so the first record makes the peer and the later
    // ones must find that same one.
    QTest::newRow("made by the first look-up")
        << int(VPeerInfo::Group) << QStringList{"tx-new", "tx-new", "tx-k", "tx-new"};
    // Notices carry no nickname even when their sender is known, so what was found for a message
    // must not leak into a notice, nor the other way round.
    QTest::newRow("notices in a run")
        << int(VPeerInfo::Group) << QStringList{"tx-new2", "n:tx-new2", "tx-new2", "n:tx-k", "tx-k"};
    QTest::newRow("one-to-one") << int(VPeerInfo::Friend)
                                << QStringList{"tx-k", "tx-nobody", "tx-nobody", "tx-k"};
}

// A page's messages are those of its records put in one at a time.
void TstChatModel::pageSenders()
{
    QFETCH(int, peerType);
    QFETCH(QStringList, senders);
    m_host->know("tx-k", "u-k", "Known");
    m_host->know("tx-j", "u-j", "Jay");
    // Mapped, its peer made on the first look-up.
    m_host->txIds.insert("tx-new", {1, "u-new"});
    m_host->txIds.insert("tx-new2", {1, "u-new2"});
    std::vector<std::string> texts;
    std::vector<LocalMessage> page;
    for (int i = 0; i < senders.size(); ++i) {
        const bool notice = senders.at(i).startsWith("n:");
        texts.push_back(QStringLiteral("text %1").arg(i).toStdString());
        LocalMessage r = record(notice ? 7 : 1, texts.back().c_str(),
                                senders.at(i).mid(notice ? 2 : 0).toUtf8().constData(),
                                notice ? 1 : 0);
        r.conversationType = peerType == VPeerInfo::Group ? 2 : 1;
        // Different ids, so the index of the list does not take two records for the same message.
        r.msgId = 100 + i;
        page.push_back(r);
    }
    VChatRoom* whole = room(peerType);
    whole->insertTxMessages(page);
    // The first pass may have made these peers. They are removed so that the second pass starts
    // from the same point and makes them again. In rows that never used them take() gives null,
    // and deleting null does nothing.
    for (const char* tx : {"tx-new", "tx-new2"})
        delete m_host->peers.take(m_host->txIds.value(tx).second);
    VChatRoom* single = room(peerType);
    // Each call puts its one record in front, which gives the same order as the whole page in one
    // call.
    for (const LocalMessage& r : page)
        single->insertTxMessages({r});
    VChatMessageInfoList* a = whole->getChatMessageList();
    VChatMessageInfoList* b = single->getChatMessageList();
    QCOMPARE(a->size(), senders.size());
    QCOMPARE(b->size(), senders.size());
    const QMetaObject* meta = a->at(0)->metaObject();
    for (int i = 0; i < a->size(); ++i) {
        // Starting at propertyOffset() leaves out the inherited properties such as objectName. A
        // property added to the message later is compared without a change here.
        for (int p = meta->propertyOffset(); p < meta->propertyCount(); ++p) {
            const QMetaProperty prop = meta->property(p);
            QCOMPARE(prop.read(a->at(i)), prop.read(b->at(i)));
        }
    }
    // The messages of a known sender name it, an unknown one does not.
    const int k = senders.lastIndexOf("tx-k");
    // The list runs the other way from the page, so record k is at size - 1 - k. In the first row
    // the last "tx-k" is record 3 of 5 and is found at index 1.
    QCOMPARE(a->at(senders.size() - 1 - k)->senderId(), QStringLiteral("u-k"));
    if (peerType == VPeerInfo::Group)
        QCOMPARE(a->at(senders.size() - 1 - k)->senderNickName(), QStringLiteral("Known"));
}

void TstChatModel::shownRecord_data()
{
    QTest::addColumn<bool>("withHost");
    QTest::addColumn<int>("peerType");
    QTest::addColumn<QStringList>("atDisplay");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<QStringList>("shown");
    const QString loading = QStringLiteral("昵称加载中");
    // Sender id, type and nickname are already there when the host is asked for the text, and only
    // messageChanged follows. Listeners thus don't hear the other fields being filled in one after
    // the other.
    QTest::newRow("group, host") << true << int(VPeerInfo::Group)
                                 << QStringList{"u-k", "1", "Known", "null"}
                                 << QStringList{"messageChanged(<hi 0x0>)"}
                                 << QStringList{"u-k", "1", "Known", "<hi 0x0>"};
    QTest::newRow("one-to-one, host") << true << int(VPeerInfo::Friend)
                                      << QStringList{"u-k", "1", "Peer", "null"}
                                      << QStringList{"messageChanged(<hi 0x0>)"}
                                      << QStringList{"u-k", "1", "Peer", "<hi 0x0>"};
    // Without a host the sender can't be looked up: no id, type 0, and the placeholder or the room
    // peer's name as nickname. The original text is then shown at once.
    QTest::newRow("group, no host") << false << int(VPeerInfo::Group) << QStringList()
                                    << QStringList() << QStringList{"", "0", loading, "hi"};
    QTest::newRow("one-to-one, no host") << false << int(VPeerInfo::Friend) << QStringList()
                                         << QStringList() << QStringList{"", "0", "Peer", "hi"};
}

// A record's message as the host sees it when displaying it (sender id, type,
// nickname and shown text; "null" for none), what it hears afterwards, and
// the message listed; without a host it shows its original text.
void TstChatModel::shownRecord()
{
    QFETCH(bool, withHost);
    QFETCH(int, peerType);
    QFETCH(QStringList, atDisplay);
    QFETCH(QStringList, heard);
    QFETCH(QStringList, shown);
    m_host->know("tx-k", "u-k", "Known");
    VChatRoom* r = room(peerType);
    // Tells a text that was never set from an empty one, which a plain string comparison in Qt
    // would treat as equal.
    const auto facts = [](VChatMessageInfo* m) {
        return QStringList{m->senderId(), QString::number(m->senderType()),
                           m->senderNickName(),
                           m->message().isNull() ? QStringLiteral("null") : m->message()};
    };
    QStringList seen;
    std::unique_ptr<SignalRecorder> recorder;
    // The recorder is attached inside the display call, so it hears only what the room does with
    // the message afterwards.
    m_host->displaying = [&](VChatMessageInfo* m) {
        seen = facts(m);
        recorder.reset(new SignalRecorder(m));
    };
    // A failed check returns from the test at once. Doing this in a destructor puts the host back
    // for later tests on every way out and drops the hook, which refers to local variables of this
    // function.
    struct Restore
    {
        Host* host;
        ~Restore()
        {
            host->displaying = nullptr;
            VChatHost::setInstance(host);
        }
    } restore{m_host};
    if (!withHost)
        VChatHost::setInstance(nullptr);
    LocalMessage rec = record(1, "hi", "tx-k");
    rec.conversationType = peerType == VPeerInfo::Group ? 2 : 1;
    rec.msgId = 5;
    r->insertTxMessages({rec});
    QCOMPARE(seen, atDisplay);
    // Without a host nothing is displayed, so no recorder was made; an empty list stands for that.
    QCOMPARE(recorder ? recorder->names : QStringList(), heard);
    QCOMPARE(r->getChatMessageList()->size(), 1);
    QCOMPARE(facts(r->getChatMessageList()->first()), shown);
}

void TstChatModel::recordMessage_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("read");
    QTest::addColumn<quint64>("id");
    QTest::addColumn<uint>("time");
    QTest::addColumn<int>("senderType");
    QTest::addColumn<QString>("senderId");
    QTest::addColumn<QString>("nick");
    QTest::addColumn<bool>("showOriginal");
    QTest::newRow("unread text") << QByteArray("hello") << QByteArray() << false << quint64(42)
                                 << 1700000000u << 1 << "u-1" << "Ann" << true;
    QTest::newRow("read with a file") << QByteArray("plan.pdf") << QByteArray("/tmp/plan.pdf")
                                      << true << quint64(7) << 1u << 0 << QString() << "Bob"
                                      << false;
    // The smallest values, with an empty text: id 0 must become "0" and time 0 the start of the
    // epoch, not an unset id or time.
    QTest::newRow("id 0, time 0") << QByteArray() << QByteArray() << true << quint64(0) << 0u
                                  << 0 << QString() << QString() << true;
    // The largest 64-bit id and the largest 32-bit time. Either one would turn negative if it
    // passed through a signed type of the same size.
    QTest::newRow("largest id") << QByteArray("x") << QByteArray() << false
                                << std::numeric_limits<quint64>::max() << 4294967295u << 4
                                << "g-1" << QString() << false;
    // The bytes are UTF-8, with one character outside the 16-bit range, so a conversion through
    // the local encoding or byte by byte would show.
    QTest::newRow("non-ASCII") << QByteArray("\xe5\xb7\xa5\xe5\x9c\xb0 \xf0\x9f\x98\x80")
                               << QByteArray("/d/\xc3\xa9.png") << true << quint64(1000000007)
                               << 86400u << 1 << "u-\u00e9" << "\u5de5" << true;
}

// Made from a record in one step, as the setters made it one field at a time.
void TstChatModel::recordMessage()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, path);
    QFETCH(bool, read);
    QFETCH(quint64, id);
    QFETCH(uint, time);
    QFETCH(int, senderType);
    QFETCH(QString, senderId);
    QFETCH(QString, nick);
    QFETCH(bool, showOriginal);
    VChatRoom* r = room(VPeerInfo::Friend);
    r->setId(QStringLiteral("room-r"));
    LocalMessage rec = record(3, text.constData());
    rec.filepath = path.toStdString();
    rec.isRead = read;
    rec.msgId = id;
    rec.messagetime = time;
    rec.locator = VMsgLocator{time, 1, 9, 10, id};
    // All fields go in through the constructor; below, "set" takes the same values one at a time
    // and serves as the expected result.
    VChatMessageInfo made(rec, r->getId(), senderType, senderId, nick, showOriginal, r);
    VChatMessageInfo set(r);
    set.setMessageId(QString::number(id));
    set.setRoomId(r->getId());
    set.setMessageType(rec.messageType);
    set.setOrigMessage(QString::fromUtf8(text));
    set.setMsgLocator(rec.locator);
    set.setIsRead(read);
    set.setFilePath(QString::fromUtf8(path));
    // The time is widened to 64 bits before the conversion, so 4294967295 stays positive.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(qint64(time), Qt::UTC);
    set.setSendTime(at);
    set.setReceiveTime(at);
    // The read flag is stored twice, as isRead and as state 1 or 0, and both ways of making a
    // message must keep the two in step.
    set.setMessageState(read ? 1 : 0);
    set.setRecordState(0);
    set.setSenderId(senderId);
    set.setSenderType(senderType);
    set.setSenderNickName(nick);
    // When the original is not to be shown, the shown text stays unset, as it is for a message
    // still waiting for the host's text.
    if (showOriginal)
        set.setMessage(set.origMessage());
    const QMetaObject* meta = made.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        QCOMPARE(p.read(&made), p.read(&set));
    }
    QCOMPARE(made.getParent(), r);
    const VMsgLocator a = made.getMsgLocator(), b = set.getMsgLocator();
    QVERIFY(std::memcmp(&a, &b, sizeof a) == 0);
    // The id text is the key messages are found by, so decimalText() must give the same digits as
    // QString::number(), from 0 to the largest id.
    QCOMPARE(decimalText(id), QString::number(id));
}

// A page goes in front in one step, indexed as inserting each at 0 would:
// records sharing an id (the images of one message) leave the oldest indexed.
void TstChatModel::prependPage()
{
    VChatRoom* r = room(VPeerInfo::Friend);
    VChatMessageInfoList* list = r->getChatMessageList();
    VChatMessageInfoList one;
    VChatMessageInfo* old = message(r, "old", 1);
    list->append(old);
    one.append(old);
    // Given in list order, with the first two sharing id "7" on purpose.
    const QVector<VChatMessageInfo*> page{message(r, "7", 1), message(r, "7", 1),
                                          message(r, "8", 1)};
    list->prepend(page);
    // Going backwards and inserting at 0 each time gives the page's own order, and the element at
    // index 0 is put in last. That is why it is the one the index holds for "7".
    for (int i = page.size() - 1; i >= 0; --i)
        one.insert(0, page.at(i));
    QCOMPARE(list->size(), 4);
    for (int i = 0; i < list->size(); ++i)
        QCOMPARE(list->at(i), one.at(i));
    QCOMPARE(list->at(0), page.at(0));
    QCOMPARE(list->findInMap(QStringLiteral("7")), one.findInMap(QStringLiteral("7")));
    QCOMPARE(list->findInMap(QStringLiteral("7")), page.at(0));
    // An empty page must leave the list as it was.
    list->prepend({});
    QCOMPARE(list->size(), 4);
}

void TstChatModel::givenUpPage_data()
{
    QTest::addColumn<bool>("elsewhere");
    QTest::newRow("on the object's thread") << false;
    QTest::newRow("on another thread") << true;
}

// A page given up is heard on the callback object's thread, whole; on that
// thread at once.
void TstChatModel::givenUpPage()
{
    QFETCH(bool, elsewhere);
    GetMessageCallBack cb;
    QStringList heard;
    QThread* heardOn = nullptr;
    // A direct connection runs the lambda on whichever thread emits, so heardOn shows where the
    // signal was sent. A queued one would always show this thread and prove nothing.
    connect(&cb, &GetMessageCallBack::getMessageSuccess, &cb,
            [&](const std::vector<LocalMessage>& page) {
                heardOn = QThread::currentThread();
                for (const LocalMessage& m : page)
                    heard << QString::fromStdString(m.message);
            },
            Qt::DirectConnection);
    std::vector<LocalMessage> page{record(1, "a"), record(1, "b"), record(1, "c")};
    cb.expect();
    if (elsewhere) {
        // Called through the interface, as the SDK does it, with the page moved in; the callback
        // object has to keep the records until its own thread delivers them.
        std::thread sdk([&] { static_cast<IGetLocalMsgCallBack&>(cb).OnSuccess(std::move(page)); });
        sdk.join();
        // The SDK thread has finished but no event has been processed here, so nothing may have
        // been heard yet. The page arrives once QTRY_COMPARE runs the event loop.
        QVERIFY(heard.isEmpty());
    } else {
        static_cast<IGetLocalMsgCallBack&>(cb).OnSuccess(std::move(page));
        QCOMPARE(heard.size(), 3);
    }
    QTRY_COMPARE(heard, (QStringList{"a", "b", "c"}));
    QCOMPARE(heardOn, QThread::currentThread());
}

void TstChatModel::tipsTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("text");
    // Kinds 1 to 5 name the sender if it is known and say "有一位用户" if not. Kinds 6 and 7 have one
    // text for any sender, and a kind outside this range gets the general text.
    QTest::newRow("1 known") << 1 << "tx-k"
                             << "Known 加入了本群";
    QTest::newRow("1 unknown") << 1 << "tx-u"
                               << "有一位用户加入了本群";
    QTest::newRow("2 known") << 2 << "tx-k"
                             << "Known 已退出本群";
    QTest::newRow("3 unknown") << 3 << "tx-u"
                               << "有一位用户已不在本群";
    QTest::newRow("4 unknown") << 4 << "tx-u"
                               << "有一位用户被设置成管理员";
    QTest::newRow("5 known") << 5 << "tx-k"
                             << "Known 已不再是管理员";
    QTest::newRow("6 any") << 6 << "tx-k"
                           << "群资料变更";
    QTest::newRow("7 any") << 7 << "tx-u"
                           << "群成员资料变更";
    QTest::newRow("other") << 9 << "tx-k"
                           << "群系统消息";
}

void TstChatModel::tipsTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, sender);
    QFETCH(QString, text);
    m_host->know("tx-k", "u-k", "Known");
    VChatRoom* g = room(VPeerInfo::Group);
    // The record's own text is empty, so what is shown can only come from the kind and the sender.
    g->insertTxMessages({record(7, "", sender.toUtf8().constData(), kind)});
    VChatMessageInfo* m = g->getChatMessageList()->first();
    QCOMPARE(m->message(), text);
    // Empty even for a known sender: the name is already part of the notice text.
    QVERIFY(m->senderNickName().isEmpty());
}

// Against the gateway: a restored room's unread count and last text, and
// marking read up to the newest message.
void TstChatModel::restoredRooms()
{
    QVERIFY2(m_gw.start(), qPrintable(m_gw.lastError()));
    VChatSdk* sdk = VChatSdk::instance();
    QVERIFY(
        ProgramSetup::initChatSdk(sdk, m_tmp.filePath("chat"), QString::fromLatin1(m_gw.url())));
    bool ok = false;
    m_gw.control("POST", "/gateway/groups",
                 {{"id", "grp"}, {"members", QJsonArray{"tx-me", "tx-k", "tx-j"}}}, &ok);
    QVERIFY(ok);
    // Messages to tx-me while it is away, sent by tx-k signed in on the binding.
    for (const char* who : {"tx-k", "tx-me"}) {
        if (sdk->isLogin()) {
            SdkCallBack<LoginChatServiceCallBack> out;
            // No callback is given, so the end of the logout is seen only by asking isLogin().
            sdk->logout(nullptr);
            QTRY_VERIFY(!sdk->isLogin());
        }
        SdkCallBack<LoginChatServiceCallBack> in;
        QSignalSpy signedIn(in.relay(), &LoginChatServiceCallBack::loginSuccess);
        sdk->login(who, m_gw.sign(who), in.arm());
        QTRY_COMPARE(signedIn.count(), 1);
        if (QByteArray(who) == "tx-me")
            break;
        // Declared outside the sending loop and kept until all three answers are counted, because
        // one callback object takes the answers of the three messages.
        SdkCallBack<SendMsgChatServiceCallBack> sent;
        QSignalSpy done(sent.relay(), &SendMsgChatServiceCallBack::sendMsgSuccess);
        for (int i = 0; i < 3; ++i)
            QVERIFY(sdk->sendMessage(1, "tx-me", 1, QStringLiteral("hello %1").arg(i), sent.arm()));
        QTRY_COMPARE(done.count(), 3);
    }
    // Sent before the join notice, so the join notice is the group's newest message and the one
    // its last text is made from.
    m_gw.control(
        "POST", "/gateway/tips",
        {{"group", "grp"}, {"tipsType", 2}, {"operator", "tx-nobody"}, {"users", QJsonArray{}}});
    m_gw.control("POST", "/gateway/tips",
                 {{"group", "grp"},
                  {"tipsType", 1},
                  {"operator", "tx-k"},
                  {"users", QJsonArray{"tx-nobody"}}});
    // The count has to reach the SDK first, because initTxConversation() is checked for it at once
    // below, without waiting.
    QTRY_COMPARE(sdk->getUnreadMessageNum(1, "tx-k"), uint64_t(3));

    VChatRoom* one = room(VPeerInfo::Friend, "tx-k");
    one->initTxConversation();
    QCOMPARE(one->getUnreadMessageCount(), 3);
    // The last text comes later than the count, and its space is shown as "&nbsp;".
    QTRY_COMPARE(one->lastMessage(), QStringLiteral("hello&nbsp;2"));
    // Binding to the conversation fetches only the summary; messages are listed only when they are
    // read.
    QVERIFY(one->getChatMessageList()->isEmpty());

    auto* gp = new VGroupInfo(&m_rooms);
    gp->setId("g-id");
    VChatRoom* g = new VChatRoom(gp, &m_rooms);
    // Waits for the instant-messaging id once.
    g->initTxConversation();
    gp->setTXUserId("grp");
    // The text comes from the conversation's last element and counts the users in the notice, so
    // it differs from the wording tipsTexts expects for a listed notice.
    QTRY_COMPARE(g->lastMessage(), QStringLiteral("有1位用户加入了本群"));

    // Loaded, then marked read up to the newest message.
    QSignalSpy loaded(one, &VChatRoom::getTxLocalMsgSuccess);
    one->getLocalChatMessagesByTx();
    // 10 is what a read asks for when no number is given.
    QCOMPARE(one->getTXLocalMsgCount(), 10);
    QTRY_COMPARE(loaded.count(), 1);
    QCOMPARE(one->getChatMessageList()->size(), 3);
    QCOMPARE(one->getChatMessageList()->last()->origMessage(), QStringLiteral("hello 2"));
    // Works from the newest listed message, so the page has to be loaded first.
    one->setTxMessageAllRead();
    QTRY_COMPARE(sdk->getUnreadMessageNum(1, "tx-k"), uint64_t(0));
}

void TstChatModel::restoredLastElement_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("summarised");
    // The host's summary turns the face tag into "[表情]".
    const QString tag = QStringLiteral(
        "<img width=\"25\" height=\"25\" src=\"qrc:/resources/faces/classic/%1.png\">");
    // Starts with the number of a valid face, yet it is a text element and must stay text.
    QTest::newRow("text") << 1 << "12 apples"
                          << "12&nbsp;apples";
    QTest::newRow("text with face") << 1 << "hi[face:5]"
                                    << "hi" + tag.arg(5);
    QTest::newRow("face") << 4 << "12" << tag.arg(12);
    // 97 is the highest number expected to have a picture. 98 lies just above it and must fall
    // back to the general text instead of naming a picture that isn't there.
    QTest::newRow("last face") << 4 << "97" << tag.arg(97);
    QTest::newRow("face without picture") << 4 << "98"
                                          << "[表情]";
}

// A restored room whose last SDK message is a face element is summarised
// from the face, not from its number.
void TstChatModel::restoredLastElement()
{
    QFETCH(int, type);
    QFETCH(QString, sent);
    QFETCH(QString, summarised);
    VChatSdk* sdk = VChatSdk::instance();
    QVERIFY(sdk->isLogin());
    // Made from the row's name, so each row has a conversation of its own and can't pick up the
    // last message of the row before.
    const QString peer =
        QStringLiteral("tx-last-%1").arg(QTest::currentDataTag()).replace(' ', '-');
    SdkCallBack<SendMsgChatServiceCallBack> sentBack;
    QSignalSpy done(sentBack.relay(), &SendMsgChatServiceCallBack::sendMsgSuccess);
    QVERIFY(sdk->sendMessage(1, peer, type, sent, sentBack.arm()));
    QTRY_COMPARE(done.count(), 1);
    VChatRoom* one = room(VPeerInfo::Friend, peer);
    one->initTxConversation();
    QTRY_COMPARE(one->lastMessage(), summarised);
    QVERIFY(one->getChatMessageList()->isEmpty());
}

void TstChatModel::olderMessagesAnchor()
{
    VChatSdk* sdk = VChatSdk::instance();
    QVERIFY(sdk->isLogin());
    VChatRoom* one = room(VPeerInfo::Friend, "tx-k");
    QSignalSpy loaded(one, &VChatRoom::getTxLocalMsgSuccess);
    QSignalSpy more(one, &VChatRoom::getTxMoreMsgSuccess);
    // Asks for a single message, which leaves "hello 0" and "hello 1" as the older ones to fetch.
    one->getLocalChatMessagesByTx(1);
    QTRY_COMPARE(loaded.count(), 1);
    // An oldest message without a usable locator: the next one anchors.
    VChatMessageInfo* local = message(one, "local", 1);
    one->getChatMessageList()->insert(0, local);
    one->getMoreMessagesByTx(20);
    QCOMPARE(one->getTxMoreMsgCount(), 20);
    QTRY_COMPARE(more.count(), 1);
    // The second signal argument is the number of messages fetched, the third the number listed
    // afterwards: 2 older ones, "local" and "hello 2" make 4.
    QCOMPARE(more.at(0).at(1).toInt(), 2);
    QCOMPARE(more.at(0).at(2).toInt(), 4);
    VChatMessageInfoList* list = one->getChatMessageList();
    QCOMPARE(list->at(0)->origMessage(), QStringLiteral("hello 0"));
    QCOMPARE(list->at(1)->origMessage(), QStringLiteral("hello 1"));
    // The older page goes in front of the whole list, so the local message keeps its place before
    // "hello 2" although the anchor was the message after it.
    QCOMPARE(list->at(2), local);
    QCOMPARE(list->at(3)->origMessage(), QStringLiteral("hello 2"));
    // Read on the SDK's thread, made on the room's: each is the room's child.
    for (int i : {0, 1, 3}) {
        QCOMPARE(list->at(i)->parent(), one);
        QCOMPARE(list->at(i)->thread(), one->thread());
    }
    // Nothing older: size 0 and the listed count.
    one->getMoreMessagesByTx(20);
    QTRY_COMPARE(more.count(), 2);
    QCOMPARE(more.at(1).at(1).toInt(), 0);
    QCOMPARE(more.at(1).at(2).toInt(), 4);
}

// A room destroyed while the SDK owes it two answers on one callback object:
// the idle object goes with the room, the busy one after its last answer
// (freed twice or touched after it went, the sanitizer pass fails here).
// Each kind of read has its object from its first read on.
void TstChatModel::destroyedDuringRead()
{
    QVERIFY(VChatSdk::instance()->isLogin());
    VChatRoom* one = room(VPeerInfo::Friend, "tx-k");
    const auto children = [&] {
        return one->findChildren<VSdkReadCallBack*>(QString(), Qt::FindDirectChildrenOnly);
    };
    QVERIFY(children().isEmpty());
    QSignalSpy more(one, &VChatRoom::getTxMoreMsgSuccess);
    // This read is answered before the room goes, which leaves its callback object idle.
    one->getMoreMessagesByTx(1);
    QTRY_COMPARE(more.count(), 1);
    bool ok = false;
    // Holds back the next two history reads for 300 ms, long enough for the room to be deleted
    // while both are still open.
    m_gw.control("POST", "/gateway/faults",
                 {{"op", "history"}, {"action", "delay"}, {"delayMs", 300}, {"times", 2}}, &ok);
    QVERIFY(ok);
    // Two reads of the same kind share one object, which then has two answers coming. With the
    // idle one from above that makes two children.
    one->getLocalChatMessagesByTx(1);
    one->getLocalChatMessagesByTx(2);
    QList<QPointer<VSdkReadCallBack>> callbacks;
    for (VSdkReadCallBack* cb : children())
        callbacks << cb;
    QCOMPARE(callbacks.size(), 2);
    delete one;
    const auto alive = [&] {
        return int(
            std::count_if(callbacks.begin(), callbacks.end(),
                          [](const QPointer<VSdkReadCallBack>& cb) { return !cb.isNull(); }));
    };
    // Checked right after the delete: the idle object is already gone, and the busy one must still
    // be there to receive its answers.
    QCOMPARE(alive(), 1);
    QTRY_COMPARE(alive(), 0);
    QVERIFY(m_host->calls.filter("error").isEmpty());
    // Both reads reached the gateway.
    QVERIFY(m_gw.control("GET", "/gateway/faults", {}, &ok).value("faults").toArray().isEmpty());
}

// A room's own listed messages go with it, the listed ones of other owners
// (or of none) later.
void TstChatModel::destroyedWithMessages()
{
    VChatRoom* r = room(VPeerInfo::Friend);
    QObject other;
    QPointer<VChatMessageInfo> own = message(r, "own", 1);
    QPointer<VChatMessageInfo> unlisted = message(r, "unlisted", 1);
    // Belongs to another object, and the orphan to none, so deleting the room does not take them
    // along as children; its list has to see to them.
    QPointer<VChatMessageInfo> foreign = new VChatMessageInfo(QStringLiteral("foreign"), &other);
    QPointer<VChatMessageInfo> orphan = new VChatMessageInfo(QStringLiteral("orphan"), nullptr);
    for (VChatMessageInfo* m : {own.data(), foreign.data(), orphan.data()})
        r->getChatMessageList()->append(m);
    r->insertTxMessages({record(1, "paged")});
    QPointer<VChatMessageInfo> paged = r->getChatMessageList()->first();
    delete r;
    // No waiting here: children of the room are deleted together with it, whether they are listed
    // or not.
    QVERIFY(!own && !unlisted && !paged);
    QVERIFY(foreign && orphan);
    QTRY_VERIFY(!foreign && !orphan);
}

// A saved room with stored messages m0.. (m0 the oldest).
VChatRoom* TstChatModel::storedRoom(const QString& id, int messages, int type, const QString& text)
{
    VChatRoom* r = room(VPeerInfo::Friend);
    r->setId(id);
    for (int i = 0; i < messages; ++i) {
        VChatMessageInfo* m = message(r, QStringLiteral("%1-m%2").arg(id).arg(i), 1);
        m->setMessageType(type);
        if (!text.isEmpty())
            m->setMessage(text);
        // One second apart, so the store can order them by time.
        m->setSendTime(QDateTime(QDate(2024, 5, 1), QTime(9, 0)).addSecs(i));
        m->setReceiveTime(m->sendTime());
        // Marks the message as new; with state 0 it would be left out of the rows to save.
        m->setRecordState(1);
        r->getChatMessageList()->append(m);
    }
    QJsonObject row, set;
    if (!r->takeMessageRows(m_host->me, &row, &set) || m_store.saveChatMessages(row, set) != 0)
        return nullptr;
    r->setMessagesSaved(set);
    VChatRoom* fresh = room(VPeerInfo::Friend);
    // Only the room's row is taken over; its messages are loaded when they are asked for.
    fresh->setInfo(row);
    return fresh;
}

void TstChatModel::rowRoundTrip()
{
    VChatRoom* r = room(VPeerInfo::Friend);
    r->setId(QStringLiteral("rt"));
    VChatMessageInfo* m = message(r, QStringLiteral("rt-1"), 1);
    // The shown and the original text differ, so a row that kept only one of them, or swapped
    // them, would be noticed.
    m->setMessage(QStringLiteral("<b>secret</b> 你好"));
    m->setOrigMessage(QStringLiteral("secret 你好"));
    m->setSenderType(1);
    m->setSendTime(QDateTime(QDate(2024, 5, 2), QTime(8, 30)));
    m->setReceiveTime(QDateTime(QDate(2024, 5, 2), QTime(8, 31)));
    // The stamp is above the signed 32-bit range, and the two long numbers are too large for a
    // double to hold exactly.
    m->setMsgLocator(
        VMsgLocator{4000000000u, 1, 9223372036854775806ull, 9223372036854775807ull, 77});
    m->setRecordState(1);
    r->getChatMessageList()->append(m);
    QJsonObject row, set;
    QVERIFY(r->takeMessageRows(m_host->me, &row, &set));
    const QJsonObject written = set.value("Rows").toArray().at(0).toObject();
    // The text is not written to the row in readable form; setInfo() has to turn it back.
    QVERIFY(!written.value("Message").toString().contains("secret"));
    // Written as strings because JSON numbers are doubles, exact only up to 2^53;
    // 9223372036854775806 would come back rounded.
    QCOMPARE(written.value("MsgStamp").toString(), QStringLiteral("4000000000"));
    QCOMPARE(written.value("MsgSeq").toString(), QStringLiteral("9223372036854775806"));
    QCOMPARE(m_store.saveChatMessages(row, set), 0);

    const QJsonObject back = m_store.loadChatMessages(QStringLiteral("rt"), 0, 10);
    QCOMPARE(back.value("RecordCount").toInt(), 1);
    VChatMessageInfo read;
    read.setInfo(back.value("Rows").toArray().at(0).toObject());
    QCOMPARE(read.message(), m->message());
    QCOMPARE(read.origMessage(), m->origMessage());
    QCOMPARE(read.sendTime(), m->sendTime());
    QCOMPARE(read.receiveTime(), m->receiveTime());
    // A message just read has nothing to save, otherwise loading a page would cause it to be
    // written again.
    QCOMPARE(read.recordState(), 0);
    QCOMPARE(read.getMsgLocator().msgStamp, 4000000000u);
    QCOMPARE(read.getMsgLocator().msgIsSelf, 1);
    QCOMPARE(read.getMsgLocator().msgSeq, 9223372036854775806ull);
    QCOMPARE(read.getMsgLocator().msgRand, uint64_t(9223372036854775807ull));

    // Without "ReceiveTime": now; without one locator key: the locator stays empty.
    QJsonObject partial = written;
    partial.remove("ReceiveTime");
    partial.remove("MsgRand");
    VChatMessageInfo p;
    const QDateTime before = QDateTime::currentDateTime();
    p.setInfo(partial);
    // One second of slack lets a time without milliseconds pass.
    QVERIFY(p.receiveTime() >= before.addSecs(-1));
    // The stamp was still in the row, but a locator is taken whole or not at all: with one key
    // missing it stays at stamp 0 and -1.
    QCOMPARE(p.getMsgLocator().msgStamp, 0u);
    QCOMPARE(p.getMsgLocator().msgIsSelf, -1);

    // A room whose peer is gone is refused before its rows are built; the log
    // names the room, never a text.
    MessageLog::install();
    delete r->getPeer();
    // The message still has something to save, so the refusal below is due to the missing peer and
    // not to an empty set.
    m->setRecordState(2);
    QJsonObject row2, set2;
    QVERIFY(!r->takeMessageRows(m_host->me, &row2, &set2));
    QVERIFY(set2.isEmpty());
    QVERIFY(MessageLog::contains(QStringLiteral("rt")));
    QVERIFY(!MessageLog::contains(QStringLiteral("secret")));
    MessageLog::uninstall();
}

void TstChatModel::localPaging()
{
    VChatRoom* r = storedRoom(QStringLiteral("pg"), 25);
    QVERIFY(r);
    QCOMPARE(r->recordState(), 0);
    // The same list object grows as older pages are added, so the pointer stays good for the
    // checks below.
    VChatMessageInfoList* list = r->getChatMessages();
    QCOMPARE(list->size(), 10);
    QCOMPARE(r->totalCount(), 25);
    QCOMPARE(r->getChatMessageShowCount(), 10);
    // The newest ten come first, m15 to m24 of the 25. The next call adds m5 to m14 in front, the
    // one after it the remaining five.
    QCOMPARE(list->first()->messageId(), QStringLiteral("pg-m15"));
    QCOMPARE(list->last()->messageId(), QStringLiteral("pg-m24"));
    QVERIFY(r->haveMoreMessage());
    QCOMPARE(r->getMoreChatMessages(), 10);
    QCOMPARE(list->size(), 20);
    QVERIFY(r->haveMoreMessage());
    // Returns how many were added: a short page at the beginning of the history, then 0 when
    // nothing is left.
    QCOMPARE(r->getMoreChatMessages(), 5);
    QCOMPARE(list->size(), 25);
    QCOMPARE(list->first()->messageId(), QStringLiteral("pg-m0"));
    QVERIFY(!r->haveMoreMessage());
    QCOMPARE(r->getMoreChatMessages(), 0);
    // A second call does not load again.
    QCOMPARE(r->getChatMessages()->size(), 25);
}

void TstChatModel::savedMarks()
{
    VChatRoom* r = room(VPeerInfo::Friend);
    r->setId(QStringLiteral("sv"));
    for (int i = 0; i < 5; ++i) {
        VChatMessageInfo* m = message(r, QStringLiteral("sv%1").arg(i), 1);
        m->setRecordState(1);
        r->getChatMessageList()->append(m);
    }
    // Made before the room had its id: the set gives them the room's id.
    r->getChatMessageList()->at(0)->setRoomId(QString());
    const QJsonObject set = r->getMessagesJson();
    QCOMPARE(set.value("EntityName").toString(), QStringLiteral("VChatMessage"));
    QCOMPARE(set.value("Rows").toArray().size(), 5);
    QCOMPARE(r->getChatMessageList()->at(0)->roomId(), QStringLiteral("sv"));
    // Only the ids are given, as that is all that is needed to find the messages that were saved.
    const QJsonObject two{
        {"Rows", QJsonArray{QJsonObject{{"Id", "sv1"}}, QJsonObject{{"Id", "sv3"}}}}};
    r->setMessagesSaved(two);
    // A set without rows must not clear any mark.
    r->setMessagesSaved(QJsonObject());
    QList<int> states;
    for (int i = 0; i < 5; ++i)
        states << r->getChatMessageList()->at(i)->recordState();
    // Only sv1 and sv3 were reported as saved. The others stay marked, and the next set holds just
    // those three.
    QCOMPARE(states, QList<int>({1, 0, 1, 0, 1}));
    QCOMPARE(r->getMessagesJson().value("Rows").toArray().size(), 3);
    for (int i = 0; i < 5; ++i)
        r->getChatMessageList()->at(i)->setRecordState(0);
    // With nothing to save the result is an empty object, not a set with empty rows.
    QVERIFY(r->getMessagesJson().isEmpty());
}

void TstChatModel::imageList()
{
    VChatRoom* empty = room(VPeerInfo::Friend);
    empty->setId(QStringLiteral("no-images"));
    QCOMPARE(empty->getLocalChatImageMessages(), QString());
    // A '#' would start the fragment of a URL, and the space and the Chinese characters need
    // encoding. The path must come back unchanged from the file URL in the stored message.
    const QString path = QStringLiteral("/tmp/图 片#1/a #2.png");
    const QString url = VUtils::pathToFileUrl(path);
    // Written with spaces around the equals sign, so the image source must be found in this form
    // as well as in the tight one used in pictureSteps.
    VChatRoom* r = storedRoom(QStringLiteral("im"), 2, 3,
                              QStringLiteral("<html><body><img src = \"") + url +
                                  QStringLiteral("\" width = \"2\"></body></html>"));
    QVERIFY(r);
    const QJsonObject list = VUtils::toJsonObject(r->getLocalChatImageMessages());
    const QJsonArray rows = list.value("Rows").toArray();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).toObject().value("LocalPath").toString(), path);
    QCOMPARE(rows.at(1).toObject().value("LocalPath").toString(), path);
    // The message comes back as readable HTML, although the stored row does not hold it as plain
    // text.
    QVERIFY(rows.at(0).toObject().value("Message").toString().startsWith("<html>"));
}

QTEST_MAIN(TstChatModel)
#include "tst_chatmodel.moc"
