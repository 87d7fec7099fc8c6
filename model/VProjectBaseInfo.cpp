/*
 * Implements the common part of a project record: its fields, its lists of files, posts, thumbs
 * and logs, and the editing of attached files. fillInfo loads a whole row and merges or clears
 * each child list; getJson and getEntities build what is sent back. The lists share generic list
 * functions, and per-list hooks turn their changes into this class's signals. An added file first
 * waits in m_pendingUploads and joins the list when an edited list names it; saveProjectFileList
 * and updateProjectFile may run in either order, and both finish the job.
 */
#include "VProjectBaseInfo.h"

#include <QDebug>
#include <QFileInfo>
#include <QSet>

#include "VEntityHost.h"
#include "VEntityList.h"
#include "VPeerInfo.h"
#include "VProjectFile.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VProjectLog.h"
#include "VProjectPost.h"
#include "VProjectRecordUtils.h"
#include "VUtils.h"

using VProjectRecordUtils::edit;
namespace RL = VProjectRecordList;

namespace {

// A post of the record, made for one of its post lists.
VProjectPost* newPost(VProjectBaseInfo* record)
{
    auto* post = new VProjectPost(record);
    post->setProjectBaseInfo(record);
    return post;
}

// A post row into a post list: the entry with its id is refilled, else a new one goes last.
VProjectPost* addPost(VProjectBaseInfo* record, VRecordChildList<VProjectPost>& list,
                      const RL::Hooks<VProjectPost>& hooks, const QJsonObject& json)
{
    const QString id = json.value(QLatin1String("Id")).toString();
    if (VProjectPost* post = list.index.value(id)) {
        post->fillInfo(json);
        return post;
    }
    VProjectPost* post = newPost(record);
    // Filled before the insertion, because the list key is the post's id and listeners of the
    // increase signal should receive a complete post.
    post->fillInfo(json);
    RL::insert(list, hooks, -1, post);
    return post;
}
}  // namespace

VProjectBaseInfo::VProjectBaseInfo(VProjectInfo* projectInfo, QObject* parent)
    : QObject(parent), m_projectInfo(projectInfo)
{
    // Must come before any list operation, since the lists report and find their keys through
    // these hooks.
    initHooks();
}

VProjectBaseInfo::~VProjectBaseInfo() = default;

