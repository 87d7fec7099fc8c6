// The facade's project records: memo and site-live lists, single records,
// posts, deletions and filters; saving with file uploads, confirmations and
// memo reminders; reading reminders and read marks.

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

#include "VAccountFlows.h"
#include "VCancelProjectSignFlow.h"
#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VCreateProjectMemoFlow.h"
#include "VCreateProjectPostFlow.h"
#include "VCreateProjectSignFlow.h"
#include "VCreateProjectSupervisionFlow.h"
#include "VDeleteProjectMemoFlow.h"
#include "VDeleteProjectPostFlow.h"
#include "VDeleteProjectSupervisionFlow.h"
#include "VDictionary.h"
#include "VGetDataStateList.h"
#include "VGetMyProjectUnReadDataState.h"
#include "VGetProjectLogListFlow.h"
#include "VGetProjectMemoInfoFlow.h"
#include "VGetProjectMemoListFlow.h"
#include "VGetProjectSupervisionInfoFlow.h"
#include "VGetProjectSupervisionListFlow.h"
#include "VGetReadingReminderCountFlow.h"
#include "VGetReadingReminderCountGroupByProjectFlow.h"
#include "VGetReadingReminderListFlow.h"
#include "VLiveInfo.h"
#include "VMemoInfo.h"
#include "VModifyDataStateFlow.h"
#include "VModifyProjectMemoFlow.h"
#include "VModifyProjectSupervisionFlow.h"
#include "VProjectFile.h"
#include "VProjectInfo.h"
#include "VProjectSign.h"
#include "VServiceUrl.h"
#include "VSetProjectSignRemindFlow.h"
#include "VSetReadingRemindersFlow.h"
#include "VSqlConditions.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUploadFileFlow.h"
#include "VUtils.h"

namespace {
// Log prefix shared by the refusal messages, so each line names the facade method that gave up.
const char kFacade[] = "VTolVaneService::";

// Writes one debug line made of the facade prefix, the method name and the reason. The reason is
// decoded as UTF-8 because many of the texts are Chinese, while the method name is plain Latin-1.
// It only logs: the caller still has to return its own failure value.
void refuse(const char* slot, const char* why)
{
    qDebug() << QString::fromLatin1(kFacade) + QLatin1String(slot) << QString::fromUtf8(why);
}

// Single-line JSON text, used for the filter lists and, in sendMemoReminders(), for JSON that has
// to travel as a string inside other JSON.
QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// {"Rows": [{"text", "value"}, ...]} as compact text.
template <typename Key>
QString filterList(const QMap<Key, QString>& rows)
{
    // QMap iterates in ascending key order, so the rows come out sorted by value, not by the text
    // shown. The key keeps its type in the JSON: creator ids become strings and project states
    // become numbers. An empty map still yields an object with an empty Rows array.
    QJsonArray out;
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it)
        out.append(QJsonObject{{"text", it.value()}, {"value", it.key()}});
    return compact(QJsonObject{{"Rows", out}});
}

// Accepts only JSON numbers without a fraction and leaves *out untouched on refusal. A number sent
// as a string, such as "100", is refused as well.
bool wholeNumber(const QJsonValue& v, qint64* out)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // The round trip through qint64 drops any fraction, so a mismatch reveals one: 1.5 becomes 1
    // and is refused, while 1700000000 comes back unchanged.
    if (d != static_cast<double>(static_cast<qint64>(d)))
        return false;
    *out = static_cast<qint64>(d);
    return true;
}

// Builds the query object shared by the unread (state 0) and read (state 1) reminder lists. A
// negative offset or a row count of zero or less leaves its key out altogether instead of sending
// a meaningless limit.
QJsonObject reminderConditions(const QString& projectId, int attention, int state, int offset,
                               int rows)
{
    QJsonObject c{{"ProjectId", projectId}, {"Attention", attention}, {"State", state}};
    if (offset >= 0)
        c.insert(QStringLiteral("StartLimit"), offset);
    // EndLimit carries the row count as it was passed, not an end position: offset 20 with 10 rows
    // gives StartLimit 20 and EndLimit 10.
    if (rows > 0)
        c.insert(QStringLiteral("EndLimit"), rows);
    return c;
}
}  // namespace

