#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>

class VChatRoom;
class VLocalDBService;

// One chat-room save request. The rows are copies taken from the room on the
// GUI thread when the request is handed to the worker; the worker never
// touches the room.
struct RequestData
{
    QPointer<VChatRoom> room;
    int optType = 0;
    QJsonObject json;  // operation 4: {"msgId"}
    QJsonObject roomRow;
    QJsonObject messageSet;
};
Q_DECLARE_METATYPE(RequestData)

// Writes chat-room requests into the local store on the save thread, in order.
class VSaveTask : public QObject
{
    Q_OBJECT
public:
    explicit VSaveTask(VLocalDBService* localStore);

    // Set from any thread, also after this task is gone: requests not yet
    // written are dropped, so that a thread left behind at a stop soon stops
    // using the store.
    std::shared_ptr<std::atomic<bool>> cancelFlag() const;

public slots:
    void execute(RequestData data);

signals:
    // The request as written; ok false when a store write failed.
    void saveDone(RequestData data, bool ok);
    void saveFinished();

private:
    bool write(const RequestData& data);

    VLocalDBService* m_localStore;
    int m_state = 1;
    QList<RequestData> m_queue;
    std::shared_ptr<std::atomic<bool>> m_cancelled = std::make_shared<std::atomic<bool>>(false);
};
