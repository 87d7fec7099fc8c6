// The facade's chat attachments: received files fetched through the chat SDK
// from the emulator's gateway (a private libtim copy signs in as the sender),
// save-as copies, the clipboard, screenshots and the voice preconditions.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJSEngine>
#include <QJsonObject>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

#include "GetMessageCallBack.h"
#include "LoginChatServiceCallBack.h"
#include "ProgramSetup.h"
#include "ReceiveMsgChatServiceListener.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "TimCopy.h"
#include "TimGateway.h"
#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VChatSdk.h"
#include "VCopyFileManager.h"
#include "VDiskSpace.h"
#include "VFriendInfo.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "fullScreenWidget.h"
#include "libtim.h"

namespace {
// tx-b signs in through the application's own chat SDK, tx-a through the private libtim copy. tx-a
// is also the TXUserId of the peer, so it names the folder that received files land in.
const QString kA = QStringLiteral("tx-a");
const QString kB = QStringLiteral("tx-b");
// Sent once as doc.txt in initTestCase; every later fetch is compared with these same bytes,
// whatever name the message carries.
const QByteArray kContent("document body");
// The signal is overloaded, so a plain member pointer would be ambiguous. In the five-argument
// form the tests read the code at position 0, the text at 1, the room id at 3 and the message id
// at 4.
const auto kSendMessageError =
    qOverload<int, QString, QString, QString, QString>(&VTolVaneService::sendMessageError);
}  // namespace

// The slots share one signed-in session and one file message sent over the gateway. initTestCase
// keeps that message's locator, and fileMessage builds as many local messages around it as the
// tests need, so no test has to send a file again.
class TstAttachments : public QObject
{
    Q_OBJECT
private:
    // Being the first member, it is destroyed last, after the temporary folder and the script
    // engine.
    TestHome m_home{QStringLiteral("tst_attachments")};
    TimGateway m_gw;
    QTemporaryDir m_tmp;
    VChatSdk* m_sdk = nullptr;
    ReceiveMsgChatServiceListener m_listener;
    TimCopy m_a;
    // Set once in initTestCase. Without it a message made by fileMessage would not point at
    // anything the gateway can deliver.
    VMsgLocator m_locator;
    VTolVaneUser* m_user = nullptr;
    VTolVaneService* m_facade = nullptr;
    VFriendInfo* m_peer = nullptr;
    VChatRoom* m_room = nullptr;
    QJSEngine m_engine;

    // Worked out at each call because the home path only counts once m_home.use() has run; a value
    // stored at construction could name the real home.
    QString peerFolder() const
    {
        return QDir::homePath() + QStringLiteral("/.tolvane/.cache/file/") + kA;
    }
    // Creates missing parent folders first, as opening a file for writing does not. Returns the
    // path on success and an empty string on failure, so that a call can stand directly as an
    // argument.
    static QString write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        return TestFiles::writeFile(path, bytes) ? path : QString();
    }
    static QByteArray read(const QString& path) { return TestFiles::readAll(path); }
    // Gives a message whose only varying parts are the sender's file name and the room; a null
    // room means the shared one. The sender id matches m_peer's id, which refusals overrides for
    // its own peer.
    VChatMessageInfo* fileMessage(const QString& name, VChatRoom* room = nullptr)
    {
        VChatMessageInfo* m = (room ? room : m_room)->createChatMessageInfo();
        m->setMessageType(5);
        // Static, so ids go on counting across tests and rows (m-1, m-2, ...) and no two messages
        // share one.
        static int next = 0;
        m->setMessageId(QStringLiteral("m-%1").arg(++next));
        m->setRoomId(QStringLiteral("room-a"));
        m->setOrigMessage(name);
        m->setSenderId(QStringLiteral("u-a"));
        // The fetch follows the locator, not the name, which is why a message called "../../x"
        // still brings the content of doc.txt.
        m->setMsgLocator(m_locator);
        return m;
    }
    // The name sent along is fixed to doc.txt and does not follow the path. The tests set the
    // names they need on the local message instead.
    bool sendFile(const QString& path)
    {
        return m_a.send(1, kB.toUtf8(), {m_a.fileElem(path, "doc.txt")});
    }
    // Stores an empty array as a global of the engine and returns a function that pushes each call
    // onto it as [code, text]. A test reads the outcome by evaluating script against that name, as
    // in noFolder[0][0].
    QJSValue recorder(const char* name)
    {
        m_engine.globalObject().setProperty(name, m_engine.newArray());
        return m_engine.evaluate(
            QStringLiteral("(function(code, text) { %1.push([code, text]); })").arg(name));
    }

