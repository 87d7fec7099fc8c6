/*
 * Asks the server to dissolve a group of a project. A request pairs the group with its project as
 * guarded pointers, because either can be deleted while the request waits. The outcome passes from
 * the slots to takeHead or handleError and on to a signal. init has to precede execute, as it
 * supplies the network and names the slots.
 */
#include "VRemoveProjectGroupFlow.h"

#include "VNetworkDBService.h"

VRemoveProjectGroupFlow::VRemoveProjectGroupFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VRemoveProjectGroupFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VRemoveProjectGroupFlow",
                             "onInnerRemoveProjectGroupSuccess",
                             "onInnerRemoveProjectGroupError",
                             RemoveProjectGroupErrorCode,
                             "删除项目分组失败",
                             "删除项目分组超时",
                             "删除项目分组失败",
                             " --> 尝试重新删除项目分组, 剩余次数:"};
    setup(user, network, texts, SLOT(onInnerRemoveProjectGroupSuccess(QJsonObject)),
          SLOT(onInnerRemoveProjectGroupError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeout()));
}

void VRemoveProjectGroupFlow::execute(VProjectInfo* project, VProjectGroup* group)
{
    // The struct lists the group first, the reverse of the parameter order.
    enqueue(VRemoveProjectGroupRequest{group, project});
}

bool VRemoveProjectGroupFlow::headGone() const
{
    // Adds the project to the base's test, because sendHead reads the project's id as well as the
    // group's. The size check keeps head() from being called on an empty queue.
    return VQueuedRequestFlow::headGone() || (queueSize() > 0 && head().project.isNull());
}

void VRemoveProjectGroupFlow::sendHead()
{
    const VRemoveProjectGroupRequest& request = head();
    m_network->removeProjectGroup(request.project->id(), request.target->id(),
                                  request.target->txUserId(), &m_listener);
}

void VRemoveProjectGroupFlow::onInnerRemoveProjectGroupSuccess(QJsonObject json)
{
    VRemoveProjectGroupRequest request;
    if (!takeHead(json, &request, true))
        return;
    // Receivers get the group alone; the content of the reply is not passed on.
    emit removeProjectGroupSuccess(request.target.data());
    doExecute();
}

void VRemoveProjectGroupFlow::onInnerRemoveProjectGroupError(int errorSource, int code,
                                                             QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VRemoveProjectGroupFlow::onInnerConnectionTimeout()
{
    handleTimeout();
}

void VRemoveProjectGroupFlow::reportError(const VRemoveProjectGroupRequest& request, int code,
                                          const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit removeProjectGroupError(code, error, data);
}
