// The cloud window of the whole program against the emulator's demo data,
// signed in as alice: a local folder dropped on the file list (a synthesized
// drop) ends with its files in the emulator's object store, and the share
// dialog on her project folder stores the targets chosen in it, and a friend's
// read-only share opens without an error, and a download whose answer stalls
// ends in the error box with a text that says why. With
// TOLVANE_SHOT_DIR set, the share dialog is saved there as a picture (run
// under X for a real picture).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJSValue>
#include <QMimeData>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <QtWebEngine>

#include "TestEmulator.h"
#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VDownloadManager.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "WholeProgram.h"

namespace {

const int kWaitMs = 20000;

VCloudItem* childNamed(VCloudFolder* folder, const QString& name)
{
    for (int i = 0; folder && i < folder->childCount(); ++i) {
        VCloudItem* item = folder->childs(i);
        if (item && item->name() == name)
            return item;
    }
    return nullptr;
}

// A QML list property (a script array) as variants.
QVariantList jsList(QObject* object, const char* name)
{
    const QVariant value = object->property(name);
    return value.canConvert<QJSValue>() ? value.value<QJSValue>().toVariant().toList()
                                        : value.toList();
}

}  // namespace

class TstCloudDrop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void droppedFolderIsUploaded();
    void shareDialogStoresTargets();
    void friendShareOpensReadOnly();
    void stalledDownloadSaysWhy();
    void cleanupTestCase();

private:
    QObject* root() const;
    VCloudStorage* storage() const;
    QObject* content() const;
    // Chooses a folder in the content once the tree holds it, and waits for its refresh.
    VCloudFolder* choose(const QString& id);
    // With wholeScreen, the whole screen, so that any box beside the window shows too.
    void shoot(QObject* window, const QString& name, bool wholeScreen = false);

    TestEmulator m_emu;
    QQmlApplicationEngine* m_engine = nullptr;
    QObject* m_cloudWindow = nullptr;
};

void TstCloudDrop::initTestCase()
{
    QVERIFY2(m_emu.start(QStringLiteral("demo.json")), qPrintable(m_emu.lastError()));
    QString error;
    m_engine = WholeProgram::startSignedIn(m_emu, this, QStringLiteral("alice"),
                                           QStringLiteral("alice123"), kWaitMs, &error);
    QVERIFY2(m_engine, qPrintable(error));

    QTRY_COMPARE_WITH_TIMEOUT(storage()->state(), 1, kWaitMs);
    QVariant window;
    QVERIFY(QMetaObject::invokeMethod(root(), "showCloudMainWindow", Q_RETURN_ARG(QVariant, window),
                                      Q_ARG(QVariant, QString())));
    m_cloudWindow = window.value<QObject*>();
    QVERIFY(m_cloudWindow);
    QVERIFY(content());
}

QObject* TstCloudDrop::root() const
{
    return WholeProgram::root(m_engine);
}

VCloudStorage* TstCloudDrop::storage() const
{
    return qobject_cast<VCloudStorage*>(
        m_engine->rootContext()->contextProperty("VSTORAGE").value<QObject*>());
}

QObject* TstCloudDrop::content() const
{
    return m_cloudWindow ? m_cloudWindow->property("cloudContent").value<QObject*>() : nullptr;
}

VCloudFolder* TstCloudDrop::choose(const QString& id)
{
    VCloudFolder* folder = nullptr;
    QTest::qWaitFor(
        [&]() {
            folder = storage()->getFolder(id);
            return folder != nullptr;
        },
        kWaitMs);
    if (!folder)
        return nullptr;
    QVariant ok;
    QMetaObject::invokeMethod(content(), "chooseFolder", Q_RETURN_ARG(QVariant, ok),
                              Q_ARG(QVariant, QVariant::fromValue<QObject*>(folder)),
                              Q_ARG(QVariant, false));
    QTest::qWaitFor([&]() { return !content()->property("mLoading").toBool(); }, kWaitMs);
    return content()->property("mLoading").toBool() ? nullptr : folder;
}

void TstCloudDrop::shoot(QObject* window, const QString& name, bool wholeScreen)
{
    const QString folder = qEnvironmentVariable("TOLVANE_SHOT_DIR");
    auto* quick = qobject_cast<QQuickWindow*>(window);
    if (folder.isEmpty() || !quick)
        return;
    QVERIFY(QTest::qWaitForWindowExposed(quick, 30000));
    QTest::qWait(500);
    const QImage image = quick->screen()->grabWindow(wholeScreen ? 0 : quick->winId()).toImage();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(folder + "/" + name));
}

