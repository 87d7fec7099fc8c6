#pragma once

#include <QObject>
#include <QStringList>
#include <QTcpServer>

// A loopback web server for one page, and the system browser's stand-in:
// the addresses handed to QDesktopServices for http, https and file.
class WebPagePeer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList opened READ opened NOTIFY openedChanged)
public:
    explicit WebPagePeer(QObject* parent = nullptr);
    ~WebPagePeer() override;

    QStringList opened() const { return m_opened; }

    // Serves html at every path; returns the page's address.
    Q_INVOKABLE QString serve(const QString& html);

public slots:
    void open(const QUrl& url);

signals:
    void openedChanged();

private:
    void answer();

    QTcpServer m_server;
    QByteArray m_page;
    QStringList m_opened;
};
