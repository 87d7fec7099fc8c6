#include "VRequestFlow.h"

#include <QDebug>
#include <QPointer>

#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {

// The listener's answers, looked up once: the program sets up every flow at
// its start, and a connection by signature text parses and looks up both ends.
const QMetaMethod& successSignal()
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&VHttpJsonListener::returnSuccess);
    return signal;
}

const QMetaMethod& errorSignal()
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&VHttpJsonListener::returnError);
    return signal;
}

}  // namespace

VRequestFlow::VRequestFlow(QObject* parent) : VBaseFlow(parent)
{
    m_steps.append(&m_listener);
}

// A request still in flight must not answer a listener that is gone.
VRequestFlow::~VRequestFlow()
{
    for (VHttpJsonListener* listener : qAsConst(m_steps)) {
        if (!listener)
            continue;
        listener->disconnect(this);
        listener->abortRequest();
    }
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
    // A second set-up (a registry set up again at sign-in) must not answer twice.
    connectAnswer(&m_listener, successSignal(), successSlot, Qt::UniqueConnection);
    connectAnswer(&m_listener, errorSignal(), errorSlot, Qt::UniqueConnection);
    m_state = Idle;
}

int VRequestFlow::addStep(VHttpJsonListener* listener, const char* successSlot,
                          const char* errorSlot)
{
    connectAnswer(listener, successSignal(), successSlot, Qt::AutoConnection);
    connectAnswer(listener, errorSignal(), errorSlot, Qt::AutoConnection);
    m_steps.append(listener);
    return m_steps.size() - 1;
}

void VRequestFlow::connectAnswer(VHttpJsonListener* listener, const QMetaMethod& signal,
                                 const char* member, Qt::ConnectionType type)
{
    // SLOT() and SIGNAL() texts start with their kind's code.
    const QMetaObject* meta = metaObject();
    const QByteArray signature = QMetaObject::normalizedSignature(member + 1);
    const int index = member[0] == '2' ? meta->indexOfSignal(signature.constData())
                                       : meta->indexOfSlot(signature.constData());
    if (index < 0) {
        qWarning() << "VRequestFlow: no" << member + 1 << "in" << meta->className();
        return;
    }
    connect(listener, signal, this, meta->method(index), type);
}

void VRequestFlow::setRetryEnabled(bool enabled)
{
    m_retryEnabled = enabled;
}

void VRequestFlow::setNetworkFailureData(NetworkFailureData kind)
{
    m_networkFailureData = kind;
}

void VRequestFlow::setTimeoutCode(int code)
{
    m_timeoutCode = code;
}

const VRequestFlow::Texts& VRequestFlow::texts() const
{
    return m_texts;
}

int VRequestFlow::failureSource() const
{
    return m_failureSource;
}

QString VRequestFlow::networkFailureText(const QByteArray& data) const
{
    switch (m_networkFailureData) {
        case OperationFailedData:
            return QStringLiteral("操作失败");
        case ReceivedData:
            return QString::fromUtf8(data);
        case NetworkErrorData:
            break;
    }
    return QStringLiteral("网络异常");
}

QString VRequestFlow::functionName(const char* slot) const
{
    return QStringLiteral("%1::%2").arg(QLatin1String(m_texts.className), QLatin1String(slot));
}

void VRequestFlow::start()
{
    if (m_state == Stopped)
        m_state = Idle;
    if (m_state != Running)
        doExecute();
}

void VRequestFlow::doExecute()
{
    if (m_state == Stopped)
        return;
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
    m_step = 0;
    sendCurrentStep();
}

void VRequestFlow::nextStep()
{
    goToStep(m_step + 1);
}

void VRequestFlow::goToStep(int step)
{
    if (m_state != Running || queueSize() == 0)
        return;
    if (headGone()) {
        dropHead();
        doExecute();
        return;
    }
    if (step < 0 || step >= m_steps.size())
        return;
    m_step = step;
    sendCurrentStep();
}

void VRequestFlow::sendCurrentStep()
{
    const quint64 serial = ++m_sendSerial;
    m_answered = false;
    startTimeout(this, m_timeoutSlot);
    if (m_step == 0)
        sendHead();
    else
        sendStep(m_step);
    // The call may have answered at once (and moved on); nothing more then.
    if (serial != m_sendSerial || m_answered || m_state != Running)
        return;
    if (m_steps.at(m_step)->requestTag() == 0) {
        qDebug() << functionName(m_texts.errorSlot) << " --> 请求未发出";
        handleUnposted();
    }
}

void VRequestFlow::sendStep(int step)
{
    Q_UNUSED(step)
}

int VRequestFlow::currentStep() const
{
    return m_step;
}

VHttpJsonListener* VRequestFlow::stepListener(int step)
{
    return m_steps.value(step, nullptr);
}

bool VRequestFlow::headGone() const
{
    return false;
}

void VRequestFlow::dropHead() {}

bool VRequestFlow::canSend() const
{
    return m_network != nullptr;
}

void VRequestFlow::handleCancelled()
{
    if (m_texts.cancelRule == CancelDropsHead)
        dropHead();
    else
        clearQueue();
}

