/*
 * Sends the customer record of a project, one queued request at a time. execute() queues only a
 * guarded pointer to the project, sendHead() turns its record into JSON, and the slots pass the
 * answer to the base class and then to the signals. init() must have run before a request is sent.
 */
#include "VUpdateCustomerFlow.h"

#include "VCustomer.h"
#include "VNetworkDBService.h"
#include "VUtils.h"

VUpdateCustomerFlow::VUpdateCustomerFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VUpdateCustomerFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VUpdateCustomerFlow",   "onUpdateCustomerSuccess",
                             "onUpdateCustomerError", UpdateCustomerErrorCode,
                             "修改客户信息失败",      "修改客户信息超时",
                             "修改客户信息失败",      " --> 尝试重新修改客户信息, 剩余次数:"};
    setup(user, network, texts, SLOT(onUpdateCustomerSuccess(QJsonObject)),
          SLOT(onUpdateCustomerError(int, int, QString, QByteArray)), SLOT(onConnectionTimeOut()));
}

void VUpdateCustomerFlow::execute(VProjectInfo* project)
{
    enqueue(VUpdateCustomerRequest{project});
}

void VUpdateCustomerFlow::sendHead()
{
    // Since the record is read here and not in execute(), changes made while the request waited
    // are sent too.
    VProjectInfo* project = head().target.data();
    VCustomer* record = project->customer();
    // A project without a customer record still sends its request, with an empty object as the
    // row.
    const QJsonObject row = record ? record->getJson(true) : QJsonObject();
    m_network->updateCustomer(project->id(), row, &m_listener);
}

void VUpdateCustomerFlow::onUpdateCustomerSuccess(QJsonObject json)
{
    VUpdateCustomerRequest request;
    if (!takeHead(json, &request, true))
        return;
    emit UpdateCustomerSuccess(request.target.data(), VUtils::getFirstRow(json));
    doExecute();
}

void VUpdateCustomerFlow::onUpdateCustomerError(int errorSource, int code, QString error,
                                                QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VUpdateCustomerFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VUpdateCustomerFlow::reportError(const VUpdateCustomerRequest& request, int code,
                                      const QString& error, const QString& data)
{
    // The signal does not say which project failed.
    Q_UNUSED(request)
    emit UpdateCustomerError(code, error, data);
}
