// libtim end to end: two SDK copies in one process, signed in as two users
// of a real gateway on loopback.

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "TestTime.h"
#include "TimCopy.h"
#include "TimGateway.h"

namespace {

// One readable element as the program's readers make it.
struct Rec
{
    // The sender, except for group tips: there it is the user the tip is about, the operator, or
    // empty, depending on tipsType.
    QByteArray peer;
    // 1 text, 2 sound, 3 image, 4 face, 5 file, 7 group tips, 8 custom, as set in records().
    int messageType = 0;
    // Text, image URL, file name or custom data; a duration or a face index is written as digits.
    // Empty for group tips.
    QByteArray message;
    QByteArray conversationPeer;
    int tipsType = 0;
};

// Calls one of the SDK's buffer getters, where len goes in as the capacity and comes back as the
// length. A nonzero status gives an empty array, so a failure and an empty text look the same to
// the caller. fn and h have to come from the same SDK copy.
QByteArray readText(int (*fn)(void*, char*, uint32_t*), void* h, uint32_t cap = 260)
{
    QByteArray buf(int(cap), '\0');
    uint32_t len = cap;
    if (fn(h, buf.data(), &len) != 0)
        return QByteArray();
    return buf.left(int(len));
}

// The element-to-record table, history form (group tips included).
std::vector<Rec> records(TimCopy& t, TIMMessageHandle m)
{
    std::vector<Rec> out;
    // Sender and conversation are the same for the whole message, so they are read once and each
    // element starts from a copy.
    Rec base;
    base.peer = readText(t.GetMsgSender, m, 64);
    TIMConversationHandle c = t.CreateConversation();
    t.GetConversationFromMsg(c, m);
    base.conversationPeer = readText(t.GetConversationPeer, c, 64);
    t.DestroyConversation(c);
    for (int i = 0; i < t.GetElemCount(m); ++i) {
        TIMMsgElemHandle e = t.GetElem(m, i);
        Rec r = base;
        switch (t.GetElemType(e)) {
            case kTIMElemText:
                r.messageType = 1;
                // Text may exceed the default capacity of 260, so the buffer is sized from the
                // element's own content length.
                r.message = readText(t.GetContent, e, t.GetContentLen(e) + 1);
                out.push_back(r);
                break;
            case kTIMElemImage: {
                // n goes in as the room in imgs and comes back as the number filled. Only an image
                // of type 0 with a size above 0 makes a record, so an element that offers three
                // versions still yields one.
                TIMImageHandle imgs[3];
                uint32_t n = 3;
                t.GetImages(e, imgs, &n);
                for (uint32_t k = 0; k < n; ++k) {
                    if (t.GetImageType(imgs[k]) != 0 || t.GetImageSize(imgs[k]) == 0)
                        continue;
                    r.messageType = 3;
                    r.message = readText(t.GetImageURL, imgs[k]);
                    out.push_back(r);
                }
                break;
            }
            case kTIMElemSound:
                r.messageType = 2;
                r.message = QByteArray::number(t.GetSoundElemDuration(e));
                out.push_back(r);
                break;
            case kTIMElemFile:
                r.messageType = 5;
                r.message = readText(t.GetFileElemFileName, e);
                out.push_back(r);
                break;
            case kTIMElemCustom:
                r.messageType = 8;
                // The data wins; the description is read only when the data is empty.
                r.message = readText(t.GetCustomElemData, e, 65536);
                if (r.message.isEmpty())
                    r.message = readText(t.GetCustomElemDesc, e, 65536);
                out.push_back(r);
                break;
            case kTIMElemFace:
                r.messageType = 4;
                r.message = QByteArray::number(t.GetFaceElemIndex(e));
                out.push_back(r);
                break;
            case kTIMElemGroupTips: {
                r.messageType = 7;
                r.tipsType = t.GetGroupTipsInfoType(e);
                // Types 1 and 3 to 5 concern users and give one record for each: a type 3 tip
                // about carol and dave makes two records that differ only in peer. Type 2 gives
                // one record for the operator, 6 and 7 give one without a peer, and other types
                // give none.
                if (r.tipsType == 1 || (r.tipsType >= 3 && r.tipsType <= 5)) {
                    TIMGroupTipsUserHandle users[16];
                    uint32_t n = 16;
                    if (t.GetGroupTipsInfoUsers(e, users, &n) == 0) {
                        for (uint32_t k = 0; k < n; ++k) {
                            r.peer = readText(t.GetGroupTipsUserInfoID, users[k], 64);
                            out.push_back(r);
                        }
                    }
                } else if (r.tipsType == 2) {
                    r.peer = readText(t.GetGroupTipsInfoOperatorID, e, 64);
                    out.push_back(r);
                } else if (r.tipsType == 6 || r.tipsType == 7) {
                    r.peer.clear();
                    out.push_back(r);
                }
                break;
            }
            default:
                break;
        }
        // The handle from GetElem belongs to this loop, so a case has to leave by break and not by
        // return.
        t.DestroyElem(e);
    }
    return out;
}

// What one SDK copy reported, filled on its threads.
struct Side
{
    TimCopy t;
    // Set by login() as soon as the SDK takes the request; exchange() uses it as address and as
    // expected sender.
    QByteArray id;
    QByteArray dir;
    // The SDK is given the addresses of these callback structs, so they live in Side rather than
    // on the stack of initTestCase.
    TIMMessageCB messageCb{};
    TIMForceOfflineCB kickCb{};
    TIMConnCB connCb{};
    TIMUserSigExpiredCB sigCb{};
    std::atomic<int> sigExpired{0};
    std::atomic<int> connected{0};
    std::atomic<int> disconnected{0};
    // Guards received, elems, locators and uids, which onNewMessage fills on an SDK thread while
    // the test reads them. The counters are atomic and need no lock.
    std::mutex lock;
    std::vector<Rec> received;
    // One entry per element, while received has one per record. The indexes agree only as long as
    // each element made exactly one record; a group tip about two users shifts them by one.
    std::vector<TIMMsgElemHandle> elems;  // kept handles of received elements
    // One entry per message, appended together with uids, so the same index names the same message
    // in both.
    std::vector<TIMMsgLocator> locators;
    std::vector<uint64_t> uids;
    std::atomic<int> kicks{0};
};

// What one asynchronous call reported. done starts at 0 and becomes 1 on success or 2 on error;
// the callbacks write it last, so a test that sees it nonzero can read the other fields without
// the lock. The SDK holds a plain pointer to it, so an Outcome has to outlive its callback: wait
// for done before it leaves scope.
struct Outcome
{
    std::atomic<int> done{0};
    std::atomic<int> code{0};
    QByteArray text;
    std::vector<Rec> recs;
    std::vector<uint64_t> uids;
    QByteArray bytes;
    // Has to be set before a call that answers through onMsgs, which reads the messages with it.
    TimCopy* t = nullptr;
    // Run on each message handed to onMsgs, on the SDK's thread.
    std::function<void(TimCopy&, TIMMessageHandle)> each;
    std::mutex lock;
};

void onOk(void* d)
{
    static_cast<Outcome*>(d)->done = 1;
}

// Stores text and code before done, since a test may read both the moment done turns 2. The text
// is copied into a QByteArray.
void onErr(int code, const char* text, void* d)
{
    auto* o = static_cast<Outcome*>(d);
    {
        std::lock_guard<std::mutex> g(o->lock);
        o->text = text;
    }
    o->code = code;
    o->done = 2;
}

// Copies what the tests need out of the messages during the callback. An empty list also ends with
// done at 1 and empty vectors, so finding nothing counts as success. each runs with o->lock held
// and must not take that lock itself.
void onMsgs(TIMMessageHandle* h, uint32_t n, void* d)
{
    auto* o = static_cast<Outcome*>(d);
    {
        std::lock_guard<std::mutex> g(o->lock);
        for (uint32_t i = 0; i < n; ++i) {
            auto r = records(*o->t, h[i]);
            o->recs.insert(o->recs.end(), r.begin(), r.end());
            o->uids.push_back(o->t->GetMsgUniqueID(h[i]));
            if (o->each)
                o->each(*o->t, h[i]);
        }
    }
    o->done = 1;
}

void onData(const char* bytes, uint32_t len, void* d)
{
    auto* o = static_cast<Outcome*>(d);
    {
        std::lock_guard<std::mutex> g(o->lock);
        // Copies the bytes, so the test does not depend on the SDK's buffer after the callback.
        o->bytes = QByteArray(bytes, int(len));
    }
    o->done = 1;
}

// Appends all of a batch under one hold of the lock. A test that has seen the new count through
// receivedCount therefore also finds the elements, locators and uids of that batch. The element
// handles are kept open so that media can be fetched later; cleanupTestCase destroys them.
void onNewMessage(TIMMessageHandle* h, uint32_t n, void* d)
{
    auto* s = static_cast<Side*>(d);
    std::lock_guard<std::mutex> g(s->lock);
    for (uint32_t i = 0; i < n; ++i) {
        auto r = records(s->t, h[i]);
        s->received.insert(s->received.end(), r.begin(), r.end());
        for (int k = 0; k < s->t.GetElemCount(h[i]); ++k)
            s->elems.push_back(s->t.GetElem(h[i], k));
        TIMMsgLocator l{};
        s->t.GetMsgLocator(h[i], &l);
        s->locators.push_back(l);
        s->uids.push_back(s->t.GetMsgUniqueID(h[i]));
    }
}

// Made for polling with QTRY_COMPARE. It takes the lock itself, so it must not be called while
// s.lock is held: a std::mutex cannot be locked twice by one thread.
size_t receivedCount(Side& s)
{
    std::lock_guard<std::mutex> g(s.lock);
    return s.received.size();
}

void onConnected(void* d)
{
    ++static_cast<Side*>(d)->connected;
}

void onDisconnected(void* d)
{
    ++static_cast<Side*>(d)->disconnected;
}

void onKick(void* d)
{
    ++static_cast<Side*>(d)->kicks;
}

void onSigExpired(void* d)
{
    ++static_cast<Side*>(d)->sigExpired;
}

}  // namespace

