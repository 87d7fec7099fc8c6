// The facade's project list: its order, rows and sections, the list loads,
// the merge and removals, filters and searches, and the project operations.
#include <QDebug>
#include <QJSValueList>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

#include "VChatRoom.h"
#include "VCheckProjectDataFlow.h"
#include "VCheckProjectNameByConditionFlow.h"
#include "VCommitProjectFlow.h"
#include "VCompareUtils.h"
#include "VCreateProjectFlow.h"
#include "VFlowCallback.h"
#include "VFriendInfo.h"
#include "VGetProjectListFlow.h"
#include "VGetProjectMemberTypeByUserFlow.h"
#include "VGetProjectsByConditionsFlow.h"
#include "VGetProjectsByConditionsOfMobileFlow.h"
#include "VGetVerifyApplyFlow.h"
#include "VModifyProjectMemberSettingFlow.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VRemoveProjectFlow.h"
#include "VSavePeerInfoFlow.h"
#include "VSqlConditions.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VTransferProjectflow.h"
#include "VUtils.h"

namespace {
// Handed to a load's callback when its answer can't be used.
const char kListFailure[] = "获取项目列表失败";
// Lies below the largest 32-bit int, 2147483647, so the sticky counter is renumbered long before
// an increment could overflow.
const int kTopIndexLimit = 2000000000;

// Sticky projects share section 0 whatever their state; the others are grouped by state.
// projectListRow counts one header row each time this key changes.
int sectionKey(VProjectInfo* project)
{
    return project->isTop() >= 1 ? 0 : project->state();
}

bool contains(const QString& field, const QString& value)
{
    return field.contains(value, Qt::CaseSensitive);
}
}  // namespace

// Run once, with mFlows set: the connections are not unique, and a repeat would double each answer
// and use up two tickets for one load.
void VTolVaneService::connectProjectListFlows()
{
    connect(mFlows->getCreateProjectFlow(), &VCreateProjectFlow::createProjectSuccess, this,
            &VTolVaneService::onCreateProjectSuccess);
    connect(mFlows->getCreateProjectFlow(), &VCreateProjectFlow::createProjectError, this,
            &VTolVaneService::onErrorOccurred);
    connect(mFlows->getProjectListFlow(), &VGetProjectListFlow::getProjectListSuccess, this,
            &VTolVaneService::onGetProjectListSuccess);
    connect(mFlows->getProjectListFlow(), &VGetProjectListFlow::getProjectListError, this,
            &VTolVaneService::onGetProjectListError);
    // This second list load ends in the same slots as the first. They ask sender() which flow
    // answered, to take the ticket from the right list; called directly, they would count as the
    // ordinary project list.
    VGetProjectsByConditionsOfMobileFlow* mobile = mFlows->getProjectsByConditionsOfMobileFlow();
    connect(mobile, &VGetProjectsByConditionsOfMobileFlow::GetProjectsByConditionsOfMobileSuccess,
            this, &VTolVaneService::onGetProjectListSuccess);
    connect(mobile, &VGetProjectsByConditionsOfMobileFlow::GetProjectsByConditionsOfMobileError,
            this, &VTolVaneService::onGetProjectListError);
    connect(mFlows->getCommitProjectFlow(), &VCommitProjectFlow::commitProjectSuccess, this,
            &VTolVaneService::commitProjectSuccess);
    connect(mFlows->getCommitProjectFlow(), &VCommitProjectFlow::commitProjectError, this,
            &VTolVaneService::onCommitProjectError);
    VGetProjectsByConditionsFlow* byId = mFlows->getProjectsByConditionsFlow();
    connect(byId, &VGetProjectsByConditionsFlow::GetProjectsByConditionsSuccess, this,
            &VTolVaneService::onGetProjectsByConditionsSuccess);
    connect(byId, &VGetProjectsByConditionsFlow::GetProjectsByConditionsError, this,
            &VTolVaneService::onErrorOccurred);
    VTransferProjectflow* transfer = mFlows->getTransferProjectflow();
    connect(transfer, &VTransferProjectflow::transferProjectError, this,
            [this](int code, QString error, QByteArray data) {
                // The file step failed: the project keeps the manager it had.
                if (!mPendingTransfers.isEmpty()) {
                    // This error names no project, so the oldest pending transfer is taken as the
                    // failed one. That holds as long as transfers are answered in the order they
                    // were sent.
                    const auto pending = mPendingTransfers.takeFirst();
                    if (VProjectInfo* project = getProjectInfo(pending.first, false))
                        project->setManagerUserId(pending.second);
                }
                onErrorOccurred(code, error, QString::fromUtf8(data));
            });
    connect(transfer, &VTransferProjectflow::modifyProjectSuperAdminSuccess, this,
            &VTolVaneService::onModifyProjectSuperAdminSuccess);
    // Qt runs connections of one signal in the order they were made, so the slot connected above
    // has struck out the pending transfer by the time this runs.
    connect(transfer, &VTransferProjectflow::modifyProjectSuperAdminSuccess, this,
            &VTolVaneService::projectTransfered_toCloud);
    connect(transfer, &VTransferProjectflow::modifyProjectSuperAdminError, this,
            &VTolVaneService::onModifyProjectSuperAdminError);
    VModifyProjectMemberSettingFlow* setting = mFlows->getModifyProjectMemberSettingFlow();
    connect(setting, &VModifyProjectMemberSettingFlow::modifyProjectMemberSettingError, this,
            &VTolVaneService::onModifyProjectMemberSettingError);
    // The cloud part hears of a changed attention once the server took it.
    connect(setting, &VModifyProjectMemberSettingFlow::modifyProjectMemberSettingSuccess, this,
            [this](VProjectInfo* project) {
                if (project)
                    emit projectAttentionChanged_toCloud(project->isHidden() ? 0 : 1,
                                                         project->id());
            });
    connect(mFlows->getSavePeerInfoFlow(), &VSavePeerInfoFlow::saveProjectInfoSuccess, this,
            [this](QString projectId, QString) {
                // The save flow reports each saved project here, whatever was changed. Only saves
                // that saveProjectInfo counted as a change of attention are passed on.
                if (!takeAttentionSave(projectId))
                    return;
                if (VProjectInfo* project = getProjectInfo(projectId, false))
                    emit projectAttentionChanged_toCloud(project->isHidden() ? 0 : 1, projectId);
            });
    connect(mFlows->getSavePeerInfoFlow(), &VSavePeerInfoFlow::savePeerInfoError, this,
            [this](VPeerInfo* peer, int, QString, QString) {
                // A failed save uses up its count too, without a signal; otherwise the next
                // ordinary save of this project would be taken for a change of attention.
                if (qobject_cast<VProjectInfo*>(peer))
                    takeAttentionSave(peer->id());
            });
    connect(mFlows->getRemoveProjectFlow(), &VRemoveProjectFlow::removeProjectSuccess, this,
            &VTolVaneService::onRemoveProjectSuccess);
    connect(mFlows->getRemoveProjectFlow(), &VRemoveProjectFlow::removeProjectError, this,
            &VTolVaneService::onErrorOccurred);
    VGetProjectMemberTypeByUserFlow* memberType = mFlows->getProjectMemberTypeByUserFlow();
    connect(memberType, &VGetProjectMemberTypeByUserFlow::getProjectMemberTypeByUserSuccess, this,
            &VTolVaneService::onGetProjectMemberTypeSuccess);
    connect(memberType, &VGetProjectMemberTypeByUserFlow::getProjectMemberTypeByUserError, this,
            &VTolVaneService::onErrorOccurred);
}

