/*
 * Declares the deletion cycle for records: a subclass calls setupDelete, feeds queue, forwards
 * replies to handleSuccess and implements the two emit hooks.
 */
#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VProjectBaseInfo.h"
#include "VRequestFlow.h"

class IHttpListener;

struct VRecordDeleteRequest
{
    // Becomes null when the record is destroyed elsewhere, so a waiting request neither owns the
    // record nor keeps a dangling pointer.
    QPointer<VProjectBaseInfo> target;
};

// Deletes a memo or site-live record on the server; the receiver removes it
// from its project.
class VRecordDeleteFlow : public VQueuedRequestFlow<VRecordDeleteRequest>
{
public:
    using Send = QJsonObject (VNetworkDBService::*)(const QString&, const QString&, IHttpListener*);

    using VQueuedRequestFlow::VQueuedRequestFlow;

protected:
    void setupDelete(VTolVaneUser* user, VNetworkDBService* network, const Texts& texts, Send send,
                     const char* successSlot, const char* errorSlot, const char* timeoutSlot);
    void queue(VProjectBaseInfo* record);
    void handleSuccess(const QJsonObject& json);

    virtual void emitSuccess(VProjectBaseInfo* record, const QJsonObject& data) = 0;
    virtual void emitError(int code, const QString& error, const QString& data) = 0;

    void sendHead() override;
    void reportError(const VRecordDeleteRequest& request, int code, const QString& error,
                     const QString& data) override;

private:
    // Has to be set through setupDelete before the first request is sent.
    Send m_send = nullptr;
};