// Wires the record flows to this service: first the success signals, each to the handler that
// updates the local objects, then the failures. It needs mFlows to be set and must run once per
// service, because Qt keeps duplicate connections and each handler would then run twice per reply,
// for example sending follow-up requests twice.
void VTolVaneService::connectProjectRecordFlows()
{
    VTolVaneFlow* f = mFlows;
    connect(f->getProjectMemoListFlow(), &VGetProjectMemoListFlow::getProjectMemoListSuccess, this,
            &VTolVaneService::onGetProjectMemoListSuccess);
    connect(f->getProjectSupervisionListFlow(),
            &VGetProjectSupervisionListFlow::getProjectSupervisionListSuccess, this,
            &VTolVaneService::onGetProjectSupervisionListSuccess);
    connect(f->getCreateProjectMemoFlow(), &VCreateProjectMemoFlow::createProjectMemoSuccess, this,
            &VTolVaneService::onCreateProjectMemoSuccess);
    connect(f->getModifyProjectMemoFlow(), &VModifyProjectMemoFlow::modifyProjectMemoSuccess, this,
            &VTolVaneService::onModifyProjectMemoSuccess);
    // The lambda drops the JSON that the signal also carries, as the handler needs just the memo.
    // Passing this as the context object ends the connection when the service is destroyed.
    connect(f->getDeleteProjectMemoFlow(), &VDeleteProjectMemoFlow::deleteProjectMemoSuccess, this,
            [this](VMemoInfo* memo, QJsonObject) { onDeleteProjectMemoSuccess(memo); });
    connect(f->getCreateProjectSupervisionFlow(),
            &VCreateProjectSupervisionFlow::createProjectSupervisionSuccess, this,
            &VTolVaneService::onCreateProjectLiveSuccess);
    connect(f->getModifyProjectSupervisionFlow(),
            &VModifyProjectSupervisionFlow::modifyProjectSupervisionSuccess, this,
            &VTolVaneService::onModifyProjectLiveSuccess);
    connect(f->getDeleteProjectSupervisionFlow(),
            &VDeleteProjectSupervisionFlow::deleteProjectSupervisionSuccess, this,
            &VTolVaneService::onDeleteProjectSupervisionSuccess);
    connect(f->getCreateProjectPostFlow(), &VCreateProjectPostFlow::createProjectPostSuccess, this,
            &VTolVaneService::onCreateProjectPostSuccess);
    connect(f->getDeleteProjectPostFlow(), &VDeleteProjectPostFlow::deleteProjectPostSuccess, this,
            &VTolVaneService::onDeleteProjectPostSuccess);
    connect(f->getCreateProjectSignFlow(), &VCreateProjectSignFlow::createProjectSignSuccess, this,
            &VTolVaneService::onCreateProjectSignSuccess);
    connect(f->getCancelProjectSignFlow(), &VCancelProjectSignFlow::cancelProjectSignSuccess, this,
            &VTolVaneService::onCancelProjectSignSuccess);
    connect(f->getSetProjectSignRemindFlow(),
            &VSetProjectSignRemindFlow::setProjectSignRemindSuccess, this,
            &VTolVaneService::onSetProjectSignRemindSuccess);
    connect(f->getReadingReminderListFlow(),
            &VGetReadingReminderListFlow::getReadingReminderListSuccess, this,
            &VTolVaneService::onGetReadingReminderListSuccess);
    connect(f->getReadingReminderCountFlow(),
            &VGetReadingReminderCountFlow::getReadingReminderCountSuccess, this,
            &VTolVaneService::onGetReadingReminderCountSuccess);
    connect(
        f->getReadingReminderCountGroupByProjectFlow(),
        &VGetReadingReminderCountGroupByProjectFlow::getReadingReminderCountGroupByProjectSuccess,
        this, &VTolVaneService::onGetReadingReminderCountGroupByProjectSuccess);
    connect(f->getSetReadingRemindersFlow(), &VSetReadingRemindersFlow::setReadingRemindersSuccess,
            this, &VTolVaneService::onSetReadingRemindersSuccess);
    connect(f->getDataStateList(), &VGetDataStateList::getDataStateSuccess, this,
            &VTolVaneService::onGetDataStateSuccess);
    connect(f->getModifyDataStateFlow(), &VModifyDataStateFlow::modifyDataStateSuccess, this,
            &VTolVaneService::onModifyDataStateSuccess);
    connect(f->getMyProjectUnReadDataState(),
            &VGetMyProjectUnReadDataState::getMyProjectUnReadDataStateSuccess, this,
            &VTolVaneService::onGetMyProjectUnReadDataStateSuccess);

    // Failures the user hears of; the data-state list, the unread query and
    // the single reminder count end silently.
    connect(f->getProjectMemoListFlow(), &VGetProjectMemoListFlow::getProjectMemoListError, this,
            &VTolVaneService::onErrorOccurred);
    // Only the error of the single-record query is connected here; the caller's callback is handed
    // to the flow in getProjectMemoInfo(). The site-live query below works the same way.
    connect(f->getProjectMemoInfoFlow(), &VGetProjectMemoInfoFlow::getProjectMemoInfoError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getCreateProjectMemoFlow(), &VCreateProjectMemoFlow::createProjectMemoError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getModifyProjectMemoFlow(), &VModifyProjectMemoFlow::modifyProjectMemoError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getDeleteProjectMemoFlow(), &VDeleteProjectMemoFlow::deleteProjectMemoError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getProjectSupervisionListFlow(),
            &VGetProjectSupervisionListFlow::getProjectSupervisionListError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getProjectSupervisionInfoFlow(),
            &VGetProjectSupervisionInfoFlow::getProjectSupervisionInfoError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getCreateProjectSupervisionFlow(),
            &VCreateProjectSupervisionFlow::createProjectSupervisionError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getModifyProjectSupervisionFlow(),
            &VModifyProjectSupervisionFlow::modifyProjectSupervisionError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getDeleteProjectSupervisionFlow(),
            &VDeleteProjectSupervisionFlow::deleteProjectSupervisionError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getCreateProjectPostFlow(), &VCreateProjectPostFlow::createProjectPostError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getDeleteProjectPostFlow(), &VDeleteProjectPostFlow::deleteProjectPostError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getCreateProjectSignFlow(), &VCreateProjectSignFlow::createProjectSignError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getCancelProjectSignFlow(), &VCancelProjectSignFlow::cancelProjectSignError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getSetProjectSignRemindFlow(), &VSetProjectSignRemindFlow::setProjectSignRemindError,
            this, &VTolVaneService::onErrorOccurred);
    connect(f->getReadingReminderListFlow(),
            &VGetReadingReminderListFlow::getReadingReminderListError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getReadingReminderCountGroupByProjectFlow(),
            &VGetReadingReminderCountGroupByProjectFlow::getReadingReminderCountGroupByProjectError,
            this, &VTolVaneService::onErrorOccurred);
    connect(f->getSetReadingRemindersFlow(), &VSetReadingRemindersFlow::setReadingRemindersError,
            this, &VTolVaneService::onErrorOccurred);
    connect(f->getModifyDataStateFlow(), &VModifyDataStateFlow::modifyDataStateError, this,
            &VTolVaneService::onErrorOccurred);
}

// ---- lists and single records

