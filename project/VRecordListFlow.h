#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VProjectInfo.h"
#include "VRequestFlow.h"

class IHttpListener;

struct VRecordListRequest
{
    QPointer<VProjectInfo> target;
    QString conditions;
    bool needRefresh = false;
};

// A page of a project's memos or site-live records. The project's load
// state is 2 while a page is asked for and 0 after a failure or a
// cancellation; the merge is the receiver's.
class VRecordListFlow : public VQueuedRequestFlow<VRecordListRequest>
{
public:
    using Send = QJsonObject (VNetworkDBService::*)(const QString&, const QString&, IHttpListener*);
    using SetLoadState = void (VProjectInfo::*)(int);

    using VQueuedRequestFlow::VQueuedRequestFlow;

protected:
    void setupList(VTolVaneUser* user, VNetworkDBService* network, const Texts& texts, Send send,
                   SetLoadState setLoadState, const char* successSlot, const char* errorSlot,
                   const char* timeoutSlot);
    void queue(VProjectInfo* project, const QString& conditions, bool needRefresh);
    void handleSuccess(const QJsonObject& json);

    virtual void emitSuccess(VProjectInfo* project, const QJsonObject& data, bool needRefresh) = 0;
    virtual void emitError(int code, const QString& error, const QString& data) = 0;

    void sendHead() override;
    void reportError(const VRecordListRequest& request, int code, const QString& error,
                     const QString& data) override;
    void reportCancelled(const VRecordListRequest& request) override;

private:
    Send m_send = nullptr;
    SetLoadState m_setLoadState = nullptr;
};
