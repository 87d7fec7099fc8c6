// The account side of the facade: remembered users, the version answer, QR
// pictures and the forwarders to the account flows.
#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VNetworkDBService.h"
#include "VSaveUserInfoFlow.h"
#include "VSecretStore.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

// Drives one facade against the emulator, with its settings kept in a temporary folder. The
// emulator and the settings object live for the whole run, while init() builds a fresh user,
// network service and facade for each test and cleanup() deletes them. Tests either call the
// facade and watch its signals, or hand an answer straight to one of its onXxx slots as if the
// server had sent it. Remembered users are checked from both sides: through the facade's list and
// through the raw "user_account" and "mainAccount" settings. Tests that need a signed-in user call
// signIn() themselves, because init() leaves the user without an id.
class TestFacadeAccounts : public QObject
{
    Q_OBJECT
private:
    TestEmulator emulator;
    QTemporaryDir dir;
    QSettings* settings = nullptr;
    // These three and the facade below are new for each test, so no test may keep a pointer to
    // them past its end.
    VTolVaneUser* user = nullptr;
    VNetworkDBService* network = nullptr;
    VTolVaneService* facade = nullptr;

    // Keeps the order and any repeats of the stored list, so a comparison with it also shows
    // duplicates and wrong positions.
    QStringList accounts()
    {
        QStringList out;
        for (const QVariant& v : facade->getLoginedUserInfo().toList())
            out << v.toMap().value("account").toString();
        return out;
    }

    // The online flag is set by hand after the sign-in, because calls such as modifyPassword()
    // return false while the user is offline.
    void signIn()
    {
        ProgramSetup::signIn(user, emulator);
        user->setIsOnline(true);
    }

private slots:
    void initTestCase()
    {
        // A failed check leaves the function at once, so settings stays null if the folder or the
        // emulator is not there.
        QVERIFY(dir.isValid());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
    }

    void init()
    {
        // Cleared before pointAt(), so that users remembered by one test do not reach the next and
        // nothing pointAt() stores is wiped.
        settings->clear();
        ProgramSetup::pointAt(settings, emulator);
        user = new VTolVaneUser;
        network = new VNetworkDBService;
        // This is the client's own version. productVersion() measures its rows against it and
        // latestVersionAnswer() expects it back as CurrentProductVersion.
        network->setServer(user, "1.3.9.342");
        network->initBaseUrl(emulator.serviceUrl());
        facade = new VTolVaneService;
        // Only the user and the network service are handed over; the six other services are null,
        // so the tests of this class must keep to calls that work without them.
        facade->setupServices(user, nullptr, nullptr, network, nullptr, nullptr, nullptr, nullptr);
    }

    void cleanup()
    {
        // The facade goes first because it was given pointers to the other two, which must stay
        // valid until it is gone.
        delete facade;
        delete network;
        delete user;
    }

