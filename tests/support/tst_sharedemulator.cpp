#include "TestEmulator.h"

#include <QtTest>

// Runs under the CTest fixture "emulator": the shared instance with the demo data.
class TstSharedEmulator : public QObject
{
    Q_OBJECT
private slots:
    void sharedInstanceAnswers()
    {
        TestEmulator emu;
        QVERIFY2(emu.attachShared(), qPrintable(emu.lastError()));
        const QJsonObject reply = emu.call("UserService", "getServiceURL",
                                           QJsonObject{{"deviceKind", 3}, {"serviceId", ""}, {"urlKey", ""}});
        QCOMPARE(reply.value("Code").toInt(-99), 0);
        QCOMPARE(reply.value("Data").toObject().value("Tolvane").toObject().value("ServiceUrl").toString(),
                 emu.serviceUrl());
        emu.stop(); // leaves the shared instance running
        QVERIFY(emu.attachShared());
    }
};

QTEST_GUILESS_MAIN(TstSharedEmulator)
#include "tst_sharedemulator.moc"
