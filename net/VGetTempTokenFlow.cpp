#include "VGetTempTokenFlow.h"

#include "VNetworkDBService.h"
#include "VUtils.h"

namespace {
const char kFailureText[] = "获取临时访问令牌失败";
const char kTimeoutText[] = "获取临时token超时";
}  // namespace

VGetTempTokenFlow::VGetTempTokenFlow(QObject* parent) : VBaseFlow(parent) {}

// A request still in flight must not answer a listener that is gone.
VGetTempTokenFlow::~VGetTempTokenFlow()
{
    m_listener.disconnect(this);
    m_listener.abortRequest();
}

void VGetTempTokenFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    m_user = user;
    m_service = service;
    connect(&m_listener, &VHttpJsonListener::returnSuccess, this,
            &VGetTempTokenFlow::onGetTempTokenSuccess);
    connect(&m_listener, &VHttpJsonListener::returnError, this,
            &VGetTempTokenFlow::onGetTempTokenError);
    m_state = Idle;
}

int VGetTempTokenFlow::state() const
{
    return m_state;
}
int VGetTempTokenFlow::queueSize() const
{
    return m_queue.size();
}

void VGetTempTokenFlow::execute(QJSValue callback, QJsonObject params)
{
    m_queue.append(Request{params, callback});
    if (m_state != Running)
        doExecute();
}

void VGetTempTokenFlow::doExecute()
{
    if (m_queue.isEmpty()) {
        m_state = Idle;
        resetRetries();
        return;
    }
    if (!m_service)
        return;
    m_state = Running;
    startTimeout(this, SLOT(onConnectionTimeout()));
    m_service->getTempToken(&m_listener);
}

void VGetTempTokenFlow::onGetTempTokenSuccess(QJsonObject json)
{
    if (!m_listener.isCurrentReply() || m_queue.isEmpty()) {
        // A token stays out of the log.
        logLateAnswer("VGetTempTokenFlow::onGetTempTokenSuccess", QByteArray());
        return;
    }
    stopTimeout();
    QJsonObject params = m_queue.head().params;
    params.insert(QStringLiteral("TempToken"), json.value(QLatin1String("Data")));
    m_queue.finishHead(0, QString::fromUtf8(VUtils::toJsonBytes(params)));
    doExecute();
}

void VGetTempTokenFlow::onGetTempTokenError(int errorSource, int code, QString error,
                                            QByteArray data)
{
    Q_UNUSED(data)
    if (!m_listener.isCurrentReply() || m_queue.isEmpty())
        return;
    handleError(errorSource, code, error);
}

void VGetTempTokenFlow::handleError(int errorSource, int code, const QString& error)
{
    stopTimeout();
    m_queue.finishError(errorSource, code, error, GetTempTokenErrorCode, QString::fromUtf8(kFailureText));
    doExecute();
}

void VGetTempTokenFlow::onConnectionTimeout()
{
    stopTimeout();
    cancelRequest(&m_listener);
    handleError(VHttpJsonListener::ServerSource, TimeoutCode, QString::fromUtf8(kTimeoutText));
}
