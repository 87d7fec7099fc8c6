#pragma once

#include <QObject>
#include <QString>

// The service URLs, filled from the server's service-URL answer.
class VServiceUrl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString cloudServiceUrl READ cloudServiceUrl WRITE setCloudServiceUrl NOTIFY
                   cloudServiceUrlChanged)
    Q_PROPERTY(QString corporationCloudFileUrl READ corporationCloudFileUrl WRITE
                   setCorporationCloudFileUrl NOTIFY corporationCloudFileUrlChanged)
    Q_PROPERTY(QString spaceCloudFileUrl READ spaceCloudFileUrl WRITE setSpaceCloudFileUrl NOTIFY
                   spaceCloudFileUrlChanged)
    Q_PROPERTY(QString tolvaneCloudFileUrl READ tolvaneCloudFileUrl WRITE setTolvaneCloudFileUrl
                   NOTIFY tolvaneCloudFileUrlChanged)
public:
    explicit VServiceUrl(QObject* parent = nullptr);

    QString cloudServiceUrl() const;
    void setCloudServiceUrl(const QString& url);
    // File-server bases of face images.
    QString corporationCloudFileUrl() const;
    void setCorporationCloudFileUrl(const QString& url);
    QString spaceCloudFileUrl() const;
    void setSpaceCloudFileUrl(const QString& url);
    QString tolvaneCloudFileUrl() const;
    void setTolvaneCloudFileUrl(const QString& url);

signals:
    void cloudServiceUrlChanged();
    void corporationCloudFileUrlChanged();
    void spaceCloudFileUrlChanged();
    void tolvaneCloudFileUrlChanged();

private:
    QString m_cloudServiceUrl;
    QString m_corporationCloudFileUrl;
    QString m_spaceCloudFileUrl;
    QString m_tolvaneCloudFileUrl;
};
