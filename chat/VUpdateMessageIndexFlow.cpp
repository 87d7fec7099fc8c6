/*
 * Brings the per-day message counts of a peer up to date in the local store and answers the
 * caller's slot. sendHead() works out the first day to ask for from the last day stored, and
 * answers at once when nothing is left to ask. The success handler compares the server's rows with
 * the local counts from that same day on, saves the outcome by day and then answers. Failures
 * reach the same answer() through reportError().
 */
#include "VUpdateMessageIndexFlow.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>

#include "VChatMessageService.h"
#include "VLocalDBService.h"
#include "VNamedSlot.h"
#include "VNetworkDBService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {

// Not empty, and no failing "Code" (local results carry none).
bool usable(const QJsonObject& result)
{
    return !result.isEmpty() &&
           (!result.contains(QLatin1String("Code")) || VUtils::isSuccess(result));
}
// Year first and zero-padded, so comparing two such strings compares the days: month 09 sorts
// before month 10.
const char* const kDayFormat = "yyyy-MM-dd";

QString today()
{
    return QDate::currentDate().toString(QLatin1String(kDayFormat));
}
}  // namespace

VUpdateMessageIndexFlow::VUpdateMessageIndexFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VUpdateMessageIndexFlow::init(VTolVaneUser* user, VNetworkDBService* service,
                                   VLocalDBService* localStore)
{
    static Texts texts{"VUpdateMessageIndexFlow", "onGetMessageIndexSuccess",
                       "onGetMessageIndexError",  2037,
                       "获取内部消息失败",        "获取内部消息超时",
                       "获取内部消息失败",        " -->尝试重新发送 剩余次数: "};
    // A cancelled request is answered like any other failure.
    texts.cancelRule = CancelAsNetworkError;
    // May be null: the server is then asked without a first day and nothing is saved.
    m_localStore = localStore;
    setup(user, service, texts, SLOT(onGetMessageIndexSuccess(QJsonObject)),
          SLOT(onGetMessageIndexError(int, int, QString, QByteArray)), SLOT(onConnectionTimeOut()));
}

void VUpdateMessageIndexFlow::execute(int peerType, QString peerId, QObject* target,
                                      QByteArray slotSignature)
{
    Request request;
    request.peerType = peerType;
    request.peerId = peerId;
    request.target = target;
    request.slotName = VNamedSlot::nameOf(slotSignature);
    enqueue(request);
}

void VUpdateMessageIndexFlow::abortAll()
{
    stopAll();
}

void VUpdateMessageIndexFlow::sendHead()
{
    Request& request = m_queue.first();
    QString start;
    if (m_localStore) {
        const QJsonObject last = m_localStore->getCacheMessageLastDay(request.peerId);
        start = last.value(QLatin1String("SendDay")).toString();
        // Example: a Monday saved from the server while it was still Monday has CacheSource 1 and
        // DayType 1, so Monday is asked for again, as its count may have grown. Saved on Tuesday
        // it has DayType 0, and the request starts at Tuesday.
        if (!start.isEmpty()) {
            // A day read locally, or one already past when it was written, is complete.
            if (last.value(QLatin1String("CacheSource")).toInt() == 2 ||
                last.value(QLatin1String("DayType")).toInt() == 0)
                start = QDate::fromString(start, QLatin1String(kDayFormat))
                            .addDays(1)
                            .toString(QLatin1String(kDayFormat));
            // The stored days reach today already, as when today's row has CacheSource 2 and the
            // start moved to tomorrow.
            if (today() < start) {
                stopTimeout();
                // Copied, because request refers to the queue's first entry and is invalid once
                // that is taken off. It is taken off before the answer, so a slot that calls
                // execute() again does not find it at the head.
                const Request done = m_queue.takeFirst();
                answer(done, 0, QStringLiteral("操作成功"));
                doExecute();
                return;
            }
        }
    }
    // Kept in the queued request: the success handler reads the local counts from this same day.
    request.beginDate = start;
    m_network->getChatMessageService()->getChatMessageIndex(
        m_user ? m_user->getToken() : QString(), m_user ? m_user->id() : QString(),
        request.peerType, request.peerId, request.beginDate, &m_listener);
}

void VUpdateMessageIndexFlow::onGetMessageIndexSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    const QJsonArray rows =
        json.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray();
    if (!rows.isEmpty()) {
        QHash<QString, QPair<int, QString>> local;
        if (m_localStore) {
            const QJsonObject counts =
                m_localStore->getCacheMessageIndex(request.peerId, request.beginDate);
            if (usable(counts)) {
                for (const QJsonValue& value : counts.value(QLatin1String("Rows")).toArray()) {
                    const QJsonObject row = value.toObject();
                    local.insert(row.value(QLatin1String("SendDay")).toString(),
                                 {row.value(QLatin1String("MessageCount")).toInt(),
                                  row.value(QLatin1String("ChatRoomId")).toString()});
                }
            }
        }
        for (const QJsonValue& value : rows) {
            const QJsonObject row = value.toObject();
            const QString day = row.value(QLatin1String("SendDay")).toString();
            const int serverCount = row.value(QLatin1String("MessageCount")).toInt();
            const auto found = local.constFind(day);
            // The larger count wins, and a tie goes to the local one: local 12 against server 10
            // saves 12 with CacheSource 2, while local 12 against server 15 saves 15 with
            // CacheSource 1. The room id comes from the winning side.
            if (found != local.constEnd() && found->first >= serverCount)
                saveIndexRow(request.peerId, day, 2, found->first, found->second);
            else
                saveIndexRow(request.peerId, day, 1, serverCount,
                             row.value(QLatin1String("ChatRoomId")).toString());
        }
    }
    // Answered after the rows have gone to the store, so a slot that reads it finds the new
    // counts.
    answer(request, 0, QStringLiteral("操作成功"));
    doExecute();
}

void VUpdateMessageIndexFlow::onGetMessageIndexError(int errorSource, int code, QString error,
                                                     QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VUpdateMessageIndexFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VUpdateMessageIndexFlow::reportError(const Request& request, int code, const QString& error,
                                          const QString& data)
{
    Q_UNUSED(data)
    answer(request, code, error);
}

void VUpdateMessageIndexFlow::answer(const Request& request, int code, const QString& text)
{
    VNamedSlot::answer(request.target, request.slotName,
                       "VUpdateMessageIndexFlow::onGetMessageIndexSuccess", code, text);
}

void VUpdateMessageIndexFlow::saveIndexRow(const QString& peerId, const QString& sendDay,
                                           int cacheSource, int messageCount,
                                           const QString& chatRoomId)
{
    if (peerId.isEmpty() || sendDay.isEmpty() || !m_localStore)
        return;
    // DayType is judged at the time of writing: a row saved just before midnight keeps 1, and
    // unless its CacheSource is 2 sendHead() asks for that day again.
    m_localStore->updateCacheMessageIndex({{QStringLiteral("PeerId"), peerId},
                                           {QStringLiteral("SendDay"), sendDay},
                                           {QStringLiteral("MessageCount"), messageCount},
                                           {QStringLiteral("DayType"), sendDay == today() ? 1 : 0},
                                           {QStringLiteral("CacheState"), cacheSource == 2 ? 1 : 0},
                                           {QStringLiteral("CacheSource"), cacheSource},
                                           {QStringLiteral("ChatRoomId"), chatRoomId}});
}
