#include "TimGateway.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

TimGateway::TimGateway() = default;

TimGateway::~TimGateway()
{
    stop();
}

bool TimGateway::start(const QString& fixture)
{
    stop();
    m_dir = new QTemporaryDir;
    const QString portFile = m_dir->filePath(QStringLiteral("gateway.port"));
    QStringList args{QStringLiteral(TOLVANE_SOURCE_DIR "/tests/emulator/gateway/standalone.js"),
                     QStringLiteral("--port-file"), portFile};
    const QString demo = QStringLiteral(TOLVANE_SOURCE_DIR "/tests/emulator/fixtures/demo.json");
    if (!fixture.isEmpty())
        args << QStringLiteral("--data") << fixture;
    else if (hasService() && QFile::exists(demo))
        args << QStringLiteral("--data") << demo;
    m_process = new QProcess;
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(QStringLiteral(TOLVANE_NODE_EXECUTABLE), args);
    if (!m_process->waitForStarted(5000)) {
        m_error = m_process->errorString();
        return false;
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 15000) {
        QFile f(portFile);
        if (f.open(QIODevice::ReadOnly)) {
            m_port = f.readAll().trimmed().toInt();
            if (m_port > 0)
                return true;
        }
        if (m_process->state() == QProcess::NotRunning)
            break;
        QThread::msleep(20);
    }
    m_error = QStringLiteral("the gateway did not start");
    return false;
}

void TimGateway::stop()
{
    if (m_process) {
        m_process->terminate();
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(1000);
        }
        delete m_process;
        m_process = nullptr;
    }
    delete m_dir;
    m_dir = nullptr;
    m_port = 0;
}

QByteArray TimGateway::url() const
{
    return "ws://127.0.0.1:" + QByteArray::number(m_port) + "/im";
}

QString TimGateway::sign(const QString& identifier)
{
    return control("POST", QStringLiteral("/gateway/sign"),
                   QJsonObject{{QStringLiteral("identifier"), identifier}})
        .value(QStringLiteral("sig"))
        .toString();
}

bool TimGateway::hasService() const
{
    return QFile::exists(QStringLiteral(TOLVANE_SOURCE_DIR "/tests/emulator/lib/emulator.js"));
}

QJsonObject TimGateway::serviceLogin(const QString& account, const QString& password)
{
    const QJsonObject body{{QStringLiteral("account"), account},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("deviceType"), 3},
                           {QStringLiteral("appKind"), 6},
                           {QStringLiteral("params"),
                            QJsonObject{{QStringLiteral("Version"), QStringLiteral("1.3.9.342")},
                                        {QStringLiteral("AreaCode"), QStringLiteral("86")}}}};
    return post(QStringLiteral("/tolvane/services/UserService/loginByAccount_2"), body)
        .value(QStringLiteral("Data"))
        .toObject();
}

QJsonObject TimGateway::control(const QByteArray& verb, const QString& path, const QJsonObject& body,
                                bool* ok)
{
    return post(QStringLiteral("/__control") + path, body, ok, verb);
}

QJsonObject TimGateway::post(const QString& path, const QJsonObject& body, bool* ok,
                             const QByteArray& verb)
{
    QNetworkAccessManager nam;
    QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path)));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply =
        nam.sendCustomRequest(req, verb, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonObject out = QJsonDocument::fromJson(reply->readAll()).object();
    if (ok)
        *ok = status == 200;
    delete reply;
    return out;
}
