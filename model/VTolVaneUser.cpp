/*
 * Holds the signed-in user's state in members, the user's choices in the open settings file and
 * the remembered password in VSecretStore, which answers through callbacks. When the settings
 * change, the sign-in flags are announced again and the password of the current account is read;
 * fillLoginInfo later carries choices and password over from the typed account to the signed-in
 * one. A ticket counter ties each password answer to the read that asked for it, so typing,
 * signing in or a new read makes an older answer void. After a keychain failure, remembering stays
 * off for this object's life.
 */
#include "VTolVaneUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLocale>
#include <QSettings>

#include "VInternationalAreaCode.h"
#include "VSecretStore.h"
#include "VUtility.h"
#include "VUtils.h"

namespace {
// These strings are the keys in the settings file, so a changed spelling makes choices already
// stored read as their defaults.
const QString kRememberPassword = QStringLiteral("rememberPassword");
const QString kAutoLogin = QStringLiteral("autoLogin");
const QString kSetedClosePanel = QStringLiteral("setedClosePanel");
const QString kClosePanel = QStringLiteral("closePanel");
const QString kShotScreen = QStringLiteral("shotScreenCloseCurrentWindow");
const QString kContactsIndex = QStringLiteral("contactsIndex");
const QString kContentIndex = QStringLiteral("contentIndex");
const QString kHitMsg = QStringLiteral("hitMsgWhereTransfed");
const QString kCompanyId = QStringLiteral("companyId");
// Used here just to remove an entry from a settings file; the password itself is written through
// VSecretStore.
const QString kPassword = QStringLiteral("password");
const int kLocaleTextMax = 259;
}  // namespace

VTolVaneUser::VTolVaneUser(QObject* parent) : VFriendInfo(parent)
{
    // Signal arguments, also for queued connections and spies.
    qRegisterMetaType<VTolVaneUser::LoginStatus>();
    setUserAccount(VUtility::instance()->value(QStringLiteral("mainAccount")).toString());
    m_loginStatus = WaitLogin;
    m_isOnline = false;
    m_spaceId.clear();
    m_unreadMessageCount = 0;
    m_undealFriendApplyCount = 0;
    m_undealProjectApplyCount = 0;
    m_undealCompanyApplyCount = 0;
    m_hasJoinCompany = false;
    m_appSourceId.clear();
    m_uploadFaceImage.clear();
    // The user's locale: "ll_CC".
    const QString locale = QLocale::system().name();
    // For "de_CH" the sections are "de" and "CH"; a name without an underscore, such as "C", gives
    // "C" and an empty country.
    m_systemLang = locale.section(QLatin1Char('_'), 0, 0).left(kLocaleTextMax);
    m_systemLocation = locale.section(QLatin1Char('_'), 1, 1).left(kLocaleTextMax);
    m_areaCode = QStringLiteral("86");
}

// A Failed answer is the one that counts. Nothing sets m_canRememberPassword back to true, so a
// later successful probe does not undo an earlier failure.
void VTolVaneUser::probePasswordStore()
{
    VSecretStore::instance()->probe(this, [this](VSecretStore::Result result, const QString&) {
        if (result == VSecretStore::Result::Failed)
            keychainUnreachable();
    });
}

VTolVaneUser::~VTolVaneUser()
{
    // loadAreaCodes creates these objects without a parent, so they must be released here;
    // deleteLater leaves the deletion to the event loop. The hash holds the same pointers and must
    // not delete them again.
    for (VInternationalAreaCode* code : qAsConst(m_areaCodes))
        code->deleteLater();
    m_areaCodes.clear();
    m_areaCodesById.clear();
}

// An empty object changes nothing, the base's fields included. The alias is cleared after the base
// call, so whatever that call does to it does not last.
void VTolVaneUser::fillInfo(QJsonObject json)
{
    if (json.isEmpty())
        return;
    VFriendInfo::fillInfo(json);
    setCityCode(boundedText(json, QStringLiteral("CityCode")));
    setCityName(boundedText(json, QStringLiteral("CityName")));
    // The user's own display name is always the nickname.
    setAlias(QString());
}

