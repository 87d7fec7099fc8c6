// The signed-in user: account look-up, per-user flags, the remembered password in
// the secret store, session reset and the dialling codes.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QtTest>

#include "SignalRecorder.h"
#include "VInternationalAreaCode.h"
#include "VSecretStore.h"
#include "VTolVaneUser.h"
#include "VUtility.h"


// Qt Test runs the private slots in order, calling init() before each test row; a slot ending in
// _data fills the rows for the test of the same name. Account folders on disk live through the
// whole run, so most tests work on an account name of their own.
class TestTolVaneUser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void constructorOpensLastAccount();
    void userAccount_data();
    void userAccount();
    void flags_data();
    void flags();
    void flagWrittenOnce();
    void flagsWithoutSettings();
    void rememberedPasswordInSecretStore();
    void passwordFollowsAccount();
    void lateReadAnswer();
    void noKeychainNothingRemembered_data();
    void noKeychainNothingRemembered();
    void unansweredReadKeepsChoices();
    void loginInfoAndJson();
    void signInMovesToAccountFolder_data();
    void signInMovesToAccountFolder();
    void logoutAndReset();
    void cityNameAndAlias();
    void unsafeLoginAccount();
    void areaCodes();

private:
    QSettings* m_appSettings = nullptr;
    VMemorySecretStore* m_store = nullptr;
};

void TestTolVaneUser::initTestCase()
{
    QDir(QDir::homePath() + "/.tolvane").removeRecursively();  // no files of an earlier run
    m_appSettings = new QSettings(QDir::homePath() + "/app.ini", QSettings::IniFormat, this);
    // VUtility gets the same settings object that the tests write to, which is how a value such as
    // mainAccount reaches a user object built later.
    VUtility::instance()->initUtility(m_appSettings, nullptr);
}

void TestTolVaneUser::init()
{
    // This drops mainAccount and user_account left by the previous test, so a user built without
    // them starts with no account. The .config.ini files of single accounts are not touched here.
    m_appSettings->clear();
    // A fresh store per test; it answers late, from the event loop, as a keychain does.
    m_store = new VMemorySecretStore;
    // With answers 5 ms late, tests poll for an expected result with the QTRY_ macros, and wait 20
    // ms or more before checking that nothing happened.
    m_store->setAnswerDelay(5);
    VSecretStore::setInstance(m_store);  // owned by the store registry
}

void TestTolVaneUser::constructorOpensLastAccount()
{
    // The account has to be in the settings before the user is built, because the constructor is
    // what opens it.
    m_appSettings->setValue("mainAccount", "last");
    VTolVaneUser user;
    QCOMPARE(user.userAccount(), QStringLiteral("last"));
    QCOMPARE(user.loginAccount(), QStringLiteral("last"));
    QCOMPARE(user.account(), QStringLiteral("last"));
    QVERIFY(user.isSettingsReady());
    QCOMPARE(user.loginStatus(), VTolVaneUser::WaitLogin);
    QCOMPARE(user.areaCode(), QStringLiteral("86"));
    QCOMPARE(user.systemLang(), QStringLiteral("zh"));
    QCOMPARE(user.systemLocation(), QStringLiteral("CN"));
    QCOMPARE(user.unreadMessageCount(), 0);
    QCOMPARE(user.hasJoinCompany(), false);
    QCOMPARE(user.isOnline(), false);
    QCOMPARE(user.isLogined(), false);
}

void TestTolVaneUser::userAccount_data()
{
    QTest::addColumn<QString>("known");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Entries are separated by commas and their fields by dots: the account name first, then the
    // mobile number. Typing 13900000000 therefore finds the second entry and gives "li".
    const QString known = "zhang.13800000000.a,li.13900000000.b";
    QTest::newRow("mobile of the second entry") << known << "13900000000"
                                                << "li";
    QTest::newRow("mobile of the first entry") << known << "13800000000"
                                               << "zhang";
    QTest::newRow("unknown mobile is the account") << known << "13700000000"
                                                   << "13700000000";
    // With an empty list there is nothing to match, so the number itself becomes the account.
    QTest::newRow("no list") << ""
                             << "13900000000"
                             << "13900000000";
    // The typed text still shows in userAccount(), but loginAccount() and account() keep the value
    // they had before.
    QTest::newRow("12 characters: neither changes") << known << "abcdefghijkl"
                                                    << "before";
    QTest::newRow("account name") << known << "wang"
                                  << "wang";
}

