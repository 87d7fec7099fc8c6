// The font files' pages go from the process and come back, unchanged, as
// they are read; a font mapping that was written, and other files, keep
// theirs. So do the program's own read-only pages, and its written data
// keeps what was written.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "VResidentMemory.h"

namespace {

constexpr int kPages = 64;

// Resident kB of the mapping that holds the address (or another of its
// smaps fields).
long residentKb(const void* at, const QByteArray& field = "Rss:")
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    bool inside = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const int space = line.indexOf(' ');
        const QByteArray range = line.left(space);
        if (space > 0 && range.contains('-') && !range.endsWith(':')) {
            const QList<QByteArray> ends = range.split('-');
            inside = ends.value(0).toULongLong(nullptr, 16) <= quintptr(at) &&
                     quintptr(at) < ends.value(1).toULongLong(nullptr, 16);
        } else if (inside && line.startsWith(field)) {
            return line.mid(field.size()).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

constexpr quint64 tableValue(size_t i) { return (i + 1) * 0x9E3779B97F4A7C15ull; }

// Two megabytes of the program's constant data.
constexpr size_t kTableSize = 262144;
constexpr std::array<quint64, kTableSize> makeTable()
{
    std::array<quint64, kTableSize> table{};
    for (size_t i = 0; i < kTableSize; ++i)
        table[i] = tableValue(i);
    return table;
}
alignas(4096) constexpr std::array<quint64, kTableSize> kTable = makeTable();

quint64 g_written = 0;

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

    // writeFile's file, mapped whole and private; null where that fails.
    unsigned char* mapNewFile(const QString& name, int protection)
    {
        const QString path = writeFile(name);
        if (path.isEmpty())
            return nullptr;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        void* data = mmap(nullptr, mappedLength(), protection, MAP_PRIVATE, fd, 0);
        ::close(fd);
        return data == MAP_FAILED ? nullptr : static_cast<unsigned char*>(data);
    }

    static size_t mappedLength() { return size_t(sysconf(_SC_PAGESIZE)) * kPages; }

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
        unsigned char* data = mapNewFile(name, protection);
        QVERIFY(data);
        const long page = sysconf(_SC_PAGESIZE);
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
        munmap(data, mappedLength());
    }

    void releaseProgramPages()
    {
        // Clean in the page cache, as an installed program is.
        const int self = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        QVERIFY(self >= 0);
        QCOMPARE(::fsync(self), 0);
        ::close(self);
        unsigned char* other = mapNewFile(QStringLiteral("data.bin"), PROT_READ);
        QVERIFY(other);
        const long page = sysconf(_SC_PAGESIZE);

        quint64 sum = 0;
        for (size_t i = 0; i < kTableSize; i += 512)
            sum += static_cast<const volatile quint64*>(kTable.data())[i];
        for (int i = 0; i < kPages; ++i)
            sum += static_cast<volatile unsigned char*>(other)[size_t(i) * page];
        g_written = sum;
        const long tableKb = long(sizeof kTable / 1024);
        const long before = residentKb(kTable.data());
        QVERIFY2(before >= tableKb, qPrintable(QString::number(before)));
        // Pages another process maps too stay where they are.
        if (residentKb(kTable.data(), "Shared_Clean:") > 0)
            QSKIP("another process runs this test program");

        VResidentMemory::releaseProgramPages();
        // Faults since then read back at most some hundreds of kB.
        const long after = residentKb(kTable.data());
        QVERIFY2(after < tableKb / 2, qPrintable(QString::number(after)));
        QCOMPARE(residentKb(other), kPages * page / 1024);
        QCOMPARE(g_written, sum);
        for (size_t i = 0; i < kTableSize; ++i) {
            if (kTable[i] != tableValue(i))
                QFAIL(qPrintable(QStringLiteral("entry %1 changed").arg(i)));
        }
        munmap(other, mappedLength());
    }
};

QTEST_GUILESS_MAIN(TestResidentMemory)
#include "tst_residentmemory.moc"
