#include "VGetDepartmentsFlow.h"

#include <QJsonArray>

#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VNetworkDBService.h"
#include "VOrgListSync.h"
#include "VSqlConditions.h"

namespace {
const char kFailureText[] = "获取成员列表失败";
}

VGetDepartmentsFlow::VGetDepartmentsFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetDepartmentsFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VGetDepartmentsFlow",
                             "onInnerGetDepartmentsSuccess",
                             "onInnerGetDepartmentsError",
                             2010,
                             kFailureText,
                             "获取成员列表超时",
                             kFailureText,
                             " --> 尝试重新获取部门员工,剩余次数:"};
    setup(user, service, texts, SLOT(onInnerGetDepartmentsSuccess(QJsonObject)),
          SLOT(onInnerGetDepartmentsError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VGetDepartmentsFlow::setOrgHost(VOrgHost* host)
{
    m_host = host;
}

QString VGetDepartmentsFlow::companyIdOf(const VDepartment* department)
{
    if (!department)
        return QString();
    if (VCompanyInfo* company = department->company())
        return company->id();
    return department->companyId();
}

QString VGetDepartmentsFlow::childConditions(const QString& departmentId, const char* orderColumn,
                                             bool* ok)
{
    return VSqlConditions(QStringLiteral(" d.ParentId = %1 and d.State <> 99 order by ") +
                          QLatin1String(orderColumn))
        .arg(departmentId)
        .toString(ok);
}

void VGetDepartmentsFlow::execute(VDepartment* department)
{
    if (!department)
        return;
    Request request;
    request.target = department;
    enqueue(request);
}

void VGetDepartmentsFlow::sendHead()
{
    bool ok = false;
    const QString conditions = childConditions(head().target->id(), "d.ItemIndex", &ok);
    if (!ok) {
        failNow(VHttpJsonListener::ServerSource, -1, QString::fromUtf8(kFailureText),
                QByteArray("操作失败"));
        return;
    }
    m_network->getDepartments(companyIdOf(head().target), conditions, &m_listener);
}

void VGetDepartmentsFlow::onInnerGetDepartmentsSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    VOrgListSync::childDepartments(
        m_host, request.target,
        json.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray());
    emit getDepartmentsSuccess(request.target);
    doExecute();
}

void VGetDepartmentsFlow::onInnerGetDepartmentsError(int errorSource, int code, QString error,
                                                     QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetDepartmentsFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetDepartmentsFlow::reportError(const Request& request, int code, const QString& error,
                                      const QString& data)
{
    Q_UNUSED(request)
    emit getDepartmentsError(code, error, data);
}
