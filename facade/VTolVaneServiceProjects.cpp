// The facade's project slots: reference data for the project pages.
#include <QDebug>
#include <QJSValueList>
#include <QJsonDocument>
#include <QJsonParseError>

#include "VCreateDefinedDictionaryFlow.h"
#include "VFlowCallback.h"
#include "VGetCitiesByConditionsFlow.h"
#include "VGetConstructionNodeLibByConditionFlow.h"
#include "VGetDefinedDictionaryByConditionsFlow.h"
#include "VProjectInfo.h"
#include "VRefreshMemberInfoFlow.h"
#include "VSqlConditions.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUpdateCustomerFlow.h"
#include "VUpdateProjectSupplyFlow.h"

namespace {
// The cache key of a city list: the provinces share one, the others go by parent.
QString cityKey(int cityType, const QString& parentCode)
{
    // Type 1 ignores the parent, so cityKey(1, "32") gives "00" while cityKey(2, "32") gives "32".
    // Any other type with an empty parent gives an empty key, which both callers take to mean that
    // the list is not cached.
    return cityType == 1 ? QStringLiteral("00") : parentCode;
}
}  // namespace

// Needs mFlows to be set. Qt adds a further connection on every call, so a second run would make
// the slot fire twice per signal.
void VTolVaneService::connectProjectFlows()
{
    connect(mFlows->getCitiesByConditionsFlow(),
            &VGetCitiesByConditionsFlow::getCitiesByConditionsSuccess, this,
            &VTolVaneService::onGetCitiesSuccess);
    connectProjectListFlows();
    connectProjectGroupFlows();
    connectProjectRecordFlows();
}

// On a cache hit, finished runs before this method returns, with 0 and the stored text. On a miss
// the flow takes over the callback, and its success signal fills the cache through
// onGetCitiesSuccess.
void VTolVaneService::getCities(int cityType, QString parentCode, QJSValue finished)
{
    if (!finished.isCallable())
        return;
    const QString key = cityKey(cityType, parentCode);
    if (!key.isEmpty()) {
        const auto cached = mCities.constFind(key);
        if (cached != mCities.constEnd()) {
            finished.call(QJSValueList{0, cached.value()});
            return;
        }
    }
    mFlows->getCitiesByConditionsFlow()->execute(cityType, parentCode, finished);
}

// The key is rebuilt from the signal's arguments, so they must equal those of the request for the
// next getCities to find the entry. A repeated answer replaces the older one.
void VTolVaneService::onGetCitiesSuccess(int cityType, QString parentCode, QString data)
{
    const QString key = cityKey(cityType, parentCode);
    if (!key.isEmpty())
        mCities.insert(key, data);
}

void VTolVaneService::getConstructionNodeLib(int libType, QString companyId, QJSValue finished)
{
    mFlows->getConstructionNodeLibByConditionFlow()->execute(libType, companyId, finished);
}

void VTolVaneService::createDefinedDictionary(QString companyId, QString row, QJSValue finished)
{
    if (companyId.isEmpty())
        return;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(row.toUtf8(), &error);
    // A row such as [1] parses without error but is no object, and object() would turn it into an
    // empty one, hence the second test.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // An entry that cannot be read is not sent as an empty one.
        VFlowCallback::call(finished, -1, QStringLiteral("参数不合法"));
        return;
    }
    mFlows->getCreateDefinedDictionaryFlow()->execute(companyId, document.object(), finished);
}

void VTolVaneService::getDefinedDictionaryByConditions(QString companyId, int sourceType,
                                                       QJSValue finished)
{
    if (companyId.isEmpty())
        return;
    mFlows->getDefinedDictionaryByConditionsFlow()->execute(companyId, sourceType, finished);
}

// The result tells whether the user is online, not whether an update was started: a null project
// sends nothing and still gives true.
bool VTolVaneService::updateCustomerInfo(VProjectInfo* project)
{
    if (!mUser || !mUser->isOnline())
        return false;
    if (project)
        mFlows->getUpdateCustomerFlow()->execute(project);
    return true;
}

bool VTolVaneService::updateProjectSupply(VProjectInfo* project)
{
    if (!mUser || !mUser->isOnline())
        return false;
    if (project)
        mFlows->getUpdateProjectSupplyFlow()->execute(project);
    return true;
}

void VTolVaneService::emitProjectCustomerRegistrationChanged(QString projectId)
{
    emit projectCustomerRegistrationChanged(projectId);
}

void VTolVaneService::refreshMemberInfo(VGroupInfo* group, const QString& userId)
{
    if (!group || userId.isEmpty())
        return;
    bool ok = false;
    // The id becomes part of a condition text, so it goes in only as the literal made by quote().
    // When ok is false, no flow is started.
    const QString literal = VSqlConditions::quote(userId, &ok);
    if (!ok) {
        qDebug() << "VTolVaneService::refreshMemberInfo: refused member id";
        return;
    }
    mFlows->getRefreshMemberInfoFlow()->execute(group, QStringLiteral("u.Id = ") + literal);
}