// Binds each child list to its key, the JSON field that holds this key in a row, and its signals.
// The key function and rowKey must name the same value, such as fileId() and "FileId"; if they
// differ, incoming rows no longer match the entries already held.
void VProjectBaseInfo::initHooks()
{
    // Files are keyed by the id of the stored file, not by the id of the record entry;
    // createProjectFile gives a file both.
    m_fileHooks.key = [](VProjectFile* f) { return f->fileId(); };
    m_fileHooks.rowKey = "FileId";
    m_fileHooks.count = [this]() { emit fileCountChanged(m_files.items.count()); };
    m_fileHooks.increase = [this](int i, VProjectFile* f) { emit projectFileIncrease(i, f); };
    m_fileHooks.reduce = [this](int i) { emit projectFileReduce(i); };
    m_fileHooks.move = [this](int a, int b) { emit projectFileMove(a, b); };
    m_fileHooks.clear = [this]() { emit projectFileClear(); };
    // Its row was reported gone when it was marked deleted.
    m_fileHooks.silent = [](VProjectFile* f) { return f->recordState() == VRecordState::Delete; };

    // Both post lists differ only in their signals. The inner lambdas capture just the record, not
    // h or thumbs, so they stay valid after this helper is gone.
    auto postHooks = [this](RL::Hooks<VProjectPost>& h, bool thumbs) {
        h.key = [](VProjectPost* p) { return p->id(); };
        h.rowKey = "Id";
        if (thumbs) {
            h.count = [this]() { emit postThumbCountChanged(m_postThumbs.items.count()); };
            h.increase = [this](int i, VProjectPost* p) { emit projectPostThumbIncrease(i, p); };
            h.reduce = [this](int i) { emit projectPostThumbReduce(i); };
            h.move = [this](int a, int b) { emit projectPostThumbMove(a, b); };
            h.clear = [this]() { emit projectPostThumbClear(); };
        } else {
            h.count = [this]() { emit postCountChanged(m_posts.items.count()); };
            h.increase = [this](int i, VProjectPost* p) { emit projectPostIncrease(i, p); };
            h.reduce = [this](int i) { emit projectPostReduce(i); };
            h.move = [this](int a, int b) { emit projectPostMove(a, b); };
            h.clear = [this]() { emit projectPostClear(); };
        }
    };
    postHooks(m_postHooks, false);
    postHooks(m_postThumbHooks, true);

    m_logHooks.key = [](VProjectLog* l) { return l->id(); };
    m_logHooks.rowKey = "Id";
    m_logHooks.count = [this]() { emit logCountChanged(m_logs.items.count()); };
    m_logHooks.increase = [this](int i, VProjectLog* l) { emit projectLogIncrease(i, l); };
    m_logHooks.reduce = [this](int i) { emit projectLogReduce(i); };
    m_logHooks.move = [this](int a, int b) { emit projectLogMove(a, b); };
    m_logHooks.clear = [this]() { emit projectLogClear(); };

    m_logBrowseHooks.key = [](VProjectLog* l) { return l->id(); };
    m_logBrowseHooks.rowKey = "Id";
    m_logBrowseHooks.count = [this]() { emit logBrowseCountChanged(m_logBrowses.items.count()); };
    m_logBrowseHooks.increase = [this](int i, VProjectLog* l) {
        emit projectLogBrowseIncrease(i, l);
    };
    m_logBrowseHooks.reduce = [this](int i) { emit projectLogBrowseReduce(i); };
    m_logBrowseHooks.move = [this](int a, int b) { emit projectLogBrowseMove(a, b); };
    m_logBrowseHooks.clear = [this]() { emit projectLogBrowseClear(); };

    // Keyed by user rather than by log id, so lookups and removals in this list take a user id.
    m_unReadHooks.key = [](VProjectLog* l) { return l->userId(); };
    m_unReadHooks.rowKey = "UserId";
    m_unReadHooks.count = [this]() { emit unReadCountChanged(m_unReads.items.count()); };
    m_unReadHooks.increase = [this](int i, VProjectLog* l) { emit projectUnReadIncrease(i, l); };
    m_unReadHooks.reduce = [this](int i) { emit projectUnReadReduce(i); };
    m_unReadHooks.move = [this](int a, int b) { emit projectUnReadMove(a, b); };
    m_unReadHooks.clear = [this]() { emit projectUnReadClear(); };
}

// ---- reads

int VProjectBaseInfo::baseType() const
{
    return m_baseType;
}
QString VProjectBaseInfo::id() const
{
    return m_id;
}
QString VProjectBaseInfo::projectPhaseId() const
{
    return m_projectPhaseId;
}
QString VProjectBaseInfo::mem() const
{
    return m_mem;
}
int VProjectBaseInfo::readAuthority() const
{
    return m_readAuthority;
}
QString VProjectBaseInfo::projectGroupId() const
{
    // The id of the resolved group wins; the stored text serves while the group object is not
    // known yet.
    return m_projectGroup ? m_projectGroup->id() : m_projectGroupId;
}
QString VProjectBaseInfo::createPersonId() const
{
    return m_createPersonId;
}
QDateTime VProjectBaseInfo::createDate() const
{
    return m_createDate;
}
int VProjectBaseInfo::recordState() const
{
    return m_recordState;
}
int VProjectBaseInfo::isRead() const
{
    return m_isRead;
}
QString VProjectBaseInfo::thumbId() const
{
    return m_thumbId;
}
VProjectInfo* VProjectBaseInfo::projectInfo() const
{
    return m_projectInfo;
}
QString VProjectBaseInfo::projectId() const
{
    return m_projectInfo ? m_projectInfo->id() : QString();
}

VPeerInfo* VProjectBaseInfo::createPerson()
{
    // Looked up again at each call while it is null, because the person may become known only
    // after the record was filled.
    if (!m_createPerson && !m_createPersonId.isEmpty())
        m_createPerson = VEntityPeer::find(m_createPersonId);
    return m_createPerson;
}

VProjectGroup* VProjectBaseInfo::projectGroup()
{
    // Groups are looked up only in load state 3. Before that the result is null and a later call
    // tries again, so callers must handle null even when projectGroupId() is not empty.
    if (!m_projectGroup && !m_projectGroupId.isEmpty() && m_projectInfo &&
        m_projectInfo->groupLoadState() == 3)
        m_projectGroup = m_projectInfo->getProjectGroupById(m_projectGroupId);
    return m_projectGroup;
}