QString VTolVaneUser::cityCode() const
{
    return m_cityCode;
}
QString VTolVaneUser::cityName() const
{
    return m_cityName;
}
QString VTolVaneUser::userAccount() const
{
    return m_userAccount;
}
QString VTolVaneUser::userPassword() const
{
    return m_userPassword;
}
VTolVaneUser::LoginStatus VTolVaneUser::loginStatus() const
{
    return m_loginStatus;
}
bool VTolVaneUser::isOnline() const
{
    return m_isOnline;
}
QString VTolVaneUser::spaceId() const
{
    return m_spaceId;
}
int VTolVaneUser::unreadMessageCount() const
{
    return m_unreadMessageCount;
}
int VTolVaneUser::undealFriendApplyCount() const
{
    return m_undealFriendApplyCount;
}
int VTolVaneUser::undealProjectApplyCount() const
{
    return m_undealProjectApplyCount;
}
int VTolVaneUser::undealCompanyApplyCount() const
{
    return m_undealCompanyApplyCount;
}
bool VTolVaneUser::hasJoinCompany() const
{
    return m_hasJoinCompany;
}
QString VTolVaneUser::appSourceId() const
{
    return m_appSourceId;
}
QString VTolVaneUser::systemLang() const
{
    return m_systemLang;
}
QString VTolVaneUser::systemLocation() const
{
    return m_systemLocation;
}
QString VTolVaneUser::areaCode() const
{
    return m_areaCode;
}
QString VTolVaneUser::uploadFaceImage() const
{
    return m_uploadFaceImage;
}
// The list is a copy, but the objects in it still belong to this user and go when it is destroyed.
QList<VInternationalAreaCode*> VTolVaneUser::areaCodes() const
{
    return m_areaCodes;
}

// Reads the open file at each call and caches nothing, so the getters follow a change of settings
// file by themselves. Until the settings are ready, the default stands in.
QVariant VTolVaneUser::flag(const QString& key, const QVariant& defaultValue) const
{
    if (!isSettingsReady())
        return defaultValue;
    return settings()->value(key, defaultValue);
}

bool VTolVaneUser::rememberPassword() const
{
    return flag(kRememberPassword, false).toBool();
}
bool VTolVaneUser::autoLogin() const
{
    return flag(kAutoLogin, false).toBool();
}
bool VTolVaneUser::setedClosePanel() const
{
    return flag(kSetedClosePanel, false).toBool();
}
bool VTolVaneUser::closePanel() const
{
    return flag(kClosePanel, false).toBool();
}
bool VTolVaneUser::shotScreenCloseCurrentWindow() const
{
    return flag(kShotScreen, false).toBool();
}
int VTolVaneUser::contactsIndex() const
{
    return flag(kContactsIndex, 0).toInt();
}
int VTolVaneUser::contentIndex() const
{
    return flag(kContentIndex, 0).toInt();
}
bool VTolVaneUser::hitMsgWhereTransfed() const
{
    return flag(kHitMsg, false).toBool();
}
QString VTolVaneUser::companyId() const
{
    return flag(kCompanyId, QString()).toString();
}

// Does not compare with the old value or emit anything; the setters do both. With sync the value
// is flushed at once, otherwise QSettings writes it out in its own time.
bool VTolVaneUser::writeFlag(const QString& key, const QVariant& value, bool sync)
{
    QSettings* file = settings();
    if (!file)
        return false;
    file->setValue(key, value);
    if (sync)
        file->sync();
    return true;
}

