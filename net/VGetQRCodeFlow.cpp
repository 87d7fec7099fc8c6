#include "VGetQRCodeFlow.h"

#include "VNetworkDBService.h"
#include "VUtils.h"

namespace {
const char kFailureText[] = "获取二维码失败";
const char kTimeoutText[] = "获取二维码超时";
}  // namespace

VGetQRCodeFlow::VGetQRCodeFlow(QObject* parent) : VBaseFlow(parent) {}

// A request still in flight must not answer a listener that is gone.
VGetQRCodeFlow::~VGetQRCodeFlow()
{
    m_listener.disconnect(this);
    m_listener.abortRequest();
}

void VGetQRCodeFlow::init(VNetworkDBService* service)
{
    m_service = service;
    connect(&m_listener, &VHttpJsonListener::returnSuccess, this,
            &VGetQRCodeFlow::onGetQRCodeSuccess);
    connect(&m_listener, &VHttpJsonListener::returnError, this, &VGetQRCodeFlow::onGetQRCodeError);
    m_state = Idle;
}

int VGetQRCodeFlow::state() const
{
    return m_state;
}
int VGetQRCodeFlow::queueSize() const
{
    return m_queue.size();
}

void VGetQRCodeFlow::execute(int type, QString value, QJSValue callback)
{
    m_queue.append(Request{type, value, callback});
    if (m_state != Running)
        doExecute();
}

void VGetQRCodeFlow::doExecute()
{
    if (m_queue.isEmpty()) {
        m_state = Idle;
        return;
    }
    if (!m_service)
        return;
    m_state = Running;
    const Request& r = m_queue.head();
    startTimeout(this, SLOT(onInnerConnectionTimeout()));
    m_service->getQRCode(r.type, r.value, &m_listener);
}

void VGetQRCodeFlow::onGetQRCodeSuccess(QJsonObject json)
{
    if (!m_listener.isCurrentReply() || m_queue.isEmpty()) {
        logLateAnswer("VGetQRCodeFlow::onGetQRCodeSuccess", VUtils::toJsonBytes(json));
        return;
    }
    stopTimeout();
    const QJsonObject row = VUtils::getFirstRow(json);
    m_queue.finishHead(0, row.value(QLatin1String("QRKey")).toString());
    doExecute();
}

void VGetQRCodeFlow::onGetQRCodeError(int errorSource, int code, QString error, QByteArray data)
{
    Q_UNUSED(data)
    if (!m_listener.isCurrentReply() || m_queue.isEmpty())
        return;
    handleError(errorSource, code, error);
}

void VGetQRCodeFlow::handleError(int errorSource, int code, const QString& error)
{
    stopTimeout();
    m_queue.finishError(errorSource, code, error, GetQRCodeErrorCode, QString::fromUtf8(kFailureText));
    doExecute();
}

void VGetQRCodeFlow::onInnerConnectionTimeout()
{
    stopTimeout();
    cancelRequest(&m_listener);
    handleError(VHttpJsonListener::ServerSource, TimeoutCode, QString::fromUtf8(kTimeoutText));
}
