// A race planted for the ThreadSanitizer run (scripts/test-tsan-chat.sh
// --planted): the run must report it and fail. Both accesses have Qt frames on
// their stacks (a slot on a QThread's event loop, a test function called by Qt
// Test), as races in our code do. The handover case beside it is ordered by a
// queued signal only (data written before the emit, and an argument Qt copies)
// and must stay quiet.

#include <QThread>
#include <QtTest>

#include <atomic>
#include <vector>

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

class Worker : public QObject
{
    Q_OBJECT
public:
    int unguarded = 0;
    std::atomic<bool> written{false};

public slots:
    void writeUnguarded()
    {
        unguarded = 1;
        written.store(true, std::memory_order_relaxed);
    }
    void fill(QList<int>* list)
    {
        std::vector<int> copy;
        for (int i = 0; i < 100; ++i) {
            list->append(i);
            copy.push_back(i);
        }
        emit filled(list, copy);
    }

signals:
    void filled(QList<int>* list, std::vector<int> copy);
};

}  // namespace

class TstPlantedRace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qRegisterMetaType<std::vector<int>>();
        m_worker->moveToThread(&m_thread);
        m_thread.start();
    }
    void cleanupTestCase()
    {
        m_thread.quit();
        QVERIFY(m_thread.wait());
        delete m_worker;
    }

    // Written on the thread, read here: nothing orders the two.
    void planted()
    {
        QMetaObject::invokeMethod(m_worker, &Worker::writeUnguarded);
        while (!m_worker->written.load(std::memory_order_relaxed))
            QThread::yieldCurrentThread();
        QCOMPARE(m_worker->unguarded, 1);
    }

    // Filled on the thread and handed back by a queued signal: ordered.
    void queuedHandover()
    {
        QList<int> list;
        QObject here;
        std::vector<int> copy;
        connect(m_worker, &Worker::filled, &here,
                [&](QList<int>*, const std::vector<int>& c) { copy = c; });
        QMetaObject::invokeMethod(m_worker, [&] { m_worker->fill(&list); });
        QTRY_COMPARE(copy.size(), size_t(100));
        QCOMPARE(list.size(), 100);
        QCOMPARE(copy.back(), 99);
    }

private:
    QThread m_thread;
    Worker* m_worker = new Worker;
};

QTEST_GUILESS_MAIN(TstPlantedRace)
#include "tst_plantedrace.moc"