void VTolVaneUser::setRememberPassword(bool arg)
{
    // Besides skipping an unchanged value, this guard makes the direct use of settings() further
    // down valid.
    if (!settings() || arg == rememberPassword())
        return;
    if (!m_canRememberPassword) {
        // Nothing can be kept now, and the stored choice stays for a later
        // start with a keychain: the box reads the flag back.
        emit rememberPasswordChanged();
        return;
    }
    writeFlag(kRememberPassword, arg, false);
    // Switching off also forgets the password, under the key of the account current at this
    // moment. Switching on stores the choice alone.
    if (!arg) {
        settings()->remove(kPassword);
        VSecretStore::instance()->remove(passwordKey());
    }
    emit rememberPasswordChanged();
}

void VTolVaneUser::setAutoLogin(bool arg)
{
    if (!settings() || arg == autoLogin())
        return;
    // Signals although nothing changed, so that a check box already toggled by the user reads the
    // stored value again.
    if (!m_canRememberPassword) {
        emit autoLoginChanged();
        return;
    }
    writeFlag(kAutoLogin, arg, false);
    emit autoLoginChanged();
}

void VTolVaneUser::setSetedClosePanel(bool arg)
{
    if (!settings() || arg == setedClosePanel())
        return;
    writeFlag(kSetedClosePanel, arg, true);
    emit setedClosePanelChanged(arg);
}

void VTolVaneUser::setClosePanel(bool arg)
{
    if (!settings() || arg == closePanel())
        return;
    writeFlag(kClosePanel, arg, true);
    emit closePanelChanged(arg);
}

void VTolVaneUser::setShotScreenCloseCurrentWindow(bool arg)
{
    if (!settings() || arg == shotScreenCloseCurrentWindow())
        return;
    writeFlag(kShotScreen, arg, false);
    emit shotScreenCloseCurrentWindowChanged(arg);
}

void VTolVaneUser::setContactsIndex(int contactsIndex)
{
    // The parameter hides the getter of the same name, hence the explicit this.
    if (!settings() || contactsIndex == this->contactsIndex())
        return;
    writeFlag(kContactsIndex, contactsIndex, false);
    emit contactsIndexChanged(contactsIndex);
}

void VTolVaneUser::setContentIndex(int contentIndex)
{
    if (!settings() || contentIndex == this->contentIndex())
        return;
    writeFlag(kContentIndex, contentIndex, false);
    emit contentIndexChanged(contentIndex);
}

void VTolVaneUser::setHitMsgWhereTransfed(bool hitMsgWhereTransfed)
{
    if (!settings() || hitMsgWhereTransfed == this->hitMsgWhereTransfed())
        return;
    writeFlag(kHitMsg, hitMsgWhereTransfed, false);
    emit hitMsgWhereTransfedChanged(hitMsgWhereTransfed);
}

void VTolVaneUser::setCompanyId(QString companyId)
{
    if (!settings() || companyId == this->companyId())
        return;
    writeFlag(kCompanyId, companyId, true);
    emit companyIdChanged(companyId);
}

void VTolVaneUser::setCityCode(QString cityCode)
{
    if (m_cityCode == cityCode)
        return;
    m_cityCode = cityCode;
    emit cityCodeChanged(cityCode);
}

void VTolVaneUser::setCityName(QString cityName)
{
    // Stripped before the comparison, so "A;B" is held as "AB", and receiving "A;B" again causes
    // no signal.
    cityName.remove(QLatin1Char(';'));
    if (m_cityName == cityName)
        return;
    m_cityName = cityName;
    emit cityNameChanged(cityName);
}

