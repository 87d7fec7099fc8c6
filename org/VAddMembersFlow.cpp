#include "VAddMembersFlow.h"

#include "VGroupInfo.h"
#include "VNetworkDBService.h"

VAddMembersFlow::VAddMembersFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VAddMembersFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    Texts texts{"VAddMembersFlow",        "onInnerAddMembersSuccess",
                "onInnerAddMembersError", 2007,
                "添加内部群成员失败",     "添加内部群成员超时",
                "添加内部群成员失败",     "--> 尝试重新添加成员, 剩余次数: "};
    // A cancellation from outside reports every queued group (2007).
    texts.cancelRule = CancelReportsQueue;
    setup(user, service, texts, SLOT(onInnerAddMembersSuccess(QJsonObject)),
          SLOT(onInnerAddMembersError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
    setNetworkFailureData(ReceivedData);
}

quint64 VAddMembersFlow::lastQueued() const
{
    return m_serial;
}

quint64 VAddMembersFlow::reporting() const
{
    return m_reporting;
}

void VAddMembersFlow::execute(VGroupInfo* group, QStringList userIds)
{
    enqueue(Request{group, userIds, ++m_serial});
}

// Only groups (4) are posted; other peer types fail at once.
void VAddMembersFlow::sendHead()
{
    m_network->addMembers(head().target, head().userIds, &m_listener);
}

void VAddMembersFlow::onInnerAddMembersSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request, true))
        return;
    m_reporting = request.serial;
    emit addMembersSuccess(request.target);
    m_reporting = 0;
    doExecute();
}

void VAddMembersFlow::onInnerAddMembersError(int errorSource, int code, QString error,
                                             QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VAddMembersFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VAddMembersFlow::reportError(const Request& request, int code, const QString& error,
                                  const QString& data)
{
    m_reporting = request.serial;
    emit addMembersError(code, error, data, request.target);
    m_reporting = 0;
}
