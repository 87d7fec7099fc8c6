#pragma once

#include <QJsonObject>
#include <QString>

#include "VDownloadImage.h"
#include "VGroupMember.h"

class VGroupInfo;

// A member of a project group: the person's role in the project and, for an
// informal member without an account, a mobile number and a face image.
class VProjectMember : public VGroupMember
{
    Q_OBJECT
    Q_PROPERTY(int role READ role WRITE setRole NOTIFY roleChanged)
    Q_PROPERTY(QString mobilePhone READ mobilePhone WRITE setMobilePhone NOTIFY mobilePhoneChanged)
    Q_PROPERTY(QString faceImageCache READ faceImageCache WRITE setFaceImageCache NOTIFY
                   faceImageCacheChanged)
public:
    explicit VProjectMember(VGroupInfo* group = nullptr);

    // Wait before a failed download of the shared informal face image is retried.
    static void setRetryDelay(int ms);

    int role() const;
    QString mobilePhone() const;
    QString faceImageCache() const;
    int faceImageRetries() const;
    // The peer's face image while the peer lives, else the member's own.
    QString faceImageUrl() const;

public slots:
    QJsonObject getJson() override;
    void fillInfo(QJsonObject json) override;

    void setRole(int role);
    void setMobilePhone(QString mobilePhone);
    void setFaceImageCache(QString faceImageCache);
    void updateFaceImage();
    QString getFaceImageUrlCache();
    void downloadFaceImage();
    void getFaceImageFinished(VDownloadImage::ErrorType error, QString path, QString name);

signals:
    void roleChanged();
    void mobilePhoneChanged(QString mobilePhone);
    void faceImageCacheChanged(QString faceImageCache);

private:
    int m_role = 1;
    QString m_mobilePhone;
    QString m_faceImageCache;
    int m_faceImageRetries = 3;
};
