// The group and friend windows in the whole program against the emulator's
// demo data, signed in as alice: the group information window lists the
// members the server gives, a failed rename shows the old name again, the
// member selection window lists alice's friends, a remark is saved and a
// refused one gives way to the server's values, and the find-friend window
// labels what it finds. With TOLVANE_SHOT_DIR set, each window is
// saved there as a picture (run under X for real pictures).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <QtWebEngine>

#include "TestEmulator.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "WholeProgram.h"

namespace {

// The longest wait for an answer of the emulator; the waiting macros go on as soon as their
// condition holds.
const int kWaitMs = 20000;

}  // namespace

// Takes each top-level window with an mText property for a message box. Tests that provoke a
// refusal call this at their end, so that a box raised by it does not stay open over the next
// test's windows.
static void closeMessageBoxes()
{
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (w->property("mText").isValid())
            QMetaObject::invokeMethod(w, "deleteWindow");
    }
}

// Null means either that the function could not be called or that it returned no object; the
// callers check for null and so catch both.
static QObject* invokeForObject(QObject* target, const char* function)
{
    QVariant result;
    if (!QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result)))
        return nullptr;
    return result.value<QObject*>();
}

// The slots run in the order declared and share one emulator, one engine and one signed-in
// session. What a slot changes on the emulator is still there for the next one, so a slot that
// sets a fault has to clear it, and names that other slots compare must be back to their old
// values.
class TstPeerWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void informationWindow();
    void failedRenameShowsOldName();
    void selectionWindow();
    void friendWindowRemark();
    void findFriend();
    void pictureViewer();
    void historyWindow();
    void cleanupTestCase();

private:
    QObject* root() const;
    VTolVaneService* service() const;
    // A function of the root document with no argument, or a peer and an empty second one.
    QObject* call(const char* function, int argc, const QVariant& a = QVariant());
    void shoot(QObject* window, const QString& name);

    TestEmulator m_emu;
    QQmlApplicationEngine* m_engine = nullptr;
};

void TstPeerWindows::initTestCase()
{
    QVERIFY2(m_emu.start(QStringLiteral("demo.json")), qPrintable(m_emu.lastError()));
    QString error;
    m_engine = WholeProgram::start(m_emu, this, &error);
    QVERIFY2(m_engine, qPrintable(error));
    QVERIFY(WholeProgram::signIn(m_engine, QStringLiteral("alice"), QStringLiteral("alice123"),
                                 kWaitMs));
    // The groups arrive some time after the sign-in. The tests below fetch g-4001 and use the
    // pointer without waiting, so the set-up may not end before it is there.
    QTRY_VERIFY_WITH_TIMEOUT(service()->getGroupInfo(QStringLiteral("g-4001"), false), kWaitMs);
}

QObject* TstPeerWindows::root() const
{
    return WholeProgram::root(m_engine);
}

// Reads the object that the QML documents see under this context name; null if the name holds no
// such service.
VTolVaneService* TstPeerWindows::service() const
{
    return qobject_cast<VTolVaneService*>(
        m_engine->rootContext()->contextProperty("KOBUService").value<QObject*>());
}

// An invocation must match the number of parameters, so argc picks the form: 2 passes a and an
// empty value, anything else passes nothing and ignores a. Null comes back when the call fails or
// returns no object.
QObject* TstPeerWindows::call(const char* function, int argc, const QVariant& a)
{
    QVariant result;
    const bool ok =
        argc == 2 ? QMetaObject::invokeMethod(root(), function, Q_RETURN_ARG(QVariant, result),
                                              Q_ARG(QVariant, a), Q_ARG(QVariant, QVariant()))
                  : QMetaObject::invokeMethod(root(), function, Q_RETURN_ARG(QVariant, result));
    return ok ? result.value<QObject*>() : nullptr;
}

