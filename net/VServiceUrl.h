#pragma once

#include <QObject>
#include <QString>

// The service URLs, filled from the server's service-URL answer.
class VServiceUrl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString cloudServiceUrl READ cloudServiceUrl WRITE setCloudServiceUrl NOTIFY
                   cloudServiceUrlChanged)
public:
    explicit VServiceUrl(QObject* parent = nullptr);

    QString cloudServiceUrl() const;
    void setCloudServiceUrl(const QString& url);

signals:
    void cloudServiceUrlChanged();

private:
    QString m_cloudServiceUrl;
};
