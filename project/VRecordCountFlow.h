#pragma once

#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

class IHttpListener;

struct VRecordCountRequest
{
    QString projectId;
    QString conditions;
};

// Counts a project's memos or site-live records. Nothing in the program asks
// for a count: the flow is set up, but never queued.
class VRecordCountFlow : public VQueuedRequestFlow<VRecordCountRequest>
{
public:
    using Send = QJsonObject (VNetworkDBService::*)(const QString&, const QString&, IHttpListener*);

    using VQueuedRequestFlow::VQueuedRequestFlow;

protected:
    void setupCount(VTolVaneUser* user, VNetworkDBService* network, const Texts& texts, Send send,
                    const char* successSlot, const char* errorSlot, const char* timeoutSlot);
    void handleSuccess(const QJsonObject& json);

    virtual void emitSuccess(const QJsonObject& json) = 0;
    virtual void emitError(int code, const QString& error, const QString& data) = 0;

    void sendHead() override;
    void reportError(const VRecordCountRequest& request, int code, const QString& error,
                     const QString& data) override;

private:
    Send m_send = nullptr;
};