// Qt Test runs the slots in the order of declaration, and these tests build on one another. The
// sign-ins made in loginRefusesWrongSignature carry the tests up to kickOffline, and
// historyAndReadMarks expects exactly the three messages exchangeTextImageFile sent. A test that
// is moved, or that adds a message between alice and bob, can change the counts a later one
// checks.
class TstTim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void loginRefusesWrongSignature();
    void exchangeTextImageFile();
    void historyAndReadMarks();
    void groupTips();
    void sendFailures();
    void soundAndCustom();
    void deepFrameRefused();
    void wirePathIgnored();
    void floodWrittenInBatches();
    void tlsGateway_data();
    void tlsGateway();
    void kickOffline();
    void loginRightAfterLogout();
    void outage_data();
    void outage();

private:
    // A text from one side to the other, sent and received.
    void exchange(Side& from, Side& to, const QByteArray& text);
    // A frame of any text from the gateway to every connection of identifier.
    bool rawFrame(const QString& identifier, const QByteArray& text);
    bool login(Side& s, const QByteArray& id, const QString& sig, Outcome* o);
    TIMConversationHandle conv(Side& s, int type, const QByteArray& peer);
    int send(Side& s, int type, const QByteArray& peer, TIMMsgElemHandle e, Outcome* o);

    TimGateway m_gw;
    // Holds the library copies, the data folders, the certificates and the files the tests send;
    // QTemporaryDir removes it all at the end.
    QTemporaryDir m_tmp;
    Side m_a;
    Side m_b;
    Side m_tls;  // a third copy, signed in over TLS
    int m_tlsPort = 0;
};

// Sets up alice's and bob's copies completely, with the callbacks in place before TIMInit. The TLS
// copy is only loaded and given its data folder, because tlsGateway calls TIMInit itself with the
// address of each row. If a check fails here, Qt Test runs none of the tests.
void TstTim::initTestCase()
{
    QVERIFY2(m_gw.start(), qPrintable(m_gw.lastError()));
    for (Side* s : {&m_a, &m_b}) {
        const QString tag = s == &m_a ? QStringLiteral("a") : QStringLiteral("b");
        QVERIFY2(s->t.load(m_tmp.path(), tag), qPrintable(s->t.error));
        s->dir = QFile::encodeName(m_tmp.filePath(QStringLiteral("data_") + tag));
        s->messageCb = TIMMessageCB{onNewMessage, s};
        s->kickCb = TIMForceOfflineCB{onKick, s};
        s->t.TIMSetMode(1);
        s->t.TIMSetPath(s->dir.constData());
        s->t.TIMSetMessageCallBack(&s->messageCb);
        s->t.TIMSetKickOfflineCallBack(&s->kickCb);
        s->connCb = TIMConnCB{onConnected, onDisconnected, s};
        s->t.TIMSetConnCallBack(&s->connCb);
        s->sigCb = TIMUserSigExpiredCB{onSigExpired, s};
        s->t.TIMSetUserSigExpiredCallBack(&s->sigCb);
        QCOMPARE(s->t.TIMInit(m_gw.url().constData()), 0);
        // TIMInit alone opens no connection; that comes with the first sign-in.
        QCOMPARE(s->t.TIMGetNetWorkStatus(), int(kTIMDisconnected));
    }

    m_tlsPort = m_gw.startTls(m_tmp.path());
    QVERIFY(m_tlsPort > 0);
    QVERIFY2(m_tls.t.load(m_tmp.path(), QStringLiteral("tls")), qPrintable(m_tls.t.error));
    m_tls.dir = QFile::encodeName(m_tmp.filePath(QStringLiteral("data_tls")));
    m_tls.t.TIMSetPath(m_tls.dir.constData());
}

// Destroys the kept elements while their SDK copy is still up, then ends the copy, and stops the
// gateway last. TIMUninit is checked because a copy whose load did not succeed may not have the
// pointer.
void TstTim::cleanupTestCase()
{
    for (Side* s : {&m_a, &m_b, &m_tls}) {
        for (TIMMsgElemHandle e : s->elems)
            s->t.DestroyElem(e);
        s->elems.clear();
        if (s->t.TIMUninit)
            s->t.TIMUninit();
    }
    m_gw.stop();
}

// Starts a sign-in and returns whether the SDK took it; the gateway's answer reaches o later, so o
// must live until done is set.
bool TstTim::login(Side& s, const QByteArray& id, const QString& sig, Outcome* o)
{
    const QByteArray sigBytes = sig.toUtf8();
    TIMUserInfo user{"36862", "1400000001", id.constData()};
    TIMCommCB cb{onOk, onErr, o};
    if (s.t.TIMLogin(1400000001, &user, sigBytes.constData(), &cb) != 0)
        return false;
    // Recorded before the answer, so it is set even when the signature is refused afterwards.
    s.id = id;
    return true;
}

// Gives a handle the caller has to destroy. peer is a user's identifier for kTIMConvC2C and a
// group's for kTIMConvGroup.
TIMConversationHandle TstTim::conv(Side& s, int type, const QByteArray& peer)
{
    TIMConversationHandle c = s.t.CreateConversation();
    s.t.TIMGetConversation(c, type, peer.constData());
    return c;
}

// Sends one element and takes it over: e is destroyed whatever the status. The status tells only
// whether the SDK accepted the message; whether it was delivered or refused arrives in o.
int TstTim::send(Side& s, int type, const QByteArray& peer, TIMMsgElemHandle e, Outcome* o)
{
    TIMConversationHandle c = conv(s, type, peer);
    TIMMessageHandle m = s.t.CreateTIMMessage();
    s.t.AddElem(m, e);
    TIMCommCB cb{onOk, onErr, o};
    const int status = s.t.SendMsg(c, m, &cb);
    // The SDK keeps what it needs; the caller's handles can go.
    s.t.DestroyElem(e);
    s.t.DestroyTIMMessage(m);
    s.t.DestroyConversation(c);
    return status;
}

