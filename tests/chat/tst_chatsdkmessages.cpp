// The chat-SDK binding's readers, sending, lookup jobs, media fetch and
// adapters against a real gateway: the binding signed in as one user, a
// private libtim copy as the other.

#include <sys/resource.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <thread>

#include "AVServiceListener.h"
#include "SdkCallBack.h"
#include "DesktopShareServiceCallBack.h"
#include "ForceOffLineCallBack.h"
#include "GetMessageCallBack.h"
#include "LoginChatServiceCallBack.h"
#include "LogoutChatServiceCallBack.h"
#include "MessageLog.h"
#include "ProgramSetup.h"
#include "ReceiveMsgChatServiceListener.h"
#include "ReceiveMsgGetFileCallBack.h"
#include "ReceiveMsgGetImageCallBack.h"
#include "ReceiveMsgGetSoundCallBack.h"
#include "SendMsgChatServiceCallBack.h"
#include "SyncMessageCallBack.h"
#include "TimCopy.h"
#include "TimGateway.h"
#include "VChatSdk.h"
#include "libtim.h"

namespace {

// The gateway's two accounts. A is driven through the private library copy in m_a, B through the
// binding under test. elementTable swaps the binding over to A for a while and must put both sides
// back before it ends.
const QString kA = QStringLiteral("tx-a");
const QString kB = QStringLiteral("tx-b");

// One expected record: the message type code and the text the reader should produce for it.
struct Rec
{
    int type;
    QString message;
};

// Unpacks a signal argument. QVariant::value gives a default-constructed vector when the variant
// holds another type, so a type mismatch shows up here as an empty list, not as an error.
QList<LocalMessage> asList(const QVariant& v)
{
    const auto list = v.value<std::vector<LocalMessage>>();
    return QList<LocalMessage>(list.begin(), list.end());
}

QString s(const std::string& b)
{
    return QString::fromStdString(b);
}

// A signal may come before a wait starts.
bool waitFor(QSignalSpy& spy, int n = 1, int ms = 30000)
{
    // Compares the total count, not new arrivals, so a spy that already holds n signals returns at
    // once. A spy used for a second wait must be cleared or emptied first, as
    // givenPathAndEmptyFile does with failed. The short qWait keeps the event loop running;
    // signals queued from SDK threads are delivered only there.
    QElapsedTimer t;
    t.start();
    while (spy.count() < n && t.elapsed() < ms)
        QTest::qWait(5);
    return spy.count() >= n;
}

// A list read through the binding, waited for on the GUI thread.
struct ListRead
{
    // Declared before the spies because their initialisers call cb.relay(), and members are built
    // in declaration order. Being destroyed in reverse order, the spies also go before the relay
    // they listen to.
    SdkCallBack<GetMessageCallBack> cb;
    QSignalSpy ok{cb.relay(), &GetMessageCallBack::getMessageSuccess};
    QSignalSpy failed{cb.relay(), &GetMessageCallBack::getMessageError};
    QList<LocalMessage> wait()
    {
        // A timeout gives an empty list too, the same as a successful read of nothing. A caller
        // that must tell the two apart waits on ok itself, as pagingByLocator does for the
        // vanished locator.
        if (!waitFor(ok))
            return {};
        // Takes the signal out of the spy, so a second wait() on the same object needs another
        // getMessageSuccess.
        return asList(ok.takeFirst().at(0));
    }
};

// Callbacks for calls on the private copy whose outcome is not read from them. Login is confirmed
// by polling TIMGetLoginUser instead.
void quiet(void*) {}
void quietError(int, const char*, void*) {}

}  // namespace

// Qt Test runs the private slots in declaration order on one object, and the tests share state
// through it: both signed-in users, the message history and the files in m_tmp. elementTable
// writes p.png and doc.txt, which sendTable sends again, and closedConnection stops the gateway,
// so it has to stay last. A new test should use its own conversation if it counts unread messages
// or records.
class TstChatSdkMessages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this before each test function and again before each data row.
    void init();
    void elementTable();
    void groupTips();
    void ownUnreadComesBackRead();
    void pagingByLocator();
    void voiceDownloadRefused();
    void fileNames_data();
    void fileNames();
    void givenPathAndEmptyFile();
    void writeStopsShort();
    void hostilePeers_data();
    void hostilePeers();
    void sendTable_data();
    void sendTable();
    void sendSuccessAndFailure();
    void adaptersReachGuiThread();
    void closedConnection();

private:
    // These two act on the binding only; user A in m_a is signed in and out by hand in
    // initTestCase and elementTable.
    bool signInB();
    bool signOut();
    QString file(const QString& name, const QByteArray& bytes);
    // Sends one message of the given elements from A; waits for the gateway's answer.
    bool sendFromA(int convType, const QString& peer, const QList<TIMMsgElemHandle>& elems);
    TIMMsgElemHandle aFile(const QString& path, const QByteArray& name);
    // Waits until B's listener delivered n records; gives them.
    QList<QVariantList> received(int n);
    // Locator of the newest record in the local history, or a default one if there is none. Call
    // received() first, otherwise the newest record may still be the previous message.
    VMsgLocator lastLocator(int convType, const QString& peer);

    TimGateway m_gw;
    QTemporaryDir m_tmp;
    VChatSdk* m_sdk = nullptr;
    // Handed to the binding in initTestCase, so it has to live until uninit() in cleanupTestCase.
    ReceiveMsgChatServiceListener m_listener;
    // Its signals as the test's thread hears them (made once their types are registered).
    SdkRelay<ReceiveMsgChatServiceListener>* m_heard = nullptr;
    QSignalSpy* m_new = nullptr;
    TimCopy m_a;
    // The chat data folder inside m_tmp; the tests look for fetched media in its images, file and
    // sound subfolders.
    QString m_chat;
};

