#include "VCloudStorage.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VCloudUser.h"
#include "VEntityList.h"
#include "VSafePath.h"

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

void VCloudStorage::setup(VCloudUser* user, VTolvaneAgent* agent)
{
    m_user = user;
    m_agent = agent;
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
