#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include "CacheRecords.h"
#include "SqliteLock.h"
#include "TestHome.h"
#include "TestTime.h"
#include "VLocalDBService.h"
#include "VSaveCacheTask.h"
#include "VSaveToLocalDBFlow.h"

namespace {
const QString kSchema = QStringLiteral(":/qml/entitycass/TolvEntities.json");
const QString kUpgrade = QStringLiteral(":/qml/entitycass/upgrade/");
const QString kName = QStringLiteral("LocalChatMessage");

QJsonObject list(const QStringList& ids)
{
    QJsonArray rows;
    for (const QString& id : ids)
        rows.append(QJsonObject{{"Id", id}, {"Name", "n" + id}});
    return QJsonObject{{"Rows", rows}};
}

QJsonObject row(int dataType, const QStringList& ids)
{
    return VSaveToLocalDBFlow::cacheRow(dataType, list(ids));
}

// Ids held by the cached list of a data type; "-" when nothing is cached.
QString cachedIds(VLocalDBService& store, int dataType)
{
    return cachedEntries(store, dataType, {"Id"});
}

// Every result of a flow, in arrival order: "ok:<dataType>" or "error:<code>".
struct Results
{
    explicit Results(VSaveToLocalDBFlow* flow)
    {
        QObject::connect(flow, &VSaveToLocalDBFlow::saveDataSuccess, flow,
                         [this](int dataType, QJsonObject json) {
                             names << QStringLiteral("ok:%1").arg(dataType);
                             written << json;
                         });
        QObject::connect(flow, &VSaveToLocalDBFlow::saveDataError, flow,
                         [this](int code, QString error, QString data) {
                             names << QStringLiteral("error:%1:%2:%3").arg(code).arg(error, data);
                             written << QJsonObject();
                         });
    }
    QStringList names;
    QList<QJsonObject> written;
};
}  // namespace

class TestSaveCache : public QObject
{
    Q_OBJECT

    TestHome m_home{QStringLiteral("tst_savecache")};
    int m_accounts = 0;
    QString m_account;

    void openFresh(VLocalDBService& store)
    {
        store.setup(kName, kSchema, kUpgrade);
        m_account = QStringLiteral("user%1").arg(++m_accounts);
        QVERIFY(store.openSqlDatabase(m_account));
    }
    QString dbFile() const { return m_home.filePath(".tolvane/" + m_account + "/.UserData.db"); }

private slots:
    void initTestCase() { QVERIFY(m_home.use()); }

    // Requests made in one turn run in order; a write the store refuses is an
    // error and the requests after it still run; a removal sees the list saved
    // just before it.
    void requestSequence()
    {
        VLocalDBService store;
        openFresh(store);
        VSaveToLocalDBFlow flow;
        flow.init(nullptr, &store, nullptr);
        Results results(&flow);

        QJsonObject refused = row(2, {"c0"});
        refused.insert("RecordState", 9);  // the library knows no such state
        flow.saveCache(1, row(1, {"f1", "f2", "f3"}));
        flow.saveCache(2, refused);
        flow.saveCache(3, row(3, {"o'p1", "p2"}));
        flow.removeFromCache(1, "f2");
        flow.removeFromCache(3, "o'p1");
        flow.deleteData(2, "1 = 1");
        QVERIFY(flow.isWorkerRunning());
        QCOMPARE(flow.state(), int(VSaveToLocalDBFlow::Idle));

        QTRY_COMPARE(results.names.size(), 6);
        QCOMPARE(results.names, QStringList({"ok:1", "error:-1:本地缓存写入失败:操作失败", "ok:3",
                                             "ok:1", "ok:3", "ok:2"}));
        QCOMPARE(results.written.at(3).value("Id").toString(), QStringLiteral("1"));
        QCOMPARE(results.written.at(5), QJsonObject());
        QTRY_VERIFY(!flow.isWorkerRunning());
        QCOMPARE(cachedIds(store, 1), QStringLiteral("f1,f3"));
        QCOMPARE(cachedIds(store, 2), QStringLiteral("-"));
        QCOMPARE(cachedIds(store, 3), QStringLiteral("p2"));
    }

    // A removal with nothing to remove writes nothing and still answers.
    void removeWithoutEntry()
    {
        VLocalDBService store;
        openFresh(store);
        VSaveToLocalDBFlow flow;
        flow.init(nullptr, &store, nullptr);
        Results results(&flow);
        flow.removeFromCache(4, "g1");  // no cached list
        flow.saveCache(5, row(5, {"s1"}));
        flow.removeFromCache(5, "s9");  // no such entry
        flow.removeFromCache(99, "x");  // no such list kind
        QTRY_COMPARE(results.names.size(), 4);
        QCOMPARE(results.names,
                 QStringList({"ok:4", "ok:5", "ok:5", "error:-1:本地缓存写入失败:操作失败"}));
        QCOMPARE(results.written.at(2), QJsonObject());
        QCOMPARE(cachedIds(store, 4), QStringLiteral("-"));
        QCOMPARE(cachedIds(store, 5), QStringLiteral("s1"));
    }

