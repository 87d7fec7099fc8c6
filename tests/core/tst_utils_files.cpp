/*
 * Runs the file, image, folder and disk helpers of VUtils against real files and compares what
 * they return or leave on disk. Qt Test runs a test once for each row of the function named like
 * it plus _data, and QFETCH reads the columns by name. Fixtures are written with touch and read
 * back with readAll, mostly in a QTemporaryDir local to the test, so tests hand no state to one
 * another. Order matters inside a test, though: copyFolder and removeFolder reuse the trees their
 * earlier steps left behind.
 */
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include "VUtils.h"

namespace {
// Makes the file or cuts an existing one to nothing before writing; the folder must already exist.
// QVERIFY2 returns from this helper only, so after a failed open the test is marked failed but its
// remaining lines still run.
void touch(const QString& path, const QByteArray& content = QByteArray())
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(content);
}

// A file that cannot be opened reads as "<missing>", so a comparison can tell it from an empty
// one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

class TestUtilsFiles : public QObject
{
    Q_OBJECT
private slots:
    // Each row lists the files and folders to make, the name asked for and the name expected. A
    // taken name gets a number before its suffix, counting from 2, since the plain name is the
    // first copy.
    void uniqueFileName_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("dirs");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("result");
        QTest::newRow("free") << QStringList{"b.txt"} << QStringList{} << "a.txt"
                              << "a.txt";
        QTest::newRow("first copy") << QStringList{"a.txt"} << QStringList{} << "a.txt"
                                    << "a (2).txt";
        QTest::newRow("second copy")
            << QStringList{"a.txt", "a (2).txt"} << QStringList{} << "a.txt"
            << "a (3).txt";
        // With 2 and 4 taken the answer is 3: the lowest free number wins, not the one after the
        // highest.
        QTest::newRow("gap") << QStringList{"a.txt", "a (2).txt", "a (4).txt"} << QStringList{}
                             << "a.txt"
                             << "a (3).txt";
        // Without a dot there is no suffix to keep, so the number ends the name.
        QTest::newRow("no dot") << QStringList{"a"} << QStringList{} << "a"
                                << "a (2)";
        QTest::newRow("case kept") << QStringList{"Rep.TXT"} << QStringList{} << "Rep.TXT"
                                   << "Rep (2).TXT";
        // Entries the listing does not show must still never be overwritten.
        QTest::newRow("hidden file") << QStringList{".profile"} << QStringList{} << ".profile"
                                     << " (2).profile";
        QTest::newRow("name is a folder") << QStringList{} << QStringList{"a.txt"} << "a.txt"
                                          << "a (2).txt";
        QTest::newRow("copy name is a folder")
            << QStringList{"a.txt"} << QStringList{"a (2).txt"} << "a.txt"
            << "a (3).txt";
        // The plain name is held by a folder and number 2 by a file. A search through files alone
        // would think a.txt free; both kinds have to count, which leaves 3.
        QTest::newRow("only numbered listed")
            << QStringList{"a (2).txt"} << QStringList{"a.txt"} << "a.txt"
            << "a (3).txt";
        // Read as a wildcard pattern, r[1].txt stands for r1.txt and not for itself. The name has
        // to be compared literally, or its copies would go unseen.
        QTest::newRow("wildcard characters")
            << QStringList{"r[1].txt", "r[1] (2).txt"} << QStringList{} << "r[1].txt"
            << "r[1] (3).txt";
    }

    void uniqueFileName()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, dirs);
        QFETCH(QString, name);
        QFETCH(QString, result);
        QTemporaryDir tmp;
        for (const QString& f : files)
            touch(tmp.filePath(f));
        for (const QString& d : dirs)
            QVERIFY(QDir(tmp.path()).mkdir(d));
        // Takes a folder and a name but returns the bare name, so the path has to be joined again
        // before the disk is checked.
        const QString unique = VUtils::getUniqueFileName(tmp.path(), name);
        QCOMPARE(unique, result);
        if (unique != name)
            QVERIFY(!QFileInfo::exists(tmp.filePath(unique)));
    }

    void uniqueNameOfMissingFolder()
    {
        // A folder that does not exist holds nothing to clash with, so the name comes back as it
        // was.
        QCOMPARE(VUtils::getUniqueFileName("/nonexistent/folder", "a.txt"), QString("a.txt"));
    }

    // The list starts as {5} in each row. The result says whether the entry belongs to the base
    // name, the list which numbers are taken: "a (12).txt" gives true and {5, 12}, while "a
    // (3).doc" still gives true but adds nothing.
    void matchNumberedName_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("number") << "a (12).txt" << true << QList<int>{5, 12};
        QTest::newRow("zero") << "a (0).txt" << true << QList<int>{5};
        QTest::newRow("letters") << "a (x).txt" << true << QList<int>{5};
        QTest::newRow("other suffix") << "a (3).doc" << true << QList<int>{5};
        QTest::newRow("no close") << "a (3.txt" << true << QList<int>{5};
        // The plain name is recorded as 0, ahead of the 5. That is why "a (0).txt" above must not
        // add a 0: it would look as if a.txt itself were there.
        QTest::newRow("plain") << "a.txt" << true << QList<int>{0, 5};
        QTest::newRow("other base") << "b (2).txt" << false << QList<int>{5};
        // A number already in the list is not added twice.
        QTest::newRow("known number") << "a (5).txt" << true << QList<int>{5};
        QTest::newRow("any separator") << "a_(7).txt" << true << QList<int>{5, 7};
    }

    void matchNumberedName()
    {
        QFETCH(QString, entry);
        QFETCH(bool, matches);
        QFETCH(QList<int>, numbers);
        QList<int> list{5};
        QCOMPARE(VUtils::matchNumberedName(entry, "a", ".txt", list), matches);
        QCOMPARE(list, numbers);
        // The same holds for the 0 of the plain name: a second sighting leaves the list alone.
        QList<int> withZero{0};
        VUtils::matchNumberedName("a.txt", "a", ".txt", withZero);
        QCOMPARE(withZero, QList<int>{0});
    }

    // The test file is called "f", with no suffix, so the format can come only from the leading
    // bytes.
    void imageFormat_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("format");
        QTest::newRow("png") << QByteArray::fromHex("89504e470d0a1a0a0000") << "png";
        QTest::newRow("gif") << QByteArray("GIF89a") << "gif";
        // Two bytes are the whole file here: a head shorter than other signatures must still be
        // recognised.
        QTest::newRow("bmp two bytes") << QByteArray::fromHex("424d") << "bmp";
        // The marker follows six zero bytes. A search that took the head for a zero-terminated
        // string would stop at once and miss it.
        QTest::newRow("jfif with zero byte")
            << QByteArray::fromHex("0000000000004a46494600") << "jpg";
        QTest::newRow("exif marker") << QByteArray::fromHex("000000000000457869660000") << "jpg";
        QTest::newRow("soi") << QByteArray::fromHex("ffd8ffe0") << "jpg";
        QTest::newRow("text") << QByteArray("hello world") << "";
        QTest::newRow("empty") << QByteArray() << "";
    }

    void imageFormat()
    {
        QFETCH(QByteArray, head);
        QFETCH(QString, format);
        QTemporaryDir tmp;
        touch(tmp.filePath("f"), head);
        QCOMPARE(VUtils::getImageFormat(tmp.filePath("f")), format);
        // Validity goes by the signature alone: these files are a few bytes long and hold no
        // picture that could be decoded.
        QCOMPARE(VUtils::isValidImage(tmp.filePath("f")), !format.isEmpty());
    }

    void imageFormatOfMissingFile()
    {
        QCOMPARE(VUtils::getImageFormat("/nonexistent/x.png"), QString());
        QVERIFY(!VUtils::isValidImage("/nonexistent/x.png"));
        QTemporaryDir tmp;
        // A folder exists but is no image, so existence alone must not be enough.
        QVERIFY(!VUtils::isValidImage(tmp.path()));
    }

    // The limit is 100. A 400 x 300 source is cut to its middle 300 x 300 and scaled to 100 x 100;
    // a 60 x 60 one is already within the limit and is not enlarged.
    void thumbnails_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("thumb");
        QTest::newRow("landscape") << QSize(400, 300) << QSize(100, 100);
        QTest::newRow("portrait") << QSize(300, 400) << QSize(100, 100);
        QTest::newRow("small square") << QSize(60, 60) << QSize(60, 60);
        QTest::newRow("large square") << QSize(250, 250) << QSize(100, 100);
    }

    void thumbnails()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, thumb);
        QTemporaryDir tmp;
        // Left and right quarters red, middle green: a centred cut keeps only green.
        QImage image(source, QImage::Format_RGB32);
        image.fill(Qt::red);
        // For 400 x 300 the green covers x 50 to 349, exactly the columns a centred 300-pixel cut
        // keeps, and y 37 to 261.
        for (int y = source.height() / 8; y < source.height() * 7 / 8; ++y)
            for (int x = source.width() / 8; x < source.width() * 7 / 8; ++x)
                image.setPixel(x, y, qRgb(0, 255, 0));
        QVERIFY(image.save(tmp.filePath("src.png")));
        // A file already at the target must be replaced; were it left, the three bytes would not
        // load and the size check would fail.
        touch(tmp.filePath("t.png"), "old");
        QVERIFY(VUtils::makeThumbImage(tmp.filePath("src.png"), tmp.filePath("t.png"), 100));
        const QImage out(tmp.filePath("t.png"));
        QCOMPARE(out.size(), thumb);
        if (source.width() != source.height()) {
            QCOMPARE(qGreen(out.pixel(out.width() / 2, out.height() / 2)), 255);
            QCOMPARE(qRed(out.pixel(out.width() / 2, out.height() / 2)), 0);
        }
    }

    // Cutting 400 x 300 to a square drops 100 columns, 50 on each side. The one white pixel at x
    // 50 must therefore land at x 0; a cut off by a single column would show black there.
    void cropOffset()
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::black);
        image.setPixel(50, 0, qRgb(255, 255, 255));
        const QImage cut = VUtils::cropToAspect(image, 100, 100);
        QCOMPARE(cut.size(), QSize(300, 300));
        QCOMPARE(cut.pixel(0, 0), qRgb(255, 255, 255));
        // Nothing can be cut from a null image, and a zero side gives no ratio to cut to: the
        // first stays null, the second keeps its size.
        QVERIFY(VUtils::cropToAspect(QImage(), 100, 100).isNull());
        QCOMPARE(VUtils::cropToAspect(image, 0, 100).size(), image.size());
    }

    void createThumbImage()
    {
        QTemporaryDir tmp;
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // Two dots and a capital suffix: the thumbnail is named after the part before the first
        // dot, so pic.large.PNG becomes pic.jpg.
        QVERIFY(image.save(tmp.filePath("pic.large.PNG"), "PNG"));
        // Neither thumbs nor sub exists yet; createThumbImage has to make the whole path before it
        // can save.
        const QString thumbs = tmp.filePath("thumbs/sub");
        const QString made = VUtils::createThumbImage(tmp.filePath("pic.large.PNG"), thumbs);
        QCOMPARE(made, QDir(thumbs).filePath("pic.jpg"));
        QCOMPARE(QImageReader(made).format(), QByteArray("jpeg"));
        touch(tmp.filePath("doc.txt"), "x");
        // A source that is no image gives an empty path and must leave no half-made thumbnail
        // behind.
        QCOMPARE(VUtils::createThumbImage(tmp.filePath("doc.txt"), thumbs), QString());
        QVERIFY(!QFile::exists(QDir(thumbs).filePath("doc.jpg")));
        QVERIFY(!VUtils::makeThumbImage(tmp.filePath("doc.txt"), tmp.filePath("x.png"), 100));
    }

    // In these rows each side gets the smallest whole factor that brings it to 255 or less, and
    // the larger factor then divides both. For 1000 x 500 the factors are 4 and 2, so the result
    // is 1000 / 4 = 250 by 500 / 4 = 125. For 100 x 600 they are 1 and 3, and 100 / 3 is rounded
    // down to 33.
    void fitImageSize_data()
    {
        QTest::addColumn<QSize>("in");
        QTest::addColumn<QSize>("out");
        QTest::addColumn<QSize>("factors");
        QTest::newRow("wide") << QSize(1000, 500) << QSize(250, 125) << QSize(4, 2);
        QTest::newRow("tall") << QSize(100, 600) << QSize(33, 200) << QSize(1, 3);
        QTest::newRow("limit") << QSize(255, 255) << QSize(255, 255) << QSize(1, 1);
    }

    void fitImageSize()
    {
        QFETCH(QSize, in);
        QFETCH(QSize, out);
        QFETCH(QSize, factors);
        unsigned w = in.width(), h = in.height(), fw = 0, fh = 0;
        // Width and height are read and overwritten in place; the factors are only written.
        VUtils::fitImageSize(&w, &h, &fw, &fh);
        QCOMPARE(QSize(int(w), int(h)), out);
        QCOMPARE(QSize(int(fw), int(fh)), factors);
        VUtils::fitImageSize(&w, nullptr, &fw, &fh);  // no crash, nothing changed
        QCOMPARE(QSize(int(w), int(h)), out);
    }

    void sha1()
    {
        QTemporaryDir tmp;
        // An empty file has a digest of its own, which keeps it apart from the missing file and
        // the folder below: those give an empty array.
        touch(tmp.filePath("empty"));
        QCOMPARE(VUtils::getFileSha1(tmp.filePath("empty")),
                 QByteArray("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
        touch(tmp.filePath("fox"), "The quick brown fox jumps over the lazy dog");
        QCOMPARE(VUtils::getFileSha1(tmp.filePath("fox")),
                 QByteArray("2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"));
        // Longer than one read block, not a multiple of it.
        QByteArray big(3 * 1024 * 1024 + 17, 'x');
        touch(tmp.filePath("big"), big);
        // The file's digest must equal that of the same bytes hashed in one go, so a lost or
        // repeated block would show.
        QCOMPARE(VUtils::getFileSha1(tmp.filePath("big")),
                 QCryptographicHash::hash(big, QCryptographicHash::Sha1).toHex());
        QCOMPARE(VUtils::getFileSha1(tmp.filePath("missing")), QByteArray());
        QCOMPARE(VUtils::getFileSha1(tmp.path()), QByteArray());
        QCOMPARE(VUtils::getMd5(""), QString("d41d8cd98f00b204e9800998ecf8427e"));
    }

    // Suffixes are given without a dot. Capitals are accepted, as EXE shows, and an unknown suffix
    // is put in front of a general word for file.
    void typeNames_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("name");
        QTest::newRow("folder") << "Folder"
                                << "文件夹";
        QTest::newRow("exe") << "EXE"
                             << "应用程序";
        QTest::newRow("script") << "js"
                                << "js 脚本文件";
        QTest::newRow("zip") << "zip"
                             << "zip 压缩文件";
        QTest::newRow("library") << "so"
                                 << "库文件";
        QTest::newRow("unknown") << "tolvanedoc"
                                 << "tolvanedoc 文件";
    }

    void typeNames()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, name);
        QCOMPARE(VUtils::getFileTypeName(suffix), name);
    }

    void suffixTests()
    {
        QVERIFY(VUtils::isCompressedFile("a.tar.gz", QString()));
        QVERIFY(!VUtils::isCompressedFile("archive", "zip"));
        QVERIFY(VUtils::isCompressedFile(QString(), "xyz"));
        QVERIFY(!VUtils::isCompressedFile(QString(), "RAR"));
        QVERIFY(VUtils::isImageFile("photo.JPEG"));
        // A name without a dot is taken as the suffix itself, so a bare "png" passes while
        // "png.txt" is judged by its txt.
        QVERIFY(VUtils::isImageFile("png"));
        QVERIFY(!VUtils::isImageFile("png.txt"));
        QVERIFY(!VUtils::isImageFile(QString()));
        // Case is ignored and jpg and jpeg count as one suffix.
        QVERIFY(VUtils::isSameSuffix("a.JPG", "b.jpeg"));
        QVERIFY(!VUtils::isSameSuffix("a.png", "b.jpg"));
    }

    void desktopSources()
    {
        const QString templates = QDir::homePath() + "/Templates";
        QVERIFY(QDir().mkpath(templates));
        // Seven files give two types: the second .odt is a repeat, README has no suffix, and .zip,
        // .contact and .link are left out.
        for (const char* f : {"Letter.odt", "Sheet.ods", "Pack.zip", "Card.contact", "x.link",
                              "Other.odt", "README"})
            touch(templates + "/" + f);
        // The order follows the files, Letter before Sheet; sorting by suffix would put .ods
        // first.
        QCOMPARE(VUtils::getShellNewTypes(), (QStringList{".odt", ".ods"}));
        QDir(templates).removeRecursively();
        // With the folder gone the list is empty, not an error.
        QCOMPARE(VUtils::getShellNewTypes(), QStringList());

        // The pattern is matched against the folders directly under the root, and the full path is
        // returned.
        QCOMPARE(VUtils::findFolderOnDrives("tm?"), QString("/tmp"));
        QCOMPARE(VUtils::findFolderOnDrives("no-such-folder-*"), QString());
        QVERIFY(!VUtils::getRegistryTypeName(".png").isEmpty());
        QCOMPARE(VUtils::getRegistryTypeName(".tolvanedoc"), QString());
        QCOMPARE(VUtils::getDefaultFileIcon(32, 32).isNull(), false);
    }

    // A bare # would start the fragment of the URL and cut the path there, so it is written as
    // %23. The space stays readable, and toLocalFile gets the original path back.
    void fileUrl()
    {
        QCOMPARE(VUtils::pathToFileUrl("/tmp/a#b c.txt"), QString("file:///tmp/a%23b c.txt"));
        QCOMPARE(QUrl(VUtils::pathToFileUrl("/tmp/a#b.txt")).toLocalFile(),
                 QString("/tmp/a#b.txt"));
        QCOMPARE(VUtils::pathToFileUrl(QString()), QString());
    }

    void copyFolder()
    {
        QTemporaryDir tmp;
        const QString src = tmp.filePath("src"), dst = tmp.filePath("dst"),
                      outside = tmp.filePath("outside");
        QVERIFY(QDir().mkpath(src + "/sub/deep") && QDir().mkpath(outside) && QDir().mkpath(dst));
        touch(src + "/a.txt", "new a");
        touch(src + "/.hidden", "h");
        touch(src + "/sub/deep/d.txt", "d");
        touch(outside + "/secret.txt", "s");
        // If the copy followed this link, secret.txt would end up inside dst; the link itself has
        // to be copied.
        QVERIFY(QFile::link(outside, src + "/sub/toOutside"));
        QVERIFY(QFile::link("a.txt", src + "/rel"));
        touch(dst + "/a.txt", "old a");

        // With false, files already in dst are kept, yet the missing ones are still filled in and
        // the call succeeds.
        QVERIFY(VUtils::copyFolder(src, dst, false));
        QCOMPARE(readAll(dst + "/a.txt"), QByteArray("old a"));
        QCOMPARE(readAll(dst + "/.hidden"), QByteArray("h"));
        QCOMPARE(readAll(dst + "/sub/deep/d.txt"), QByteArray("d"));
        QVERIFY(QFileInfo(dst + "/sub/toOutside").isSymLink());
        QCOMPARE(QFile::symLinkTarget(dst + "/sub/toOutside"), outside);
        // The target is reported as an absolute path. It lies in dst only because the copied link
        // still says "a.txt"; a link rewritten in full would point back into src.
        QCOMPARE(QFileInfo(dst + "/rel").symLinkTarget(), dst + "/a.txt");  // stays relative

        // This second run also meets the links the first one made, and they must not make it fail.
        QVERIFY(VUtils::copyFolder(src, dst, true));
        QCOMPARE(readAll(dst + "/a.txt"), QByteArray("new a"));
        QVERIFY(!VUtils::copyFolder(tmp.filePath("missing"), dst, true));
        // A target inside the source, or the source itself, is refused and left unmade;
        // a sibling whose name starts like the source's is not inside it.
        QVERIFY(!VUtils::copyFolder(src, src + "/sub/copy", true));
        QVERIFY(!QFileInfo::exists(src + "/sub/copy"));
        // This and the next path name the source or a folder in it by a detour, through "." and
        // "..", so paths have to be normalised before they are compared.
        QVERIFY(!VUtils::copyFolder(src, src + "/./", true));
        QVERIFY(!VUtils::copyFolder(src, outside + "/../src/sub", true));
        QVERIFY(VUtils::copyFolder(src + "/sub", src + "-sub", true));
        QCOMPARE(readAll(src + "-sub/deep/d.txt"), QByteArray("d"));

        // Five bytes of "new a" and one of "d". Following rel would count a.txt twice, and
        // following toOutside would add secret.txt.
        QCOMPARE(VUtils::getFolderSize(src), qint64(5 + 1));  // no hidden, no links
    }

    void removeFolder()
    {
        QTemporaryDir tmp;
        const QString dir = tmp.filePath("tree"), outside = tmp.filePath("outside");
        QVERIFY(QDir().mkpath(dir + "/sub") && QDir().mkpath(outside));
        // A listing without hidden entries would miss this file, and the folder, not being empty,
        // could not be removed.
        touch(dir + "/sub/.h", "x");
        touch(outside + "/keep.txt", "k");
        QVERIFY(QFile::link(outside, dir + "/sub/link"));
        // exists() follows links and is false for this one, so a removal that asked it first would
        // leave the link, and with it the folder.
        QVERIFY(QFile::link(tmp.filePath("gone"), dir + "/dangling"));
        QVERIFY(VUtils::removeFolder(dir));
        QVERIFY(!QFileInfo(dir).exists());
        QCOMPARE(readAll(outside + "/keep.txt"), QByteArray("k"));

        // A link given as the folder goes itself; its target stays.
        QVERIFY(QFile::link(outside, tmp.filePath("l")));
        QVERIFY(VUtils::removeFolder(tmp.filePath("l")));
        QVERIFY(!QFileInfo(tmp.filePath("l")).isSymLink());
        QCOMPARE(readAll(outside + "/keep.txt"), QByteArray("k"));
        // A folder that is not there counts as removed.
        QVERIFY(VUtils::removeFolder(tmp.filePath("missing")));
    }

    void diskAndSystem()
    {
        QTemporaryDir tmp;
        QVERIFY(VUtils::getDiskFreeSpace(tmp.path()) > 0);
        QVERIFY(VUtils::getDiskTotalFreeSpace(tmp.path()) >= VUtils::getDiskFreeSpace(tmp.path()));
        QCOMPARE(VUtils::getDiskFreeSpace("/nonexistent/x"), quint64(0));
        // The file does not exist yet, so the space has to be looked up through its folder.
        QVERIFY(VUtils::isDiskSpaceEnough(tmp.filePath("f"), 1));
        // The largest 64-bit value: adding anything to it would wrap round to a small number and
        // let the check pass.
        QVERIFY(!VUtils::isDiskSpaceEnough(tmp.filePath("f"), ~quint64(0)));
        QCOMPARE(VUtils::getMaxFreeSpaceDrive(), QString("/"));
        QVERIFY(!VUtils::getSystemErrorText(2).isEmpty());
        QVERIFY(!VUtils::getSystemErrorText(2).endsWith('\n'));
        // Unknown codes and 0, which means no error, give no text at all, so callers can test for
        // empty.
        QCOMPARE(VUtils::getSystemErrorText(987654), QString());
        QCOMPARE(VUtils::getSystemErrorText(0), QString());
    }
};

// Makes the application object that Qt needs before pixmaps can be created.
QTEST_MAIN(TestUtilsFiles)
#include "tst_utils_files.moc"