QString VTolVaneService::recordListConditions(const QString& alias, const QString& options,
                                              qlonglong count, const QDateTime& lastDateTime,
                                              bool* ok)
{
    *ok = false;
    // Builds the tail of an SQL condition for a record list, with alias as the table prefix. Alias
    // "pm", options {"StartTime":100,"EndTime":200}, count 20 and no valid last time give "
    // pm.State <> 99 and UNIX_TIMESTAMP(pm.CreateDate) between 100 and 200 order by pm.CreateDate
    // desc limit 20". *ok starts false and turns true only at the end, so every early return
    // counts as a refusal; callers must test it and not the text.
    QString text = QStringLiteral(" %1.State <> 99").arg(alias);
    // Blank options mean no extra filter. Anything else must parse as a JSON object, so free SQL
    // text passed in as conditions is refused here.
    if (!options.trimmed().isEmpty()) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(options.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            return QString();
        const QJsonObject o = doc.object();
        // A key outside this list refuses the whole filter. Were it skipped instead, a misspelt
        // key would silently widen the result. A new filter needs its key here and its own clause
        // below.
        static const QStringList known{"CreatePersonId", "ProjectGroupId", "StartTime", "EndTime"};
        for (const QString& key : o.keys()) {
            if (!known.contains(key))
                return QString();
        }
        // The column name comes from this fixed pair and never from the input; only the value is
        // the caller's.
        for (const char* key : {"CreatePersonId", "ProjectGroupId"}) {
            const QJsonValue v = o.value(QLatin1String(key));
            if (v.isUndefined())
                continue;
            bool quoted = false;
            // Only string values are quoted. A number, null or object leaves quoted false and so
            // refuses the filter, just as a failed quote() does.
            const QString literal =
                v.isString() ? VSqlConditions::quote(v.toString(), &quoted) : QString();
            if (!quoted)
                return QString();
            // The literal is appended after arg() has run, so a value that itself contains
            // something like %1 is not taken for a placeholder.
            text += QStringLiteral(" and %1.%2 = ").arg(alias, QLatin1String(key)) + literal;
        }
        // The time range needs both ends or neither; one end alone refuses the filter. Both are
        // whole seconds since the epoch, and SQL's between includes both ends.
        const bool hasStart = o.contains(QLatin1String("StartTime"));
        if (hasStart != o.contains(QLatin1String("EndTime")))
            return QString();
        if (hasStart) {
            qint64 start = 0;
            qint64 end = 0;
            if (!wholeNumber(o.value(QLatin1String("StartTime")), &start) ||
                !wholeNumber(o.value(QLatin1String("EndTime")), &end))
                return QString();
            text += QStringLiteral(" and UNIX_TIMESTAMP(%1.CreateDate) between %2 and %3")
                        .arg(alias)
                        .arg(start)
                        .arg(end);
        }
    }
    // Paging cursor: with newest-first order, passing the date of the oldest record already held
    // asks for the next older ones. An invalid date, or any time on 1 January 1970 in UTC, counts
    // as no cursor and starts from the newest record.
    if (lastDateTime.isValid() && lastDateTime.toUTC().date() != QDate(1970, 1, 1))
        text += QStringLiteral(" and UNIX_TIMESTAMP(%1.CreateDate) < %2 ")
                    .arg(alias)
                    .arg(lastDateTime.toSecsSinceEpoch());
    text += QStringLiteral(" order by %1.CreateDate desc").arg(alias);
    // A count of zero or less means no limit.
    if (count > 0)
        text += QStringLiteral(" limit %1").arg(count);
    *ok = true;
    return text;
}

// Starts the memo query; the rows arrive later in onGetProjectMemoListSuccess(). The result tells
// only whether the request was accepted: false when offline or when the filter is refused. A null
// project is tested first and returns true without asking for anything, even offline.
bool VTolVaneService::getProjectMemoList(VProjectInfo* projectInfo, QString conditions,
                                         bool needRefresh, qlonglong count, QDateTime lastDateTime)
{
    if (!projectInfo)
        return true;
    if (!mUser || !mUser->isOnline())
        return false;
    bool ok = false;
    const QString text = recordListConditions("pm", conditions, count, lastDateTime, &ok);
    if (!ok) {
        refuse("getProjectMemoList", "查询条件不合法");
        return false;
    }
    mFlows->getProjectMemoListFlow()->execute(projectInfo, text, needRefresh);
    return true;
}

// Same contract as getProjectMemoList(), with the alias "psv" and the site-live flow.
bool VTolVaneService::getProjectSupervisionList(VProjectInfo* projectInfo, QString conditions,
                                                bool needRefresh, qlonglong count,
                                                QDateTime lastDateTime)
{
    if (!projectInfo)
        return true;
    if (!mUser || !mUser->isOnline())
        return false;
    bool ok = false;
    const QString text = recordListConditions("psv", conditions, count, lastDateTime, &ok);
    if (!ok) {
        refuse("getProjectSupervisionList", "查询条件不合法");
        return false;
    }
    mFlows->getProjectSupervisionListFlow()->execute(projectInfo, text, needRefresh);
    return true;
}

// Does nothing on a null project or an empty id: in that case finished is not called from here and
// no line is logged. Unlike the list queries it makes no online check of its own.
void VTolVaneService::getProjectMemoInfo(VProjectInfo* projectInfo, QString memoId,
                                         QJSValue finished)
{
    if (projectInfo && !memoId.isEmpty())
        mFlows->getProjectMemoInfoFlow()->execute(projectInfo, memoId, finished);
}

void VTolVaneService::getProjectSupervisionInfo(VProjectInfo* projectInfo, QString liveId,
                                                QJSValue finished)
{
    if (projectInfo && !liveId.isEmpty())
        mFlows->getProjectSupervisionInfoFlow()->execute(projectInfo, liveId, finished);
}

// needRefresh is the flag given to getProjectMemoList(), carried through the flow so that
// fillMemos() learns how this reply was asked for.
void VTolVaneService::onGetProjectMemoListSuccess(VProjectInfo* projectInfo, QJsonObject json,
                                                  bool needRefresh)
{
    if (projectInfo)
        projectInfo->fillMemos(json, needRefresh);
}

void VTolVaneService::onGetProjectSupervisionListSuccess(VProjectInfo* projectInfo,
                                                         QJsonObject json, bool needRefresh)
{
    if (projectInfo)
        projectInfo->fillLives(json, needRefresh);
}

// ---- posts and deletions

bool VTolVaneService::createProjectPost(VProjectBaseInfo* memoInfo, int postType, QString content,
                                        QString replyId)
{
    // Only starts the request. The record changes when onCreateProjectPostSuccess() receives the
    // stored rows, so true means sent and not saved.
    if (!mUser || !mUser->isOnline()) {
        refuse("createProjectPost", "离线");
        return false;
    }
    if (!memoInfo) {
        refuse("createProjectPost", "baseInfo is null");
        return false;
    }
    mFlows->getCreateProjectPostFlow()->execute(memoInfo, postType, content, replyId);
    return true;
}

