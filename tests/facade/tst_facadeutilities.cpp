// The facade's synchronous helpers for QML: size limits of files and pictures,
// server dates, icons, screens, the user's own settings, message boxes and the
// per-user cache folders.
#include <QApplication>
#include <QBuffer>
#include <QDesktopWidget>
#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "MessageLog.h"
#include "VMessageBox.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

namespace {

// A file of exactly `size` bytes that starts with `head` (sparse past it).
bool makeFile(const QString& path, const QByteArray& head, qint64 size)
{
    // The file object closes itself when the function returns, so the caller can hand the path
    // straight to the facade.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(head) != head.size())
        return false;
    // Growing past the head appends zero bytes: the 28 bytes of the text head become a file of 64.
    // A size below the head's length would cut the head off, so callers pass 0 or more and leave
    // out the call for a missing file.
    return file.resize(size);
}

// Encodes in memory, so the picture rows start with a real, decodable PNG while the zeros behind
// it bring the file to the wanted size.
QByteArray smallPng()
{
    QImage image(4, 4, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; the fill gives it defined content before encoding.
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds the server's date form, the prefix followed by milliseconds since the epoch: one second
// past the epoch gives "@Date@1000".
QString server(const QDateTime& local)
{
    return QStringLiteral("@Date@") + QString::number(local.toMSecsSinceEpoch());
}

}  // namespace

class TestFacadeUtilities : public QObject
{
    Q_OBJECT
private:
    // Shared by all tests of the run and removed with the test object, so files must differ in
    // name or be removed by the test that made them.
    QTemporaryDir dir;
    VTolVaneUser* user = nullptr;
    VTolVaneService* facade = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        MessageLog::install();
    }
    void cleanupTestCase() { MessageLog::uninstall(); }

    // QtTest calls this before each data row as well, so no row sees the account or settings of
    // the one before.
    void init()
    {
        MessageLog::clear();
        user = new VTolVaneUser;
        facade = new VTolVaneService;
        // Only the user is handed over and the other services are null, so a test here must stay
        // with calls that work without them.
        facade->setupServices(user, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    void cleanup()
    {
        // The facade goes first because it was given the user; the other order would leave it with
        // a dangling pointer while it is destroyed.
        delete facade;
        delete user;
    }

    // The picture limit is inclusive; only a size refusal writes its line.
    void imageLimit_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("line");
        // 10485760 is 10 * 1024 * 1024 bytes, the largest size that passes. The row also shows
        // that zeros after the picture's end do not spoil it.
        QTest::newRow("picture at the limit") << true << qint64(10485760) << true << false;
        QTest::newRow("picture one byte over") << true << qint64(10485761) << false << true;
        QTest::newRow("text named like a picture") << false << qint64(64) << false << false;
        // Too large and no picture at once: the refusal is for the content, so the size line must
        // stay out of the log.
        QTest::newRow("large text named like a picture")
            << false << qint64(10485761) << false << false;
        // A size of -1 means that no file is made.
        QTest::newRow("missing") << false << qint64(-1) << false << false;
    }
    void imageLimit()
    {
        QFETCH(bool, picture);
        QFETCH(qint64, size);
        QFETCH(bool, valid);
        QFETCH(bool, line);
        // The row's name makes the file name, so the missing row cannot meet a file left by
        // another row. Text rows get ".png" too, which shows that the name does not decide.
        const QString path = dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".png");
        const QByteArray head = picture ? smallPng() : QByteArray("just some words, no picture\n");
        if (size >= 0)
            QVERIFY(makeFile(path, head, size));
        MessageLog::clear();
        QCOMPARE(facade->isValidImage(path), valid);
        QCOMPARE(MessageLog::contains(QStringLiteral("图片超出最大限制")), line);
    }

    // The file limit is inclusive; a missing file passes.
    void fileLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("valid");
        // 1048576000 is 1000 * 1024 * 1024 bytes. The file is made by resizing, so the test never
        // writes that much data itself.
        QTest::newRow("at the limit") << qint64(1048576000) << true;
        QTest::newRow("one byte over") << qint64(1048576001) << false;
        QTest::newRow("missing") << qint64(-1) << true;
    }
    void fileLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, valid);
        const QString path = dir.filePath("big.bin");
        // The rows share one path; a file left behind would turn the missing row into a different
        // case.
        QFile::remove(path);
        if (size >= 0)
            QVERIFY(makeFile(path, QByteArray(), size));
        MessageLog::clear();
        QCOMPARE(facade->isValidFile(path), valid);
        QCOMPARE(MessageLog::contains(QStringLiteral("文件超出最大限制")), !valid);
        // For the missing row qMax turns -1 into 0, the size the facade must report when there is
        // no file.
        QCOMPARE(facade->getFileSize(path), qulonglong(qMax<qint64>(size, 0)));
        QFile::remove(path);
    }

    void convertWebDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("expected");
        const QDate today = QDate::currentDate();
        // One second past midnight is today at any hour of the run, so the test holds the facade
        // to the calendar day and not to hours elapsed.
        QTest::newRow("today") << server(QDateTime(today, QTime(0, 0, 1))) << "今天";
        // 5 March of this year, or 6 March when that is today.
        const QDate march(today.year(), 3, today == QDate(today.year(), 3, 5) ? 6 : 5);
        QTest::newRow("this year")
            << server(QDateTime(march, QTime(12, 0))) << QStringLiteral("3月%1日").arg(march.day());
        QTest::newRow("other year")
            << server(QDateTime(QDate(2017, 3, 5), QTime(12, 0))) << "2017年3月5日";
        // Zero milliseconds stands for no date and gives an empty text, not a day in 1970.
        QTest::newRow("null date") << "@Date@0"
                                   << "";
        // A number with trailing letters is refused as a whole; the leading 12 must not be read on
        // its own.
        QTest::newRow("bad number") << "@Date@12x"
                                    << "";
        QTest::newRow("other text") << "2017-03-05"
                                    << "";
    }
    void convertWebDate()
    {
        QFETCH(QString, date);
        QFETCH(QString, expected);
        QCOMPARE(facade->convertWebDate(date), expected);
    }

    // Without a format the call returns a QDateTime, with one it returns text. Both read the
    // milliseconds back as local time, so 08:09:10 survives the round trip in any time zone.
    void standDateString()
    {
        const QDateTime local(QDate(2017, 3, 5), QTime(8, 9, 10));
        QCOMPARE(facade->fromStandDateString(server(local)), local);
        QCOMPARE(facade->fromStandDateString(server(local), "yyyy-MM-dd hh:mm:ss"),
                 QString("2017-03-05 08:09:10"));
        QVERIFY(facade->fromStandDateString("@Date@0").isNull());
        QCOMPARE(facade->fromStandDateString("@Date@0", "yyyy"), QString());
    }

    void defaultImage()
    {
        QCOMPARE(facade->getDefaultImage().size(), QSize(24, 24));
        // Width and height default to 24 separately: giving 48 alone changes the width and leaves
        // the height.
        QCOMPARE(facade->getDefaultImage(48).size(), QSize(48, 24));
        QCOMPARE(facade->getDefaultImage(32, 32).size(), QSize(32, 32));
    }

    // Inside <home>/.tolvane for a plain account, nothing for one that would leave it.
    void cacheFolders_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain") << "13800000001" << true;
        QTest::newRow("parent") << ".." << false;
        // Joined to the cache folder this path climbs out: into a, back to .tolvane, up to the
        // home folder, then into b.
        QTest::newRow("separator") << "a/../../b" << false;
        QTest::newRow("absolute") << "/etc" << false;
        // An empty account would put the caches straight into the folder that all accounts share.
        QTest::newRow("empty") << "" << false;
    }
    void cacheFolders()
    {
        QFETCH(QString, account);
        QFETCH(bool, plain);
        user->setLoginAccount(account);
        const QString base = QDir::homePath() + "/.tolvane/" + account;
        QCOMPARE(facade->getFileCachePath(), plain ? base + "/fileCaches" : QString());
        QCOMPARE(facade->getImageCachePath(), plain ? base + "/imageCaches" : QString());
        // Asking for a path must not create the folder.
        if (plain)
            QVERIFY(!QFileInfo::exists(base + "/fileCaches"));
    }

    // The user's own settings file, and the default while nobody is signed in.
    void userSettings()
    {
        QCOMPARE(facade->value("k", 7).toInt(), 7);
        // With nobody signed in the write is dropped, so the next read finds no value.
        facade->setValue("k", 1);
        QVERIFY(!facade->value("k").isValid());

        user->setLoginAccount("13800000002");
        user->setAccount("13800000002");
        facade->setValue("k", 3);
        QCOMPARE(facade->value("k", 7).toInt(), 3);
        QVERIFY(!facade->value("other").isValid());
        // QSettings may hold changes in memory; the sync puts them on disk before the file is
        // opened by its path, which also proves where it lies.
        user->settings()->sync();
        const QSettings file(user->localCachePath() + "/.config.ini", QSettings::IniFormat);
        QCOMPARE(file.value("k").toInt(), 3);
    }

    void screens()
    {
        QDesktopWidget* desktop = QApplication::desktop();
        QCOMPARE(facade->getDesktopTotalWidth(), desktop->geometry().width());
        QCOMPARE(facade->getDesktopTotalHeight(), desktop->geometry().height());
        QVERIFY(facade->getDesktopTotalWidth() > 0);
        QCOMPARE(facade->getWindowScale(3840), 1.0);
        // The primary screen starts at 0 and a screen to its left has a negative x, so the minimum
        // cannot be positive.
        QVERIFY(facade->getMinX() <= 0);
        QSignalSpy resized(facade, &VTolVaneService::screenResized);
        // The three handlers are called by hand with the screens unchanged; together they must
        // give exactly one signal.
        facade->onScreenCountChanged(QGuiApplication::screens().size());
        facade->onPrimaryScreenChanged();
        facade->onScreenResize(5);
        QCOMPARE(resized.count(), 1);
        QVERIFY(facade->getMinX() <= 0);
    }

    // The box shows what the object names; the call returns while it is open (no
    // loop of its own runs inside it) and the pressed button reaches "finished".
    void messageBox_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("text and buttons") << false;
        QTest::newRow("empty object") << true;
    }
    void messageBox()
    {
        QFETCH(bool, empty);
        QJSEngine engine;
        QJSValue options = engine.newObject();
        if (!empty) {
            options.setProperty("text", "删除这个文件?");
            options.setProperty("standardButtons", int(QMessageBox::Yes | QMessageBox::No));
        }
        options.setProperty("finished",
                            engine.evaluate("(function (code) { answers.push(code); })"));
        // Setting the array after the function was evaluated is fine, because the script looks up
        // the global name when it is called.
        engine.globalObject().setProperty("answers", engine.newArray());
        bool ranInside = false;
        // A zero timer fires as soon as any event loop runs, so the flag would reveal a nested
        // loop inside the call.
        QTimer::singleShot(0, this, [&ranInside] { ranInside = true; });
        QCOMPARE(facade->openMessageBox(options), 0);
        QVERIFY(!ranInside);
        // The QPointer turns null when the box is destroyed, which the wait further down relies
        // on.
        QPointer<VMessageBox> box = qobject_cast<VMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        // The style sheet is the compiled-in one, whatever the working folder.
        QCOMPARE(box->styleSource(), QUrl("qrc:/resources/style/messageBoxStyle.css"));
        QVERIFY(!box->styleSheet().isEmpty());
        QCOMPARE(box->text(), empty ? QString() : QString("删除这个文件?"));
        // An object without buttons still gets one, and pressing it must report Ok.
        QCOMPARE(box->buttons().size(), empty ? 1 : 2);
        QAbstractButton* press = empty ? box->buttons().value(0) : box->button(QMessageBox::No);
        QVERIFY(press);
        // The click delivers its signals before it returns, so the answer can be read without
        // waiting.
        press->click();
        const QJSValue answers = engine.globalObject().property("answers");
        QCOMPARE(answers.property("length").toInt(), 1);
        QCOMPARE(answers.property(0).toInt(), int(empty ? QMessageBox::Ok : QMessageBox::No));
        QTRY_VERIFY(!box);
        QVERIFY(!qobject_cast<VMessageBox*>(QApplication::activeModalWidget()));
    }
};

QTEST_MAIN(TestFacadeUtilities)
#include "tst_facadeutilities.moc"
