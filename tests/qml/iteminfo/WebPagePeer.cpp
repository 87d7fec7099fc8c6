#include "WebPagePeer.h"

#include <QDesktopServices>
#include <QTcpSocket>
#include <QtQml>

namespace {
const char* const kSchemes[] = {"http", "https", "file"};
}

WebPagePeer::WebPagePeer(QObject* parent) : QObject(parent)
{
    // The slot is looked up by its name, so open must remain a slot that takes a QUrl.
    for (const char* scheme : kSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    connect(&m_server, &QTcpServer::newConnection, this, &WebPagePeer::answer);
    m_server.listen(QHostAddress::LocalHost);
}

WebPagePeer::~WebPagePeer()
{
    // The handlers are global and hold a pointer to this object, so they must go before it does.
    for (const char* scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

QString WebPagePeer::serve(const QString& html)
{
    m_page = html.toUtf8();
    return QStringLiteral("http://127.0.0.1:%1/todo?tempToken=t1&companyId=c1")
        .arg(m_server.serverPort());
}

void WebPagePeer::open(const QUrl& url)
{
    m_opened << url.toString();
    emit openedChanged();
}

void WebPagePeer::answer()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // A request head may arrive in pieces. They gather here, one buffer per socket, until the
        // blank line that ends the head.
        auto* head = new QByteArray;
        connect(socket, &QObject::destroyed, [head] { delete head; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, head] {
            head->append(socket->readAll());
            if (!head->contains("\r\n\r\n"))
                return;
            const bool page = head->startsWith("GET /todo");
            const QByteArray body = page ? m_page : QByteArray("not found");
            socket->write(QByteArray(page ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                          "Content-Type: text/html; charset=utf-8\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }
}

static void registerPeer()
{
    qmlRegisterType<WebPagePeer>("TolvaneTest", 1, 0, "WebPagePeer");
}
Q_COREAPP_STARTUP_FUNCTION(registerPeer)
