#include "VLookupNetwork.h"

#include <QDebug>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include "VHttpAccessManager.h"

VLookupNetwork::VLookupNetwork(QObject* parent)
    : QObject(parent),
      m_networkManager(new VHttpAccessManager(this)),
      m_trafficTimer(new QTimer(this)),
      m_interfaceRoot(VNetInterfaces::defaultRoot())
{
    qRegisterMetaType<QList<QString>>("QList<QString>");
    connect(m_trafficTimer, &QTimer::timeout, this, &VLookupNetwork::getInAndOut);
    m_counter.setRoot(m_interfaceRoot);
}

VLookupNetwork::~VLookupNetwork()
{
    if (m_trafficTimer->isActive())
        m_trafficTimer->stop();
}

void VLookupNetwork::setInterfaceRoot(const QString& root)
{
    m_interfaceRoot = root;
    m_counter.setRoot(root);
}

void VLookupNetwork::init()
{
    // Nothing to load here: the probes read the system's files directly.
}

QStringList VLookupNetwork::diagnose()
{
    QStringList lines;
    QStringList upNames;
    for (const VNetInterfaces::Interface& item : VNetInterfaces::list(m_interfaceRoot)) {
        if (!item.loopback && item.up)
            upNames << item.name;
    }
    lines << (upNames.isEmpty() ? QStringLiteral("网络接口:未连接")
                                : QStringLiteral("网络接口:已连接(%1)").arg(upNames.join(", ")));

    const QString text = m_serverAddress.trimmed();
    const QUrl url(text.contains(QLatin1String("://")) ? text : QStringLiteral("http://") + text);
    const QString host = url.host();
    if (text.isEmpty() || host.isEmpty()) {
        lines << QStringLiteral("服务器:未设置地址,未检查");
        return lines;
    }
    const quint16 port = quint16(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));

    const QHostInfo info = QHostInfo::fromName(host);
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
        lines << QStringLiteral("域名解析:%1 解析失败").arg(host);
        return lines;
    }
    lines << QStringLiteral("域名解析:%1 -> %2").arg(host, info.addresses().first().toString());

    QTcpSocket socket;
    socket.connectToHost(info.addresses().first(), port);
    const bool reached = socket.waitForConnected(m_checkTimeout);
    socket.abort();
    lines << (reached ? QStringLiteral("服务器端口:%1:%2 可连接").arg(host).arg(port)
                      : QStringLiteral("服务器端口:%1:%2 无法连接").arg(host).arg(port));
    return lines;
}

void VLookupNetwork::repairNetwork()
{
    // The winsock reset exists only on Windows; here the checks that can be
    // made are reported, and the repair is never claimed as done.
    QStringList lines = diagnose();
    lines << QStringLiteral("修复网络失败,此系统不支持重置网络配置");
    const QString text = lines.join(QLatin1Char('\n'));
    qDebug() << "VLookupNetwork::repairNetwork" << text;
    emit repairError(text);
}

void VLookupNetwork::lookupPhysicalNetCfgIds()
{
    QList<QString> ids;
    for (const VNetInterfaces::Interface& item : VNetInterfaces::list(m_interfaceRoot)) {
        if (item.physical)
            ids << item.name;
    }
    emit getPhysicalNetCfgIds(ids);
}

void VLookupNetwork::lookupVirtualNetCfgIds()
{
    QList<QString> ids;
    for (const VNetInterfaces::Interface& item : VNetInterfaces::list(m_interfaceRoot)) {
        if (!item.physical)
            ids << item.name;
    }
    emit getVirtualNetCfgIds(ids);
}

void VLookupNetwork::testUrl(QString url)
{
    const QUrl target(url, QUrl::TolerantMode);
    m_testClock.start();
    const QString scheme = target.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        // Only web addresses are tested.
        emit testFinished(0, 0, QString(), target.toString());
        return;
    }
    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_networkManager->get(request);
    connect(reply, &QNetworkReply::finished, this, &VLookupNetwork::onNetFinished);
}

void VLookupNetwork::onNetFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    const QString url = reply->request().url().toString();
    const uint diff = uint(m_testClock.isValid() ? m_testClock.elapsed() : 0);
    const QString resp = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const int httpcode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->close();
    reply->deleteLater();
    emit testFinished(httpcode, diff, resp, url);
}

void VLookupNetwork::startDetect(bool detectAll)
{
    m_detectAll = detectAll;
    if (m_trafficTimer->isActive())
        m_trafficTimer->stop();
    m_counter.setCountAll(detectAll);
    m_counter.reset();
    m_sampleClock.invalidate();
    m_trafficTimer->start(m_sampleInterval);
}

void VLookupNetwork::startDetect()
{
    startDetect(true);
}

void VLookupNetwork::stopDetect()
{
    m_trafficTimer->stop();
    m_counter.reset();
    m_sampleClock.invalidate();
}

void VLookupNetwork::getInAndOut()
{
    const bool hadTraffic = m_counter.lastInTotal() != 0;
    quint64 inBytes = 0;
    quint64 outBytes = 0;
    const bool have = m_counter.sample(&inBytes, &outBytes);
    const qint64 elapsed = m_sampleClock.isValid() ? m_sampleClock.restart() : 0;
    if (!m_sampleClock.isValid())
        m_sampleClock.start();
    // Rates from the second sample on, and only while a counted interface has traffic.
    if (!have || !hadTraffic || elapsed <= 0)
        return;
    // bytes * 8 bits per elapsed millisecond = kilobits per second
    emit inAndOut(double(inBytes) * 8.0 / double(elapsed),
                  double(outBytes) * 8.0 / double(elapsed));
}
