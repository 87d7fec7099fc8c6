#include "VCloudFolder.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <functional>
#include <utility>

#include "VCloudFile.h"
#include "VCloudRow.h"
#include "VCloudShareInfo.h"
#include "VCloudStorage.h"
#include "VCloudUser.h"
#include "VIconProvider.h"
#include "VTolvaneAgent.h"
#include "VUtils.h"

namespace {
int sign(qint64 v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

int compareNames(const VCloudItem* a, const VCloudItem* b)
{
    const int r = VUtils::compareByPinyin(a->name(), b->name());
    if (r != 0)
        return r;
    if (a->createDate() == b->createDate())
        return 0;
    return b->createDate() < a->createDate() ? 1 : -1;
}

int compareAscending(const VCloudItem* a, const VCloudItem* b, int orderField)
{
    if (a->itemType() != b->itemType())
        return a->itemType() - b->itemType();
    const auto* fa = qobject_cast<const VCloudFile*>(a);
    const auto* fb = qobject_cast<const VCloudFile*>(b);
    if (fa && fb) {
        switch (orderField) {
            case 2:
                if (fa->size() != fb->size())
                    return fa->size() < fb->size() ? -1 : 1;
                break;
            case 3: {
                // Without case here and in the re-sort alike, so inserts meet a sorted list.
                const int r = QString::compare(fa->ext(), fb->ext(), Qt::CaseInsensitive);
                if (r != 0)
                    return sign(r);
                break;
            }
            case 4:
                if (fa->lastModifyDate() != fb->lastModifyDate())
                    return fa->lastModifyDate() < fb->lastModifyDate() ? -1 : 1;
                break;
            default:
                break;
        }
    }
    return compareNames(a, b);
}

QList<VCloudItem*> stableSorted(QList<VCloudItem*> items, int orderField, int orderMode)
{
    std::stable_sort(items.begin(), items.end(),
                     [orderField, orderMode](const VCloudItem* a, const VCloudItem* b) {
                         return VCloudFolder::compareItems(a, b, orderField, orderMode) < 0;
                     });
    return items;
}

int ascendingNames(const VCloudItem* a, const VCloudItem* b)
{
    return VCloudFolder::compareItems(a, b, 1, 0);
}
}  // namespace

VCloudFolder::VCloudFolder(QObject* parent) : VCloudItem(parent)
{
    m_itemType = FolderItem;
}

VCloudFolder::VCloudFolder(VCloudStorage* storage, QObject* parent, int itemType)
    : VCloudItem(storage, itemType, parent)
{
    connect(this, &VCloudItem::createPersonIdChanged, this, &VCloudFolder::canWriteChanged);
    connect(this, &VCloudFolder::folderStateChanged, this, &VCloudFolder::canWriteChanged);
    connect(this, &VCloudFolder::shareModeChanged, this, &VCloudFolder::canWriteChanged);
}

VCloudFolder::~VCloudFolder()
{
    m_childs.clear();
    // Leave the index while the parent chain still gives every path.
    const std::function<void(VCloudFolder*)> unregisterBelow = [&](VCloudFolder* folder) {
        for (VCloudFile* file : folder->m_files)
            file->unregisterFromStorage();
        for (VCloudFolder* sub : folder->m_folders) {
            unregisterBelow(sub);
            sub->unregisterFromStorage();
        }
    };
    unregisterBelow(this);
    const QList<VCloudFile*> files = m_files;
    const QList<VCloudFolder*> folders = m_folders;
    m_files.clear();
    m_folders.clear();
    for (VCloudFile* file : files) {
        file->setParent(nullptr);
        file->deleteLater();
    }
    for (VCloudFolder* folder : folders) {
        folder->setParent(nullptr);
        folder->deleteLater();
    }
}

bool VCloudFolder::isSystemFolder(const VCloudItem* item)
{
    const auto* folder = qobject_cast<const VCloudFolder*>(item);
    return folder && folder->itemType() == FolderItem && folder->folderType() < 20;
}

int VCloudFolder::compareItems(const VCloudItem* a, const VCloudItem* b, int orderField,
                               int orderMode)
{
    const bool systemA = isSystemFolder(a);
    const bool systemB = isSystemFolder(b);
    // System folders stay behind the rest, among themselves in arrival order.
    if (systemA && systemB)
        return 0;
    if (systemB)
        return -1;
    if (systemA)
        return 1;
    const int r = compareAscending(a, b, orderField);
    return orderMode == 1 ? -r : r;
}

int VCloudFolder::compareChilds(const VCloudItem* a, const VCloudItem* b)
{
    const VCloudFolder* folder = a->parentFolder() ? a->parentFolder() : b->parentFolder();
    if (!folder)
        return compareItems(a, b, 1, 0);
    return compareItems(a, b, folder->orderField(), folder->orderMode());
}

QString VCloudFolder::storageId() const
{
    if (!m_storageId.isEmpty())
        return m_storageId;
    if (m_parent)
        return m_parent->storageId();
    return m_storage ? m_storage->id() : QString();
}

QString VCloudFolder::ownerId() const
{
    if (!m_ownerId.isEmpty())
        return m_ownerId;
    if (m_parent)
        return m_parent->ownerId();
    return m_storage ? m_storage->cloudUserId() : QString();
}

void VCloudFolder::setInnerId(QString innerId)
{
    edit(this, m_innerId, innerId, &VCloudFolder::innerIdChanged);
}

void VCloudFolder::setItemIndex(int itemIndex)
{
    edit(this, m_itemIndex, itemIndex, &VCloudFolder::itemIndexChanged);
}

void VCloudFolder::setLevelCode(QString levelCode)
{
    edit(this, m_levelCode, levelCode, &VCloudFolder::levelCodeChanged);
}

void VCloudFolder::setFolderState(int folderState)
{
    edit(this, m_folderState, folderState, &VCloudFolder::folderStateChanged);
}

void VCloudFolder::setFolderType(int folderType)
{
    edit(this, m_folderType, folderType, &VCloudFolder::folderTypeChanged);
}

void VCloudFolder::setSourceId(QString sourceId)
{
    edit(this, m_sourceId, sourceId, &VCloudFolder::sourceIdChanged);
}

void VCloudFolder::setFolderVersionNo(int folderVersionNo)
{
    if (folderVersionNo > m_folderVersionNo)
        edit(this, m_folderVersionNo, folderVersionNo, &VCloudFolder::folderVersionNoChanged);
}

void VCloudFolder::setFileVersionNo(int fileVersionNo)
{
    if (fileVersionNo > m_fileVersionNo)
        edit(this, m_fileVersionNo, fileVersionNo, &VCloudFolder::fileVersionNoChanged);
}

void VCloudFolder::setUpdateState(int updateState)
{
    edit(this, m_updateState, updateState, &VCloudFolder::updateStateChanged);
}

void VCloudFolder::setChildUpdateState(int childUpdateState)
{
    edit(this, m_childUpdateState, childUpdateState, &VCloudFolder::childUpdateStateChanged);
}

void VCloudFolder::setShowMode(int showMode)
{
    VEntityList::set(this, m_showMode, showMode, &VCloudFolder::showModeChanged);
}

void VCloudFolder::setOrderField(int orderField)
{
    VEntityList::set(this, m_orderField, orderField, &VCloudFolder::orderFieldChanged);
}

void VCloudFolder::setOrderMode(int orderMode)
{
    VEntityList::set(this, m_orderMode, orderMode, &VCloudFolder::orderModeChanged);
}

void VCloudFolder::setNeedSort(bool needSort)
{
    VEntityList::set(this, m_needSort, needSort, &VCloudFolder::needSortChanged);
}

void VCloudFolder::setProjectFolderAttention(int projectFolderAttention)
{
    VEntityList::set(this, m_projectFolderAttention, projectFolderAttention,
                     &VCloudFolder::projectFolderAttentionChanged);
}

void VCloudFolder::setStorageId(QString storageId)
{
    if (m_storageId == storageId)
        return;
    // A folder stored where its parent is inherits the parent's storage.
    if (m_folderType != 21 && m_parent && m_parent->storageId() == storageId)
        m_storageId.clear();
    else
        m_storageId = storageId;
    emit storageIdChanged();
}

void VCloudFolder::setOwnerId(QString ownerId)
{
    VEntityList::set(this, m_ownerId, ownerId, &VCloudFolder::ownerIdChanged);
}

void VCloudFolder::setShareMode(int shareMode)
{
    VEntityList::set(this, m_shareMode, shareMode, &VCloudFolder::shareModeChanged);
}

void VCloudFolder::setLinkFile(QString linkFile)
{
    VEntityList::set(this, m_linkFile, linkFile, &VCloudFolder::linkFileChanged);
}

void VCloudFolder::setProjectGroupIds(QString projectGroupIds)
{
    m_projectGroupIds = projectGroupIds;
}

VCloudFolder* VCloudFolder::folders(int index)
{
    return VEntityList::at(m_folders, index);
}

VCloudFile* VCloudFolder::files(int index)
{
    return VEntityList::at(m_files, index);
}

VCloudItem* VCloudFolder::childs(int index)
{
    return VEntityList::at(m_childs, index);
}

int VCloudFolder::shareMode()
{
    return m_shareMode;
}

int VCloudFolder::shareCount()
{
    return m_shareInfos.size();
}

VCloudShareInfo* VCloudFolder::shareInfo(int index)
{
    return VEntityList::at(m_shareInfos, index);
}

void VCloudFolder::registerChild(VCloudItem* item)
{
    if (m_storage)
        m_storage->registerItem(item);
}

int VCloudFolder::addFile(VCloudFile* file)
{
    if (!file)
        return -1;
    file->setParent(this);
    const int i = VUtils::binarySearchIndex(m_files, file, ascendingNames);
    const QString path = file->getLocalPath();
    const QFileInfo info(path);
    if (!path.isEmpty() && info.isFile() && info.isExecutable()) {
        const QPixmap icon = VIconProvider::getExecutableIcon(path, true);
        if (!icon.isNull())
            file->setIcon(QIcon(icon));
    }
    m_files.insert(i, file);
    emit fileIncrease(i, file);
    countsChanged(FileCount);
    registerChild(file);
    const int j = VUtils::binarySearchIndex(m_childs, static_cast<VCloudItem*>(file),
                                            &VCloudFolder::compareChilds);
    m_childs.insert(j, file);
    emit childIncrease(j, file);
    countsChanged(ChildCount);
    return i;
}

VCloudFolder::Adding::Adding(VCloudFolder* folder) : m_folder(folder)
{
    if (m_folder)
        ++m_folder->m_adding;
}

VCloudFolder::Adding::~Adding()
{
    if (!m_folder || --m_folder->m_adding > 0)
        return;
    m_folder->tellAddedCounts();
}

void VCloudFolder::countsChanged(int changed)
{
    if (m_adding > 0) {
        m_addedCounts |= changed;
        return;
    }
    if (changed & FileCount)
        emit fileCountChanged(m_files.size());
    if (changed & FolderCount)
        emit folderCountChanged(m_folders.size());
    if (changed & ChildCount)
        emit childCountChanged(m_childs.size());
}

void VCloudFolder::tellAddedCounts()
{
    const int added = std::exchange(m_addedCounts, 0);
    if (added == 0)
        return;
    const int adding = std::exchange(m_adding, 0);
    countsChanged(added);
    m_adding = adding;
}

int VCloudFolder::addFolder(VCloudFolder* folder)
{
    if (!folder)
        return -1;
    folder->setParent(this);
    if (m_folderState >= 3 && folder->folderState() < 3)
        folder->setFolderState(folder->folderState() == 1 ? 3 : 4);
    if (folder->m_shareMode == -1 && m_shareMode != -1)
        folder->setShareMode(m_shareMode);
    int i = 0;
    int j = 0;
    if (folder->folderType() >= 20) {
        i = VUtils::binarySearchIndex(m_folders, folder, ascendingNames);
        j = VUtils::binarySearchIndex(m_childs, static_cast<VCloudItem*>(folder),
                                      &VCloudFolder::compareChilds);
    } else if (folder->folderType() == 4) {
        i = 0;
        j = 0;
    } else {
        i = m_folders.size();
        j = m_childs.size();
    }
    m_folders.insert(i, folder);
    m_childs.insert(j, folder);
    registerChild(folder);
    emit folderIncrease(i, folder);
    countsChanged(FolderCount);
    emit childIncrease(j, folder);
    countsChanged(ChildCount);
    return i;
}

void VCloudFolder::removeFile(VCloudFile* file)
{
    if (!file)
        return;
    tellAddedCounts();
    const int c = VEntityList::take(m_childs, static_cast<VCloudItem*>(file));
    if (c >= 0) {
        emit childCountChanged(m_childs.size());
        emit childReduce(c);
    }
    const int f = VEntityList::take(m_files, file);
    if (f >= 0) {
        emit fileCountChanged(m_files.size());
        emit fileReduce(f);
    }
    file->unregisterFromStorage();
    file->setParent(nullptr);
}

void VCloudFolder::removeFolder(VCloudFolder* folder)
{
    if (!folder)
        return;
    tellAddedCounts();
    const int c = VEntityList::take(m_childs, static_cast<VCloudItem*>(folder));
    if (c >= 0) {
        emit childCountChanged(m_childs.size());
        emit childReduce(c);
    }
    const int f = VEntityList::take(m_folders, folder);
    if (f >= 0) {
        emit folderCountChanged(m_folders.size());
        emit folderReduce(f);
    }
    folder->unregisterFromStorage();
    folder->setParent(nullptr);
}

void VCloudFolder::moveFolder(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= m_folders.size() || to >= m_folders.size())
        return;
    m_folders.move(from, to);
    emit folderMove(from, to);
    setNeedSort(true);
}

