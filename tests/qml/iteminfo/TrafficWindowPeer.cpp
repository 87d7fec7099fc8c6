/*
 * Drives a real VLookupNetwork from QML against counter files in a temporary folder. Start, stop
 * and URL-test calls are logged in m_calls and then passed on; results come back through signals
 * connected to this object's own. The files are written before the lookup is given their root, so
 * it finds a complete interface from the start.
 */
#include "TrafficWindowPeer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QUrl>
#include <QtQml>

#include "VLookupNetwork.h"
#include "VNetworkDBService.h"

namespace {
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text + "\n");
}

void registerPeer()
{
    qmlRegisterType<TrafficWindowPeer>("TolvaneTest", 1, 0, "TrafficWindowPeer");
}
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(registerPeer)

TrafficWindowPeer::TrafficWindowPeer(QObject* parent)
    : QObject(parent), m_lookup(new VLookupNetwork(this))
{
    writeFile(m_root.filePath("eth0/operstate"), "up");
    writeFile(m_root.filePath("eth0/type"), "1");
    setCounters(0, 0);
    m_lookup->setInterfaceRoot(m_root.path());
    m_lookup->setSampleInterval(50);
    connect(this, &TrafficWindowPeer::testUrl, m_lookup, &VLookupNetwork::testUrl);
    connect(m_lookup, &VLookupNetwork::inAndOut, this, &TrafficWindowPeer::fluxChanged);
    connect(m_lookup, &VLookupNetwork::testFinished, this, &TrafficWindowPeer::urlTestFinished);
}

TrafficWindowPeer::~TrafficWindowPeer() = default;

void TrafficWindowPeer::record(const QString& call)
{
    m_calls << call;
    emit callsChanged();
}

void TrafficWindowPeer::startFlux(bool detectAll)
{
    record(detectAll ? QStringLiteral("startFlux(true)") : QStringLiteral("startFlux(false)"));
    m_lookup->startDetect(detectAll);
}

void TrafficWindowPeer::stopFlux()
{
    record(QStringLiteral("stopFlux"));
    m_lookup->stopDetect();
}

bool TrafficWindowPeer::urlTest(QString testurl)
{
    // Logged before the default host is filled in, so an empty argument shows up as "urlTest()".
    record(QStringLiteral("urlTest(%1)").arg(testurl));
    if (testurl.isEmpty())
        testurl = VNetworkDBService::defaultWebHost();
    // An invalid address returns false without the signal, so no urlTestFinished follows from it.
    if (!QUrl(testurl).isValid())
        return false;
    emit testUrl(testurl);
    return true;
}

void TrafficWindowPeer::setCounters(double rx, double tx)
{
    // The cast keeps plain digits: 1000000 is written as "1000000", where number() on the double
    // would give "1e+06".
    writeFile(m_root.filePath("eth0/statistics/rx_bytes"), QByteArray::number(quint64(rx)));
    writeFile(m_root.filePath("eth0/statistics/tx_bytes"), QByteArray::number(quint64(tx)));
}

int TrafficWindowPeer::closedPort() const
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Port 0 let the system choose a free port. The probe stops listening when it is destroyed on
    // return.
    return probe.serverPort();
}
