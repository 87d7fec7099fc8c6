// The image, voice and file fetch flows through the chat-SDK binding against
// the emulator's gateway: a private libtim copy signed in as the sender.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

#include "GetMessageCallBack.h"
#include "SdkCallBack.h"
#include "LoginChatServiceCallBack.h"
#include "MessageLog.h"
#include "ProgramSetup.h"
#include "ReceiveMsgChatServiceListener.h"
#include "TimCopy.h"
#include "TimGateway.h"
#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VChatSdk.h"
#include "VDownloadImageFlow.h"
#include "VDownloadSoundFlow.h"
#include "VFriendInfo.h"
#include "VRecvFileFlow.h"
#include "libtim.h"

namespace {
const QString kA = QStringLiteral("tx-a");
const QString kB = QStringLiteral("tx-b");
// A's login reports through these empty callbacks, so its outcome has to be observed another way:
// initTestCase polls TIMGetLoginUser instead.
void quiet(void*) {}
void quietError(int, const char*, void*) {}
}  // namespace

// One expensive fixture serves every test. initTestCase signs in both users, has A send a single
// message, and keeps its locator; each test then builds fresh VChatMessageInfo objects around that
// locator and runs a flow on them. Qt Test runs the slots in the order they are declared, which
// matters because the last one stops the gateway.
class TstMediaFlows : public QObject
{
    Q_OBJECT
private:
    TimGateway m_gw;
    QTemporaryDir m_tmp;
    VChatSdk* m_sdk = nullptr;
    ReceiveMsgChatServiceListener m_listener;
    // Its signals as the test's thread hears them (made once their types are registered).
    SdkRelay<ReceiveMsgChatServiceListener>* m_heard = nullptr;
    // The process holds two logins at once: m_sdk is signed in as kB and this copy as kA. Calls
    // made through m_a act for the sender, while the plain TIM functions do not go through it.
    TimCopy m_a;
    VFriendInfo* m_peer = nullptr;
    VChatRoom* m_room = nullptr;
    // Filled once in initTestCase and copied into each message that message() builds.
    VMsgLocator m_locator;