void VRequestFlow::handleUnposted()
{
    processError(VHttpJsonListener::ServerSource, -1, QString::fromUtf8(m_texts.failureText),
                 QByteArray("操作失败"));
}

int VRequestFlow::stopAll()
{
    const int dropped = queueSize();
    if (dropped == 0)
        return 0;
    m_state = Stopped;
    stopTimeout();
    for (VHttpJsonListener* listener : qAsConst(m_steps)) {
        if (listener)
            cancelRequest(listener);
    }
    clearQueue();
    resetRetries();
    return dropped;
}

bool VRequestFlow::fromCurrentStep() const
{
    auto* listener = qobject_cast<VHttpJsonListener*>(sender());
    if (!listener || !m_steps.contains(listener))
        return m_steps.at(m_step)->isCurrentReply();
    return listener == m_steps.at(m_step) && listener->isCurrentReply();
}

bool VRequestFlow::takeReply(const QJsonObject& json)
{
    if (m_state == Stopped) {
        stopTimeout();
        return false;
    }
    if (!fromCurrentStep()) {
        logLateAnswer(functionName(m_texts.successSlot).toUtf8().constData(),
                      VUtils::toJsonBytes(json));
        return false;
    }
    m_answered = true;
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

bool VRequestFlow::takeStepReply(const QJsonObject& json, bool testCode)
{
    if (!(testCode ? takeSuccessfulReply(json) : takeReply(json)))
        return false;
    if (!headGone())
        return true;
    dropHead();
    doExecute();
    return false;
}

void VRequestFlow::handleError(int errorSource, int code, const QString& error,
                               const QByteArray& data)
{
    if (m_state == Stopped) {
        stopTimeout();
        return;
    }
    if (!fromCurrentStep()) {
        logLateAnswer(functionName(m_texts.errorSlot).toUtf8().constData(),
                      m_texts.lateErrorsWithoutData ? QByteArray() : data);
        return;
    }
    m_answered = true;
    processError(errorSource, code, error, data);
}

void VRequestFlow::processError(int errorSource, int code, const QString& error,
                                const QByteArray& data)
{
    m_failureSource = errorSource;
    stopTimeout();
    if (queueSize() == 0) {
        logLateAnswer(functionName(m_texts.errorSlot).toUtf8().constData(),
                      m_texts.lateErrorsWithoutData ? QByteArray() : data);
        doExecute();
        return;
    }
    if (errorSource == VHttpJsonListener::NetworkSource && code == 5 &&
        m_texts.cancelRule != CancelAsNetworkError) {
        // Cancelled from outside (sign-out, network change).
        handleCancelled();
        doExecute();
        return;
    }
    if (headGone()) {
        dropHead();
        doExecute();
        return;
    }
    if (errorSource == VHttpJsonListener::ServerSource) {
        if (code == -1 && m_serverFailureMapped)
            reportFailure(m_texts.failureCode, QString::fromUtf8(m_texts.failureText),
                          QStringLiteral("操作失败"), code, error);
        else
            reportFailure(code, error, QString::fromUtf8(data), code, error);
        doExecute();
        return;
    }
    if (code == RefusedCode) {
        // Refused by the REST facade before anything was sent: no transport
        // failure, so nothing to retry.
        reportFailure(code, error, QStringLiteral("操作失败"), code, error);
        doExecute();
        return;
    }
    QPointer<VRequestFlow> self(this);
    const quint64 serial = m_sendSerial;
    const QString failureData = networkFailureText(data);
    const auto mayRetry = [self] {
        return self && self->m_retryEnabled &&
               (!self->m_texts.retryNeedsLogin || (self->m_user && self->m_user->isLogined()));
    };
    checkRetry(
        code, mayRetry, [self, code, error, serial, failureData](bool retry) {
            // Stopped, emptied or moved on while the probe ran: nothing to answer.
            if (!self || self->m_state == Stopped)
                return;
            if (self->m_sendSerial != serial || self->queueSize() == 0) {
                if (self->m_state != Running || self->queueSize() == 0)
                    self->doExecute();
                return;
            }
            if (self->headGone()) {
                self->dropHead();
                self->doExecute();
                return;
            }
            if (retry) {
                qDebug() << self->functionName(self->m_texts.errorSlot)
                         << QString::fromUtf8(self->retryLine()) << self->retriesLeft();
                self->sendCurrentStep();
                return;
            }
            self->reportFailure(code, error, failureData, code, error);
            self->doExecute();
        });
}

const char* VRequestFlow::retryLine() const
{
    return m_texts.retryLine;
}

void VRequestFlow::setServerFailureMapped(bool mapped)
{
    m_serverFailureMapped = mapped;
}

void VRequestFlow::failNow(int errorSource, int code, const QString& error, const QByteArray& data)
{
    m_answered = true;
    processError(errorSource, code, error, data);
}

void VRequestFlow::handleTimeout()
{
    if (m_state == Stopped) {
        stopTimeout();
        return;
    }
    // Only this flow's request is cancelled, before the next one starts on
    // the same listener; its answer, if it still comes, is late.
    cancelRequest(m_steps.at(m_step));
    m_answered = true;
    processError(VHttpJsonListener::ServerSource, m_timeoutCode,
                 QString::fromUtf8(m_texts.timeoutText), QByteArray(m_texts.timeoutData));
}