int VProjectBaseInfo::postCount() const
{
    return m_posts.items.count();
}
int VProjectBaseInfo::thumbCount() const
{
    return m_postThumbs.items.count();
}
int VProjectBaseInfo::fileCount() const
{
    // Includes files marked deleted, which stay in the list after saveProjectFileList.
    return m_files.items.count();
}
int VProjectBaseInfo::imageFileCount() const
{
    int count = 0;
    // File type 1 is the same test navigatePicture uses, but files marked deleted are counted here
    // as well.
    for (VProjectFile* file : m_files.items)
        count += file->fileType() == 1 ? 1 : 0;
    return count;
}
QString VProjectBaseInfo::position() const
{
    return m_position;
}
QString VProjectBaseInfo::positionParams() const
{
    return m_positionParams;
}
int VProjectBaseInfo::saveState() const
{
    return m_saveState;
}
int VProjectBaseInfo::logCount() const
{
    return m_logs.items.count();
}
int VProjectBaseInfo::logBrowseCount() const
{
    return m_logBrowses.items.count();
}
int VProjectBaseInfo::unReadCount() const
{
    return m_unReads.items.count();
}
QString VProjectBaseInfo::constructionNodeId() const
{
    return m_constructionNodeId;
}
QString VProjectBaseInfo::constructionNodeTitle() const
{
    return m_constructionNodeTitle;
}
int VProjectBaseInfo::constructionNodeItemIndex() const
{
    return m_constructionNodeItemIndex;
}
int VProjectBaseInfo::isShowNode() const
{
    return m_isShowNode;
}
int VProjectBaseInfo::isModify() const
{
    return m_isModify;
}
int VProjectBaseInfo::isModifyProjectNode() const
{
    return m_isModifyProjectNode;
}

// Answers 2 for a post, 1 for a thumb and 0 for an unknown id; the posts are asked first.
int VProjectBaseInfo::postTypeById(QString id)
{
    if (m_posts.index.contains(id))
        return 2;
    return m_postThumbs.index.contains(id) ? 1 : 0;
}

const QList<VProjectFile*>& VProjectBaseInfo::projectFiles() const
{
    // A reference to the live list, with files marked deleted still in it; copy it before calling
    // anything that adds, moves or removes files.
    return m_files.items;
}

const QMap<QString, VPendingUpload>& VProjectBaseInfo::pendingUploads() const
{
    return m_pendingUploads;
}

QJsonObject VProjectBaseInfo::embeddedObject(const QJsonObject& json, const char* key)
{
    const QString text = json.value(QLatin1String(key)).toString();
    // The value is JSON stored as text behind two leading characters, which are cut off before
    // parsing.
    return VUtils::toJsonObject(text.mid(2));
}

// ---- rows

void VProjectBaseInfo::fillInfo(QJsonObject json)
{
    // An empty object changes nothing; without this check it would reset the fields and clear all
    // child lists.
    if (json.isEmpty())
        return;
    // Absent keys read as an empty text or 0 through these helpers, so a partial row resets the
    // fields it leaves out.
    auto text = [&json](const char* key) { return json.value(QLatin1String(key)).toString(); };
    auto number = [&json](const char* key) { return json.value(QLatin1String(key)).toInt(); };
    auto child = [&json](const char* key) { return json.value(QLatin1String(key)).toObject(); };
    auto has = [&json](const char* key) { return json.contains(QLatin1String(key)); };

    setId(text("Id"));
    setProjectPhaseId(text("ProjectPhaseId"));
    setMem(text("Mem"));
    setReadAuthority(number("ReadAuthority"));
    setCreateDate(VUtils::jsonToDateTime(text("CreateDate")));
    setCreatePersonId(text("CreatePersonId"));
    // Set to 1 whatever the row contains.
    setIsRead(1);
    setThumbId(text("ThumbId"));
    setProjectGroupId(text("ProjectGroupId"));
    setPosition(text("Position"));
    setPositionParams(text("PositionParams"));

    // A missing child key means that the list is empty, not that it is unchanged. The same holds
    // for the five lists below, so a row without its children drops those held so far.
    if (has("VProjectFile"))
        fillProjectFiles(child("VProjectFile"));
    else
        clearProjectFiles();
    if (has("VProjectPost"))
        fillProjectPosts(child("VProjectPost"));
    else
        clearProjectPosts();
    if (has("VProjectPostThumb"))
        fillProjectPostThumbs(child("VProjectPostThumb"));
    else
        clearProjectPostThumbs();
    if (has("VProjectLog"))
        fillProjectLog(child("VProjectLog"));
    else
        clearProjectLog();
    if (has("VProjectLogBrowse"))
        fillProjectLogBrowse(child("VProjectLogBrowse"));
    else
        clearProjectLogBrowse();
    if (has("VProjectUnRead"))
        fillProjectUnRead(child("VProjectUnRead"));
    else
        clearProjectUnRead();

    setConstructionNodeId(text("ConstructionNodeId"));
    setConstructionNodeTitle(text("ConstructionNodeTitle"));
    setConstructionNodeItemIndex(number("ConstructionNodeItemIndex"));
    // Without an "Authority" text the two permission values keep what an earlier row gave.
    if (!text("Authority").isEmpty()) {
        const QJsonObject authority = embeddedObject(json, "Authority");
        setIsShowNode(authority.value(QLatin1String("IsShowNode")).toInt());
        setIsModify(authority.value(QLatin1String("IsModify")).toInt());
    }
    // Comes after the fields, since their setters work on m_recordState in the same way as a
    // user's edit.
    VProjectRecordUtils::loaded(this, m_recordState);
    setSaveState(0);
}