int VCloudFolder::indexOfFolder(VCloudFolder* folder) const
{
    return m_folders.indexOf(folder);
}

int VCloudFolder::resortInParent()
{
    if (!m_parent)
        return 0;
    const int n = VUtils::getSortedInsertIndex(m_parent->m_folders, this, ascendingNames);
    if (n >= 0)
        m_parent->moveFolder(m_parent->indexOfFolder(this), n);
    return n;
}

int VCloudFolder::rename(QString name)
{
    if (name == m_name)
        return m_parent ? m_parent->indexOfFolder(this) : 0;
    setName(name);
    return resortInParent();
}

VCloudItem* VCloudFolder::getChild(QString id)
{
    if (!m_storage || id.isEmpty())
        return nullptr;
    VCloudItem* item = m_storage->itemMap().value(id);
    if (!item)
        return nullptr;
    if (item->parentFolder() == this)
        return item;
    auto* folder = qobject_cast<VCloudFolder*>(item);
    if (folder && folder->folderState() == 3 && m_folders.contains(folder))
        return folder;
    return nullptr;
}

VCloudFile* VCloudFolder::getChildFile(QString id)
{
    return qobject_cast<VCloudFile*>(getChild(id));
}

VCloudFolder* VCloudFolder::getChildFolder(QString id)
{
    return qobject_cast<VCloudFolder*>(getChild(id));
}

