#include "VCloudStorage.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VCloudRow.h"
#include "VCloudUser.h"
#include "VEntityList.h"
#include "VSafePath.h"
#include "VTolvaneAgent.h"

namespace {
VCloudStorage::CompanyStorageLookup& companyLookup()
{
    static VCloudStorage::CompanyStorageLookup lookup;
    return lookup;
}
}  // namespace

VCloudStorage::VCloudStorage(QObject* parent) : QObject(parent)
{
    m_defaultCacheRoot = defaultCacheRootPath();
    m_storageStatus = 1;
    m_state = 0;
    m_storageType = 0;
    setStorageType(1);
    setCacheRoot(m_defaultCacheRoot);
}

VCloudStorage::~VCloudStorage()
{
    m_itemMap.clear();
    m_pathMap.clear();
    if (m_root)
        m_root->deleteLater();
}

QString VCloudStorage::defaultCacheRootFrom(const QStringList& volumeRoots, const QString& home)
{
    for (const QString& volume : volumeRoots) {
        const QFileInfo candidate(QDir(volume).filePath(QStringLiteral("CLNCloud")));
        if (candidate.isDir() && candidate.isWritable())
            return QDir::cleanPath(candidate.absoluteFilePath());
    }
    return QDir::cleanPath(QDir(home).filePath(QStringLiteral("CLNCloud")));
}

QString VCloudStorage::defaultCacheRootPath()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            roots << volume.rootPath();
    }
    return defaultCacheRootFrom(roots, QDir::homePath());
}

void VCloudStorage::markChanged()
{
    if (VRecordState::markModified(m_recordState))
        emit recordStateChanged();
}

void VCloudStorage::setCompanyStorageLookup(CompanyStorageLookup lookup)
{
    companyLookup() = std::move(lookup);
}

void VCloudStorage::setup(VCloudUser* user, VTolvaneAgent* agent)
{
    m_user = user;
    m_agent = agent;
    initSettings();
}

void VCloudStorage::initSettings()
{
    const QString data = localDataPath();
    if (data.isEmpty())
        return;
    const QString file = data + QStringLiteral("/.config.ini");
    if (m_settings && m_settings->fileName() == file)
        return;
    if (m_settings)
        m_settings->deleteLater();
    m_settings = new QSettings(file, QSettings::IniFormat, this);
}

QVariant VCloudStorage::settingsValue(QString key, QVariant defaultValue)
{
    return m_settings ? m_settings->value(key, defaultValue) : defaultValue;
}

void VCloudStorage::setSettingsValue(const QString& key, const QVariant& value)
{
    if (m_settings)
        m_settings->setValue(key, value);
}

void VCloudStorage::loadRoot(const QJsonObject& row)
{
    if (!m_root)
        m_root = new VCloudFolder(this, this, 1);
    m_root->fillInfo(row);
    m_root->setStorageId(m_id);
    registerItem(m_root);
    emit rootChanged();
}

void VCloudStorage::clear()
{
    m_itemMap.clear();
    m_pathMap.clear();
    if (m_root) {
        m_root->deleteLater();
        m_root = nullptr;
    }
    setId(QString());
    setStorageStatus(1);
    setUpdateState(0);
    setRecordState(0);
}

void VCloudStorage::fillStorageInfo(const QJsonObject& row)
{
    if (row.isEmpty())
        return;
    setId(VCloudRow::text(row, "Id"));
    if (VCloudRow::has(row, "UserId"))
        setUserId(VCloudRow::text(row, "UserId"));
    setMaxSize(VCloudRow::real(row, "MaxSize"));
    setUsedSize(VCloudRow::real(row, "UsedSize"));
    setVersionNo(VCloudRow::number(row, "VersionNo"));
    setSysVersion(VCloudRow::number(row, "SysVersion"));
    setState(VCloudRow::number(row, "State"));
    if (VCloudRow::has(row, "StorageType"))
        setStorageType(VCloudRow::number(row, "StorageType"));
    setUpdateState(VCloudRow::number(row, "UpdateState"));
    const QString cacheRoot = VCloudRow::text(row, "CacheRoot");
    setCacheRoot(cacheRoot.isEmpty() ? m_defaultCacheRoot : cacheRoot);
    setRecordState(0);
    emit fillStorageInfoFinished();
}

