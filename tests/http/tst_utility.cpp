/*
 * Exercises the downloader, the VUtility helpers, the QR code writer and the log file by comparing
 * what they return, report or leave on disk. One emulator is started and seeded before the first
 * test and serves the same small files to the download tests, while written output goes to a
 * temporary folder made inside each test. Downloads finish through the event loop, so tests
 * collect reports in a receiver and poll until the expected number is there. VUtility, the secret
 * store, the log and the URL handlers are process-wide, so tests that change them mostly set their
 * own starting state first.
 */
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "QRCodeImageCreate.h"
#include "TestEmulator.h"
#include "VDownloadImage.h"
#include "VLogFile.h"
#include "VSecretStore.h"
#include "VUtility.h"

// Receives the downloader's reports in order.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // The result is kept as an int so that it compares directly with the int column of the data
    // tables; QCOMPARE wants the same type on both sides.
    struct Report {
        int result;
        QString path;
        QString name;
    };
    QList<Report> reports;
    QList<QUrl> opened;
public slots:
    // Found by name through QDesktopServices::setUrlHandler(), so it has to stay a slot taking one
    // QUrl.
    void open(const QUrl& url) { opened << url; }
    // Also reached by name, as "done" or with its full signature. Renaming it or changing a
    // parameter still compiles, but the reports no longer arrive.
    void done(VDownloadImage::ErrorType result, QString path, QString name)
    {
        reports << Report{int(result), path, name};
    }
};

class TestUtility : public QObject
{
    Q_OBJECT
private:
    TestEmulator emulator;
    QTemporaryDir files;

    // A failing QVERIFY returns from this helper only; the caller carries on, with the failure
    // recorded. The file is flushed and closed when f goes out of scope.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(files.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(emulator.start(), qPrintable(emulator.lastError()));
        // The picture files hold a format's leading bytes and some filler, not pictures that could
        // be decoded, so the download tests depend on recognising the start of the body alone.
        writeFile("a.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + "rest");
        // ordersKeptAndScriptCallbacks() compares a saved copy with these exact bytes, so both
        // places change together.
        writeFile("a.gif", "GIF89a....");
        writeFile("a.bmp", "BM......");
        writeFile("a.jpg", QByteArray("\xff\xd8\xff\xe0", 4) + "JFIF");
        writeFile("garbage", "not a picture");
        writeFile("empty", "");
        QVERIFY(emulator.seed({{"files", files.path()}}, true));
    }