    void rememberedUsers()
    {
        QCOMPARE(facade->getLoginedUserInfo().toList().size(), 0);
        facade->addLoginedUserInfo("12", "13800000012", "86", "twelve");
        // The name holds a dot and a comma, which separate fields and entries in the stored
        // string. It comes back whole because names are stored as hex, as "41" for "A" below.
        // Account 112 ends in 12, so a match on part of an account would mix up the two.
        facade->addLoginedUserInfo("112", "13800000112", "852", "a \"q\" \\ . , b");
        // Adding 12 again must not make a second entry or change the order, but it does make its
        // number the main account again.
        facade->addLoginedUserInfo("12", "13800000012", "86", "twelve");
        QCOMPARE(accounts(), QStringList({"12", "112"}));
        const QVariantMap second = facade->getLoginedUserInfo().toList().at(1).toMap();
        QCOMPARE(second.value("nickName").toString(), QString("a \"q\" \\ . , b"));
        QCOMPARE(second.value("areaCode").toString(), QString("852"));
        QCOMPARE(second.value("mobile").toString(), QString("13800000112"));
        QCOMPARE(settings->value("mainAccount").toString(), QString("13800000012"));
        // Without a mobile number the account itself is the main account.
        facade->addLoginedUserInfo("nomobile", "", "86", "n");
        QCOMPARE(settings->value("mainAccount").toString(), QString("nomobile"));
        // The entry has an empty mobile field, so it is found by its account and gives its own
        // area code.
        QCOMPARE(facade->getAreaCodeByMainAccount(), QString("86"));
        facade->removeLoginedUserInfo("nomobile");

        // Older forms: three fields (area code 86), two fields, and a lone field skipped.
        settings->setValue("user_account", "a.139.41,b.42,c,,d.1.2.3.4,");
        // "a.139.41" gives account a, mobile 139 and name A; "b.42" gives account b without a
        // mobile. The lone "c", the empty piece and the five-field "d.1.2.3.4" are dropped, which
        // leaves two entries.
        const QVariantList list = facade->getLoginedUserInfo().toList();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).toMap().value("areaCode").toString(), QString("86"));
        QCOMPARE(list.at(0).toMap().value("nickName").toString(), QString("A"));
        QCOMPARE(list.at(1).toMap().value("mobile").toString(), QString());

        // Forgetting one account leaves the others whole; its cache goes on request.
        settings->setValue("user_account", "12.1.86.41,112.2.86.42,12.1.86.41,");
        const QString cache = QDir::homePath() + "/.tolvane/112/112";
        QVERIFY(QDir().mkpath(cache));
        // Both copies of 12 go in one call, and 112 stays although its text contains 12.
        facade->removeLoginedUserInfo("12");
        QCOMPARE(settings->value("user_account").toString(), QString("112.2.86.42,"));
        // An account that is not stored changes nothing in the list, even when its cache is to go
        // as well.
        facade->removeLoginedUserInfo("nobody", true);
        QCOMPARE(settings->value("user_account").toString(), QString("112.2.86.42,"));
        facade->removeLoginedUserInfo("112", true);
        QCOMPARE(settings->value("user_account").toString(), QString(""));
        // Polled, because the folder may still be there when the call returns.
        QTRY_VERIFY(!QFileInfo::exists(cache));
    }

    // A forgotten account's password leaves the keychain: under the account and
    // under the number it was typed as; other accounts keep theirs.
    void forgottenAccountLeavesKeychain()
    {
        // An in-memory store stands in for the system keychain. Its answers are delayed, so the
        // test has to wait for saves and removals as it would with a real one.
        auto* store = new VMemorySecretStore;
        store->setAnswerDelay(5);
        VSecretStore::setInstance(store);
        // The first two are one person's two ways to sign in, by account and by mobile number;
        // dave shows that a stranger's password is left alone.
        for (const QString& account : {QStringLiteral("carol"), QStringLiteral("13800000003"),
                                       QStringLiteral("dave")}) {
            user->setUserAccount(account);
            user->setRememberPassword(true);
            user->setUserPassword(account + "-pw");
            user->saveUserPassword();
        }
        const QString carol = VTolVaneUser::passwordKeyOf("carol", "carol");
        const QString typed = VTolVaneUser::passwordKeyOf("13800000003", "13800000003");
        const QString dave = VTolVaneUser::passwordKeyOf("dave", "dave");
        // All three passwords must have arrived first, otherwise the later checks for a missing
        // key would pass without any removal.
        QTRY_VERIFY(store->contains(carol) && store->contains(typed) && store->contains(dave));
        // This entry is what ties carol to 13800000003, so removing carol can also find the
        // password saved under the number.
        facade->addLoginedUserInfo("carol", "13800000003", "86", "c");
        facade->addLoginedUserInfo("dave", "13800000004", "86", "d");
        facade->removeLoginedUserInfo("carol");
        QTRY_VERIFY(!store->contains(carol));
        QTRY_VERIFY(!store->contains(typed));
        QVERIFY(store->contains(dave));
        QCOMPARE(accounts(), QStringList({"dave"}));
    }

    // Without the user's id the code could reach nobody's account: refused unsent.
    void invitationCodeNeedsUserId()
    {
        // Requests of earlier tests are dropped, so the zero at the end speaks for this call
        // alone.
        emulator.clearLog();
        QSignalSpy error(facade, &VTolVaneService::useInvitationCodeError);
        facade->useInvitationCode("ABC123");
        // wait() counts only signals that come after it starts, so the refusal has to arrive from
        // the event loop and not from inside useInvitationCode().
        QVERIFY(error.wait(30000));
        QCOMPARE(error.first().at(0).toString(),
                 QStringLiteral("无法确认要激活的帐号，请重新登录后再输入邀请码"));
        QCOMPARE(emulator.requestsTo("InvitationCodeService", "useInvitationCode").size(), 0);
    }

    void areaCodeByMainAccount_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("expected");
        // The current form is account, mobile, area code and hex name, so 139 matches the second
        // field and the third gives 852.
        QTest::newRow("four fields, by mobile") << "bob.139.852.41,"
                                                << "139"
                                                << "852";
        QTest::newRow("four fields, by account") << "alice.13800000001.44.41,"
                                                 << "alice"
                                                 << "44";
        QTest::newRow("second entry") << "bob.139.852.41,alice.138.61.41,"
                                      << "alice"
                                      << "61";
        // Three fields carry no area code, so the default 86 is returned and the last field is not
        // taken for one.
        QTest::newRow("three fields") << "bob.139.e5bca0,"
                                      << "139"
                                      << "86";
        QTest::newRow("two fields") << "bob.e5bca0,"
                                    << "bob"
                                    << "86";
        // alice is only the beginning of alice2: accounts are compared whole, and no match gives
        // an empty string rather than the default 86.
        QTest::newRow("only part of an account") << "alice2.139.852.41,"
                                                 << "alice"
                                                 << "";
        QTest::newRow("not stored") << "bob.139.852.41,"
                                    << "140"
                                    << "";
        QTest::newRow("nothing stored") << ""
                                        << "139"
                                        << "";
    }

    void areaCodeByMainAccount()
    {
        QFETCH(QString, stored);
        QFETCH(QString, main);
        QFETCH(QString, expected);
        // Both keys are written directly, which lets the rows use older forms and pairs that do
        // not belong together.
        settings->setValue("user_account", stored);
        settings->setValue("mainAccount", main);
        QCOMPARE(facade->getAreaCodeByMainAccount(), expected);
    }

    void productVersion_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("newer");
        QTest::newRow("next build") << "1.3.9.343" << 1;
        QTest::newRow("major") << "2.0" << 1;
        // Fields are compared as numbers: 10 is more than 9, although as text "10" sorts before
        // "9". A shorter version can therefore be the newer one.
        QTest::newRow("minor of two digits") << "1.3.10" << 1;
        QTest::newRow("same") << "1.3.9.342" << 0;
        // The third field decides, 8 against 9, so the larger 999 after it no longer counts.
        QTest::newRow("older") << "1.3.8.999" << 0;
        // A fifth field after four equal ones does not make the server's version newer.
        QTest::newRow("longer, same start") << "1.3.9.342.1" << 0;
        QTest::newRow("not a number") << "1.3.x" << 0;
    }

    void productVersion()
    {
        QFETCH(QString, server);
        QFETCH(int, newer);
        QCOMPARE(facade->compareProductVersion(server), newer);
    }

    void latestVersionAnswer()
    {
        QSignalSpy spy(facade, &VTolVaneService::getLastProductFileSuccess);
        // An answer without rows still raises the signal, with 1 and an empty text; an answer with
        // a row gives 0 and that row as JSON.
        facade->onGetLastProductFileSuccess(
            QJsonObject{{"Code", 0}, {"Data", QJsonObject{{"Rows", QJsonArray()}}}});
        facade->onGetLastProductFileSuccess(QJsonObject{
            {"Code", 0},
            {"Data",
             QJsonObject{{"Rows", QJsonArray{QJsonObject{{"ProductVersion", "1.4.0"},
                                                         {"FileDownloadUrl", "http://x/y"}}}}}}});
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
        QCOMPARE(spy.at(0).at(1).toString(), QString());
        QCOMPARE(spy.at(1).at(0).toInt(), 0);
        const QJsonObject r = QJsonDocument::fromJson(spy.at(1).at(1).toString().toUtf8()).object();
        QCOMPARE(r.value("ProductVersion").toString(), QString("1.4.0"));
        // The row has no IsForceUpdate, so the facade must add it as 0; the default of -1 tells a
        // missing value from a real 0.
        QCOMPARE(r.value("IsForceUpdate").toInt(-1), 0);
        QCOMPARE(r.value("CurrentProductVersion").toString(), QString("1.3.9.342"));
    }

    void officialAccount()
    {
        // The id is matched as written, dashes included; a plain run of ones is refused, and so is
        // an empty id.
        QVERIFY(facade->isDovrelTeam("11111111-1111-1111-1111-11111111"));
        QVERIFY(!facade->isDovrelTeam("11111111111111111111111111111111"));
        QVERIFY(!facade->isDovrelTeam(""));
    }

    // QR pictures are named after ids: a name that would leave its folder is refused.
    void qrPicture()
    {
        const QString folder = dir.filePath("cache/.qrimage");
        // A size of 0 and an empty file name are both answered with an empty path instead of a
        // picture.
        QCOMPARE(facade->getQRImg("text", folder + "/u-1.png", 0), QString());
        QCOMPARE(facade->getQRImg("text", QString(), 512), QString());
        // From cache/.qrimage two steps up lead to the temporary folder itself, so this name would
        // write evil.png there.
        QCOMPARE(facade->getQRImg("text", folder + "/../../evil.png", 512), QString());
        QVERIFY(!QFileInfo::exists(dir.filePath("evil.png")));
        // Nothing in this test creates the folder, so a successful call has to make it before it
        // writes the picture.
        const QString file = facade->getQRImg("http://x/?key=abc", folder + "/u-1.png", 512);
        QCOMPARE(file, folder + "/u-1.png");
        QCOMPARE(QImage(file).width(), 512);
    }

    void accountOnlyChangedOnce()
    {
        signIn();
        user->setAccountSeted(1);
        QSignalSpy errors(facade, &VTolVaneService::errorOccurred);
        // The call returns true although the change is refused: the refusal is told through
        // errorOccurred with code -1, and no request is sent.
        QVERIFY(facade->modifyAccount("other"));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(1).toInt(), -1);
        QCOMPARE(errors.first().at(2).toString(), QStringLiteral("帐号只能修改一次"));
        QCOMPARE(emulator.requestsTo("UserService", "modifyAccount").size(), 0);
        // Offline, these calls report the refusal through their return value.
        user->setIsOnline(false);
        QVERIFY(!facade->modifyPassword("x"));
        QVERIFY(!facade->saveUserInfo());
    }

    // A changed account takes its folders along; a name that would leave the
    // folder of the accounts is refused and reported.
    void accountFolderMoves()
    {
        const QString base = QDir::homePath() + "/.tolvane/";
        // The account's name is used on two levels, so both the outer and the inner folder have to
        // be renamed: oldname/oldname becomes newname/newname.
        QVERIFY(QDir().mkpath(base + "oldname/oldname"));
        signIn();
        user->setAccount("oldname");
        QSignalSpy changed(facade, &VTolVaneService::modifyAccountSuccess);
        QSignalSpy errors(facade, &VTolVaneService::errorOccurred);
        facade->onModifyAccountSuccess("newname");
        QCOMPARE(changed.size(), 1);
        QCOMPARE(errors.size(), 0);
        QVERIFY(QFileInfo::exists(base + "newname/newname"));
        QVERIFY(!QFileInfo::exists(base + "oldname"));

        // The user's account is the source of the next rename, so it is set to the folder that now
        // exists.
        user->setAccount("newname");
        // Joined to the base folder this name would mean "outside" directly in the home folder.
        // The rename must fail with 2029 and leave newname untouched.
        facade->onModifyAccountSuccess("../outside");
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(1).toInt(), 2029);
        QCOMPARE(errors.first().at(2).toString(),
                 QStringLiteral("修改帐号成功 但帐号所对应的<登入>目录名重命名失败"));
        QVERIFY(QFileInfo::exists(base + "newname/newname"));
        QVERIFY(!QFileInfo::exists(QDir::homePath() + "/outside"));
        // The folder lies under the home path and not in the temporary folder, so the test clears
        // it away itself.
        QDir(base + "newname").removeRecursively();
    }

    void saveAnnouncesNameAtOnce()
    {
        signIn();
        user->setNick("Alice B.");
        QSignalSpy names(facade, &VTolVaneService::nickNameChanged_toCloud);
        QVERIFY(facade->saveUserInfo());
        // Checked without running the event loop, so the name has to be announced inside
        // saveUserInfo(), before any answer of the server.
        QCOMPARE(names.size(), 1);
        QCOMPARE(names.first().at(0).toString(), QString("u-1001"));
        QCOMPARE(names.first().at(1).toString(), QString("Alice B."));
    }

    void forwardersAnswer()
    {
        signIn();
        QVERIFY(emulator.seed(
            {{"invitationCodes", QJsonArray{QJsonObject{{"Code", "I-1"}, {"CodeType", 1}}}}},
            true));
        QJSEngine engine;
        engine.globalObject().setProperty("calls", engine.newArray());
        // The callback keeps just the codes in a global array, so the test can count answers
        // without knowing which call each came from.
        const QJSValue f = engine.evaluate("(function(code, text) { calls.push(code); })");
        facade->getVerifyCode("13800000001", "86", 1, f);
        facade->getQRCode(1, "u-1001", f);
        facade->getTempToken(f, "{}");
        QSignalSpy used(facade, &VTolVaneService::useInvitationCodeSuccess);
        QSignalSpy refused(facade, &VTolVaneService::useInvitationCodeError);
        facade->useInvitationCode("I-1");
        // The first use spends the seeded code, so the second has to be refused by the server.
        facade->useInvitationCode("I-1");
        QTRY_COMPARE(engine.globalObject().property("calls").property("length").toInt(), 3);
        // The sum is awaited first and the split checked after it, so a wrong split fails at once
        // instead of running into the timeout.
        QTRY_COMPARE(used.size() + refused.size(), 2);
        QCOMPARE(used.size(), 1);
        QCOMPARE(refused.first().at(0).toString(), QString("invitation code already used"));
        const QVariantList codes = engine.globalObject().property("calls").toVariant().toList();
        // The three calls are answered with one 1009 and two zeros, in whatever order they come.
        QVERIFY(codes.contains(1009));
        QCOMPARE(codes.count(0), 2);
    }
};

QTEST_MAIN(TestFacadeAccounts)
#include "tst_facadeaccounts.moc"
