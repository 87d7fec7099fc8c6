#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMetaMethod>
#include <QPointer>
#include <QString>
#include <type_traits>
#include <utility>

#include "VBaseFlow.h"
#include "VHttpJsonListener.h"

class VNetworkDBService;
class VTolVaneUser;

// The request cycle of a flow that reports through signals: one request at
// a time, the head stays queued until its outcome is known, a time-out per
// request, transient network failures retried twice per busy period.
// Subclasses keep their own queue (VQueuedRequestFlow gives a typed one) and
// report through their own signals.
//
// Composite flows get the flows they drive handed at init; net/ knows
// nothing of the registry that owns them.
class VRequestFlow : public VBaseFlow
{
    Q_OBJECT
public:
    enum State
    {
        NotInitialised = 0,
        Idle = 1,
        Running = 2,
        Stopped = 3
    };

    // What a cancellation from outside (transport code 5) does to the queue.
    enum CancelRule
    {
        CancelEmptiesQueue,
        CancelDropsHead,
        CancelAsNetworkError,
        // Every queued request is answered (VQueuedRequestFlow::reportCancelled).
        CancelReportsQueue
    };
    // A network-side -1: the REST facade refused the request before sending it.
    enum
    {
        RefusedCode = -1
    };
    // The data text of a transport failure that is reported.
    enum NetworkFailureData
    {
        NetworkErrorData,     // "网络异常"
        OperationFailedData,  // "操作失败"
        ReceivedData          // the received bytes as text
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
    // The retry line logged before the head is sent again.
    virtual const char* retryLine() const;
    // A further server step of a multi-step head; returns its number (1, 2, ...).
    // Every step shares the one request timer and its time-out slot.
    int addStep(VHttpJsonListener* listener, const char* successSlot, const char* errorSlot);

    // Per-flow settings.
    // Off: a transport failure is reported at once, never sent again.
    void setRetryEnabled(bool enabled);
    // The data text of a transport failure that is reported.
    void setNetworkFailureData(NetworkFailureData kind);
    // The code a time-out reports: 991, or the flow's own.
    void setTimeoutCode(int code);
    // Off: a server "Code" of -1 is reported as it came, like any other code.
    void setServerFailureMapped(bool mapped);

    // After a request was queued: starts it unless one is at the server. A
    // stopped flow becomes idle again first.
    void start();
    void doExecute();

    // Sends the head's first step with m_listener.
    virtual void sendHead() = 0;
    // Sends a later step of the head with that step's listener.
    virtual void sendStep(int step);
    // From a step's success: sends the head's next step under a fresh timer.
    void nextStep();
    // The same for a chosen step (a head whose later requests depend on its answers).
    void goToStep(int step);
    int currentStep() const;
    VHttpJsonListener* stepListener(int step);

    // A failure that is reported: code, error and data as signalled, and the
    // code and error text as the listener gave them. Removes what it answers.
    virtual void reportFailure(int code, const QString& error, const QString& data,
                               int receivedCode, const QString& receivedError) = 0;
    virtual void clearQueue() = 0;
    // A head that can no longer be sent (an object it names is gone), and
    // its removal without an answer (dead heads, CancelDropsHead).
    virtual bool headGone() const;
    virtual void dropHead();
    virtual bool canSend() const;
    // The request in flight was cancelled from outside (code 5), by the
    // flow's cancel rule; flows that answer each dropped request override it.
    virtual void handleCancelled();
    // The service call posted nothing and answered nothing (a case the REST
    // facade does not serve): by default the flow's failure at once, as for
    // a server "Code" of -1.
    virtual void handleUnposted();

    // The stoppable form: cancels only this flow's own requests, empties the
    // queue and stops the flow until the next execute; the number dropped.
    int stopAll();

    // The first steps of a success slot: false when the reply is late, the
    // flow is stopped or no request waits for it (it is then logged and the
    // slot ends).
    bool takeReply(const QJsonObject& json);
    // takeReply, then a reply that is not a success goes the way of a server failure.
    bool takeSuccessfulReply(const QJsonObject& json);
    // A step's answer for a head that is still wanted; a head whose objects
    // went away meanwhile is dropped (no signal) and the next one starts.
    bool takeStepReply(const QJsonObject& json, bool testCode = false);
    void handleError(int errorSource, int code, const QString& error, const QByteArray& data);
    void handleTimeout();
    // Ends the head at once with this outcome, as if the listener had
    // answered it (a request the flow itself cannot send).
    void failNow(int errorSource, int code, const QString& error, const QByteArray& data);

