/*
 * Loads groups for project objects through a queue whose entries hold guarded pointers. execute
 * marks the project as loading and queues it, sendHead asks for the groups by project id, and the
 * success slot emits that id with the reply's data. The error and time-out slots reset the load
 * state before the base handlers run; on success this code leaves the state alone.
 */
#include "VGetProjectGroupsFlow.h"

#include "VNetworkDBService.h"

VGetProjectGroupsFlow::VGetProjectGroupsFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetProjectGroupsFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetProjectGroupsFlow",
                             "onInnerGetProjectGroupsSuccess",
                             "onInnerGetProjectGroupsError",
                             GetProjectGroupsErrorCode,
                             "获取项目分组失败",
                             "获取项目分组超时",
                             "获取项目分组失败",
                             " --> 尝试重新获取项目分组, 剩余次数:"};
    // This flow spells its slot onInnerConnectionTimeout, with a small "o", unlike its sibling
    // flows. The text must match that exactly, or the connection fails at run time.
    setup(user, network, texts, SLOT(onInnerGetProjectGroupsSuccess(QJsonObject)),
          SLOT(onInnerGetProjectGroupsError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeout()));
}

void VGetProjectGroupsFlow::execute(VProjectInfo* project)
{
    if (!project)
        return;
    // Set before enqueue, so that a failure reported while enqueue is still running is not
    // overwritten with 2.
    project->setGroupLoadState(2);
    // The QPointer turns null if the project is destroyed while its request waits.
    enqueue(VProjectGroupsRequest{project});
}

int VGetProjectGroupsFlow::cancelAll()
{
    return stopAll();
}

void VGetProjectGroupsFlow::sendHead()
{
    m_network->getProjectGroups(head().target->id(), &m_listener);
}

void VGetProjectGroupsFlow::resetHeadLoadState()
{
    // head() is read only once the queue is known to have an entry. The isCurrentReply test keeps
    // a late answer to an earlier request from resetting the project whose request is running now.
    if (state() == Running && queueSize() > 0 && m_listener.isCurrentReply() && head().target)
        head().target->setGroupLoadState(0);
}

void VGetProjectGroupsFlow::onInnerGetProjectGroupsSuccess(QJsonObject json)
{
    VProjectGroupsRequest request;
    if (!takeHead(json, &request, true))
        return;
    // Uses the copy that takeHead filled, because the entry is no longer at the head.
    emit getProjectGroupsSuccess(request.target->id(),
                                 json.value(QLatin1String("Data")).toObject());
    doExecute();
}

void VGetProjectGroupsFlow::onInnerGetProjectGroupsError(int errorSource, int code, QString error,
                                                         QByteArray data)
{
    // Must come before handleError, which may change the head; afterwards the reset could hit
    // another project.
    resetHeadLoadState();
    handleError(errorSource, code, error, data);
}

void VGetProjectGroupsFlow::onInnerConnectionTimeout()
{
    // A time-out is not a reply, so isCurrentReply is not asked here. The reset precedes
    // handleTimeout because head() still names the timed-out project.
    if (state() == Running && queueSize() > 0 && head().target)
        head().target->setGroupLoadState(0);
    handleTimeout();
}

void VGetProjectGroupsFlow::reportError(const VProjectGroupsRequest& request, int code,
                                        const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit getProjectGroupsError(code, error, data);
}
