/*
 * Keeps a cloud node's fields in step with the two maps of its storage and with its cached copy on
 * disk. The node holds no path: getLocalPath() builds it from the parent chain, so setName()
 * leaves the path map before the name changes and enters it again afterwards. Edits that must
 * reach the cache row, such as a new name or date, call markChanged(), directly or through edit(),
 * before they signal. fillInfo() feeds a row through the same setters, and getInfo() builds the
 * row to be saved.
 */
#include "VCloudItem.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "VCloudFolder.h"
#include "VCloudRow.h"
#include "VCloudStorage.h"
#include "VFileOps.h"
#include "VSafePath.h"
#include "VUtils.h"

VCloudItem::VCloudItem(QObject* parent) : QObject(parent) {}

VCloudItem::VCloudItem(VCloudStorage* storage, int itemType, QObject* parent)
    : QObject(parent), m_storage(storage), m_itemType(itemType)
{
}

VCloudStorage* VCloudItem::storage() const
{
    return m_storage.data();
}

VCloudFolder* VCloudItem::parentFolder() const
{
    return m_parent.data();
}

QString VCloudItem::showName() const
{
    return m_showName.isEmpty() ? m_name : m_showName;
}

void VCloudItem::markChanged()
{
    if (VRecordState::markModified(m_recordState))
        emit recordStateChanged();
}

void VCloudItem::parentNeedsSort(int orderField)
{
    // Order field 0 flags the parent whatever it sorts by, another number only when it is the
    // parent's current order. With a parent ordered by 4, a new modify date (4) flags it and a new
    // extension (3) does not.
    if (m_parent && (orderField == 0 || m_parent->orderField() == orderField))
        m_parent->setNeedSort(true);
}

void VCloudItem::unregisterPath()
{
    if (!m_storage)
        return;
    auto& paths = m_storage->pathMap();
    const auto it = paths.find(getLocalPath());
    // Another node may be registered under the same path; its entry must stay, so only one that
    // points at this node goes.
    if (it != paths.end() && it.value() == this)
        paths.erase(it);
}

void VCloudItem::unregisterFromStorage()
{
    if (m_storage)
        m_storage->unregisterItem(this);
}

void VCloudItem::registerPath()
{
    if (!m_storage)
        return;
    const QString path = getLocalPath();
    // A detached node has an empty path, and entering it would put such nodes under one shared
    // key.
    if (!path.isEmpty())
        m_storage->pathMap().insert(path, this);
}

void VCloudItem::setItemType(int itemType)
{
    VEntityList::set(this, m_itemType, itemType, &VCloudItem::itemTypeChanged);
}

void VCloudItem::setParent(VCloudFolder* folder)
{
    if (m_parent.data() == folder)
        return;
    // Getting a first parent places the node and is no edit; only leaving a live parent marks it
    // changed.
    const bool oldAlive = !m_parent.isNull();
    m_parent = folder;
    // The qualified call is needed because this class's own setParent() hides the base one. It
    // also makes the folder the owner, which deletes the node along with itself; a null folder
    // leaves the node without an owner.
    QObject::setParent(folder);
    if (oldAlive)
        markChanged();
    emit parentChanged();
}

void VCloudItem::setRootType(int rootType)
{
    edit(this, m_rootType, rootType, &VCloudItem::rootTypeChanged);
}

void VCloudItem::setId(QString id)
{
    if (m_id == id)
        return;
    // Moves the map entry only if the old key leads to this node. With "a" in the map, a new id
    // "b" replaces the key, and an empty id just removes it. A node that had no id so far is not
    // entered here.
    if (!m_id.isEmpty() && m_storage) {
        auto& items = m_storage->itemMap();
        const auto it = items.find(m_id);
        if (it != items.end() && it.value() == this) {
            items.erase(it);
            if (!id.isEmpty())
                items.insert(id, this);
        }
    }
    m_id = id;
    emit idChanged();
}

void VCloudItem::setIdOnly(const QString& id)
{
    // The map entry, if there is one, stays under the old id. A later setId() searches by the new
    // id and will not find it, so the caller has to keep the map right.
    m_id = id;
    emit idChanged();
}

