#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include "VProjectRecordList.h"

class VPeerInfo;
class VProjectFile;
class VProjectGroup;
class VProjectInfo;
class VProjectLog;
class VProjectPost;

// A file being uploaded while a record is edited.
struct VPendingUpload
{
    QString fileId;
    QString filePath;
    int state = 1;  // 1 uploading, 2 uploaded
    QJsonObject result;
};

// What memos and site-supervision records share: fields, the link to the project and
// the child lists of files, comments, thumb-ups and logs.
class VProjectBaseInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int baseType READ baseType NOTIFY baseTypeChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString projectPhaseId READ projectPhaseId WRITE setProjectPhaseId NOTIFY
                   projectPhaseIdChanged)
    Q_PROPERTY(QString mem READ mem WRITE setMem NOTIFY memChanged)
    Q_PROPERTY(
        int readAuthority READ readAuthority WRITE setReadAuthority NOTIFY readAuthorityChanged)
    Q_PROPERTY(QString projectGroupId READ projectGroupId WRITE setProjectGroupId NOTIFY
                   projectGroupIdChanged)
    Q_PROPERTY(QString createPersonId READ createPersonId WRITE setCreatePersonId NOTIFY
                   createPersonIdChanged)
    Q_PROPERTY(QDateTime createDate READ createDate WRITE setCreateDate NOTIFY createDateChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
    Q_PROPERTY(int isRead READ isRead WRITE setIsRead NOTIFY isReadChanged)
    Q_PROPERTY(QString thumbId READ thumbId WRITE setThumbId NOTIFY thumbIdChanged)
    Q_PROPERTY(VProjectInfo* projectInfo READ projectInfo NOTIFY projectInfoChanged)
    Q_PROPERTY(QString projectId READ projectId NOTIFY projectIdChanged)
    Q_PROPERTY(VPeerInfo* createPerson READ createPerson CONSTANT)
    Q_PROPERTY(VProjectGroup* projectGroup READ projectGroup WRITE setProjectGroup NOTIFY
                   projectGroupChanged)
    Q_PROPERTY(int postCount READ postCount NOTIFY postCountChanged)
    Q_PROPERTY(int thumbCount READ thumbCount NOTIFY postThumbCountChanged)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY fileCountChanged)
    Q_PROPERTY(int imageFileCount READ imageFileCount NOTIFY imageFileCountChanged)
    Q_PROPERTY(QString position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(QString positionParams READ positionParams WRITE setPositionParams NOTIFY
                   positionParamsChanged)
    Q_PROPERTY(int saveState READ saveState WRITE setSaveState NOTIFY saveStateChanged)
    Q_PROPERTY(int logCount READ logCount NOTIFY logCountChanged FINAL)
    Q_PROPERTY(int logBrowseCount READ logBrowseCount NOTIFY logBrowseCountChanged FINAL)
    Q_PROPERTY(int unReadCount READ unReadCount NOTIFY unReadCountChanged FINAL)
    Q_PROPERTY(QString constructionNodeId READ constructionNodeId WRITE setConstructionNodeId NOTIFY
                   constructionNodeIdChanged)
    Q_PROPERTY(QString constructionNodeTitle READ constructionNodeTitle WRITE
                   setConstructionNodeTitle NOTIFY constructionNodeTitleChanged)
    Q_PROPERTY(int constructionNodeItemIndex READ constructionNodeItemIndex WRITE
                   setConstructionNodeItemIndex NOTIFY constructionNodeItemIndexChanged)
    Q_PROPERTY(int isShowNode READ isShowNode WRITE setIsShowNode NOTIFY isShowNodeChanged)
    Q_PROPERTY(int isModify READ isModify WRITE setIsModify NOTIFY isModifyChanged)
    Q_PROPERTY(int isModifyProjectNode READ isModifyProjectNode WRITE setIsModifyProjectNode NOTIFY
                   isModifyProjectNodeChanged)
public:
    VProjectBaseInfo(VProjectInfo* projectInfo, QObject* parent);
    ~VProjectBaseInfo() override;

    int baseType() const;
    QString id() const;
    QString projectPhaseId() const;
    QString mem() const;
    int readAuthority() const;
    QString projectGroupId() const;
    QString createPersonId() const;
    QDateTime createDate() const;
    int recordState() const;
    int isRead() const;
    QString thumbId() const;
    VProjectInfo* projectInfo() const;
    QString projectId() const;
    VPeerInfo* createPerson();
    VProjectGroup* projectGroup();
    int postCount() const;
    int thumbCount() const;
    int fileCount() const;
    int imageFileCount() const;
    QString position() const;
    QString positionParams() const;
    int saveState() const;
    int logCount() const;
    int logBrowseCount() const;
    int unReadCount() const;
    QString constructionNodeId() const;
    QString constructionNodeTitle() const;
    int constructionNodeItemIndex() const;
    int isShowNode() const;
    int isModify() const;
    int isModifyProjectNode() const;

    int postTypeById(QString id);
    const QList<VProjectFile*>& projectFiles() const;
    const QMap<QString, VPendingUpload>& pendingUploads() const;

    void fillProjectFiles(QJsonObject json);
    void fillProjectPosts(QJsonObject json);
    void fillProjectPostThumbs(QJsonObject json);
    void fillProjectLog(QJsonObject json);
    void fillProjectLogBrowse(QJsonObject json);
    void fillProjectUnRead(QJsonObject json);
    QJsonObject getProjectFileSuite();
    QJsonObject getProjectPostSuite();
    QJsonObject getProjectPostThumbSuite();

public slots:
    virtual void fillInfo(QJsonObject json);
    virtual QJsonObject getJson();
    virtual QJsonObject getEntities();
    virtual void clear();

    VProjectFile* getProjectFile(int index);
    VProjectFile* getProjectFileByFileId(QString fileId);
    void addProjectFile(VProjectFile* item, int index);
    void addProjectFile(VProjectFile* item);
    void insertProjectFile(int index, VProjectFile* item);
    void removeProjectFile(VProjectFile* item);
    void removeProjectFileByFileId(QString fileId);
    void clearProjectFiles();
    void moveProjectFile(VProjectFile* item, int pos);

    VProjectPost* getProjectPost(int index);
    VProjectPost* getProjectPostById(QString id);
    void addProjectPost(VProjectPost* item, int index);
    void addProjectPost(VProjectPost* item);
    void insertProjectPost(int index, VProjectPost* item);
    void removeProjectPost(VProjectPost* item);
    void removeProjectPostById(QString id);
    void clearProjectPosts();
    void moveProjectPost(VProjectPost* item, int pos);

    VProjectPost* getProjectPostThumb(int index);
    VProjectPost* getProjectPostThumbById(QString id);
    void addProjectPostThumb(VProjectPost* item, int index);
    void addProjectPostThumb(VProjectPost* item);
    void insertProjectPostThumb(int index, VProjectPost* item);
    void removeProjectPostThumb(VProjectPost* item);
    void removeProjectPostThumbById(QString id);
    void clearProjectPostThumbs();
    void moveProjectPostThumb(VProjectPost* item, int pos);

    VProjectLog* getProjectLog(int index);
    VProjectLog* getProjectLogById(QString id);
    void addProjectLog(VProjectLog* item, int index);
    void addProjectLog(VProjectLog* item);
    void insertProjectLog(int index, VProjectLog* item);
    void removeProjectLog(VProjectLog* item);
    void removeProjectLogById(QString id);
    void clearProjectLog();
    void moveProjectLog(VProjectLog* item, int pos);

    VProjectLog* getProjectLogBrowse(int index);
    VProjectLog* getProjectLogBrowseById(QString id);
    void addProjectLogBrowse(VProjectLog* item, int index);
    void addProjectLogBrowse(VProjectLog* item);
    void insertProjectLogBrowse(int index, VProjectLog* item);
    void removeProjectLogBrowse(VProjectLog* item);
    void removeProjectLogBrowseById(QString id);
    void clearProjectLogBrowse();
    void moveProjectLogBrowse(VProjectLog* item, int pos);

    VProjectLog* getProjectUnRead(int index);
    VProjectLog* getProjectUnReadByUserId(QString userId);
    void addProjectUnRead(VProjectLog* item, int index);
    void addProjectUnRead(VProjectLog* item);
    void insertProjectUnRead(int index, VProjectLog* item);
    void removeProjectUnRead(VProjectLog* item);
    void removeProjectUnReadByUserId(QString userId);
    void clearProjectUnRead();
    void moveProjectUnRead(VProjectLog* item, int pos);

    VProjectPost* addProjectPostByJson(QJsonObject json);
    VProjectPost* addProjectPostThumbByJson(QJsonObject json);
    VProjectFile* createProjectFile(QString fileId);
    void clearAll();
    QString addUploadFile(QString filePath);
    void removeUploadFile(QString fileId);
    void removeUploadProjectFileByFileId(QString id);
    void clearUploadFile();
    bool canUpload();
    void updateProjectFile(QString fileId, QJsonObject json);
    void saveProjectFileList(QString data);
    void emitUploadFileError(QString fileId);
    bool setProjectFileRecordStateDelete(QString projectFileId);
    void getPrePic(QString picId);
    void getNextPic(QString picId);

    void setId(QString id);
    void setProjectPhaseId(QString projectPhaseId);
    void setMem(QString mem);
    void setReadAuthority(int readAuthority);
    void setProjectGroupId(QString projectGroupId);
    void setCreateDate(QDateTime createDate);
    void setCreatePersonId(QString createPersonId);
    void setRecordState(int recordState);
    void setIsRead(int isRead);
    void setThumbId(QString thumbId);
    void setProjectGroup(VProjectGroup* projectGroup);
    void setPosition(QString position);
    void setPositionParams(QString positionParams);
    void setSaveState(int saveState);
    void setConstructionNodeId(QString constructionNodeId);
    void setConstructionNodeTitle(QString constructionNodeTitle);
    void setConstructionNodeItemIndex(int constructionNodeItemIndex);
    void setIsShowNode(int isShowNode);
    void setIsModify(int isModify);
    void setIsModifyProjectNode(int isModifyProjectNode);

signals:
    void projectGroupIdChanged(QString projectGroupId);
    void createDateChanged(QDateTime createDate);
    void createPersonIdChanged(QString createPersonId);
    void baseTypeChanged();
    void idChanged(QString id);
    void isReadChanged(int isRead);
    void memChanged(QString mem);
    void projectPhaseIdChanged(QString projectPhaseId);
    void readAuthorityChanged(int readAuthority);
    void thumbIdChanged(QString thumbId);
    void projectInfoChanged();
    void projectIdChanged();
    void projectGroupChanged();
    void recordStateChanged(int recordState);
    void logCountChanged(int logCount);
    void logBrowseCountChanged(int logBrowseCount);
    void unReadCountChanged(int unReadCount);
    void projectPostMove(int from, int to);
    void projectPostThumbMove(int from, int to);
    void projectFileMove(int from, int to);
    void projectLogMove(int from, int to);
    void projectLogBrowseMove(int from, int to);
    void projectUnReadMove(int from, int to);
    void projectFileClear();
    void projectPostClear();
    void projectPostThumbClear();
    void projectLogClear();
    void projectLogBrowseClear();
    void projectUnReadClear();
    void projectFileReduce(int index);
    void projectPostReduce(int index);
    void projectPostThumbReduce(int index);
    void projectLogReduce(int index);
    void projectLogBrowseReduce(int index);
    void projectUnReadReduce(int index);
    void projectFileIncrease(int index, VProjectFile* projectFile);
    void projectPostIncrease(int index, VProjectPost* projectPost);
    void projectPostThumbIncrease(int index, VProjectPost* projectPostThumb);
    void projectLogIncrease(int index, VProjectLog* projectLog);
    void projectLogBrowseIncrease(int index, VProjectLog* projectLogBrowse);
    void projectUnReadIncrease(int index, VProjectLog* projectUnRead);
    void fileCountChanged(int count);
    void imageFileCountChanged(int count);
    void postCountChanged(int count);
    void postThumbCountChanged(int count);
    void positionChanged(QString position);
    void positionParamsChanged(QString positionParams);
    void saveStateChanged(int getSaveState);
    void uploadFileError(QString memoId, QString fileId);
    void editFinished(QString memoId);
    void downloadFilePathError(int code, QString error);
    void downloadFilePathSuccess(QString localFilePath, QString localThumbPath, bool isImage,
                                 QString projectFileId);
    void constructionNodeIdChanged(QString constructionNodeId);
    void constructionNodeTitleChanged(QString constructionNodeTitle);
    void constructionNodeItemIndexChanged(int constructionNodeItemIndex);
    void isShowNodeChanged(int isShowNode);
    void isModifyChanged(int isModify);
    void isModifyProjectNodeChanged(int isModifyProjectNode);

protected:
    // Suite {"EntityName", "Rows"} of the rows not at state 0; empty when there are none.
    template <typename T>
    static QJsonObject suite(const char* entityName, const QList<T*>& items, bool withItemIndex);
    static QJsonObject embeddedObject(const QJsonObject& json, const char* key);
    void navigatePicture(const QString& picId, bool forward);

    int m_baseType = 0;
    int m_recordState = 1;

private:
    void initHooks();

    QString m_id;
    QString m_projectPhaseId = QStringLiteral("");
    QString m_projectGroupId;
    QString m_mem;
    int m_readAuthority = 1;
    QString m_createPersonId;
    QDateTime m_createDate;
    int m_isRead = 0;
    QString m_thumbId;
    QPointer<VProjectInfo> m_projectInfo;
    QPointer<VPeerInfo> m_createPerson;
    QPointer<VProjectGroup> m_projectGroup;
    QString m_position;
    QString m_positionParams;
    int m_saveState = 0;
    VRecordChildList<VProjectFile> m_files;
    VRecordChildList<VProjectPost> m_posts;
    VRecordChildList<VProjectPost> m_postThumbs;
    VRecordChildList<VProjectLog> m_logs;
    VRecordChildList<VProjectLog> m_logBrowses;
    VRecordChildList<VProjectLog> m_unReads;
    QMap<QString, VPendingUpload> m_pendingUploads;
    QString m_constructionNodeId;
    QString m_constructionNodeTitle;
    int m_constructionNodeItemIndex = -1;
    int m_isShowNode = 0;
    int m_isModify = 0;
    int m_isModifyProjectNode = 0;

    VProjectRecordList::Hooks<VProjectFile> m_fileHooks;
    VProjectRecordList::Hooks<VProjectPost> m_postHooks;
    VProjectRecordList::Hooks<VProjectPost> m_postThumbHooks;
    VProjectRecordList::Hooks<VProjectLog> m_logHooks;
    VProjectRecordList::Hooks<VProjectLog> m_logBrowseHooks;
    VProjectRecordList::Hooks<VProjectLog> m_unReadHooks;
};

template <typename T>
QJsonObject VProjectBaseInfo::suite(const char* entityName, const QList<T*>& items,
                                    bool withItemIndex)
{
    QJsonArray rows;
    for (int i = 0; i < items.count(); ++i) {
        T* item = items.at(i);
        if (item->recordState() == 0)
            continue;
        QJsonObject row = item->getJson();
        if (withItemIndex)
            row.insert(QStringLiteral("ItemIndex"), i);
        rows.append(row);
    }
    if (rows.isEmpty())
        return QJsonObject();
    return QJsonObject{{"EntityName", QLatin1String(entityName)}, {"Rows", rows}};
}
