#include "VCreateGroupFlow.h"

#include <QDebug>

#include "VGroupInfo.h"
#include "VNetworkDBService.h"
#include "VOrgHost.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {
const int CreateFailureCode = 2006;
const int AddFailureCode = 2007;
const char* const AddFailureText = "添加内部群成员失败";
}  // namespace

VCreateGroupFlow::VCreateGroupFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VCreateGroupFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    Texts texts{"VCreateGroupFlow",
                "onInnerCreateGroupSuccess",
                "onInnerCreateGroupError",
                CreateFailureCode,
                "创建内部群失败",
                "创建内部群失败",
                "操作失败",
                " --> 尝试重新创建群聊　剩余次数:"};
    setup(user, service, texts, SLOT(onInnerCreateGroupSuccess(QJsonObject)),
          SLOT(onInnerCreateGroupError(int, int, QString, QByteArray)),
          SLOT(onInnerCreateGroupTimeOut()));
    addStep(&m_addListener, SLOT(onInnerAddMembersSuccess(QJsonObject)),
            SLOT(onInnerAddMembersError(int, int, QString, QByteArray)));
    // A time-out is reported as the step's failure (2006 / 2007), never 991.
    setTimeoutCode(-1);
}

void VCreateGroupFlow::setOrgHost(VOrgHost* host)
{
    m_host = host;
}

void VCreateGroupFlow::execute(QString name, QMap<QString, QString> members)
{
    Request request;
    request.creatorTxId = m_user ? m_user->txUserId() : QString();
    request.name = name;
    request.members = members;
    enqueue(request);
}

void VCreateGroupFlow::sendHead()
{
    m_queue.first().groupId.clear();
    m_network->createGroup(QString(), head().name, &m_listener);
}

void VCreateGroupFlow::sendStep(int step)
{
    Q_UNUSED(step)
    m_network->addMembers(head().group, head().members.keys(), &m_addListener);
}

// After the first step a group that went away ends its request silently.
bool VCreateGroupFlow::headGone() const
{
    return !m_queue.isEmpty() && !head().groupId.isEmpty() && head().group.isNull();
}

void VCreateGroupFlow::onInnerCreateGroupSuccess(QJsonObject json)
{
    if (!takeStepReply(json, true))
        return;
    const QJsonObject row = VUtils::getFirstRow(json);
    VGroupInfo* group = (m_host && !row.isEmpty()) ? m_host->groupFromRow(row) : nullptr;
    if (!group) {
        // No group to add members to: the creation failed as far as we know.
        failNow(VHttpJsonListener::ServerSource, -1, QString::fromUtf8(texts().failureText),
                QByteArray("操作失败"));
        return;
    }
    Request& request = m_queue.first();
    request.groupId = row.value(QLatin1String("Id")).toVariant().toString();
    if (request.groupId.isEmpty())
        request.groupId = group->id();
    request.group = group;
    if (!request.members.isEmpty()) {
        nextStep();
        return;
    }
    m_queue.removeFirst();
    emit createGroupSuccess(group);
    doExecute();
}

void VCreateGroupFlow::onInnerCreateGroupError(int errorSource, int code, QString error,
                                               QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VCreateGroupFlow::onInnerCreateGroupTimeOut()
{
    handleTimeout();
}

void VCreateGroupFlow::onInnerAddMembersSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request, true))
        return;
    if (request.group)
        emit createGroupSuccess(request.group);
    doExecute();
}

void VCreateGroupFlow::onInnerAddMembersError(int errorSource, int code, QString error,
                                              QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VCreateGroupFlow::onInnerAddMembersTimeOut()
{
    handleTimeout();
}

void VCreateGroupFlow::reportFailure(int code, const QString& error, const QString& data,
                                     int receivedCode, const QString& receivedError)
{
    if (m_queue.isEmpty())
        return;
    const bool memberStep = !head().groupId.isEmpty();
    if (memberStep && code == CreateFailureCode && receivedCode == -1) {
        VQueuedRequestFlow::reportFailure(AddFailureCode, QString::fromUtf8(AddFailureText), data,
                                          receivedCode, receivedError);
        return;
    }
    if (!memberStep && data == QStringLiteral("网络异常")) {
        QJsonObject record{{"FunctionName", "VCreateGroupFlow::onInnerCreateGroupError"},
                           {"GroupId", head().groupId},
                           {"GroupName", head().name},
                           {"CreaterTxId", head().creatorTxId}};
        logNetworkError(record, code, error, QByteArray());
        qDebug() << "VCreateGroupFlow::onInnerCreateGroupError"
                 << " --> 网络连接失败, 已经记录日志";
    }
    VQueuedRequestFlow::reportFailure(code, error, data, receivedCode, receivedError);
}

// The group the server already made is handed on before a member-step failure.
void VCreateGroupFlow::reportError(const Request& request, int code, const QString& error,
                                   const QString& data)
{
    if (request.group)
        emit createGroupSuccess(request.group);
    emit createGroupError(code, error, data);
}