// A folder of two files dropped on the list of "Tower A": the folder is made
// on the server and both files reach the object store.
void TstCloudDrop::droppedFolderIsUploaded()
{
    QVERIFY(choose(QStringLiteral("s-1001-projects")));
    VCloudFolder* drawings = choose(QStringLiteral("cf-p-5001"));
    QVERIFY(drawings);

    QTemporaryDir local;
    QVERIFY(local.isValid());
    const QString dir = local.filePath(QStringLiteral("site-photos"));
    QVERIFY(QDir().mkpath(dir));
    const QStringList names{QStringLiteral("north.txt"), QStringLiteral("south.txt")};
    for (const QString& name : names) {
        QFile file(dir + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(("survey of the " + name + " side\n").toUtf8());
    }

    auto* area = content()->property("fileArea").value<QQuickItem*>();
    QVERIFY(area);
    QQuickWindow* window = area->window();
    QVERIFY(window);
    const QPoint at = area->mapToScene(QPointF(area->width() / 2, area->height() / 2)).toPoint();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(dir)});
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QVERIFY(move.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    QVERIFY(drop.isAccepted());

    VCloudFolder* made = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (made = qobject_cast<VCloudFolder*>(childNamed(drawings, QStringLiteral("site-photos")))),
        kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(made->fileCount(), 2, kWaitMs);
    QStringList ids;
    for (const QString& name : names) {
        auto* file = qobject_cast<VCloudFile*>(childNamed(made, name));
        QVERIFY2(file, qPrintable(name));
        QTRY_COMPARE_WITH_TIMEOUT(file->localState(), 0, kWaitMs);
        ids << file->id();
    }
    // The server has the folder and both files, and the object store their bytes.
    QTRY_COMPARE_WITH_TIMEOUT(made->localState(), 0, kWaitMs);
    QStringList stored;
    QTest::qWaitFor(
        [&]() {
            stored.clear();
            const QJsonArray log =
                m_emu.control("GET", "/objectstore/log").value("entries").toArray();
            for (const QJsonValue& e : log) {
                if (e.toObject().value("status").toInt() == 200)
                    stored << e.toObject().value("path").toString();
            }
            for (const QString& id : ids) {
                if (!stored.join(" ").contains("/cloud/s-1001/" + id))
                    return false;
            }
            return true;
        },
        kWaitMs);
    for (const QString& id : ids)
        QVERIFY2(stored.join(" ").contains("/cloud/s-1001/" + id), qPrintable(stored.join("; ")));
}

// The share dialog on "Tower A": the project and a member chosen in the picker,
// the member raised to write, and the server stores both rows.
void TstCloudDrop::shareDialogStoresTargets()
{
    // The project tab's list, with the project's groups, as the main window loads them.
    VTolVaneService* main = qobject_cast<VTolVaneService*>(
        m_engine->rootContext()->contextProperty("KOBUService").value<QObject*>());
    QVERIFY(main);
    main->refreshProjectList(-1);
    VProjectInfo* project = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((project = main->getProjectInfo(QStringLiteral("p-5001"), false)),
                             kWaitMs);
    if (!project->groupLoaded())
        main->refreshProjectGroupList(project);
    QTRY_VERIFY_WITH_TIMEOUT(project->groupLoaded(), kWaitMs);
    QVERIFY(choose(QStringLiteral("s-1001-projects")));
    VCloudFolder* tower = storage()->getFolder(QStringLiteral("cf-p-5001"));
    QVERIFY(tower);
    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(root(), "showShare", Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, QVariant::fromValue<QObject*>(tower)),
                                      Q_ARG(QVariant, false)));
    QObject* dialog = result.value<QObject*>();
    QVERIFY(dialog);
    QVERIFY(QMetaObject::invokeMethod(dialog, "openMembers", Q_RETURN_ARG(QVariant, result)));
    QObject* picker = result.value<QObject*>();
    QVERIFY(picker);
    const QVariantList entries = jsList(picker, "entries");
    QStringList keys;
    for (const QVariant& e : entries) {
        const QString key = e.toMap().value("key").toString();
        if (!key.isEmpty())
            keys << key;
    }
    QVERIFY2(keys.contains("3:p-5001") && keys.contains("1:u-1002"), qPrintable(keys.join(" ")));
    QVERIFY(!keys.contains("1:u-1001"));
    for (const char* key : {"3:p-5001", "1:u-1002"})
        QVERIFY(QMetaObject::invokeMethod(picker, "toggle", Q_ARG(QVariant, QString(key))));
    shoot(picker, QStringLiteral("89-share-members.png"));
    QVERIFY(QMetaObject::invokeMethod(picker, "accept", Q_RETURN_ARG(QVariant, result)));
    QCOMPARE(jsList(dialog, "mRows").size(), 2);
    QVERIFY(QMetaObject::invokeMethod(dialog, "setMode", Q_ARG(QVariant, 1), Q_ARG(QVariant, 2)));
    shoot(dialog, QStringLiteral("89-share.png"));

    m_emu.clearLog();
    QVERIFY(QMetaObject::invokeMethod(dialog, "save", Q_RETURN_ARG(QVariant, result)));
    QVERIFY(result.toBool());
    QCOMPARE(tower->folderState(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!root()->property("mShare").value<QObject*>(), kWaitMs);
    const QJsonArray sent = m_emu.requestsTo("StorageService", "setProjectFolderShareInfo");
    QCOMPARE(sent.size(), 1);
    const QJsonObject body = TestEmulator::requestBody(sent.first());
    QCOMPARE(body.value("shareState").toInt(), 1);
    QCOMPARE(
        body.value("entities").toObject().value("Rows").toArray(),
        (QJsonArray{
            QJsonObject{{"ShareTargetType", 3}, {"ShareTargetId", "p-5001"}, {"ShareMode", 1}},
            QJsonObject{{"ShareTargetType", 1}, {"ShareTargetId", "u-1002"}, {"ShareMode", 2}}}));
    QCOMPARE(tower->shareCount(), 2);
    QCOMPARE(tower->folderState(), 1);
}

