#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

// One share entry of a folder: who may do what in it.
class VCloudShareInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString storageId READ storageId WRITE setStorageId NOTIFY storageIdChanged)
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY projectIdChanged)
    Q_PROPERTY(int shareTargetType READ shareTargetType WRITE setShareTargetType NOTIFY
                   shareTargetTypeChanged)
    Q_PROPERTY(
        QString shareTargetId READ shareTargetId WRITE setShareTargetId NOTIFY shareTargetIdChanged)
    Q_PROPERTY(int shareMode READ shareMode WRITE setShareMode NOTIFY shareModeChanged)

public:
    explicit VCloudShareInfo(QObject* parent = nullptr);

    QString id() const { return m_id; }
    QString storageId() const { return m_storageId; }
    QString projectId() const { return m_projectId; }
    int shareTargetType() const { return m_shareTargetType; }
    QString shareTargetId() const { return m_shareTargetId; }
    int shareMode() const { return m_shareMode; }

    // "Id", "ShareMode", "ShareTargetId", "ShareTargetType" always; "ProjectId" and
    // "StorageId" when present.
    void fillInfo(const QJsonObject& row);

public slots:
    void setId(QString id);
    void setStorageId(QString storageId);
    void setProjectId(QString projectId);
    void setShareTargetType(int shareTargetType);
    void setShareTargetId(QString shareTargetId);
    void setShareMode(int shareMode);

signals:
    void shareTargetTypeChanged(int shareTargetType);
    void shareTargetIdChanged(QString shareTargetId);
    void shareModeChanged(int shareMode);
    void idChanged(QString id);
    void storageIdChanged(QString storageId);
    void projectIdChanged(QString projectId);

private:
    int m_shareTargetType = -1;
    QString m_shareTargetId;
    int m_shareMode = -1;
    QString m_id;
    QString m_storageId;
    QString m_projectId;
};
