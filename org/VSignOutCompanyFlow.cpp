/*
 * Queues requests to leave a company and sends the one at the front. Each entry keeps the
 * company's id beside a guarded pointer to it: the request needs only the id, while the pointer
 * serves the success signal and headGone. Errors and timeouts are handled by the base class and
 * come out through reportError.
 */
#include "VSignOutCompanyFlow.h"

#include "VCompanyInfo.h"
#include "VNetworkDBService.h"

VSignOutCompanyFlow::VSignOutCompanyFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VSignOutCompanyFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VSignOutCompanyFlow",
                             "onInnerSignOutCompanySuccess",
                             "onInnerSignOutCompanyError",
                             FailureCode,
                             "退出公司失败",
                             "退出公司超时",
                             "退出公司失败",
                             " --> 尝试重新退出公司, 剩余次数:"};
    setup(user, service, texts, SLOT(onInnerSignOutCompanySuccess(QJsonObject)),
          SLOT(onInnerSignOutCompanyError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeout()));
    setNetworkFailureData(OperationFailedData);
}

void VSignOutCompanyFlow::execute(VCompanyInfo* company)
{
    if (!company)
        return;
    Request request;
    request.target = company;
    request.companyId = company->id();
    enqueue(request);
}

void VSignOutCompanyFlow::sendHead()
{
    // Set before the call, so a failure delivered during it already finds the entry marked.
    m_queue.first().sent = true;
    m_network->signOutCompany(head().companyId, &m_listener);
}

bool VSignOutCompanyFlow::headGone() const
{
    // True only for an unsent entry whose company was destroyed. The empty queue is tested first
    // because head() needs an entry.
    return !m_queue.isEmpty() && !head().sent && head().target.isNull();
}

void VSignOutCompanyFlow::onInnerSignOutCompanySuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    // The signal is left out when the company is gone, but the queue still moves on.
    if (request.target)
        emit signOutCompanySuccess(request.target);
    doExecute();
}

void VSignOutCompanyFlow::onInnerSignOutCompanyError(int errorSource, int code, QString error,
                                                     QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VSignOutCompanyFlow::onInnerConnectionTimeout()
{
    handleTimeout();
}

void VSignOutCompanyFlow::reportError(const Request& request, int code, const QString& error,
                                      const QString& data)
{
    Q_UNUSED(request)
    emit signOutCompanyError(code, error, data);
}
