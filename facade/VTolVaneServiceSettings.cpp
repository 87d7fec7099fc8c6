// System settings and the latest-version check of the facade.
#include <QDebug>

#include "VGetInternationalAreaCodeByConditionsFlow.h"
#include "VGetLastProductFileFlow.h"
#include "VGetServiceUrlFlow.h"
#include "VGetSystemSettingFlow.h"
#include "VServiceUrl.h"
#include "VSettingFlows.h"
#include "VSqlConditions.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"

namespace {
// Runs the product version check and one system-setting query through flows that are built on
// first use and then kept. A successful load of the service URLs, seen by watchServiceUrlFlow,
// starts the version check, and its outcome returns through the connections made in settingFlows.
// A failed load is reported as a failed version check, but only while no URLs are loaded.
const char kIndustryCode[] = "JZHY";
const char kProductCode[] = "10004";
const int kOsType = 1;
const int kVersionKind = 1;
}  // namespace

VSettingFlows* VTolVaneService::settingFlows()
{
    // The flows are initialised and connected once, with the user and database service held at the
    // first call. Connecting again on each call would deliver every result several times.
    if (m_settingFlows)
        return m_settingFlows;
    auto* f = new VSettingFlows(this);
    f->getSystemSetting = new VGetSystemSettingFlow(this);
    f->getSystemSetting->init(mNetworkDBService);
    f->getLastProductFile = new VGetLastProductFileFlow(this);
    f->getLastProductFile->init(mUser, mNetworkDBService);
    connect(f->getLastProductFile, &VGetLastProductFileFlow::getLastProductFileSuccess, this,
            &VTolVaneService::onGetLastProductFileSuccess);
    // The lambda takes no parameters, so anything the signal carries is dropped before the handler
    // is called.
    connect(f->getLastProductFile, &VGetLastProductFileFlow::getLastProductFileError, this,
            [this] { onGetLastProductFileError(); });
    m_settingFlows = f;
    return f;
}

void VTolVaneService::checkLastProductFile()
{
    settingFlows()->getLastProductFile->execute(QString::fromLatin1(kProductCode), kOsType,
                                                kVersionKind);
}

void VTolVaneService::watchServiceUrlFlow(VGetServiceUrlFlow* flow)
{
    // After the version check, every successful load asks for all dialling codes.
    connect(flow, &VGetServiceUrlFlow::getServiceUrlSuccess, this, [this](QJsonObject&) {
        checkLastProductFile();
        if (mFlows)
            mFlows->getInternationalAreaCodeByConditionsFlow()->execute(QString());
    });
    connect(flow, &VGetServiceUrlFlow::getServiceUrlError, this, [this] {
        if (isUrlLoaded())
            return;
        qDebug() << "VTolVaneService::watchServiceUrlFlow"
                 << " : 服务器地址获取失败, 不检测版本";
        // No check was started in this case, so this signal is what ends the wait of a listener
        // expecting a version result.
        emit getLastProductFileError();
    });
}

void VTolVaneService::isNeedInvitationCode(QJSValue invitationNeedFinished)
{
    const QString conditions =
        VSqlConditions(
            QStringLiteral("IndustryCode =%1 and TolvaneKey = 'IsDesignerRegisterInvitation'"))
            .arg(QString::fromLatin1(kIndustryCode))
            .toString();
    // The answer is not returned here; the QML function travels with the query into the flow.
    settingFlows()->getSystemSetting->execute(conditions, invitationNeedFinished);
}

bool VTolVaneService::isUrlLoaded()
{
    return mServiceUrl && mServiceUrl->isUrlLoaded();
}
