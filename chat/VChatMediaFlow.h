#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "VBaseFlow.h"

class QTimer;
class VChatMessageInfo;
class VChatRoom;
class VChatSdk;
class VSdkReadCallBack;

// The queue shared by the media fetches of received messages: one fetch at a
// time through the chat-SDK binding, each with an adapter of its own and a
// time-out, so a late answer never completes the next fetch.
class VChatMediaFlow : public VBaseFlow
{
    Q_OBJECT
public:
    enum State
    {
        NotInitialised = 0,
        Idle = 1,
        Running = 2
    };
    enum
    {
        DefaultFetchTimeout = 30000
    };

    struct Request
    {
        QPointer<VChatMessageInfo> message;
        QPointer<VChatRoom> room;  // the message's room when it was queued
        QString downloadPath;
        QString saveAsPath;
    };

    explicit VChatMediaFlow(QObject* parent = nullptr);
    ~VChatMediaFlow() override;

    int state() const { return m_state; }
    int queueSize() const { return m_queue.size(); }
    void setFetchTimeout(int ms);
    int fetchTimeout() const { return m_fetchTimeout; }

protected:
    void setChatSdk(VChatSdk* chatSdk);
    void enqueue(const Request& request);
    void doExecute();

    // Starts the SDK fetch of the head for this room, answering through
    // adapter; false when the binding refused it at once.
    virtual bool fetch(VChatRoom* room, const Request& request, QObject* adapter) = 0;
    // A new adapter for one fetch, its signals connected to the flow's slots.
    virtual VSdkReadCallBack* makeAdapter() = 0;
    // The head ended without an answer: refused at once (timedOut false) or
    // no answer in time (timedOut true).
    virtual void unanswered(const Request& request, bool timedOut) = 0;
    // A request left the queue without any outcome (message or room gone).
    virtual void dropped(const Request& request);

    // In a slot: true when the answer is the current fetch's; the head then
    // leaves the queue into *out. The caller applies it and calls doExecute.
    bool takeAnswer(QObject* adapter, Request* out);

    VChatSdk* m_chatSdk = nullptr;

private:
    void onFetchTimeout();
    // Done with an adapter: it goes now, or after the answer the SDK still owes.
    void forget(QObject* adapter);

    QList<Request> m_queue;
    int m_state = NotInitialised;
    int m_fetchTimeout = DefaultFetchTimeout;
    QTimer* m_fetchTimer;
    // The adapter of the fetch in flight; older adapters wait for their answer.
    QObject* m_adapter = nullptr;
    // Adapters not released yet (the SDK may hold them): alive until released.
    QList<VSdkReadCallBack*> m_waiting;
};
