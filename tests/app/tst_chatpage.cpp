// The chat-room page end to end: the facade signed in as alice (chat SDK
// and REST) against the emulator and its gateway, the page in a QML engine
// with the program's types; bob is a libtim session of his own. Bob's text
// and picture appear in the page; a text and a picture sent from the page
// reach bob. A text of a million characters is shown in part and copied
// whole, in the room and in the history.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <mutex>

#include "LoginChatServiceCallBack.h"
#include "MessageLog.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "TestHome.h"
#include "TimCopy.h"
#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VChatSdk.h"
#include "VFriendInfo.h"
#include "VLocalDBService.h"
#include "VNetworkDBService.h"
#include "VQmlRegistration.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtility.h"

namespace {

// What bob's session received: element type and text (or image count) per element.
struct Inbox
{
    // Guards elements, which onMessages() fills and take() reads, possibly on different threads.
    std::mutex lock;
    QList<QPair<int, QString>> elements;
    // Not owned. Has to be set before messages can arrive, since onMessages() reads the handles
    // through it.
    TimCopy* tim = nullptr;

    // Static because libtim takes a plain function; data is the Inbox whose address was put into
    // bobCallback.
    static void onMessages(TIMMessageHandle* handles, uint32_t count, void* data)
    {
        auto* self = static_cast<Inbox*>(data);
        // Held for the whole batch, so take() sees a message with all its elements or not at all.
        std::lock_guard<std::mutex> guard(self->lock);
        for (uint32_t i = 0; i < count; ++i) {
            const int n = self->tim->GetElemCount(handles[i]);
            for (int e = 0; e < n; ++e) {
                TIMMsgElemHandle elem = self->tim->GetElem(handles[i], e);
                const int type = self->tim->GetElemType(elem);
                QString text;
                if (type == kTIMElemText) {
                    // One byte more than the content, for the closing zero: 5 bytes of text get a
                    // buffer of 6. The buffer starts out zeroed and fromUtf8() reads up to the
                    // first zero.
                    uint32_t len = self->tim->GetContentLen(elem) + 1;
                    QByteArray bytes(int(len), '\0');
                    self->tim->GetContent(elem, bytes.data(), &len);
                    text = QString::fromUtf8(bytes.constData());
                }
                // Only text elements carry a string; a picture is listed by its type with an empty
                // one.
                self->elements << qMakePair(type, text);
                // The element is released once its text has been copied out.
                self->tim->DestroyElem(elem);
            }
        }
    }
    // Hands out a copy and leaves the list as it is, so a test can poll the size and then read the
    // same elements.
    QList<QPair<int, QString>> take()
    {
        std::lock_guard<std::mutex> guard(lock);
        return elements;
    }
};

// Callbacks for calls whose outcome is checked in another way, such as bob's login, which is
// polled.
void quiet(void*) {}
void quietError(int, const char*, void*) {}

}  // namespace

// The tests share one sign-in, one room and one page, and run in the order of their declaration.
// Rows therefore pile up from test to test, which is why each one counts from the number of rows
// it finds.
class TstChatPage : public QObject
{
    Q_OBJECT
signals:
    // Relays the login callback's success, so the spy watches the test object and not the callback
    // object.
    void chatSignedIn();

private:
    TestEmulator emulator;
    QTemporaryDir dir;
    TestHome home{QStringLiteral("tst_chatpage")};
    // Of the pointers below, cleanupTestCase() deletes store, user, network, facade and page. The
    // engine is a child of this object, and the room is obtained from the facade.
    QSettings* settings = nullptr;
    VLocalDBService* store = nullptr;
    VTolVaneUser* user = nullptr;
    VNetworkDBService* network = nullptr;
    VTolVaneService* facade = nullptr;
    VChatRoom* room = nullptr;
    QQmlEngine* engine = nullptr;
    QObject* page = nullptr;
    TimCopy bob;
    Inbox inbox;
    // A member, not a local: bob's session is given its address, and messages arrive long after
    // initTestCase() has returned.
    TIMMessageCB bobCallback{&Inbox::onMessages, &inbox};

