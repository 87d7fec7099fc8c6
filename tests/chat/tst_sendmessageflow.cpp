// The send-message flow against the emulator's REST services and its
// instant-messaging gateway, the binding signed in as the sender.

#include <QImage>
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "GetMessageCallBack.h"
#include "SdkCallBack.h"
#include "LoginChatServiceCallBack.h"
#include "MessageLog.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VChatSdk.h"
#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VNetworkDBService.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VSendMessageFlow.h"
#include "VSpaceInfo.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

class TstSendMessageFlow : public QObject
{
    Q_OBJECT
private:
    TestEmulator emulator;
    QTemporaryDir dir;
    QSettings* settings = nullptr;
    VTolVaneUser* user = nullptr;
    VNetworkDBService* service = nullptr;
    VSendMessageFlow* flow = nullptr;
    VChatSdk* sdk = nullptr;

    VChatRoom* room(const QString& id = QString())
    {
        auto* peer = new VFriendInfo(this);
        peer->setId("u-1002");
        peer->setTXUserId("tx-1002");
        auto* r = new VChatRoom(peer, peer);
        r->setId(id);
        return r;
    }
    VChatMessageInfo* text(VChatRoom* r, const QString& t)
    {
        VChatMessageInfo* m = r->createChatMessageInfo();
        m->setMessageType(1);
        m->setOrigMessage(t);
        return m;
    }
    int calls(const char* method)
    {
        return emulator.requestsTo("ChatMessageService", method).size();
    }
    void gatewayFault(const QJsonObject& fault)
    {
        emulator.control("POST", "/gateway/faults", fault);
    }
    static VPeerInfo* peerOfType(VPeerInfo::VPeerType type, QObject* parent)
    {
        switch (type) {
            case VPeerInfo::Company:
                return new VCompanyInfo(parent);
            case VPeerInfo::Project:
                return new VProjectInfo(parent);
            case VPeerInfo::Group:
                return new VGroupInfo(parent);
            case VPeerInfo::ProjectGroup:
                return new VProjectGroup(parent);
            case VPeerInfo::Department:
                return new VDepartment(parent);
            case VPeerInfo::Space:
                return new VSpaceInfo(parent);
            default:
                return new VFriendInfo(parent);
        }
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<VChatRoom*>();
        qRegisterMetaType<VChatMessageInfo*>();
        qRegisterMetaType<uint64_t>("uint64_t");
        qRegisterMetaType<VMsgLocator>("VMsgLocator");
        qRegisterMetaType<ImageMetaData>("ImageMetaData");
        qRegisterMetaType<std::vector<LocalMessage>>("std::vector<LocalMessage>");
        MessageLog::install();
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        sdk = VChatSdk::instance();
        QVERIFY(ProgramSetup::initChatSdk(sdk, dir.filePath("chat"), emulator.gatewayUrl()));
        SdkCallBack<LoginChatServiceCallBack> in;
        QSignalSpy ok(in.relay(), &LoginChatServiceCallBack::loginSuccess);
        sdk->login("tx-1001", emulator.gatewaySignature("tx-1001"), in.arm());
        QTRY_COMPARE(ok.count(), 1);
    }
    void cleanupTestCase()
    {
        sdk->uninit();
        MessageLog::uninstall();
    }

    void init()
    {
        ProgramSetup::pointAt(settings, emulator);
        emulator.clearFaults();
        emulator.clearLog();
        emulator.control("DELETE", "/gateway/faults");
        user = new VTolVaneUser(this);
        service = new VNetworkDBService;
        service->setServer(user, "1.3.9.342");
        ProgramSetup::pointServices(service, emulator);
        ProgramSetup::signIn(user, emulator);
        flow = new VSendMessageFlow;
        flow->init(user, sdk, service);
        flow->setRequestTimeout(5000);
        flow->setSdkTimeout(5000);
    }
    void cleanup()
    {
        delete flow;
        delete service;
        delete user;
    }

