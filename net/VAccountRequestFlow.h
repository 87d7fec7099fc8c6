#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

#include "VRequestFlow.h"

// The queue of an account flow that reports through signals: one request at
// a time, a time-out per request, transport failures retried twice per busy
// period while the server is reachable and the user signed in.
class VAccountRequestFlow : public VRequestFlow
{
    Q_OBJECT
public:
    explicit VAccountRequestFlow(QObject* parent = nullptr);

    int queueSize() const override;

protected:
    // As the base's, with late failures logged without their data.
    void setup(VTolVaneUser* user, VNetworkDBService* service, Texts texts,
               const char* successSlot, const char* errorSlot, const char* timeoutSlot);
    void enqueue(const QVariant& item);

    virtual void sendItem(const QVariant& item) = 0;
    virtual void reportSuccess(const QVariant& item, const QJsonObject& json) = 0;
    virtual void reportError(int code, const QString& error, const QString& data) = 0;

    void handleSuccess(const QJsonObject& json);

private:
    void sendHead() final;
    void reportFailure(int code, const QString& error, const QString& data, int receivedCode,
                       const QString& receivedError) final;
    void clearQueue() final;

    QList<QVariant> m_queue;
};
