/*
 * Holds one folder of a cloud tree for Qt views: fields filled from JSON rows, child folders and
 * files, share entries and download totals. Rows come in as QJsonObject and either refill this
 * folder or become children, which sit in a folder list, a file list and a list of the common base
 * type. Views follow through signals that carry an index and signals that carry a count. The lists
 * are kept sorted, so a change to a sort key calls for a resort. Large additions belong inside an
 * Adding scope, which holds the count signals back until it ends or a removal comes.
 */
#pragma once

#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "VCloudItem.h"

// Pointers to these two types are all the class needs, so forward declarations suffice here. Code
// that converts a VCloudFile* to VCloudItem*, or calls its members, must include the full
// definition first.
class VCloudFile;
class VCloudShareInfo;

// A folder node of the cloud tree: owns its sub-folders and files in sorted lists.
class VCloudFolder : public VCloudItem
{
    Q_OBJECT
    Q_PROPERTY(QString innerId READ innerId WRITE setInnerId NOTIFY innerIdChanged)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(QString levelCode READ levelCode WRITE setLevelCode NOTIFY levelCodeChanged)
    Q_PROPERTY(int folderState READ folderState WRITE setFolderState NOTIFY folderStateChanged)
    Q_PROPERTY(int folderType READ folderType WRITE setFolderType NOTIFY folderTypeChanged)
    Q_PROPERTY(QString sourceId READ sourceId WRITE setSourceId NOTIFY sourceIdChanged)
    Q_PROPERTY(int folderVersionNo READ folderVersionNo WRITE setFolderVersionNo NOTIFY
                   folderVersionNoChanged)
    Q_PROPERTY(
        int fileVersionNo READ fileVersionNo WRITE setFileVersionNo NOTIFY fileVersionNoChanged)
    Q_PROPERTY(int updateState READ updateState WRITE setUpdateState NOTIFY updateStateChanged)
    Q_PROPERTY(int childUpdateState READ childUpdateState WRITE setChildUpdateState NOTIFY
                   childUpdateStateChanged)
    Q_PROPERTY(int showMode READ showMode WRITE setShowMode NOTIFY showModeChanged)
    Q_PROPERTY(int orderField READ orderField WRITE setOrderField NOTIFY orderFieldChanged)
    Q_PROPERTY(int orderMode READ orderMode WRITE setOrderMode NOTIFY orderModeChanged)
    Q_PROPERTY(bool needSort READ needSort WRITE setNeedSort NOTIFY needSortChanged)
    Q_PROPERTY(int folderCount READ folderCount NOTIFY folderCountChanged)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY fileCountChanged)
    Q_PROPERTY(int childCount READ childCount NOTIFY childCountChanged)
    Q_PROPERTY(int shareCount READ shareCount NOTIFY shareCountChanged)
    Q_PROPERTY(int projectFolderAttention READ projectFolderAttention WRITE
                   setProjectFolderAttention NOTIFY projectFolderAttentionChanged)
    Q_PROPERTY(QString storageId READ storageId WRITE setStorageId NOTIFY storageIdChanged)
    Q_PROPERTY(QString ownerId READ ownerId WRITE setOwnerId NOTIFY ownerIdChanged)
    Q_PROPERTY(int shareMode READ shareMode WRITE setShareMode NOTIFY shareModeChanged)
    Q_PROPERTY(bool canWrite READ canWrite NOTIFY canWriteChanged)
    Q_PROPERTY(QString linkFile READ linkFile WRITE setLinkFile NOTIFY linkFileChanged)

