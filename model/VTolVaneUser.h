/*
 * Declares the user object that the interface binds to through Qt properties. Session data,
 * counters and the typed account live in members, whereas the interface choices are read from the
 * settings file on each call, so their signals matter whenever that file changes. The password
 * members form a small state of their own: the ticket says which read counts, passwordReading
 * whether one is running, and canRememberPassword whether the keychain is still usable. The
 * dialling codes are owned here and handed out as plain pointers.
 */
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "VFriendInfo.h"

// The header uses nothing but pointers to this class, so the declaration is enough.
class VInternationalAreaCode;

// The signed-in user: session, login-page account and remembered password,
// main-window counters, per-user interface flags and the dialling codes.
class VTolVaneUser : public VFriendInfo
{
    Q_OBJECT
public:
    // WaitLogin holds at the start and again after logout. setLoginStatus accepts the values in
    // any order, and LoginFinished counts as signed in just while there is a token too.
    enum LoginStatus
    {
        WaitLogin = 0,
        Logining = 1,
        LoginFinished = 2
    };
    // Makes the values known to the meta-object system, so QML and QVariant can handle them.
    Q_ENUM(LoginStatus)

private:
    // The properties from rememberPassword to hitMsgWhereTransfed, and companyId, have no member
    // behind them: their getters read the settings file, and their setters do nothing while none
    // is open. systemLang and systemLocation are fixed by the constructor and have no setter.
    Q_PROPERTY(QString cityCode READ cityCode WRITE setCityCode NOTIFY cityCodeChanged)
    Q_PROPERTY(QString cityName READ cityName WRITE setCityName NOTIFY cityNameChanged)
    Q_PROPERTY(QString userAccount READ userAccount WRITE setUserAccount NOTIFY userAccountChanged)
    Q_PROPERTY(
        QString userPassword READ userPassword WRITE setUserPassword NOTIFY userPasswordChanged)
    Q_PROPERTY(
        LoginStatus loginStatus READ loginStatus WRITE setLoginStatus NOTIFY loginStatusChanged)
    Q_PROPERTY(bool isOnline READ isOnline WRITE setIsOnline NOTIFY isOnlineChanged)
    Q_PROPERTY(QString spaceId READ spaceId WRITE setSpaceId NOTIFY spaceIdChanged)
    Q_PROPERTY(int unreadMessageCount READ unreadMessageCount WRITE setUnreadMessageCount NOTIFY
                   unreadMessageCountChanged)
    Q_PROPERTY(int undealFriendApplyCount READ undealFriendApplyCount WRITE
                   setUndealFriendApplyCount NOTIFY undealFriendApplyCountChanged)
    Q_PROPERTY(int undealProjectApplyCount READ undealProjectApplyCount WRITE
                   setUndealProjectApplyCount NOTIFY undealProjectApplyCountChanged)
    Q_PROPERTY(int undealCompanyApplyCount READ undealCompanyApplyCount WRITE
                   setUndealCompanyApplyCount NOTIFY undealCompanyApplyCountChanged)
    Q_PROPERTY(bool hasJoinCompany READ hasJoinCompany WRITE setHasJoinCompany NOTIFY
                   hasJoinCompanyChanged)
    Q_PROPERTY(QString appSourceId READ appSourceId WRITE setAppSourceId NOTIFY appSourceIdChanged)
    Q_PROPERTY(bool rememberPassword READ rememberPassword WRITE setRememberPassword NOTIFY
                   rememberPasswordChanged)
    Q_PROPERTY(bool autoLogin READ autoLogin WRITE setAutoLogin NOTIFY autoLoginChanged)
    Q_PROPERTY(bool setedClosePanel READ setedClosePanel WRITE setSetedClosePanel NOTIFY
                   setedClosePanelChanged)
    Q_PROPERTY(bool closePanel READ closePanel WRITE setClosePanel NOTIFY closePanelChanged)
    Q_PROPERTY(bool shotScreenCloseCurrentWindow READ shotScreenCloseCurrentWindow WRITE
                   setShotScreenCloseCurrentWindow NOTIFY shotScreenCloseCurrentWindowChanged)
    Q_PROPERTY(
        int contactsIndex READ contactsIndex WRITE setContactsIndex NOTIFY contactsIndexChanged)
    Q_PROPERTY(int contentIndex READ contentIndex WRITE setContentIndex NOTIFY contentIndexChanged)
    Q_PROPERTY(bool hitMsgWhereTransfed READ hitMsgWhereTransfed WRITE setHitMsgWhereTransfed NOTIFY
                   hitMsgWhereTransfedChanged)
    Q_PROPERTY(QString systemLang READ systemLang NOTIFY systemLangChanged)
    Q_PROPERTY(QString systemLocation READ systemLocation NOTIFY systemLocationChanged)
    Q_PROPERTY(QString areaCode READ areaCode WRITE setAreaCode NOTIFY areaCodeChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY companyIdChanged)
    // False once the keychain is found unreachable: nothing can be remembered.
    Q_PROPERTY(bool canRememberPassword READ canRememberPassword NOTIFY canRememberPasswordChanged)
    // True while the remembered password is being read from the keychain.
    Q_PROPERTY(bool passwordReading READ passwordReading NOTIFY passwordReadingChanged)

public:
    explicit VTolVaneUser(QObject* parent = nullptr);
    ~VTolVaneUser() override;