void VCloudFolder::clearChilds(bool needDeleteCache)
{
    const QList<VCloudFile*> files = m_files;
    for (VCloudFile* file : files)
        file->deleteSelf(needDeleteCache, true);
    const QList<VCloudFolder*> folders = m_folders;
    for (VCloudFolder* folder : folders)
        folder->deleteSelf(needDeleteCache, true);
}

QString VCloudFolder::sourceAccount()
{
    if (m_sourceAccount.isEmpty() && !m_sourceId.isEmpty() && m_storage)
        m_sourceAccount = m_storage->getSourceAccount(m_sourceId);
    return m_sourceAccount;
}

QString VCloudFolder::creatorAccount()
{
    if (m_creatorAccount.isEmpty() && !m_createPersonId.isEmpty() && m_storage)
        m_creatorAccount = m_storage->getAccount(m_createPersonId);
    return m_creatorAccount;
}

int VCloudFolder::getProjectMemberType()
{
    if (!m_sourceId.isEmpty() && m_storage && m_storage->agent())
        m_projectMemberType = m_storage->agent()->getProjectMemberType(m_sourceId);
    return m_projectMemberType;
}

void VCloudFolder::setDeleteFolder(bool isDelete)
{
    m_isDeleteFolder = isDelete;
}

bool VCloudFolder::isDeleteFolder()
{
    return m_isDeleteFolder;
}