void TestTolVaneUser::userAccount()
{
    QFETCH(QString, known);
    QFETCH(QString, typed);
    m_appSettings->setValue("user_account", known);
    VTolVaneUser user;
    // A known starting value lets the 12-character row prove that the login account was left
    // alone, and not merely empty.
    user.setUserAccount("before");
    QSignalSpy changed(&user, &VTolVaneUser::userAccountChanged);
    user.setUserAccount(typed);
    // Setting the same text again must emit nothing, so the spy below counts one change for two
    // calls.
    user.setUserAccount(typed);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(user.userAccount(), typed);
    QTEST(user.loginAccount(), "expected");
    QTEST(user.account(), "expected");
}

// Each row names a property, its key in the account's .config.ini, a value to store and the value
// read when nothing is stored.
void TestTolVaneUser::flags_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::newRow("autoLogin") << "autoLogin"
                               << "autoLogin" << QVariant(true) << QVariant(false);
    QTest::newRow("setedClosePanel") << "setedClosePanel"
                                     << "setedClosePanel" << QVariant(true) << QVariant(false);
    QTest::newRow("closePanel") << "closePanel"
                                << "closePanel" << QVariant(true) << QVariant(false);
    QTest::newRow("shotScreen") << "shotScreenCloseCurrentWindow"
                                << "shotScreenCloseCurrentWindow" << QVariant(true)
                                << QVariant(false);
    QTest::newRow("contactsIndex") << "contactsIndex"
                                   << "contactsIndex" << QVariant(2) << QVariant(0);
    QTest::newRow("contentIndex") << "contentIndex"
                                  << "contentIndex" << QVariant(3) << QVariant(0);
    QTest::newRow("hitMsg") << "hitMsgWhereTransfed"
                            << "hitMsgWhereTransfed" << QVariant(true) << QVariant(false);
    // The default is a variant holding an empty QString, not an invalid QVariant, so it compares
    // equal to what the string property returns.
    QTest::newRow("companyId") << "companyId"
                               << "companyId" << QVariant("c9") << QVariant(QString());
}

void TestTolVaneUser::flags()
{
    QFETCH(QString, property);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QVariant, defaultValue);
    VTolVaneUser user;
    user.setUserAccount("flagger");
    const QByteArray name = property.toLatin1();
    QCOMPARE(user.property(name), defaultValue);
    // setProperty() returns true only for a property declared in the class, so a misspelt name in
    // the table fails here and does not quietly become a dynamic property.
    QVERIFY(user.setProperty(name, value));
    QCOMPARE(user.property(name), value);
    // QSettings may hold changes back, so they are flushed before a second object opens the same
    // file.
    user.settings()->sync();
    QSettings file(user.localCachePath() + "/.config.ini", QSettings::IniFormat);
    // The comparison goes through strings because an INI file stores text: true comes back as
    // "true" and 2 as "2".
    QCOMPARE(file.value(key).toString(), value.toString());

    // Another user object on the same account reads the stored flag.
    VTolVaneUser again;
    again.setUserAccount("flagger");
    QCOMPARE(again.property(name), value);
    // All rows share the account "flagger", so each one puts its default back before the next.
    QVERIFY(again.setProperty(name, defaultValue));
}

void TestTolVaneUser::flagWrittenOnce()
{
    VTolVaneUser user;
    user.setUserAccount("closer");
    // This fixes the flag at false before the spy exists, so the only change it can count is the
    // one to true.
    user.setClosePanel(false);
    QSignalSpy spy(&user, &VTolVaneUser::closePanelChanged);
    user.setClosePanel(true);
    user.setClosePanel(true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toBool(), true);
    // Written through to disk at once.
    QSettings file(user.localCachePath() + "/.config.ini", QSettings::IniFormat);
    QCOMPARE(file.value("closePanel").toBool(), true);
}