// Keeps the text as typed, but for 11 characters looks up the account name that goes with the
// number. With "12345678901" and the known accounts "ann.22222222222.x,bob.12345678901.y", the
// match starts at p = 21, the comma before it is at 17, start is 18, and the three characters from
// there give "bob".
void VTolVaneUser::setUserAccount(QString arg)
{
    if (m_userAccount == arg)
        return;
    m_userAccount = arg;
    QString account = arg;
    if (arg.size() == 11) {
        // "user_account": entries "account.mobile.…" separated by ",".
        const QString known =
            VUtility::instance()->value(QStringLiteral("user_account")).toString();
        const int p = known.indexOf(QLatin1Char('.') + arg + QLatin1Char('.'));
        // At p = 0 there is no name before the dot, and p - 1 would be -1, which lastIndexOf takes
        // as the last character of the string.
        if (p > 0) {
            const int comma = known.lastIndexOf(QLatin1Char(','), p - 1);
            const int start = comma >= 0 ? comma + 1 : 0;
            // With an empty name before the dot, p equals start and the number itself stays the
            // account.
            if (p > start)
                account = known.mid(start, p - start);
        }
    }
    if (account.size() <= 11) {
        setLoginAccount(account);
        setAccount(account);
    }
    emit userAccountChanged();
}

void VTolVaneUser::setUserPassword(QString arg)
{
    // Setting the text already held does not cancel a read: an empty field written back as empty
    // while the keychain is busy still receives the answer.
    if (m_userPassword == arg)
        return;
    // Typed: a remembered password still on its way no longer replaces it.
    cancelPasswordRead();
    m_userPassword = arg;
    emit userPasswordChanged();
}

void VTolVaneUser::setLoginStatus(LoginStatus arg)
{
    if (m_loginStatus == arg)
        return;
    // The new status is stored before the signal, so a handler that calls loginStatus() sees it;
    // the old one travels as an argument.
    const LoginStatus old = m_loginStatus;
    m_loginStatus = arg;
    emit loginStatusChanged(old, arg);
}

void VTolVaneUser::setIsOnline(bool isOnline)
{
    if (m_isOnline == isOnline)
        return;
    m_isOnline = isOnline;
    emit isOnlineChanged(isOnline);
}

void VTolVaneUser::setSpaceId(QString spaceId)
{
    if (m_spaceId == spaceId)
        return;
    m_spaceId = spaceId;
    emit spaceIdChanged();
}

void VTolVaneUser::setUnreadMessageCount(int count)
{
    if (m_unreadMessageCount == count)
        return;
    m_unreadMessageCount = count;
    emit unreadMessageCountChanged();
}

void VTolVaneUser::setUndealFriendApplyCount(int count)
{
    if (m_undealFriendApplyCount == count)
        return;
    m_undealFriendApplyCount = count;
    emit undealFriendApplyCountChanged();
}

void VTolVaneUser::setUndealProjectApplyCount(int count)
{
    if (m_undealProjectApplyCount == count)
        return;
    m_undealProjectApplyCount = count;
    emit undealProjectApplyCountChanged();
}

void VTolVaneUser::setUndealCompanyApplyCount(int count)
{
    if (m_undealCompanyApplyCount == count)
        return;
    m_undealCompanyApplyCount = count;
    emit undealCompanyApplyCountChanged();
}

void VTolVaneUser::setHasJoinCompany(bool hasJoinCompany)
{
    if (m_hasJoinCompany == hasJoinCompany)
        return;
    m_hasJoinCompany = hasJoinCompany;
    emit hasJoinCompanyChanged();
}

void VTolVaneUser::setAppSourceId(QString appSourceId)
{
    if (m_appSourceId == appSourceId)
        return;
    m_appSourceId = appSourceId;
    emit appSourceIdChanged();
}

void VTolVaneUser::setAreaCode(QString areaCode)
{
    if (m_areaCode == areaCode)
        return;
    m_areaCode = areaCode;
    emit areaCodeChanged(areaCode);
}

QString VTolVaneUser::passwordKey() const
{
    return passwordKeyOf(m_loginAccount, m_account);
}

// For the login account "bob" and the account "bob" the key is "password/bob/bob". Passwords
// already kept are found by this exact form, and since both names are part of it, a key needed
// later must be taken before either name changes.
QString VTolVaneUser::passwordKeyOf(const QString& loginAccount, const QString& account)
{
    return QStringLiteral("password/") + loginAccount + QLatin1Char('/') + account;
}