    bool sendFromA(const QList<TIMMsgElemHandle>& elems) { return m_a.send(1, kB.toUtf8(), elems); }
    // Writes bytes under the temporary directory and returns the path. The local QFile closes on
    // return, so the data is flushed before a caller hands the path on. The file() slot below is
    // an overload that takes no arguments.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_tmp.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Gives each test a message with its own state, though all point at the same sent message. The
    // type picks the element that a test fetches: 2 for the recording, 3 for the picture, 5 for
    // the file.
    VChatMessageInfo* message(int type)
    {
        VChatMessageInfo* m = m_room->createChatMessageInfo();
        m->setMessageType(type);
        m->setMsgLocator(m_locator);
        return m;
    }
    // Adds a fault rule to the gateway; a times of 0 leaves the field out, so the rule carries no
    // limit. The QVERIFY returns from this helper only: a failure is recorded, but the calling
    // test runs on.
    void fault(const QString& op, const QString& action, int times = 0)
    {
        bool ok = false;
        QJsonObject f{{"op", op}, {"action", action}};
        if (times)
            f.insert("times", times);
        m_gw.control("POST", QStringLiteral("/gateway/faults"), f, &ok);
        QVERIFY(ok);
    }

private slots:
    void initTestCase()
    {
        MessageLog::install();
        // Queued signals and QSignalSpy can carry these argument types only once they are
        // registered, so this comes before the relay and the first spy.
        qRegisterMetaType<uint64_t>("uint64_t");
        qRegisterMetaType<VMsgLocator>("VMsgLocator");
        qRegisterMetaType<ImageMetaData>("ImageMetaData");
        qRegisterMetaType<VChatMessageInfo*>();
        qRegisterMetaType<std::vector<LocalMessage>>("std::vector<LocalMessage>");
        QVERIFY2(m_gw.start(), qPrintable(m_gw.lastError()));
        // The relay is attached before the listener is handed to the SDK, so no early signal is
        // missed.
        m_heard = new SdkRelay<ReceiveMsgChatServiceListener>(&m_listener);
        m_sdk = VChatSdk::instance();
        QVERIFY(ProgramSetup::initChatSdk(m_sdk, m_tmp.filePath("chat"),
                                          QString::fromLatin1(m_gw.url()), &m_listener));
        SdkCallBack<LoginChatServiceCallBack> in;
        QSignalSpy ok(in.relay(), &LoginChatServiceCallBack::loginSuccess);
        m_sdk->login(kB, m_gw.sign(kB), in.arm());
        QTRY_COMPARE(ok.count(), 1);

        QVERIFY2(m_a.load(m_tmp.path(), QStringLiteral("a")), qPrintable(m_a.error));
        const QByteArray dir = QFile::encodeName(m_tmp.filePath(QStringLiteral("a")));
        // The sender gets its own data directory, set before TIMInit and separate from the "chat"
        // one that m_sdk uses.
        m_a.TIMSetPath(dir.constData());
        QCOMPARE(m_a.TIMInit(m_gw.url().constData()), 0);
        const QByteArray sig = m_gw.sign(kA).toUtf8();
        TIMUserInfo user{"36862", "1400000001", "tx-a"};
        TIMCommCB cb{quiet, quietError, nullptr};
        QCOMPARE(m_a.TIMLogin(1400000001, &user, sig.constData(), &cb), 0);
        // TIMLogin returning 0 only means the request was accepted. Sending has to wait until a
        // login user is reported.
        QTRY_COMPARE(m_a.TIMGetLoginUser(nullptr, nullptr), 0);

        // One message of A's with a picture, a recording and a file.
        QImage img(1024, 768, QImage::Format_RGB32);
        // A new QImage has undefined pixels until filled. Its 1024x768 size is what makes image()
        // expect 204, 153, 5 and 4.
        img.fill(Qt::blue);
        const QString png = m_tmp.filePath(QStringLiteral("p.png"));
        QVERIFY(img.save(png));
        const QString voice = file(QStringLiteral("v.raw"), QByteArray("voice-bytes"));
        const QString doc = file(QStringLiteral("doc.txt"), QByteArray("document"));
        TIMMsgElemHandle image = m_a.imageElem(png);
        // The 12 given here comes back in sound() as the "|12" suffix of the message text.
        TIMMsgElemHandle sound = m_a.soundElem(voice, 12);
        TIMMsgElemHandle attachment = m_a.fileElem(doc, "doc.txt");
        QSignalSpy arrived(m_heard->relay(), &ReceiveMsgChatServiceListener::receiveNewMessage);
        QVERIFY(sendFromA({image, sound, attachment}));
        // Three signals are awaited for one sent message, one for each of its elements.
        QTRY_VERIFY(arrived.count() >= 3);

        SdkCallBack<GetMessageCallBack> local;
        QSignalSpy read(local.relay(), &GetMessageCallBack::getMessageSuccess);
        QVERIFY(m_sdk->getLocalMessages(1, kA, local.arm(), 1, false));
        QTRY_COMPARE(read.count(), 1);
        const auto list = read.first().at(0).value<std::vector<LocalMessage>>();
        QVERIFY(!list.empty());
        // The picture, recording and file belong to one message, so a single locator serves all
        // three kinds of fetch.
        m_locator = list.front().locator;

        m_peer = new VFriendInfo(this);
        m_peer->setId(QStringLiteral("u-a"));
        m_peer->setTXUserId(kA);
        m_room = new VChatRoom(m_peer, this);
    }
    // Both SDK logins are shut down while the gateway still exists, and the relay is deleted only
    // after m_sdk has been uninitialised, so it outlives the SDK's use of the listener.
    void cleanupTestCase()
    {
        m_a.TIMUninit();
        m_sdk->uninit();
        m_gw.stop();
        delete m_heard;
        MessageLog::uninstall();
    }
    // Runs before each test, and clears the faults a previous one left, such as the unlimited drop
    // at the end of stuckFetch.
    void init() { m_gw.control("DELETE", QStringLiteral("/gateway/faults")); }