// Until an account is set there are no settings to write to. The setters then drop the value and
// stay silent, and the getters return the defaults.
void TestTolVaneUser::flagsWithoutSettings()
{
    VTolVaneUser user;
    QVERIFY(!user.isSettingsReady());
    QSignalSpy spy(&user, &VTolVaneUser::autoLoginChanged);
    user.setAutoLogin(true);
    user.setCompanyId("x");
    QCOMPARE(user.autoLogin(), false);
    QCOMPARE(user.companyId(), QString());
    QCOMPARE(spy.count(), 0);
    user.setUserPassword("typed");
    // With no account there is no remembered password to fetch, so the typed one must survive this
    // call.
    user.initUserPassword();
    QCOMPARE(user.userPassword(), QStringLiteral("typed"));
}

void TestTolVaneUser::rememberedPasswordInSecretStore()
{
    {
        // The inner scope destroys the first user before the next one is built, so the password
        // can only come back through the store.
        VTolVaneUser user;
        user.setUserAccount("keeper");
        user.setRememberPassword(true);
        user.setUserPassword("s3cr3t-pass");
        user.saveUserPassword();
        QTRY_VERIFY(m_store->contains(user.passwordKey()));
        QCOMPARE(m_store->secret(user.passwordKey()), QStringLiteral("s3cr3t-pass"));
        QVERIFY(user.rememberPassword());
        user.settings()->sync();
        QFile ini(user.localCachePath() + "/.config.ini");
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray text = ini.readAll();
        QVERIFY(!text.contains("s3cr3t"));
        // The match is case-sensitive: a key spelt rememberPassword= has a capital P and does not
        // trip it, while a plain password= entry would.
        QVERIFY(!text.contains("password="));
    }
    // The next start reads it back for the same account.
    m_appSettings->setValue("mainAccount", "keeper");
    VTolVaneUser next;
    QTRY_COMPARE(next.userPassword(), QStringLiteral("s3cr3t-pass"));

    // Not remembering any more removes it from the store.
    next.setRememberPassword(false);
    QTRY_VERIFY(!m_store->contains(next.passwordKey()));
    next.setUserPassword("other");
    next.saveUserPassword();
    // The wait outlasts the 5 ms answer delay, so a write made by saveUserPassword() in spite of
    // the cleared box would show up in the check below.
    QTest::qWait(20);
    QVERIFY(!m_store->contains(next.passwordKey()));
}

// Remembered passwords belong to an account: switching from "pa" to "pb" and back must empty the
// field and then fill it again from the store.
void TestTolVaneUser::passwordFollowsAccount()
{
    VTolVaneUser user;
    user.setUserAccount("pa");
    user.setRememberPassword(true);
    user.setUserPassword("pw-a");
    user.saveUserPassword();
    QTRY_VERIFY(m_store->contains(user.passwordKey()));

    user.setUserAccount("pb");  // no remembered password: the field empties
    QTRY_COMPARE(user.userPassword(), QString());
    // The recorder starts only now, so the names it holds come from the switch back to "pa".
    SignalRecorder recorder(&user);
    user.setUserAccount("pa");
    QVERIFY(recorder.names.contains("rememberPasswordChanged"));
    // autoLogin was set for neither account, yet its change is announced too: a new account means
    // new settings, and listeners have to read the flags again.
    QVERIFY(recorder.names.contains("autoLoginChanged"));
    QTRY_COMPARE(user.userPassword(), QStringLiteral("pw-a"));
}

// The answer comes late; a password typed before it stays, and a later
// account's read is not answered with the earlier one's password.
void TestTolVaneUser::lateReadAnswer()
{
    // A 50 ms delay leaves room to type or switch accounts while the read that the constructor
    // started is still open.
    m_store->setAnswerDelay(50);
    {
        VTolVaneUser user;
        user.setUserAccount("late");
        user.setRememberPassword(true);
        user.setUserPassword("kept-pw");
        user.saveUserPassword();
        QTRY_VERIFY(m_store->contains(user.passwordKey()));
    }
    m_appSettings->setValue("mainAccount", "late");
    VTolVaneUser typed;
    QVERIFY(typed.passwordReading());
    QCOMPARE(typed.userPassword(), QString());
    // Typing ends the pending read at once. When the store answers later, its password must not
    // replace the typed one.
    typed.setUserPassword("typed");
    QVERIFY(!typed.passwordReading());
    // 120 ms is more than twice the answer delay, so the late answer has arrived by the time the
    // typed password is checked.
    QTest::qWait(120);
    QCOMPARE(typed.userPassword(), QStringLiteral("typed"));

    VTolVaneUser switched;
    QVERIFY(switched.passwordReading());
    // The read for "late" is still open at this point. Its answer must not land in the field that
    // now belongs to "other".
    switched.setUserAccount("other");  // nothing remembered there
    QTest::qWait(120);
    QCOMPARE(switched.userPassword(), QString());
    // Going back to the first account starts a new read, which shows that the dropped answer lost
    // nothing from the store.
    switched.setUserAccount("late");
    QTRY_COMPARE(switched.userPassword(), QStringLiteral("kept-pw"));
    QVERIFY(!switched.passwordReading());
}

