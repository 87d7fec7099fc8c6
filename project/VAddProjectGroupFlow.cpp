/*
 * Sends queued requests to add a project group and reports how they end. execute() stores its
 * arguments in a request, sendHead() passes the one at the head to the network service, and the
 * reply comes back through the slots registered in init(). A success is taken off the queue,
 * announced, and followed by doExecute().
 */
#include "VAddProjectGroupFlow.h"

#include "VNetworkDBService.h"

VAddProjectGroupFlow::VAddProjectGroupFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VAddProjectGroupFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VAddProjectGroupFlow",
                             "onInnerAddProjectGroupSuccess",
                             "onInnerAddProjectGroupError",
                             AddProjectGroupErrorCode,
                             "添加项目分组失败",
                             "添加项目分组超时",
                             "添加项目分组失败",
                             " --> 尝试重新添加项目分组, 剩余次数:"};
    // SLOT() makes strings that are matched at run time, so a slot renamed or given other
    // parameters must be changed here too; the compiler does not notice.
    setup(user, network, texts, SLOT(onInnerAddProjectGroupSuccess(QJsonObject)),
          SLOT(onInnerAddProjectGroupError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeout()));
    setNetworkFailureData(OperationFailedData);
    // A failed request may have reached the server: sending it again could
    // make a second group.
    setRetryEnabled(false);
}

void VAddProjectGroupFlow::execute(VProjectInfo* project, QString name, QString briefName)
{
    enqueue(VAddProjectGroupRequest{project, name, briefName});
}

void VAddProjectGroupFlow::sendHead()
{
    const VAddProjectGroupRequest& request = head();
    VProjectInfo* project = request.target.data();
    // The place is worked out at sending, not at queuing: a project that holds three groups by
    // then gets its new one at 4.
    m_network->addProjectGroup(project->id(), request.name, request.briefName,
                               project->projectGroupCount() + 1, &m_listener);
}

void VAddProjectGroupFlow::onInnerAddProjectGroupSuccess(QJsonObject json)
{
    VAddProjectGroupRequest request;
    // When takeHead() refuses the reply, nothing is announced and doExecute() is not called from
    // here.
    if (!takeHead(json, &request))
        return;
    emit addProjectGroupSuccess(request.target.data());
    doExecute();
}

void VAddProjectGroupFlow::onInnerAddProjectGroupError(int errorSource, int code, QString error,
                                                       QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VAddProjectGroupFlow::onInnerConnectionTimeout()
{
    handleTimeout();
}

void VAddProjectGroupFlow::reportError(const VAddProjectGroupRequest& request, int code,
                                       const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit addProjectGroupError(code, error, data);
}