QJsonObject VProjectBaseInfo::getJson()
{
    QJsonObject json{{"Id", m_id},
                     {"ProjectId", projectId()},
                     {"ProjectPhaseId", m_projectPhaseId},
                     {"ProjectGroupId", projectGroupId()},
                     {"Mem", m_mem},
                     {"ReadAuthority", m_readAuthority},
                     {"RecordState", m_recordState},
                     {"ConstructionNodeId", m_constructionNodeId}};
    // Sent only when set, so its absence stands for 0.
    if (m_isModifyProjectNode != 0)
        json.insert(QStringLiteral("IsModifyProjectNode"), m_isModifyProjectNode);
    return json;
}

QJsonObject VProjectBaseInfo::getProjectFileSuite()
{
    return suite("VProjectFile", m_files.items, true);
}

QJsonObject VProjectBaseInfo::getProjectPostSuite()
{
    return suite("VProjectPost", m_posts.items, false);
}

QJsonObject VProjectBaseInfo::getProjectPostThumbSuite()
{
    return suite("VProjectPostThumb", m_postThumbs.items, false);
}

QJsonObject VProjectBaseInfo::getEntities()
{
    // Only files, posts and thumbs are gathered; the three log lists are not part of it. Suites
    // that come out empty are left out, so a record without child changes may yield an empty
    // "Entities" array.
    QJsonArray entities;
    for (const QJsonObject& s :
         {getProjectFileSuite(), getProjectPostSuite(), getProjectPostThumbSuite()}) {
        if (!s.isEmpty())
            entities.append(s);
    }
    return QJsonObject{{"Entities", entities}};
}

void VProjectBaseInfo::clear()
{
    // Empties the six child lists only; the record's own fields and the pending uploads stay as
    // they are.
    clearProjectFiles();
    clearProjectPosts();
    clearProjectPostThumbs();
    clearProjectLog();
    clearProjectLogBrowse();
    clearProjectUnRead();
}

void VProjectBaseInfo::clearAll()
{
    // Calls the virtual clear(), so subclasses extend that method and need no change here.
    clear();
}

// ---- child list merges

void VProjectBaseInfo::fillProjectFiles(QJsonObject json)
{
    // The callback creates a blank file for merge, which is handed the rows and the hooks along
    // with it.
    RL::merge<VProjectFile>(m_files, m_fileHooks, json,
                            [this]() { return new VProjectFile(this, this); });
}

void VProjectBaseInfo::fillProjectPosts(QJsonObject json)
{
    RL::merge<VProjectPost>(m_posts, m_postHooks, json, [this]() { return newPost(this); });
}

void VProjectBaseInfo::fillProjectPostThumbs(QJsonObject json)
{
    RL::merge<VProjectPost>(m_postThumbs, m_postThumbHooks, json,
                            [this]() { return newPost(this); });
}

namespace {
// Returns a factory for one log list. Record and type are captured by value because the function
// outlives this call. Types used are 1 for the log, 2 for the browse log and 3 for the unread
// list.
std::function<VProjectLog*()> logMaker(VProjectBaseInfo* record, int logType)
{
    return [record, logType]() {
        auto* log = new VProjectLog(record);
        log->setProjectBaseInfo(record);
        log->setLogType(logType);
        return log;
    };
}
}  // namespace

