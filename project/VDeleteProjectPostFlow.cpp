#include "VDeleteProjectPostFlow.h"

#include "VNetworkDBService.h"

VDeleteProjectPostFlow::VDeleteProjectPostFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VDeleteProjectPostFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VDeleteProjectPostFlow",   "onDeleteProjectPostSuccess",
                             "onDeleteProjectPostError", DeleteProjectPostErrorCode,
                             "删除评论或点赞失败",       "删除评论或点赞超时",
                             "删除评论或点赞失败",       " --> 尝试重新删除点赞或评论, 剩余次数:"};
    setup(user, network, texts, SLOT(onDeleteProjectPostSuccess(QJsonObject)),
          SLOT(onDeleteProjectPostError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeOut()));
}

void VDeleteProjectPostFlow::execute(VProjectBaseInfo* record, QString postId)
{
    enqueue(VDeleteProjectPostRequest{record, postId});
}

void VDeleteProjectPostFlow::sendHead()
{
    const VDeleteProjectPostRequest& request = head();
    m_network->deleteProjectPost(request.target->projectId(), request.postId, &m_listener);
}

void VDeleteProjectPostFlow::onDeleteProjectPostSuccess(QJsonObject json)
{
    VDeleteProjectPostRequest request;
    if (!takeHead(json, &request, true))
        return;
    emit deleteProjectPostSuccess(request.target.data(), request.postId);
    doExecute();
}

void VDeleteProjectPostFlow::onDeleteProjectPostError(int errorSource, int code, QString error,
                                                      QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VDeleteProjectPostFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VDeleteProjectPostFlow::handleCancelled()
{
    if (headGone())
        dropHead();
    else
        VQueuedRequestFlow::handleCancelled();
}

void VDeleteProjectPostFlow::reportError(const VDeleteProjectPostRequest& request, int code,
                                         const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit deleteProjectPostError(code, error, data);
}