// A wrong signature is accepted by the call and refused in the answer, and leaves no user signed
// in. The second half then signs in both sides, and the following tests keep using those sessions.
void TstTim::loginRefusesWrongSignature()
{
    m_gw.sign(QStringLiteral("alice"));
    Outcome o;
    QVERIFY(login(m_a, "alice", QStringLiteral("not-the-signature"), &o));
    QTRY_VERIFY(o.done != 0);
    QCOMPARE(int(o.done), 2);
    QCOMPARE(int(o.code), 70005);
    char id[64];
    uint32_t len = sizeof id;
    QVERIFY(m_a.t.TIMGetLoginUser(id, &len) != 0);

    for (Side* s : {&m_a, &m_b}) {
        const QByteArray who = s == &m_a ? "alice" : "bob";
        Outcome ok;
        QVERIFY(login(*s, who, m_gw.sign(QString::fromLatin1(who)), &ok));
        QTRY_COMPARE(int(ok.done), 1);
        // len is both input and output, so the capacity has to be restored before the buffer is
        // used again.
        len = sizeof id;
        QCOMPARE(s->t.TIMGetLoginUser(id, &len), 0);
        QCOMPARE(QByteArray(id, int(len)), who);
        QCOMPARE(s->t.TIMGetNetWorkStatus(), int(kTIMConnected));
        // The connect callback runs on its own and may come after the answer to the sign-in, hence
        // the retry.
        QTRY_COMPARE(s->connected.load(), 1);
    }
}

// Sends a text, an image and a file from alice to bob, each confirmed before the next goes out.
// With one record, one element and one locator per message, index 0 is the text, 1 the image and 2
// the file in all of bob's lists.
void TstTim::exchangeTextImageFile()
{
    // A 3 x 2 picture and a small file.
    const QString png = m_tmp.filePath(QStringLiteral("pic.png"));
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(png));
    const QString txt = m_tmp.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(txt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("site notes\n");
    }
    QFile pngFile(png);
    QVERIFY(pngFile.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = pngFile.readAll();

    Outcome o1, o2, o3;
    TIMMsgElemHandle t = m_a.t.CreateMsgTextElem();
    m_a.t.SetContent(t, "hello bob \xe4\xbd\xa0\xe5\xa5\xbd");
    QCOMPARE(send(m_a, kTIMConvC2C, "bob", t, &o1), 0);
    QTRY_COMPARE(int(o1.done), 1);

    TIMMsgElemHandle i = m_a.t.CreateMsgImageElem();
    const QByteArray pngPath = QFile::encodeName(png);
    m_a.t.SetImageElemPath(i, pngPath.constData(), uint32_t(pngPath.size()));
    QCOMPARE(send(m_a, kTIMConvC2C, "bob", i, &o2), 0);
    QTRY_COMPARE(int(o2.done), 1);

    // The name is set apart from the path: the receiver should see notes.txt and not where the
    // file lies on the sender's disk.
    TIMMsgElemHandle f = m_a.t.CreateFileElemHandle();
    const QByteArray txtPath = QFile::encodeName(txt);
    m_a.t.SetFileElemFileName(f, "notes.txt", 9);
    m_a.t.SetFileElemFilePath(f, txtPath.constData(), uint32_t(txtPath.size()));
    QCOMPARE(send(m_a, kTIMConvC2C, "bob", f, &o3), 0);
    QTRY_COMPARE(int(o3.done), 1);

    QTRY_COMPARE_WITH_TIMEOUT(receivedCount(m_b), size_t(3), 30000);
    // Held to the end of the test, downloads included. Their answers go to Outcomes with locks of
    // their own, so they are not blocked; a new message for bob would wait in onNewMessage until
    // the test returns.
    std::lock_guard<std::mutex> g(m_b.lock);
    for (const Rec& r : m_b.received) {
        QCOMPARE(r.peer, QByteArray("alice"));
        QCOMPARE(r.conversationPeer, QByteArray("alice"));
    }
    QCOMPARE(m_b.received[0].messageType, 1);
    QCOMPARE(m_b.received[0].message, QByteArray("hello bob \xe4\xbd\xa0\xe5\xa5\xbd"));
    // Three images in the element, one of them the readable original.
    QCOMPARE(m_b.received[1].messageType, 3);
    QVERIFY(m_b.received[1].message.startsWith("http://127.0.0.1:"));
    QCOMPARE(m_b.received[2].messageType, 5);
    QCOMPARE(m_b.received[2].message, QByteArray("notes.txt"));
    for (const TIMMsgLocator& l : m_b.locators) {
        QVERIFY(l.time != 0);
        QCOMPARE(l.isSelf, 0);
        QVERIFY(l.seq != 0);
    }
    // The sequence number grows with the order of sending.
    QVERIFY(m_b.locators[0].seq < m_b.locators[1].seq);

    TIMMsgElemHandle imageElem = m_b.elems[1];
    QCOMPARE(m_b.t.GetImageNum(imageElem), 3u);
    QCOMPARE(m_b.t.GetImageElemFormat(imageElem), int(kTIMImagePng));
    TIMImageHandle imgs[3];
    uint32_t n = 3;
    QCOMPARE(m_b.t.GetImages(imageElem, imgs, &n), 0);
    QCOMPARE(n, 3u);
    // The first image is type 0, the original: it keeps the 3 x 2 pixels and the exact size of the
    // file that was sent. Types 1 and 2 follow it.
    QCOMPARE(m_b.t.GetImageType(imgs[0]), 0);
    QCOMPARE(m_b.t.GetImageType(imgs[1]), 1);
    QCOMPARE(m_b.t.GetImageType(imgs[2]), 2);
    QCOMPARE(m_b.t.GetImageWidth(imgs[0]), 3u);
    QCOMPARE(m_b.t.GetImageHeight(imgs[0]), 2u);
    QCOMPARE(m_b.t.GetImageSize(imgs[0]), uint32_t(pngBytes.size()));

    // The media come back byte for byte.
    const QString got = m_tmp.filePath(QStringLiteral("got.png"));
    Outcome dl;
    TIMCommCB cb{onOk, onErr, &dl};
    QCOMPARE(m_b.t.GetImageFile(imgs[0], QFile::encodeName(got).constData(), &cb), 0);
    QTRY_COMPARE(int(dl.done), 1);
    QFile gotFile(got);
    QVERIFY(gotFile.open(QIODevice::ReadOnly));
    QCOMPARE(gotFile.readAll(), pngBytes);

    Outcome fd;
    TIMGetDataCB dcb{onData, onErr, &fd};
    QCOMPARE(m_b.t.GetFileFromFileElem(m_b.elems[2], &dcb), 0);
    QTRY_COMPARE(int(fd.done), 1);
    QCOMPARE(fd.bytes, QByteArray("site notes\n"));
}

