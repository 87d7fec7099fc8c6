#include "VGetCompanyOrganizationFlow.h"

#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QSet>

#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VNetworkDBService.h"
#include "VOrgHost.h"
#include "VOrgListSync.h"
#include "VUtils.h"

namespace {
const char kFailureText[] = "获取成员列表失败";

QJsonArray rowsOf(const QJsonObject& json)
{
    return json.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray();
}
}  // namespace

VGetCompanyOrganizationFlow::VGetCompanyOrganizationFlow(QObject* parent)
    : VQueuedRequestFlow(parent)
{
}

void VGetCompanyOrganizationFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VGetCompanyOrganizationFlow",
                             "onInnerGetEmployeesSuccess",
                             "onInnerGetEmployeesError",
                             2010,
                             kFailureText,
                             "获取成员列表超时",
                             kFailureText,
                             " --> 尝试重新获取组织结构,剩余次数:"};
    setup(user, service, texts, SLOT(onInnerGetEmployeesSuccess(QJsonObject)),
          SLOT(onInnerGetEmployeesError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
    if (stepListener(1) != &m_departmentListener)
        addStep(&m_departmentListener, SLOT(onInnerGetDepartmentsSuccess(QJsonObject)),
                SLOT(onInnerGetEmployeesError(int, int, QString, QByteArray)));
}

void VGetCompanyOrganizationFlow::setOrgHost(VOrgHost* host)
{
    m_host = host;
}

QString VGetCompanyOrganizationFlow::employeeConditions()
{
    return QStringLiteral(" e.State = 1");
}

QString VGetCompanyOrganizationFlow::departmentConditions()
{
    return QStringLiteral(" d.State <> 99 order by d.LevelCode");
}

void VGetCompanyOrganizationFlow::resetQueued()
{
    for (const Request& request : qAsConst(m_queue)) {
        if (request.target)
            request.target->setOrganizationLoadState(0);
    }
}

int VGetCompanyOrganizationFlow::abortAll()
{
    resetQueued();
    return stopAll();
}

void VGetCompanyOrganizationFlow::execute(VCompanyInfo* company)
{
    if (!company)
        return;
    company->setOrganizationLoadState(2);
    Request request;
    request.target = company;
    enqueue(request);
}

void VGetCompanyOrganizationFlow::sendHead()
{
    m_network->getEmployees(head().target->id(), employeeConditions(), &m_listener);
}

void VGetCompanyOrganizationFlow::sendStep(int step)
{
    Q_UNUSED(step)
    m_network->getDepartments(head().target->id(), departmentConditions(), &m_departmentListener);
}

void VGetCompanyOrganizationFlow::onInnerGetEmployeesSuccess(QJsonObject json)
{
    if (!takeStepReply(json))
        return;
    VOrgListSync::employees(head().target, rowsOf(json));
    nextStep();
}

void VGetCompanyOrganizationFlow::onInnerGetDepartmentsSuccess(QJsonObject json)
{
    if (!takeStepReply(json))
        return;
    const QJsonArray rows = rowsOf(json);
    if (rootRow(rows).isEmpty()) {
        qDebug() << "查询部门出错！找不到部门根目录" << VUtils::toJsonBytes(json).size();
        // Nothing to retry: reported as the flow's failure.
        failNow(VHttpJsonListener::ServerSource, -1, QString::fromUtf8(kFailureText),
                QByteArray("操作失败"));
        return;
    }
    VCompanyInfo* company = head().target;
    syncDepartmentTree(company, rows);
    company->setOrganizationLoadState(3);
    const QPointer<VCompanyInfo> done = m_queue.takeFirst().target;
    emit getCompanyOrganizationSuccess(done);
    doExecute();
}

// The first row, the lowest level code, when it is a root; a reply whose
// first row has a parent holds no root, and renaming the company's root
// after it would corrupt the tree.
QJsonObject VGetCompanyOrganizationFlow::rootRow(const QJsonArray& rows)
{
    if (rows.isEmpty())
        return QJsonObject();
    const QJsonObject first = rows.first().toObject();
    const QString parentId = first.value(QLatin1String("ParentId")).toVariant().toString();
    if (parentId == QLatin1String("-1") || parentId.isEmpty())
        return first;
    return QJsonObject();
}

void VGetCompanyOrganizationFlow::syncDepartmentTree(VCompanyInfo* company, const QJsonArray& rows)
{
    VDepartment* root = company->loadDepartments(rootRow(rows));
    if (!root)
        return;
    if (m_host)
        m_host->addPeerToCache(root);
    QHash<QString, QList<QJsonObject>> byParent;
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        byParent[row.value(QLatin1String("ParentId")).toVariant().toString()].append(row);
    }
    // Depth first, without recursion: a department's children are synchronised
    // before its next sibling.
    QList<QPointer<VDepartment>> pending{root};
    while (!pending.isEmpty()) {
        VDepartment* department = pending.takeLast();
        if (!department)
            continue;
        QSet<QString> stale;
        for (VDepartment* child : department->departments()) {
            if (child)
                stale.insert(child->id());
        }
        const QList<QJsonObject> childRows = byParent.value(department->id());
        for (int i = 0; i < childRows.size(); ++i) {
            const QJsonObject& row = childRows.at(i);
            const QString id = row.value(QLatin1String("Id")).toVariant().toString();
            if (VDepartment* child = department->getDepartmentById(id)) {
                const int itemIndex = child->itemIndex();
                child->fillInfo(row);
                if (child->itemIndex() != itemIndex)
                    department->moveDepartment(
                        child, VUtils::getSortedInsertIndex(department->departments(), child,
                                                            compareDepartmentByItemIndex));
                stale.remove(id);
            } else {
                VOrgListSync::addDepartment(m_host, department, row, i);
            }
        }
        for (const QString& id : qAsConst(stale))
            VOrgListSync::deleteDepartment(m_host, department, id);
        const QList<VDepartment*> children = department->departments();
        for (int i = children.size() - 1; i >= 0; --i)
            pending.append(children.at(i));
    }
}

void VGetCompanyOrganizationFlow::onInnerGetEmployeesError(int errorSource, int code, QString error,
                                                           QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetCompanyOrganizationFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetCompanyOrganizationFlow::reportError(const Request& request, int code,
                                              const QString& error, const QString& data)
{
    if (request.target)
        request.target->setOrganizationLoadState(0);
    emit getCompanyOrganizationError(code, error, data);
}

// Dropped loads are not loading any more.
void VGetCompanyOrganizationFlow::handleCancelled()
{
    resetQueued();
    VQueuedRequestFlow::handleCancelled();
}
