#include "VGetLastProductFileFlow.h"

#include "VNetworkDBService.h"

VGetLastProductFileFlow::VGetLastProductFileFlow(QObject* parent) : VRequestFlow(parent) {}

void VGetLastProductFileFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    Q_UNUSED(user)
    // Without a user the cycle never retries.
    setup(nullptr, service,
          {"VGetLastProductFileFlow", "onInnerGetLastProductFileSuccess",
           "onInnerGetLastProductFileError", GetLastProductFileErrorCode, "获取最新版本失败",
           "获取最新版本超时", "获取最新版本失败", ""},
          SLOT(onInnerGetLastProductFileSuccess(QJsonObject)),
          SLOT(onInnerGetLastProductFileError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeout()));
}

int VGetLastProductFileFlow::queueSize() const
{
    return m_queue.size();
}

void VGetLastProductFileFlow::execute(const QString& productCode, int osType, int versionKind)
{
    m_queue.append(Request{productCode, osType, versionKind});
    start();
}

void VGetLastProductFileFlow::sendHead()
{
    const Request& head = m_queue.first();
    m_network->getLastProductFile(head.productCode, head.osType, head.versionKind, &m_listener);
}

void VGetLastProductFileFlow::reportFailure(int code, const QString& error, const QString& data,
                                            int receivedCode, const QString& receivedError)
{
    Q_UNUSED(receivedCode)
    Q_UNUSED(receivedError)
    emit getLastProductFileError(code, error, data);
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
}

void VGetLastProductFileFlow::clearQueue()
{
    m_queue.clear();
}

void VGetLastProductFileFlow::onInnerGetLastProductFileSuccess(QJsonObject json)
{
    if (!takeReply(json))
        return;
    m_queue.removeFirst();
    emit getLastProductFileSuccess(json);
    doExecute();
}

void VGetLastProductFileFlow::onInnerGetLastProductFileError(int errorSource, int code,
                                                             QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetLastProductFileFlow::onInnerConnectionTimeout()
{
    handleTimeout();
}