void VProjectBaseInfo::fillProjectLog(QJsonObject json)
{
    RL::merge<VProjectLog>(m_logs, m_logHooks, json, logMaker(this, 1));
}

void VProjectBaseInfo::fillProjectLogBrowse(QJsonObject json)
{
    RL::merge<VProjectLog>(m_logBrowses, m_logBrowseHooks, json, logMaker(this, 2));
}

void VProjectBaseInfo::fillProjectUnRead(QJsonObject json)
{
    RL::merge<VProjectLog>(m_unReads, m_unReadHooks, json, logMaker(this, 3));
}

// ---- the list family

#define V_RECORD_LIST(Type, Name, ByKey, Clear, list, hooks)   \
    Type* VProjectBaseInfo::get##Name(int index)               \
    {                                                          \
        return VEntityList::at(list.items, index);             \
    }                                                          \
    Type* VProjectBaseInfo::get##Name##ByKey(QString key)      \
    {                                                          \
        return list.index.value(key);                          \
    }                                                          \
    void VProjectBaseInfo::add##Name(Type* item, int index)    \
    {                                                          \
        RL::insert(list, hooks, index, item);                  \
    }                                                          \
    void VProjectBaseInfo::add##Name(Type* item)               \
    {                                                          \
        RL::insert(list, hooks, -1, item);                     \
    }                                                          \
    void VProjectBaseInfo::insert##Name(int index, Type* item) \
    {                                                          \
        RL::insert(list, hooks, index, item);                  \
    }                                                          \
    void VProjectBaseInfo::remove##Name(Type* item)            \
    {                                                          \
        RL::remove(list, hooks, item);                         \
    }                                                          \
    void VProjectBaseInfo::remove##Name##ByKey(QString key)    \
    {                                                          \
        RL::removeByKey(list, hooks, key);                     \
    }                                                          \
    void VProjectBaseInfo::Clear()                             \
    {                                                          \
        RL::clear(list, hooks);                                \
    }                                                          \
    void VProjectBaseInfo::move##Name(Type* item, int pos)     \
    {                                                          \
        RL::move(list, hooks, item, pos);                      \
    }

// Each use defines nine methods, with names pasted from the arguments: this one yields
// getProjectFile, getProjectFileByFileId, clearProjectFiles and so on, so a text search finds no
// written-out definition. The add form with an index and the insert form do the same and differ
// only in argument order; the add form without an index passes -1, for the end. A list added here
// needs its hooks filled in initHooks first.
V_RECORD_LIST(VProjectFile, ProjectFile, ByFileId, clearProjectFiles, m_files, m_fileHooks)
V_RECORD_LIST(VProjectPost, ProjectPost, ById, clearProjectPosts, m_posts, m_postHooks)
V_RECORD_LIST(VProjectPost, ProjectPostThumb, ById, clearProjectPostThumbs, m_postThumbs,
              m_postThumbHooks)
V_RECORD_LIST(VProjectLog, ProjectLog, ById, clearProjectLog, m_logs, m_logHooks)
V_RECORD_LIST(VProjectLog, ProjectLogBrowse, ById, clearProjectLogBrowse, m_logBrowses,
              m_logBrowseHooks)
V_RECORD_LIST(VProjectLog, ProjectUnRead, ByUserId, clearProjectUnRead, m_unReads, m_unReadHooks)

#undef V_RECORD_LIST

VProjectPost* VProjectBaseInfo::addProjectPostByJson(QJsonObject json)
{
    // Handles a single row and leaves the other posts alone, whereas fillProjectPosts merges a
    // whole set.
    return addPost(this, m_posts, m_postHooks, json);
}

VProjectPost* VProjectBaseInfo::addProjectPostThumbByJson(QJsonObject json)
{
    return addPost(this, m_postThumbs, m_postThumbHooks, json);
}

// ---- editing

VProjectFile* VProjectBaseInfo::createProjectFile(QString fileId)
{
    // Returns a file that is not in the list yet; the caller inserts it, and the file id must be
    // set by then because it is the key.
    auto* file = new VProjectFile(this, this);
    file->setId(VUtils::createUuid());
    file->setFileId(fileId);
    return file;
}

QString VProjectBaseInfo::addUploadFile(QString filePath)
{
    const QString fileId = VUtils::createUuid();
    // State 1 means that the upload is still running; updateProjectFile sets 2 and keeps the
    // answer. The returned id ties together the calls that follow for this file.
    m_pendingUploads.insert(fileId, VPendingUpload{fileId, filePath, 1, QJsonObject()});
    return fileId;
}

