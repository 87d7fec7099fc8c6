/*
 * Saves chat rooms and their messages to the local store on a worker thread, first asking the
 * server for the id of a room that has none. A request goes through add() into the queue, and
 * handOver() turns it into JSON rows and sends them to the worker by signal. onSaveDone() brings
 * the result back, marks what was saved and starts the next slice or a repeated write. m_writing
 * holds the room and message writes under way, while m_handed and m_answered tell when the worker
 * may stop. writeNow() bypasses the thread and writes at once.
 */
#include "VSaveChatRoomFlow.h"

#include <QDebug>
#include <QJsonArray>
#include <QThread>

#include <algorithm>

#include "VChatMessageInfo.h"
#include "VChatMessageInfoList.h"
#include "VChatRoom.h"
#include "VLocalDBService.h"
#include "VNetworkDBService.h"
#include "VSaveThreadStop.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {
// Counts messages whose record state is not 0; writeNow() uses this to see whether a slice made
// progress.
int unsavedCount(const VChatRoom* room)
{
    const VChatMessageInfoList* list = room->getChatMessageList();
    int n = 0;
    for (int i = 0; i < list->size(); ++i)
        n += list->at(i)->recordState() != 0;
    return n;
}
}  // namespace

VSaveChatRoomFlow::VSaveChatRoomFlow(QObject* parent) : VQueuedRequestFlow(parent)
{
    // RequestData travels between threads in queued signals, which needs a registered type.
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

// The operation types are 1 for the room's row, 2 for the room with its unsaved messages, 3 for
// marking all messages read, and 4 for marking the message in json unread.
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
    // After a cancellation the queue is set going again by the next request. That request is
    // appended last, so the older saves keep their place before it.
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
    // A head with an id needs no server request, just as one whose room was destroyed does not.
    // dropHead() still hands over the save of a living room.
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

int VSaveChatRoomFlow::writingAt(const VChatRoom* room, int optType) const
{
    for (int i = 0; i < m_writing.size(); ++i)
        if (m_writing.at(i).room == room && m_writing.at(i).optType == optType)
            return i;
    return -1;
}

bool VSaveChatRoomFlow::endWriting(const RequestData& data)
{
    const int at = data.room ? writingAt(data.room, data.optType) : -1;
    const bool again = at >= 0 && m_writing.at(at).again;
    if (at >= 0)
        m_writing.remove(at);
    // Entries of destroyed rooms can no longer be found by writingAt(), so they are swept out
    // here.
    m_writing.erase(std::remove_if(m_writing.begin(), m_writing.end(),
                                   [](const Writing& w) { return w.room.isNull(); }),
                    m_writing.end());
    return again;
}

// For operations 1 and 2 a room has at most one write of each under way. A further call just sets
// the flag: three calls during one write lead to a single extra write, made with the rows as they
// are then. Operations 3 and 4 are handed over each time.
void VSaveChatRoomFlow::handOver(RequestData data)
{
    VChatRoom* room = data.room;
    const bool once = data.optType == 1 || data.optType == 2;
    if (once) {
        const int at = writingAt(room, data.optType);
        if (at >= 0) {
            m_writing[at].again = true;
            return;
        }
    }
    // Rows are taken here, on the GUI thread.
    if (data.optType == 2) {
        if (room->getId().isEmpty() ||
            !room->takeMessageRows(userId(), &data.roomRow, &data.messageSet, RowsPerWrite))
            return;
    } else {
        data.roomRow = room->getJson(userId());
    }
    // Entered after the early return above. An entry without a write would never be answered, and
    // later saves of the room would merely set its flag.
    if (once)
        m_writing.append({room, data.optType, false});
    // The worker may have stopped while the room id was awaited. This must come before the count,
    // since startWorker() sets both counters to zero.
    startWorker();
    ++m_handed;
    emit saveRoom(data);
}

void VSaveChatRoomFlow::writeNow(const QList<VChatRoom*>& rooms)
{
    // The worker ends first, so it and this thread do not write at the same time. With m_task
    // null, onSaveDone() counts no answer and hands over no further slice; the loop below does the
    // slicing.
    if (m_thread)
        stopWorker();
    // Records that waited for an earlier write go now; rooms with rows below
    // write theirs with them.
    const QVector<Writing> writing = m_writing;
    m_writing.clear();
    if (!m_localStore)
        return;
    for (const Writing& w : writing) {
        if (!w.again || w.optType != 1 || !w.room || rooms.contains(w.room))
            continue;
        RequestData data;
        data.room = w.room;
        data.optType = 1;
        data.roomRow = w.room->getJson(userId());
        onSaveDone(data, m_localStore->saveChatRoom(data.roomRow) == 0);
    }
    // A guarded pointer, because slots connected to the signals of onSaveDone() may delete the
    // room between slices.
    for (const QPointer<VChatRoom> room : rooms) {
        // In slices, as the worker writes them; a refused slice ends the room.
        bool ok = true;
        while (ok && room && room->needSaveMessages()) {
            RequestData data;
            data.room = room;
            data.optType = 2;
            if (room->getId().isEmpty() ||
                !room->takeMessageRows(userId(), &data.roomRow, &data.messageSet, RowsPerWrite))
                break;
            const int before = unsavedCount(room);
            ok = m_localStore->saveChatMessages(data.roomRow, data.messageSet) == 0;
            onSaveDone(data, ok);
            // Going on requires fewer unsaved messages than before, or rows that never become
            // saved would loop for ever. If a slice held 100 rows, 250 messages would go 250, 150,
            // 50, 0 in three writes.
            ok = ok && room && unsavedCount(room) < before;
        }
    }
}

void VSaveChatRoomFlow::onGetRoomIdSuccess(QJsonObject json)
{
    RequestData request;
    if (!takeHead(json, &request))
        return;
    if (!request.room.isNull()) {
        // The id is set before the hand-over, because handOver() refuses to write messages for a
        // room with an empty id.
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
    // A direct call from writeNow(), or an answer from a worker already replaced, must not change
    // the current worker's count.
    const bool fromWorker = m_task && sender() == m_task;
    if (fromWorker)
        ++m_answered;
    VChatRoom* room = data.room;
    // Done before the null check, so the entry of a room that was destroyed meanwhile is removed
    // as well.
    const bool again = endWriting(data);
    if (!room)
        return;
    // Asked for again meanwhile: the rows as they are after this answer.
    const QPointer<VChatRoom> guard(room);
    const int optType = data.optType;
    // The next slice of a room's rows follows the answer to the last one,
    // while slices save rows.
    bool more = fromWorker && ok && optType == 2;
    // more is captured by reference because the result of the slice can still clear it below. A
    // refused write is not repeated by itself, only when it was asked for again.
    const auto writeAgain = [this, guard, again, &more, optType] {
        if (!guard || !(again || (more && guard->needSaveMessages())))
            return;
        RequestData next;
        next.room = guard;
        next.optType = optType;
        handOver(next);
    };
    if (!ok) {
        qWarning().noquote() << "VSaveChatRoomFlow: the local store refused the write of room"
                             << data.roomRow.value(QStringLiteral("Id")).toString() << "operation"
                             << data.optType;
        emit saveChatRoomError(-1, QStringLiteral("保存对话失败"), QStringLiteral("操作失败"));
        writeAgain();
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
            const QString id = row.value(QStringLiteral("Id")).toString();
            // The index first: a room's backlog is answered slice by slice.
            VChatMessageInfo* m = list->findInMap(id);
            if (!m || m->messageId() != id)
                m = list->find(id);
            // A message edited since its row was taken differs from that row. It is left out here,
            // so it is not marked saved with outdated content.
            if (m && m->getJson() == row)
                unchanged.append(row);
        }
        const int saved = room->setMessagesSaved(QJsonObject{{QStringLiteral("Rows"), unchanged}});
        // When no message could be marked saved, slicing stops; the same rows would otherwise be
        // sent again and again.
        more = more && saved > 0;
    } else if (data.optType == 3) {
        // Operations 3 and 4 change the messages in memory only after the store has accepted the
        // write.
        room->setAllMessagesRead();
    } else if (data.optType == 4) {
        room->setMessageUnread(data.json.value(QStringLiteral("msgId")).toString());
    }
    emit saveChatRoomSuccess(room, data.optType);
    writeAgain();
}

void VSaveChatRoomFlow::startWorker()
{
    if (m_thread)
        return;
    // Each worker has its own thread, task and counters. The task lives in that thread, so
    // saveRoom and saveDone are queued between the two, and the task is deleted when the thread
    // finishes.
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
    // A shared copy, since the task that owns the flag can be deleted while the thread is being
    // stopped.
    const std::shared_ptr<std::atomic<bool>> cancel = task->cancelFlag();
    // The members are cleared before the wait, so the flow already counts as having no worker and
    // late answers of this task are not counted.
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
