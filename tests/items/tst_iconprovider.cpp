#include <QFileIconProvider>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QtTest>

#include "VIconProvider.h"

class TestIconProvider : public QObject
{
    Q_OBJECT
private:
    static QPixmap marker(QColor color)
    {
        QPixmap p(48, 48);
        p.fill(color);
        return p;
    }

private slots:
    // The desktop theme of the machine; offscreen has no platform theme to name it.
    void initTestCase()
    {
        QIcon::setThemeSearchPaths({"/usr/share/icons"});
        QIcon::setThemeName("Adwaita");
    }
    void init() { QPixmapCache::clear(); }

    // No file (the chat pages send a single space): the unknown type at 24 x 24.
    void noFileGivesUnknownType()
    {
        QPixmapCache::insert(".undefined", marker(Qt::blue));
        VIconProvider provider;
        QSize size;
        const QPixmap p = provider.requestPixmap(" ", &size, QSize());
        QCOMPARE(size, QSize(24, 24));
        QCOMPARE(p.size(), QSize(24, 24));
        QCOMPARE(p.toImage().pixel(3, 3), qRgb(0, 0, 255));
        QCOMPARE(provider.requestPixmap("", nullptr, QSize(-1, -1)).size(), QSize(24, 24));
    }

    void themeIconsAreCachedPerSuffix()
    {
        VIconProvider provider;
        QSize size;
        const QPixmap p = provider.requestPixmap("/nowhere/plan.txt", &size, QSize(16, 16));
        QCOMPARE(size, QSize(16, 16));
        QCOMPARE(p.size(), QSize(16, 16));
        QPixmap cached;
        QVERIFY(QPixmapCache::find("txt", &cached));

        // The second file of that type is served from the cache, not the theme.
        QPixmapCache::insert("txt", marker(Qt::green));
        const QPixmap second = provider.requestPixmap("notes.txt", nullptr, QSize(16, 16));
        QCOMPARE(second.toImage().pixel(3, 3), qRgb(0, 255, 0));
        // A dot in a folder name is no suffix.
        QPixmapCache::insert("d", marker(Qt::red));
        const QPixmap noSuffix = provider.requestPixmap("/a.d/readme", nullptr, QSize(16, 16));
        QVERIFY(noSuffix.toImage().pixel(3, 3) != qRgb(255, 0, 0));
    }

    void folderAndExecutable()
    {
        QTemporaryDir dir;
        VIconProvider provider;
        QPixmapCache::insert("/", marker(Qt::yellow));
        const QPixmap folder = provider.requestPixmap(dir.path(), nullptr, QSize(32, 32));
        QCOMPARE(folder.size(), QSize(32, 32));
        QCOMPARE(folder.toImage().pixel(3, 3), qRgb(255, 255, 0));
        // Linux programs carry no icons: an executable gets the icon of its type.
        QVERIFY(VIconProvider::getExecutableIcon(QCoreApplication::applicationFilePath(), true)
                    .isNull());
        QVERIFY(VIconProvider::extractIcons(QString(), true).isEmpty());
        const QPixmap program =
            provider.requestPixmap(QCoreApplication::applicationFilePath(), nullptr, QSize(16, 16));
        QCOMPARE(program.size(), QSize(16, 16));
    }

    // Without a desktop session the theme may have no folder icon: a folder is still drawn
    // as a folder, never as the generic file.
    void folderWithoutThemeIcon()
    {
        QTemporaryDir dir;
        QIcon::setThemeName("hicolor");
        VIconProvider provider;
        const QImage folder = provider.requestPixmap(dir.path(), nullptr, QSize(32, 32)).toImage();
        QFileIconProvider generic;
        const QImage expected = generic.icon(QFileIconProvider::Folder).pixmap(32, 32).toImage();
        const QImage file = generic.icon(QFileIconProvider::File).pixmap(32, 32).toImage();
        QIcon::setThemeName("Adwaita");
        QCOMPARE(folder, expected);
        QVERIFY(folder != file);
    }
};

QTEST_MAIN(TestIconProvider)
#include "tst_iconprovider.moc"
