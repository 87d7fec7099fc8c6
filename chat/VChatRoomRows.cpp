// The chat room's local rows: its own row, its messages' rows and the
// paging through the messages stored locally.

#include <QDebug>
#include <QJsonArray>
#include <QSet>
#include <QUrl>

#include "VChatHost.h"
#include "VChatMessageInfo.h"
#include "VChatMessageInfoList.h"
#include "VChatRoom.h"
#include "VEntityList.h"
#include "VUtils.h"

namespace {
const int kPage = 10;
}

void VChatRoom::setInfo(const QJsonObject& row)
{
    setId(row.value(QStringLiteral("Id")).toString());
    setIsTop(row.value(QStringLiteral("IsTop")).toInt());
    const QDateTime stored =
        VUtils::jsonToDateTime(row.value(QStringLiteral("LastModifyDate")).toString());
    if (m_lastMessageId.isEmpty() || stored > m_lastModifyDate)
        setLastModifyDate(stored);
    if (!m_id.isEmpty() && m_recordState != Saved) {
        m_recordState = Saved;
        emit recordStateChanged();
    }
}

QJsonObject VChatRoom::getMessagesJson(int limit)
{
    QJsonArray rows;
    for (int i = 0; i < m_messages->size() && (limit <= 0 || rows.size() < limit); ++i) {
        VChatMessageInfo* m = m_messages->at(i);
        if (m->recordState() == 0)
            continue;
        m->setRoomId(m_id);
        rows.append(m->getJson());
    }
    if (rows.isEmpty())
        return QJsonObject();
    return QJsonObject{{QStringLiteral("EntityName"), QStringLiteral("VChatMessage")},
                       {QStringLiteral("Rows"), rows}};
}

int VChatRoom::setMessagesSaved(const QJsonObject& set)
{
    if (!set.contains(QStringLiteral("Rows")))
        return 0;
    QSet<QString> ids;
    for (const QJsonValue& r : set.value(QStringLiteral("Rows")).toArray())
        ids.insert(r.toObject().value(QStringLiteral("Id")).toString());
    int saved = 0;
    for (int i = m_messages->size() - 1; i >= 0 && !ids.isEmpty(); --i) {
        VChatMessageInfo* m = m_messages->at(i);
        if (ids.remove(m->messageId())) {
            saved += m->recordState() != 0;
            m->setRecordState(0);
        }
    }
    return saved;
}

bool VChatRoom::takeMessageRows(const QString& signedInUserId, QJsonObject* roomRow,
                                QJsonObject* messageSet, int limit)
{
    if (!m_peer) {
        int pending = 0;
        for (int i = 0; i < m_messages->size(); ++i)
            pending += m_messages->at(i)->recordState() != 0;
        qWarning().noquote() << "chat room" << m_id << "not saved: the peer is gone;" << pending
                             << "message rows kept";
        return false;
    }
    *messageSet = getMessagesJson(limit);
    *roomRow = getJson(signedInUserId);
    return true;
}

int VChatRoom::loadLocalMessages(int count)
{
    if (m_loading)
        return -1;
    m_loading = true;
    VChatHost* host = VChatHost::instance();
    const int from = qMax(0, m_loadedCount.loadAcquire());
    const QJsonObject reply = host ? host->loadChatMessages(m_id, from, count) : QJsonObject();
    if (from == 0)
        m_totalCount.storeRelease(reply.value(QStringLiteral("RecordCount")).toInt());
    const QJsonArray rows = reply.value(QStringLiteral("Rows")).toArray();
    const VChatTextDecipher decipher;
    for (const QJsonValue& r : rows) {
        auto* m = new VChatMessageInfo(this);
        m->setInfo(r.toObject(), decipher);
        m_messages->insert(0, m);
    }
    const int loaded = qMax(0, m_loadedCount.loadAcquire()) + rows.size();
    m_loadedCount.storeRelease(loaded);
    m_shownCount.storeRelease(loaded);
    m_loading = false;
    return rows.size();
}

VChatMessageInfoList* VChatRoom::getChatMessages()
{
    if (m_loadedCount.loadAcquire() < 0) {
        m_loadedCount.storeRelease(0);
        loadLocalMessages(kPage);
    }
    return m_messages;
}

int VChatRoom::getChatMessageShowCount() const
{
    return m_shownCount.loadAcquire();
}

int VChatRoom::getMoreChatMessages()
{
    const int shown = m_shownCount.loadAcquire();
    const int loaded = m_loadedCount.loadAcquire();
    const int total = m_totalCount.loadAcquire();
    if (shown < loaded) {
        if (shown + kPage <= loaded) {
            m_shownCount.storeRelease(shown + kPage);
            return kPage;
        }
        if (loaded < total) {
            loadLocalMessages(shown - loaded + kPage);
            return m_loadedCount.loadAcquire() - shown;
        }
        m_shownCount.storeRelease(loaded);
        return loaded - shown;
    }
    if (loaded < total) {
        loadLocalMessages(kPage);
        return m_loadedCount.loadAcquire() - loaded;
    }
    return 0;
}

bool VChatRoom::haveMoreMessage() const
{
    return m_shownCount.loadAcquire() < m_totalCount.loadAcquire();
}

QString VChatRoom::getLocalChatImageMessages()
{
    VChatHost* host = VChatHost::instance();
    // Never a condition from QML: the store is asked with an empty one.
    QJsonObject reply = host ? host->loadChatImageMessages(m_id, 3, QString()) : QJsonObject();
    if (reply.isEmpty() || reply.value(QStringLiteral("Rows")).toArray().isEmpty())
        return QString();
    QJsonArray rows;
    const VChatTextDecipher decipher;
    for (const QJsonValue& v : reply.value(QStringLiteral("Rows")).toArray()) {
        QJsonObject row = v.toObject();
        const QString message = decipher(row.value(QStringLiteral("Message")).toString());
        row.insert(QStringLiteral("Message"), message);
        if (row.contains(QStringLiteral("OrigMessage")))
            row.insert(QStringLiteral("OrigMessage"),
                       decipher(row.value(QStringLiteral("OrigMessage")).toString()));
        // The picture's file URL inside the image tag, as a local path.
        const int start = message.indexOf(QStringLiteral("file:///"));
        QString path;
        if (start >= 0) {
            const int end = message.indexOf(QLatin1Char('"'), start);
            path = QUrl(message.mid(start, end < 0 ? -1 : end - start)).toLocalFile();
        }
        row.insert(QStringLiteral("LocalPath"), path);
        rows.append(row);
    }
    reply.insert(QStringLiteral("Rows"), rows);
    return VUtils::toJsonString(reply);
}
