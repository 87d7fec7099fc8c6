#include "VGetLastProductFileFlow.h"

#include <QJsonDocument>

#include "VNetworkDBService.h"

VGetLastProductFileFlow::VGetLastProductFileFlow(QObject* parent) : VBaseFlow(parent) {}

void VGetLastProductFileFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    m_user = user;
    m_service = service;
    connect(&m_listener, &VHttpJsonListener::returnSuccess, this,
            &VGetLastProductFileFlow::onInnerGetLastProductFileSuccess);
    connect(&m_listener, &VHttpJsonListener::returnError, this,
            &VGetLastProductFileFlow::onInnerGetLastProductFileError);
    m_state = Idle;
}

int VGetLastProductFileFlow::state() const
{
    return m_state;
}

int VGetLastProductFileFlow::queueSize() const
{
    return m_queue.size();
}

void VGetLastProductFileFlow::execute(const QString& productCode, int osType, int versionKind)
{
    m_queue.append(Request{productCode, osType, versionKind});
    if (m_state != Running)
        doExecute();
}

void VGetLastProductFileFlow::doExecute()
{
    if (m_queue.isEmpty()) {
        m_state = Idle;
        resetRetries();
        return;
    }
    if (!m_service)
        return;  // not initialised yet: the request waits in the queue
    m_state = Running;
    startTimeout(this, SLOT(onInnerConnectionTimeout()));
    const Request& head = m_queue.first();
    m_service->getLastProductFile(head.productCode, head.osType, head.versionKind, &m_listener);
}

void VGetLastProductFileFlow::onInnerGetLastProductFileSuccess(QJsonObject json)
{
    if (!m_listener.isCurrentReply()) {
        logLateAnswer("VGetLastProductFileFlow::onInnerGetLastProductFileSuccess",
                      QJsonDocument(json).toJson(QJsonDocument::Compact));
        return;
    }
    stopTimeout();
    if (m_queue.isEmpty()) {
        logLateAnswer("VGetLastProductFileFlow::onInnerGetLastProductFileSuccess",
                      QJsonDocument(json).toJson(QJsonDocument::Compact));
        doExecute();
        return;
    }
    m_queue.removeFirst();
    emit getLastProductFileSuccess(json);
    doExecute();
}

void VGetLastProductFileFlow::onInnerGetLastProductFileError(int errorSource, int code,
                                                             QString error, QByteArray data)
{
    if (!m_listener.isCurrentReply()) {
        logLateAnswer("VGetLastProductFileFlow::onInnerGetLastProductFileError", data);
        return;
    }
    stopTimeout();
    if (errorSource == VHttpJsonListener::ServerSource) {
        if (code == -1)
            emit getLastProductFileError(GetLastProductFileErrorCode,
                                         QStringLiteral("获取最新版本失败"),
                                         QStringLiteral("操作失败"));
        else
            emit getLastProductFileError(code, error, QString::fromUtf8(data));
    } else if (code == 5) {
        // Cancelled from outside (sign-out, network change): the queue goes.
        m_queue.clear();
        doExecute();
        return;
    } else {
        emit getLastProductFileError(code, error, QStringLiteral("网络异常"));
    }
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
    doExecute();
}

void VGetLastProductFileFlow::onInnerConnectionTimeout()
{
    stopTimeout();
    // Only this flow's request is cancelled; its answer, if one still comes, is late.
    cancelRequest(&m_listener);
    emit getLastProductFileError(TimeoutCode, QStringLiteral("获取最新版本超时"),
                                 QStringLiteral("获取最新版本失败"));
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
    doExecute();
}