void TestTolVaneUser::noKeychainNothingRemembered_data()
{
    QTest::addColumn<bool>("goneAtStart");
    QTest::newRow("no keychain at start") << true;
    QTest::newRow("keychain gone before the save") << false;
}

// One row has no keychain from the start, so the probe reports it. The other loses it after a good
// probe, so only the failed save can tell.
void TestTolVaneUser::noKeychainNothingRemembered()
{
    QFETCH(bool, goneAtStart);
    // Availability is set before the user is built, so that the reads and the probe of this start
    // already meet it.
    m_store->setAvailable(!goneAtStart);
    m_appSettings->setValue("mainAccount", "nokeys");
    VTolVaneUser user;
    QSignalSpy failed(&user, &VTolVaneUser::rememberPasswordFailed);
    user.probePasswordStore();
    if (goneAtStart) {
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(user.canRememberPassword(), false);
        // The box cannot be ticked: nothing would be kept.
        QSignalSpy remember(&user, &VTolVaneUser::rememberPasswordChanged);
        user.setRememberPassword(true);
        QCOMPARE(user.rememberPassword(), false);
        // The refused change still emits the signal although the value stays false, so a listener
        // that had shown a tick reads the flag again.
        QCOMPARE(remember.count(), 1);
        QCOMPARE(failed.count(), 1);
        return;
    }
    // The probe's answer needs the event loop; only after it does canRememberPassword() reflect a
    // keychain that replied.
    QTest::qWait(20);
    QVERIFY(user.canRememberPassword());
    user.setRememberPassword(true);
    user.setAutoLogin(true);
    user.setUserPassword("pw");
    // The keychain goes away between the probe and the save, so the user still believes that the
    // password can be kept.
    m_store->setAvailable(false);
    user.saveUserPassword();
    QCOMPARE(user.rememberPassword(), true);  // not known yet
    QTRY_COMPARE(failed.count(), 1);
    // The signal carries a message to show: the system keychain is unavailable and the password
    // cannot be remembered.
    QCOMPARE(failed.first().at(0).toString(), QStringLiteral("系统钥匙串不可用，无法记住密码"));
    QCOMPARE(user.canRememberPassword(), false);
    QVERIFY(!m_store->contains(user.passwordKey()));
    // The user's choices stay stored for a start with a keychain; meanwhile
    // nothing changes them.
    QCOMPARE(user.rememberPassword(), true);
    QCOMPARE(user.autoLogin(), true);
    // Once the failure is known, both setters are ignored, so writing false here must leave the
    // stored true values in place.
    user.setAutoLogin(false);
    user.setRememberPassword(false);
    QCOMPARE(user.rememberPassword(), true);
    QCOMPARE(user.autoLogin(), true);
    // Told once.
    user.setRememberPassword(true);
    user.saveUserPassword();
    QTest::qWait(20);
    QCOMPARE(failed.count(), 1);
}