void VCloudFolder::increaseDownloadFileCount()
{
    ++m_downloadFileCount;
}

void VCloudFolder::reduceDownloadFileCount()
{
    if (m_downloadFileCount > 0)
        --m_downloadFileCount;
}

void VCloudFolder::resetDownloadFileCount()
{
    m_downloadFileCount = 0;
}

VCloudFolder* VCloudFolder::downloadRootFolder() const
{
    return m_downloadRootFolder.data();
}

void VCloudFolder::setDownloadRootFolder(VCloudFolder* folder)
{
    m_downloadRootFolder = folder;
}

void VCloudFolder::sortChilds(int orderField, int orderMode)
{
    setOrderField(orderField);
    setOrderMode(orderMode);
    resortChilds(true);
}

void VCloudFolder::resortChilds(bool force)
{
    if ((force || m_needSort) && m_folderType > 2) {
        m_childs = stableSorted(m_childs, m_orderField, m_orderMode);
        setNeedSort(false);
    }
    emit sortChildsFinished(this);
}

void VCloudFolder::resortChilds()
{
    resortChilds(false);
}

QVariantList VCloudFolder::sortSearchList(int orderField, int orderMode, QVariantList inputList)
{
    setOrderField(orderField);
    setOrderMode(orderMode);
    // The views show what comes back: unsortable folders hand the list back as it came.
    if (m_folderType <= 2)
        return inputList;
    QList<VCloudItem*> items;
    for (const QVariant& value : inputList) {
        if (auto* item = qobject_cast<VCloudItem*>(value.value<QObject*>()))
            items.append(item);
    }
    QVariantList result;
    for (VCloudItem* item : stableSorted(items, m_orderField, m_orderMode))
        result.append(QVariant::fromValue(static_cast<QObject*>(item)));
    return result;
}

QString VCloudFolder::getUniqueName(QString name, int itemType)
{
    if (name.isEmpty())
        return name;
    QString pattern;
    QString base;
    QString suffix;
    QList<int> used;
    if (itemType == FolderItem) {
        pattern = name + QStringLiteral(" (%1)");
        base = name.toLower();
        // Every sibling counts: a scan that stops early can hand out a used number.
        for (VCloudFolder* folder : m_folders)
            VUtils::matchNumberedName(folder->name().toLower(), base, suffix, used);
        VUtils::getFolderNameIndexes(getLocalPath(), base, used);
    } else {
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const QString stem = dot >= 0 ? name.left(dot) : name;
        suffix = dot >= 0 ? name.mid(dot) : QString();
        pattern = stem + QStringLiteral(" (%1)") + suffix;
        base = stem.toLower();
        suffix = suffix.toLower();
        for (VCloudFile* file : m_files)
            VUtils::matchNumberedName(file->name().toLower(), base, suffix, used);
        VUtils::getFileNameIndexes(getLocalPath(), base, suffix, used);
    }
    std::sort(used.begin(), used.end());
    if (used.isEmpty() || used.first() != 0)
        return name;
    int n = 2;
    for (int i = 1; i < used.size(); ++i) {
        if (used.at(i) > n)
            break;
        if (used.at(i) == n)
            ++n;
    }
    return pattern.arg(n);
}

bool VCloudFolder::beShared()
{
    return m_folderState == 3 || m_folderState == 4;
}

bool VCloudFolder::needSave()
{
    return m_rootType != 5 && (m_folderState == 0 || m_folderState == 1);
}

