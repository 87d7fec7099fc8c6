#include "VBaseFlow.h"

#include <QDebug>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include "VHttpJsonListener.h"
#include "VLogFile.h"
#include "VNetworkDBService.h"
#include "VRedaction.h"

VBaseFlow::VBaseFlow(QObject* parent)
    : QObject(parent),
      requestTimer(new QTimer(this)),
      probeSocket(new QTcpSocket(this)),
      m_probeTimer(new QTimer(this))
{
    requestTimer->setSingleShot(true);
    m_probeTimer->setSingleShot(true);
    connect(m_probeTimer, &QTimer::timeout, this, &VBaseFlow::onConnectTimeout);
    connect(probeSocket, &QTcpSocket::connected, this, &VBaseFlow::onConnected);
    connect(probeSocket, &QTcpSocket::errorOccurred, this, &VBaseFlow::onConnectError);
}

void VBaseFlow::setRequestTimeout(int ms)
{
    m_requestTimeout = ms;
}
int VBaseFlow::requestTimeout() const
{
    return m_requestTimeout;
}
void VBaseFlow::setProbeTimeout(int ms)
{
    m_probeTimeout = ms;
}
int VBaseFlow::probeTimeout() const
{
    return m_probeTimeout;
}
int VBaseFlow::retriesLeft() const
{
    return m_retriesLeft;
}
void VBaseFlow::resetRetries()
{
    m_retriesLeft = DefaultRetries;
}

void VBaseFlow::startTimeout(QObject* receiver, const char* member)
{
    connect(requestTimer, SIGNAL(timeout()), receiver, member, Qt::UniqueConnection);
    requestTimer->start(m_requestTimeout);
}

void VBaseFlow::stopTimeout()
{
    requestTimer->stop();
    disconnect(requestTimer, SIGNAL(timeout()), nullptr, nullptr);
}

bool VBaseFlow::isFinalNetworkError(int code)
{
    switch (code) {
        case 1:    // refused
        case 2:    // closed
        case 3:    // host not found
        case 4:    // time-out
        case 99:   // unknown network failure
        case 199:  // unknown proxy failure
        case 201:  // access denied
        case 202:  // operation not permitted
        case 203:  // not found
        case 403:  // service unavailable
        case 499:  // unknown server failure
            return true;
        default:
            return false;
    }
}

void VBaseFlow::classifyNetworkError(int code, std::function<void(int)> done)
{
    if (isFinalNetworkError(code)) {
        done(FinalError);
        return;
    }
    isNetworkAvailable(QString(),
                       [done](bool reachable) { done(reachable ? TransientError : NetworkDown); });
}

void VBaseFlow::checkRetry(int code, std::function<bool()> signedIn,
                           std::function<void(bool)> done)
{
    // The probe can only lead to a retry when these hold.
    if (m_retriesLeft <= 0 || !signedIn()) {
        done(false);
        return;
    }
    QPointer<VBaseFlow> self(this);
    classifyNetworkError(code, [self, done, signedIn](int kind) {
        if (!self)
            return;
        const bool retry = kind == TransientError && self->m_retriesLeft > 0 && signedIn();
        if (retry)
            --self->m_retriesLeft;
        done(retry);
    });
}

void VBaseFlow::isNetworkAvailable(const QString& host, std::function<void(bool)> done)
{
    checkNetwork(host.isEmpty() ? VNetworkDBService::defaultWebHost() : host, 0, done);
}

QString VBaseFlow::stripUrlScheme(QString url)
{
    if (url.startsWith(QLatin1String("https://")))
        return url.mid(8);
    if (url.startsWith(QLatin1String("http://")))
        return url.mid(7);
    return url;
}

void VBaseFlow::probeTarget(const QString& host, QString* name, quint16* port)
{
    const QString text = host.trimmed();
    const bool https = text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    const QUrl url(text.contains(QLatin1String("://")) ? text : QStringLiteral("http://") + text);
    *name = url.host();
    *port = quint16(url.port(https ? 443 : 80));
}

void VBaseFlow::checkNetwork(const QString& host, quint16 port, std::function<void(bool)> done)
{
    // A probe still running ends as unreachable; its caller is never left waiting.
    if (m_probeDone)
        finishProbe(false);
    QString name;
    quint16 targetPort = 0;
    probeTarget(host, &name, &targetPort);
    if (port != 0)
        targetPort = port;
    m_probeDone = done;
    probeSocket->abort();
    m_probeTimer->start(m_probeTimeout);
    probeSocket->connectToHost(name, targetPort, QIODevice::ReadWrite,
                               QAbstractSocket::AnyIPProtocol);
}

void VBaseFlow::onConnected()
{
    finishProbe(true);
}

void VBaseFlow::onConnectError(QAbstractSocket::SocketError socketError)
{
    if (!m_probeDone)
        return;
    qDebug() << "VBaseFlow::checkNetwork"
             << "error:" << int(socketError) << probeSocket->errorString();
    finishProbe(false);
}

void VBaseFlow::onConnectTimeout()
{
    if (!m_probeDone)
        return;
    qDebug() << "VBaseFlow::checkNetwork"
             << "error:"
             << "TIMEOUT";
    finishProbe(false);
}

void VBaseFlow::finishProbe(bool reachable)
{
    m_probeTimer->stop();
    probeSocket->abort();
    std::function<void(bool)> done;
    done.swap(m_probeDone);
    if (done)
        done(reachable);
}

void VBaseFlow::logNetworkError(QJsonObject& record, int code, QString error, QByteArray data)
{
    record.insert(QStringLiteral("code"), code);
    record.insert(QStringLiteral("error"), error);
    // The body can hold account data: only its length and keys are kept.
    record.insert(QStringLiteral("data"), VRedaction::summary(data));
    writeNetworkErrorLog(record);
}

void VBaseFlow::writeNetworkErrorLog(QJsonObject& record)
{
    record.insert(QStringLiteral("date"), VLogFile::currentTime());
    record.insert(QStringLiteral("networkerror"), QString());
    record.insert(QStringLiteral("logtype"), VLogFile::levelName(4));
    VLogFile::instance()->writeLogLine(record);
}

void VBaseFlow::logLateAnswer(const char* function, const QByteArray& data)
{
    qDebug() << function << " --> code:" << int(LateAnswerCode)
             << ",error:" << QStringLiteral("请求数据为空")
             << ",data:" << VRedaction::summary(data);
}

void VBaseFlow::cancelRequest(VHttpJsonListener* listener)
{
    if (listener)
        listener->abortRequest();
}
