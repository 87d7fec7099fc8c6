#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QString>
#include <QVariant>

#include "VDownloadImage.h"

// A chat partner or a container of people: identity, personal fields, the face
// image with its local cache and the per-peer settings file.
class VPeerInfo : public QObject
{
    Q_OBJECT
public:
    enum VPeerType
    {
        Common = 0,
        Friend = 1,
        Company = 2,
        Project = 3,
        Group = 4,
        Member = 5,
        Space = 6,
        BlackContact = 7,
        ProjectGroup = 8,
        AttentionSpace = 9,
        Department = 10
    };
    Q_ENUM(VPeerType)

private:
    Q_PROPERTY(
        QString loginAccount READ loginAccount WRITE setLoginAccount NOTIFY loginAccountChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(VPeerType peerType READ peerType NOTIFY peerTypeChanged)
    Q_PROPERTY(QString account READ account WRITE setAccount NOTIFY accountChanged)
    Q_PROPERTY(QString txUserId READ txUserId WRITE setTXUserId NOTIFY txUserIdChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int workingLife READ workingLife WRITE setWorkingLife NOTIFY workingLifeChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY roleChanged)
    Q_PROPERTY(int sex READ sex WRITE setSex NOTIFY sexChanged)
    Q_PROPERTY(QString faceImage READ faceImage WRITE setFaceImage NOTIFY faceImageChanged)
    Q_PROPERTY(QString faceImageCache READ faceImageCache NOTIFY faceImageCacheChanged)
    Q_PROPERTY(QString defaultFaceImage READ defaultFaceImage CONSTANT)
    Q_PROPERTY(QString signText READ signText WRITE setSignText NOTIFY signTextChanged)
    Q_PROPERTY(int accountSeted READ accountSeted WRITE setAccountSeted NOTIFY accountSetedChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString qq READ qq WRITE setQq NOTIFY qqChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)

public:
    explicit VPeerInfo(QObject* parent = nullptr);
    ~VPeerInfo() override;

    static QString peerTypeWord(VPeerType type);
    static QString getDefaultImageName(int type);
    // Home + "/.tolvane/" + folder + "/" + name; empty when either name would
    // leave that folder (separators, "..", absolute paths, NUL).
    static QString localCachePath(const QString& folder, const QString& name);

    // Waits before a failed face-image download is tried again (tests shorten them).
    static void setRetryDelays(int thumbImageMs, int faceImageMs);
    // A text field of a person's row, cut to the length its use allows (a
    // longer value is logged): names 255, signature and remark 1024, face
    // address 2048, "Params" 4096, any other field 255.
    static QString boundedText(const QJsonObject& json, const QString& key);


    virtual QString getFaceImageUrl();
    virtual QString name() const;
    virtual void fillInfo(QJsonObject json);

    QString loginAccount() const;
    QString id() const;
    VPeerType peerType() const;
    QString account() const;
    QString txUserId() const;
    int workingLife() const;
    QString address() const;
    QString role() const;
    int sex() const;
    QString faceImage() const;
    QString thumbImage() const;
    QString faceImageCache() const;
    QString defaultFaceImage() const;
    QString typeWord() const;
    QString signText() const;
    int accountSeted() const;
    QString email() const;
    QString qq() const;
    QString phone() const;
    int faceImageRetries() const;
    int thumbImageRetries() const;
    // The peer's settings file, opened at the first call after initSettings
    // chose it; null while there is none.
    QSettings* settings() const;

    void initSettings();
    bool isSettingsReady() const;
    bool hasFaceImageCache() const;
    QString savedFaceImageUrl() const;

public slots:
    virtual void setName(QString arg);
    virtual void setFaceImageCache(QString arg, bool isThumbImage);
    virtual void assign(VPeerInfo* peerInfo);

    void setLoginAccount(QString loginAccount);
    void setId(QString arg);
    void setAccount(QString account);
    void setTXUserId(QString arg);
    void setWorkingLife(int arg);
    void setAddress(QString arg);
    void setRole(QString arg);
    void setSex(int arg);
    void setFaceImage(QString arg);
    void setThumbImage(QString thumbImage);
    void setFaceImageCache(QString arg);
    void setSignText(QString signText);
    void setAccountSeted(int arg);
    void setEmail(QString email);
    void setQq(QString qq);
    void setPhone(QString phone);
    void updateFaceImage(bool isThumbImage, bool isForce);
    void updateFaceImage(bool isThumbImage);
    void updateFaceImage();
    void checkFaceImage();
    void downloadFaceImage(bool isThumbImage);
    void getFaceImageFinished(VDownloadImage::ErrorType error, QString path, QString name);
    QString getOriginalFaceImage();
    QString localCachePath();
    void clearSettings();
    QVariant value(QString key, QVariant defaultValue);
    QVariant value(QString key);
    void setValue(QString key, QVariant value);

signals:
    void loginAccountChanged();
    void idChanged(VPeerInfo* peer);
    void peerTypeChanged(VPeerInfo::VPeerType arg);
    void accountChanged();
    void txUserIdChanged();
    void nameChanged();
    void workingLifeChanged();
    void addressChanged();
    void roleChanged();
    void sexChanged();
    void faceImageChanged();
    void faceImageCacheChanged();
    void signTextChanged();
    void accountSetedChanged(int arg);
    void emailChanged();
    void qqChanged();
    void phoneChanged();
    void settingsChanged();
    void thumbImageChanged(QString thumbImage);

protected:
    VPeerInfo(VPeerType type, QObject* parent);
    // Subclasses of another kind than their base set their own type and word.
    void setPeerType(VPeerType type);
    // Assigns the account and, on a change, re-opens the settings and notifies.
    void applyAccount(const QString& account);
    // The second folder level of the peer's local files: its account.
    virtual QString folderName() const;

    QString m_loginAccount;
    QString m_id;
    VPeerType m_peerType;
    QString m_account;
    QString m_txUserId;
    QString m_name;
    QString m_address;
    int m_workingLife = 0;
    QString m_role;
    int m_sex = 0;
    QString m_faceImage;
    QString m_typeWord;
    QString m_signText;
    QString m_thumbImage;
    QString m_email;
    QString m_qq;
    QString m_phone;
    int m_accountSeted = 0;
    int m_faceImageRetries = 3;
    int m_thumbImageRetries = 3;
    QString m_faceImageCacheSuffix;

private:
    void init();
    QString localFileUrl(const QString& path) const;
    QString settingsFilePath() const;
    void releaseSettings();
    void emitSettingsChanged();

    // The file is chosen by initSettings; the object reading it is made at the
    // first read or write (most peers of a large account are never asked).
    bool m_hasSettingsFile = false;
    QString m_settingsLoginAccount;
    QString m_settingsFolder;
    mutable QPointer<QSettings> m_settings;
};