bool VCloudFolder::canWrite()
{
    if (m_folderState == 3 || m_folderState == 4)
        return m_shareMode == 2;
    if (!m_storage || m_storage->state() != 1)
        return false;
    switch (m_folderType) {
        case 3:
        case 99:
            return true;
        case 21:
            return m_createPersonId == m_storage->cloudUserId();
        case 22:
            return m_shareMode == -1;
        default:
            return false;
    }
}

void VCloudFolder::addDownloadTotalFileSize(qulonglong filesize)
{
    m_downloadTotalFileSize += static_cast<qint64>(filesize);
}

qlonglong VCloudFolder::downloadTotalFileSize()
{
    return m_downloadTotalFileSize;
}

void VCloudFolder::emitDownloadProgress(qulonglong bytesRecv)
{
    m_downloadBytesRecved += static_cast<qint64>(bytesRecv);
    emit downloadProgress(m_downloadBytesRecved, static_cast<qulonglong>(m_downloadTotalFileSize));
}

void VCloudFolder::resetDownloadTotalFileSize()
{
    m_downloadTotalFileSize = 0;
}

void VCloudFolder::reduceDownloadTotalFileSize(qulonglong filesize)
{
    if (static_cast<qulonglong>(m_downloadTotalFileSize) >= filesize)
        m_downloadTotalFileSize -= static_cast<qint64>(filesize);
}

void VCloudFolder::resetDownloadBytesRecved()
{
    m_downloadBytesRecved = 0;
}

void VCloudFolder::emitaddFileError(int code, QString error)
{
    emit addFileError(code, error);
}

void VCloudFolder::emitaddFolderError(int code, QString error)
{
    emit addFolderError(code, error);
}

void VCloudFolder::emitmodifyFolderError(int code, QString error)
{
    emit modifyFolderError(code, error);
}

void VCloudFolder::emitmodifyFolderSuccess()
{
    emit modifyFolderSuccess();
}

void VCloudFolder::emitsetFolderShareInfoSuccess()
{
    emit setFolderShareInfoSuccess();
}

void VCloudFolder::emitsetFolderShareInfoError(int code, QString error)
{
    emit setFolderShareInfoError(code, error);
}

void VCloudFolder::emitrefreshFolder()
{
    emit refreshFolder(this);
}

void VCloudFolder::emitLocated()
{
    emit located();
}

void VCloudFolder::emitStartDownload()
{
    emit startDownload();
}

void VCloudFolder::deleteSelf(bool needDeleteCache, bool needNotify)
{
    const QList<VCloudFolder*> folders = m_folders;
    for (VCloudFolder* folder : folders)
        folder->deleteSelf(needDeleteCache, false);
    const QList<VCloudFile*> files = m_files;
    for (VCloudFile* file : files)
        file->deleteSelf(needDeleteCache, false);
    m_childs.clear();
    m_files.clear();
    m_folders.clear();
    unregisterPath();
    if (needDeleteCache)
        deleteCache();
    if (m_parent && needNotify)
        m_parent->removeFolder(this);
    else
        unregisterFromStorage();
    if (m_parent)
        setParent(nullptr);
    deleteLater();
}

bool VCloudFolder::deleteCache()
{
    const QString path = getLocalPath();
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return true;
    if (QDir().rmdir(path))
        return true;
    qDebug().noquote() << "delete folder" << path << " faild!";
    return VUtils::removeFolder(path);
}

// ---- rows

QJsonObject VCloudFolder::getInfo()
{
    QJsonObject row = VCloudItem::getInfo();
    row.insert(QStringLiteral("InnerId"), m_innerId);
    row.insert(QStringLiteral("ItemIndex"), m_itemIndex);
    row.insert(QStringLiteral("LevelCode"), m_levelCode);
    row.insert(QStringLiteral("FolderState"), m_folderState);
    row.insert(QStringLiteral("FolderType"), m_folderType);
    row.insert(QStringLiteral("SourceId"), m_sourceId);
    row.insert(QStringLiteral("FolderVersionNo"), m_folderVersionNo);
    row.insert(QStringLiteral("FileVersionNo"), m_fileVersionNo);
    row.insert(QStringLiteral("UpdateState"), m_updateState);
    row.insert(QStringLiteral("ChildUpdateState"), m_childUpdateState);
    return row;
}

void VCloudFolder::fillInfo(const QJsonObject& row)
{
    doFillInfo(row, true);
}

void VCloudFolder::updateInfo(const QJsonObject& row)
{
    doFillInfo(row, false);
}