public:
    explicit VCloudFolder(QObject* parent = nullptr);
    VCloudFolder(VCloudStorage* storage, QObject* parent, int itemType);
    ~VCloudFolder() override;

    using VCloudItem::deleteSelf;

    QString innerId() const { return m_innerId; }
    int itemIndex() const { return m_itemIndex; }
    QString levelCode() const { return m_levelCode; }
    int folderState() const { return m_folderState; }
    int folderType() const { return m_folderType; }
    QString sourceId() const { return m_sourceId; }
    int folderVersionNo() const { return m_folderVersionNo; }
    int fileVersionNo() const { return m_fileVersionNo; }
    int updateState() const { return m_updateState; }
    int childUpdateState() const { return m_childUpdateState; }
    int showMode() const { return m_showMode; }
    int orderField() const { return m_orderField; }
    int orderMode() const { return m_orderMode; }
    bool needSort() const { return m_needSort; }
    // The three counts are read straight from the lists and have no field of their own. A bound
    // view reads them again only on the matching signal, so code that changes a list's size has to
    // go through countsChanged as well.
    int folderCount() const { return m_folders.size(); }
    int fileCount() const { return m_files.size(); }
    int childCount() const { return m_childs.size(); }
    int projectFolderAttention() const { return m_projectFolderAttention; }
    QString storageId() const;
    QString ownerId() const;
    QString linkFile() const { return m_linkFile; }

    // These return references to the live lists, not copies. A loop that adds or removes children
    // on the way must run over its own copy, since the change moves indexes and can invalidate
    // iterators.
    const QList<VCloudFolder*>& folderList() const { return m_folders; }
    const QList<VCloudFile*>& fileList() const { return m_files; }
    const QList<VCloudItem*>& childList() const { return m_childs; }

    QJsonObject getInfo() override;
    void fillInfo(const QJsonObject& row) override;
    // Row reader; takeVersions also takes the folder and file version numbers.
    void doFillInfo(const QJsonObject& row, bool takeVersions);
    void updateInfo(const QJsonObject& row);

    // Children from rows and local files.
    VCloudFile* createFile(const QJsonObject& row, bool full);
    VCloudFile* addFileFromJson(const QJsonObject& row, bool full);
    VCloudFolder* createFolder(const QJsonObject& row);
    VCloudFolder* addFolderFromJson(const QJsonObject& row);
    VCloudFolder* createProjectFolder(const QJsonObject& row);
    VCloudFolder* createDepartmentFolder(const QJsonObject& row);
    VCloudFolder* newChildFolder(QString name, int folderType);
    VCloudFile* addLocalFile(QString path, int linkState);
    void resetFolderState();
    void resetProjectFolder(const QJsonObject& row);

    // Share entries and rights.
    void addShareInfo(const QJsonObject& row);
    // A merge refills known entries in place, so a pointer obtained here still refers to the same
    // entry if its row is in the new answer. Do not hold the pointer across mergeShareInfos
    // otherwise, because entries without a row are removed.
    VCloudShareInfo* getShareInfo(QString id);
    void removeShareInfo(QString id);
    // Brings the entries in line with the server's rows: new ones added, known
    // ones refilled in place, the others removed.
    void mergeShareInfos(const QJsonArray& rows);
    int getShareAuth(QString userId);
    void setShareModeTree(int shareMode);
    void updateShareState();
    void refreshMemberShowNames();
    int getProjectMemberType();

    int addFile(VCloudFile* file);
    int addFolder(VCloudFolder* folder);
    // While an Adding lives, additions tell each changed count once, when it
    // ends (or before the next removal): a view bound to a count builds itself
    // again once, not once per child of a large answer.
    class Adding
    {
    public:
        // Create it as a named local variable before the loop that adds children; an unnamed
        // temporary would end on its own line and hold nothing back.
        explicit Adding(VCloudFolder* folder);
        ~Adding();
        // Copying is barred because the destructor ends a batch: a copy would end the same batch
        // twice after a single start.
        Adding(const Adding&) = delete;
        Adding& operator=(const Adding&) = delete;

    private:
        // Turns null by itself if the folder is destroyed while the scope is still open, so the
        // destructor can tell that there is nobody left to notify.
        QPointer<VCloudFolder> m_folder;
    };
    void removeFile(VCloudFile* file);
    void removeFolder(VCloudFolder* folder);
    void moveFolder(int from, int to);
    int indexOfFolder(VCloudFolder* folder) const;
    // Needed once a sort key such as the name or modification time has changed, because the
    // parent's sorted lists do not move an item by themselves.
    int resortInParent();
    int rename(QString name);
    VCloudItem* getChild(QString id);
    VCloudFile* getChildFile(QString id);
    VCloudFolder* getChildFolder(QString id);
    void clearChilds(bool needDeleteCache);

    // Account caches behind the local paths of department and project top folders.
    QString sourceAccount();
    QString creatorAccount();
    QString projectGroupIds() const { return m_projectGroupIds; }
    void setProjectGroupIds(QString projectGroupIds);

    void setDeleteFolder(bool isDelete);
    void increaseDownloadFileCount();
    void reduceDownloadFileCount();
    void resetDownloadFileCount();
    int downloadFileCount() const { return m_downloadFileCount; }
    VCloudFolder* downloadRootFolder() const;
    void setDownloadRootFolder(VCloudFolder* folder);

    // Three-way order of the lists (positive when a belongs after b); orderField 2
    // size, 3 extension, 4 modification time, any other name; orderMode 1 descending.
    static int compareItems(const VCloudItem* a, const VCloudItem* b, int orderField,
                            int orderMode);
    // The order of a childs list: the field and mode of a's parent folder (or b's).
    static int compareChilds(const VCloudItem* a, const VCloudItem* b);
    static bool isSystemFolder(const VCloudItem* item);