    // The list model is a QML object, so its count is read by name as a property.
    int rows() { return page->property("listModel").value<QObject*>()->property("count").toInt(); }
    // The message of row i of the page's list.
    VChatMessageInfo* rowMessage(int i)
    {
        QJSValue row;
        // get() of a QML list model returns a JavaScript object, from which the message pointer is
        // unwrapped. The result is null when the row holds no such message, so callers check it.
        QMetaObject::invokeMethod(page->property("listModel").value<QObject*>(), "get",
                                  Q_RETURN_ARG(QJSValue, row), Q_ARG(int, i));
        return qobject_cast<VChatMessageInfo*>(row.property("message_info").toQObject());
    }
    QString image(const QString& name)
    {
        // A small picture is enough, as the tests look only at the element type. An empty path
        // means that it could not be saved.
        QImage picture(12, 9, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString path = dir.filePath(name);
        return picture.save(path) ? path : QString();
    }
    bool bobSends(const QList<TIMMsgElemHandle>& elems)
    {
        // Bob's side of the one-to-one chat: tx-1001 is the chat id alice signs in with.
        return bob.send(kTIMConvC2C, "tx-1001", elems);
    }
    // A million characters over many lines, ending in the word it is named by.
    static QString millionCharacters(const QString& end)
    {
        // Fills up with numbered words, cuts, then adds an x and the ending. For "room" the cut is
        // at 999995 characters; the x and the 4 letters make it exactly 1000000.
        QString text;
        text.reserve(1000000);
        // Entries 39, 79 and so on end a line; the others end with a blank.
        for (int i = 0; text.size() < 1000000 - end.size() - 1; ++i)
            text += i % 40 == 39 ? QStringLiteral("line %1\n").arg(i)
                                 : QStringLiteral("word %1 ").arg(i);
        text.truncate(1000000 - end.size() - 1);
        return text + QLatin1Char('x') + end;
    }
    // Item of row i of a list view, once it is made.
    static QObject* rowItem(QObject* view, int i)
    {
        // A list view makes items only for rows in or near its visible part, so null is a normal
        // answer and callers poll. The row itself sits in the item property of the loader.
        QQuickItem* loader = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, loader),
                                  Q_ARG(int, i));
        return loader ? loader->property("item").value<QObject*>() : nullptr;
    }

