// What the heap freed goes back to the system: the process's anonymous
// memory shrinks.
#include <QFile>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "VResidentMemory.h"

// The sanitizers bring heaps of their own.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TOLVANE_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TOLVANE_OWN_ALLOCATOR 1
#endif
#endif

namespace {

long anonymousKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').first().toLong();
    }
    return -1;
}

}  // namespace

class TestResidentMemory : public QObject
{
    Q_OBJECT

private slots:
    void releaseFreeHeap()
    {
#if defined(TOLVANE_OWN_ALLOCATOR) || !defined(__GLIBC__)
        QSKIP("not the C library's heap");
#endif
        // 32 MB in small blocks, below the threshold for blocks of their own,
        // and one block after them, so freeing them leaves no free top.
        constexpr int kBlocks = 32768;
        constexpr size_t kBlock = 1024;
        std::vector<char*> blocks;
        blocks.reserve(kBlocks);
        for (int i = 0; i < kBlocks; ++i) {
            char* block = static_cast<char*>(std::malloc(kBlock));
            QVERIFY(block);
            // Written through volatile: no compiler drops the stores before free.
            for (size_t at = 0; at < kBlock; at += 64)
                static_cast<volatile char*>(block)[at] = char(i);
            blocks.push_back(block);
        }
        char* last = static_cast<char*>(std::malloc(kBlock));
        QVERIFY(last);
        std::memset(last, 1, kBlock);
        QVERIFY(anonymousKb() > 32 * 1024);
        for (char* block : blocks)
            std::free(block);
        const long before = anonymousKb();
        QVERIFY(before > 0);

        VResidentMemory::releaseFreeHeap();
        const long after = anonymousKb();
        QVERIFY2(before - after > 16 * 1024, qPrintable(QStringLiteral("%1 kB → %2 kB").arg(before).arg(after)));
        QCOMPARE(int(last[kBlock - 1]), 1);
        std::free(last);
    }
};

QTEST_GUILESS_MAIN(TestResidentMemory)
#include "tst_residentmemory.moc"