void TstChatSdkMessages::initTestCase()
{
    // Installed before anything else so that tests can later look up logged callback errors with
    // MessageLog::contains.
    MessageLog::install();
    // As the program's start-up registers them.
    qRegisterMetaType<uint64_t>("uint64_t");
    qRegisterMetaType<VMsgLocator>("VMsgLocator");
    qRegisterMetaType<ImageMetaData>("ImageMetaData");
    qRegisterMetaType<std::vector<LocalMessage>>("std::vector<LocalMessage>");
    QVERIFY2(m_gw.start(), qPrintable(m_gw.lastError()));
    // Relay and spy exist before the listener is handed to initChatSdk, so a message delivered
    // early in the session is already recorded.
    m_heard = new SdkRelay<ReceiveMsgChatServiceListener>(&m_listener);
    m_new = new QSignalSpy(m_heard->relay(), &ReceiveMsgChatServiceListener::receiveNewMessage);
    m_sdk = VChatSdk::instance();
    m_chat = m_tmp.filePath(QStringLiteral("chat"));
    QVERIFY(ProgramSetup::initChatSdk(m_sdk, m_chat, QString::fromLatin1(m_gw.url()), &m_listener));
    QVERIFY(signInB());

    // The copy gets its own data folder next to the chat folder, so the two users' local stores
    // stay apart. Its path is set before TIMInit.
    QVERIFY2(m_a.load(m_tmp.path(), QStringLiteral("a")), qPrintable(m_a.error));
    const QByteArray dir = QFile::encodeName(m_tmp.filePath(QStringLiteral("a")));
    m_a.TIMSetPath(dir.constData());
    QCOMPARE(m_a.TIMInit(m_gw.url().constData()), 0);
    const QByteArray sig = m_gw.sign(kA).toUtf8();
    TIMUserInfo user{"36862", "1400000001", "tx-a"};
    TIMCommCB cb{quiet, quietError, nullptr};
    QCOMPARE(m_a.TIMLogin(1400000001, &user, sig.constData(), &cb), 0);
    // A zero return from TIMLogin is not taken as being signed in. The callbacks do nothing, so
    // the test polls until the library reports a login user.
    QTRY_COMPARE(m_a.TIMGetLoginUser(nullptr, nullptr), 0);
    bool ok = false;
    // Group g1 holds both users; groupTips and the group rows of sendTable rely on it.
    m_gw.control("POST", QStringLiteral("/gateway/groups"),
                 {{"id", "g1"}, {"members", QJsonArray{kA, kB}}}, &ok);
    QVERIFY(ok);
}

void TstChatSdkMessages::cleanupTestCase()
{
    // Both SDK instances are shut down while the gateway still runs. Only afterwards are the spy
    // and then the relay deleted, the spy first because it is connected to the relay's object.
    m_a.TIMUninit();
    m_sdk->uninit();
    m_gw.stop();
    // The SDK's threads are gone: nothing emits to the relay now.
    delete m_new;
    delete m_heard;
    MessageLog::uninstall();
}

void TstChatSdkMessages::init()
{
    // Faults set by voiceDownloadRefused or sendSuccessAndFailure stay on the gateway until
    // removed, and would hit the next test. Clearing the spy drops records that arrived after the
    // previous test stopped looking, so received() starts from zero.
    m_gw.control("DELETE", QStringLiteral("/gateway/faults"));
    m_new->clear();
}

bool TstChatSdkMessages::signOut()
{
    SdkCallBack<LogoutChatServiceCallBack> cb;
    QSignalSpy ok(cb.relay(), &LogoutChatServiceCallBack::logoutSuccess);
    // A nonzero return is treated as a call that will not answer, so the adapter is disarmed and
    // the function gives up at once instead of waiting 30 seconds for a signal.
    if (m_sdk->logout(cb.arm()) != 0) {
        cb.disarm();
        return false;
    }
    return waitFor(ok);
}

bool TstChatSdkMessages::signInB()
{
    SdkCallBack<LoginChatServiceCallBack> cb;
    QSignalSpy ok(cb.relay(), &LoginChatServiceCallBack::loginSuccess);
    // The result of login is not looked at here; a refused login ends as a timeout in waitFor and
    // returns false.
    m_sdk->login(kB, m_gw.sign(kB), cb.arm());
    return waitFor(ok);
}