private slots:
    // Builds both ends of the chat in order: emulator and settings, store, alice's services and
    // sign-in, the room, bob's session, and last the page that shows it all. If a check fails
    // here, Qt Test does not run the tests.
    void initTestCase()
    {
        qRegisterMetaType<VChatRoom*>();
        qRegisterMetaType<VChatMessageInfo*>();
        qRegisterMetaType<VPeerInfo*>();
        // As the program's start-up registers them.
        qRegisterMetaType<uint64_t>("uint64_t");
        qRegisterMetaType<VMsgLocator>("VMsgLocator");
        qRegisterMetaType<ImageMetaData>("ImageMetaData");
        qRegisterMetaType<std::vector<LocalMessage>>("std::vector<LocalMessage>");
        QVERIFY(home.use());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        ProgramSetup::pointAt(settings, emulator);
        settings->setValue("imGatewayUrl", emulator.gatewayUrl());
        // Undone by uninstall() at the end of cleanupTestCase().
        MessageLog::install();
        store = new VLocalDBService;
        ProgramSetup::setUpStore(store);
        QVERIFY(store->openSqlDatabase(QStringLiteral("chatpage")));

        user = new VTolVaneUser;
        network = new VNetworkDBService;
        network->setServer(user, "1.3.9.342");
        ProgramSetup::pointServices(network, emulator);
        facade = new VTolVaneService;
        VChatSdk* sdk = VChatSdk::instance();
        // Null is passed for the services this test does without.
        facade->setupServices(user, sdk, nullptr, network, store, nullptr, nullptr, nullptr);
        ProgramSetup::signIn(user, emulator);
        user->setAccount("alice");
        user->setNick("alice");
        // The chat id is set before registerTXUserId() below is given the user.
        user->setTXUserId("tx-1001");
        user->setIsOnline(true);
        facade->addPeerToCache(user);
        facade->registerTXUserId(user);
        // The spy exists before login() is called, so even an immediate answer is counted.
        QSignalSpy signedIn(this, &TstChatPage::chatSignedIn);
        auto* cb = new LoginChatServiceCallBack(this);
        connect(cb, &LoginChatServiceCallBack::loginSuccess, this, &TstChatPage::chatSignedIn);
        QVERIFY(sdk->login("tx-1001", emulator.gatewaySignature("tx-1001"), cb));
        // The room and bob's session are set up only once alice is signed in.
        QVERIFY(signedIn.wait(30000));

        facade->addFriendId("u-1002");
        VFriendInfo* peer = facade->getFriendInfo("u-1002", true);
        // Ties bob's chat id to his user id: he sends as tx-1002, and the tests expect u-1002 as
        // the sender.
        peer->setTXUserId("tx-1002");
        peer->setName("Bob Chen");
        facade->registerTXUserId(peer);
        room = facade->getChatRoom("u-1002", VPeerInfo::Friend);
        QVERIFY(room);
        facade->addChatRoom(room);
        // Incoming messages wait for the room list.
        facade->getChatRoomList();

        // Bob's own session.
        inbox.tim = &bob;
        QVERIFY2(bob.load(dir.path(), QStringLiteral("bob")), qPrintable(bob.error));
        const QByteArray bobDir = QFile::encodeName(dir.filePath(QStringLiteral("bob")));
        // Bob's session keeps its files in a folder of its own.
        QDir().mkpath(dir.filePath(QStringLiteral("bob")));
        bob.TIMSetPath(bobDir.constData());
        // Set before login, so a message delivered right at sign-in is not lost. inbox.tim is
        // already in place for it.
        bob.TIMSetMessageCallBack(&bobCallback);
        QCOMPARE(bob.TIMInit(emulator.gatewayUrl().toUtf8().constData()), 0);
        const QByteArray sig = emulator.gatewaySignature("tx-1002").toUtf8();
        TIMUserInfo bobUser{"36862", "1400000001", "tx-1002"};
        // The result of TIMLogin() only says that the login was started, and the callbacks ignore
        // its end. The poll below waits until libtim can name a signed-in user.
        TIMCommCB loginCb{quiet, quietError, nullptr};
        QCOMPARE(bob.TIMLogin(1400000001, &bobUser, sig.constData(), &loginCb), 0);
        QTRY_COMPARE(bob.TIMGetLoginUser(nullptr, nullptr), 0);

        // The page, with the program's types and root-context objects.
        engine = new QQmlEngine(this);
        // Types and context properties have to be known before the component is created, since the
        // page's QML refers to them.
        VQmlRegistration::registerMetaTypes();
        VQmlRegistration::registerQmlTypes();
        VUtility::instance()->initUtility(settings);
        engine->rootContext()->setContextProperty("utility", VUtility::instance());
        engine->rootContext()->setContextProperty("KOBUService", facade);
        engine->rootContext()->setContextProperty("KOBUUser", user);
        QQmlComponent component(
            engine, QUrl(QStringLiteral("qrc:/qml/mainpanel/content/chatroom/FrmChatRoom.qml")));
        page = component.create();
        // create() returns null when the QML does not load; errorString() then says why.
        QVERIFY2(page, qPrintable(component.errorString()));
        page->setProperty("mPeerType", 1);
        page->setProperty("mPeerId", "u-1002");
        // Wrapped as a plain QObject pointer, which a QML property accepts.
        page->setProperty("mRoom", QVariant::fromValue<QObject*>(room));
    }

    // Users go before what they use: the page first, as it shows the room, then both chat sessions
    // end, then the facade goes before the network, user and store it was given.
    void cleanupTestCase()
    {
        delete page;
        bob.TIMUninit();
        // No callback: nothing waits for the end of the logout.
        VChatSdk::instance()->logout(nullptr);
        delete facade;
        delete network;
        delete user;
        delete store;
        MessageLog::uninstall();
    }

    void bobsTextAndPictureAppear()
    {
        const int before = rows();
        TIMMsgElemHandle text = bob.CreateMsgTextElem();
        // Contains markup, so the test can tell escaped characters from interpreted ones.
        const QByteArray hello("hello <b>alice</b>");
        bob.SetContent(text, hello.constData());
        QVERIFY(bobSends({text}));
        // The message travels through the gateway, so the count is polled for up to 30 seconds.
        // The new row's index is the old count.
        QTRY_COMPARE_WITH_TIMEOUT(rows(), before + 1, 30000);
        VChatMessageInfo* shown = rowMessage(before);
        QVERIFY(shown);
        QCOMPARE(shown->messageType(), 1);
        QCOMPARE(shown->senderId(), QStringLiteral("u-1002"));
        // The display text is the facade's escaped form.
        QVERIFY2(shown->message().contains("&lt;b&gt;"), qPrintable(shown->message()));

        const QString picture = image("from-bob.png");
        QVERIFY(bobSends({bob.imageElem(picture)}));
        QTRY_COMPARE_WITH_TIMEOUT(rows(), before + 2, 30000);
        QVERIFY(rowMessage(before + 1));
        // On the page's side a text has type 1 and a picture type 3; these are not libtim's
        // element types.
        QCOMPARE(rowMessage(before + 1)->messageType(), 3);
    }

    void pageTextAndPictureReachBob()
    {
        QObject* input = page->property("inputBox").value<QObject*>();
        QVERIFY(input);
        // Typed text arrives as its characters, never as markup.
        input->setProperty("text", QStringLiteral("see &lt;this&gt;"));
        QObject* edit = input->property("textEdit").value<QObject*>();
        // With the cursor at the end, the picture follows the text, which is the order checked
        // below.
        edit->setProperty("cursorPosition", input->property("length"));
        const QString picture = image("from-alice.png");
        QMetaObject::invokeMethod(page, "inputBox_showImage", Q_ARG(QVariant, picture));
        QMetaObject::invokeMethod(page, "sendInput");
        // Text and picture make two elements. The inbox is never emptied, so this count relies on
        // bob having received nothing before.
        QTRY_COMPARE_WITH_TIMEOUT(inbox.take().size(), 2, 30000);
        const auto got = inbox.take();
        QCOMPARE(got.at(0).first, int(kTIMElemText));
        // The entities typed in come out as the characters they stand for.
        QCOMPARE(got.at(0).second, QStringLiteral("see <this>"));
        QCOMPARE(got.at(1).first, int(kTIMElemImage));
    }

    // Bob's text of a million characters: the room opened again lays out the
    // bubble's first part with the mark after it; the copy takes it whole.
    void longTextFromPeer()
    {
        const QString whole = millionCharacters(QStringLiteral("room"));
        TIMMsgElemHandle text = bob.CreateMsgTextElem();
        const QByteArray bytes = whole.toUtf8();
        bob.SetContent(text, bytes.constData());
        const int before = rows();
        QVERIFY(bobSends({text}));
        QTRY_COMPARE_WITH_TIMEOUT(rows(), before + 1, 30000);
        // The message object keeps the full text; only its display, checked further down, is
        // shortened.
        QCOMPARE(rowMessage(before)->origMessage(), whole);

        // Laid out by the list itself: a window would add nothing but drawing.
        auto* item = qobject_cast<QQuickItem*>(page);
        // Without a window nothing gives the page a size, and the list needs one to lay out its
        // rows.
        item->setSize(QSizeF(640, 740));
        // Setting the same room again would not count as a change, so the property is emptied
        // first to make the page open the room anew.
        page->setProperty("mRoom", QVariant());
        page->setProperty("mRoom", QVariant::fromValue<QObject*>(room));
        QTRY_COMPARE(rows(), before + 1);
        QVERIFY(rowMessage(before) && rowMessage(before)->origMessage() == whole);
        // The long text is the last row; scrolling there makes the list create its item.
        QMetaObject::invokeMethod(page, "scrollToEnd");
        QObject* listView = page->property("listView").value<QObject*>();
        QTRY_VERIFY(rowItem(listView, before));
        QObject* bubble = rowItem(listView, before);
        QObject* textView = bubble->property("textView").value<QObject*>();
        // The send limit's characters of the display text, and the mark.
        const int length = textView->property("length").toInt();
        // At most 4097: 4096 characters and the mark. The lower bound shows that the text was cut
        // near the limit and not much earlier.
        QVERIFY2(length > 4000 && length <= 4096 + 1, qPrintable(QString::number(length)));
        QString first;
        QString last;
        QMetaObject::invokeMethod(textView, "getText", Q_RETURN_ARG(QString, first), Q_ARG(int, 0),
                                  Q_ARG(int, 12));
        QMetaObject::invokeMethod(textView, "getText", Q_RETURN_ARG(QString, last),
                                  Q_ARG(int, length - 1), Q_ARG(int, length));
        // The view may hold blanks as no-break spaces, so these are turned back before the
        // comparison with "word 0 word ".
        QCOMPARE(first.replace(QChar::Nbsp, QLatin1Char(' ')), whole.left(12));
        QCOMPARE(last, QStringLiteral("\u2026"));

        // Emptied so that text from an earlier copy cannot pass the check.
        QGuiApplication::clipboard()->clear();
        QMetaObject::invokeMethod(bubble, "copyText");
        // The sizes are compared first because a mismatch then prints two numbers. The texts go
        // through QVERIFY, which does not print them.
        QCOMPARE(QGuiApplication::clipboard()->text().size(), whole.size());
        QVERIFY(QGuiApplication::clipboard()->text() == whole);
    }

    // The server's copy of a text of a million characters from bob: its
    // history page shows the row's first part with the mark; all of it
    // selected, the copy takes it whole.
    void longTextInHistory()
    {
        const QString whole = millionCharacters(QStringLiteral("history"));
        // Goes straight to the emulator's REST service under bob's session, not through libtim.
        // The text is sent percent-encoded and is expected back decoded.
        const QJsonObject sent = emulator.call(
            "ChatMessageService", "sendMessage",
            QJsonObject{{"token", emulator.openSession("u-1002")},
                        {"userId", "u-1002"},
                        {"nickName", "Bob Chen"},
                        {"chatRoomId", "r-8001"},
                        {"messageType", 1},
                        {"message", QString::fromLatin1(QUrl::toPercentEncoding(whole))}});
        // An answer without a Code counts as -1 and fails as well.
        QCOMPARE(sent.value("Code").toInt(-1), 0);

        QQmlComponent component(engine);
        // The URL only names the inline text and serves as its base; nothing is loaded from it.
        // KOBUService comes from the root context filled in initTestCase().
        component.setData(
            "import QtQuick 2.15\n"
            "import \"qrc:/qml/mainpanel/content/chatroom/messagemanage\"\n"
            "VPeerInfoList { width: 700; height: 550; mService: KOBUService;"
            " mCurrentClickedPeerType: 1 }\n",
            QUrl(QStringLiteral("qrc:/tests/history.qml")));
        // Deletes the list at the end of the test, also when a check leaves early.
        QScopedPointer<QObject> list(component.create());
        QVERIFY2(list, qPrintable(component.errorString()));
        // Bob's row clicked in the tab's peer list.
        list->setProperty("peers", QVariantList{QVariantMap{{"PeerId", "u-1002"},
                                                            {"PeerType", 1},
                                                            {"NickName", "Bob Chen"},
                                                            {"Account", "bob"}}});
        QMetaObject::invokeMethod(list.data(), "openPeer", Q_ARG(QVariant, 0));
        // The history is fetched asynchronously; the messages are read once loading is false
        // again.
        QTRY_VERIFY_WITH_TIMEOUT(!list->property("loading").toBool(), 30000);
        const QVariantList messages = list->property("messages").toList();
        QVERIFY(!messages.isEmpty());
        // Bob's text was sent last, so it should be the last entry. Its ending "history" tells it
        // from the "room" text of the test before.
        const int at = messages.size() - 1;
        QCOMPARE(messages.at(at).toMap().value("message").toString(), whole);
        QObject* view = list->property("messageView").value<QObject*>();
        QMetaObject::invokeMethod(view, "positionViewAtEnd");
        QTRY_VERIFY(rowItem(view, at));
        QObject* row = rowItem(view, at);
        QObject* body = row->property("bodyText").value<QObject*>();
        // 4096 characters and the mark, 4097 in all.
        QCOMPARE(body->property("length").toInt(), 4096 + 1);
        QVERIFY(body->property("text").toString().endsWith(QStringLiteral("\u2026")));

        QGuiApplication::clipboard()->clear();
        // With all of the shortened text selected, the copy has to give the million characters,
        // not the 4097 on show.
        QMetaObject::invokeMethod(body, "selectAll");
        QMetaObject::invokeMethod(row, "copyText");
        QVERIFY(QGuiApplication::clipboard()->text() == whole);
        // A partial selection is copied as it stands, here the four letters of "word".
        QMetaObject::invokeMethod(body, "select", Q_ARG(int, 0), Q_ARG(int, 4));
        QMetaObject::invokeMethod(row, "copyText");
        QCOMPARE(QGuiApplication::clipboard()->text(), whole.left(4));
    }

    // Run by hand under X with TOLVANE_CHATPAGE_SHOT naming a PNG: the page in
    // a window with a row of every kind, grabbed from the screen.
    void screenshot()
    {
        const QString shot = qEnvironmentVariable("TOLVANE_CHATPAGE_SHOT");
        // QSKIP leaves the function, so ordinary runs send nothing and open no window.
        if (shot.isEmpty())
            QSKIP("TOLVANE_CHATPAGE_SHOT is not set");
        TIMMsgElemHandle face = bob.CreateFaceElemHandle();
        bob.SetFaceElemIndex(face, 14);
        const int before = rows();
        QVERIFY(bobSends({face}));
        QTRY_COMPARE_WITH_TIMEOUT(rows(), before + 1, 30000);
        // A face typed on the page goes out as a text with its token.
        QObject* input = page->property("inputBox").value<QObject*>();
        input->setProperty("text", QStringLiteral("收到 "));
        // Moves the cursor behind the typed text, so that the face is inserted after it.
        input->property("textEdit")
            .value<QObject*>()
            ->setProperty("cursorPosition", input->property("length"));
        QMetaObject::invokeMethod(page, "insertFace", Q_ARG(QVariant, 14));
        QMetaObject::invokeMethod(page, "sendInput");
        const QString doc = dir.filePath("site-plan.pdf");
        QFile file(doc);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Filler bytes: the row needs a file with a name and a size, not a readable PDF.
        file.write(QByteArray(48 * 1024, 'x'));
        file.close();
        VChatMessageInfo* fileMessage = nullptr;
        QVariant made;
        QMetaObject::invokeMethod(page, "createFileMessageInfo", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, doc));
        fileMessage = qobject_cast<VChatMessageInfo*>(made.value<QObject*>());
        QVERIFY(fileMessage);
        // Called directly, as the page would be once a file has been sent.
        QMetaObject::invokeMethod(page, "sendFileSuccess",
                                  Q_ARG(QVariant, QVariant::fromValue<QObject*>(fileMessage)));
        VChatMessageInfo* voice = room->createChatMessageInfo();
        voice->setMessageType(2);
        voice->setSenderId("u-1002");
        // Path and number are joined by a bar. The test writes no such recording, since the row is
        // only looked at.
        voice->setMessage(dir.filePath("voice.raw") + "|7");
        voice->setSendTime(QDateTime::currentDateTime());
        // The keys are the roles of the page's list model; message_info is the one rowMessage()
        // reads.
        QVariantMap row{
            {"sender_info", QVariant::fromValue<QObject*>(facade->getPeerInfo("u-1002"))},
            {"message_info", QVariant::fromValue<QObject*>(voice)},
            {"mode", "left"}};
        QMetaObject::invokeMethod(page, "appendMessage", Q_ARG(QVariant, row));

        QQuickWindow window;
        window.resize(640, 740);
        auto* item = qobject_cast<QQuickItem*>(page);
        QVERIFY(item);
        // Made a child of the window's content only for the picture; until now the page had no
        // window.
        item->setParentItem(window.contentItem());
        item->setSize(QSizeF(640, 740));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 30000));
        QMetaObject::invokeMethod(page, "scrollToEnd");
        // A fixed pause for the scrolled page to be drawn, since the grab takes whatever the
        // screen shows at that moment.
        QTest::qWait(1500);
        const QImage grab = window.screen()->grabWindow(window.winId()).toImage();
        QVERIFY(grab.save(shot));
        // The window is destroyed at the end of this function, while the page is still needed
        // until cleanupTestCase() deletes it.
        item->setParentItem(nullptr);
    }
};

// Supplies main(), which creates the application object before the test object and its members.
QTEST_MAIN(TstChatPage)
#include "tst_chatpage.moc"