QJsonObject VCloudStorage::getInfo()
{
    QJsonObject row;
    row.insert(QStringLiteral("Id"), m_id);
    row.insert(QStringLiteral("MaxSize"), m_maxSize);
    row.insert(QStringLiteral("UsedSize"), m_usedSize);
    row.insert(QStringLiteral("VersionNo"), m_versionNo);
    row.insert(QStringLiteral("SysVersion"), m_sysVersion);
    row.insert(QStringLiteral("UpdateState"), m_updateState);
    row.insert(QStringLiteral("CacheRoot"), m_cacheRoot);
    // The cache finds a storage by owner and kind, so both are written too.
    row.insert(QStringLiteral("UserId"), m_userId);
    row.insert(QStringLiteral("StorageType"), m_storageType);
    row.insert(QStringLiteral("RecordState"), m_recordState);
    return row;
}

QString VCloudStorage::getAccount(QString id)
{
    return m_agent ? m_agent->getAccount(id) : QString();
}

QString VCloudStorage::getCloudFileUrl()
{
    return m_agent ? m_agent->getTolvaneCloudFileUrl() : QString();
}

QString VCloudStorage::getMemberName(QString projectId, QString userId)
{
    return m_agent ? m_agent->getMemberName(projectId, userId) : QString();
}

QString VCloudStorage::getProjectGroupIds(QString projectId, QString userId)
{
    if (m_storageType == 2) {
        VCloudFolder* department = getFolderByType(6);
        return department ? department->projectGroupIds() : QString();
    }
    VCloudFolder* project = getProjectFolder(projectId);
    if (project && !project->projectGroupIds().isEmpty())
        return project->projectGroupIds();
    return m_agent ? m_agent->getProjectGroupIds(projectId, userId) : QString();
}

QString VCloudStorage::getSourceAccount(QString sourceId)
{
    if (!m_agent)
        return QString();
    if (m_storageType == 2)
        return m_agent->getCompanyAccount(m_userId);
    return m_agent->getProjectAccount(sourceId);
}

void VCloudStorage::emitProjectFolderAdded(QString projectId)
{
    emit projectFolderAdded(projectId);
}

void VCloudStorage::emitDepartmentFolderAdded(QString departmentId)
{
    emit departmentFolderAdded(departmentId);
}

VCloudFolder* VCloudStorage::firstChildOfType(VCloudFolder* folder, int folderType) const
{
    if (!folder)
        return nullptr;
    for (VCloudFolder* sub : folder->folderList()) {
        if (sub->folderType() == folderType)
            return sub;
    }
    return nullptr;
}

VCloudFolder* VCloudStorage::getFolderByType(int folderType)
{
    switch (folderType) {
        case 2:
            return m_root;
        case 3:
        case 4:
        case 5:
            return firstChildOfType(m_root, folderType);
        case 6:
            return firstChildOfType(firstChildOfType(m_root, 5), 6);
        default:
            return nullptr;
    }
}

VCloudFolder* VCloudStorage::getProjectFolder(QString projectId)
{
    if (projectId.isEmpty())
        return nullptr;
    if (VCloudFolder* folder = getFolder(projectId))
        return folder;
    if (VCloudFolder* projects = firstChildOfType(m_root, 4)) {
        for (VCloudFolder* sub : projects->folderList()) {
            if (sub->sourceId() == projectId)
                return sub;
        }
    }
    return nullptr;
}

VCloudStorage* VCloudStorage::companyStorage(const QString& companyId)
{
    const CompanyStorageLookup& lookup = companyLookup();
    return lookup ? lookup(companyId) : nullptr;
}

VCloudFolder* VCloudStorage::getDepartmentFodler(QString companyId, QString departmentId)
{
    VCloudStorage* company = companyStorage(companyId);
    if (!company)
        return nullptr;
    if (VCloudFolder* data = firstChildOfType(company->root(), 5)) {
        for (VCloudFolder* sub : data->folderList()) {
            if (sub->sourceId() == departmentId)
                return sub;
        }
    }
    return nullptr;
}

QString VCloudStorage::userAccount() const
{
    return m_user ? m_user->account() : QString();
}

QString VCloudStorage::cloudUserId() const
{
    return m_user ? m_user->id() : QString();
}

QString VCloudStorage::localDataPath() const
{
    const QString account = userAccount();
    if (account.isEmpty())
        return QString();
    return VSafePath::resolve(QDir::homePath() + QStringLiteral("/.cloud"), account);
}