    void fillInfo(QJsonObject json) override;

    QString cityCode() const;
    QString cityName() const;
    QString userAccount() const;
    QString userPassword() const;
    LoginStatus loginStatus() const;
    bool isOnline() const;
    QString spaceId() const;
    int unreadMessageCount() const;
    int undealFriendApplyCount() const;
    int undealProjectApplyCount() const;
    int undealCompanyApplyCount() const;
    bool hasJoinCompany() const;
    QString appSourceId() const;
    bool rememberPassword() const;
    bool autoLogin() const;
    bool setedClosePanel() const;
    bool closePanel() const;
    bool shotScreenCloseCurrentWindow() const;
    int contactsIndex() const;
    int contentIndex() const;
    bool hitMsgWhereTransfed() const;
    QString systemLang() const;
    QString systemLocation() const;
    QString areaCode() const;
    QString companyId() const;
    QString uploadFaceImage() const;
    QList<VInternationalAreaCode*> areaCodes() const;
    bool canRememberPassword() const;
    bool passwordReading() const;

    // Takes over the reply of a successful sign-in. Must run while the typed account's settings
    // are still open and its password is still set, since it carries both over. It does not change
    // the login status.
    void fillLoginInfo(QJsonObject reply);
    // The folder of the user's files under ~/.tolvane: the account name, or
    // the user id for an account that has none (signed in by mobile number).
    QString folderName() const override;
    QJsonObject getUserJson() const;
    bool isLogined() const;
    void logout();
    // Unlike logout, leaves the login status as it is.
    void resetUserData();
    void setUploadFaceImage(QString path);
    void loadAreaCodes(QJsonObject json);
    // Key of the remembered password in the secret store.
    QString passwordKey() const;
    // Static, so the key of some other account can be built without changing this user.
    static QString passwordKeyOf(const QString& loginAccount, const QString& account);

public slots:
    void setFaceImageCache(QString arg, bool isThumbImage) override;
    void onSettingsChanged() override;

