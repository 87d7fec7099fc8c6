#include "VGetProjectPostListFlow.h"

#include "VNetworkDBService.h"

VGetProjectPostListFlow::VGetProjectPostListFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetProjectPostListFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetProjectPostListFlow",   "onGetProjectPostListSuccess",
                             "onGetProjectPostListError", GetProjectPostListErrorCode,
                             "获取评论或点赞失败",        "获取评论或点赞超时",
                             "获取评论或点赞失败",        " --> 尝试重新获取点赞或评论, 剩余次数:"};
    setup(user, network, texts, SLOT(onGetProjectPostListSuccess(QJsonObject)),
          SLOT(onGetProjectPostListError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeOut()));
}

void VGetProjectPostListFlow::execute(QString projectId, QString conditions)
{
    enqueue(VGetProjectPostListRequest{projectId, conditions});
}

void VGetProjectPostListFlow::sendHead()
{
    m_network->getProjectPostList(head().projectId, head().conditions, &m_listener);
}

void VGetProjectPostListFlow::onGetProjectPostListSuccess(QJsonObject json)
{
    VGetProjectPostListRequest request;
    if (!takeHead(json, &request, true))
        return;
    emit getProjectPostListSuccess(json.value(QLatin1String("Data")).toObject());
    doExecute();
}

void VGetProjectPostListFlow::onGetProjectPostListError(int errorSource, int code, QString error,
                                                        QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetProjectPostListFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VGetProjectPostListFlow::reportError(const VGetProjectPostListRequest& request, int code,
                                          const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit getProjectPostListError(code, error, data);
}
