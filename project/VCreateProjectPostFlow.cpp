/*
 * Queues likes and comments on a record and reports them by signal. execute stores the record with
 * the post's type, text and reply id; sendHead builds the row from both, and
 * onCreateProjectPostSuccess passes the reply's "Data" on together with the record. The record is
 * held by a QPointer, so its deletion while a request waits can be noticed.
 */
#include "VCreateProjectPostFlow.h"

#include "VNetworkDBService.h"

VCreateProjectPostFlow::VCreateProjectPostFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VCreateProjectPostFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VCreateProjectPostFlow",   "onCreateProjectPostSuccess",
                             "onCreateProjectPostError", CreateProjectPostErrorCode,
                             "添加评论或点赞失败",       "添加评论或点赞超时",
                             "添加评论或点赞失败",       " --> 尝试重新添加点赞或评论, 剩余次数:"};
    setup(user, network, texts, SLOT(onCreateProjectPostSuccess(QJsonObject)),
          SLOT(onCreateProjectPostError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeOut()));
    // A comment that failed in transport may have been posted.
    setRetryEnabled(false);
}

void VCreateProjectPostFlow::execute(VProjectBaseInfo* record, int postType, QString content,
                                     QString replyId)
{
    // The type, text and reply id are fixed now; the record is stored as a pointer only and read
    // when the request is sent.
    enqueue(VCreateProjectPostRequest{record, postType, content, replyId});
}

void VCreateProjectPostFlow::sendHead()
{
    const VCreateProjectPostRequest& request = head();
    VProjectBaseInfo* record = request.target.data();
    // The record's baseType and id become "SourceType" and "SourceId", which tie the post to it.
    // They are read without a null check, so the record must still exist at this point.
    const QJsonObject row{{"ProjectId", record->projectId()}, {"SourceType", record->baseType()},
                          {"SourceId", record->id()},         {"PostType", request.postType},
                          {"Content", request.content},       {"ReplyId", request.replyId}};
    m_network->createProjectPost(record->projectId(), row, &m_listener);
}

void VCreateProjectPostFlow::onCreateProjectPostSuccess(QJsonObject json)
{
    VCreateProjectPostRequest request;
    if (!takeHead(json, &request, true))
        return;
    // postType comes from the request, so receivers can tell a like (1) from a comment (2). "Data"
    // becomes an empty object if the reply has none.
    emit createProjectPostSuccess(request.postType, request.target.data(),
                                  json.value(QLatin1String("Data")).toObject());
    doExecute();
}

void VCreateProjectPostFlow::onCreateProjectPostError(int errorSource, int code, QString error,
                                                      QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VCreateProjectPostFlow::onConnectionTimeOut()
{
    handleTimeout();
}

// A cancelled request of a record that went away ends only that request.
void VCreateProjectPostFlow::handleCancelled()
{
    // Asked before the base handling, so the base's treatment of a cancel runs only when the
    // head's record is not gone.
    if (headGone())
        dropHead();
    else
        VQueuedRequestFlow::handleCancelled();
}

void VCreateProjectPostFlow::reportError(const VCreateProjectPostRequest& request, int code,
                                         const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit createProjectPostError(code, error, data);
}
