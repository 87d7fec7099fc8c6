#include "VGetCompanyContactListFlow.h"

#include <QJsonArray>

#include "VCompanyInfo.h"
#include "VNetworkDBService.h"
#include "VOrgListSync.h"

namespace {
const char kFailureText[] = "获取成员列表失败";
}

VGetCompanyContactListFlow::VGetCompanyContactListFlow(QObject* parent) : VQueuedRequestFlow(parent)
{
}

void VGetCompanyContactListFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VGetCompanyContactListFlow",
                             "onInnerGetCompanyContactListSuccess",
                             "onInnerGetCompanyContactListError",
                             2010,
                             kFailureText,
                             "获取成员列表超时",
                             kFailureText,
                             " --> 尝试重新获取部门员工,剩余次数:"};
    setup(user, service, texts, SLOT(onInnerGetCompanyContactListSuccess(QJsonObject)),
          SLOT(onInnerGetCompanyContactListError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VGetCompanyContactListFlow::execute(VCompanyInfo* company)
{
    if (!company)
        return;
    Request request;
    request.target = company;
    request.companyId = company->id();
    enqueue(request);
}

void VGetCompanyContactListFlow::sendHead()
{
    m_network->getExternalContacts(head().target->id(), QString(), &m_listener);
}

void VGetCompanyContactListFlow::onInnerGetCompanyContactListSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    VOrgListSync::contacts(
        request.target,
        json.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray());
    request.target->setContactLoadState(3);
    emit getCompanyContactListSuccess(request.target);
    doExecute();
}

void VGetCompanyContactListFlow::onInnerGetCompanyContactListError(int errorSource, int code,
                                                                   QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetCompanyContactListFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetCompanyContactListFlow::reportError(const Request& request, int code, const QString& error,
                                             const QString& data)
{
    emit getCompanyContactListError(code, error, data, request.companyId);
}
