/*
 * Deletes projects by id through the shared request cycle: execute queues the id, sendHead passes
 * it to the service, and the outcome comes in through the slots and leaves as a signal. The queue
 * holds plain strings instead of guarded pointers, so this flow decides itself when a head is
 * void. init has to come before execute, as it supplies the network and names the slots.
 */
#include "VRemoveProjectFlow.h"

#include "VNetworkDBService.h"

VRemoveProjectFlow::VRemoveProjectFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VRemoveProjectFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VRemoveProjectFlow",
                             "onInnerRemoveProjectSuccess",
                             "onInnerRemoveProjectError",
                             RemoveProjectErrorCode,
                             "删除项目失败",
                             "删除项目超时",
                             "删除项目失败",
                             "--> 尝试重新删除项目, 剩余次数: "};
    setup(user, network, texts, SLOT(onInnerRemoveProjectSuccess(QJsonObject)),
          SLOT(onInnerRemoveProjectError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
    setNetworkFailureData(ReceivedData);
}

void VRemoveProjectFlow::execute(QString projectId)
{
    enqueue(projectId);
}

bool VRemoveProjectFlow::headGone() const
{
    // The size is tested first, since an empty queue has no head to look at.
    return queueSize() > 0 && head().isEmpty();
}

void VRemoveProjectFlow::sendHead()
{
    m_network->removeProject(head(), &m_listener);
}

void VRemoveProjectFlow::onInnerRemoveProjectSuccess(QJsonObject json)
{
    QString projectId;
    if (!takeHead(json, &projectId))
        return;
    // The id comes from the request taken off the queue, so receivers need not find it in the
    // reply.
    emit removeProjectSuccess(projectId, json);
    doExecute();
}

void VRemoveProjectFlow::onInnerRemoveProjectError(int errorSource, int code, QString error,
                                                   QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VRemoveProjectFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VRemoveProjectFlow::reportError(const QString& projectId, int code, const QString& error,
                                     const QString& data)
{
    Q_UNUSED(projectId)
    emit removeProjectError(code, error, data);
}
