/*
 * Sends the supply record of a project, one queued request at a time, on the same pattern as
 * VUpdateCustomerFlow. The queue holds guarded project pointers; the record becomes JSON in
 * sendHead(), and a success is announced before the next request starts. init() must have run
 * before a request is sent.
 */
#include "VUpdateProjectSupplyFlow.h"

#include "VNetworkDBService.h"
#include "VProjectSupply.h"
#include "VUtils.h"

VUpdateProjectSupplyFlow::VUpdateProjectSupplyFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VUpdateProjectSupplyFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{
        "VUpdateProjectSupplyFlow",   "onUpdateProjectSupplySuccess",
        "onUpdateProjectSupplyError", UpdateProjectSupplyErrorCode,
        "修改项目补充信息失败",       "修改项目补充信息超时",
        "修改项目补充信息失败",       " --> 尝试重新修改项目补充信息, 剩余次数:"};
    setup(user, network, texts, SLOT(onUpdateProjectSupplySuccess(QJsonObject)),
          SLOT(onUpdateProjectSupplyError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeOut()));
}

void VUpdateProjectSupplyFlow::execute(VProjectInfo* project)
{
    enqueue(VUpdateProjectSupplyRequest{project});
}

void VUpdateProjectSupplyFlow::sendHead()
{
    VProjectInfo* project = head().target.data();
    // Two requests queued for the same project each read the record afresh, so the second carries
    // whatever changed in between.
    VProjectSupply* record = project->projectSupply();
    // Without a supply record an empty object is sent; the request is not skipped.
    const QJsonObject row = record ? record->getJson(true) : QJsonObject();
    m_network->updateProjectSupply(project->id(), row, &m_listener);
}

void VUpdateProjectSupplyFlow::onUpdateProjectSupplySuccess(QJsonObject json)
{
    VUpdateProjectSupplyRequest request;
    // On false the request stays unfilled, so the slot leaves without a signal.
    if (!takeHead(json, &request, true))
        return;
    emit UpdateProjectSupplySuccess(request.target.data(), VUtils::getFirstRow(json));
    doExecute();
}

void VUpdateProjectSupplyFlow::onUpdateProjectSupplyError(int errorSource, int code, QString error,
                                                          QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VUpdateProjectSupplyFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VUpdateProjectSupplyFlow::reportError(const VUpdateProjectSupplyRequest& request, int code,
                                           const QString& error, const QString& data)
{
    // The signal does not say which project failed.
    Q_UNUSED(request)
    emit UpdateProjectSupplyError(code, error, data);
}