void VCloudStorage::registerItem(VCloudItem* item)
{
    if (!item || item->id().isEmpty())
        return;
    m_itemMap.insert(item->id(), item);
    const QString path = item->getLocalPath();
    if (!path.isEmpty())
        m_pathMap.insert(path, item);
}

void VCloudStorage::unregisterItem(VCloudItem* item)
{
    if (!item)
        return;
    const auto p = m_pathMap.find(item->getLocalPath());
    if (p != m_pathMap.end() && p.value() == item)
        m_pathMap.erase(p);
    if (!item->id().isEmpty()) {
        const auto i = m_itemMap.find(item->id());
        if (i != m_itemMap.end() && i.value() == item)
            m_itemMap.erase(i);
    }
}

void VCloudStorage::registerSubtree(VCloudFolder* folder)
{
    if (!folder)
        return;
    for (VCloudFolder* sub : folder->folderList())
        registerSubtree(sub);
    for (VCloudFile* file : folder->fileList()) {
        const QString path = file->getLocalPath();
        if (!path.isEmpty())
            m_pathMap.insert(path, file);
    }
    const QString path = folder->getLocalPath();
    if (!path.isEmpty())
        m_pathMap.insert(path, folder);
}

void VCloudStorage::removePathsUnder(VCloudFolder* folder)
{
    if (!folder)
        return;
    const QString path = folder->getLocalPath();
    if (path.isEmpty())
        return;
    // The folder itself and what lies inside it, not a sibling sharing the prefix.
    const QString inside = path + QLatin1Char('/');
    for (auto it = m_pathMap.begin(); it != m_pathMap.end();) {
        if (it.key() == path || it.key().startsWith(inside))
            it = m_pathMap.erase(it);
        else
            ++it;
    }
}

void VCloudStorage::rebuildPathMap()
{
    m_pathMap.clear();
    for (VCloudItem* item : qAsConst(m_itemMap)) {
        const QString path = item->getLocalPath();
        if (!path.isEmpty())
            m_pathMap.insert(path, item);
    }
}

void VCloudStorage::setId(QString id)
{
    VEntityList::set(this, m_id, id, &VCloudStorage::idChanged);
}

void VCloudStorage::setMaxSize(double maxSize)
{
    edit(m_maxSize, maxSize, &VCloudStorage::maxSizeChanged);
}

void VCloudStorage::setUsedSize(double usedSize)
{
    edit(m_usedSize, usedSize, &VCloudStorage::usedSizeChanged);
}

void VCloudStorage::setVersionNo(int versionNo)
{
    if (versionNo <= m_versionNo)
        return;
    m_versionNo = versionNo;
    emit versionNoChanged();
}

void VCloudStorage::setSysVersion(int sysVersion)
{
    edit(m_sysVersion, sysVersion, &VCloudStorage::sysVersionChanged);
}

void VCloudStorage::setState(int state)
{
    VEntityList::set(this, m_state, state, &VCloudStorage::stateChanged);
}

void VCloudStorage::setUpdateState(int updateState)
{
    edit(m_updateState, updateState, &VCloudStorage::updateStateChanged);
}

void VCloudStorage::setCacheRoot(QString path)
{
    edit(m_cacheRoot, path, &VCloudStorage::cacheRootChanged);
}

void VCloudStorage::setStorageStatus(int storageStatus)
{
    edit(m_storageStatus, storageStatus, &VCloudStorage::storageStatusChanged);
}

void VCloudStorage::setRecordState(int recordState)
{
    if (VRecordState::accept(m_recordState, recordState))
        emit recordStateChanged();
}

void VCloudStorage::setStorageType(int storageType)
{
    VEntityList::set(this, m_storageType, storageType, &VCloudStorage::storageTypeChanged);
}

void VCloudStorage::setUserId(QString userId)
{
    VEntityList::set(this, m_userId, userId, &VCloudStorage::userIdChanged);
}

VCloudItem* VCloudStorage::getItem(QString id)
{
    return id.isEmpty() ? nullptr : m_itemMap.value(id);
}

VCloudFolder* VCloudStorage::getFolder(QString id)
{
    return qobject_cast<VCloudFolder*>(getItem(id));
}

VCloudFile* VCloudStorage::getFile(QString id)
{
    return qobject_cast<VCloudFile*>(getItem(id));
}

bool VCloudStorage::isEmpty()
{
    return m_root == nullptr;
}
