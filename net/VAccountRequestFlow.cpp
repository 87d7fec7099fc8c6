#include "VAccountRequestFlow.h"

#include <QDebug>
#include <QPointer>

#include "VTolVaneUser.h"
#include "VUtils.h"

VAccountRequestFlow::VAccountRequestFlow(QObject* parent) : VBaseFlow(parent) {}

// A request still in flight must not answer a listener that is gone.
VAccountRequestFlow::~VAccountRequestFlow()
{
    m_listener.disconnect(this);
    m_listener.abortRequest();
}

int VAccountRequestFlow::state() const
{
    return m_state;
}
int VAccountRequestFlow::queueSize() const
{
    return m_queue.size();
}

void VAccountRequestFlow::setup(VTolVaneUser* user, VNetworkDBService* service, const Texts& texts,
                                const char* successSlot, const char* errorSlot,
                                const char* timeoutSlot)
{
    m_timeoutSlot = timeoutSlot;
    m_user = user;
    m_service = service;
    m_texts = texts;
    connect(&m_listener, SIGNAL(returnSuccess(QJsonObject)), this, successSlot);
    connect(&m_listener, SIGNAL(returnError(int, int, QString, QByteArray)), this, errorSlot);
    m_state = Idle;
}

QString VAccountRequestFlow::functionName(const char* slot) const
{
    return QStringLiteral("%1::%2").arg(QLatin1String(m_texts.className), QLatin1String(slot));
}

void VAccountRequestFlow::enqueue(const QVariant& item)
{
    m_queue.append(item);
    if (m_state != Running)
        doExecute();
}

void VAccountRequestFlow::doExecute()
{
    if (m_queue.isEmpty()) {
        m_state = Idle;
        resetRetries();
        return;
    }
    if (!m_service)
        return;
    m_state = Running;
    startTimeout(this, m_timeoutSlot);
    sendHead(m_queue.first());
}

void VAccountRequestFlow::removeHead()
{
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
}

void VAccountRequestFlow::handleSuccess(const QJsonObject& json)
{
    if (!m_listener.isCurrentReply() || m_queue.isEmpty()) {
        logLateAnswer(functionName(m_texts.successSlot).toUtf8().constData(),
                      VUtils::toJsonBytes(json));
        if (m_listener.isCurrentReply())
            doExecute();
        return;
    }
    stopTimeout();
    const QVariant item = m_queue.takeFirst();
    reportSuccess(item, json);
    doExecute();
}

void VAccountRequestFlow::handleError(int errorSource, int code, const QString& error,
                                      const QByteArray& data)
{
    if (!m_listener.isCurrentReply()) {
        logLateAnswer(functionName(m_texts.errorSlot).toUtf8().constData(), QByteArray());
        return;
    }
    stopTimeout();
    if (errorSource == VHttpJsonListener::ServerSource) {
        if (code == -1)
            reportError(m_texts.failureCode, QString::fromUtf8(m_texts.failureText),
                        QStringLiteral("操作失败"));
        else
            reportError(code, error, QString::fromUtf8(data));
        removeHead();
        doExecute();
        return;
    }
    if (code == 5) {
        // Cancelled from outside (sign-out, network change): the queue goes.
        m_queue.clear();
        doExecute();
        return;
    }
    const bool signedIn = m_user && m_user->isLogined();
    QPointer<VAccountRequestFlow> self(this);
    checkRetry(code, signedIn, [self, code, error](bool retry) {
        if (!self)
            return;
        if (retry) {
            qDebug() << self->functionName(self->m_texts.errorSlot)
                     << QString::fromUtf8(self->m_texts.retryLine) << self->retriesLeft();
        } else {
            self->reportError(code, error, QStringLiteral("网络异常"));
            self->removeHead();
        }
        self->doExecute();
    });
}

void VAccountRequestFlow::handleTimeout()
{
    stopTimeout();
    // Only this flow's request is cancelled; an answer that still comes is late.
    cancelRequest(&m_listener);
    reportError(TimeoutCode, QString::fromUtf8(m_texts.timeoutText),
                QString::fromUtf8(m_texts.timeoutData));
    removeHead();
    doExecute();
}