void VCloudItem::setIcon(QIcon icon)
{
    // QIcon has no equality operator, so there is no early return: the same icon set twice marks
    // and signals twice.
    m_icon = icon;
    markChanged();
    emit iconChanged();
}

void VCloudItem::setName(QString name)
{
    if (m_name == name)
        return;
    const QString oldName = m_name;
    const QString oldShowName = m_showName;
    // A longer shown name follows the rename: "plan (2)" becomes "draft (2)" when "plan" becomes
    // "draft". An empty old name is kept out because replace() would then insert the new name
    // around every character.
    if (!m_showName.isEmpty() && !oldName.isEmpty())
        m_showName.replace(oldName, name, Qt::CaseSensitive);
    // The old path and the map entry both depend on m_name, so they are dealt with before it
    // changes.
    const QString oldPath = getLocalPath();
    unregisterPath();

    // isCached() looks on disk under the current name, so it must be asked while m_name is still
    // the old one.
    if (!oldName.isEmpty() && isCached()) {
        m_name = name;
        const QString newPath = getLocalPath();
        // A refused name has no local path: the cached copy is left where it is.
        if (!newPath.isEmpty() && newPath != oldPath) {
            // Bit 2 goes up before the disk is touched and is lowered here only if the rename
            // fails. Folder types 6 and 21 don't get this far, as their path ignores the name and
            // stays equal.
            setFileStatusOn(2);
            const bool renamed = VFileOps::rename(oldPath, newPath);
            if (!renamed) {
                // Rolls back both names, and below the map entry that unregisterPath() took out.
                // No signal is sent, since observers still hold the right values.
                setFileStatusOff(2);
                m_name = oldName;
                m_showName = oldShowName;
                qDebug().noquote() << "VCloudItem::setName"
                                   << QStringLiteral("修改名称失败,原名称:") + oldPath +
                                          QStringLiteral(",新名字:") + newPath;
                if (m_storage && !oldPath.isEmpty())
                    m_storage->pathMap().insert(oldPath, this);
                return;
            }
        }
    } else {
        m_name = name;
    }
    // Has to follow the assignment, because the key is built from the new name.
    registerPath();
    parentNeedsSort(0);
    markChanged();
    // The shown name follows the name (a connection per item would cost more than the item).
    emit showNameChanged();
    emit nameChanged();
}

void VCloudItem::setShowName(QString showName)
{
    // An empty value makes showName() fall back to the name. The text is not part of getInfo(), so
    // the record state is left alone.
    VEntityList::set(this, m_showName, showName, &VCloudItem::showNameChanged);
}

void VCloudItem::setExt(QString ext)
{
    if (edit(this, m_ext, ext, &VCloudItem::extChanged))
        parentNeedsSort(3);
}

void VCloudItem::setVersionNo(int versionNo)
{
    edit(this, m_versionNo, versionNo, &VCloudItem::versionNoChanged);
}

void VCloudItem::setLastModifyDate(QDateTime lastModifyDate)
{
    if (edit(this, m_lastModifyDate, lastModifyDate, &VCloudItem::lastModifyDateChanged))
        parentNeedsSort(4);
}

void VCloudItem::setLastModifyPersonId(QString lastModifyPersonId)
{
    edit(this, m_lastModifyPersonId, lastModifyPersonId, &VCloudItem::lastModifyPersonIdChanged);
}

void VCloudItem::setCreateDate(QDateTime createDate)
{
    edit(this, m_createDate, createDate, &VCloudItem::createDateChanged);
}

void VCloudItem::setCreatePersonId(QString createPersonId)
{
    edit(this, m_createPersonId, createPersonId, &VCloudItem::createPersonIdChanged);
}

void VCloudItem::setLocalState(int localState)
{
    VEntityList::set(this, m_localState, localState, &VCloudItem::localStateChanged);
}

void VCloudItem::setItemStatus(int itemStatus)
{
    // edit() takes signals without arguments and this one carries the new status, so its steps are
    // written out.
    if (!VEntityList::assign(m_itemStatus, itemStatus))
        return;
    markChanged();
    emit itemStatusChanged(itemStatus);
}

