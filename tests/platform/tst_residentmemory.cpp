// The font files' pages go from the process and come back, unchanged, as
// they are read; a font mapping that was written, and other files, keep
// theirs.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "VResidentMemory.h"

namespace {

constexpr int kPages = 64;

// Resident kB of the mapping that starts at the address.
long residentKb(const void* at)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray start = QByteArray::number(quintptr(at), 16) + '-';
    bool inside = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const int space = line.indexOf(' ');
        if (space > 0 && line.left(space).contains('-') && !line.left(space).endsWith(':'))
            inside = line.startsWith(start);
        else if (inside && line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').first().toLong();
    }
    return -1;
}

}  // namespace

class TestResidentMemory : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // A file of kPages pages, page i filled with the byte i.
    QString writeFile(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        const long page = sysconf(_SC_PAGESIZE);
        for (int i = 0; i < kPages; ++i)
            file.write(QByteArray(int(page), char(i)));
        // Clean in the page cache, as an installed font file is.
        if (!file.flush() || ::fsync(file.handle()) != 0)
            return QString();
        return path;
    }

private slots:
    void releaseFontPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("protection");
        QTest::addColumn<bool>("released");
        QTest::newRow("font file") << "face.ttf" << int(PROT_READ) << true;
        QTest::newRow("font collection, upper case") << "faces.TTC" << int(PROT_READ) << true;
        QTest::newRow("written font mapping") << "edited.otf" << int(PROT_READ | PROT_WRITE) << false;
        QTest::newRow("other file") << "data.bin" << int(PROT_READ) << false;
    }

    void releaseFontPages()
    {
        QFETCH(QString, name);
        QFETCH(int, protection);
        QFETCH(bool, released);
        const QString path = writeFile(name);
        QVERIFY(!path.isEmpty());
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        const long page = sysconf(_SC_PAGESIZE);
        const size_t length = size_t(page) * kPages;
        auto* data = static_cast<unsigned char*>(mmap(nullptr, length, protection, MAP_PRIVATE, fd, 0));
        ::close(fd);
        QVERIFY(data != MAP_FAILED);
        for (int i = 0; i < kPages; ++i)
            static_cast<volatile unsigned char*>(data)[size_t(i) * page];
        if (protection & PROT_WRITE)
            data[0] = 0xEE;
        QCOMPARE(residentKb(data), kPages * page / 1024);

        VResidentMemory::releaseFontPages();
        QCOMPARE(residentKb(data) == 0, released);
        // Read again, the pages hold what they held.
        for (int i = 0; i < kPages; ++i) {
            const unsigned char expected = (protection & PROT_WRITE) && i == 0 ? 0xEE : i;
            QCOMPARE(int(data[size_t(i) * page]), int(expected));
            QCOMPARE(int(data[size_t(i) * page + page - 1]), i);
        }
        munmap(data, length);
    }
};

QTEST_GUILESS_MAIN(TestResidentMemory)
#include "tst_residentmemory.moc"