    void droppedRequests_data()
    {
        QTest::addColumn<QJsonObject>("saved");
        QTest::addColumn<QString>("condition");
        QTest::newRow("empty row") << QJsonObject() << QString();
        QTest::newRow("no state") << QJsonObject{{"Id", "1"}} << QString();
        QTest::newRow("state 0") << QJsonObject{{"Id", "1"}, {"RecordState", 0}} << QString();
        QTest::newRow("state as text")
            << QJsonObject{{"Id", "1"}, {"RecordState", "4"}} << QString();
        QTest::newRow("empty condition") << QJsonObject() << QStringLiteral("");
    }
    void droppedRequests()
    {
        QFETCH(QJsonObject, saved);
        QFETCH(QString, condition);
        VLocalDBService store;
        openFresh(store);
        VSaveToLocalDBFlow flow;
        flow.init(nullptr, &store, nullptr);
        Results results(&flow);
        if (condition.isNull())
            flow.saveCache(1, saved);
        else
            flow.deleteData(3, condition);
        QVERIFY(!flow.isWorkerRunning());
        QCoreApplication::processEvents();
        QVERIFY(results.names.isEmpty());
    }

    // The thread stops once drained; the next request gets a new one and runs.
    void restartAfterDrain()
    {
        VLocalDBService store;
        openFresh(store);
        VSaveToLocalDBFlow flow;
        flow.init(nullptr, &store, nullptr);
        Results results(&flow);
        flow.saveCache(1, row(1, {"a"}));
        QTRY_COMPARE(results.names, QStringList({"ok:1"}));
        QTRY_VERIFY(!flow.isWorkerRunning());

        flow.saveCache(1, row(1, {"a", "b"}));
        QVERIFY(flow.isWorkerRunning());
        flow.removeFromCache(1, "a");
        QTRY_COMPARE(results.names, QStringList({"ok:1", "ok:1", "ok:1"}));
        QTRY_VERIFY(!flow.isWorkerRunning());
        QCOMPARE(cachedIds(store, 1), QStringLiteral("b"));
    }

    // Requests made before init wait for it.
    void requestBeforeInit()
    {
        VLocalDBService store;
        openFresh(store);
        VSaveToLocalDBFlow flow;
        Results results(&flow);
        flow.saveCache(6, row(6, {"b1"}));
        QVERIFY(!flow.isWorkerRunning());
        flow.init(nullptr, &store, nullptr);
        QTRY_COMPARE(results.names, QStringList({"ok:6"}));
        QCOMPARE(cachedIds(store, 6), QStringLiteral("b1"));
    }

    // An unknown operation is refused and the worker goes on.
    void unknownOperation()
    {
        VLocalDBService store;
        openFresh(store);
        VSaveCacheTask task(&store);
        QSignalSpy errors(&task, &VSaveCacheTask::saveError);
        QSignalSpy successes(&task, &VSaveCacheTask::saveSuccess);
        QSignalSpy finished(&task, &VSaveCacheTask::saveFinished);
        VSaveCacheData bad;
        bad.operation = 7;
        bad.dataType = 1;
        task.execute(bad);
        VSaveCacheData good;
        good.operation = VSaveCacheData::SaveEntities;
        good.json = QJsonObject{{"EntityName", "VGroup"}, {"Rows", QJsonArray{row(4, {"g1"})}}};
        good.needClear = true;
        task.execute(good);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).toInt(), 1003);
        QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("参数不合法"));
        QCOMPARE(errors.at(0).at(2).toByteArray(), QStringLiteral("操作失败").toUtf8());
        QCOMPARE(successes.size(), 1);
        QCOMPARE(finished.size(), 2);
        QCOMPARE(cachedIds(store, 4), QStringLiteral("g1"));
    }

    // Destroying the flow waits for the requests already handed over.
    void destroyWhileBusy()
    {
        VLocalDBService store;
        openFresh(store);
        const QList<int> types{1, 2, 3, 4, 5, 6, 11};
        {
            VSaveToLocalDBFlow flow;
            flow.init(nullptr, &store, nullptr);
            for (int type : types)
                flow.saveCache(type, row(type, {QString::number(type)}));
        }
        for (int type : types)
            QCOMPARE(cachedIds(store, type), QString::number(type));
    }

    // A write slower than the stop bound: the stop drops the requests not
    // begun, waits for the one under way (written whole) and returns, and the
    // store can go at once.
    void boundedStop()
    {
        auto* store = new VLocalDBService;
        openFresh(*store);
        SqliteLock lock(dbFile(), 400);
        QVERIFY(lock.waitLocked());
        auto* flow = new VSaveToLocalDBFlow;
        flow->init(nullptr, store, nullptr);
        flow->setStopTimeout(100);
        QSignalSpy done(flow, &VSaveToLocalDBFlow::saveDataSuccess);
        flow->saveCache(1, row(1, {"inflight"}));
        flow->saveCache(2, row(2, {"behind"}));
        QVERIFY(!done.wait(100));  // the first write waits for the lock

        QElapsedTimer timer;
        timer.start();
        flow->stop();
        QVERIFY2(timer.elapsed() < scaledMs(3000), qPrintable(QString::number(timer.elapsed())));
        QVERIFY(lock.released());  // the stop did not leave the write running
        QVERIFY(!flow->isWorkerRunning());
        QCOMPARE(cachedIds(*store, 1), QStringLiteral("inflight"));
        QCOMPARE(cachedIds(*store, 2), QStringLiteral("-"));
        delete store;  // nothing touches it any more
        QTest::qWait(100);
        delete flow;
    }
};

QTEST_MAIN(TestSaveCache)
#include "tst_savecache.moc"