// Finds the lock that belongs to the answer at hand. Tickets are kept oldest first, and there
// should be one for this answer plus one per call still queued, so older surplus ones are
// discarded. With tickets 4, 5, 6 and one call queued, 4 is discarded, 5 returned, and 6 stays for
// the queued call. This needs a flow that takes a call off its queue before reporting it.
quint64 VTolVaneService::takeListTicket(QList<quint64>& tickets, int stillQueued)
{
    while (tickets.size() > stillQueued + 1)
        tickets.removeFirst();
    // No ticket: a load of no session, which releases nothing.
    return tickets.isEmpty() ? ~quint64(0) : tickets.takeFirst();
}

// Uses up one counted save and tells whether there was one. With two saves under way the count
// goes 2, 1, then the entry is erased; both answers get true and a third gets false.
bool VTolVaneService::takeAttentionSave(const QString& projectId)
{
    auto it = mAttentionSaves.find(projectId);
    if (it == mAttentionSaves.end())
        return false;
    if (--it.value() <= 0)
        mAttentionSaves.erase(it);
    return true;
}

// As set in this code, 0 means that a load is due, 2 that one is under way and 3 that the list is
// there.
int VTolVaneService::projectListState() const
{
    return mProjectListState;
}

int VTolVaneService::projectTopIndex() const
{
    return mProjectTopIndex;
}

// ---- rows and documents

QJsonObject VTolVaneService::getProjectRowJson(VProjectInfo* project)
{
    // A null project gives an empty object, not a null row.
    if (!project)
        return QJsonObject();
    // Each field here also enters the digest made in emitProjectList, so adding or removing one
    // alters what counts as a changed list. Attention is the opposite of hidden.
    return QJsonObject{{QStringLiteral("Id"), project->id()},
                       {QStringLiteral("Attention"), !project->isHidden()},
                       {QStringLiteral("IsTop"), project->isTop()},
                       {QStringLiteral("State"), project->state()},
                       {QStringLiteral("CustomerRegistration"), project->customerRegistration()},
                       {QStringLiteral("IsRead"), project->hasRead() ? 1 : 0},
                       {QStringLiteral("ReadingReminderCount"), project->readingReminderCount()},
                       {QStringLiteral("Name"), project->name()}};
}

// A category below 1 lets all categories through, while 10 keeps only projects registered as 10.
// The rows follow the order of mProjectList, so a mere reordering changes the document and its
// digest as well.
QJsonObject VTolVaneService::getProjectListJson(bool skipHidden, int customerRegistration)
{
    QJsonArray rows;
    for (VProjectInfo* project : qAsConst(mProjectList)) {
        if (!project || (skipHidden && project->isHidden()))
            continue;
        if (customerRegistration >= 1 && project->customerRegistration() != customerRegistration)
            continue;
        rows.append(getProjectRowJson(project));
    }
    return QJsonObject{{QStringLiteral("Code"), 0},
                       {QStringLiteral("Rows"), rows},
                       {QStringLiteral("PeerType"), int(VPeerInfo::Project)}};
}

// The cloud gets other fields than the views do, and no filter by category.
QJsonObject VTolVaneService::getCloudProjectListJson(bool skipHidden)
{
    QJsonArray rows;
    for (VProjectInfo* project : qAsConst(mProjectList)) {
        if (!project || (skipHidden && project->isHidden()))
            continue;
        rows.append(QJsonObject{
            {QStringLiteral("Id"), project->id()},
            {QStringLiteral("Attention"), !project->isHidden()},
            {QStringLiteral("MemberType"), project->memberType()},
            {QStringLiteral("PlatformModule"), project->platformModule()},
            {QStringLiteral("Name"), project->name()},
            {QStringLiteral("CreatePersonId"), project->managerUserId()},
            {QStringLiteral("CreateDate"), VUtils::dateTimeToJson(project->createDate())}});
    }
    return QJsonObject{{QStringLiteral("Code"), 0},
                       {QStringLiteral("Rows"), rows},
                       {QStringLiteral("PeerType"), int(VPeerInfo::Project)}};
}

