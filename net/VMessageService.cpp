#include "VMessageService.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QTimer>
#include <QVariantMap>

#include "sio/Client.h"
#include "sio/Packet.h"
#include "sio/Message.h"

#include "VNetworkJson.h"

namespace {
QString memberText(const sio::Message& payload, const char* key)
{
    if (!payload.has(key))
        return QString();
    const sio::Message& value = payload.member(key);
    return value.isString() ? QString::fromStdString(value.text()) : QString();
}
}  // namespace

VMessageService::VMessageService(QObject* parent)
    : QObject(parent), m_client(std::make_unique<sio::Client>())
{
    installHandlers();
}

VMessageService::~VMessageService()
{
    unregisterService();
    m_client->close();
    m_client->socket().clearHandlers();
    m_client->socket().clearErrorHandler();
    m_client->clearListeners();
    m_client.reset();
}

void VMessageService::installHandlers()
{
    sio::Socket& socket = m_client->socket();
    socket.on("connect", [this](const std::string&, const sio::Message&, bool,
                                std::vector<sio::Message>&) { reRegister(); });
    socket.on("connectService", [this](const std::string&, const sio::Message&, bool,
                                       std::vector<sio::Message>&) {
        emit resetConnFailedTimer();
        emit connectSuccess();
    });
    socket.on("sendMessage", [this](const std::string&, const sio::Message& data, bool,
                                    std::vector<sio::Message>&) {
        QString senderId, peerId, code, message;
        if (parsePush(data, &senderId, &peerId, &code, &message))
            emit messageAction(senderId, peerId, code, message);
    });
}

bool VMessageService::parsePush(const sio::Message& payload, QString* senderId, QString* peerId,
                                QString* code, QString* message)
{
    if (!payload.isObject())
        return false;
    *senderId = memberText(payload, "SenderId");
    *peerId = memberText(payload, "PeerId");
    const QString text = memberText(payload, "Message");
    const QJsonDocument document = VNetworkJson::parse(text.toUtf8());
    if (!document.isObject())
        return false;
    const QVariantMap map = document.object().toVariantMap();
    *code = map.value(QStringLiteral("Code")).toString();
    *message = map.value(QStringLiteral("Message")).toString();
    return true;
}

void VMessageService::setIntervals(int reRegisterMs, int connectFailedMs, int reconnectDelayMs,
                                   int reconnectDelayMaxMs)
{
    m_reRegisterMs = reRegisterMs;
    m_connectFailedMs = connectFailedMs;
    m_reconnectDelayMs = reconnectDelayMs;
    m_reconnectDelayMaxMs = reconnectDelayMaxMs;
}

void VMessageService::setEngineIoVersion(int version)
{
    m_client->setProtocol(version == 4 ? sio::Protocol::EngineIO4 : sio::Protocol::EngineIO3);
}

QString VMessageService::url() const
{
    QMutexLocker lock(&m_mutex);
    return m_url;
}

QString VMessageService::userId() const
{
    QMutexLocker lock(&m_mutex);
    return m_userId;
}

void VMessageService::connectToServer(const QString& url)
{
    {
        QMutexLocker lock(&m_mutex);
        m_url = url;
    }
    m_client->setReconnectDelay(m_reconnectDelayMs);
    m_client->setReconnectDelayMax(m_reconnectDelayMaxMs);
    m_client->connect(url.toStdString());

    stopTimers();
    m_reRegisterTimer = new QTimer(this);
    m_reRegisterTimer->setInterval(m_reRegisterMs);
    connect(m_reRegisterTimer, &QTimer::timeout, this, &VMessageService::timerService);
    m_connectFailedTimer = new QTimer(this);
    m_connectFailedTimer->setInterval(m_connectFailedMs);
    connect(m_connectFailedTimer, &QTimer::timeout, this, &VMessageService::connectToServerFailed);
    connect(this, &VMessageService::stopConnFailedTimer, this,
            &VMessageService::onStopConnFailedTimer, Qt::AutoConnection);
    connect(this, &VMessageService::resetConnFailedTimer, this,
            &VMessageService::onResetConnFailedTimer, Qt::AutoConnection);
    m_reRegisterTimer->start();
    m_connectFailedTimer->start();

    m_client->setOpenListener([this] { reRegister(); });
    m_client->setCloseListener([](sio::CloseReason reason) {
        qDebug() << "VMessageService::onClosed" << "connect closed :" << sio::toString(reason);
    });
    m_client->setFailListener(
        [] { qDebug() << "VMessageService::onFailed" << "connect failed"; });
}

void VMessageService::emitPresence(const char* event, const QString& userId)
{
    const QByteArray text = (userId + QStringLiteral("Desktop")).toUtf8();
    m_client->socket().send(event, {sio::Message::string(text.toStdString())});
}

void VMessageService::registerService(const QString& userId)
{
    QMutexLocker presence(&m_presenceMutex);
    {
        QMutexLocker lock(&m_mutex);
        m_userId = userId;
    }
    reRegister();
}

void VMessageService::reRegister()
{
    QMutexLocker presence(&m_presenceMutex);
    QString userId, url;
    {
        QMutexLocker lock(&m_mutex);
        userId = m_userId;
        url = m_url;
    }
    if (userId.isEmpty())
        return;
    if (!m_client->opened())
        m_client->connect(url.toStdString());
    emitPresence("connectService", userId);
}

void VMessageService::unregisterService()
{
    QMutexLocker presence(&m_presenceMutex);
    QString userId;
    {
        QMutexLocker lock(&m_mutex);
        userId = m_userId;
        m_userId.clear();
    }
    if (userId.isEmpty())
        return;
    emitPresence("disConnectService", userId);
}

void VMessageService::stopTimers()
{
    disconnect(this, &VMessageService::stopConnFailedTimer, this,
               &VMessageService::onStopConnFailedTimer);
    disconnect(this, &VMessageService::resetConnFailedTimer, this,
               &VMessageService::onResetConnFailedTimer);
    delete m_reRegisterTimer;
    m_reRegisterTimer = nullptr;
    delete m_connectFailedTimer;
    m_connectFailedTimer = nullptr;
}

void VMessageService::timerService()
{
    reRegister();
}

void VMessageService::connectToServerFailed()
{
    if (userId().isEmpty())
        return;
    emit stopConnFailedTimer();
    emit connectFailed();
}

void VMessageService::onResetConnFailedTimer()
{
    if (m_connectFailedTimer)
        m_connectFailedTimer->start();
}

void VMessageService::onStopConnFailedTimer()
{
    if (m_connectFailedTimer)
        m_connectFailedTimer->stop();
}