// Works on the three messages of the exchange before it: finding one by its locator, paging
// through local and server history, marking as read, and storing a custom string with a message.
void TstTim::historyAndReadMarks()
{
    TIMConversationHandle c = conv(m_b, kTIMConvC2C, "alice");
    // Three messages came in and nothing has marked them read, all of them in the single
    // conversation with alice.
    QCOMPARE(m_b.t.GetUnreadMessageNum(c), uint64_t(3));
    QCOMPARE(m_b.t.TIMGetConversationCount(), uint64_t(1));

    // The text message found again by its 24-byte locator.
    TIMMsgLocator loc;
    uint64_t uid;
    {
        std::lock_guard<std::mutex> g(m_b.lock);
        // Both lists gain one entry per message, so index 0 gives the locator and the uid of the
        // same text.
        loc = m_b.locators[0];
        uid = m_b.uids[0];
    }
    static_assert(sizeof(TIMMsgLocator) == 24, "the locator is 24 bytes");
    Outcome found;
    found.t = &m_b.t;
    TIMGetMsgCB fcb{onMsgs, onErr, &found};
    QCOMPARE(m_b.t.FindMessages(c, &loc, 1, &fcb), 0);
    QTRY_COMPARE(int(found.done), 1);
    QCOMPARE(found.uids.size(), size_t(1));
    QCOMPARE(found.uids[0], uid);
    QCOMPARE(found.recs[0].message, QByteArray("hello bob \xe4\xbd\xa0\xe5\xa5\xbd"));

    // A locator naming nothing finds nothing.
    Outcome none;
    none.t = &m_b.t;
    TIMGetMsgCB ncb{onMsgs, onErr, &none};
    // One differing field is enough for a locator to match no message. The call still succeeds,
    // and the answer is an empty list rather than an error.
    TIMMsgLocator wrong = loc;
    wrong.rand += 1;
    QCOMPARE(m_b.t.FindMessages(c, &wrong, 1, &ncb), 0);
    QTRY_COMPARE(int(none.done), 1);
    QVERIFY(none.uids.empty());

    // Local history, newest first.
    Outcome local;
    local.t = &m_b.t;
    TIMGetMsgCB lcb{onMsgs, onErr, &local};
    QCOMPARE(m_b.t.GetLocalMsgs(c, 10, nullptr, &lcb), 0);
    QTRY_COMPARE(int(local.done), 1);
    // With room for ten all three come back: the file (5) sent last is at 0 and the text (1) sent
    // first is at 2.
    QCOMPARE(local.recs.size(), size_t(3));
    QCOMPARE(local.recs[0].messageType, 5);
    QCOMPARE(local.recs[2].messageType, 1);

    // Server history of the sender's side, two at a time.
    TIMConversationHandle ca = conv(m_a, kTIMConvC2C, "bob");
    Outcome server;
    server.t = &m_a.t;
    TIMGetMsgCB scb{onMsgs, onErr, &server};
    // Of the three messages the limit of 2 returns the newest, the file and then the image; the
    // text stays out.
    QCOMPARE(m_a.t.GetMsgs(ca, 2, nullptr, &scb), 0);
    QTRY_COMPARE(int(server.done), 1);
    QCOMPARE(server.recs.size(), size_t(2));
    QCOMPARE(server.recs[0].messageType, 5);
    QCOMPARE(server.recs[1].messageType, 3);
    // Seen from alice's side the same conversation is named after bob.
    QCOMPARE(server.recs[0].conversationPeer, QByteArray("bob"));
    m_a.t.DestroyConversation(ca);

    // Without a locator the whole conversation is marked, so the unread count falls from 3 to 0.
    QCOMPARE(m_b.t.SetReadMsg(c, nullptr), 0);
    QCOMPARE(m_b.t.GetUnreadMessageNum(c), uint64_t(0));

    // A custom string set on a received message is kept with it.
    Outcome mark;
    mark.t = &m_b.t;
    // Runs on the SDK's thread inside onMsgs, before mark.done is set, so the string is in place
    // once the wait below ends.
    mark.each = [](TimCopy& t, TIMMessageHandle m) { t.SetMsgCustomStr(m, "/tmp/x.raw", 10); };
    TIMGetMsgCB mcb{onMsgs, onErr, &mark};
    QCOMPARE(m_b.t.FindMessages(c, &loc, 1, &mcb), 0);
    QTRY_COMPARE(int(mark.done), 1);
    QByteArray custom;
    // Start at -1, a value the checks below never accept, so that a callback that did not run
    // cannot pass for a flag of 0.
    int readFlag = -1, selfFlag = -1;
    Outcome again;
    again.t = &m_b.t;
    // Writes to locals of the test from an SDK thread. That works because onMsgs sets done only
    // after each has returned, and the test reads them after done.
    again.each = [&](TimCopy& t, TIMMessageHandle m) {
        custom = readText(t.GetMsgCustomStr, m);
        readFlag = t.IsMsgRead(m);
        selfFlag = t.IsMsgFromSelf(m);
    };
    TIMGetMsgCB acb{onMsgs, onErr, &again};
    QCOMPARE(m_b.t.FindMessages(c, &loc, 1, &acb), 0);
    QTRY_COMPARE(int(again.done), 1);
    QCOMPARE(custom, QByteArray("/tmp/x.raw"));
    QCOMPARE(readFlag, 1);
    QCOMPARE(selfFlag, 0);
    m_b.t.DestroyConversation(c);
}

// Creates a group, pushes a tip about two users and then sends a message to the group, counting
// bob's records from a fixed starting point.
void TstTim::groupTips()
{
    bool ok = false;
    m_gw.control("POST", QStringLiteral("/gateway/groups"),
                 QJsonObject{{QStringLiteral("id"), QStringLiteral("grp-1")},
                             {QStringLiteral("members"),
                              QJsonArray{QStringLiteral("alice"), QStringLiteral("bob")}}},
                 &ok);
    QVERIFY(ok);
    size_t before;
    {
        std::lock_guard<std::mutex> g(m_b.lock);
        before = m_b.received.size();
    }
    m_gw.control("POST", QStringLiteral("/gateway/tips"),
                 QJsonObject{{QStringLiteral("group"), QStringLiteral("grp-1")},
                             {QStringLiteral("tipsType"), 3},
                             {QStringLiteral("operator"), QStringLiteral("alice")},
                             {QStringLiteral("users"),
                              QJsonArray{QStringLiteral("carol"), QStringLiteral("dave")}}},
                 &ok);
    QVERIFY(ok);
    // One tip message, but two records: one each for carol and dave.
    QTRY_COMPARE(receivedCount(m_b), before + 2);

    // Read back from the local store: two records that differ only in the peer.
    TIMConversationHandle c = conv(m_b, kTIMConvGroup, "grp-1");
    Outcome local;
    local.t = &m_b.t;
    TIMGetMsgCB lcb{onMsgs, onErr, &local};
    // The limit counts messages and not records: the single stored tip yields the two records
    // checked below.
    QCOMPARE(m_b.t.GetLocalMsgs(c, 5, nullptr, &lcb), 0);
    QTRY_COMPARE(int(local.done), 1);
    QCOMPARE(local.recs.size(), size_t(2));
    QCOMPARE(local.recs[0].messageType, 7);
    QCOMPARE(local.recs[0].tipsType, 3);
    QCOMPARE(local.recs[0].peer, QByteArray("carol"));
    QCOMPARE(local.recs[1].peer, QByteArray("dave"));
    QCOMPARE(local.recs[0].conversationPeer, QByteArray("grp-1"));
    QCOMPARE(local.recs[1].conversationPeer, QByteArray("grp-1"));
    m_b.t.DestroyConversation(c);

    // A group message reaches the other member; a stranger's group is refused.
    Outcome sent, refused;
    TIMMsgElemHandle face = m_a.t.CreateFaceElemHandle();
    m_a.t.SetFaceElemIndex(face, 12);
    QCOMPARE(send(m_a, kTIMConvGroup, "grp-1", face, &sent), 0);
    QTRY_COMPARE(int(sent.done), 1);
    QTRY_COMPARE(receivedCount(m_b), before + 3);
    {
        std::lock_guard<std::mutex> g(m_b.lock);
        QCOMPARE(m_b.received.back().messageType, 4);
        // The face index 12 is recorded as the digits "12".
        QCOMPARE(m_b.received.back().message, QByteArray("12"));
        QCOMPARE(m_b.received.back().conversationPeer, QByteArray("grp-1"));
    }
    TIMMsgElemHandle text = m_a.t.CreateMsgTextElem();
    m_a.t.SetContent(text, "hi");
    // The SDK accepts the message without knowing the group; the refusal comes from the gateway,
    // so the status is 0 and the error arrives in the callback.
    QCOMPARE(send(m_a, kTIMConvGroup, "no-such-group", text, &refused), 0);
    QTRY_COMPARE(int(refused.done), 2);
    QCOMPARE(int(refused.code), 10007);
}

