#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJSValueList>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "VBaseFlow.h"
#include "VHttpJsonListener.h"

class VNetworkDBService;

// The requests of a flow that answers script functions, oldest first. Each
// request's function is called exactly once with (code, text).
template <typename Request>
class VScriptCallbackQueue
{
public:
    static void call(QJSValue callback, int code, const QString& text)
    {
        if (callback.isCallable())
            callback.call(QJSValueList{code, text});
    }

    bool isEmpty() const { return m_items.isEmpty(); }
    int size() const { return m_items.size(); }
    void append(const Request& request) { m_items.append(request); }
    const Request& head() const { return m_items.first(); }
    // Drops every waiting request unanswered.
    void clear() { m_items.clear(); }

    // Takes the head off before its function runs, so that a function that
    // queues another request finds a consistent queue.
    void finishHead(int code, const QString& text)
    {
        if (m_items.isEmpty())
            return;
        const Request request = m_items.takeFirst();
        call(request.callback, code, text);
    }

    // Every waiting request gets (code, text), in queue order.
    void finishAll(int code, const QString& text)
    {
        QList<Request> items;
        items.swap(m_items);
        for (const Request& request : qAsConst(items))
            call(request.callback, code, text);
    }

    // The error rule of the callback flows: a cancellation from outside (network
    // code 5) answers every waiting request; a server "Code" of -1 becomes the
    // flow's own code and failure text; anything else answers the head as is.
    void finishError(int errorSource, int code, const QString& error, int flowCode,
                     const QString& failureText)
    {
        if (errorSource == VHttpJsonListener::NetworkSource && code == 5)
            finishAll(code, error);
        else if (errorSource == VHttpJsonListener::ServerSource && code == -1)
            finishHead(flowCode, failureText);
        else
            finishHead(code, error);
    }

private:
    QList<Request> m_items;
};

// The request cycle of a flow that answers script functions: one request at a
// time, each server call under the request time-out, no retries, failures
// answered by the queue's error rule. A subclass sends the head's first call
// and ends each step with finishHead, failHead or a call of its next step.
template <typename Request>
class VScriptCallbackFlow : public VBaseFlow
{
public:
    enum State
    {
        NotInitialised = 0,
        Idle = 1,
        Running = 2
    };

    // A request still in flight must not answer a listener that is gone.
    ~VScriptCallbackFlow() override
    {
        for (VHttpJsonListener* listener : qAsConst(m_listeners)) {
            listener->disconnect(this);
            listener->abortRequest();
        }
    }

    int state() const { return m_state; }
    int queueSize() const { return m_queue.size(); }

protected:
    struct Texts
    {
        int failureCode;          // answered for a server "Code" of -1
        const char* failureText;  // with it
        const char* timeoutText;  // answered with 991
        const char* timeoutSlot;  // SLOT text form
    };

    VScriptCallbackFlow(QObject* parent, const Texts& texts) : VBaseFlow(parent), m_texts(texts) {}

    // A listener of the flow (its child), cancelled on a time-out and on destruction.
    VHttpJsonListener* addListener()
    {
        auto* listener = new VHttpJsonListener(this);
        m_listeners.append(listener);
        return listener;
    }

    void setup(VNetworkDBService* service)
    {
        m_service = service;
        m_state = Idle;
    }

    // Queues request and sends it unless a request is at the server.
    void enqueue(const Request& request)
    {
        m_queue.append(request);
        if (m_state != Running)
            doExecute();
    }

    // The first call of the head, with m_service.
    virtual void sendHead() = 0;

    // Restarts the time-out for the next server call of the head.
    void startStepTimeout() { startTimeout(this, m_texts.timeoutSlot); }

    // The first step of a success slot: false for a late answer (logged, with
    // reply as data when given) or when no request waits for it.
    bool takeAnswer(const VHttpJsonListener* listener, const char* function,
                    const QJsonObject* reply = nullptr)
    {
        if (!listener->isCurrentReply() || m_queue.isEmpty()) {
            logLateAnswer(function, reply ? QJsonDocument(*reply).toJson(QJsonDocument::Compact)
                                          : QByteArray());
            return false;
        }
        stopTimeout();
        return true;
    }

    // Answers the head and goes on with the next request.
    void finishHead(int code, const QString& text)
    {
        m_queue.finishHead(code, text);
        doExecute();
    }

    // A failure of the head under the queue's error rule, then the next request.
    void failHead(int errorSource, int code, const QString& error)
    {
        stopTimeout();
        m_queue.finishError(errorSource, code, error, m_texts.failureCode,
                            QString::fromUtf8(m_texts.failureText));
        doExecute();
    }

    // The error slot's work: late answers of a listener and answers nobody waits for are dropped.
    void handleError(int errorSource, int code, const QString& error)
    {
        auto* listener = qobject_cast<VHttpJsonListener*>(sender());
        if ((listener && !listener->isCurrentReply()) || m_queue.isEmpty())
            return;
        failHead(errorSource, code, error);
    }

    // Only this flow's calls are cancelled; an answer that still comes is late.
    void handleTimeout()
    {
        stopTimeout();
        for (VHttpJsonListener* listener : qAsConst(m_listeners))
            cancelRequest(listener);
        failHead(VHttpJsonListener::ServerSource, TimeoutCode,
                 QString::fromUtf8(m_texts.timeoutText));
    }

    VNetworkDBService* m_service = nullptr;
    VScriptCallbackQueue<Request> m_queue;

private:
    void doExecute()
    {
        if (m_queue.isEmpty()) {
            m_state = Idle;
            return;
        }
        if (!m_service)
            return;
        m_state = Running;
        startStepTimeout();
        sendHead();
    }

    const Texts m_texts;
    int m_state = NotInitialised;
    QList<VHttpJsonListener*> m_listeners;
};