// Needs just the id: the kind of post is looked up on the record once the deletion has succeeded.
bool VTolVaneService::deleteProjectPost(VProjectBaseInfo* baseInfo, QString id)
{
    if (!mUser || !mUser->isOnline()) {
        refuse("deleteProjectPost", "离线");
        return false;
    }
    if (!baseInfo || id.isEmpty()) {
        refuse("deleteProjectPost", "memoinfo is null 或 id 为空");
        return false;
    }
    mFlows->getDeleteProjectPostFlow()->execute(baseInfo, id);
    return true;
}

// The memo stays in its project until onDeleteProjectMemoSuccess() runs, so a failed deletion
// leaves the local list as it was.
bool VTolVaneService::deleteProjectMemo(VMemoInfo* memoInfo)
{
    if (!mUser || !mUser->isOnline()) {
        refuse("deleteProjectMemo", "离线");
        return false;
    }
    if (!memoInfo) {
        refuse("deleteProjectMemo", "memoinfo is null");
        return false;
    }
    mFlows->getDeleteProjectMemoFlow()->execute(memoInfo);
    return true;
}

bool VTolVaneService::deleteProjectSupervision(VLiveInfo* liveInfo)
{
    if (!mUser || !mUser->isOnline()) {
        refuse("deleteProjectSupervision", "离线");
        return false;
    }
    if (!liveInfo) {
        refuse("deleteProjectSupervision", "liveInfo is null");
        return false;
    }
    mFlows->getDeleteProjectSupervisionFlow()->execute(liveInfo);
    return true;
}

void VTolVaneService::onCreateProjectPostSuccess(int postType, VProjectBaseInfo* memoInfo,
                                                 QJsonObject json)
{
    // A reply without Rows is logged and ignored, leaving the record unchanged.
    if (!json.contains(QLatin1String("Rows"))) {
        refuse("onCreateProjectPostSuccess", "数据集中不包含rows");
        return;
    }
    if (!memoInfo)
        return;
    const QJsonArray rows = json.value(QLatin1String("Rows")).toArray();
    // Type 2 is an ordinary post, and every returned row is added. Type 1 is the thumb: only the
    // first row counts, and its Id is kept as the record's thumbId. Other types, and a thumb reply
    // with no rows, change nothing.
    if (postType == 2) {
        for (const QJsonValue& row : rows)
            memoInfo->addProjectPostByJson(row.toObject());
    } else if (postType == 1 && !rows.isEmpty()) {
        memoInfo->addProjectPostThumbByJson(rows.first().toObject());
        memoInfo->setThumbId(rows.first().toObject().value(QLatin1String("Id")).toString());
        memoInfo->setRecordState(0);
    }
}

void VTolVaneService::onDeleteProjectPostSuccess(VProjectBaseInfo* baseInfo, QString id)
{
    if (!baseInfo)
        return;
    // The signal brings only the id, so the type has to be read from the record before the post is
    // removed. Types 1 and 2 mirror onCreateProjectPostSuccess(): removing a thumb also clears
    // thumbId, which would otherwise name a post that is gone.
    switch (baseInfo->postTypeById(id)) {
        case 2:
            baseInfo->removeProjectPostById(id);
            break;
        case 1:
            baseInfo->removeProjectPostThumbById(id);
            baseInfo->setThumbId(QString());
            baseInfo->setRecordState(0);
            break;
        default:
            break;
    }
}

// Takes the memo out of its project only after the flow has reported success. A memo without a
// project needs no list change.
void VTolVaneService::onDeleteProjectMemoSuccess(VMemoInfo* memoInfo)
{
    if (memoInfo && memoInfo->projectInfo())
        memoInfo->projectInfo()->removeMemo(memoInfo);
}

void VTolVaneService::onDeleteProjectSupervisionSuccess(VLiveInfo* liveInfo)
{
    if (liveInfo && liveInfo->projectInfo())
        liveInfo->projectInfo()->removeLive(liveInfo);
}

// ---- filter lists

namespace {
// Maps creator id to display name over the records already held, without querying the server for
// more. Works for memos and site-live records alike, as it needs only createPersonId().
template <typename T>
QMap<QString, QString> creatorsOf(const QList<T*>& records, VTolVaneService* facade)
{
    QMap<QString, QString> rows;
    for (T* record : records) {
        const QString id = record->createPersonId();
        // One row per creator. Testing before the lookup avoids resolving the same person again
        // for each further record.
        if (rows.contains(id))
            continue;
        // An empty id is not looked up but still gets a row, with an empty value and the same
        // fallback name as a person who cannot be found.
        VPeerInfo* peer = id.isEmpty() ? nullptr : facade->getPeerInfo(id, true);
        rows.insert(id, peer ? peer->name() : QStringLiteral("陌生人"));
    }
    return rows;
}
}  // namespace

// A null project gives an empty string, whereas a project without memos gives JSON with an empty
// Rows array. Code that parses the result must expect both.
QString VTolVaneService::getProjectMemoCreators(VProjectInfo* projectInfo)
{
    return projectInfo ? filterList(creatorsOf(*projectInfo->getMemoList(), this)) : QString();
}

QString VTolVaneService::getProjectLiveCreators(VProjectInfo* projectInfo)
{
    return projectInfo ? filterList(creatorsOf(*projectInfo->getLiveList(), this)) : QString();
}

// Lists the distinct states of the loaded projects, so a state that no project has is not offered.
// Hidden projects count only with showAll. Without a dictionary the rows stay but their text is
// empty.
QString VTolVaneService::getProjectStates(bool showAll)
{
    QMap<int, QString> rows;
    // qAsConst keeps the range loop from detaching the shared Qt container, which would copy it.
    for (VProjectInfo* project : qAsConst(mProjectList)) {
        if (!showAll && project->isHidden())
            continue;
        const int state = project->state();
        if (!rows.contains(state))
            rows.insert(state, mDictionary
                                   ? mDictionary->getGroupName(QStringLiteral("项目状态"), state)
                                   : QString());
    }
    return filterList(rows);
}

// ---- saving and uploads