// Does nothing unless the folder is set and the object is a Quick window, so an ordinary run skips
// the waits and checks below.
void TstPeerWindows::shoot(QObject* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("TOLVANE_SHOT_DIR");
    auto* quick = qobject_cast<QQuickWindow*>(window);
    if (folder.isEmpty() || !quick)
        return;
    QVERIFY(QTest::qWaitForWindowExposed(quick, 30000));
    // An exposed window may still be loading or drawing its content; the pause lets it settle
    // before the picture.
    QTest::qWait(500);
    const QImage image = quick->screen()->grabWindow(quick->winId()).toImage();
    QVERIFY(!image.isNull());
    // Saving does not create the folder: it must exist, or the test fails here.
    QVERIFY(image.save(folder + "/" + name));
}

// A row without a peer gives an empty name rather than being left out, so the size of the list is
// the number of rows.
static QStringList rowNames(QObject* window)
{
    QStringList names;
    for (const QVariant& row : window->property("rows").toList()) {
        auto* member = row.value<QObject*>();
        QObject* peer = member ? member->property("peer").value<QObject*>() : nullptr;
        names << (peer ? peer->property("name").toString() : QString());
    }
    return names;
}

void TstPeerWindows::informationWindow()
{
    VGroupInfo* group = service()->getGroupInfo(QStringLiteral("g-4001"), false);
    QObject* window = call("showPeerInfo", 2, QVariant::fromValue<QObject*>(group));
    QVERIFY(window);
    QCOMPARE(window->property("windowTitle").toString(), QStringLiteral("Tower A coordination"));
    // The member list fills after the window opens, so the rows are read again until there are
    // three.
    QTRY_COMPARE_WITH_TIMEOUT(rowNames(window).size(), 3, kWaitMs);
    QVERIFY(rowNames(window).contains(QStringLiteral("Bob (structures)")));
    QVERIFY(rowNames(window).contains(QStringLiteral("Carol Diaz")));
    // Bob's row selected, so that its icons show.
    window->setProperty("currentIndex", 1);
    shoot(window, QStringLiteral("55-groupinfo.png"));
    QVERIFY(QMetaObject::invokeMethod(window, "close"));
}