    void fittedSizes_data()
    {
        // The rows agree with a scale of side / 256 + 1 for each side, both sides then being
        // divided by the larger scale. For 1024x768 the scales are 5 and 4, giving 1024 / 5 = 204
        // and 768 / 5 = 153; for 256x10 they are 2 and 1, giving 128 and 5.
        QTest::addColumn<unsigned>("width");
        QTest::addColumn<unsigned>("height");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("200x100") << 200u << 100u << QStringList{"200", "100", "1", "1"};
        QTest::newRow("1024x768") << 1024u << 768u << QStringList{"204", "153", "5", "4"};
        QTest::newRow("100x600") << 100u << 600u << QStringList{"33", "200", "1", "3"};
        QTest::newRow("256x10") << 256u << 10u << QStringList{"128", "5", "2", "1"};
    }
    void fittedSizes()
    {
        QFETCH(unsigned, width);
        QFETCH(unsigned, height);
        QFETCH(QStringList, pieces);
        const QString snippet =
            VDownloadImageFlow::imageSnippet(QStringLiteral("/pics/a#1.png"), width, height);
        const QStringList parts = snippet.split(QLatin1Char('"'));
        // Five quoted attributes mean ten quotes and so eleven parts: the odd ones are values, the
        // even ones the markup between them.
        QCOMPARE(parts.size(), 11);
        QCOMPARE(parts.at(0), QStringLiteral("<html><body><img src = "));
        // The # in the file name has to be escaped as %23, or the URL would end there and the rest
        // be read as a fragment.
        QCOMPARE(parts.at(1), QStringLiteral("file:///pics/a%231.png"));
        QCOMPARE(parts.at(2), QStringLiteral(" width = "));
        QCOMPARE(parts.at(4), QStringLiteral(" height = "));
        QCOMPARE(parts.at(6), QStringLiteral(" widthScale = "));
        QCOMPARE(parts.at(8), QStringLiteral(" heightScale = "));
        QCOMPARE(parts.at(10), QStringLiteral("></body></html>"));
        QCOMPARE((QStringList{parts.at(3), parts.at(5), parts.at(7), parts.at(9)}), pieces);
    }

    // A picture arrives once however often it is asked for; the room's
    // image-fetch count covers the fetch.
    void image()
    {
        VDownloadImageFlow flow;
        flow.init(m_sdk);
        QSignalSpy ok(&flow, &VDownloadImageFlow::getImageSuccess);
        VChatMessageInfo* m = message(3);
        flow.execute(m);
        flow.execute(m);
        // Checked before the event loop runs again, so the fetch is still under way: state 1 is
        // fetching, 2 is fetched and -1 is failed. The second execute() must not have raised the
        // room's count to 2.
        QCOMPARE(m->imageState(), 1);
        QCOMPARE(m_room->imageFetchCount(), 1);
        QTRY_COMPARE(ok.count(), 1);
        QCOMPARE(m->imageState(), 2);
        QCOMPARE(m_room->imageFetchCount(), 0);
        QVERIFY(QFile::exists(m->filePath()));
        const QStringList parts = m->message().split(QLatin1Char('"'));
        QCOMPARE(parts.at(1), QUrl::fromLocalFile(m->filePath()).toString());
        QCOMPARE((QStringList{parts.at(3), parts.at(5), parts.at(7), parts.at(9)}),
                 (QStringList{"204", "153", "5", "4"}));
        // Leaves time for a second completion to show up, which the count of 1 then rules out.
        QTest::qWait(100);
        QCOMPARE(ok.count(), 1);
    }

    void sound()
    {
        VDownloadSoundFlow flow;
        flow.init(m_sdk);
        QSignalSpy ok(&flow, &VDownloadSoundFlow::getSoundSuccess);
        VChatMessageInfo* m = message(2);
        flow.execute(m);
        QTRY_COMPARE(ok.count(), 1);
        QCOMPARE(m->message(), m->filePath() + QStringLiteral("|12"));
        QFile f(m->filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("voice-bytes"));
    }

    void file()
    {
        VRecvFileFlow flow;
        flow.init(nullptr, m_sdk, nullptr);
        QSignalSpy ok(&flow, &VRecvFileFlow::getFileSuccess);
        VChatMessageInfo* m = message(5);
        const QString target = m_tmp.filePath(QStringLiteral("got.txt"));
        // The bytes go to target. The third argument is only expected back in the signal, so
        // nothing needs to exist at that path.
        flow.execute(m, target, QStringLiteral("/chosen/doc.txt"));
        QTRY_COMPARE(ok.count(), 1);
        QCOMPARE(ok.first().at(0).value<VChatMessageInfo*>(), m);
        QCOMPARE(ok.first().at(1).toString(), QStringLiteral("/chosen/doc.txt"));
        QCOMPARE(ok.first().at(2).toString(), target);
        QCOMPARE(m->filePath(), target);
        QCOMPARE(m->message(), target);
        QVERIFY(m->isRead());
        QCOMPARE(m->messageState(), 1);
    }

