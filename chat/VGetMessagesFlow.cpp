/*
 * Fetches whole days of chat messages from the server, one queued request per day, and puts each
 * into the local day cache. execute records the day together with the caller's object, slot and
 * page number; sendHead builds the SQL condition and sends it. A reply is completed with the
 * request's own values, saved, and then answered to the caller's slot. Failures reach the same
 * slot through reportError, with a code and an error text instead of the day.
 */
#include "VGetMessagesFlow.h"

#include "VLocalDBService.h"
#include "VNamedSlot.h"
#include "VNetworkDBService.h"
#include "VSqlConditions.h"
#include "VUtils.h"

VGetMessagesFlow::VGetMessagesFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetMessagesFlow::init(VTolVaneUser* user, VNetworkDBService* service,
                            VLocalDBService* localStore)
{
    static const Texts texts{"VGetMessagesFlow",   "onGetMessagesSuccess",
                             "onGetMessagesError", 2037,
                             "获取内部消息失败",   "获取内部消息超时",
                             "获取内部消息失败",   " -->尝试重新发送 剩余次数: "};
    m_localStore = localStore;
    setup(user, service, texts, SLOT(onGetMessagesSuccess(QJsonObject)),
          SLOT(onGetMessagesError(int, int, QString, QByteArray)), SLOT(onConnectionTimeOut()));
}

void VGetMessagesFlow::execute(QString indexId, QString chatRoomId, QString sendDay, int offset,
                               int count, QObject* target, QByteArray slotSignature, int page)
{
    Request request;
    request.indexId = indexId;
    request.chatRoomId = chatRoomId;
    request.sendDay = sendDay;
    request.offset = offset;
    request.count = count;
    request.target = target;
    request.slotName = VNamedSlot::nameOf(slotSignature);
    request.page = page;
    enqueue(request);
}

void VGetMessagesFlow::abortAll()
{
    stopAll();
}

void VGetMessagesFlow::sendHead()
{
    const Request& request = head();
    bool ok = false;
    // Only the day goes into the condition, so the server returns all of its messages, newest
    // first. The caller cuts out the part it needs, counting from the newest.
    const QString conditions =
        VSqlConditions(
            QStringLiteral("DATE_FORMAT(SendTime, '%Y-%m-%d') = %1 order by SendTime desc "))
            .arg(request.sendDay)
            .toString(&ok);
    // A condition that could not be built is never sent. The request fails here through failNow,
    // so the caller still hears about its day.
    if (!ok) {
        failNow(VHttpJsonListener::ServerSource, -1, QString::fromUtf8(texts().failureText),
                QByteArray("操作失败"));
        return;
    }
    m_network->getMessages(request.chatRoomId, conditions, &m_listener);
}

void VGetMessagesFlow::onGetMessagesSuccess(QJsonObject json)
{
    // A copy, not a reference into the queue: the answer below runs caller code, which may call
    // abortAll and drop the queue.
    Request request;
    if (!takeHead(json, &request))
        return;
    QJsonObject day = json.value(QLatin1String("Data")).toObject();
    // The day is labelled from the request, since the receiver finds the day an answer belongs to
    // by its SendDay.
    day.insert(QStringLiteral("Id"), request.indexId);
    day.insert(QStringLiteral("SendDay"), request.sendDay);
    // Saved before the answer goes out, so a receiver that turns to the cache at once finds the
    // day there.
    if (m_localStore)
        m_localStore->saveCacheMessages(request.chatRoomId, request.sendDay, day);
    VNamedSlot::answer(request.target, request.slotName, "VGetMessagesFlow::onGetMessagesSuccess",
                       0, VUtils::toJsonString(day), request.page);
    doExecute();
}

void VGetMessagesFlow::onGetMessagesError(int errorSource, int code, QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetMessagesFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VGetMessagesFlow::reportError(const Request& request, int code, const QString& error,
                                   const QString& data)
{
    // The slot takes only code, text and page, which leaves no place for the extra data text.
    Q_UNUSED(data)
    VNamedSlot::answer(request.target, request.slotName, "VGetMessagesFlow::onGetMessagesError",
                       code, error, request.page);
}