    const Texts& texts() const;
    // While a failure is reported: where it came from (VHttpJsonListener's
    // ServerSource, also for a time-out, or NetworkSource).
    int failureSource() const;

    VTolVaneUser* m_user = nullptr;
    VNetworkDBService* m_network = nullptr;
    VHttpJsonListener m_listener;

private:
    // Connects one of the listener's answers to member (SLOT text form).
    void connectAnswer(VHttpJsonListener* listener, const QMetaMethod& signal, const char* member,
                       Qt::ConnectionType type);
    void sendCurrentStep();
    void processError(int errorSource, int code, const QString& error, const QByteArray& data);
    // The listener that delivered the answer being handled is the current step's.
    bool fromCurrentStep() const;
    QString functionName(const char* slot) const;
    QString networkFailureText(const QByteArray& data) const;

    Texts m_texts{};
    NetworkFailureData m_networkFailureData = NetworkErrorData;
    int m_timeoutCode = TimeoutCode;
    int m_failureSource = VHttpJsonListener::ServerSource;
    const char* m_timeoutSlot = nullptr;
    int m_state = NotInitialised;
    bool m_retryEnabled = true;
    bool m_serverFailureMapped = true;
    // Guarded: step listeners of a derived flow are gone before this base is destroyed.
    QList<QPointer<VHttpJsonListener>> m_steps;
    int m_step = 0;
    quint64 m_sendSerial = 0;
    bool m_answered = false;
};

namespace VFlowRequest {
template <typename R, typename = void>
struct HasTarget : std::false_type
{
};
template <typename R>
struct HasTarget<R, std::void_t<decltype(std::declval<const R&>().target.isNull())>>
    : std::true_type
{
};
// A request whose guarded "target" is gone; plain values never are.
template <typename R>
bool targetGone(const R& request)
{
    if constexpr (HasTarget<R>::value)
        return request.target.isNull();
    else
        return false;
}
}  // namespace VFlowRequest

// A flow with a queue of its own Request records. A record with a guarded
// pointer member "target" (QPointer) is dropped without a signal once its
// object is gone, when it would start and when its outcome arrives.
template <typename Request>
class VQueuedRequestFlow : public VRequestFlow
{
public:
    using VRequestFlow::VRequestFlow;

    int queueSize() const override { return m_queue.size(); }

protected:
    void enqueue(const Request& request)
    {
        m_queue.append(request);
        start();
    }
    const Request& head() const { return m_queue.first(); }

    // The last step's answer: the head leaves the queue into *out. The caller
    // reports and runs doExecute.
    bool takeHead(const QJsonObject& json, Request* out, bool testCode = false)
    {
        if (!takeStepReply(json, testCode))
            return false;
        *out = m_queue.takeFirst();
        return true;
    }

    // The error signal of a request; the head is removed afterwards.
    virtual void reportError(const Request& request, int code, const QString& error,
                             const QString& data) = 0;

    void reportFailure(int code, const QString& error, const QString& data, int receivedCode,
                       const QString& receivedError) override
    {
        Q_UNUSED(receivedCode)
        Q_UNUSED(receivedError)
        if (m_queue.isEmpty())
            return;
        const Request request = m_queue.takeFirst();
        reportError(request, code, error, data);
    }
    void clearQueue() override { m_queue.clear(); }
    // CancelReportsQueue: each queued request whose target lives hears of
    // the cancellation, in queue order.
    void handleCancelled() override
    {
        if (texts().cancelRule != CancelReportsQueue) {
            VRequestFlow::handleCancelled();
            return;
        }
        const QList<Request> dropped = m_queue;
        m_queue.clear();
        for (const Request& request : dropped) {
            if (!VFlowRequest::targetGone(request))
                reportCancelled(request);
        }
    }
    // By default the flow's failure, as for a server "Code" of -1.
    virtual void reportCancelled(const Request& request)
    {
        reportError(request, texts().failureCode, QString::fromUtf8(texts().failureText),
                    QStringLiteral("操作失败"));
    }
    bool headGone() const override
    {
        return !m_queue.isEmpty() && VFlowRequest::targetGone(m_queue.first());
    }
    void dropHead() override
    {
        if (!m_queue.isEmpty())
            m_queue.removeFirst();
    }

    QList<Request> m_queue;
};