    // The gateway never answers the first download: the fetch times out and
    // the next one runs; a late answer completes nothing.
    void stuckFetch()
    {
        // Limited to one use, so the first fetch hangs and the second is answered.
        fault(QStringLiteral("download"), QStringLiteral("drop"), 1);
        VDownloadImageFlow images;
        images.init(m_sdk);
        images.setFetchTimeout(300);
        // The next fetch starts once the first has failed, with a time-out it does not race.
        QObject longer;
        // Sender and context object live on the same thread, so the lambda runs inside the emit
        // and the longer time-out is set before control returns to the flow.
        connect(&images, &VDownloadImageFlow::getImageError, &longer,
                [&images] { images.setFetchTimeout(30000); });
        QSignalSpy failed(&images, &VDownloadImageFlow::getImageError);
        QSignalSpy ok(&images, &VDownloadImageFlow::getImageSuccess);
        VChatMessageInfo* first = message(3);
        VChatMessageInfo* second = message(3);
        images.execute(first);
        // Waits behind the first message, since the flow fetches one at a time. The room's count
        // must return to 0 after one failure and one success.
        images.execute(second);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(first->imageState(), -1);
        QTRY_COMPARE(ok.count(), 1);
        QCOMPARE(second->imageState(), 2);
        QCOMPARE(m_room->imageFetchCount(), 0);

        // No count this time, so downloads keep being dropped until init() clears the rule.
        fault(QStringLiteral("download"), QStringLiteral("drop"));
        VRecvFileFlow files;
        files.init(nullptr, m_sdk, nullptr);
        files.setFetchTimeout(300);
        QSignalSpy fileFailed(&files, &VRecvFileFlow::getFileError);
        files.execute(message(5), m_tmp.filePath(QStringLiteral("late.txt")), QString());
        QTRY_COMPARE(fileFailed.count(), 1);
        // A time-out is reported as 991, unlike the -1 that refusedAtOnce expects when the request
        // is turned down at the start.
        QCOMPARE(fileFailed.first().at(0).toInt(), 991);
        QVERIFY(!fileFailed.first().at(1).toString().isEmpty());
        QCOMPARE(files.state(), int(VChatMediaFlow::Idle));
    }

    // Last: with the gateway gone the binding refuses at once, and each flow says so.
    void refusedAtOnce()
    {
        bool ok = false;
        m_gw.control("POST", QStringLiteral("/gateway/stop"), QJsonObject(), &ok);
        QVERIFY(ok);
        // The receiver's library needs a moment to notice the lost connection; until then a fetch
        // might still be accepted rather than refused.
        QTRY_COMPARE(TIMGetNetWorkStatus(), int(kTIMDisconnected));

        VRecvFileFlow files;
        files.init(nullptr, m_sdk, nullptr);
        QSignalSpy fileFailed(&files, &VRecvFileFlow::getFileError);
        files.execute(message(5), m_tmp.filePath(QStringLiteral("no.txt")), QString());
        // A plain QCOMPARE, without waiting: the error must be emitted inside execute(), which is
        // why the spy is attached beforehand.
        QCOMPARE(fileFailed.count(), 1);
        QCOMPARE(fileFailed.first().at(0).toInt(), -1);
        QVERIFY(!fileFailed.first().at(1).toString().isEmpty());

        VDownloadSoundFlow sounds;
        sounds.init(m_sdk);
        QSignalSpy soundFailed(&sounds, &VDownloadSoundFlow::getSoundError);
        sounds.execute(message(2));
        QCOMPARE(soundFailed.count(), 1);

        VDownloadImageFlow images;
        images.init(m_sdk);
        VChatMessageInfo* m = message(3);
        images.execute(m);
        QCOMPARE(m->imageState(), -1);
        // A refused fetch must not leave the room counting it as under way, nor the flow stuck in
        // a busy state.
        QCOMPARE(m_room->imageFetchCount(), 0);
        QCOMPARE(images.state(), int(VChatMediaFlow::Idle));
    }
};

QTEST_MAIN(TstMediaFlows)
#include "tst_mediaflows.moc"
