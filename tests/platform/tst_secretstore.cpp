#include <QtTest>

#include "VSecretStore.h"

// A held store starts no job until its release; then the jobs run in the
// order they were asked, each with its full time-out.
class TestSecretStore : public QObject
{
    Q_OBJECT
private slots:
    void heldJobsStartInOrderAtRelease()
    {
        VMemorySecretStore store;
        store.hold();
        QStringList answers;
        store.write("k", "one", this, [&](VSecretStore::Result result, const QString&) {
            answers << QString("write %1").arg(int(result));
        });
        store.read("k", this, [&](VSecretStore::Result result, const QString& secret) {
            answers << QString("read %1 %2").arg(int(result)).arg(secret);
        });
        QTest::qWait(50);
        QVERIFY(answers.isEmpty());
        QVERIFY(!store.contains("k"));
        QCOMPARE(store.state(), VSecretStore::State::Unknown);

        store.release();
        QTRY_COMPARE(answers.size(), 2);
        QCOMPARE(answers, QStringList({"write 0", "read 0 one"}));
        // Released for good: the next job starts at once.
        bool removed = false;
        store.remove("k", this, [&](VSecretStore::Result, const QString&) { removed = true; });
        QTRY_VERIFY(removed);
        QVERIFY(!store.contains("k"));
    }

    void heldTimeOutStartsAtRelease()
    {
        VMemorySecretStore store;
        store.setTimeout(30);
        store.hold();
        int result = -1;
        store.probe(this, [&](VSecretStore::Result r, const QString&) { result = int(r); });
        // Held longer than the time-out: the probe has not failed meanwhile.
        QTest::qWait(100);
        QCOMPARE(result, -1);
        store.release();
        QTRY_COMPARE(result, int(VSecretStore::Result::NotFound));
    }
};

QTEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