// Sends the visible projects of one category and remembers that category as the current one, even
// if the list then turns out to be unchanged. Later calls without a category of their own rely on
// it.
void VTolVaneService::emitProjectList(bool onlyIfChanged, int customerRegistration)
{
    mCurrentProjectCategory = customerRegistration;
    const QByteArray bytes = VUtils::toJsonBytes(getProjectListJson(true, customerRegistration));
    const QString digest = VUtils::getMd5(bytes);
    // An unchanged list is answered with Code -1 and no rows, so listeners still get an answer.
    // While mProjectListRefreshing is 1 the rows are sent regardless; it is set just below and
    // stays set until refreshDataEnd clears it.
    if (onlyIfChanged && digest == mLastProjectListDigest && mProjectListRefreshing != 1) {
        emit getProjectListSuccess(VUtils::toJsonBytes(QJsonObject{{QStringLiteral("Code"), -1}}));
        return;
    }
    mProjectListRefreshing = 1;
    mLastProjectListDigest = digest;
    emit getProjectListSuccess(bytes);
}

// Called after a single removal, which listeners have already heard of through projectDeleted.
// With the new digest in place, the next emitProjectList doesn't take that removal for a change.
void VTolVaneService::updateProjectListDigest()
{
    mLastProjectListDigest =
        VUtils::getMd5(VUtils::toJsonBytes(getProjectListJson(true, mCurrentProjectCategory)));
}

// Makes the next project list go out in full even if its digest is the same. Other peer types keep
// their flag behind setListAcknowledgement.
void VTolVaneService::refreshDataBegin(int peerType)
{
    if (peerType == VPeerInfo::Project)
        mProjectListRefreshing = 1;
    else
        setListAcknowledgement(peerType, 1);
}
void VTolVaneService::refreshDataBegin(VPeerInfo::VPeerType peerType)
{
    // The cast picks the int overload; without it this function would call itself for ever.
    refreshDataBegin(int(peerType));
}
// Once the flag is cleared, an unchanged project list is answered with Code -1 again.
void VTolVaneService::refreshDataEnd(int peerType)
{
    if (peerType == VPeerInfo::Project)
        mProjectListRefreshing = 0;
    else
        setListAcknowledgement(peerType, 0);
}
void VTolVaneService::refreshDataEnd(VPeerInfo::VPeerType peerType)
{
    refreshDataEnd(int(peerType));
}

int VTolVaneService::getCurrentProjectCatagory()
{
    return mCurrentProjectCategory;
}

// ---- order and rows

int VTolVaneService::projectListRow(int customerRegistration, int listIndex, bool withOwnHeader)
{
    // Turns a list index into a view row by counting the visible projects of the category before
    // it, plus one header per section. Take a sticky project followed by two of state 1, all
    // visible and of this category. Index 1 has two rows before it, header and project, and gives
    // 2, or 3 with its own header. Index 2 gives 4 either way, as its header is already counted.
    // An empty list makes the index -1 and the loop does not run.
    if (listIndex >= mProjectList.size())
        listIndex = mProjectList.size() - 1;
    int rows = 0;
    // Stands for no section yet, so that the first counted project brings its header along.
    int key = -1;
    for (int i = 0; i < listIndex; ++i) {
        VProjectInfo* project = mProjectList.at(i);
        if (project->customerRegistration() != customerRegistration || project->isHidden())
            continue;
        if (sectionKey(project) != key) {
            ++rows;
            key = sectionKey(project);
        }
        ++rows;
    }
    if (!withOwnHeader)
        return rows;
    // Nothing visible lies before it, so only its own header at row 0 precedes it.
    if (rows == 0)
        return 1;
    if (listIndex < 1)
        return rows;
    // Only a project that opens a new section has a header of its own still to be counted.
    return sectionKey(mProjectList.at(listIndex)) != sectionKey(mProjectList.at(listIndex - 1))
               ? rows + 1
               : rows;
}

// Restarts the sticky numbers once the counter reaches the limit. Walking from the end to the
// front gives the lowest number to the last sticky project and so keeps their order. Three sticky
// projects get 1, 2, 3 from back to front, and the counter ends at 4, free for the next one.
void VTolVaneService::renumberTopProjects()
{
    if (mProjectTopIndex < kTopIndexLimit)
        return;
    mProjectTopIndex = 1;
    for (int i = mProjectList.size() - 1; i >= 0; --i) {
        VProjectInfo* project = mProjectList.at(i);
        if (project->isTop() != 0) {
            project->setIsTop(mProjectTopIndex);
            ++mProjectTopIndex;
        }
    }
}

// Keeps the counter at or above the sticky value of a project that has come in. A counter of 5 and
// a project with 8 give 8; 8 and 8 give 9; 9 and 8 leave it at 9.
void VTolVaneService::raiseProjectTopIndex(VProjectInfo* project)
{
    if (mProjectTopIndex < project->isTop())
        mProjectTopIndex = project->isTop();
    else if (mProjectTopIndex == project->isTop())
        mProjectTopIndex = project->isTop() + 1;
}

// Moves the project and returns its old and new view rows. The project must be in the list,
// because indexOf would otherwise give -1 and QList::move needs valid indexes; the callers check
// this.
QVariant VTolVaneService::moveProject(int customerRegistration, VProjectInfo* project, int to)
{
    const int from = mProjectList.indexOf(project);
    // Has to be worked out before the move, since projectListRow reads the list as it stands.
    const int oldRow = projectListRow(customerRegistration, from, true);
    if (from != to)
        mProjectList.move(from, to);
    const int r = projectListRow(customerRegistration, to, false);
    // A downward move counts the row being vacated, so the target is one further on. With A, B, C
    // visible in one section, A from index 0 to 2 has old row 1 and r 3, which gives 4. C from
    // index 2 to 1 has old row 3 and r 2, which stays 2.
    const int newRow = oldRow < r ? r + 1 : r;
    return QVariantList{oldRow, newRow};
}