bool VTolVaneUser::canRememberPassword() const
{
    return m_canRememberPassword;
}

bool VTolVaneUser::passwordReading() const
{
    return m_passwordReading;
}

// For use by the read itself. setUserPassword would first end the read and signal that, while the
// old password was still in place.
void VTolVaneUser::applyPassword(const QString& password)
{
    if (m_userPassword == password)
        return;
    m_userPassword = password;
    emit userPasswordChanged();
}

// The store's read is not stopped; its answer is ignored. A read started with ticket 4 finds 5
// when it answers and returns without touching anything.
void VTolVaneUser::cancelPasswordRead()
{
    ++m_passwordTicket;
    setPasswordReading(false);
}

void VTolVaneUser::setPasswordReading(bool reading)
{
    if (m_passwordReading == reading)
        return;
    m_passwordReading = reading;
    emit passwordReadingChanged();
}

void VTolVaneUser::keychainUnreachable()
{
    // Several requests may fail one after another; the first failure alone is announced.
    if (!m_canRememberPassword)
        return;
    // Cleared before the signals, so their handlers already see that nothing can be remembered.
    m_canRememberPassword = false;
    emit canRememberPasswordChanged();
    // Nothing is kept now: the check boxes say so, and no automatic sign-in
    // goes without a password. The stored choices stay: a keychain that did
    // not answer in time may well answer at the next start.
    emit rememberPasswordChanged();
    emit autoLoginChanged();
    emit rememberPasswordFailed(QStringLiteral("系统钥匙串不可用，无法记住密码"));
}

// The keychain answers later; until then passwordReading is true and the
// field stays empty. A password typed meanwhile wins over the answer.
void VTolVaneUser::initUserPassword()
{
    if (!isSettingsReady())
        return;
    // Comes before the field is emptied, so an answer meant for the previous account cannot fill
    // it again.
    cancelPasswordRead();
    applyPassword(QString());
    if (!rememberPassword())
        return;
    if (!m_canRememberPassword)
        return;
    // Taken after the cancel above, which raised the counter; an earlier copy would make this
    // read's own answer look outdated.
    const quint64 ticket = m_passwordTicket;
    setPasswordReading(true);
    VSecretStore::instance()->read(
        passwordKey(), this, [this, ticket](VSecretStore::Result result, const QString& secret) {
            // An outdated answer leaves passwordReading alone as well, since that may now describe
            // a newer read.
            if (ticket != m_passwordTicket)
                return;
            // The password and the flags first: the end of the read may start a sign-in.
            if (result == VSecretStore::Result::Ok) {
                applyPassword(secret);
            } else if (result == VSecretStore::Result::Failed) {
                keychainUnreachable();
            } else {
                // Nothing kept for this account any more.
                setRememberPassword(false);
                // Without a password there is no automatic sign-in either. Unlike after a failure,
                // where the stored choices stay, both are switched off here.
                setAutoLogin(false);
            }
            setPasswordReading(false);
        });
}

// Stores the current password under the current key, so the login account, the account and the
// password must already be those that belong together. Does nothing while remembering is off or
// the settings are not ready.
void VTolVaneUser::saveUserPassword()
{
    if (!rememberPassword() || !settings())
        return;
    // A failed write leaves nothing kept: the flags go back and the login page says so.
    VSecretStore::instance()->write(passwordKey(), m_userPassword, this,
                                    [this](VSecretStore::Result result, const QString&) {
                                        if (result == VSecretStore::Result::Failed)
                                            keychainUnreachable();
                                    });
}

QString VTolVaneUser::getToken()
{
    return m_token;
}
QString VTolVaneUser::getTXSig()
{
    return m_txSig;
}

// The two flags come straight from the settings, so they can change without their setters running;
// the signals make bound views read them again.
void VTolVaneUser::onSettingsChanged()
{
    emit rememberPasswordChanged();
    emit autoLoginChanged();
    initUserPassword();
}

