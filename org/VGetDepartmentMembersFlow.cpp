#include "VGetDepartmentMembersFlow.h"

#include <QJsonArray>

#include "VDepartment.h"
#include "VNetworkDBService.h"
#include "VOrgListSync.h"

namespace {
const char kFailureText[] = "获取成员列表失败";
}

VGetDepartmentMembersFlow::VGetDepartmentMembersFlow(QObject* parent) : VQueuedRequestFlow(parent)
{
}

void VGetDepartmentMembersFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VGetDepartmentMembersFlow",
                             "onInnerGetDepartmentMembersSuccess",
                             "onInnerGetDepartmentMembersError",
                             2010,
                             kFailureText,
                             "获取成员列表超时",
                             kFailureText,
                             " --> 尝试重新获取部门员工,剩余次数:"};
    setup(user, service, texts, SLOT(onInnerGetDepartmentMembersSuccess(QJsonObject)),
          SLOT(onInnerGetDepartmentMembersError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VGetDepartmentMembersFlow::execute(VDepartment* department)
{
    if (!department)
        return;
    department->setMemberLoadState(2);
    Request request;
    request.target = department;
    enqueue(request);
}

void VGetDepartmentMembersFlow::sendHead()
{
    m_network->getDepartmentMembers(VGetDepartmentsFlow::companyIdOf(head().target),
                                    head().target->id(), QString(), &m_listener);
}

void VGetDepartmentMembersFlow::onInnerGetDepartmentMembersSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    VOrgListSync::members(
        request.target,
        json.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray());
    request.target->setMemberLoadState(3);
    emit getDepartmentMembersSuccess(request.target);
    doExecute();
}

void VGetDepartmentMembersFlow::onInnerGetDepartmentMembersError(int errorSource, int code,
                                                                 QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetDepartmentMembersFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetDepartmentMembersFlow::reportError(const Request& request, int code, const QString& error,
                                            const QString& data)
{
    if (request.target)
        request.target->setMemberLoadState(0);
    emit getDepartmentMembersError(code, error, data);
}

void VGetDepartmentMembersFlow::handleCancelled()
{
    for (const Request& request : qAsConst(m_queue)) {
        if (request.target)
            request.target->setMemberLoadState(0);
    }
    VQueuedRequestFlow::handleCancelled();
}
