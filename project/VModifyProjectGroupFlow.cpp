/*
 * Sends group renames one after another and applies a new name to the local group only after the
 * server's success answer. The request keeps copies of the texts and a guarded pointer to the
 * group, so it can wait in the queue while objects change or go away. init must precede execute.
 */
#include "VModifyProjectGroupFlow.h"

#include "VNetworkDBService.h"
#include "VProjectInfo.h"

VModifyProjectGroupFlow::VModifyProjectGroupFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VModifyProjectGroupFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VModifyProjectGroupFlow",
                             "onInnerModifyProjectGroupSuccess",
                             "onInnerModifyProjectGroupError",
                             ModifyProjectGroupErrorCode,
                             "修改项目分组失败",
                             "修改项目分组超时",
                             "修改项目分组失败",
                             " --> 尝试重新修改项目分组, 剩余次数:"};
    setup(user, network, texts, SLOT(onInnerModifyProjectGroupSuccess(QJsonObject)),
          SLOT(onInnerModifyProjectGroupError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeout()));
    setNetworkFailureData(OperationFailedData);
}

void VModifyProjectGroupFlow::execute(VProjectInfo* project, VProjectGroup* group, QString name,
                                      QString briefName)
{
    // The project's id is copied now because the raw pointer may be dangling by the time the
    // request is sent. A null project gives an empty id, and the request is still queued.
    enqueue(
        VModifyProjectGroupRequest{group, project ? project->id() : QString(), name, briefName});
}

void VModifyProjectGroupFlow::sendHead()
{
    const VModifyProjectGroupRequest& request = head();
    // target is dereferenced unchecked, so sendHead may run only while the head's group is alive.
    m_network->modifyProjectGroup(request.projectId, request.target->id(), request.name,
                                  request.briefName, &m_listener);
}

void VModifyProjectGroupFlow::onInnerModifyProjectGroupSuccess(QJsonObject json)
{
    VModifyProjectGroupRequest request;
    if (!takeHead(json, &request, true))
        return;
    VProjectGroup* group = request.target.data();
    // The names come from the request, not from json. With renames to "A" and then "B" queued, the
    // group becomes "A" on the first answer and "B" on the second. Both are set before the signal,
    // so receivers already see them.
    group->setName(request.name);
    group->setBriefName(request.briefName);
    emit modifyProjectGroupSuccess(group);
    doExecute();
}

void VModifyProjectGroupFlow::onInnerModifyProjectGroupError(int errorSource, int code,
                                                             QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VModifyProjectGroupFlow::onInnerConnectionTimeout()
{
    handleTimeout();
}

void VModifyProjectGroupFlow::reportError(const VModifyProjectGroupRequest& request, int code,
                                          const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit modifyProjectGroupError(code, error, data);
}
