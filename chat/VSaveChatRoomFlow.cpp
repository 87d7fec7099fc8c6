#include "VSaveChatRoomFlow.h"

#include <QDebug>
#include <QJsonArray>
#include <QThread>

#include "VChatMessageInfo.h"
#include "VChatMessageInfoList.h"
#include "VChatRoom.h"
#include "VNetworkDBService.h"
#include "VSaveThreadStop.h"
#include "VTolVaneUser.h"
#include "VLocalDBService.h"
#include "VUtils.h"

VSaveChatRoomFlow::VSaveChatRoomFlow(QObject* parent) : VQueuedRequestFlow(parent)
{
    qRegisterMetaType<RequestData>("RequestData");
}

VSaveChatRoomFlow::~VSaveChatRoomFlow()
{
    if (m_thread)
        stopWorker();
}

void VSaveChatRoomFlow::init(VTolVaneUser* user, VLocalDBService* localStore,
                             VNetworkDBService* service)
{
    static Texts texts{"VSaveChatRoomFlow",    "onGetRoomIdSuccess",
                       "onGetRoomIdError",     2015,
                       "获取聊天室ID信息失败", "获取对话Id超时",
                       "获取对话Id失败",       "--> 尝试重新获取 剩余次数: "};
    m_localStore = localStore;
    setup(user, service, texts, SLOT(onGetRoomIdSuccess(QJsonObject)),
          SLOT(onGetRoomIdError(int, int, QString, QByteArray)), SLOT(onInnerConnectionTimeOut()));
    // The room-id step never retries.
    setRetryEnabled(false);
}

bool VSaveChatRoomFlow::isWorkerRunning() const
{
    return m_thread != nullptr;
}

void VSaveChatRoomFlow::setStopTimeout(int ms)
{
    m_stopTimeout = ms;
}

void VSaveChatRoomFlow::saveChatRoomTop(VChatRoom* room)
{
    add(room, 1);
}

void VSaveChatRoomFlow::saveChatRoom(VChatRoom* room)
{
    add(room, 2);
}

void VSaveChatRoomFlow::setAllMessageRead(VChatRoom* room)
{
    add(room, 3);
}

void VSaveChatRoomFlow::setMessageUnread(VChatRoom* room, QString msgId)
{
    add(room, 4, QJsonObject{{QStringLiteral("msgId"), msgId}});
}

void VSaveChatRoomFlow::add(VChatRoom* room, int optType, const QJsonObject& json)
{
    if (!room)
        return;
    RequestData data;
    data.room = room;
    data.optType = optType;
    data.json = json;
    startWorker();
    m_queue.append(data);
    if (m_parked) {
        m_parked = false;
        doExecute();
        return;
    }
    start();
}

QString VSaveChatRoomFlow::userId() const
{
    return m_user ? m_user->id() : QString();
}

bool VSaveChatRoomFlow::headGone() const
{
    if (m_queue.isEmpty())
        return false;
    const RequestData& head = m_queue.first();
    return head.room.isNull() || !head.room->getId().isEmpty();
}

void VSaveChatRoomFlow::dropHead()
{
    if (m_queue.isEmpty())
        return;
    const RequestData data = m_queue.takeFirst();
    if (!data.room.isNull())
        handOver(data);
}

bool VSaveChatRoomFlow::canSend() const
{
    return !m_parked && VQueuedRequestFlow::canSend();
}

void VSaveChatRoomFlow::handleCancelled()
{
    // Writes are never dropped: the saves wait for the next request.
    m_parked = true;
}

void VSaveChatRoomFlow::sendHead()
{
    VChatRoom* room = head().room;
    m_network->getChatRoom(room->getPeerId(), room->getPeerType(), &m_listener);
}

void VSaveChatRoomFlow::handOver(RequestData data)
{
    VChatRoom* room = data.room;
    // Rows are taken here, on the GUI thread.
    if (data.optType == 2) {
        if (room->getId().isEmpty() ||
            !room->takeMessageRows(userId(), &data.roomRow, &data.messageSet))
            return;
    } else {
        data.roomRow = room->getJson(userId());
    }
    startWorker();
    ++m_handed;
    emit saveRoom(data);
}

void VSaveChatRoomFlow::writeNow(const QList<VChatRoom*>& rooms)
{
    if (m_thread)
        stopWorker();
    if (!m_localStore)
        return;
    for (VChatRoom* room : rooms) {
        RequestData data;
        data.room = room;
        data.optType = 2;
        if (!room || room->getId().isEmpty() ||
            !room->takeMessageRows(userId(), &data.roomRow, &data.messageSet))
            continue;
        onSaveDone(data, m_localStore->saveChatMessages(data.roomRow, data.messageSet) == 0);
    }
}

