#include "VRequestFlow.h"

#include <QDebug>
#include <QPointer>

#include "VTolVaneUser.h"
#include "VUtils.h"

VRequestFlow::VRequestFlow(QObject* parent) : VBaseFlow(parent) {}

// A request still in flight must not answer a listener that is gone.
VRequestFlow::~VRequestFlow()
{
    m_listener.disconnect(this);
    m_listener.abortRequest();
}

int VRequestFlow::state() const
{
    return m_state;
}

void VRequestFlow::setup(VTolVaneUser* user, VNetworkDBService* network, const Texts& texts,
                         const char* successSlot, const char* errorSlot, const char* timeoutSlot)
{
    m_user = user;
    m_network = network;
    m_texts = texts;
    m_timeoutSlot = timeoutSlot;
    connect(&m_listener, SIGNAL(returnSuccess(QJsonObject)), this, successSlot);
    connect(&m_listener, SIGNAL(returnError(int, int, QString, QByteArray)), this, errorSlot);
    m_state = Idle;
}

QString VRequestFlow::functionName(const char* slot) const
{
    return QStringLiteral("%1::%2").arg(QLatin1String(m_texts.className), QLatin1String(slot));
}

void VRequestFlow::start()
{
    if (m_state != Running)
        doExecute();
}

void VRequestFlow::doExecute()
{
    while (queueSize() > 0 && headGone())
        dropHead();
    if (queueSize() == 0) {
        m_state = Idle;
        resetRetries();
        return;
    }
    if (!canSend())
        return;
    m_state = Running;
    startTimeout(this, m_timeoutSlot);
    sendHead();
}

bool VRequestFlow::takeReply(const QJsonObject& json)
{
    if (!m_listener.isCurrentReply()) {
        logLateAnswer(functionName(m_texts.successSlot).toUtf8().constData(),
                      VUtils::toJsonBytes(json));
        return false;
    }
    stopTimeout();
    if (queueSize() == 0) {
        logLateAnswer(functionName(m_texts.successSlot).toUtf8().constData(),
                      VUtils::toJsonBytes(json));
        doExecute();
        return false;
    }
    return true;
}

bool VRequestFlow::takeSuccessfulReply(const QJsonObject& json)
{
    if (!takeReply(json))
        return false;
    if (VUtils::isSuccess(json))
        return true;
    processError(VHttpJsonListener::ServerSource, json.value(QLatin1String("Code")).toInt(),
                 json.value(QLatin1String("Error")).toString(), VUtils::toJsonBytes(json));
    return false;
}

void VRequestFlow::handleError(int errorSource, int code, const QString& error,
                               const QByteArray& data)
{
    if (!m_listener.isCurrentReply()) {
        logLateAnswer(functionName(m_texts.errorSlot).toUtf8().constData(),
                      m_texts.lateErrorsWithoutData ? QByteArray() : data);
        return;
    }
    processError(errorSource, code, error, data);
}

void VRequestFlow::processError(int errorSource, int code, const QString& error,
                                const QByteArray& data)
{
    stopTimeout();
    if (errorSource == VHttpJsonListener::ServerSource) {
        if (code == -1)
            reportFailure(m_texts.failureCode, QString::fromUtf8(m_texts.failureText),
                          QStringLiteral("操作失败"), code, error);
        else
            reportFailure(code, error, QString::fromUtf8(data), code, error);
        doExecute();
        return;
    }
    if (code == 5 && m_texts.cancelRule != CancelAsNetworkError) {
        // Cancelled from outside (sign-out, network change): unanswered.
        if (m_texts.cancelRule == CancelDropsHead)
            dropHead();
        else
            clearQueue();
        doExecute();
        return;
    }
    const bool signedIn = !m_texts.retryNeedsLogin || (m_user && m_user->isLogined());
    QPointer<VRequestFlow> self(this);
    checkRetry(code, signedIn, [self, code, error](bool retry) {
        if (!self)
            return;
        if (retry)
            qDebug() << self->functionName(self->m_texts.errorSlot)
                     << QString::fromUtf8(self->m_texts.retryLine) << self->retriesLeft();
        else
            self->reportFailure(code, error, QStringLiteral("网络异常"), code, error);
        self->doExecute();
    });
}

void VRequestFlow::handleTimeout()
{
    // Only this flow's request is cancelled, before the next one starts on
    // the same listener; its answer, if it still comes, is late.
    cancelRequest(&m_listener);
    processError(VHttpJsonListener::ServerSource, TimeoutCode,
                 QString::fromUtf8(m_texts.timeoutText), QByteArray(m_texts.timeoutData));
}