void VProjectBaseInfo::removeUploadFile(QString fileId)
{
    m_pendingUploads.remove(fileId);
}

void VProjectBaseInfo::removeUploadProjectFileByFileId(QString id)
{
    if (m_pendingUploads.contains(id))
        m_pendingUploads.remove(id);
}

void VProjectBaseInfo::clearUploadFile()
{
    m_pendingUploads.clear();
}

bool VProjectBaseInfo::canUpload()
{
    // True only when nothing is pending. An upload that has finished still counts until
    // saveProjectFileList has taken it into the list.
    return m_pendingUploads.isEmpty();
}

void VProjectBaseInfo::updateProjectFile(QString fileId, QJsonObject json)
{
    // The file is already in the list when the edited list was saved before the upload ended. Then
    // the answer is applied directly and the pending entry has done its work.
    if (VProjectFile* file = m_files.index.value(fileId)) {
        file->fillInfo(json);
        // Set after fillInfo, so that the file ends up marked as new whatever state loading the
        // answer left behind.
        file->setRecordState(VRecordState::Insert);
        m_pendingUploads.remove(fileId);
        return;
    }
    auto it = m_pendingUploads.find(fileId);
    // An answer for an upload that was removed or has failed in the meantime finds no entry and is
    // ignored.
    if (it == m_pendingUploads.end())
        return;
    // The upload ended first: the answer is parked here until saveProjectFileList names the file.
    it->state = 2;
    it->result = json;
}

// Brings the file list in line with an edited list, given as JSON with a "Rows" array of "FileId"
// values. With files A, B, C and rows C, A, file C moves to 0 and A to 1, n ends at 2, and B, now
// at 2, is marked deleted.
void VProjectBaseInfo::saveProjectFileList(QString data)
{
    const QJsonObject json = VUtils::toJsonObject(data);
    // Without "Rows" the text is not a list, and nothing changes. An empty array is a valid edit
    // and marks all files deleted.
    if (json.isEmpty() || !json.contains(QLatin1String("Rows")))
        return;
    const QJsonArray rows = json.value(QLatin1String("Rows")).toArray();
    // Kept files are gathered at the front in row order, so that everything behind
    // them is exactly what the edit dropped, whatever rows were ignored.
    int n = 0;
    QSet<QString> seen;
    for (const QJsonValue& value : rows) {
        const QString fileId = value.toObject().value(QLatin1String("FileId")).toString();
        // A repeated id would otherwise move the same file again and raise n twice, pushing the
        // border past files that were dropped.
        if (seen.contains(fileId))
            continue;
        if (VProjectFile* file = m_files.index.value(fileId)) {
            seen.insert(fileId);
            RL::move(m_files, m_fileHooks, file, n);
            ++n;
            continue;
        }
        // Not in the list, so it can only be an upload; an id unknown to both is skipped without
        // raising n.
        auto it = m_pendingUploads.find(fileId);
        if (it == m_pendingUploads.end())
            continue;
        seen.insert(fileId);
        VProjectFile* file = createProjectFile(fileId);
        // Inserted at n, right behind the files already kept, so the list takes the order of the
        // rows.
        RL::insert(m_files, m_fileHooks, n, file);
        // With state 1 the file joins the list unfilled and its entry stays pending, so that
        // updateProjectFile can complete it later. With state 2 the parked answer is used and the
        // entry goes; the iterator is not valid after the erase.
        if (it->state == 2) {
            file->fillInfo(it->result);
            file->setRecordState(VRecordState::Insert);
            m_pendingUploads.erase(it);
        }
        ++n;
    }
    // Dropped files are only marked and stay in the list, so getProjectFileSuite still has them to
    // work with.
    for (int p = n; p < m_files.items.count(); ++p) {
        VProjectFile* file = m_files.items.at(p);
        // Its removal was already reported when it was marked; a second signal would take a wrong
        // row from the views.
        if (file->recordState() == VRecordState::Delete)
            continue;
        file->setRecordState(VRecordState::Delete);
        // Reports n, not p, because a view has already removed the rows reported before. With one
        // kept file and two dropped ones, p runs over 1 and 2 but the view loses row 1 twice.
        emit projectFileReduce(n);
    }
}

