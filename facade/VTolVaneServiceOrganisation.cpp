// Companies, departments, applications and spaces: the requests QML starts
// and the answers of their flows.
#include <QDebug>
#include <QJSValue>

#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VGetCompanieAppsOfDeviceTypeFlow.h"
#include "VGetDepartmentAndMembersFlow.h"
#include "VGetMyDepartmentByConditionsFlow.h"
#include "VGetSpaceBrowsingLogsFlow.h"
#include "VGetUserAppsFlow.h"
#include "VRefreshDepartmentFlow.h"
#include "VRemoveSpaceAttentionFlow.h"
#include "VSavePeerInfoFlow.h"
#include "VSignOutCompanyFlow.h"
#include "VSpaceInfo.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

namespace {
// The desktop client's device type for the company applications.
constexpr int kDesktopDeviceType = 3;
}  // namespace

// Must run once, after mFlows is set: f is dereferenced unchecked, and Qt delivers a signal once
// per connection, so a second call would run each slot twice. Most errors share onErrorOccurred;
// removing a space attention has its own error slot because the list has to be sent out again. For
// the browsing logs only the error is connected here, as the caller's callback goes straight into
// execute().
void VTolVaneService::connectOrganisationFlows()
{
    VTolVaneFlow* f = mFlows;
    connect(f->getSignOutCompanyFlow(), &VSignOutCompanyFlow::signOutCompanySuccess, this,
            &VTolVaneService::onSignOutCompanySuccess);
    connect(f->getSignOutCompanyFlow(), &VSignOutCompanyFlow::signOutCompanyError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getRemoveSpaceAttentionFlow(),
            &VRemoveSpaceAttentionFlow::removeSpaceAttentionSuccess, this,
            &VTolVaneService::onRemoveSpaceAttentionSuccess);
    connect(f->getRemoveSpaceAttentionFlow(), &VRemoveSpaceAttentionFlow::removeSpaceAttentionError,
            this, &VTolVaneService::onRemoveSpaceAttentionError);
    connect(f->getRefreshDepartmentFlow(), &VRefreshDepartmentFlow::refreshDepartmentSuccess, this,
            &VTolVaneService::onRefreshDepartmentSuccess);
    connect(f->getRefreshDepartmentFlow(), &VRefreshDepartmentFlow::refreshDepartmentError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->getSpaceBrowsingLogsFlow(), &VGetSpaceBrowsingLogsFlow::getSpaceBrowsingLogsError,
            this, &VTolVaneService::onErrorOccurred);
}

// The result tells whether the client was online, not whether the company was left: a null info
// starts no request and still gives true. The outcome arrives later in onSignOutCompanySuccess or
// onErrorOccurred.
bool VTolVaneService::quitCompany(VCompanyInfo* info)
{
    if (!isOnlineNow())
        return false;
    if (info)
        mFlows->getSignOutCompanyFlow()->execute(info);
    return true;
}

bool VTolVaneService::saveCompanyInfo(VCompanyInfo* company)
{
    if (!isOnlineNow() || !company)
        return false;
    mFlows->getSavePeerInfoFlow()->execute(company, false);
    return true;
}

bool VTolVaneService::getCompanyOrganization(VCompanyInfo* company)
{
    if (!isOnlineNow())
        return false;
    // Only load state 0 starts a load, so calling this again once the state has changed costs no
    // further request. True therefore does not mean that the departments are already there.
    if (company && company->organizationLoadState() == 0)
        refreshCompanyOrganization(company);
    return true;
}

void VTolVaneService::getDepartmentEmployee(VDepartment* department)
{
    if (department)
        mFlows->getDepartmentAndMembersFlow()->execute(department);
}

void VTolVaneService::getMyDepartments(QString companyId, QJSValue jsFunction)
{
    if (companyId.isEmpty())
        return;
    mFlows->getMyDepartmentByConditionsFlow()->execute(companyId, jsFunction);
}

void VTolVaneService::getUserApps(int sourceType, QString sourceId, QJSValue jsFunction)
{
    // The callback gets code -1, the id, the type and a message. isCallable() comes first because
    // QML may pass no function.
    if (!isOnlineNow()) {
        qDebug() << "VTolVaneService::getUserApps"
                 << "离线";
        // The page waits for its answer; offline it gets one at once.
        if (jsFunction.isCallable())
            jsFunction.call({QJSValue(-1), QJSValue(sourceId), QJSValue(sourceType),
                             QJSValue(QStringLiteral("离线"))});
        return;
    }
    // The flow takes the id before the type, the reverse of this method's own parameters.
    mFlows->getUserAppsFlow()->execute(sourceId, sourceType, QString(), jsFunction);
}

// Has no online check of its own, unlike getUserApps, and passes the callback on to the flow. The
// flow expects deviceType before conditions, so the two change places here.
void VTolVaneService::getCompanieAppsOfDeviceType(QString companyId, QJSValue jsFunction,
                                                  QString conditions, int deviceType)
{
    mFlows->getCompanieAppsOfDeviceTypeFlow()->execute(companyId, deviceType, conditions,
                                                       jsFunction);
}

// True means the request was handed over. The list changes only when onRemoveSpaceAttentionSuccess
// runs.
bool VTolVaneService::removeSpaceAttention(int spaceType, QString spaceId)
{
    if (!isOnlineNow())
        return false;
    mFlows->getRemoveSpaceAttentionFlow()->execute(spaceType, spaceId);
    return true;
}

bool VTolVaneService::getSpaceBrowsingLogs(QString spaceId, QString conditions,
                                           QString userConditions, QJSValue finished)
{
    if (!isOnlineNow())
        return false;
    mFlows->getSpaceBrowsingLogsFlow()->execute(spaceId, conditions, userConditions, finished);
    return true;
}

void VTolVaneService::onSignOutCompanySuccess(VCompanyInfo* company)
{
    // Receivers still find the company in the list.
    emit quitCompanySuccess(company);
    deleteCompany(company, false, false);
}

void VTolVaneService::onRemoveSpaceAttentionSuccess(int spaceType, QString spaceId)
{
    Q_UNUSED(spaceType)
    // Looked up without creating it: a new object would enter the list again.
    VSpaceInfo* space = getAttentionSpaceInfo(spaceId, false);
    // A space that is not cached needs no removal, so a late or repeated answer is ignored.
    if (space)
        removeAttentionSpaceFromList(space, false);
}

void VTolVaneService::onRemoveSpaceAttentionError(int code, QString error, QString data)
{
    // The error is reported first, then the list is sent out again.
    onErrorOccurred(code, error, data);
    // A page that took the row away at once gets the unchanged list back.
    emitAttentionSpaceList(false);
}

void VTolVaneService::onRefreshDepartmentSuccess(VDepartment* department)
{
    emit refreshDepartmentSuccess(department);
}

void VTolVaneService::onDeleteCompanySuccess(VCompanyInfo* info)
{
    if (!info)
        return;
    // The room is found through the company's id and type, so this works only while info is still
    // usable. Here the signal comes last, when room and list entry are gone;
    // onSignOutCompanySuccess emits before it removes anything.
    deleteChatRoom(cachedChatRoom(info->id(), VPeerInfo::Company), true);
    removeCompanyFromList(info, false);
    emit deleteCompanySuccess(info);
}