QString TstChatSdkMessages::file(const QString& name, const QByteArray& bytes)
{
    // WriteOnly truncates, so the same name can be reused with new bytes, as fileNames does with
    // send.bin. The QFile closes and flushes when it leaves scope, before the caller hands the
    // path to the SDK.
    const QString path = m_tmp.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

bool TstChatSdkMessages::sendFromA(int convType, const QString& peer,
                                   const QList<TIMMsgElemHandle>& elems)
{
    return m_a.send(convType, peer.toUtf8(), elems);
}

TIMMsgElemHandle TstChatSdkMessages::aFile(const QString& path, const QByteArray& name)
{
    return m_a.fileElem(path, name);
}

QList<QVariantList> TstChatSdkMessages::received(int n)
{
    // At most 50 rounds of 100 ms, about five seconds. A round ends early when a signal arrives,
    // so the limit counts rounds and not time; n has to stay well below 50. On timeout fewer than
    // n records come back, so callers that depend on the number check the size.
    for (int i = 0; i < 50 && m_new->count() < n; ++i)
        m_new->wait(100);
    // Empties the spy completely, including records beyond n, so the next call counts only later
    // arrivals.
    QList<QVariantList> out;
    while (!m_new->isEmpty())
        out << m_new->takeFirst();
    return out;
}

VMsgLocator TstChatSdkMessages::lastLocator(int convType, const QString& peer)
{
    ListRead r;
    // Asks for one record from the local store. The last argument chooses the source: false reads
    // B's local history, true reads from the server.
    m_sdk->getLocalMessages(convType, peer, r.cb.arm(), 1, false);
    const auto list = r.wait();
    return list.isEmpty() ? VMsgLocator() : list.first().locator;
}

// One message of every readable element, read by B's new-message reader,
// B's local history and A's server history.
void TstChatSdkMessages::elementTable()
{
    // The uneven 4 by 3 size lets the history check below tell width from height.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString png = m_tmp.filePath(QStringLiteral("p.png"));
    QVERIFY(img.save(png));
    const QString voice = file(QStringLiteral("v.raw"), QByteArray("voice-bytes"));
    const QString doc = file(QStringLiteral("doc.txt"), QByteArray("document"));

    TIMMsgElemHandle image = m_a.imageElem(png);
    TIMMsgElemHandle face = m_a.CreateFaceElemHandle();
    m_a.SetFaceElemIndex(face, 12);
    TIMMsgElemHandle sound = m_a.soundElem(voice, 7);
    TIMMsgElemHandle custom = m_a.CreateCustomElemHandle();
    // Empty data with a description: the reader is expected to give the description as the message
    // text. The length 8 is that of "the desc" without its terminator.
    m_a.SetCustomElemData(custom, "", 0);
    m_a.SetCustomElemDesc(custom, "the desc", 8);
    TIMMsgElemHandle text = m_a.CreateMsgTextElem();
    m_a.SetContent(text, "hello \xe4\xbd\xa0\xe5\xa5\xbd");
    QVERIFY(sendFromA(1, kB, {image, face, sound, custom, aFile(doc, "doc.txt"), text}));

    // Rows follow the order in which the elements were sent, because the history checks below
    // compare record i with row i. A face is read as its index in decimal, a sound as its
    // duration, a custom element as its description and a file as its name. The image row has no
    // text since its message is a URL, checked by prefix.
    const QList<Rec> table{{3, QString()},  {4, "12"},      {2, "7"},
                           {8, "the desc"}, {5, "doc.txt"}, {1, QStringLiteral("hello 你好")}};
    // The voice comes after its data was written, so after the later elements.
    const QList<QVariantList> got = received(6);
    QCOMPARE(got.size(), 6);
    QCOMPARE(got.last().at(2).toInt(), 2);
    QString voicePath;
    for (const Rec& r : table) {
        // Looked up by type because arrival order differs from the table's order; each type occurs
        // once in the message, so the match is unique.
        auto it = std::find_if(got.begin(), got.end(),
                               [&](const QVariantList& v) { return v.at(2).toInt() == r.type; });
        QVERIFY2(it != got.end(), qPrintable(QString::number(r.type)));
        const QVariantList& v = *it;
        // Argument positions of receiveNewMessage: 0 sender, 1 conversation type, 2 message type,
        // 3 message, 4 file path, 5 conversation peer, 6 time, 7 locator, 8 read flag, 9 message
        // id. In a one-to-one conversation sender and conversation peer are both A.
        QCOMPARE(v.at(0).toString(), kA);
        QCOMPARE(v.at(1).toInt(), 1);
        QCOMPARE(v.at(5).toString(), kA);
        QVERIFY(!v.at(8).toBool());
        QCOMPARE(v.at(9).value<uint64_t>(), v.at(7).value<VMsgLocator>().msgId);
        if (r.type == 3)
            QVERIFY(v.at(3).toString().startsWith(QStringLiteral("http://127.0.0.1:")));
        else
            QCOMPARE(v.at(3).toString(), r.message);
        if (r.type == 2) {
            // The reader stores the voice under the conversation peer's folder with a GUID in
            // braces as its name. The path is kept to compare it with the one in the history
            // later.
            voicePath = v.at(4).toString();
            QVERIFY(voicePath.startsWith(m_chat + "/sound/tx-a/{"));
            QVERIFY(voicePath.endsWith(QStringLiteral("}.raw")));
            QFile f(voicePath);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("voice-bytes"));
        } else {
            QVERIFY(v.at(4).toString().isEmpty());
        }
    }
    // Receiving a file message makes the peer's folder although nothing has been fetched yet.
    QVERIFY(QDir(m_chat + "/file/tx-a").exists());

    // B's local history: the same table, one record per element, the voice's
    // path kept as the message's custom string.
    ListRead local;
    QVERIFY(m_sdk->getLocalMessages(1, kA, local.cb.arm(), 10, false));
    const auto hist = local.wait();
    QCOMPARE(hist.size(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(hist[i].messageType, table[i].type);
        QCOMPARE(s(hist[i].peer), kA);
        QCOMPARE(s(hist[i].conversationPeer), kA);
        // Six records, one message: the elements share a message id, so the id alone does not
        // identify a record.
        QCOMPARE(hist[i].locator.msgId, hist[0].msgId);
        if (table[i].type != 3)
            QCOMPARE(s(hist[i].message), table[i].message);
    }
    QCOMPARE(hist[0].imageMetaData.width, 4u);
    QCOMPARE(hist[0].imageMetaData.height, 3u);
    QVERIFY(hist[0].imageMetaData.size > 0);
    // Record 2 is the sound and carries the path the reader stored. The face in record 1 has no
    // file, so its path stays empty.
    QCOMPARE(s(hist[2].filepath), voicePath);
    QVERIFY(hist[1].filepath.empty());

    // A's history from the server: its own message, read; custom strings stay
    // local to each SDK.
    ListRead server;
    QVERIFY(m_sdk->getLocalMessages(1, kA, server.cb.arm(), 10, true));
    const auto fromServer = server.wait();
    QCOMPARE(fromServer.size(), 6);
    for (const LocalMessage& m : fromServer)
        QCOMPARE(s(m.peer), kA);

    // The sender's side read by the binding signed in as A.
    TIMCommCB q{quiet, quietError, nullptr};
    // A's private copy signs out before the binding signs in as A, so the account is not in use
    // from both sides at once.
    m_a.TIMLogout(&q);
    QVERIFY(signOut());
    SdkCallBack<LoginChatServiceCallBack> login;
    QSignalSpy in(login.relay(), &LoginChatServiceCallBack::loginSuccess);
    m_sdk->login(kA, m_gw.sign(kA), login.arm());
    QVERIFY(waitFor(in));
    ListRead own;
    QVERIFY(m_sdk->getLocalMessages(1, kB, own.cb.arm(), 10, true));
    const auto mine = own.wait();
    QCOMPARE(mine.size(), 6);
    // Read from the sender's side, the conversation peer is B and the records count as read. The
    // voice path is empty because it was stored only in B's local data.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(mine[i].messageType, table[i].type);
        QCOMPARE(s(mine[i].conversationPeer), kB);
        QVERIFY(mine[i].isRead);
        QVERIFY(mine[i].filepath.empty());
    }
    // Puts both users back where initTestCase left them, with B on the binding and A on the
    // private copy; the tests after this one depend on it.
    QVERIFY(signOut());
    QVERIFY(signInB());
    const QByteArray sig = m_gw.sign(kA).toUtf8();
    TIMUserInfo user{"36862", "1400000001", "tx-a"};
    QCOMPARE(m_a.TIMLogin(1400000001, &user, sig.constData(), &q), 0);
    QTRY_COMPARE(m_a.TIMGetLoginUser(nullptr, nullptr), 0);
}

void TstChatSdkMessages::groupTips()
{
    const QJsonArray users{QStringLiteral("u1"), QStringLiteral("u2")};
    // Seven tips, one of each kind, all with the same two users and one operator. Kinds 1, 3, 4
    // and 5 give a record per user, kind 2 one for the operator, and 6 and 7 one each without a
    // peer: 4 x 2 + 1 + 2 = 11.
    for (int kind = 1; kind <= 7; ++kind)
        m_gw.control("POST", QStringLiteral("/gateway/tips"),
                     {{"group", "g1"}, {"tipsType", kind}, {"operator", "op"}, {"users", users}});
    QList<LocalMessage> hist;
    // Tips raise no receiveNewMessage, so there is no signal to wait for and the history is read
    // again until it is long enough. The limit of 20 lies above the expected 11, so surplus
    // records would show up in the size check.
    for (int i = 0; i < 50 && hist.size() < 11; ++i) {
        ListRead r;
        m_sdk->getLocalMessages(2, QStringLiteral("g1"), r.cb.arm(), 20, false);
        hist = r.wait();
    }
    QCOMPARE(hist.size(), 11);
    // Newest first: 7, 6, 5 (two users), 4, 3, 2 (operator), 1.
    const QList<QPair<int, QString>> want{{7, ""},   {6, ""},   {5, "u1"}, {5, "u2"},
                                          {4, "u1"}, {4, "u2"}, {3, "u1"}, {3, "u2"},
                                          {2, "op"}, {1, "u1"}, {1, "u2"}};
    for (int i = 0; i < want.size(); ++i) {
        // Message type 7 marks a record as a tip of whatever kind; tipsType then carries the kind,
        // which also runs up to 7.
        QCOMPARE(hist[i].messageType, 7);
        QCOMPARE(hist[i].tipsType, want[i].first);
        QCOMPARE(s(hist[i].peer), want[i].second);
        QCOMPARE(hist[i].conversationType, 2);
        QCOMPARE(s(hist[i].conversationPeer), QStringLiteral("g1"));
        QVERIFY(hist[i].message.empty());
    }
    // The new-message reader delivered nothing and marked them read.
    QTRY_COMPARE(m_sdk->getUnreadMessageNum(2, QStringLiteral("g1")), uint64_t(0));
    QCOMPARE(m_new->count(), 0);
}

