/*
 * Queues submissions of projects to companies and writes the new company and department into the
 * project after the server's reply. execute keeps all values in the request, sendHead sends only
 * the ids and the remark, and onInnerCommitProjectSuccess copies ids and names from that same
 * request. Failures go out as a signal and leave the project's fields as they were.
 */
#include "VCommitProjectFlow.h"

#include "VCustomer.h"
#include "VNetworkDBService.h"

VCommitProjectFlow::VCommitProjectFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VCommitProjectFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VCommitProjectFlow",
                             "onInnerCommitProjectSuccess",
                             "onInnerCommitProjectError",
                             CommitProjectErrorCode,
                             "提交项目到公司失败",
                             "提交项目到公司超时",
                             "提交项目到公司失败",
                             " --> 尝试重新提交项目, 剩余次数:",
                             true,
                             false,
                             CancelReportsQueue};
    setup(user, network, texts, SLOT(onInnerCommitProjectSuccess(QJsonObject)),
          SLOT(onInnerCommitProjectError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeout()));
    setNetworkFailureData(OperationFailedData);
}

void VCommitProjectFlow::execute(VProjectInfo* project, QString companyId, QString companyName,
                                 QString departmentId, QString departmentName, QString remark)
{
    // The order follows the struct, not the parameters: remark comes before the department. The
    // last five are all QString, so a swapped pair would still compile.
    enqueue(VCommitProjectRequest{project, companyId, companyName, remark, departmentId,
                                  departmentName});
}

void VCommitProjectFlow::sendHead()
{
    // The names stay here; the success step sets them.
    const VCommitProjectRequest& request = head();
    // The project must still exist here, as target is dereferenced directly. Its id is read at
    // sending time, not when execute was called.
    m_network->commitProject(request.companyId, request.departmentId, request.target->id(),
                             request.remark, &m_listener);
}

void VCommitProjectFlow::onInnerCommitProjectSuccess(QJsonObject json)
{
    VCommitProjectRequest request;
    if (!takeHead(json, &request))
        return;
    VProjectInfo* project = request.target.data();
    // The values come from the request, so the project records what was submitted even if other
    // requests were queued meanwhile.
    project->setCompanyId(request.companyId);
    project->setCompanyName(request.companyName);
    project->setDepartmentId(request.departmentId);
    project->setDepartmentName(request.departmentName);
    // The customer holds a company id of its own, which has to follow the project's; a project
    // without a customer skips this.
    if (VCustomer* customer = project->customer())
        customer->setCompanyId(request.companyId);
    // Emitted after all setters, so receivers already see the new company and department.
    emit commitProjectSuccess(project);
    doExecute();
}

void VCommitProjectFlow::onInnerCommitProjectError(int errorSource, int code, QString error,
                                                   QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VCommitProjectFlow::onInnerConnectionTimeout()
{
    handleTimeout();
}

void VCommitProjectFlow::reportError(const VCommitProjectRequest& request, int code,
                                     const QString& error, const QString& data)
{
    emit commitProjectError(code, error, data, request.target.data());
}
