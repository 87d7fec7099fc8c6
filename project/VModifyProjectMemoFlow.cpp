/*
 * Saves an edited memo to the server and reports the result with the typed memo and a JSON row.
 * Sending and answer handling sit in the record-saving base class; this class supplies the service
 * method, the texts and the typed signals. init must run before execute, as it tells the base
 * which method to call.
 */
#include "VModifyProjectMemoFlow.h"

#include "VNetworkDBService.h"

VModifyProjectMemoFlow::VModifyProjectMemoFlow(QObject* parent) : VRecordSaveFlow(parent) {}

void VModifyProjectMemoFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    // The entries are positional, so the two booleans and CancelReportsQueue must keep their
    // places after the eight leading ones.
    static const Texts texts{"VModifyProjectMemoFlow",
                             "onModifyProjectMemoSuccess",
                             "onModifyProjectMemoError",
                             ModifyProjectMemoErrorCode,
                             "修改备忘录失败",
                             "修改备忘录超时",
                             "修改备忘录失败",
                             " --> 尝试重新修改通知备忘, 剩余次数:",
                             true,
                             false,
                             CancelReportsQueue};
    // The service method is passed as a member pointer, which is why this class has no sendHead of
    // its own.
    setupModify(user, network, texts, &VNetworkDBService::modifyProjectMemo,
                SLOT(onModifyProjectMemoSuccess(QJsonObject)),
                SLOT(onModifyProjectMemoError(int, int, QString, QByteArray)),
                SLOT(onConnectionTimeOut()));
}

void VModifyProjectMemoFlow::execute(VMemoInfo* memo)
{
    queue(memo);
}

void VModifyProjectMemoFlow::onModifyProjectMemoSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VModifyProjectMemoFlow::onModifyProjectMemoError(int errorSource, int code, QString error,
                                                      QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VModifyProjectMemoFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VModifyProjectMemoFlow::emitSuccess(VProjectBaseInfo* record, const QJsonObject& row)
{
    // static_cast checks nothing at run time. It holds because execute queues only VMemoInfo
    // objects, and queuing another record type would make it invalid.
    emit modifyProjectMemoSuccess(static_cast<VMemoInfo*>(record), row);
}

void VModifyProjectMemoFlow::emitError(int code, const QString& error, const QString& data)
{
    emit modifyProjectMemoError(code, error, data);
}
