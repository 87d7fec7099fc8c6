/*
 * Exchanges the item indexes of two groups, first on the server and then in the local objects.
 * Requests hold guarded pointers to both groups, and the indexes are read when a request is sent,
 * so a swap queued behind another builds on its result. headGone widens the base check to the
 * second group, because the send and success steps use both.
 */
#include "VModifyProjectGroupItemIndexFlow.h"

#include "VNetworkDBService.h"

VModifyProjectGroupItemIndexFlow::VModifyProjectGroupItemIndexFlow(QObject* parent)
    : VQueuedRequestFlow(parent)
{
}

void VModifyProjectGroupItemIndexFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VModifyProjectGroupItemIndexFlow",
                             "onInnerModifyProjectGroupItemIndexSuccess",
                             "onInnerModifyProjectGroupItemIndexError",
                             ModifyItemIndexErrorCode,
                             "修改项目分组位置(index)失败",
                             "修改项目分组位置(index)超时",
                             "修改项目分组位置(index)失败",
                             " --> 尝试重新修改itemIndex, 剩余次数:"};
    setup(user, network, texts, SLOT(onInnerModifyProjectGroupItemIndexSuccess(QJsonObject)),
          SLOT(onInnerModifyProjectGroupItemIndexError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeout()));
}

void VModifyProjectGroupItemIndexFlow::execute(VProjectInfo* project,
                                               VProjectGroup* projectGroupToMove,
                                               VProjectGroup* projectGroupToBePlaced)
{
    // The project serves only as this check; it is neither stored nor sent.
    if (!project)
        return;
    enqueue(VGroupItemIndexRequest{projectGroupToMove, projectGroupToBePlaced});
}

bool VModifyProjectGroupItemIndexFlow::headGone() const
{
    // The base covers its own conditions; this adds the group whose place is taken. The size test
    // must come before head(), which needs a request in the queue.
    return VQueuedRequestFlow::headGone() || (queueSize() > 0 && head().placed.isNull());
}

void VModifyProjectGroupItemIndexFlow::sendHead()
{
    const VGroupItemIndexRequest& request = head();
    // Indexes are read now, not in execute. Take groups at 1, 2 and 3, with a swap of the first
    // and second queued ahead of one of the first and third: the second request sends 2 and 3, not
    // 1 and 3.
    m_network->modifyProjectGroupItemIndex(request.target->id(), request.target->itemIndex(),
                                           request.placed->id(), request.placed->itemIndex(),
                                           &m_listener);
}

void VModifyProjectGroupItemIndexFlow::onInnerModifyProjectGroupItemIndexSuccess(QJsonObject json)
{
    VGroupItemIndexRequest request;
    if (!takeHead(json, &request, true))
        return;
    // Both pointers are used without a null check, so this relies on takeHead returning false once
    // either group is gone.
    VProjectGroup* moved = request.target.data();
    VProjectGroup* placed = request.placed.data();
    // Saved before it is overwritten. With moved at 2 and placed at 5, they end at 5 and 2;
    // without the copy both would end at 5.
    const int movedIndex = moved->itemIndex();
    moved->setItemIndex(placed->itemIndex());
    placed->setItemIndex(movedIndex);
    emit modifyProjectGroupItemIndexSuccess(moved, placed);
    // Has to follow the index updates, since the next request reads the indexes from the groups
    // when it is sent.
    doExecute();
}

void VModifyProjectGroupItemIndexFlow::onInnerModifyProjectGroupItemIndexError(int errorSource,
                                                                               int code,
                                                                               QString error,
                                                                               QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VModifyProjectGroupItemIndexFlow::onInnerConnectionTimeout()
{
    handleTimeout();
}

void VModifyProjectGroupItemIndexFlow::reportError(const VGroupItemIndexRequest& request, int code,
                                                   const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit modifyProjectGroupItemIndexError(code, error, data);
}