// Makes one send fail with a chosen code and lets the next go unanswered, then checks that both
// failed messages stay in alice's local store until they are deleted there.
void TstTim::sendFailures()
{
    // A failed call comes back with the gateway's code; a dropped one times out.
    bool ok = false;
    m_gw.control("POST", QStringLiteral("/gateway/faults"),
                 QJsonObject{{QStringLiteral("op"), QStringLiteral("send")},
                             {QStringLiteral("action"), QStringLiteral("fail")},
                             {QStringLiteral("code"), 4242},
                             {QStringLiteral("error"), QStringLiteral("injected")},
                             {QStringLiteral("times"), 1}},
                 &ok);
    QVERIFY(ok);
    Outcome failed;
    TIMMsgElemHandle t1 = m_a.t.CreateMsgTextElem();
    m_a.t.SetContent(t1, "lost");
    QCOMPARE(send(m_a, kTIMConvC2C, "bob", t1, &failed), 0);
    QTRY_COMPARE(int(failed.done), 2);
    QCOMPARE(int(failed.code), 4242);
    QCOMPARE(failed.text, QByteArray("injected"));

    m_gw.control("POST", QStringLiteral("/gateway/faults"),
                 QJsonObject{{QStringLiteral("op"), QStringLiteral("send")},
                             {QStringLiteral("action"), QStringLiteral("drop")},
                             {QStringLiteral("times"), 1}},
                 &ok);
    // With this short limit the unanswered send fails well within the five seconds QTRY_COMPARE
    // waits. The limit is raised again below, before later tests send media.
    m_a.t.TIMSetRequestTimeout(200);
    Outcome dropped;
    TIMMsgElemHandle t2 = m_a.t.CreateMsgTextElem();
    m_a.t.SetContent(t2, "dropped");
    QCOMPARE(send(m_a, kTIMConvC2C, "bob", t2, &dropped), 0);
    QTRY_COMPARE(int(dropped.done), 2);
    QCOMPARE(int(dropped.code), int(kTIMErrTimeout));
    m_a.t.TIMSetRequestTimeout(30000);

    // Nothing reached the receiver; both stay in the sender's store until removed.
    TIMConversationHandle c = conv(m_a, kTIMConvC2C, "bob");
    Outcome local;
    local.t = &m_a.t;
    TIMGetMsgCB lcb{onMsgs, onErr, &local};
    // The two newest entries are the failed sends, "dropped" before "lost".
    QCOMPARE(m_a.t.GetLocalMsgs(c, 2, nullptr, &lcb), 0);
    QTRY_COMPARE(int(local.done), 1);
    QCOMPARE(local.recs.size(), size_t(2));
    QCOMPARE(local.recs[0].message, QByteArray("dropped"));

    // Removed from the store, a failed message is gone from the history.
    Outcome removed;
    removed.t = &m_a.t;
    std::atomic<int> removedOk{0};
    // Deletes each message it is handed, from inside the callback, and counts the successes. c is
    // captured by reference, so it has to stay open until removed.done is set.
    removed.each = [&](TimCopy& t, TIMMessageHandle m) {
        removedOk += t.DelMsgFromStorage(c, m) == 0 ? 1 : 0;
    };
    TIMGetMsgCB rcb{onMsgs, onErr, &removed};
    QCOMPARE(m_a.t.GetLocalMsgs(c, 2, nullptr, &rcb), 0);
    QTRY_COMPARE(int(removed.done), 1);
    QCOMPARE(removedOk.load(), 2);
    Outcome after;
    after.t = &m_a.t;
    TIMGetMsgCB afcb{onMsgs, onErr, &after};
    // The same query now reaches further back: its newest result is the file (5) sent in the first
    // exchange, which shows both failed texts are gone.
    QCOMPARE(m_a.t.GetLocalMsgs(c, 2, nullptr, &afcb), 0);
    QTRY_COMPARE(int(after.done), 1);
    QCOMPARE(after.recs.size(), size_t(2));
    QCOMPARE(after.recs[0].messageType, 5);
    m_a.t.DestroyConversation(c);

    // Not signed in: refused at once.
    TIMMessageHandle m = m_a.t.CreateTIMMessage();
    TIMConversationHandle bad = m_a.t.CreateConversation();
    // An empty peer names no conversation, and the call says so by its status.
    QVERIFY(m_a.t.TIMGetConversation(bad, kTIMConvC2C, "") != 0);
    m_a.t.DestroyConversation(bad);
    m_a.t.DestroyTIMMessage(m);
}

// Sends a recording and a custom element and checks how they are recorded; the recording is then
// downloaded and compared. The 300 bytes are no real audio, since they are only carried and never
// played.
void TstTim::soundAndCustom()
{
    const QString raw = m_tmp.filePath(QStringLiteral("voice.raw"));
    {
        QFile f(raw);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(300, '\x7f'));
    }
    // The length before sending is also the index of the first new record, so the sound is at
    // before and the custom element at before + 1.
    size_t before = receivedCount(m_b);
    Outcome o1, o2;
    TIMMsgElemHandle snd = m_a.t.CreateSoundElemHandle();
    const QByteArray rawPath = QFile::encodeName(raw);
    m_a.t.SetSoundElemPath(snd, rawPath.constData(), uint32_t(rawPath.size()));
    m_a.t.SetSoundElemDuration(snd, 7);
    QCOMPARE(send(m_a, kTIMConvC2C, "bob", snd, &o1), 0);
    QTRY_COMPARE(int(o1.done), 1);
    // Custom data empty: the description stands in for it.
    TIMMsgElemHandle custom = m_a.t.CreateCustomElemHandle();
    // The length 0 makes the data empty, which sends records() on to the description.
    m_a.t.SetCustomElemData(custom, "", 0);
    m_a.t.SetCustomElemDesc(custom, "{\"share\":1}", 11);
    QCOMPARE(send(m_a, kTIMConvC2C, "bob", custom, &o2), 0);
    QTRY_COMPARE(int(o2.done), 1);

    QTRY_COMPARE(receivedCount(m_b), before + 2);
    TIMMsgElemHandle soundElem;
    {
        std::lock_guard<std::mutex> g(m_b.lock);
        QCOMPARE(m_b.received[before].messageType, 2);
        QCOMPARE(m_b.received[before].message, QByteArray("7"));
        QCOMPARE(m_b.received[before + 1].messageType, 8);
        QCOMPARE(m_b.received[before + 1].message, QByteArray("{\"share\":1}"));
        // Counted from the end, as the sound is the last element but one. The index before would
        // not fit here: the group tip made two records from one element, so received is longer
        // than elems.
        soundElem = m_b.elems[m_b.elems.size() - 2];
    }
    Outcome data;
    TIMGetDataCB dcb{onData, onErr, &data};
    QCOMPARE(m_b.t.GetSoundFromSoundElem(soundElem, &dcb), 0);
    QTRY_COMPARE(int(data.done), 1);
    QCOMPARE(data.bytes, QByteArray(300, '\x7f'));
}

// True only when the control call succeeded and the gateway sent the text to at least one
// connection. Without the second condition a test could pass on a frame nobody received.
bool TstTim::rawFrame(const QString& identifier, const QByteArray& text)
{
    bool ok = false;
    const QJsonObject r = m_gw.control(
        "POST", QStringLiteral("/gateway/raw"),
        QJsonObject{{QStringLiteral("identifier"), identifier},
                    {QStringLiteral("text"), QString::fromUtf8(text)}},
        &ok);
    return ok && r.value(QStringLiteral("sent")).toInt() > 0;
}

