#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VBaseFlow.h"
#include "VHttpJsonListener.h"

class VNetworkDBService;
class VTolVaneUser;

// The request cycle of a flow that reports through signals: one request at
// a time, the head stays queued until its outcome is known, a time-out per
// request, transient network failures retried twice per busy period.
// Subclasses keep their own queue and report through their own signals.
class VRequestFlow : public VBaseFlow
{
    Q_OBJECT
public:
    enum State
    {
        NotInitialised = 0,
        Idle = 1,
        Running = 2
    };

    // What a cancellation from outside (transport code 5) does to the queue.
    enum CancelRule
    {
        CancelEmptiesQueue,
        CancelDropsHead,
        CancelAsNetworkError
    };

    explicit VRequestFlow(QObject* parent = nullptr);
    ~VRequestFlow() override;

    int state() const;
    virtual int queueSize() const = 0;

protected:
    struct Texts
    {
        const char* className;
        const char* successSlot;
        const char* errorSlot;
        int failureCode;          // reported for a server "Code" of -1
        const char* failureText;  // with "操作失败" as data
        const char* timeoutText;  // reported with 991
        const char* timeoutData;
        const char* retryLine;
        bool retryNeedsLogin = true;
        // Late failures are logged without their data (replies that may carry account data).
        bool lateErrorsWithoutData = false;
        CancelRule cancelRule = CancelEmptiesQueue;
    };

    // Keeps the pointers, connects the listener to the given slots (SLOT text
    // form) and makes the flow idle.
    void setup(VTolVaneUser* user, VNetworkDBService* network, const Texts& texts,
               const char* successSlot, const char* errorSlot, const char* timeoutSlot);
    // After a request was queued: starts it unless one is at the server.
    void start();
    void doExecute();

    // Sends the head with m_listener.
    virtual void sendHead() = 0;
    // A failure that is reported: code, error and data as signalled, and the
    // code and error text as the listener gave them. Removes what it answers.
    virtual void reportFailure(int code, const QString& error, const QString& data,
                               int receivedCode, const QString& receivedError) = 0;
    virtual void clearQueue() = 0;
    // Removes the head without an answer (dead heads, CancelDropsHead).
    virtual void dropHead() {}
    // A head that can no longer be sent (an object it names is gone) is dropped unanswered.
    virtual bool headGone() const { return false; }
    virtual bool canSend() const { return m_network != nullptr; }

    // The first steps of a success slot: false when the reply is late or no
    // request waits for it (it is then logged and the slot ends).
    bool takeReply(const QJsonObject& json);
    // takeReply, then a reply that is not a success goes the way of a server failure.
    bool takeSuccessfulReply(const QJsonObject& json);
    void handleError(int errorSource, int code, const QString& error, const QByteArray& data);
    void handleTimeout();

    VTolVaneUser* m_user = nullptr;
    VNetworkDBService* m_network = nullptr;
    VHttpJsonListener m_listener;

private:
    void processError(int errorSource, int code, const QString& error, const QByteArray& data);
    QString functionName(const char* slot) const;

    Texts m_texts{};
    const char* m_timeoutSlot = nullptr;
    int m_state = NotInitialised;
};