// The rename flow shows the new name while it sends and the old one after
// the server refused it; the window leaves the name to the flow.
void TstPeerWindows::failedRenameShowsOldName()
{
    VGroupInfo* group = service()->getGroupInfo(QStringLiteral("g-4001"), false);
    QObject* window = call("showPeerInfo", 2, QVariant::fromValue<QObject*>(group));
    QVERIFY(window);
    // Set before the rename is sent, so that its one request meets the refusal.
    QVERIFY(m_emu.setFault("GroupService", "modifyGroup",
                           QJsonObject{{"action", "code"}, {"code", -1}, {"error", "refused"}}));
    // Drops earlier requests from the log, so the count of 1 below is this rename alone.
    m_emu.clearLog();
    QVERIFY(QMetaObject::invokeMethod(window, "startRename"));
    auto* field = window->property("nameField").value<QObject*>();
    QVERIFY(field);
    field->setProperty("text", QStringLiteral("Tower A crew"));
    QVERIFY(QMetaObject::invokeMethod(window, "finishRename"));
    // Checked at once, before the event loop can deliver the refusal: the new name shows without
    // waiting for the server. Waiting here first could miss it, since the old name comes back.
    QCOMPARE(group->name(), QStringLiteral("Tower A crew"));
    QTRY_COMPARE_WITH_TIMEOUT(m_emu.requestsTo("GroupService", "modifyGroup").size(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(group->name(), QStringLiteral("Tower A coordination"), kWaitMs);
    // The emulator is shared, and a fault left set would refuse later calls of modifyGroup too.
    QVERIFY(m_emu.clearFaults());
    QVERIFY(QMetaObject::invokeMethod(window, "close"));
    closeMessageBoxes();
}

void TstPeerWindows::selectionWindow()
{
    QObject* window = call("showNewGroup", 0);
    QVERIFY(window);
    auto* body = window->property("body").value<QObject*>();
    QVERIFY(body);
    QObject* panel = body->property("searchPeer").value<QObject*>();
    QObject* tree = panel->property("peerList").value<QObject*>();
    // The friends may come after the window is open; taking the first category of an empty list
    // would not be valid.
    QTRY_VERIFY_WITH_TIMEOUT(!tree->property("categories").toList().isEmpty(), kWaitMs);
    QStringList names;
    const QVariantMap first = tree->property("categories").toList().first().toMap();
    for (const QVariant& peer : first.value("peers").toList())
        names << peer.value<QObject*>()->property("name").toString();
    // The comparison covers the order as well: Bob first, then Carol, and nobody else, alice
    // included.
    QCOMPARE(names,
             (QStringList{QStringLiteral("Bob (structures)"), QStringLiteral("Carol Diaz")}));
    QObject* bob = first.value("peers").toList().first().value<QObject*>();
    // Bob is chosen so that the picture shows a selection; the window is then closed without a
    // group being made.
    QVERIFY(
        QMetaObject::invokeMethod(panel, "selectPeer", Q_ARG(QVariant, QVariant::fromValue(bob))));
    shoot(window, QStringLiteral("55-newgroup.png"));
    QVERIFY(QMetaObject::invokeMethod(window, "close"));
}

void TstPeerWindows::friendWindowRemark()
{
    auto* bob = qobject_cast<VFriendInfo*>(service()->getPeerInfo(QStringLiteral("u-1002")));
    QVERIFY(bob);
    QObject* window = call("showPeerInfo", 2, QVariant::fromValue<QObject*>(bob));
    QVERIFY(window);
    QCOMPARE(window->property("windowTitle").toString(), QStringLiteral("Bob (structures) 的信息"));

    // Only the requests sent from here on count, so the first modifyContact found below is the one
    // for this remark.
    m_emu.clearLog();
    QObject* dialog = invokeForObject(window, "openRemarkInfo");
    QVERIFY(dialog);
    // The dialog pointer is captured by value: the lambda keeps writing to this first dialog even
    // after the variable is given another one further down.
    const auto setText = [dialog](const char* field, const QString& text) {
        QObject* item = dialog->property(field).value<QObject*>();
        QVERIFY(item);
        item->setProperty("text", text);
    };
    setText("phoneField", QStringLiteral("13900000002"));
    setText("emailField", QStringLiteral("bob.site@example.test"));
    setText("remarkField", QStringLiteral("Tower A structures"));
    QVariant accepted;
    QVERIFY(QMetaObject::invokeMethod(dialog, "accept", Q_RETURN_ARG(QVariant, accepted)));
    QVERIFY(accepted.toBool());
    QTRY_COMPARE_WITH_TIMEOUT(m_emu.requestsTo("ContactsService", "modifyContact").size(), 1,
                              kWaitMs);
    const QJsonObject row =
        TestEmulator::requestBody(m_emu.requestsTo("ContactsService", "modifyContact").first())
            .value("row")
            .toObject();
    // The three values travel as one text, two at signs followed by compact JSON. It is compared
    // as text, so the order of the keys matters: Email, Remark, MobilePhone.
    QCOMPARE(row.value("RemarkInfo").toString(),
             QStringLiteral("@@{\"Email\":\"bob.site@example.test\",\"Remark\":\"Tower A "
                            "structures\",\"MobilePhone\":\"13900000002\"}"));
    // The phone number is sent twice, inside the remark text and as a field of its own.
    QCOMPARE(row.value("MobilePhone").toString(), QStringLiteral("13900000002"));
    shoot(window, QStringLiteral("56-friendinfo.png"));

    // A refused save: the facade reads the friend again and the window shows the server's values.
    QVERIFY(m_emu.setFault("ContactsService", "modifyContact",
                           QJsonObject{{"action", "code"}, {"code", -1}, {"error", "refused"}}));
    dialog = invokeForObject(window, "openRemarkName");
    QVERIFY(dialog);
    // Set directly and not through setText, which still holds the first dialog.
    dialog->property("nameField").value<QObject*>()->setProperty("text", QStringLiteral("Bobby"));
    QVERIFY(QMetaObject::invokeMethod(dialog, "accept", Q_RETURN_ARG(QVariant, accepted)));
    // As with the group's name, the new value shows at once and is taken back only when the
    // refusal has been handled.
    QCOMPARE(bob->alias(), QStringLiteral("Bobby"));
    QTRY_COMPARE_WITH_TIMEOUT(bob->alias(), QStringLiteral("Bob (structures)"), kWaitMs);
    // The remark accepted in the first half must survive the refused save: reading the friend
    // again brings back what the server stored, not an empty remark.
    QVERIFY(bob->remarkInfo().contains(QStringLiteral("Tower A structures")));
    QVERIFY(m_emu.clearFaults());
    QVERIFY(QMetaObject::invokeMethod(window, "close"));
    closeMessageBoxes();
}

// Like rowNames, but the entries are the peers themselves and not rows holding one.
static QStringList foundEntries(QObject* window)
{
    QStringList out;
    for (const QVariant& value : window->property("peers").toList()) {
        QObject* peer = value.value<QObject*>();
        out << (peer ? peer->property("name").toString() : QString());
    }
    return out;
}

void TstPeerWindows::findFriend()
{
    QObject* window = call("showNewFriend", 0);
    QVERIFY(window);
    QObject* field = window->property("searchField").value<QObject*>();
    QVariant sent;
    field->setProperty("text", QStringLiteral("carol"));
    QVERIFY(QMetaObject::invokeMethod(window, "search", Q_RETURN_ARG(QVariant, sent)));
    QTRY_COMPARE_WITH_TIMEOUT(foundEntries(window), QStringList{QStringLiteral("Carol Diaz")},
                              kWaitMs);
    field->setProperty("text", QStringLiteral("crew01"));
    QVERIFY(QMetaObject::invokeMethod(window, "search", Q_RETURN_ARG(QVariant, sent)));
    // The second search must replace the first result: were it added, the list would hold Carol
    // Diaz and Crew 01 and never equal this single name.
    QTRY_COMPARE_WITH_TIMEOUT(foundEntries(window), QStringList{QStringLiteral("Crew 01")},
                              kWaitMs);
    shoot(window, QStringLiteral("56-newfriend.png"));
    QVERIFY(QMetaObject::invokeMethod(window, "close"));
}

// A chat picture from a local path (a folder name with a blank) in the viewer.
void TstPeerWindows::pictureViewer()
{
    // The folder is removed when this function returns, so the picture stays readable until the
    // viewer has been closed.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("site plans")));
    const QString path = dir.path() + QStringLiteral("/site plans/crane.png");
    // Copying does not create folders, hence the mkdir before it.
    QVERIFY(QFile::copy(
        TestEmulator::emulatorDir() + QStringLiteral("/fixtures/files/project/tower-a/crane.png"),
        path));
    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(
        root(), "showImage", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, 2),
        Q_ARG(QVariant, QStringLiteral("u-1002")), Q_ARG(QVariant, QStringLiteral("pic-1")),
        Q_ARG(QVariant, path), Q_ARG(QVariant, QString()), Q_ARG(QVariant, false),
        Q_ARG(QVariant, 1), Q_ARG(QVariant, QString())));
    QObject* viewer = result.value<QObject*>();
    QVERIFY(viewer);
    QObject* picture = viewer->property("picture").value<QObject*>();
    QTRY_COMPARE_WITH_TIMEOUT(picture->property("status").toInt(), 1, kWaitMs);
    // The title is the last part of the path, without the folder that has the blank in its name.
    QCOMPARE(viewer->property("windowTitle").toString(), QStringLiteral("crane.png"));
    QVERIFY(!viewer->property("canDelete").toBool());
    QVERIFY(QMetaObject::invokeMethod(viewer, "getNextPicError"));
    shoot(viewer, QStringLiteral("42-viewer.png"));
    QVERIFY(QMetaObject::invokeMethod(root(), "closeImage"));
}

