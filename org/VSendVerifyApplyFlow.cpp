/*
 * Sends friendship, invitation and join requests from one queue, with two kinds of call folded
 * into one request struct. execute fills in the ids of two peers, while executeProject fixes the
 * type to 3 and fills the project fields as well; sendHead later tells them apart by that type
 * alone. Everything is copied as strings and numbers, so no peer object has to outlive the call
 * that queued it.
 */
#include "VSendVerifyApplyFlow.h"

#include "VNetworkDBService.h"
#include "VPeerInfo.h"

VSendVerifyApplyFlow::VSendVerifyApplyFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VSendVerifyApplyFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VSendVerifyApplyFlow",   "onSendVerifyApplySuccess",
                             "onSendVerifyApplyError", 2093,
                             "发送验证失败",           "发送申请验证信息超时",
                             "发送申请验证信息失败",   " --> 尝试重新发送apply,  剩余次数:"};
    setup(user, service, texts, SLOT(onSendVerifyApplySuccess(QJsonObject)),
          SLOT(onSendVerifyApplyError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VSendVerifyApplyFlow::execute(int applyType, VPeerInfo* sender, VPeerInfo* receiver,
                                   QString message)
{
    Request request;
    request.applyType = applyType;
    // A null peer is accepted and leaves its two ids empty; the request is queued all the same.
    if (sender) {
        request.senderId = sender->id();
        request.senderTXId = sender->txUserId();
    }
    if (receiver) {
        request.receiverId = receiver->id();
        request.receiverTXId = receiver->txUserId();
    }
    request.message = message;
    enqueue(request);
}

void VSendVerifyApplyFlow::executeProject(QString projectId, QString projectTXGroupId,
                                          QString projectGroupIds, QString projectGroupTXGroupIds,
                                          QString projectGroupNames, QString userIds,
                                          QString userTXUserIds, QString message, int code)
{
    Request request;
    request.applyType = 3;
    request.projectId = projectId;
    request.projectTXGroupId = projectTXGroupId;
    // For a project invitation the sender fields hold the project groups' ids and the receiver
    // fields the users' ids, so sendHead must pass them on in those roles.
    request.senderId = projectGroupIds;
    request.senderTXId = projectGroupTXGroupIds;
    request.projectGroupNames = projectGroupNames;
    request.receiverId = userIds;
    request.receiverTXId = userTXUserIds;
    request.message = message;
    request.code = code;
    enqueue(request);
}

void VSendVerifyApplyFlow::sendHead()
{
    const Request& r = head();
    // Type 3 selects the project call, so the value here and the one set in executeProject must
    // change together.
    if (r.applyType == 3)
        m_network->sendProjectVerifyApply(r.projectId, r.projectTXGroupId, r.senderId, r.senderTXId,
                                          r.projectGroupNames, r.receiverId, r.receiverTXId,
                                          r.message, &m_listener);
    else
        m_network->sendVerifyApply(r.applyType, r.senderId, r.senderTXId, r.receiverId,
                                   r.receiverTXId, r.message, &m_listener);
}

void VSendVerifyApplyFlow::onSendVerifyApplySuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    // Entries from execute leave code at its default and report 0; executeProject called with code
    // 7 reports 7.
    emit sendVerifyApplySuccess(request.code);
    doExecute();
}

void VSendVerifyApplyFlow::onSendVerifyApplyError(int errorSource, int code, QString error,
                                                  QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VSendVerifyApplyFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VSendVerifyApplyFlow::reportError(const Request& request, int code, const QString& error,
                                       const QString& data)
{
    Q_UNUSED(request)
    emit sendVerifyApplyError(code, error, data);
}