void TstChatSdkMessages::ownUnreadComesBackRead()
{
    // Sent through the SDK directly, so that nothing marks it read.
    TIMConversationHandle c = CreateConversation();
    QCOMPARE(TIMGetConversation(c, 1, "tx-own"), 0);
    TIMMessageHandle m = CreateTIMMessage();
    TIMMsgElemHandle e = CreateMsgTextElem();
    SetContent(e, "mine");
    AddElem(m, e);
    // Lambdas without captures are needed to convert to C function pointers, so the result has to
    // live in a static. It is atomic because the SDK may call back on a thread of its own: 0 means
    // pending, 1 sent, 2 failed.
    static std::atomic<int> sent;
    sent = 0;
    TIMCommCB cb{[](void*) { sent = 1; }, [](int, const char*, void*) { sent = 2; }, nullptr};
    QCOMPARE(SendMsg(c, m, &cb), 0);
    QTRY_COMPARE(sent.load(), 1);
    // The handles are released only after the send has been answered.
    DestroyElem(e);
    DestroyTIMMessage(m);
    DestroyConversation(c);
    // A message sent this way counts as unread in the sender's own conversation, which is the
    // state the read below has to deal with.
    QCOMPARE(m_sdk->getUnreadMessageNum(1, QStringLiteral("tx-own")), uint64_t(1));

    ListRead r;
    QVERIFY(m_sdk->getLocalMessages(1, QStringLiteral("tx-own"), r.cb.arm(), 5, false));
    const auto list = r.wait();
    QCOMPARE(list.size(), 1);
    // The list reports B's own message as read, and after the read the unread count has gone from
    // 1 to 0.
    QVERIFY(list[0].isRead);
    QCOMPARE(s(list[0].peer), kB);
    QCOMPARE(m_sdk->getUnreadMessageNum(1, QStringLiteral("tx-own")), uint64_t(0));
    // Nothing unread: marking read does nothing and succeeds.
    QVERIFY(m_sdk->setReadMessage(1, QStringLiteral("tx-own"), VMsgLocator()));
}

void TstChatSdkMessages::pagingByLocator()
{
    // A group of its own, so that the unread count and the pages hold exactly the 25 messages sent
    // here.
    const QString peer = QStringLiteral("g-page");
    bool ok = false;
    m_gw.control("POST", QStringLiteral("/gateway/groups"),
                 {{"id", peer}, {"members", QJsonArray{kA, kB}}}, &ok);
    QVERIFY(ok);
    for (int i = 0; i < 25; ++i) {
        TIMMsgElemHandle t = m_a.CreateMsgTextElem();
        m_a.SetContent(t, QByteArray::number(i).constData());
        QVERIFY(sendFromA(2, peer, {t}));
    }
    received(25);
    // Delivery to the listener leaves ordinary text unread, in contrast to the tips in groupTips.
    QTRY_COMPARE(m_sdk->getUnreadMessageNum(2, peer), uint64_t(25));

    QStringList seen;
    ListRead first;
    // A null locator starts at the newest message. Each further read passes the last record of the
    // previous page, which is itself not returned again: 24 to 15, 14 to 5, 4 to 0, then an empty
    // page that ends the loop. An inclusive locator would repeat records and fail the comparison.
    QVERIFY(m_sdk->getLocalMessagesByLocator(2, peer, first.cb.arm(), nullptr, 10, false));
    auto page = first.wait();
    while (!page.isEmpty()) {
        for (const LocalMessage& m : page)
            seen << s(m.message);
        // A fresh ListRead per page. The locator pointer refers into page, so page must not be
        // replaced until the read has been started; it is assigned only after that.
        ListRead next;
        QVERIFY(
            m_sdk->getLocalMessagesByLocator(2, peer, next.cb.arm(), &page.last().locator, 10, false));
        page = next.wait();
    }
    QStringList want;
    for (int i = 24; i >= 0; --i)
        want << QString::number(i);
    QCOMPARE(seen, want);

    // A locator whose message is gone: an empty list.
    VMsgLocator gone{12345, 0, 999, 1, 7};
    ListRead none;
    QVERIFY(m_sdk->getLocalMessagesByLocator(2, peer, none.cb.arm(), &gone, 10, false));
    // Waits for the success signal itself, because wait() returns an empty list on a timeout as
    // well and would pass without any answer.
    QVERIFY(waitFor(none.ok));
    QVERIFY(asList(none.ok.at(0).at(0)).isEmpty());
    // Marking read with it changes nothing; with the newest, everything.
    QVERIFY(m_sdk->setReadMessage(2, peer, gone));
    // No signal reports that nothing happened, so the test gives a wrong mark 100 ms to take
    // effect before it compares the count.
    QTest::qWait(100);
    QCOMPARE(m_sdk->getUnreadMessageNum(2, peer), uint64_t(25));
    QVERIFY(m_sdk->setReadMessage(2, peer, lastLocator(2, peer)));
    QTRY_COMPARE(m_sdk->getUnreadMessageNum(2, peer), uint64_t(0));

    // A sync of the conversation: count 0 reads 99, success only.
    SdkCallBack<SyncMessageCallBack> sync;
    QSignalSpy synced(sync.relay(), &SyncMessageCallBack::success);
    QVERIFY(m_sdk->getMessages(2, peer, sync.arm(), 0));
    QVERIFY(waitFor(synced));
}

void TstChatSdkMessages::voiceDownloadRefused()
{
    // The voice download fails on the gateway, yet the message must still be delivered: duration 3
    // as its text and an empty file path. init() removes the fault before the next test.
    m_gw.control("POST", QStringLiteral("/gateway/faults"),
                 {{"op", "download"}, {"action", "fail"}, {"code", 10404}, {"error", "gone"}});
    TIMMsgElemHandle sound = m_a.soundElem(file(QStringLiteral("v2.raw"), "v2"), 3);
    QVERIFY(sendFromA(1, kB, {sound}));
    const auto got = received(1);
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0].at(2).toInt(), 2);
    QCOMPARE(got[0].at(3).toString(), QStringLiteral("3"));
    QVERIFY(got[0].at(4).toString().isEmpty());
}