// Sticks a project to the very front or lets it go back to its sorted place. Returns the old and
// new row, or an invalid QVariant when nothing moves: offline, no project, not listed or already
// as wished.
QVariant VTolVaneService::stickyProject(int customerRegistration, VProjectInfo* project, bool isTop)
{
    if (!mUser || !mUser->isOnline() || !project)
        return QVariant();
    const bool unstick = !isTop && project->isTop() != 0;
    // A sticky project may be stuck again to come out on top; only one that already holds the
    // highest number has nothing to gain.
    const bool stick = isTop && project->isTop() != mProjectTopIndex;
    if (!unstick && !stick)
        return QVariant();
    if (!mProjectList.contains(project))
        return QVariant();
    const int from = mProjectList.indexOf(project);
    const int oldRow = projectListRow(customerRegistration, from, true);
    int to = 0;
    if (isTop) {
        // The order matters: raise, renumber if the limit is reached, then assign. From 1999999999
        // the counter reaches 2000000000 and the renumbering restarts it, so the project gets the
        // small number left over, still above all the others.
        ++mProjectTopIndex;
        renumberTopProjects();
        project->setIsTop(mProjectTopIndex);
    } else {
        project->setIsTop(0);
        // Looked up only after the sticky value is cleared, so the project is compared as the
        // ordinary one it now is.
        to = VUtils::getSortedInsertIndex(mProjectList, project, VUtils::compareProjects);
    }
    // Sent with the value already changed. Should the server refuse it,
    // onModifyProjectMemberSettingError decides whether the list is loaded again.
    mFlows->getModifyProjectMemberSettingFlow()->execute(project);
    if (from != to)
        mProjectList.move(from, to);
    const int r = projectListRow(customerRegistration, to, false);
    // The same row rule as in moveProject.
    return QVariantList{oldRow, oldRow < r ? r + 1 : r};
}

// For a project whose sorting data has changed while it was listed. The contains test provides
// what moveProject requires.
QVariant VTolVaneService::updateProjectPosition(int customerRegistration, VProjectInfo* project)
{
    if (!mUser || !mUser->isOnline() || !project || !mProjectList.contains(project))
        return QVariant();
    return moveProject(
        customerRegistration, project,
        VUtils::getSortedInsertIndex(mProjectList, project, VUtils::compareProjects));
}

void VTolVaneService::sortProjectList(int orderField, int orderMode)
{
    // Comes first because projectLessThan is handed no mode of its own. The stable sort leaves
    // equal projects in their present order, and emitProjectList sends rows only if the result
    // differs or a refresh is on.
    VUtils::setProjectSortMode(orderField, orderMode);
    std::stable_sort(mProjectList.begin(), mProjectList.end(), VUtils::projectLessThan);
    emitProjectList(true, mCurrentProjectCategory);
}
// ---- the list, its loads and its merge

void VTolVaneService::enterProjectList(VProjectInfo* project, int index)
{
    // Index -2 asks for the sorted place; any other value is passed on as it is. The binary search
    // needs a list that is already sorted, so the merge passes -1 and sorts once at the end.
    const int at = index == -2
                       ? VUtils::binarySearchIndex(mProjectList, project, VUtils::compareProjects)
                       : index;
    addProjectToList(project, at);
}

// Updates or creates a project from a row. True means that it was already in the list; a new
// project gives false just as a failure does, so the result is no test for success.
bool VTolVaneService::updateProjectByJson(const QString& id, const QJsonObject& json,
                                          bool loadGroups, int index)
{
    if (id.isEmpty() || json.isEmpty())
        return false;
    VProjectInfo* project = getProjectInfo(id, false);
    if (project) {
        project->fillInfo(json);
    } else {
        QJsonObject row = json;
        // The caller's id wins over a missing or different one in the row. The change is made to a
        // copy, so the given JSON stays as it was.
        if (row.value(QLatin1String("Id")).toVariant().toString() != id)
            row.insert(QStringLiteral("Id"), id);
        project = getProjectInfo(row, QString());
    }
    if (!project) {
        qDebug() << "VTolVaneService::updateProjectByJson" << QStringLiteral("更新项目失败")
                 << VUtils::toJsonBytes(json).size();
        return false;
    }
    bool listed = true;
    if (!mProjectList.contains(project)) {
        enterProjectList(project, index);
        // A new sticky project may bring a higher number than any handed out here; without this
        // the next stickyProject could assign a number below it.
        raiseProjectTopIndex(project);
        emit projectCreated(project);
        listed = false;
    } else if (index == -2) {
        // Only index -2 puts a listed project back in order. With -1 it stays where it is until
        // the caller sorts.
        const int from = mProjectList.indexOf(project);
        const int to = VUtils::getSortedInsertIndex(mProjectList, project, VUtils::compareProjects);
        if (from != to)
            mProjectList.move(from, to);
    }
    if (loadGroups)
        refreshProjectGroupList(project);
    return listed;
}

// Takes in a list reply: updates or adds its rows, removes the projects it should have named but
// did not, then sorts. Returns the ids of the missing ones as a quoted list, such as '7','9'.
QString VTolVaneService::mergeProjectList(const QJsonObject& reply)
{
    // The reply tells its own scope. Without these fields it counts as covering all categories and
    // hidden projects too, so each listed project it leaves out is removed.
    const int category = reply.value(QLatin1String("CustomerRegistration")).toInt(0);
    const bool refreshAll = reply.value(QLatin1String("RefreshAll")).toBool(true);
    // Only projects within the reply's scope may be missed. For category 20 with RefreshAll false,
    // a project of category 10 and a hidden one of category 20 are not entered here and survive.
    QStringList stale;
    for (VProjectInfo* project : qAsConst(mProjectList)) {
        if (category != 0 && project->customerRegistration() != category)
            continue;
        if (!refreshAll && project->isHidden())
            continue;
        stale.append(project->id());
    }
    for (const QJsonValue& value : reply.value(QLatin1String("Rows")).toArray()) {
        const QJsonObject row = value.toObject();
        const QString id = row.value(QLatin1String("Id")).toVariant().toString();
        // A new project answers false, but it can't be in stale, which was filled before the rows
        // were read.
        if (updateProjectByJson(id, row, false, -1))
            stale.removeAll(id);
    }
    QStringList quoted;
    for (const QString& id : qAsConst(stale))
        quoted.append(QLatin1Char('\'') + id + QLatin1Char('\''));
    for (const QString& id : qAsConst(stale)) {
        if (!mUser || !mUser->isOnline() || id.isEmpty())
            continue;
        VProjectInfo* project = getProjectInfo(id, false);
        if (!project)
            continue;
        // Project rooms are found by their key: getChatRoom never returns them.
        if (VChatRoom* room = cachedChatRoom(id, VPeerInfo::Project))
            deleteChatRoom(room, true);
        // The project's room has to go first, while the project is still in the cache. With true
        // the digest is left to the emitProjectList that follows the merge, and the stored cache
        // data isn't deleted here.
        removeProjectFromList(project, true);
    }
    // Rows came in with index -1, without looking for their place. Later binary searches and
    // insertions count on the order made here.
    if (!mProjectList.isEmpty())
        std::stable_sort(mProjectList.begin(), mProjectList.end(), VUtils::projectLessThan);
    return quoted.join(QLatin1Char(','));
}

