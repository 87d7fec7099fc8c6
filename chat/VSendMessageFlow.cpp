/*
 * Takes chat messages through a queue and hands them to the chat SDK one at a time. A head whose
 * room has no id asks the server for it first; a head with an id is reported as gone by
 * headGone(), so that dropHead() takes it off and starts its send. Both ways meet in beginSend(),
 * which queues the server record, sets m_sending and waits for an SDK answer, a refusal or the
 * time-out. sendDone() then clears m_sending and moves the queue on.
 */
#include "VSendMessageFlow.h"

#include <QTimer>

#include "SendMsgChatServiceCallBack.h"
#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VChatSdk.h"
#include "VNetworkDBService.h"
#include "VUtils.h"

VSendMessageFlow::VSendMessageFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

// A send the SDK still owes an answer keeps its adapter until that answer.
VSendMessageFlow::~VSendMessageFlow()
{
    // release() cuts the adapter's connections and takes one with an answer due out of this
    // object's children, so the QObject destructor does not delete what the SDK may still call.
    const QList<SendMsgChatServiceCallBack*> left = m_adapters;
    m_adapters.clear();
    for (SendMsgChatServiceCallBack* adapter : left)
        adapter->release();
}

void VSendMessageFlow::releaseAdapter(SendMsgChatServiceCallBack* adapter)
{
    if (m_adapters.removeOne(adapter))
        adapter->release();
}

void VSendMessageFlow::init(VTolVaneUser* user, VChatSdk* chatSdk, VNetworkDBService* service)
{
    static Texts texts{"VSendMessageFlow",     "onGetRoomIdSuccess",
                       "onGetRoomIdError",     2015,
                       "获取聊天室ID信息失败", "发送消息超时",
                       "发送消息失败",         "--> 尝试重新获取 剩余次数: "};
    texts.cancelRule = CancelReportsQueue;
    m_chatSdk = chatSdk;
    setup(user, service, texts, SLOT(onGetRoomIdSuccess(QJsonObject)),
          SLOT(onGetRoomIdError(int, int, QString, QByteArray)), SLOT(onInnerConnectionTimeOut()));
    m_records.init(user, service);
}

void VSendMessageFlow::setSdkTimeout(int ms)
{
    m_sdkTimeout = ms;
}

VSendMessageRecordFlow* VSendMessageFlow::recordFlow()
{
    return &m_records;
}

void VSendMessageFlow::execute(VChatRoom* room, VChatMessageInfo* message)
{
    if (!room || !message)
        return;
    enqueue(Request{room, message, QJsonObject()});
}

bool VSendMessageFlow::headGone() const
{
    if (m_queue.isEmpty())
        return false;
    const Request& head = m_queue.first();
    if (head.room.isNull() || head.message.isNull())
        return true;
    // While a send is under way a head with an id is not gone, so it stays queued until
    // sendDone(); a head whose room or message was deleted is gone even then.
    return !m_sending && !head.room->getId().isEmpty();
}

void VSendMessageFlow::dropHead()
{
    if (m_queue.isEmpty())
        return;
    const Request request = m_queue.takeFirst();
    if (!request.room.isNull() && !request.message.isNull())
        beginSend(request);
}

bool VSendMessageFlow::canSend() const
{
    return !m_sending && VQueuedRequestFlow::canSend();
}

void VSendMessageFlow::sendHead()
{
    VChatRoom* room = head().room;
    m_network->getChatRoom(room->getPeerId(), room->getPeerType(), &m_listener);
}

void VSendMessageFlow::onGetRoomIdSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    request.room->setId(VUtils::getFirstRow(json).value(QLatin1String("Id")).toString());
    beginSend(request);
    doExecute();
}

void VSendMessageFlow::onGetRoomIdError(int errorSouce, int code, QString error, QByteArray data)
{
    handleError(errorSouce, code, error, data);
}

void VSendMessageFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VSendMessageFlow::reportError(const Request& request, int code, const QString& error,
                                   const QString& data)
{
    if (request.room.isNull() || request.message.isNull())
        return;
    emit sendMessageError(code, error, data, request.room->getId(), request.message->messageId());
}

void VSendMessageFlow::beginSend(const Request& request)
{
    VChatRoom* room = request.room;
    VChatMessageInfo* message = request.message;
    m_sending = true;
    const quint64 serial = ++m_sendSerial;
    const int type = message->messageType();
    // Queued before the SDK is asked and not taken back if the send fails. The record carries
    // origMessage() also for types 3 and 5, where the SDK gets the file path.
    m_records.execute({room->getId(), message->messageId(), type, message->origMessage()});

    const int convType = room->getPeerType() == VChatRoom::SingleRoom ? 1 : 2;
    const QString peer = room->getPeer() ? room->getPeer()->txUserId() : room->chatRoomTxUserId();
    const QString content = type == 3 || type == 5 ? message->filePath() : message->origMessage();

    // One adapter per send: its answer belongs to this message alone.
    auto* adapter = new SendMsgChatServiceCallBack(this);
    m_adapters.append(adapter);
    auto* timer = new QTimer(adapter);
    timer->setSingleShot(true);
    // Shared by the three handlers below; whichever comes first sets it and ends the wait. Say
    // send 7 times out and send 8 starts: a success for 7 then finds it true, completes its own
    // message and leaves m_sending, now held for 8, alone.
    auto answered = std::make_shared<bool>(false);
    connect(adapter, &SendMsgChatServiceCallBack::sendMsgSuccess, this,
            [this, request, serial, adapter, answered](VMsgLocator locator, uint64_t msgId) {
                releaseAdapter(adapter);
                const bool current = !*answered && serial == m_sendSerial;
                *answered = true;
                if (!request.room.isNull() && !request.message.isNull()) {
                    // The message gets its id and locator before the signal, so the slots find
                    // them set.
                    request.message->setMessageId(QString::number(msgId));
                    request.message->setIsRead(true);
                    request.message->setMsgLocator(locator);
                    emit sendMessageSuccess(request.room, request.message, request.json);
                }
                if (current)
                    sendDone();
            });
    connect(adapter, &SendMsgChatServiceCallBack::sendMsgError, this,
            [this, request, serial, adapter, answered](int code, const QString&) {
                releaseAdapter(adapter);
                // After a time-out the failure was reported already.
                if (*answered)
                    return;
                *answered = true;
                sendFailed(request, code);
                if (serial == m_sendSerial)
                    sendDone();
            });
    // The adapter is not released here: it stays in m_adapters with its connections, which is what
    // lets a late success still reach the message.
    connect(timer, &QTimer::timeout, this, [this, request, serial, answered] {
        if (*answered)
            return;
        *answered = true;
        sendFailed(request, TimeoutCode);
        if (serial == m_sendSerial)
            sendDone();
    });
    timer->start(m_sdkTimeout);
    adapter->expect();
    if (!m_chatSdk || !m_chatSdk->sendMessage(convType, peer, type, content, adapter)) {
        // Refused: the SDK holds no call on it.
        adapter->cancel();
        // cancel() brings the count raised by expect() back from 2 to 0, so releaseAdapter()
        // deletes the adapter and this timer with it; the timer must be stopped before that.
        timer->stop();
        *answered = true;
        releaseAdapter(adapter);
        sendFailed(request, -1);
        // Not from inside the queue walk that started this send.
        QMetaObject::invokeMethod(
            this, [this] { sendDone(); }, Qt::QueuedConnection);
    }
}

void VSendMessageFlow::sendFailed(const Request& request, int code)
{
    if (request.room.isNull() || request.message.isNull())
        return;
    emit sendMessageError(code, VUtils::getTXErrorText(code), QStringLiteral("发送消息失败"),
                          request.room->getId(), request.message->messageId());
}

void VSendMessageFlow::sendDone()
{
    // Cleared first, since canSend() and headGone() both hold the queue back while it is set.
    m_sending = false;
    doExecute();
}