void VProjectBaseInfo::emitUploadFileError(QString fileId)
{
    // A failed upload is abandoned; kept, it would hold back every later save.
    m_pendingUploads.remove(fileId);
    emit uploadFileError(m_id, fileId);
}

// The argument is matched against the file id, the key of the list. The file stays in the list and
// no projectFileReduce is emitted here; the result tells only whether the file was found.
bool VProjectBaseInfo::setProjectFileRecordStateDelete(QString projectFileId)
{
    VProjectFile* file = m_files.index.value(projectFileId);
    if (!file)
        return false;
    file->setRecordState(VRecordState::Delete);
    return true;
}

void VProjectBaseInfo::getNextPic(QString picId)
{
    navigatePicture(picId, true);
}

void VProjectBaseInfo::getPrePic(QString picId)
{
    navigatePicture(picId, false);
}

// Finds the nearest picture before or after the given one and reports to the host:
// pictureStepFound on success, pictureStepFailed on each way out without a picture. Without a host
// it reports nothing.
void VProjectBaseInfo::navigatePicture(const QString& picId, bool forward)
{
    VEntityHost* host = VEntityHost::instance();
    auto fail = [host, forward]() {
        if (host)
            host->pictureStepFailed(forward);
    };
    const char* where = forward ? "VProjectBaseInfo::getNextPic" : "VProjectBaseInfo::getPrePic";
    VProjectFile* file = m_files.index.value(picId);
    if (!file) {
        qDebug() << where << " picId:" << picId << " not exists";
        fail();
        return;
    }
    const int p = m_files.items.indexOf(file);
    if (p < 0) {
        if (forward)
            qDebug() << where << " index:" << p;
        fail();
        return;
    }
    VProjectFile* next = nullptr;
    // Skips other file types and files marked deleted, and stops at the ends without wrapping
    // round. Going forward from 0 over picture, document, deleted picture, picture, it passes 1
    // and 2 and takes 3.
    for (int i = forward ? p + 1 : p - 1; i >= 0 && i < m_files.items.count();
         i += forward ? 1 : -1) {
        VProjectFile* candidate = m_files.items.at(i);
        if (candidate->recordState() != VRecordState::Delete && candidate->fileType() == 1) {
            next = candidate;
            break;
        }
    }
    if (!next) {
        fail();
        return;
    }
    QString picPath;
    QString previewCache;
    // A cached picture is shown at once. Otherwise the thumbnail path stands in for both paths
    // while the download is started.
    if (next->isFileCached()) {
        picPath = next->localFilePath();
        previewCache = next->localThumbPath();
    } else {
        picPath = next->localThumbPath();
        previewCache = picPath;
        // Set before the start, so that this download begins with a fresh count of 3.
        next->setDownloadTimes(3);
        next->beginDownloadImage(false);
    }
    const int from = m_baseType == 1 ? 3 : 4;
    if (host)
        host->pictureStepFound(forward, from, m_id, next->fileId(), picPath, previewCache,
                               projectId());
}

// ---- setters

void VProjectBaseInfo::setId(QString id)
{
    // Setters that go through edit() hand over m_recordState along with the field; those using
    // VEntityList::set further down do not, so they leave the record state alone.
    edit(this, m_id, id, m_recordState, &VProjectBaseInfo::idChanged);
}

void VProjectBaseInfo::setProjectPhaseId(QString projectPhaseId)
{
    edit(this, m_projectPhaseId, projectPhaseId, m_recordState,
         &VProjectBaseInfo::projectPhaseIdChanged);
}

void VProjectBaseInfo::setMem(QString mem)
{
    edit(this, m_mem, mem, m_recordState, &VProjectBaseInfo::memChanged);
}

void VProjectBaseInfo::setReadAuthority(int readAuthority)
{
    edit(this, m_readAuthority, readAuthority, m_recordState,
         &VProjectBaseInfo::readAuthorityChanged);
}

void VProjectBaseInfo::setProjectGroupId(QString projectGroupId)
{
    // Compared with the stored id, not with projectGroupId(), which may come from the resolved
    // group.
    if (projectGroupId == m_projectGroupId)
        return;
    m_projectGroupId = projectGroupId;
    if (projectGroupId.isEmpty()) {
        m_projectGroup = nullptr;
    } else if (m_projectInfo && m_projectInfo->groupLoadState() == 3) {
        m_projectGroup = m_projectInfo->getProjectGroupById(projectGroupId);
    } else {
        m_projectGroup = nullptr;
        // The groups are not loaded yet, so the host is asked to fetch them. The pointer stays
        // null for now, and projectGroup() resolves it on a later call from the id stored above.
        if (VEntityHost* host = VEntityHost::instance())
            host->refreshProjectGroupList(m_projectInfo);
    }
    // Sent after both id and pointer are settled, so that a listener to either signal sees a
    // matching pair.
    emit projectGroupIdChanged(projectGroupId);
    emit projectGroupChanged();
}