// Bob's read-only share under "好友共享": opening it lists its file, loads its
// entries and shows no error box.
void TstCloudDrop::friendShareOpensReadOnly()
{
    QObject* cloud = root()->property("mCloudSystem").value<QObject*>();
    QVERIFY(cloud);
    QSignalSpy errors(cloud, SIGNAL(errorOccurred(QString, int, QString, QString)));
    QVERIFY(choose(QStringLiteral("s-1001-friends")));
    VCloudFolder* specs = choose(QStringLiteral("cf-1002-specs"));
    QVERIFY(specs);
    QTRY_VERIFY_WITH_TIMEOUT(childNamed(specs, QStringLiteral("specs.txt")), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(specs->shareCount(), 1, kWaitMs);
    QCOMPARE(specs->folderState(), 3);
    QCOMPARE(specs->shareMode(), 1);
    QCOMPARE(errors.count(), 0);
    QVERIFY(!root()->property("mDlgError").value<QObject*>());
    shoot(m_cloudWindow, QStringLiteral("share-friend.png"), true);
}

// The answer of a download stops after its first byte: once the watchdog gives up, the
// error box says why (an empty text would show nothing) and the file is marked failed.
void TstCloudDrop::stalledDownloadSaysWhy()
{
    auto* cloud = qobject_cast<VCloudSystem*>(root()->property("mCloudSystem").value<QObject*>());
    QVERIFY(cloud);
    VCloudFolder* specs = choose(QStringLiteral("cf-1002-specs"));
    QVERIFY(specs);
    VCloudFile* file = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((file = specs->getChildFile(QStringLiteral("cfile-1002-specs"))),
                             kWaitMs);
    QVERIFY(m_emu.setFault(QStringLiteral("clouddl"), QStringLiteral("cfile-1002-specs"),
                           {{"action", "stall"}, {"after", 1}, {"times", 5}}));
    VDownloadManager::instance()->setTaskWatchdogInterval(5);
    QVERIFY(!root()->property("mDlgError").value<QObject*>());
    cloud->downloadFile(file, false, true);
    QObject* box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((box = root()->property("mDlgError").value<QObject*>()), kWaitMs);
    VDownloadManager::instance()->setTaskWatchdogInterval(1000);
    m_emu.clearFaults();
    const QString text = box->property("mText").toString();
    QVERIFY2(text.startsWith(QStringLiteral("网络超时或中断,长时间没有收到数据")),
             qPrintable(text));
    QCOMPARE(file->itemStatus(), 3);
    QMetaObject::invokeMethod(box, "closeBox");
}

// Signed out before the program's objects go, as switching the account does.
void TstCloudDrop::cleanupTestCase()
{
    QVERIFY(WholeProgram::signOut(m_engine, kWaitMs));
}

int main(int argc, char** argv)
{
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kesto企业版"));
    app.setOrganizationName(QStringLiteral("Corlan"));
    TstCloudDrop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clouddrop.moc"