// Takes the group out of both lookups, by id and by TX id, so neither leads to a group that is
// gone. A null project means the caches only, as removeProjectFromList wants when the whole
// project goes.
void VTolVaneService::removeProjectGroupFromCache(VProjectInfo* project, VProjectGroup* group)
{
    if (!group)
        return;
    mPeerCache.remove(peerCacheKey(group->id(), VPeerInfo::ProjectGroup));
    if (!group->txUserId().isEmpty())
        mIdByTXUserId.remove(group->txUserId());
    if (project)
        project->removeProjectGroup(group);
}

// Takes a project and its groups out of the caches and the list, then tells listeners. The caller
// deals with the chat room beforehand; this function doesn't touch it.
void VTolVaneService::removeProjectFromList(VProjectInfo* project, bool isMulti)
{
    if (!project)
        return;
    // Copied up front, as it is needed for the cache keys, the signals and the stored data.
    const QString id = project->id();
    for (VProjectGroup* group : QList<VProjectGroup*>(project->projectGroups()))
        removeProjectGroupFromCache(nullptr, group);
    mPeerCache.remove(peerCacheKey(id, project->peerType()));
    mProjectList.removeAll(project);
    if (!project->txUserId().isEmpty())
        mIdByTXUserId.remove(project->txUserId());
    emit projectDeleted(id);
    emit projectRemoved_toCloud(project->isHidden() ? 0 : 1, id);
    // A single removal settles the digest and the stored data at once. In a series the caller has
    // to see to both.
    if (!isMulti) {
        updateProjectListDigest();
        mFlows->deleteCacheData(VPeerInfo::Project, id);
    }
    // Deferred, so slots run by the signals above and callers such as onDeleteProjectSuccess can
    // still use the pointer until control is back in the event loop.
    project->deleteLater();
}

// In state 0 it loads three categories; in state 3 it sends what is there without asking the
// server; in state 2 it does nothing, as the running load will answer. Only category 10 is loaded
// with emitSignal, so the view gets one list while 20 and 30 are merged quietly. With refreshAll
// false, hidden projects are not removed for being absent from the replies.
void VTolVaneService::getProjectList()
{
    if (mProjectListState == 0) {
        refreshProjectList(10, false, true, QJSValue());
        refreshProjectList(20, false, false, QJSValue());
        refreshProjectList(30, false, false, QJSValue());
    } else if (mProjectListState == 3) {
        emitProjectList(false, mCurrentProjectCategory);
    }
}

void VTolVaneService::refreshProjectList(int customerRegistration, bool refreshAll, bool emitSignal,
                                         QJSValue finished)
{
    // A request that is not sent is answered too: (-1, the category).
    if (!mUser || !mUser->isOnline()) {
        VFlowCallback::call(finished, -1, QJSValue(customerRegistration));
        return;
    }
    // Only loads that signal are held to one at a time. The quiet ones pass, which lets
    // getProjectList send 20 and 30 right after 10 has set the state to 2.
    if (emitSignal && mProjectListState == 2) {
        qDebug() << "VTolVaneService::refreshProjectList" << QStringLiteral("重复获取项目列表");
        VFlowCallback::call(finished, -1, QJSValue(customerRegistration));
        return;
    }
    // Taken only after the refusals above, so each ticket has a call of execute to match it.
    mProjectListTickets.append(getListLock("VTolVaneService::refreshProjectList"));
    if (emitSignal)
        mProjectListState = 2;
    // Below 1 means the category shown last, not all of them.
    if (customerRegistration < 1)
        customerRegistration = mCurrentProjectCategory;
    mFlows->getProjectListFlow()->execute(customerRegistration, refreshAll, emitSignal, finished);
}
// Has its own ticket list because its flow answers independently of the other. Mixed together, the
// tickets would no longer be in the order takeListTicket counts on.
void VTolVaneService::refreshClientList()
{
    if (!mUser || !mUser->isOnline())
        return;
    mClientListTickets.append(getListLock("VTolVaneService::refreshClientList"));
    mProjectListState = 2;
    mFlows->getProjectsByConditionsOfMobileFlow()->execute();
}