void VTolVaneService::saveRecord(VProjectBaseInfo* record)
{
    // State 1 means a save is wanted but may still wait for uploads; state 2 means it has been
    // handed to a flow. With two files pending, the first finished upload calls this again and
    // stops at canUpload(), and the second gets through. The record has to reach state 2 before
    // the flow runs, since the upload handlers resume only records in state 1 and would otherwise
    // send the save twice.
    record->setSaveState(1);
    if (!record->canUpload())
        return;  // the last upload's end resumes the save
    record->setSaveState(2);
    // recordState 1 marks a record that the server does not have yet, so it is created; any other
    // value sends a modification.
    const bool create = record->recordState() == 1;
    if (auto* memo = qobject_cast<VMemoInfo*>(record)) {
        if (create)
            mFlows->getCreateProjectMemoFlow()->execute(memo);
        else
            mFlows->getModifyProjectMemoFlow()->execute(memo);
    } else if (auto* live = qobject_cast<VLiveInfo*>(record)) {
        if (create)
            mFlows->getCreateProjectSupervisionFlow()->execute(live);
        else
            mFlows->getModifyProjectSupervisionFlow()->execute(live);
    }
}

void VTolVaneService::saveMemoInfo(VMemoInfo* info)
{
    if (info)
        saveRecord(info);
}

void VTolVaneService::saveLiveInfo(VLiveInfo* info)
{
    if (info)
        saveRecord(info);
}

QString VTolVaneService::uploadRecordFile(VProjectBaseInfo* record, const QString& filePath)
{
    // Returns the id of the file's upload, or an empty string when nothing was started. isFile()
    // is false for a missing path and for a directory, so both end here.
    if (!mUser || !mUser->isOnline() || !record || !QFileInfo(filePath).isFile())
        return QString();
    // The file is registered on the record before the transfer starts, because the upload handlers
    // find it again by this id.
    const QString fileId = record->addUploadFile(filePath);
    if (fileId.isEmpty())
        return QString();
    const bool memo = record->baseType() == 1;
    QJsonObject server{{"Token", mUser->getToken()}, {"UserId", mUser->id()}, {"FileIds", fileId}};
    if (memo)
        server.insert(QStringLiteral("ProjectId"), record->projectId());
    // Travels with the upload and comes back as the params that uploadTarget() reads. It holds ids
    // instead of a pointer, so the record is looked up afresh when the upload ends. SourceType
    // must stay in step with the switch there: 1 for a memo, 2 for a site-live record.
    const QJsonObject back{{"ProjectId", record->projectId()},
                           {"SourceType", memo ? 1 : 2},
                           {"SourceId", record->id()},
                           {"FileId", fileId},
                           {"FilePath", filePath}};
    VUploadFileFlow* upload = accountFlows()->uploadFile;
    upload->execute(filePath, VUtils::toJsonBytes(server), 2, back);
    return fileId;
}

QString VTolVaneService::uploadMemoFile(VMemoInfo* memoInfo, QString filePath)
{
    return uploadRecordFile(memoInfo, filePath);
}

QString VTolVaneService::uploadLiveFile(VLiveInfo* liveInfo, QString filePath)
{
    return uploadRecordFile(liveInfo, filePath);
}

namespace {
// The record an upload's parameters name, or null (with the log line).
VProjectBaseInfo* uploadTarget(VTolVaneService* facade, const QJsonObject& params)
{
    // Both the success and the failure handler go through this lookup, so failed uploads are
    // logged under this name too.
    const char* where = "updateProjectFileState";
    if (!params.contains(QLatin1String("ProjectId")) ||
        !params.contains(QLatin1String("SourceId"))) {
        // Logged directly instead of through refuse(), since the keys that did arrive are part of
        // the message.
        qDebug() << QString::fromLatin1(kFacade) + QLatin1String(where)
                 << QStringLiteral("上传项目文件参数格式不正确") << params.keys();
        return nullptr;
    }
    VProjectInfo* project =
        facade->getProjectInfo(params.value(QLatin1String("ProjectId")).toString(), false);
    if (!project) {
        refuse(where, "上传项目文件参数中对应的项目Id不存在");
        return nullptr;
    }
    // The record may have left the project while the file was in transit. It is searched by id,
    // and a missing one is logged and returned as null, so callers must test the result.
    const QString sourceId = params.value(QLatin1String("SourceId")).toString();
    switch (params.value(QLatin1String("SourceType")).toInt()) {
        case 1:
            if (VMemoInfo* memo = project->getMemoById(sourceId))
                return memo;
            refuse(where, "上传备忘录文件参数中对应的备忘录Id不存在");
            return nullptr;
        case 2:
            if (VLiveInfo* live = project->getLiveById(sourceId))
                return live;
            refuse(where, "上传工地直播文件参数中对应的工地直播Id不存在");
            return nullptr;
        default:
            return nullptr;
    }
}
}  // namespace

// Stores the upload result first and only then looks at the save state, so that canUpload() judges
// the record with this file finished. A record in state 0 or 2 just takes the result; state 1
// means a save was waiting for it.
void VTolVaneService::updateProjectFileState(QJsonObject result, QJsonObject params)
{
    VProjectBaseInfo* record = uploadTarget(this, params);
    if (!record)
        return;
    record->updateProjectFile(params.value(QLatin1String("FileId")).toString(), result);
    if (record->saveState() == 1)
        saveRecord(record);
}

// The failed file is taken off the record before a waiting save resumes, so the record is saved
// without it instead of waiting for an upload that will not finish. The error signal still carries
// the id, as the file itself is no longer on the record.
void VTolVaneService::projectFileUploadFailed(QJsonObject params)
{
    VProjectBaseInfo* record = uploadTarget(this, params);
    if (!record)
        return;
    const QString fileId = params.value(QLatin1String("FileId")).toString();
    record->removeUploadFile(fileId);
    record->emitUploadFileError(fileId);
    if (record->saveState() == 1)
        saveRecord(record);
}

void VTolVaneService::onCreateProjectMemoSuccess(VMemoInfo* info, QJsonObject json)
{
    if (!info || json.isEmpty())
        return;
    // The server's data goes into the memo first, because addMemo() and the reminder card below
    // use it: the card carries the memo's id, title and first file. An empty reply changes nothing
    // and sends no reminders.
    info->fillInfo(json);
    if (VProjectInfo* project = info->projectInfo())
        project->addMemo(info, 0);
    info->setSaveState(0);
    info->setIsModifyProjectNode(0);
    sendMemoReminders(info);
}