void VTolVaneUser::setFaceImageCache(QString arg, bool isThumbImage)
{
    VFriendInfo::setFaceImageCache(arg, isThumbImage);
    // A full-size picture does not use up the waiting upload; the next thumbnail does.
    if (!isThumbImage || m_uploadFaceImage.isEmpty())
        return;
    const QString uploaded = m_uploadFaceImage;
    // Cleared before the checks, so an upload is tried once, even when one of the steps below
    // gives up.
    m_uploadFaceImage.clear();
    if (!QFileInfo::exists(uploaded) || !isSettingsReady())
        return;
    QString cachePath = settings()->value(QStringLiteral("faceimage")).toString();
    if (cachePath.isEmpty())
        return;
    // QFile::copy does not overwrite, so the old picture has to go first.
    if (QFileInfo::exists(cachePath))
        QFile::remove(cachePath);
    const QFileInfo cacheInfo(cachePath);
    const QString suffix = QFileInfo(uploaded).suffix();
    // The cached file takes the upload's suffix: "face.v1.png" with an uploaded "new.jpg" becomes
    // "face.v1.jpg" in the same folder, and the stored path follows.
    if (cacheInfo.suffix() != suffix) {
        cachePath = cacheInfo.path() + QLatin1Char('/') + cacheInfo.completeBaseName() +
                    QLatin1Char('.') + suffix;
        settings()->setValue(QStringLiteral("faceimage"), cachePath);
    }
    QFile::copy(uploaded, cachePath);
}

void VTolVaneUser::setFaceImageCache(QString arg)
{
    setFaceImageCache(arg, true);
}

QString VTolVaneUser::folderName() const
{
    return m_account.isEmpty() ? m_id : m_account;
}

// The sign-in page kept its choices under the name that was typed (a mobile
// number, say); from here on the account's own folder keeps them.
void VTolVaneUser::fillLoginInfo(QJsonObject reply)
{
    // All five values are taken before the id, the account and the settings change. Afterwards the
    // same getters would answer for the signed-in account, and the typed name's file and key could
    // no longer be found.
    const QString typedFile = settings() ? settings()->fileName() : QString();
    const QString typedKey = passwordKey();
    const bool remember = rememberPassword();
    const bool automatic = autoLogin();
    const QString password = m_userPassword;

    // The id and the other fields are filled before initSettings, because folderName answers from
    // m_account and m_id.
    setId(boundedText(reply, QStringLiteral("Id")));
    const QString account = boundedText(reply, QStringLiteral("Account"));
    setLoginAccount(account.isEmpty() ? m_id : account);
    fillInfo(reply);
    initSettings();
    // The password signed in with stays, whatever the account's folder remembered.
    cancelPasswordRead();
    applyPassword(password);
    m_token = reply.value(QLatin1String("Token")).toString();
    m_txSig = reply.value(QLatin1String("SIG")).toString();

    // The same file means there is nothing to carry over. cleanPath makes "a//b" equal "a/b";
    // taken as different files, they would lead the clean-up below to remove the choices just
    // written.
    if (!settings() || typedFile.isEmpty() ||
        QDir::cleanPath(settings()->fileName()) == QDir::cleanPath(typedFile))
        return;
    // Written directly, since the setters refuse changes without a keychain. The second write
    // flushes both, and the signals follow once both are stored.
    writeFlag(kRememberPassword, remember, false);
    writeFlag(kAutoLogin, automatic, true);
    emit rememberPasswordChanged();
    emit autoLoginChanged();
    // Uses the signed-in account's key, as the names have changed by now.
    if (remember)
        saveUserPassword();
    // The typed number finds this account's folder through the remembered
    // accounts next time; its own copy of the choices goes.
    if (!account.isEmpty()) {
        // Opened separately, because settings() now stands for the account's own file. When the
        // reply has no account name, the typed file and its key are left as they are.
        QSettings typed(typedFile, QSettings::IniFormat);
        typed.remove(kRememberPassword);
        typed.remove(kAutoLogin);
        typed.remove(kPassword);
        VSecretStore::instance()->remove(typedKey);
    }
}

