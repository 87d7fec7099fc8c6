/*
 * Writes queued chat-room requests to the local store one at a time and answers each request it
 * takes with saveDone. execute() drains the queue itself and looks at the shared cancel flag
 * between requests, so a write under way is completed. saveFinished closes the run, cancelled or
 * not.
 */
#include "VSaveTask.h"

#include "VLocalDBService.h"

VSaveTask::VSaveTask(VLocalDBService* localStore) : m_localStore(localStore) {}

std::shared_ptr<std::atomic<bool>> VSaveTask::cancelFlag() const
{
    return m_cancelled;
}

void VSaveTask::execute(RequestData data)
{
    m_queue.append(data);
    // A request made from a slot run inside saveDone is left to the loop already running, which
    // keeps the order.
    if (m_state == 2)
        return;
    m_state = 2;
    while (!m_queue.isEmpty()) {
        if (*m_cancelled) {
            m_queue.clear();
            break;
        }
        const RequestData request = m_queue.takeFirst();
        // A room gone before its turn: nothing written; the flow only counts it.
        emit saveDone(request, request.room.isNull() || write(request));
    }
    m_state = 1;
    emit saveFinished();
}

bool VSaveTask::write(const RequestData& data)
{
    if (!m_localStore)
        return false;
    switch (data.optType) {
        case 1:
        case 3:
            return m_localStore->saveChatRoom(data.roomRow) == 0;
        case 2:
            return m_localStore->saveChatMessages(data.roomRow, data.messageSet) == 0;
        case 4:
            return m_localStore->saveChatRoom(data.roomRow) == 0 &&
                   m_localStore->setMessageUnread(
                       data.json.value(QStringLiteral("msgId")).toString()) == 0;
        default:
            return true;
    }
}