void VCloudFolder::doFillInfo(const QJsonObject& row, bool takeVersions)
{
    if (row.isEmpty())
        return;
    const QString oldName = m_name;
    if (VCloudRow::has(row, "ItemType") && VCloudRow::number(row, "ItemType") == 3) {
        // A department shown as a folder.
        setId(VCloudRow::text(row, "Id"));
        setRootType(6);
        setName(VCloudRow::text(row, "Name"));
        setExt(QStringLiteral("folder"));
        const QString person = VCloudRow::text(row, "CreatePersonId");
        const QDateTime date = VCloudRow::date(row, "CreateDate");
        setLastModifyPersonId(person);
        setLastModifyDate(date);
        setCreatePersonId(person);
        setCreateDate(date);
        setFolderType(22);
        setSourceId(m_id);
        setLocalState(1);
        setRecordState(0);
    } else {
        VCloudItem::fillInfo(row);
        if (VCloudRow::has(row, "InnerId"))
            setInnerId(VCloudRow::text(row, "InnerId"));
        if (VCloudRow::has(row, "ItemIndex"))
            setItemIndex(VCloudRow::number(row, "ItemIndex"));
        if (VCloudRow::has(row, "LevelCode"))
            setLevelCode(VCloudRow::text(row, "LevelCode"));
        if (VCloudRow::has(row, "FolderType"))
            setFolderType(VCloudRow::number(row, "FolderType"));
        if (VCloudRow::has(row, "SourceId"))
            setSourceId(VCloudRow::text(row, "SourceId"));
        if (VCloudRow::has(row, "StorageId") && VCloudRow::has(row, "FolderState")) {
            const QString rowStorage = VCloudRow::text(row, "StorageId");
            const int state = VCloudRow::number(row, "FolderState");
            if (m_storage && rowStorage == m_storage->id()) {
                setFolderState(state);
                setShowName(m_folderType == 4   ? QStringLiteral("资料管理")
                            : m_folderType == 5 ? QStringLiteral("公司资料")
                                                : QString());
            } else if (m_folderState == 3 && state == 0) {
                setFolderState(m_parent && m_parent->beShared() ? 4 : 0);
                setShowName(QString());
            }
            setStorageId(rowStorage);
        }
        if (takeVersions) {
            setFolderVersionNo(VCloudRow::number(row, "FolderVersionNo"));
            setFileVersionNo(VCloudRow::number(row, "FileVersionNo"));
        }
        if (VCloudRow::has(row, "UpdateState"))
            setUpdateState(VCloudRow::number(row, "UpdateState"));
        if (VCloudRow::has(row, "ChildUpdateState"))
            setChildUpdateState(VCloudRow::number(row, "ChildUpdateState"));
        setRecordState(VCloudRow::has(row, "RecordState") ? VCloudRow::number(row, "RecordState")
                                                          : 0);
    }
    if (m_name != oldName)
        resortInParent();
}

VCloudFile* VCloudFolder::createFile(const QJsonObject& row, bool full)
{
    auto* file = new VCloudFile(m_storage, this);
    if (full)
        file->fillInfo(row);
    else
        file->doFillInfo(row, false);
    return file;
}

VCloudFile* VCloudFolder::addFileFromJson(const QJsonObject& row, bool full)
{
    VCloudFile* file = createFile(row, full);
    addFile(file);
    return file;
}

VCloudFolder* VCloudFolder::createFolder(const QJsonObject& row)
{
    auto* folder = new VCloudFolder(m_storage, this, 1);
    folder->doFillInfo(row, false);
    return folder;
}

VCloudFolder* VCloudFolder::addFolderFromJson(const QJsonObject& row)
{
    VCloudFolder* folder = createFolder(row);
    addFolder(folder);
    return folder;
}

VCloudFolder* VCloudFolder::createProjectFolder(const QJsonObject& row)
{
    auto* folder = new VCloudFolder(m_storage, this, 1);
    const QString id = VCloudRow::text(row, "Id");
    folder->setId(id);
    folder->setSourceId(id);
    folder->setLocalState(1);
    folder->setFolderType(21);
    const QString name = VCloudRow::text(row, "Name");
    folder->setName(name.isEmpty() ? QStringLiteral("（空）") : name);
    int attention = 1;
    if (VCloudRow::has(row, "Attention")) {
        // The bridge's project data carries it as true or false.
        const QJsonValue value = row.value(QLatin1String("Attention"));
        attention = value.isBool() ? (value.toBool() ? 1 : 0) : VCloudRow::number(row, "Attention");
    }
    folder->setProjectFolderAttention(attention);
    folder->setExt(QStringLiteral("folder"));
    const QString person = VCloudRow::text(row, "CreatePersonId");
    const QDateTime date = VCloudRow::date(row, "CreateDate");
    folder->setLastModifyPersonId(person);
    folder->setLastModifyDate(date);
    folder->setCreatePersonId(person);
    folder->setCreateDate(date);
    folder->setRootType(m_rootType);
    return folder;
}

VCloudFolder* VCloudFolder::createDepartmentFolder(const QJsonObject& row)
{
    auto* folder = new VCloudFolder(m_storage, this, 1);
    folder->setId(VCloudRow::text(row, "Id"));
    folder->setCreatePersonId(VCloudRow::text(row, "CreatePersonId"));
    folder->setCreateDate(VCloudRow::date(row, "CreateDate"));
    folder->setLocalState(1);
    folder->setFolderType(22);
    if (VCloudRow::has(row, "CompanyId"))
        folder->setSourceId(VCloudRow::text(row, "CompanyId"));
    QString name = QStringLiteral("（空）");
    if (VCloudRow::has(row, "Name"))
        name = VCloudRow::text(row, "Name");
    if (VCloudRow::has(row, "FolderName"))
        name = VCloudRow::text(row, "FolderName");
    folder->setName(name);
    folder->setExt(QStringLiteral("folder"));
    return folder;
}