// Ends both kinds of list load. The merge comes before the state, the unlock and the signal, so
// whoever is woken by them sees the new list.
void VTolVaneService::onGetProjectListSuccess(QJsonObject json, QJSValue finished)
{
    const bool fromClientList = sender() == mFlows->getProjectsByConditionsOfMobileFlow();
    const quint64 ticket =
        fromClientList
            ? takeListTicket(mClientListTickets,
                             mFlows->getProjectsByConditionsOfMobileFlow()->queueSize())
            : takeListTicket(mProjectListTickets, mFlows->getProjectListFlow()->queueSize());
    if (mAppState.loadAcquire() == AppLoginCancelled ||
        !json.value(QLatin1String("Rows")).isArray()) {
        getListUnlock(ticket, "VTolVaneService::onGetProjectListSuccess");
        // The caller hears of the lost answer; it would wait for ever otherwise.
        VFlowCallback::call(finished, -1, QString::fromUtf8(kListFailure));
        return;
    }
    // Both values travel inside the reply. A reply without them counts as category 0 and as one to
    // be signalled.
    const int customerRegistration = json.value(QLatin1String("CustomerRegistration")).toInt(0);
    const bool emitSignal = json.value(QLatin1String("emitSignal")).toBool(true);
    mergeProjectList(json);
    // An empty result goes back to 0 instead of 3, so the next getProjectList asks the server
    // again. A quiet load leaves the state alone.
    if (emitSignal)
        mProjectListState = mProjectList.isEmpty() ? 0 : 3;
    getListUnlock(ticket, "VTolVaneService::onGetProjectListSuccess");
    releaseDeferred(VPeerInfo::Project);
    if (emitSignal)
        emitProjectList(true, customerRegistration);
    // Called last, with 0 and the category, when the list is merged and already announced.
    if (finished.isCallable())
        finished.call(QJSValueList{0, customerRegistration});
}

// Puts the state back to 0, so getProjectList may load again, and answers the waiting views with
// Code -1 through the usual signal. The lock is released last, after the error has been reported.
void VTolVaneService::onGetProjectListError(int code, QString error, QString data)
{
    const bool fromClientList = sender() == mFlows->getProjectsByConditionsOfMobileFlow();
    const quint64 ticket =
        fromClientList
            ? takeListTicket(mClientListTickets,
                             mFlows->getProjectsByConditionsOfMobileFlow()->queueSize())
            : takeListTicket(mProjectListTickets, mFlows->getProjectListFlow()->queueSize());
    mProjectListState = 0;
    emit getProjectListSuccess(VUtils::toJsonBytes(QJsonObject{{QStringLiteral("Code"), -1}}));
    onErrorOccurred(code, error, data);
    getListUnlock(ticket, "VTolVaneService::onGetListError");
}

void VTolVaneService::onGetListError(int code, QString error, QString data)
{
    onErrorOccurred(code, error, data);
}

// ---- filters and searches

QList<VProjectInfo*> VTolVaneService::filterProjectList(int customerRegistration, int state,
                                                        int attention, int isRead,
                                                        const QList<VProjectInfo*>* list)
{
    // Each condition is switched off by -1, and all that are on must hold. Without a list of its
    // own the whole project list is searched, and the order is kept.
    QList<VProjectInfo*> kept;
    for (VProjectInfo* project : list ? *list : mProjectList) {
        if (!project)
            continue;
        if (customerRegistration != -1 && project->customerRegistration() != customerRegistration)
            continue;
        if (state != -1 && project->state() != state)
            continue;
        if (attention != -1 && project->attention() != attention)
            continue;
        bool read = false;
        // The values 1 and 0 are exact opposites: a project that has been read but still has 2
        // reminders is unread. Values other than -1, 0 and 1 keep nothing.
        switch (isRead) {
            case -1:
                read = true;
                break;
            case 1:
                read = project->hasRead() && project->readingReminderCount() == 0;
                break;
            case 0:
                read = project->readingReminderCount() > 0 || !project->hasRead();
                break;
            default:
                break;
        }
        if (read)
            kept.append(project);
    }
    return kept;
}

void VTolVaneService::filterProject(QString conditions)
{
    // Stands for category, state, attention and read, in the order filterProjectList takes them.
    // Attention starts at 1 and the rest at -1, so {"State":2} gives -1, 2, 1, -1.
    int values[4] = {-1, -1, 1, -1};
    if (!conditions.isEmpty()) {
        const QJsonObject filter = QJsonDocument::fromJson(conditions.toUtf8()).object();
        // Must keep the same order as values. A key that is present but not a number becomes 0,
        // which is a real condition and not the same as leaving it out.
        const char* keys[4] = {"CustomerRegistration", "State", "Attention", "IsRead"};
        for (int i = 0; i < 4; ++i) {
            if (filter.contains(QLatin1String(keys[i])))
                values[i] = filter.value(QLatin1String(keys[i])).toInt(0);
        }
    }
    QJsonArray rows;
    for (VProjectInfo* project : filterProjectList(values[0], values[1], values[2], values[3]))
        rows.append(getProjectRowJson(project));
    emit filterSuccess(
        QString::fromUtf8(VUtils::toJsonBytes(QJsonObject{{QStringLiteral("Rows"), rows}})));
}

QString VTolVaneService::getProjectsByCondition(int customerRegistration, QString selectIndex,
                                                QString value)
{
    // With no field or no search text, all projects of the category match.
    const bool matchAll = selectIndex.isEmpty() || value.isEmpty();
    // Text that is no number becomes 0, and like any number outside 1 to 5 it searches all five
    // fields. "3" looks at the name alone.
    const int field = selectIndex.toInt();
    QJsonArray result;
    for (VProjectInfo* project : qAsConst(mProjectList)) {
        if (project->customerRegistration() != customerRegistration)
            continue;
        bool match = matchAll;
        if (!match) {
            // The places are part of the interface: selectIndex minus 1 picks the field, so
            // reordering them would change what callers search. The comparison is case-sensitive.
            const QString fields[5] = {project->account(), project->code(), project->name(),
                                       project->address(), project->owner()};
            if (field >= 1 && field <= 5)
                match = contains(fields[field - 1], value);
            else
                match = std::any_of(std::begin(fields), std::end(fields),
                                    [&](const QString& f) { return contains(f, value); });
        }
        if (match)
            result.append(QJsonObject{{QStringLiteral("Id"), project->id()}});
    }
    return QString::fromUtf8(VUtils::toJsonBytes(
        QJsonObject{{QStringLiteral("retcode"), 0}, {QStringLiteral("result"), result}}));
}

// One unread live or memo is enough. Hidden projects and all categories count as well, and an
// empty list gives false.
bool VTolVaneService::hasUnReadProject()
{
    return std::any_of(mProjectList.cbegin(), mProjectList.cend(), [](VProjectInfo* project) {
        return !project->hasLiveRead() || !project->hasMemoRead();
    });
}