// Joins time and text into one line per message. The time comes first and holds no blank, so
// historyWindow can cut it off again at the first one, and sorting the lines sorts by time.
static QStringList pageTexts(QObject* list)
{
    QStringList out;
    for (const QVariant& row : list->property("messages").toList()) {
        const QVariantMap m = row.toMap();
        out << m.value("sendTime").toString() + " " + m.value("message").toString();
    }
    return out;
}

// Alice's history with bob, paged from the oldest page to the newest: every
// row once, in time order, over several days.
void TstPeerWindows::historyWindow()
{
    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(root(), "showMessageManage", Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, QStringLiteral("u-1002")),
                                      Q_ARG(QVariant, 1)));
    QObject* window = result.value<QObject*>();
    QVERIFY(window);
    QObject* body = window->property("body").value<QObject*>();
    QVERIFY(body);
    QCOMPARE(body->property("currentIndex").toInt(), 1);
    QObject* list = nullptr;
    // The list may not exist yet when the window opens, so listAt is called until it returns an
    // object; a call that succeeds with an empty result is not enough. The result variable is
    // overwritten here, which is why window was taken out of it before.
    QTRY_VERIFY_WITH_TIMEOUT(
        QMetaObject::invokeMethod(body, "listAt", Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, 1)) &&
            (list = result.value<QObject*>()),
        kWaitMs);
    QCOMPARE(list->property("headerText").toString(),
             QStringLiteral("与Bob (structures)(bob)的消息记录"));
    QTRY_VERIFY_WITH_TIMEOUT(!list->property("messages").toList().isEmpty(), kWaitMs);
    // The window loads a page by itself when it opens. That load has to end before the first
    // request below, or the two could mix.
    QTRY_VERIFY(!list->property("loading").toBool());
    shoot(window, QStringLiteral("42-history.png"));

    // The wait ends when requesting is false, so request has to raise it before it returns. If it
    // rose later, the wait would pass at once and the caller would read the previous page again.
    const auto page = [list](const char* which) {
        QVERIFY(QMetaObject::invokeMethod(list, "request",
                                          Q_ARG(QVariant, QString::fromLatin1(which))));
        QTRY_VERIFY_WITH_TIMEOUT(!list->property("requesting").toBool(), kWaitMs);
    };
    page("First");
    QVERIFY(!list->property("hasPrev").toBool());
    QStringList all = pageTexts(list);
    int pages = 1;
    // The limit of 50 pages keeps a list that never reports its end from looping forever; the
    // check after the loop then fails, as hasNext is still true.
    while (list->property("hasNext").toBool() && pages < 50) {
        page("Next");
        all += pageTexts(list);
        ++pages;
    }
    QVERIFY(!list->property("hasNext").toBool());
    // The demo history spans several days.
    QSet<QString> days;
    for (const QString& row : all) {
        // Send times come as "@Date@" and milliseconds since the epoch.
        const qint64 ms =
            row.section(QLatin1Char(' '), 0, 0).remove(QStringLiteral("@Date@")).toLongLong();
        // Whole days since the epoch, in UTC: 1700000000000 / 86400000 gives 19675, and every
        // message of that day gives the same number.
        days.insert(QString::number(ms / 86400000));
    }
    QVERIFY2(days.size() >= 3, qPrintable(all.join(" | ")));
    // A row delivered on two pages is dropped once by the set: 45 rows with one repeated leave 44,
    // and the sizes differ. Two messages with the same time and the same text would count as a
    // repeat too.
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());
    QStringList sorted = all;
    // The lines are sorted as text. This agrees with the order in time because millisecond times
    // of these years all have 13 digits; rows of the same millisecond are expected in the order of
    // their text.
    std::stable_sort(sorted.begin(), sorted.end());
    QCOMPARE(all, sorted);
    QVERIFY(QMetaObject::invokeMethod(window, "close"));
}

// Signed out before the program's objects go, as switching the account does.
void TstPeerWindows::cleanupTestCase()
{
    QVERIFY(WholeProgram::signOut(m_engine, kWaitMs));
}

int main(int argc, char** argv)
{
    // Has to come before the application object, as it sets up the sharing of OpenGL contexts that
    // the web views need.
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    // The standard folders for data and cache are built from these two names, so they are set
    // before the test starts the program.
    app.setApplicationName(QStringLiteral("Kesto企业版"));
    app.setOrganizationName(QStringLiteral("Corlan"));
    TstPeerWindows test;
    // The exit code is the number of failed tests, 0 when all pass. The test object is declared
    // after the application and so is destroyed before it.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_peerwindows.moc"