// A keychain that did not answer this start (a time-out, or gone) leaves the
// stored choices as they were: the next start asks it again and signs in.
void TestTolVaneUser::unansweredReadKeepsChoices()
{
    // The key is kept outside the scopes because it is needed after the user that made it is gone.
    QString key;
    {
        VTolVaneUser user;
        user.setUserAccount("slowkeys");
        user.setRememberPassword(true);
        user.setAutoLogin(true);
        user.setUserPassword("kept-pw");
        user.saveUserPassword();
        key = user.passwordKey();
        QTRY_VERIFY(m_store->contains(key));
        user.settings()->sync();
    }
    m_appSettings->setValue("mainAccount", "slowkeys");
    // This makes the store stop answering but leaves its entries, as the contains() check further
    // down confirms.
    m_store->setAvailable(false);
    {
        VTolVaneUser user;
        QSignalSpy failed(&user, &VTolVaneUser::rememberPasswordFailed);
        QTRY_COMPARE(failed.count(), 1);
        // A failed answer also has to end the read; otherwise the user would go on waiting for a
        // password that never comes.
        QVERIFY(!user.passwordReading());
        QCOMPARE(user.userPassword(), QString());
        QCOMPARE(user.canRememberPassword(), false);
        QVERIFY(user.rememberPassword());
        QVERIFY(user.autoLogin());
        // As the sign-in window writes its greyed boxes back when it closes.
        user.setRememberPassword(false);
        user.setAutoLogin(false);
        user.settings()->sync();
    }
    QVERIFY(m_store->contains(key));
    // The next start, with the keychain answering.
    m_store->setAvailable(true);
    bool probed = false;
    // Any answer will do here, whatever its result. Waiting for it lets the store be found
    // available again before the next user starts its read.
    m_store->probe(this, [&](VSecretStore::Result, const QString&) { probed = true; });
    QTRY_VERIFY(probed);
    VTolVaneUser next;
    QTRY_COMPARE(next.userPassword(), QStringLiteral("kept-pw"));
    QVERIFY(next.rememberPassword());
    QVERIFY(next.autoLogin());
}

void TestTolVaneUser::loginInfoAndJson()
{
    VTolVaneUser user;
    // Sign-in starts from a mobile number, and the Account in the reply then replaces it as login
    // account.
    user.setUserAccount("13900000000");
    const QJsonObject reply{{"Account", "zhao"}, {"Id", "u-1"},      {"NickName", "Zhao"},
                            {"RemarkName", "x"}, {"Token", "T"},     {"SIG", "S"},
                            {"SignText", "hi"},  {"CityName", "A;B"}};
    user.fillLoginInfo(reply);
    QCOMPARE(user.loginAccount(), QStringLiteral("zhao"));
    QCOMPARE(user.account(), QStringLiteral("zhao"));
    QCOMPARE(user.id(), QStringLiteral("u-1"));
    QCOMPARE(user.getToken(), QStringLiteral("T"));
    QCOMPARE(user.getTXSig(), QStringLiteral("S"));
    QVERIFY(user.isSettingsReady());
    QCOMPARE(user.name(), QStringLiteral("Zhao"));
    // The reply has a RemarkName, but for the signed-in user it is not taken as an alias, so
    // name() shows the nickname.
    QCOMPARE(user.alias(), QString());
    const QJsonObject json = user.getUserJson();
    QCOMPARE(json["Id"].toString(), QStringLiteral("u-1"));
    QCOMPARE(json["Token"].toString(), QStringLiteral("T"));
    QCOMPARE(json["Account"].toString(), QStringLiteral("zhao"));
    QCOMPARE(json["NickName"].toString(), QStringLiteral("Zhao"));
    QCOMPARE(json["SignText"].toString(), QStringLiteral("hi"));
    QCOMPARE(json["DefaultFaceImage"].toString(),
             QStringLiteral("qrc:/resources/images/friend.png"));
    QCOMPARE(json["FaceImageCache"].toString(), user.faceImageCache());

    // Filling in the reply does not count as signed in, even with a token. Only the LoginFinished
    // status does.
    QCOMPARE(user.isLogined(), false);
    user.setLoginStatus(VTolVaneUser::LoginFinished);
    QCOMPARE(user.isLogined(), true);
}

// Signed in by a mobile number: the sign-in page's choices and the password
// move to the account's one folder (the user id where the account has no name).
void TestTolVaneUser::signInMovesToAccountFolder_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("folder");
    QTest::newRow("account name") << "qian" << "qian";
    QTest::newRow("mobile only") << "" << "u-77";
}