// Besides taking in the reply, this sends reminders to people who have not had one yet, such as
// signers added by the edit, and then calls modifyDataState() so that the user's own change is
// marked as read.
void VTolVaneService::onModifyProjectMemoSuccess(VMemoInfo* info, QJsonObject json)
{
    if (!info || json.isEmpty())
        return;
    info->fillInfo(json);
    info->setSaveState(0);
    info->setIsModifyProjectNode(0);
    sendMemoReminders(info);
    if (VProjectInfo* project = info->projectInfo())
        modifyDataState(project->id(), info->baseType());
}

void VTolVaneService::onCreateProjectLiveSuccess(VLiveInfo* info, QJsonObject json)
{
    if (!info || json.isEmpty())
        return;
    info->fillInfo(json);
    info->setIsModifyProjectNode(0);
    if (VProjectInfo* project = info->projectInfo())
        project->addLive(info, 0);
}

// Follows onModifyProjectMemoSuccess() without the reminder cards, which exist for memos only.
void VTolVaneService::onModifyProjectLiveSuccess(VLiveInfo* info, QJsonObject json)
{
    if (!info || json.isEmpty())
        return;
    info->fillInfo(json);
    info->setSaveState(0);
    info->setIsModifyProjectNode(0);
    if (VProjectInfo* project = info->projectInfo())
        modifyDataState(project->id(), info->baseType());
}

// ---- confirmations and memo reminders

bool VTolVaneService::signMemo(VMemoInfo* memoInfo)
{
    // The checks run from general to personal: online, memo present, memo needs confirmation
    // (isNeedSign 2 means it does not), and the user has an entry that is still open. signState 1
    // is confirmed and 2 is unconfirmed. The entry is only read here; the request decides the
    // outcome.
    if (!mUser || !mUser->isOnline()) {
        refuse("signMemo", "离线");
        return false;
    }
    if (!memoInfo) {
        refuse("signMemo", "空指针");
        return false;
    }
    if (memoInfo->isNeedSign() == 2) {
        refuse("signMemo", "当前备忘录不需要确认");
        return false;
    }
    VProjectSign* own = memoInfo->getProjectSignByUserId(mUser->id());
    if (!own || own->signState() == 1) {
        refuse("signMemo", "无法找到自己的需要确认的内存对象或已确认");
        return false;
    }
    mFlows->getCreateProjectSignFlow()->execute(memoInfo);
    return true;
}

// The counterpart of signMemo(): the user needs an entry of their own that is not already
// unconfirmed, which is signState 2.
bool VTolVaneService::cancelSignMemo(VMemoInfo* memoInfo)
{
    if (!mUser || !mUser->isOnline()) {
        refuse("cancelSignMemo", "离线");
        return false;
    }
    if (!memoInfo) {
        refuse("cancelSignMemo", "空指针");
        return false;
    }
    VProjectSign* own = memoInfo->getProjectSignByUserId(mUser->id());
    if (!own || own->signState() == 2) {
        refuse("cancelSignMemo", "无法找到自己的需要确认的内存对象或已是未确认");
        return false;
    }
    mFlows->getCancelProjectSignFlow()->execute(memoInfo);
    return true;
}

// Asks for the memo's log list again after a confirmation instead of editing any entry here.
// Cancelling does the same.
void VTolVaneService::onCreateProjectSignSuccess(VMemoInfo* memoInfo, QJsonObject json)
{
    if (memoInfo && !json.isEmpty())
        mFlows->getProjectLogListFlow()->execute(memoInfo);
}

void VTolVaneService::onCancelProjectSignSuccess(VMemoInfo* memoInfo)
{
    if (memoInfo)
        mFlows->getProjectLogListFlow()->execute(memoInfo);
}

// Nothing is left to do: sendMemoReminders() has already marked the entries locally before it
// started this flow.
void VTolVaneService::onSetProjectSignRemindSuccess(VMemoInfo* memoInfo, QJsonObject json)
{
    Q_UNUSED(memoInfo)
    Q_UNUSED(json)
}