// Pushes two very deeply nested frames to bob, one shaped as a message and one as a reply, and
// then checks that an ordinary text still gets through on the same session.
void TstTim::deepFrameRefused()
{
    // 400 KB of brackets: refused with a log line, the session goes on.
    const QByteArray deep = "{\"op\":\"message\",\"msg\":" + QByteArray(200000, '[') +
                            QByteArray(200000, ']') + "}";
    QVERIFY(rawFrame(QStringLiteral("bob"), deep));
    // Replacing every brace with {"a": gives 200000 nested objects around a 1, closed by as many
    // braces: about 1.2 MB of well-formed JSON.
    const QByteArray deepReply = "{\"op\":\"reply\",\"id\":1,\"x\":" +
                                 QByteArray(200000, '{').replace("{", "{\"a\":") + "1" +
                                 QByteArray(200000, '}') + "}";
    QVERIFY(rawFrame(QStringLiteral("bob"), deepReply));

    const size_t before = receivedCount(m_b);
    Outcome o;
    TIMMsgElemHandle t = m_a.t.CreateMsgTextElem();
    m_a.t.SetContent(t, "after the deep frames");
    QCOMPARE(send(m_a, kTIMConvC2C, "bob", t, &o), 0);
    QTRY_COMPARE(int(o.done), 1);
    // Frames arrive in order: the refused ones were read first.
    QTRY_COMPARE(receivedCount(m_b), before + 1);
    QCOMPARE(m_b.t.TIMGetNetWorkStatus(), int(kTIMConnected));
    // With null arguments only the status matters: 0 means a user is signed in.
    QCOMPARE(m_b.t.TIMGetLoginUser(nullptr, nullptr), 0);
    QFile log(QFile::decodeName(m_b.dir) + QStringLiteral("/tim.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // One line for each deep frame. The count covers the whole log, so a frame refused in an
    // earlier test would break it too.
    QCOMPARE(log.readAll().count("gateway frame refused"), 2);
}

// Pushes a message whose file and sound elements carry a local path, and checks that neither
// reading nor forwarding them touches that file.
void TstTim::wirePathIgnored()
{
    // A received element naming a local file of the receiver's machine.
    const QString secret = m_tmp.filePath(QStringLiteral("secret.txt"));
    {
        QFile f(secret);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("top secret");
    }
    // In a frame a file element has type 4 and a sound type 3, unlike the 5 and 2 of Rec. Both
    // name the secret file under path, and the uid is a fixed value by which the stored copy is
    // found again.
    const QJsonObject msg{
        {QStringLiteral("conv"),
         QJsonObject{{QStringLiteral("type"), 1}, {QStringLiteral("peer"), QStringLiteral("alice")}}},
        {QStringLiteral("sender"), QStringLiteral("alice")},
        {QStringLiteral("uid"), QStringLiteral("4242424242")},
        {QStringLiteral("rand"), QStringLiteral("1")},
        {QStringLiteral("seq"), QStringLiteral("900")},
        {QStringLiteral("time"), 1797849237},
        {QStringLiteral("elems"),
         QJsonArray{QJsonObject{{QStringLiteral("type"), 4},
                                {QStringLiteral("name"), QStringLiteral("secret.txt")},
                                {QStringLiteral("size"), 10},
                                {QStringLiteral("path"), secret}},
                    QJsonObject{{QStringLiteral("type"), 3},
                                {QStringLiteral("duration"), 1},
                                {QStringLiteral("size"), 10},
                                {QStringLiteral("path"), secret}}}}};
    size_t elemsBefore;
    {
        std::lock_guard<std::mutex> g(m_b.lock);
        elemsBefore = m_b.elems.size();
    }
    const QByteArray frame =
        QJsonDocument(QJsonObject{{QStringLiteral("op"), QStringLiteral("message")},
                                  {QStringLiteral("msg"), msg}})
            .toJson(QJsonDocument::Compact);
    QVERIFY(rawFrame(QStringLiteral("bob"), frame));
    TIMMsgElemHandle file = nullptr, sound = nullptr;
    // Each poll takes the lock anew, so the SDK's thread can add the elements in between. The two
    // handles are picked only when both are there, and they still belong to m_b.elems.
    QTRY_VERIFY([&] {
        std::lock_guard<std::mutex> g(m_b.lock);
        if (m_b.elems.size() < elemsBefore + 2)
            return false;
        file = m_b.elems[elemsBefore];
        sound = m_b.elems[elemsBefore + 1];
        return true;
    }());

    // Neither the pushed elements nor the stored copies read the file.
    auto readsNothing = [](TimCopy& t, TIMMsgElemHandle e, bool isFile) {
        // True when the call is refused at once or answered with an error. Delivered data gives
        // false, and so does no answer within 30 seconds.
        Outcome o;
        TIMGetDataCB cb{onData, onErr, &o};
        const int status =
            isFile ? t.GetFileFromFileElem(e, &cb) : t.GetSoundFromSoundElem(e, &cb);
        if (status != 0)
            return true;
        QTest::qWaitFor([&] { return o.done != 0; }, 30000);
        return o.done == 2;
    };
    QVERIFY(readsNothing(m_b.t, file, true));
    QVERIFY(readsNothing(m_b.t, sound, false));
    TIMConversationHandle c = conv(m_b, kTIMConvC2C, "alice");
    Outcome local;
    local.t = &m_b.t;
    std::vector<int> statuses;
    Outcome storedRead;
    // Picks the pushed message out of the history by its uid; element 0 of it is the file.
    local.each = [&](TimCopy& t, TIMMessageHandle m) {
        if (t.GetMsgUniqueID(m) != 4242424242u)
            return;
        TIMGetDataCB cb{onData, onErr, &storedRead};
        TIMMsgElemHandle e = t.GetElem(m, 0);
        statuses.push_back(t.GetFileFromFileElem(e, &cb));
        t.DestroyElem(e);
    };
    TIMGetMsgCB lcb{onMsgs, onErr, &local};
    QCOMPARE(m_b.t.GetLocalMsgs(c, 20, nullptr, &lcb), 0);
    QTRY_COMPARE(int(local.done), 1);
    // The message must have been found exactly once. This also makes sure there is an entry to
    // read in the next check.
    QCOMPARE(statuses.size(), size_t(1));
    QVERIFY(statuses[0] != 0);

    // Forwarded, the element uploads nothing local: the send fails before any upload.
    TIMMessageHandle fwd = m_b.t.CreateTIMMessage();
    // Adds the received handle itself to a new message. send() is not used because it would
    // destroy file, which m_b.elems still holds for cleanupTestCase.
    QCOMPARE(m_b.t.AddElem(fwd, file), 0);
    Outcome sent;
    TIMCommCB scb{onOk, onErr, &sent};
    // The SDK accepts the message, and the missing local file shows up in the callback.
    QCOMPARE(m_b.t.SendMsg(c, fwd, &scb), 0);
    QTRY_COMPARE(int(sent.done), 2);
    QCOMPARE(int(sent.code), int(kTIMErrLocalFile));
    m_b.t.DestroyTIMMessage(fwd);
    m_b.t.DestroyConversation(c);
}

// Pushes a burst of messages to bob while he sends one himself, then pushes one of them again to
// see that a known uid is not reported twice.
void TstTim::floodWrittenInBatches()
{
    // 3000 pushes at once: each stored and reported once, in order, and a
    // send during the flood is answered.
    const int flood = 3000;
    TIMConversationHandle c = conv(m_b, kTIMConvC2C, "alice");
    // Earlier tests left messages in this conversation, so the unread count is compared with its
    // value before the flood.
    const uint64_t unreadBefore = m_b.t.GetUnreadMessageNum(c);
    const size_t before = receivedCount(m_b);
    bool ok = false;
    m_gw.control("POST", QStringLiteral("/gateway/flood"),
                 QJsonObject{{QStringLiteral("from"), QStringLiteral("alice")},
                             {QStringLiteral("to"), QStringLiteral("bob")},
                             {QStringLiteral("count"), flood}},
                 &ok);
    QVERIFY(ok);
    Outcome sent;
    TIMMsgElemHandle t = m_b.t.CreateMsgTextElem();
    m_b.t.SetContent(t, "sent during the flood");
    QCOMPARE(send(m_b, kTIMConvC2C, "alice", t, &sent), 0);
    QTRY_COMPARE(int(sent.done), 1);
    QTRY_COMPARE_WITH_TIMEOUT(receivedCount(m_b), before + flood, 30000);
    {
        std::lock_guard<std::mutex> g(m_b.lock);
        // The gateway numbers the texts from 1, so record before + i must read "flood i+1": before
        // + 0 is "flood 1" and the last is "flood 3000". A lost, repeated or misplaced message
        // breaks the match.
        for (int i = 0; i < flood; ++i)
            QCOMPARE(m_b.received[before + size_t(i)].message,
                     "flood " + QByteArray::number(i + 1));
    }
    // The own message sent meanwhile counts too until something marks it read.
    QCOMPARE(m_b.t.GetUnreadMessageNum(c), unreadBefore + flood + 1);

    // One of them pushed again is not new.
    QByteArray again;
    uint64_t uid;
    {
        std::lock_guard<std::mutex> g(m_b.lock);
        // The newest message's uid goes into the new frame, while text, time and sequence number
        // are made up. Only the uid marks the frame as a repeat.
        uid = m_b.uids[m_b.uids.size() - 1];
    }
    again =
        "{\"op\":\"message\",\"msg\":{\"conv\":{\"type\":1,\"peer\":\"alice\"},"
        "\"sender\":\"alice\",\"uid\":\"" +
        QByteArray::number(quint64(uid)) +
        "\",\"rand\":\"1\",\"seq\":\"1\",\"time\":1,\"elems\":[{\"type\":1,"
        "\"text\":\"twice\"}]}}";
    QVERIFY(rawFrame(QStringLiteral("bob"), again));
    // The marker is sent after the repeat, so once it is counted the repeat has been dealt with as
    // well. A total of exactly one more shows the repeat added no record.
    Outcome marker;
    TIMMsgElemHandle m = m_a.t.CreateMsgTextElem();
    m_a.t.SetContent(m, "marker");
    QCOMPARE(send(m_a, kTIMConvC2C, "bob", m, &marker), 0);
    QTRY_COMPARE(receivedCount(m_b), before + flood + 1);
    // Answered before marker goes with this function's stack.
    QTRY_COMPARE(int(marker.done), 1);
    {
        std::lock_guard<std::mutex> g(m_b.lock);
        QCOMPARE(m_b.received.back().message, QByteArray("marker"));
    }
    m_b.t.DestroyConversation(c);
}

// Rows for tlsGateway: one that has to connect, then four that fail as network errors for
// different reasons. code is what the sign-in reports, with 0 for success.
void TstTim::tlsGateway_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("caFile");
    QTest::addColumn<int>("code");
    // Already known here, because Qt Test runs initTestCase before it asks for any rows.
    const QString port = QString::number(m_tlsPort);
    const QString gateway = m_tmp.filePath(QStringLiteral("gateway.pem"));
    QTest::newRow("verified") << "wss://127.0.0.1:" + port + "/im" << gateway << 0;
    QTest::newRow("unknown authority")
        << "wss://127.0.0.1:" + port + "/im" << m_tmp.filePath(QStringLiteral("stranger.pem"))
        << int(kTIMErrNetwork);
    // An empty file name leaves the private certificate unknown, so it cannot be verified.
    QTest::newRow("system roots only")
        << "wss://127.0.0.1:" + port + "/im" << QString() << int(kTIMErrNetwork);
    // The authority is the right one, but the certificate names only the loopback address and not
    // localhost.
    QTest::newRow("other host name")
        << "wss://localhost:" + port + "/im" << gateway << int(kTIMErrNetwork);
    // Plain text only to this machine: refused before any connection.
    QTest::newRow("ws:// elsewhere")
        << QStringLiteral("ws://192.0.2.1:9/im") << gateway << int(kTIMErrNetwork);
}

// Starts the same SDK copy anew for each row with another address and authority, then signs in as
// carol. The certificate file is set before TIMInit.
void TstTim::tlsGateway()
{
    QFETCH(QString, url);
    QFETCH(QString, caFile);
    QFETCH(int, code);
    const QByteArray ca = QFile::encodeName(caFile);
    m_tls.t.TIMSetGatewayCAFile(ca.constData());
    // Gives 0 for the failing rows too: the address is put to use by the sign-in, so that is where
    // an error appears.
    QCOMPARE(m_tls.t.TIMInit(url.toUtf8().constData()), 0);
    Outcome o;
    QVERIFY(login(m_tls, "carol", m_gw.sign(QStringLiteral("carol")), &o));
    // A refused handshake takes a few seconds in the sanitizer build.
    QTRY_VERIFY_WITH_TIMEOUT(o.done != 0, scaledMs(5000));
    // onOk leaves code at 0, so this one comparison covers both success and failure.
    QCOMPARE(int(o.code), code);
    if (code != 0) {
        QCOMPARE(m_tls.t.TIMGetNetWorkStatus(), int(kTIMDisconnected));
        return;
    }
    QCOMPARE(m_tls.t.TIMGetNetWorkStatus(), int(kTIMConnected));
    // A message goes out over the encrypted connection.
    Outcome sent;
    TIMMsgElemHandle t = m_tls.t.CreateMsgTextElem();
    m_tls.t.SetContent(t, "over tls");
    QCOMPARE(send(m_tls, kTIMConvC2C, "bob", t, &sent), 0);
    QTRY_COMPARE(int(sent.done), 1);
    // Signs out again, so that the next row does not begin with a session of this one.
    Outcome out;
    TIMCommCB cb{onOk, onErr, &out};
    QCOMPARE(m_tls.t.TIMLogout(&cb), 0);
    QTRY_COMPARE(int(out.done), 1);
}

// Lets two copies hold the same user one after the other and checks what the first is told. m_b is
// left signed in as alice at the end, which the next test starts from.
void TstTim::kickOffline()
{
    // Bob's copy signs in as alice: alice's first sign-in is told and dropped,
    // and still reports its user until it signs out.
    Outcome out;
    TIMCommCB ocb{onOk, onErr, &out};
    QCOMPARE(m_b.t.TIMLogout(&ocb), 0);
    QTRY_COMPARE(int(out.done), 1);
    Outcome in;
    QVERIFY(login(m_b, "alice", m_gw.sign(QStringLiteral("alice")), &in));
    QTRY_COMPARE(int(in.done), 1);
    QTRY_COMPARE(int(m_a.kicks), 1);
    // Only the older sign-in is told; the new one must not be.
    QCOMPARE(m_b.kicks.load(), 0);
    QCOMPARE(m_a.t.TIMGetLoginUser(nullptr, nullptr), 0);
    QTRY_COMPARE(m_a.t.TIMGetNetWorkStatus(), int(kTIMDisconnected));
    // Counted since initTestCase, so this is also the first time alice's copy has lost its
    // connection.
    QTRY_COMPARE(m_a.disconnected.load(), 1);
    Outcome aout;
    TIMCommCB acb{onOk, onErr, &aout};
    QCOMPARE(m_a.t.TIMLogout(&acb), 0);
    QTRY_COMPARE(int(aout.done), 1);
    QVERIFY(m_a.t.TIMGetLoginUser(nullptr, nullptr) != 0);
    // With no session left, a second sign-out is refused by its status.
    QCOMPARE(m_a.t.TIMLogout(&acb), int(kTIMErrNotLoggedIn));
}

// A sign-in made before the sign-out's answer arrives keeps the connection
// the sign-out would have closed.
void TstTim::loginRightAfterLogout()
{
    // m_b is still signed in as alice from the test before; this sign-in changes the user without
    // a sign-out in between.
    Outcome first;
    QVERIFY(login(m_b, "bob", m_gw.sign(QStringLiteral("bob")), &first));
    QTRY_COMPARE(int(first.done), 1);
    // Whether the sign-in overtakes the answer to the sign-out is a matter of timing, so the pair
    // is run three times.
    for (int round = 0; round < 3; ++round) {
        Outcome out;
        TIMCommCB ocb{onOk, onErr, &out};
        Outcome in;
        // Fetched ahead of the sign-out, so that no gateway call delays the sign-in that has to
        // follow it immediately.
        const QString sig = m_gw.sign(QStringLiteral("bob"));
        QCOMPARE(m_b.t.TIMLogout(&ocb), 0);
        QVERIFY(login(m_b, "bob", sig, &in));
        // Waits for both answers, as either callback would otherwise write to an Outcome of a
        // round that is over.
        QTRY_VERIFY(in.done != 0 && out.done != 0);
        QCOMPARE(int(out.done), 1);
        QVERIFY2(int(in.done) == 1, in.text.constData());
        QCOMPARE(m_b.t.TIMGetLoginUser(nullptr, nullptr), 0);
        QCOMPARE(m_b.t.TIMGetNetWorkStatus(), int(kTIMConnected));
    }
}

// Needs both sides signed in through login(), which sets the ids used here. A check that fails in
// this function returns only from it: the test is marked as failed, but the caller carries on with
// its next line.
void TstTim::exchange(Side& from, Side& to, const QByteArray& text)
{
    const size_t before = receivedCount(to);
    Outcome sent;
    TIMMsgElemHandle t = from.t.CreateMsgTextElem();
    from.t.SetContent(t, text.constData());
    QCOMPARE(send(from, kTIMConvC2C, to.id, t, &sent), 0);
    // Waits for either outcome rather than for success, so that the next check can print the
    // error's text.
    QTRY_VERIFY(sent.done != 0);
    QVERIFY2(int(sent.done) == 1, sent.text.constData());
    QTRY_COMPARE(receivedCount(to), before + 1);
    std::lock_guard<std::mutex> g(to.lock);
    QCOMPARE(to.received.back().message, text);
    QCOMPARE(to.received.back().peer, from.id);
}

// The two flags are what can go wrong: stopGateway ends the connections, dropSessions makes the
// gateway forget who is signed in. With neither there is no outage, so that combination has no
// row.
void TstTim::outage_data()
{
    QTest::addColumn<bool>("stopGateway");
    QTest::addColumn<bool>("dropSessions");
    QTest::newRow("gateway stopped, sessions kept") << true << false;
    QTest::newRow("gateway stopped, sessions dropped") << true << true;
    QTest::newRow("sessions dropped, connections kept") << false << true;
}

// The connection goes: each side says so, its session stays, and requests fail
// at once instead of going out on a connection without a login. When the
// gateway is back each signs in again by itself with its signature, or, where
// the gateway no longer takes that signature, ends the session and asks for a
// new one; then both send and receive again.
void TstTim::outage()
{
    QFETCH(bool, stopGateway);
    QFETCH(bool, dropSessions);
    for (Side* s : {&m_a, &m_b}) {
        const QByteArray who = s == &m_a ? "alice" : "bob";
        // A side comes here in whatever state the last test or row left it. The gateway may no
        // longer know its session, so any answer to the sign-out will do, error or not.
        if (s->t.TIMGetLoginUser(nullptr, nullptr) == 0) {
            Outcome out;
            TIMCommCB cb{onOk, onErr, &out};
            QCOMPARE(s->t.TIMLogout(&cb), 0);
            QTRY_VERIFY(out.done != 0);
        }
        // Short delays, so that signing in again by itself falls well within the waits below.
        s->t.TIMSetReconnectDelay(20, 80);
        Outcome in;
        QVERIFY(login(*s, who, m_gw.sign(QString::fromLatin1(who)), &in));
        QTRY_COMPARE(int(in.done), 1);
        // Zeroed after the sign-in, so that from here on the counters show only what the outage
        // causes.
        s->connected = 0;
        s->disconnected = 0;
        s->sigExpired = 0;
    }
    exchange(m_a, m_b, "before");

    bool ok = false;
    if (stopGateway) {
        m_gw.control("POST", QStringLiteral("/gateway/stop"), QJsonObject(), &ok);
        QVERIFY(ok);
        for (Side* s : {&m_a, &m_b}) {
            QTRY_COMPARE(s->disconnected.load(), 1);
            QCOMPARE(s->t.TIMGetNetWorkStatus(), int(kTIMDisconnected));
            QCOMPARE(s->t.TIMGetLoginUser(nullptr, nullptr), 0);
        }
        Outcome down;
        TIMMsgElemHandle t = m_a.t.CreateMsgTextElem();
        m_a.t.SetContent(t, "while down");
        // A send without a connection is still accepted; the error follows through the callback.
        QCOMPARE(send(m_a, kTIMConvC2C, "bob", t, &down), 0);
        QTRY_COMPARE(int(down.done), 2);
        QCOMPARE(int(down.code), int(kTIMErrNetwork));
    }
    // In the row with both flags this happens while the gateway is down, so the sides meet the
    // loss only when they reconnect.
    if (dropSessions) {
        m_gw.control("POST", QStringLiteral("/sessions/drop"), QJsonObject(), &ok);
        QVERIFY(ok);
    }
    // The connection is still up here, so the send reaches the gateway and fails as not signed in,
    // where the stopped gateway gave a network error.
    if (!stopGateway) {
        // The gateway refuses what the connection asks: signed in no more.
        Outcome refused;
        TIMMsgElemHandle t = m_a.t.CreateMsgTextElem();
        m_a.t.SetContent(t, "after the drop");
        QCOMPARE(send(m_a, kTIMConvC2C, "bob", t, &refused), 0);
        QTRY_COMPARE(int(refused.done), 2);
        QCOMPARE(int(refused.code), int(kTIMErrNotLoggedIn));
    }
    if (stopGateway) {
        m_gw.control("POST", QStringLiteral("/gateway/start"), QJsonObject(), &ok);
        QVERIFY(ok);
    }
    if (dropSessions) {
        // Refused again: logged out, and a new signature is asked for.
        QTRY_COMPARE_WITH_TIMEOUT(m_a.sigExpired.load(), 1, scaledMs(10000));
        // Retried because the expiry callback may run before the session has ended.
        QTRY_VERIFY(m_a.t.TIMGetLoginUser(nullptr, nullptr) != 0);
        // Zeroed before the outage: still 0 means no sign-in with the old signature has succeeded.
        QCOMPARE(m_a.connected.load(), 0);
        for (Side* s : {&m_a, &m_b}) {
            const QByteArray who = s == &m_a ? "alice" : "bob";
            // After a stop both sides reconnect and both are refused. With the connections kept
            // only alice has sent anything, so bob's copy still believes it is signed in and the
            // next check passes it over.
            if (stopGateway)
                QTRY_COMPARE_WITH_TIMEOUT(s->sigExpired.load(), 1, scaledMs(10000));
            if (s->t.TIMGetLoginUser(nullptr, nullptr) == 0)
                continue;  // not asked anything since the drop: its turn comes
            Outcome in;
            QVERIFY(login(*s, who, m_gw.sign(QString::fromLatin1(who)), &in));
            QTRY_COMPARE(int(in.done), 1);
        }
    } else {
        for (Side* s : {&m_a, &m_b}) {
            // Exactly one reconnect, made with the signature from the first sign-in, so no new one
            // may have been asked for.
            QTRY_COMPARE_WITH_TIMEOUT(s->connected.load(), 1, scaledMs(10000));
            QCOMPARE(s->t.TIMGetNetWorkStatus(), int(kTIMConnected));
            QCOMPARE(s->sigExpired.load(), 0);
        }
    }
    if (!stopGateway && dropSessions) {
        // Bob asked nothing yet: his first request finds the drop.
        Outcome refused;
        TIMMsgElemHandle t = m_b.t.CreateMsgTextElem();
        m_b.t.SetContent(t, "after the drop");
        QCOMPARE(send(m_b, kTIMConvC2C, "alice", t, &refused), 0);
        QTRY_COMPARE(int(refused.done), 2);
        // His copy learns of the lost session from this refused send, and only then asks for a new
        // signature.
        QTRY_COMPARE_WITH_TIMEOUT(m_b.sigExpired.load(), 1, scaledMs(10000));
        Outcome in;
        QVERIFY(login(m_b, "bob", m_gw.sign(QStringLiteral("bob")), &in));
        QTRY_COMPARE(int(in.done), 1);
    }
    // Both directions are tried, since each side got its session back on its own path.
    exchange(m_a, m_b, "after, to bob");
    exchange(m_b, m_a, "after, to alice");
}

// Creates a QCoreApplication, whose event loop the waits rely on, without needing a display.
QTEST_GUILESS_MAIN(TstTim)
#include "tst_tim.moc"
