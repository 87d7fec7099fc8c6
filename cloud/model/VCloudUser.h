#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

// The cloud part's copy of the signed-in user; its token and id go with every
// cloud request.
class VCloudUser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString token READ token WRITE setToken NOTIFY tokenChanged)
    Q_PROPERTY(QString account READ account WRITE setAccount NOTIFY accountChanged)
    Q_PROPERTY(QString nickName READ nickName WRITE setNickName NOTIFY nickNameChanged)
    Q_PROPERTY(QString signText READ signText WRITE setSignText NOTIFY signTextChanged)
    Q_PROPERTY(QString faceImageCache READ faceImageCache WRITE setFaceImageCache NOTIFY
                   faceImageCacheChanged)
    Q_PROPERTY(QString defaultFaceImage READ defaultFaceImage WRITE setDefaultFaceImage NOTIFY
                   defaultFaceImageChanged)

public:
    explicit VCloudUser(QObject* parent = nullptr);

    QString id() const { return m_id; }
    QString token() const { return m_token; }
    QString account() const { return m_account; }
    QString nickName() const { return m_nickName; }
    QString signText() const { return m_signText; }
    QString faceImageCache() const { return m_faceImageCache; }
    QString defaultFaceImage() const { return m_defaultFaceImage; }

    // Reads "Id", "Token", "Account", "NickName", "SignText" and "FaceImageCache";
    // an empty object changes nothing.
    void fillFromJson(const QJsonObject& json);
    // Copies the six signed-in fields (empties them for null); the default face stays.
    void copyFrom(VCloudUser* other);

public slots:
    void setId(QString id);
    void setToken(QString token);
    void setAccount(QString account);
    void setNickName(QString nickName);
    void setSignText(QString signText);
    void setFaceImageCache(QString faceImageCache);
    void setDefaultFaceImage(QString defaultFaceImage);

signals:
    void idChanged();
    void tokenChanged();
    void accountChanged();
    void nickNameChanged();
    void signTextChanged();
    void faceImageCacheChanged();
    void defaultFaceImageChanged();

private:
    QString m_id;
    QString m_token;
    QString m_account;
    QString m_nickName;
    QString m_signText;
    QString m_faceImageCache;
    QString m_defaultFaceImage;
};