// Sends a chat card to each signer of a memo who has not been reminded, then passes the memo to
// the flow that records the reminders. Called after a memo is created or modified, once the
// server's reply is in the memo.
void VTolVaneService::sendMemoReminders(VMemoInfo* memo)
{
    if (!memo || !mUser)
        return;
    // The setting counts as on when it was never stored. When it is off, no entry is marked
    // either, so a save after switching it on still reminds those signers.
    if (!value(QStringLiteral("SendMessageWhereWriteMemo"), true).toBool())
        return;
    VProjectInfo* project = memo->projectInfo();
    const QJsonObject module{{"SourceId", memo->id()},
                             {"ProjectId", memo->projectId()},
                             {"ProjectGroupId", memo->projectGroupId()},
                             {"SourceType", 1},
                             {"LinkType", 0}};
    // The default picture is used unless the memo's first file has fileType 1; later files are not
    // considered. Without a service URL only the bare file name remains.
    QString image = (mServiceUrl ? mServiceUrl->tolvaneImageUrl() : QString()) +
                    QStringLiteral("mobile_memo.png");
    const QList<VProjectFile*>& files = memo->projectFiles();
    if (!files.isEmpty() && files.first()->fileType() == 1)
        image = files.first()->filePathUrl();
    // Built as an object: names and titles with quotes stay valid JSON.
    const QString abstract =
        QStringLiteral("【") + mUser->name() + QStringLiteral("】提醒您阅读【") +
        (project ? project->name() : QString()) + QStringLiteral("】新的备忘录\"") + memo->title() +
        QStringLiteral("\"。");
    // ModuleInfo is itself compact JSON stored as a string, so the receiver has to parse twice:
    // first the card, then this field. The same text goes into each message, as nothing in it
    // depends on the receiver.
    const QString card =
        compact(QJsonObject{{"Code", 2},
                            {"Data", QJsonObject{{"URL", ""},
                                                 {"Abstract", abstract},
                                                 {"Title", QStringLiteral("提醒阅读备忘录")},
                                                 {"ModuleInfo", compact(module)},
                                                 {"Image", image}}}});
    for (int i = 0; i < memo->signCount(); ++i) {
        VProjectSign* sign = memo->getProjectSign(i);
        const QString userId = sign->userId();
        // Skips entries already reminded, entries without a user and the author of the change.
        // With three signers, one reminded earlier and one being the current user, exactly one
        // card goes out.
        if (sign->isRemind() == 1 || userId.isEmpty() || userId == mUser->id())
            continue;
        VPeerInfo* peer = getPeerInfo(userId, true);
        VChatRoom* room = getChatRoom(userId, peer ? int(peer->peerType()) : 0, true, true);
        // When no room or message can be had, the loop moves on without setting isRemind, so the
        // next save of the memo tries this person again.
        if (!room)
            continue;
        VChatMessageInfo* msg = room->createChatMessageInfo();
        if (!msg)
            continue;
        // One timestamp serves as both send and receive time, so the two cannot differ on the
        // sender's side. All fields are set before sendMessage(), and newMessage is emitted last,
        // when the message is complete.
        const QDateTime now = QDateTime::currentDateTime();
        msg->setSenderId(mUser->id());
        msg->setSenderType(int(mUser->peerType()));
        msg->setSenderNickName(mUser->name());
        msg->setMessageState(1);
        msg->setSendTime(now);
        msg->setReceiveTime(now);
        msg->setRecordState(1);
        msg->setMessage(card);
        msg->setOrigMessage(card);
        msg->setMessageType(8);
        sendMessage(msg);
        emit newMessage(msg);
        // Reminded once: a later edit of the memo sends no second card.
        sign->setIsRemind(1);
    }
    // Runs once after the loop, when the isRemind marks are final, and not once per signer. It
    // also runs when every entry was skipped.
    if (memo->signCount() > 0)
        mFlows->getSetProjectSignRemindFlow()->execute(memo);
}

// ---- reading reminders

void VTolVaneService::getReadingReminderList(QString projectId, int attention, int offset, int rows)
{
    // The 0 appears twice on purpose: inside the conditions it selects the unread reminders, and
    // as the last argument it comes back to onGetReadingReminderListSuccess() to choose the list
    // to fill. The two must agree.
    if (!mUser || !mUser->isOnline()) {
        refuse("getReadingReminderList", "离线");
        return;
    }
    mFlows->getReadingReminderListFlow()->execute(
        projectId, reminderConditions(projectId, attention, 0, offset, rows), 0);
}

// The read counterpart of getReadingReminderList(), with state 1 in both places.
void VTolVaneService::getReadedReminderList(QString projectId, int attention, int offset, int rows)
{
    if (!mUser || !mUser->isOnline()) {
        refuse("getReadedReminderList", "离线");
        return;
    }
    mFlows->getReadingReminderListFlow()->execute(
        projectId, reminderConditions(projectId, attention, 1, offset, rows), 1);
}

// The project id "-1" asks for the overall count; its reply is emitted as a signal instead of
// being stored on a project. The count is limited to the current project category.
void VTolVaneService::getReadingReminderCount(QString projectId, int attention, int state)
{
    if (!mUser || !mUser->isOnline()) {
        refuse("getReadingReminderCount", "离线");
        return;
    }
    mFlows->getReadingReminderCountFlow()->execute(
        projectId, QJsonObject{{"ProjectId", projectId},
                               {"Attention", attention},
                               {"State", state},
                               {"CustomerRegistration", mCurrentProjectCategory}});
}

// Asks for the counts of all projects of the current category in one request; the reply handler
// spreads them over the loaded projects.
void VTolVaneService::getReadingReminderCountGroupByProject(int attention, int state)
{
    if (!mUser || !mUser->isOnline()) {
        refuse("getReadingReminderCountGroupByProject", "离线");
        return;
    }
    mFlows->getReadingReminderCountGroupByProjectFlow()->execute(
        QJsonObject{{"Attention", attention},
                    {"State", state},
                    {"CustomerRegistration", mCurrentProjectCategory}});
}

void VTolVaneService::setReadingReminders(QString projectId, int state)
{
    if (!mUser || !mUser->isOnline()) {
        refuse("setReadingReminders", "离线");
        return;
    }
    mFlows->getSetReadingRemindersFlow()->execute(projectId, state);
}

void VTolVaneService::onGetReadingReminderListSuccess(QString projectId, int state,
                                                      QJsonObject json)
{
    if (json.isEmpty() || !json.contains(QLatin1String("Data")))
        return;
    // The project may have gone since the request, in which case nothing is filled. The signal is
    // emitted all the same, so a waiting view learns that the request has ended.
    if (VProjectInfo* project = getProjectInfo(projectId, false)) {
        if (state == 0)
            project->fillReadingReminders(json);
        else if (state == 1)
            project->fillReadedReminders(json);
    }
    emit getReadingReminderListSuccess(projectId, state);
}

void VTolVaneService::onGetReadingReminderCountSuccess(QString projectId, QJsonObject json)
{
    if (json.isEmpty() || !json.contains(QLatin1String("Data")))
        return;
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    // "-1" is not a real project, so it must be handled before the lookup.
    if (projectId == QLatin1String("-1")) {
        emit getAllReadingReminderCount(data.value(QLatin1String("ReadingReminderCount")).toInt());
        return;
    }
    VProjectInfo* project = getProjectInfo(projectId, false);
    // A reply without the count keeps the old number; toInt() would turn the missing value into 0.
    if (project && data.contains(QLatin1String("ReadingReminderCount")))
        project->setReadingReminderCount(data.value(QLatin1String("ReadingReminderCount")).toInt());
}

