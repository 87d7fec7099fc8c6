/*
 * Starts emulator instances of its own and drives them by service calls, checking the answers and
 * the request log. The first test goes through one instance's life in order: demo data, replaced
 * data, log, fault, stop. The steps build on each other, since the log check counts the calls made
 * before it. The second runs two instances side by side to show that they share no log.
 */
#include "TestEmulator.h"

#include <QtTest>

class TstTestEmulator : public QObject
{
    Q_OBJECT
private slots:
    void startSeedAndLog();
    void privateInstancesAreSeparate();
};

void TstTestEmulator::startSeedAndLog()
{
    TestEmulator emu;
    QVERIFY2(emu.start(QStringLiteral("demo.json")), qPrintable(emu.lastError()));
    QVERIFY(emu.port() > 0);
    QVERIFY(emu.serviceUrl().endsWith(QLatin1String("/tolvane/services/")));

    // Demo data: a known account signs in, a wrong password does not.
    QJsonObject login{{"account", "alice"}, {"password", "alice123"}, {"deviceType", 3}, {"appKind", 6},
                      {"params", QJsonObject{{"Version", "1.3.9.342"}, {"AreaCode", "86"}}}};
    QJsonObject reply = emu.call("UserService", "loginByAccount_2", login);
    // The default -99 keeps a reply without a Code from passing as 0, the success value.
    QCOMPARE(reply.value("Code").toInt(-99), 0);
    QVERIFY(!reply.value("Data").toObject().value("Token").toString().isEmpty());
    login["password"] = "wrong";
    // Here a missing Code reads as 0 and fails, so the emulator must really answer with a refusal.
    QVERIFY(emu.call("UserService", "loginByAccount_2", login).value("Code").toInt() != 0);

    // Seeding replaces the data set.
    QVERIFY(emu.seed(QJsonObject{{"users", QJsonArray{QJsonObject{
                                      {"Id", "x1"}, {"Account", "xavier"}, {"Password", "pw"}}}}}));
    login["account"] = "alice";
    login["password"] = "alice123";
    // The right password from the demo data is refused now, because seeding left only xavier.
    QVERIFY(emu.call("UserService", "loginByAccount_2", login).value("Code").toInt() != 0);
    const QString token = emu.openSession("x1");
    QVERIFY(!token.isEmpty());
    reply = emu.call("UserService", "getUserInfo", QJsonObject{{"token", token}, {"userId", "x1"}});
    QCOMPARE(reply.value("Data").toObject().value("Rows").toArray().at(0).toObject().value("Account").toString(),
             QStringLiteral("xavier"));

    // The log holds what was sent, and clears.
    const QJsonArray calls = emu.requestsTo("UserService", "getUserInfo");
    // Only the getUserInfo call counts; the logins above are in the log under another method.
    QCOMPARE(calls.size(), 1);
    const QJsonObject entry = calls.at(0).toObject();
    QCOMPARE(entry.value("method").toString(), QStringLiteral("POST"));
    QCOMPARE(entry.value("headers").toObject().value("content-type").toString(),
             QStringLiteral("application/x-www-form-urlencoded"));
    QCOMPARE(TestEmulator::requestBody(entry).value("userId").toString(), QStringLiteral("x1"));
    QVERIFY(emu.clearLog());
    QVERIFY(emu.requestLog().isEmpty());

    // A fault: a given Code once, then normal answers again.
    QVERIFY(emu.setFault("UserService", "getServiceURL", QJsonObject{{"action", "code"}, {"code", 7}, {"times", 1}}));
    QCOMPARE(emu.call("UserService", "getServiceURL", QJsonObject{}).value("Code").toInt(), 7);
    // The fault was set with times 1, so the call before used it up.
    QCOMPARE(emu.call("UserService", "getServiceURL", QJsonObject{}).value("Code").toInt(-99), 0);

    emu.stop();
    QVERIFY(!emu.isRunning());
}

void TstTestEmulator::privateInstancesAreSeparate()
{
    TestEmulator a;
    TestEmulator b;
    QVERIFY2(a.start(), qPrintable(a.lastError()));
    QVERIFY2(b.start(), qPrintable(b.lastError()));
    QVERIFY(a.port() != b.port());
    // The reply is not looked at; the call is made for its log entry.
    a.call("UserService", "getServiceURL", QJsonObject{});
    QCOMPARE(a.requestLog().size(), 1);
    QCOMPARE(b.requestLog().size(), 0);
}

QTEST_GUILESS_MAIN(TstTestEmulator)
#include "tst_testemulator.moc"