// A received file stored under its name, or a GUID name when that is taken.
void TstChatSdkMessages::fileNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("suffix");
    // The suffix applies to the GUID name of the second round: a.txt becomes {guid}.txt. A name
    // without a dot, or with only a leading one, gives {guid}. with a bare dot at the end.
    QTest::newRow("with extension") << QByteArray("a.txt") << QStringLiteral(".txt");
    QTest::newRow("without dot") << QByteArray("README") << QStringLiteral(".");
    QTest::newRow("leading dot only") << QByteArray(".profile") << QStringLiteral(".");
}

void TstChatSdkMessages::fileNames()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, suffix);
    const QString folder = m_chat + "/file/tx-a/";
    QDir().mkpath(folder);
    // Removes what an earlier run of the same name left, so that round 0 finds the name free.
    // Round 1 then finds it taken by the file that round 0 fetched.
    QFile::remove(folder + name);
    for (int round = 0; round < 2; ++round) {
        // The source is send.bin in every case; the stored name has to come from the name in the
        // element, not from the sender's path.
        QVERIFY(sendFromA(1, kB, {aFile(file("send.bin", "bytes"), name)}));
        received(1);
        SdkCallBack<ReceiveMsgGetFileCallBack> cb;
        QSignalSpy ok(cb.relay(), &ReceiveMsgGetFileCallBack::getFileSuccess);
        QVERIFY(m_sdk->getFile(1, kA, lastLocator(1, kA), cb.arm(), QString()));
        QVERIFY(waitFor(ok));
        const QString path = ok.at(0).at(0).toString();
        if (round == 0) {
            QCOMPARE(path, folder + name);
        } else {
            QVERIFY(path.startsWith(folder + "{"));
            QVERIFY2(path.endsWith("}" + suffix), qPrintable(path));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("bytes"));
        // The path is kept as the message's custom string.
        ListRead r;
        m_sdk->getLocalMessages(1, kA, r.cb.arm(), 1, false);
        // value(0) gives a default record if the read came back empty, so the comparison fails
        // instead of indexing past the end.
        QCOMPARE(s(r.wait().value(0).filepath), path);
    }
}

void TstChatSdkMessages::givenPathAndEmptyFile()
{
    QVERIFY(sendFromA(1, kB, {aFile(file("given.bin", "given"), "given.bin")}));
    received(1);
    // Made when the message arrived; a fetch to a given path makes none.
    QVERIFY(QDir(m_chat + "/file/tx-a").removeRecursively());
    const QString target = m_tmp.filePath(QStringLiteral("elsewhere.bin"));
    SdkCallBack<ReceiveMsgGetFileCallBack> cb;
    QSignalSpy ok(cb.relay(), &ReceiveMsgGetFileCallBack::getFileSuccess);
    QSignalSpy failed(cb.relay(), &ReceiveMsgGetFileCallBack::getFileError);
    QVERIFY(m_sdk->getFile(1, kA, lastLocator(1, kA), cb.arm(), target));
    QVERIFY(waitFor(ok));
    QCOMPARE(ok.at(0).at(0).toString(), target);
    QVERIFY(!QDir(m_chat + "/file/tx-a").exists());

    // The download itself works but brings zero bytes. The binding reports that as a write failure
    // with code -1 and leaves no empty file behind.
    QVERIFY(sendFromA(1, kB, {aFile(file("empty.bin", ""), "empty.bin")}));
    received(1);
    QVERIFY(m_sdk->getFile(1, kA, lastLocator(1, kA), cb.arm(), QString()));
    QVERIFY(waitFor(failed));
    QCOMPARE(failed.at(0).at(0).toInt(), -1);
    QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("写入文件失败"));
    QVERIFY(!QFile::exists(m_chat + "/file/tx-a/empty.bin"));
    // Logged after the signal.
    QTRY_VERIFY(MessageLog::contains(QStringLiteral("ReceiveMsgGetFileCallBack::OnError")));

    // A message without a file element, and a locator naming nothing.
    TIMMsgElemHandle t = m_a.CreateMsgTextElem();
    m_a.SetContent(t, "no file");
    QVERIFY(sendFromA(1, kB, {t}));
    received(1);
    // The signal from the empty file is still in the spy; without clearing it the next waitFor
    // would return at once and the old text would be compared.
    failed.clear();
    QVERIFY(m_sdk->getFile(1, kA, lastLocator(1, kA), cb.arm(), QString()));
    QVERIFY(waitFor(failed));
    QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("会话中的消息元素无法找到"));
    SdkCallBack<ReceiveMsgGetSoundCallBack> snd;
    QSignalSpy sndFailed(snd.relay(), &ReceiveMsgGetSoundCallBack::getSoundError);
    // The two errors differ in what was missing: above, the message exists but has no file
    // element; here the locator matches no message at all.
    QVERIFY(m_sdk->getSound(1, kA, VMsgLocator{1, 0, 999, 2, 0}, snd.arm()));
    QVERIFY(waitFor(sndFailed));
    QCOMPARE(sndFailed.at(0).at(1).toString(), QStringLiteral("此文件无法找到"));
}

// The write of a fetched sound or file stops short (the file size limit
// stands in for a full or read-only disk, which root would pass): an error,
// and no partial file.
void TstChatSdkMessages::writeStopsShort()
{
    // 200000 bytes against the 100000 byte limit set below: the first half fits and the rest is
    // refused, so the write fails after data has already reached the disk.
    const QByteArray big(200000, 'x');
    TIMMsgElemHandle sound = m_a.soundElem(file(QStringLiteral("big.raw"), big));
    QVERIFY(sendFromA(1, kB, {sound, aFile(file("big.bin", big), "big.bin")}));
    // Both records: the voice one comes once the reader's own sound download is
    // written, which must not land in the folder after it is cleared below.
    QCOMPARE(received(2).size(), 2);
    const VMsgLocator loc = lastLocator(1, kA);
    QDir(m_chat + "/sound/tx-a").removeRecursively();
    QDir(m_chat + "/file/tx-a").removeRecursively();

    // Exceeding the limit raises SIGXFSZ, whose default action ends the process. Ignored, it makes
    // the write return an error that the binding can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, so the old value can be put back without privileges. The
    // limit holds for the whole process, which is why it is set after the messages were sent and
    // received.
    small.rlim_cur = 100000;
    setrlimit(RLIMIT_FSIZE, &small);
    SdkCallBack<ReceiveMsgGetSoundCallBack> snd;
    QSignalSpy sndFailed(snd.relay(), &ReceiveMsgGetSoundCallBack::getSoundError);
    SdkCallBack<ReceiveMsgGetFileCallBack> fil;
    QSignalSpy filFailed(fil.relay(), &ReceiveMsgGetFileCallBack::getFileError);
    QVERIFY(m_sdk->getSound(1, kA, loc, snd.arm()));
    QVERIFY(m_sdk->getFile(1, kA, loc, fil.arm(), QString()));
    const bool both = waitFor(sndFailed) && waitFor(filFailed);
    // Restored before the outcome is checked, because a failing QVERIFY returns from the function
    // and would leave the limit in place for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    QVERIFY(both);
    QCOMPARE(sndFailed.at(0).at(1).toString(), QStringLiteral("写入文件失败"));
    QCOMPARE(filFailed.at(0).at(1).toString(), QStringLiteral("写入文件失败"));
    QVERIFY(QDir(m_chat + "/sound/tx-a").entryList(QDir::Files).isEmpty());
    QVERIFY(QDir(m_chat + "/file/tx-a").entryList(QDir::Files).isEmpty());
}