    void setCityCode(QString cityCode);
    void setCityName(QString cityName);
    void setUserAccount(QString arg);
    void setUserPassword(QString arg);
    void setLoginStatus(LoginStatus arg);
    void setIsOnline(bool isOnline);
    void setSpaceId(QString spaceId);
    void setUnreadMessageCount(int count);
    void setUndealFriendApplyCount(int count);
    void setUndealProjectApplyCount(int count);
    void setUndealCompanyApplyCount(int count);
    void setHasJoinCompany(bool hasJoinCompany);
    void setAppSourceId(QString appSourceId);
    // True stores the choice alone; the password is kept when saveUserPassword runs.
    void setRememberPassword(bool arg);
    void setAutoLogin(bool arg);
    void setSetedClosePanel(bool arg);
    void setClosePanel(bool arg);
    void setShotScreenCloseCurrentWindow(bool arg);
    void setContactsIndex(int contactsIndex);
    void setContentIndex(int contentIndex);
    void setHitMsgWhereTransfed(bool hitMsgWhereTransfed);
    void setAreaCode(QString areaCode);
    void setCompanyId(QString companyId);
    // Same as the two-argument form with isThumbImage true, so it uses up a waiting upload.
    void setFaceImageCache(QString arg);
    // Empties the password at once and fills it when the keychain answers, so callers must wait
    // for passwordReading to turn false before using it.
    void initUserPassword();
    void saveUserPassword();
    // Asks whether a keychain answers (the login page, before any sign-in).
    void probePasswordStore();
    QString getToken();
    QString getTXSig();
    QString findAreaCodeBySystemLocation();
    QString getAreaCodeJsonString();

signals:
    void cityCodeChanged(QString cityCode);
    void cityNameChanged(QString cityName);
    void userAccountChanged();
    void userPasswordChanged();
    // The type is written with its class because moc records argument types as text, and queued
    // connections look them up by that name.
    void loginStatusChanged(VTolVaneUser::LoginStatus oldStatus,
                            VTolVaneUser::LoginStatus newStatus);
    void isOnlineChanged(bool isOnline);
    void spaceIdChanged();
    void unreadMessageCountChanged();
    void undealFriendApplyCountChanged();
    void undealProjectApplyCountChanged();
    void undealCompanyApplyCountChanged();
    void hasJoinCompanyChanged();
    void appSourceIdChanged();
    // May come without a change of value, to make a view read the stored choice again; the same
    // holds for autoLoginChanged.
    void rememberPasswordChanged();
    void autoLoginChanged();
    void setedClosePanelChanged(bool arg);
    void closePanelChanged(bool arg);
    void shotScreenCloseCurrentWindowChanged(bool arg);
    void contactsIndexChanged(int contactsIndex);
    void contentIndexChanged(int contentIndex);
    void hitMsgWhereTransfedChanged(bool hitMsgWhereTransfed);
    void systemLangChanged();
    void systemLocationChanged();
    void areaCodeChanged(QString areaCode);
    void companyIdChanged(QString companyId);
    // The password cannot be remembered (no keychain reachable); the text says
    // why. Emitted once, when that is first found.
    void rememberPasswordFailed(QString error);
    void canRememberPasswordChanged();
    void passwordReadingChanged();

private:
    QVariant flag(const QString& key, const QVariant& defaultValue) const;
    // Writes a flag; false when no settings file is open or the value is unchanged.
    bool writeFlag(const QString& key, const QVariant& value, bool sync);
    void applyPassword(const QString& password);
    // Drops the answer of a read still under way.
    void cancelPasswordRead();
    void setPasswordReading(bool reading);
    // The keychain did not answer: the flags fall back to what is kept.
    void keychainUnreachable();

    QString m_userAccount;
    // Typed by the user or delivered by the keychain; empty while a read is under way.
    QString m_userPassword;
    LoginStatus m_loginStatus = WaitLogin;
    QString m_systemLang;
    QString m_systemLocation;
    QString m_areaCode;
    bool m_isOnline = false;
    // Set by fillLoginInfo and cleared by resetUserData; an empty token means not signed in,
    // whatever the status.
    QString m_token;
    QString m_txSig;
    QString m_cityCode;
    QString m_cityName;
    QString m_spaceId;
    int m_unreadMessageCount = 0;
    int m_undealFriendApplyCount = 0;
    int m_undealProjectApplyCount = 0;
    int m_undealCompanyApplyCount = 0;
    bool m_hasJoinCompany = false;
    QString m_appSourceId;
    // Path of a picture just uploaded, waiting to replace the cached one at the next thumbnail;
    // empty when none waits.
    QString m_uploadFaceImage;
    // Owns the objects, in the order in which they were first loaded.
    QList<VInternationalAreaCode*> m_areaCodes;
    // The same pointers as in m_areaCodes, by the "Id" of their row; owns nothing.
    QHash<QString, VInternationalAreaCode*> m_areaCodesById;
    // Number of the read that counts. It grows with each cancel, and an answer that carries
    // another number is dropped.
    quint64 m_passwordTicket = 0;
    bool m_passwordReading = false;
    // Starts as true, before any keychain has been asked, and goes to false at the first failure
    // for good.
    bool m_canRememberPassword = true;
};
