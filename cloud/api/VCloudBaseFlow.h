#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

#include "VRequestFlow.h"

class VCloudAPIService;
class VCloudUser;

// Base of every cloud flow: the request cycle of the flow base (one request at
// a time, the head queued until its outcome, a settable time-out that cancels
// only the flow's own request, two retries per busy period while the server
// answers the probe, late answers only logged) over a queue of request
// records whose tree objects are guarded references.
class VCloudBaseFlow : public VRequestFlow
{
    Q_OBJECT
public:
    explicit VCloudBaseFlow(QObject* parent = nullptr);
    ~VCloudBaseFlow() override;

    int queueSize() const override;

protected:
    // One queued request. Every object in targets must still be alive when
    // the record is sent and when its answer is used; plain values are
    // copied into the subclass's fields when the record is made.
    struct Record
    {
        virtual ~Record();
        bool alive() const;
        QList<QPointer<QObject>> targets;
    };
    using RecordPtr = std::shared_ptr<Record>;

    // Texts: class and slot names, the code for a server "Code" of -1, the
    // failure and time-out texts, the retry line and the cancellation rule.
    void setup(VCloudUser* user, VCloudAPIService* api, Texts texts, const char* successSlot,
               const char* errorSlot, const char* timeoutSlot);
    // Queues the record and starts it unless a request is running; a record
    // naming a null object is ignored. False when ignored.
    bool enqueue(RecordPtr record);
    template <typename T>
    T* head() const
    {
        return m_requests.isEmpty() ? nullptr : static_cast<T*>(m_requests.first().get());
    }

    // Sends the head through api with the flow's listener.
    virtual void sendRecord(Record& record) = 0;
    // The work of a successful answer; only called while the record's objects live.
    virtual void reportSuccess(Record& record, const QJsonObject& json) = 0;
    // The flow's error signal; data never holds a secret.
    virtual void reportError(int code, const QString& error, const QString& data) = 0;

    // After the error signal of a request that ended: its record, when its
    // objects still live.
    virtual void recordFailed(Record& record, int code, const QString& error, const QString& data);

    // The body of a success slot.
    void handleSuccess(const QJsonObject& json);
    const QList<RecordPtr>& records() const { return m_requests; }

    // For flows whose head takes several answers (takeStepReply): the head
    // leaves the queue (null when there is none).
    RecordPtr takeHead();
    // A record that runs next, in the head's place.
    void pushFront(RecordPtr record);

    VCloudUser* cloudUser = nullptr;
    VCloudAPIService* api = nullptr;

private:
    void sendHead() final;
    void reportFailure(int code, const QString& error, const QString& data, int receivedCode,
                       const QString& receivedError) final;
    void clearQueue() final;
    void dropHead() final;
    bool headGone() const final;
    bool canSend() const final;

    QList<RecordPtr> m_requests;
};