void TestTolVaneUser::signInMovesToAccountFolder()
{
    QFETCH(QString, account);
    QFETCH(QString, folder);
    const QString typed = QStringLiteral("13911112222");
    VTolVaneUser user;
    user.setUserAccount(typed);
    user.setUserPassword("pw-m");
    user.setRememberPassword(true);
    user.setAutoLogin(true);
    user.saveUserPassword();
    // The key and the file name are noted before the reply arrives, because afterwards
    // passwordKey() and settings() refer to the account's own folder.
    const QString typedKey = user.passwordKey();
    const QString typedFile = user.settings()->fileName();
    // The folder name appears twice in the path, once as the outer folder and once as the one
    // inside it.
    QVERIFY(typedFile.contains("/.tolvane/13911112222/13911112222/"));

    // With Account "qian" the folder is "qian"; with an empty Account the Id takes its place and
    // the folder is "u-77".
    user.fillLoginInfo(QJsonObject{{"Account", account}, {"Id", "u-77"}, {"Token", "T"}});
    const QString home = QDir::homePath() + "/.tolvane/" + folder + "/" + folder;
    QCOMPARE(user.localCachePath(), home);
    QCOMPARE(user.folderName(), folder);
    QCOMPARE(user.loginAccount(), folder);
    QCOMPARE(user.settings()->fileName(), home + "/.config.ini");
    QCOMPARE(user.rememberPassword(), true);
    QCOMPARE(user.autoLogin(), true);
    QCOMPARE(user.userPassword(), QStringLiteral("pw-m"));
    // The password is stored again under the new key, which takes an answer from the store, while
    // the copy in memory is there at once.
    QTRY_COMPARE(m_store->secret(user.passwordKey()), QStringLiteral("pw-m"));
    QSettings file(home + "/.config.ini", QSettings::IniFormat);
    QCOMPARE(file.value("autoLogin").toBool(), true);

    // A named account is found again through the remembered list: the
    // number's own copy goes. A mobile-only account keeps it.
    QSettings old(typedFile, QSettings::IniFormat);
    // For "qian" the old file must no longer hold autoLogin; for the empty account it must still
    // do so.
    QCOMPARE(old.contains("autoLogin"), !account.isEmpty() ? false : true);
    QTest::qWait(50);  // the removal is queued after the writes
    QCOMPARE(m_store->contains(typedKey), account.isEmpty());
}

void TestTolVaneUser::logoutAndReset()
{
    VTolVaneUser user;
    user.setUserAccount("leaver");
    user.fillLoginInfo({{"Account", "leaver"}, {"Id", "u"}, {"NickName", "N"}, {"Token", "T"}});
    user.setTXUserId("tx");
    user.setUnreadMessageCount(4);
    user.setHasJoinCompany(true);
    user.setSpaceId("sp");
    user.setUserPassword("pw");
    QSignalSpy status(&user, &VTolVaneUser::loginStatusChanged);
    // The status is already WaitLogin, so no status change is signalled, yet the session data is
    // still cleared.
    user.logout();  // already signed out
    QCOMPARE(status.count(), 0);
    QCOMPARE(user.id(), QString());
    QCOMPARE(user.nick(), QString());
    QCOMPARE(user.getToken(), QString());
    QCOMPARE(user.unreadMessageCount(), 0);
    QCOMPARE(user.hasJoinCompany(), false);
    QCOMPARE(user.spaceId(), QString());
    // The account, the TX user id and the password outlive a logout, while the id, nick, token,
    // unread count, company flag and space id do not.
    QCOMPARE(user.account(), QStringLiteral("leaver"));
    QCOMPARE(user.txUserId(), QStringLiteral("tx"));
    QCOMPARE(user.userPassword(), QStringLiteral("pw"));

    user.setLoginStatus(VTolVaneUser::LoginFinished);
    status.clear();
    user.logout();
    QCOMPARE(status.count(), 1);
    // The first argument of the signal is the status being left, the second the one entered.
    QCOMPARE(status.first().at(0).value<VTolVaneUser::LoginStatus>(), VTolVaneUser::LoginFinished);
    QCOMPARE(status.first().at(1).value<VTolVaneUser::LoginStatus>(), VTolVaneUser::WaitLogin);
}