public slots:
    void setInnerId(QString innerId);
    void setItemIndex(int itemIndex);
    void setLevelCode(QString levelCode);
    void setFolderState(int folderState);
    void setFolderType(int folderType);
    void setSourceId(QString sourceId);
    void setFolderVersionNo(int folderVersionNo);
    void setFileVersionNo(int fileVersionNo);
    void setUpdateState(int updateState);
    void setChildUpdateState(int childUpdateState);
    void setShowMode(int showMode);
    void setOrderField(int orderField);
    void setOrderMode(int orderMode);
    void setNeedSort(bool needSort);
    void setProjectFolderAttention(int projectFolderAttention);
    void setStorageId(QString storageId);
    void setOwnerId(QString ownerId);
    void setShareMode(int shareMode);
    void setLinkFile(QString linkFile);

    // These accessors can be called from QML. An object without a parent that a slot returns to
    // QML becomes the property of the JavaScript engine and may be garbage collected, so children
    // and share entries need a parent or explicit C++ ownership.
    VCloudFolder* folders(int index);
    VCloudFile* files(int index);
    VCloudItem* childs(int index);
    VCloudShareInfo* shareInfo(int index);
    // Not const, unlike most getters above, so it cannot be called through a const pointer such as
    // the ones the compare functions receive.
    int shareMode();
    int shareCount();

    void sortChilds(int orderField, int orderMode);
    void resortChilds(bool force);
    void resortChilds();
    // The list is passed and returned by value: the caller's own list keeps its order, and the
    // sorted one is the return value.
    QVariantList sortSearchList(int orderField, int orderMode, QVariantList inputList);

    QString getUniqueName(QString name, int itemType);

    bool beShared();
    bool needSave();
    // There is no stored flag and no setter behind this property. Bindings ask again only after
    // canWriteChanged, so code that alters what the answer depends on has to emit that signal too.
    bool canWrite();
    void updateShareMode(int shareMode);

    // The picture calls return nothing; an image reaches the user through showPicture. Neighbours
    // are found by neighbourImage, which passes over other files: with image, text, image in the
    // list, index 0 and step 1 give 2, and index 2 and step 1 give -1.
    void getPrePic(QString fileId);
    void getNextPic(QString fileId);
    bool hasImageInFolder();
    void getFirstImage();
    int getImageCount();
    void getNextOrPrePic(QString fileId);

    void addDownloadTotalFileSize(qulonglong filesize);
    qlonglong downloadTotalFileSize();
    void emitDownloadProgress(qulonglong bytesRecv);
    void resetDownloadTotalFileSize();
    void reduceDownloadTotalFileSize(qulonglong filesize);
    void resetDownloadBytesRecved();

    // Callable wrappers that let other objects raise this folder's signals. Listeners connect to
    // the signal, whose name lacks the emit prefix, not to the slot.
    void emitaddFileError(int code, QString error);
    void emitaddFolderError(int code, QString error);
    void emitmodifyFolderError(int code, QString error);
    void emitmodifyFolderSuccess();
    void emitsetFolderShareInfoSuccess();
    void emitsetFolderShareInfoError(int code, QString error);
    void emitrefreshFolder();
    void emitLocated();
    void emitStartDownload();
    bool isDeleteFolder();

    // Declaring this overload hides base class overloads of the same name, which is why the class
    // also has a using-declaration for VCloudItem::deleteSelf. Without it, those could not be
    // called on a VCloudFolder.
    void deleteSelf(bool needDeleteCache, bool needNotify) override;
    bool deleteCache() override;

