// The chat room's properties, peer views and its row of tb_ChatRoom, written
// through a real local store.
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>
#include <functional>
#include <memory>

#include "../model/SignalRecorder.h"
#include "TestHome.h"
#include "VChatRoom.h"
#include "VLocalDBService.h"
#include "VQmlRegistration.h"
#include "VUtils.h"

namespace {
QDateTime at(int hour)
{
    return QDateTime(QDate(2024, 5, 1), QTime(hour, 0));
}
}  // namespace

class TestChatRoom : public QObject
{
    Q_OBJECT

    TestHome m_home{QStringLiteral("tst_chatroom")};

private slots:
    void initTestCase() { QVERIFY(m_home.use()); }

    // Each property set twice to the same value: its signals come once, in order,
    // and the room's record state follows.
    void settersSignalOnce_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<int>("stateAfter");
        const QStringList marked{"recordStateChanged"};
        QTest::newRow("id, saved room") << 0 << QByteArray("id") << QVariant("r1")
                                        << marked + QStringList{"idChanged(r1)"} << 2;
        QTest::newRow("id, new room")
            << 1 << QByteArray("id") << QVariant("r1") << QStringList{"idChanged(r1)"} << 1;
        QTest::newRow("isTop, saved room") << 0 << QByteArray("isTop") << QVariant(1)
                                           << marked + QStringList{"isTopChanged(1)"} << 2;
        QTest::newRow("isTop, changed room")
            << 2 << QByteArray("isTop") << QVariant(1) << QStringList{"isTopChanged(1)"} << 2;
        QTest::newRow("lastModifyDate, saved room")
            << 0 << QByteArray("lastModifyDate") << QVariant(at(9))
            << marked + QStringList{"lastModifyDateChanged"} << 2;
        QTest::newRow("unreadMessageCount") << 0 << QByteArray("unreadMessageCount") << QVariant(3)
                                            << QStringList{"unreadMessageCountChanged(0,3)"} << 0;
        QTest::newRow("lastMessage") << 0 << QByteArray("lastMessage") << QVariant("hi")
                                     << QStringList{"lastMessageChanged(hi)"} << 0;
        QTest::newRow("lastMessageId") << 0 << QByteArray("lastMessageId") << QVariant("m1")
                                       << QStringList{"lastMessageIdChanged(m1)"} << 0;
        QTest::newRow("convType") << 1 << QByteArray("convType") << QVariant(2)
                                  << QStringList{"convTypeChanged(2)"} << 1;
        QTest::newRow("convPeer") << 1 << QByteArray("convPeer") << QVariant("g1")
                                  << QStringList{"convPeerChanged(g1)"} << 1;
        QTest::newRow("isActiveChatPage") << 0 << QByteArray("isActiveChatPage") << QVariant(true)
                                          << QStringList{"isActiveChatPageChanged(true)"} << 0;
        QTest::newRow("recordState 2 on a saved room")
            << 0 << QByteArray("recordState") << QVariant(2) << marked << 2;
        QTest::newRow("recordState 2 never demotes a new room")
            << 1 << QByteArray("recordState") << QVariant(2) << QStringList() << 1;
        QTest::newRow("recordState 0 after a write")
            << 1 << QByteArray("recordState") << QVariant(0) << marked << 0;
    }
    void settersSignalOnce()
    {
        QFETCH(int, state);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QStringList, emitted);
        QFETCH(int, stateAfter);
        VChatRoom room;
        room.setRecordState(state == 2 ? 0 : state);  // a room reaches 2 only from 0
        room.setRecordState(state);
        QCOMPARE(room.recordState(), state);
        SignalRecorder recorder(&room);
        QVERIFY(room.setProperty(property, value));
        QVERIFY(room.setProperty(property, value));
        QCOMPARE(recorder.names, emitted);
        QCOMPARE(room.recordState(), stateAfter);
        if (!emitted.isEmpty())
            QCOMPARE(room.property(property), value);
    }

    // Entering and leaving the chat page both clear the unread count (the
    // room's own handler runs before the recorder hears the page signal).
    void activePageClearsUnread()
    {
        VChatRoom room;
        room.setUnreadMessageCount(3);
        SignalRecorder recorder(&room);
        room.setIsActiveChatPage(true);
        room.setUnreadMessageCount(2);
        room.setIsActiveChatPage(false);
        QCOMPARE(recorder.names,
                 QStringList({"unreadMessageCountChanged(3,0)", "isActiveChatPageChanged(true)",
                              "unreadMessageCountChanged(0,2)", "unreadMessageCountChanged(2,0)",
                              "isActiveChatPageChanged(false)"}));
    }

    // The peer shows through the one view of its type only; a gone peer leaves
    // no dangling view.
    void peerViews_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("category");
        QTest::newRow("person") << 0 << "" << 1;
        QTest::newRow("friend") << 1 << "peerToFriend" << 1;
        QTest::newRow("company") << 2 << "peerToCompany" << 2;
        QTest::newRow("project") << 3 << "peerToProject" << 3;
        QTest::newRow("group") << 4 << "peerToGroup" << 4;
        QTest::newRow("project group") << 8 << "peerToProjectGroup" << 5;
        QTest::newRow("department") << 10 << "peerToDepartment" << 6;
    }
    void peerViews()
    {
        QFETCH(int, kind);
        QFETCH(QString, view);
        QFETCH(int, category);
        const QHash<int, std::function<VPeerInfo*()>> make{
            {0, [] { return new VPeerInfo; }},    {1, [] { return new VFriendInfo; }},
            {2, [] { return new VCompanyInfo; }}, {3, [] { return new VProjectInfo; }},
            {4, [] { return new VGroupInfo; }},   {8, [] { return new VProjectGroup; }},
            {10, [] { return new VDepartment; }}};
        VPeerInfo* peer = make.value(kind)();
        QCOMPARE(int(peer->peerType()), kind);
        peer->setId(QStringLiteral("p1"));
        VChatRoom room(peer, nullptr);
        QCOMPARE(room.getPeer(), peer);
        QCOMPARE(room.getPeerId(), QStringLiteral("p1"));
        QCOMPARE(room.getPeerType(), category);
        const QStringList views{"peerToFriend", "peerToCompany",      "peerToProject",
                                "peerToGroup",  "peerToProjectGroup", "peerToDepartment"};
        for (const QString& name : views) {
            QObject* shown = room.property(name.toLatin1()).value<QObject*>();
            QCOMPARE(shown, name == view ? static_cast<QObject*>(peer) : nullptr);
        }
        delete peer;
        QVERIFY(!room.getPeer());
        QCOMPARE(room.getPeerId(), QString());
        QCOMPARE(room.getPeerType(), 1);
        for (const QString& name : views)
            QVERIFY(!room.property(name.toLatin1()).value<QObject*>());
    }

    void typedViewSetters()
    {
        VGroupInfo group;
        VChatRoom room;
        SignalRecorder recorder(&room);
        room.setPeerToGroup(&group);
        room.setPeerToGroup(&group);
        room.setPeerToGroup(nullptr);
        QCOMPARE(recorder.names, QStringList({"groupChanged(*)", "groupChanged(*)"}));
    }

    // A new room's row is a replace with its peer and creator; once written,
    // a change gives a row of its own columns that updates the stored one.
    void rowThroughTheStore()
    {
        VLocalDBService store;
        store.setup(QStringLiteral("LocalChatMessage"),
                    QStringLiteral(":/qml/entitycass/TolvEntities.json"),
                    QStringLiteral(":/qml/entitycass/upgrade/"));
        QVERIFY(store.openSqlDatabase(QStringLiteral("owner")));

        VFriendInfo peer;
        peer.setId(QStringLiteral("f1"));
        VChatRoom room(&peer, nullptr);
        room.setId(QStringLiteral("room-1"));
        room.setLastModifyDate(at(8));
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        QJsonObject row = room.getJson(QStringLiteral("u1"));
        QCOMPARE(QStringList(row.keys()),
                 QStringList({"CreateDate", "CreatePersonId", "Id", "IsTop", "LastModifyDate",
                              "PeerId", "PeerType", "RecordState"}));
        QCOMPARE(row.value("RecordState").toInt(), 4);
        QCOMPARE(row.value("PeerType").toInt(), 1);
        QCOMPARE(row.value("PeerId").toString(), QStringLiteral("f1"));
        QCOMPARE(row.value("CreatePersonId").toString(), QStringLiteral("u1"));
        QCOMPARE(row.value("LastModifyDate").toString(), VUtils::dateTimeToJson(at(8)));
        const QDateTime created = VUtils::jsonToDateTime(row.value("CreateDate").toString());
        QVERIFY(created.toMSecsSinceEpoch() >= before);
        QVERIFY(created.toMSecsSinceEpoch() <= QDateTime::currentMSecsSinceEpoch());

        QCOMPARE(store.saveChatRoom(row), 0);
        room.setRecordState(0);
        room.setIsTop(2);
        QCOMPARE(room.recordState(), 2);
        row = room.getJson(QStringLiteral("u1"));
        QCOMPARE(row, QJsonObject({{"Id", "room-1"},
                                   {"IsTop", 2},
                                   {"LastModifyDate", VUtils::dateTimeToJson(at(8))},
                                   {"RecordState", 2}}));
        QCOMPARE(store.saveChatRoom(row), 0);

        const QJsonObject saved = store.getLocalChatRoomByRoomId(QStringLiteral("room-1"));
        QCOMPARE(saved.value("IsTop").toInt(), 2);
        QCOMPARE(saved.value("PeerId").toString(), QStringLiteral("f1"));
        QCOMPARE(saved.value("PeerType").toInt(), 1);
        QCOMPARE(saved.value("CreatePersonId").toString(), QStringLiteral("u1"));
    }

    // A new room whose peer is gone still gives a row, with peer type 0.
    void rowWithoutPeer()
    {
        auto peer = std::make_unique<VGroupInfo>();
        peer->setId(QStringLiteral("g1"));
        VChatRoom room(peer.get(), nullptr);
        peer.reset();
        const QJsonObject row = room.getJson(QStringLiteral("u1"));
        QCOMPARE(row.value("PeerType").toInt(), 0);
        QCOMPARE(row.value("PeerId").toString(), QString());
        QCOMPARE(row.value("RecordState").toInt(), 4);
    }

    void creatableInQml()
    {
        VQmlRegistration::registerQmlTypes();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import VPeerInfo 1.0\nVChatRoom { isTop: 1; lastMessage: \"x\" }",
                          QUrl("inline.qml"));
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* room = qobject_cast<VChatRoom*>(object.data());
        QVERIFY(room);
        QCOMPARE(room->isTop(), 1);
        QCOMPARE(room->recordState(), 1);
    }
};

QTEST_MAIN(TestChatRoom)
#include "tst_chatroom.moc"