void VCloudItem::setRecordState(int recordState)
{
    if (VRecordState::accept(m_recordState, recordState))
        emit recordStateChanged();
}

void VCloudItem::setIsDeleting(bool isDeleting)
{
    VEntityList::set(this, m_isDeleting, isDeleting, &VCloudItem::isDeletingChanged);
}

void VCloudItem::setFileStatusOn(int fileStatus)
{
    // Statuses are bit positions from 0 to 31; shifting a 32-bit value by more, or by a negative
    // count, is undefined. Status 2 gives 1 << 2 = 4, which turns a mask of 1 into 5.
    if (fileStatus >= 0 && fileStatus < 32)
        m_fileStatus |= (1u << fileStatus);
}

void VCloudItem::setFileStatusOff(int fileStatus)
{
    // The inverted mask clears just this bit: 5 with status 2 off is 5 & ~4 = 1.
    if (fileStatus >= 0 && fileStatus < 32)
        m_fileStatus &= ~(1u << fileStatus);
}

int VCloudItem::hasFileStatus(int fileStatus)
{
    if (fileStatus < 0 || fileStatus >= 32)
        return 0;
    return (m_fileStatus & (1u << fileStatus)) ? 1 : 0;
}

QString VCloudItem::getLocalPath()
{
    // Climbs the parents on each call, so a path kept by a caller is stale once a folder above is
    // renamed or moved.
    if (m_parent) {
        const QString parentPath = m_parent->getLocalPath();
        auto* folder = qobject_cast<VCloudFolder*>(this);
        // These two types take two levels on disk, named by accounts and not by the folder's name:
        // below parent path P, source "a" and creator "b" give P/a/b.
        if (folder && (folder->folderType() == 6 || folder->folderType() == 21)) {
            const QString source = VSafePath::resolve(parentPath, folder->sourceAccount());
            return VSafePath::resolve(source, folder->creatorAccount());
        }
        return VSafePath::resolve(parentPath, m_name);
    }
    // Only the root lies at the top: a node taken out of the tree has no copy of its own.
    if (m_storage && m_storage->root() == this)
        return VSafePath::resolve(m_storage->cacheRoot(), m_storage->userAccount());
    return QString();
}

bool VCloudItem::isCached()
{
    if (m_name.isEmpty())
        return false;
    const QString path = getLocalPath();
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // The kind must match too: a folder lying at a file's path is not its cached copy.
    if (m_itemType == FileItem)
        return info.isFile();
    if (m_itemType == FolderItem)
        return info.isDir();
    return false;
}

bool VCloudItem::isUploading()
{
    // Shares no value with isDownloading(), so a node is never both; status 0, for one, is
    // neither.
    return m_itemStatus == 2 || m_itemStatus == 6 || m_itemStatus == 8;
}

bool VCloudItem::isDownloading()
{
    return m_itemStatus == 1 || m_itemStatus == 5 || m_itemStatus == 7;
}

void VCloudItem::emitRename()
{
    emit cloudItemRename();
}

void VCloudItem::emitFileClicked()
{
    emit cloudItemClicked();
}

void VCloudItem::emitLoseFocus()
{
    emit loseFocus();
}

void VCloudItem::emitDeleteFileError(int code, QString error)
{
    emit deleteFileError(code, error);
}

void VCloudItem::emitDeleteFileSuccess()
{
    emit deleteFileSuccess();
}

void VCloudItem::emitMoveChildListError(int code, QString error)
{
    emit moveChildListError(code, error);
}

void VCloudItem::deleteSelf(bool, bool) {}

void VCloudItem::deleteSelf(bool needDeleteCache)
{
    deleteSelf(needDeleteCache, true);
}

void VCloudItem::deleteSelf()
{
    deleteSelf(true, true);
}

bool VCloudItem::deleteCache()
{
    return true;
}

int VCloudItem::getItemType(const QJsonObject& row)
{
    if (row.isEmpty())
        return 0;
    // An explicit type wins over the names and is returned unchecked. Without it, a row with both
    // names counts as a folder, because FolderName is tested first.
    if (VCloudRow::has(row, "ItemType"))
        return VCloudRow::number(row, "ItemType");
    if (VCloudRow::has(row, "FolderName"))
        return FolderItem;
    if (VCloudRow::has(row, "FileName"))
        return FileItem;
    return 0;
}

