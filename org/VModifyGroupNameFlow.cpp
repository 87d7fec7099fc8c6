#include "VModifyGroupNameFlow.h"

#include "VGroupInfo.h"
#include "VNetworkDBService.h"

VModifyGroupNameFlow::VModifyGroupNameFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VModifyGroupNameFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    Texts texts{"VModifyGroupNameFlow",        "onInnerModifyGroupNameSuccess",
                "onInnerModifyGroupNameError", 2009,
                "修改内部群名称失败",          "修改内部群名称超时",
                "修改内部群名称失败",          "--> 尝试重新更改组名 ,　剩余次数:"};
    setup(user, service, texts, SLOT(onInnerModifyGroupNameSuccess(QJsonObject)),
          SLOT(onInnerModifyGroupNameError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VModifyGroupNameFlow::execute(VGroupInfo* group, QString name)
{
    if (group)
        enqueue(Request{group, group->name(), name});
}

void VModifyGroupNameFlow::sendHead()
{
    head().target->setName(head().newName);
    m_network->modifyGroup(head().target, &m_listener);
}

void VModifyGroupNameFlow::onInnerModifyGroupNameSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request, true))
        return;
    emit modifyGroupNameSuccess(request.target);
    doExecute();
}

void VModifyGroupNameFlow::onInnerModifyGroupNameError(int errorSource, int code, QString error,
                                                       QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VModifyGroupNameFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

// Only the head in flight showed its new name; it gets the kept one back.
void VModifyGroupNameFlow::handleCancelled()
{
    if (!m_queue.isEmpty() && head().target)
        head().target->setName(head().oldName);
    clearQueue();
}

void VModifyGroupNameFlow::reportError(const Request& request, int code, const QString& error,
                                       const QString& data)
{
    emit modifyGroupNameError(code, error, data);
    if (request.target)
        request.target->setName(request.oldName);
}