signals:
    void innerIdChanged();
    void itemIndexChanged();
    void levelCodeChanged();
    void folderStateChanged();
    void folderTypeChanged();
    void sourceIdChanged();
    void folderVersionNoChanged();
    void fileVersionNoChanged();
    void updateStateChanged();
    void childUpdateStateChanged();
    void showModeChanged();
    void orderFieldChanged();
    void orderModeChanged();
    void needSortChanged();
    void ownerIdChanged();
    void shareModeChanged();
    void storageIdChanged();
    void canWriteChanged();
    void located();
    void folderCountChanged(int folderCount);
    // The increase signals pass the base type even for folders and files, so one handler signature
    // fits all three lists.
    void folderIncrease(int index, VCloudItem* info);
    // Only the position is passed. A listener has to apply these signals in the order they arrive,
    // since each index refers to the list as it stood at that change.
    void folderReduce(int index);
    void folderMove(int from, int to);
    void fileCountChanged(int fileCount);
    void fileIncrease(int index, VCloudItem* info);
    void fileReduce(int index);
    void fileMove(int from, int to);
    void childCountChanged(int childCount);
    void childIncrease(int index, VCloudItem* info);
    void childReduce(int index);
    void childMove(int from, int to);
    void shareCountChanged(int shareCount);
    void addFileError(int code, QString error);
    void addFolderError(int code, QString error);
    void modifyFolderError(int code, QString error);
    void modifyFolderSuccess();
    void setFolderShareInfoSuccess();
    void setFolderShareInfoError(int code, QString error);
    void refreshFolder(VCloudFolder* folder);
    void projectFolderAttentionChanged();
    void sortChildsFinished(VCloudFolder* folder);
    void linkFileChanged(QString linkFile);
    void downloadFolderFinished(QString localPath);
    void copyFolderDone(QString path);
    void downloadProgress(qlonglong bytesRecv, qulonglong bytesTotal);
    void startDownload();

private:
    void registerChild(VCloudItem* item);
    enum Counts
    {
        // The values are single bits so that several counts fit in one int: a change to the file
        // and child counts is 1 | 4 = 5, to the folder and child counts 2 | 4 = 6. A further count
        // would need 8.
        FileCount = 1,
        FolderCount = 2,
        ChildCount = 4
    };
    // Tells the counts in changed now, or once the additions under way end.
    void countsChanged(int changed);
    // Pending counts go out before a removal so that views see the larger number first. With 10
    // files, three additions and then a removal inside one Adding, 13 is told before the list
    // shrinks to 12.
    void tellAddedCounts();
    // Shows an image file through the bridge: cached, or its preview while it downloads.
    void showPicture(VCloudFile* file, bool next);
    int indexOfChildFile(const QString& fileId, const char* caller, VCloudFile** file);
    // The next image file from index in steps of step (1 or -1); -1 when there is none.
    int neighbourImage(int index, int step) const;
    // Takes its list by value and is const, so neither the caller's list nor this folder changes;
    // use the result.
    QList<VCloudItem*> sortedByChildOrder(QList<VCloudItem*> items) const;

    // Plain pointers: a deleted child does not leave these lists by itself and must be taken out
    // first, or the entry dangles.
    QList<VCloudFolder*> m_folders;
    QList<VCloudFile*> m_files;
    QList<VCloudItem*> m_childs;
    QList<VCloudShareInfo*> m_shareInfos;
    // A number rather than a flag, so that Adding scopes can nest and only the end of the
    // outermost one releases the counts.
    int m_adding = 0;
    // Counts bits gathered while additions are under way; a bit set repeatedly still leads to one
    // signal.
    int m_addedCounts = 0;
    QString m_innerId;
    int m_itemIndex = 0;
    QString m_levelCode;
    int m_folderState = 0;
    int m_folderType = 99;
    QString m_sourceId;
    // A row read through doFillInfo without takeVersions leaves both version numbers as they were,
    // even though the other fields are refilled.
    int m_folderVersionNo = 0;
    int m_fileVersionNo = 0;
    int m_updateState = 0;
    int m_childUpdateState = 0;
    int m_showMode = 1;
    // The defaults mean by name, ascending: 1 is none of the special fields 2, 3 and 4, and a mode
    // of 0 is not the descending 1.
    int m_orderField = 1;
    int m_orderMode = 0;
    bool m_needSort = false;
    int m_projectFolderAttention = 0;
    QString m_ownerId;
    int m_shareMode = -1;
    QString m_storageId;
    QString m_sourceAccount;
    int m_projectMemberType = 4;
    QString m_creatorAccount;
    bool m_isDeleteFolder = false;
    int m_downloadFileCount = 0;
    // Not owned, and null both before a root is set and after that folder is destroyed, so check
    // it before use.
    QPointer<VCloudFolder> m_downloadRootFolder;
    QString m_linkFile;
    qint64 m_downloadBytesRecved = 0;
    // Signed, while sizes are added and reduced as unsigned values and downloadProgress carries
    // its total as unsigned. Reduce only by sizes added before: a total of -1 would convert to
    // 18446744073709551615.
    qint64 m_downloadTotalFileSize = 0;
    QString m_projectGroupIds;
};
