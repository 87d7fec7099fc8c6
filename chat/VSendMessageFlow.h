#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VChatRecords.h"
#include "VRequestFlow.h"
#include "VSendMessageRecordFlow.h"

class VChatMessageInfo;
class VChatRoom;
class SendMsgChatServiceCallBack;
class VChatSdk;

struct VSendMessageRequest
{
    QPointer<VChatRoom> room;
    QPointer<VChatMessageInfo> message;
    QJsonObject json;
};

// Carries outgoing chat messages, one at a time: the room's id when missing
// (the request cycle's head, with its retries and a time-out that cancels
// only this request), the server record through an ordered record queue of
// its own, then the SDK send under its own time-out. Every SDK send has a
// send adapter of its own, so an answer applies only to its message; a late
// success after a 991 still completes that message.
class VSendMessageFlow : public VQueuedRequestFlow<VSendMessageRequest>
{
    Q_OBJECT
public:
    using Request = VSendMessageRequest;

    explicit VSendMessageFlow(QObject* parent = nullptr);
    ~VSendMessageFlow() override;

    void init(VTolVaneUser* user, VChatSdk* chatSdk, VNetworkDBService* service);
    // Time the SDK may take to answer (30000 ms).
    void setSdkTimeout(int ms);
    VSendMessageRecordFlow* recordFlow();

public slots:
    void execute(VChatRoom* room, VChatMessageInfo* message);

    void onGetRoomIdSuccess(QJsonObject json);
    void onGetRoomIdError(int errorSouce, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void sendMessageSuccess(VChatRoom* room, VChatMessageInfo* message, QJsonObject json);
    void sendMessageError(int code, QString error, QString data, QString roomId = QString(),
                          QString msgId = QString());

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
    // A head whose room has an id skips the room-id step.
    bool headGone() const override;
    void dropHead() override;
    bool canSend() const override;

private:
    void beginSend(const Request& request);
    void sendFailed(const Request& request, int code);
    void sendDone();
    // Done with a send's adapter: it goes now, or after the answer it still owes.
    void releaseAdapter(SendMsgChatServiceCallBack* adapter);

    VChatSdk* m_chatSdk = nullptr;
    // The adapters of sends not answered yet; the SDK may hold them.
    QList<SendMsgChatServiceCallBack*> m_adapters;
    VSendMessageRecordFlow m_records;
    int m_sdkTimeout = 30000;
    // The message whose SDK answer is awaited; the queue waits behind it.
    bool m_sending = false;
    quint64 m_sendSerial = 0;
};