VCloudFolder* VCloudFolder::newChildFolder(QString name, int folderType)
{
    auto* folder = new VCloudFolder(m_storage, this, 1);
    folder->setId(VUtils::createUuid());
    folder->setParent(this);
    folder->setName(name);
    folder->setExt(QStringLiteral("folder"));
    folder->setRootType(m_rootType);
    folder->setLocalState(1);
    folder->setItemStatus(0);
    folder->setFolderState(0);
    folder->setFolderType(folderType);
    return folder;
}

VCloudFile* VCloudFolder::addLocalFile(QString path, int linkState)
{
    const QFileInfo info(path);
    auto* file = new VCloudFile(m_storage, nullptr);
    file->setLinkFile(path);
    file->setLinkState(linkState);
    file->setId(VUtils::createUuid());
    if (info.isFile() && info.isExecutable()) {
        const QPixmap icon = VIconProvider::getExecutableIcon(path, true);
        if (!icon.isNull())
            file->setIcon(QIcon(icon));
    }
    file->setLocalState(1);
    file->setItemStatus(0);
    file->setRecordState(1);
    file->setName(info.fileName());
    file->setExt(info.suffix());
    file->setSize(info.size());
    file->setRootType(m_rootType);
    file->setCreateDate(info.birthTime().isValid() ? info.birthTime() : info.lastModified());
    file->setLastModifyDate(info.lastModified());
    addFile(file);
    return file;
}

void VCloudFolder::resetFolderState()
{
    setOwnerId(QString());
    setStorageId(m_parent ? m_parent->storageId() : QString());
    setShareMode(0);
    setFolderState(0);
    setShowName(QString());
}

void VCloudFolder::resetProjectFolder(const QJsonObject& row)
{
    resetFolderState();
    const QString id = VCloudRow::text(row, "Id");
    setId(id);
    setSourceId(id);
    setCreatePersonId(VCloudRow::text(row, "CreatePersonId"));
    setLocalState(1);
}

// ---- share entries and rights

void VCloudFolder::addShareInfo(const QJsonObject& row)
{
    auto* info = new VCloudShareInfo(this);
    info->fillInfo(row);
    m_shareInfos.append(info);
    emit shareCountChanged(m_shareInfos.size());
}

VCloudShareInfo* VCloudFolder::getShareInfo(QString id)
{
    for (VCloudShareInfo* info : qAsConst(m_shareInfos)) {
        if (info->id() == id)
            return info;
    }
    return nullptr;
}

void VCloudFolder::removeShareInfo(QString id)
{
    for (auto it = m_shareInfos.begin(); it != m_shareInfos.end();) {
        if ((*it)->id() == id) {
            (*it)->deleteLater();
            it = m_shareInfos.erase(it);
        } else {
            ++it;
        }
    }
}

void VCloudFolder::mergeShareInfos(const QJsonArray& rows)
{
    QSet<QString> stale;
    for (VCloudShareInfo* info : qAsConst(m_shareInfos))
        stale.insert(info->id());
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        const QString id = VCloudRow::text(row, "Id");
        if (!stale.contains(id)) {
            addShareInfo(row);
            continue;
        }
        if (VCloudShareInfo* info = getShareInfo(id))
            info->fillInfo(row);
        stale.remove(id);
    }
    if (stale.isEmpty())
        return;
    for (const QString& id : qAsConst(stale))
        removeShareInfo(id);
    emit shareCountChanged(m_shareInfos.size());
}

int VCloudFolder::getShareAuth(QString userId)
{
    if (m_shareInfos.isEmpty())
        return 0;
    const QString cloudUser = m_storage ? m_storage->cloudUserId() : QString();
    const QStringList groups = m_storage ? m_storage->getProjectGroupIds(m_sourceId, userId)
                                               .split(QLatin1Char(';'), Qt::SkipEmptyParts)
                                         : QStringList();
    int auth = 0;
    for (VCloudShareInfo* info : qAsConst(m_shareInfos)) {
        const int type = info->shareTargetType();
        const bool applies = (type == 1 && info->shareTargetId() == cloudUser) ||
                             (type == 2 && groups.contains(info->shareTargetId())) || type == 3;
        if (applies)
            auth = qMax(auth, info->shareMode());
    }
    if (auth == 2 && (!m_storage || m_storage->storageType() != 2) && getProjectMemberType() == 4)
        auth = 1;
    return auth;
}

void VCloudFolder::setShareModeTree(int shareMode)
{
    if (m_folderState == 3 && m_storage && shareMode < getShareAuth(m_storage->cloudUserId()))
        return;
    setShareMode(shareMode);
    for (VCloudFolder* folder : qAsConst(m_folders))
        folder->setShareModeTree(shareMode);
}