void VTolVaneService::hideProjectFromProjectList()
{
    emit hideProject();
}

// ---- operations

bool VTolVaneService::createProject(QJsonObject json)
{
    if (!mUser || !mUser->isOnline() || json.isEmpty())
        return false;
    mFlows->getCreateProjectFlow()->execute(json);
    return true;
}

// The sorted place is looked up before the project is added, then used both for the insertion and
// for the row in the signal. That row is always counted for category 10. The groups are loaded
// separately.
void VTolVaneService::onCreateProjectSuccess(VProjectInfo* project)
{
    if (!project)
        return;
    const int position = VUtils::binarySearchIndex(mProjectList, project, VUtils::compareProjects);
    addProjectToList(project, position);
    refreshProjectGroupList(project);
    emit createProjectSuccess(project, projectListRow(10, position, false));
}

bool VTolVaneService::commitProject(VProjectInfo* projectInfo, QString companyId,
                                    QString companyName, QString departmentId,
                                    QString departmentName, QString remark)
{
    if (!mUser || !mUser->isOnline())
        return false;
    if (!projectInfo || companyId.isEmpty())
        return true;
    // Set to 2 before the server has agreed; onCommitProjectError puts it back to 1. An empty
    // company id returns earlier, so the value isn't touched without a request.
    projectInfo->setBelongTo(2);
    mFlows->getCommitProjectFlow()->execute(projectInfo, companyId, companyName, departmentId,
                                            departmentName, remark);
    return true;
}
// Undoes what commitProject set in advance. With code 1045 the project's data is also asked for
// again, and the error is reported even without a project.
void VTolVaneService::onCommitProjectError(int code, QString error, QString errorData,
                                           VProjectInfo* project)
{
    if (project) {
        project->setBelongTo(1);
        if (code == 1045)
            updatePeerInfo(project);
    }
    onErrorOccurred(code, error, errorData);
}

// With displayChanaged the save is counted under the project's id, and the answer then sends
// projectAttentionChanged_toCloud. The count goes up before the flow starts, so the answer is sure
// to find it.
bool VTolVaneService::saveProjectInfo(VProjectInfo* project, bool displayChanaged)
{
    if (!mUser || !mUser->isOnline())
        return false;
    if (!project)
        return true;
    if (displayChanaged)
        ++mAttentionSaves[project->id()];
    mFlows->getSavePeerInfoFlow()->execute(project, false);
    return true;
}
// Uses the same flow as saveProjectInfo but with true as its second argument, and counts nothing.
// Returns 0 when offline, otherwise 1, even for a null project.
int VTolVaneService::updataProjectState(VProjectInfo* project)
{
    if (!mUser || !mUser->isOnline())
        return 0;
    if (project)
        mFlows->getSavePeerInfoFlow()->execute(project, true);
    return 1;
}

// Sends the setting the project holds now, so the caller has to change it first. Once the server
// has accepted it, the connection made in connectProjectListFlows tells the cloud part.
int VTolVaneService::setProjectAttention(VProjectInfo* project)
{
    if (!mUser || !mUser->isOnline() || !project)
        return -1;
    mFlows->getModifyProjectMemberSettingFlow()->execute(project);
    return 0;
}

// The project was changed before the request, so the current category is loaded again to get the
// server's values back. Code 2032 skips that and is only reported.
void VTolVaneService::onModifyProjectMemberSettingError(int code, QString error, QString errorData)
{
    if (code != 2032)
        refreshProjectList(mCurrentProjectCategory, false, true, QJSValue());
    onErrorOccurred(code, error, errorData);
}

// Shows the new manager at once and keeps the old one in mPendingTransfers until the answer comes.
// An unknown project is reported as an error, yet the result is true.
bool VTolVaneService::transferProject(QString projectId, QString destUserId)
{
    if (!mUser || !mUser->isOnline())
        return false;
    VProjectInfo* project = getProjectInfo(projectId, false);
    if (!project) {
        onErrorOccurred(
            -1,
            QStringLiteral("无法找到此项目,可能是网络传输错误或此项目已被删除,请重起软件后重试"),
            QStringLiteral("提示"));
        return true;
    }
    VTransferProjectflow* flow = mFlows->getTransferProjectflow();
    // An idle flow owes no answer: what is still pending was dropped with it.
    if (flow->queueSize() == 0)
        mPendingTransfers.clear();
    // Must come before setManagerUserId, which overwrites the id that a failure has to bring back.
    mPendingTransfers.append(qMakePair(projectId, project->managerUserId()));
    project->setManagerUserId(destUserId);
    flow->execute(projectId, destUserId);
    return true;
}

// Strikes out the oldest pending entry of this project only, so a second transfer of it can still
// be undone.
void VTolVaneService::onModifyProjectSuperAdminSuccess(QString projectId, QString destUserId)
{
    for (int i = 0; i < mPendingTransfers.size(); ++i) {
        if (mPendingTransfers.at(i).first == projectId) {
            mPendingTransfers.removeAt(i);
            break;
        }
    }
    VProjectInfo* project = getProjectInfo(projectId, false);
    VFriendInfo* friendInfo = getFriendInfo(destUserId, false);
    if (!project || !friendInfo) {
        // Listeners get three empty strings instead of silence if the project or the new manager
        // isn't known here.
        emit modifyProjectSuperAdminSuccess(QString(), QString(), QString());
        return;
    }
    emit modifyProjectSuperAdminSuccess(projectId, project->name(), friendInfo->name());
}

// This error names its project, so its own entry is found by id and not just the oldest one.
void VTolVaneService::onModifyProjectSuperAdminError(int code, QString error, QByteArray errorData,
                                                     QString projectId)
{
    QString previous;
    bool known = false;
    for (int i = 0; i < mPendingTransfers.size(); ++i) {
        if (mPendingTransfers.at(i).first == projectId) {
            previous = mPendingTransfers.takeAt(i).second;
            known = true;
            break;
        }
    }
    if (!projectId.isEmpty()) {
        // Brings back the manager saved by transferProject. With no entry left, the user's own id
        // is put in instead, or an empty one without a user.
        if (VProjectInfo* project = getProjectInfo(projectId, false))
            project->setManagerUserId(known ? previous : (mUser ? mUser->id() : QString()));
    }
    onErrorOccurred(code, error, QString::fromUtf8(errorData));
}

