#pragma once

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class VCloudUser;
class VTolvaneAgent;
class VCloudItem;
class VCloudFolder;
class VCloudFile;

// One cloud storage: the user's own or a company's. Owns the root folder and
// indexes every node of the tree by id and by local cache path.
class VCloudStorage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(VCloudFolder* root READ root NOTIFY rootChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(double maxSize READ maxSize WRITE setMaxSize NOTIFY maxSizeChanged)
    Q_PROPERTY(double usedSize READ usedSize WRITE setUsedSize NOTIFY usedSizeChanged)
    Q_PROPERTY(int versionNo READ versionNo WRITE setVersionNo NOTIFY versionNoChanged)
    Q_PROPERTY(int sysVersion READ sysVersion WRITE setSysVersion NOTIFY sysVersionChanged)
    Q_PROPERTY(int state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int updateState READ updateState WRITE setUpdateState NOTIFY updateStateChanged)
    Q_PROPERTY(QString cacheRoot READ cacheRoot WRITE setCacheRoot NOTIFY cacheRootChanged)
    Q_PROPERTY(
        int storageStatus READ storageStatus WRITE setStorageStatus NOTIFY storageStatusChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
    Q_PROPERTY(int storageType READ storageType WRITE setStorageType NOTIFY storageTypeChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)

public:
    explicit VCloudStorage(QObject* parent = nullptr);
    ~VCloudStorage() override;

    // The first writable "CLNCloud" folder at the root of a volume, else home + "/CLNCloud".
    static QString defaultCacheRootFrom(const QStringList& volumeRoots, const QString& home);
    static QString defaultCacheRootPath();

    VCloudFolder* root() const { return m_root; }
    QString id() const { return m_id; }
    double maxSize() const { return m_maxSize; }
    double usedSize() const { return m_usedSize; }
    int versionNo() const { return m_versionNo; }
    int sysVersion() const { return m_sysVersion; }
    int state() const { return m_state; }
    int updateState() const { return m_updateState; }
    QString cacheRoot() const { return m_cacheRoot; }
    int storageStatus() const { return m_storageStatus; }
    int recordState() const { return m_recordState; }
    int storageType() const { return m_storageType; }
    QString userId() const { return m_userId; }
    QString defaultCacheRoot() const { return m_defaultCacheRoot; }
    VCloudUser* user() const { return m_user; }
    VTolvaneAgent* agent() const { return m_agent; }

    // The cloud facade's company storages, by company id; registered by the facade.
    using CompanyStorageLookup = std::function<VCloudStorage*(const QString& companyId)>;
    static void setCompanyStorageLookup(CompanyStorageLookup lookup);
    // The company's storage through that look-up; null without one.
    static VCloudStorage* companyStorage(const QString& companyId);

    void setup(VCloudUser* user, VTolvaneAgent* agent);
    // The per-user ".config.ini" (file id -> preview address).
    void initSettings();
    QVariant settingsValue(QString key, QVariant defaultValue);
    void setSettingsValue(const QString& key, const QVariant& value);
    QSettings* settings() const { return m_settings.data(); }

    void loadRoot(const QJsonObject& row);
    void clear();
    void fillStorageInfo(const QJsonObject& row);
    QJsonObject getInfo();

    // Questions answered by the bridge.
    QString getAccount(QString id);
    QString getCloudFileUrl();
    QString getMemberName(QString projectId, QString userId);
    QString getProjectGroupIds(QString projectId, QString userId);
    QString getSourceAccount(QString sourceId);

    void emitProjectFolderAdded(QString projectId);
    void emitDepartmentFolderAdded(QString departmentId);
    // home + "/.cloud/" + account; "" without a user or account.
    QString localDataPath() const;
    QString userAccount() const;
    QString cloudUserId() const;

    // Node index: non-owning, every node leaves it before it is deleted.
    void registerItem(VCloudItem* item);
    void unregisterItem(VCloudItem* item);
    void registerSubtree(VCloudFolder* folder);
    void removePathsUnder(VCloudFolder* folder);
    void rebuildPathMap();
    QMap<QString, VCloudItem*>& itemMap() { return m_itemMap; }
    QMap<QString, VCloudItem*>& pathMap() { return m_pathMap; }

public slots:
    void setId(QString id);
    void setMaxSize(double maxSize);
    void setUsedSize(double usedSize);
    void setVersionNo(int versionNo);
    void setSysVersion(int sysVersion);
    void setState(int state);
    void setUpdateState(int updateState);
    void setCacheRoot(QString path);
    void setStorageStatus(int storageStatus);
    void setRecordState(int recordState);
    void setStorageType(int storageType);
    void setUserId(QString userId);

    VCloudItem* getItem(QString id);
    VCloudFolder* getFolder(QString id);
    VCloudFile* getFile(QString id);
    VCloudFolder* getFolderByType(int folderType);
    VCloudFolder* getProjectFolder(QString projectId);
    bool isEmpty();
    VCloudFolder* getDepartmentFodler(QString companyId, QString departmentId);

signals:
    void rootChanged();
    void idChanged();
    void maxSizeChanged();
    void usedSizeChanged();
    void versionNoChanged();
    void sysVersionChanged();
    void stateChanged();
    void updateStateChanged();
    void cacheRootChanged();
    void storageStatusChanged();
    void recordStateChanged();
    void fillStorageInfoFinished();
    void projectFolderAdded(QString projectId);
    void departmentFolderAdded(QString departmentId);
    void downloadFile(QString fileId, bool open = true);
    void storageTypeChanged(int storageType);
    void userIdChanged(QString userId);

private:
    void markChanged();
    VCloudFolder* firstChildOfType(VCloudFolder* folder, int folderType) const;
    template <typename T>
    void edit(T& field, const T& value, void (VCloudStorage::*notify)())
    {
        if (field == value)
            return;
        field = value;
        markChanged();
        emit(this->*notify)();
    }

    VCloudUser* m_user = nullptr;
    VTolvaneAgent* m_agent = nullptr;
    VCloudFolder* m_root = nullptr;
    QString m_id;
    double m_maxSize = 0;
    double m_usedSize = 0;
    int m_versionNo = 0;
    int m_sysVersion = 0;
    int m_updateState = 0;
    QString m_cacheRoot;
    int m_storageStatus = 1;
    int m_recordState = 0;
    QString m_defaultCacheRoot;
    QMap<QString, VCloudItem*> m_itemMap;
    QMap<QString, VCloudItem*> m_pathMap;
    QPointer<QSettings> m_settings;
    int m_state = 0;
    int m_storageType = 1;
    QString m_userId;
};
