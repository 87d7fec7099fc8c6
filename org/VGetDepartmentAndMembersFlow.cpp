#include "VGetDepartmentAndMembersFlow.h"

#include <QJsonArray>

#include "VDepartment.h"
#include "VNetworkDBService.h"
#include "VOrgListSync.h"

namespace {
const char kFailureText[] = "获取成员列表失败";
}

VGetDepartmentAndMembersFlow::VGetDepartmentAndMembersFlow(QObject* parent)
    : VQueuedRequestFlow(parent)
{
}

void VGetDepartmentAndMembersFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VGetDepartmentAndMembersFlow",
                             "onInnerGetDepartmentAndMembersSuccess",
                             "onInnerGetDepartmentAndMembersError",
                             2010,
                             kFailureText,
                             "获取成员列表超时",
                             kFailureText,
                             " --> 尝试重新获取部门员工,剩余次数:"};
    setup(user, service, texts, SLOT(onInnerGetDepartmentAndMembersSuccess(QJsonObject)),
          SLOT(onInnerGetDepartmentAndMembersError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VGetDepartmentAndMembersFlow::execute(VDepartment* department)
{
    if (!department)
        return;
    Request request;
    request.target = department;
    enqueue(request);
}

void VGetDepartmentAndMembersFlow::sendHead()
{
    m_network->getDepartmentMembersAndChildMembers(VGetDepartmentsFlow::companyIdOf(head().target),
                                                   head().target->id(), &m_listener);
}

void VGetDepartmentAndMembersFlow::onInnerGetDepartmentAndMembersSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    VOrgListSync::departmentEmployees(
        request.target,
        json.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray());
    request.target->updateEmployeeCount();
    emit getDepartmentAndMembersSuccess(request.target);
    doExecute();
}

void VGetDepartmentAndMembersFlow::onInnerGetDepartmentAndMembersError(int errorSource, int code,
                                                                       QString error,
                                                                       QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetDepartmentAndMembersFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetDepartmentAndMembersFlow::reportError(const Request& request, int code,
                                               const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit getDepartmentAndMembersError(code, error, data);
}