void VProjectBaseInfo::setCreateDate(QDateTime createDate)
{
    edit(this, m_createDate, createDate, m_recordState, &VProjectBaseInfo::createDateChanged);
}

void VProjectBaseInfo::setCreatePersonId(QString createPersonId)
{
    // Written out instead of calling edit(), because the person has to be looked up between
    // storing the id and announcing it.
    if (!VEntityList::assign(m_createPersonId, createPersonId))
        return;
    if (VRecordState::markModified(m_recordState))
        emit recordStateChanged(m_recordState);
    // May find nobody yet; createPerson() then repeats the search.
    m_createPerson = VEntityPeer::find(createPersonId);
    emit createPersonIdChanged(createPersonId);
}

void VProjectBaseInfo::setRecordState(int recordState)
{
    // VRecordState::accept decides whether the requested state may replace the current one, so a
    // call can be without effect and then stays silent.
    if (VRecordState::accept(m_recordState, recordState))
        emit recordStateChanged(recordState);
}

void VProjectBaseInfo::setIsRead(int isRead)
{
    edit(this, m_isRead, isRead, m_recordState, &VProjectBaseInfo::isReadChanged);
}

void VProjectBaseInfo::setThumbId(QString thumbId)
{
    edit(this, m_thumbId, thumbId, m_recordState, &VProjectBaseInfo::thumbIdChanged);
}

void VProjectBaseInfo::setProjectGroup(VProjectGroup* projectGroup)
{
    if (m_projectGroup == projectGroup)
        return;
    m_projectGroup = projectGroup;
    // A null group also empties the stored id; otherwise projectGroup() would look the old group
    // up again.
    const QString id = projectGroup ? projectGroup->id() : QString();
    // When the id was known before its group object, only the object is new, so only
    // projectGroupChanged follows.
    if (id != m_projectGroupId) {
        m_projectGroupId = id;
        emit projectGroupIdChanged(id);
    }
    emit projectGroupChanged();
}

void VProjectBaseInfo::setPosition(QString position)
{
    VEntityList::set(this, m_position, position, &VProjectBaseInfo::positionChanged);
}

void VProjectBaseInfo::setPositionParams(QString positionParams)
{
    VEntityList::set(this, m_positionParams, positionParams,
                     &VProjectBaseInfo::positionParamsChanged);
}

void VProjectBaseInfo::setSaveState(int saveState)
{
    VEntityList::set(this, m_saveState, saveState, &VProjectBaseInfo::saveStateChanged);
}

void VProjectBaseInfo::setConstructionNodeId(QString constructionNodeId)
{
    VEntityList::set(this, m_constructionNodeId, constructionNodeId,
                     &VProjectBaseInfo::constructionNodeIdChanged);
}

void VProjectBaseInfo::setConstructionNodeTitle(QString constructionNodeTitle)
{
    VEntityList::set(this, m_constructionNodeTitle, constructionNodeTitle,
                     &VProjectBaseInfo::constructionNodeTitleChanged);
}

void VProjectBaseInfo::setConstructionNodeItemIndex(int constructionNodeItemIndex)
{
    VEntityList::set(this, m_constructionNodeItemIndex, constructionNodeItemIndex,
                     &VProjectBaseInfo::constructionNodeItemIndexChanged);
}

void VProjectBaseInfo::setIsShowNode(int isShowNode)
{
    VEntityList::set(this, m_isShowNode, isShowNode, &VProjectBaseInfo::isShowNodeChanged);
}

void VProjectBaseInfo::setIsModify(int isModify)
{
    VEntityList::set(this, m_isModify, isModify, &VProjectBaseInfo::isModifyChanged);
}

void VProjectBaseInfo::setIsModifyProjectNode(int isModifyProjectNode)
{
    // A value other than 0 makes getJson add "IsModifyProjectNode"; fillInfo does not reset it.
    VEntityList::set(this, m_isModifyProjectNode, isModifyProjectNode,
                     &VProjectBaseInfo::isModifyProjectNodeChanged);
}