// Only sends the request; the project stays in the list until onRemoveProjectSuccess takes it out.
void VTolVaneService::removeProject(QString projectId)
{
    if (!projectId.isEmpty())
        mFlows->getRemoveProjectFlow()->execute(projectId);
}

void VTolVaneService::onRemoveProjectSuccess(QString projectId, QJsonObject json)
{
    Q_UNUSED(json)
    if (VProjectInfo* project = getProjectInfo(projectId, false))
        removeProjectFromList(project, false);
}

// Does the local part of a deletion: the room first, then the project. With isActive nothing is
// touched and nothing is sent. isMulti is handed on and leaves the digest and the stored data to
// the caller.
bool VTolVaneService::deleteProject(VProjectInfo* info, bool isActive, bool isMulti)
{
    if (!mUser || !mUser->isOnline())
        return false;
    if (!info || isActive)
        return true;
    // Project rooms are found by their key: getChatRoom never returns them.
    if (VChatRoom* room = cachedChatRoom(info->id(), VPeerInfo::Project))
        deleteChatRoom(room, true);
    removeProjectFromList(info, isMulti);
    return true;
}
// An unknown id becomes a null project, which the other overload answers with true when online.
bool VTolVaneService::deleteProject(QString id, bool isActive, bool isMulti)
{
    if (id.isEmpty())
        return true;
    return deleteProject(getProjectInfo(id, false), isActive, isMulti);
}
// The pointer is still valid in the signal because removeProjectFromList deletes the project only
// later, from the event loop.
void VTolVaneService::onDeleteProjectSuccess(VProjectInfo* info)
{
    deleteProject(info, false, false);
    emit deleteProjectSuccess(info);
}

bool VTolVaneService::getProjectsByConditions(QString projectId)
{
    if (!mUser || !mUser->isOnline()) {
        qDebug() << "VTolVaneService::getProjectsByConditions" << QStringLiteral("离线");
        return false;
    }
    if (projectId.isEmpty()) {
        qDebug() << "VTolVaneService::getProjectsByConditions"
                 << "projectId is null";
        return false;
    }
    // The id becomes part of a condition text, so it has to pass through quote first. An id that
    // quote refuses is never sent.
    bool ok = false;
    const QString literal = VSqlConditions::quote(projectId, &ok);
    if (!ok) {
        qDebug() << "VTolVaneService::getProjectsByConditions"
                 << "refused project id";
        return false;
    }
    mFlows->getProjectsByConditionsFlow()->execute(projectId, QStringLiteral("p.Id = ") + literal);
    return true;
}

void VTolVaneService::onGetProjectsByConditionsSuccess(QString projectId, QJsonObject json)
{
    // The flow hands over the reply's "Data", which has no "Code" of its own.
    const QJsonArray rows = json.value(QLatin1String("Rows")).toArray();
    // Takes the first entry of "Rows", or what getFirstRow finds if that array is missing or
    // empty.
    const QJsonObject row = rows.isEmpty() ? VUtils::getFirstRow(json) : rows.first().toObject();
    if (projectId.isEmpty() || row.isEmpty())
        return;
    VProjectInfo* project = getProjectInfo(projectId, false);
    if (project)
        project->fillInfo(row);
    else
        project = getProjectInfo(row, QString());
    if (!project) {
        qDebug() << "VTolVaneService::onGetProjectsByConditionsSuccess"
                 << QStringLiteral("获取项目失败") << VUtils::toJsonBytes(json).size();
        return;
    }
    if (!mProjectList.contains(project)) {
        // Unlike the list merge, nothing sorts afterwards here, so the project has to go straight
        // to its sorted place.
        enterProjectList(project, -2);
        raiseProjectTopIndex(project);
        emit projectCreated(project);
    }
    // Done for projects already listed as well, so asking for a project by id always brings its
    // groups up to date.
    refreshProjectGroupList(project);
    emit getProjectByProjectIdSuccess(project);
}

void VTolVaneService::checkProjectData(QString projectId, QJSValue finished)
{
    if (!projectId.isEmpty())
        mFlows->getCheckProjectDataFlow()->execute(projectId, finished);
}

void VTolVaneService::checkProjectName(QString id, QString name, QString companyId,
                                       QJSValue finished)
{
    mFlows->getCheckProjectNameByConditionFlow()->execute(id, name, companyId, finished);
}

bool VTolVaneService::getProjectMemberType(QString projectId)
{
    if (!mUser || !mUser->isOnline()) {
        qDebug() << "VTolVaneService::getProjectMemberType" << QStringLiteral("离线");
        return false;
    }
    mFlows->getProjectMemberTypeByUserFlow()->execute(projectId);
    return true;
}

// "Data" is the bare type number here, not an object; a missing or non-numeric one sets 0. An
// answer for a project not known here is ignored.
void VTolVaneService::onGetProjectMemberTypeSuccess(QString projectId, QJsonObject json)
{
    if (VProjectInfo* project = getProjectInfo(projectId, false))
        project->setMemberType(json.value(QLatin1String("Data")).toInt(0));
}

bool VTolVaneService::getProjectApplies()
{
    if (!mUser || !mUser->isOnline())
        return false;
    // Invitations from projects (3) and requests to join the user's projects (6).
    mFlows->getVerifyApplyFlow()->execute(
        VPeerInfo::Project,
        QStringLiteral("ApplyType in (%1,%2) order by v.CreateDate desc").arg(3).arg(6));
    return true;
}

void VTolVaneService::clickedProjectApply(uint unReadCount)
{
    emit hasClickedProjectApply(unReadCount);
}
