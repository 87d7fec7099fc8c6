// The registry's cached-list operations over a real local store in a
// temporary home: writes and removals go through the cache-saving flow.

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include "CacheRecords.h"
#include "TestHome.h"
#include "VLocalDBService.h"
#include "VSaveToLocalDBFlow.h"
#include "VTolVaneFlow.h"
#include "VUtils.h"

namespace {
const QString kSchema = QStringLiteral(":/qml/entitycass/TolvEntities.json");
const QString kUpgrade = QStringLiteral(":/qml/entitycass/upgrade/");

QJsonObject list(const QStringList& entries)
{
    QJsonArray rows;
    for (const QString& entry : entries) {
        const QStringList parts = entry.split('/');  // "id/name"
        rows.append(QJsonObject{{"Id", parts.first()}, {"Name", parts.last()}});
    }
    return QJsonObject{{"Rows", rows}};
}

// The stored list as "id/name" entries; "-" when no record exists.
QString stored(VLocalDBService& store, int dataType)
{
    return cachedEntries(store, dataType, {"Id", "Name"});
}

QJsonValue storedDate(VLocalDBService& store, int dataType)
{
    const QJsonArray rows = store.loadCacheFromLocalDB(dataType).value("Rows").toArray();
    return rows.first().toObject().value("LastModifyDate");
}
}  // namespace

class TestCacheRegistry : public QObject
{
    Q_OBJECT

    TestHome m_home{QStringLiteral("tst_cacheregistry")};
    int m_accounts = 0;
    VLocalDBService* m_store = nullptr;
    VTolVaneFlow* m_flows = nullptr;
    QSignalSpy* m_done = nullptr;

    VSaveToLocalDBFlow* saveFlow() const { return m_flows->getSaveToLocalDBFlow(); }
    // Every request handed over has been answered and the thread has ended.
    bool settled(int answers)
    {
        return QTest::qWaitFor(
                   [&] { return m_done->size() >= answers && !saveFlow()->isWorkerRunning(); },
                   30000) &&
               m_done->size() == answers;
    }

private slots:
    void initTestCase() { QVERIFY(m_home.use()); }

    // A fresh account database and registry per test.
    void init()
    {
        m_store = new VLocalDBService;
        m_store->setup(QStringLiteral("LocalChatMessage"), kSchema, kUpgrade);
        QVERIFY(m_store->openSqlDatabase(QStringLiteral("user%1").arg(++m_accounts)));
        m_flows = new VTolVaneFlow;
        m_flows->init(nullptr, nullptr, nullptr, m_store, nullptr, nullptr);
        m_done = new QSignalSpy(saveFlow(), &VSaveToLocalDBFlow::saveDataSuccess);
    }
    void cleanup()
    {
        delete m_done;
        delete m_flows;
        delete m_store;
    }

    // The record of a saved list reads back as that list; an empty list is "@@" alone.
    void saveAndLoad()
    {
        m_flows->saveCacheData(1, list({"f1/Ann", "f2/Bob"}));
        m_flows->saveCacheData(2, QJsonObject());
        QVERIFY(settled(2));
        QCOMPARE(m_flows->loadCacheData(1), list({"f1/Ann", "f2/Bob"}));
        const QJsonObject row =
            m_store->loadCacheFromLocalDB(2).value("Rows").toArray().first().toObject();
        QCOMPARE(row.value("DataContent").toString(), QStringLiteral("@@"));
        QCOMPARE(row.value("DataType").toInt(), 2);
        QVERIFY(m_flows->loadCacheData(2).isEmpty());
    }

    void removeCacheRow_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("written");
        const QString twice = "@@" + VUtils::toJsonString(list({"a/first", "b/x", "a/second"}));
        QTest::newRow("only the last of two") << twice << "a"
                                              << "a/first,b/x" << true;
        QTest::newRow("no such entry") << twice << "z"
                                       << "a/first,b/x,a/second" << false;
        QTest::newRow("content without @@") << VUtils::toJsonString(list({"a/1", "b/2"})) << "b"
                                            << "a/1" << true;
        QTest::newRow("quote in the id")
            << "@@" + VUtils::toJsonString(list({"o'p/1", "q/2"})) << "o'p"
            << "q/2" << true;
    }
    void removeCacheRow()
    {
        QFETCH(QString, content);
        QFETCH(QString, id);
        QFETCH(QString, left);
        QFETCH(bool, written);
        QCOMPARE(m_store->saveRowToLocalDB(4, cacheRecord(4, content)), 0);
        const QJsonValue seeded = storedDate(*m_store, 4);
        m_flows->removeCacheRow(4, id);
        QVERIFY(settled(1));
        QCOMPARE(stored(*m_store, 4), left);
        QCOMPARE(storedDate(*m_store, 4) != seeded, written);
    }

    // Without a record nothing is written, not even an empty list.
    void removeWithoutRecord()
    {
        m_flows->removeCacheRow(6, "b1");
        QVERIFY(settled(1));
        QCOMPARE(stored(*m_store, 6), QStringLiteral("-"));
    }

    // Removals made in one turn each edit the list the previous one left, so
    // none of them is undone by a later one.
    void removalsInOneTurn()
    {
        m_flows->saveCacheData(5, list({"s1/a", "s2/b", "s3/c"}));
        m_flows->removeCacheRow(5, "s1");
        m_flows->removeCacheRow(5, "s3");
        QVERIFY(settled(3));
        QCOMPARE(stored(*m_store, 5), QStringLiteral("s2/b"));
    }

    // A dropped project leaves the cached project list, every entry of it.
    void deleteProject()
    {
        QCOMPARE(
            m_store->saveRowToLocalDB(
                3, cacheRecord(3, "@@" + VUtils::toJsonString(list({"p'1/a", "p2/b", "p'1/c"})))),
            0);
        m_flows->deleteCacheData(3, "p'1");
        QVERIFY(settled(1));
        QCOMPARE(stored(*m_store, 3), QStringLiteral("p2/b"));
    }

    void emptyIdQueuesNothing()
    {
        m_flows->deleteCacheData(3, QString());
        m_flows->removeCacheRow(1, QString());
        QVERIFY(!saveFlow()->isWorkerRunning());
        QCoreApplication::processEvents();
        QCOMPARE(m_done->size(), 0);
    }

    // Stopping at shutdown ends the thread at once, after the requests already
    // handed to it have been written.
    void stopKeepsHandedRequests()
    {
        for (int i = 1; i <= 5; ++i) {
            QStringList entries;
            for (int j = 1; j <= i; ++j)
                entries << QStringLiteral("f%1/n").arg(j);
            m_flows->saveCacheData(1, list(entries));
        }
        m_flows->removeCacheRow(1, "f2");
        QVERIFY(saveFlow()->isWorkerRunning());
        saveFlow()->stop();
        QVERIFY(!saveFlow()->isWorkerRunning());
        QCOMPARE(stored(*m_store, 1), QStringLiteral("f1/n,f3/n,f4/n,f5/n"));
        QTRY_COMPARE(m_done->size(), 6);
    }
};

QTEST_MAIN(TestCacheRegistry)
#include "tst_cacheregistry.moc"