void VCloudFolder::updateShareMode(int shareMode)
{
    if (m_parent && m_parent->beShared() && shareMode < m_parent->shareMode())
        shareMode = m_parent->shareMode();
    if (shareMode == m_shareMode)
        return;
    setShareMode(shareMode);
    for (VCloudFolder* folder : qAsConst(m_folders))
        folder->setShareModeTree(shareMode);
}

void VCloudFolder::updateShareState()
{
    if (!beShared())
        return;
    int auth = getShareAuth(m_storage ? m_storage->cloudUserId() : QString());
    const bool parentShared = m_parent && m_parent->beShared();
    if (auth < 1 && !parentShared) {
        // The share to the user has ended.
        setFolderState(0);
        updateShareMode(0);
        setChildUpdateState(0);
        setShowName(QString());
        emit refreshFolder(this);
        return;
    }
    if (auth < 1) {
        setFolderState(4);
        auth = m_parent->shareMode();
    } else {
        setFolderState(3);
    }
    updateShareMode(auth);
}

void VCloudFolder::refreshMemberShowNames()
{
    if (m_folderType != 21 || !m_storage)
        return;
    // Each shared sub-folder has its own owner, so each gets its own name.
    for (VCloudFolder* folder : qAsConst(m_folders)) {
        if (!folder->beShared())
            continue;
        const QString member = m_storage->getMemberName(folder->sourceId(), folder->ownerId());
        folder->setShowName(folder->name() + QStringLiteral("[%1]").arg(member));
    }
}

// ---- pictures

bool VCloudFolder::hasImageInFolder()
{
    for (VCloudFile* file : qAsConst(m_files)) {
        if (VUtils::isImageFile(file->ext()))
            return true;
    }
    return false;
}

int VCloudFolder::getImageCount()
{
    int count = 0;
    for (VCloudFile* file : qAsConst(m_files)) {
        if (VUtils::isImageFile(file->ext()))
            ++count;
    }
    return count;
}

void VCloudFolder::showPicture(VCloudFile* file, bool next)
{
    VTolvaneAgent* agent = m_storage ? m_storage->agent() : nullptr;
    if (!agent || !m_storage)
        return;
    const QString cache = file->filePreviewCache();
    if (file->isCached()) {
        if (next)
            agent->emitGetNextPicSuccess(1, m_id, file->id(), file->getLocalPath(), cache, true);
        else
            agent->emitGetPrePicSuccess(1, m_id, file->id(), file->getLocalPath(), cache, true);
        return;
    }
    if (next)
        agent->emitGetNextPicSuccess(1, m_id, file->id(), cache, cache, false);
    else
        agent->emitGetPrePicSuccess(1, m_id, file->id(), cache, cache, false);
    emit m_storage->downloadFile(file->id(), true);
}

void VCloudFolder::getFirstImage()
{
    for (VCloudFile* file : qAsConst(m_files)) {
        if (!VUtils::isImageFile(file->ext()))
            continue;
        if (file->isCached()) {
            showPicture(file, true);
        } else if (m_storage) {
            emit m_storage->downloadFile(file->id(), true);
        }
        return;
    }
}

int VCloudFolder::indexOfChildFile(const QString& fileId, const char* caller, VCloudFile** file)
{
    *file = getChildFile(fileId);
    if (!*file)
        return -1;
    const int index = m_files.indexOf(*file);
    if (index < 0)
        qDebug() << caller << "index:" << index;
    return index;
}

int VCloudFolder::neighbourImage(int index, int step) const
{
    if (index < 0)
        return -1;
    for (int i = index + step; i >= 0 && i < m_files.size(); i += step) {
        if (VUtils::isImageFile(m_files.at(i)->ext()))
            return i;
    }
    return -1;
}

void VCloudFolder::getNextPic(QString fileId)
{
    VCloudFile* file = nullptr;
    const int next = neighbourImage(indexOfChildFile(fileId, "VCloudFolder::getNextPic", &file), 1);
    if (next >= 0)
        showPicture(m_files.at(next), true);
    else if (m_storage && m_storage->agent())
        m_storage->agent()->emitGetNextPicError();
}

void VCloudFolder::getPrePic(QString fileId)
{
    VCloudFile* file = nullptr;
    const int previous =
        neighbourImage(indexOfChildFile(fileId, "VCloudFolder::getPrePic", &file), -1);
    if (previous >= 0)
        showPicture(m_files.at(previous), false);
    else if (m_storage && m_storage->agent())
        m_storage->agent()->emitGetPrePicError();
}

void VCloudFolder::getNextOrPrePic(QString fileId)
{
    VCloudFile* file = nullptr;
    const int index = indexOfChildFile(fileId, "VCloudFolder::getNextOrPrePic", &file);
    if (!file || index < 0) {
        if (!file)
            qDebug() << "VCloudFolder::getNextOrPrePic" << QStringLiteral("获取file对象失败");
        if (m_storage && m_storage->agent())
            m_storage->agent()->emitCloseImage();
        return;
    }
    const int next = neighbourImage(index, 1);
    const int previous = neighbourImage(index, -1);
    if (next >= 0)
        showPicture(m_files.at(next), true);
    else if (previous >= 0)
        showPicture(m_files.at(previous), false);
}