private slots:
    void initTestCase()
    {
        // Signals delivered across threads are queued, and Qt can only queue argument types it
        // knows by the name written in the signal. An unregistered one makes it drop the call with
        // a warning, and the waits below would time out.
        qRegisterMetaType<uint64_t>("uint64_t");
        qRegisterMetaType<VMsgLocator>("VMsgLocator");
        qRegisterMetaType<VChatMessageInfo*>();
        qRegisterMetaType<std::vector<LocalMessage>>("std::vector<LocalMessage>");
        // Has to come before the SDK and the facade are set up, so that paths they derive from the
        // home folder fall inside the temporary one.
        QVERIFY(m_home.use());
        QVERIFY2(m_gw.start(), qPrintable(m_gw.lastError()));
        m_sdk = VChatSdk::instance();
        QVERIFY(ProgramSetup::initChatSdk(m_sdk, m_tmp.filePath("chat"),
                                          QString::fromLatin1(m_gw.url()), &m_listener));
        // The callback is a local object, so the wait below also keeps it alive until the login
        // has answered.
        LoginChatServiceCallBack in;
        QSignalSpy ok(&in, &LoginChatServiceCallBack::loginSuccess);
        m_sdk->login(kB, m_gw.sign(kB), &in);
        QTRY_COMPARE(ok.count(), 1);

        // Returns the reason for a failure as text; an empty string means tx-a's sign-in went
        // through.
        const QString failed =
            signInOnOtherDevice(m_a, m_tmp.path(), m_gw.url(), kA, m_gw.sign(kA));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QTRY_COMPARE(m_a.TIMGetLoginUser(nullptr, nullptr), 0);
        // Set up before the send, since a spy records only what is emitted after its construction.
        QSignalSpy arrived(&m_listener, &ReceiveMsgChatServiceListener::receiveNewMessage);
        QVERIFY(sendFile(write(m_tmp.filePath("doc.txt"), kContent)));
        QTRY_VERIFY(arrived.count() >= 1);
        GetMessageCallBack local;
        QSignalSpy got(&local, &GetMessageCallBack::getMessageSuccess);
        // The arrival signal serves only as the cue that the message is there. Its locator is
        // taken from the stored message, read back from the conversation with tx-a.
        QVERIFY(m_sdk->getLocalMessages(1, kA, &local, 1, false));
        QTRY_COMPARE(got.count(), 1);
        const auto list = got.first().at(0).value<std::vector<LocalMessage>>();
        QVERIFY(!list.empty());
        m_locator = list.front().locator;

        m_user = new VTolVaneUser(this);
        m_user->setId(QStringLiteral("u-b"));
        m_user->setUserAccount(QStringLiteral("bob"));
        m_user->setLoginAccount(QStringLiteral("bob"));
        m_user->setIsOnline(true);
        m_facade = new VTolVaneService(this);
        // Only the user and the chat SDK are supplied; the other six services are null. Tests
        // added here must keep to calls that do without them.
        m_facade->setupServices(m_user, m_sdk, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr);
        m_peer = new VFriendInfo(this);
        m_peer->setId(QStringLiteral("u-a"));
        m_peer->setTXUserId(kA);
        m_room = new VChatRoom(m_peer, this);
    }
    // Takes things down from the user inwards: the facade goes while the SDK it was given still
    // exists, then the copy manager, both chat clients, and last the gateway they talk to.
    void cleanupTestCase()
    {
        VDiskSpace::clearOverride();
        // The facade is also a child of this object. Deleting it here removes it from the parent's
        // children, so it is not deleted a second time.
        delete m_facade;
        VCopyFileManager::destroyInstance();
        m_a.TIMUninit();
        m_sdk->uninit();
        m_gw.stop();
    }
    // Runs before every data row. A failed check leaves its test at once, so the offline flag, the
    // disk override and received files are reset here rather than at the end of the tests that
    // change them.
    void init()
    {
        QDir(peerFolder()).removeRecursively();
        m_user->setIsOnline(true);
        VDiskSpace::clearOverride();
    }

    // The sender's name, reduced to one entry of the peer's folder.
    void fileReceipt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("present");
        // A wildcard pattern, not a plain name: file_* accepts whatever follows the prefix when
        // the sender's name leaves nothing usable.
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "doc.txt" << QStringList{} << "doc.txt";
        // doc.txt already stands in the folder, so the number goes before the suffix and the older
        // file keeps its name.
        QTest::newRow("name taken") << "doc.txt" << QStringList{"doc.txt"} << "doc (2).txt";
        QTest::newRow("traversal") << "../../x" << QStringList{} << "x";
        QTest::newRow("absolute") << "/etc/passwd" << QStringList{} << "passwd";
        // Backslashes count as separators too, although on Unix they are ordinary characters in a
        // file name. The next row has a drive prefix with no separator at all.
        QTest::newRow("windows path") << "C:\\Users\\a\\r.txt" << QStringList{} << "r.txt";
        QTest::newRow("drive only") << "C:r.txt" << QStringList{} << "r.txt";
        QTest::newRow("empty") << "" << QStringList{} << "file_*";
        QTest::newRow("dots") << ".." << QStringList{} << "file_*";
    }
    void fileReceipt()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, present);
        QFETCH(QString, stored);
        for (const QString& p : present)
            write(peerFolder() + "/" + p, "old");
        QSignalSpy ok(m_facade, &VTolVaneService::recvFileSuccess);
        QSignalSpy failed(m_facade, kSendMessageError);
        VChatMessageInfo* m = fileMessage(name);
        // Preparing comes first and must agree. The path is then read from the message, which has
        // to carry it by the time recvFileSuccess is seen.
        QVERIFY(m_facade->prepareAcceptFile(m));
        m_facade->acceptFile(m);
        QTRY_COMPARE(ok.count(), 1);
        QCOMPARE(failed.count(), 0);
        const QFileInfo file(m->filePath());
        // Comparing the whole folder is what catches a name that climbs out; the file name alone
        // would look right for "../../x" even in the wrong place.
        QCOMPARE(file.absolutePath(), QFileInfo(peerFolder()).absoluteFilePath());
        // In wildcard mode parentheses and dots are literal, so "doc (2).txt" matches only itself.
        QVERIFY2(QRegExp(stored, Qt::CaseSensitive, QRegExp::Wildcard).exactMatch(file.fileName()),
                 qPrintable(file.fileName()));
        QCOMPARE(read(file.filePath()), kContent);
        for (const QString& p : present)
            QCOMPARE(read(peerFolder() + "/" + p), QByteArray("old"));
        QVERIFY(m_facade->isReceivedFileOpenable(file.filePath()));
        // This file holds the same bytes but was not received through the facade, so the answer
        // cannot rest on the content.
        QVERIFY(!m_facade->isReceivedFileOpenable(m_tmp.filePath("doc.txt")));
    }

    // Refusals: each with recvFileError first, then the code.
    void refusals_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("peerTx");
        // Preparing and accepting report a bad folder under different codes, 2109 and 2110, while
        // being offline gives 2108 from both. The text is checked for accepting only.
        QTest::addColumn<int>("prepareCode");
        QTest::addColumn<int>("acceptCode");
        QTest::addColumn<QString>("text");
        QTest::newRow("offline") << false << kA << 2108 << 2108 << "您当前处于离线状态,请检查网络";
        QTest::newRow("peer folder not one entry")
            << true << "../evil" << 2109 << 2110 << "创建本地目录失败";
        QTest::newRow("peer folder with a separator")
            << true << "a/b" << 2109 << 2110 << "创建本地目录失败";
    }
    void refusals()
    {
        QFETCH(bool, online);
        QFETCH(QString, peerTx);
        QFETCH(int, prepareCode);
        QFETCH(int, acceptCode);
        QFETCH(QString, text);
        m_user->setIsOnline(online);
        VFriendInfo peer;
        peer.setId(QStringLiteral("u-x"));
        peer.setTXUserId(peerTx);
        // Declared after the peer it points to, so it is destroyed before it.
        VChatRoom room(&peer);
        VChatMessageInfo* m = fileMessage(QStringLiteral("doc.txt"), &room);
        // Neither the peer's instant-messaging id nor the sender id is one entry.
        m->setSenderId(peerTx);
        QSignalSpy recvFailed(m_facade, &VTolVaneService::recvFileError);
        QSignalSpy failed(m_facade, kSendMessageError);
        QVERIFY(!m_facade->prepareAcceptFile(m));
        // Called although preparing has refused, and with a chosen place, to show that accepting
        // makes its own checks and that a save-as target does not get round them.
        m_facade->acceptFile(m, m_tmp.filePath("out/doc.txt"));
        // Two calls, two refusals. The counts are compared without waiting, so both signals must
        // be sent before the calls return.
        QCOMPARE(recvFailed.count(), 2);
        QCOMPARE(failed.count(), 2);
        QCOMPARE(failed.at(0).at(0).toInt(), prepareCode);
        QCOMPARE(failed.at(1).at(0).toInt(), acceptCode);
        QCOMPARE(failed.at(1).at(1).toString(), text);
        QCOMPARE(failed.at(1).at(3).toString(), QStringLiteral("room-a"));
        // From .cache/file/, the peer id "../evil" would resolve to .cache/evil.
        QVERIFY(!QFileInfo::exists(QDir::homePath() + "/.tolvane/.cache/evil"));
        // Slots run in the order they are declared, and saveAs, which creates this folder, comes
        // later. Moving it above this test would make the check fail.
        QVERIFY(!QFileInfo::exists(m_tmp.filePath("out")));
    }

    void messageWithoutRoom()
    {
        // Not made by a room, so it has only a room id that the facade does not know. The code
        // equals that of a bad folder; the text tells the two apart.
        VChatMessageInfo orphan;
        orphan.setRoomId(QStringLiteral("gone"));
        QSignalSpy failed(m_facade, kSendMessageError);
        QVERIFY(!m_facade->prepareAcceptFile(&orphan));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), 2109);
        QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("此消息已过期或被删除"));
    }

    // A save-as place: copied over the old file once fetched; the cache path
    // itself is no copy; a full volume is reported and the old file stays.
    void saveAs_data()
    {
        // "<cache>" is a marker that saveAs replaces with the path in the peer's folder where the
        // fetch itself puts doc.txt. A code of 0 means that no error is expected.
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("fullVolume");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("chosen place, old file there")
            << "out/doc.txt" << false << 1 << 0 << kContent;
        QTest::newRow("the cache path itself") << "<cache>" << false << 0 << 0 << kContent;
        QTest::newRow("full volume") << "out/doc.txt" << true << 0 << 2107 << QByteArray("old");
    }
    void saveAs()
    {
        QFETCH(QString, place);
        QFETCH(bool, fullVolume);
        QFETCH(int, copies);
        QFETCH(int, code);
        QFETCH(QByteArray, after);
        // A chosen place gets an old file first, so that overwriting and keeping can be told
        // apart. The cache path is left empty: a file there would make the fetch store doc (2).txt
        // instead.
        const QString target =
            place == "<cache>" ? peerFolder() + "/doc.txt" : write(m_tmp.filePath(place), "old");
        if (fullVolume)
            VDiskSpace::setOverride(4);
        QSignalSpy ok(m_facade, &VTolVaneService::recvFileSuccess);
        QSignalSpy begun(m_facade, &VTolVaneService::beginCopy);
        QSignalSpy copied(VCopyFileManager::instance(), &VCopyFileManager::copyFileSuccess);
        QSignalSpy failed(m_facade, kSendMessageError);
        VChatMessageInfo* m = fileMessage(QStringLiteral("doc.txt"));
        QVERIFY(m_facade->prepareAcceptFile(m));
        m_facade->acceptFile(m, target);
        // The fetch succeeds in every row, the full volume included, because the room for the copy
        // matters only after the file is in the cache.
        QTRY_COMPARE(ok.count(), 1);
        QCOMPARE(begun.count(), copies);
        // The copy finishes on its own time, so the target may be read only after this signal.
        if (copies)
            QTRY_COMPARE(copied.count(), 1);
        QCOMPARE(failed.count(), code ? 1 : 0);
        if (code) {
            QCOMPARE(failed.at(0).at(0).toInt(), code);
            QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("目标驱动器或目录剩余空间不足"));
        }
        QCOMPARE(read(target), after);
        if (copies)
            QVERIFY(m_facade->isReceivedFileOpenable(target));
    }

    // A copy that fails keeps the file that stood at the place.
    void failedCopyKeepsOldFile()
    {
        const QString target = write(m_tmp.filePath("keep/doc.txt"), "old");
        QSignalSpy failed(m_facade, kSendMessageError);
        VChatMessageInfo* m = fileMessage(QStringLiteral("doc.txt"));
        // Enters at the point where a fetch has ended, with a source file that does not exist, so
        // the copy itself has to fail.
        m_facade->onGetFileSuccess(m, target, m_tmp.filePath("vanished.txt"));
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), 2107);
        QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("文件无法移动至目标驱动器或目录"));
        QCOMPARE(failed.at(0).at(4).toString(), m->messageId());
        QCOMPARE(read(target), QByteArray("old"));
        // Hidden files are listed as well, so a leftover temporary file would raise the count
        // above the one old file.
        QCOMPARE(QDir(m_tmp.filePath("keep")).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void clipboard_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("display");
        // -1 stands for no result at all, an invalid QVariant. Two pictures give 2 when asked for
        // display and 3 otherwise; one file that is no picture brings a list back to 3 even for
        // display.
        QTest::addColumn<int>("dataType");
        QTest::addColumn<int>("sourceType");
        QTest::addColumn<int>("rows");
        QTest::newRow("two pictures, display") << "pictures" << true << 2 << 0 << 2;
        QTest::newRow("two pictures") << "pictures" << false << 3 << 0 << 2;
        QTest::newRow("picture and text file") << "mixed" << true << 3 << 0 << 2;
        QTest::newRow("JSON without SourceType") << "json-plain" << false << 3 << 0 << 1;
        // This row and the next put the same JSON on the clipboard. The claimed SourceType is
        // honoured only when the facade placed it there itself.
        QTest::newRow("own copy of cloud items") << "json-own" << false << 3 << 1 << 1;
        QTest::newRow("foreign JSON claiming cloud items")
            << "json-foreign" << false << 3 << 0 << 1;
        QTest::newRow("plain text") << "text" << false << -1 << 0 << 0;
        QTest::newRow("a picture") << "image" << false << 3 << 0 << 1;
    }
    void clipboard()
    {
        QFETCH(QString, kind);
        QFETCH(bool, display);
        QFETCH(int, dataType);
        QFETCH(int, sourceType);
        QFETCH(int, rows);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString p1 = m_tmp.filePath("c1.png");
        const QString p2 = m_tmp.filePath("c2.png");
        QVERIFY(picture.save(p1) && picture.save(p2));
        const QString text = write(m_tmp.filePath("note.txt"), "text");
        QClipboard* clip = QApplication::clipboard();
        const QString cloudRows = R"({"SourceType":1,"Rows":[{"Id":"f1"}]})";
        // The newline at the end must not count as a third row.
        if (kind == "pictures")
            clip->setText("file://" + p1 + "\nfile://" + p2 + "\n");
        else if (kind == "mixed")
            clip->setText("file://" + p1 + "\nfile://" + text);
        else if (kind == "json-plain")
            clip->setText(R"({"Rows":["a"]})");
        else if (kind == "json-own")
            m_facade->setClipboardDataInfo(cloudRows);
        else if (kind == "json-foreign")
            clip->setText(cloudRows);
        else if (kind == "text")
            clip->setText("hello");
        else if (kind == "image")
            clip->setImage(picture);
        const QVariant info = m_facade->getClipboardDataInfo(display);
        if (dataType < 0) {
            QVERIFY(!info.isValid());
            return;
        }
        const QVariantMap map = info.toMap();
        QCOMPARE(map.value("DataType").toInt(), dataType);
        QCOMPARE(map.value("SourceType").toInt(), sourceType);
        const QVariantList list = map.value("Rows").toList();
        QCOMPARE(list.size(), rows);
        // For display, pictures come back as HTML image tags instead of paths.
        if (kind == "pictures" && display)
            QVERIFY(list.at(0).toString().contains("<img"));
        if (kind == "mixed")
            QCOMPARE(list.at(1).toString(), "file://" + text);
        // A bare image has no file of its own, so it is saved first and the row holds the path of
        // that file.
        if (kind == "image")
            QVERIFY(QFileInfo(list.at(0).toString()).absolutePath().endsWith("/.screenshot"));
    }

    void screenshotName()
    {
        // The 70 milliseconds are padded to three digits: 20161207, 143107 and 070 make
        // cln20161207143107070.
        const QDateTime at(QDate(2016, 12, 7), QTime(14, 31, 7, 70));
        QCOMPARE(VTolVaneService::screenshotFileName(at),
                 QStringLiteral("cln20161207143107070.jpg"));
        m_facade->setAttachmentClock([at] { return at; });
        QSignalSpy finished(m_facade, &VTolVaneService::finishPixmap);
        QPixmap shot(16, 16);
        shot.fill(Qt::green);
        m_facade->onFinishPixmap(shot);
        QCOMPARE(finished.count(), 1);
        const QString path = finished.first().at(0).toString();
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("cln20161207143107070.jpg"));
        QVERIFY(QFileInfo(path).absolutePath().endsWith("/.screenshot"));
        QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));
        QVERIFY(QApplication::clipboard()->mimeData()->hasImage());
        // Gives the clock back; otherwise later screenshots would all be named after this one
        // moment.
        m_facade->setAttachmentClock(nullptr);
        QVERIFY(m_facade->savePixmapToCache(QPixmap()).isEmpty());
    }

    // The overlay is made at the first screenshot and then reused; what the
    // user selects on it comes back as a saved picture.
    void screenshotOverlay()
    {
        const auto overlays = [] {
            QList<fullScreenWidget*> found;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* overlay = qobject_cast<fullScreenWidget*>(w))
                    found << overlay;
            }
            return found;
        };
        // Holds only while no earlier slot takes a screenshot, as the overlay stays around once
        // made.
        QVERIFY(overlays().isEmpty());
        QSignalSpy finished(m_facade, &VTolVaneService::finishPixmap);
        m_facade->screenShot();
        QCOMPARE(overlays().size(), 1);
        fullScreenWidget* overlay = overlays().first();
        QVERIFY(QTest::qWaitForWindowExposed(overlay, 30000));
        QPixmap screen(200, 200);
        screen.fill(Qt::blue);
        // Puts a plain blue picture in place of the real screen, so that the selected pixels are
        // known.
        emit m_facade->setPixmap(screen);
        // Builds events as Qt does: a move names no button but reports the left one as held, and a
        // release names the button but no longer holds it.
        const auto send = [overlay](QEvent::Type type, const QPoint& at) {
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, overlay->mapToGlobal(at),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(overlay, &event);
        };
        // The drag from (10, 10) to (70, 50) selects 60 by 40 pixels, the size expected of the
        // saved picture. The double-click at (40, 30) falls inside that selection and confirms it.
        send(QEvent::MouseButtonPress, QPoint(10, 10));
        send(QEvent::MouseMove, QPoint(40, 30));
        send(QEvent::MouseMove, QPoint(70, 50));
        send(QEvent::MouseButtonRelease, QPoint(70, 50));
        // The overlay takes the selected pixels when it paints.
        overlay->repaint();
        send(QEvent::MouseButtonDblClick, QPoint(40, 30));
        QCOMPARE(finished.count(), 1);
        QVERIFY(!overlay->isVisible());
        const QImage saved(finished.first().at(0).toString());
        QCOMPARE(saved.size(), QSize(60, 40));
        // The middle of the 60 by 40 picture. The bounds are loose because JPEG does not keep
        // colours exactly.
        const QColor middle = saved.pixelColor(30, 20);
        QVERIFY2(middle.blue() > 200 && middle.red() < 40, qPrintable(middle.name()));
        m_facade->screenShot();
        QCOMPARE(overlays(), QList<fullScreenWidget*>{overlay});
        overlay->hide();
    }

    void recordingPreconditions()
    {
        // An empty device name stands for no recording device, whatever the machine has.
        m_facade->setAudioInputName([] { return QString(); });
        m_facade->startRecordSound(m_tmp.filePath("peer"), recorder("noDevice"));
        // Comparing the whole array also shows that the callback was called just once.
        QCOMPARE(m_engine.evaluate("JSON.stringify(noDevice)").toString(),
                 QStringLiteral(R"([[-1,"未发现录音设备或驱动程序未安装"]])"));
        QVERIFY(!m_facade->isRecording());
        QVERIFY(!QFileInfo::exists(m_tmp.filePath("peer/sound")));

        // The sound folder cannot be made: a file stands in its way.
        m_facade->setAudioInputName([] { return QStringLiteral("mic"); });
        write(m_tmp.filePath("blocked/sound"), "x");
        m_facade->startRecordSound(m_tmp.filePath("blocked"), recorder("noFolder"));
        QCOMPARE(m_engine.evaluate("noFolder[0][0]").toInt(), 2040);
        QVERIFY(!m_facade->isRecording());
        m_facade->setAudioInputName(nullptr);
    }
};

// Widgets and the clipboard need a QApplication, which this macro creates. The moc file is
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstAttachments)
#include "tst_attachments.moc"