void TestTolVaneUser::cityNameAndAlias()
{
    VTolVaneUser user;
    QSignalSpy city(&user, &VTolVaneUser::cityNameChanged);
    // Semicolons are removed wherever they stand, so ";Shang;hai;" becomes "Shanghai". Setting
    // that text next is no change, and the spy stays at one.
    user.setCityName(";Shang;hai;");
    QCOMPARE(user.cityName(), QStringLiteral("Shanghai"));
    user.setCityName("Shanghai");
    QCOMPARE(city.count(), 1);
    user.fillInfo({{"NickName", "Me"}, {"RemarkName", "Alias"}, {"CityCode", "021"}});
    QCOMPARE(user.alias(), QString());
    QCOMPARE(user.name(), QStringLiteral("Me"));
    QCOMPARE(user.cityCode(), QStringLiteral("021"));
    // The filled data has no CityName, and the earlier "Shanghai" is emptied, not kept.
    QCOMPARE(user.cityName(), QString());
}

void TestTolVaneUser::unsafeLoginAccount()
{
    VTolVaneUser user;
    // An account named ".." would lead out of the .tolvane folder. No settings are opened for it,
    // so neither a flag nor a password is kept.
    user.fillLoginInfo({{"Account", ".."}, {"Id", "u"}, {"Token", "T"}});
    QVERIFY(!user.isSettingsReady());
    user.setRememberPassword(true);
    user.setUserPassword("pw");
    user.saveUserPassword();
    QTest::qWait(20);
    // The filter matches ".." anywhere in a key, so a key that merely contains the name would be
    // caught as well.
    QVERIFY(m_store->keys().filter("..").isEmpty());
    QVERIFY(!QFile::exists(QDir::homePath() + "/.config.ini"));
}

void TestTolVaneUser::areaCodes()
{
    VTolVaneUser user;
    // With no codes loaded the look-up for location CN falls back to "86".
    QCOMPARE(user.findAreaCodeBySystemLocation(), QStringLiteral("86"));
    QCOMPARE(user.getAreaCodeJsonString(), QStringLiteral("{\"Rows\":[]}"));
    user.loadAreaCodes(QJsonObject());
    // An object without Rows adds nothing, whether it is empty or carries other keys.
    user.loadAreaCodes({{"Data", 1}});
    QCOMPARE(user.areaCodes().size(), 0);
    const QJsonArray rows{
        QJsonObject{{"Id", "1"}, {"AreaCode", "1"}, {"CountryCode", "US"}, {"CountryName", "USA"}},
        QJsonObject{{"Id", "2"}, {"AreaCode", "852"}, {"CountryCode", "cn"}, {"CountryName", "X"}}};
    user.loadAreaCodes({{"Rows", rows}});
    QCOMPARE(user.areaCodes().size(), 2);
    // The location is "CN" and the row says "cn", so the match ignores case, and the loaded 852
    // wins over the fallback.
    QCOMPARE(user.findAreaCodeBySystemLocation(), QStringLiteral("852"));

    // A known id is refilled in place; absent keys stay.
    user.loadAreaCodes({{"Rows", QJsonArray{QJsonObject{{"Id", "2"}, {"AreaCode", "86"}}}}});
    QCOMPARE(user.areaCodes().size(), 2);
    VInternationalAreaCode* china = user.areaCodes().at(1);
    QCOMPARE(china->areaCode(), QStringLiteral("86"));
    QCOMPARE(china->countryName(), QStringLiteral("X"));
    QCOMPARE(china->recordState(), 0);
    // QJsonObject writes its keys in sorted order, which makes the exact text comparable; the rows
    // keep the order in which they were loaded.
    QCOMPARE(user.getAreaCodeJsonString(),
             QStringLiteral("{\"Rows\":[{\"AreaCode\":\"1\",\"CountryCode\":\"US\","
                            "\"CountryName\":\"USA\",\"Id\":\"1\"},{\"AreaCode\":\"86\","
                            "\"CountryCode\":\"cn\",\"CountryName\":\"X\",\"Id\":\"2\"}]}"));

    QSignalSpy state(china, &VInternationalAreaCode::recordStateChanged);
    // From 0 the state goes to 2 and then to 1, two signals. Setting 2 once it is 1 is ignored, so
    // it ends at 1.
    china->setRecordState(2);
    china->setRecordState(1);
    china->setRecordState(2);
    QCOMPARE(state.count(), 2);
    QCOMPARE(china->recordState(), 1);
}

// The macro supplies main(). The .moc include after it is needed because a class with Q_OBJECT is
// defined in this source file.
QTEST_MAIN(TestTolVaneUser)
#include "tst_tolvaneuser.moc"
