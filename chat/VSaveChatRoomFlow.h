#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include "VRequestFlow.h"
#include "VSaveTask.h"

class QThread;
class VChatRoom;
class VLocalDBService;

// Writes chat rooms, their messages and their read marks through the local
// store on a save thread. A room without a server id gets it first (that
// step never retries); requests of rooms with an id go to the worker at once,
// in order. The rows are taken on the GUI thread when a request is handed
// over; the record-state resets and the changes of operations 3 and 4 run on
// the GUI thread after the write, and a change made to a room after its rows
// were taken survives them.
//
// A room-id request cancelled from outside keeps the queue: the next save
// request asks again. The save thread stops once the worker has answered
// every request handed to it. Stopping waits stopTimeout() ms for that, then
// drops the writes not yet begun and waits for the one under way, so the
// thread never outlives the stop.
//
// A room's record (operation 1) or messages (2) are with the worker at most
// once: a request of the same kind for that room made meanwhile waits for the
// answer and then takes the rows once, so a burst of messages neither queues
// the same rows again and again nor a room write for each message.
class VSaveChatRoomFlow : public VQueuedRequestFlow<RequestData>
{
    Q_OBJECT
public:
    enum
    {
        DefaultStopTimeout = 5000,
        // Message rows a write takes at most: a room's backlog goes in small
        // slices, so little of it is copied at a time.
        RowsPerWrite = 20
    };

    explicit VSaveChatRoomFlow(QObject* parent = nullptr);
    ~VSaveChatRoomFlow() override;

    void init(VTolVaneUser* user, VLocalDBService* localStore, VNetworkDBService* service);

    bool isWorkerRunning() const;
    void setStopTimeout(int ms);
    // Writes the rooms' unsaved messages on the calling thread, after the
    // writes already handed to the worker (sign-out, quit). Rooms without id wait.
    void writeNow(const QList<VChatRoom*>& rooms);

public slots:
    void saveChatRoomTop(VChatRoom* room);
    void saveChatRoom(VChatRoom* room);
    void setAllMessageRead(VChatRoom* room);
    void setMessageUnread(VChatRoom* room, QString msgId);

    void onGetRoomIdSuccess(QJsonObject json);
    void onGetRoomIdError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();
    void onSaveDone(RequestData data, bool ok);
    void onSaveFinished();

signals:
    void saveRoom(RequestData data);
    void saveChatRoomSuccess(VChatRoom* room, int optType);
    void saveChatRoomError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const RequestData& request, int code, const QString& error,
                     const QString& data) override;
    // A head whose room has an id needs no server step: it is handed over.
    bool headGone() const override;
    void dropHead() override;
    bool canSend() const override;
    void handleCancelled() override;

private:
    void add(VChatRoom* room, int optType, const QJsonObject& json = QJsonObject());
    void handOver(RequestData data);
    void startWorker();
    void stopWorker();
    QString userId() const;
    int writingAt(const VChatRoom* room, int optType) const;
    // The answer of a write handed over: true when a request of its kind for
    // its room came in meanwhile.
    bool endWriting(const RequestData& data);

    struct Writing
    {
        QPointer<VChatRoom> room;
        int optType = 0;
        bool again = false;
    };

    VLocalDBService* m_localStore = nullptr;
    QThread* m_thread = nullptr;
    VSaveTask* m_task = nullptr;
    int m_handed = 0;
    int m_answered = 0;
    int m_stopTimeout = DefaultStopTimeout;
    // Cancelled from outside: the queue waits for the next save request.
    bool m_parked = false;
    QVector<Writing> m_writing;
};
