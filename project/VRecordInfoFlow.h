#pragma once

#include <QJSValue>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VProjectInfo.h"
#include "VRequestFlow.h"

class IHttpListener;

struct VRecordInfoRequest
{
    QPointer<VProjectInfo> target;
    QString recordId;
    QJSValue finished;
};

// One memo or site-live record, merged into its project's list without
// removing others. finished hears (0, the id asked for) or (-1, the
// failure text), once; nothing when the project is gone.
class VRecordInfoFlow : public VQueuedRequestFlow<VRecordInfoRequest>
{
public:
    using Send = QJsonObject (VNetworkDBService::*)(const QString&, const QString&, IHttpListener*);
    using Fill = void (VProjectInfo::*)(QJsonObject, bool);

    using VQueuedRequestFlow::VQueuedRequestFlow;

protected:
    void setupInfo(VTolVaneUser* user, VNetworkDBService* network, const Texts& texts, Send send,
                   Fill fill, const char* successSlot, const char* errorSlot,
                   const char* timeoutSlot);
    void queue(VProjectInfo* project, const QString& recordId, const QJSValue& finished);
    void handleSuccess(const QJsonObject& json);

    virtual void emitSuccess(VProjectInfo* project, const QJsonObject& data) = 0;
    virtual void emitError(int code, const QString& error, const QString& data) = 0;

    void sendHead() override;
    void reportError(const VRecordInfoRequest& request, int code, const QString& error,
                     const QString& data) override;
    void reportCancelled(const VRecordInfoRequest& request) override;

private:
    Send m_send = nullptr;
    Fill m_fill = nullptr;
};