// Conversation peers and file names from the wire never leave the folders.
void TstChatSdkMessages::hostilePeers_data()
{
    // group becomes the conversation peer, which names a folder; name is the file name in the
    // element. fetched says whether getFile with the default folder is expected to succeed.
    QTest::addColumn<QString>("group");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("fetched");
    QTest::newRow("peer ..") << QStringLiteral("..") << QByteArray("n.txt") << false;
    QTest::newRow("peer ../x") << QStringLiteral("../x") << QByteArray("n.txt") << false;
    QTest::newRow("peer a/b") << QStringLiteral("a/b") << QByteArray("n.txt") << false;
    // The absolute paths point into m_tmp, so a file written there would show up when the folder
    // listings are compared.
    QTest::newRow("peer absolute") << m_tmp.filePath("abs") << QByteArray("n.txt") << false;
    QTest::newRow("name ../x") << QStringLiteral("g-ok") << QByteArray("../x") << true;
    QTest::newRow("name a/b") << QStringLiteral("g-ok") << QByteArray("a/b") << true;
    QTest::newRow("name absolute")
        << QStringLiteral("g-ok") << QFile::encodeName(m_tmp.filePath("abs.txt")) << true;
    // Two dots as the whole name leave nothing to store under, so the file fetch fails even though
    // the peer is an ordinary one.
    QTest::newRow("name ..") << QStringLiteral("g-ok") << QByteArray("..") << false;
}

void TstChatSdkMessages::hostilePeers()
{
    QFETCH(QString, group);
    QFETCH(QByteArray, name);
    QFETCH(bool, fetched);
    m_gw.control("POST", QStringLiteral("/gateway/groups"),
                 {{"id", group}, {"members", QJsonArray{kA, kB}}});
    // Taken before h.png and h.bin are written. From the second row on they already exist, so both
    // names are removed from both lists before comparing.
    const QStringList before =
        QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString png = m_tmp.filePath(QStringLiteral("h.png"));
    img.save(png);
    TIMMsgElemHandle image = m_a.imageElem(png);
    // The image's bytes double as the sound; only where they end up matters here, not what they
    // contain.
    TIMMsgElemHandle sound = m_a.soundElem(png);
    QVERIFY(sendFromA(2, group, {aFile(file("h.bin", "hostile"), name), image, sound}));
    const auto got = received(3);
    QCOMPARE(got.size(), 3);
    // The voice of an unsafe peer is delivered without a file.
    for (const QVariantList& v : got)
        if (v.at(2).toInt() == 2)
            QCOMPARE(v.at(4).toString().isEmpty(), !fetched && group != "g-ok");
    const VMsgLocator loc = lastLocator(2, group);

    SdkCallBack<ReceiveMsgGetFileCallBack> fil;
    QSignalSpy fok(fil.relay(), &ReceiveMsgGetFileCallBack::getFileSuccess);
    QSignalSpy ferr(fil.relay(), &ReceiveMsgGetFileCallBack::getFileError);
    SdkCallBack<ReceiveMsgGetImageCallBack> imc;
    QSignalSpy iok(imc.relay(), &ReceiveMsgGetImageCallBack::getImageSuccess);
    QSignalSpy ierr(imc.relay(), &ReceiveMsgGetImageCallBack::getImageError);
    SdkCallBack<ReceiveMsgGetSoundCallBack> snd;
    QSignalSpy sok(snd.relay(), &ReceiveMsgGetSoundCallBack::getSoundSuccess);
    QSignalSpy serr(snd.relay(), &ReceiveMsgGetSoundCallBack::getSoundError);
    QVERIFY(m_sdk->getFile(2, group, loc, fil.arm(), QString()));
    QVERIFY(m_sdk->getImage(2, group, loc, imc.arm()));
    QVERIFY(m_sdk->getSound(2, group, loc, snd.arm()));
    // Waits for either outcome, so a wrong one fails in the comparisons below and not as a
    // timeout.
    QTRY_VERIFY(fok.count() + ferr.count() == 1);
    QTRY_VERIFY(iok.count() + ierr.count() == 1);
    QTRY_VERIFY(sok.count() + serr.count() == 1);
    QCOMPARE(fok.count(), fetched ? 1 : 0);
    // Not the same as fetched: in the row with the name ".." the file is refused while image and
    // sound, whose paths do not use that name, still arrive.
    const bool safePeer = group == "g-ok";
    QCOMPARE(iok.count(), safePeer ? 1 : 0);
    QCOMPARE(sok.count(), safePeer ? 1 : 0);
    if (!fetched)
        QCOMPARE(ferr.at(0).at(0).toInt(), -1);
    if (fetched) {
        const QString path = fok.at(0).at(0).toString();
        // The path's folder has to be exactly the peer's own, so names such as ../x or a/b must
        // not lead up or into a subfolder.
        QCOMPARE(QFileInfo(path).absolutePath(), m_chat + "/file/g-ok");
    }
    if (safePeer) {
        const QString ipath = iok.at(0).at(0).toString();
        QCOMPARE(QFileInfo(ipath).absolutePath(), m_chat + "/images/g-ok");
        QVERIFY(QFile::exists(ipath));
        QCOMPARE(iok.at(0).at(2).value<ImageMetaData>().width, 2u);
        QCOMPARE(iok.at(0).at(3).value<VMsgLocator>().msgId, loc.msgId);
    }
    // Nothing new beside the chat folders, and nothing outside them in the temp folder.
    QStringList after = QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    after.removeAll(QStringLiteral("h.png"));
    after.removeAll(QStringLiteral("h.bin"));
    QStringList b = before;
    b.removeAll(QStringLiteral("h.png"));
    b.removeAll(QStringLiteral("h.bin"));
    QCOMPARE(after, b);
    // Only the folders of ordinary peers used by these tests may appear. An entry for a/b would
    // show as "a".
    for (const char* sub : {"/images", "/file", "/sound"})
        for (const QString& e :
             QDir(m_chat + sub).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QVERIFY2(e == "tx-a" || e == "g-ok" || e == "g1", qPrintable(e));
    // From a folder such as file, the peer ../x would resolve to x directly in the chat folder.
    QVERIFY(!QFile::exists(m_chat + "/x"));
}

// Content by message type, as the receiver reads it.
void TstChatSdkMessages::sendTable_data()
{
    QTest::addColumn<int>("convType");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("gotType");
    QTest::addColumn<QString>("gotMessage");
    const QString voice = m_tmp.filePath(QStringLiteral("s.raw"));
    // Each row gives what is sent and what a reader must get back. For sounds the content is
    // path|duration: with "|9" the message reads "9", without a bar it reads "0".
    QTest::newRow("text, one-to-one")
        << 1 << 1 << QStringLiteral("hi \u00e9") << 1 << QStringLiteral("hi \u00e9");
    QTest::newRow("text, group") << 2 << 1 << QStringLiteral("to all") << 1
                                 << QStringLiteral("to all");
    QTest::newRow("sound with duration") << 1 << 2 << voice + "|9" << 2 << QStringLiteral("9");
    QTest::newRow("sound without bar") << 1 << 2 << voice << 2 << QStringLiteral("0");
    // p.png and, below, doc.txt were written by elementTable. The expected text is empty because
    // an image's message is a URL and is not compared.
    QTest::newRow("image") << 1 << 3 << m_tmp.filePath(QStringLiteral("p.png")) << 3 << QString();
    QTest::newRow("face") << 2 << 4 << QStringLiteral("33") << 4 << QStringLiteral("33");
    // Both the plain index and the page's token are accepted; [face:7] is sent as face 7.
    QTest::newRow("face token of the page")
        << 1 << 4 << QStringLiteral("[face:7]") << 4 << QStringLiteral("7");
    QTest::newRow("file") << 1 << 5 << m_tmp.filePath(QStringLiteral("doc.txt")) << 5
                          << QStringLiteral("doc.txt");
    // A bare name is opened relative to the current directory, which sendTable sets to the temp
    // folder; the whole string then serves as the file name.
    QTest::newRow("file without slash")
        << 1 << 5 << QStringLiteral("doc.txt") << 5 << QStringLiteral("doc.txt");
    QTest::newRow("custom") << 2 << 8 << QStringLiteral("{\"k\":1}") << 8
                            << QStringLiteral("{\"k\":1}");
}

void TstChatSdkMessages::sendTable()
{
    QFETCH(int, convType);
    QFETCH(int, type);
    QFETCH(QString, content);
    QFETCH(int, gotType);
    QFETCH(QString, gotMessage);
    file(QStringLiteral("s.raw"), "sound");
    QDir::setCurrent(m_tmp.path());
    const QString peer = convType == 1 ? kA : QStringLiteral("g1");
    SdkCallBack<SendMsgChatServiceCallBack> cb;
    QSignalSpy ok(cb.relay(), &SendMsgChatServiceCallBack::sendMsgSuccess);
    QVERIFY(m_sdk->sendMessage(convType, peer, type, content, cb.arm()));
    QVERIFY(waitFor(ok));

    // What went over the wire, read back from the server.
    ListRead r;
    // Read from the server with a count of 1, after the send has succeeded, so the newest record
    // is the message just sent.
    QVERIFY(m_sdk->getLocalMessages(convType, peer, r.cb.arm(), 1, true));
    const auto list = r.wait();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].messageType, gotType);
    if (gotType != 3)
        QCOMPARE(s(list[0].message), gotMessage);
    QCOMPARE(list[0].conversationType, convType);
}

