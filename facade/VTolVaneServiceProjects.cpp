// The facade's project slots: reference data for the project pages.
#include <QJSValueList>

#include "VGetCitiesByConditionsFlow.h"
#include "VProjectInfo.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

namespace {
// The cache key of a city list: the provinces share one, the others go by parent.
QString cityKey(int cityType, const QString& parentCode)
{
    return cityType == 1 ? QStringLiteral("00") : parentCode;
}
}  // namespace

void VTolVaneService::connectProjectFlows()
{
    connect(mFlows->getCitiesByConditionsFlow(),
            &VGetCitiesByConditionsFlow::getCitiesByConditionsSuccess, this,
            &VTolVaneService::onGetCitiesSuccess);
}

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

void VTolVaneService::onGetCitiesSuccess(int cityType, QString parentCode, QString data)
{
    const QString key = cityKey(cityType, parentCode);
    if (!key.isEmpty())
        mCities.insert(key, data);
}
