/*
 * Queues memos to be created and reports the results with memo-specific signals. The base class
 * VRecordSaveFlow does the shared work: the slots here pass replies, errors and timeouts to it,
 * and it comes back through emitSuccess and emitError.
 */
#include "VCreateProjectMemoFlow.h"

#include "VNetworkDBService.h"

VCreateProjectMemoFlow::VCreateProjectMemoFlow(QObject* parent) : VRecordSaveFlow(parent) {}

void VCreateProjectMemoFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VCreateProjectMemoFlow",
                             "onCreateProjectMemoSuccess",
                             "onCreateProjectMemoError",
                             CreateProjectMemoErrorCode,
                             "创建备忘录失败",
                             "创建备忘录超时",
                             "创建备忘录失败",
                             " --> 尝试重新创建通知备忘, 剩余次数:",
                             true,
                             false,
                             CancelReportsQueue};
    // The service method is handed over as a member pointer, which tells the shared base which
    // call creates the record; this class therefore has no sendHead of its own.
    setupCreate(user, network, texts, &VNetworkDBService::createProjectMemo,
                SLOT(onCreateProjectMemoSuccess(QJsonObject)),
                SLOT(onCreateProjectMemoError(int, int, QString, QByteArray)),
                SLOT(onConnectionTimeOut()));
}

void VCreateProjectMemoFlow::execute(VMemoInfo* memo)
{
    queue(memo);
}

void VCreateProjectMemoFlow::onCreateProjectMemoSuccess(QJsonObject json)
{
    // The taken request is not visible here; the memo and its row come back in emitSuccess.
    handleSuccess(json);
}

void VCreateProjectMemoFlow::onCreateProjectMemoError(int errorSource, int code, QString error,
                                                      QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VCreateProjectMemoFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VCreateProjectMemoFlow::emitSuccess(VProjectBaseInfo* record, const QJsonObject& row)
{
    // The cast is unchecked and holds because execute queues nothing but VMemoInfo. Queuing
    // another record type in this flow would break it.
    emit createProjectMemoSuccess(static_cast<VMemoInfo*>(record), row);
}

void VCreateProjectMemoFlow::emitError(int code, const QString& error, const QString& data)
{
    emit createProjectMemoError(code, error, data);
}