void TstChatSdkMessages::sendSuccessAndFailure()
{
    SdkCallBack<SendMsgChatServiceCallBack> cb;
    QSignalSpy ok(cb.relay(), &SendMsgChatServiceCallBack::sendMsgSuccess);
    QSignalSpy failed(cb.relay(), &SendMsgChatServiceCallBack::sendMsgError);
    // Tips cannot be sent and a message needs a peer: both calls return false right away. get() is
    // passed instead of arm() because no callback is expected from them.
    QVERIFY(!m_sdk->sendMessage(1, kA, 7, QStringLiteral("tips"), cb.get()));
    QVERIFY(!m_sdk->sendMessage(1, QString(), 1, QStringLiteral("nobody"), cb.get()));

    QVERIFY(m_sdk->sendMessage(1, kA, 1, QStringLiteral("counted"), cb.arm()));
    QVERIFY(waitFor(ok));
    const VMsgLocator loc = ok.at(0).at(0).value<VMsgLocator>();
    QCOMPARE(loc.msgId, ok.at(0).at(1).value<uint64_t>());
    QVERIFY(loc.isValid());
    // What the binding sends does not stay unread, unlike the message that ownUnreadComesBackRead
    // sends past it.
    QCOMPARE(m_sdk->getUnreadMessageNum(1, kA), uint64_t(0));

    // The gateway's code and text have to reach the error signal unchanged.
    m_gw.control("POST", QStringLiteral("/gateway/faults"),
                 {{"op", "send"}, {"action", "fail"}, {"code", 10010}, {"error", "refused"}});
    QVERIFY(m_sdk->sendMessage(1, kA, 1, QStringLiteral("refused one"), cb.arm()));
    QVERIFY(waitFor(failed));
    QCOMPARE(failed.at(0).at(0).toInt(), 10010);
    QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("refused"));
    QVERIFY(MessageLog::contains(QStringLiteral("SendMsgChatServiceCallBack::onError")));
    ListRead r;
    QVERIFY(m_sdk->getLocalMessages(1, kA, r.cb.arm(), 1, false));
    const auto list = r.wait();
    QCOMPARE(list.size(), 1);
    // The newest local record is still the earlier message, so a refused send leaves no trace in
    // the history.
    QCOMPARE(s(list[0].message), QStringLiteral("counted"));
}