    // One room-id request, then the record, then the SDK; the next message
    // finds the id.
    void roomWithoutId()
    {
        VChatRoom* r = room();
        QSignalSpy done(flow, &VSendMessageFlow::sendMessageSuccess);
        VChatMessageInfo* first = text(r, "hello 你好");
        VChatMessageInfo* second = text(r, "again");
        flow->execute(r, first);
        flow->execute(r, second);
        QTRY_COMPARE(done.count(), 2);
        QVERIFY(!r->getId().isEmpty());
        QCOMPARE(calls("getChatRoom"), 1);
        QTRY_COMPARE(calls("sendMessage"), 2);
        QCOMPARE(done.at(0).at(1).value<VChatMessageInfo*>(), first);
        QCOMPARE(first->messageId(), QString::number(first->getMsgLocator().msgId));
        QVERIFY(first->isRead());
        QVERIFY(first->getMsgLocator().isValid());
        const QJsonObject body = emulator.requestBody(
            emulator.requestsTo("ChatMessageService", "sendMessage").first().toObject());
        QCOMPARE(body.value("chatRoomId").toString(), r->getId());
        QCOMPARE(body.value("messageType").toInt(), 1);
        QCOMPARE(flow->state(), 1);
    }

    void sdkFailureText()
    {
        gatewayFault(
            {{"op", "send"}, {"action", "fail"}, {"code", 10010}, {"error", "x"}, {"times", 1}});
        VChatRoom* r = room("room-f");
        QSignalSpy failed(flow, &VSendMessageFlow::sendMessageError);
        VChatMessageInfo* m = text(r, "refused");
        flow->execute(r, m);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), 10010);
        QCOMPARE(failed.at(0).at(1).toString(), VUtils::getTXErrorText(10010));
        QCOMPARE(failed.at(0).at(2).toString(), QStringLiteral("发送消息失败"));
        QCOMPARE(failed.at(0).at(3).toString(), QStringLiteral("room-f"));
        QCOMPARE(failed.at(0).at(4).toString(), m->messageId());
        // The binding refuses type 7 at once: -1 and the table's default text.
        VChatMessageInfo* tips = text(r, "tips");
        tips->setMessageType(7);
        flow->execute(r, tips);
        QTRY_COMPARE(failed.count(), 2);
        QCOMPARE(failed.at(1).at(0).toInt(), -1);
    }

    // The SDK answers after the time-out: 991 first, then the late success
    // completes that message and never the next one.
    void lateSuccessMarksItsMessage()
    {
        gatewayFault({{"op", "send"}, {"action", "delay"}, {"delayMs", 400}, {"times", 1}});
        flow->setSdkTimeout(100);
        VChatRoom* r = room("room-late");
        QSignalSpy done(flow, &VSendMessageFlow::sendMessageSuccess);
        QSignalSpy failed(flow, &VSendMessageFlow::sendMessageError);
        VChatMessageInfo* slow = text(r, "slow");
        VChatMessageInfo* next = text(r, "next");
        const QString slowId = slow->messageId();
        flow->execute(r, slow);
        flow->execute(r, next);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), 991);
        QCOMPARE(failed.at(0).at(4).toString(), slowId);
        QTRY_COMPARE(done.count(), 2);
        QList<VChatMessageInfo*> completed{done.at(0).at(1).value<VChatMessageInfo*>(),
                                           done.at(1).at(1).value<VChatMessageInfo*>()};
        QVERIFY(completed.contains(slow));
        QVERIFY(completed.contains(next));
        QVERIFY(slow->getMsgLocator().msgId != next->getMsgLocator().msgId);
        QCOMPARE(slow->messageId(), QString::number(slow->getMsgLocator().msgId));
    }

    void contentAndConversation_data()
    {
        QTest::addColumn<VPeerInfo::VPeerType>("peerType");
        QTest::addColumn<int>("messageType");
        QTest::addColumn<QString>("origMessage");
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<int>("convType");
        QTest::addColumn<QString>("received");
        const QString png = dir.filePath("table.png");
        const QString doc = dir.filePath("table-doc.txt");
        QImage img(4, 3, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.save(png);
        QFile f(doc);
        f.open(QIODevice::WriteOnly);
        f.write("document");
        f.close();
        const QString unused = dir.filePath("no-such-file");
        // The conversation type follows the peer: groups of every kind are 2.
        QTest::newRow("text, friend") << VPeerInfo::Friend << 1 << QStringLiteral("hi 你好")
                                      << unused << 1 << QStringLiteral("hi 你好");
        QTest::newRow("text, company") << VPeerInfo::Company << 1 << QStringLiteral("to all")
                                       << unused << 2 << QStringLiteral("to all");
        QTest::newRow("text, project")
            << VPeerInfo::Project << 1 << QStringLiteral("p") << unused << 2 << QStringLiteral("p");
        QTest::newRow("text, group")
            << VPeerInfo::Group << 1 << QStringLiteral("g") << unused << 2 << QStringLiteral("g");
        QTest::newRow("text, project group") << VPeerInfo::ProjectGroup << 1 << QStringLiteral("pg")
                                             << unused << 2 << QStringLiteral("pg");
        QTest::newRow("text, department") << VPeerInfo::Department << 1 << QStringLiteral("d")
                                          << unused << 2 << QStringLiteral("d");
        // A space is a group object, but not a group conversation.
        QTest::newRow("text, space")
            << VPeerInfo::Space << 1 << QStringLiteral("s") << unused << 1 << QStringLiteral("s");
        // Images and files go by their path; the text beside them is not sent.
        QTest::newRow("image, friend")
            << VPeerInfo::Friend << 3 << QStringLiteral("not a path") << png << 1 << QString();
        QTest::newRow("file, group") << VPeerInfo::Group << 5 << QStringLiteral("not a path") << doc
                                     << 2 << QStringLiteral("table-doc.txt");
        QTest::newRow("face, friend") << VPeerInfo::Friend << 4 << QStringLiteral("33") << unused
                                      << 1 << QStringLiteral("33");
        QTest::newRow("custom, department")
            << VPeerInfo::Department << 8 << QStringLiteral("{\"k\":1}") << unused << 2
            << QStringLiteral("{\"k\":1}");
    }

    // What the SDK got, read back from the gateway's history of the conversation.
    void contentAndConversation()
    {
        QFETCH(VPeerInfo::VPeerType, peerType);
        QFETCH(int, messageType);
        QFETCH(QString, origMessage);
        QFETCH(QString, filePath);
        QFETCH(int, convType);
        QFETCH(QString, received);
        const QString imId = QStringLiteral("im-%1-%2").arg(int(peerType)).arg(messageType);
        if (convType == 2) {
            bool ok = false;
            emulator.control("POST", "/gateway/groups",
                             {{"id", imId}, {"members", QJsonArray{"tx-1001", "tx-1002"}}}, &ok);
            QVERIFY(ok);
        }
        VPeerInfo* peer = peerOfType(peerType, this);
        QCOMPARE(peer->peerType(), peerType);
        peer->setId("peer-" + imId);
        peer->setTXUserId(imId);
        auto* r = new VChatRoom(peer, peer);
        r->setId("room-" + imId);
        VChatMessageInfo* m = r->createChatMessageInfo();
        m->setMessageType(messageType);
        m->setOrigMessage(origMessage);
        m->setFilePath(filePath);
        QSignalSpy done(flow, &VSendMessageFlow::sendMessageSuccess);
        QSignalSpy failed(flow, &VSendMessageFlow::sendMessageError);
        flow->execute(r, m);
        QTRY_COMPARE(done.count() + failed.count(), 1);
        QCOMPARE(done.count(), 1);

        SdkCallBack<GetMessageCallBack> read;
        QSignalSpy got(read.relay(), &GetMessageCallBack::getMessageSuccess);
        QVERIFY(sdk->getLocalMessages(convType, imId, read.arm(), 1, true));
        QTRY_COMPARE(got.count(), 1);
        const auto list = got.at(0).at(0).value<std::vector<LocalMessage>>();
        QCOMPARE(int(list.size()), 1);
        QCOMPARE(list[0].conversationType, convType);
        QCOMPARE(QString::fromStdString(list[0].conversationPeer), imId);
        QCOMPARE(list[0].messageType, messageType);
        if (messageType == 3) {
            QCOMPARE(list[0].imageMetaData.width, 4u);
            QCOMPARE(list[0].imageMetaData.height, 3u);
        } else {
            QCOMPARE(QString::fromStdString(list[0].message), received);
        }
        delete peer;
    }

    // Alice works in Site Operations, below the company's root department.
    void departmentRooms_data()
    {
        QTest::addColumn<QString>("departmentId");
        QTest::addColumn<bool>("sent");
        QTest::newRow("own department") << QStringLiteral("d-3003") << true;
        QTest::newRow("root, through a child") << QStringLiteral("d-3000") << true;
        QTest::newRow("sibling branch") << QStringLiteral("d-3001") << false;
        QTest::newRow("below a sibling") << QStringLiteral("d-3002") << false;
        QTest::newRow("other company") << QStringLiteral("d-3010") << false;
    }
    void departmentRooms()
    {
        QFETCH(QString, departmentId);
        QFETCH(bool, sent);
        auto* department = new VDepartment(this);
        department->setId(departmentId);
        department->setTXUserId("tx-" + departmentId);
        auto* r = new VChatRoom(department, department);
        VChatMessageInfo* m = text(r, "to the department");
        QSignalSpy done(flow, &VSendMessageFlow::sendMessageSuccess);
        QSignalSpy failed(flow, &VSendMessageFlow::sendMessageError);
        flow->execute(r, m);
        QTRY_COMPARE(done.count() + failed.count(), 1);
        QCOMPARE(done.count(), sent ? 1 : 0);
        if (!sent) {
            // The page finds the failed message by its id: the room may have none.
            QCOMPARE(failed.at(0).at(4).toString(), m->messageId());
            QCOMPARE(calls("sendMessage"), 0);
        } else {
            QVERIFY(!r->getId().isEmpty());
            QTRY_COMPARE(calls("sendMessage"), 1);
        }
        delete department;
    }

    // A record the server refuses: the SDK send still succeeds, and the record
    // goes again before the next one.
    void recordResent()
    {
        QVERIFY(emulator.setFault("ChatMessageService", "sendMessage",
                                  {{"action", "http500"}, {"times", 3}}));
        VChatRoom* r = room();
        QSignalSpy done(flow, &VSendMessageFlow::sendMessageSuccess);
        flow->execute(r, text(r, "first"));
        QTRY_COMPARE(done.count(), 1);
        // The record failed for good and waits for the next one.
        QTRY_VERIFY(MessageLog::contains(QStringLiteral("sent again with the next record")));
        QCOMPARE(flow->recordFlow()->queueSize(), 1);
        flow->execute(r, text(r, "second"));
        QTRY_COMPARE(done.count(), 2);
        QTRY_COMPARE(flow->recordFlow()->queueSize(), 0);
        const QJsonArray records = emulator.requestsTo("ChatMessageService", "sendMessage");
        QCOMPARE(records.size(), 5);
        const QString last =
            emulator.requestBody(records.last().toObject()).value("message").toString();
        const QString beforeLast = emulator.requestBody(records.at(records.size() - 2).toObject())
                                       .value("message")
                                       .toString();
        QCOMPARE(QUrl::fromPercentEncoding(beforeLast.toUtf8()), QStringLiteral("first"));
        QCOMPARE(QUrl::fromPercentEncoding(last.toUtf8()), QStringLiteral("second"));
    }

    // A room-id time-out of this flow cancels only its own request.
    void roomIdTimeout()
    {
        QVERIFY(emulator.setFault("ChatMessageService", "getChatRoom",
                                  {{"action", "silence"}, {"times", 1}}));
        flow->setRequestTimeout(150);
        // The message behind is sent once the first has failed, with a time-out it does not race.
        QObject longer;
        connect(flow, &VSendMessageFlow::sendMessageError, &longer,
                [this] { flow->setRequestTimeout(30000); });
        VChatRoom* r = room();
        QSignalSpy failed(flow, &VSendMessageFlow::sendMessageError);
        QSignalSpy done(flow, &VSendMessageFlow::sendMessageSuccess);
        flow->execute(r, text(r, "no id"));
        VChatRoom* other = room("has-id");
        flow->execute(other, text(other, "behind"));
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), 991);
        QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("发送消息超时"));
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(failed.count(), 1);
    }
};

QTEST_MAIN(TstSendMessageFlow)
#include "tst_sendmessageflow.moc"
