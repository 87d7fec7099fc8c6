#include "VGetPeerListFlow.h"

#include "VNetworkDBService.h"
#include "VSqlConditions.h"

namespace {
const char kFailureText[] = "获取陌生人列表失败";
}

VGetPeerListFlow::VGetPeerListFlow(QObject* parent) : VRequestFlow(parent) {}

void VGetPeerListFlow::init(VNetworkDBService* service)
{
    Texts texts{"VGetPeerListFlow",
                "onInnerGetPeerListSuccess",
                "onInnerGetPeerListError",
                2038,
                kFailureText,
                kFailureText,
                "操作失败",
                " --> 尝试重新获取对象列表 , 剩余次数:"};
    // No user: retries need only a reachable server.
    texts.retryNeedsLogin = false;
    // Code 5 drops the ids in flight only; the queued ones stay.
    texts.cancelRule = CancelDropsHead;
    m_currentIds.clear();
    m_batchIds.clear();
    m_singleIds.clear();
    setup(nullptr, service, texts, SLOT(onInnerGetPeerListSuccess(QJsonObject)),
          SLOT(onInnerGetPeerListError(int, int, QString, QByteArray)),
          SLOT(onInnerGetPeerListTimeOut()));
    // A batch time-out is reported as the flow's general failure.
    setTimeoutCode(2038);
}

int VGetPeerListFlow::queueSize() const
{
    return (m_currentIds.isEmpty() ? 0 : 1) + m_singleIds.size() + (m_batchIds.isEmpty() ? 0 : 1);
}

QString VGetPeerListFlow::batchConditions(const QStringList& ids)
{
    QStringList literals;
    for (const QString& id : ids) {
        bool ok = false;
        literals << VSqlConditions::quote(id, &ok);
        if (!ok)
            return QString();
    }
    return QStringLiteral("TXUserId in (%1)").arg(literals.join(QLatin1Char(',')));
}

void VGetPeerListFlow::execute(QString txUserId, bool single)
{
    if (single)
        m_singleIds.append(txUserId);
    else
        m_batchIds.append(txUserId);
    start();
}

void VGetPeerListFlow::executeBatch(QStringList txUserIds)
{
    if (txUserIds.isEmpty())
        return;
    m_batchIds.append(txUserIds);
    start();
}

// The ids in flight are sent again as they are on a retry.
void VGetPeerListFlow::sendHead()
{
    if (m_currentIds.isEmpty()) {
        if (!m_singleIds.isEmpty()) {
            m_queryType = SingleQuery;
            m_currentIds << m_singleIds.takeFirst();
        } else {
            m_queryType = BatchQuery;
            m_currentIds = m_batchIds;
            m_batchIds.clear();
        }
    }
    if (m_queryType == SingleQuery) {
        // Only the transport's own inactivity limit ends a single look-up.
        stopTimeout();
        m_network->getPeerInfoByTXId(m_currentIds.first(), &m_listener);
        return;
    }
    const QString conditions = batchConditions(m_currentIds);
    if (!conditions.isEmpty())
        m_network->getPeerList(conditions, &m_listener);
}

void VGetPeerListFlow::onInnerGetPeerListSuccess(QJsonObject json)
{
    if (!takeSuccessfulReply(json))
        return;
    const QStringList ids = m_currentIds;
    m_currentIds.clear();
    const bool finished = m_batchIds.isEmpty() && m_singleIds.isEmpty();
    emit getPeerListSuccess(m_queryType, ids, json.value(QLatin1String("Data")).toObject(),
                            finished);
    doExecute();
}

void VGetPeerListFlow::onInnerGetPeerListError(int errorSource, int code, QString error,
                                               QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetPeerListFlow::onInnerGetPeerListTimeOut()
{
    handleTimeout();
}

void VGetPeerListFlow::reportFailure(int code, const QString& error, const QString& data,
                                     int receivedCode, const QString& receivedError)
{
    Q_UNUSED(receivedCode)
    Q_UNUSED(receivedError)
    m_currentIds.clear();
    emit getPeerListError(code, error, data);
}

void VGetPeerListFlow::clearQueue()
{
    m_currentIds.clear();
    m_batchIds.clear();
    m_singleIds.clear();
}

void VGetPeerListFlow::dropHead()
{
    m_currentIds.clear();
}