void VTolVaneService::onGetReadingReminderCountGroupByProjectSuccess(QJsonObject json)
{
    // Reading Data before the checks is harmless, since a missing key gives an empty object. A
    // malformed reply returns before any count is touched.
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    if (json.isEmpty() || !json.contains(QLatin1String("Data")) ||
        !data.contains(QLatin1String("Rows")))
        return;
    // Starts with all loaded projects and loses each one that gets a row. Those left over have no
    // reminders according to the server and are reset at the end; without that they would keep an
    // outdated count.
    QHash<QString, VProjectInfo*> left;
    for (VProjectInfo* project : qAsConst(mProjectList))
        left.insert(project->id(), project);
    int total = 0;
    for (const QJsonValue& value : data.value(QLatin1String("Rows")).toArray()) {
        const QJsonObject row = value.toObject();
        const QString id = row.value(QLatin1String("ProjectId")).toString();
        const int count = row.value(QLatin1String("ReadingReminderCount")).toInt();
        if (VProjectInfo* project = getProjectInfo(id, false))
            project->setReadingReminderCount(count);
        // Rows of projects that are not loaded count too. With A and B loaded and rows A 3 and X
        // 2, A is set to 3, the total is 5 and B is reset.
        total += count;
        left.remove(id);
    }
    emit getAllReadingReminderCount(total);
    for (VProjectInfo* project : qAsConst(left))
        project->resetReadingReminderCount();
}

void VTolVaneService::onSetReadingRemindersSuccess(QString projectId)
{
    if (VProjectInfo* project = getProjectInfo(projectId, false))
        project->resetReadingReminderCount();
    // The total is added up again from the loaded projects, without asking the server. The reset
    // has to come first or the old count would still be in the sum: with counts 4 and 3, clearing
    // the first emits 3.
    int total = 0;
    for (VProjectInfo* project : qAsConst(mProjectList))
        total += project->readingReminderCount();
    emit getAllReadingReminderCount(total);
}

// ---- read marks

void VTolVaneService::getDataStateList(QString projectId)
{
    if (!mUser || !mUser->isOnline()) {
        refuse("getDataStateList", "离线");
        return;
    }
    bool ok = false;
    // Selects the user's entries with State 0 for one project, for memos (1) and site-live records
    // (2). The parentheses are needed because SQL binds and tighter than or: without them, type 1
    // entries of other projects would match. The values go in through VSqlConditions, which
    // reports through ok whether they were accepted.
    const QString where =
        VSqlConditions(QStringLiteral("UserId = %1 and (SourceType = 1 or SourceType = 2) and "
                                      "SourceId = %2 and State = 0"))
            .arg(mUser->id())
            .arg(projectId)
            .toString(&ok);
    if (!ok) {
        refuse("getDataStateList", "参数不合法");
        return;
    }
    mFlows->getDataStateList()->execute(projectId, where);
}

// Asks the server to mark one kind of record in a project as read. On success the local flag
// follows in onModifyDataStateSuccess(), and the unread query runs again.
void VTolVaneService::modifyDataState(QString projectId, int sourceType)
{
    if (!mUser || !mUser->isOnline()) {
        refuse("modifyDataState", "离线");
        return;
    }
    mFlows->getModifyDataStateFlow()->execute(projectId, sourceType);
}

void VTolVaneService::getMyProjectUnReadDataState()
{
    if (!mUser || !mUser->isOnline()) {
        refuse("getMyProjectUnReadDataState", "离线");
        return;
    }
    mFlows->getMyProjectUnReadDataState()->execute();
}

void VTolVaneService::onGetDataStateSuccess(QString projectId, QJsonObject json)
{
    VProjectInfo* project = getProjectInfo(projectId, false);
    if (!project || json.isEmpty() || !json.contains(QLatin1String("Data")))
        return;
    // The reset comes first because the rows only ever turn a flag to false. Without it, a flag
    // cleared by an earlier reply would stay false after its entry is gone. A reply without rows
    // therefore leaves just the reset state.
    project->resetLiveAndMemoRead();
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    for (const QJsonValue& value : data.value(QLatin1String("Rows")).toArray()) {
        const int type = value.toObject().value(QLatin1String("SourceType")).toInt();
        if (type == 1)
            project->setHasMemoRead(false);
        else if (type == 2)
            project->setHasLiveRead(false);
    }
}

void VTolVaneService::onModifyDataStateSuccess(QString projectId, int sourceType)
{
    VProjectInfo* project = getProjectInfo(projectId, false);
    if (!project) {
        qDebug() << "VTolVaneService::onModifyDataStateSuccess"
                 << "projectid:" << projectId << " 已不存在";
        return;
    }
    // Every type other than 1 is treated as site-live, so callers must pass 1 or 2, as baseType()
    // is used for in the save handlers.
    if (sourceType == 1)
        project->setHasMemoRead(true);
    else
        project->setHasLiveRead(true);
    // Reading one kind may have been the last unread part of the project, so the overall marks are
    // asked for again instead of being worked out locally.
    getMyProjectUnReadDataState();
}

void VTolVaneService::onGetMyProjectUnReadDataStateSuccess(QJsonObject json)
{
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    if (json.isEmpty() || !json.contains(QLatin1String("Data")) ||
        !data.contains(QLatin1String("Rows")))
        return;
    bool hasUnRead = false;
    // Only the current category's projects: another category's marks wait
    // until it is shown and asked for again.
    QHash<QString, VProjectInfo*> left;
    for (VProjectInfo* project : qAsConst(mProjectList)) {
        if (project->customerRegistration() == mCurrentProjectCategory)
            left.insert(project->id(), project);
    }
    // Each row names a project with something unread. Rows for projects not loaded or of another
    // category are skipped and do not raise hasUnRead either, so the signal speaks for the current
    // category alone.
    for (const QJsonValue& value : data.value(QLatin1String("Rows")).toArray()) {
        const QString id = value.toObject().value(QLatin1String("SourceId")).toString();
        VProjectInfo* project = getProjectInfo(id, false);
        if (!project || project->customerRegistration() != mCurrentProjectCategory)
            continue;
        hasUnRead = true;
        project->setHasRead(false);
        left.remove(id);
    }
    // Projects of this category without a row have nothing unread, so their mark is reset. If P
    // and Q are shown and only P has a row, P becomes unread, Q is reset and the signal carries
    // true; with no rows both are reset and it carries false.
    for (VProjectInfo* project : qAsConst(left))
        project->resetHasRead();
    emit getMyProjectUnReadDataStateSuccess(hasUnRead);
}
