#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VProjectBaseInfo.h"
#include "VRequestFlow.h"

class IHttpListener;

struct VRecordSaveRequest
{
    QPointer<VProjectBaseInfo> target;
};

// Creates or modifies a memo or site-live record with its values at the
// moment its request starts. The record's save state ends at 0 or 3, and
// its project announces editFinished either way (a cancellation included).
// A creation is never sent twice, and one answered without its stored row
// failed.
class VRecordSaveFlow : public VQueuedRequestFlow<VRecordSaveRequest>
{
public:
    using Create = QJsonObject (VNetworkDBService::*)(const QString&, const QJsonObject&,
                                                      const QJsonObject&, IHttpListener*);
    using Modify = QJsonObject (VNetworkDBService::*)(const QString&, const QString&,
                                                      const QJsonObject&, const QJsonObject&,
                                                      IHttpListener*);

    using VQueuedRequestFlow::VQueuedRequestFlow;

protected:
    void setupCreate(VTolVaneUser* user, VNetworkDBService* network, const Texts& texts,
                     Create send, const char* successSlot, const char* errorSlot,
                     const char* timeoutSlot);
    void setupModify(VTolVaneUser* user, VNetworkDBService* network, const Texts& texts,
                     Modify send, const char* successSlot, const char* errorSlot,
                     const char* timeoutSlot);
    void queue(VProjectBaseInfo* record);
    void handleSuccess(const QJsonObject& json);

    // row: the first stored row of the reply, or an empty object.
    virtual void emitSuccess(VProjectBaseInfo* record, const QJsonObject& row) = 0;
    virtual void emitError(int code, const QString& error, const QString& data) = 0;

    void sendHead() override;
    void reportError(const VRecordSaveRequest& request, int code, const QString& error,
                     const QString& data) override;
    void reportCancelled(const VRecordSaveRequest& request) override;

private:
    static void finish(VProjectBaseInfo* record, int saveState);

    Create m_create = nullptr;
    Modify m_modify = nullptr;
};