QJsonObject VCloudItem::getInfo()
{
    QJsonObject row;
    row.insert(QStringLiteral("Id"), m_id);
    row.insert(QStringLiteral("ItemType"), m_itemType);
    if (m_storage)
        row.insert(QStringLiteral("StorageId"), m_storage->id());
    row.insert(QStringLiteral("RootType"), m_rootType);
    if (m_itemType == FileItem) {
        if (m_parent) {
            row.insert(QStringLiteral("FolderId"), m_parent->id());
            row.insert(QStringLiteral("FolderInnerId"), m_parent->innerId());
        }
        row.insert(QStringLiteral("FileName"), m_name);
        row.insert(QStringLiteral("FileExt"), m_ext);
    } else {
        // A parent of type 11 is left out, so a folder directly below it is saved without a parent
        // id. Files have no such exception.
        if (m_parent && m_parent->folderType() != 11) {
            row.insert(QStringLiteral("ParentId"), m_parent->id());
            row.insert(QStringLiteral("InnerParentId"), m_parent->innerId());
        }
        row.insert(QStringLiteral("FolderName"), m_name);
    }
    row.insert(QStringLiteral("VersionNo"), m_versionNo);
    row.insert(QStringLiteral("LastModifyPersonId"), m_lastModifyPersonId);
    row.insert(QStringLiteral("LastModifyDate"), VUtils::dateTimeToJson(m_lastModifyDate));
    row.insert(QStringLiteral("CreatePersonId"), m_createPersonId);
    row.insert(QStringLiteral("CreateDate"), VUtils::dateTimeToJson(m_createDate));
    row.insert(QStringLiteral("ItemStatus"), m_itemStatus);
    row.insert(QStringLiteral("LocalState"), m_localState);
    row.insert(QStringLiteral("RecordState"), m_recordState);
    return row;
}

void VCloudItem::fillInfo(const QJsonObject& row)
{
    // Without this stop, the setters called below without a key check, such as setId(), would run
    // on an empty row.
    if (row.isEmpty())
        return;
    setId(VCloudRow::text(row, "Id"));
    if (VCloudRow::has(row, "RootType"))
        setRootType(VCloudRow::number(row, "RootType"));
    // The type comes before the names because it picks which keys are read.
    if (VCloudRow::has(row, "ItemType"))
        setItemType(VCloudRow::number(row, "ItemType"));
    if (m_itemType == FileItem) {
        setName(VCloudRow::text(row, "FileName"));
        setExt(VCloudRow::text(row, "FileExt"));
    } else {
        // FolderName is read last and wins when both keys are there. Since setName() also renames
        // a cached copy, a row with a changed name can move the folder on disk.
        if (VCloudRow::has(row, "Name"))
            setName(VCloudRow::text(row, "Name"));
        if (VCloudRow::has(row, "FolderName"))
            setName(VCloudRow::text(row, "FolderName"));
        setExt(QStringLiteral("folder"));
    }
    // A missing version or status keeps the present value, whereas a missing LocalState falls back
    // to 0.
    if (VCloudRow::has(row, "VersionNo"))
        setVersionNo(VCloudRow::number(row, "VersionNo"));
    setLastModifyPersonId(VCloudRow::text(row, "LastModifyPersonId"));
    setLastModifyDate(VCloudRow::date(row, "LastModifyDate"));
    setCreatePersonId(VCloudRow::text(row, "CreatePersonId"));
    setCreateDate(VCloudRow::date(row, "CreateDate"));
    if (VCloudRow::has(row, "ItemStatus"))
        setItemStatus(VCloudRow::number(row, "ItemStatus"));
    // The parent ids and RecordState of the row are not read: placing the node in the tree is left
    // to the caller, and the setters above may have marked it changed.
    setLocalState(VCloudRow::has(row, "LocalState") ? VCloudRow::number(row, "LocalState") : 0);
}