void VSaveChatRoomFlow::onGetRoomIdSuccess(QJsonObject json)
{
    RequestData request;
    if (!takeHead(json, &request))
        return;
    if (!request.room.isNull()) {
        request.room->setId(VUtils::getFirstRow(json).value(QLatin1String("Id")).toString());
        handOver(request);
    }
    doExecute();
}

void VSaveChatRoomFlow::onGetRoomIdError(int errorSource, int code, QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VSaveChatRoomFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VSaveChatRoomFlow::reportError(const RequestData& request, int code, const QString& error,
                                    const QString& data)
{
    Q_UNUSED(request)
    emit saveChatRoomError(code, error, data);
}

void VSaveChatRoomFlow::onSaveDone(RequestData data, bool ok)
{
    if (m_task && sender() == m_task)
        ++m_answered;
    VChatRoom* room = data.room;
    if (!room)
        return;
    if (!ok) {
        qWarning().noquote() << "VSaveChatRoomFlow: the local store refused the write of room"
                             << data.roomRow.value(QStringLiteral("Id")).toString() << "operation"
                             << data.optType;
        emit saveChatRoomError(-1, QStringLiteral("保存对话失败"), QStringLiteral("操作失败"));
        return;
    }
    // Saved, unless the room changed after its row was taken.
    if (room->getId() == data.roomRow.value(QStringLiteral("Id")).toString() &&
        room->isTop() == data.roomRow.value(QStringLiteral("IsTop")).toInt() &&
        VUtils::dateTimeToJson(room->getLastModifyDate()) ==
            data.roomRow.value(QStringLiteral("LastModifyDate")).toString())
        room->setRecordState(0);
    if (data.optType == 2) {
        QJsonArray unchanged;
        VChatMessageInfoList* list = room->getChatMessageList();
        for (const QJsonValue& v : data.messageSet.value(QStringLiteral("Rows")).toArray()) {
            const QJsonObject row = v.toObject();
            VChatMessageInfo* m = list->find(row.value(QStringLiteral("Id")).toString());
            if (m && m->getJson() == row)
                unchanged.append(row);
        }
        room->setMessagesSaved(QJsonObject{{QStringLiteral("Rows"), unchanged}});
    } else if (data.optType == 3) {
        room->setAllMessagesRead();
    } else if (data.optType == 4) {
        room->setMessageUnread(data.json.value(QStringLiteral("msgId")).toString());
    }
    emit saveChatRoomSuccess(room, data.optType);
}

void VSaveChatRoomFlow::startWorker()
{
    if (m_thread)
        return;
    m_thread = new QThread;
    m_task = new VSaveTask(m_localStore);
    m_task->moveToThread(m_thread);
    m_handed = 0;
    m_answered = 0;
    connect(m_thread, &QThread::finished, m_task, &QObject::deleteLater);
    connect(this, &VSaveChatRoomFlow::saveRoom, m_task, &VSaveTask::execute);
    connect(m_task, &VSaveTask::saveDone, this, &VSaveChatRoomFlow::onSaveDone);
    connect(m_task, &VSaveTask::saveFinished, this, &VSaveChatRoomFlow::onSaveFinished);
    m_thread->start(QThread::InheritPriority);
}

void VSaveChatRoomFlow::onSaveFinished()
{
    // More may be on its way to the worker, or waiting for a room id.
    if (!m_task || sender() != m_task || !m_queue.isEmpty() || m_answered != m_handed)
        return;
    stopWorker();
}

void VSaveChatRoomFlow::stopWorker()
{
    QThread* thread = m_thread;
    VSaveTask* task = m_task;
    const std::shared_ptr<std::atomic<bool>> cancel = task->cancelFlag();
    m_thread = nullptr;
    m_task = nullptr;
    disconnect(this, &VSaveChatRoomFlow::saveRoom, task, &VSaveTask::execute);
    // Past the bound the writes not yet begun are dropped and the one under
    // way ends first: the store may be gone once this flow is.
    if (!VSaveThreadStop::stop(thread, task, *cancel, m_stopTimeout))
        qWarning().noquote() << "VSaveChatRoomFlow: the save thread did not finish within"
                             << m_stopTimeout << "ms; the writes left were dropped";
    delete thread;
}