QJsonObject VTolVaneUser::getUserJson() const
{
    return QJsonObject{{QStringLiteral("Id"), m_id},
                       {QStringLiteral("Token"), m_token},
                       {QStringLiteral("Account"), m_account},
                       {QStringLiteral("NickName"), m_nick},
                       {QStringLiteral("SignText"), m_signText},
                       {QStringLiteral("FaceImageCache"), faceImageCache()},
                       {QStringLiteral("DefaultFaceImage"), defaultFaceImage()}};
}

bool VTolVaneUser::isLogined() const
{
    // The status comes from callers and the token from fillLoginInfo, so neither alone proves a
    // session; after resetUserData this is false even if the status still says LoginFinished.
    return m_loginStatus == LoginFinished && !m_token.isEmpty();
}

void VTolVaneUser::logout()
{
    // Before the status change, so handlers of loginStatusChanged find the token already gone.
    resetUserData();
    setLoginStatus(WaitLogin);
}

// Ends the session but leaves the typed account, the password, the stored choices and the area
// codes. The token, the counters and the other plain members are assigned directly, without
// signals.
void VTolVaneUser::resetUserData()
{
    setId(QString());
    setName(QString());
    setNick(QString());
    setAlias(QString());
    setFaceImage(QString());
    m_token.clear();
    m_txSig.clear();
    m_spaceId.clear();
    m_appSourceId.clear();
    m_unreadMessageCount = 0;
    m_undealFriendApplyCount = 0;
    m_undealProjectApplyCount = 0;
    m_undealCompanyApplyCount = 0;
    m_hasJoinCompany = false;
}

void VTolVaneUser::setUploadFaceImage(QString path)
{
    m_uploadFaceImage = path;
}

// Merges by "Id" instead of replacing: with 1 and 2 held, rows 2 and 3 refresh 2 in place and
// append 3, giving 1, 2, 3. Pointers handed out earlier therefore stay valid, and a repeated id
// creates no second object.
void VTolVaneUser::loadAreaCodes(QJsonObject json)
{
    if (json.isEmpty() || !json.contains(QLatin1String("Rows")))
        return;
    const QJsonArray rows = json.value(QLatin1String("Rows")).toArray();
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        const QString id = row.value(QLatin1String("Id")).toString();
        VInternationalAreaCode* code = m_areaCodesById.value(id);
        if (code) {
            code->fillInfo(row);
            continue;
        }
        code = new VInternationalAreaCode;
        code->fillInfo(row);
        // List and hash must grow together: the list gives the order and the ownership, the hash
        // finds the object on the next load.
        m_areaCodes.append(code);
        m_areaCodesById.insert(id, code);
    }
}

// The first match in list order wins, and "cn" matches "CN". An empty list or an unknown country
// gives the default.
QString VTolVaneUser::findAreaCodeBySystemLocation()
{
    for (VInternationalAreaCode* code : qAsConst(m_areaCodes)) {
        if (code->countryCode().compare(m_systemLocation, Qt::CaseInsensitive) == 0)
            return code->areaCode();
    }
    return QStringLiteral("86");
}

QString VTolVaneUser::getAreaCodeJsonString()
{
    QJsonArray rows;
    for (VInternationalAreaCode* code : qAsConst(m_areaCodes)) {
        rows.append(QJsonObject{{QStringLiteral("AreaCode"), code->areaCode()},
                                {QStringLiteral("CountryCode"), code->countryCode()},
                                {QStringLiteral("CountryName"), code->countryName()},
                                {QStringLiteral("Id"), code->id()}});
    }
    return VUtils::toJsonString(QJsonObject{{QStringLiteral("Rows"), rows}});
}
