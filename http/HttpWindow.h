#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;

// Synchronous POST: waits in a local event loop, at most timeout() ms.
class HttpWindow : public QObject
{
    Q_OBJECT
public:
    HttpWindow(QNetworkAccessManager* networkAccessManager, QObject* parent);
    void setNetworkAccessManager(QNetworkAccessManager* manager);

    void post(QUrl url, QByteArray data);
    QByteArray replyData() const;
    void setTimeout(int ms);
    int timeout() const;
    bool timedOut() const;

private:
    QNetworkAccessManager* m_networkAccessManager;
    QByteArray m_replyData;
    int m_timeout = 60000;
    bool m_timedOut = false;
};
