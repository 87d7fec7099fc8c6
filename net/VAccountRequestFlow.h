#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

#include "VBaseFlow.h"
#include "VHttpJsonListener.h"

class VNetworkDBService;
class VTolVaneUser;

// The queue of an account flow that reports through signals: one request at
// a time, a time-out per request, transport failures retried twice per busy
// period while the server is reachable and the user signed in.
class VAccountRequestFlow : public VBaseFlow
{
    Q_OBJECT
public:
    enum State
    {
        NotInitialised = 0,
        Idle = 1,
        Running = 2
    };

    explicit VAccountRequestFlow(QObject* parent = nullptr);
    ~VAccountRequestFlow() override;

    int state() const;
    int queueSize() const;

protected:
    struct Texts
    {
        const char* className;
        const char* successSlot;
        const char* errorSlot;
        int failureCode;          // replaces a server "Code" of -1
        const char* failureText;  // with "操作失败" as data
        const char* timeoutText;  // 991
        const char* timeoutData;
        const char* retryLine;
    };

    // Stores the pointers, connects the listener to the given slots, makes the flow idle.
    void setup(VTolVaneUser* user, VNetworkDBService* service, const Texts& texts,
               const char* successSlot, const char* errorSlot, const char* timeoutSlot);
    void enqueue(const QVariant& item);

    virtual void sendHead(const QVariant& item) = 0;
    virtual void reportSuccess(const QVariant& item, const QJsonObject& json) = 0;
    virtual void reportError(int code, const QString& error, const QString& data) = 0;

    void handleSuccess(const QJsonObject& json);
    void handleError(int errorSource, int code, const QString& error, const QByteArray& data);
    void handleTimeout();

    VTolVaneUser* m_user = nullptr;
    VNetworkDBService* m_service = nullptr;
    VHttpJsonListener m_listener;

private:
    void doExecute();
    void removeHead();
    QString functionName(const char* slot) const;

    Texts m_texts{};
    const char* m_timeoutSlot = nullptr;
    int m_state = NotInitialised;
    QList<QVariant> m_queue;
};