    // Body sniffing decides the suffix; failures write nothing; order is kept.
    void imageDownloads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("name");
        QTest::newRow("png") << "files/a.png" << int(VDownloadImage::NoError) << "face.png";
        QTest::newRow("gif") << "files/a.gif" << int(VDownloadImage::NoError) << "face.gif";
        QTest::newRow("bmp") << "files/a.bmp" << int(VDownloadImage::NoError) << "face.bmp";
        QTest::newRow("jpg") << "files/a.jpg" << int(VDownloadImage::NoError) << "face.jpg";
        // Without a recognised format there is no suffix to add, and the reported name ends in the
        // bare dot: "face" + "." gives "face.".
        QTest::newRow("no picture") << "files/garbage" << int(VDownloadImage::NotSupportFormat)
                                    << "face.";
        // A redirect to a local file, a resource or inline data fails and writes nothing.
        auto away = [](int hops, const QString& location) {
            // Encoding keeps the location's own separators inside one query value: "qrc:/" becomes
            // "qrc%3A%2F". It has to go in with the last arg(), because a further arg() would take
            // the "%2" of "%2F" for a place marker.
            return QString("redirect/away/%1?location=%2")
                .arg(hops)
                .arg(QString::fromLatin1(QUrl::toPercentEncoding(location)));
        };
        const int failed = int(VDownloadImage::DownloadError);
        // The target exists and starts like a PNG, so following the redirect would end in NoError
        // and one written file, which this row would show.
        QTest::newRow("redirect to file:")
            << away(1, QUrl::fromLocalFile(files.filePath("a.png")).toString()) << failed << "face.";
        QTest::newRow("redirect to qrc:") << away(0, "qrc:/resources/images/logo.png") << failed
                                          << "face.";
        QTest::newRow("redirect to data:") << away(0, "data:image/png;base64,iVBORw0KGgo=")
                                           << failed << "face.";
        // An empty body is a completed download of no known format, whereas the missing file in
        // the next row already fails as a download. The two keep different result codes.
        QTest::newRow("empty") << "files/empty" << int(VDownloadImage::NotSupportFormat)
                               << "face.";
        QTest::newRow("404") << "files/missing" << int(VDownloadImage::DownloadError) << "face.";
    }

    void imageDownloads()
    {
        QFETCH(QString, path);
        QFETCH(int, result);
        QFETCH(QString, name);
        QTemporaryDir out;
        // Neither "new" nor "sub" exists yet, so the successful rows also require the downloader
        // to create the whole path.
        const QString folder = out.filePath("new/sub");
        VDownloadImage downloader;
        Receiver receiver;
        // The leading 1 is what Qt's SLOT() macro puts before a signature. The getFile() tests
        // pass the bare method name instead, so both ways of naming the receiver's slot are
        // covered.
        downloader.getImage(&receiver, "1done(VDownloadImage::ErrorType,QString,QString)",
                            QUrl(emulator.url(path)), folder, "face");
        QTRY_COMPARE(receiver.reports.size(), 1);
        QCOMPARE(receiver.reports.first().result, result);
        // getImage() reports the folder and the final name separately, on failure too. getFile()
        // reports the full file path in the same place, as the next test shows.
        QCOMPARE(receiver.reports.first().path, folder);
        QCOMPARE(receiver.reports.first().name, name);
        // Listing a folder that was never created gives an empty list, so a failed row passes with
        // or without the folder, as long as no file is in it.
        const QStringList written = QDir(folder).entryList(QDir::Files);
        QCOMPARE(written.size(), result == VDownloadImage::NoError ? 1 : 0);
    }

    void ordersKeptAndScriptCallbacks()
    {
        QTemporaryDir out;
        VDownloadImage downloader;
        QJSEngine engine;
        engine.globalObject().setProperty("calls", engine.newArray());
        // Joining the three arguments lets one comparison check code, path and name together, as
        // in "0|<folder>/first.bin|first.bin".
        QJSValue callback = engine.evaluate(
            "(function(result, path, name) { calls.push([result, path, name].join('|')); })");
        // The body is a GIF but the name stays first.bin: getFile() keeps the given name, while
        // getImage() picks the suffix from the content.
        downloader.getFile(callback, QUrl(emulator.url("files/a.gif")), out.path(), "first.bin");
        downloader.getFile(callback, QUrl(emulator.url("files/a.png")), out.path(), "second.bin");
        // Both requests are under way before either result is looked at. Entry 0 must belong to
        // the first request, whichever reply comes in first.
        QTRY_COMPARE(engine.evaluate("calls.length").toInt(), 2);
        QCOMPARE(engine.evaluate("calls[0]").toString(),
                 QString("0|%1|first.bin").arg(out.filePath("first.bin")));
        QCOMPARE(engine.evaluate("calls[1]").toString(),
                 QString("0|%1|second.bin").arg(out.filePath("second.bin")));
        QFile first(out.filePath("first.bin"));
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("GIF89a...."));
    }

    // A server-chosen name never leaves the folder; non-web URLs are refused.
    void hostileNamesStayInside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../escape.txt";
        QTest::newRow("separator") << "sub/escape.txt";
        QTest::newRow("absolute") << "/tmp/escape.txt";
        QTest::newRow("dots") << "..";
    }

    void hostileNamesStayInside()
    {
        QFETCH(QString, name);
        QTemporaryDir out;
        // One level below the temporary folder, so that "../escape.txt" would land in out itself,
        // where the checks below look for it.
        const QString folder = out.filePath("inside");
        VDownloadImage downloader;
        Receiver receiver;
        downloader.getFile(&receiver, "done", QUrl(emulator.url("files/a.png")), folder, name);
        QTRY_COMPARE(receiver.reports.size(), 1);
        QCOMPARE(receiver.reports.first().result, int(VDownloadImage::SaveError));
        QCOMPARE(receiver.reports.first().path, QString());
        QVERIFY(!QFile::exists(out.filePath("escape.txt")));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);

        // The name "x" is harmless, so only the URL's scheme can be the reason for the refusal.
        // Such a request is neither queued nor reported.
        downloader.getFile(&receiver, "done", QUrl::fromLocalFile("/etc/hostname"), folder, "x");
        // Polling cannot prove that nothing happens. The fixed wait gives a late report time to
        // arrive before the count is checked to be still 1.
        QTest::qWait(50);
        QCOMPARE(receiver.reports.size(), 1);
        QCOMPARE(downloader.pendingCount(), 0);
    }

    void abortAllCallsNobody()
    {
        emulator.clearFaults();
        QTemporaryDir out;
        VDownloadImage downloader;
        Receiver receiver;
        downloader.getFile(&receiver, "done", QUrl(emulator.url("stall/2/a.png")), out.path(),
                           "a");
        // This is an ordinary file that could arrive during the first wait. Its report has to stay
        // behind the stalled request before it, or the final count would not be 0.
        downloader.getFile(&receiver, "done", QUrl(emulator.url("files/a.png")), out.path(), "b");
        QTest::qWait(100);
        downloader.abortAll();
        // Leaves time for completions already queued in the event loop, which must not reach the
        // receiver after the abort.
        QTest::qWait(200);
        QCOMPARE(receiver.reports.size(), 0);
        QCOMPARE(downloader.pendingCount(), 0);
    }

    void scramblerRoundTrip()
    {
        VUtility* utility = VUtility::instance();
        QCOMPARE(utility->stringEncrypt("", "key"), QString());
        QCOMPARE(utility->stringEncrypt("text", ""), QString("text"));
        // The fixed seed gives the same 200 rounds on each run, so a failing pair of text and key
        // can be reproduced.
        QRandomGenerator random(42);
        // Mixes ASCII, accented letters, Chinese and a newline, so the round trip has to preserve
        // code units above 0xFF. Each character is a single QChar; one outside the basic plane
        // would be split in two by at().
        const QString alphabet = QString::fromUtf8("abcXYZ019 ~!@#中文字符éß\n");
        for (int round = 0; round < 200; ++round) {
            QString text, key;
            const int textLength = 1 + random.bounded(60);
            const int keyLength = 1 + random.bounded(40);
            for (int i = 0; i < textLength; ++i)
                text += alphabet.at(random.bounded(alphabet.size()));
            // bounded(0x5e) gives 0 to 0x5d, so key characters run from 0x21 to 0x7e: printable
            // ASCII without the space.
            for (int i = 0; i < keyLength; ++i)
                key += QChar(ushort(0x21 + random.bounded(0x5e)));
            const QString scrambled = utility->stringEncrypt(text, key);
            QVERIFY(scrambled != text);
            QCOMPARE(utility->stringUncrypt(scrambled, key), text);
        }
        const QString key12 = "a1b2c3d4e5f6";
        const QString one = utility->stringEncrypt("x", key12);
        // The 12 key characters become 24 hex digits before they are expanded. Taking k from
        // expandBytes() ties the expected length, 3 + 2 * k for one character of text, to the real
        // expansion.
        const int k = VUtility::expandBytes(key12.toLatin1().toHex()).size();
        QCOMPARE(one.size(), 3 + 2 * k);
        for (const QChar c : one)
            QVERIFY(c.unicode() >= 0x60 && c.unicode() <= 0xF4);
    }

    void toolTipWrapsAt350Pixels()
    {
        // A run without spaces offers no word boundary, so the wrapping has to break inside the
        // word.
        const QString text(400, QLatin1Char('W'));
        const QString wrapped = VUtility::wrapToolTip(text, 9, "DejaVu Sans");
        QVERIFY(wrapped.contains('\n'));
        QVERIFY(!wrapped.contains("\n\n"));
        // Must match the family and size passed to wrapToolTip(), or the widths below are measured
        // with another font.
        QFont font("DejaVu Sans");
        font.setPointSize(9);
        const QFontMetrics metrics(font);
        // A line may pass the limit by one character. If a W were 9 pixels wide, 39 of them (351)
        // would pass, and 40 (360) would exceed the 359 allowed.
        for (const QString& line : wrapped.split('\n'))
            QVERIFY(metrics.horizontalAdvance(line) <= 350 + metrics.horizontalAdvance('W'));
        // Taking the breaks out again must give the input back, so wrapping neither drops nor adds
        // characters. The copy is needed because remove() edits in place and wrapped is const.
        QCOMPARE(QString(wrapped).remove('\n'), text);
    }

    void isImage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("image");
        QTest::newRow("PNG") << "PNG" << true;
        QTest::newRow(".jpeg") << ".jpeg" << true;
        // Only the part after the last dot counts, in any letter case.
        QTest::newRow("a.b.Jpg") << "a.b.Jpg" << true;
        QTest::newRow("empty") << "" << false;
        // The tail of "jpeg" must not match, so the suffix has to be compared as a whole.
        QTest::newRow("peg") << "peg" << false;
        QTest::newRow("tar.gz") << "tar.gz" << false;
    }

    void isImage()
    {
        QFETCH(QString, text);
        QFETCH(bool, image);
        QCOMPARE(VUtility::instance()->isImage(text), image);
    }

    // Only web addresses with a host reach the system browser.
    void openUrlWebOnly_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://todo.example.test/list?tempToken=t" << true;
        // QUrl turns the scheme into lower case when parsing, so this row reaches the handler
        // registered for "https".
        QTest::newRow("HTTPS") << "HTTPS://todo.example.test/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        // The scheme is fine but the host is empty, so checking the scheme alone would let this
        // one through.
        QTest::newRow("no host") << "http:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("mailto") << "mailto:a@example.test" << false;
        QTest::newRow("relative") << "todo.example.test/list" << false;
        QTest::newRow("empty") << "" << false;
    }

    void openUrlWebOnly()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        Receiver browser;
        // The handlers divert opened URLs to the receiver, so no real browser starts. The schemes
        // that should be refused are registered too, so that one slipping through is counted.
        for (const char* scheme : {"http", "https", "file", "javascript", "mailto"})
            QDesktopServices::setUrlHandler(scheme, &browser, "open");
        const bool result = VUtility::instance()->openUrl(url);
        // Done before the comparisons, because a failing QCOMPARE returns at once and would skip
        // this loop.
        for (const char* scheme : {"http", "https", "file", "javascript", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(result, opened);
        QCOMPARE(browser.opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(browser.opened.first(), QUrl(url));
    }

    // The proxy password lives in the secret store, never in the settings file.
    void proxyPasswordInSecretStore()
    {
        auto* store = new VMemorySecretStore;
        // Installed before setQSettings(), which is the call that reads the password back from the
        // store.
        VSecretStore::setInstance(store);
        QTemporaryDir dir;
        QSettings settings(dir.filePath("t.conf"), QSettings::IniFormat);
        VUtility* utility = VUtility::instance();
        utility->setQSettings(&settings);
        utility->setValue("proxyPassword", "s3cret-pw");
        utility->setValue("proxyUsername", "me");
        // The value is readable at once, while the store is written asynchronously; that is why
        // the next check polls.
        QCOMPARE(utility->value("proxyPassword", "none").toString(), QString("s3cret-pw"));
        QTRY_COMPARE(store->secret("proxyPassword"), QString("s3cret-pw"));
        QFile file(dir.filePath("t.conf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        // Shows that the file has really been written. Without it, the absence of the password
        // would prove nothing.
        QVERIFY(stored.contains("proxyUsername"));
        QVERIFY(!stored.contains("s3cret-pw"));
        utility->removeValue("proxyPassword");
        QCOMPARE(utility->value("proxyPassword", "none").toString(), QString("none"));
        QTRY_VERIFY(!store->contains("proxyPassword"));
        // The next start reads it back from the keychain.
        utility->setValue("proxyPassword", "again");
        // The store must hold the password before the restart is imitated, or there would be
        // nothing to read back.
        QTRY_VERIFY(store->contains("proxyPassword"));
        // Setting the settings again acts as a new start: the remembered password is dropped and
        // fetched again. Until the store answers, value() gives the default, hence "none" first
        // and "again" a little later.
        utility->setQSettings(&settings);
        QCOMPARE(utility->value("proxyPassword", "none").toString(), QString("none"));
        QTRY_COMPARE(utility->value("proxyPassword", "none").toString(), QString("again"));
        VSecretStore::setInstance(nullptr);
    }

    // Effects that need OpenGL are switched off by the setting and under the
    // software scene graph, which these tests run with.
    void openglEnabledFollowsSettingAndBackend_data()
    {
        QTest::addColumn<QVariant>("setting");
        // An invalid QVariant means that the key is not written at all, which differs from a
        // stored 0.
        QTest::newRow("no setting") << QVariant();
        QTest::newRow("setting 0") << QVariant(0);
        QTest::newRow("setting 1") << QVariant(1);
    }
    void openglEnabledFollowsSettingAndBackend()
    {
        QFETCH(QVariant, setting);
        // A precondition of all three rows: with this backend the effects are off whatever the
        // setting says, so the rows share one expected result.
        QCOMPARE(qEnvironmentVariable("QT_QUICK_BACKEND"), QString("software"));
        QTemporaryDir dir;
        QSettings settings(dir.filePath("t.conf"), QSettings::IniFormat);
        if (setting.isValid())
            settings.setValue("OpenGLDisabled", setting);
        VUtility* utility = VUtility::instance();
        // Starting from enabled makes the first initUtility() a real change. The spy is created
        // afterwards, so it does not count a signal from this call.
        utility->setOpenglEnabled(true);
        QSignalSpy changed(utility, &VUtility::openglEnabledChanged);
        utility->initUtility(&settings);
        QVERIFY(!utility->openglEnabled());
        QCOMPARE(changed.count(), 1);
        // The state is already off, so a second run must not signal again.
        utility->initUtility(&settings);
        QCOMPARE(changed.count(), 1);
        // The instance is shared, so the enabled state is put back for whatever runs next.
        utility->setOpenglEnabled(true);
    }

    void removeDirectoryTreeKeepsHidden()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("tree/sub");
        for (const char* name : {"tree/.hidden", "tree/a", "tree/sub/b"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The target is created just below. Removing the tree has to delete the link and leave the
        // file it points to.
        QFile::link(dir.filePath("outside"), dir.filePath("tree/link"));
        QFile target(dir.filePath("outside"));
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.close();
        // The call succeeds although the tree folder itself stays, because .hidden is kept in it.
        // The subfolder holds nothing hidden and goes completely.
        QVERIFY(VUtility::removeDirectoryTree(dir.filePath("tree"), false, true));
        QVERIFY(QFile::exists(dir.filePath("tree/.hidden")));
        QVERIFY(!QFile::exists(dir.filePath("tree/a")));
        QVERIFY(!QDir(dir.filePath("tree/sub")).exists());
        QVERIFY(QFile::exists(dir.filePath("outside")));
    }

    void qrCodeDecodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << "https://example.test/invite?code=42";
        QTest::newRow("chinese") << QString::fromUtf8("邀请码 12345");
    }

    void qrCodeDecodes()
    {
        QFETCH(QString, text);
        // An independent decoder reads the picture back; where it is not installed the row is
        // skipped, not failed.
        if (QStandardPaths::findExecutable("zbarimg").isEmpty())
            QSKIP("zbarimg (zbar-tools) is not installed");
        QTemporaryDir dir;
        const QString file = dir.filePath("qr.png");
        QRCodeImageCreate writer;
        QVERIFY(writer.createImage(text, file, 512));
        // A QR code has an odd number of modules per side (21, 25, 29 and so on), so 512 pixels
        // never divide evenly among them. The picture must still have exactly the requested size.
        QVERIFY(QImage(file).size() == QSize(512, 512));
        QProcess zbar;
        zbar.start("zbarimg", {"--raw", "-q", file});
        QVERIFY(zbar.waitForFinished(20000));
        // With --raw the tool prints the content without the code type in front; trimmed() drops
        // the newline at its end.
        QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), text);
    }

    void qrCodeRefusals()
    {
        QTemporaryDir dir;
        QRCodeImageCreate writer;
        QVERIFY(!writer.createImage("x", dir.filePath("zero.png"), 0));
        QVERIFY(!writer.createImage("x", QString(), 100));
        QVERIFY(!writer.createImage("x", dir.filePath("tiny.png"), 10));  // 21 modules
        // The largest QR code holds 2953 bytes, so 3000 characters cannot fit at any pixel size.
        QVERIFY(!writer.createImage(QString(3000, 'x'), dir.filePath("huge.png"), 512));
        // A refusal must not leave an empty or partial file behind.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    // Folder rule, file name, and no secret in a record.
    void jsonLinesLog()
    {
        QTemporaryDir dir;
        // Drops an instance that may exist already, so that the next call creates one for this
        // folder. Later calls with an empty path return that same object.
        VLogFile::destroy();
        VLogFile* log = VLogFile::instance(dir.filePath("logs"));
        QCOMPARE(VLogFile::instance(QString()), log);
        QCOMPARE(log->directory(), dir.filePath("logs") + "/");
        QCOMPARE(log->filePath(),
                 dir.filePath("logs") + "/corlan_" +
                     QDate::currentDate().toString("yyyyMMdd") + ".log");
        // Secrets sit at the top level, in JSON inside a string, in a nested object, in a URL
        // query and in a form body, under keys of mixed case. Each has its own value, so a leak
        // shows which place was missed.
        log->writeLogLine(
            {{"code", 4},
             {"token", "tok-123"},
             {"data", R"({"SIG":"sig-456","Data":{"TempToken":"tt-789"}})"},
             {"params", QJsonObject{{"password", "pw-000"},
                                    {"newPassword", "np-111"},
                                    {"oldPassword", "op-222"},
                                    {"UserSig", "us-333"},
                                    {"TXSig", "tx-444"}}},
             {"url", "http://h/x?a=1&UserSig=us-555&token=tk-666#f"},
             {"form", "account=alice&password=pw-777&newPassword=np-888"}});
        QFile file(log->filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray line = file.readAll();
        QVERIFY(line.endsWith("\n"));
        // Has to list each secret value planted above; a new one in the record is checked only if
        // it is added here too.
        for (const char* secret : {"tok-123", "sig-456", "tt-789", "pw-000", "np-111", "op-222",
                                   "us-333", "tx-444", "us-555", "tk-666", "pw-777", "np-888"})
            QVERIFY2(!line.contains(secret), line.constData());
        // Masking must be selective: the harmless form field stays readable, and the number below
        // stays an unquoted number.
        QVERIFY2(line.contains("account=alice"), line.constData());
        QVERIFY(line.contains("\"code\":4"));
        QCOMPARE(VLogFile::levelName(3), QString("LOG_ERROR"));
        QCOMPARE(VLogFile::levelName(4), QString("LOG_NETWORK"));
        // A level without a name of its own falls back to LOG_ERROR, the name of level 3.
        QCOMPARE(VLogFile::levelName(7), QString("LOG_ERROR"));
        VLogFile::destroy();
        // The slash is already there and must not be doubled, whereas the first folder was given
        // without one and got it added.
        QCOMPARE(VLogFile::instance(dir.filePath("other/"))->directory(), dir.filePath("other/"));
        VLogFile::destroy();
    }
};

QTEST_MAIN(TestUtility)
#include "tst_utility.moc"
