/*
 * Declares the node that folders and files of the cloud tree have in common, with its values
 * exposed as Qt properties. A parent folder owns its nodes through QObject, while the node's own
 * links to storage and folder are QPointers that turn null when their object dies. Edits of saved
 * values such as dates go through edit(), which marks the record changed before it signals. The
 * virtual methods are the points where a subclass can add its own row columns, path and deletion.
 */
#pragma once

#include <QDateTime>
#include <QIcon>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include "VEntityList.h"

// Folders are nodes themselves, so their header needs this one first; naming the classes here
// avoids an include circle.
class VCloudStorage;
class VCloudFolder;

// A node of the cloud tree: the common part of folders and files.
class VCloudItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(VCloudStorage* storage READ storage CONSTANT)
    Q_PROPERTY(int itemType READ itemType WRITE setItemType NOTIFY itemTypeChanged)
    Q_PROPERTY(VCloudFolder* parent READ parentFolder WRITE setParent NOTIFY parentChanged)
    Q_PROPERTY(int rootType READ rootType WRITE setRootType NOTIFY rootTypeChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon NOTIFY iconChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString showName READ showName WRITE setShowName NOTIFY showNameChanged)
    Q_PROPERTY(QString ext READ ext WRITE setExt NOTIFY extChanged)
    Q_PROPERTY(int versionNo READ versionNo WRITE setVersionNo NOTIFY versionNoChanged)
    Q_PROPERTY(QDateTime lastModifyDate READ lastModifyDate WRITE setLastModifyDate NOTIFY
                   lastModifyDateChanged)
    Q_PROPERTY(QString lastModifyPersonId READ lastModifyPersonId WRITE setLastModifyPersonId NOTIFY
                   lastModifyPersonIdChanged)
    Q_PROPERTY(QDateTime createDate READ createDate WRITE setCreateDate NOTIFY createDateChanged)
    Q_PROPERTY(QString createPersonId READ createPersonId WRITE setCreatePersonId NOTIFY
                   createPersonIdChanged)
    Q_PROPERTY(int localState READ localState WRITE setLocalState NOTIFY localStateChanged)
    Q_PROPERTY(int itemStatus READ itemStatus WRITE setItemStatus NOTIFY itemStatusChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
    Q_PROPERTY(bool isDeleting READ isDeleting WRITE setIsDeleting NOTIFY isDeletingChanged)

public:
    // These numbers are written to rows as ItemType and compared again after reading, so changing
    // one would misread rows already saved. itemType() can also be 0, which is none of them.
    enum ItemType
    {
        FolderItem = 1,
        FileItem = 2,
        OtherItem = 3
    };

    // Leaves the type at 0 and the storage null, so the node has no local path until it gets a
    // parent folder.
    explicit VCloudItem(QObject* parent = nullptr);
    // Enters neither map. setId() only re-keys an entry that exists, so the first entry in the
    // item map has to be made by other code.
    VCloudItem(VCloudStorage* storage, int itemType, QObject* parent);

    VCloudStorage* storage() const;
    // Not named parent(), because QObject already has a method of that name that returns the
    // owner.
    VCloudFolder* parentFolder() const;
    int itemType() const { return m_itemType; }
    int rootType() const { return m_rootType; }
    QString id() const { return m_id; }
    QIcon icon() const { return m_icon; }
    QString name() const { return m_name; }
    QString showName() const;
    QString ext() const { return m_ext; }
    int versionNo() const { return m_versionNo; }
    QDateTime lastModifyDate() const { return m_lastModifyDate; }
    QString lastModifyPersonId() const { return m_lastModifyPersonId; }
    QDateTime createDate() const { return m_createDate; }
    QString createPersonId() const { return m_createPersonId; }
    int localState() const { return m_localState; }
    int itemStatus() const { return m_itemStatus; }
    int recordState() const { return m_recordState; }
    bool isDeleting() const { return m_isDeleting; }

    // The row's item type: "ItemType", else 1 with "FolderName", 2 with "FileName", else 0.
    static int getItemType(const QJsonObject& row);
    // The node's row for the cache database, and the node part of every row reader.
    virtual QJsonObject getInfo();
    virtual void fillInfo(const QJsonObject& row);

    // Assigns the id without re-keying the storage's item map.
    void setIdOnly(const QString& id);

    // The emit methods only forward to a signal, so that code outside the node can report a result
    // through it.
    void emitDeleteFileError(int code, QString error);
    void emitDeleteFileSuccess();
    void emitMoveChildListError(int code, QString error);
    // Leaves both maps of a live storage.
    void unregisterFromStorage();

public slots:
    void setItemType(int itemType);
    void setParent(VCloudFolder* folder);
    void setRootType(int rootType);
    void setId(QString id);
    void setIcon(QIcon icon);
    // Also renames the cached copy. If that fails, the old name stays and no signal is sent, so a
    // caller can compare name() to learn the outcome.
    void setName(QString name);
    void setShowName(QString showName);
    void setExt(QString ext);
    void setVersionNo(int versionNo);
    void setLastModifyDate(QDateTime lastModifyDate);
    void setLastModifyPersonId(QString lastModifyPersonId);
    void setCreateDate(QDateTime createDate);
    void setCreatePersonId(QString createPersonId);
    void setLocalState(int localState);
    void setItemStatus(int itemStatus);
    void setRecordState(int recordState);
    void setIsDeleting(bool isDeleting);

    // Takes a bit position from 0 to 31, not a mask; other numbers are ignored.
    void setFileStatusOn(int fileStatus);
    void setFileStatusOff(int fileStatus);
    int hasFileStatus(int fileStatus);

    // Empty for a node that has no parent and is not the storage's root, so test the result before
    // using it on disk.
    virtual QString getLocalPath();
    bool isCached();
    bool isUploading();
    bool isDownloading();

    void emitRename();
    void emitFileClicked();
    void emitLoseFocus();

    // The one form to override, as the two shorter ones call it with the missing arguments set to
    // true. An override hides those two in the subclass unless a using declaration brings them
    // back.
    virtual void deleteSelf(bool needDeleteCache, bool needNotify);
    void deleteSelf(bool needDeleteCache);
    void deleteSelf();
    virtual bool deleteCache();

signals:
    void parentChanged();
    void rootTypeChanged();
    void idChanged();
    void iconChanged();
    void nameChanged();
    void showNameChanged();
    void extChanged();
    void versionNoChanged();
    void lastModifyDateChanged();
    void lastModifyPersonIdChanged();
    void createDateChanged();
    void createPersonIdChanged();
    void localStateChanged(int updateState);
    void itemStatusChanged(int itemStatus);
    void recordStateChanged();
    void deleteFileError(int code, QString error);
    void deleteFileSuccess();
    void cloudItemRename();
    void cloudItemClicked();
    void loseFocus();
    void moveChildListSuccess();
    void moveChildListError(int code, QString error);
    void isDeletingChanged(bool isDeleting);
    void itemTypeChanged();

protected:
    // An unchanged node becomes one to update in the cache.
    void markChanged();
    // Compare, assign, mark changed, then the notify signal.
    template <typename O, typename T>
    bool edit(O* self, T& field, const T& value, void (O::*notify)())
    {
        // An equal value stops here without a mark or signal, so filling in the same row twice
        // does not count as an edit.
        if (!VEntityList::assign(field, value))
            return false;
        // Marked first, so a slot run by the signal below already sees the new record state.
        markChanged();
        emit(self->*notify)();
        return true;
    }
    // Tells the parent folder its childs list may be out of order for that field.
    void parentNeedsSort(int orderField);
    // Leaves the storage's path map (and, with ids, the item map) when the storage lives.
    void unregisterPath();
    // Call it after a change of name, with unregisterPath() before the change, or the old key
    // stays in the map.
    void registerPath();

    // Null once the storage is gone, hence the checks before its maps are used.
    QPointer<VCloudStorage> m_storage;
    // Filled by setParent() only: the QObject parent given to a constructor does not set it, and
    // such a node still counts as detached.
    QPointer<VCloudFolder> m_parent;
    QString m_id;
    QIcon m_icon;
    QString m_name;
    // Empty means that the name itself is shown.
    QString m_showName;
    QString m_ext;
    int m_itemType = 0;
    int m_rootType = 0;
    int m_versionNo = 0;
    QDateTime m_lastModifyDate;
    QString m_lastModifyPersonId;
    QDateTime m_createDate;
    QString m_createPersonId;
    int m_localState = 0;
    int m_itemStatus = 0;
    int m_recordState = 1;
    // One bit per status; it lives in memory and is not written by getInfo().
    quint32 m_fileStatus = 0;
    bool m_isDeleting = false;
};
