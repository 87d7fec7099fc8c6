#include "VRefreshDepartmentFlow.h"

#include <QJsonArray>

#include "VDepartment.h"
#include "VNetworkDBService.h"
#include "VOrgListSync.h"
#include "VSqlConditions.h"
#include "VUtils.h"

namespace {
const char kFailureText[] = "获取成员列表失败";

QJsonArray rowsOf(const QJsonObject& json)
{
    return json.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray();
}
}  // namespace

VRefreshDepartmentFlow::VRefreshDepartmentFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VRefreshDepartmentFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VRefreshDepartmentFlow",
                             "onInnerGetDepartmentSuccess",
                             "onInnerRefreshError",
                             2010,
                             kFailureText,
                             "获取成员列表超时",
                             kFailureText,
                             " --> 尝试重新获取部门员工,剩余次数:"};
    setup(user, service, texts, SLOT(onInnerGetDepartmentSuccess(QJsonObject)),
          SLOT(onInnerRefreshError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
    if (stepListener(1) != &m_childListener) {
        addStep(&m_childListener, SLOT(onInnerRefreshDepartmentsSuccess(QJsonObject)),
                SLOT(onInnerRefreshError(int, int, QString, QByteArray)));
        addStep(&m_memberListener, SLOT(onInnerRefreshMembersSuccess(QJsonObject)),
                SLOT(onInnerRefreshError(int, int, QString, QByteArray)));
    }
}

void VRefreshDepartmentFlow::setOrgHost(VOrgHost* host)
{
    m_host = host;
}

void VRefreshDepartmentFlow::execute(VDepartment* department)
{
    if (!department)
        return;
    department->setMemberLoadState(2);
    Request request;
    request.target = department;
    enqueue(request);
}

void VRefreshDepartmentFlow::failHead()
{
    failNow(VHttpJsonListener::ServerSource, -1, QString::fromUtf8(kFailureText),
            QByteArray("操作失败"));
}

void VRefreshDepartmentFlow::sendHead()
{
    bool ok = false;
    const QString conditions =
        VSqlConditions(QStringLiteral(" d.Id=%1")).arg(head().target->id()).toString(&ok);
    if (!ok) {
        failHead();
        return;
    }
    m_network->getDepartments(VGetDepartmentsFlow::companyIdOf(head().target), conditions,
                              &m_listener);
}

void VRefreshDepartmentFlow::sendStep(int step)
{
    VDepartment* department = head().target;
    const QString companyId = VGetDepartmentsFlow::companyIdOf(department);
    if (step == 1) {
        bool ok = false;
        const QString conditions =
            VGetDepartmentsFlow::childConditions(department->id(), "ItemIndex", &ok);
        if (!ok) {
            failHead();
            return;
        }
        m_network->getDepartments(companyId, conditions, &m_childListener);
        return;
    }
    m_network->getDepartmentMembers(companyId, department->id(), QString(), &m_memberListener);
}

void VRefreshDepartmentFlow::onInnerGetDepartmentSuccess(QJsonObject json)
{
    if (!takeStepReply(json))
        return;
    const QJsonObject row = VUtils::getFirstRow(json);
    if (row.isEmpty()) {
        // The server no longer lists the department: nothing to retry.
        failHead();
        return;
    }
    head().target->fillInfo(row);
    nextStep();
}

void VRefreshDepartmentFlow::onInnerRefreshDepartmentsSuccess(QJsonObject json)
{
    if (!takeStepReply(json))
        return;
    VOrgListSync::childDepartments(m_host, head().target, rowsOf(json));
    nextStep();
}

void VRefreshDepartmentFlow::onInnerRefreshMembersSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    VOrgListSync::members(request.target, rowsOf(json));
    request.target->setMemberLoadState(3);
    emit refreshDepartmentSuccess(request.target);
    doExecute();
}

void VRefreshDepartmentFlow::onInnerRefreshError(int errorSource, int code, QString error,
                                                 QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VRefreshDepartmentFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VRefreshDepartmentFlow::reportError(const Request& request, int code, const QString& error,
                                         const QString& data)
{
    if (request.target)
        request.target->setMemberLoadState(0);
    emit refreshDepartmentError(code, error, data);
}

void VRefreshDepartmentFlow::handleCancelled()
{
    for (const Request& request : qAsConst(m_queue)) {
        if (request.target)
            request.target->setMemberLoadState(0);
    }
    VQueuedRequestFlow::handleCancelled();
}