// Every adapter, called on a thread of its own, reaches a GUI-thread slot
// with what it was given.
void TstChatSdkMessages::adaptersReachGuiThread()
{
    // Serves as the context object of the connections. It lives on the GUI thread, so signals
    // emitted on the worker are queued and the lambdas run here. That also means got is touched by
    // one thread only and needs no lock.
    QObject gui;
    QStringList got;
    auto note = [&](const QString& what) {
        // A failed check returns from the lambda before the entry is added, so the list also comes
        // out short.
        QCOMPARE(QThread::currentThread(), qApp->thread());
        got << what;
    };
    LoginChatServiceCallBack login;
    LogoutChatServiceCallBack logout;
    ForceOffLineCallBack force;
    DesktopShareServiceCallBack share;
    SyncMessageCallBack sync;
    SendMsgChatServiceCallBack send;
    ReceiveMsgChatServiceListener listener;
    GetMessageCallBack messages;
    ReceiveMsgGetFileCallBack fileCb;
    ReceiveMsgGetImageCallBack imageCb;
    ReceiveMsgGetSoundCallBack soundCb;
    AVServiceListener av;
    connect(&login, &LoginChatServiceCallBack::loginError, &gui,
            [&](int c, const QString& t) { note(QStringLiteral("login %1 [%2]").arg(c).arg(t)); });
    connect(&logout, &LogoutChatServiceCallBack::logoutSuccess, &gui, [&] { note("logout"); });
    connect(&force, &ForceOffLineCallBack::forceOffLineSuccess, &gui, [&] { note("force"); });
    connect(&share, &DesktopShareServiceCallBack::desktopShareError, &gui,
            [&](int c, const QString& t) { note(QStringLiteral("share %1 %2").arg(c).arg(t)); });
    connect(&sync, &SyncMessageCallBack::success, &gui, [&] { note("sync"); });
    connect(&send, &SendMsgChatServiceCallBack::sendMsgSuccess, &gui,
            [&](VMsgLocator l, uint64_t id) {
                note(QStringLiteral("send %1 %2 %3 %4 %5 %6")
                         .arg(l.msgStamp)
                         .arg(l.msgIsSelf)
                         .arg(l.msgSeq)
                         .arg(l.msgRand)
                         .arg(l.msgId)
                         .arg(id));
            });
    connect(&listener, &ReceiveMsgChatServiceListener::receiveNewMessage, &gui,
            [&](QString peer, int ct, int mt, QString msg, QString fp, QString cp, uint t,
                VMsgLocator l, bool read, uint64_t id) {
                note(QStringLiteral("new %1 %2 %3 %4 %5 %6 %7 %8 %9")
                         .arg(peer)
                         .arg(ct)
                         .arg(mt)
                         .arg(msg, fp, cp)
                         .arg(t)
                         .arg(l.msgSeq)
                         .arg(read) +
                     QStringLiteral(" %1").arg(id));
            });
    connect(&messages, &GetMessageCallBack::getMessageSuccess, &gui,
            [&](std::vector<LocalMessage> list) {
                QStringList m;
                for (const LocalMessage& r : list)
                    m << s(r.message);
                note(QStringLiteral("list ") + m.join(","));
            });
    connect(&messages, &GetMessageCallBack::getMessageError, &gui, [&](int c, const QString& t) {
        note(QStringLiteral("listerr %1 [%2]").arg(c).arg(t));
    });
    connect(&fileCb, &ReceiveMsgGetFileCallBack::getFileSuccess, &gui,
            [&](const QString& p) { note("file " + p); });
    connect(&imageCb, &ReceiveMsgGetImageCallBack::getImageSuccess, &gui,
            [&](const QString& p, uint64_t id, ImageMetaData m, VMsgLocator l) {
                note(QStringLiteral("image %1 %2 %3 %4 %5 %6")
                         .arg(p)
                         .arg(id)
                         .arg(m.size)
                         .arg(m.width)
                         .arg(m.height)
                         .arg(l.msgRand));
            });
    connect(&soundCb, &ReceiveMsgGetSoundCallBack::getSoundError, &gui,
            [&](int c, const QString& t) { note(QStringLiteral("sound %1 %2").arg(c).arg(t)); });
    connect(&av, &AVServiceListener::memberUpdated, &gui,
            [&](const QString& room, const QJsonObject& members, int count) {
                note(QStringLiteral("av %1 %2 %3").arg(room).arg(members.isEmpty()).arg(count));
            });

    // The inputs include the awkward ones: an empty error text, a null one, an empty message list
    // and member data that is not JSON.
    std::thread worker([&] {
        login.OnError(70001, "");
        logout.OnSuccess();
        force.OnSuccess();
        share.OnError(3, "\xe5\xa4\xb1\xe8\xb4\xa5");
        sync.OnSuccess();
        send.onSuccess(VMsgLocator{1, 1, 2, 3, 4}, 4);
        listener.OnNewMessage("p", 2, 1, "m", "f", "cp", 99, VMsgLocator{5, 0, 6, 7, 8}, true, 8);
        LocalMessage a, b, c;
        a.message = "a";
        b.message = "b";
        c.message = "c";
        messages.OnSuccess({a, b, c});
        // An empty list still emits success, noted as "list " with nothing after it.
        messages.OnSuccess({});
        // A null text must arrive as an empty string, shown as "[]".
        messages.OnError(-1, nullptr);
        fileCb.OnSuccess("/x/y");
        imageCb.OnSuccess("/i.png", 9, ImageMetaData{10, 11, 12}, VMsgLocator{1, 0, 2, 13, 9});
        soundCb.onError(6010, "net");
        // Text that does not parse gives an empty member object, so isEmpty() prints 1 while room
        // and count pass through: "av r1 1 4".
        av.onRoomMemberUpdate("r1", "not json", 4);
    });
    worker.join();
    // Twelve adapters give 14 entries, since messages is called three times. The queued calls run
    // only when this wait enters the event loop, in the order they were emitted, so the whole list
    // can be compared.
    QTRY_COMPARE(got.size(), 14);
    QCOMPARE(got, QStringList({"login 70001 []", "logout", "force", "share 3 失败", "sync",
                               "send 1 1 2 3 4 4", "new p 2 1 m f cp 99 6 1 8", "list a,b,c",
                               "list ", "listerr -1 []", "file /x/y", "image /i.png 9 10 11 12 13",
                               "sound 6010 net", "av r1 1 4"}));
}

// Without a connection to the gateway the fetches start nothing.
void TstChatSdkMessages::closedConnection()
{
    // A real message is received first, so the locator is valid and the refusals below come from
    // the missing connection alone.
    TIMMsgElemHandle t = m_a.CreateMsgTextElem();
    m_a.SetContent(t, "last");
    QVERIFY(sendFromA(1, kB, {t}));
    received(1);
    const VMsgLocator loc = lastLocator(1, kA);
    // Stopped, not just closed: libtim signs a closed connection in again.
    m_gw.control("POST", QStringLiteral("/gateway/stop"));
    QTRY_COMPARE(TIMGetNetWorkStatus(), int(kTIMDisconnected));
    SdkCallBack<ReceiveMsgGetFileCallBack> fil;
    SdkCallBack<ReceiveMsgGetImageCallBack> img;
    SdkCallBack<ReceiveMsgGetSoundCallBack> snd;
    QSignalSpy f1(fil.relay(), &ReceiveMsgGetFileCallBack::getFileError);
    QSignalSpy f2(img.relay(), &ReceiveMsgGetImageCallBack::getImageError);
    QSignalSpy f3(snd.relay(), &ReceiveMsgGetSoundCallBack::getSoundError);
    // Each fetch returns false and emits no error: the return value is the only report. The wait
    // below gives a stray signal time to arrive before the spies are counted.
    QVERIFY(!m_sdk->getFile(1, kA, loc, fil.get(), QString()));
    QVERIFY(!m_sdk->getImage(1, kA, loc, img.get()));
    QVERIFY(!m_sdk->getSound(1, kA, loc, snd.get()));
    QTest::qWait(100);
    QCOMPARE(f1.count() + f2.count() + f3.count(), 0);
}

QTEST_MAIN(TstChatSdkMessages)
#include "tst_chatsdkmessages.moc"
