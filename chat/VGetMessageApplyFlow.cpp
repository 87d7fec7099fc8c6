/*
 * Sends condition texts from a queue to the server and emits each accepted reply whole. execute
 * queues a text, sendHead sends the one at the front, and the reply returns through m_listener to
 * the slots named in init. Failures and time-outs go to the shared base handling, and reportError
 * turns them into getMessageApplyError.
 */
#include "VGetMessageApplyFlow.h"

#include "VNetworkDBService.h"

VGetMessageApplyFlow::VGetMessageApplyFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetMessageApplyFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    // A "Code" of -1 is reported with the room-id failure's code and text.
    static const Texts texts{"VGetMessageApplyFlow",
                             "onGetMessageApplySuccess",
                             "onGetMessageApplyError",
                             2015,
                             "获取聊天室ID信息失败",
                             "获取消息响应失败",
                             "",
                             "--> 尝试重新获取 剩余次数: "};
    // These slots are matched by their text at run time, so renaming one or changing its
    // parameters still compiles but leaves the reply unconnected.
    setup(user, service, texts, SLOT(onGetMessageApplySuccess(QJsonObject)),
          SLOT(onGetMessageApplyError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VGetMessageApplyFlow::execute(QString conditions)
{
    enqueue(conditions);
}

void VGetMessageApplyFlow::sendHead()
{
    m_network->getMessageApply_1(head(), &m_listener);
}

void VGetMessageApplyFlow::onGetMessageApplySuccess(QJsonObject json)
{
    QString conditions;
    // On false this answer emits nothing and does not start the next request.
    if (!takeHead(json, &conditions))
        return;
    emit getMessageApplySuccess(json);
    doExecute();
}

void VGetMessageApplyFlow::onGetMessageApplyError(int errorSource, int code, QString error,
                                                  QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetMessageApplyFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetMessageApplyFlow::reportError(const QString& conditions, int code, const QString& error,
                                       const QString& data)
{
    Q_UNUSED(conditions)
    emit getMessageApplyError(code, error, data);
}
